// What the tests of the read-out, clock and recording actions share: records and
// replies of the two-channel scripted probe, a port that notes the time-out armed for
// every request, and the probe model made by a real query of the scripted probe.
#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>
#include <utility>
#include <vector>

#include "PBBScriptedProbe.h"
#include "VLActionPBB.h"

constexpr uint32_t PBB_T0 = 900000000;

// A record of the two-channel probe: time, then two 2-byte values.
inline QByteArray PBB_Rec(uint32_t t, uint16_t v0, uint16_t v1)
{
    return TPBBPayload().U32(0, t).U16(4, v0).U16(6, v1);
}

// n records from `first`, `delta` apart, values 100 + i and 2000 + i; with marker the
// last one has bit 31 set in its time.
inline QByteArray PBB_Recs(uint32_t first, uint32_t delta, int n, bool marker = false)
{
    QByteArray b;
    for (int i = 0; i < n; ++i)
        b += PBB_Rec(first + uint32_t(i) * delta, uint16_t(100 + i), uint16_t(2000 + i));
    if (marker && n > 0)
        b[b.size() - 5] = char(uint8_t(b[b.size() - 5]) | 0x80);
    return b;
}

// The packed reply of the same records: first time, interval, then the values.
inline QByteArray PBB_Packed(uint32_t first, uint32_t delta, int n, bool delta32 = false, bool bit31 = false)
{
    TPBBPayload p;
    p.U32(0, first | (bit31 ? 0x80000000u : 0u));
    int at = 4;
    if (delta32) {
        p.U32(at, delta);
        at += 4;
    } else {
        p.U16(at, delta);
        at += 2;
    }
    for (int i = 0; i < n; ++i, at += 4)
        p.U16(at, uint32_t(100 + i)).U16(at + 2, uint32_t(2000 + i));
    return p;
}

// A data reply with its own command byte.
inline TPBBReply PBB_Data(int cmd, const QByteArray& payload)
{
    TPBBReply r = TPBBReply::Data(payload);
    r.cmd = cmd;
    return r;
}

inline QByteArray PBB_FileBytes(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The port between an action and the scripted probe, noting the time-out armed for
// every request.
class TPBBTimedLine : public TVLTransport {
public:
    TPBBTimedLine(TPBBScriptedLine& ALine, TVLManualTimer& ATimer) : fLine(ALine), fTimer(ATimer) {}
    int Send(const uint8_t* ABuf, int ALen) override
    {
        Timeouts.push_back({ABuf[1], fTimer.Interval()});
        return fLine.Send(ABuf, ALen);
    }
    int WakeUp(const uint8_t* ABuf, int ALen) override { return fLine.WakeUp(ABuf, ALen); }
    int WriteByte(uint8_t AByte) override { return fLine.WriteByte(AByte); }
    int BaudRate() const override { return fLine.BaudRate(); }
    void SetBaudRate(int ABitsPerSecond) override { fLine.SetBaudRate(ABitsPerSecond); }
    int BaudRateOfIndex(int AIndex) const override { return fLine.BaudRateOfIndex(AIndex); }
    QString GetConfigStr() const override { return fLine.GetConfigStr(); }

    // The time-outs of the requests with command ACmd, in order.
    std::vector<int> TimeoutsOf(int ACmd) const
    {
        std::vector<int> v;
        for (const auto& [cmd, timeout] : Timeouts)
            if (cmd == ACmd)
                v.push_back(timeout);
        return v;
    }

    std::vector<std::pair<int, int>> Timeouts;  // command, time-out

private:
    TPBBScriptedLine& fLine;
    TVLManualTimer& fTimer;
};

// Fills the model by a query of the two-channel scripted probe and leaves the bench
// as it was (no results, no requests); false when the query did not end OK.
inline bool PBB_QueryTarget(TPBBBench& ABench, TVLTarget& ATarget)
{
    ABench.Results.clear();
    TVLQueryPBB query(QStringLiteral("QueryPBB"));
    ABench.Wire(query);
    query.SetTarget(&ATarget);
    query.ReqTypeID.set(TYPE_ID_VLP10);
    query.ReqTypeIDAdd.set(0);
    query.Start();
    const bool ok = ABench.Run(query) && ABench.Results == std::vector<std::string>{"ok 80"};
    ABench.Link.Remove(query);
    ABench.Results.clear();
    ABench.Line.Requests.clear();
    ABench.Line.Log.clear();
    return ok;
}

// The from-time of every data request.
inline std::vector<uint32_t> PBB_ReadFroms(const TPBBScriptedLine& ALine)
{
    std::vector<uint32_t> v;
    for (const auto& r : ALine.Requests)
        if (r.cmd == PBCB_DATA_READ && r.payload.size() >= 4)
            v.push_back(uint32_t(uint8_t(r.payload[0])) | uint32_t(uint8_t(r.payload[1])) << 8 |
                        uint32_t(uint8_t(r.payload[2])) << 16 | uint32_t(uint8_t(r.payload[3])) << 24);
    return v;
}
