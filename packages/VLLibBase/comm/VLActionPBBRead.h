// The read-out of a probe: wakes it, optionally switches the line to a faster speed
// and announces the reader, then walks the probe's memory from StartTime on, one
// request per reply, appending the measurement records to the data file and the
// event-log entries to the event-log file as they arrive, until the probe says there
// is no more (NAK) or the next time passes StopTime; the line goes back to 9600.
//
// What has been appended stays, however the read ends. A read that failed is
// completed by a second read into the same files from ActTime (or from any earlier
// time: what the files already hold is not appended again).
#pragma once

#include <QString>
#include <cstdint>
#include <vector>

#include "VLActionPBBReply.h"

class TVLFileDTA;
class TVLFileLOG;
struct TVLFileLOGItem;

// The assembly buffer of a packed reply: records are expanded into it and written in
// chunks of whole records, whatever the reply holds.
constexpr int PBB_READ_BUFFER_SIZE = 65546;
// The attempts of every data request, whatever the form's Credit.
constexpr int PBB_READ_CREDIT = 4;
// The first data request waits this long: the probe may search its memory first.
constexpr int PBB_READ_FIRST_TIMEOUT = 20000;
constexpr int PBB_READ_NEXT_TIMEOUT = 4000;
// How far the probe's clock may have run ahead of what the model and the computer say
// of it: a record later than that cannot have been measured yet.
constexpr uint32_t PBB_READ_CLOCK_SLACK = 86400;

class TVLReadPBB : public TVLProbeAction {
public:
    using TVLProbeAction::TVLProbeAction;

    // The steps of the read-out (the clock action runs them first); a step named _ACK
    // or _REPLY waits for the answer to the request before it.
    enum : int {
        RD_WAKE_UP = 0,
        RD_ID = 1,
        RD_ID_REPLY = 2,
        RD_BAUD = 3,
        RD_BAUD_ACK = 4,
        RD_SET_ID = 8,
        RD_SET_ID_ACK = 9,
        RD_TRANSFER = 10,
        RD_DATA = 11,  // one request per reply, until the probe says there is no more
        RD_DATA_REPLY = 12,
        RD_BAUD_BACK = 20,
        RD_BAUD_BACK_ACK = 21,
    };

    int32_t MaxBaud() const { return fMaxBaud; }
    void SetMaxBaud(int32_t AIndex) { fMaxBaud = AIndex; }
    TVLFileDTA* FileDTA() const { return fFileDTA; }
    void SetFileDTA(TVLFileDTA* AFile) { fFileDTA = AFile; }
    TVLFileLOG* FileLOG() const { return fFileLOG; }
    void SetFileLOG(TVLFileLOG* AFile) { fFileLOG = AFile; }
    uint16_t User() const { return fUser; }
    void SetUser(uint16_t AUser) { fUser = AUser; }
    TVLTarget* LimnTarget() const { return fTarget; }
    void SetLimnTarget(TVLTarget* ATarget) { fTarget = ATarget; }
    uint16_t PktSize() const { return fPktSize; }
    void SetPktSize(uint16_t ARecords) { fPktSize = ARecords; }
    uint32_t StartTime() const { return fStartTime; }
    void SetStartTime(uint32_t ATime) { fStartTime = ATime; }
    uint32_t StopTime() const { return fStopTime; }
    void SetStopTime(uint32_t ATime) { fStopTime = ATime; }
    QString Path() const { return fPath; }
    void SetPath(const QString& APath) { fPath = APath; }
    bool RegisterAccess() const { return fRegisterAccess; }
    void SetRegisterAccess(bool AValue) { fRegisterAccess = AValue; }

    // Records appended to the data file in this read.
    int32_t Count() const { return fCount; }
    // The time the next data request reads from: one past the last entry received.
    uint32_t ActTime() const { return fActTime; }
    // The read reached the end of the probe's memory (the probe said NAK), rather
    // than StopTime.
    bool ReachedEnd() const { return fReachedEnd; }

    // Records in the packed reply in hand, and the time-out of the next data request.
    int32_t Num = 0;
    int32_t Tmo = 0;

    int ExeHandler(int AWhat) override;

