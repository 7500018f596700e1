#include "OptionsTabDlg.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QSpinBox>
#include <QVBoxLayout>

#include "VLFormParts.h"
#include "VLSetOfPrb.h"

namespace {

QComboBox* timeUnits(const QString& name, QWidget* parent)
{
    auto* c = new QComboBox(parent);
    c->setObjectName(name);
    QStringList units;
    SET_UnitOfTimeLong(units);
    c->addItems(units);
    return c;
}

QSpinBox* digits(const QString& name, QWidget* parent)
{
    auto* s = new QSpinBox(parent);
    s->setObjectName(name);
    s->setRange(0, 6);
    return s;
}

}  // namespace

TOptionsTabDlgForm::TOptionsTabDlgForm(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("OptionsTabDlgForm"));
    setWindowTitle(QStringLiteral("Einstellungen Messdaten-Tabelle"));
    auto* all = new QVBoxLayout(this);
    auto* group = new QGroupBox(QStringLiteral("Spalten der Tabelle"), this);
    auto* g = new QGridLayout(group);
    auto check = [&](QCheckBox*& box, const char* name, const QString& caption, int row) {
        box = new QCheckBox(caption, group);
        box->setObjectName(QLatin1String(name));
        g->addWidget(box, row, 0, 1, 5);
    };
    check(InsIndex, "InsIndex", QStringLiteral("Datensatz-&Nummer"), 0);
    check(InsDate, "InsDate", QStringLiteral("&Datum"), 1);
    check(InsTime, "InsTime", QStringLiteral("&Uhrzeit"), 2);
    check(InsTimeDiff, "InsTimeDiff", QStringLiteral("&Abstand zur vorherigen Messung"), 3);
    UnitTimeDiff = timeUnits(QStringLiteral("UnitTimeDiff"), group);
    DigitsTimeDiff = digits(QStringLiteral("DigitsTimeDiff"), group);
    auto row = [&](int r, const QString& unitCaption, QComboBox* unit, const QString& digitsCaption, QSpinBox* spin) {
        auto* u = new QLabel(unitCaption, group);
        u->setBuddy(unit);
        auto* d = new QLabel(digitsCaption, group);
        d->setBuddy(spin);
        g->addWidget(u, r, 1);
        g->addWidget(unit, r, 2);
        g->addWidget(d, r, 3);
        g->addWidget(spin, r, 4);
        g->addWidget(new QLabel(QStringLiteral("Stellen"), group), r, 5);
    };
    row(4, QStringLiteral("E&inheit"), UnitTimeDiff, QStringLiteral("A&uflösung"), DigitsTimeDiff);
    check(InsTimeOffs, "InsTimeOffs", QStringLiteral("&Zeitabstand zur ersten Messung"), 5);
    UnitTimeOffs = timeUnits(QStringLiteral("UnitTimeOffs"), group);
    DigitsTimeOffs = digits(QStringLiteral("DigitsTimeOffs"), group);
    row(6, QStringLiteral("&Einheit"), UnitTimeOffs, QStringLiteral("Au&flösung"), DigitsTimeOffs);
    g->setColumnMinimumWidth(0, 16);
    all->addWidget(group);
    all->addLayout(VLForm_CancelOKRow(this));
}

void TOptionsTabDlgForm::SetData(const TProbeTableOptions& o)
{
    InsIndex->setChecked(o.InsIndex);
    InsDate->setChecked(o.InsDate);
    InsTime->setChecked(o.InsTime);
    InsTimeDiff->setChecked(o.InsTimeDiff);
    InsTimeOffs->setChecked(o.InsTimeOffs);
    UnitTimeDiff->setCurrentIndex(o.UnitTimeDiff < UnitTimeDiff->count() ? o.UnitTimeDiff : -1);
    UnitTimeOffs->setCurrentIndex(o.UnitTimeOffs < UnitTimeOffs->count() ? o.UnitTimeOffs : -1);
    DigitsTimeDiff->setValue(o.DigitsTimeDiff);
    DigitsTimeOffs->setValue(o.DigitsTimeOffs);
}

void TOptionsTabDlgForm::GetData(TProbeTableOptions& o) const
{
    o.InsIndex = InsIndex->isChecked();
    o.InsDate = InsDate->isChecked();
    o.InsTime = InsTime->isChecked();
    o.InsTimeDiff = InsTimeDiff->isChecked();
    o.InsTimeOffs = InsTimeOffs->isChecked();
    o.UnitTimeDiff = UnitTimeDiff->currentIndex();
    o.UnitTimeOffs = UnitTimeOffs->currentIndex();
    o.DigitsTimeDiff = DigitsTimeDiff->value();
    o.DigitsTimeOffs = DigitsTimeOffs->value();
}

int TOptionsTabDlgForm::Execute(TProbeTableOptions& options, const QString& programKey)
{
    TProbeTableOptions shown;
    shown.SetDefaults();
    shown.LoadFromRegistry(programKey);
    SetData(shown);
    if (exec() != 1)
        return 2;
    GetData(options);
    options.SaveToRegistry(programKey);
    return 1;
}
