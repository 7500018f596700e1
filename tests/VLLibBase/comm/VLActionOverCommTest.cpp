// The action engine driving the serial transport of the probe link on a pseudo-terminal: the burst,
// a speed change by index and a frame reach the other side in order, and a fault
// of the port ends the action in error with the port's message.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CommPosix.h"
#include "CommTestSupport.h"
#include "VLAction.h"
#include "VLComm.h"
#include "VLProbeLink.h"
#include "VLTestSupport.h"

namespace {

// Wake the probe, switch to the fast speed, send the status request.
class FastStatusAction : public TVLAction
{
public:
    using TVLAction::TVLAction;

    int ExeHandler(int AWhat) override
    {
        TVLAction::ExeHandler(AWhat);
        if (!Enabled())
            return Action;
        switch (Action) {
        case 0:
            WakeUpTo(1000, 1);
            break;
        case 1:
            if (AWhat != ACTRES_TIMEOUT)
                break;
            if (!SetBaudrateByIndex(4))
                break;
            SPkt->CreatePkt(0);
            SPkt->InsertCommand(0x10);
            SPkt->InsertCheckSum();
            SendTo(2000, 2);
            break;
        case 2:
            if (AWhat == ACTRES_TIMEOUT)
                TerminateOK(0);
            break;
        }
        return Action;
    }
};

// A manual timer whose settle pause can run something, as another program might
// while the port is closed for a speed change.
class PausingTimer : public TVLManualTimer
{
public:
    void Pause(int AMs) override
    {
        TVLManualTimer::Pause(AMs);
        if (OnPause)
            OnPause();
    }
    std::function<void()> OnPause;
};

class ActionOverComm : public ::testing::Test
{
protected:
    void SetUp() override
    {
        comm.SetDeviceName(pty.SlavePath());
        link.SetTimer(&timer);
        link.Add(action);
        action.OnActionOK = [this](TVLAction*, int, int) { results.push_back("ok"); };
        action.OnActionError = [this](TVLAction*, int step, int) { results.push_back("error " + std::to_string(step)); };
        action.OnActionMessage = [this](TVLAction*, const QString& m) { messages.push_back(m.toStdString()); };
        action.OnBaudChanged = [this](TVLAction*, int baud) { bauds.push_back(baud); };
    }

    TestPty pty;
    PausingTimer timer;
    TVLProbeLink link;
    TVLComm& comm = link.Port();
    FastStatusAction action{"FastStatus"};
    std::vector<std::string> results, messages;
    std::vector<int> bauds;
};

} // namespace

TEST_F(ActionOverComm, BurstSpeedChangeAndFrameReachTheProbe)
{
    comm.Open();
    action.Start();
    // The burst went out before the delay was armed.
    EXPECT_EQ(pty.Read(100), QByteArray(100, '\0'));
    EXPECT_EQ(timer.Starts, std::vector<int>{1000});
    EXPECT_TRUE(comm.IsWakeUp);

    ASSERT_TRUE(timer.Fire());
    int rate = 0;
    ASSERT_EQ(CommPosix::GetSpeed(pty.Master(), rate), 0);
    EXPECT_EQ(rate, 115200);
    EXPECT_EQ(comm.BaudRate(), br115200);
    EXPECT_EQ(bauds, std::vector<int>{115200});
    EXPECT_EQ(VLTest_Hex(pty.Read(8)), "02 10 00 00 00 00 ED 03");
    EXPECT_FALSE(comm.IsWakeUp);

    ASSERT_TRUE(timer.Fire());
    EXPECT_EQ(results, std::vector<std::string>{"ok"});
    EXPECT_TRUE(messages.empty());
}

TEST_F(ActionOverComm, AClosedPortEndsTheActionInErrorWithItsMessage)
{
    action.Start();  // the port was never opened
    EXPECT_FALSE(action.Enabled());
    EXPECT_EQ(results, std::vector<std::string>{"error 0"});
    EXPECT_EQ(messages, std::vector<std::string>{"Port not open, unable to complete operation (Error: -1) "});
    EXPECT_EQ(action.LastCommError(), "Port not open, unable to complete operation (Error: -1) ");
}

TEST_F(ActionOverComm, APortThatCannotReopenAtTheNewSpeedEndsTheAction)
{
    comm.Open();
    TComm intruder;
    intruder.SetDeviceName(pty.SlavePath());
    timer.OnPause = [&] { intruder.Open(); };
    action.Start();
    pty.Read(100);
    ASSERT_TRUE(timer.Fire());
    EXPECT_EQ(timer.Pauses, std::vector<int>{250});
    EXPECT_FALSE(action.Enabled());
    EXPECT_EQ(results, std::vector<std::string>{"error 1"});
    EXPECT_EQ(messages, std::vector<std::string>{"Error accessing specified device (Error: 16) "});
    EXPECT_TRUE(bauds.empty());
    EXPECT_FALSE(comm.Enabled());
    // Nothing is left half open: once the device is free the port opens again.
    intruder.Close();
    comm.Open();
    EXPECT_EQ(comm.BaudRate(), br115200);
}
