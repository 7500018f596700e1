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
#include "VLDetect.h"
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

// Everything a form gives its actions, wired as the logger program wires it.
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

    const TSent& Last() const { return Line.Sent.back(); }
    int Requests(uint8_t ACmd) const;
    // The requests' command bytes in order.
    std::vector<int> Commands() const;

    TVLManualTimer Timer;
    TVLPktOUT SPkt;
    TVLPktIN RPkt;
    TVLDetect Detect;
    TScriptedLine Line;
    TVLActionGroup Group;
};

// Little-endian helpers for payloads and expected bytes.
QByteArray LE16(uint16_t v);
QByteArray LE32(uint32_t v);
uint32_t GetLE32(const QByteArray& ABytes, int AAt);
uint16_t GetLE16(const QByteArray& ABytes, int AAt);

}  // namespace wdbread
