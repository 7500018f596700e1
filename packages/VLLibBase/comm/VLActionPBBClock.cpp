/*
 * Brings a probe's clock into step with the computer's by erasing and re-programming its
 * recording, after checks on the data read out. ExeHandler gives each event to the read-out steps
 * first and passes what they do not take to ClockStep. There the status reply gives the clock
 * difference, EraseRefusal and MemoryRefusal decide whether the erase may go ahead, and
 * SaveSettings copies the READ settings to WRITE, from which the later steps program the probe
 * again. fErased and fRestarted record how far the run has got, and DoActionError picks its text
 * by them.
 */
#include "VLActionPBBClock.h"

#include <QFileInfo>
#include <algorithm>
#include <limits>
#include <vector>

#include "VLActionPBBRec.h"
#include "VLFileIO.h"
#include "VLFiles.h"
#include "VLFormat.h"
#include "VLMakePBB.h"
#include "VLNumConv.h"
#include "VLTime.h"

// The first four texts go with a refusal before the erase; the last two are added by DoActionError
// to a failure after it. They are converted with fromUtf8, so the source must stay in UTF-8.
const char* const PBB_RTC_TEXT_NOT_ALL_READ =
    "\r\nDie Daten wurden nicht vollständig ausgelesen, die Sonde wird nicht gelöscht.\r\n";
const char* const PBB_RTC_TEXT_NOT_THE_MEMORY =
    "\r\nDie ausgelesenen Daten stimmen nicht mit dem Speicher der Sonde überein, die Sonde wird nicht gelöscht.\r\n";
const char* const PBB_RTC_TEXT_PROGRAM =
    "\r\nDas Aufzeichnungsprogramm kann nicht unverändert neu geschrieben werden, die Sonde wird nicht gelöscht.\r\n";
const char* const PBB_RTC_TEXT_NOT_SAVED =
    "\r\nDie ausgelesenen Daten konnten nicht gesichert werden, die Sonde wird nicht gelöscht.\r\n";
const char* const PBB_RTC_TEXT_ERASED =
    "\r\nDie Sonde wurde gelöscht, die Aufzeichnung ist nicht neu gestartet.\r\n";
const char* const PBB_RTC_TEXT_SETTINGS =
    "\r\nDie Aufzeichnung läuft, die Sensoreinstellungen sind nicht vollständig geschrieben.\r\n";

