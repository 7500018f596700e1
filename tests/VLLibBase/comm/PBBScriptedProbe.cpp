/*
 * Plays the probe's side of the protocol in memory, so that an action can be run without a port or
 * real time. A request sent by the action is parsed and logged in Send, matched to a scripted
 * reply by Answer, framed if it is data, and left in Pending. TPBBBench::Run then feeds Pending
 * back through the link, or fires the manual timer when no reply is waiting, until the action is
 * disabled. Actions have to pass through Wire first, which joins them to the link and collects
 * their outcomes as text. The payload builder and the two-channel script at the end supply the
 * replies.
 */
#include "PBBScriptedProbe.h"

#include <utility>

// ------------------------------------------------------------------- TPBBPayload

void TPBBPayload::Grow(int end)
{
    // Growth fills with zeros and the buffer is not shortened here, so fields may be set in any
    // order and skipped offsets read as 0.
    if (fBytes.size() < end)
        fBytes.resize(end, '\0');
}

TPBBPayload& TPBBPayload::U8(int pos, uint32_t v)
{
    Grow(pos + 1);
    fBytes[pos] = char(v & 0xFF);
    return *this;
}

TPBBPayload& TPBBPayload::U16(int pos, uint32_t v)
{
    // Low byte first: U16(0, 0x0102) stores 02 01. Higher bits of v are dropped by the mask in U8.
    U8(pos, v);
    return U8(pos + 1, v >> 8);
}

TPBBPayload& TPBBPayload::U32(int pos, uint32_t v)
{
    // Two little-endian halves. Negative values work through their two's complement:
    // uint32_t(-1000) is 0xFFFFFC18 and is stored as 18 FC FF FF.
    U16(pos, v);
    return U16(pos + 2, v >> 16);
}

TPBBPayload& TPBBPayload::Text(int pos, int len, const QByteArray& text)
{
    // The field has a fixed width: "Pegel" in 16 bytes gets 11 zeros after it, while a text of len
    // bytes or more is cut to len and has no terminator.
    Grow(pos + len);
    for (int i = 0; i < len; ++i)
        fBytes[pos + i] = i < text.size() ? text[i] : '\0';
    return *this;
}

// -------------------------------------------------------------- TPBBScriptedLine

QByteArray TPBBScriptedLine::Frame(uint8_t cmd, const QByteArray& payload, uint16_t serial) const
{
    auto out = std::make_unique<TVLPktOUT>();
    out->SetSTXByte(STX);
    out->SetUseChecksum(true);
    out->SetTypeID(TypeID);
    out->SetSerialID(serial);
    out->CreatePkt(uint32_t(payload.size()), false);
    out->InsertCommand(cmd);
    // The length is narrowed to 16 bits, so a payload must stay within 65535 bytes. The checksum
    // is inserted last, once command and payload are in place.
    out->InsertArray(0, uint16_t(payload.size()), payload.constData());
    out->InsertCheckSum();
    // This constructor copies the bytes, so the result outlives the packet that is freed on
    // return.
    return QByteArray(reinterpret_cast<const char*>(out->Data), qsizetype(out->iSizeMax));
}

TPBBReply TPBBScriptedLine::Answer(const Request& r)
{
    // The order of lookup is one-time replies, then replies for the command and first payload
    // byte, then replies for the command alone, and finally NAK. A queued one-time reply therefore
    // overrides the standing script for a single request.
    auto once = Once.find(r.cmd);
    if (once != Once.end() && !once->second.empty()) {
        TPBBReply a = once->second.front();
        // The reply is used up here. An emptied queue stays in the map, which is why the lookup
        // above also tests for empty().
        once->second.erase(once->second.begin());
        return a;
    }
    // A request without payload has no channel byte to look up and goes straight to the
    // command-wide replies. With payload byte 1, command 61 finds the entry {61, 1}.
    if (!r.payload.isEmpty()) {
        auto c = ChannelReplies.find({r.cmd, uint8_t(r.payload[0])});
        if (c != ChannelReplies.end())
            return c->second;
    }
    auto it = Replies.find(r.cmd);
    return it != Replies.end() ? it->second : TPBBReply::Nak();
}

