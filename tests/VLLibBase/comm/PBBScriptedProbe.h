// A probe on a scripted line for the unit tests of the probe actions: every request
// the action sends is decoded and answered from a table of reply payloads (one per
// command, or per command and channel byte), which a test changes to disturb one
// step. The bench holds the form's packets, detector, manual timer and action group
// and runs an action until it ends, delivering each answer after the step that sent
// the request has returned, as a real line does.
#pragma once

#include <QByteArray>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "VLAction.h"
#include "VLActionTimer.h"
#include "VLDeviceLink.h"
#include "VLPkt.h"
#include "VLTransport.h"

// How the probe answers one request.
struct TPBBReply {
    enum class Kind { Data, Ack, Nak, Silent, Raw };
    Kind kind = Kind::Data;
    QByteArray payload;
    int cmd = -1;     // the command byte of the answer; -1: that of the request
    int serial = -1;  // -1: the probe's serial id
    QByteArray raw;   // Kind::Raw: these bytes as they are

    static TPBBReply Data(const QByteArray& p) { return {Kind::Data, p, -1, -1, {}}; }
    static TPBBReply Ack() { return {Kind::Ack, {}, -1, -1, {}}; }
    static TPBBReply Nak() { return {Kind::Nak, {}, -1, -1, {}}; }
    static TPBBReply Silent() { return {Kind::Silent, {}, -1, -1, {}}; }
    static TPBBReply Raw(const QByteArray& r) { return {Kind::Raw, {}, -1, -1, r}; }
};

// Little-endian payload writer for the reply tables.
class TPBBPayload {
public:
    explicit TPBBPayload(int size = 0) : fBytes(size, '\0') {}
    TPBBPayload& U8(int pos, uint32_t v);
    TPBBPayload& U16(int pos, uint32_t v);
    TPBBPayload& U32(int pos, uint32_t v);
    TPBBPayload& Text(int pos, int len, const QByteArray& text);
    QByteArray Bytes() const { return fBytes; }
    operator QByteArray() const { return fBytes; }

private:
    void Grow(int end);
    QByteArray fBytes;
};

class TPBBScriptedLine : public TVLTransport {
public:
    struct Request {
        uint8_t cmd;
        QByteArray payload;
    };

    uint8_t TypeID = 9;
    uint16_t Serial = 4711;
    // Answers by command, and by command and first payload byte (the channel or the
    // program) where a request carries one; the second wins.
    std::map<int, TPBBReply> Replies;
    std::map<std::pair<int, int>, TPBBReply> ChannelReplies;
    // Once only: the next request with this command gets this answer, then the table's.
    std::map<int, std::vector<TPBBReply>> Once;

    std::vector<Request> Requests;
    std::vector<std::string> Log;  // "wakeup 100", "baud 115200", "send 10", ...
    QByteArray Pending;            // the answer waiting for delivery
    int Baud = 9600;
    // Called after every wake-up burst (a test may put a late answer on the line there).
    std::function<void()> OnWakeUp;

    int Send(const uint8_t* ABuf, int ALen) override;
    int WakeUp(const uint8_t* ABuf, int ALen) override;
    int WriteByte(uint8_t AByte) override;
    int BaudRate() const override { return Baud; }
    void SetBaudRate(int ABitsPerSecond) override;
    int BaudRateOfIndex(int AIndex) const override;
    QString GetConfigStr() const override { return QStringLiteral("pts,%1,8,N,1").arg(Baud); }

    // The commands of the requests, in order, as decimal numbers "0 12 16 ...".
    std::string Commands() const;
    // Frames an answer the way the probe would.
    QByteArray Frame(uint8_t cmd, const QByteArray& payload, uint16_t serial) const;

private:
    TPBBReply Answer(const Request& r);
};

// The form around one action: the device link on the scripted line, with a manual timer.
class TPBBBench {
public:
    TPBBBench();
    ~TPBBBench();

    void Wire(TVLAction& AAction);
    // Runs until the action ends; false when it waits with neither an answer nor an
    // armed timer (it would hang) or runs past AMaxEvents.
    bool Run(TVLAction& AAction, int AMaxEvents = 2000);

    TVLManualTimer Timer;
    TPBBScriptedLine Line;
    TVLDeviceLink Link{Line, TVLDeviceLink::TKind::Serial};
    std::vector<std::string> Results;  // "ok 80", "error 9", "reset 9 2", "event 2 status"
};

// A VLP10 probe (type 9, firmware 9100: it can switch speed; alarm option) with serial
// id 4711, a running recording of one interval program, and two channels: pressure
// and temperature, with display, calculation, site, memory and alarm settings.
void PBB_TwoChannelProbe(TPBBScriptedLine& L);
// The alarm records of both channels as the all-channel requests answer them.
QByteArray PBB_AllAlarms();
QByteArray PBB_AllAlarmStates();
