#include "VLCnvToTxtWDLDlg.h"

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
    LoadJobOptions(fOptions);
    CnvTxtWDL.fTarget = &WDL;
    CnvTxtWDL.fOptions = fOptions;
    StartConverter(fOptions.Path);
}