int TPBBScriptedLine::Send(const uint8_t* ABuf, int ALen)
{
    auto in = std::make_unique<TVLPktIN>();
    in->SetUseChecksum(true);
    for (int i = 0; i < ALen; ++i)
        in->InsertByte(ABuf[i]);
    in->What = TVLPktType::pkData;
    // An invalid packet is still recorded and answered; the mark in Log is how a test notices it.
    const bool valid = in->IsValid();
    Request r{in->GetCommand(),
              QByteArray(reinterpret_cast<const char*>(in->Data + in->iOffset), qsizetype(in->iSizeUse))};
    Requests.push_back(r);
    Log.push_back("send " + std::to_string(r.cmd) + (valid ? "" : " invalid"));
    // The reply is just stored, replacing one not yet delivered. Delivery waits for Run, so the
    // action has returned from Send before it receives an answer.
    const TPBBReply a = Answer(r);
    switch (a.kind) {
    case TPBBReply::Kind::Data:
        // Negative cmd or serial values in the reply mean "use the request's command" and "use the
        // line's Serial"; other values let a test script a mismatched answer.
        Pending = Frame(uint8_t(a.cmd >= 0 ? a.cmd : r.cmd), a.payload, uint16_t(a.serial >= 0 ? a.serial : Serial));
        break;
    case TPBBReply::Kind::Ack:
        Pending = QByteArray(1, char(ACK));
        break;
    case TPBBReply::Kind::Nak:
        Pending = QByteArray(1, char(NAK));
        break;
    case TPBBReply::Kind::Silent:
        Pending.clear();
        break;
    case TPBBReply::Kind::Raw:
        Pending = a.raw;
        break;
    }
    return ALen;
}

int TPBBScriptedLine::WakeUp(const uint8_t*, int ALen)
{
    Log.push_back("wakeup " + std::to_string(ALen));
    if (OnWakeUp)
        OnWakeUp();
    return ALen;
}

int TPBBScriptedLine::WriteByte(uint8_t AByte)
{
    Log.push_back("byte " + std::to_string(AByte));
    return 1;
}

void TPBBScriptedLine::SetBaudRate(int ABitsPerSecond)
{
    Log.push_back("baud " + std::to_string(ABitsPerSecond));
    Baud = ABitsPerSecond;
}

int TPBBScriptedLine::BaudRateOfIndex(int AIndex) const
{
    const int rates[] = {9600, 19200, 38400, 57600, 115200};
    // Index 4 gives 115200; an index outside 0 to 4, such as -1 or 5, falls back to 9600.
    return AIndex >= 0 && AIndex < 5 ? rates[AIndex] : 9600;
}

std::string TPBBScriptedLine::Commands() const
{
    std::string s;
    for (const Request& r : Requests)
        s += (s.empty() ? "" : " ") + std::to_string(r.cmd);
    return s;
}

// --------------------------------------------------------------------- TPBBBench

TPBBBench::TPBBBench()
{
    // Sharing this timer with the link puts time-outs under the control of Run, which fires them
    // without real waiting.
    Link.SetTimer(&Timer);
}

TPBBBench::~TPBBBench() = default;

void TPBBBench::Wire(TVLAction& AAction)
{
    Link.Add(AAction);
    // The callbacks capture this bench, so it must still exist whenever the action reports. The
    // last argument is kept for resets but dropped for the other two: success at step 80 becomes
    // "ok 80".
    AAction.OnActionOK = [this](TVLAction*, int step, int) { Results.push_back("ok " + std::to_string(step)); };
    AAction.OnActionError = [this](TVLAction*, int step, int) { Results.push_back("error " + std::to_string(step)); };
    AAction.OnActionReset = [this](TVLAction*, int step, int info) {
        Results.push_back("reset " + std::to_string(step) + " " + std::to_string(info));
    };
}

