// The serial port of the device programs: a termios device opened exclusively, its
// line settings, bounded reads and writes, and a per-port event thread whose events
// reach the handlers on the GUI thread, one at a time and in a fixed order.
#pragma once

#include <QObject>
#include <QString>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>

#include "CommErr.h"
#include "CommObjs.h"

enum TBaudrate {
    br110, br300, br600, br1200, br2400, br4800, br9600, br14400,
    br19200, br38400, br56000, br57600, br115200, br128000, br256000
};
enum TParity { paNone, paOdd, paEven, paMark, paSpace };
enum TStopbits { sb10, sb15, sb20 };
enum TDatabits { da4, da5, da6, da7, da8 };
enum TFlowControl { fcNone, fcCTS, fcDTR, fcSoftware, fcDefault };

enum TCommOption { coParityCheck, coDsrSensitivity, coIgnoreXOff, coErrorChar, coNullStrip };
// Set of TCommOption: bit (1 << option).
using TCommOptions = unsigned;
constexpr TCommOptions CommOption(TCommOption o) { return 1u << unsigned(o); }

// Each event type is its event-mask bit; a set of them is the mask.
enum TCommEventType : uint32_t {
    evBreak = 0x40, evCts = 0x08, evDsr = 0x10, evError = 0x80, evRing = 0x100,
    evRlsd = 0x20, evRxChar = 0x01, evRxFlag = 0x02, evTxEmpty = 0x04
};
using TCommEventTypes = uint32_t;
inline constexpr TCommEventTypes COMM_ALL_EVENTS = 0x1FF;
// Our own event beside the nine: the device went away under the open port (a USB
// adapter pulled, a pseudo-terminal whose other side closed). Reported once per open,
// whatever MonitorEvents holds, through OnHangUp.
inline constexpr uint32_t COMM_EV_HANGUP = 0x10000;

// Error flags handed to OnError.
enum : uint32_t { CE_RXOVER = 0x01, CE_OVERRUN = 0x02, CE_RXPARITY = 0x04, CE_FRAME = 0x08, CE_BREAK = 0x10 };

int BaudrateToInteger(TBaudrate Baud);  // the rate the name gives

using TCommNotifyEvent = std::function<void(QObject* Sender)>;
using TCommEvent = std::function<void(QObject* Sender, uint32_t Status)>;
using TCommRxCharEvent = std::function<void(QObject* Sender, int Count)>;
using TCommErrorEvent = std::function<void(QObject* Sender, uint32_t Errors)>;

// Port names of the settings ("COM1".."COM16" and "Standard COM", the mapper's port 0;
// any case) stand for a device path that a table in the settings gives; anything else
// is a device path itself.
using TCommPortMapper = std::function<QString(int ComIndex)>;
void CommSetPortMapper(TCommPortMapper Mapper);  // empty: no table, COM names open nothing
QString CommDevicePath(const QString& DeviceName);

class TCustomComm;

class TCommEventChars
{
public:
    explicit TCommEventChars(TCustomComm* Owner = nullptr) : fOwner(Owner) {}
    // A copy is a free-standing set of characters; assigning to a port's set applies it.
    TCommEventChars(const TCommEventChars& Other) : fOwner(nullptr) { Copy(Other); }
    TCommEventChars& operator=(const TCommEventChars& Other)
    {
        Assign(Other);
        return *this;
    }

    uint8_t XonChar() const { return fChars[0]; }
    uint8_t XoffChar() const { return fChars[1]; }
    uint8_t ErrorChar() const { return fChars[2]; }
    uint8_t EofChar() const { return fChars[3]; }
    uint8_t EvtChar() const { return fChars[4]; }
    void SetXonChar(uint8_t c) { SetChar(1, c); }
    void SetXoffChar(uint8_t c) { SetChar(2, c); }
    void SetErrorChar(uint8_t c) { SetChar(3, c); }
    void SetEofChar(uint8_t c) { SetChar(4, c); }
    void SetEvtChar(uint8_t c) { SetChar(5, c); }

    // Index 1 Xon .. 5 Evt.
    uint8_t GetChar(int Index) const { return fChars[Index - 1]; }
    void SetChar(int Index, uint8_t Value);
    void Assign(const TCommEventChars& Source);

private:
    void Copy(const TCommEventChars& Other)
    {
        for (int i = 0; i < 5; ++i)
            fChars[i] = Other.fChars[i];
    }
    TCustomComm* fOwner;
    uint8_t fChars[5] = {17, 19, 0, 0, 0};
};