namespace {

const QString TXT_OK = QStringLiteral("OK\r\n");

// The steps after the read-out (TVLReadPBB's steps, up to the speed back); a step named
// _ACK or _REPLY waits for the answer to the request before it.
enum : int {
    RC_STATUS = 30,
    RC_STATUS_REPLY = 31,
    RC_SAVE = 32,  // nothing is erased unless this step and the memory state let it
    RC_DATA_INFO = 33,
    RC_DATA_INFO_REPLY = 34,
    RC_ERASE_WAKE_UP = 40,
    RC_ERASE = 41,
    RC_ERASE_REPLY = 42,
    RC_COUNTER = 50,
    RC_COUNTER_ACK = 51,
    RC_REC_WRITE = 60,
    RC_REC_WRITE_ACK = 61,
    RC_CTRL_WRITE = 62,
    RC_CTRL_WRITE_ACK = 63,
    RC_INFO_WRITE = 64,
    RC_INFO_WRITE_ACK = 65,
    RC_START = 70,
    RC_START_ACK = 71,
    RC_SETTINGS = 80,
    RC_VIEWS = 81,  // the loop over the channels' display settings
    RC_VIEW_WRITE = 82,
    RC_VIEW_WRITE_ACK = 83,
    RC_VIEW_NEXT = 84,
    RC_DEPTH = 90,
    RC_DEPTH_REPLY = 91,
    RC_DEPTH_DONE = 92,
    // Each alarm: write, its answer, switch on, its answer.
    RC_ALARM_1 = 100,
    // AlarmStep works with Action - ABase from 0 to 3, so the four numbers of each alarm must stay
    // consecutive and in this order.
    RC_ALARM_1_ACK = 101,
    RC_ALARM_1_ONOFF = 102,
    RC_ALARM_1_ONOFF_ACK = 103,
    RC_ALARM_2_CHECK = 105,
    RC_ALARM_2 = 106,
    RC_ALARM_2_ACK = 107,
    RC_ALARM_2_ONOFF = 108,
    RC_ALARM_2_ONOFF_ACK = 109,
    RC_DONE = 110,
};

// Differences of 32-bit times can pass the int32_t range: 3000000000 becomes 2147483647 instead of
// wrapping to a negative number.
int32_t ToInt32(int64_t AValue)
{
    constexpr int64_t lo = std::numeric_limits<int32_t>::min();
    constexpr int64_t hi = std::numeric_limits<int32_t>::max();
    return int32_t(std::clamp(AValue, lo, hi));
}

// The plain records (no event markers) of a data file whose times lie in [AFrom, ATo);
// -1 when the file exists but cannot be read.
qint64 CountRecords(const QString& APath, int ARecSizeWithT, uint32_t AFrom, uint64_t ATo)
{
    const QString path = VL_ResolvePath(APath);
    if (APath.isEmpty() || !VL_IsFile(path))
        return 0;
    TVLFileDTA f;
    f.SetPath(APath);
    if (!f.Init(ARecSizeWithT))
        return QFileInfo(path).size() < ARecSizeWithT ? 0 : -1;
    constexpr int CHUNK = 4096;
    std::vector<uint8_t> buf(size_t(CHUNK) * size_t(ARecSizeWithT));
    qint64 n = 0;
    // Reads 4096 records at a time: 10000 records come as 4096, 4096 and 1808. A short read gives
    // -1 rather than a partial count, which MemoryRefusal would take for the true one.
    for (qint64 at = 0; at < f.NumOfRec(); at += CHUNK) {
        const int records = int(std::min<qint64>(CHUNK, f.NumOfRec() - at));
        int got = 0;
        f.GetBuffer(at * ARecSizeWithT, records * ARecSizeWithT, buf.data(), got);
        if (got != records * ARecSizeWithT)
            return -1;
        for (int k = 0; k < records; ++k) {
            const uint32_t t = FRMT_BytesToUInt32(buf.data() + size_t(k) * size_t(ARecSizeWithT));
            if (!(t & ~VLX_TIME_MASK) && t >= AFrom && t < ATo)
                ++n;
        }
    }
    return n;
}

// A read-out file that exists is put on the disk; one that does not holds nothing.
bool Flush(TVLCustomFile* AFile)
{
    return !AFile || !VL_IsFile(VL_ResolvePath(AFile->GetPath())) || AFile->SyncToDisk();
}

}  // namespace

void TVLRtcPBB::Message(const QString& AText)
{
    DoActionMessage(AText);
}

void TVLRtcPBB::IdentityAccepted()
{
    Message(QStringLiteral("Daten auslesen\r\n"));
}

// Tells whether a step may send. A start or retry comes as ACTRES_START, the end of a pause as
// ACTRES_TIMEOUT; anything else costs an attempt and goes back to ARetry. On false the retry has
// already run inside Reset, or the run has ended, so the caller must leave the step at once.
bool TVLRtcPBB::Entered(int AWhat, int ARetry)
{
    if (AWhat == ACTRES_START || AWhat == ACTRES_TIMEOUT)
        return true;
    Reset(ARetry, SentCommand());
    return false;
}

// Refills the attempts, so the stage that follows has its own PBB_READ_CREDIT; a plain SetTimerTo
// carries on with what is left.
void TVLRtcPBB::Next(int AWait, int AStep)
{
    IsCredit = PBB_READ_CREDIT;
    SetTimerTo(AWait, AStep);
}

int TVLRtcPBB::ExeHandler(int AWhat)
{
    TVLAction::ExeHandler(AWhat);
    if (!Enabled())
        return Action;
    BeginEvent();
    // Step 0 is entered only before the erase (afterwards no step goes back to it).
    if (Action == RD_WAKE_UP) {
        // Without this a new start would report the erase or the refusal of the run before it.
        fErased = false;
        fRestarted = false;
        fRefusal.clear();
    }
    if (!ReadOutStep(AWhat))
        ClockStep(AWhat);
    return Action;
}

