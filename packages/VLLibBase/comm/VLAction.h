// The action engine: every dialogue with a logger and every long file conversion is a
// step machine that sends a request, arms a time-out and moves on when a reply, an
// acknowledge or the time-out arrives. Concrete actions override ExeHandler with a
// switch over their step. All actions of a form share one send packet, one receive
// packet, one transport, one detector and one timer; none of them is owned here.
#pragma once

#include <QString>
#include <cstdint>
#include <functional>
#include <vector>

#include "VLActionTimer.h"
#include "VLDetect.h"
#include "VLPkt.h"
#include "VLTraceSink.h"
#include "VLTransport.h"

class ECommError;

// Codes passed to ExeHandler.
constexpr int ACTRES_START = 0;
constexpr int ACTRES_PKT = 1;
constexpr int ACTRES_ACK = 2;
constexpr int ACTRES_NAK = 3;
constexpr int ACTRES_TIMEOUT = 4;
constexpr int ACTRES_ERROR = 5;
constexpr int ACTRES_CANCEL = 6;

// Shared by all actions of a process; the admin view of the programs shows them.
extern int32_t FailedCmd;     // command of the last request retried or failed; -1 at start
extern int32_t ResetCount;    // resets since start
extern QString NameOfAction;  // the action that last entered its step 0

class TVLAction {
public:
    using TActionEvent = std::function<void(TVLAction* Sender, int AAction, int AInfo)>;
    using TTcpIpWriteEvent = std::function<void(TVLAction* Sender, const uint8_t* ABuf, int ALen)>;
    using TBaudChangedEvent = std::function<void(TVLAction* Sender, int ABaud)>;
    using TMessageEvent = std::function<void(TVLAction* Sender, const QString& AMsg)>;
    using TNotifyEvent = std::function<void(TVLAction* Sender)>;

    explicit TVLAction(const QString& AName = QString());
    virtual ~TVLAction() = default;
    TVLAction(const TVLAction&) = delete;
    TVLAction& operator=(const TVLAction&) = delete;

    TActionEvent OnActionAgain;
    TActionEvent OnActionCancel;
    TActionEvent OnActionTimeout;
    TActionEvent OnActionError;
    TActionEvent OnActionOK;
    TActionEvent OnActionReset;
    TTcpIpWriteEvent OnActionTcpIpWrite;
    TBaudChangedEvent OnBaudChanged;  // with the port's new speed in bit/s
    TMessageEvent OnActionMessage;
    TNotifyEvent OnBeep;              // the form's system beep, for BeepOnReset
    TVLTraceSink Trace;

    QString Name;
    bool WakeUp400 = false;
    TVLActionTimer* Timer = nullptr;
    TVLPktOUT* SPkt = nullptr;
    TVLPktIN* RPkt = nullptr;
    TVLTransport* Comm = nullptr;
    TVLTransport* TcpIp = nullptr;
    TVLDetect* Detect = nullptr;
    int32_t Credit = 0;  // attempts per start; 0 and 1 mean no retry
    QString Info;
    bool BeepOnReset = false;
    bool UseTcpIp = false;
    int32_t WakeUpSize = 100;
    bool UseWakeUp = true;

    int32_t IsCredit = 0;  // attempts left in this run
    int32_t Action = 0;    // current step; -1 after Stop and after every termination
    int32_t Index = 0;     // free for descendants

    bool Enabled() const { return fEnabled; }
    // The text of the transport fault that ended the last run, empty otherwise.
    QString LastCommError() const { return fLastCommError; }
    // Counts the starts; an event is meant for the run that was going when it arrived.
    uint32_t RunSerial() const { return fRunSerial; }
    // Command byte of the last frame sent; -1 before the first.
    int SentCommand() const { return fSentCmd; }

    void Start();
    void StartTo(int AAction);
    void StartAgain(int AAction);
    // Virtual so that an action holding a half-written file across its steps can drop it
    // when its caller stops it.
    virtual void Stop();

    // The base version stops the shared timer when this action runs (every tick is
    // one-shot; the next step arms it again) and returns -1.
    virtual int ExeHandler(int AWhat);

