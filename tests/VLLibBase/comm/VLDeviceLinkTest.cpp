// The device link of the programs: how it wires actions, feeds bytes to the detector,
// lets a test's timer and line stand in, and reports a lost line once, after the running
// action ended and the waiting jobs were dropped; the probe link on a pseudo-terminal
// and the logger link on loopback TCP.
#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <string>
#include <vector>

#include "CommTestSupport.h"
#include "LoggerSim.h"
#include "VLAction_WDLV2.h"
#include "VLDeviceLink.h"
#include "VLLoggerLink.h"
#include "VLMake_WDLV2.h"
#include "VLProbeLink.h"
#include "VLTestSupport.h"

namespace {

// A line that takes everything.
class TNullLine : public TVLTransport {
public:
    // Reports every byte as written without keeping any. Only Send is counted, so Sends is the
    // number of requests.
    int Send(const uint8_t*, int ALen) override
    {
        ++Sends;
        return ALen;
    }
    int WakeUp(const uint8_t*, int ALen) override { return ALen; }
    int WriteByte(uint8_t) override { return 1; }
    QString GetConfigStr() const override { return QStringLiteral("null"); }
    int Sends = 0;
};

// Sends one request and waits for any packet.
class TAskAction : public TVLAction {
public:
    using TVLAction::TVLAction;
    // The base class runs first and may end the action, hence the check of Enabled before going
    // on. Step 0 builds and sends the request, and SendTo moves the action off step 0, so the next
    // call is judged as the answer.
    int ExeHandler(int AWhat) override
    {
        TVLAction::ExeHandler(AWhat);
        if (!Enabled())
            return Action;
        if (Action == 0) {
            SPkt->CreatePkt(0);
            SPkt->InsertCommand(0x10);
            SPkt->InsertCheckSum();
            SendTo(1000, 1);
        } else if (AWhat == ACTRES_PKT) {
            // The command of the received packet becomes the info value that the tests compare.
            TerminateOK(RPkt->GetCommand());
        } else {
            // Whatever else arrives while waiting, such as a time-out, ends the action with its
            // code as the info.
            TerminateError(AWhat);
        }
        return Action;
    }
};

QByteArray Frame(uint8_t ACmd)
{
    TVLPktOUT out;
    out.SetSTXByte(STX);
    out.SetUseChecksum(true);
    out.CreatePkt(0);
    out.InsertCommand(ACmd);
    out.InsertCheckSum();
    return QByteArray(reinterpret_cast<const char*>(out.Data), qsizetype(out.iSizeMax));
}

// Waits for something that depends on real input and output, and returns false if it has not
// happened within AMs.
bool Settle(const std::function<bool()>& ADone, int AMs = 5000)
{
    return WaitUntil(ADone, AMs);
}

}  // namespace

TEST(VLDeviceLink, WiresActionsAndBroadcastsToTheRunningOne)
{
    TNullLine line;
    TVLManualTimer timer;
    TVLDeviceLink link(line, TVLDeviceLink::TKind::TcpIp);
    link.SetTimer(&timer);
    TAskAction a("A"), b("B");
    link.Add(a);
    link.Add(b);
    // An action owns none of these; it works with the timer, packets and detector of the link it
    // was added to.
    EXPECT_EQ(a.Timer, &timer);
    EXPECT_EQ(a.SPkt, &link.SPkt());
    EXPECT_EQ(a.RPkt, &link.RPkt());
    EXPECT_EQ(a.Detect, &link.Detect());
    EXPECT_EQ(a.TcpIp, &line);
    // The kind given to the link decides which line an action sees: here TcpIp is set and Comm
    // stays null.
    EXPECT_EQ(a.Comm, nullptr);
    EXPECT_TRUE(a.UseTcpIp);
    EXPECT_FALSE(a.UseWakeUp);

    std::vector<std::string> ends;
    for (TAskAction* x : {&a, &b})
        x->OnActionOK = [&](TVLAction* s, int, int info) { ends.push_back(s->Name.toStdString() + std::to_string(info)); };
    // Only b runs. The packet is offered to both actions, and a, being idle, must not end with it.
    b.Start();
    EXPECT_TRUE(link.Busy());
    const QByteArray f = Frame(0x10);
    link.Feed(reinterpret_cast<const uint8_t*>(f.constData()), int(f.size()));
    // The 16 is the command 0x10 in decimal.
    EXPECT_EQ(ends, std::vector<std::string>{"B16"});
    EXPECT_EQ(link.BytesFed(), f.size());
    EXPECT_FALSE(link.Busy());

    // A timer put in later reaches the actions added before.
    TVLManualTimer other;
    link.SetTimer(&other);
    EXPECT_EQ(a.Timer, &other);
    a.Start();
    EXPECT_TRUE(other.IsActive());
    // Firing the new timer ends the action as a time-out, which shows that a really waits on it
    // and not on the first one.
    EXPECT_TRUE(other.Fire());
    EXPECT_FALSE(a.Enabled());
}

