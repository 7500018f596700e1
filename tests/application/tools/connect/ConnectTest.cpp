// The connection program end to end: its window on a simulated probe reached as COM1
// through the settings' port table, its timers five times faster, the device programs
// stand-ins of the argv recorder started as real processes.
#include <gtest/gtest.h>

#include <QFile>
#include <QJsonArray>
#include <QPushButton>

#include "MainUnit.h"
#include "ToolActivity.h"
#include "VLComPortTable.h"
#include "VLDecl.h"
#include "VLMessageService.h"
#include "VLSettings.h"
#include "VLSettingsNames.h"
#include "VLSimProbe.h"
#include "VLSimProbePresets.h"
#include "VLTestTextFit.h"
#include "VLTestArgv.h"
#include "VLTestHome.h"
#include "VLTestProbeSim.h"
#include "VLTestProgram.h"
#include "VLTestTimers.h"

using VLSimProbe::EFault;
using VLSimProbe::TVLSimFault;
using VLSimProbe::TVLSimProbe;
using VLSimProbe::TVLSimProbeState;
using VLSimProbe::TVLSimRequestRecord;
using VLSimProbe::VLSimProbe_Preset;

namespace {

// Tickers and action timer share this factor, so the scan keeps its proportions while it runs
// faster.
constexpr int kScale = 5;

// Each entry is one argument. Some hold blanks, and the last has quotation marks as part of its
// value, which must survive the hand-over unchanged.
const QStringList kManagerArgs = {"ADMIN=TRUE", "TRACE=3", "PRJROOT=/daten/Projekt Eins/", "PRJNAME=Projekt Eins",
                                  "PRJINFO=\"Brunnen am Feld\""};

class Connect : public ::testing::Test {
protected:
    void SetUp() override
    {
        log = home.Root() + "/argv.log";
        qputenv("LIMNEX_ARGV_LOG", QFile::encodeName(log));
        TVLSettings setup(VLReg::KeySetup);
        setup.WriteString(VLReg::PathToProbesExeFile, VLTest_ArgvStandIn(home.Root() + "/bin", "LimnexVk.Probe"));
        setup.WriteString(VLReg::PathToKestroExeFile, VLTest_ArgvStandIn(home.Root() + "/bin", "LimnexVk.Kestro"));
    }
    void TearDown() override
    {
        form.reset();
        sim.reset();
        // The environment belongs to the whole test process, so the variable must not leak into
        // later tests.
        qunsetenv("LIMNEX_ARGV_LOG");
    }

    // A probe of the type on COM1 (or the port of comIndex), answering at once.
    void Probe(int typeID, int comIndex = 1)
    {
        TVLSimProbeState state = VLSimProbe_Preset(typeID);
        // The type is written over the preset, so the identify reply carries exactly the number
        // the test asked for.
        state.iTypeID = uint8_t(typeID);
        sim = VLTest_ProbeOnCom(state, comIndex);
        ASSERT_NE(sim, nullptr);
    }

    // Runs the program to its decision.
    TConnect& Run(const QStringList& args = kManagerArgs)
    {
        // On a second run in the same test the old form lives until this assignment, so a
        // reference returned earlier by Run is no longer valid afterwards.
        form = std::make_unique<TMainForm>(TVLCommandLine(args), VLTest_ScaledTickers(kScale));
        form->Core().ComPB.SetTimer(&timer);
        form->show();
        EXPECT_TRUE(VLTest_WaitFor([this] { return form->Core().IsDone(); }));
        // The window is only hidden, not destroyed, so callers can still read the attempt and the
        // answered type from the returned core.
        EXPECT_FALSE(form->isVisible()) << "the window closes after the decision";
        return form->Core();
    }

    QList<TVLArgvStart> Starts(int count)
    {
        EXPECT_TRUE(VLTest_WaitForArgvStarts(log, count));
        return VLTest_ReadArgvLog(log);
    }
    int IdentifyRequests() const { return VLTest_Requests(*sim, PBCB_GET_ID); }

    // The form is declared after everything it uses, so it is also the first to be destroyed if a
    // test ends early.
    TVLTestHome home;
    TVLScriptedMessages messages;
    TVLMessageServiceScope scope{&messages};
    TVLTestScaledActionTimer timer{kScale};
    std::unique_ptr<TVLSimProbe> sim;
    std::unique_ptr<TMainForm> form;
    QString log;
};

const QString kContact = QString::fromUtf8(
    "Der Kontakt kann nicht hergestellt werden\r\nBitte schließen Sie eine Velmora Sonde an\r\ndie Schnittstelle "
    "COM1 an und versuchen\r\nSie es dann erneut.");

}  // namespace

