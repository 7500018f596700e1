/*
 * Walks a probe's memory as a state machine: an event enters ExeHandler, the current step sends a
 * request and names the step that waits for its answer. Data replies branch by command into
 * unpacked records, packed records and log entries; each taker checks the reply against fActTime,
 * appends what the files do not hold yet and hands back the time to ask from next. The write
 * position, the last stored times and fActTime are shared by these steps, so PrepareFiles has to
 * run before the first data request. The speed steps frame the transfer and are kept apart from
 * it, so that a derived action can go on after them.
 */
#include "VLActionPBBRead.h"

#include <QFileInfo>
#include <algorithm>
#include <array>
#include <cstring>

#include "VLFileDecl.h"
#include "VLFileIO.h"
#include "VLFiles.h"
#include "VLActionPBBRec.h"
#include "VLFormat.h"
#include "VLMakePBB.h"
#include "VLTime.h"

namespace {

// Bytes a reply frame adds to its payload (extended header, checksum, end byte) with
// room for what a line may add.
constexpr int64_t REPLY_FRAME_BYTES = 12;
// The packed reply: first time, interval (16 or 32 bits), then the value records.
constexpr uint32_t PACKED_HEAD = 6;
// Four bytes of time plus four of interval, where the 16-bit form needs 4 + 2 = 6.
constexpr uint32_t PACKED_HEAD_DELTA32 = 8;
// A log-entry reply carries at least its time and user.
constexpr uint32_t LOG_REPLY_HEAD = 6;

// The mask leaves the bare time, so that times from replies and files compare as plain numbers.
uint32_t TimeAt(const uint8_t* ARecord)
{
    return FRMT_BytesToUInt32(ARecord) & VLX_TIME_MASK;
}

}  // namespace

// ------------------------------------------------------------------ log entries

void PBB_MakeLogItem(const TVLPkt& APkt, bool ADelta32, TVLFileLOGItem& AItem)
{
    // Bytes that a form does not fill stay 0, which gives equal entries equal bytes.
    std::array<uint8_t, VLX_LOG_SIZE> b{};
    // Fields the reply does not carry read as 0: a short entry is still worth keeping.
    auto copy = [&](uint32_t AFrom, uint32_t ALen, uint32_t ATo) {
        // The bound is tested for each byte: with 7 bytes in the reply, copy(6, 2, 7) stores byte
        // 6 in b[7] and leaves b[8] at 0.
        for (uint32_t i = 0; i < ALen; ++i)
            b[ATo + i] = AFrom + i < APkt.iSizeUse ? APkt.GetUInt8(AFrom + i) : 0;
    };
    copy(0, 6, 0);
    const uint8_t cmd = APkt.GetCommand();
    // The form is the distance from the first log command, so a reply 140 is stored as form 2.
    b[6] = uint8_t(cmd - PBCB_DATA_READ_ACTION);
    switch (cmd) {
    case PBCB_DATA_READ_ACTION: copy(6, 2, 7); break;
    case PBCB_DATA_READ_ACTION_EX:
        copy(6, 2, 7);
        copy(8, 4, 9);
        if (ADelta32) {
            // Taken only when bytes 12 to 15 are all there, because a number cut short would be a
            // wrong interval rather than a missing one.
            const uint32_t delta = APkt.iSizeUse >= 16 ? APkt.GetUInt32(12) & VLX_TIME_MASK : 0;
            FRMT_UInt32ToBytes(delta, &b[13]);
        } else {
            copy(12, 2, 13);
        }
        break;
    case PBCB_DATA_READ_TEXT: copy(6, 25, 7); break;
    // Reply byte 7 is passed over, so b[8] stays 0 and the later fields sit one byte further on
    // than in the reply.
    case PBCB_DATA_READ_CPOINT:
        copy(6, 1, 7);
        copy(8, 1, 9);
        copy(9, 1, 10);
        copy(10, 4, 11);
        break;
    case PBCB_DATA_READ_ACTION_ARR:
        copy(6, 2, 7);
        copy(8, 16, 9);
        break;
    default: break;
    }
    // The buffer is copied over the item as raw bytes, so the offsets above must match the item's
    // layout exactly.
    std::memcpy(&AItem, b.data(), b.size());
}