TEST(VLDeviceLink, ALostLineEndsTheRunningActionDropsTheJobsAndIsReportedOnce)
{
    TNullLine line;
    TVLManualTimer timer;
    TVLLoggerLink link;  // the logger link, with its queue, on a line of its own
    link.SetTimer(&timer);
    link.SetLine(&line);
    TVLQueryWDB query;
    TVLTarget_WDLV2 target;
    query.SetTarget(&target);
    link.Add(query);
    std::vector<std::string> events;
    query.OnActionError = [&](TVLAction*, int step, int info) {
        events.push_back("error " + std::to_string(step) + " " + std::to_string(info));
    };
    link.OnLineLost = [&](TVLDeviceLink* l, const QString&) {
        // The queue is read inside the handler, so the text proves that the jobs were gone before
        // the loss was reported.
        events.push_back("lost, jobs " + std::to_string(l->Jobs()->NumOfItem));
    };
    // Two jobs wait while the query runs, so there is something to drop.
    link.Exec.Insert(VLExecWDB::DO_VALUE);
    link.Exec.Insert(VLExecWDB::DO_STATUS);
    query.Start();
    EXPECT_EQ(line.Sends, 1);
    link.ReportLineLost(QStringLiteral("test"));
    // The second report adds no event, because the line already counts as lost.
    link.ReportLineLost(QStringLiteral("again"));
    // Step 1 is the query waiting for its answer. Its error comes first, so a handler of the lost
    // line finds no action still running.
    EXPECT_EQ(events, (std::vector<std::string>{"error 1 " + std::to_string(WDB_INFO_DISCONNECTED), "lost, jobs 0"}));
    EXPECT_TRUE(link.LineLost());
    EXPECT_FALSE(query.Enabled());
}

TEST(VLProbeLink, OpensThePortFeedsTheDetectorAndReportsAHangUpOnce)
{
    TVLProbeLink link;
    QString error;
    EXPECT_FALSE(link.Open(QStringLiteral("/dev/no-such-port"), 9600, &error));
    // A result of 0 means that the text starts with this message; error 2 is the system's code for
    // a missing file.
    EXPECT_EQ(error.toStdString().rfind("Error accessing specified device (Error: 2)", 0), 0u) << error.toStdString();
    EXPECT_FALSE(link.IsOpen());

    auto pty = std::make_unique<TestPty>();
    ASSERT_TRUE(link.Open(pty->SlavePath(), 19200, &error)) << error.toStdString();
    EXPECT_EQ(link.Port().BaudRate(), br19200);
    TVLManualTimer timer;
    link.SetTimer(&timer);
    TAskAction ask("Ask");
    int got = -1;
    ask.OnActionOK = [&](TVLAction*, int, int info) { got = info; };
    link.Add(ask);
    ask.Start();
    EXPECT_EQ(VLTest_Hex(pty->Read(8)), "02 10 00 00 00 00 ED 03");
    pty->Write(Frame(0x10));
    // The reply travels through the terminal and the event loop before it reaches the detector, so
    // it has to be waited for.
    EXPECT_TRUE(Settle([&] { return got >= 0; }));
    EXPECT_EQ(got, 0x10);

    int lost = 0;
    link.OnLineLost = [&](TVLDeviceLink*, const QString&) { ++lost; };
    // Closing the master side is a hang-up for the slave, as when an adapter is pulled out.
    pty->CloseMaster();
    EXPECT_TRUE(Settle([&] { return lost > 0; }));
    EXPECT_EQ(lost, 1);
    EXPECT_TRUE(link.LineLost());
}

TEST(VLLoggerLink, ConnectsFeedsAndReportsADroppedConnectionOnceButNotItsOwnClose)
{
    LoggerSim::TLoggerSim sim;
    ASSERT_TRUE(sim.Start());
    TVLLoggerLink link;
    int connected = 0, lost = 0;
    link.OnConnected = [&](TVLLoggerLink*) { ++connected; };
    link.OnLineLost = [&](TVLDeviceLink*, const QString&) { ++lost; };
    // Open only starts the connection; the link counts as open once the simulator has accepted it.
    link.Open(QStringLiteral("127.0.0.1"), sim.Port());
    ASSERT_TRUE(Settle([&] { return link.IsOpen(); }));
    EXPECT_EQ(connected, 1);

    TVLManualTimer timer;
    link.SetTimer(&timer);
    TVLCmdWDB cmd;
    link.Add(cmd);
    // The request is put into the link's send packet before the start, as this action sends what
    // it finds there.
    MakeWDBCmd(link.SPkt(), WDCB_GET_ID);
    cmd.SetDelayTime(3000);
    int ok = 0;
    cmd.OnActionOK = [&](TVLAction*, int, int) { ++ok; };
    cmd.Start();
    EXPECT_TRUE(Settle([&] { return ok == 1; }));
    EXPECT_EQ(link.RPkt().GetCommand(), WDCB_GET_ID);

    sim.DropConnections();
    EXPECT_TRUE(Settle([&] { return lost > 0; }));
    EXPECT_EQ(lost, 1);

    // Connected again, and closed by the program: no lost line.
    link.Open(QStringLiteral("127.0.0.1"), sim.Port());
    ASSERT_TRUE(Settle([&] { return link.IsOpen(); }));
    // A new connection takes back the lost state, so a later loss can be reported again.
    EXPECT_FALSE(link.LineLost());
    link.Close();
    // Waits for the socket to go down first, as a loss reported on the way would otherwise be
    // missed by the check below.
    EXPECT_TRUE(Settle([&] { return !link.Socket().Active(); }));
    EXPECT_EQ(lost, 1);

    // Nothing listens: the connection fails, which is no lost line either.
    QString why;
    link.OnConnectFailed = [&](TVLLoggerLink*, const QString& AWhy) { why = AWhy; };
    // Read while the simulator still runs, so the attempt goes to a port that was listening a
    // moment ago.
    const quint16 port = sim.Port();
    sim.Stop();
    link.Open(QStringLiteral("127.0.0.1"), port);
    EXPECT_TRUE(Settle([&] { return !why.isEmpty(); }));
    // The count is still that of the one dropped connection; the failed attempt went to
    // OnConnectFailed alone.
    EXPECT_EQ(lost, 1);
}
