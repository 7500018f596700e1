// The demo project: every device family read out of the simulators, eight recordings
// with their data, the database of the simulators beside the manager, the same
// recordings byte for byte on every run (in the same home too, after the manager ran on
// it), and the two devices that run on beside the manager continuing their recordings.
#include <gtest/gtest.h>

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QMap>

#include "VLDbsModule.h"
#include "VLDemoLive.h"
#include "VLDemoProject.h"
#include "VLEnv.h"
#include "VLListDeclVk.h"
#include "VLListVk.h"
#include "VLSettings.h"
#include "VLSettingsNames.h"
#include "VLTestHome.h"

namespace {
// Every file below the project, by its path inside it.
QMap<QString, QByteArray> filesOf(const QString& root)
{
    QMap<QString, QByteArray> files;
    QDirIterator it(root, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        QFile f(path);
        if (f.open(QIODevice::ReadOnly))
            files.insert(QDir(root).relativeFilePath(path), f.readAll());
    }
    return files;
}

QMap<QString, QByteArray> makeDemoIn(const TVLTestHome& home, QString& error)
{
    TVLDemoOptions o;
    o.Home = home.Root();
    o.Com1Path = home.Root() + "/dev/COM1";
    o.LoggerPort = 40123;
    QString project;
    if (!VLDemo_MakeProject(o, project, &error))
        return {};
    EXPECT_EQ(project, home.Documents() + "/Velmora/Data/Demo Grundwasser/");
    EXPECT_EQ(TVLSettings(VLReg::KeyComPorts).ReadString("COM1", ""), o.Com1Path);
    EXPECT_EQ(TVLSettings(VLReg::KeyProjectBase + QStringLiteral("_ACTIVE")).ReadString(VLReg::Name, ""),
              "Demo Grundwasser");
    TVLDbsModul dbs;
    dbs.ShowErrMessage = false;
    EXPECT_TRUE(dbs.LoadFromFile(home.Documents() + "/Velmora/Setup/"));
    dbs.DEVDataSet->RemoveMasterLink();
    EXPECT_EQ(dbs.DEVDataSet->RecordCount(), 2);
    EXPECT_EQ(dbs.APDataSet->RecordCount(), 2);

    TVLFileListVk list;
    for (const char* family : {"L", "P", "I", "B", "U", "M"})
        DirectoriesToListVk(project + family, list);
    EXPECT_EQ(list.size(), 8);
    for (const TVLFileListItemVk* i : list) {
        EXPECT_GT(i->iNumOfRec, 100) << i->sFileName.toStdString();
        EXPECT_FALSE(i->sPrjName.isEmpty()) << i->sFileName.toStdString();
        EXPECT_FALSE(i->sRecName.isEmpty()) << i->sFileName.toStdString();
        EXPECT_GT(i->iLast, i->iFirst);
    }
    FreeList(&list);
    return filesOf(project);
}

QMap<QString, QByteArray> makeDemo(QString& error)
{
    TVLTestHome home;
    return makeDemoIn(home, error);
}

// The recordings below a project root by device file name.
QMap<QString, TVLFileListItemVk> recordingsOf(const QString& root)
{
    TVLFileListVk list;
    for (const char* family : {"L", "P", "I", "B", "U", "M"})
        DirectoriesToListVk(root + family, list);
    QMap<QString, TVLFileListItemVk> byName;
    for (const TVLFileListItemVk* i : list)
        byName.insert(i->sFileName, *i);
    FreeList(&list);
    return byName;
}
}  // namespace

TEST(VLDemoProject, EightRecordingsOfSixDevicesTheSameOnEveryRun)
{
    QString error;
    const QMap<QString, QByteArray> first = makeDemo(error);
    ASSERT_TRUE(error.isEmpty()) << error.toStdString();
    const QMap<QString, QByteArray> second = makeDemo(error);
    ASSERT_TRUE(error.isEmpty()) << error.toStdString();
    EXPECT_EQ(first.size(), 24);  // device, data and event-log file of each recording
    EXPECT_EQ(first.keys(), second.keys());
    for (auto it = first.cbegin(); it != first.cend(); ++it)
        EXPECT_EQ(it.value(), second.value(it.key())) << it.key().toStdString();
}

