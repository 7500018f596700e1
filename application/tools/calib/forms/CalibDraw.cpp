/*
 * Draws the connected probe on a panel, one row per sensor, and keeps its labels up to date. The
 * panel itself is the only memory: widgets are found again by object name among its direct
 * children, so the names used for drawing, updating and clearing must match. CalibDrawProbe builds
 * new widgets, CalibDrawStatus and CalibDrawValues only change existing labels, and
 * CalibClearProbe removes the rows and brings the notes back. Clear before drawing another probe,
 * or two widgets share a name.
 */
#include "CalibDraw.h"

#include <QAction>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QStyle>

#include "CalibSensors.h"
#include "VLImagePB.h"
#include "VLString.h"
#include "VLTarget.h"

namespace {

constexpr int kPanelX = 180;
constexpr int kButtonX = 290;
constexpr int kLineX = 82;
constexpr int kLineWidth = 298;
constexpr int kRowHeight = 32;

// show() is needed because a child added to a panel that is already visible stays hidden
// otherwise.
void Line(QWidget* panel, const QString& name, int y)
{
    auto* f = new QFrame(panel);
    f->setObjectName(name);
    f->setFrameShape(QFrame::HLine);
    f->setFrameShadow(QFrame::Sunken);
    f->setGeometry(kLineX, y, kLineWidth, 2);
    f->show();
}

// A missing child is no error, as deleting a null pointer does nothing. Only the first match is
// removed.
void DeleteChild(QWidget* panel, const QString& name)
{
    delete panel->findChild<QWidget*>(name, Qt::FindDirectChildrenOnly);
}

}  // namespace

// To be called once per panel: the notes are hidden while a probe is drawn and shown again
// afterwards, not created anew.
void CalibCreateNotes(QWidget* panel)
{
    auto* caution = CreateLabel(panel, QStringLiteral("LabelNoteCaption"), 20, 20, 360, 24, clBtnFace,
                                QStringLiteral("Arial"), 14, clRed, fsBold, false, Qt::AlignLeft | Qt::AlignTop,
                                QStringLiteral("ACHTUNG"));
    caution->setAutoFillBackground(false);
    auto* note = CreateLabel(panel, QStringLiteral("LabelNote"), 20, 52, 360, 80, clBtnFace, QStringLiteral("Arial"),
                             10, clBlack, fsBold, true, Qt::AlignLeft | Qt::AlignTop,
                             QString::fromUtf8("Die Sonde darf nur aus Batteriemodul, Datenloggermodul und dem zu "
                                               "kalibrierenden Messmodul bestehen. Bitte stecken Sie Ihre Sonde "
                                               "entsprechend zusammen."));
    note->setAutoFillBackground(false);
}

// An empty probe name hides both labels, so the same call shows and removes a refusal.
void CalibShowRefusal(QWidget* panel, const QString& probe, const QString& why)
{
    auto* caption = panel->findChild<QLabel*>(QStringLiteral("LabelRefusedProbe"), Qt::FindDirectChildrenOnly);
    auto* reason = panel->findChild<QLabel*>(QStringLiteral("LabelRefusedWhy"), Qt::FindDirectChildrenOnly);
    // Both labels are created together on first use, so testing one of them is enough.
    if (!caption) {
        caption = CreateLabel(panel, QStringLiteral("LabelRefusedProbe"), 20, 150, 360, 24, clBtnFace,
                              QStringLiteral("Arial"), 12, clBlack, fsBold, false, Qt::AlignLeft | Qt::AlignTop,
                              QString());
        caption->setAutoFillBackground(false);
        reason = CreateLabel(panel, QStringLiteral("LabelRefusedWhy"), 20, 178, 360, 80, clBtnFace,
                             QStringLiteral("Arial"), 10, clRed, fsBold, true, Qt::AlignLeft | Qt::AlignTop,
                             QString());
        reason->setAutoFillBackground(false);
    }
    caption->setText(probe.isEmpty() ? QString() : QStringLiteral("Sonde ") + probe);
    reason->setText(why);
    caption->setVisible(!probe.isEmpty());
    reason->setVisible(!probe.isEmpty());
}

