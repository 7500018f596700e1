// What the simulated logger was asked: every request with its command, payload, the
// virtual time it arrived and how it was answered, for tests to check what the
// product sent and in which order.
#pragma once

#include <QByteArray>
#include <QString>
#include <array>
#include <cstdint>
#include <deque>
#include <vector>

#include "LoggerSimAnswer.h"

namespace LoggerSim {

struct TRequest {
    uint64_t Seq = 0;            // 1, 2, ... over the simulator's life
    int Connection = 0;          // 1 for the first accepted connection, ...; 0 in-process
    bool Valid = true;           // false: broken frame (answered with NAK)
    uint8_t Command = 0;
    QByteArray Payload;          // empty and Redacted for requests that carry a secret
    bool Redacted = false;
    int64_t ClockMs = 0;         // virtual clock when it arrived
    uint32_t LoggerTime = 0;     // the logger's clock then
    TAnswer::TKind Answer = TAnswer::TKind::None;
    int AnswerSize = 0;          // payload bytes of a packet answer
    QString Faults;              // the faults that struck it, blank-separated
};

class TRequestLog {
public:
    // Keeps at most this many entries (the oldest go first); counts keep everything.
    static constexpr size_t MAX_ENTRIES = 100000;

    // Stores the entry with the next sequence number and returns that number.
    uint64_t Add(TRequest ARequest);
    std::vector<TRequest> Entries() const { return {fEntries.begin(), fEntries.end()}; }
    // Requests of one command since the last Clear; -1 counts every request.
    int Count(int ACommand = -1) const;
    void Clear();
    uint64_t LastSeq() const { return fSeq; }

private:
    std::deque<TRequest> fEntries;
    std::array<int, 256> fCounts{};
    int fTotal = 0;
    uint64_t fSeq = 0;
};

// Requests whose payload is a secret (the modem settings with their PIN).
bool IsSecretRequest(uint8_t ACommand);

}  // namespace LoggerSim