// ----------------------------------------------------------------- TVLReadPBB

bool TVLReadPBB::SwitchesSpeed() const
{
    // Asked both before speeding up and before going back, so the speed index and the model must
    // stay the same during the dialogue; otherwise the line would be switched one way only.
    return fTarget && fTarget->CanDoVLP10BaudSwitch() && fMaxBaud > 0;
}

// Sized by the unpacked record, which repeats its time in front of the values. The division rounds
// down, so no record is asked for that would fit only in part. Without a record size there is
// nothing to bound by and PktSize is returned as it is.
int TVLReadPBB::RequestCount() const
{
    const int rt = fTarget ? fTarget->READ.iRecSizeWithT : 0;
    if (rt <= 0)
        return fPktSize;
    return std::min<int>(fPktSize, int(VL_PKT_MAX_PAYLOAD) / rt);
}

// Traced for 64 records of 36 bytes at 9600 bit/s, if one reply can carry them: 2304 + 12 = 2316
// bytes take 2413 ms, half as much again is 3619, plus 1000 gives 4619 ms, which beats a base of
// 4000. With 12-byte records the same sum gives 2219 ms and the base wins.
int TVLReadPBB::DataTimeout(int ABase) const
{
    // A network connection, or a line whose speed is not known, is reckoned at 9600.
    const int baud = Comm && !UseTcpIp && Comm->BaudRate() > 0 ? Comm->BaudRate() : 9600;
    const int64_t rt = fTarget ? fTarget->READ.iRecSizeWithT : 0;
    const int64_t bytes = int64_t(RequestCount()) * rt + REPLY_FRAME_BYTES;
    // Ten bit times per byte.
    const int64_t wireMs = (bytes * 10 * 1000 + baud - 1) / baud;
    return int(std::max<int64_t>(ABase, wireMs * 3 / 2 + 1000));
}

// Returns the first fault found, in a fixed order: the pointers come first because the later tests
// use them. The record sizes serve afterwards as divisors and strides, so a model whose sizes
// contradict each other is refused before a byte is sent.
QString TVLReadPBB::SetupFault() const
{
    if (!fTarget || !SPkt || !RPkt)
        return QStringLiteral("no probe model or packets");
    if (!fFileDTA || !fFileLOG || fFileDTA->GetPath().isEmpty() || fFileLOG->GetPath().isEmpty())
        return QStringLiteral("no data or event-log file");
    const TTargetData& r = fTarget->READ;
    if (r.iRecSize == 0)
        return QStringLiteral("record size 0");
    if (r.iRecSizeWithT != r.iRecSize + 4)
        return QStringLiteral("record size with time %1 for %2 value bytes").arg(r.iRecSizeWithT).arg(r.iRecSize);
    // Recomputed from the channel mask: if mask and size disagreed, the values would be split at
    // the wrong places.
    const int bySensors = fTarget->GetRecSize(r.MASK);
    if (bySensors != r.iRecSize)
        return QStringLiteral("record size %1, the recorded channels take %2").arg(r.iRecSize).arg(bySensors);
    if (fPktSize == 0)
        return QStringLiteral("no records per request");
    return QString();
}

