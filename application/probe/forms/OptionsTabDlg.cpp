/*
 * Edits which leading columns a value table shows and how its time columns are scaled, working on
 * an options object passed in by reference that must outlive the dialog. The constructor only
 * builds the controls; showEvent() fills them from the store and done() copies them back and
 * saves, so nothing the user changes reaches the options before OK. The unit boxes work with plain
 * list positions, so the order of the unit names is part of what is stored.
 */
#include "OptionsTabDlg.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QSpinBox>
#include <QVBoxLayout>

#include "ProbeDecl.h"
#include "ProbeViewOptions.h"
#include "VLSetOfPrb.h"

TOptionsTabDlgForm::TOptionsTabDlgForm(TProbeTableOptions& options, const QString& programKey, QWidget* parent,
                                       bool okDefault)
    : TProbeDialog(parent, "OptionsTabDlgForm", QStringLiteral("Einstellungen Messdaten-Tabelle")), fOptions(options),
      fKey(programKey)
{
    auto* top = new QVBoxLayout(this);
    auto* g = new QGridLayout;
    auto box = [this](const char* name, const QString& caption) {
        auto* b = new QCheckBox(caption, this);
        b->setObjectName(QLatin1String(name));
        return b;
    };
    // One list serves both unit boxes; it has to be filled before unit() runs, which captures it
    // by reference.
    QStringList units;
    SET_UnitOfTimeLong(units);
    auto unit = [this, &units](const char* name) {
        auto* c = new QComboBox(this);
        c->setObjectName(QLatin1String(name));
        c->addItems(units);
        return c;
    };
    auto digits = [this](const char* name) {
        auto* s = new QSpinBox(this);
        s->setObjectName(QLatin1String(name));
        // The spin box clamps what it is given: a stored 12 would show as 9 and be written back as
        // 9 on OK.
        s->setRange(0, 9);
        return s;
    };
    InsIndex = box("InsIndex", QStringLiteral("Datensatz-&Nummer"));
    InsDate = box("InsDate", QStringLiteral("&Datum"));
    InsTime = box("InsTime", QStringLiteral("&Uhrzeit"));
    InsTimeOffs = box("InsTimeOffs", QStringLiteral("&Zeitabstand zur ersten Messung"));
    UnitTimeOffs = unit("UnitTimeOffs");
    DigitsTimeOffs = digits("DigitsTimeOffs");
    InsTimeDiff = box("InsTimeDiff", QStringLiteral("&Abstand zur vorherigen Messung"));
    UnitTimeDiff = unit("UnitTimeDiff");
    DigitsTimeDiff = digits("DigitsTimeDiff");
    g->addWidget(InsIndex, 0, 0);
    g->addWidget(InsDate, 1, 0);
    g->addWidget(InsTime, 2, 0);
    g->addWidget(InsTimeOffs, 3, 0);
    g->addWidget(UnitTimeOffs, 3, 1);
    g->addWidget(DigitsTimeOffs, 3, 2);
    g->addWidget(new QLabel(QStringLiteral("Stellen"), this), 3, 3);
    g->addWidget(InsTimeDiff, 4, 0);
    g->addWidget(UnitTimeDiff, 4, 1);
    g->addWidget(DigitsTimeDiff, 4, 2);
    g->addWidget(new QLabel(QStringLiteral("Stellen"), this), 4, 3);
    top->addLayout(g);
    AddButtons(top, okDefault);
}

void TOptionsTabDlgForm::showEvent(QShowEvent* e)
{
    TProbeDialog::showEvent(e);
    // Defaults go in first, so that the stored values loaded after them win.
    fOptions.SetDefaults();
    fOptions.LoadFromRegistry(fKey);
    const TProbeTableOptions& o = fOptions;
    InsIndex->setChecked(o.InsIndex);
    InsDate->setChecked(o.InsDate);
    InsTime->setChecked(o.InsTime);
    InsTimeOffs->setChecked(o.InsTimeOffs);
    InsTimeDiff->setChecked(o.InsTimeDiff);
    // An index beyond the list leaves the box without a selection, index -1, which done() turns
    // into 0.
    UnitTimeOffs->setCurrentIndex(o.UnitTimeOffs);
    UnitTimeDiff->setCurrentIndex(o.UnitTimeDiff);
    DigitsTimeOffs->setValue(o.DigitsTimeOffs);
    DigitsTimeDiff->setValue(o.DigitsTimeDiff);
}

void TOptionsTabDlgForm::done(int result)
{
    // With another result the options keep what showEvent() loaded.
    if (result == VLPrb::ResultOK) {
        TProbeTableOptions& o = fOptions;
        o.InsIndex = InsIndex->isChecked();
        o.InsDate = InsDate->isChecked();
        o.InsTime = InsTime->isChecked();
        o.InsTimeOffs = InsTimeOffs->isChecked();
        o.InsTimeDiff = InsTimeDiff->isChecked();
        o.UnitTimeOffs = qMax(0, UnitTimeOffs->currentIndex());
        o.UnitTimeDiff = qMax(0, UnitTimeDiff->currentIndex());
        o.DigitsTimeOffs = DigitsTimeOffs->value();
        o.DigitsTimeDiff = DigitsTimeDiff->value();
        o.SaveToRegistry(fKey);
    }
    // Comes last, so the options are already updated and saved when the base class handles the
    // result.
    TProbeDialog::done(result);
}
