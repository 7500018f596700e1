/*
 * Sets the object name, title and first page of three export options dialogs; the base template
 * builds the pages and opens the last one if the number given is too high.
 */
#include "VLOptionsCnvExchangeDlg.h"

#include <QPushButton>

TOptionsCnvLmxQdlDlgForm::TOptionsCnvLmxQdlDlgForm(QWidget* owner)
    : TVLOptionsCnvExchangeDlg(owner, "OptionsCnvLmxQdlDlgForm",
                               QStringLiteral("Einstellungen Lamarix Konvertierung (Sonden-Daten)"), 2)
{
}

TOptionsCnvHpcQdlDlgForm::TOptionsCnvHpcQdlDlgForm(QWidget* owner)
    : TVLOptionsCnvExchangeDlg(owner, "OptionsCnvHpcQdlDlgForm",
                               QStringLiteral("Einstellungen für Hydra Textformat Konvertierung (Sonden-Daten)"), 2)
{
}

TOptionsCnvHpcWdlDlgForm::TOptionsCnvHpcWdlDlgForm(QWidget* owner, bool AViewer)
    : TVLOptionsCnvExchangeDlg(owner, "OptionsCnvHpcWdlDlgForm",
                               QStringLiteral("Einstellungen für Hydra Textformat Konvertierung (WDL-Daten)"),
                               AViewer ? 0 : 1)
{
    // Both flags go, since QDialog can make an auto-default button the default again.
    if (AViewer) {
        BtnOK->setDefault(false);
        BtnOK->setAutoDefault(false);
    }
}