// A request step sends and names the step for its answer; that step goes on through Next or back
// through Reset. Once RC_ERASE has sent its request, a retry goes back to RC_ERASE_WAKE_UP at the
// earliest, so READ is not fetched again from an emptied probe.
void TVLRtcPBB::ClockStep(int AWhat)
{
    TVLTarget& t = *fTarget;
    const quint16 user = User();
    // Texts open a stage when its step is entered from the wait before it, not when
    // a retry enters it again.
    const bool fresh = AWhat == ACTRES_TIMEOUT;
    switch (Action) {
    case RD_BAUD_BACK:
    case RD_BAUD_BACK_ACK: SpeedBackStep(AWhat, 500, RC_STATUS); break;
    case RC_STATUS:
        if (!StepEntered(AWhat))
            break;
        Message(TXT_OK);
        Message(QStringLiteral("Status und Systemzeit lesen "));
        SendCmdTo(PBCB_STATUS, 1000, RC_STATUS_REPLY);
        break;
    case RC_STATUS_REPLY: OnStatus(AWhat); break;
    case RC_SAVE: {
        if (!StepEntered(AWhat))
            break;
        Message(QStringLiteral("Daten sichern "));
        const QString refusal = EraseRefusal();
        if (!refusal.isEmpty()) {
            Refuse(refusal);
            break;
        }
        Next(100, RC_DATA_INFO);
        break;
    }
    case RC_DATA_INFO:
        // A NAK ends a read-out as the end of the data, but a probe may refuse one
        // request in the middle of its memory: what it holds now decides.
        if (Entered(AWhat, RC_DATA_INFO))
            SendCmdTo(PBCB_DATA_INFO, 1000, RC_DATA_INFO_REPLY);
        break;
    case RC_DATA_INFO_REPLY: {
        // Only looked at: the model keeps the memory state the query read.
        PBBReply::TDataInfo memory;
        if (!IsProbeReply(AWhat, PBCB_DATA_INFO) || !PBBReply::ReadDataInfo(*RPkt, memory)) {
            Reset(RC_DATA_INFO, PBCB_DATA_INFO);
            break;
        }
        const QString refusal =
            MemoryRefusal(memory.First & VLX_TIME_MASK, memory.Last & VLX_TIME_MASK, memory.NumOfRec);
        if (!refusal.isEmpty()) {
            Refuse(refusal);
            break;
        }
        // Done after the last check and before the erase: WRITE and fRecCount are what the probe
        // is rebuilt from.
        SaveSettings();
        Next(100, RC_ERASE_WAKE_UP);
        break;
    }
    case RC_ERASE_WAKE_UP:
        if (!Entered(AWhat, RC_ERASE_WAKE_UP))
            break;
        if (fresh) {
            Message(TXT_OK);
            Message(QStringLiteral("Aufzeichnung und Daten löschen "));
        }
        WakeUpTo(500, RC_ERASE);
        break;
    case RC_ERASE:
        if (!Entered(AWhat, RC_ERASE_WAKE_UP))
            break;
        // Set before the request goes out: if the answer is lost the probe may be empty all the
        // same, and a failure must say so.
        fErased = true;
        SendCmdTo(PBCB_REC_ERASE, 15000, RC_ERASE_REPLY);
        break;
    case RC_ERASE_REPLY:
        // Bounded: an erase the probe never answers ends the run once the attempts
        // are spent.
        if (AWhat == ACTRES_TIMEOUT) {
            Reset(RC_ERASE_WAKE_UP, PBCB_REC_ERASE);
            break;
        }
        Message(TXT_OK);
        Next(200, RC_COUNTER);
        break;
    case RC_COUNTER:
        if (!Entered(AWhat, RC_COUNTER))
            break;
        if (fresh)
            Message(QStringLiteral("Aufzeichnungszaehler setzen "));
        MakePBBRecCounter(*SPkt, quint16(fRecCount - 1));
        SendPktTo(1000, RC_COUNTER_ACK);
        break;
    case RC_COUNTER_ACK:
        if (AWhat != ACTRES_ACK) {
            Reset(RC_COUNTER, PBCB_REC_SET_COUNTER);
            break;
        }
        // Lowered after the ACK, so that a repeated request carries the same number: with a count
        // of 7 each attempt sends 6.
        fRecCount = quint16(fRecCount - 1);
        Message(TXT_OK);
        Next(100, RC_REC_WRITE);
        break;
    case RC_REC_WRITE: {
        if (!Entered(AWhat, RC_REC_WRITE))
            break;
        if (fresh) {
            Message(TXT_OK);
            Message(QStringLiteral("Sonde neu programmieren "));
        }
        const TTargetData& w = t.WRITE;
        // The time is taken anew on every attempt, so a retry does not write an old one; the
        // CTRL_OPT_UTC bit of the saved options selects its time base.
        MakePBBRecWrite(*SPkt, user, PBB_LimnNow(w.iOptions & CTRL_OPT_UTC), quint16(w.iOptions),
                        quint16(w.MASK.Words[0]), w.sName);
        SendPktTo(4000, RC_REC_WRITE_ACK);
        break;
    }
    case RC_REC_WRITE_ACK:
        if (AWhat == ACTRES_ACK)
            Next(100, RC_CTRL_WRITE);
        else
            Reset(RC_REC_WRITE, PBCB_REC_WRITE);
        break;
    case RC_CTRL_WRITE:
        if (!Entered(AWhat, RC_CTRL_WRITE))
            break;
        // Runs on each attempt, since the next record time may have passed during the wait. The
        // result is copied to Start because the control block is built from WRITE.CTRL[0].
        AdvanceNextTime();
        t.WRITE.CTRL[0].Start = t.Time.iNext;
        if (PBB_MakeCtrl(*SPkt, t, t.WRITE.CTRL[0], user))
            SendPktTo(2000, RC_CTRL_WRITE_ACK);
        else
            TerminateError(0);
        break;
    case RC_CTRL_WRITE_ACK:
        if (AWhat == ACTRES_ACK)
            Next(100, RC_INFO_WRITE);
        else
            Reset(RC_CTRL_WRITE, PBCB_REC_CONTROL_WRITE);
        break;
    case RC_INFO_WRITE:
        if (!Entered(AWhat, RC_INFO_WRITE))
            break;
        PBB_MakeInfoWrite(*SPkt, t.WRITE);
        SendPktTo(4000, RC_INFO_WRITE_ACK);
        break;
    case RC_INFO_WRITE_ACK:
        if (AWhat == ACTRES_ACK)
            Next(100, RC_START);
        else
            Reset(RC_INFO_WRITE, PBCB_REC_INFO_WRITE);
        break;
    case RC_START:
        if (!Entered(AWhat, RC_START))
            break;
        if (fresh) {
            Message(TXT_OK);
            Message(QStringLiteral("Aufzeichnung starten "));
        }
        MakePBBRecStart(*SPkt, user, 0);
        SendPktTo(3000, RC_START_ACK);
        break;
    case RC_START_ACK:
        if (AWhat != ACTRES_ACK) {
            Reset(RC_START, PBCB_REC_START);
            break;
        }
        // From here a failure leaves a running recording with settings missing, and DoActionError
        // reports it that way.
        fRestarted = true;
        Next(100, RC_SETTINGS);
        break;
    case RC_SETTINGS:
        if (!Entered(AWhat, RC_SETTINGS))
            break;
        if (fresh) {
            Message(TXT_OK);
            Message(QStringLiteral("Sensoreinstellungen speichern "));
        }
        SetTimerTo(100, RC_VIEWS);
        break;
    case RC_VIEWS:
        if (!Entered(AWhat, RC_VIEWS))
            break;
        // fIsFirst goes along with each view write and is dropped at the first ACK: if channel 0
        // is refused, channel 1 is still sent as the first. A probe with no channels skips the
        // loop.
        fChannel = 0;
        fIsFirst = true;
        SetTimerTo(100, NumOfSen() > 0 ? RC_VIEW_WRITE : RC_DEPTH);
        break;
    case RC_VIEW_WRITE:
        if (!Entered(AWhat, RC_VIEW_WRITE))
            break;
        PBB_MakeViewWrite(*SPkt, fIsFirst, user, quint8(fChannel), t.SEN[size_t(fChannel)], false);
        SendPktTo(2000, RC_VIEW_WRITE_ACK);
        break;
    case RC_VIEW_WRITE_ACK:
        if (AWhat == ACTRES_ACK) {
            // The changed mark falls for a channel the probe has accepted. A NAK skips the channel
            // and keeps its mark; other events use up an attempt.
            t.SEN[size_t(fChannel)].WRITE.ALIAS.bIsChanged = false;
            fIsFirst = false;
            Next(100, RC_VIEW_NEXT);
        } else if (AWhat == ACTRES_NAK) {
            Next(100, RC_VIEW_NEXT);
        } else {
            Reset(RC_VIEW_WRITE, PBCB_VALUE_VIEW_WRITE);
        }
        break;
    case RC_VIEW_NEXT:
        if (!Entered(AWhat, RC_VIEW_NEXT))
            break;
        ++fChannel;
        SetTimerTo(100, fChannel < NumOfSen() ? RC_VIEW_WRITE : RC_DEPTH);
        break;
    case RC_DEPTH:
        if (!Entered(AWhat, RC_DEPTH))
            break;
        if (fresh)
            Message(TXT_OK);
        DepthStep(fresh);
        break;
    case RC_DEPTH_REPLY:
        if (AWhat == ACTRES_TIMEOUT)
            Reset(RC_DEPTH, PBCB_VALUE_CALC_WRITE);
        else
            Next(100, RC_DEPTH_DONE);
        break;
    case RC_DEPTH_DONE:
        if (!Entered(AWhat, RC_DEPTH_DONE))
            break;
        Message(TXT_OK);
        SetTimerTo(100, RC_ALARM_1);
        break;
    case RC_ALARM_1:
    case RC_ALARM_1_ACK:
    case RC_ALARM_1_ONOFF:
    case RC_ALARM_1_ONOFF_ACK:
        AlarmStep(AWhat, 0, RC_ALARM_1, RC_ALARM_2_CHECK, QStringLiteral("Alarm Sensor 1 einstellen "));
        break;
    case RC_ALARM_2_CHECK:
        if (Entered(AWhat, RC_ALARM_2_CHECK))
            SetTimerTo(100, NumOfSen() == 2 ? RC_ALARM_2 : RC_DONE);
        break;
    case RC_ALARM_2:
    case RC_ALARM_2_ACK:
    case RC_ALARM_2_ONOFF:
    case RC_ALARM_2_ONOFF_ACK:
        AlarmStep(AWhat, 1, RC_ALARM_2, RC_DONE, QStringLiteral("Alarm Sensor 2 einstellen "));
        break;
    case RC_DONE:
        if (!Entered(AWhat, RC_DONE))
            break;
        Message(QStringLiteral("*****\r\n"));
        Message(QStringLiteral("RTC Anpassung erfolgreich abgeschlossen"));
        TerminateOK(0);
        break;
    default: TerminateError(0); break;
    }
}

