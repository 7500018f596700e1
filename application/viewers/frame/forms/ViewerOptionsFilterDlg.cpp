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
#include "VLTime.h"

namespace {

QGroupBox* radioBox(QWidget* parent, const QString& title, const QStringList& items, int columns,
                    QButtonGroup*& group, const QString& hint = QString())
{
    auto* box = new QGroupBox(title, parent);
    box->setToolTip(hint);
    auto* grid = new QGridLayout(box);
    group = new QButtonGroup(box);
    const int rows = int((items.size() + columns - 1) / columns);
    for (int i = 0; i < items.size(); ++i) {
        auto* b = new QRadioButton(items[i], box);
        group->addButton(b, i);
        grid->addWidget(b, i % rows, i / rows);
    }
    return box;
}

void paintField(QWidget* w, bool enabled)
{
    // The edit paints itself anew from its own colour when it is shown or left.
    if (auto* e = qobject_cast<TVLEdit*>(w))
        e->ColorOnNotFocus = enabled ? clYellow : clBtnFace;
    QPalette p = w->palette();
    p.setColor(QPalette::Base, enabled ? QColor(Qt::yellow) : p.color(QPalette::Button));
    w->setPalette(p);
}

QDateEdit* datePicker(QWidget* parent, const char* name)
{
    auto* d = new QDateEdit(parent);
    d->setObjectName(QLatin1String(name));
    d->setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
    d->setCalendarPopup(true);
    return d;
}

QTimeEdit* timePicker(QWidget* parent, const char* name)
{
    auto* t = new QTimeEdit(parent);
    t->setObjectName(QLatin1String(name));
    t->setDisplayFormat(QStringLiteral("HH:mm:ss"));
    return t;
}

// The pickers hold the local civil time the recording's Limn times count in.
qint32 limnOf(const QDateEdit* date, const QTimeEdit* time)
{
    const QDate d = date->date();
    const QTime t = time->time();
    return qint32(TIME_GetLimnTime(EncodeDate(d.year(), d.month(), d.day()) +
                                   EncodeTime(t.hour(), t.minute(), t.second())));
}

void setPickers(QDateEdit* date, QTimeEdit* time, qint32 limn)
{
    int y, mo, d, h, mi, s, ms;
    DecodeDateTime(TIME_GetWin32Time(quint32(limn)), y, mo, d, h, mi, s, ms);
    date->setDate(QDate(y, mo, d));
    time->setTime(QTime(h, mi, s));
}

TVLEdit* integerEdit(QWidget* parent, const char* name)
{
    auto* e = new TVLEdit(parent);
    e->setObjectName(QLatin1String(name));
    return e;
}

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

    QGroupBox* range = radioBox(this, QStringLiteral("Daten"), {QStringLiteral("&Alle Daten"), QStringLiteral("von &Zeitraum")},
                                2, RGroup);
    v->addWidget(range);
    GroupFromTo = new QGroupBox(QStringLiteral("Zeitraum"), this);
    GroupFromTo->setObjectName(QStringLiteral("GroupFromTo"));
    GroupFromTo->setToolTip(QStringLiteral("Zeitliche Einschränkung der zu filternden Daten"));
    auto* span = new QGridLayout(GroupFromTo);
    EditFromDate = datePicker(GroupFromTo, "EditFromDate");
    EditFromTime = timePicker(GroupFromTo, "EditFromTime");
    EditToDate = datePicker(GroupFromTo, "EditToDate");
    EditToTime = timePicker(GroupFromTo, "EditToTime");
    auto* from = new QLabel(QStringLiteral("&von"), GroupFromTo);
    from->setBuddy(EditFromDate);
    auto* to = new QLabel(QStringLiteral("&bis"), GroupFromTo);
    to->setBuddy(EditToDate);
    span->addWidget(from, 0, 0);
    span->addWidget(EditFromDate, 0, 1);
    span->addWidget(EditFromTime, 0, 2);
    span->addWidget(to, 1, 0);
    span->addWidget(EditToDate, 1, 1);
    span->addWidget(EditToTime, 1, 2);
    v->addWidget(GroupFromTo);

    QGroupBox* type = radioBox(this, QStringLiteral("Filtertyp"),
                               {QStringLiteral("M&inimalwerte"), QStringLiteral("&Mittelwerte"),
                                QStringLiteral("Ma&ximalwerte")},
                               1, FilterGroup,
                               QStringLiteral("Die gefilterten Datensätze entsprechen den Minimalwerten, Mittelwerten "
                                              "oder Maximalwerten der Original-Datensätze"));
    v->addWidget(type);
    v->addWidget(new QLabel(QStringLiteral("Neuer Zeitabstand der gefilterten Datensätze"), this));
    QGroupBox* interval = radioBox(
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
    BtnOK = new QPushButton(QStringLiteral("Daten filtern"), this);
    BtnOK->setObjectName(QStringLiteral("BtnOK"));
    BtnOK->setDefault(true);
    BtnCancel = new QPushButton(QStringLiteral("Abbruch"), this);
    BtnCancel->setObjectName(QStringLiteral("BtnCancel"));
    BtnCancel->setAutoDefault(false);
    buttons->addWidget(BtnOK);
    buttons->addWidget(BtnCancel);
    v->addLayout(buttons);
    connect(BtnOK, &QPushButton::clicked, this, &TOptionsFilterDlgForm::accept);
    connect(BtnCancel, &QPushButton::clicked, this, [this] { done(mrCancel); });
    connect(RGroup, &QButtonGroup::idClicked, this, [this] { updateEnabling(); });
    connect(IntervalGroup, &QButtonGroup::idClicked, this, [this] { updateEnabling(); });
}

void TOptionsFilterDlgForm::Prepare()
{
    TViewerFilterOptions o;
    SetDefaults(o, fFrom, fTo);
    LoadFromRegistry(fKey, o);
    auto check = [](QButtonGroup* g, int id) {
        if (QAbstractButton* b = g->button(id) ? g->button(id) : g->button(0))
            b->setChecked(true);
    };
    check(RGroup, o.FilterRange);
    check(FilterGroup, o.FilterType);
    check(IntervalGroup, o.FilterInterval);
    EditInterval->setText(QString::number(o.FilterSpecial));
    EditTOffs->setText(QString::number(o.FilterTOffs));
    setPickers(EditFromDate, EditFromTime, o.FilterFrom);
    setPickers(EditToDate, EditToTime, o.FilterTo);
    updateEnabling();
}

int TOptionsFilterDlgForm::Execute()
{
    Prepare();
    return exec();
}

TViewerFilterOptions TOptionsFilterDlgForm::Options() const
{
    TViewerFilterOptions o;
    o.FilterRange = qMax(0, RGroup->checkedId());
    o.FilterType = qMax(0, FilterGroup->checkedId());
    o.FilterInterval = qMax(0, IntervalGroup->checkedId());
    o.FilterSpecial = integerOf(EditInterval);
    o.FilterTOffs = integerOf(EditTOffs);
    o.FilterFrom = limnOf(EditFromDate, EditFromTime);
    o.FilterTo = limnOf(EditToDate, EditToTime);
    return o;
}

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
    GroupFromTo->setEnabled(span);
    GroupSpecial->setEnabled(custom);
    for (QWidget* w : {static_cast<QWidget*>(EditFromDate), static_cast<QWidget*>(EditFromTime),
                       static_cast<QWidget*>(EditToDate), static_cast<QWidget*>(EditToTime)})
        paintField(w, span);
    paintField(EditInterval, custom);
}