bool TVLReadPBB::PrepareFiles()
{
    const int rt = fTarget->READ.iRecSizeWithT;
    fWritePos = 0;
    fHasLastDTA = false;
    const QString dta = VL_ResolvePath(fFileDTA->GetPath());
    // A file shorter than one record holds nothing but the rest of a broken write.
    if (VL_IsFile(dta) && QFileInfo(dta).size() >= rt) {
        if (!fFileDTA->Init(rt))
            return false;
        // Counts whole records only: a data file of 30 bytes with 12-byte records gives position
        // 24, and the 6 bytes left over are written over.
        fWritePos = int64_t(fFileDTA->NumOfRec()) * rt;
        fLastDTA = fFileDTA->Last();
        fHasLastDTA = true;
    }
    fHasLastLOG = false;
    const QString log = VL_ResolvePath(fFileLOG->GetPath());
    if (VL_IsFile(log) && QFileInfo(log).size() >= VLX_LOG_SIZE) {
        if (!fFileLOG->Init(VLX_LOG_SIZE))
            return false;
        fLastLOG = fFileLOG->Last();
        fHasLastLOG = true;
    } else {
        fFileLOG->Init(VLX_LOG_SIZE);
    }
    // With 12-byte records this is 5462 records in 65544 bytes. A whole multiple keeps a chunk
    // from ending inside a record, and a record larger than the buffer size still gets room for
    // one.
    const int cap = std::max(1, PBB_READ_BUFFER_SIZE / rt);
    fBuf.assign(size_t(cap) * size_t(rt), 0);
    return true;
}

// A changed run serial marks a new run. One started by Again goes on with the same transfer and
// gets fresh attempts; one started from outside makes the next RD_TRANSFER prepare the files anew.
// Further events of a run already seen change nothing.
void TVLReadPBB::BeginEvent()
{
    if (RunSerial() == fRunSeen)
        return;
    fRunSeen = RunSerial();
    if (fAgain)
        IsCredit = PBB_READ_CREDIT;
    else
        fTransferBegun = false;
    fAgain = false;
}

// The flag is up only during StartAgain, so that a run BeginEvent first sees within this call
// counts as a continuation. Left set, it would let the next start from outside skip the file
// preparation.
void TVLReadPBB::Again()
{
    fAgain = true;
    StartAgain(RD_DATA);
    fAgain = false;
}

// BeginEvent must precede the step, since RD_TRANSFER relies on fTransferBegun. The next step of
// -1 makes the plain read end once the line is back at 9600; a step number known to neither part
// ends in an error.
int TVLReadPBB::ExeHandler(int AWhat)
{
    TVLAction::ExeHandler(AWhat);
    if (!Enabled())
        return Action;
    BeginEvent();
    if (!ReadOutStep(AWhat)) {
        switch (Action) {
        case RD_BAUD_BACK:
        case RD_BAUD_BACK_ACK: SpeedBackStep(AWhat, 0, -1); break;
        default: TerminateError(0); break;
        }
    }
    return Action;
}

