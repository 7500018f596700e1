// The simulator on a real pseudo-terminal, with a host that opens the slave side like
// a serial port. Waits are on the simulator's progress or on the port, never sleeps.
#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <fcntl.h>
#include <poll.h>
#include <termios.h>
#include <unistd.h>

#include "VLSimFrame.h"
#include "VLSimProbe.h"
#include "VLSimTestLine.h"

using namespace VLSimProbe;
using namespace VLSimTest;
using EKind = TVLSimReply::EKind;

namespace {

using Clock = std::chrono::steady_clock;

// Host end of the line. It owns one descriptor, and bytes read but not yet taken as a reply wait
// in fIn, so one read may hold part of a reply or several.
class TPtyClient
{
public:
    ~TPtyClient() { Close(); }

    bool Open(const QString& path, speed_t speed = B9600)
    {
        // O_NOCTTY keeps the terminal from becoming the test process's controlling one. O_NONBLOCK
        // makes reads and writes return EAGAIN instead of hanging, so the waiting is done in poll
        // with a time limit.
        fFd = ::open(path.toLocal8Bit().constData(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
        return fFd >= 0 && SetSpeed(speed);
    }
    bool SetSpeed(speed_t speed)
    {
        termios t{};
        if (::tcgetattr(fFd, &t) != 0)
            return false;
        ::cfmakeraw(&t);
        ::cfsetispeed(&t, speed);
        ::cfsetospeed(&t, speed);
        // TCSANOW applies the speed at once and keeps input not yet read, which lets a test change
        // speed on an open line.
        return ::tcsetattr(fFd, TCSANOW, &t) == 0;
    }
    void Close()
    {
        if (fFd >= 0)
            ::close(fFd);
        // Resetting to -1 makes a second Close harmless, as when the destructor runs after an
        // explicit call.
        fFd = -1;
        fIn.clear();
    }
    void Write(const QByteArray& bytes)
    {
        // A non-blocking write may take only part of the bytes, so done marks where the next
        // attempt resumes.
        int done = 0;
        while (done < bytes.size()) {
            const ssize_t n = ::write(fFd, bytes.constData() + done, size_t(bytes.size() - done));
            if (n > 0) {
                done += int(n);
            } else if (n < 0 && errno == EAGAIN) {
                // The output buffer is full. Wait up to 100 ms for room, then try the write again
                // whatever poll returned.
                pollfd p{fFd, POLLOUT, 0};
                ::poll(&p, 1, 100);
            } else {
                return;  // the line is gone
            }
        }
    }
    std::optional<TReply> Reply(int timeoutMs)
    {
        // The deadline is fixed once, so a reply that trickles in over many reads cannot stretch
        // the timeout.
        const auto end = Clock::now() + std::chrono::milliseconds(timeoutMs);
        for (;;) {
            // Parsing comes before waiting because an earlier read may already have brought this
            // reply in; poll would not report those bytes again.
            if (std::optional<TReply> r = Parse())
                return r;
            const int left = int(std::chrono::duration_cast<std::chrono::milliseconds>(end - Clock::now()).count());
            if (left <= 0)
                return std::nullopt;
            pollfd p{fFd, POLLIN, 0};
            // A hang-up also makes poll return above zero. The read then gives end of file or an
            // error other than EAGAIN, and the wait ends early with no reply.
            if (::poll(&p, 1, left) > 0) {
                char buf[4096];
                const ssize_t n = ::read(fFd, buf, sizeof buf);
                if (n > 0)
                    fIn.append(buf, int(n));
                else if (n == 0 || errno != EAGAIN)
                    return std::nullopt;
            }
        }
    }
    std::optional<TReply> Exchange(uint8_t cmd, const QByteArray& payload = {}, int timeoutMs = 3000)
    {
        // Replies are matched to requests by order alone. Input is not cleared here, so a late
        // reply to an earlier request would be returned for this one.
        Write(VLSim::EncodeFrame(cmd, payload));
        return Reply(timeoutMs);
    }
    void WakeUp() { Write(QByteArray(100, '\0')); }
    bool HungUp() const
    {
        // poll reports POLLHUP and POLLERR even though only POLLIN is asked for, and the zero
        // timeout makes this a check without waiting.
        pollfd p{fFd, POLLIN, 0};
        return ::poll(&p, 1, 0) > 0 && (p.revents & (POLLHUP | POLLERR));
    }

private:
    std::optional<TReply> Parse()
    {
        // Bytes ahead of a frame start are dropped one by one, except that an ACK or NAK among
        // them is a complete reply in itself.
        while (!fIn.isEmpty() && uint8_t(fIn[0]) != VLSim::STX) {
            const uint8_t b = uint8_t(fIn[0]);
            fIn.remove(0, 1);
            if (b == VLSim::ACK || b == VLSim::NAK) {
                TReply r;
                r.Kind = b == VLSim::ACK ? EKind::Ack : EKind::Nak;
                return r;
            }
        }
        // Each call scans fIn again from the STX with a fresh reader. An incomplete frame
        // therefore stays in the buffer whole until more bytes arrive.
        VLSim::TVLSimFrameReader reader;
        for (int i = 0; i < fIn.size(); ++i) {
            const auto res = reader.Push(uint8_t(fIn[i]));
            if (res == VLSim::TVLSimFrameReader::EResult::Frame || res == VLSim::TVLSimFrameReader::EResult::BadFrame) {
                TReply r;
                r.Kind = EKind::Frame;
                // A damaged frame is still returned, with bValid false, so a caller must check
                // bValid as well as the optional.
                r.bValid = res == VLSim::TVLSimFrameReader::EResult::Frame;
                r.Frame = reader.Frame();
                r.Raw = reader.Raw();
                // Only this frame is removed; bytes after it stay for the next call.
                fIn.remove(0, i + 1);
                return r;
            }
        }
        return std::nullopt;
    }

    int fFd = -1;
    QByteArray fIn;
};

// Tests that do not measure timing pass false to skip the pacing.
TVLSimProbeConfig Quick(bool pacing = true)
{
    TVLSimProbeConfig c;
    c.iBootDelayMs = 0;  // the request may follow the burst at once
    c.iAwakeTimeoutMs = 5000;
    c.bPacing = pacing;
    return c;
}

}  // namespace

TEST(VLSimProbePty, WakesUpAndAnswersTheIdentityRequest)
{
    TVLSimProbe sim(VLSimProbe_Preset(3), Quick());
    QString error;
    ASSERT_TRUE(sim.Start(&error)) << error.toStdString();
    EXPECT_TRUE(sim.SlavePath().startsWith("/dev/"));
    TPtyClient host;
    ASSERT_TRUE(host.Open(sim.SlavePath()));
    ASSERT_TRUE(sim.WaitForHost(true, 2000));

    // Asleep it hears nothing.
    EXPECT_FALSE(host.Exchange(VLSimProbe::PBCB_GET_ID, {}, 150));
    host.WakeUp();
    const auto id = host.Exchange(VLSimProbe::PBCB_GET_ID);
    ASSERT_TRUE(id);
    EXPECT_TRUE(id->bValid);
    EXPECT_EQ(id->Frame.iTypeID, 3);
    EXPECT_EQ(id->Frame.iSerialID, 4711);
    const auto st = host.Exchange(VLSimProbe::PBCB_STATUS);
    ASSERT_TRUE(st && st->bValid);
    EXPECT_EQ(st->Frame.Payload.size(), 14);

    ASSERT_TRUE(sim.WaitForRequests(2, 2000));
    const auto log = sim.Requests();
    // Three requests were sent but two are logged: the one sent while asleep leaves no record.
    ASSERT_EQ(log.size(), 2u);
    EXPECT_EQ(log[0].iCommand, VLSimProbe::PBCB_GET_ID);
    EXPECT_EQ(log[0].iRxBytes, 8);
    // Framing costs 8 bytes, as the empty request shows, so 12 means a 4-byte payload. The status
    // reply's 14 payload bytes make 22 in the same way.
    EXPECT_EQ(log[0].iTxBytes, 12);
    EXPECT_EQ(log[1].iCommand, VLSimProbe::PBCB_STATUS);
    EXPECT_EQ(log[1].iTxBytes, 22);
    const TVLSimCounters c = sim.Counters();
    EXPECT_EQ(c.iWakeUps, 1);
    // The 8 bytes sent while asleep count as received too, followed by 100 wake-up zeros and two
    // 8-byte requests.
    EXPECT_EQ(c.iBytesReceived, 8 + 100 + 8 + 8);
}

TEST(VLSimProbePty, ReadsTheRecordsBetweenTwoTimes)
{
    TVLSimProbe sim(VLSimProbe_Preset(1), Quick(false));
    uint32_t first = 0;
    sim.With([&](TVLSimProbeDevice& d) {
        ASSERT_TRUE(d.PreGenerate(300, 60));
        first = d.Memory().FirstRecordTime();
    });
    ASSERT_TRUE(sim.Start());
    TPtyClient host;
    ASSERT_TRUE(host.Open(sim.SlavePath()));
    host.WakeUp();
    // Records are 60 s apart, so this spans numbers 50 to 150 with both ends included: 101 records
    // of 4 time bytes and 4 data bytes.
    const uint32_t from = first + 50 * 60, to = first + 150 * 60;
    auto x = [&](uint8_t cmd, const QByteArray& p) { return host.Exchange(cmd, p); };
    const TReadOut r = ReadOut(x, from, to, 64, 4, false);
    ASSERT_FALSE(r.bFailed);
    const QByteArray want = sim.DataFileBytes(from, to);
    EXPECT_EQ(want.size(), 101 * 8);
    // Whole replies run past the end time: 2 x 64 gives 128 records, numbers 50 to 177, so only
    // the first 101 are compared.
    EXPECT_EQ(r.Data.left(want.size()), want);
    EXPECT_EQ(r.Commands.size(), 2u);  // two packed replies of 64 records each
}

TEST(VLSimProbePty, AScriptedFaultAppliesOnce)
{
    TVLSimProbe sim(VLSimProbe_Preset(1), Quick(false));
    sim.AddFault(TVLSimFault::Make(EFault::Nak, VLSimProbe::PBCB_STATUS, 1));
    ASSERT_TRUE(sim.Start());
    TPtyClient host;
    ASSERT_TRUE(host.Open(sim.SlavePath()));
    host.WakeUp();
    const auto a = host.Exchange(VLSimProbe::PBCB_STATUS);
    ASSERT_TRUE(a);
    EXPECT_EQ(a->Kind, EKind::Nak);
    const auto b = host.Exchange(VLSimProbe::PBCB_STATUS);
    ASSERT_TRUE(b);
    EXPECT_EQ(b->Kind, EKind::Frame);
    ASSERT_TRUE(sim.WaitForRequests(2, 2000));
    EXPECT_EQ(sim.Requests()[0].Faults, QStringList{"nak"});
    EXPECT_TRUE(sim.Requests()[1].Faults.isEmpty());
}

TEST(VLSimProbePty, PacingAt9600TakesTheWireTime)
{
    TVLSimProbeConfig cfg = Quick(true);
    // Unpacked records each carry their own time, 8 bytes in all, which gives the reply its 296
    // bytes.
    cfg.ReadMode = EReadMode::Unpacked;
    TVLSimProbe sim(VLSimProbe_Preset(1), cfg);
    uint32_t first = 0;
    sim.With([&](TVLSimProbeDevice& d) {
        ASSERT_TRUE(d.PreGenerate(40, 60));
        first = d.Memory().FirstRecordTime();
    });
    ASSERT_TRUE(sim.Start());
    TPtyClient host;
    ASSERT_TRUE(host.Open(sim.SlavePath()));
    host.WakeUp();
    // This exchange gets the wake-up over with before the clock starts, so the time measured
    // covers the data request alone.
    ASSERT_TRUE(host.Exchange(VLSimProbe::PBCB_GET_ID));
    QByteArray req;
    // The request payload is a 4-byte start time followed by a 2-byte count, 6 bytes that framing
    // brings to 14.
    VLSim::PutU32(req, 0, first);
    VLSim::PutU16(req, 4, 36);
    const auto t0 = Clock::now();
    const auto r = host.Exchange(VLSimProbe::PBCB_DATA_READ, req, 5000);
    const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - t0).count();
    ASSERT_TRUE(r && r->bValid);
    EXPECT_EQ(r->Frame.iCommand, VLSimProbe::PBCB_DATA_READ_UNPACKED);
    // 14 request bytes and 36 x 8 + 8 reply bytes at 1.04 ms each: about 323 ms.
    ASSERT_TRUE(sim.WaitForRequests(2, 2000));
    const TVLSimRequestRecord rec = sim.Requests().back();
    EXPECT_EQ(rec.iRxBytes, 14);
    EXPECT_EQ(rec.iTxBytes, 296);
    // A byte is 10 bits on the wire, about 1042 us at 9600 baud, so the exact figure is 310432 us.
    EXPECT_EQ(rec.iReplyEndUs - rec.iTimeUs, 2000 + 296 * 1042);
    // The measured time has only a loose lower bound, as a busy machine can make it longer.
    EXPECT_GE(ms, 250);
}

TEST(VLSimProbePty, SurvivesTheHostClosingAndReopening)
{
    TVLSimProbe sim(VLSimProbe_Preset(9), Quick(false));
    ASSERT_TRUE(sim.Start());
    {
        // The block's end destroys this client, which closes the slave side.
        TPtyClient host;
        ASSERT_TRUE(host.Open(sim.SlavePath()));
        host.WakeUp();
        ASSERT_TRUE(host.Exchange(VLSimProbe::PBCB_GET_ID));
        // Switch to 38400 the way the product does: ACK, close, new speed, open.
        const auto ack = host.Exchange(VLSimProbe::PBCB_BAUDRATE, QByteArray("\x02\x00", 2));
        ASSERT_TRUE(ack);
        EXPECT_EQ(ack->Kind, EKind::Ack);
    }
    // The close must be seen before the port is opened again, or the two could pass unnoticed as
    // one connection.
    ASSERT_TRUE(sim.WaitForHost(false, 2000));
    TPtyClient host;
    ASSERT_TRUE(host.Open(sim.SlavePath(), B38400));
    ASSERT_TRUE(sim.WaitForHost(true, 2000));
    // No wake-up is sent here: the device is expected to stay awake, at its new speed, across the
    // close.
    const auto st = host.Exchange(VLSimProbe::PBCB_STATUS);
    ASSERT_TRUE(st && st->bValid);
    EXPECT_EQ(sim.With([](TVLSimProbeDevice& d) { return d.Baud(); }), 38400);
    // At the old speed it hears nothing.
    ASSERT_TRUE(host.SetSpeed(B9600));
    EXPECT_FALSE(host.Exchange(VLSimProbe::PBCB_STATUS, {}, 150));
    EXPECT_GT(sim.Counters().iBytesWrongSpeed, 0);
    const TVLSimCounters c = sim.Counters();
    EXPECT_GE(c.iHostCloses, 1);
    EXPECT_GE(c.iHostOpens, 2);
}

TEST(VLSimProbePty, StopIsAPulledCableAndStartPlugsItInAgain)
{
    TVLSimProbe sim(VLSimProbe_Preset(1), Quick(false));
    ASSERT_TRUE(sim.Start());
    TPtyClient host;
    ASSERT_TRUE(host.Open(sim.SlavePath()));
    host.WakeUp();
    ASSERT_TRUE(host.Exchange(VLSimProbe::PBCB_GET_ID));
    sim.AdvanceClock(60);
    const uint32_t clock = sim.Clock();
    sim.Stop();
    EXPECT_FALSE(host.Exchange(VLSimProbe::PBCB_GET_ID, {}, 100));
    EXPECT_TRUE(host.HungUp());
    ASSERT_TRUE(sim.Start());
    TPtyClient again;
    // The path is asked for again after the restart, and a new client is used because the old
    // descriptor has hung up.
    ASSERT_TRUE(again.Open(sim.SlavePath()));
    again.WakeUp();
    const auto st = again.Exchange(VLSimProbe::PBCB_STATUS);
    ASSERT_TRUE(st && st->bValid);
    // The status payload holds the clock at offset 4. It must equal the value read before Stop, so
    // neither the stop nor the real time spent may move it.
    EXPECT_EQ(VLSim::GetU32(st->Frame.Payload, 4), clock);
    // One request before the stop and one after: the log outlives a restart, and the request sent
    // while stopped is not in it.
    EXPECT_EQ(sim.Requests().size(), 2u);
}

TEST(VLSimProbePty, ClockIsVirtualUnlessToldToFollowTheComputer)
{
    TVLSimProbe sim;
    const uint32_t t = sim.Clock();
    ASSERT_TRUE(sim.Start());
    sim.AdvanceClock(3600);
    // Exact equality works because the virtual clock moves only when advanced.
    EXPECT_EQ(sim.Clock(), t + 3600);
    sim.SetRealTimeClock(true, -12);
    const int64_t diff = int64_t(sim.Clock()) - int64_t(VLSimProbe_LimnNow());
    // The window allows 2 s either side of -12, since the two clocks are read one after the other
    // and count whole seconds.
    EXPECT_GE(diff, -14);
    EXPECT_LE(diff, -10);
}
