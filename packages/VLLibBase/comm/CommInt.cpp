// The serial port and its event thread.
#include "CommInt.h"

#include <QFile>
#include <QCoreApplication>
#include <QEvent>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QtGlobal>
#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <mutex>
#include <system_error>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

#include "CommPosix.h"

namespace {

const char* const sPortAssigned = "Port already assigned (open)";
const char* const sErrAccess = "Error accessing specified device";
const char* const sInvalidHandle = "Invalid device handle, access denied";
const char* const sErrTimeouts = "Error updating CommTimeouts";
const char* const sErrDCB = "Error updating DataControlBlock";
const char* const sWriteError = "Write error";
const char* const sReadError = "Read error";
const char* const sNotOpen = "Port not open, unable to complete operation";
const char* const sEscapeFailure = "EscapeCommFunction failure";

using Clock = std::chrono::steady_clock;

int MsLeft(Clock::time_point deadline)
{
    const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now()).count();
    return left > 0 ? int(std::min<long long>(left, 1 << 30)) : 0;
}

// Bit times of one character in tenths, start bit included.
int CharTenthBits(const TCommDCB& dcb)
{
    const int data = 4 + int(dcb.Databits);
    const int parity = dcb.Parity == paNone ? 0 : 1;
    const int stop = dcb.Stopbits == sb10 ? 10 : dcb.Stopbits == sb15 ? 15 : 20;
    return (1 + data + parity) * 10 + stop;
}

// Time the given bytes take on the wire.
Clock::duration WireTime(const TCommDCB& dcb, long long count)
{
    const long long tenthBits = count * CharTenthBits(dcb);
    return std::chrono::nanoseconds(tenthBits * 100'000'000LL / std::max(1, dcb.BaudRate));
}

// One batch of port events on its way to the GUI thread.
class TCommSignalEvent : public QEvent
{
public:
    TCommSignalEvent(uint64_t generation, uint32_t status) : QEvent(Kind()), Generation(generation), Status(status) {}
    static QEvent::Type Kind()
    {
        static const auto kind = QEvent::Type(QEvent::registerEventType());
        return kind;
    }
    const uint64_t Generation;
    const uint32_t Status;
};

TCommPortMapper& PortMapper()
{
    static TCommPortMapper mapper;
    return mapper;
}

} // namespace

int BaudrateToInteger(TBaudrate Baud)
{
    static const int rates[] = {110,   300,   600,   1200,  2400,   4800,   9600,  14400,
                                19200, 38400, 56000, 57600, 115200, 128000, 256000};
    const int i = int(Baud);
    return i >= 0 && i < int(std::size(rates)) ? rates[i] : 9600;
}

void CommSetPortMapper(TCommPortMapper Mapper) { PortMapper() = std::move(Mapper); }

QString CommDevicePath(const QString& DeviceName)
{
    static const QRegularExpression comName(QStringLiteral("^com([0-9]{1,3})$"),
                                            QRegularExpression::CaseInsensitiveOption);
    // The default port of the settings is port 0 of the table.
    if (DeviceName.compare(QLatin1String("Standard COM"), Qt::CaseInsensitive) == 0)
        return PortMapper() ? PortMapper()(0) : QString();
    const auto m = comName.match(DeviceName);
    if (!m.hasMatch())
        return DeviceName;
    return PortMapper() ? PortMapper()(m.captured(1).toInt()) : QString();
}

// ---------------------------------------------------------------------------------

void TCommEventChars::SetChar(int Index, uint8_t Value)
{
    if (Index < 1 || Index > 5)
        return;
    fChars[Index - 1] = Value;
    if (fOwner)
        fOwner->ApplyDCB();
}

void TCommEventChars::Assign(const TCommEventChars& Source)
{
    if (&Source == this)
        return;
    Copy(Source);
    if (fOwner)
        fOwner->ApplyDCB();
}

// ---------------------------------------------------------------------------------

void TCommRxMark::Set(int Queued)
{
    uint64_t v = fValue.load();
    while (!fValue.compare_exchange_weak(v, Next(v, std::max(0, Queued)))) {
    }
}

void TCommRxMark::Consume(int Count)
{
    uint64_t v = fValue.load();
    while (!fValue.compare_exchange_weak(v, Next(v, std::max(0, TCommRxMark::Count(v) - Count)))) {
    }
}