bool TVLReadPBB::ReadOutStep(int AWhat)
{
    switch (Action) {
    case RD_WAKE_UP: {
        if (!StepEntered(AWhat))
            break;
        const QString fault = SetupFault();
        if (!fault.isEmpty()) {
            TraceIt(VL_TRACE_ERROR, QStringLiteral("%1: cannot read: %2").arg(Name, fault));
            TerminateError(0);
            break;
        }
        NameOfAction = Name;
        // A retry can arrive here with the line still fast, while the wake-up and identity
        // requests need 9600.
        if (SetBaudrateByIndex(BAUDRATE_INDEX_9600))
            WakeUpTo(500, RD_ID);
        break;
    }
    case RD_ID:
        if (StepEntered(AWhat))
            SendCmdTo(PBCB_GET_ID, 500, RD_ID_REPLY);
        break;
    case RD_ID_REPLY: {
        // Records of another probe would not fit this model's record layout.
        if (!IsProbeReply(AWhat, PBCB_GET_ID) || RPkt->GetTypeID() != fTarget->MAIN.iTypeID) {
            Unexpected();
            break;
        }
        // The hook is virtual and may end or restart the action, so the serial is noted first and
        // the timer is set only if this run still goes on.
        const uint32_t run = RunSerial();
        IdentityAccepted();
        if (StillRunning(run))
            SetTimerTo(100, RD_BAUD);
        break;
    }
    case RD_BAUD:
        if (!StepEntered(AWhat))
            break;
        if (SwitchesSpeed()) {
            MakePBBSetBaud(*SPkt, quint8(fMaxBaud), 0);
            SendPktTo(1000, RD_BAUD_ACK);
        } else {
            SetTimerTo(100, RD_SET_ID);
        }
        break;
    case RD_BAUD_ACK:
        if (AWhat != ACTRES_ACK) {
            Unexpected();
            break;
        }
        // The line follows only after the ACK, which still comes at the old speed and would be
        // lost by switching earlier.
        if (SetBaudrateByIndex(fMaxBaud))
            SetTimerTo(500, RD_SET_ID);
        break;
    case RD_SET_ID:
        if (!StepEntered(AWhat))
            break;
        NameOfAction = Name;
        if (fRegisterAccess) {
            MakePBBDataSetID(*SPkt, fUser);
            SendPktTo(1500, RD_SET_ID_ACK);
        } else {
            SetTimerTo(100, RD_TRANSFER);
        }
        break;
    case RD_SET_ID_ACK:
        if (AWhat == ACTRES_ACK)
            SetTimerTo(100, RD_TRANSFER);
        else
            Unexpected();
        break;
    case RD_TRANSFER:
        if (!StepEntered(AWhat))
            break;
        if (!fTransferBegun) {
            if (!PrepareFiles()) {
                TraceIt(VL_TRACE_ERROR, QStringLiteral("%1: the files to append to cannot be read").arg(Name));
                TerminateError(0);
                break;
            }
            fActTime = fStartTime;
            fCount = 0;
            fTransferBegun = true;
            // Noted once per transfer, not on a resumed pass, as the point from which
            // PlausibleRecordTime measures how long the read has lasted.
            fTransferNow = PBB_LimnNow(fTarget->READ.iOptions & CTRL_OPT_UTC);
        }
        fReachedEnd = false;
        // A resumed pass also gets the full attempts and the long first time-out again.
        IsCredit = PBB_READ_CREDIT;
        Tmo = DataTimeout(PBB_READ_FIRST_TIMEOUT);
        SetTimerTo(300, RD_DATA);
        break;
    case RD_DATA:
        if (!StepEntered(AWhat))
            break;
        // The limit is inclusive and applies to the time asked from. A reply requested before
        // StopTime is stored whole, even where its last records lie beyond it.
        if (fActTime <= std::min(fStopTime, TIME_MaxLimnTime)) {
            MakePBBRead(*SPkt, fActTime, quint16(RequestCount()));
            // The shorter time-out is set only after this request has gone out with the current
            // one.
            if (SendPktTo(Tmo, RD_DATA_REPLY))
                Tmo = DataTimeout(NextRequestTimeout());
        } else {
            SetTimerTo(100, RD_BAUD_BACK);
        }
        break;
    case RD_DATA_REPLY: OnDataReply(AWhat); break;
    default: return false;
    }
    return true;
}

// Without a speed switch, step 20 goes straight on to the end or to ANext. With one, the request
// leaves at the fast speed and step 21 takes the line down on whatever event comes.
void TVLReadPBB::SpeedBackStep(int AWhat, int ANextWait, int ANext)
{
    Q_UNUSED(AWhat);
    if (Action == RD_BAUD_BACK && SwitchesSpeed()) {
        MakePBBSetBaud(*SPkt, BAUDRATE_INDEX_9600, 0);
        SendPktTo(1000, RD_BAUD_BACK_ACK);
        return;
    }
    // Whatever the probe answered, it falls back to 9600 by itself; the line follows.
    if (Action == RD_BAUD_BACK_ACK && !SetBaudrateByIndex(BAUDRATE_INDEX_9600))
        return;
    if (ANext < 0)
        TerminateOK(0);
    else
        SetTimerTo(ANextWait, ANext);
}

