#include "ViewerDlgParts.h"

#include <QButtonGroup>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>
#include <QTimeEdit>

#include "ProbeFormParts.h"
#include "VLEditComp.h"
#include "VLTime.h"

QGroupBox* ViewerRadioBox(QWidget* parent, const QString& title, const QStringList& items, int columns,
                          QButtonGroup*& group, const QString& hint)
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

void ViewerPaintField(QWidget* w, bool enabled)
{
    // The edit paints itself anew from its own colour when it is shown or left.
    if (auto* e = qobject_cast<TVLEdit*>(w))
        e->ColorOnNotFocus = enabled ? clYellow : clBtnFace;
    QPalette p = w->palette();
    p.setColor(QPalette::Base, enabled ? QColor(Qt::yellow) : p.color(QPalette::Button));
    w->setPalette(p);
}

TViewerPeriodPickers ViewerPeriodGroup(QWidget* parent, const QString& hint)
{
    TViewerPeriodPickers p;
    p.Group = new QGroupBox(QStringLiteral("Zeitraum"), parent);
    p.Group->setObjectName(QStringLiteral("GroupFromTo"));
    p.Group->setToolTip(hint);
    auto* span = new QGridLayout(p.Group);
    p.FromDate = ProbeDatePicker(p.Group, "EditFromDate");
    p.FromTime = ProbeTimePicker(p.Group, "EditFromTime");
    p.ToDate = ProbeDatePicker(p.Group, "EditToDate");
    p.ToTime = ProbeTimePicker(p.Group, "EditToTime");
    auto* from = new QLabel(QStringLiteral("&von"), p.Group);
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
    return qint32(TIME_GetLimnTime(ProbePickers(date, time)));
}

void ViewerSetPickers(QDateEdit* date, QTimeEdit* time, qint32 limn)
{
    ProbeSetPickers(date, time, TIME_GetWin32Time(quint32(limn)));
}
