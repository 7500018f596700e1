/*
 * Watches modal windows through an application event filter, so that a dialog nobody answers
 * cannot hang a test run. A test registers work for a window type in advance; when a matching
 * modal window is shown, the work is queued to run on it. Meanwhile a poll timer measures how long
 * the topmost modal window has stayed, and fails the test and closes the window after the timeout.
 * The end-of-test call reports unused registrations and closes what is left.
 */
#include "VLTestModalGuard.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QEvent>
#include <QList>
#include <QPointer>
#include <QTimer>

namespace {

struct TPending {
    const QMetaObject* Type;
    std::function<void(QWidget&)> Act;
    TVLTestModalEnd End;
    std::source_location Where;
};

std::string describe(const QWidget& w)
{
    return std::string(w.metaObject()->className()) + " \"" + w.windowTitle().toStdString() + "\"";
}

class TVLModalGuard : public QObject {
public:
    TVLModalGuard()
    {
        fPoll.setInterval(50);
        connect(&fPoll, &QTimer::timeout, this, [this] { poll(); });
    }

    static TVLModalGuard& Instance()
    {
        static TVLModalGuard* guard = new TVLModalGuard;  // lives as long as the application
        return *guard;
    }

    int Timeout = 15000;
    QList<TPending> Pending;

    bool eventFilter(QObject* obj, QEvent* e) override
    {
        if (e->type() == QEvent::Show && obj->isWidgetType()) {
            auto* w = static_cast<QWidget*>(obj);
            if (w->isWindow() && w->isModal())
                shown(w);
        }
        return false;
    }

private:
    void shown(QWidget* w)
    {
        // The earliest registration that matches wins and is used up, so two dialogs of one type
        // need two registrations. A base class type also matches derived windows.
        for (qsizetype i = 0; i < Pending.size(); ++i) {
            if (w->metaObject()->inherits(Pending[i].Type)) {
                TPending p = Pending.takeAt(i);
                QPointer<QWidget> guarded(w);
                // Runs from the event loop, after the show event has been handled. With the window
                // as context, the call is dropped if the window is destroyed first.
                QTimer::singleShot(0, w, [p, guarded] {
                    p.Act(*guarded);
                    // The work may have deleted the window, so the guarded pointer is tested
                    // before use.
                    if (guarded && guarded->isVisible() && p.End == TVLTestModalEnd::MustClose) {
                        ADD_FAILURE_AT(p.Where.file_name(), int(p.Where.line()))
                            << describe(*guarded) << " is still open after the test's work on it";
                        VLTest_CloseWindow(*guarded);
                    }
                });
                break;
            }
        }
        fCurrent = w;
        fSince.start();
        fPoll.start();
    }

    void poll()
    {
        QWidget* top = QApplication::activeModalWidget();
        if (!top) {
            fPoll.stop();
            fCurrent = nullptr;
            return;
        }
        // Another window on top gets the full timeout, as does an outer dialog that becomes
        // topmost again when an inner one closes.
        if (top != fCurrent) {
            fCurrent = top;
            fSince.start();
        }
        if (fSince.elapsed() < Timeout)
            return;
        ADD_FAILURE() << describe(*top) << " was left open; closed by the test harness after " << fSince.elapsed()
                      << " ms";
        // Restarts the measurement, so a window that survives the closing is reported once per
        // timeout and not at every 50 ms poll.
        fSince.start();
        VLTest_CloseWindow(*top);
    }

    QTimer fPoll;
    QPointer<QWidget> fCurrent;
    QElapsedTimer fSince;
};

}  // namespace

void VLTest_InstallModalGuard()
{
    qApp->installEventFilter(&TVLModalGuard::Instance());
}

void VLTest_ModalGuardTestEnd()
{
    TVLModalGuard& guard = TVLModalGuard::Instance();
    for (const TPending& p : guard.Pending)
        ADD_FAILURE_AT(p.Where.file_name(), int(p.Where.line()))
            << "the " << p.Type->className() << " this test waited for never came up";
    guard.Pending.clear();
    while (QWidget* top = QApplication::activeModalWidget()) {
        ADD_FAILURE() << describe(*top) << " is still open at the end of the test; closed by the test harness";
        VLTest_CloseWindow(*top);
        // If closing did not remove the window, stop here, or the loop would never end.
        if (QApplication::activeModalWidget() == top)
            break;
    }
}

// Remembers the former timeout, so nested objects restore correctly when destroyed in reverse
// order.
TVLTestModalTimeout::TVLTestModalTimeout(int msecs) : fFormer(TVLModalGuard::Instance().Timeout)
{
    TVLModalGuard::Instance().Timeout = msecs;
}

TVLTestModalTimeout::~TVLTestModalTimeout()
{
    TVLModalGuard::Instance().Timeout = fFormer;
}

void VLTest_OnModalWidget(const QMetaObject& type, std::function<void(QWidget&)> act, TVLTestModalEnd end,
                          std::source_location at)
{
    // Only the address of the meta-object is kept, so it must stay valid until the entry is used
    // or cleared.
    TVLModalGuard::Instance().Pending.append(TPending{&type, std::move(act), end, at});
}

void VLTest_CloseWindow(QWidget& window)
{
    if (auto* dlg = qobject_cast<QDialog*>(&window)) {
        // The result 2 is neither Rejected (0) nor Accepted (1), so a caller can tell this closing
        // from a user's answer.
        dlg->done(2);
        return;
    }
    window.close();
    // A close event handler may refuse to close; hiding takes the window off the screen even then.
    window.hide();
}