// Sorts the answer in three stages: NAK ends the transfer, anything that is no packet from this
// probe is asked again, and a data packet goes to its taker, whose verdict decides how to
// continue.
void TVLReadPBB::OnDataReply(int AWhat)
{
    if (AWhat == ACTRES_NAK) {
        fReachedEnd = true;
        SetTimerTo(100, RD_BAUD_BACK);
        return;
    }
    // The reply's own command is given as the expected one, because several commands are valid
    // here; the switch below tells them apart, and an unknown one stays Corrupt.
    if (AWhat != ACTRES_PKT || !IsProbeReply(AWhat, RPkt->GetCommand())) {
        Reset(RD_DATA, PBCB_DATA_READ);
        return;
    }
    uint32_t newTime = 0;
    TReply r = TReply::Corrupt;
    switch (RPkt->GetCommand()) {
    case PBCB_DATA_READ_UNPACKED: r = TakeUnpacked(newTime); break;
    case PBCB_DATA_READ_PACKED: r = TakePacked(newTime); break;
    case PBCB_DATA_READ_ACTION:
    case PBCB_DATA_READ_ACTION_EX:
    case PBCB_DATA_READ_TEXT:
    case PBCB_DATA_READ_CPOINT:
    case PBCB_DATA_READ_ACTION_ARR: r = TakeLogItem(newTime); break;
    default: break;
    }
    switch (r) {
    case TReply::Accepted:
        // Moved on only after the entries were stored, so a read that stopped can be resumed from
        // here without a gap.
        fActTime = newTime;
        Again();
        break;
    case TReply::Corrupt:
        // Not an answer to this request (another command, a late reply to an earlier
        // one, not whole records): ask again from the same time.
        TraceIt(VL_TRACE_DETAIL, QStringLiteral("%1: reply %2 of %3 bytes not taken [ActTime=%4]")
                                     .arg(Name)
                                     .arg(RPkt->GetCommand())
                                     .arg(RPkt->iSizeUse)
                                     .arg(fActTime));
        Reset(RD_DATA, PBCB_DATA_READ);
        break;
    case TReply::NotAdvancing:
        // The next request would ask for the same entries again, without end.
        TraceIt(VL_TRACE_ERROR,
                QStringLiteral("%1: reply times do not advance past %2").arg(Name).arg(fActTime));
        TerminateError(0);
        break;
    case TReply::WriteFailed:
        TraceIt(VL_TRACE_ERROR, QStringLiteral("%1: writing the read-out files failed").arg(Name));
        TerminateError(0);
        break;
    }
}

// Records at 100, 110 and 120 with 110 already on file give ANewTime 121 and append one record.
// The whole reply is checked before any of it is written, so a bad record in the middle leaves the
// file as it was.
TVLReadPBB::TReply TVLReadPBB::TakeUnpacked(uint32_t& ANewTime)
{
    const uint32_t rt = fTarget->READ.iRecSizeWithT;
    const uint32_t len = RPkt->iSizeUse;
    if (len == 0 || len % rt != 0)
        return TReply::Corrupt;
    const uint8_t* p = RPkt->GetArray(0, len);
    if (!p)
        return TReply::Corrupt;
    const int n = int(len / rt);
    // Earlier than asked for means a late answer to a previous request.
    if (TimeAt(p) < fActTime)
        return TReply::Corrupt;
    ANewTime = TimeAt(p + size_t(n - 1) * rt) + 1;
    // As the first time is not before fActTime, this catches a last record that falls back behind
    // it. A step back that stays at or past fActTime is caught below and asked again.
    if (ANewTime <= fActTime)
        return TReply::NotAdvancing;
    // Times that run backwards or lie where the probe holds no record are no records
    // (a packed reply that says it is unpacked reads its values as times).
    for (int k = 0; k < n; ++k) {
        const uint32_t t = TimeAt(p + size_t(k) * rt);
        if (!PlausibleRecordTime(t) || (k > 0 && t < TimeAt(p + size_t(k - 1) * rt)))
            return TReply::Corrupt;
    }
    // Times do not decrease here, so the records already stored form the front of the reply and
    // can be skipped as one block.
    int k = 0;
    while (fHasLastDTA && k < n && TimeAt(p + size_t(k) * rt) <= fLastDTA)
        ++k;
    return AppendRecords(p + size_t(k) * rt, n - k) ? TReply::Accepted : TReply::WriteFailed;
}

