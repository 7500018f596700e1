// Read-outs against the simulated logger: the automatic read from the first record
// without a local file and later only of newer records, the files byte for byte as the
// logger holds them, a read that fails midway, and a line that drops mid-read.
#include <gtest/gtest.h>

#include <QFile>
#include <QFileInfo>
#include <QTabWidget>

#include "LoggerSimFrame.h"
#include "MultiTestSupport.h"
#include "TandorV2Main.h"
#include "TandorV2MainForm.h"
#include "VLExecWDB.h"
#include "VLGridView.h"

namespace LS = LoggerSim;
using namespace TandorV2;

namespace {

class ReadOut : public ::testing::Test {
protected:
    void SetUp() override
    {
        MultiFillRecording(rig.Sim, 400);
        ASSERT_TRUE(rig.StartSim());
        rig.Open({QStringLiteral("PRJROOT=") + rig.ProjectRoot(), QStringLiteral("PRJNAME=Projekt Eins"), QStringLiteral("TRACE=6")});
    }

    QByteArray Data() { return TVLTestHome::ReadFile(rig.Core().Files.MainDTA.GetPath()); }
    QByteArray Log() { return TVLTestHome::ReadFile(rig.Core().Files.MainLOG.GetPath()); }
    // Runs jobs until a read-out has ended.
    bool ReadDone()
    {
        const std::vector<int> jobs = rig.RunThrough(VLExecWDB::DO_READ);
        return !jobs.empty() && jobs.back() == VLExecWDB::DO_READ;
    }
    // The start times the read-outs asked the logger for.
    std::vector<quint32> ReadStarts()
    {
        std::vector<quint32> out;
        for (const LS::TRequest& r : rig.Sim.Requests())
            if (r.Command == LS::WDCB_DATA_DTA_READ && r.Payload.size() >= 4)
                out.push_back(quint32(uchar(r.Payload[0])) | quint32(uchar(r.Payload[1])) << 8 |
                              quint32(uchar(r.Payload[2])) << 16 | quint32(uchar(r.Payload[3])) << 24);
        return out;
    }

