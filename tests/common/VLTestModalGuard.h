// Never hang on a forgotten dialog: a modal window that stays open past a time-out is
// closed and fails its test, and work meant for a dialog runs once that dialog is up.
#pragma once

#include <QMetaObject>
#include <QWidget>
#include <functional>
#include <source_location>

// Installs the guard on the application (the widget runner does this).
void VLTest_InstallModalGuard();
// Checks at the end of a test: work waiting for a dialog that never came, and modal
// windows still open, fail the test; the windows are closed.
void VLTest_ModalGuardTestEnd();

// How long a modal window may stay open before the guard closes it. A generous bound
// on the wall clock, only for the case a test forgot a dialog; tests answer their
// dialogs themselves. Valid for the scope.
class TVLTestModalTimeout {
public:
    explicit TVLTestModalTimeout(int msecs);
    ~TVLTestModalTimeout();
    TVLTestModalTimeout(const TVLTestModalTimeout&) = delete;
    TVLTestModalTimeout& operator=(const TVLTestModalTimeout&) = delete;

private:
    int fFormer;
};

enum class TVLTestModalEnd {
    MustClose,    // act must close the window: left open, the test fails and the window is closed
    MayStayOpen,  // the window may close later (the guard's time-out still applies)
};

// Runs act on the next modal window of the given type (or a type derived from it) once
// it is shown and its own event loop runs. The call returns at once, so it is made
// before the code that opens the dialog. A window that never comes up before the test
// ends fails the test.
void VLTest_OnModalWidget(const QMetaObject& type, std::function<void(QWidget&)> act, TVLTestModalEnd end,
                          std::source_location where);

template <class T>
void VLTest_OnModal(std::function<void(T&)> act, TVLTestModalEnd end = TVLTestModalEnd::MustClose,
                    std::source_location where = std::source_location::current())
{
    VLTest_OnModalWidget(
        T::staticMetaObject, [act](QWidget& w) { act(static_cast<T&>(w)); }, end, where);
}

// Ends a window the way a test abandons a dialog: done(2), the cancel result, for a
// dialog, close and hide for any other window.
void VLTest_CloseWindow(QWidget& window);
