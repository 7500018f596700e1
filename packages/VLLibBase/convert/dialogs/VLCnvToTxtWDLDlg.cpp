#include "VLCnvToTxtWDLDlg.h"

#include "VLFileTools.h"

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
    SetDefaults(fOptions);
    LoadFromRegistry(fKey, fOptions);
    AddSlashToPath(fOptions.Path);
    // After a read-out the export is named and replaced without a question; the stored
    // options stay as they are.
    if (fOnline) {
        fOptions.FileAuto = true;
        fOptions.Overwrite = true;
    }
    CnvTxtWDL.fTarget = &WDL;
    CnvTxtWDL.fOptions = fOptions;
    StartConverter(fOptions.Path);
}
