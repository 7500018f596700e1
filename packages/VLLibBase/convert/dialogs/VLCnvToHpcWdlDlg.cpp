#include "VLCnvToHpcWdlDlg.h"

#include "VLOptCnv.h"

TVLCnvToHpcWdlDlgForm::TVLCnvToHpcWdlDlgForm(QWidget* owner) : TVLCnvProgressDlg(owner)
{
    setObjectName(QStringLiteral("VLCnvToHpcWdlDlgForm"));
    setWindowTitle(QStringLiteral("Konvertierung Hydra Textformat"));
    WDL.SetFileDEV(&FileDEV);
    CnvHpcWDL.fTarget = &WDL;
    SetDefaults(fOptions);
}

TVLCnvToHpcWdlDlgForm::~TVLCnvToHpcWdlDlgForm() = default;

void TVLCnvToHpcWdlDlgForm::FormShow()
{
    // After a read-out the export is named and replaced without a question; the stored
    // options stay as they are.
    fOptions = OPT_ForRun<TVLOptCnvHpcWDL>(fKey, fOnline);
    CnvHpcWDL.fTarget = &WDL;
    CnvHpcWDL.fOptions = fOptions;
    StartConverter(fOptions.Path);
}