TEST(VLDemoProject, MadeAgainAfterTheManagerRanOnItIsTheSame)
{
    TVLTestHome home;
    QString error;
    const QMap<QString, QByteArray> first = makeDemoIn(home, error);
    ASSERT_TRUE(error.isEmpty()) << error.toStdString();
    {
        // The manager on the demo: it works in the active project's folder and stores
        // that folder as the data folder when it ends.
        TVLEnv manager;
        manager.FindAndSetDataPath();
        manager.FindAndSetActiveProject();
        ASSERT_TRUE(manager.sPathData.endsWith("/Demo Grundwasser/"));
        ASSERT_TRUE(manager.SaveToRegistry());
    }
    const QMap<QString, QByteArray> second = makeDemoIn(home, error);
    ASSERT_TRUE(error.isEmpty()) << error.toStdString();
    EXPECT_EQ(first.keys(), second.keys());
    EXPECT_EQ(first, second);
}

TEST(VLDemoProject, TheLiveProbeAndLoggerContinueTheirDemoRecordings)
{
    TVLTestHome home;
    TVLDemoOptions o;
    o.Home = home.Root();
    o.Com1Path = home.Root() + "/dev/COM1";
    o.LiveRealTimeClock = false;
    QDir().mkpath(home.Root() + "/dev");
    TVLDemoLive live;
    QString project, error;
    ASSERT_TRUE(VLDemo_MakeProject(o, project, &error, &live)) << error.toStdString();
    ASSERT_NE(live.Probe(), nullptr);
    ASSERT_NE(live.Logger(), nullptr);
    EXPECT_EQ(QFileInfo(o.Com1Path).symLinkTarget(), live.Probe()->SlavePath());

    // The database lists the logger where it listens.
    TVLDbsModul dbs;
    dbs.ShowErrMessage = false;
    ASSERT_TRUE(dbs.LoadFromFile(home.Documents() + "/Velmora/Setup/"));
    bool listed = false;
    for (dbs.APDataSet->First(); !dbs.APDataSet->Eof(); dbs.APDataSet->Next())
        listed = listed || dbs.APDataSet->FieldByName("AccessPort").AsInteger() == live.LoggerPort();
    EXPECT_TRUE(listed);
    EXPECT_EQ(live.Logger()->Model().SerialID, 291);

    // What a read-out of the probe on COM1 gets now: the stored recording under the same
    // file name (so the same recording number), the same names and start, and the day
    // recorded since.
    live.Probe()->With([](VLSimProbe::TVLSimProbeDevice& d) { d.Config().bPacing = false; });
    const QString again = home.Root() + "/again/";
    QStringList files;
    ASSERT_TRUE(VLDemo_ReadOutProbe(o.Com1Path, o.LiveProbeType, again, files, &error)) << error.toStdString();
    ASSERT_EQ(files.size(), 1);
    const QMap<QString, TVLFileListItemVk> stored = recordingsOf(project);
    const QMap<QString, TVLFileListItemVk> now = recordingsOf(again);
    ASSERT_EQ(now.size(), 1);
    const TVLFileListItemVk& n = now.first();
    ASSERT_TRUE(stored.contains(n.sFileName)) << n.sFileName.toStdString();
    const TVLFileListItemVk& s = stored[n.sFileName];
    EXPECT_EQ(n.sPrjName, s.sPrjName);
    EXPECT_EQ(n.sMesName, s.sMesName);
    EXPECT_EQ(n.sRecName, s.sRecName);
    EXPECT_EQ(n.iFirst, s.iFirst);
    EXPECT_EQ(n.iNumOfRec, s.iNumOfRec + TVLDemoLive::DAY_OF_RECORDS);
    EXPECT_EQ(n.iLast, s.iLast + uint32_t(TVLDemoLive::DAY_OF_RECORDS) * 900);
    // The stored records are the first ones the probe holds, byte for byte.
    const QMap<QString, QByteArray> storedFiles = filesOf(project);
    const QMap<QString, QByteArray> nowFiles = filesOf(again);
    int compared = 0;
    for (auto it = nowFiles.cbegin(); it != nowFiles.cend(); ++it) {
        if (!it.key().endsWith(".QDL", Qt::CaseInsensitive))
            continue;
        ASSERT_TRUE(storedFiles.contains(it.key())) << it.key().toStdString();
        EXPECT_TRUE(it.value().startsWith(storedFiles[it.key()])) << it.key().toStdString();
        ++compared;
    }
    EXPECT_EQ(compared, 1);
}