TCommEventThread::TCommEventThread(int Handle, TCommEventTypes Events, bool Is485, bool UseDTR, bool UseRTS,
                                   TSignal OnSignal)
    : FCommHandle(Handle), FOnSignal(std::move(OnSignal)), FIs485(Is485), FUseDTR(UseDTR), FUseRTS(UseRTS),
      fEvents(Events)
{
    // Bytes already queued at open were not received while the port watched.
    int queued = 0;
    CommPosix::InQueue(FCommHandle, queued);
    fRxMark.Set(queued);
    if (fEvents & (evCts | evDsr | evRing | evRlsd))
        fModemKnown = CommPosix::ModemLines(FCommHandle, fModem) == 0;
    if (fEvents & (evBreak | evError)) {
        CommPosix::TErrorCounts c;
        fCountsKnown = CommPosix::ErrorCounts(FCommHandle, c) == 0;
        fCounts = {c.Frame, c.Overrun, c.Parity, c.Break, c.BufOverrun};
    }
    fThread = std::thread([this] { Execute(); });
}

TCommEventThread::~TCommEventThread()
{
    Terminate();
    if (fThread.joinable())
        fThread.join();
}

void TCommEventThread::Terminate()
{
    fTerminated = true;
    FEvent.SetEvent();
}

void TCommEventThread::Acknowledge() { fAck.SetEvent(); }

void TCommEventThread::BeginTx()
{
    std::lock_guard<std::mutex> g(fTxLock);
    ++fTxSeq;
    if (FIs485) {
        if (FUseDTR)
            CommPosix::SetModemLine(FCommHandle, CommPosix::mlDTR, false);
        if (FUseRTS)
            CommPosix::SetModemLine(FCommHandle, CommPosix::mlRTS, false);
    }
}

void TCommEventThread::TxStarted()
{
    fTxPending = true;
    FEvent.SetEvent();
}

uint32_t TCommEventThread::PollLines()
{
    uint32_t mask = 0;
    if (fModemKnown) {
        int m = 0;
        if (CommPosix::ModemLines(FCommHandle, m) == 0) {
            const int changed = m ^ fModem;
            if (changed & CommPosix::mlCTS)
                mask |= evCts;
            if (changed & CommPosix::mlDSR)
                mask |= evDsr;
            if (changed & CommPosix::mlDCD)
                mask |= evRlsd;
            // A ring is reported when the indicator goes off again, as the UART does.
            if ((changed & CommPosix::mlRI) && !(m & CommPosix::mlRI))
                mask |= evRing;
            fModem = m;
        }
    }
    if (fCountsKnown) {
        CommPosix::TErrorCounts c;
        if (CommPosix::ErrorCounts(FCommHandle, c) == 0) {
            uint32_t errors = 0;
            if (c.Break != fCounts.Break) {
                errors |= CE_BREAK;
                mask |= evBreak;
            }
            if (c.Frame != fCounts.Frame)
                errors |= CE_FRAME;
            if (c.Overrun != fCounts.Overrun)
                errors |= CE_OVERRUN;
            if (c.Parity != fCounts.Parity)
                errors |= CE_RXPARITY;
            if (c.BufOverrun != fCounts.BufOverrun)
                errors |= CE_RXOVER;
            if (errors & (CE_FRAME | CE_OVERRUN | CE_RXPARITY))
                mask |= evError;
            fErrors |= errors;
            fCounts = {c.Frame, c.Overrun, c.Parity, c.Break, c.BufOverrun};
        }
    }
    return mask;
}

bool TCommEventThread::WaitForAcknowledge()
{
    // Terminate sets the flag before the event: resetting the event first and then
    // testing the flag can never swallow a termination.
    for (;;) {
        if (fTerminated)
            return false;
        pollfd p[2] = {{FEvent.Handle(), POLLIN, 0}, {fAck.Handle(), POLLIN, 0}};
        if (::poll(p, 2, -1) < 0 && errno != EINTR)
            return false;
        // A write may have woken us; its transmitter-empty is looked at after this batch.
        if (p[0].revents)
            FEvent.ResetEvent();
        if (fTerminated)
            return false;
        if (p[1].revents) {
            fAck.ResetEvent();
            return true;
        }
    }
}

uint32_t TCommEventThread::PollReceive()
{
    for (;;) {
        const uint64_t seen = fRxMark.Load();
        int queued = 0;
        if (CommPosix::InQueue(FCommHandle, queued) != 0 || queued <= TCommRxMark::Count(seen))
            return 0;
        if (fRxMark.TryMark(seen, queued))
            return evRxChar;
        // A read or purge moved the mark while we counted: count again.
    }
}