int CalibDrawProbe(QWidget* panel, TVLTarget& target, bool admin, const QList<QAction*>& sensorActions)
{
    CalibShowRefusal(panel, QString(), QString());
    // Hidden rather than deleted, because CalibClearProbe shows them again.
    for (const char* name : {"LabelNoteCaption", "LabelNote"})
        if (QWidget* w = panel->findChild<QWidget*>(QLatin1String(name), Qt::FindDirectChildrenOnly))
            w->hide();
    const TVLChainLayout rows = DrawDevice(panel, target, 10, 10, admin, false);
    Line(panel, QStringLiteral("BEVEL_BATT"), rows.BattTop - 2);
    Line(panel, QStringLiteral("BEVEL_LOG"), rows.LoggerTop - 2);
    // Starts without text; CalibDrawStatus fills it and gives the white lettering its red
    // background.
    CreateLabel(panel, QStringLiteral("LABEL_ERR_STATUS"), kPanelX, rows.LoggerTop, 120, 16, clBtnFace,
                QStringLiteral("MS Sans Serif"), 8, clWhite, fsBold, false, Qt::AlignCenter, QString());
    const int count = CalibSensorCount(target);
    for (int i = 0; i < count; ++i) {
        TSensor& s = target.SEN[size_t(i)];
        // Rows are 32 pixels apart. With FirstSenTop at 100, sensor 2 has its row at 164, its line
        // at 162 and its value label at 167.
        const int row = rows.FirstSenTop + kRowHeight * i;
        Line(panel, QStringLiteral("BEVEL_VAL_%1").arg(i), row - 2);
        QLabel* value = CreateLabel(panel, QStringLiteral("PROBE_VAL_%1").arg(i), kPanelX, row + 3, 100, 24, clWhite,
                                    QStringLiteral("Arial"), 16, clBlack, fsBold, false,
                                    Qt::AlignLeft | Qt::AlignVCenter, QString());
        value->setToolTip(STR_ModeLongSen(0, s.iSensorID));
        // Sensors beyond the supplied actions still show their value but get no button.
        if (i >= sensorActions.size())
            continue;
        QAction* action = sensorActions[i];
        // The action is named even for a sensor without a button; it is made visible only further
        // down.
        action->setText(STR_Sensor(s.iSensorID));
        if (!CalibHasButton(s))
            continue;
        action->setVisible(true);
        action->setEnabled(true);
        auto* button = new QPushButton(QStringLiteral("Kalibrieren"), panel);
        button->setObjectName(QStringLiteral("PROBE_BTN_%1").arg(i));
        button->setIcon(button->style()->standardIcon(QStyle::SP_DialogApplyButton));
        button->setGeometry(kButtonX, row + 3, 90, 24);
        // The button merely triggers the action, so a click and the action's other uses take the
        // same path.
        QObject::connect(button, &QPushButton::clicked, action, &QAction::trigger);
        button->show();
    }
    // The y position just below the last row, returned to the caller: 3 rows from 100 give 196,
    // with the closing line at 194.
    const int tail = rows.FirstSenTop + kRowHeight * count;
    Line(panel, QStringLiteral("BEVEL_TAIL"), tail - 2);
    return tail;
}

void CalibClearProbe(QWidget* panel, const QList<QAction*>& sensorActions)
{
    ClearPB(panel);
    for (const char* name : {"BEVEL_BATT", "BEVEL_LOG", "BEVEL_TAIL", "LABEL_ERR_STATUS"})
        DeleteChild(panel, QLatin1String(name));
    // Eight rows are tried whatever the sensor count, since this function gets no target to ask;
    // names that don't exist are passed over.
    for (int i = 0; i < 8; ++i)
        for (const char* name : {"BEVEL_VAL_%1", "PROBE_BTN_%1", "PROBE_VAL_%1"})
            DeleteChild(panel, QString::fromLatin1(name).arg(i));
    // The actions belong to the caller and outlive the probe, so they are hidden, not deleted.
    for (QAction* a : sensorActions)
        a->setVisible(false);
    for (const char* name : {"LabelNoteCaption", "LabelNote"})
        if (QWidget* w = panel->findChild<QWidget*>(QLatin1String(name), Qt::FindDirectChildrenOnly))
            w->show();
}

// Does nothing before a probe is drawn, as the label doesn't exist then. An empty status leaves
// the label as it is.
void CalibDrawStatus(QWidget* panel, const TVLTarget& target)
{
    auto* label = panel->findChild<QLabel*>(QStringLiteral("LABEL_ERR_STATUS"), Qt::FindDirectChildrenOnly);
    if (!label)
        return;
    const TCalibStatus s = CalibStatusOf(target);
    if (s.Text.isEmpty())
        return;
    label->setText(s.Text);
    // The palette is copied, changed and set again, so the label's other colours are kept.
    QPalette p = label->palette();
    p.setColor(QPalette::Window, Qt::red);
    label->setPalette(p);
}

// Only texts change here, so this can run on each new set of values. Rows without a label are
// skipped, and a raw value that counts as none empties its label.
void CalibDrawValues(QWidget* panel, TVLTarget& target)
{
    for (int i = 0; i < CalibSensorCount(target); ++i)
        if (auto* value = panel->findChild<QLabel*>(QStringLiteral("PROBE_VAL_%1").arg(i), Qt::FindDirectChildrenOnly))
            value->setText(CalibValueText(target.SEN[size_t(i)]));
}
