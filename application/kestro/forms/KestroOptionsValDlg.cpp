#include "KestroOptionsValDlg.h"

#include "MainUnit.h"
#include "OptionsValDlg.h"

namespace {

const QString kName = QStringLiteral("KestroOptionsValDlgForm");

}  // namespace

void KestroUseOptionsValDlg(TMainForm& window)
{
    TProbeMain& m = window.Core();
    // Level and temperature: the first two quantities of the probe program's dialog.
    auto* d = new TOptionsValDlgForm(m.ValueOptions, m.Variant().ProgramKey, &window, 2, QStringLiteral("Messwerte"));
    d->setObjectName(kName);
    window.UseOptionsValDlg(d);
}

TOptionsValDlgForm* KestroOptionsValDlg(const TMainForm& window)
{
    return window.findChild<TOptionsValDlgForm*>(kName);
}
