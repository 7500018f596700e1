#include "VLAction_WDLV2Read.h"

#include <algorithm>
#include <cstring>

#include "VLDecl_WDLV2.h"
#include "VLFileIO.h"
#include "VLFiles.h"
#include "VLGet_WDLV2.h"
#include "VLMake_WDLV2.h"
#include "VLNumConv.h"
#include "VLTarget_WDLV2.h"

namespace {

// Request time-outs in ms. The logger may need time to seek: the first request of a
// part waits less than the later ones, which may follow a long seek.
constexpr int TMO_SET_ID = 5000;
constexpr int TMO_FIRST = 12000;
constexpr int TMO_NEXT = 16000;
constexpr int TMO_LOG_INFO = 12000;

// The largest packet size a request can name.
constexpr int MAX_PKT_SIZE = 0xFFFF;
// A record is its 4-byte time and at least one value byte.
constexpr int MIN_REC_SIZE = 5;

enum : int {
    RD_START = 0,
    RD_SET_ID_ACK = 1,
    RD_DTA = 10,
    RD_DTA_FIRST = 11,
    RD_DTA_NEXT = 12,
    RD_DTA_REPLY = 13,
    RD_LOG = 20,
    RD_LOG_INFO = 21,
    RD_LOG_FIRST = 22,
    RD_LOG_NEXT = 23,
    RD_LOG_REPLY = 24,
};

quint32 ItemU32(const uint8_t* p, int at)
{
    return quint32(p[at]) | quint32(p[at + 1]) << 8 | quint32(p[at + 2]) << 16 | quint32(p[at + 3]) << 24;
}

quint32 RecTime(const uint8_t* p)
{
    return p ? ItemU32(p, 0) : 0;
}

quint16 ItemU16(const uint8_t* p, int at)
{
    return quint16(p[at] | p[at + 1] << 8);
}

// One event-log item of a reply as it is stored: time, user and kind always, the rest
// as its kind lays it out; bytes the kind does not take stay 0.
TVLFileLOGItem ConvertItem(const uint8_t* p)
{
    TVLFileLOGItem item;
    std::memset(&item, 0, sizeof item);
    item.Time = ItemU32(p, 0) & VLX_TIME_MASK;
    item.User = ItemU16(p, 4);
    item.What = p[6];
    switch (item.What) {
    case 0:
        item.Action = p[7];
        break;
    case 1:
        item.ActionLong = ItemU16(p, 7);
        item.ActionTime = qint32(ItemU32(p, 9) & VLX_TIME_MASK);
        item.ActionParam = ItemU32(p, 13);
        break;
    case 2:
        std::memcpy(reinterpret_cast<uint8_t*>(&item) + 7, p + 8, 24);
        break;
    case 5:
        item.ActionWDL = p[7];
        item.TimeWDL = qint32(ItemU32(p, 8) & VLX_TIME_MASK);
        item.ParamWDL1 = ItemU16(p, 12);
        item.ParamWDL2 = ItemU16(p, 14);
        std::memcpy(item.TextWDL, p + 16, sizeof item.TextWDL);
        break;
    default:
        break;
    }
    return item;
}

}  // namespace

TVLReadWDB::TVLReadWDB(const QString& AName) : TVLTransferWDB(AName) {}

void TVLReadWDB::Refresh()
{
    Credit = WDB_READ_CREDIT;
    IsCredit = WDB_READ_CREDIT;
}

void TVLReadWDB::Step(int AWhat)
{
    if (Action < RD_LOG)
        DataPart(AWhat);
    else
        LogPart(AWhat);
}