// Of the bytes in a port's input queue, how many at its head have been reported.
// Both threads change it; a version in the high half lets a compare-and-swap see
// every change, so a count measured before a read or purge is never stored after it.
class TCommRxMark
{
public:
    uint64_t Load() const { return fValue.load(); }
    static int Count(uint64_t Value) { return int(uint32_t(Value)); }
    // The event thread reports Queued bytes, unless the mark moved since Seen.
    bool TryMark(uint64_t Seen, int Queued) { return fValue.compare_exchange_strong(Seen, Next(Seen, Queued)); }
    void Set(int Queued);
    void Consume(int Count);

private:
    static uint64_t Next(uint64_t Old, int Count) { return (((Old >> 32) + 1) << 32) | uint32_t(Count); }
    std::atomic<uint64_t> fValue{0};
};

// Watches one open port and reports each batch of events through FOnSignal, called
// on this thread; it then waits until the GUI thread acknowledges the batch, so
// events never pile up, and it never waits for the GUI thread in any other way:
// Terminate wakes every wait, so closing the port cannot deadlock.
class TCommEventThread
{
public:
    using TSignal = std::function<void(TCommEventThread* Sender, uint32_t Status)>;

    TCommEventThread(int Handle, TCommEventTypes Events, bool Is485, bool UseDTR, bool UseRTS, TSignal OnSignal);
    ~TCommEventThread();  // terminates and joins

    void Terminate();
    // The GUI thread has run the handlers of the last batch.
    void Acknowledge();
    // A write begins: in RS-485 mode the line is switched to sending.
    void BeginTx();
    // A write put bytes into the output queue: watch it for transmitter empty.
    void TxStarted();
    // Receive errors seen since the last call (CE_ flags).
    uint32_t TakeErrors() { return fErrors.exchange(0); }
    TCommRxMark& RxMark() { return fRxMark; }

private:
    void Execute();
    uint32_t PollReceive();
    uint32_t PollLines();
    uint32_t PollTransmit(int& WaitMs);
    bool WaitForAcknowledge();

    int FCommHandle;
    TSimpleEvent FEvent;  // wakes the thread: termination or a new write
    TSimpleEvent fAck;
    uint32_t FEventMask = 0;
    TSignal FOnSignal;
    bool FIs485, FUseDTR, FUseRTS;

    TCommEventTypes fEvents;
    std::atomic<bool> fTerminated{false};
    std::atomic<bool> fTxPending{false};
    std::atomic<uint32_t> fErrors{0};
    std::mutex fTxLock;  // orders the RS-485 turn-round against a new write
    uint64_t fTxSeq = 0;
    TCommRxMark fRxMark;
    bool fModemKnown = false, fCountsKnown = false;
    int fModem = 0;
    struct Counts { int Frame = 0, Overrun = 0, Parity = 0, Break = 0, BufOverrun = 0; } fCounts;
    std::thread fThread;
};

// The device control block of our own: what the port applies to the driver.
struct TCommDCB
{
    int BaudRate = 9600;
    TDatabits Databits = da8;
    TParity Parity = paNone;
    TStopbits Stopbits = sb10;
    TFlowControl FlowControl = fcDefault;
    TCommOptions Options = 0;
    uint8_t XonChar = 17, XoffChar = 19, ErrorChar = 0, EofChar = 0, EvtChar = 0;
    int XonLim = 1024, XoffLim = 1024;
};

class TCustomComm : public QObject
{
public:
    explicit TCustomComm(QObject* AOwner = nullptr);
    ~TCustomComm() override;

    void Open();
    void Close();
    bool Enabled() const { return fHandle >= 0; }
    bool IsOpen() const { return fIsOpen; }

    // Bytes handed to the driver and sent on within WriteTimeout: Count; otherwise -1.
    int Write(const void* Buf, int Count);
    // What is queued, up to Count, at once; 0 on a closed port.
    int Read(void* Buf, int Count);
    int InQueCount();
    int OutQueCount();
    void PurgeIn();
    void PurgeOut();
    void SetDTRState(bool State);
    void SetRTSState(bool State);
    void SetXONState(bool State);
    void SetBREAKState(bool State);

    // Waits, from Start and at most WriteTimeout, until Count bytes written then can
    // have left the wire at the port's speed and framing. A driver queue that
    // reports empty still holds the bytes in the UART (and a pseudo-terminal reports
    // empty at once); a peer that needs a pause after the bytes counts from here.
    void WaitOnWire(std::chrono::steady_clock::time_point Start, int Count);