// Compares the clocks in 64 bits, as unsigned times would wrap when the probe is ahead. The
// computer at 1000 and the probe at 990 give 10, reported as 10 s too slow; -10 would be reported
// as too fast. Equal clocks end the run with success and leave the recording as it is.
void TVLRtcPBB::OnStatus(int AWhat)
{
    TVLTarget& t = *fTarget;
    if (!IsProbeReply(AWhat, PBCB_STATUS) || !PBBReply::GetStatus(*RPkt, t)) {
        Unexpected();
        return;
    }
    Message(TXT_OK);
    const int64_t diff = int64_t(PBB_LimnNow(t.READ.iOptions & CTRL_OPT_UTC)) - int64_t(t.Time.iActual);
    fTimeDiff = ToInt32(diff);
    if (diff == 0) {
        Message(QStringLiteral("Beide Uhren laufen synchron.\r\n"));
        Message(QStringLiteral("Keine RTC Anpassung erforderlich.\r\n"));
        TerminateOK(0);
        return;
    }
    Message(QStringLiteral("Die RTC der Sonde ist um %1%2\r\n")
                .arg(diff < 0 ? -diff : diff)
                .arg(diff < 0 ? QStringLiteral("s zu schnell") : QStringLiteral("s zu langsam")));
    Next(100, RC_SAVE);
}

