#include "VLCnvToTxtWDLDlg.h"

#include "VLOptCnv.h"

TVLCnvToTxtWDLForm::TVLCnvToTxtWDLForm(QWidget* owner) : TVLCnvProgressDlg(owner)
{
    setObjectName(QStringLiteral("VLCnvToTxtWDLForm"));
    WDL.SetFileDEV(&FileDEV);
    CnvTxtWDL.fTarget = &WDL;
    SetDefaults(fOptions);
}

TVLCnvToTxtWDLForm::~TVLCnvToTxtWDLForm() = default;

void TVLCnvToTxtWDLForm::FormShow()
{
    // After a read-out the export is named and replaced without a question; the stored
    // options stay as they are.
    fOptions = OPT_ForRun<TVLOptCnvTxtWDL>(fKey, fOnline);
    CnvTxtWDL.fTarget = &WDL;
    CnvTxtWDL.fOptions = fOptions;
    StartConverter(fOptions.Path);
}
