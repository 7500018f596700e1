// The simulator on its own thread behind a loopback TCP port: requests over the
// network, the request log, the virtual clock releasing delayed and paced answers,
// closed connections, probes exchanged mid-session.
#include <gtest/gtest.h>

#include "LoggerSim.h"
#include "LoggerSimTestUtil.h"

using namespace LoggerSim;
using namespace LoggerSimTest;

namespace {

// Each test gets its own running simulator and one connected client, so the request log, the
// faults and the virtual clock start fresh. The simulator works on another thread: tests wait for
// its request log before they move the clock or look at the results.
class LoggerSimServer : public ::testing::Test {
protected:
    void SetUp() override
    {
        QString error;
        // Port 0 lets the system choose a free port, which the client then reads from Port(). A
        // failed ASSERT here keeps the test body from running.
        ASSERT_TRUE(sim.Start(0, &error)) << error.toStdString();
        ASSERT_NE(sim.Port(), 0);
        ASSERT_TRUE(client.Connect(sim.Port()));
    }
    // The meaning of AArg depends on the kind: clock units for Delay, segment size for Segments,
    // and the number of bytes still sent for CutFrame and CloseMidReply. APace is the clock time
    // between two segments; 0 sends them without waiting for the clock.
    TFault Fault(TFaultKind AKind, int ACommand, int AArg = 0, int APace = 0)
    {
        TFault f;
        f.Kind = AKind;
        f.Command = ACommand;
        f.Arg = AArg;
        f.Pace = APace;
        return f;
    }

    // Declared before the client, so the client is destroyed first and the simulator outlives its
    // connection.
    TLoggerSim sim;
    TClient client;
};

}  // namespace

// Uses no fixture, as it needs a simulator that has not been started.
TEST(LoggerSimStart, OnlyLoopbackAddresses)
{
    TLoggerSim sim;
    TStartOptions o;
    o.Address = QHostAddress(QStringLiteral("192.168.1.20"));
    QString error;
    EXPECT_FALSE(sim.Start(o, &error));
    EXPECT_TRUE(error.contains(QStringLiteral("loopback")));
    EXPECT_FALSE(sim.IsRunning());
    // Any would include loopback but also listen on the other interfaces, so it is refused too.
    // The refused attempts leave the simulator able to start afterwards.
    o.Address = QHostAddress::Any;
    EXPECT_FALSE(sim.Start(o, &error));
    o.Address = QHostAddress(QHostAddress::LocalHost);
    ASSERT_TRUE(sim.Start(o, &error)) << error.toStdString();
    EXPECT_EQ(sim.Address(), QHostAddress(QHostAddress::LocalHost));
    // A second simulator cannot take the same port.
    TLoggerSim other;
    EXPECT_FALSE(other.Start(sim.Port(), &error));
    sim.Stop();
    // The second call checks that stopping a stopped simulator does no harm.
    sim.Stop();
    EXPECT_FALSE(sim.IsRunning());
}

TEST_F(LoggerSimServer, AnswersAndLogsEveryRequest)
{
    client.Ask(WDCB_GET_ID);
    const QByteArray id = client.ReadAnswer();
    // 24 bytes of payload and 8 of framing.
    ASSERT_EQ(id.size(), 32);
    EXPECT_EQ(U8(id, 1), uint32_t(WDCB_GET_ID));
    EXPECT_EQ(U16(id, 4), 4711u);
    client.Ask(WDCB_SENOPTION_WRITE_AI, TPayload(36).Put(0, 1).PutText(4, "Neu"));
    EXPECT_EQ(client.ReadAnswer(), QByteArray(1, char(FRAME_ACK)));
    client.Ask(WDCB_SENOPTION_READ_AI, Bytes({1, 0}));
    EXPECT_EQ(Text(PayloadOf(client.ReadAnswer()), 4, 16), "Neu");
    client.Ask(77);
    EXPECT_EQ(client.ReadAnswer(), QByteArray(1, char(FRAME_NAK)));
    // A broken frame is refused and logged as such.
    QByteArray bad = EncodeFrame(WDCB_STATUS_WDL, {});
    // Changes one byte near the end and keeps the length, so the frame arrives complete but
    // damaged.
    bad[bad.size() - 2] = char(0x81);
    client.Send(bad);
    EXPECT_EQ(client.ReadAnswer(), QByteArray(1, char(FRAME_NAK)));

    // The log is filled on the simulator's thread, so the test waits for all five entries before
    // it copies the log and reads it by index.
    ASSERT_TRUE(sim.WaitForRequests(5, 5000));
    const std::vector<TRequest> log = sim.Requests();
    ASSERT_EQ(log.size(), 5u);
    EXPECT_EQ(log[0].Command, WDCB_GET_ID);
    EXPECT_EQ(log[0].Connection, 1);
    EXPECT_EQ(log[1].Payload.size(), 36);
    EXPECT_EQ(log[1].Answer, TAnswer::TKind::Ack);
    EXPECT_EQ(log[2].AnswerSize, 36);
    EXPECT_EQ(log[3].Answer, TAnswer::TKind::Nak);
    EXPECT_FALSE(log[4].Valid);
    EXPECT_EQ(sim.RequestCount(WDCB_SENOPTION_READ_AI), 1);
    // The damaged frame counts as a request too.
    EXPECT_EQ(sim.RequestCount(), 5);
    sim.ClearRequests();
    EXPECT_EQ(sim.RequestCount(), 0);
    // Clearing the log leaves the model alone: the alias written over the network is still there.
    EXPECT_EQ(sim.Model().AI[1].Alias, "Neu");
}

