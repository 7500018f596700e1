/*
 * Turns the movement of the probe's clock into stored entries. AdvanceTo asks FindNext for the
 * first due time after fLast, hands it to TakeSample and raises fLast, until nothing more is due
 * by the new time. FindNext changes nothing and gets each program's span from Window, while
 * TakeSample writes the program entry, the record and, through CheckAlarms, the alarm entries. The
 * recorder holds only its place in the schedule; status, start time and programs live in the probe
 * state passed in.
 */
#include "VLSimProbeRecorder.h"

#include <algorithm>
#include <cstdlib>

#include "VLSimFrame.h"

namespace VLSimProbe {

using namespace VLSim;

static bool IsOpen(uint32_t stop)
{
    return stop == 0 || stop >= OPEN_END;
}

static bool Overwrite(const TVLSimProbeState& s)
{
    return s.iRecOptions & (1u << PBBB_OPT_OVERWRITE);
}

uint32_t VLSimLog138(TVLSimProbeMemory& m, const TVLSimProbeState& s, uint32_t now, uint16_t user, uint16_t action)
{
    QByteArray b;
    PutU16(b, 0, user);
    PutU16(b, 2, action);
    return m.AppendLog(now, PBCB_DATA_READ_ACTION, b, Overwrite(s));
}

uint32_t VLSimLog139(TVLSimProbeMemory& m, const TVLSimProbeState& s, uint32_t now, uint16_t user, uint16_t action,
                     int32_t param1, uint32_t param2)
{
    QByteArray b;
    PutU16(b, 0, user);
    PutU16(b, 2, action);
    PutU32(b, 4, uint32_t(param1));
    // The width of param2 follows the device's interval width, so the payload has 12 bytes with
    // 32-bit intervals and 10 without, where the upper half of param2 is dropped.
    if (s.UseDelta32())
        PutU32(b, 8, param2);
    else
        PutU16(b, 8, param2 & 0xFFFF);
    return m.AppendLog(now, PBCB_DATA_READ_ACTION_EX, b, Overwrite(s));
}

void TVLSimProbeRecorder::Reset()
{
    fLast = 0;
    fProg = -1;
    fLoggedProg = -1;
    fEvLastTime = 0;
    fEvLastDigits = -1;
}

// Program windows depend on their neighbours, hence the recursion. With iRecStart 1000, a first
// program with Start 0 and Stop 2000 spans 1000 to 2000, and a second one with Start 0 begins at
// 2001. After an empty or endless program, one without its own Start has no window.
bool TVLSimProbeRecorder::Window(const TVLSimProbeState& s, int i, uint32_t& begin, uint32_t& end) const
{
    const TVLSimProgram& p = s.CTRL[size_t(i)];
    if (p.Start != 0)
        begin = p.Start;
    else if (i == 0)
        begin = s.iRecStart;
    else {
        uint32_t b0, e0;
        if (!Window(s, i - 1, b0, e0) || e0 >= OPEN_END)
            return false;
        begin = e0 + 1;
    }
    begin = std::max(begin, s.iRecStart);
    end = IsOpen(p.Stop) ? OPEN_END : p.Stop;
    if (end == OPEN_END && size_t(i + 1) < s.CTRL.size() && s.CTRL[size_t(i + 1)].Start != 0)
        end = s.CTRL[size_t(i + 1)].Start - 1;
    return end >= begin;
}

// First time of a table program after `after`, or 0 when the table has run out.
static uint32_t TableNext(const TVLSimProgram& p, uint32_t begin, uint32_t after)
{
    uint64_t period = 0;
    for (const auto& [count, interval] : p.TABLE)
        period += uint64_t(count) * std::max<uint32_t>(interval, 1);
    if (period == 0)
        return 0;
    uint64_t base = begin;
    const bool repeat = p.iTableOptions & (1u << PBBB_OPT_DOAGAIN);
    // Skips the whole periods already behind. With begin 1000, items 3 x 10 s and 2 x 15 s (period
    // 60) and after 1130, base becomes 1120 and the walk below returns 1140.
    if (after >= begin && repeat)
        base += (uint64_t(after - begin) / period) * period;
    // The second pass is for an `after` at or past the last record of its period: in the same
    // table, after 1165 finds nothing from 1120 on, then 1180 in the next period.
    for (int cycle = 0; cycle < 2; ++cycle) {
        uint64_t t = base;
        for (const auto& [count, interval] : p.TABLE)
            for (uint32_t c = 0; c < count; ++c) {
                if (t > after)
                    return t > 0xFFFFFFFFull ? 0 : uint32_t(t);
                t += std::max<uint32_t>(interval, 1);
            }
        if (!repeat)
            return 0;
        base += period;
    }
    return 0;
}

// List order decides, not the earliest time: the first program with a time left in its window
// wins, even if a later one overlaps it. doneAt collects the latest end passed over on the way.
TVLSimProbeRecorder::TNext TVLSimProbeRecorder::FindNext(const TVLSimProbeState& s, uint32_t after) const
{
    TNext r;
    if (s.CTRL.empty()) {
        // Programs cleared while recording: the probe waits for the next program.
        r.Kind = TNext::Idle;
        return r;
    }
    uint32_t doneAt = after;
    for (int i = 0; i < int(s.CTRL.size()); ++i) {
        uint32_t begin, end;
        if (!Window(s, i, begin, end) || end <= after)
            continue;
        const TVLSimProgram& p = s.CTRL[size_t(i)];
        uint64_t t = 0;
        switch (p.iType) {
        case PBDB_OPT_DELTA: {
            if (p.DELTA == 0)
                continue;
            // The anchor stays at Start even when the recording began later. With Start 1000,
            // DELTA 10, iRecStart and after both 1025, the next time is 1030, not 1035.
            const uint64_t anchor = p.Start != 0 ? p.Start : begin;
            const uint64_t from = std::max<uint64_t>(uint64_t(after) + 1, begin);
            t = from <= anchor ? anchor : anchor + ((from - anchor + p.DELTA - 1) / p.DELTA) * p.DELTA;
            break;
        }
        case PBDB_OPT_TABLE:
            t = TableNext(p, begin, std::max(after, begin > 0 ? begin - 1 : 0));
            if (t == 0)
                continue;  // the table has run out
            break;
        case PBDB_OPT_EVENT: {
            const uint64_t step = std::max<uint32_t>(p.DeltaMin, 1);
            const uint64_t from = std::max<uint64_t>(uint64_t(after) + 1, begin);
            t = begin + ((from - begin + step - 1) / step) * step;
            break;
        }
        default:  // trigger programs take records only on request
            // An open trigger program keeps the recording waiting for good, so later programs are
            // not looked at. One with an end only delays Done until that end.
            if (end >= OPEN_END) {
                r.Kind = TNext::Idle;
                r.iProg = i;
                return r;
            }
            doneAt = std::max(doneAt, end);
            continue;
        }
        // With no time left before its end, the program still holds the recording open until then:
        // from 1000 with DELTA 300 and Stop 2000, the last record is at 1900 and Done comes at
        // 2000.
        if (t <= end) {
            r.Kind = TNext::Sample;
            r.iProg = i;
            r.iTime = uint32_t(t);
            return r;
        }
        doneAt = std::max(doneAt, end);
    }
    r.Kind = TNext::Done;
    r.iTime = doneAt;
    return r;
}

void TVLSimProbeRecorder::Begin(TVLSimProbeState& s, TVLSimProbeMemory& m, uint32_t at)
{
    s.iRecStatus = PBDB_REC_RUNNING;
    s.iRecStart = at;
    s.iStartAt = 0;
    fLast = VLSimLog138(m, s, at, s.iRecUser, ACTION_ID_START);
    fProg = -1;
    fLoggedProg = -1;
    // fEvLastTime needs no reset, as it is only read once fEvLastDigits is 0 or more.
    fEvLastDigits = -1;
}

void TVLSimProbeRecorder::Finish(TVLSimProbeState& s, TVLSimProbeMemory& m, uint32_t at)
{
    s.iRecStatus = PBDB_REC_DONE;
    fLast = VLSimLog138(m, s, at, s.iRecUser, ACTION_ID_STOP);
}

void TVLSimProbeRecorder::Start(TVLSimProbeState& s, TVLSimProbeMemory& m, uint32_t at)
{
    const uint32_t now = s.iClock;
    if (s.iRecStatus == PBDB_REC_SUSPENDED && s.iRecStart != 0) {
        s.iRecStatus = PBDB_REC_RUNNING;
        // Raising fLast to the time of the resume entry keeps the pause empty: samples that fell
        // due during it are not made up.
        fLast = std::max(fLast, VLSimLog138(m, s, now, s.iRecUser, ACTION_ID_START));
        return;
    }
    if (at > now) {
        s.iRecStatus = PBDB_REC_WAITING;
        s.iStartAt = at;
        return;
    }
    Begin(s, m, now);
}

void TVLSimProbeRecorder::Suspend(TVLSimProbeState& s, TVLSimProbeMemory& m)
{
    s.iRecStatus = PBDB_REC_SUSPENDED;
    fLast = std::max(fLast, VLSimLog138(m, s, s.iClock, s.iRecUser, ACTION_ID_SUSPEND));
}

void TVLSimProbeRecorder::ProgramsChanged(const TVLSimProbeState& s)
{
    fLast = std::max(fLast, s.iClock);
    fProg = -1;
    fLoggedProg = -1;
}

bool TVLSimProbeRecorder::Trigger(TVLSimProbeState& s, TVLSimProbeMemory& m)
{
    if (s.iRecStatus != PBDB_REC_RUNNING || s.RecSize() == 0)
        return false;
    const uint32_t t = std::max(s.iClock, m.LastTime() + 1);
    if (m.AppendRecord(t, s.RecordValues(t), Overwrite(s)) != TVLSimProbeMemory::EAppend::Stored)
        return false;
    fLast = std::max(fLast, t);
    CheckAlarms(s, m, t);
    return true;
}

void TVLSimProbeRecorder::TakeSample(TVLSimProbeState& s, TVLSimProbeMemory& m, const TNext& n)
{
    const TVLSimProgram& p = s.CTRL[size_t(n.iProg)];
    if (n.iProg != fLoggedProg) {
        fLoggedProg = n.iProg;
        uint32_t begin = n.iTime, end = n.iTime;
        Window(s, n.iProg, begin, end);
        // At the recording start there is no earlier second to use, and the start entry already
        // holds this one, so the program entry moves on. With DELTA 1 it then occupies the first
        // grid second, and that record is dropped as TimeTaken.
        const uint32_t stamp = begin > s.iRecStart ? begin - 1 : begin;
        switch (p.iType) {
        case PBDB_OPT_DELTA:
            VLSimLog139(m, s, stamp, p.iUser, ACTION_ID_DELTA, int32_t(begin),
                        s.UseDelta32() ? (p.DELTA | 0x80000000u) : PackDelta(p.DELTA));
            break;
        case PBDB_OPT_TABLE: VLSimLog139(m, s, stamp, p.iUser, ACTION_ID_TABLE, int32_t(begin), 0); break;
        case PBDB_OPT_EVENT: VLSimLog139(m, s, stamp, p.iUser, ACTION_ID_EVENT, int32_t(begin), 0); break;
        default: break;
        }
    }
    if (n.iProg != fProg) {
        fProg = n.iProg;
        fEvLastDigits = -1;
    }
    if (p.iType == PBDB_OPT_EVENT && p.iRefChn < s.SEN.size()) {
        const int64_t d = s.SEN[p.iRefChn].DigitsAt(n.iTime, p.iRefChn);
        // The reference is the last due value, not the last one looked at, so slow drift adds up.
        // From 1000 with DeltaVal 50, 1049 is passed over and 1050 or 950 is due; without a
        // change, DeltaMax seconds make it due.
        const bool due = fEvLastDigits < 0 || std::llabs(d - fEvLastDigits) >= std::llabs(int64_t(p.DeltaVal)) ||
                         n.iTime - fEvLastTime >= std::max<uint32_t>(p.DeltaMax, 1);
        if (!due)
            return;
        fEvLastDigits = d;
        fEvLastTime = n.iTime;
    }
    switch (m.AppendRecord(n.iTime, s.RecordValues(n.iTime), Overwrite(s))) {
    case TVLSimProbeMemory::EAppend::Stored: CheckAlarms(s, m, n.iTime); break;
    case TVLSimProbeMemory::EAppend::TimeTaken: break;
    case TVLSimProbeMemory::EAppend::Full: Finish(s, m, n.iTime); break;
    }
}

void TVLSimProbeRecorder::CheckAlarms(TVLSimProbeState& s, TVLSimProbeMemory& m, uint32_t t)
{
    if (!s.HasAlarmOption())
        return;
    for (int i = 0; i < int(s.SEN.size()); ++i) {
        TVLSimChannel& c = s.SEN[size_t(i)];
        TVLSimAlarm& a = c.ALARM;
        const double v = c.BaseValue(c.DigitsAt(t, i));
        uint8_t raised = 0;
        // Both option bits of a limit must be set, and a value equal to the limit raises nothing.
        // An active bit blocks further entries for that limit until it is cleared elsewhere.
        if ((a.iOptions & 0x05) == 0x05 && v < a.iLow && !(a.iActive & 0x10))
            raised |= 0x10;
        if ((a.iOptions & 0x0A) == 0x0A && v > a.iHigh && !(a.iActive & 0x20))
            raised |= 0x20;
        if (!raised)
            continue;
        a.iActive |= raised;
        a.iStatusTime = t;
        VLSimLog139(m, s, t, s.iRecUser, ACTION_ID_ALARM, i, a.StatusByte());
    }
}

void TVLSimProbeRecorder::AdvanceTo(TVLSimProbeState& s, TVLSimProbeMemory& m, uint32_t t)
{
    if (s.iRecStatus == PBDB_REC_WAITING && s.iStartAt <= t)
        Begin(s, m, s.iStartAt);
    // A circular memory overwritten many times over by a long jump of the clock only
    // keeps what came last: skip ahead instead of taking every record on the way.
    const uint64_t fits = m.Capacity() / uint32_t(s.RecSize() + 4) + 1;
    uint64_t taken = 0;
    uint32_t prev = fLast;
    uint32_t spacing = 1;
    while (s.iRecStatus == PBDB_REC_RUNNING) {
        if (Overwrite(s) && ++taken > 2 * fits) {
            // The last gap between samples estimates the time span worth keeping. With fits 1000
            // and spacing 10, keep is 10010 s, and the jump happens only if more than 20020 s
            // remain. The grid survives, since FindNext computes from the anchors.
            const uint64_t keep = (fits + 1) * spacing;
            if (t > fLast && t - fLast > 2 * keep)
                fLast = uint32_t(t - keep);
            taken = 0;
        }
        const TNext n = FindNext(s, fLast);
        if (n.Kind == TNext::Idle)
            break;
        if (n.Kind == TNext::Done) {
            if (n.iTime <= t)
                Finish(s, m, n.iTime);
            break;
        }
        if (n.iTime > t)
            break;
        TakeSample(s, m, n);
        spacing = std::max<uint32_t>(1, n.iTime - prev);
        prev = n.iTime;
        // Needed even when TakeSample stored nothing, or FindNext would return the same time
        // forever. The maximum keeps a later time that Finish may have set.
        fLast = std::max(fLast, n.iTime);
    }
    s.iClock = t;
}

uint32_t TVLSimProbeRecorder::NextSampleTime(const TVLSimProbeState& s) const
{
    if (s.iRecStatus == PBDB_REC_WAITING)
        return s.iStartAt;
    if (s.iRecStatus != PBDB_REC_RUNNING)
        return 0;
    const TNext n = FindNext(s, std::max(fLast, s.iClock));
    return n.Kind == TNext::Sample ? n.iTime : 0;
}

}  // namespace VLSimProbe
