/*
 * Lays out read replies as byte fields at fixed offsets, taking settings from the probe state and
 * stored entries from the memory. The builders change nothing and do not depend on each other's
 * order, apart from ReplySensorAll, which joins the blocks of SensorRecord. Live values are
 * computed for the state's clock, so they follow the last clock setting. ReplyDataRead is the only
 * one that chooses its command and length from the data it finds. Channel and program indexes are
 * not checked here; callers must pass existing ones.
 */
#include "VLSimProbeReplies.h"

#include <algorithm>
#include <cstring>

#include "VLNumConv.h"
#include "VLSimFrame.h"

namespace VLSimProbe {

using namespace VLSim;

// The product's receive buffer holds 65546 bytes; stay well inside it.
static constexpr int MAX_DATA_PAYLOAD = 60000;

QByteArray ReplyGetID(const TVLSimProbeState& s)
{
    QByteArray p;
    PutU16(p, 0, s.iBusID);
    if (s.bReportTypeIDAdd) {
        PutU8(p, 2, s.iTypeIDAdd);
        PutU8(p, 3, 0);
    }
    return p;
}

QByteArray ReplyVersion(const TVLSimProbeState& s)
{
    QByteArray p;
    PutU8(p, 0, s.iTypeID);
    PutU8(p, 1, s.iMaxOfSen);
    PutU16(p, 2, s.iVersion);
    PutU16(p, 4, s.iDate);
    PutU8(p, 6, s.iHW_OPT_1);
    PutU8(p, 7, s.iHW_OPT_2);
    PutU32(p, 8, s.iMemSize);
    PutU32(p, 12, s.iSectorSize);
    return p;
}

QByteArray ReplyStatus(const TVLSimProbeState& s, const TVLSimProbeMemory& m)
{
    QByteArray p;
    PutU8(p, 0, s.iRecStatus);
    PutU8(p, 1, s.iErrStatus);
    PutU8(p, 2, s.Flags(m.NumRecords() > 0));
    PutU8(p, 3, s.iSenStatus);
    PutU32(p, 4, s.iClock);
    PutU8(p, 8, s.iBatteryVolt);
    PutU8(p, 9, s.iBattery);
    PutU16(p, 10, s.iRecCount);
    PutU16(p, 12, s.iAccCount);
    return p;
}

QByteArray SensorRecord(const TVLSimChannel& c)
{
    QByteArray p;
    PutU8(p, 0, c.iTypeID);
    PutU8(p, 1, c.iSensorID);
    PutU8(p, 2, c.iSensorUnitID);
    PutU8(p, 3, 0);
    PutU16(p, 4, c.iSerialID);
    PutU8(p, 6, c.iSenOptions);
    PutU8(p, 7, c.iValOptions);
    PutU16(p, 8, c.iBaseCalDate);
    PutU16(p, 10, c.iUserCalDate);
    // This is the stored field of the channel, not the live reading, which the value replies get
    // from DigitsAt.
    PutU32(p, 12, c.iDigits);
    PutU32(p, 16, uint32_t(c.iRangeMin));
    PutU32(p, 20, uint32_t(c.iRangeMax));
    return p;
}

QByteArray ReplySensorAll(const TVLSimProbeState& s)
{
    QByteArray p;
    PutU8(p, 0, uint32_t(s.SEN.size()));
    PutU8(p, 1, 0);
    // The list grows by 24 bytes per channel after the two-byte head, so two channels give 50
    // bytes.
    for (const TVLSimChannel& c : s.SEN)
        p.append(SensorRecord(c));
    return p;
}

QByteArray ReplyViewRead(const TVLSimProbeState& s, int ch)
{
    const TVLSimChannel& c = s.SEN[size_t(ch)];
    QByteArray p;
    PutU8(p, 0, uint32_t(ch));
    PutU8(p, 1, 0);
    PutU8(p, 2, c.iViewUnitID);
    PutU8(p, 3, c.iViewFormat);
    PutText(p, 4, 16, c.sAlias);
    return p;
}

QByteArray ReplyViewReadAdc(const TVLSimProbeState& s, int ch)
{
    const TVLSimChannel& c = s.SEN[size_t(ch)];
    QByteArray p;
    PutU8(p, 0, uint32_t(ch));
    PutU8(p, 1, 0);
    PutU8(p, 2, c.iViewUnitID);
    PutU8(p, 3, c.iViewFormat);
    // One byte shorter than in ReplyViewRead, because byte 19 is a fixed 0 before the range starts
    // at 20.
    PutText(p, 4, 15, c.sAlias);
    PutU8(p, 19, 0);
    PutU32(p, 20, uint32_t(c.iAliasMin));
    PutU32(p, 24, uint32_t(c.iAliasMax));
    PutText(p, 28, 5, c.sAliasUnit);
    PutU8(p, 33, 0);
    return p;
}

QByteArray ReplyCalcRead(const TVLSimProbeState& s, int ch)
{
    const TVLSimChannel& c = s.SEN[size_t(ch)];
    QByteArray p;
    PutU8(p, 0, uint32_t(ch));
    PutU8(p, 1, 0);
    PutU8(p, 2, c.iCalcUnit[0]);
    PutU8(p, 3, c.iCalcUnit[1]);
    PutU32(p, 4, uint32_t(c.iCalcParam[0]));
    PutU32(p, 8, uint32_t(c.iCalcParam[1]));
    return p;
}

QByteArray ReplyRecRead(const TVLSimProbeState& s, const TVLSimProbeRecorder& r)
{
    QByteArray p;
    PutU16(p, 0, s.iRecUser);
    PutU8(p, 2, s.iRecOptions);
    PutU8(p, 3, uint32_t(s.RecSize()));
    PutU8(p, 4, uint32_t(s.CTRL.size()));
    // The recorder's index can outlast a list that has become shorter, so it is held to the last
    // program: index 3 with two programs reports 1. An empty list needs its own case, as the limit
    // would be -1.
    PutU8(p, 5, s.CTRL.empty() ? 0 : uint32_t(std::min<int>(r.ActiveProgram(), int(s.CTRL.size()) - 1)));
    PutU16(p, 6, s.iMask);
    PutText(p, 8, 16, s.sRecName);
    return p;
}

QByteArray ReplyControlRead(const TVLSimProbeState& s, int i)
{
    const TVLSimProgram& g = s.CTRL[size_t(i)];
    QByteArray p;
    PutU8(p, 0, g.iType);
    PutU8(p, 1, g.iPriority);
    PutU16(p, 2, g.iUser);
    // Start and Stop go out as configured, with 0 for an open value, not as the window the
    // recorder derives from them. A type without a case below ends after these common 28 bytes.
    PutU32(p, 4, g.Start);
    PutU32(p, 8, g.Stop);
    PutText(p, 12, 16, g.sName);
    switch (g.iType) {
    case PBDB_OPT_DELTA:
        if (s.UseDelta32())
            PutU32(p, 28, g.DELTA);
        else
            PutU16(p, 28, PackDelta(g.DELTA));
        break;
    case PBDB_OPT_TABLE:
        PutU8(p, 28, g.iTableOptions);
        PutU8(p, 29, uint32_t(g.TABLE.size()));
        for (size_t j = 0; j < g.TABLE.size(); ++j) {
            // Item j starts at 30 + 4j, so item 2 has its count at 38 and its interval at 40.
            // Table intervals stay packed even on devices with 32-bit intervals.
            PutU16(p, int(30 + 4 * j), g.TABLE[j].first);
            PutU16(p, int(32 + 4 * j), PackDelta(g.TABLE[j].second));
        }
        break;
    case PBDB_OPT_EVENT:
        PutU8(p, 28, g.iRefChn);
        PutU8(p, 29, g.iEventUnitID);
        PutU16(p, 30, PackDelta(g.DeltaMin));
        PutU16(p, 32, PackDelta(g.DeltaMax));
        PutU32(p, 34, uint32_t(g.DeltaVal));
        break;
    default: break;
    }
    return p;
}

QByteArray ReplyRecInfo(const TVLSimProbeState& s)
{
    const TVLSimSite& i = s.INFO;
    QByteArray p;
    PutU16(p, 0, i.iUser);
    PutU8(p, 2, i.iGOKUnit);
    PutU8(p, 3, i.iROKUnit);
    PutU32(p, 4, uint32_t(i.iGOK));
    PutU32(p, 8, uint32_t(i.iROK));
    PutU32(p, 12, i.iMediaDensity);
    PutText(p, 16, 28, i.sTSName);
    PutU16(p, 44, 0);
    PutU16(p, 46, i.iAngle);
    PutText(p, 48, 28, i.sMPName);
    PutU32(p, 76, 0);
    return p;
}

QByteArray ReplyDataInfo(const TVLSimProbeState& s, const TVLSimProbeMemory& m, const TVLSimProbeRecorder& r,
                         const TVLSimProbeConfig& c)
{
    QByteArray p;
    // The 4 bytes added to the record size are the time stored with each record.
    PutU32(p, 0, uint32_t(m.FreeRecords(s.RecSize() + 4)));
    PutU32(p, 4, uint32_t(m.NumRecords()));
    PutU32(p, 8, m.FirstRecordTime());
    PutU32(p, 12, m.LastRecordTime());
    PutU32(p, 16, s.iAccessTime);
    if (c.bDataInfoWithNext)
        PutU32(p, 20, r.NextSampleTime(s));
    return p;
}

QByteArray ReplyAlarmPreset(const TVLSimProbeState& s)
{
    QByteArray p;
    PutU8(p, 0, s.iAlarmMode);
    // Bytes 1 to 3 are not set here; the layout relies on this write at offset 4 leaving them 0.
    PutU32(p, 4, s.iPulseWidth);
    return p;
}

QByteArray ReplyAlarmRead(const TVLSimProbeState& s, int ch)
{
    const TVLSimAlarm& a = s.SEN[size_t(ch)].ALARM;
    QByteArray p;
    PutU8(p, 0, uint32_t(ch));
    PutU8(p, 1, a.iUnitID);
    PutU8(p, 2, a.iModeID);
    PutU8(p, 3, a.iOptions);
    PutU32(p, 4, uint32_t(a.iLow));
    PutU32(p, 8, uint32_t(a.iHigh));
    PutU8(p, 12, a.iRepMode);
    PutU8(p, 13, a.iRepOptions);
    PutU32(p, 14, uint32_t(a.iRepTime));
    PutU32(p, 18, uint32_t(a.iRepValue));
    return p;
}

QByteArray ReplyAlarmStatus(const TVLSimProbeState& s, int ch)
{
    const TVLSimAlarm& a = s.SEN[size_t(ch)].ALARM;
    QByteArray p;
    PutU8(p, 0, uint32_t(ch));
    PutU8(p, 1, a.StatusByte());
    PutU32(p, 2, a.iStatusTime);
    return p;
}

QByteArray ReplyValueDig(const TVLSimProbeState& s)
{
    QByteArray p;
    for (int i = 0; i < int(s.SEN.size()); ++i)
        PutU32(p, 4 * i, s.SEN[size_t(i)].DigitsAt(s.iClock, i));
    return p;
}

QByteArray ReplyValueBase(const TVLSimProbeState& s)
{
    QByteArray p;
    for (int i = 0; i < int(s.SEN.size()); ++i) {
        const TVLSimChannel& c = s.SEN[size_t(i)];
        PutU32(p, 4 * i, uint32_t(VL_RoundToInt<int32_t>(c.BaseValue(c.DigitsAt(s.iClock, i)))));
    }
    return p;
}

QByteArray ReplyValueReal(const TVLSimProbeState& s)
{
    QByteArray p;
    for (int i = 0; i < int(s.SEN.size()); ++i) {
        const TVLSimChannel& c = s.SEN[size_t(i)];
        // Base values are scaled by dBaseFactor: 25500 with a factor of 1000 is sent as 25.5. A
        // factor of 0 gives 0.0 instead of a division by zero.
        const float v = c.dBaseFactor != 0 ? float(c.BaseValue(c.DigitsAt(s.iClock, i)) / c.dBaseFactor) : 0.0f;
        uint32_t bits;
        // Copying the bits lets PutU32 write the float in the same byte order as the integer
        // fields.
        std::memcpy(&bits, &v, 4);
        PutU32(p, 4 * i, bits);
    }
    return p;
}

QByteArray ReplyRepInfo(const TVLSimProbeMemory& m)
{
    QByteArray p;
    // Kinds 138, 139 and 142 share the first counter; 141 and 140 follow in that order, not by
    // number.
    PutU16(p, 0, uint32_t(m.NumLogEntriesOfKind(138) + m.NumLogEntriesOfKind(139) + m.NumLogEntriesOfKind(142)));
    PutU16(p, 2, uint32_t(m.NumLogEntriesOfKind(141)));
    PutU16(p, 4, uint32_t(m.NumLogEntriesOfKind(140)));
    return p;
}

std::optional<TVLSimDataReply> ReplyDataRead(const TVLSimProbeState& s, const TVLSimProbeMemory& m, uint32_t from,
                                             int count, const TVLSimProbeConfig& c)
{
    const auto& es = m.Entries();
    const size_t first = m.FirstAtOrAfter(from);
    if (first >= es.size())
        return std::nullopt;
    TVLSimDataReply r;
    const TVLSimEntry& e0 = es[first];
    // A log entry leaves iRecords at 0, which tells the caller that no records were sent.
    if (!e0.IsRecord()) {
        r.iCommand = e0.iKind;
        r.Payload = e0.ReplyPayload();
        return r;
    }
    const int size = e0.iLen;
    int limit = std::max(count, 1);
    if (c.iMaxRecordsPerReply > 0)
        limit = std::min(limit, c.iMaxRecordsPerReply);
    // The cap assumes a 4-byte time per record, the larger form for long runs: with 8 value bytes,
    // 60000 / 12 allows 5000 records.
    limit = std::min(limit, MAX_DATA_PAYLOAD / (size + 4));
    // The run of records this reply may carry: up to the next log entry or size change.
    int n = 0;
    while (n < limit && first + size_t(n) < es.size() && es[first + size_t(n)].IsRecord() &&
           es[first + size_t(n)].iLen == size)
        ++n;
    // How many of them are evenly spaced from the first on.
    const bool delta32 = s.UseDelta32();
    uint32_t delta = n >= 2 ? es[first + 1].iTime - e0.iTime : 0;
    int even = 1;
    // A gap above 65535 s does not fit the 16-bit interval field, so even stays 1 and two or more
    // records go out unpacked.
    if (n >= 2 && (delta32 || delta <= 0xFFFF)) {
        even = 2;
        while (even < n && es[first + size_t(even)].iTime - es[first + size_t(even) - 1].iTime == delta)
            ++even;
    }
    // Packed mode takes a single record or any run whose interval fits, while Auto wants at least
    // three evenly spaced records. Records without values are sent unpacked in every mode.
    const bool packed = size > 0 && (c.ReadMode == EReadMode::Packed ? (n == 1 || even >= 2)
                                     : c.ReadMode == EReadMode::Auto ? even >= 3 : false);
    if (packed) {
        // Only the evenly spaced start of the run is sent, since one interval must give all the
        // times. Times 100, 110, 120 and 150 yield three records, and the one at 150 is left for
        // another request.
        const int k = n == 1 ? 1 : even;
        r.iCommand = PBCB_DATA_READ_PACKED;
        PutU32(r.Payload, 0, e0.iTime | (c.bPackedTimeBit31 ? 0x80000000u : 0u));
        // A single record has no spacing to report, so its interval is 0.
        if (delta32)
            PutU32(r.Payload, 4, k > 1 ? delta : 0);
        else
            PutU16(r.Payload, 4, k > 1 ? delta : 0);
        for (int j = 0; j < k; ++j)
            r.Payload.append(es[first + size_t(j)].BodyBytes());
        r.iRecords = k;
        return r;
    }
    // Here each record brings its own time, so the whole run of n fits in one reply whatever the
    // gaps.
    r.iCommand = PBCB_DATA_READ_UNPACKED;
    for (int j = 0; j < n; ++j)
        r.Payload.append(es[first + size_t(j)].DataRecord());
    r.iRecords = n;
    return r;
}

}  // namespace VLSimProbe
