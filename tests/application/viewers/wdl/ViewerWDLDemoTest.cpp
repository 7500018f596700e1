// The WDL viewer on a recording of the demo project, made as the suite makes it: opening
// it changes no file of the recording.
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QMap>
#include <gtest/gtest.h>

#include "ViewerWDLFixture.h"

// The logger's read-out logs the recording's start and its interval entry in one second:
// both stay in the event log, and the protocol shows both.
TEST(ViewerWDLDemo, OpeningADemoRecordingLeavesItsFilesByteEqual)
{
    TViewerDemo demo;
    const QString& project = demo.Project;
    QStringList& boxes = demo.Boxes.Texts;
    ASSERT_FALSE(project.isEmpty());
    const QString name = QStringLiteral("AM123002.DEV");
    const QString folder = project + ExpandFilePathDTA(name) + u'/';
    const QByteArray log = TVLTestHome::ReadFile(folder + QStringLiteral("LM123002.LOG"));
    ASSERT_EQ(log.size(), 64);
    const QMap<QString, QByteArray> before = TVLTestHome::FilesBelow(project);

    TViewerWDL v(TVLCommandLine(QStringList{QStringLiteral("PRJROOT=") + project, QStringLiteral("DEV=") + name}));
    v.FormShow();
    ASSERT_EQ(v.LoadResult, kViewerLoadOK) << boxes.join('|').toStdString();
    EXPECT_TRUE(boxes.isEmpty()) << boxes.join('|').toStdString();
    EXPECT_EQ(TVLTestHome::ReadFile(folder + QStringLiteral("LM123002.LOG")), log);
    EXPECT_EQ(v.ReportTable().rowCount(), 2);  // both items
    // Every file as it was; new are only the viewer's own settings of the recording.
    const QMap<QString, QByteArray> after = TVLTestHome::FilesBelow(project);
    for (auto it = before.cbegin(); it != before.cend(); ++it)
        EXPECT_EQ(after.value(it.key()), it.value()) << it.key().toStdString();
    for (const QString& key : after.keys())
        EXPECT_TRUE(before.contains(key) || key.endsWith(QLatin1String("_MNG.JSON"))) << key.toStdString();
}