    // The time-out of a data request: the larger of ABase and one and a half times
    // the wire time of the largest reply it may bring at the line's speed, plus a
    // second, so that a large reply at 9600 bit/s is never cut off by the clock.
    int DataTimeout(int ABase) const;
    // Records asked for per request: PktSize, bounded by what one reply can carry.
    int RequestCount() const;

    // Whether a record of this time can be in the probe: not before the first record
    // of its memory state (when the model has one) and not after its clock.
    bool PlausibleRecordTime(uint32_t ATime) const;
    // Whether a packed reply's interval is one the recording measures at, or a whole
    // multiple of one (a point the probe could not store); any interval when the
    // model knows no program that gives one.
    bool RecordingInterval(uint32_t ADelta) const;

protected:
    // The connect and transfer steps (0 to 12) and their retry rule; false for a
    // step that is not one of them (the speed-back steps and what follows).
    bool ReadOutStep(int AWhat);
    // Steps 20 and 21: the line back to 9600, then ANext with that step's wait
    // (ANext -1: end OK).
    void SpeedBackStep(int AWhat, int ANextWait, int ANext);
    bool SwitchesSpeed() const;
    // Called once per event, before the step: notes a new run.
    void BeginEvent();

    // The time-out base of the data requests after the first.
    virtual int NextRequestTimeout() const { return PBB_READ_NEXT_TIMEOUT; }
    // The identity reply of the probe was accepted.
    virtual void IdentityAccepted() {}

    void DoActionError(int AAction, int AInfo) override;

    // Whether something was appended in this run (and must reach the disk before
    // anything erases the probe).
    bool fWroteDTA = false;
    bool fWroteLOG = false;

private:
    // Why a read cannot start; empty when it can.
    QString SetupFault() const;
    // Where the files stand: the write position of the data file (after its last
    // whole record) and the last times both files hold. False when a file that exists
    // cannot be read (appending blindly could overwrite it).
    bool PrepareFiles();
    void OnDataReply(int AWhat);
    // What became of a data reply: taken (and appended where the files did not hold
    // it yet); no whole answer to the request (asked again); times that do not move
    // the read on (the read ends); a file that could not be written (the read ends).
    // ANewTime is one past the last time the reply carried.
    enum class TReply { Accepted, Corrupt, NotAdvancing, WriteFailed };
    TReply TakeUnpacked(uint32_t& ANewTime);
    TReply TakePacked(uint32_t& ANewTime);
    TReply TakeLogItem(uint32_t& ANewTime);
    bool AppendRecords(const uint8_t* ABuf, int ARecords);
    bool FlushChunk(int& ARecords);
    void Again();

    int32_t fMaxBaud = 0;
    TVLFileDTA* fFileDTA = nullptr;
    TVLFileLOG* fFileLOG = nullptr;
    uint16_t fUser = 0;
    uint16_t fPktSize = 64;
    uint32_t fStartTime = 0;
    uint32_t fStopTime = 0x7FFFFFFF;
    QString fPath;
    int32_t fCount = 0;
    uint32_t fActTime = 0;
    bool fRegisterAccess = false;
    std::vector<uint8_t> fBuf;
    uint32_t fDelta = 0;

    // Write position of the data file; the last record time the data file and the
    // event log hold (bit 31 cleared), when they hold any: entries up to them are
    // already stored and are not appended again.
    int64_t fWritePos = 0;
    bool fHasLastDTA = false;
    uint32_t fLastDTA = 0;
    bool fHasLastLOG = false;
    uint32_t fLastLOG = 0;
    bool fReachedEnd = false;
    // A transfer of this run has begun: a retry from the wake-up resumes it at
    // ActTime instead of starting over.
    bool fTransferBegun = false;
    bool fAgain = false;
    uint32_t fRunSeen = 0;
    // The computer's clock (in the recording's time base) when the transfer began.
    uint32_t fTransferNow = 0;
};

// The event-log item of a reply 138 to 142 (time, user, form 0 to 4 and the form's
// fields; bytes the reply does not carry stay 0). ADelta32: the extended action entry
// carries a 32-bit interval.
void PBB_MakeLogItem(const TVLPkt& APkt, bool ADelta32, TVLFileLOGItem& AItem);
