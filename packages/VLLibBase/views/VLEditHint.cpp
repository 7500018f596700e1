/*
 * Lets a registered field show its full text once the mouse has stayed with it for a while.
 * CheckMouseMove makes the field the captive and starts the timer; on the second tick DisplayHint
 * calls the function stored for that field, which reports whether it showed a hint. ResetCaptive
 * returns from waiting or showing to idle. A field has to be added before its moves count, and
 * removed before it is deleted.
 */
#include "VLEditHint.h"

#include <QCoreApplication>
#include <QCursor>
#include <QPainter>
#include <QPointer>
#include <QTimer>

#include "VLColor.h"

namespace {

QPointer<THintController>& instance()
{
    static QPointer<THintController> controller;
    return controller;
}

// Post routines run first thing in the application's destructor, while widgets may
// still be deleted.
void freeController()
{
    // The QPointer turns null when the window was deleted earlier, and deleting null does nothing.
    delete instance().data();
}

}  // namespace

THintController::THintController(QWidget* owner)
    : QWidget(owner, Qt::ToolTip | Qt::FramelessWindowHint | Qt::WindowDoesNotAcceptFocus)
{
    setObjectName(QStringLiteral("VLHintController"));
    setAttribute(Qt::WA_ShowWithoutActivating);
    setMouseTracking(true);
    Timer = new QTimer(this);
    Timer->setInterval(BaseShowHintDelay);
    connect(Timer, &QTimer::timeout, this, &THintController::DoTimer);
}

THintController::~THintController() = default;

void THintController::AddControl(QWidget* control, THintProc hintProc)
{
    if (!control || Controls.contains(control))
        return;
    Controls.append(control);
    HintProcs.append(std::move(hintProc));
}

void THintController::RemoveControl(QWidget* control)
{
    // Captive is a raw pointer, so the wait or hint ends before the control is forgotten; both
    // lists then lose the same index and stay paired.
    if (Captive == control)
        ResetCaptive();
    const qsizetype i = Controls.indexOf(control);
    if (i < 0)
        return;
    Controls.removeAt(i);
    HintProcs.removeAt(i);
}

void THintController::CheckMouseMove(QWidget* sender)
{
    if (Captive && Captive != sender)
        ResetCaptive();
    // Further moves over the captive neither restart the timer nor clear Counter: the wait runs
    // from the first move, 2 x 300 = 600 ms.
    if (!Captive && Controls.contains(sender)) {
        Captive = sender;
        CurStatus = 1;
        Timer->start();
    }
}

void THintController::ResetCaptive()
{
    Timer->stop();
    Timer->setInterval(BaseShowHintDelay);
    Counter = 0;
    if (CurStatus == 2)
        hide();
    Captive = nullptr;
    CurStatus = 0;
}

void THintController::DisplayHint(QWidget* control)
{
    Counter = 0;
    const qsizetype i = Controls.indexOf(control);
    // When the field declines, the controller goes idle, so the next mouse move starts a new wait.
    if (i >= 0 && HintProcs[i] && HintProcs[i](QCursor::pos())) {
        CurStatus = 2;
        Timer->stop();  // nothing more to wait for until the hint ends
    } else {
        ResetCaptive();
    }
}

void THintController::DoTimer()
{
    if (CurStatus != 1)
        return;
    if (Counter == 0)
        Counter = 1;
    else
        DisplayHint(Captive);
}

void THintController::ActivateHint(const QRect& rect, const QString& caption)
{
    fCaption = caption;
    setGeometry(rect);
    show();
    update();
}

void THintController::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), VLColorToQColor(clAqua, palette()));
    p.setPen(Qt::black);
    // The outline is drawn one pixel beyond the rectangle's width and height; without the shrink
    // its right and bottom edges would fall outside the window.
    p.drawRect(rect().adjusted(0, 0, -1, -1));
    p.setFont(font());
    const QRect text = rect().adjusted(TextInset, 1, -1, -1);
    p.drawText(text, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextWordWrap, fCaption);
}

void THintController::mouseMoveEvent(QMouseEvent* e)
{
    ResetCaptive();
    QWidget::mouseMoveEvent(e);
}

THintController& VLHintController()
{
    QPointer<THintController>& c = instance();
    if (!c) {
        c = new THintController();
        qAddPostRoutine(freeController);
    }
    return *c;
}

THintController* VLHintControllerIfAny()
{
    return instance().data();
}