bool TPBBBench::Run(TVLAction& AAction, int AMaxEvents)
{
    // Each turn handles one event, a pending reply before a time-out. AMaxEvents bounds an action
    // that would otherwise keep going, for example by repeating its request.
    for (int i = 0; i < AMaxEvents && AAction.Enabled(); ++i) {
        if (!Line.Pending.isEmpty()) {
            // Pending is emptied before Feed because handling the reply can make the action send
            // again; clearing it afterwards would discard the new reply.
            const QByteArray bytes = std::exchange(Line.Pending, QByteArray());
            Link.Feed(reinterpret_cast<const uint8_t*>(bytes.constData()), int(bytes.size()));
            continue;
        }
        // With no reply waiting and no timer to fire, nothing here can move the action on, so the
        // run fails at once.
        if (!Timer.Fire())
            return false;
    }
    return !AAction.Enabled();
}

// ------------------------------------------------------------- the test probe

namespace {

QByteArray Alarm(int ch)
{
    // Both records are 22 bytes long, the last field being four bytes at offset 18. The explicit
    // zero there for channel 1 keeps its record at full length.
    return ch == 0 ? TPBBPayload()
                         .U8(0, 0)
                         .U8(1, 34)
                         .U8(2, 0)
                         .U8(3, 0x0F)
                         .U32(4, 1000)
                         .U32(8, 5000)
                         .U8(12, 1)
                         .U8(13, 0)
                         .U32(14, 3600)
                         .U32(18, 50)
                   : TPBBPayload()
                         .U8(0, 1)
                         .U8(1, 51)
                         .U8(2, 0)
                         .U8(3, 0x05)
                         .U32(4, uint32_t(-1000))
                         .U32(8, 30000)
                         .U8(12, 0)
                         .U8(13, 0)
                         .U32(14, 0)
                         .U32(18, 0);
}

QByteArray AlarmState(int ch)
{
    // A state record takes 6 bytes: channel, one byte at offset 1 and a 32-bit value at offset 2.
    return ch == 0 ? TPBBPayload().U8(0, 0).U8(1, 0x10).U32(2, 899990000)
                   : TPBBPayload().U8(0, 1).U8(1, 0x00).U32(2, 0);
}

}  // namespace

QByteArray PBB_AllAlarms()
{
    // Records follow each other without a separator, so channel 1 starts at byte 22 of 44.
    return Alarm(0) + Alarm(1);
}

QByteArray PBB_AllAlarmStates()
{
    return AlarmState(0) + AlarmState(1);
}

