#include "VLCnvToHpcQdlDlg.h"

#include "VLOptCnv.h"

TVLCnvToHpcQdlDlgForm::TVLCnvToHpcQdlDlgForm(QWidget* owner) : TVLCnvQdlDlg(owner)
{
    setObjectName(QStringLiteral("VLCnvToHpcQdlDlgForm"));
    setWindowTitle(QStringLiteral("Konvertierung Hydra Textformat"));
    SetDefaults(fOptions);
}

TVLCnvToHpcQdlDlgForm::~TVLCnvToHpcQdlDlgForm() = default;

void TVLCnvToHpcQdlDlgForm::FormShow()
{
    // After a read-out the export is named and replaced without a question; the
    // stored options stay as they are.
    fOptions = OPT_ForRun<TVLOptCnvHpcQDL>(fKey, fOnline);
    CnvHpcQDL.fOptions = fOptions;
    StartQDL(CnvHpcQDL, fOptions.TOCSection, fOptions.Path);
}
