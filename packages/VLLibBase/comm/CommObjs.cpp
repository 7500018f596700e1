// Event and critical-section wrappers of the serial port.
#include "CommObjs.h"

#include <cerrno>
#include <chrono>
#include <poll.h>
#include <sys/eventfd.h>
#include <unistd.h>

// Builds a wake-up event on a non-blocking eventfd whose counter is the signalled state: a write
// raises it, a read clears it and poll waits for it. Manual and auto reset differ only in whether
// a successful wait also reads the counter. The base destructor closes the descriptor, so no
// thread may still use the event then.
THandleObject::~THandleObject()
{
    if (fHandle >= 0)
        ::close(fHandle);
}

TEvent::TEvent(bool ManualReset, bool InitialState) : fManualReset(ManualReset)
{
    fHandle = ::eventfd(InitialState ? 1 : 0, EFD_CLOEXEC | EFD_NONBLOCK);
    if (fHandle < 0)
        fError = errno;
}

void TEvent::SetEvent()
{
    if (fHandle < 0)
        return;
    const uint64_t one = 1;
    // A counter already at its limit is signalled anyway; nothing to do on EAGAIN.
    while (::write(fHandle, &one, sizeof one) < 0 && errno == EINTR) {
    }
}

void TEvent::ResetEvent()
{
    if (fHandle < 0)
        return;
    uint64_t value;
    while (::read(fHandle, &value, sizeof value) < 0 && errno == EINTR) {
    }
}

TWaitResult TEvent::WaitFor(int Timeout)
{
    if (fHandle < 0) {
        fError = EBADF;
        return wrError;
    }
    using clock = std::chrono::steady_clock;
    // One fixed deadline, so that interrupted polls and lost races do not restart the full
    // timeout.
    const auto deadline = clock::now() + std::chrono::milliseconds(Timeout < 0 ? 0 : Timeout);
    for (;;) {
        int wait = Timeout;
        if (Timeout >= 0) {
            // Rounded up: with 0.4 ms left poll gets 1 ms, not a busy loop of zero waits.
            const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - clock::now()).count();
            wait = left > 0 ? int(left) : 0;
        }
        pollfd p{fHandle, POLLIN, 0};
        const int r = ::poll(&p, 1, wait);
        if (r < 0) {
            if (errno == EINTR)
                continue;
            fError = errno;
            return wrError;
        }
        if (r == 0)
            return wrTimeout;
        if (fManualReset)
            return wrSignaled;
        // Auto reset: only the waiter whose read takes the count has seen the event.
        uint64_t value;
        // A waiter that loses the race gets EAGAIN here and polls again for the time left.
        if (::read(fHandle, &value, sizeof value) == sizeof value)
            return wrSignaled;
        if (errno != EAGAIN && errno != EINTR) {
            fError = errno;
            return wrError;
        }
        if (Timeout >= 0 && clock::now() >= deadline)
            return wrTimeout;
    }
}