bool TVLReadWDB::CheckSetup()
{
    QString why;
    fRecSize = fTarget->READ.iRecSizeWithT;
    const int layout = fTarget->CalcRecSize() + 4;
    // A logger without a recording has no record layout (the query asks for none), but
    // it has an event log.
    fNoRecording = fRecSize == 0 && fTarget->STATUS.iRecStatus < WDDB_REC_PROGRAMMED;
    if (fNoRecording && (fFileDTA && fFileLOG)) {
        if (fMaxPktSize < WDB_LOG_ITEM_SIZE || fMaxPktSize > MAX_PKT_SIZE) {
            TraceIt(VL_TRACE_ERROR, QStringLiteral("%1: packet size %2 unusable").arg(Name).arg(fMaxPktSize));
            why = QString::fromUtf8("Die Paketgröße %1 fasst keinen ganzen Eintrag.").arg(fMaxPktSize);
        }
    } else if (!fFileDTA || !fFileLOG) {
        TraceIt(VL_TRACE_ERROR, QStringLiteral("%1: data or event-log file missing").arg(Name));
        why = QString::fromUtf8("Keine Daten- oder Ereignisdatei für das Auslesen angegeben.");
    } else if (fRecSize < MIN_REC_SIZE) {
        TraceIt(VL_TRACE_ERROR, QStringLiteral("%1: record size %2 unusable").arg(Name).arg(fRecSize));
        why = QString::fromUtf8("Die Datensatzgröße des Loggers ist unbekannt (%1 Bytes).").arg(fRecSize);
    } else if (fRecSize != layout) {
        TraceIt(VL_TRACE_ERROR, QStringLiteral("%1: record size %2 does not match the channel layout (%3)")
                                    .arg(Name)
                                    .arg(fRecSize)
                                    .arg(layout));
        why = QString::fromUtf8("Die Datensatzgröße des Loggers (%1 Bytes) passt nicht zu seinen Kanälen (%2 Bytes).")
                  .arg(fRecSize)
                  .arg(layout);
    } else if (fMaxPktSize < std::max(fRecSize, WDB_LOG_ITEM_SIZE) || fMaxPktSize > MAX_PKT_SIZE) {
        TraceIt(VL_TRACE_ERROR, QStringLiteral("%1: packet size %2 unusable").arg(Name).arg(fMaxPktSize));
        why = QString::fromUtf8("Die Paketgröße %1 fasst keinen ganzen Datensatz.").arg(fMaxPktSize);
    }
    if (why.isEmpty())
        return true;
    DoActionMessage(why);
    TerminateError(WDB_INFO_SETUP);
    return false;
}

bool TVLReadWDB::BeginPart(TVLFileDTA* AFile, int ARecSize, qint64& AStart)
{
    const QString path = VL_ResolvePath(AFile->GetPath());
    const qint64 size = VL_Exists(path) ? VL_FileSize(path) : 0;
    if (AFile->GetPath().isEmpty() || size < 0 || size % ARecSize != 0) {
        TraceIt(VL_TRACE_ERROR, QStringLiteral("%1: %2 is no file of whole %3-byte records")
                                    .arg(Name, AFile->GetPath())
                                    .arg(ARecSize));
        DoActionMessage(QString::fromUtf8("Die Datei %1 endet nicht mit einem ganzen Datensatz.").arg(AFile->GetPath()));
        TerminateError(WDB_INFO_SETUP);
        return false;
    }
    AStart = size;
    return true;
}

void TVLReadWDB::FailIO(const QString& AWhat, TVLFileDTA* AFile)
{
    TraceIt(VL_TRACE_ERROR, QStringLiteral("%1: %2 failed: %3").arg(Name, AWhat, AFile->GetPath()));
    DoActionMessage(QString::fromUtf8("Schreibfehler in %1.").arg(AFile->GetPath()));
    TerminateError(WDB_INFO_IO);
}

// ------------------------------------------------------------------- data part