    TMultiRig rig;
};

TEST_F(ReadOut, ReadsFromTheFirstRecordThenOnlyNewerOnes)
{
    ASSERT_TRUE(rig.Connect());
    ASSERT_TRUE(ReadDone()) << rig.TraceText().toStdString();
    const LS::TModel m = rig.Sim.Model();
    ASSERT_GT(m.RecordCount(), 300);
    EXPECT_EQ(Data(), rig.Sim.Records());
    EXPECT_EQ(Log(), rig.Sim.EventLog());
    EXPECT_TRUE(QFileInfo::exists(rig.Core().Files.MainDEV.GetPath()));
    EXPECT_TRUE(rig.Core().Files.MainDEV.GetPath().startsWith(rig.ProjectRoot()));
    TMainForm& f = rig.Form();
    EXPECT_TRUE(f.Pages()->isTabVisible(int(TTab::Table)));
    EXPECT_TRUE(f.Pages()->isTabVisible(int(TTab::Report)));
    EXPECT_EQ(f.GridDTA()->model()->rowCount(), m.RecordCount());
    EXPECT_TRUE(rig.Messages().isEmpty()) << rig.Messages().join(u'|').toStdString();

    // Five minutes later: only the new records are asked for.
    const quint32 last = rig.Core().Files.MainDTA.Last();
    rig.Sim.AdvanceClock(5 * 60 * 1000);
    ASSERT_TRUE(ReadDone());
    EXPECT_EQ(Data(), rig.Sim.Records());
    EXPECT_EQ(Log(), rig.Sim.EventLog());
    const std::vector<quint32> starts = ReadStarts();
    ASSERT_EQ(starts.size(), 2u);
    EXPECT_EQ(starts[1], last + 1);
    EXPECT_EQ(f.GridDTA()->model()->rowCount(), rig.Sim.Model().RecordCount());
}

TEST_F(ReadOut, AReadFailingMidwayKeepsThePartAndStopsAutomaticReading)
{
    // After two data replies every one is shorter than a record: the read-out gives up.
    LS::TFault shortReply;
    shortReply.Kind = LS::TFaultKind::ShortRecord;
    shortReply.Command = -1;
    shortReply.Skip = 2;
    shortReply.Times = -1;
    rig.Sim.AddFault(shortReply);
    rig.Sim.Edit([](LS::TModel& m) { m.Profile.MaxWDLtoPCPktSize = 1024; });
    ASSERT_TRUE(rig.Connect());
    ASSERT_TRUE(ReadDone());
    const QByteArray part = Data();
    ASSERT_FALSE(part.isEmpty());
    EXPECT_TRUE(rig.Sim.Records().startsWith(part));
    EXPECT_LT(part.size(), rig.Sim.Records().size());
    ASSERT_EQ(rig.Messages().size(), 1);
    EXPECT_TRUE(rig.Messages()[0].startsWith(QStringLiteral("Das automatische Auslesen")));
    // Polling goes on, reading does not.
    const int reads = rig.Sim.RequestCount(LS::WDCB_DATA_DTA_READ);
    rig.Sim.AdvanceClock(3 * 60 * 1000);
    for (int i = 0; i < 6; ++i)
        EXPECT_NE(rig.RunJob(), VLExecWDB::DO_READ);
    EXPECT_EQ(rig.Sim.RequestCount(LS::WDCB_DATA_DTA_READ), reads);
    EXPECT_TRUE(rig.Core().IsConnected);
    EXPECT_EQ(rig.Messages().size(), 1);
}

TEST_F(ReadOut, ALineDroppedMidReadKeepsWholeRecordsAndRetryReadsOn)
{
    LS::TFault drop;
    drop.Kind = LS::TFaultKind::CloseMidReply;
    drop.Command = LS::WDCB_DATA_DTA_READ_NEXT;
    drop.Skip = 2;
    rig.Sim.AddFault(drop);
    rig.Sim.Edit([](LS::TModel& m) { m.Profile.MaxWDLtoPCPktSize = 1024; });
    rig.Boxes.Answers = {mrRetry};
    ASSERT_TRUE(rig.Connect());
    // The read-out runs into the closed line.
    TMain& c = rig.Core();
    ASSERT_TRUE(rig.Pump([&] { return !c.IsConnected; }));
    ASSERT_TRUE(MultiWaitFor([&] { return rig.Messages().size() == 1; }));
    EXPECT_TRUE(rig.Messages()[0].startsWith(QStringLiteral("Die Verbindung wurde unterbrochen.")));
    const QByteArray part = Data();
    ASSERT_FALSE(part.isEmpty());
    EXPECT_EQ(part.size() % rig.Sim.Model().Layout.SizeWithT, 0);
    EXPECT_LT(part.size(), rig.Sim.Records().size());
    EXPECT_TRUE(rig.Sim.Records().startsWith(part));
    // Retry connects again, and the read goes on after the last whole record.
    ASSERT_TRUE(MultiWaitFor([&] { return c.IsConnected; }));
    ASSERT_TRUE(ReadDone());
    EXPECT_EQ(Data(), rig.Sim.Records());
    EXPECT_EQ(Log(), rig.Sim.EventLog());
    EXPECT_EQ(rig.Messages().size(), 1);
}

// A project folder that cannot be made (its parent is a file: permissions do not stop
// the super-user the tests may run as): one German message, no read-out, and the
// session goes on.
TEST(ReadOutFolder, AProjectFolderThatCannotBeMadeIsReportedAndTheSessionGoesOn)
{
    TMultiRig rig;
    MultiFillRecording(rig.Sim, 50);
    ASSERT_TRUE(rig.StartSim());
    const QString blocker = rig.Home.Root() + QStringLiteral("/Datei");
    {
        QFile f(blocker);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    rig.Open({QStringLiteral("PRJROOT=") + blocker + QStringLiteral("/Projekt/"), QStringLiteral("PRJNAME=Projekt")});
    ASSERT_TRUE(rig.Connect());
    ASSERT_FALSE(rig.Messages().isEmpty());
    EXPECT_TRUE(rig.Messages()[0].startsWith(QStringLiteral("Die Ordner der Aufzeichnung konnten nicht angelegt werden")))
        << rig.Messages().join(u'|').toStdString();
    EXPECT_TRUE(rig.LogText().contains(QStringLiteral("Unable to create the folders"))) << rig.LogText().toStdString();
    EXPECT_TRUE(rig.Core().IsConnected);
    for (int i = 0; i < 4; ++i)
        EXPECT_GE(rig.RunJob(), 0) << i;
    EXPECT_TRUE(rig.Core().IsConnected);
    EXPECT_TRUE(rig.Core().Actions.Enabled(QStringLiteral("Connect")));
    // One message, no read-out that has nowhere to go.
    EXPECT_EQ(rig.Messages().size(), 1) << rig.Messages().join(u'|').toStdString();
    EXPECT_EQ(rig.Sim.RequestCount(LS::WDCB_DATA_DTA_READ), 0);
}

}  // namespace
