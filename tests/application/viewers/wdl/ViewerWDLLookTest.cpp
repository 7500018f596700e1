// The WDL viewer as a user sees it: every text fits its control without a recording
// and on every page of one.
#include <gtest/gtest.h>

#include <QTabWidget>

#include "MainUnit.h"
#include "OptionsGrpDlg.h"
#include "VLTestTextFit.h"
#include "ViewerWDLFixture.h"

namespace {

const QString kProgram = QStringLiteral("viewer_wdl");

}  // namespace

TEST_F(ViewerWDLTest, EveryTextFitsWithoutARecordingAndOnEveryPageOfOne)
{
    {
        TMainForm empty(std::make_unique<TViewerWDL>(TVLCommandLine(QStringList{"PRJROOT=" + Root})));
        empty.show();
        VLTest_LookAt(empty, kProgram, QStringLiteral("empty"));
    }
    WriteRecording({{3, 2}, 3, 2}, 48);
    TMainForm w(std::make_unique<TViewerWDL>(TVLCommandLine(QStringList{"PRJROOT=" + Root, "DEV=" + Name})));
    w.resize(1000, 720);
    w.show();
    VLTest_LookAtPages(w, *w.Pages(), kProgram, QStringLiteral("recording"));
    VLTest_LookAtPages(w, *w.PagesRec(), kProgram, QStringLiteral("recording_logger"));
}

TEST_F(ViewerWDLTest, TheGraphOptionsDialogsTextsFit)
{
    TOptionsGrpDlgForm options;
    options.show();
    VLTest_LookAt(options, kProgram, QStringLiteral("dialog_graph_options"));
}