void TVLReadWDB::DataPart(int AWhat)
{
    switch (Action) {
    case RD_START:
        if (!CanRun(fTarget))
            return;
        fMaxPktSize = fUseXL ? fPktSizeXL : fPktSize;
        NameOfAction = Name;
        fRecordsStored = 0;
        fItemsStored = 0;
        fLogStart = -1;
        if (!CheckSetup())
            return;
        if (fRegisterAccess) {
            MakeWDBDataSetID(*SPkt, quint16(fUser));
            Ask(TMO_SET_ID, RD_SET_ID_ACK);
        } else {
            PauseTo(RD_DTA);
        }
        break;
    case RD_SET_ID_ACK:
        if (IsLateReply(AWhat))
            return;
        if (AWhat == ACTRES_ACK)
            PauseTo(RD_DTA);
        else
            Retry(RD_START);
        break;
    case RD_DTA:
        fActTime = fStartTime;
        fCount = 0;
        Refresh();
        Tmo = TMO_FIRST;
        if (fNoRecording) {
            TraceIt(VL_TRACE_DETAIL, QStringLiteral("%1: no recording, only the event log is read").arg(Name));
            PauseTo(RD_LOG);
            return;
        }
        if (!BeginPart(fFileDTA, fRecSize, fDtaPos) || !LastStored())
            return;
        PauseTo(RD_DTA_FIRST);
        break;
    case RD_DTA_FIRST:
    case RD_DTA_NEXT: {
        if (fStopTime < fActTime) {
            PauseTo(RD_LOG);
            return;
        }
        AskPart(RD_DTA_FIRST, MakeWDBReadDTA, WDCB_DATA_DTA_READ_NEXT, RD_DTA_REPLY);
        break;
    }
    case RD_DTA_REPLY: {
        if (IsLateReply(AWhat))
            return;
        if (AWhat == ACTRES_NAK) {
            PauseTo(RD_LOG);  // no more records
            return;
        }
        if (!IsAnswer(AWhat)) {
            Retry(RD_DTA_FIRST);  // again from the time after the last stored record
            return;
        }
        TWDBRecordRun run;
        if (!GetWDBDataRecords(*RPkt, fRecSize, run)) {
            // Only a NAK says there is no more: a reply without a whole record is a
            // damaged one, asked for again.
            TraceIt(VL_TRACE_DETAIL, QStringLiteral("%1: data reply of %2 bytes holds no whole %3-byte record; "
                                                    "asked again from %4")
                                         .arg(Name)
                                         .arg(RPkt->iSizeUse)
                                         .arg(fRecSize)
                                         .arg(fActTime));
            Retry(RD_DTA_FIRST);
            return;
        }
        // The answer to what is asked now starts at the time asked for or later; one
        // that starts earlier answers a request already answered (the logger answered
        // a repeated request twice) and must not be stored again.
        if ((RecTime(RPkt->GetArray(0, 4)) & VLX_TIME_MASK) < fActTime) {
            DropStray(AWhat);
            return;
        }
        if (!StoreRecords(int(run.Count)))
            return;
        // A record cut off at the end of the reply was counted as sent by the logger:
        // ask for it again from its time instead of going on with the next packet.
        PauseTo(run.Rest ? RD_DTA_FIRST : RD_DTA_NEXT);
        break;
    }
    }
}

void TVLReadWDB::AskPart(int AFirstStep, void (*AMakeFirst)(TVLPktOUT&, qint32, quint16), quint8 ANextCmd,
                         int AReplyStep)
{
    DoActionAgain(Action, fCount);
    if (Action == AFirstStep)
        AMakeFirst(*SPkt, qint32(fActTime), quint16(fMaxPktSize));
    else
        MakeWDBCmd(*SPkt, ANextCmd);
    const int tmo = Tmo;
    Tmo = TMO_NEXT;
    Ask(tmo, AReplyStep);
}

bool TVLReadWDB::LastStored()
{
    fHasLastDTA = false;
    if (fDtaPos < fRecSize)
        return true;
    uint8_t t[4];
    int got = 0;
    if (fFileDTA->GetBuffer(fDtaPos - fRecSize, 4, t, got) != 0) {
        FailIO(QStringLiteral("reading the last record"), fFileDTA);
        return false;
    }
    fLastDTA = RecTime(t) & VLX_TIME_MASK;
    fHasLastDTA = true;
    return true;
}

bool TVLReadWDB::StoreRecords(int AWhole)
{
    const int bytes = AWhole * fRecSize;
    const uint8_t* data = RPkt->GetArray(0, quint32(bytes));
    if (!data) {
        FailIO(QStringLiteral("reading the reply"), fFileDTA);
        return false;
    }
    // A read that starts before the end of the file (a repeated or resumed one) adds
    // only what the file does not hold yet.
    int skip = 0;
    while (fHasLastDTA && skip < AWhole && (RecTime(data + skip * fRecSize) & VLX_TIME_MASK) <= fLastDTA)
        ++skip;
    const int fresh = AWhole - skip;
    if (fresh > 0 && !fFileDTA->WriteBuffer_V6(fDtaPos, fresh * fRecSize, data + skip * fRecSize)) {
        FailIO(QStringLiteral("writing records"), fFileDTA);
        return false;
    }
    fDtaPos += fresh * fRecSize;
    fCount += AWhole;
    fRecordsStored += fresh;
    fActTime = ItemU32(data, bytes - fRecSize) & VLX_TIME_MASK;
    if (fresh > 0) {
        fLastDTA = fActTime;
        fHasLastDTA = true;
    }
    fFileDTA->SetLast(fActTime);
    Refresh();
    DoPercent();
    ++fActTime;
    return true;
}

