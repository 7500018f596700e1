// The data memory of the simulated probe: measurement records and event-log entries
// in one list ordered by time, the way a read-out walks it (each request asks "from
// time t on", each reply answers the first entry at or after t).
//
// Every entry has its own second: a time-walking read-out moves on to the second after
// the entry it got, so two entries sharing a second could never both be read. Log
// entries are therefore stamped at the first free second (now, or one past the last
// entry), and a record whose second is already taken is not stored (the recorder
// skips that point of its grid).
#pragma once

#include <QByteArray>
#include <array>
#include <cstdint>
#include <deque>

namespace VLSimProbe {

struct TVLSimEntry
{
    uint32_t iTime = 0;
    uint8_t iKind = 0;           // 0: record; 138..142: log entry, answered with that command byte
    uint8_t iLen = 0;            // bytes used in Body
    std::array<uint8_t, 32> Body{};  // record: its value bytes; log entry: its reply payload after the time

    bool IsRecord() const { return iKind == 0; }
    QByteArray BodyBytes() const;
    // Log entry: the payload of its reply (time, then Body).
    QByteArray ReplyPayload() const;
    // Record: the record as the product's data file holds it (u32 time, then the values).
    QByteArray DataRecord() const;
    // Log entry: the 32-byte event-log item the product's read-out builds from the reply
    // (zero-filled, time, user, form 0..4, then the form's fields). delta32 selects the
    // 32-bit interval field of the extended action entry.
    QByteArray LogFileItem(bool delta32) const;
};

class TVLSimProbeMemory
{
public:
    // Bytes a log entry takes of the data memory.
    static constexpr uint32_t LOG_ENTRY_BYTES = 16;

    enum class EAppend { Stored, TimeTaken, Full };

    void Clear();
    void SetCapacity(uint32_t bytes) { fCapacity = bytes; }
    uint32_t Capacity() const { return fCapacity; }
    uint32_t UsedBytes() const { return fUsed; }

    // Stores a record at t. t must lie after the last entry (TimeTaken otherwise). A full
    // memory makes room by dropping its oldest entries when overwrite is set, else Full.
    EAppend AppendRecord(uint32_t t, const QByteArray& values, bool overwrite);
    // Stores a log entry at the first free second from now on and returns that time.
    // Log entries are always stored; with overwrite the oldest entries make room.
    uint32_t AppendLog(uint32_t now, uint8_t kind, const QByteArray& body, bool overwrite);

    const std::deque<TVLSimEntry>& Entries() const { return fEntries; }
    // Index of the first entry whose time is t or later (Entries().size() if none).
    size_t FirstAtOrAfter(uint32_t t) const;
    uint32_t LastTime() const { return fEntries.empty() ? 0 : fEntries.back().iTime; }

    int NumRecords() const { return fRecords; }
    int NumLogEntries() const { return int(fEntries.size()) - fRecords; }
    int NumLogEntriesOfKind(uint8_t kind) const;
    uint32_t FirstRecordTime() const;
    uint32_t LastRecordTime() const;
    // Records of recSizeWithT bytes that still fit.
    int FreeRecords(int recSizeWithT) const;

private:
    bool MakeRoom(uint32_t bytes, bool overwrite);
    uint32_t Cost(const TVLSimEntry& e) const { return e.IsRecord() ? e.iLen + 4u : LOG_ENTRY_BYTES; }

    std::deque<TVLSimEntry> fEntries;
    uint32_t fCapacity = 1u << 20;
    uint32_t fUsed = 0;
    int fRecords = 0;
};

}  // namespace VLSimProbe
