// The demo project: every device family read out of the simulators, eight recordings
// with their data, the database of the simulators beside the manager, and the same
// recordings byte for byte on every run.
#include <gtest/gtest.h>

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QMap>

#include "VLDbsModule.h"
#include "VLDemoProject.h"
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

QMap<QString, QByteArray> makeDemo(QString& error)
{
    TVLTestHome home;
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
