// What the session does when the line or the logger fails it: a line dropped while
// polling ends the session once and leaves the program usable, a logger in service mode,
// a logger without serial number, another logger than the one asked for, nobody at the
// address and a connection that does not stand each end in their box and log line; and
// a modem PIN never reaches the log, the trace or the admin window.
#include <gtest/gtest.h>

#include <QPlainTextEdit>
#include <QTabWidget>
#include <QTableWidget>
#include <ostream>

#include "MultiTestSupport.h"
#include "TandorV2AdminForm.h"
#include "TandorV2Main.h"
#include "TandorV2MainForm.h"
#include "VLExecWDB.h"
#include "VLTestImages.h"

namespace LS = LoggerSim;
using namespace TandorV2;

namespace {

// The program is unconnected and can connect again.
void ExpectUnconnected(TMultiRig& rig)
{
    TMain& c = rig.Core();
    EXPECT_FALSE(c.IsConnected);
    EXPECT_TRUE(c.Actions.Enabled(QStringLiteral("Connect")));
    EXPECT_TRUE(c.Actions.Visible(QStringLiteral("Connect")));
    EXPECT_FALSE(c.Actions.Visible(QStringLiteral("RecWrite")));
    EXPECT_TRUE(c.Actions.Enabled(QStringLiteral("OptionsEnv")));
    EXPECT_TRUE(rig.Form().Pages()->isHidden());
    EXPECT_EQ(c.ExecWD.NumOfItem, 0);
    EXPECT_FALSE(c.ExecWD.IsPending);
}

// A poll is not asked again: a truncated or refused reply asks the operator, whose
// Retry polls on with the logger's values kept; OK ends the session. (A corrupt frame
// is no reply: it ends in the same question once the reply's time is up.)
TEST(Line, ABadPollReplyAsksAndRetryPollsOn)
{
    TMultiRig rig;
    ASSERT_TRUE(rig.StartSim());
    TMainForm& f = rig.Open();
    ASSERT_TRUE(rig.Connect());
    TMain& c = rig.Core();
    int boxes = 0;
    for (const LS::TFaultKind kind : {LS::TFaultKind::Truncate, LS::TFaultKind::Nak}) {
        SCOPED_TRACE(LS::FaultKindName(kind));
        LS::TFault fault;
        fault.Kind = kind;
        fault.Arg = 3;
        rig.Sim.AddFault(fault);
        rig.Boxes.Answers << mrRetry;
        ASSERT_TRUE(rig.Pump([&] { return rig.Messages().size() > boxes; }));
        ++boxes;
        EXPECT_TRUE(rig.Messages().last().startsWith(QStringLiteral("Die Verbindung wurde unterbrochen.")));
        EXPECT_EQ(rig.Sim.PendingFaults(), 0);
        for (int i = 0; i < 3; ++i)
            EXPECT_GE(rig.RunJob(), 0) << i;
        EXPECT_TRUE(c.IsConnected);
    }
    EXPECT_EQ(rig.Messages().size(), boxes);
    const LS::TModel m = rig.Sim.Model();
    for (int i = 0; i < f.GridAI()->rowCount(); ++i)
        EXPECT_EQ(f.GridAI()->item(i, 10)->text(), QString::number(m.AI[size_t(i)].Value)) << i;

    LS::TFault refuse;
    refuse.Kind = LS::TFaultKind::Nak;
    rig.Sim.AddFault(refuse);
    rig.Boxes.Answers << mrOk;
    ASSERT_TRUE(rig.Pump([&] { return rig.Messages().size() > boxes; }));
    ASSERT_TRUE(MultiWaitFor([&] { return !c.IsConnected; }));
    ExpectUnconnected(rig);
}

TEST(Line, ADropWhilePollingEndsTheSessionOnceAndTheProgramConnectsAgain)
{
    TMultiRig rig;
    ASSERT_TRUE(rig.StartSim());
    rig.Open();
    ASSERT_TRUE(rig.Connect());
    ASSERT_EQ(rig.RunJob(), VLExecWDB::DO_VALUE);
    LS::TFault drop;
    drop.Kind = LS::TFaultKind::CloseMidReply;
    drop.Command = -1;
    rig.Sim.AddFault(drop);
    TMain& c = rig.Core();
    ASSERT_TRUE(rig.Pump([&] { return !c.IsConnected; }));
    ASSERT_TRUE(MultiWaitFor([&] { return rig.Messages().size() == 1; }));
    EXPECT_TRUE(rig.Messages()[0].startsWith(QStringLiteral("Die Verbindung wurde unterbrochen.")));
    ExpectUnconnected(rig);
    EXPECT_TRUE(rig.LogText().contains(QStringLiteral("lost"))) << rig.LogText().toStdString();
    // The status memo shows again: with the lost line and the disconnected state as its
    // last words, not the search for the logger.
    QPlainTextEdit* memo = rig.Form().MemoStatus();
    ASSERT_NE(memo, nullptr);
    EXPECT_TRUE(memo->isVisibleTo(&rig.Form()));
    const QStringList lines = memo->toPlainText().split(u'\n');
    ASSERT_GE(lines.size(), 2);
    EXPECT_TRUE(lines[lines.size() - 2].endsWith(QStringLiteral("unterbrochen"))) << qPrintable(lines.join(u'|'));
    EXPECT_EQ(lines.last(), QStringLiteral("Verbindung getrennt")) << qPrintable(lines.join(u'|'));
    VLTest_SaveArtefact(VLTest_Render(rig.Form()), "multi_line_lost");

    rig.Sim.ClearFaults();
    ASSERT_TRUE(rig.Connect());
    EXPECT_EQ(rig.RunJob(), VLExecWDB::DO_VALUE);
    EXPECT_EQ(rig.Messages().size(), 1);
}

struct TRefusal {
    const char* Name;
    std::function<void(TMultiRig&)> Arrange;
    QStringList Args;
    const char* Box;  // the start of the box
    const char* Log;  // a part of the log line
};

// Shown by name in the test list.
void PrintTo(const TRefusal& ARow, std::ostream* AOut)
{
    *AOut << ARow.Name;
}

class Refusal : public ::testing::TestWithParam<TRefusal> {};

TEST_P(Refusal, EndsInItsBoxAndLogLineAndLeavesTheProgramUsable)
{
    const TRefusal& r = GetParam();
    TMultiRig rig;
    if (r.Arrange)
        r.Arrange(rig);
    else
        ASSERT_TRUE(rig.StartSim());
    rig.Open(r.Args);
    TMain& c = rig.Core();
    c.Execute(QStringLiteral("Connect"));
    ASSERT_TRUE(rig.Pump([&] { return !rig.Messages().isEmpty(); }, 30000)) << rig.TraceText().toStdString();
    ASSERT_EQ(rig.Messages().size(), 1);
    EXPECT_TRUE(rig.Messages()[0].startsWith(QString::fromUtf8(r.Box))) << rig.Messages()[0].toStdString();
    EXPECT_TRUE(rig.LogText().contains(QString::fromUtf8(r.Log))) << rig.LogText().toStdString();
    ExpectUnconnected(rig);
}

const TRefusal kRefusals[] = {
    {"ServiceMode",
     [](TMultiRig& rig) {
         LS::TFault nak;
         nak.Kind = LS::TFaultKind::Nak;
         nak.Command = LS::WDCB_STATUS_WDL;
         rig.Sim.AddFault(nak);
         ASSERT_TRUE(rig.StartSim());
     },
     {}, "Der WDL befindet sich im Service-Modus !", "Connected to WDL but running in service-mode"},
    {"SerialZero",
     [](TMultiRig& rig) {
         rig.Sim.Edit([](LS::TModel& m) { m.SerialID = 0; });
         ASSERT_TRUE(rig.StartSim());
     },
     {}, "Ungültige Daten von WDL empfangen.", "Connected to WDL but invalid data, no serial ID received."},
    {"AnotherSerial", nullptr, {QStringLiteral("ID=1234")}, "Es konnte keine Verbindung hergestellt werden",
     "No WDL found at 127.0.0.1"},
    {"NobodyListens",
     [](TMultiRig& rig) {
         ASSERT_TRUE(rig.StartSim());
         rig.Sim.Stop();
     },
     {}, "Die Verbindung zu 127.0.0.1 [Port", "failed"},
};

INSTANTIATE_TEST_SUITE_P(Cases, Refusal, ::testing::ValuesIn(kRefusals),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST(Line, AConnectionThatDoesNotStandIsGivenUp)
{
    TMultiRig rig;
    ASSERT_TRUE(rig.StartSim());
    // An address nobody answers from: the connection hangs until the program gives up.
    rig.Open({QStringLiteral("IP=10.255.255.1")});
    TMain& c = rig.Core();
    c.Execute(QStringLiteral("Connect"));
    EXPECT_FALSE(c.Actions.Enabled(QStringLiteral("Connect")));
    if (rig.Messages().isEmpty() && c.Link.Socket().Active()) {
        EXPECT_TRUE(rig.Tickers.Fire(TickConnect));
    }
    ASSERT_TRUE(MultiWaitFor([&] { return !rig.Messages().isEmpty(); }));
    EXPECT_TRUE(rig.Messages()[0].contains(QStringLiteral("10.255.255.1"))) << rig.Messages()[0].toStdString();
    ExpectUnconnected(rig);
    EXPECT_TRUE(MultiWaitFor([&] { return !c.Link.Socket().Active(); }));
}

TEST(Line, AModemPinReachesNoLogTraceOrAdminText)
{
    const QByteArray pin = "97531";
    TMultiRig rig;
    rig.Sim.Edit([&](LS::TModel& m) {
        m.Modem.PIN = pin;
        m.Modem.UsePIN = true;
        m.Modem.UseModem = true;
    });
    ASSERT_TRUE(rig.StartSim());
    TMainForm& f = rig.Open({QStringLiteral("TRACE=8"), QStringLiteral("ADMIN=TRUE")});
    ASSERT_TRUE(rig.Connect());
    for (int i = 0; i < 4; ++i)
        rig.RunJob();
    f.AdminForm()->TimUpdateTimer();
    const QString trace = rig.TraceText();
    EXPECT_TRUE(trace.contains(QStringLiteral("SND: "))) << trace.toStdString();
    EXPECT_TRUE(trace.contains(QStringLiteral("REC: ")));
    EXPECT_TRUE(trace.contains(QStringLiteral("**")));
    for (const QString& text : {trace, rig.LogText(), f.AdminForm()->MemoTrace->toPlainText()}) {
        EXPECT_FALSE(text.contains(QString::fromLatin1(pin)));
        // Nor as the bytes of a dump.
        EXPECT_FALSE(text.contains(QStringLiteral("39 37 35 33 31")));
    }
}

}  // namespace
