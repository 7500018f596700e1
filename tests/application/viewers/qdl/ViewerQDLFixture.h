// A recording of the probe family in a private project for the viewer's tests: its
// device, data and event-log files written where the viewer looks for them, the
// viewer's core on the null view, and the message boxes it showed.
#pragma once

#include <QDir>
#include <QStringList>
#include <gtest/gtest.h>
#include <memory>

#include "RecordingFixture.h"
#include "VLFileTools.h"
#include "VLMessageService.h"
#include "VLTestHome.h"
#include "ViewerQDL.h"
#include "../ViewerTestSupport.h"

class ViewerQDLTest : public TViewerTest<TViewerQDL, TViewerQDLNullView> {
protected:
    ViewerQDLTest() : TViewerTest(QStringLiteral("AP123401.DEV")) {}

    const QString DataPath = Folder + QStringLiteral("DP123401.QDL");
    const QString LogPath = Folder + QStringLiteral("LP123401.LOG");
    const QString OptPath = Folder + QStringLiteral("OP123401.XML");
    const QString OptMngPath = Folder + QStringLiteral("OP123401_MNG.XML");

    // A device of the channels with records one hour apart from 2024-01-01 and one
    // event-log item.
    void WriteRecording(int channels = 2, int records = 10, bool withLog = true)
    {
        ASSERT_TRUE(vlrectest::WriteProbeDevice(DevPath, channels));
        QDir().mkpath(Folder);
        QByteArray data;
        for (int r = 0; r < records; ++r)
            data += vlrectest::Record(vlrectest::Limn(2024, 1, 1) + quint32(3600 * r),
                                      std::vector<quint16>(size_t(channels), quint16(1000 + r)));
        TVLTestHome::WriteFile(DataPath, data);
        if (withLog)
            TVLTestHome::WriteFile(LogPath, vlrectest::LogItem(vlrectest::Limn(2024, 1, 1), 1));
    }
};
