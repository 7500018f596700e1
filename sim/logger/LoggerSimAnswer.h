// What the simulated logger answers to one request: a data packet with the request's
// command byte, a single ACK or NAK byte, or nothing at all.
#pragma once

#include <QByteArray>
#include <cstdint>

namespace LoggerSim {

struct TAnswer {
    enum class TKind : uint8_t { Packet, Ack, Nak, None };
    TKind Kind = TKind::Nak;
    uint8_t Command = 0;
    QByteArray Payload;

    static TAnswer Packet(uint8_t ACommand, const QByteArray& APayload)
    {
        return TAnswer{TKind::Packet, ACommand, APayload};
    }
    static TAnswer Ack() { return TAnswer{TKind::Ack, 0, {}}; }
    static TAnswer Nak() { return TAnswer{TKind::Nak, 0, {}}; }
    static TAnswer AckOrNak(bool AOk) { return AOk ? Ack() : Nak(); }
};

const char* AnswerKindName(TAnswer::TKind AKind);

}  // namespace LoggerSim
