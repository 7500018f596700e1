/*
 * Builds the data filter dialog, fills its controls and turns them back into a
 * TViewerFilterOptions job. Execute runs Prepare, which starts from defaults made with fFrom and
 * fTo and then loads the stored values, so the caller sets both fields first. While the dialog is
 * open, clicks on the range and interval choices switch which fields are usable. The OK button
 * leads to accept, which reads the controls through Options, has the job checked and stores it
 * under fKey before closing. Afterwards the caller gets the job from Options, which reads the
 * controls again.
 */
#include "ViewerOptionsFilterDlg.h"

#include <QButtonGroup>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTimeEdit>
#include <QVBoxLayout>

#include "VLMessageBox.h"
#include "VLEditComp.h"
#include "ViewerDlgParts.h"

namespace {

// The edit gets no validator or range here, so integerOf has to cope with whatever was typed.
TVLEdit* integerEdit(QWidget* parent, const char* name)
{
    auto* e = new TVLEdit(parent);
    e->setObjectName(QLatin1String(name));
    return e;
}

// Blanks around the number are dropped. Empty text, letters and a number too large for an int make
// toInt fail and count as 0: " 90 " gives 90, "90s" gives 0.
qint32 integerOf(const TVLEdit* e)
{
    bool ok = false;
    const int v = e->text().trimmed().toInt(&ok);
    return ok ? v : 0;
}

}  // namespace

TOptionsFilterDlgForm::TOptionsFilterDlgForm(TViewerFamily family, QWidget* parent)
    : QDialog(parent), fKey(ViewerSettingsKey(family))
{
    setObjectName(QStringLiteral("OptionsFilterDlgForm"));
    setWindowTitle(QStringLiteral("Datenfilter-Einstellungen"));
    auto* v = new QVBoxLayout(this);
    auto* intro =
        new QLabel(QStringLiteral("Die Filterfunktion dient zur Reduzierung und Zusammenfassung der Originaldaten."), this);
    intro->setWordWrap(true);
    v->addWidget(intro);

    // Options stores the checked id as FilterRange and updateEnabling takes id 1 for the period,
    // so the order of these texts is part of the stored format. The same goes for the filter type
    // and the interval below.
    QGroupBox* range = ViewerRadioBox(this, QStringLiteral("Daten"), {QStringLiteral("&Alle Daten"), QStringLiteral("von &Zeitraum")},
                                2, RGroup);
    v->addWidget(range);
    // The whole set of pickers is kept for ViewerPaintPeriod; the public pointers are only
    // shortcuts to the same widgets.
    fPeriod = ViewerPeriodGroup(this, QStringLiteral("Zeitliche Einschränkung der zu filternden Daten"));
    GroupFromTo = fPeriod.Group;
    EditFromDate = fPeriod.FromDate;
    EditFromTime = fPeriod.FromTime;
    EditToDate = fPeriod.ToDate;
    EditToTime = fPeriod.ToTime;
    v->addWidget(GroupFromTo);

    QGroupBox* type = ViewerRadioBox(this, QStringLiteral("Filtertyp"),
                               {QStringLiteral("M&inimalwerte"), QStringLiteral("&Mittelwerte"),
                                QStringLiteral("Ma&ximalwerte")},
                               1, FilterGroup,
                               QStringLiteral("Die gefilterten Datensätze entsprechen den Minimalwerten, Mittelwerten "
                                              "oder Maximalwerten der Original-Datensätze"));
    v->addWidget(type);
    v->addWidget(new QLabel(QStringLiteral("Neuer Zeitabstand der gefilterten Datensätze"), this));
    QGroupBox* interval = ViewerRadioBox(
        this, QStringLiteral("Zeitabstand"),
        {QStringLiteral("1 Minute"), QStringLiteral("5 Minuten"), QStringLiteral("10 Minuten"),
         QStringLiteral("15 Minuten"), QStringLiteral("30 Minuten"), QStringLiteral("1 Stunde"),
         QStringLiteral("2 Stunden"), QStringLiteral("6 Stunden"), QStringLiteral("12 Stunden"),
         QStringLiteral("24 Stunden"), QStringLiteral("1 Woche"), QStringLiteral("A&nderer ...")},
        2, IntervalGroup, QStringLiteral("Neuer Zeitabstand der gefilterten Datensätze"));
    v->addWidget(interval);

    GroupSpecial = new QGroupBox(this);
    GroupSpecial->setObjectName(QStringLiteral("GroupSpecial"));
    GroupSpecial->setToolTip(QStringLiteral("Anderer Zeitabstand, wenn nicht in der Liste enthalten"));
    auto* special = new QHBoxLayout(GroupSpecial);
    EditInterval = integerEdit(GroupSpecial, "EditInterval");
    auto* specialLabel = new QLabel(QStringLiteral("Alternativer &Filterabstand [Sek.]"), GroupSpecial);
    specialLabel->setBuddy(EditInterval);
    special->addWidget(specialLabel);
    special->addWidget(EditInterval);
    v->addWidget(GroupSpecial);

    auto* offs = new QGroupBox(QStringLiteral("Fester Zeitabstand"), this);
    offs->setObjectName(QStringLiteral("GroupTOffs"));
    offs->setToolTip(QStringLiteral("Dieser Zeitabstand wird auf die Zeit jedes neuen Datensatzes addiert."));
    auto* offsRow = new QHBoxLayout(offs);
    EditTOffs = integerEdit(offs, "EditTOffs");
    auto* offsLabel = new QLabel(QStringLiteral("&Offset [Sekunden]"), offs);
    offsLabel->setBuddy(EditTOffs);
    offsRow->addWidget(offsLabel);
    offsRow->addWidget(EditTOffs);
    v->addWidget(offs);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    BtnOK = ViewerDialogButton(this, "BtnOK", QStringLiteral("Daten filtern"), true);
    BtnCancel = ViewerDialogButton(this, "BtnCancel", QStringLiteral("Abbruch"));
    buttons->addWidget(BtnOK);
    buttons->addWidget(BtnCancel);
    v->addLayout(buttons);
    // Only this way out passes through the override of accept with its check and its saving. The
    // cancel button calls done directly and so stores nothing.
    connect(BtnOK, &QPushButton::clicked, this, &TOptionsFilterDlgForm::accept);
    connect(BtnCancel, &QPushButton::clicked, this, [this] { done(mrCancel); });
    // idClicked comes from a user's click and not from setChecked, which is why Prepare calls
    // updateEnabling itself.
    connect(RGroup, &QButtonGroup::idClicked, this, [this] { updateEnabling(); });
    connect(IntervalGroup, &QButtonGroup::idClicked, this, [this] { updateEnabling(); });
}

