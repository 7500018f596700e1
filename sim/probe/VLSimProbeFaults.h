// Scripted faults of the simulated probe: rules that change its next replies (all of
// them, or those to one command) in the ways a real line and a real probe go wrong,
// and the wire form of a reply once the rules are applied.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <optional>
#include <vector>

#include "VLSimProbeCommands.h"

namespace VLSimProbe {

enum class EFault {
    IgnoreRequest,     // the probe does not hear the request (nothing changes, no reply)
    DropReply,         // the request is carried out, the reply is lost on the line
    Delay,             // the reply comes iParam ms late (default 25000, past every time-out)
    Nak,               // the request is refused with NAK and not carried out
    AckInsteadOfData,  // a data reply is replaced by ACK
    BadChecksum,       // the checksum byte is wrong (still 0x80 or above)
    ZeroChecksum,      // the checksum byte is 0 (receivers take that untested)
    WrongEtx,          // the end byte is iParam (default 0x04) instead of 0x03
    Truncate,          // only the first iParam bytes are sent (default half the frame)
    Split,             // the frame goes out in pieces of iParam bytes (default a third) with iGapMs pauses
    Trailing,          // Bytes (default FF) follow the reply
    OtherSerialID,     // the header carries serial id iParam (default the probe's + 1)
    OtherCommand,      // the reply carries command byte iParam (default the request's + 1)
    Relabel,           // a data reply says packed where it is unpacked, or the other way round (checksum kept valid)
};

QString FaultName(EFault kind);

struct TVLSimFault
{
    EFault Kind = EFault::DropReply;
    int iCommand = -1;  // only replies to this request command; -1 every request
    int iCount = 1;     // replies it changes; -1 without end
    int iSkip = 0;      // matching replies that pass unchanged first
    int iParam = -1;    // see EFault; -1 the default
    int iGapMs = 50;    // Split: pause before every piece after the first
    QByteArray Bytes;   // Trailing: the extra bytes

    static TVLSimFault Make(EFault kind, int command = -1, int count = 1)
    {
        TVLSimFault f;
        f.Kind = kind;
        f.iCommand = command;
        f.iCount = count;
        return f;
    }
};

// The rules in force. A rule is used up only by replies it can change: frame faults by
// data frames, the others by every reply; IgnoreRequest and Nak are decided before the
// request is carried out.
class TVLSimFaultScript
{
public:
    void Add(const TVLSimFault& f) { fRules.push_back(f); }
    void Clear() { fRules.clear(); }
    const std::vector<TVLSimFault>& Rules() const { return fRules; }
    // Rules with replies left to change.
    int Pending() const;

    // Before the request is carried out: IgnoreRequest and Nak rules for it.
    std::vector<TVLSimFault> TakeBefore(uint8_t command);
    // After: every other rule that can change a reply of this kind (and command byte).
    std::vector<TVLSimFault> TakeAfter(uint8_t command, TVLSimReply::EKind kind, int replyCommand = -1);

private:
    std::vector<TVLSimFault> Take(uint8_t command, bool before, TVLSimReply::EKind kind, int replyCommand);
    std::vector<TVLSimFault> fRules;
};

// A reply as it goes on the wire: pieces of bytes, each after a pause, sent after a delay.
struct TVLSimWire
{
    struct TPiece
    {
        int iPauseMs = 0;
        QByteArray Bytes;
    };
    std::vector<TPiece> Pieces;
    int iDelayMs = 0;      // on top of the probe's normal latency
    bool bDropped = false;
    QStringList Applied;   // names of the faults that changed it
    int Size() const;
};

// A rule from its text form: KIND[:cmd=N][:count=N][:skip=N][:param=N][:gap=MS][:bytes=HEX],
// KIND one of the names of FaultName (ignore, drop, delay, nak, ack, badsum, zerosum,
// etx, truncate, split, trailing, serial, command, relabel); numbers decimal or 0x hex.
std::optional<TVLSimFault> VLSimProbe_ParseFault(const QString& text, QString* error = nullptr);

// Frames (or ACK/NAK-s) the reply with the probe's type and serial id and applies the faults.
TVLSimWire VLSimProbe_WireReply(const TVLSimReply& reply, uint8_t typeID, uint16_t serialID, uint8_t requestCommand,
                                const std::vector<TVLSimFault>& faults);

}  // namespace VLSimProbe
