// Scripted faults of the simulated logger. A fault names what goes wrong, for which
// command (or every command), after how many matching requests it strikes and how
// often. Several faults may strike one request: a NAK and a delay, for example.
#pragma once

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <vector>

namespace LoggerSim {

enum class TFaultKind : uint8_t {
    Drop,           // no answer at all
    Delay,          // the answer waits Arg virtual milliseconds
    Nak,            // NAK instead of the answer
    Segments,       // the answer goes out in pieces of Arg bytes (1: byte by byte), Pace ms apart
    CloseMidReply,  // the first Arg bytes of the answer (0: half), then the connection closes
    CutFrame,       // the first Arg bytes of the answer (0: half), then nothing more
    Truncate,       // the payload is cut to Arg bytes; the frame around it stays valid
    ShortRecord,    // a data or event-log reply shorter than one record
    PartialRecord,  // a data or event-log reply ending in part of one more record
    BadChecksum,    // the checksum byte is wrong
    Trailing,       // Arg stray bytes (0: one) of value 0 follow the answer
};

struct TFault {
    TFaultKind Kind = TFaultKind::Nak;
    int Command = -1;  // -1: every command (record faults: every data and event-log read)
    int Skip = 0;      // matching requests that pass untouched first
    int Times = 1;     // requests it strikes; -1: every one after the skipped ones
    int Arg = 0;
    int Pace = 0;      // Segments: virtual milliseconds between pieces (0: as fast as possible)

    // Bookkeeping of the simulator.
    int Seen = 0;
    int Hits = 0;
};

const char* FaultKindName(TFaultKind AKind);
// "nak", "delay", ... back to the kind; false for an unknown name.
bool FaultKindByName(const QByteArray& AName, TFaultKind& AKind);

// True for the replies that carry whole records (data and event-log reads).
bool IsRecordReply(uint8_t ACommand);

class TFaultList {
public:
    void Add(const TFault& AFault) { fFaults.push_back(AFault); }
    void Clear() { fFaults.clear(); }
    // The faults that strike this request; counts it against every matching fault.
    std::vector<TFault> Strike(uint8_t ACommand);
    const std::vector<TFault>& Faults() const { return fFaults; }
    // Faults that still have strikes left.
    int Pending() const;

private:
    std::vector<TFault> fFaults;
};

}  // namespace LoggerSim