uint32_t TCommEventThread::PollTransmit(int& WaitMs)
{
    if (!fTxPending.exchange(false))
        return 0;
    uint64_t seq;
    {
        std::lock_guard<std::mutex> g(fTxLock);
        seq = fTxSeq;
    }
    int outq = 0;
    if (CommPosix::OutQueue(FCommHandle, outq) != 0)
        outq = 0;
    bool empty = true;
    if (outq == 0 && CommPosix::TransmitterEmpty(FCommHandle, empty) != 0)
        empty = true;  // the driver cannot tell: its queue is all we know
    if (outq > 0 || !empty) {
        fTxPending = true;
        WaitMs = std::clamp(outq, 1, 10);
        return 0;
    }
    std::lock_guard<std::mutex> g(fTxLock);
    // Turn the line round at once, unless a new write has begun since.
    if (FIs485 && seq == fTxSeq) {
        if (FUseDTR)
            CommPosix::SetModemLine(FCommHandle, CommPosix::mlDTR, true);
        if (FUseRTS)
            CommPosix::SetModemLine(FCommHandle, CommPosix::mlRTS, true);
    }
    WaitMs = 1;
    return evTxEmpty;
}

void TCommEventThread::Execute()
{
    const bool watchRx = fEvents & evRxChar;
    bool hangup = false;
    int txWaitMs = 1;
    while (!fTerminated) {
        pollfd p[2] = {{FEvent.Handle(), POLLIN, 0}, {-1, 0, 0}};
        nfds_t n = 1;
        // With reported bytes left unread, new ones are found by counting: a
        // level-triggered POLLIN would report the old ones again and again.
        const bool unread = TCommRxMark::Count(fRxMark.Load()) > 0;
        if (!hangup) {
            p[1] = {FCommHandle, short(watchRx && !unread ? POLLIN : 0), 0};
            n = 2;
        }
        int timeout = -1;
        if (fModemKnown || fCountsKnown || (watchRx && unread && !hangup))
            timeout = 10;
        if (fTxPending)
            timeout = timeout < 0 ? txWaitMs : std::min(timeout, txWaitMs);
        if (::poll(p, n, timeout) < 0 && errno != EINTR)
            break;
        if (p[0].revents)
            FEvent.ResetEvent();
        if (fTerminated)
            break;
        // A hung-up device reports POLLHUP for ever; stop asking it.
        bool hungUpNow = false;
        if (n == 2 && (p[1].revents & (POLLHUP | POLLERR | POLLNVAL))) {
            hangup = true;
            hungUpNow = true;
        }

        uint32_t mask = watchRx ? PollReceive() : 0;
        mask |= PollLines();
        mask |= PollTransmit(txWaitMs);
        mask &= fEvents;
        if (hungUpNow)
            mask |= COMM_EV_HANGUP;
        if (mask) {
            FEventMask = mask;
            if (FOnSignal)
                FOnSignal(this, FEventMask);
            if (!WaitForAcknowledge())
                break;
        }
    }
    CommPosix::Flush(FCommHandle, true, true);
}

// ---------------------------------------------------------------------------------

TCustomComm::TCustomComm(QObject* AOwner) : QObject(AOwner) {}

TCustomComm::~TCustomComm() { Close(); }

void TCustomComm::RaiseIfOpen()
{
    if (fHandle >= 0)
        RaiseCommError(sPortAssigned, -1);
}

int TCustomComm::CreateHandle()
{
    const QString path = CommDevicePath(fDeviceName);
    if (path.isEmpty())
        RaiseCommError(sErrAccess, ENOENT);
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        RaiseCommError(sErrAccess, errno);
    struct stat st;
    if (::fstat(fd, &st) < 0 || !S_ISCHR(st.st_mode)) {
        ::close(fd);
        RaiseCommError(sInvalidHandle, -1);
    }
    // Only a terminal is a port; anything else fails at the next step, and must not
    // take a lock that every process shares (/dev/null is one file for all).
    if (const int e = ::isatty(fd) ? CommPosix::LockExclusive(fd) : 0) {
        ::close(fd);
        RaiseCommError(sErrAccess, e);
    }
    return fd;
}

