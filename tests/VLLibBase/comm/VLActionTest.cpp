/*
 * Drives the action engine step by step without a port or a running clock. A recording transport
 * takes the place of the line, and a manual timer only moves on when a test fires it. Each step
 * sends something or arms the timer and names the step that follows; the test then fires the timer
 * or feeds reply bytes into the device link, and the running action's ExeHandler judges that
 * event. Outcomes come back through the action's callbacks, which the form joins into one string,
 * so the tests compare the order of events as well as their content.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "CommErr.h"
#include "VLAction.h"
#include "VLDeviceLink.h"
#include "VLTestSupport.h"

namespace {

// A line that records what the engine asks of it and can be told to fail.
class ScriptedTransport : public TVLTransport {
public:
    std::vector<std::string> Calls;
    // Starts at 9600, the rate of index 0, so a change to index 0 is no change at all.
    int Baud = 9600;
    std::string FailOn;  // the call that raises a port fault
    int FailCode = 5;

    int Send(const uint8_t* ABuf, int ALen) override
    {
        Note("Send " + VLTest_Hex(ABuf, size_t(ALen)));
        return ALen;
    }
    int WakeUp(const uint8_t* ABuf, int ALen) override
    {
        // Counting the zero bytes lets one check cover the whole burst: a single non-zero byte
        // makes the count fall short of ALen.
        int zeros = 0;
        for (int i = 0; i < ALen; ++i)
            zeros += ABuf[i] == 0;
        EXPECT_EQ(zeros, ALen);
        Note("WakeUp " + std::to_string(ALen));
        return ALen;
    }
    int WriteByte(uint8_t AByte) override
    {
        Note("WriteByte " + VLTest_Hex(&AByte, 1));
        return 1;
    }
    void PurgeIn() override { Note("PurgeIn"); }
    void PurgeOut() override { Note("PurgeOut"); }
    int BaudRate() const override { return Baud; }
    void SetBaudRate(int ABitsPerSecond) override
    {
        // Noted before the rate is stored, so a fault raised here leaves Baud at the old speed.
        Note("SetBaudRate " + std::to_string(ABitsPerSecond));
        Baud = ABitsPerSecond;
    }
    int BaudRateOfIndex(int AIndex) const override
    {
        const int rates[] = {9600, 19200, 38400, 57600, 115200};
        // An index outside 0..4 falls back to 9600, which the speed change test uses with index 9.
        return AIndex >= 0 && AIndex < 5 ? rates[AIndex] : 9600;
    }
    void Open() override { Note("Open"); }
    void Close() override { Note("Close"); }
    QString GetConfigStr() const override { return QStringLiteral("ttyS0,%1,8,N,1").arg(Baud); }

    std::string Joined() const
    {
        std::string s;
        for (const std::string& c : Calls)
            s += (s.empty() ? "" : " | ") + c;
        return s;
    }

private:
    void Note(const std::string& call)
    {
        // Only the word before the first blank is compared, so FailOn "Send" matches whatever
        // bytes follow. The call is recorded after the check; one that raises a fault leaves no
        // entry in Calls.
        const std::string name = call.substr(0, call.find(' '));
        if (name == FailOn)
            RaiseCommError(QStringLiteral("Write error"), FailCode);
        Calls.push_back(call);
    }
};

constexpr uint8_t CMD_STATUS = 0x10;

// A status query the way every probe dialogue goes: wake the probe, wait, ask, judge.
class StatusAction : public TVLAction {
public:
    using TVLAction::TVLAction;
    int SwitchToIndex = -1;  // step 0 first changes the line speed when set
    // Fewest payload bytes step 2 accepts. It is 2 because GetWord(0) reads two bytes.
    int MinReply = 2;

    int ExeHandler(int AWhat) override
    {
        TVLAction::ExeHandler(AWhat);
        // A stopped action hands back its step untouched, so a stray timer tick or packet cannot
        // set off a request.
        if (!Enabled())
            return Action;
        switch (Action) {
        case 0:
            // When the speed change fails, the port fault has already ended the action, so step 0
            // must leave without sending the burst.
            if (SwitchToIndex >= 0 && !SetBaudrateByIndex(SwitchToIndex))
                break;
            WakeUpTo(500, 1);
            break;
        case 1:
            // Running out of time is the good case here: the probe had its 500 ms to wake.
            // Anything else arriving in that time starts over, with -1 because no command was
            // under way.
            if (AWhat == ACTRES_TIMEOUT)
                SendStatus();
            else
                Reset(0, -1);
            break;
        case 2:
            // The reply must carry the status command and enough payload. The word is read low
            // byte first, so payload 34 12 gives 0x1234 and OnActionOK reports 4660.
            if (IsReply(AWhat, CMD_STATUS, uint32_t(MinReply)))
                TerminateOK(RPkt->GetWord(0));
            else
                Reset(0, CMD_STATUS);
            // Goes back to step 0 while credit is left, otherwise ends in error; either way the
            // command is kept in FailedCmd.
            break;
        case 3:  // ask without waking first
            SendStatus();
            break;
        case 5:  // entered by a restart from a result handler
            SetTimerTo(100, 6);
            break;
        }
        return Action;
    }

private:
    // The checksum goes in last because it covers the bytes before it: 02 + 10 + four zeros is 12
    // hex, and its complement ED stands before the closing 03. The answer is then awaited for 1000
    // ms in step 2.
    void SendStatus()
    {
        SPkt->CreatePkt(0, false);
        SPkt->InsertCommand(CMD_STATUS);
        SPkt->InsertCheckSum();
        SendTo(1000, 2);
    }
};

// A file converter: no transport, no packets, a 10 ms tick per block.
class ConvertAction : public TVLAction {
public:
    // Counts up from the value it has and is not cleared by a start. SetTimer keeps the action in
    // step 1, so ticks one to four each arm another and the fifth ends the action with 5.
    int Blocks = 0;
    int ExeHandler(int AWhat) override
    {
        TVLAction::ExeHandler(AWhat);
        if (!Enabled())
            return Action;
        switch (Action) {
        case 0:
            SetTimerTo(10, 1);
            break;
        case 1:
            if (++Blocks < 5)
                SetTimer(10);
            else
                TerminateOK(Blocks);
            break;
        }
        return Action;
    }
};

// One form: the device link on a scripted line, with a manual timer.
struct Form {
    TVLManualTimer timer;
    ScriptedTransport line;
    // Built from line, and the pointers below are taken from link, so the declaration order of
    // these members has to stay.
    TVLDeviceLink link{line, TVLDeviceLink::TKind::Serial};
    TVLPktOUT* spkt = &link.SPkt();
    TVLPktIN* rpkt = &link.RPkt();
    TVLActionGroup& group = link.Group();
    std::string events;
    std::vector<std::string> trace;

    Form()
    {
        link.SetTimer(&timer);
        link.Trace = [this](int level, const QString& text) { trace.push_back(text.toStdString()); };
    }

    void Wire(TVLAction& a)
    {
        link.Add(a);
        // Makes one handler per event name. Entries look like "Status.OK(2,4660)": action name,
        // event, then the step and the info value, separated by blanks.
        auto note = [this](const char* what) {
            return [this, what](TVLAction* s, int step, int info) {
                events += (events.empty() ? "" : " ") + s->Name.toStdString() + "." + what + "(" +
                          std::to_string(step) + "," + std::to_string(info) + ")";
            };
        };
        // A test that needs another reaction assigns its own handler after Wire, which replaces
        // the one set here.
        a.OnActionOK = note("OK");
        a.OnActionError = note("Error");
        a.OnActionReset = note("Reset");
        a.OnActionAgain = note("Again");
        a.OnActionMessage = [this](TVLAction* s, const QString& m) {
            events += (events.empty() ? "" : " ") + s->Name.toStdString() + ".Message(" + m.toStdString() + ")";
        };
    }

    void Reply(const char* hex)
    {
        const QByteArray b = VLTest_FromHex(hex);
        // The bytes go in raw, so the detector has to recognise a complete frame before the action
        // sees an event.
        link.Feed(reinterpret_cast<const uint8_t*>(b.constData()), int(b.size()));
    }
};

// The status reply with payload 34 12 and its checksum.
const char* StatusReply()
{
    // Built once and kept static, so the returned pointer stays valid for every caller. The frame
    // reads 02 10 02 00 00 00 34 12 A5 03.
    static std::string hex = [] {
        auto p = std::make_unique<TVLPktOUT>();
        p->SetUseChecksum(true);
        p->SetSTXByte(STX);
        p->CreatePkt(2, false);
        p->InsertCommand(CMD_STATUS);
        p->InsertWord(0, 0x1234);
        p->InsertCheckSum();
        return VLTest_Hex(p->Data, p->iSizeMax);
    }();
    return hex.c_str();
}

}  // namespace

TEST(VLAction, StatusQuerySucceeds)
{
    Form f;
    StatusAction a("Status");
    f.Wire(a);
    a.Start();
    // Both buffers are purged before the burst, so bytes left from earlier traffic cannot be taken
    // for the answer.
    EXPECT_EQ(f.line.Joined(), "PurgeIn | PurgeOut | WakeUp 100");
    EXPECT_EQ(f.timer.Interval(), 500);
    ASSERT_TRUE(f.timer.Fire());
    EXPECT_EQ(f.line.Calls.back(), "Send 02 10 00 00 00 00 ED 03");
    EXPECT_EQ(a.Action, 2);
    EXPECT_EQ(a.SentCommand(), CMD_STATUS);
    f.Reply(StatusReply());
    EXPECT_EQ(f.events, "Status.OK(2,4660)");
    EXPECT_FALSE(a.Enabled());
    EXPECT_EQ(a.Action, -1);
    EXPECT_FALSE(f.timer.IsActive());
}

// Credit n allows n-1 repetitions; every failure reports the attempts left before it.
TEST(VLAction, CreditDecidesHowOftenAFailedReplyIsRetried)
{
    struct Row { int credit; std::string events; int wakeUps; };
    // With credit 2 the first refusal reports 2 and wakes the probe again, the second reports 1
    // and ends in error: two resets, two bursts. Credit 0 and 1 both allow a single attempt and
    // differ only in the number reported.
    const Row rows[] = {
        {0, "S.Reset(2,0) S.Error(2,0)", 1},
        {1, "S.Reset(2,1) S.Error(2,0)", 1},
        {2, "S.Reset(2,2) S.Reset(2,1) S.Error(2,0)", 2},
        {5, "S.Reset(2,5) S.Reset(2,4) S.Reset(2,3) S.Reset(2,2) S.Reset(2,1) S.Error(2,0)", 5},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.credit);
        Form f;
        StatusAction a("S");
        f.Wire(a);
        a.Credit = r.credit;
        // ResetCount outlives the rows, so only its growth is compared. FailedCmd is overwritten
        // for the same reason: a value from the previous row must not satisfy the check.
        const int resetsBefore = ResetCount;
        FailedCmd = -1;
        a.Start();
        // The retry runs inside Reply, so each pass finds the action in step 1 again. The guard
        // stops a test whose action would never give up.
        for (int guard = 0; a.Enabled() && guard < 100; ++guard) {
            ASSERT_EQ(a.Action, 1);
            ASSERT_TRUE(f.timer.Fire());  // the wake-up delay
            ASSERT_EQ(a.Action, 2);
            f.Reply("15");  // the probe refuses
        }
        EXPECT_EQ(f.events, r.events);
        EXPECT_EQ(a.Action, -1);
        int wakeUps = 0, purges = 0;
        for (const std::string& c : f.line.Calls) {
            wakeUps += c == "WakeUp 100";
            purges += c == "PurgeIn";
        }
        EXPECT_EQ(wakeUps, r.wakeUps);
        EXPECT_EQ(purges, r.wakeUps);  // at the start and before every retry
        EXPECT_EQ(ResetCount - resetsBefore, std::max(r.credit, 1));
        EXPECT_EQ(FailedCmd, CMD_STATUS);
    }
}

TEST(VLAction, ResetWithoutACommandKeepsTheLastFailedOne)
{
    Form f;
    StatusAction a("S");
    f.Wire(a);
    a.Credit = 3;
    // A value no step here uses, so it can only survive if the reset leaves FailedCmd alone.
    FailedCmd = 0x42;
    a.Start();
    f.Reply("06");  // an ACK while the wake-up delay runs: step 1 resets with -1
    EXPECT_EQ(FailedCmd, 0x42);
    EXPECT_EQ(f.events, "S.Reset(1,3)");
    EXPECT_EQ(a.Action, 1);  // restarted from step 0, waking again
}

// Only a packet that answers the request moves the step on.
TEST(VLAction, OnlyTheAnsweringReplyMatches)
{
    struct Row { const char* why; std::string reply; std::string events; };
    // The frame for command 11 has a correct checksum (sum 5B, complement A4) and fails on its
    // command alone. The broken one would need A5 instead of AB; it raises no event and the action
    // goes on waiting.
    const Row rows[] = {
        {"the answer", StatusReply(), "S.OK(2,4660)"},
        {"another command's reply", "02 11 02 00 00 00 34 12 A4 03", "S.Reset(2,0) S.Error(2,0)"},
        {"a reply too short to read", "02 10 00 00 00 00 ED 03", "S.Reset(2,0) S.Error(2,0)"},
        {"an ACK", "06", "S.Reset(2,0) S.Error(2,0)"},
        {"a broken frame", "02 10 02 00 00 00 34 12 AB 03", ""},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.why);
        Form f;
        StatusAction a("S");
        f.Wire(a);
        a.Start();
        f.timer.Fire();
        f.Reply(r.reply.c_str());
        EXPECT_EQ(f.events, r.events);
    }
}

TEST(VLAction, SendWithoutTimeoutArmsNoTimer)
{
    Form f;
    StatusAction a("S");
    f.Wire(a);
    f.spkt->CreatePkt(0, false);
    f.spkt->InsertCommand(CMD_STATUS);
    f.spkt->InsertCheckSum();
    // A stray byte in the receive packet, as if a frame had been cut off. Send has to clear it, or
    // the next answer would be appended to it.
    f.rpkt->InsertByte(0x55);
    ASSERT_TRUE(a.Send(0));
    EXPECT_TRUE(f.timer.Starts.empty());
    EXPECT_FALSE(f.timer.IsActive());
    EXPECT_EQ(f.rpkt->iIndex, 0u);  // the detector is idle again
    EXPECT_EQ(f.line.Joined(), "Send 02 10 00 00 00 00 ED 03");
    ASSERT_TRUE(a.Send(300));
    EXPECT_EQ(f.timer.Starts, std::vector<int>{300});
    ASSERT_TRUE(a.SendByte(0, ACK));
    EXPECT_EQ(f.line.Calls.back(), "WriteByte 06");
    // Still the one start from Send(300): a zero wait leaves the timer alone for a single byte
    // too.
    EXPECT_EQ(f.timer.Starts.size(), 1u);
}

TEST(VLAction, WakeUpBurstAndDelay)
{
    struct Row { bool useWakeUp; int size; bool longBurst; std::string calls; };
    // The long burst is 400 bytes whatever WakeUpSize says. Without wake-up nothing is sent, but
    // the step and the delay are set all the same, so a dialogue runs through the same steps in
    // both cases.
    const Row rows[] = {
        {true, 100, false, "WakeUp 100"},
        {true, 37, false, "WakeUp 37"},
        {true, 37, true, "WakeUp 400"},
        {false, 100, false, ""},
        {false, 100, true, ""},
    };
    for (const Row& r : rows) {
        Form f;
        StatusAction a("S");
        f.Wire(a);
        a.UseWakeUp = r.useWakeUp;
        a.WakeUpSize = r.size;
        ASSERT_TRUE(r.longBurst ? a.WakeUpTo400(500, 7) : a.WakeUpTo(500, 7));
        EXPECT_EQ(f.line.Joined(), r.calls);
        EXPECT_EQ(f.timer.Starts, std::vector<int>{500});  // the delay is armed either way
        EXPECT_EQ(a.Action, 7);
    }
}

TEST(VLAction, SpeedChangeReopensThePortOnlyForANewSpeed)
{
    struct Row { int index; std::string calls; std::vector<int> pauses; std::string changed; };
    // Index 0 is the current 9600, so the port stays open and OnBaudChanged stays silent. A real
    // change closes the port first and pauses 250 ms.
    const Row rows[] = {
        {0, "", {}, ""},
        {1, "Close | SetBaudRate 19200 | Open", {250}, "19200"},
        {4, "Close | SetBaudRate 115200 | Open", {250}, "115200"},
        {9, "", {}, ""},  // an unknown index means 9600, the current speed
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.index);
        Form f;
        StatusAction a("S");
        f.Wire(a);
        std::string changed;
        a.OnBaudChanged = [&](TVLAction*, int baud) { changed = std::to_string(baud); };
        ASSERT_TRUE(a.SetBaudrateByIndex(r.index));
        EXPECT_EQ(f.line.Joined(), r.calls);
        EXPECT_EQ(f.timer.Pauses, r.pauses);
        EXPECT_EQ(changed, r.changed);
    }
}

// A port fault inside a step, whether the step runs from the timer or from a
// received reply, ends the action in error with the port's message; the exception
// never reaches the event loop.
TEST(VLAction, PortFaultsEndTheActionInError)
{
    struct Row { const char* failOn; int switchTo; std::string events; };
    const std::string msg = "S.Message(Write error (Error: 5) )";
    // The step in the error is the one that was running: Send is first used in step 1, the others
    // in step 0. Close and Open need a speed change to be reached, hence index 2.
    const Row rows[] = {
        {"Send", -1, msg + " S.Error(1,0)"},
        {"WakeUp", -1, msg + " S.Error(0,0)"},
        {"Close", 2, msg + " S.Error(0,0)"},
        {"Open", 2, msg + " S.Error(0,0)"},
        {"PurgeIn", -1, msg + " S.Error(0,0)"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.failOn);
        Form f;
        StatusAction a("S");
        f.Wire(a);
        a.Credit = 5;  // a port fault is no protocol fault: nothing is retried
        a.SwitchToIndex = r.switchTo;
        f.line.FailOn = r.failOn;
        // For a fault in step 0 the timer is no longer armed, so the result of Fire is not
        // checked.
        EXPECT_NO_THROW({
            a.Start();
            f.timer.Fire();
        });
        EXPECT_EQ(f.events, r.events);
        EXPECT_FALSE(a.Enabled());
        EXPECT_EQ(a.Action, -1);
        EXPECT_FALSE(f.timer.IsActive());
        EXPECT_EQ(a.LastCommError(), QStringLiteral("Write error (Error: 5) "));
        ASSERT_FALSE(f.trace.empty());
        EXPECT_NE(f.trace.back().find("Write error"), std::string::npos);
    }
}

TEST(VLAction, ARestartFromTheOwnResultHandlerKeepsItsStep)
{
    Form f;
    StatusAction a("S");
    f.Wire(a);
    // StartTo runs while the action is still reporting its end. The engine must not write -1 over
    // the new step afterwards; step 5 has by then armed 100 ms and moved on to 6.
    a.OnActionOK = [&](TVLAction*, int, int) { a.StartTo(5); };
    a.Start();
    f.timer.Fire();
    f.Reply(StatusReply());
    EXPECT_TRUE(a.Enabled());
    EXPECT_EQ(a.Action, 6);
    EXPECT_EQ(f.timer.Interval(), 100);
}

// The packet that ends A must not reach B, which A's OK handler started: B has sent
// its own request and waits for its own reply instead of judging A's.
TEST(VLAction, AnActionStartedFromAResultHandlerDoesNotSeeItsPredecessorsEvent)
{
    Form f;
    StatusAction a("A");
    StatusAction b("B");
    f.Wire(a);
    f.Wire(b);
    a.OnActionOK = [&](TVLAction*, int step, int info) {
        f.events += "A.OK";
        // Step 3 sends at once and leaves B waiting in step 2 for the very command A was just
        // answered with. If the same packet were passed on to B, it would match and B would end
        // immediately.
        b.StartTo(3);
    };
    a.Start();
    f.timer.Fire();
    f.Reply(StatusReply());
    EXPECT_EQ(f.events, "A.OK");
    EXPECT_TRUE(b.Enabled());
    EXPECT_EQ(b.Action, 2);
    EXPECT_EQ(f.line.Calls.back(), "Send 02 10 00 00 00 00 ED 03");
    f.Reply(StatusReply());
    EXPECT_EQ(f.events, "A.OK B.OK(2,4660)");
}

TEST(VLAction, EventsWithNoActionRunningChangeNothing)
{
    Form f;
    StatusAction a("S");
    f.Wire(a);
    // Sets a step without starting, so a changed step, a stopped timer or a sent byte would show
    // that an idle action had reacted.
    a.Action = 3;
    f.timer.Start(50);
    f.Reply(StatusReply());
    f.group.Broadcast(ACTRES_TIMEOUT);
    EXPECT_EQ(a.ExeHandler(ACTRES_PKT), 3);
    EXPECT_EQ(a.Action, 3);
    EXPECT_TRUE(f.timer.IsActive());  // a stopped action leaves the shared timer alone
    EXPECT_EQ(f.events, "");
    EXPECT_TRUE(f.line.Calls.empty());
}

TEST(VLAction, StartAgainReportsTheOldStep)
{
    Form f;
    StatusAction a("S");
    f.Wire(a);
    a.Start();
    f.timer.Fire();
    // The event carries step 2, where the action was waiting; step 0 then runs at once and leaves
    // it in step 1.
    a.StartAgain(0);
    EXPECT_EQ(f.events, "S.Again(2,0)");
    EXPECT_EQ(a.Action, 1);
    a.Stop();
    EXPECT_EQ(a.Action, -1);
    EXPECT_FALSE(f.timer.IsActive());
}

TEST(VLAction, TcpTransportReportsTheWrittenBytes)
{
    Form f;
    StatusAction a("S");
    f.Wire(a);
    ScriptedTransport tcp;
    a.Comm = nullptr;
    a.TcpIp = &tcp;
    a.UseTcpIp = true;
    a.UseWakeUp = false;
    std::vector<std::string> written;
    a.OnActionTcpIpWrite = [&](TVLAction*, const uint8_t* buf, int len) {
        written.push_back(VLTest_Hex(buf, size_t(len)));
    };
    a.Start();
    // The delay is armed even though UseWakeUp is off, so the timer must fire before the request
    // goes out.
    f.timer.Fire();
    EXPECT_EQ(tcp.Joined(), "Send 02 10 00 00 00 00 ED 03");  // no purge over TCP
    a.SendByte(0, ACK);
    // A single byte goes through Send here, not WriteByte as on the serial line, and is reported
    // to OnActionTcpIpWrite as well.
    EXPECT_EQ(tcp.Calls.back(), "Send 06");
    EXPECT_EQ(written, (std::vector<std::string>{"02 10 00 00 00 00 ED 03", "06"}));
    EXPECT_TRUE(f.line.Calls.empty());
}

TEST(VLAction, ConverterRunsOnTicksAlone)
{
    TVLManualTimer timer;
    TVLActionGroup group;
    group.Attach(nullptr, &timer);
    ConvertAction c;
    c.Timer = &timer;
    group.Add(&c);
    int result = -1;
    c.OnActionOK = [&](TVLAction*, int, int info) { result = info; };
    c.Start();
    // Fire returns false once no timer is armed, so the loop ends with the action.
    while (timer.Fire()) {
    }
    EXPECT_EQ(result, 5);
    EXPECT_EQ(timer.Starts, (std::vector<int>{10, 10, 10, 10, 10}));
    // Without a line these calls must still return true, or a converter using them would take it
    // for a port fault.
    EXPECT_TRUE(c.Send(10));  // no packets, no line: only the tick
    EXPECT_TRUE(c.WakeUp(10));
    EXPECT_TRUE(c.SetBaudrate(19200));
}

TEST(VLActionTimer, QtTimerArmsAndStops)
{
    // Only the armed state and the interval are checked; nothing here waits for the timer to run
    // out.
    TVLQtActionTimer t;
    EXPECT_FALSE(t.IsActive());
    t.Start(50);
    EXPECT_TRUE(t.IsActive());
    EXPECT_EQ(t.Interval(), 50);
    t.Start(70);  // restarts with the new interval
    EXPECT_EQ(t.Interval(), 70);
    t.Stop();
    EXPECT_FALSE(t.IsActive());
    t.Pause(0);
}
