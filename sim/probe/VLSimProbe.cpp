/*
 * Runs a simulated probe behind a pseudo-terminal, with one thread moving bytes between the
 * terminal's master side and the device object. Each round advances the device under fMutex and
 * collects its output and new requests, then writes, polls and reads without the lock, taking it
 * again to hand over input. Other threads reach the device under the same lock, and waiting calls
 * sleep on a condition variable signalled once per round. An eventfd cuts the poll short. Start
 * opens the descriptors before the thread exists, and Stop closes them after joining it.
 */
#include "VLSimProbe.h"

#include <QDate>
#include <QDateTime>
#include <QFile>
#include <QTime>
#include <algorithm>
#include <cerrno>
#include <limits>
#include <chrono>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <termios.h>
#include <unistd.h>

namespace VLSimProbe {

uint32_t VLSimProbe_LimnNow()
{
    const QDateTime now = QDateTime::currentDateTime();
    const qint64 days = QDate(1995, 1, 1).daysTo(now.date());
    // Calendar days and wall-clock time are used, so no UTC offset enters: 1995-01-02 00:01:00
    // gives 86400 + 60 = 86460. The result steps with daylight saving, which TickClock has to cope
    // with.
    const qint64 t = days * 86400 + now.time().msecsSinceStartOfDay() / 1000;
    return t < 0 ? 0 : uint32_t(std::min<qint64>(t, 0x7FFFFFFF));
}

TVLSimProbe::TVLSimProbe(const TVLSimProbeState& state, const TVLSimProbeConfig& config) : fDevice(state, config) {}

// The thread must be joined before the members go: destroying a joinable std::thread ends the
// program.
TVLSimProbe::~TVLSimProbe()
{
    Stop();
}

// The steady clock does not jump when the computer's time is set, so line timing stays even.
int64_t TVLSimProbe::NowUs() const
{
    using namespace std::chrono;
    return duration_cast<microseconds>(steady_clock::now().time_since_epoch()).count();
}

// Must be called straight after the failing call, before another one changes errno.
static QString Errno(const char* what)
{
    return QStringLiteral("%1: %2").arg(QLatin1String(what), QString::fromLocal8Bit(std::strerror(errno)));
}

// On a running simulator this returns true at once and ignores linkPath.
bool TVLSimProbe::Start(QString* error, const QString& linkPath)
{
    if (IsRunning())
        return true;
    // The message is already built when this runs, so the close calls cannot spoil errno for it.
    // Setting both descriptors to -1 keeps a later failure from closing them twice.
    auto fail = [&](const QString& msg) {
        if (error)
            *error = msg;
        if (fMaster >= 0)
            ::close(fMaster);
        if (fWake >= 0)
            ::close(fWake);
        fMaster = fWake = -1;
        return false;
    };
    // O_NONBLOCK lets the read loop in Run end when the input is drained; O_NOCTTY keeps the
    // terminal from becoming this process's controlling terminal.
    fMaster = ::posix_openpt(O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (fMaster < 0)
        return fail(Errno("posix_openpt"));
    if (::grantpt(fMaster) != 0 || ::unlockpt(fMaster) != 0)
        return fail(Errno("unlockpt"));
    char name[256];
    if (::ptsname_r(fMaster, name, sizeof name) != 0)
        return fail(Errno("ptsname"));
    fSlavePath = QString::fromLocal8Bit(name);
    // Raw at 9600 bit/s until the host sets its own line; opening and closing the slave
    // once also puts the master into its "host closed" state until the host opens it.
    const int slave = ::open(name, O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (slave < 0)
        return fail(Errno("open slave"));
    termios tio{};
    if (::tcgetattr(slave, &tio) == 0) {
        ::cfmakeraw(&tio);
        ::cfsetispeed(&tio, B9600);
        ::cfsetospeed(&tio, B9600);
        ::tcsetattr(slave, TCSANOW, &tio);
    }
    ::close(slave);
    fWake = ::eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC);
    if (fWake < 0)
        return fail(Errno("eventfd"));
    if (!linkPath.isEmpty()) {
        // QFile::link does not replace an existing name, so a link left by an earlier run has to
        // go first.
        QFile::remove(linkPath);
        if (!QFile::link(fSlavePath, linkPath))
            return fail(QStringLiteral("cannot link %1 to %2").arg(linkPath, fSlavePath));
        // Noted only once the link is made, so Stop removes no path that this run did not create.
        fLinkPath = linkPath;
    }
    // Still true from an earlier Stop; it must be cleared before the thread starts or Run would
    // end at once.
    fStop = false;
    fHostOpen = false;
    fThread = std::thread([this] { Run(); });
    return true;
}

void TVLSimProbe::Stop()
{
    if (!IsRunning())
        return;
    // The flag is set before the wake-up, so the woken loop sees it. The descriptors are closed
    // only after the join, because the thread uses them until then.
    fStop = true;
    Wake();
    fThread.join();
    {
        std::lock_guard<std::mutex> lock(fMutex);
        if (fHostOpen)
            fDevice.HostClosed(NowUs());
    }
    ::close(fMaster);
    ::close(fWake);
    fMaster = fWake = -1;
    if (!fLinkPath.isEmpty())
        QFile::remove(fLinkPath);
    fLinkPath.clear();
    fHostOpen = false;
}

void TVLSimProbe::Wake()
{
    if (fWake >= 0) {
        // The eventfd adds the writes up, so several calls before the next poll count as one
        // wake-up.
        const uint64_t one = 1;
        [[maybe_unused]] ssize_t n = ::write(fWake, &one, sizeof one);
    }
}

// The offset goes into the clock once, here; TickClock then adds only elapsed seconds. Switching
// off leaves the clock where it stands.
void TVLSimProbe::SetRealTimeClock(bool on, int64_t offsetSeconds)
{
    std::lock_guard<std::mutex> lock(fMutex);
    fRealTime = on;
    if (!on)
        return;
    fLastTickLimn = VLSimProbe_LimnNow();
    fDevice.SetClock(uint32_t(std::clamp<int64_t>(int64_t(fLastTickLimn) + offsetSeconds, 0, 0x7FFFFFFF)));
}

// The caller holds fMutex.
void TVLSimProbe::TickClock()
{
    if (!fRealTime)
        return;
    // The clock runs on by the seconds the computer's clock moved, from wherever it
    // stands: a host that sets the probe's clock (recording set-up) keeps its setting.
    const uint32_t computer = VLSimProbe_LimnNow();
    // Within the same second, or after the computer's clock stepped back, only the reading is
    // renewed; the probe's clock waits and then counts on from the new reading.
    if (computer <= fLastTickLimn) {
        fLastTickLimn = computer;
        return;
    }
    // With a last reading of 1000, a computer clock of 1003 and a probe clock of 500, the probe
    // moves to 503.
    const int64_t next = int64_t(fDevice.State().iClock) + (computer - fLastTickLimn);
    fLastTickLimn = computer;
    fDevice.SetClock(uint32_t(std::min<int64_t>(next, 0x7FFFFFFF)));
}

// The master side reports the line settings the host made on the slave. A speed outside the list,
// or a failed query, gives 0.
int TVLSimProbe::ReadHostBaud() const
{
    termios tio{};
    if (::tcgetattr(fMaster, &tio) != 0)
        return 0;
    switch (::cfgetospeed(&tio)) {
    case B1200: return 1200;
    case B2400: return 2400;
    case B4800: return 4800;
    case B9600: return 9600;
    case B19200: return 19200;
    case B38400: return 38400;
    case B57600: return 57600;
    case B115200: return 115200;
    case B230400: return 230400;
    default: return 0;
    }
}

void TVLSimProbe::Run()
{
    QByteArray pending;
    // Start has opened and closed the slave once, so the loop begins in the closed state.
    bool hup = true;
    char buf[4096];
    while (!fStop) {
        const int64_t now = NowUs();
        int64_t next;
        std::vector<TVLSimRequestRecord> fresh;
        std::function<void(const TVLSimRequestRecord&)> observer;
        {
            std::lock_guard<std::mutex> lock(fMutex);
            TickClock();
            fDevice.Advance(now);
            const QByteArray out = fDevice.TakeOutput(now);
            // Output is taken from the device even while the port is closed, and then dropped, so
            // that the host does not get old replies after reopening.
            if (!hup)
                pending.append(out);
            next = fDevice.NextEventUs();
            const auto& reqs = fDevice.Requests();
            // A log shorter than the count was cleared through With, so counting starts again at
            // 0.
            if (fSeen > int(reqs.size()))
                fSeen = 0;
            if (fObserver)
                for (size_t i = size_t(fSeen); i < reqs.size(); ++i)
                    fresh.push_back(reqs[i]);
            fSeen = int(reqs.size());
            observer = fObserver;
        }
        fChanged.notify_all();
        // The observer gets copies with the lock released, so it can call members that take the
        // lock.
        if (observer)
            for (const TVLSimRequestRecord& r : fresh)
                observer(r);

        if (!pending.isEmpty() && !hup) {
            const ssize_t n = ::write(fMaster, pending.constData(), size_t(pending.size()));
            // A write may take only part of the bytes; the rest waits for the next round. EIO
            // means the other side is gone, so the rest is discarded.
            if (n > 0)
                pending.remove(0, int(n));
            else if (n < 0 && errno == EIO)
                pending.clear();
        }

        int timeoutMs = 1000;
        // Rounded up to whole milliseconds, as 1500 us becomes 2 ms: rounding down would make the
        // loop spin with zero waits just before an event. The cap of one second keeps the
        // real-time clock ticking.
        if (next != std::numeric_limits<int64_t>::max())
            timeoutMs = int(std::clamp<int64_t>((next - NowUs() + 999) / 1000, 0, 1000));
        if (!pending.isEmpty())
            timeoutMs = std::min(timeoutMs, 5);

        if (hup) {
            // The host has the port closed: the master reports that at once on every
            // poll, so look again at a slow pace until the host is back.
            pollfd w{fWake, POLLIN, 0};
            ::poll(&w, 1, std::min(timeoutMs, 20));
            uint64_t v;
            [[maybe_unused]] ssize_t r = ::read(fWake, &v, sizeof v);
            pollfd m{fMaster, POLLIN, 0};
            ::poll(&m, 1, 0);
            if (!(m.revents & POLLHUP)) {
                hup = false;
                std::lock_guard<std::mutex> lock(fMutex);
                fHostOpen = true;
                fDevice.HostOpened(NowUs());
            }
            continue;
        }

        // POLLOUT is asked for only with bytes to send; a writable master would otherwise end
        // every poll at once.
        pollfd fds[2] = {{fMaster, short(POLLIN | (pending.isEmpty() ? 0 : POLLOUT)), 0}, {fWake, POLLIN, 0}};
        ::poll(fds, 2, timeoutMs);
        if (fds[1].revents & POLLIN) {
            uint64_t v;
            [[maybe_unused]] ssize_t r = ::read(fWake, &v, sizeof v);
        }
        if (fds[0].revents & POLLIN) {
            for (;;) {
                const ssize_t n = ::read(fMaster, buf, sizeof buf);
                if (n <= 0)
                    break;
                const int baud = ReadHostBaud();
                std::lock_guard<std::mutex> lock(fMutex);
                fDevice.SetHostBaud(baud);
                fDevice.Receive(buf, int(n), NowUs());
            }
        }
        // A hang-up counts only once no input is left, so bytes the host sent just before closing
        // are still handled.
        if ((fds[0].revents & POLLHUP) && !(fds[0].revents & POLLIN)) {
            hup = true;
            pending.clear();
            std::lock_guard<std::mutex> lock(fMutex);
            fHostOpen = false;
            fDevice.HostClosed(NowUs());
        }
    }
}

// The predicate runs under fMutex, at entry and after each round's signal, so it must not call
// members that lock.
template <class P>
bool TVLSimProbe::WaitFor(int timeoutMs, P pred) const
{
    std::unique_lock<std::mutex> lock(fMutex);
    return fChanged.wait_for(lock, std::chrono::milliseconds(timeoutMs), [&] { return pred(fDevice); });
}

bool TVLSimProbe::WaitForRequests(int count, int timeoutMs) const
{
    return WaitFor(timeoutMs, [count](const TVLSimProbeDevice& d) { return int(d.Requests().size()) >= count; });
}

bool TVLSimProbe::WaitForCommand(uint8_t cmd, int after, int timeoutMs) const
{
    return WaitFor(timeoutMs, [cmd, after](const TVLSimProbeDevice& d) {
        const auto& r = d.Requests();
        // `after` is used as an index: 3 starts at the fourth logged request, and a negative value
        // starts at the first.
        for (size_t i = size_t(std::max(after, 0)); i < r.size(); ++i)
            if (r[i].iCommand == cmd)
                return true;
        return false;
    });
}

bool TVLSimProbe::WaitForIdle(int timeoutMs) const
{
    return WaitFor(timeoutMs, [](const TVLSimProbeDevice& d) { return !d.HasPendingOutput(); });
}

bool TVLSimProbe::WaitForHost(bool open, int timeoutMs) const
{
    return WaitFor(timeoutMs, [this, open](const TVLSimProbeDevice&) { return fHostOpen == open; });
}

uint32_t TVLSimProbe::Clock() const
{
    std::lock_guard<std::mutex> lock(fMutex);
    return fDevice.State().iClock;
}

void TVLSimProbe::SetClock(uint32_t t)
{
    // With also wakes the thread after unlocking, so the loop works out its next event anew
    // instead of sleeping out the old time.
    With([t](TVLSimProbeDevice& d) { d.SetClock(t); });
}

void TVLSimProbe::AdvanceClock(uint32_t seconds)
{
    With([seconds](TVLSimProbeDevice& d) { d.AdvanceClock(seconds); });
}

void TVLSimProbe::AddFault(const TVLSimFault& fault)
{
    With([&fault](TVLSimProbeDevice& d) { d.Faults().Add(fault); });
}

void TVLSimProbe::ClearFaults()
{
    With([](TVLSimProbeDevice& d) { d.Faults().Clear(); });
}

std::vector<TVLSimRequestRecord> TVLSimProbe::Requests() const
{
    std::lock_guard<std::mutex> lock(fMutex);
    return fDevice.Requests();
}

void TVLSimProbe::ClearRequests()
{
    std::lock_guard<std::mutex> lock(fMutex);
    fDevice.ClearRequests();
    // Reset under the same lock as the log; otherwise new requests up to the old count could be
    // taken as already reported.
    fSeen = 0;
}

std::vector<TVLSimLineEvent> TVLSimProbe::Events() const
{
    std::lock_guard<std::mutex> lock(fMutex);
    return fDevice.Events();
}

TVLSimCounters TVLSimProbe::Counters() const
{
    std::lock_guard<std::mutex> lock(fMutex);
    return fDevice.Counters();
}

TVLSimProbeState TVLSimProbe::State() const
{
    std::lock_guard<std::mutex> lock(fMutex);
    return fDevice.State();
}

QByteArray TVLSimProbe::DataFileBytes(uint32_t from, uint32_t to) const
{
    std::lock_guard<std::mutex> lock(fMutex);
    return fDevice.DataFileBytes(from, to);
}

QByteArray TVLSimProbe::LogFileBytes(uint32_t from, uint32_t to) const
{
    std::lock_guard<std::mutex> lock(fMutex);
    return fDevice.LogFileBytes(from, to);
}

void TVLSimProbe::SetRequestObserver(std::function<void(const TVLSimRequestRecord&)> observer)
{
    std::lock_guard<std::mutex> lock(fMutex);
    fObserver = std::move(observer);
    // Requests logged before this call count as seen, so a new observer gets only later ones.
    fSeen = int(fDevice.Requests().size());
}

}  // namespace VLSimProbe