void TCustomComm::Open()
{
    RaiseIfOpen();
    fHandle = CreateHandle();
    try {
        ApplyTimeouts();
        ApplyDCB();
    } catch (...) {
        // The port stays as it was before: closed, and free for the next Open.
        CommPosix::UnlockExclusive(fHandle);
        ::close(fHandle);
        fHandle = -1;
        throw;
    }
    // The Linux driver's queues have fixed sizes; ReadBufSize sets the XON/XOFF
    // limits only, so buffer set-up cannot fail here.
    if (fIs485)
        CommPosix::SetModemLine(fHandle, CommPosix::mlDTR, true);
    const uint64_t generation = ++fGeneration;
    try {
        fEventThread = std::make_unique<TCommEventThread>(
            fHandle, fMonitorEvents, fIs485, fUseDTR, fUseRTS, [this, generation](TCommEventThread*, uint32_t status) {
                // Posted events of a destroyed port are discarded with it.
                QCoreApplication::postEvent(this, new TCommSignalEvent(generation, status));
            });
    } catch (const std::system_error& e) {
        // Port faults reach the callers as the one exception they catch.
        CommPosix::UnlockExclusive(fHandle);
        ::close(fHandle);
        fHandle = -1;
        RaiseCommError(sErrAccess, e.code().value());
    }
    fIsOpen = true;
}

void TCustomComm::Close()
{
    if (fHandle >= 0) {
        ++fGeneration;
        fEventThread.reset();  // wakes, purges both queues and ends the thread
        // A pseudo-terminal keeps exclusive mode after its last close, so a reopen
        // (a speed change, a second session) would fail with "busy" for a normal user.
        CommPosix::UnlockExclusive(fHandle);
        ::close(fHandle);
        fHandle = -1;
    }
    fIsOpen = false;
}

void TCustomComm::ApplyTimeouts()
{
    if (const int e = CommPosix::SetNoWait(fHandle))
        RaiseCommError(sErrTimeouts, e);
}

TCommDCB TCustomComm::DCB() const
{
    TCommDCB d;
    d.BaudRate = BaudrateToInteger(fBaudRate);
    d.Databits = fDatabits;
    d.Parity = fParity;
    d.Stopbits = fStopbits;
    d.FlowControl = fFlowControl;
    d.Options = fOptions;
    d.XonChar = fEventChars.XonChar();
    d.XoffChar = fEventChars.XoffChar();
    d.ErrorChar = fEventChars.ErrorChar();
    d.EofChar = fEventChars.EofChar();
    d.EvtChar = fEventChars.EvtChar();
    d.XonLim = d.XoffLim = fReadBufSize / 4;
    return d;
}

void TCustomComm::ApplyDCB()
{
    if (fHandle < 0)
        return;
    const TCommDCB d = DCB();
    CommPosix::TLine line;
    line.BaudRate = d.BaudRate;
    line.DataBits = 4 + int(d.Databits);
    line.Parity = int(d.Parity);
    line.StopBits = int(d.Stopbits);
    switch (d.FlowControl) {
    case fcNone: line.Handshake = CommPosix::hsNone; break;
    case fcCTS: line.Handshake = CommPosix::hsRtsCts; break;
    case fcDTR: line.Handshake = CommPosix::hsDtrDsr; break;
    case fcSoftware: line.Handshake = CommPosix::hsXonXoff; break;
    case fcDefault: line.Handshake = CommPosix::hsKeep; break;
    }
    // Of the options only the parity check has a Linux counterpart; DSR
    // sensitivity, continuing after XOFF, the error character and null stripping
    // are kept as settings and change nothing in the driver.
    line.ParityCheck = d.Options & CommOption(coParityCheck);
    line.XonChar = d.XonChar;
    line.XoffChar = d.XoffChar;
    if (const int e = CommPosix::ApplyLine(fHandle, line))
        RaiseCommError(sErrDCB, e);
}

namespace {
// Stores a line setting and applies it; a refused setting leaves the old value.
template <class T, class Apply>
void StoreAndApply(T& field, T value, Apply apply)
{
    const T old = field;
    field = value;
    try {
        apply();
    } catch (...) {
        field = old;
        throw;
    }
}
} // namespace

void TCustomComm::SetDeviceName(const QString& Value)
{
    if (Value != fDeviceName)
        RaiseIfOpen();
    fDeviceName = Value;
}

void TCustomComm::SetReadBufSize(int Value)
{
    if (Value != fReadBufSize)
        RaiseIfOpen();
    fReadBufSize = Value;
}