TEST_F(LoggerSimServer, SeveralRequestsInOneSegmentAreAnsweredInOrder)
{
    // One send carries three frames, so the simulator has to find the frame ends itself. The
    // refusal in the middle is a single byte and must not upset the frame after it.
    client.Send(EncodeFrame(WDCB_STATUS_WDL, {}) + EncodeFrame(77, {}) + EncodeFrame(WDCB_VERSION, {}));
    EXPECT_EQ(U8(client.ReadAnswer(), 1), uint32_t(WDCB_STATUS_WDL));
    EXPECT_EQ(client.ReadAnswer(), QByteArray(1, char(FRAME_NAK)));
    EXPECT_EQ(U8(client.ReadAnswer(), 1), uint32_t(WDCB_VERSION));
}

TEST_F(LoggerSimServer, DelayedAnswersWaitForTheVirtualClock)
{
    sim.AddFault(Fault(TFaultKind::Delay, WDCB_STATUS_WDL, 4000));
    client.Ask(WDCB_STATUS_WDL);
    // The clock may move only once the request is in. Otherwise the delay could start after the
    // advance, and the 3999 and 1 below would not add up to its end.
    ASSERT_TRUE(sim.WaitForRequests(1, 5000));
    sim.AdvanceClock(3999);
    // The request was handled before the wait returned; nothing may have left yet.
    EXPECT_TRUE(client.Available().isEmpty());
    client.Ask(WDCB_VERSION);  // answers stay in order behind the delayed one
    ASSERT_TRUE(sim.WaitForRequests(2, 5000));
    EXPECT_TRUE(client.Available().isEmpty());
    sim.AdvanceClock(1);
    const QByteArray status = client.ReadAnswer();
    ASSERT_FALSE(status.isEmpty());
    EXPECT_EQ(U8(status, 1), uint32_t(WDCB_STATUS_WDL));
    EXPECT_EQ(U32(PayloadOf(status), 4), 920368800u);  // answered as of its arrival
    EXPECT_EQ(U8(client.ReadAnswer(), 1), uint32_t(WDCB_VERSION));
}

TEST_F(LoggerSimServer, PacedSegmentsGoOutOneAtATime)
{
    sim.AddFault(Fault(TFaultKind::Segments, WDCB_STATUS_WDL, 1, 5));
    client.Ask(WDCB_STATUS_WDL);
    ASSERT_TRUE(sim.WaitForRequests(1, 5000));
    // AnswerBytes gives the complete frame without the fault, which makes it the reference for the
    // pieces.
    const QByteArray whole = sim.AnswerBytes(WDCB_STATUS_WDL);
    QByteArray got = client.ReadBytes(1);
    ASSERT_EQ(got.size(), 1);
    // Starts at 1 because the first byte leaves without any clock time. Each later byte needs its
    // own advance of 5, and the check before it shows that nothing left early.
    for (int i = 1; i < whole.size(); ++i) {
        EXPECT_TRUE(client.Available().isEmpty()) << i;
        sim.AdvanceClock(5);
        const QByteArray b = client.ReadBytes(1);
        ASSERT_EQ(b.size(), 1) << i;
        got += b;
    }
    EXPECT_EQ(got, whole);
}