void TOptionsFilterDlgForm::Prepare()
{
    TViewerFilterOptions o;
    SetDefaults(o, fFrom, fTo);
    LoadFromRegistry(fKey, o);
    // A stored id without a button falls back to the first entry, so the group does not stay
    // unchecked: an interval of 40 selects "1 Minute".
    auto check = [](QButtonGroup* g, int id) {
        if (QAbstractButton* b = g->button(id) ? g->button(id) : g->button(0))
            b->setChecked(true);
    };
    check(RGroup, o.FilterRange);
    check(FilterGroup, o.FilterType);
    check(IntervalGroup, o.FilterInterval);
    EditInterval->setText(QString::number(o.FilterSpecial));
    EditTOffs->setText(QString::number(o.FilterTOffs));
    ViewerSetPickers(EditFromDate, EditFromTime, o.FilterFrom);
    ViewerSetPickers(EditToDate, EditToTime, o.FilterTo);
    updateEnabling();
}

int TOptionsFilterDlgForm::Execute()
{
    Prepare();
    return exec();
}

// With no button checked, checkedId is -1 and qMax makes it 0, the first entry. The custom seconds
// and the period are read even when their fields are disabled.
TViewerFilterOptions TOptionsFilterDlgForm::Options() const
{
    TViewerFilterOptions o;
    o.FilterRange = qMax(0, RGroup->checkedId());
    o.FilterType = qMax(0, FilterGroup->checkedId());
    o.FilterInterval = qMax(0, IntervalGroup->checkedId());
    o.FilterSpecial = integerOf(EditInterval);
    o.FilterTOffs = integerOf(EditTOffs);
    o.FilterFrom = ViewerPickedLimn(EditFromDate, EditFromTime);
    o.FilterTo = ViewerPickedLimn(EditToDate, EditToTime);
    return o;
}

// A refused job leaves the dialog open with the typed values, because QDialog::accept is not
// reached, and nothing is stored.
void TOptionsFilterDlgForm::accept()
{
    const TViewerFilterOptions o = Options();
    const QString refusal = ViewerFilterRefusal(o);
    if (!refusal.isEmpty()) {
        VLMessageDlg(refusal, mtError, {mbOK}, 0);
        return;
    }
    SaveToRegistry(fKey, o);
    QDialog::accept();
}

void TOptionsFilterDlgForm::updateEnabling()
{
    const bool span = RGroup->checkedId() == 1;
    const bool custom = IntervalGroup->checkedId() == VIEWER_FILTER_CUSTOM;
    ViewerPaintPeriod(fPeriod, span);
    GroupSpecial->setEnabled(custom);
    ViewerPaintField(EditInterval, custom);
}
