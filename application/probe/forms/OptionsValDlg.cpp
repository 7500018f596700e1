/*
 * Edits a display unit and a number of decimals per measured quantity, driven by a table that ties
 * each row to its unit list and to two members of the options object. The constructor creates the
 * first fRows rows, showEvent() fills them from the store, and done() writes the same rows back.
 * The boxes work with list positions while the options hold unit IDs, so the row's Kind is needed
 * to convert in both directions.
 */
#include "OptionsValDlg.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QSpinBox>
#include <QVBoxLayout>

#include "ProbeDecl.h"
#include "ProbeViewOptions.h"
#include "VLSetOfPrb.h"

namespace {

struct TRow {
    const char* Caption;
    const char* Name;  // Prs, Tmp, ...
    quint8 Kind;       // of the unit list
    // Pointers to members let the loops reach the right field without a branch per quantity.
    int TProbeValueOptions::*Unit;
    int TProbeValueOptions::*Comma;
};

// The row order fixes the indices of UnitBox and EditComma; a smaller quantities argument cuts
// rows off at the end.
const TRow kRows[TOptionsValDlgForm::ROWS] = {
    {"&Druck / Pegel", "Prs", 32, &TProbeValueOptions::UnitPrs, &TProbeValueOptions::CommaPrs},
    {"&Temperatur", "Tmp", 48, &TProbeValueOptions::UnitTmp, &TProbeValueOptions::CommaTmp},
    {"&Leitfähigkeit", "Cnd", 64, &TProbeValueOptions::UnitCnd, &TProbeValueOptions::CommaCnd},
    {"&PH-Wert", "PhV", 80, &TProbeValueOptions::UnitPhV, &TProbeValueOptions::CommaPhV},
    {"&Redox", "Rdx", 96, &TProbeValueOptions::UnitRdx, &TProbeValueOptions::CommaRdx},
    {"&Analog 0-20mA", "Amp", 224, &TProbeValueOptions::UnitAmp, &TProbeValueOptions::CommaAmp},
    {"Analog 0-5&V", "Vlt", 232, &TProbeValueOptions::UnitVlt, &TProbeValueOptions::CommaVlt},
};

}  // namespace

// The row count is held within 1 to 7: 0 gives one row, 12 gives seven. At least one is needed
// because showEvent() focuses UnitBox[0].
TOptionsValDlgForm::TOptionsValDlgForm(TProbeValueOptions& options, const QString& programKey, QWidget* parent,
                                       int quantities, const QString& caption)
    : TProbeDialog(parent, "OptionsValDlgForm",
                   caption.isEmpty() ? QStringLiteral("Vorgaben für Sensor Einstellungen") : caption),
      fOptions(options), fKey(programKey), fRows(qBound(1, quantities, ROWS))
{
    auto* top = new QVBoxLayout(this);
    auto* g = new QGridLayout;
    g->addWidget(new QLabel(QStringLiteral("Einheiten"), this), 0, 1);
    g->addWidget(new QLabel(QStringLiteral("Auflösung"), this), 0, 2);
    for (int r = 0; r < fRows; ++r) {
        auto* caption = new QLabel(QString::fromUtf8(kRows[r].Caption), this);
        UnitBox[r] = new QComboBox(this);
        UnitBox[r]->setObjectName(QStringLiteral("UnitBox") + QLatin1String(kRows[r].Name));
        UnitBox[r]->setMinimumWidth(120);
        // Lets the & shortcut of the caption move the focus to the unit box.
        caption->setBuddy(UnitBox[r]);
        EditComma[r] = new QSpinBox(this);
        EditComma[r]->setObjectName(QStringLiteral("Edit") + QLatin1String(kRows[r].Name) + QStringLiteral("Comma"));
        EditComma[r]->setRange(0, 9);
        g->addWidget(caption, r + 1, 0);
        g->addWidget(UnitBox[r], r + 1, 1);
        g->addWidget(EditComma[r], r + 1, 2);
        g->addWidget(new QLabel(QStringLiteral("Stellen"), this), r + 1, 3);
    }
    top->addLayout(g);
    AddButtons(top);
}

void TOptionsValDlgForm::showEvent(QShowEvent* e)
{
    TProbeDialog::showEvent(e);
    fOptions.LoadFromRegistry(fKey);
    for (int r = 0; r < fRows; ++r) {
        QStringList units;
        SET_UnitOfSensor(kRows[r].Kind, units);
        // The dialog can be shown again; without clearing, the units would be appended a second
        // time.
        UnitBox[r]->clear();
        UnitBox[r]->addItems(units);
        UnitBox[r]->setCurrentIndex(SET_IndexOfUnitID(kRows[r].Kind, quint8(fOptions.*kRows[r].Unit)));
        EditComma[r]->setValue(fOptions.*kRows[r].Comma);
    }
    UnitBox[0]->setFocus();
}

void TOptionsValDlgForm::done(int result)
{
    if (result == VLPrb::ResultOK) {
        for (int r = 0; r < fRows; ++r) {
            // No selection (-1) counts as position 0 before the conversion to a unit ID.
            fOptions.*kRows[r].Unit = SET_UnitIDOfSensor(kRows[r].Kind, quint8(qMax(0, UnitBox[r]->currentIndex())));
            fOptions.*kRows[r].Comma = EditComma[r]->value();
        }
        fOptions.SaveToRegistry(fKey, fRows);
    }
    TProbeDialog::done(result);
}
