#include "VLCnvToTxtQDLDlg.h"

#include "VLOptCnv.h"

TVLCnvToTxtQDLDlgForm::TVLCnvToTxtQDLDlgForm(QWidget* owner) : TVLCnvQdlDlg(owner)
{
    setObjectName(QStringLiteral("VLCnvToTxtQDLDlgForm"));
    SetDefaults(fOptions);
}

TVLCnvToTxtQDLDlgForm::~TVLCnvToTxtQDLDlgForm() = default;

void TVLCnvToTxtQDLDlgForm::FormShow()
{
    // After a read-out the export is named and replaced without a question; the
    // stored options stay as they are.
    fOptions = OPT_ForRun<TVLOptCnvTxtQDL>(fKey, fOnline);
    CnvTxtQDL.fNameExt = fOptions.Extension;
    CnvTxtQDL.fOptions = fOptions;
    StartQDL(CnvTxtQDL, fOptions.TOCSection, fOptions.Path);
}
