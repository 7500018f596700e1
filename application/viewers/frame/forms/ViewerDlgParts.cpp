/*
 * Builds and colours the shared pieces of the viewers' dialogs and converts between a date and
 * time picker pair and one Limn time. ViewerPeriodGroup creates the four pickers and returns them
 * in a struct, which ViewerPaintPeriod then takes to enable and colour them together. Reading and
 * setting go through the same date-time value in opposite directions, so a time set in whole
 * seconds can be read back from the pickers.
 */
#include "ViewerDlgParts.h"

#include <QButtonGroup>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTimeEdit>

#include "VLEditComp.h"
#include "VLTime.h"

QGroupBox* ViewerRadioBox(QWidget* parent, const QString& title, const QStringList& items, int columns,
                          QButtonGroup*& group, const QString& hint)
{
    auto* box = new QGroupBox(title, parent);
    box->setToolTip(hint);
    auto* grid = new QGridLayout(box);
    group = new QButtonGroup(box);
    // Rounded up so that the items fit in the given number of columns, filled downwards first.
    // Five items in two columns give (5 + 1) / 2 = 3 rows; item 3 then lands in row 0 of column 1.
    const int rows = int((items.size() + columns - 1) / columns);
    for (int i = 0; i < items.size(); ++i) {
        auto* b = new QRadioButton(items[i], box);
        // The button's id is its index in items, so the group's checkedId() is the chosen index,
        // or -1 while none is checked.
        group->addButton(b, i);
        grid->addWidget(b, i % rows, i / rows);
    }
    return box;
}

QPushButton* ViewerDialogButton(QWidget* parent, const char* name, const QString& text, bool isDefault)
{
    auto* b = new QPushButton(text, parent);
    b->setObjectName(QLatin1String(name));
    // Push buttons in a QDialog are auto-default unless told otherwise, and one with the focus
    // would then take Return from the default button.
    if (isDefault)
        b->setDefault(true);
    else
        b->setAutoDefault(false);
    return b;
}

void ViewerPaintField(QWidget* w, bool enabled)
{
    // The edit paints itself anew from its own colour when it is shown or left.
    if (auto* e = qobject_cast<TVLEdit*>(w))
        e->ColorOnNotFocus = enabled ? clYellow : clBtnFace;
    QPalette p = w->palette();
    // Set without a colour group, the colour holds for the active, inactive and disabled states
    // alike.
    p.setColor(QPalette::Base, enabled ? QColor(Qt::yellow) : p.color(QPalette::Button));
    w->setPalette(p);
}

namespace {

// The probe program's pickers of the same look live in its forms library, which a viewer
// cannot link beside its own main window.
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

}  // namespace

TViewerPeriodPickers ViewerPeriodGroup(QWidget* parent, const QString& hint)
{
    TViewerPeriodPickers p;
    p.Group = new QGroupBox(QStringLiteral("Zeitraum"), parent);
    p.Group->setObjectName(QStringLiteral("GroupFromTo"));
    p.Group->setToolTip(hint);
    auto* span = new QGridLayout(p.Group);
    p.FromDate = datePicker(p.Group, "EditFromDate");
    p.FromTime = timePicker(p.Group, "EditFromTime");
    p.ToDate = datePicker(p.Group, "EditToDate");
    p.ToTime = timePicker(p.Group, "EditToTime");
    auto* from = new QLabel(QStringLiteral("&von"), p.Group);
    // The buddy makes the label's Alt shortcut move the focus to the date picker.
    from->setBuddy(p.FromDate);
    auto* to = new QLabel(QStringLiteral("&bis"), p.Group);
    to->setBuddy(p.ToDate);
    span->addWidget(from, 0, 0);
    span->addWidget(p.FromDate, 0, 1);
    span->addWidget(p.FromTime, 0, 2);
    span->addWidget(to, 1, 0);
    span->addWidget(p.ToDate, 1, 1);
    span->addWidget(p.ToTime, 1, 2);
    return p;
}

void ViewerPaintPeriod(const TViewerPeriodPickers& p, bool enabled)
{
    p.Group->setEnabled(enabled);
    for (QWidget* w : {static_cast<QWidget*>(p.FromDate), static_cast<QWidget*>(p.FromTime),
                       static_cast<QWidget*>(p.ToDate), static_cast<QWidget*>(p.ToTime)})
        ViewerPaintField(w, enabled);
}

qint32 ViewerPickedLimn(const QDateEdit* date, const QTimeEdit* time)
{
    const QDate d = date->date();
    const QTime t = time->time();
    return qint32(TIME_GetLimnTime(EncodeDate(d.year(), d.month(), d.day()) +
                                   EncodeTime(t.hour(), t.minute(), t.second())));
}

void ViewerSetPickers(QDateEdit* date, QTimeEdit* time, qint32 limn)
{
    int y, mo, d, h, mi, s, ms;
    // The cast reads a negative qint32 as the upper half of the unsigned range, so -1 becomes
    // 4294967295. Milliseconds are decoded but dropped.
    DecodeDateTime(TIME_GetWin32Time(quint32(limn)), y, mo, d, h, mi, s, ms);
    date->setDate(QDate(y, mo, d));
    time->setTime(QTime(h, mi, s));
}