TEST_F(Connect, AnAnswerAtTheThirdAttemptStartsTheProgramWithTheOwnArguments)
{
    Probe(3);
    // The first two requests are swallowed and the third is answered, so the attempt and the
    // request count both end at 3.
    sim->AddFault(TVLSimFault::Make(EFault::IgnoreRequest, PBCB_GET_ID, 2));
    TConnect& c = Run();
    EXPECT_EQ(c.Attempt, 3);
    EXPECT_EQ(IdentifyRequests(), 3);
    EXPECT_TRUE(messages.Shown.isEmpty()) << messages.ShownTexts().join('|').toStdString();
    const QList<TVLArgvStart> s = Starts(1);
    ASSERT_EQ(s.size(), 1);
    EXPECT_TRUE(s[0].Program.endsWith("/LimnexVk.Probe")) << s[0].Program.toStdString();
    // Passed on as received: a value with blanks stays one argument, quotes and all.
    EXPECT_EQ(s[0].Args, kManagerArgs);
    // The port is closed again, which leaves it free for the program that was started.
    EXPECT_FALSE(c.ComPB.IsOpen());
}

TEST_F(Connect, TheTypeDecidesTheProgram)
{
    struct Row {
        int type;
        const char* program;  // nullptr: not supported
    };
    const Row rows[] = {{1, "LimnexVk.Probe"},  {3, "LimnexVk.Probe"},  {6, "LimnexVk.Probe"}, {8, "LimnexVk.Probe"},
                        {56, "LimnexVk.Probe"}, {57, "LimnexVk.Probe"}, {9, "LimnexVk.Kestro"}, {58, nullptr},
                        {59, nullptr},          {16, nullptr}};
    // Counts the starts so far, as all rows share one log. Six types lead to LimnexVk.Probe and
    // one to LimnexVk.Kestro, so it ends at 7 of 10 rows.
    int started = 0;
    for (const Row& r : rows) {
        SCOPED_TRACE(r.type);
        messages.Shown.clear();
        Probe(r.type);
        const TConnect& c = Run({"PRJROOT=/p/"});
        EXPECT_EQ(c.AnsweredType(), r.type);
        EXPECT_EQ(c.Attempt, 1);
        if (r.program) {
            const QList<TVLArgvStart> s = Starts(++started);
            ASSERT_EQ(s.size(), started);
            EXPECT_TRUE(s.last().Program.endsWith(QLatin1String(r.program))) << s.last().Program.toStdString();
            EXPECT_EQ(s.last().Args, QStringList{"PRJROOT=/p/"});
            EXPECT_TRUE(messages.Shown.isEmpty());
        } else {
            // An unsupported type was still answered at the first attempt, so the message is about
            // the device and not about the contact.
            ASSERT_EQ(messages.Shown.size(), 1);
            EXPECT_EQ(messages.Shown[0].Text,
                      QString::fromUtf8("Das angeschlossene Gerät wird von\r\nLimnex nicht unterstützt."));
            EXPECT_EQ(messages.Shown[0].Type, mtError);
        }
    }
    // The total shows that the three unsupported types added no start of their own.
    EXPECT_EQ(VLTest_ReadArgvLog(log).size(), started);
}

TEST_F(Connect, FiveSilentAttemptsGiveTheContactMessage)
{
    Probe(3);
    sim->AddFault(TVLSimFault::Make(EFault::IgnoreRequest, PBCB_GET_ID, -1));
    const TConnect& c = Run();
    EXPECT_EQ(c.Attempt, 5);
    // The simulator counts the requests it ignores, so this confirms one request for each attempt.
    EXPECT_EQ(IdentifyRequests(), 5);
    EXPECT_EQ(messages.ShownTexts(), QStringList{kContact});
    EXPECT_FALSE(QFile::exists(log)) << "nothing is started";
}

TEST_F(Connect, OnlyAnIdentifyReplyCountsAsTheAnswer)
{
    // An acknowledge, a refusal or a reply to another request says nothing about the
    // probe's type.
    for (EFault fault : {EFault::AckInsteadOfData, EFault::Nak, EFault::OtherCommand}) {
        SCOPED_TRACE(VLSimProbe::FaultName(fault).toStdString());
        messages.Shown.clear();
        // Type 9 is supported, so a reply wrongly taken as the answer would start LimnexVk.Kestro
        // and show up in the log.
        Probe(9);
        sim->AddFault(TVLSimFault::Make(fault, PBCB_GET_ID, -1));
        const TConnect& c = Run();
        // A wrong kind of reply uses up an attempt just as silence does, and the scan ends with
        // the same message.
        EXPECT_EQ(c.Attempt, 5);
        EXPECT_EQ(c.AnsweredType(), -1);
        EXPECT_EQ(messages.ShownTexts(), QStringList{kContact});
    }
    EXPECT_FALSE(QFile::exists(log));
}