QString TVLRtcPBB::EraseRefusal()
{
    // Records after StopTime would go with the erase.
    if (!ReachedEnd())
        return QString::fromUtf8(PBB_RTC_TEXT_NOT_ALL_READ);
    // Only a single interval program is rebuilt after the erase; any other set-up
    // would be replaced by something else without a word.
    const TTargetData& r = fTarget->READ;
    // Checked on READ because SaveSettings later copies it to WRITE, and RC_CTRL_WRITE sends
    // CTRL[0] and no other block.
    if (r.iNumOfCtrl != 1 || r.CTRL[0].iOptions != PBDB_OPT_DELTA || !PBB_CanWriteCtrl(r.CTRL[0]))
        return QString::fromUtf8(PBB_RTC_TEXT_PROGRAM);
    // The erase removes the records from the probe, so the files must have reached the disk before
    // it.
    if (!Flush(FileDTA()) || !Flush(FileLOG()))
        return QString::fromUtf8(PBB_RTC_TEXT_NOT_SAVED);
    return QString();
}

QString TVLRtcPBB::MemoryRefusal(uint32_t AFirst, uint32_t ALast, int32_t ANumOfRec)
{
    auto refuse = [&](const char* AText, const QString& AWhy) {
        TraceIt(VL_TRACE_ERROR, QStringLiteral("%1: %2: not erased").arg(Name, AWhy));
        return QString::fromUtf8(AText);
    };
    // ActTime is the end of the range read and is not part of it: with 5000 the read-out reaches
    // 4999, and a last record at 5000 was not read.
    if (ANumOfRec > 0 && ALast >= ActTime())
        return refuse(PBB_RTC_TEXT_NOT_ALL_READ, QStringLiteral("the probe holds records up to %1, read up to %2")
                                                     .arg(ALast)
                                                     .arg(qint64(ActTime()) - 1));
    const int rt = fTarget->READ.iRecSizeWithT;
    TVLFileDTA& read = *FileDTA();
    const bool any = read.Init(rt) && read.NumOfRec() > 0;
    // Read records are in time order: the first and the last bound them all. The
    // probe's last record is not after its clock.
    if (any && (ANumOfRec <= 0 || read.First() < AFirst || read.Last() > ALast))
        return refuse(PBB_RTC_TEXT_NOT_THE_MEMORY,
                      QStringLiteral("records read from %1 to %2, the probe holds %3 from %4 to %5")
                          .arg(read.First())
                          .arg(read.Last())
                          .arg(ANumOfRec)
                          .arg(AFirst)
                          .arg(ALast));
    // Records before StartTime were read earlier; without their file they cannot be
    // counted.
    if (fHeldDTA.isEmpty() && StartTime() > AFirst)
        return QString();
    // The upper limit is the smaller of StartTime and the first record read, so a record in both
    // files is counted once. If the probe holds 500, then 300 held and 200 read agree, while 300
    // and 199 do not.
    const qint64 held =
        CountRecords(fHeldDTA, rt, AFirst, std::min<uint64_t>(StartTime(), any ? read.First() : uint64_t(StartTime())));
    // An unreadable file gives -1, which cannot equal the probe's count and so refuses the erase.
    const qint64 total = held < 0 ? -1 : held + (any ? read.NumOfRec() : 0);
    if (total != qint64(std::max(ANumOfRec, 0)))
        return refuse(PBB_RTC_TEXT_NOT_THE_MEMORY,
                      QStringLiteral("%1 records read, the probe holds %2").arg(total).arg(ANumOfRec));
    return QString();
}