    // Step tools. Those that touch the transport return false when a fault of the line
    // ended the action in error (the step must then not go on).
    void SetTimer(int ATimeout);
    void SetTimerTo(int ATimeout, int AAction);
    bool Send(int ATimeout);
    bool SendTo(int ATimeout, int AAction);
    bool SendByte(int ATimeout, uint8_t AByte);
    bool WakeUp(int ADelay);
    bool WakeUp400x(int ADelay);
    bool WakeUpTo(int ADelay, int AAction);
    bool WakeUpTo400(int ADelay, int AAction);
    // Bit rate in bit/s; the same speed leaves the port alone.
    bool SetBaudrate(int ABaud);
    bool SetBaudrateByIndex(int ABaud);
    void Reset(int AAction, int AFailedCmd);

    // True when the event is a received packet that answers command ACmd with at
    // least AMinLen payload bytes. A packet with another command byte is an
    // unexpected event (a late or foreign reply), never a match.
    bool IsReply(int AWhat, uint8_t ACmd, uint32_t AMinLen = 0) const;
    // The ACK or NAK just reported stands alone: the detector dropped no byte since the
    // request went out. One that follows dropped bytes lies inside the tail of a frame
    // whose start was missed, and is no answer.
    bool StandsAlone() const;

    // The line to the device is gone (the port hung up, the peer closed the
    // connection): a running action ends at once in its error event instead of
    // waiting out its time-out and retrying into nothing; an idle one is left alone.
    virtual void LineLost();

    void TerminateOK(int AInfo);
    void TerminateError(int AInfo);
    void TerminateCancel(int AInfo);
    void TerminateTimeout(int AInfo);

protected:
    virtual void DoActionAgain(int AAction, int AInfo);
    virtual void DoActionCancel(int AAction, int AInfo);
    virtual void DoActionTimeout(int AAction, int AInfo);
    virtual void DoActionError(int AAction, int AInfo);
    virtual void DoActionOK(int AAction, int AInfo);
    virtual void DoActionReset(int AAction, int AInfo);
    virtual void DoActionTcpIpWrite(const uint8_t* ABuf, int ALen);
    virtual void DoActionMessage(const QString& AMsg);

    void TraceIt(int ALevel, const QString& AText) const;
    // Goes on waiting after an event the step drops: the tick the engine stopped for
    // the event comes back for the time it had left.
    void KeepWaiting();
    // Drops an event that answers nothing the step waits for (a late reply to an earlier
    // request, bytes behind a reply already taken): it costs no attempt, the step's wait
    // goes on where it stood, and a dropped packet is cleared so that the detector takes
    // the next frame from its start.
    void DropStray(int AWhat);

private:
    void Terminate(void (TVLAction::*ADo)(int, int), int AInfo);
    bool Purge();
    bool Burst(int ALen, int ADelay);
    // Runs one transport operation; a fault of the line is traced, reported as the
    // action's message and ends the running action in error.
    template <class F>
    bool Guarded(const char* AWhat, F&& AOperation);
    void CommFault(const char* AWhat, const ECommError& AError);

    // Bytes the detector had dropped when the last request went out.
    void NoteSent();

    bool fEnabled = false;
    uint32_t fRunSerial = 0;
    int fSentCmd = -1;
    int32_t fIgnoredAtSend = 0;
    QString fLastCommError;
    std::vector<uint8_t> fZeros;
};

// The actions of one form. The form hands every detector event and every timer tick
// to the group; an event reaches only the actions that were running when it arrived,
// so an action started from a result handler never judges the event that ended its
// predecessor.
class TVLActionGroup {
public:
    void Add(TVLAction* AAction);
    void Remove(TVLAction* AAction);
    void Broadcast(int AWhat);
    // Wires the detector's packet, ACK and NAK events and the timer's tick to Broadcast.
    void Attach(TVLDetect* ADetect, TVLActionTimer* ATimer);
    const std::vector<TVLAction*>& Actions() const { return fActions; }
    // An action of the group runs.
    bool Busy() const;

private:
    std::vector<TVLAction*> fActions;
};