void TCustomComm::SetWriteBufSize(int Value)
{
    if (Value != fWriteBufSize)
        RaiseIfOpen();
    fWriteBufSize = Value;
}

void TCustomComm::SetMonitorEvents(TCommEventTypes Value)
{
    Value &= COMM_ALL_EVENTS;
    if (Value != fMonitorEvents)
        RaiseIfOpen();
    fMonitorEvents = Value;
}

void TCustomComm::SetBaudRate(TBaudrate Value) { StoreAndApply(fBaudRate, Value, [this] { ApplyDCB(); }); }
void TCustomComm::SetParity(TParity Value) { StoreAndApply(fParity, Value, [this] { ApplyDCB(); }); }
void TCustomComm::SetStopbits(TStopbits Value) { StoreAndApply(fStopbits, Value, [this] { ApplyDCB(); }); }
void TCustomComm::SetDatabits(TDatabits Value) { StoreAndApply(fDatabits, Value, [this] { ApplyDCB(); }); }
void TCustomComm::SetOptions(TCommOptions Value) { StoreAndApply(fOptions, Value, [this] { ApplyDCB(); }); }
void TCustomComm::SetFlowControl(TFlowControl Value)
{
    StoreAndApply(fFlowControl, Value, [this] { ApplyDCB(); });
}

int TCustomComm::Write(const void* Buf, int Count)
{
    // Writing to a closed descriptor would be a fault in the caller that looks like
    // a time-out; say what it is.
    if (fHandle < 0)
        RaiseCommError(sNotOpen, -1);
    if (Count <= 0)
        return 0;
    fEventThread->BeginTx();
    std::lock_guard<TCriticalSection> guard(fCriticalSection);
    const auto deadline = Clock::now() + std::chrono::milliseconds(std::max(0, fWriteTimeout));
    const char* p = static_cast<const char*>(Buf);
    int left = Count;
    while (left > 0) {
        const ssize_t w = ::write(fHandle, p, size_t(left));
        if (w > 0) {
            p += w;
            left -= int(w);
            fEventThread->TxStarted();
            continue;
        }
        if (w < 0 && errno == EINTR)
            continue;
        if (w < 0 && errno != EAGAIN)
            RaiseCommError(sWriteError, errno);
        const int wait = MsLeft(deadline);
        if (wait == 0)
            return -1;
        pollfd pf{fHandle, POLLOUT, 0};
        if (::poll(&pf, 1, wait) < 0 && errno != EINTR)
            RaiseCommError(sWriteError, errno);
    }
    // Done when the driver has handed the bytes on, as a completed write means for
    // the callers (a purge or a speed change right after must not lose them).
    const TCommDCB dcb = DCB();
    for (;;) {
        int outq = 0;
        if (CommPosix::OutQueue(fHandle, outq) != 0 || outq <= 0)
            return Count;
        const int wait = MsLeft(deadline);
        if (wait == 0)
            return -1;
        const auto need = std::chrono::ceil<std::chrono::milliseconds>(WireTime(dcb, outq)).count();
        ::poll(nullptr, 0, int(std::clamp<long long>(need, 1, wait)));
    }
}

void TCustomComm::WaitOnWire(Clock::time_point Start, int Count)
{
    if (fHandle < 0 || Count <= 0)
        return;
    const auto until = std::min(Start + WireTime(DCB(), Count),
                                Start + std::chrono::milliseconds(std::max(0, fWriteTimeout)));
    while (Clock::now() < until)
        ::poll(nullptr, 0, std::max(1, MsLeft(until)));
}

int TCustomComm::Read(void* Buf, int Count)
{
    std::lock_guard<TCriticalSection> guard(fCriticalSection);
    if (!fIsOpen || Count <= 0)
        return 0;
    for (;;) {
        const ssize_t r = ::read(fHandle, Buf, size_t(Count));
        if (r >= 0) {
            fEventThread->RxMark().Consume(int(r));
            return int(r);
        }
        if (errno == EINTR)
            continue;
        if (errno == EAGAIN)
            return 0;
        RaiseCommError(sReadError, errno);
    }
}

int TCustomComm::InQueCount()
{
    int n = 0;
    if (fHandle < 0 || CommPosix::InQueue(fHandle, n) != 0)
        return -1;
    return n;
}

int TCustomComm::OutQueCount()
{
    int n = 0;
    if (fHandle < 0 || CommPosix::OutQueue(fHandle, n) != 0)
        return -1;
    return n;
}