TEST_F(Connect, ThePortOfTheSettingsAndOneThatCannotBeOpened)
{
    // No port stored: COM1, which leads nowhere here.
    ASSERT_TRUE(VLSetComPortPath(1, home.Root() + "/no-such-tty"));
    Run();
    EXPECT_EQ(messages.ShownTexts(), QStringList{"Schnittstelle COM1 kann nicht initialisiert werden"});

    // The stored probe port is the one opened.
    messages.Shown.clear();
    Probe(1, 3);
    // The stored number counts from zero, so 2 is COM3, where the probe was placed.
    TVLSettings(VLReg::KeySetup).WriteInteger(VLReg::ComPortPB, 2);
    const TConnect& c = Run();
    EXPECT_EQ(c.ComPB.PortName(), "COM3");
    EXPECT_EQ(c.AnsweredType(), 1);
    EXPECT_TRUE(messages.Shown.isEmpty());
    // The first run started nothing, so the single entry comes from the second.
    EXPECT_EQ(Starts(1).size(), 1);
}

TEST_F(Connect, AProgramThatCannotBeStartedIsReported)
{
    const QString missing = home.Root() + "/bin/LimnexVk.Missing";
    // This replaces the path written in SetUp; a probe of type 9 is the one that leads to this
    // setting.
    TVLSettings(VLReg::KeySetup).WriteString(VLReg::PathToKestroExeFile, missing);
    Probe(9);
    Run();
    EXPECT_EQ(messages.ShownTexts(), QStringList{"Programm " + missing + " kann nicht gestartet werden"});
}

TEST_F(Connect, AbbruchEndsTheScanAtOnce)
{
    Probe(3);
    sim->AddFault(TVLSimFault::Make(EFault::IgnoreRequest, PBCB_GET_ID, -1));
    // The steps of Run are repeated here because Run waits for the decision, while this test has
    // to act in the middle of the scan.
    form = std::make_unique<TMainForm>(TVLCommandLine(kManagerArgs), VLTest_ScaledTickers(kScale));
    form->Core().ComPB.SetTimer(&timer);
    form->show();
    // Waiting for the first request makes sure that the button stops a scan that is really under
    // way.
    ASSERT_TRUE(VLTest_WaitFor([this] { return IdentifyRequests() >= 1; }));
    EXPECT_TRUE(form->Activity->IsActive());
    form->BtnCancel->click();
    EXPECT_FALSE(form->isVisible());
    EXPECT_FALSE(form->Core().ComPB.IsOpen());
    EXPECT_FALSE(form->Activity->IsActive());
    // Nothing waits to send again.
    EXPECT_FALSE(form->Core().TimNext->IsActive());
    // With the ticker, the command and the port all at rest, no late timeout can bring up the
    // contact message. A cancelled scan counts as done too.
    EXPECT_FALSE(form->Core().CmdPB.Enabled());
    EXPECT_TRUE(form->Core().IsDone());
    EXPECT_TRUE(messages.Shown.isEmpty());
}

TEST_F(Connect, EveryTextFitsWhileItLooksForTheProbe)
{
    Probe(3);
    // A probe that stays silent keeps the window in its searching state while the texts are
    // measured.
    sim->AddFault(TVLSimFault::Make(EFault::IgnoreRequest, PBCB_GET_ID, -1));
    form = std::make_unique<TMainForm>(TVLCommandLine(kManagerArgs), VLTest_ScaledTickers(kScale));
    form->Core().ComPB.SetTimer(&timer);
    form->show();
    ASSERT_TRUE(VLTest_WaitFor([this] { return IdentifyRequests() >= 1; }));
    VLTest_LookAt(*form, "connect", "looking");
    form->BtnCancel->click();
}

TEST_F(Connect, TheProgramStartsAndReportsItsPort)
{
    // 4 is COM5, counted from zero. No probe is needed, as the report only names the port and the
    // arguments.
    TVLSettings(VLReg::KeySetup).WriteInteger(VLReg::ComPortPB, 4);
    const TVLProgramStart run = VLTest_RunToStart("LimnexVk.Connect", kManagerArgs, home.Root() + "/report.json");
    EXPECT_EQ(run.ExitCode, 0) << run.Errors.toStdString();
    EXPECT_EQ(run.Report.value("load").toString(), "port COM5");
    // The extra entry is the program's own name, which comes first in argv.
    EXPECT_EQ(run.Report.value("argv").toArray().size(), kManagerArgs.size() + 1);
}
