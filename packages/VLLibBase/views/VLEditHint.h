// The in-place hint of the typed edit fields: when the mouse rests over an unfocused
// field whose text is wider than the field, the whole text shows in a small aqua window
// over it. One controller serves the whole program; fields register themselves.
#pragma once

#include <QList>
#include <QPoint>
#include <QWidget>
#include <functional>

class QTimer;

// Asked with the cursor's screen position; true when it showed a hint.
using THintProc = std::function<bool(const QPoint& curPos)>;

// The delay of one hint-timer tick in milliseconds; the hint comes after two ticks.
inline constexpr int BaseShowHintDelay = 300;

class THintController : public QWidget {
    Q_OBJECT
public:
    explicit THintController(QWidget* owner = nullptr);
    ~THintController() override;

    void AddControl(QWidget* control, THintProc hintProc);
    void RemoveControl(QWidget* control);
    // A mouse move over an unfocused registered control: it becomes the captive and the
    // timer starts; a move over another control first ends the former captive's hint.
    void CheckMouseMove(QWidget* sender);
    void ResetCaptive();
    void DisplayHint(QWidget* control);
    // One timer tick: the first marks it, the second asks the captive for its hint.
    void DoTimer();
    // Shows the window at rect (screen coordinates) with the text.
    void ActivateHint(const QRect& rect, const QString& caption);

    QString Caption() const { return fCaption; }
    // The horizontal offset at which the caption is written, so that a control can lay
    // the hint's text exactly over its own.
    static constexpr int TextInset = 3;

    QWidget* Captive = nullptr;
    int CurStatus = 0;  // 0 idle, 1 waiting, 2 hint shown
    QTimer* Timer;

protected:
    void paintEvent(QPaintEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;

    QList<QWidget*> Controls;
    QList<THintProc> HintProcs;  // same index as Controls
    int Counter = 0;

private:
    QString fCaption;
};

// The program's one controller, made at first use and freed when the application ends.
THintController& VLHintController();
// The controller when one exists; fields that go away late ask this, so that none is
// made while the application ends.
THintController* VLHintControllerIfAny();
