/*
 * Carries SIGTERM from the signal handler to the event loop through a pipe whose read end a socket
 * notifier watches.
 */
#include "ProbeTerminate.h"

#include <QSocketNotifier>
#include <csignal>
#include <fcntl.h>
#include <unistd.h>

namespace {

// File-wide because a signal handler is handed no object; -1 marks a pipe not created yet.
int gPipe[2] = {-1, -1};

void onSignal(int)
{
    const char b = 1;
    // Nothing else is safe in a signal handler; a full pipe has a wake-up pending anyway.
    [[maybe_unused]] const ssize_t n = ::write(gPipe[1], &b, 1);
}

}  // namespace

TProbeTerminate::TProbeTerminate(std::function<void()> onTerminate, QObject* owner)
    : QObject(owner), fOnTerminate(std::move(onTerminate))
{
    // The pipe has to exist before the handler is installed, as the handler writes to it.
    if (gPipe[0] < 0 && ::pipe2(gPipe, O_CLOEXEC | O_NONBLOCK) != 0)
        return;
    fNotifier = new QSocketNotifier(gPipe[0], QSocketNotifier::Read, this);
    connect(fNotifier, &QSocketNotifier::activated, this, [this] {
        char buf[16];
        // Empties the non-blocking pipe, so signals already queued together lead to one callback.
        while (::read(gPipe[0], buf, sizeof buf) > 0) {
        }
        if (fOnTerminate)
            fOnTerminate();
    });
    struct sigaction sa {};
    sa.sa_handler = onSignal;
    sigemptyset(&sa.sa_mask);
    sa.sa_flags = SA_RESTART;
    sigaction(SIGTERM, &sa, nullptr);
}

TProbeTerminate::~TProbeTerminate()
{
    signal(SIGTERM, SIG_DFL);
}