// Rebuilds each record's time as first + k * interval. First 1000, interval 60 and three records
// give 1000, 1060 and 1120, and ANewTime becomes 1121; if the file ends at 1060, only the last is
// written. With 8 value bytes and the short head such a reply is 6 + 24 = 30 bytes long.
TVLReadPBB::TReply TVLReadPBB::TakePacked(uint32_t& ANewTime)
{
    const bool delta32 = fTarget->UseDelta32();
    const uint32_t head = delta32 ? PACKED_HEAD_DELTA32 : PACKED_HEAD;
    const uint32_t r = fTarget->READ.iRecSize;
    const uint32_t rt = fTarget->READ.iRecSizeWithT;
    const uint32_t len = RPkt->iSizeUse;
    if (len < head + r || (len - head) % r != 0)
        return TReply::Corrupt;
    const uint8_t* p = RPkt->GetArray(0, len);
    if (!p)
        return TReply::Corrupt;
    const uint32_t first = TimeAt(p);
    const uint32_t delta = delta32 ? RPkt->GetUInt32(4) : RPkt->GetUInt16(4);
    const int n = int((len - head) / r);
    // Reckoned in 64 bits, so that a huge interval cannot wrap round to a time that looks valid.
    const uint64_t last = uint64_t(first) + uint64_t(n - 1) * delta;
    // Records sharing one time, or times past the clock's range, are no valid reply.
    if ((n > 1 && delta == 0) || last > TIME_MaxLimnTime || first < fActTime)
        return TReply::Corrupt;
    // An unpacked reply that says it is packed reads a value as its interval: records
    // would be made up at times the recording never measured.
    if ((n > 1 && !RecordingInterval(delta)) || !PlausibleRecordTime(first) || !PlausibleRecordTime(uint32_t(last)))
        return TReply::Corrupt;
    Num = n;
    fDelta = delta;
    ANewTime = uint32_t(last) + 1;
    const int cap = int(fBuf.size() / rt);
    int m = 0;
    for (int k = 0; k < n; ++k) {
        const uint32_t t = uint32_t(first + uint64_t(k) * delta);
        if (fHasLastDTA && t <= fLastDTA)
            continue;
        uint8_t* out = fBuf.data() + size_t(m) * rt;
        FRMT_UInt32ToBytes(t, out);
        std::memcpy(out + 4, p + head + size_t(k) * r, r);
        // FlushChunk sets m back to 0, so the next record starts at the front of the buffer again.
        if (++m == cap && !FlushChunk(m))
            return TReply::WriteFailed;
    }
    return FlushChunk(m) ? TReply::Accepted : TReply::WriteFailed;
}

// The upper bound is the later of the probe's and the computer's clock, plus the time the transfer
// has lasted, plus the slack: 5000 and 5200, after 30 seconds, give 5200 + 30 + 86400 = 91630.
bool TVLReadPBB::PlausibleRecordTime(uint32_t ATime) const
{
    const TVLTarget& t = *fTarget;
    if (t.READ.iNumOfRec > 0 && ATime < (t.Time.iFirst & VLX_TIME_MASK))
        return false;
    const uint32_t now = PBB_LimnNow(t.READ.iOptions & CTRL_OPT_UTC);
    // A computer clock set back during the read counts as no time passed, where the unsigned
    // difference would be enormous.
    const uint64_t since = now > fTransferNow ? now - fTransferNow : 0;
    const uint64_t clock = std::max(t.Time.iActual, fTransferNow) + since + PBB_READ_CLOCK_SLACK;
    return ATime <= clock;
}

