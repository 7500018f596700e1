// The WDL viewer's prints: the entry texts of the event-log print, and the print action
// in the window (graph and event log, no table), with no printer on the system, into
// PDF files read back with pdftotext.
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <cstring>

#include "MainUnit.h"
#include "VLGridLogText.h"
#include "VLPicker.h"
#include "VLPrinter.h"
#include "VLTestImages.h"
#include "VLTestModalGuard.h"
#include "VLTestPdf.h"
#include "ViewerPrintDlg.h"
#include "ViewerWDLFixture.h"
#include "ViewerWDLPrint.h"
#include "../frame/ViewerPrintRecorder.h"

// Checks the event-log texts directly on the core, then drives the print action through the real
// window and its modal dialog. With no printer available, the output goes to two PDF files whose
// names are set beforehand, and their text, page count and page size are read back once the window
// is gone. What was printed is therefore judged from the files, not from the calls that made them.
TEST_F(ViewerWDLTest, EventLogPrintNamesKindsTheLoggerDoesNotWriteUnknown)
{
    WriteRecording();
    auto v = Start();
    TVLFileLOGItem item;
    // Clearing the whole item gives the fields not set below a defined value before it is passed
    // on.
    std::memset(&item, 0, sizeof item);
    item.Time = vlrectest::Limn(2024, 1, 1);
    std::strcpy(item.Text, "Pumpe gewechselt");
    for (quint8 kind : {0, 1, 2, 5}) {
        item.What = kind;
        EXPECT_EQ(ViewerWDLLogText(item, v->WDL), GetLOGStrWDL(item, &v->WDL, item.Time)) << int(kind);
    }
    // A fixed text backs up the comparison above, which would also pass if both functions returned
    // the same wrong string. Kind 2 prints the item's own text.
    item.What = 2;
    EXPECT_EQ(ViewerWDLLogText(item, v->WDL), QStringLiteral("Pumpe gewechselt"));
    for (quint8 kind : {3, 4, 6, 255}) {
        item.What = kind;
        EXPECT_EQ(ViewerWDLLogText(item, v->WDL), QStringLiteral("unbekannte Aktion")) << int(kind);
    }
    EXPECT_EQ(ViewerWDLPrintInfo(v->WDL),
              QStringLiteral("WASSERWERK / BRUNNEN 3 / HERBST   ") + STR_Type(TYPE_ID_WDL00) + QStringLiteral(" #6844"));
}

TEST_F(ViewerWDLTest, PrintInTheWindowWithoutAPrinterWritesGraphAndLogAsPdf)
{
    WriteRecording({}, 24);
    const QString graph = home.Root() + QStringLiteral("/grafik.pdf");
    const QString log = home.Root() + QStringLiteral("/protokoll.pdf");
    // The names are handed out in the order of the prints, the graph first and the event log
    // second.
    TNoPrinterScope none({graph, log});
    const TVLScriptedPicker& picker = none.Picker;
    QString info;
    {
        TMainForm w(std::make_unique<TViewerWDL>(TVLCommandLine(QStringList{"PRJROOT=" + Root, "DEV=" + Name})));
        w.resize(1000, 720);
        w.show();
        QApplication::setActiveWindow(&w);
        // The element list starts empty, and the graph is not set up until it has elements, so it
        // must be filled before printing.
        w.Core().RebuildElements();
        // Taken while the window lives, because the core goes with it at the end of this block and
        // the text is needed afterwards.
        info = ViewerWDLPrintInfo(w.Core().WDL);
        // The handler must be in place before the action is triggered, since the modal dialog
        // holds up trigger() until it is closed.
        VLTest_OnModal<TPrintDlgForm>([](TPrintDlgForm& d) {
            EXPECT_EQ(d.CheckTAB, nullptr);
            EXPECT_TRUE(d.CheckGrp->isChecked());
            EXPECT_TRUE(d.CheckLOG->isChecked());
            // Landscape applies to the graph alone: the page sizes below show it wider than high,
            // and the log higher than wide.
            d.RadioLandscape->setChecked(true);
            d.BtnOK->click();
        });
        w.Action(QStringLiteral("PrintData"))->trigger();
    }
    ASSERT_EQ(picker.FileRequests.size(), 2);
    EXPECT_TRUE(boxes.Texts.isEmpty()) << boxes.Texts.join(" | ").toStdString();
    const QString g = VLTest_PdfText(graph);
    for (const char* text : {"Messstelle", "Messfeld", "WASSERWERK", "BRUNNEN 3", "HERBST"})
        EXPECT_TRUE(g.contains(QString::fromUtf8(text))) << text << "\n" << g.toStdString();
    const TVLPdfInfo gi = VLTest_PdfInfo(graph);
    EXPECT_EQ(gi.Pages, 1);
    EXPECT_GT(gi.PageSize.width(), gi.PageSize.height());
    const QString p = VLTest_PdfText(log);
    EXPECT_TRUE(p.contains(QStringLiteral("Protokoll der Aufzeichnung"))) << p.toStdString();
    // The info text has three spaces before the type, which simplified() reduces to one for the
    // comparison with the text read back.
    EXPECT_TRUE(p.contains(info.simplified()));
    EXPECT_TRUE(p.contains(QStringLiteral("Seite 1")));
    const TVLPdfInfo li = VLTest_PdfInfo(log);
    EXPECT_LT(li.PageSize.width(), li.PageSize.height()) << "the event log prints in portrait";
    VLTest_SaveArtefact(VLTest_PdfPage(graph, 1, 100), QStringLiteral("viewer_wdl_print_graph"));
    VLTest_SaveArtefact(VLTest_PdfPage(log, 1, 100), QStringLiteral("viewer_wdl_print_log"));
}
