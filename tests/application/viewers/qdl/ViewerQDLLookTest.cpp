// The QDL viewer as a user sees it: every text fits its control without a recording
// and on every page of one.
#include <gtest/gtest.h>

#include <QTabWidget>

#include "MainUnit.h"
#include "ViewerCnvSelectDlg.h"
#include "ViewerFilterDlg.h"
#include "ViewerOptionsFilterDlg.h"
#include "ViewerOptionsTabDlg.h"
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

    // A project deep in the documents: its folder is shortened, the window keeps its size
    // and the program's name its place.
    const int width = w.width();
    w.SetProjectPath(home.Root() + QStringLiteral("/Messnetz Landkreis Nord/Grundwassermessstellen 2024/"
                                                  "Brunnenfeld Sued/Auswertung Fruehjahr/Projekt Nord/"));
    VLTest_LookAt(w, kProgram, QStringLiteral("recording_deep_project"));
    EXPECT_EQ(w.width(), width);
}

TEST_F(ViewerQDLTest, EveryDialogsTextsFit)
{
    for (TViewerFamily family : {TViewerFamily::QDL, TViewerFamily::WDL}) {
        const QString tag = family == TViewerFamily::QDL ? QStringLiteral("qdl") : QStringLiteral("wdl");
        TCnvSelectDlgForm convert(family);
        convert.show();
        VLTest_LookAt(convert, kProgram, QStringLiteral("dialog_convert_") + tag);
        TOptionsFilterDlgForm filter(family);
        filter.show();
        VLTest_LookAt(filter, kProgram, QStringLiteral("dialog_filter_options_") + tag);
        TViewerOptionsTabDlgForm table(family);
        table.show();
        VLTest_LookAt(table, kProgram, QStringLiteral("dialog_table_options_") + tag);
    }
    TFilterDlgForm progress;
    progress.show();
    VLTest_LookAt(progress, kProgram, QStringLiteral("dialog_filter"));
}