TEST_F(LoggerSimServer, ByteBySegmentsWithoutPaceStillFormTheFrame)
{
    sim.AddFault(Fault(TFaultKind::Segments, WDCB_XL_AI, 1));
    // The command is served from the block generation on. The change goes through Edit because the
    // model is in use on the simulator's thread.
    sim.Edit([](TModel& m) { m.Profile = ProfileForVersion("V2.15.00"); });
    client.Ask(WDCB_XL_AI);
    const QByteArray f = client.ReadAnswer();
    EXPECT_EQ(f, sim.AnswerBytes(WDCB_XL_AI));
}

TEST_F(LoggerSimServer, ConnectionClosedMidReply)
{
    sim.AddFault(Fault(TFaultKind::CloseMidReply, WDCB_VERSION, 10));
    client.Ask(WDCB_VERSION);
    // Asks for more bytes than will come, which shows that nothing follows the tenth.
    EXPECT_EQ(client.ReadBytes(100, 5000), sim.AnswerBytes(WDCB_VERSION).left(10));
    EXPECT_TRUE(client.WaitClosed());
    // The logger takes the next connection.
    TClient again;
    // The fault was used up by the first request, so the same command now gets its full answer.
    ASSERT_TRUE(again.Connect(sim.Port()));
    again.Ask(WDCB_VERSION);
    EXPECT_EQ(again.ReadAnswer(), sim.AnswerBytes(WDCB_VERSION));
    EXPECT_EQ(sim.AcceptedCount(), 2);
    EXPECT_EQ(sim.Requests().back().Connection, 2);
}

TEST_F(LoggerSimServer, DroppedAndCutAnswers)
{
    sim.AddFault(Fault(TFaultKind::Drop, WDCB_GET_ID));
    sim.AddFault(Fault(TFaultKind::CutFrame, WDCB_VERSION, 6));
    client.Ask(WDCB_GET_ID);
    client.Ask(WDCB_VERSION);
    ASSERT_TRUE(sim.WaitForRequests(2, 5000));
    // The id answer was dropped, so the first bytes to arrive already belong to the version
    // answer. The log still has both requests, the dropped one with the kind None.
    EXPECT_EQ(client.ReadBytes(6), sim.AnswerBytes(WDCB_VERSION).left(6));
    EXPECT_TRUE(client.Available().isEmpty());
    EXPECT_EQ(sim.Requests()[0].Answer, TAnswer::TKind::None);
    // The connection is still there.
    client.Ask(WDCB_OS_VERSION);
    EXPECT_EQ(U8(client.ReadAnswer(), 1), uint32_t(WDCB_OS_VERSION));
}

TEST_F(LoggerSimServer, ProbeExchangedMidSession)
{
    client.Ask(WDCB_STATUS_PB_ALL);
    QByteArray p = PayloadOf(client.ReadAnswer());
    EXPECT_EQ(U16(p, 8 * 2 + 4), 1002u);
    // The arguments are probe type, probe number and sensor count, as the status reply below shows
    // for the first two.
    sim.ExchangeProbe(2, MakeProbe(22, 3003, 1));
    sim.RemoveProbe(0);
    client.Ask(WDCB_STATUS_PB_ALL);
    p = PayloadOf(client.ReadAnswer());
    EXPECT_EQ(U8(p, 8 * 2 + 2), 22u);
    EXPECT_EQ(U16(p, 8 * 2 + 4), 3003u);
    EXPECT_EQ(U8(p, 8 * 0 + 2), 0u);
    client.Ask(WDCB_STATUS_PB, Bytes({0, 0}));
    EXPECT_EQ(client.ReadAnswer(), QByteArray(1, char(FRAME_NAK)));
    const TModel m = sim.Model();
    EXPECT_EQ(m.PB[0].ChangeMask, 0x80);
    // Bit 7, which marks the removal on port 0, is left out of this comparison.
    EXPECT_EQ(m.PB[2].ChangeMask & 0x7F, 0x01);
}

