// Scripted faults of the simulated logger.
#include "LoggerSimFaults.h"

#include "LoggerSimDecl.h"

namespace LoggerSim {

namespace {

// Keeps the scripted faults and decides which of them strike a request, and maps fault kinds to
// their script names and back through one table. Strike filters by command, then moves the
// counters stored in each fault, so its result depends on the requests seen before.
struct TKindName {
    TFaultKind Kind;
    const char* Name;
};

constexpr TKindName KIND_NAMES[] = {
    {TFaultKind::Drop, "drop"},
    {TFaultKind::Delay, "delay"},
    {TFaultKind::Nak, "nak"},
    {TFaultKind::Segments, "segments"},
    {TFaultKind::CloseMidReply, "close"},
    {TFaultKind::CutFrame, "cut"},
    {TFaultKind::Truncate, "truncate"},
    {TFaultKind::ShortRecord, "short-record"},
    {TFaultKind::PartialRecord, "partial-record"},
    {TFaultKind::BadChecksum, "bad-checksum"},
    {TFaultKind::Trailing, "trailing"},
};

bool RecordKind(TFaultKind AKind)
{
    return AKind == TFaultKind::ShortRecord || AKind == TFaultKind::PartialRecord;
}

}  // namespace

const char* FaultKindName(TFaultKind AKind)
{
    for (const TKindName& k : KIND_NAMES)
        if (k.Kind == AKind)
            return k.Name;
    return "?";
}

bool FaultKindByName(const QByteArray& AName, TFaultKind& AKind)
{
    for (const TKindName& k : KIND_NAMES)
        if (AName == k.Name) {
            // AKind is written only on a match; an unknown name leaves the caller's value as it
            // was.
            AKind = k.Kind;
            return true;
        }
    return false;
}

bool IsRecordReply(uint8_t ACommand)
{
    return ACommand == WDCB_DATA_DTA_READ || ACommand == WDCB_DATA_DTA_READ_NEXT || ACommand == WDCB_DATA_LOG_READ ||
           ACommand == WDCB_DATA_LOG_READ_NEXT;
}

std::vector<TFault> TFaultList::Strike(uint8_t ACommand)
{
    std::vector<TFault> hits;
    for (TFault& f : fFaults) {
        if (f.Command >= 0 && f.Command != ACommand)
            continue;
        // A record fault set for every command passes over other requests without counting them,
        // so they use up none of its Skip.
        if (RecordKind(f.Kind) && !IsRecordReply(ACommand))
            continue;
        // Counting comes before the test. With Skip 1 and Times 2, the first match passes, the
        // second and third are struck, and the fourth passes again.
        ++f.Seen;
        if (f.Seen <= f.Skip || (f.Times >= 0 && f.Hits >= f.Times))
            continue;
        ++f.Hits;
        hits.push_back(f);
    }
    return hits;
}

int TFaultList::Pending() const
{
    int n = 0;
    // A fault still in its skip phase counts as pending too.
    for (const TFault& f : fFaults)
        if (f.Times < 0 || f.Hits < f.Times)
            ++n;
    return n;
}

}  // namespace LoggerSim