// Keeps the text without its line breaks before the error event is raised. Both callers come
// before the erase, so DoActionError adds nothing to it.
void TVLRtcPBB::Refuse(const QString& AText)
{
    fRefusal = AText.trimmed();
    Message(AText);
    TerminateError(0);
}

void TVLRtcPBB::SaveSettings()
{
    TVLTarget& t = *fTarget;
    fRecCount = t.READ.iRecCount;
    t.WRITE = t.READ;
    for (int i = 0; i < NumOfSen(); ++i)
        t.SEN[size_t(i)].WRITE = t.SEN[size_t(i)].READ;
}

// Moves the next record time forward by whole intervals until it is no longer in the past, which
// keeps the rhythm of the recording. With next 1000, now 1650 and an interval of 600, rounding up
// gives (650 + 599) / 600 = 2 steps, so 2200.
void TVLRtcPBB::AdvanceNextTime()
{
    TVLTarget& t = *fTarget;
    const uint32_t now = PBB_LimnNow(t.WRITE.iOptions & CTRL_OPT_UTC);
    fTimeDiff = ToInt32(int64_t(now) - int64_t(t.Time.iActual));
    const uint64_t delta = t.WRITE.CTRL[0].DELTA;
    if (fTimeDiff <= 0 || delta == 0 || t.Time.iNext >= now)
        return;
    const uint64_t steps = (uint64_t(now - t.Time.iNext) + delta - 1) / delta;
    // The sum is built in 64 bits and capped, so a long interval cannot wrap round to an early
    // time.
    t.Time.iNext = uint32_t(std::min<uint64_t>(t.Time.iNext + steps * delta, TIME_MaxLimnTime));
}

