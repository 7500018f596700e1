// The QDL viewer on a recording of the demo project whose device file claims a record
// size its channels cannot give: the recording is shown as it is, with a word to the
// operator, and no file of it changes.
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QMap>
#include <QtEndian>
#include <gtest/gtest.h>

#include "ViewerQDLFixture.h"

TEST(ViewerQDLDemo, ARecordSizeThatDoesNotFitLeavesTheDataFileByteEqual)
{
    TViewerDemo demo;
    const QString& project = demo.Project;
    QStringList& boxes = demo.Boxes.Texts;
    ASSERT_FALSE(project.isEmpty());
    // Every recording of the probe family in the demo.
    QStringList devices;
    QDirIterator it(project, {QStringLiteral("*.DEV")}, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        if (QFileInfo(path).fileName().at(1) != u'M')
            devices << path;
    }
    ASSERT_FALSE(devices.isEmpty());
    for (const QString& devPath : devices) {
        const QString name = QFileInfo(devPath).fileName();
        SCOPED_TRACE(name.toStdString());
        for (const quint16 size : {quint16(6), quint16(10)}) {
            QByteArray dev = TVLTestHome::ReadFile(devPath);
            const quint16 sound = qFromLittleEndian<quint16>(dev.constData() + 10);
            qToLittleEndian<quint16>(size, dev.data() + 10);
            TVLTestHome::WriteFile(devPath, dev);
            const QMap<QString, QByteArray> before = TVLTestHome::FilesBelow(project);
            boxes.clear();
            {
                TViewerQDL v(TVLCommandLine(QStringList{QStringLiteral("PRJROOT=") + project, QStringLiteral("DEV=") + name}));
                v.FormShow();
                ASSERT_EQ(boxes.size(), 1) << boxes.join('|').toStdString();
                EXPECT_EQ(boxes.at(0),
                          kViewerRecSizeMisfit.arg(name, v.Files.DTA.Name)) << boxes.join('|').toStdString();
                EXPECT_TRUE(boxes.at(0).contains(name));
            }
            // Every file as it was; new are only the viewer's own settings of the recording.
            const QMap<QString, QByteArray> after = TVLTestHome::FilesBelow(project);
            for (auto f = before.cbegin(); f != before.cend(); ++f)
                EXPECT_EQ(after.value(f.key()), f.value()) << f.key().toStdString();
            for (const QString& key : after.keys())
                EXPECT_TRUE(before.contains(key) || key.endsWith(QLatin1String("_MNG.XML"))) << key.toStdString();
            qToLittleEndian<quint16>(sound, dev.data() + 10);
            TVLTestHome::WriteFile(devPath, dev);
        }
    }
}
