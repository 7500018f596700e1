/*
 * Lets the user set the display unit and decimals of four sensor kinds and keeps the choice in the
 * registry. One table ties a row's caption and kind number to its two widgets and its two option
 * fields. The constructor walks the table to build the rows; Execute walks it to fill them before
 * the dialog shows and, after OK, to read them back. A new row therefore needs a table entry plus
 * the members it points to.
 */
#include "TandorV2OptionsValDlg.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QSpinBox>
#include <QTabWidget>
#include <QVBoxLayout>

#include "TandorV2ViewOptions.h"
#include "VLFormParts.h"
#include "VLSetOfPrb.h"

namespace TandorV2 {

namespace {

// The pointers to members let one loop reach different targets: this->*d.Unit is the dialog's box,
// AOptions.*d.UnitField the option that belongs to it.
struct TRowDef {
    const char* Caption;
    quint8 Kind;
    QComboBox* TOptionsValDlgForm::*Unit;
    QSpinBox* TOptionsValDlgForm::*Comma;
    int TValueOptions::*UnitField;
    int TValueOptions::*CommaField;
};

const TRowDef kRows[] = {
    {"&Druck / Pegel", 16, &TOptionsValDlgForm::UnitPrs, &TOptionsValDlgForm::CommaPrs, &TValueOptions::UnitPrs,
     &TValueOptions::CommaPrs},
    {"&Temperatur", 48, &TOptionsValDlgForm::UnitTmp, &TOptionsValDlgForm::CommaTmp, &TValueOptions::UnitTmp,
     &TValueOptions::CommaTmp},
    {"&Leitfähigkeit", 64, &TOptionsValDlgForm::UnitCnd, &TOptionsValDlgForm::CommaCnd, &TValueOptions::UnitCnd,
     &TValueOptions::CommaCnd},
    {"&PH-Wert", 80, &TOptionsValDlgForm::UnitPhV, &TOptionsValDlgForm::CommaPhV, &TValueOptions::UnitPhV,
     &TValueOptions::CommaPhV},
};

}  // namespace

TOptionsValDlgForm::TOptionsValDlgForm(QWidget* AParent) : QDialog(AParent)
{
    setObjectName(QStringLiteral("OptionsValDlgForm"));
    setWindowTitle(QStringLiteral("Vorgaben für Sensor Einstellungen"));
    auto* all = new QVBoxLayout(this);
    auto* tabs = new QTabWidget(this);
    auto* page = new QWidget(tabs);
    auto* g = new QGridLayout(page);
    g->addWidget(new QLabel(QStringLiteral("Einheit"), page), 0, 1);
    g->addWidget(new QLabel(QStringLiteral("Auflösung"), page), 0, 2);
    int r = 1;
    for (const TRowDef& d : kRows) {
        auto* unit = new QComboBox(page);
        auto* comma = new QSpinBox(page);
        // setValue clamps to this range, so a stored 9 would show as 7 and be stored as 7 on OK.
        comma->setRange(0, 7);
        auto* label = new QLabel(QString::fromUtf8(d.Caption), page);
        label->setBuddy(unit);
        this->*d.Unit = unit;
        this->*d.Comma = comma;
        g->addWidget(label, r, 0);
        g->addWidget(unit, r, 1);
        g->addWidget(comma, r, 2);
        g->addWidget(new QLabel(QStringLiteral("Stellen"), page), r, 3);
        ++r;
    }
    UnitPrs->setObjectName(QStringLiteral("UnitPrs"));
    UnitTmp->setObjectName(QStringLiteral("UnitTmp"));
    UnitCnd->setObjectName(QStringLiteral("UnitCnd"));
    UnitPhV->setObjectName(QStringLiteral("UnitPhV"));
    CommaPrs->setObjectName(QStringLiteral("CommaPrs"));
    CommaTmp->setObjectName(QStringLiteral("CommaTmp"));
    CommaCnd->setObjectName(QStringLiteral("CommaCnd"));
    CommaPhV->setObjectName(QStringLiteral("CommaPhV"));
    tabs->addTab(page, QStringLiteral("&Sonden"));
    all->addWidget(tabs);
    all->addLayout(VLForm_CancelOKRow(this));
}

int TOptionsValDlgForm::Execute(TValueOptions& AOptions, const QString& AKey)
{
    AOptions.LoadFromRegistry(AKey);
    for (const TRowDef& d : kRows) {
        QComboBox* unit = this->*d.Unit;
        QStringList units;
        SET_UnitOfSensor(d.Kind, units);
        // Execute can run again on the same dialog; without the clear the units would pile up in
        // the box.
        unit->clear();
        unit->addItems(units);
        unit->setCurrentIndex(SET_IndexOfUnitID(d.Kind, quint8(AOptions.*d.UnitField)));
        (this->*d.Comma)->setValue(AOptions.*d.CommaField);
    }
    UnitPrs->setFocus();
    // exec gives 1 for an accepted dialog. Cancelling or closing leaves here, before a field is
    // read back or stored.
    if (exec() != 1)
        return 2;
    for (const TRowDef& d : kRows) {
        // The box knows a position, the option holds a unit ID, so the same kind number has to be
        // used for both directions. A box without a selection gives -1, which is taken as position
        // 0.
        AOptions.*d.UnitField = SET_UnitIDOfSensor(d.Kind, quint8(qMax(0, (this->*d.Unit)->currentIndex())));
        AOptions.*d.CommaField = (this->*d.Comma)->value();
    }
    AOptions.SaveToRegistry(AKey);
    return 1;
}

}  // namespace TandorV2
