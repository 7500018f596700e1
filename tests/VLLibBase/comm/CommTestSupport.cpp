/*
 * Drives the master end of a pseudo-terminal without blocking, and provides waits that end at a
 * deadline. The constructor opens the master and keeps the slave's path for the port under test,
 * while Write and Read retry around poll() because the descriptor is non-blocking. WaitUntil lets
 * Qt events be handled while it waits, whereas PollUntil sleeps and leaves them queued, so the
 * choice between them decides whether posted work can run.
 */
#include "CommTestSupport.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <fcntl.h>
#include <poll.h>
#include <stdexcept>
#include <sys/ioctl.h>
#include <unistd.h>

TestPty::TestPty()
{
    fMaster = ::posix_openpt(O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (fMaster < 0 || ::grantpt(fMaster) != 0 || ::unlockpt(fMaster) != 0)
        throw std::runtime_error("no pseudo-terminal");
    // ptsname() returns a pointer to static storage that a later call may overwrite, so the path
    // is copied into a QString at once.
    fSlavePath = QString::fromLocal8Bit(::ptsname(fMaster));
}

TestPty::~TestPty() { CloseMaster(); }

void TestPty::CloseMaster()
{
    if (fMaster >= 0)
        ::close(fMaster);
    // The reset to -1 makes a second call harmless, such as the destructor's after a test has
    // closed the master itself.
    fMaster = -1;
}

void TestPty::Write(const QByteArray& bytes)
{
    qsizetype done = 0;
    // write() may accept just part of the data, so each pass continues at done. A full buffer
    // (EAGAIN) or a signal (EINTR) leads to a poll of up to 100 ms and a retry.
    while (done < bytes.size()) {
        const ssize_t w = ::write(fMaster, bytes.constData() + done, size_t(bytes.size() - done));
        if (w > 0)
            done += w;
        else if (w < 0 && errno != EAGAIN && errno != EINTR)
            throw std::runtime_error("pty write failed");
        else {
            pollfd p{fMaster, POLLOUT, 0};
            ::poll(&p, 1, 100);
        }
    }
}

QByteArray TestPty::Read(int count, int timeoutMs)
{
    QByteArray out;
    QDeadlineTimer deadline(timeoutMs);
    char buf[4096];
    while (out.size() < count) {
        // The request is capped at the missing bytes, so surplus data stays queued for the next
        // Read.
        const ssize_t r = ::read(fMaster, buf, std::min<size_t>(sizeof buf, size_t(count - out.size())));
        if (r > 0) {
            out.append(buf, r);
            continue;
        }
        // The deadline is checked after a read that brought nothing, so bytes already waiting are
        // collected even with a time-out of 0.
        if (deadline.hasExpired())
            break;
        pollfd p{fMaster, POLLIN, 0};
        ::poll(&p, 1, int(std::max<qint64>(1, deadline.remainingTime())));
    }
    return out;
}

int TestPty::Queued() const
{
    int n = 0;
    ::ioctl(fMaster, FIONREAD, &n);
    return n;
}

bool WaitUntil(const std::function<bool()>& done, int timeoutMs)
{
    QDeadlineTimer deadline(timeoutMs);
    QEventLoop loop;
    // The heartbeat only wakes the loop to look again at conditions that are not
    // events (a descriptor, a clock); the events under test end the wait at once.
    QTimer heartbeat;
    heartbeat.setInterval(2);
    heartbeat.start();
    while (!done()) {
        // One last look at done() covers a condition that became true between the loop test and
        // the deadline check.
        if (deadline.hasExpired())
            return done();
        loop.processEvents(QEventLoop::WaitForMoreEvents);
    }
    return true;
}

bool PollUntil(const std::function<bool()>& done, int timeoutMs)
{
    QDeadlineTimer deadline(timeoutMs);
    while (!done()) {
        if (deadline.hasExpired())
            return done();
        ::poll(nullptr, 0, 1);
    }
    return true;
}

qint64 NowMs()
{
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}