void PBB_TwoChannelProbe(TPBBScriptedLine& L)
{
    using R = TPBBReply;
    // Frame reads TypeID and Serial when a reply is built, so a test may change them after this
    // setup and later frames follow.
    L.TypeID = 9;
    L.Serial = 4711;
    // Writing the zero at offset 2 matters for the length: it makes this payload three bytes
    // instead of two.
    L.Replies[0] = R::Data(TPBBPayload().U16(0, 0x0102).U8(2, 0));
    L.Replies[12] =
        R::Data(TPBBPayload().U8(1, 8).U16(2, 9100).U16(4, 0x4A21).U8(6, 0x20).U8(7, 0).U32(8, 1048576).U32(12, 4096));
    L.Replies[16] = R::Data(TPBBPayload()
                                .U8(0, 5)
                                .U8(1, 0x10)
                                .U8(2, 0x01)
                                .U8(3, 0x07)
                                .U32(4, 900000000)
                                .U8(8, 36)
                                .U8(9, 80)
                                .U16(10, 1234)
                                .U16(12, 3));
    // After a two-byte head come 24-byte channel blocks, so a field of channel 1 lies 24 above its
    // twin in channel 0: 14 and 38, or 22 and 46. The whole payload has 50 bytes, and a shifted
    // offset would move a value into a neighbouring field.
    L.Replies[32] = R::Data(TPBBPayload()
                                .U8(0, 2)
                                // channel 0: pressure in mbar, 2-byte values
                                .U8(2, 20)
                                .U8(3, 16)
                                .U8(4, 20)
                                .U16(6, 1001)
                                .U8(8, 2)
                                .U8(9, 0)
                                .U16(10, 0x1111)
                                .U16(12, 0x2222)
                                .U32(14, 60000)
                                .U32(18, 0)
                                .U32(22, 10000)
                                // channel 1: temperature in thousandths of a degree
                                .U8(26, 20)
                                .U8(27, 48)
                                .U8(28, 48)
                                .U16(30, 1002)
                                .U8(32, 2)
                                .U8(33, 0)
                                .U16(34, 0x3333)
                                .U16(36, 0x4444)
                                .U32(38, 50000)
                                .U32(42, uint32_t(-5000))
                                .U32(46, 45000));
    L.ChannelReplies[{61, 0}] = R::Data(TPBBPayload().U8(0, 0).U8(2, 34).U8(3, 0x6A).Text(4, 16, "Pegel"));
    L.ChannelReplies[{61, 1}] = R::Data(TPBBPayload().U8(0, 1).U8(2, 51).U8(3, 0x51).Text(4, 16, "Temp"));
    L.ChannelReplies[{57, 0}] = R::Data(TPBBPayload().U8(0, 0).U8(2, 34).U8(3, 34).U32(4, 1500).U32(8, uint32_t(-250)));
    // Bytes 1 to 7 are left to the zero fill; the write at offset 8 brings the payload to the same
    // 12 bytes as channel 0.
    L.ChannelReplies[{57, 1}] = R::Data(TPBBPayload().U8(0, 1).U32(8, 0));
    L.Replies[96] =
        R::Data(TPBBPayload().U16(0, 0x4241).U8(2, 0).U8(3, 4).U8(4, 1).U8(5, 0).U16(6, 3).Text(8, 16, "messung a"));
    // The 0x4241 repeats the value in the reply to command 96, so change both together. There is
    // no command-wide entry for 98, so a first payload byte other than 0 gets NAK.
    L.ChannelReplies[{98, 0}] = R::Data(TPBBPayload()
                                            .U8(0, 1)
                                            .U16(2, 0x4241)
                                            .U32(4, 900000000)
                                            .U32(8, 0x7FFFFFFF)
                                            .Text(12, 16, "INTERVALL")
                                            .U16(28, 3600));
    // The two 28-byte texts start at 16 and 48 with a 16-bit value between them, 76 bytes in
    // total.
    L.Replies[112] = R::Data(TPBBPayload()
                                 .U16(0, 1)
                                 .U8(2, 34)
                                 .U8(3, 34)
                                 .U32(4, 12000)
                                 .U32(8, 500)
                                 .U32(12, 1000000)
                                 .Text(16, 28, "Brunnen 7")
                                 .U16(46, 250)
                                 .Text(48, 28, "mp oben"));
    L.Replies[128] = R::Data(TPBBPayload()
                                 .U32(0, 5000)
                                 .U32(4, 300)
                                 .U32(8, 899000000)
                                 .U32(12, 899900000)
                                 .U32(16, 899950000)
                                 .U32(20, 900003600));
    L.Replies[182] = R::Data(TPBBPayload().U8(0, 1).U32(4, 6000));
    L.ChannelReplies[{176, 0}] = R::Data(Alarm(0));
    L.ChannelReplies[{176, 1}] = R::Data(Alarm(1));
    // First byte 255 returns both channels in one reply. It is built from the same helper as the
    // single-channel replies, so the two forms agree.
    L.ChannelReplies[{176, 255}] = R::Data(PBB_AllAlarms());
    L.ChannelReplies[{178, 0}] = R::Data(AlarmState(0));
    L.ChannelReplies[{178, 1}] = R::Data(AlarmState(1));
    L.ChannelReplies[{178, 255}] = R::Data(PBB_AllAlarmStates());
    L.Replies[8] = R::Ack();
    // 70000 does not fit in 16 bits and is stored as 70 11 01 00, so a reader that took just the
    // low half would get 4464.
    L.Replies[48] = R::Data(TPBBPayload().U32(0, 30000).U32(4, 70000));
}
