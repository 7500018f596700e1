// The QDL viewer as a user sees it: every text fits its control without a recording
// and on every page of one.
#include <gtest/gtest.h>

#include <QTabWidget>

#include "MainUnit.h"
#include "VLTestTextFit.h"
#include "ViewerQDLFixture.h"

namespace {

const QString kProgram = QStringLiteral("viewer_qdl");

}  // namespace

TEST_F(ViewerQDLTest, EveryTextFitsWithoutARecordingAndOnEveryPageOfOne)
{
    {
        TMainForm empty(std::make_unique<TViewerQDL>(TVLCommandLine(QStringList{"PRJROOT=" + Root})));
        empty.show();
        VLTest_LookAt(empty, kProgram, QStringLiteral("empty"));
    }
    WriteRecording(3, 48);
    TMainForm w(std::make_unique<TViewerQDL>(TVLCommandLine(QStringList{"PRJROOT=" + Root, "DEV=" + Name})));
    w.show();
    VLTest_LookAtPages(w, *w.Pages(), kProgram, QStringLiteral("recording"));
}
