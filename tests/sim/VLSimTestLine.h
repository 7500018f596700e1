// A host at the other end of a TVLSimProbeDevice with a made-up clock: it sends bytes
// at a time, runs the device from one of its events to the next and collects the reply
// bytes with the time each one was due. No thread, no waiting.
#pragma once

#include <QByteArray>
#include <optional>
#include <vector>

#include "VLSimFrame.h"
#include "VLSimProbeDevice.h"

namespace VLSimTest {

using namespace VLSimProbe;

struct TReply
{
    TVLSimReply::EKind Kind = TVLSimReply::EKind::None;
    bool bValid = true;    // a frame whose end byte and checksum are right
    VLSim::TVLSimFrame Frame;
    QByteArray Raw;
    int64_t iFirstUs = 0;  // when its first byte was due
    int64_t iLastUs = 0;   // and its last
};

class TLine
{
public:
    explicit TLine(TVLSimProbeDevice& d) : fDev(d) {}

    int64_t Now() const { return fNow; }
    void Wait(int64_t us) { RunUntil(fNow + us); }

    void Send(const QByteArray& bytes) { fDev.Receive(bytes, fNow); }
    void WakeUp(int zeros = 100) { Send(QByteArray(zeros, '\0')); }
    void SendFrame(uint8_t cmd, const QByteArray& payload = {}) { Send(VLSim::EncodeFrame(cmd, payload)); }

    // Runs the device until `until`, collecting what it sends.
    void RunUntil(int64_t until)
    {
        for (;;) {
            const int64_t next = fDev.NextEventUs();
            if (next > until) {
                fNow = std::max(fNow, until);
                Step();
                return;
            }
            fNow = std::max(fNow, next);
            Step();
        }
    }

    // The next complete reply (ACK, NAK or a frame, valid or not) within `timeoutUs`.
    std::optional<TReply> Reply(int64_t timeoutUs = 2'000'000)
    {
        const int64_t end = fNow + timeoutUs;
        for (;;) {
            if (std::optional<TReply> r = Parse())
                return r;
            const int64_t next = fDev.NextEventUs();
            if (next > end) {
                fNow = std::max(fNow, end);
                Step();
                return Parse();
            }
            fNow = std::max(fNow, next);
            Step();
        }
    }

    // Send a request and return its reply.
    std::optional<TReply> Exchange(uint8_t cmd, const QByteArray& payload = {}, int64_t timeoutUs = 2'000'000)
    {
        SendFrame(cmd, payload);
        return Reply(timeoutUs);
    }

    // Everything received and not yet taken by Reply.
    QByteArray Pending() const { return fIn; }
    void Discard() { fIn.clear(); fTimes.clear(); }

private:
    void Step()
    {
        fDev.Advance(fNow);
        const QByteArray out = fDev.TakeOutput(fNow);
        fIn.append(out);
        // The device hands bytes out when they are due; those taken now were due by now.
        for (int i = 0; i < out.size(); ++i)
            fTimes.push_back(fNow);
    }

    std::optional<TReply> Parse()
    {
        while (!fIn.isEmpty()) {
            const uint8_t b = uint8_t(fIn[0]);
            if (b == VLSim::ACK || b == VLSim::NAK) {
                TReply r;
                r.Kind = b == VLSim::ACK ? TVLSimReply::EKind::Ack : TVLSimReply::EKind::Nak;
                r.Raw = fIn.left(1);
                r.iFirstUs = r.iLastUs = fTimes[0];
                Take(1);
                return r;
            }
            if (b != VLSim::STX) {
                Take(1);
                continue;
            }
            VLSim::TVLSimFrameReader reader;
            for (int i = 0; i < fIn.size(); ++i) {
                const auto res = reader.Push(uint8_t(fIn[i]));
                if (res == VLSim::TVLSimFrameReader::EResult::Frame || res == VLSim::TVLSimFrameReader::EResult::BadFrame) {
                    TReply r;
                    r.Kind = TVLSimReply::EKind::Frame;
                    r.bValid = res == VLSim::TVLSimFrameReader::EResult::Frame;
                    r.Frame = reader.Frame();
                    r.Raw = reader.Raw();
                    r.iFirstUs = fTimes[0];
                    r.iLastUs = fTimes[size_t(i)];
                    Take(i + 1);
                    return r;
                }
            }
            return std::nullopt;
        }
        return std::nullopt;
    }

    void Take(int n)
    {
        fIn.remove(0, n);
        fTimes.erase(fTimes.begin(), fTimes.begin() + n);
    }

    TVLSimProbeDevice& fDev;
    int64_t fNow = 1'000'000;
    QByteArray fIn;
    std::vector<int64_t> fTimes;
};

// A read-out between two times the way a host walks the probe's memory: ask from a
// time, append what comes (records to the data bytes, log entries as 32-byte items),
// ask again from one second after the last entry, stop at NAK or past `to`.
struct TReadOut
{
    QByteArray Data;
    QByteArray Log;
    std::vector<uint8_t> Commands;  // reply command of every data reply
    bool bEndedWithNak = false;
    bool bFailed = false;
};

template <class Exchange>
TReadOut ReadOut(Exchange&& exchange, uint32_t from, uint32_t to, int count, int recSize, bool delta32)
{
    using namespace VLSim;
    TReadOut out;
    uint32_t t = from;
    while (t <= to) {
        QByteArray req;
        PutU32(req, 0, t);
        PutU16(req, 4, uint32_t(count));
        const std::optional<TReply> r = exchange(uint8_t(132), req);
        if (!r || (r->Kind == TVLSimReply::EKind::Frame && !r->bValid) || r->Kind == TVLSimReply::EKind::Ack) {
            out.bFailed = true;
            return out;
        }
        if (r->Kind == TVLSimReply::EKind::Nak) {
            out.bEndedWithNak = true;
            return out;
        }
        const QByteArray& p = r->Frame.Payload;
        const int L = int(p.size());
        out.Commands.push_back(r->Frame.iCommand);
        switch (r->Frame.iCommand) {
        case 136: {
            const int rt = recSize + 4;
            const int n = L / rt;
            out.Data.append(p.left(n * rt));
            t = GetU32(p, L - rt) + 1;
            break;
        }
        case 137: {
            const int head = delta32 ? 8 : 6;
            const uint32_t first = GetU32(p, 0) & 0x7FFFFFFF;
            const uint32_t delta = delta32 ? GetU32(p, 4) : GetU16(p, 4);
            const int n = (L - head) / recSize;
            uint32_t last = first;
            for (int k = 0; k < n; ++k) {
                last = first + uint32_t(k) * delta;
                QByteArray rec;
                PutU32(rec, 0, last);
                rec.append(p.mid(head + k * recSize, recSize));
                out.Data.append(rec);
            }
            t = last + 1;
            break;
        }
        default: {
            TVLSimEntry e;
            e.iTime = GetU32(p, 0);
            e.iKind = r->Frame.iCommand;
            e.iLen = uint8_t(L - 4);
            for (int i = 4; i < L && i - 4 < int(e.Body.size()); ++i)
                e.Body[size_t(i - 4)] = uint8_t(p[i]);
            out.Log.append(e.LogFileItem(delta32));
            t = e.iTime + 1;
            break;
        }
        }
    }
    return out;
}

}  // namespace VLSimTest