void TVLRtcPBB::DepthStep(bool AFresh)
{
    TVLTarget& t = *fTarget;
    const int k = t.GetPrsSensor();
    // A probe without a pressure channel has no depth reference to set.
    if (k < 0 || k >= NumOfSen()) {
        SetTimerTo(100, RC_ALARM_1);
        return;
    }
    TSensor& s = t.SEN[size_t(k)];
    const double reading = PBB_ReadingInBase(s);
    // Without a reference there is nothing to restore, and a reading in error would
    // set a wrong one.
    if (!s.IsCalcDefined() || s.bIsError) {
        TraceIt(VL_TRACE_DETAIL, QStringLiteral("%1: depth reference of channel %2 left alone").arg(Name).arg(k));
        SetTimerTo(100, RC_ALARM_1);
        return;
    }
    if (AFresh)
        Message(QStringLiteral("Abstich einstellen "));
    const TParamSet& p = s.READ.PARAM;
    const double pa = s.BaseValToUnitVal(UNIT_ID_PRS_PA, reading);
    // Both parameters less the reading give the depth in the base unit: a sum of 12 and a reading
    // of 10 leave 2. Level and pressure are then rounded to whole numbers for the request.
    const double mm = s.BaseValToUnitVal(UNIT_ID_LVL_MM, p.dParamONEbase + p.dParamTWObase - reading);
    MakePBBCalcWrite(*SPkt, true, User(), quint8(k), UNIT_ID_LVL_MM, UNIT_ID_PRS_PA, VL_RoundToInt<qint32>(mm),
                     VL_RoundToInt<qint32>(pa));
    SendPktTo(2000, RC_DEPTH_REPLY);
}

// Serves both alarms with one set of four steps, counted from ABase: with ABase 100, Action 102 is
// case 2. AAfter is where it goes when the alarm is done, not defined or refused.
void TVLRtcPBB::AlarmStep(int AWhat, int AChannel, int ABase, int AAfter, const QString& AText)
{
    TVLTarget& t = *fTarget;
    const bool exists = AChannel < NumOfSen();
    const TSensorAlarmSet& a = t.SEN[size_t(AChannel)].WRITE.ALARM;
    const quint8 ch = quint8(AChannel);
    switch (Action - ABase) {
    case 0:
        if (!Entered(AWhat, ABase))
            break;
        if (!exists || (!a.bIsLowDefined && !a.bIsHighDefined)) {
            SetTimerTo(100, AAfter);
            break;
        }
        if (AWhat == ACTRES_TIMEOUT)
            Message(AText);
        PBB_MakeAlarmWrite(*SPkt, User(), ch, a);
        SendPktTo(3000, ABase + 1);
        break;
    case 1:
        // Switching on is left out when neither limit was enabled. A NAK drops this alarm without
        // using an attempt; any other event repeats the write.
        if (AWhat == ACTRES_ACK)
            Next(100, a.bIsLowEnabled || a.bIsHighEnabled ? ABase + 2 : AAfter);
        else if (AWhat == ACTRES_NAK)
            Next(100, AAfter);
        else
            Reset(ABase, PBCB_ALARM_WRITE);
        break;
    case 2:
        if (!Entered(AWhat, ABase + 2))
            break;
        MakePBBAlarmOnOff(*SPkt, User(), ch, a.bIsLowEnabled, a.bIsHighEnabled);
        SendPktTo(3000, ABase + 3);
        break;
    case 3:
        if (AWhat != ACTRES_ACK) {
            Reset(ABase + 2, PBCB_ALARM_ONOFF);
            break;
        }
        Message(TXT_OK);
        Next(100, AAfter);
        break;
    default: TerminateError(0); break;
    }
}

void TVLRtcPBB::DoActionError(int AAction, int AInfo)
{
    // fRestarted is tested first, because fErased is still set once the recording runs. With
    // neither set no erase was requested and no text is added. The base call comes last, so the
    // text is out before the base class handles the error.
    if (fRestarted)
        Message(QString::fromUtf8(PBB_RTC_TEXT_SETTINGS));
    else if (fErased)
        Message(QString::fromUtf8(PBB_RTC_TEXT_ERASED));
    TVLReadPBB::DoActionError(AAction, AInfo);
}