void TVLReadWDB::DoPercent()
{
    if (!OnPercent || fFrom == fTo)
        return;
    const double done = (double(fActTime) - double(fFrom)) / (double(fTo) - double(fFrom)) * 100.0;
    fPercentDone = VL_RoundSaturate<int>(done, 0, 100);
    OnPercent(this, Action, fCount);
}

// -------------------------------------------------------------- event-log part

bool TVLReadWDB::CutBackLog()
{
    const QString path = VL_ResolvePath(fFileLOG->GetPath());
    const qint64 size = VL_Exists(path) ? VL_FileSize(path) : 0;
    if (size == fLogStart)
        return true;
    TVLRawFile f;
    if (size < 0 || !f.Open(path, TVLRawFile::ReadWrite) || !f.Truncate(fLogStart) || !f.Close()) {
        FailIO(QStringLiteral("cutting back the event log"), fFileLOG);
        return false;
    }
    TraceIt(VL_TRACE_DETAIL, QStringLiteral("%1: event log cut back to %2 bytes").arg(Name).arg(fLogStart));
    return true;
}

bool TVLReadWDB::ReadHeldItems()
{
    fHeldItems.clear();
    if (fLogStart <= 0)
        return true;
    TVLRawFile f;
    fHeldItems.resize(qsizetype(fLogStart));
    if (!f.Open(VL_ResolvePath(fFileLOG->GetPath()), TVLRawFile::ReadOnly) ||
        f.ReadAt(0, fHeldItems.data(), fLogStart) != fLogStart) {
        FailIO(QStringLiteral("reading the event log"), fFileLOG);
        return false;
    }
    return true;
}

void TVLReadWDB::LogPart(int AWhat)
{
    switch (Action) {
    case RD_LOG:
        Refresh();
        fCount = 0;
        // The part reads the event log from its first item; a repeated part first takes
        // back what the failed one stored, so that no item is stored twice.
        if (fLogStart < 0) {
            if (!BeginPart(fFileLOG, WDB_LOG_ITEM_SIZE, fLogStart))
                return;
        } else if (!CutBackLog()) {
            return;
        }
        fLogPos = fLogStart;
        fItemsStored = 0;
        fLogSeen = 0;
        if (!ReadHeldItems())
            return;
        MakeWDBCmd(*SPkt, WDCB_DATA_LOG_INFO);
        Ask(TMO_LOG_INFO, RD_LOG_INFO);
        break;
    case RD_LOG_INFO: {
        if (IsLateReply(AWhat))
            return;
        if (AWhat == ACTRES_NAK) {
            if (Flush())
                TerminateOK(0);
            return;
        }
        TWDBLogInfo info;
        if (!IsAnswer(AWhat) || !Stored(GetWDBDataLogInfo(*RPkt, info))) {
            Retry(RD_LOG);
            return;
        }
        fNumOfLOG = info.Num;
        fFirstLOG = info.First;
        fLastLOG = info.Last;
        fActTime = fFirstLOG;
        if (fNumOfLOG <= 0) {
            if (Flush())
                TerminateOK(0);
            return;
        }
        Tmo = TMO_NEXT;
        PauseTo(RD_LOG_FIRST);
        break;
    }
    case RD_LOG_FIRST:
    case RD_LOG_NEXT: {
        if (fStopTime < fActTime) {
            if (Flush())
                TerminateOK(0);
            return;
        }
        AskPart(RD_LOG_FIRST, MakeWDBReadLOG, WDCB_DATA_LOG_READ_NEXT, RD_LOG_REPLY);
        break;
    }
    case RD_LOG_REPLY: {
        if (IsLateReply(AWhat))
            return;
        if (AWhat == ACTRES_NAK) {
            if (Flush())
                TerminateOK(0);
            return;
        }
        if (!IsAnswer(AWhat)) {
            Retry(RD_LOG);
            return;
        }
        TWDBRecordRun run;
        if (!GetWDBLogItems(*RPkt, run)) {
            // Only a NAK says there is no more: the part is read again.
            TraceIt(VL_TRACE_DETAIL, QStringLiteral("%1: event-log reply of %2 bytes holds no whole item")
                                         .arg(Name)
                                         .arg(RPkt->iSizeUse));
            Retry(RD_LOG);
            return;
        }
        // The first reply answers the first item; a later one starts where the items
        // stored last ended (items may share their second). Anything earlier answers a
        // request already answered.
        const quint32 first = RecTime(RPkt->GetArray(0, 4)) & VLX_TIME_MASK;
        if (first < (fCount == 0 ? fFirstLOG : fActTime - 1)) {
            DropStray(AWhat);
            return;
        }
        if (run.Rest) {
            // Items share their seconds, so the event log cannot be asked again from a
            // time without losing or repeating one: the part is read again.
            TraceIt(VL_TRACE_DETAIL, QStringLiteral("%1: event-log reply ends in part of an item").arg(Name));
            Retry(RD_LOG);
            return;
        }
        if (!StoreItems(int(run.Count)))
            return;
        PauseTo(RD_LOG_NEXT);
        break;
    }
    }
}