TEST_F(LoggerSimServer, RecordingAndMemoryReadableByteForByte)
{
    // Lets the input change between records, so records in the wrong order would not compare
    // equal.
    sim.Edit([](TModel& m) { m.AI[0].Step = 3; });
    client.Ask(WDCB_RECDATA_WRITE, TPayload(40).Put(12, 1, 4).PutText(24, "NET"));
    EXPECT_EQ(client.ReadAnswer(), QByteArray(1, char(FRAME_ACK)));
    // The recording settings and the interval of 2 seconds are written before the start command,
    // which uses them.
    client.Ask(WDCB_RECDATA_CTRL_WRITE, TPayload(32).Put(0, 1).Put(28, 2, 4));
    EXPECT_EQ(client.ReadAnswer(), QByteArray(1, char(FRAME_ACK)));
    client.Ask(WDCB_RECCTRL_START, TPayload(6));
    EXPECT_EQ(client.ReadAnswer(), QByteArray(1, char(FRAME_ACK)));
    sim.AdvanceClock(20'000);
    // 20 seconds at an interval of 2 give 10 records, and one more is taken at the start. A record
    // is 4 bytes of time and 2 for the single input.
    EXPECT_EQ(sim.Records().size(), 11 * 6);
    // Asks for up to 1000 bytes; the reply ends with the 66 that exist.
    client.Ask(WDCB_DATA_DTA_READ, TPayload(6).Put(4, 1000, 2));
    EXPECT_EQ(PayloadOf(client.ReadAnswer()), sim.Records());
    client.Ask(WDCB_DATA_LOG_READ, TPayload(6).Put(4, 1000, 2));
    EXPECT_EQ(PayloadOf(client.ReadAnswer()), sim.EventLog());
    EXPECT_EQ(sim.EventLog().size(), 2 * 32);

    client.Ask(WDCB_STATUS_WDL);
    EXPECT_EQ(U8(PayloadOf(client.ReadAnswer()), 2), 2u);  // control changed
    sim.SetCtrlChanged(false);
    client.Ask(WDCB_STATUS_WDL);
    EXPECT_EQ(U8(PayloadOf(client.ReadAnswer()), 2), 0u);
}

TEST_F(LoggerSimServer, FilesDownloadInChunks)
{
    QByteArray big;
    for (int i = 0; i < 1200; ++i)
        big.append(char(i));
    sim.PutFile("\\CompactFlash\\wdl.log", big);
    // The request is the chunk size in 2 bytes followed directly by the file name. The reply holds
    // the handle at 0 and the file size at 4.
    client.Ask(WDCB_FILE_READ_INIT, QByteArray(TPayload(2).Put(0, 512, 2)) + "\\CompactFlash\\wdl.log");
    const QByteArray open = PayloadOf(client.ReadAnswer());
    ASSERT_EQ(I32(open, 4), 1200);
    QByteArray got;
    for (;;) {
        // The offset is the number of bytes received so far, so each read goes on where the last
        // one ended.
        client.Ask(WDCB_FILE_READ_BYTES, TPayload(8).Put(0, U16(open, 0), 2).Put(4, uint32_t(got.size()), 4));
        const QByteArray part = PayloadOf(client.ReadAnswer());
        if (part.isEmpty())
            break;
        got += part;
    }
    EXPECT_EQ(got, sim.FileData("\\compactflash\\WDL.LOG"));
    // 1200 bytes in chunks of 512 come as 512, 512 and 176; the fourth read returns nothing and
    // ends the loop.
    EXPECT_EQ(sim.RequestCount(WDCB_FILE_READ_BYTES), 4);
    EXPECT_TRUE(sim.HasFile("\\CompactFlash\\record.xml"));
}

TEST_F(LoggerSimServer, TheLoggerDropsItsClients)
{
    ASSERT_TRUE(sim.WaitForRequests(0, 1000));
    client.Ask(WDCB_GET_ID);
    // A complete exchange proves that the simulator has accepted the connection. A client can be
    // connected before that, so the count below would not be certain without it.
    ASSERT_FALSE(client.ReadAnswer().isEmpty());
    EXPECT_EQ(sim.ConnectionCount(), 1);
    sim.DropConnections();
    EXPECT_TRUE(client.WaitClosed());
    sim.Stop();
    EXPECT_EQ(sim.ConnectionCount(), 0);
    // After the stop the model is still there to compare against.
    EXPECT_EQ(sim.RequestCount(WDCB_GET_ID), 1);
}

TEST_F(LoggerSimServer, WaitingForRequestsThatNeverComeTimesOut)
{
    // Nobody advances the virtual clock here, so the 50 must run in real time for the wait to end.
    EXPECT_FALSE(sim.WaitForRequests(1, 50));
}