// Gathers the intervals of the programs on the READ side and looks for one that divides ADelta.
// With a step of 60, an interval of 180 passes and 90 does not, unless another program or table
// row gives 30.
bool TVLReadPBB::RecordingInterval(uint32_t ADelta) const
{
    const TTargetData& r = fTarget->READ;
    std::vector<uint32_t> steps;
    const int programs = std::min<int>(r.iNumOfCtrl, int(r.CTRL.size()));
    for (int i = 0; i < programs; ++i) {
        const TCtrl& c = r.CTRL[size_t(i)];
        switch (c.iOptions) {
        case PBDB_OPT_DELTA: steps.push_back(c.DELTA); break;
        case PBDB_OPT_TABLE:
            for (int k = 0; k < std::clamp<int>(c.TABLE.NumOfItem, 0, MAX_CTRL_TAB_ITEM); ++k)
                steps.push_back(c.TABLE.Item[k].ui32Delta);
            break;
        case PBDB_OPT_EVENT:
            steps.push_back(uint32_t(std::max(c.EVENT.DeltaMin, 0)));
            steps.push_back(uint32_t(std::max(c.EVENT.DeltaMax, 0)));
            break;
        default: break;
        }
    }
    // Zeros go out before the division below, which would fail on them; negative event limits were
    // turned into 0 above for the same reason.
    steps.erase(std::remove(steps.begin(), steps.end(), 0u), steps.end());
    if (steps.empty())
        return true;
    return std::any_of(steps.begin(), steps.end(), [&](uint32_t s) { return ADelta % s == 0; });
}

// The count is cleared even when the write fails, as the caller then gives up the reply.
bool TVLReadPBB::FlushChunk(int& ARecords)
{
    const bool ok = AppendRecords(fBuf.data(), ARecords);
    ARecords = 0;
    return ok;
}

// Needs records in time order and newer than the file's last, because the final one becomes
// fLastDTA. Position, count and last time move only after a successful write, so they keep
// describing what the file really holds.
bool TVLReadPBB::AppendRecords(const uint8_t* ABuf, int ARecords)
{
    if (ARecords <= 0)
        return true;
    const int rt = fTarget->READ.iRecSizeWithT;
    const int bytes = ARecords * rt;
    // At the end of the last whole record: a partial record left by a broken write
    // is overwritten, never built upon.
    if (!fFileDTA->WriteBuffer_V6(fWritePos, bytes, ABuf))
        return false;
    fWritePos += bytes;
    fCount += ARecords;
    fWroteDTA = true;
    fLastDTA = TimeAt(ABuf + size_t(ARecords - 1) * size_t(rt));
    fHasLastDTA = true;
    return true;
}

// A reply carries one entry, so the next request starts one past it. An entry already on file
// counts as accepted without a write, which keeps a repeated read moving. The log has its own last
// time because a broken read can leave the two files at different points.
TVLReadPBB::TReply TVLReadPBB::TakeLogItem(uint32_t& ANewTime)
{
    if (RPkt->iSizeUse < LOG_REPLY_HEAD)
        return TReply::Corrupt;
    const uint32_t t = RPkt->GetUInt32(0) & VLX_TIME_MASK;
    if (t < fActTime)
        return TReply::Corrupt;
    ANewTime = t + 1;
    if (fHasLastLOG && t <= fLastLOG)
        return TReply::Accepted;
    TVLFileLOGItem item;
    PBB_MakeLogItem(*RPkt, fTarget->UseDelta32(), item);
    if (!fFileLOG->AddItem(item))
        return TReply::WriteFailed;
    fWroteLOG = true;
    fLastLOG = t;
    fHasLastLOG = true;
    return TReply::Accepted;
}

// The speed is restored before the base class handles the error, so that whatever follows from it
// finds the line at 9600.
void TVLReadPBB::DoActionError(int AAction, int AInfo)
{
    // The probe falls back to 9600 when the dialogue stops; a line left fast would
    // make every following job fail.
    SetBaudrateByIndex(BAUDRATE_INDEX_9600);
    TVLProbeAction::DoActionError(AAction, AInfo);
}
