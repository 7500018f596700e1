/*
 * Keeps records and log entries in one deque with rising times and builds their reply and file
 * bytes. Both append methods set the new entry against the last one, make room and then add it;
 * the binary search in FirstAtOrAfter relies on that order. fUsed and fRecords mirror the deque,
 * so a change to it must adjust them too.
 */
#include "VLSimProbeMemory.h"

#include <algorithm>

#include "VLSimFrame.h"

namespace VLSimProbe {

using namespace VLSim;

QByteArray TVLSimEntry::BodyBytes() const
{
    return QByteArray(reinterpret_cast<const char*>(Body.data()), iLen);
}

// The time takes bytes 0 to 3, so Body starts at offset 4; LogFileItem reads by these offsets.
QByteArray TVLSimEntry::ReplyPayload() const
{
    QByteArray p;
    PutU32(p, 0, iTime);
    p.append(BodyBytes());
    return p;
}

QByteArray TVLSimEntry::DataRecord() const
{
    return ReplyPayload();
}

QByteArray TVLSimEntry::LogFileItem(bool delta32) const
{
    QByteArray item(32, '\0');
    if (IsRecord())
        return item;
    const QByteArray p = ReplyPayload();
    PutU32(item, 0, GetU32(p, 0));
    PutU16(item, 4, GetU16(p, 4));
    // Command bytes 138 to 142 become forms 0 to 4, so 139 gives 1.
    item[6] = char(iKind - 138);
    auto copy = [&](int from, int len, int to) {
        for (int i = 0; i < len; ++i)
            item[to + i] = char(GetU8(p, from + i));
    };
    switch (iKind) {
    case 138: copy(6, 2, 7); break;
    case 139:
        copy(6, 2, 7);
        copy(8, 4, 9);
        // The 32-bit field loses its top bit; the 16-bit one is widened to the same four bytes, 13
        // to 16.
        PutU32(item, 13, delta32 ? (GetU32(p, 12) & 0x7FFFFFFF) : GetU16(p, 12));
        break;
    case 140: copy(6, 25, 7); break;
    case 141:
        copy(6, 1, 7);
        copy(8, 1, 9);
        copy(9, 1, 10);
        copy(10, 4, 11);
        break;
    case 142:
        copy(6, 2, 7);
        copy(8, 16, 9);
        break;
    default: break;
    }
    return item.left(32);
}

void TVLSimProbeMemory::Clear()
{
    fEntries.clear();
    fUsed = 0;
    fRecords = 0;
}

bool TVLSimProbeMemory::MakeRoom(uint32_t bytes, bool overwrite)
{
    // With overwrite, an entry larger than the whole capacity empties the list and still gets
    // false.
    while (fUsed + bytes > fCapacity) {
        if (!overwrite || fEntries.empty())
            return false;
        const TVLSimEntry& e = fEntries.front();
        // Both totals are adjusted before pop_front, which ends the life of e.
        fUsed -= Cost(e);
        fRecords -= e.IsRecord() ? 1 : 0;
        fEntries.pop_front();
    }
    return true;
}

TVLSimProbeMemory::EAppend TVLSimProbeMemory::AppendRecord(uint32_t t, const QByteArray& values, bool overwrite)
{
    // Tested before MakeRoom, so a record refused for its time drops no old entries.
    if (!fEntries.empty() && t <= fEntries.back().iTime)
        return EAppend::TimeTaken;
    TVLSimEntry e;
    e.iTime = t;
    e.iKind = 0;
    e.iLen = uint8_t(std::min<int>(int(values.size()), int(e.Body.size())));
    std::copy_n(values.constData(), e.iLen, reinterpret_cast<char*>(e.Body.data()));
    if (!MakeRoom(Cost(e), overwrite))
        return EAppend::Full;
    fUsed += Cost(e);
    ++fRecords;
    fEntries.push_back(e);
    return EAppend::Stored;
}

uint32_t TVLSimProbeMemory::AppendLog(uint32_t now, uint8_t kind, const QByteArray& body, bool overwrite)
{
    TVLSimEntry e;
    // With the last entry at 105, now=100 is stamped 106 and now=110 stays 110.
    e.iTime = fEntries.empty() ? now : std::max(now, fEntries.back().iTime + 1);
    e.iKind = kind;
    e.iLen = uint8_t(std::min<int>(int(body.size()), int(e.Body.size())));
    std::copy_n(body.constData(), e.iLen, reinterpret_cast<char*>(e.Body.data()));
    // The result is ignored because the entry is stored regardless; without overwrite fUsed can
    // therefore pass fCapacity.
    MakeRoom(Cost(e), overwrite);
    fUsed += Cost(e);
    fEntries.push_back(e);
    return e.iTime;
}

size_t TVLSimProbeMemory::FirstAtOrAfter(uint32_t t) const
{
    // With times 10, 20 and 30, t=11 gives index 1 and t=31 gives 3.
    auto it = std::lower_bound(fEntries.begin(), fEntries.end(), t,
                               [](const TVLSimEntry& e, uint32_t v) { return e.iTime < v; });
    return size_t(it - fEntries.begin());
}

int TVLSimProbeMemory::NumLogEntriesOfKind(uint8_t kind) const
{
    return int(std::count_if(fEntries.begin(), fEntries.end(), [kind](const TVLSimEntry& e) { return e.iKind == kind; }));
}

uint32_t TVLSimProbeMemory::FirstRecordTime() const
{
    for (const TVLSimEntry& e : fEntries)
        if (e.IsRecord())
            return e.iTime;
    return 0;
}

uint32_t TVLSimProbeMemory::LastRecordTime() const
{
    for (auto it = fEntries.rbegin(); it != fEntries.rend(); ++it)
        if (it->IsRecord())
            return it->iTime;
    return 0;
}

int TVLSimProbeMemory::FreeRecords(int recSizeWithT) const
{
    // Also guards the unsigned subtraction below, which would wrap once log entries have taken
    // fUsed past fCapacity.
    if (recSizeWithT <= 0 || fUsed >= fCapacity)
        return 0;
    return int((fCapacity - fUsed) / uint32_t(recSizeWithT));
}

}  // namespace VLSimProbe