    QString DeviceName() const { return fDeviceName; }
    void SetDeviceName(const QString& Value);
    int ReadTimeout() const { return fReadTimeout; }
    void SetReadTimeout(int Value) { fReadTimeout = Value; }
    int WriteTimeout() const { return fWriteTimeout; }
    void SetWriteTimeout(int Value) { fWriteTimeout = Value; }
    int ReadBufSize() const { return fReadBufSize; }
    void SetReadBufSize(int Value);
    int WriteBufSize() const { return fWriteBufSize; }
    void SetWriteBufSize(int Value);
    TCommEventTypes MonitorEvents() const { return fMonitorEvents; }
    void SetMonitorEvents(TCommEventTypes Value);
    TBaudrate BaudRate() const { return fBaudRate; }
    void SetBaudRate(TBaudrate Value);
    TParity Parity() const { return fParity; }
    void SetParity(TParity Value);
    TStopbits Stopbits() const { return fStopbits; }
    void SetStopbits(TStopbits Value);
    TDatabits Databits() const { return fDatabits; }
    void SetDatabits(TDatabits Value);
    TCommEventChars& EventChars() { return fEventChars; }
    const TCommEventChars& EventChars() const { return fEventChars; }
    void SetEventChars(const TCommEventChars& Value) { fEventChars.Assign(Value); }
    TCommOptions Options() const { return fOptions; }
    void SetOptions(TCommOptions Value);
    TFlowControl FlowControl() const { return fFlowControl; }
    void SetFlowControl(TFlowControl Value);
    bool Is485() const { return fIs485; }
    void SetIs485(bool Value) { fIs485 = Value; }
    bool UseDTR() const { return fUseDTR; }
    void SetUseDTR(bool Value) { fUseDTR = Value; }
    bool UseRTS() const { return fUseRTS; }
    void SetUseRTS(bool Value) { fUseRTS = Value; }

    // Modem lines; false when closed or when the device has none (pseudo-terminals).
    bool CTS() const { return ModemLine(0x020); }
    bool DSR() const { return ModemLine(0x100); }
    bool RING() const { return ModemLine(0x080); }
    bool RLSD() const { return ModemLine(0x040); }
    // Transmission holds. The Linux driver reports only the CTS hold (hardware flow
    // control with CTS low); the others read false.
    bool CtsHold() const;
    bool DsrHold() const { return false; }
    bool RlsdHold() const { return false; }
    bool XoffHold() const { return false; }
    bool XOffSent() const { return false; }

    // The block as the port applies it.
    TCommDCB DCB() const;

    TCommNotifyEvent OnBreak, OnCts, OnDsr, OnRing, OnRlsd, OnRxFlag, OnTxEmpty;
    // After the events of its batch, so that the bytes received before it are read.
    TCommNotifyEvent OnHangUp;
    TCommErrorEvent OnError;
    TCommRxCharEvent OnRxChar;

protected:
    // Opens the device and returns its descriptor; raises on failure.
    virtual int CreateHandle();
    bool event(QEvent* e) override;

private:
    friend class TCommEventChars;
    void ApplyDCB();
    void ApplyTimeouts();
    void HandleCommEvent(uint64_t Generation, uint32_t Status);
    void RaiseIfOpen();
    bool ModemLine(int Bit) const;
    void SetLine(int Bit, bool State);

    int fHandle = -1;
    TCommDCB fDCB;
    QString fDeviceName = QStringLiteral("Com2");
    TCriticalSection fCriticalSection;
    int fReadTimeout = 1000;
    int fWriteTimeout = 1000;
    int fReadBufSize = 4096;
    int fWriteBufSize = 2048;
    TCommEventTypes fMonitorEvents = COMM_ALL_EVENTS;
    TBaudrate fBaudRate = br9600;
    TParity fParity = paNone;
    TStopbits fStopbits = sb10;
    TDatabits fDatabits = da8;
    std::unique_ptr<TCommEventThread> fEventThread;
    TCommEventChars fEventChars{this};
    TCommOptions fOptions = 0;
    TFlowControl fFlowControl = fcDefault;
    bool fIs485 = false;
    bool fIsOpen = false;
    bool fUseDTR = false;
    bool fUseRTS = false;
    uint64_t fGeneration = 0;  // changes at every open and close; stale events are dropped
};

class TComm : public TCustomComm
{
public:
    using TCustomComm::TCustomComm;
};