bool TVLReadWDB::StoreItems(int AWhole)
{
    const int bytes = AWhole * WDB_LOG_ITEM_SIZE;
    const uint8_t* data = RPkt->GetArray(0, quint32(bytes));
    if (!data) {
        FailIO(QStringLiteral("reading the reply"), fFileLOG);
        return false;
    }
    // The event log is read from its first item: those the file already holds (from an
    // earlier read-out of the same log, or of a part that failed) are passed over as long
    // as they are the same items in the same order.
    fItems.clear();
    for (int i = 0; i < AWhole; ++i) {
        const TVLFileLOGItem item = ConvertItem(data + i * WDB_LOG_ITEM_SIZE);
        const QByteArrayView bytesOf(reinterpret_cast<const char*>(&item), WDB_LOG_ITEM_SIZE);
        const qint64 at = fLogSeen++ * WDB_LOG_ITEM_SIZE;
        if (fItems.isEmpty() && at + WDB_LOG_ITEM_SIZE <= fHeldItems.size() &&
            QByteArrayView(fHeldItems).sliced(at, WDB_LOG_ITEM_SIZE) == bytesOf)
            continue;
        fHeldItems.clear();  // from here on the log goes its own way
        fItems.append(bytesOf);
    }
    if (!fItems.isEmpty() && !fFileLOG->WriteBuffer_V6(fLogPos, int(fItems.size()), fItems.constData())) {
        FailIO(QStringLiteral("writing event-log items"), fFileLOG);
        return false;
    }
    fLogPos += fItems.size();
    fCount += AWhole;
    fItemsStored += fItems.size() / WDB_LOG_ITEM_SIZE;
    fActTime = ItemU32(data, bytes - WDB_LOG_ITEM_SIZE) & VLX_TIME_MASK;
    Refresh();
    DoPercentLOG();
    ++fActTime;
    return true;
}

void TVLReadWDB::DoPercentLOG()
{
    if (!OnPercent || fNumOfLOG <= 0)
        return;
    fPercentDone = VL_RoundSaturate<int>(double(fCount) / double(fNumOfLOG) * 100.0, 0, 100);
    OnPercent(this, Action, fCount);
}

// ---------------------------------------------------------------------- ending

bool TVLReadWDB::Flush()
{
    for (TVLFileDTA* f : {fFileDTA, static_cast<TVLFileDTA*>(fFileLOG)}) {
        if (!f || !VL_Exists(VL_ResolvePath(f->GetPath())))
            continue;
        if (!f->SyncToDisk()) {
            FailIO(QStringLiteral("flushing"), f);
            return false;
        }
    }
    return true;
}

void TVLReadWDB::DoActionError(int AAction, int AInfo)
{
    if (AInfo != WDB_INFO_SETUP) {
        // Best effort: what was stored must survive whatever ended the read-out.
        for (TVLFileDTA* f : {fFileDTA, static_cast<TVLFileDTA*>(fFileLOG)})
            if (f && VL_Exists(VL_ResolvePath(f->GetPath())))
                f->SyncToDisk();
        TraceIt(VL_TRACE_ERROR, QStringLiteral("%1: read-out ended at step %2 [Info=%3]; %4 records and %5 event-log "
                                               "items stored")
                                    .arg(Name)
                                    .arg(AAction)
                                    .arg(AInfo)
                                    .arg(fRecordsStored)
                                    .arg(fItemsStored));
        DoActionMessage(QString::fromUtf8("Auslesen abgebrochen: %1 Datensätze und %2 Ereignisse sind gespeichert.")
                            .arg(fRecordsStored)
                            .arg(fItemsStored));
    }
    TVLTransferWDB::DoActionError(AAction, AInfo);
}