void TCustomComm::PurgeIn()
{
    if (!fIsOpen)
        return;
    std::lock_guard<TCriticalSection> guard(fCriticalSection);
    CommPosix::Flush(fHandle, true, false);
    fEventThread->RxMark().Set(0);  // what arrives from now on is new
}

void TCustomComm::PurgeOut()
{
    if (fIsOpen)
        CommPosix::Flush(fHandle, false, true);
}

void TCustomComm::SetLine(int Bit, bool State)
{
    if (fHandle < 0)
        RaiseCommError(sNotOpen, -1);
    if (const int e = CommPosix::SetModemLine(fHandle, Bit, State))
        RaiseCommError(sEscapeFailure, e);
}

void TCustomComm::SetDTRState(bool State) { SetLine(CommPosix::mlDTR, State); }
void TCustomComm::SetRTSState(bool State) { SetLine(CommPosix::mlRTS, State); }

void TCustomComm::SetXONState(bool State)
{
    if (fHandle < 0)
        RaiseCommError(sNotOpen, -1);
    if (const int e = CommPosix::SetFlow(fHandle, State))
        RaiseCommError(sEscapeFailure, e);
}

void TCustomComm::SetBREAKState(bool State)
{
    if (fHandle < 0)
        RaiseCommError(sNotOpen, -1);
    if (const int e = CommPosix::SetBreak(fHandle, State))
        RaiseCommError(sEscapeFailure, e);
    if (fIsOpen) {
        std::lock_guard<TCriticalSection> guard(fCriticalSection);
        CommPosix::Flush(fHandle, true, true);
        fEventThread->RxMark().Set(0);
    }
}

bool TCustomComm::ModemLine(int Bit) const
{
    int bits = 0;
    return fHandle >= 0 && CommPosix::ModemLines(fHandle, bits) == 0 && (bits & Bit);
}

bool TCustomComm::CtsHold() const
{
    int bits = 0;
    return fHandle >= 0 && CommPosix::HasHardwareFlow(fHandle) && CommPosix::ModemLines(fHandle, bits) == 0
           && !(bits & CommPosix::mlCTS);
}

bool TCustomComm::event(QEvent* e)
{
    if (e->type() != TCommSignalEvent::Kind())
        return QObject::event(e);
    const auto* signal = static_cast<TCommSignalEvent*>(e);
    HandleCommEvent(signal->Generation, signal->Status);
    return true;
}

void TCustomComm::HandleCommEvent(uint64_t Generation, uint32_t Status)
{
    if (Generation != fGeneration || !fEventThread)
        return;  // raised by a port that has been closed since
    TCommEventThread* const thread = fEventThread.get();
    const auto alive = [&] { return Generation == fGeneration; };
    const auto ack = qScopeGuard([&] {
        if (alive())
            thread->Acknowledge();
    });
    if (!fIsOpen)
        return;

    const uint32_t errors = thread->TakeErrors();
    int queued = 0;
    CommPosix::InQueue(fHandle, queued);
    // Everything queued now is reported by this batch, if it reports receiving.
    if (Status & evRxChar)
        thread->RxMark().Set(queued);

    // Each handler runs on a copy, so that one that replaces itself is safe; after
    // a handler that closed the port nothing more is raised.
    const auto notify = [&](uint32_t bit, const TCommNotifyEvent& handler) {
        if (alive() && (Status & bit) && handler) {
            const TCommNotifyEvent h = handler;
            h(this);
        }
    };
    try {
        notify(evBreak, OnBreak);
        notify(evCts, OnCts);
        notify(evDsr, OnDsr);
        if (alive() && (Status & evError) && OnError) {
            const TCommErrorEvent h = OnError;
            h(this, errors);
        }
        notify(evRing, OnRing);
        notify(evRlsd, OnRlsd);
        if (alive() && (Status & evRxChar) && queued > 0 && OnRxChar) {
            const TCommRxCharEvent h = OnRxChar;
            h(this, queued);
        }
        notify(evRxFlag, OnRxFlag);
        notify(evTxEmpty, OnTxEmpty);
        notify(COMM_EV_HANGUP, OnHangUp);
    } catch (const std::exception& e) {
        // Nothing may unwind into the event loop; the handlers report their own
        // faults, this is the last line.
        qWarning("Serial port %s: event handler failed: %s", qPrintable(fDeviceName), e.what());
    } catch (...) {
        qWarning("Serial port %s: event handler failed", qPrintable(fDeviceName));
    }
}
