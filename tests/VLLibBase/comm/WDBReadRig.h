// Test peer of the recording, read-out and download actions: a scripted line that
// keeps every request the action sends, a manual timer, and replies fed straight into
// the form's detector, so that a test plays the logger one answer at a time.
#pragma once

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <vector>

#include "VLAction.h"
#include "VLActionTimer.h"
#include "VLDeviceLink.h"
#include "VLPkt.h"
#include "VLTransport.h"

namespace wdbread {

// One request as the action sent it.
struct TSent {
    uint8_t Command = 0;
    QByteArray Payload;
};

class TScriptedLine : public TVLTransport {
public:
    int Send(const uint8_t* ABuf, int ALen) override;
    int WakeUp(const uint8_t* ABuf, int ALen) override { return ALen; }
    int WriteByte(uint8_t AByte) override { return 1; }
    QString GetConfigStr() const override { return QStringLiteral("scripted"); }

    std::vector<TSent> Sent;
};

// The repeatable dice of the random-reply tests.
class TDice {
public:
    explicit TDice(uint32_t ASeed) : fSeed(ASeed) {}
    // 0 .. An-1.
    uint32_t operator()(uint32_t An);
    // ALen random bytes.
    QByteArray Bytes(int ALen);

private:
    uint32_t fSeed;
};

// Everything a form gives its actions: the logger program's device link on the scripted line.
class TRig {
public:
    TRig();
    void Attach(TVLAction& AAction);

    // The logger's answers.
    void Reply(uint8_t ACmd, const QByteArray& APayload);
    void Ack();
    void Nak();
    // Delivers the pending tick: the pause after a stored reply (true only when the
    // armed interval is the 100 ms pause) or a time-out (any armed interval).
    bool Pause();
    bool Timeout();
    // Throws ADice(ASides): on 0, 1 or 2 the logger answers ACK, NAK or nothing until the
    // time-out (true); any other throw is left to the caller's own reply (false).
    bool RandomSignal(TDice& ADice, uint32_t ASides);

    const TSent& Last() const { return Line.Sent.back(); }
    int Requests(uint8_t ACmd) const;
    // The requests' command bytes in order.
    std::vector<int> Commands() const;

    TVLManualTimer Timer;
    TScriptedLine Line;
    TVLDeviceLink Link{Line, TVLDeviceLink::TKind::TcpIp};
};

// Little-endian helpers for payloads and expected bytes.
QByteArray LE16(uint16_t v);
QByteArray LE32(uint32_t v);
uint32_t GetLE32(const QByteArray& ABytes, int AAt);
uint16_t GetLE16(const QByteArray& ABytes, int AAt);

}  // namespace wdbread
