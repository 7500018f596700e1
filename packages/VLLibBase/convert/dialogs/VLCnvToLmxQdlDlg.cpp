#include "VLCnvToLmxQdlDlg.h"

#include "VLOptCnv.h"

TVLCnvToLmxQdlDlgForm::TVLCnvToLmxQdlDlgForm(QWidget* owner) : TVLCnvQdlDlg(owner)
{
    setObjectName(QStringLiteral("VLCnvToLmxQdlDlgForm"));
    setWindowTitle(QStringLiteral("Konvertierung Lamarix"));
    SetDefaults(fOptions);
}

TVLCnvToLmxQdlDlgForm::~TVLCnvToLmxQdlDlgForm() = default;

void TVLCnvToLmxQdlDlgForm::FormShow()
{
    // After a read-out the export is named and replaced without a question; the
    // stored options stay as they are.
    fOptions = OPT_ForRun<TVLOptCnvLmxQDL>(fKey, fOnline);
    CnvLmxQDL.fOptions = fOptions;
    StartQDL(CnvLmxQDL, fOptions.TOCSection, fOptions.Path);
}
