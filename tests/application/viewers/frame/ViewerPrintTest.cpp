// Printing in the viewers, family by family alike: the stored print options, the print
// options dialog (first use, the graph's options greyed but kept, the printer chosen
// again next time, a printer that no longer exists), the print action's jobs in turn
// with their titles and orientations, a printer still printing, no printer at all (PDF
// files), a failed job, and the event-log print's pages.
#include <QCheckBox>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <gtest/gtest.h>

#include "RecordingFixture.h"
#include "VLFiles.h"
#include "VLGridLOGModel.h"
#include "VLMessageService.h"
#include "VLPicker.h"
#include "VLPrinter.h"
#include "VLPrinterPdf.h"
#include "VLSettings.h"
#include "VLTarget.h"
#include "VLTestHome.h"
#include "VLTestImages.h"
#include "VLTestModalGuard.h"
#include "VLTestPdf.h"
#include "ViewerFilterOptions.h"
#include "ViewerPrint.h"
#include "ViewerPrintDlg.h"
#include "ViewerPrintOptions.h"
#include "ViewerPrintRecorder.h"
#include "VLTestTextFit.h"

namespace {

// A4 at 254 dots per inch: one dot is 0.1 mm.
constexpr int kA4Width = 2100, kA4Height = 2970;

// Shared ground for the print tests: a recording printer with three names, scripted message boxes
// and a scripted picker. Indexes follow the names, so Büro is 0, Labor 1 and Feld 2, with Labor as
// default and selected. Each object stands before the one that points to it (Paper before Print,
// boxes before boxScope, picker before pickerScope), so the users are destroyed first.
class ViewerPrintTest : public ::testing::Test {
protected:
    ViewerPrintTest()
    {
        ViewerSetUpPrinter(Print);
        Paper.Names = {QStringLiteral("Büro"), QStringLiteral("Labor"), QStringLiteral("Feld")};
        Paper.Default = 1;
        Paper.Selected = 1;
    }

    // A job that prints one page with its name.
    TViewerPrintJob Page(const QString& text, QStringList* ran = nullptr)
    {
        // The job runs after Page has returned, so the text is captured by value. ran is kept as a
        // pointer, and its list has to outlive the job.
        return [text, ran](TVLPrint& p, QString& error) {
            // Noted before BeginDoc, so the list shows that a job was called even if it could not
            // start printing.
            if (ran)
                *ran << text;
            // The reason is handed on through error, from which the caller builds its message box.
            if (!p.BeginDoc()) {
                error = p.ErrorText();
                return TViewerPrintResult::Failed;
            }
            p.Canvas.TextOut(0, 0, text);
            return p.EndDoc() ? TViewerPrintResult::Printed : TViewerPrintResult::Failed;
        };
    }

    TVLTestHome home;
    TViewerPrintRecorder Paper{kA4Width, kA4Height};
    TVLPrint Print{&Paper};
    TVLScriptedMessages boxes;
    TVLMessageServiceScope boxScope{&boxes};
    TVLScriptedPicker picker;
    TVLPickerScope pickerScope{&picker};
};

}  // namespace

TEST_F(ViewerPrintTest, OptionsStartAsDesignedAndTheLoggerViewerStoresNoTableChoice)
{
    TViewerPrintOptions o;
    // Both values are set against their defaults, so the checks fail if SetDefaults leaves either
    // untouched.
    o.PrintTab = true;
    o.PrintGrp = false;
    SetDefaults(o);
    EXPECT_FALSE(o.PrintNoColors);
    EXPECT_TRUE(o.PrintHeader && o.PrintLegend && o.PrintGrp && o.PrintLog);
    EXPECT_FALSE(o.PrintTab);
    EXPECT_EQ(o.PrintOrientation, 0);
    EXPECT_EQ(o.Printer, -1);

    // The same non-default values are stored for both families, so any difference read back comes
    // from the family and not from the input.
    o.PrintTab = true;
    o.PrintOrientation = 1;
    o.Printer = 2;
    ASSERT_TRUE(SaveToRegistry(TViewerFamily::QDL, o));
    ASSERT_TRUE(SaveToRegistry(TViewerFamily::WDL, o));
    TViewerPrintOptions q, w;
    LoadFromRegistry(TViewerFamily::QDL, q);
    LoadFromRegistry(TViewerFamily::WDL, w);
    EXPECT_TRUE(q.PrintTab);
    EXPECT_EQ(q.PrintOrientation, 1);
    EXPECT_EQ(q.Printer, 2);
    // The logger family does not store the table choice, so the true saved above is not found
    // again, while the printer index is.
    EXPECT_FALSE(w.PrintTab);
    EXPECT_EQ(w.Printer, 2);
    EXPECT_TRUE(TVLSettings(ViewerSettingsKey(TViewerFamily::QDL)).ValueExists(QStringLiteral("PrintTab")));
    // Checks the stored key itself: a value that was written and merely ignored on loading would
    // pass the check of w above.
    EXPECT_FALSE(TVLSettings(ViewerSettingsKey(TViewerFamily::WDL)).ValueExists(QStringLiteral("PrintTab")));
}

TEST(ViewerPrinterIndex, AStoredPrinterThatNoLongerExistsGivesTheDefault)
{
    // An index counts as valid from 0 to Count - 1. With three printers 2 is kept, while 3 is one
    // too far and gives the default 1; negative values give the default too. With no printers at
    // all even 0 is invalid, and the default passed in, -1, comes back.
    const struct {
        qint32 Stored;
        int Count, Default, Expected;
    } rows[] = {{2, 3, 1, 2}, {0, 3, 1, 0}, {3, 3, 1, 1}, {7, 1, 0, 0}, {-1, 3, 2, 2}, {-5, 3, 2, 2}, {0, 0, -1, -1}};
    for (const auto& r : rows)
        EXPECT_EQ(ViewerPrinterIndex(r.Stored, r.Count, r.Default), r.Expected) << r.Stored << " of " << r.Count;
}

TEST_F(ViewerPrintTest, DialogOnFirstUseOffersTheGraphWithHeaderAndLegendAndTheDefaultPrinter)
{
    // Differs from the default index 1, so the check after Execute can tell a selection made by
    // the dialog from one that was there before.
    Paper.Selected = 2;
    TPrintDlgForm dialog(TViewerFamily::QDL, Print);
    // Set up before Execute, which blocks in its own event loop until a button ends the dialog.
    // The checks run inside that loop, and the click on OK lets Execute return.
    VLTest_OnModal<TPrintDlgForm>([](TPrintDlgForm& d) {
        EXPECT_EQ(d.windowTitle(), QStringLiteral("Druckoptionen"));
        EXPECT_TRUE(d.CheckGrp->isChecked());
        EXPECT_TRUE(d.CheckHeader->isChecked());
        EXPECT_TRUE(d.CheckLegend->isChecked());
        EXPECT_FALSE(d.CheckNoColors->isChecked());
        EXPECT_TRUE(d.RadioPortrait->isChecked());
        ASSERT_NE(d.CheckTAB, nullptr);
        EXPECT_TRUE(d.CheckTAB->isVisible());
        EXPECT_FALSE(d.CheckTAB->isChecked());
        EXPECT_TRUE(d.CheckLOG->isChecked());
        EXPECT_TRUE(d.GroupOptions->isEnabled() && d.GroupOrientation->isEnabled());
        // Nothing has been stored yet, so the printer index starts at -1 and resolves to the
        // default, Labor.
        EXPECT_EQ(d.LabelPrinter->text(), QStringLiteral("Labor"));
        EXPECT_EQ(d.BtnPrinter->text(), QStringLiteral("&Drucker ändern"));
        VLTest_LookAt(d, QStringLiteral("viewer_qdl"), QStringLiteral("dialog_print"));
        d.BtnOK->click();
    });
    EXPECT_EQ(dialog.Execute(), QDialog::Accepted);
    EXPECT_EQ(Paper.Selected, 1) << "the default printer is selected";
    TViewerPrintOptions o;
    LoadFromRegistry(TViewerFamily::QDL, o);
    // The resolved index is stored, not the -1 it started from.
    EXPECT_EQ(o.Printer, 1);
    EXPECT_TRUE(o.PrintGrp && o.PrintLog && !o.PrintTab);
}

TEST_F(ViewerPrintTest, GraphOptionsAreGreyedWithoutTheGraphButKeepAndStoreTheirStates)
{
    TPrintDlgForm dialog(TViewerFamily::QDL, Print);
    VLTest_OnModal<TPrintDlgForm>([](TPrintDlgForm& d) {
        d.CheckNoColors->setChecked(true);
        d.CheckLegend->setChecked(false);
        d.RadioLandscape->setChecked(true);
        // The graph is ticked by default, so this click unticks it and greys both groups. The
        // states set in the lines above have to survive that.
        d.CheckGrp->click();
        EXPECT_FALSE(d.GroupOptions->isEnabled());
        EXPECT_FALSE(d.GroupOrientation->isEnabled());
        EXPECT_TRUE(d.CheckNoColors->isChecked());
        d.CheckTAB->setChecked(true);
        d.BtnOK->click();
    });
    ASSERT_EQ(dialog.Execute(), QDialog::Accepted);
    TViewerPrintOptions o;
    LoadFromRegistry(TViewerFamily::QDL, o);
    EXPECT_FALSE(o.PrintGrp);
    // Greyed options are stored as they stand and not reset to defaults: no colours, no legend,
    // landscape.
    EXPECT_TRUE(o.PrintNoColors);
    EXPECT_FALSE(o.PrintLegend);
    EXPECT_EQ(o.PrintOrientation, 1);
    EXPECT_TRUE(o.PrintTab);

    // The next showing starts from them, greyed again; ticking the graph frees them.
    VLTest_OnModal<TPrintDlgForm>([](TPrintDlgForm& d) {
        EXPECT_FALSE(d.CheckGrp->isChecked());
        EXPECT_FALSE(d.GroupOptions->isEnabled());
        EXPECT_TRUE(d.CheckNoColors->isChecked());
        EXPECT_TRUE(d.RadioLandscape->isChecked());
        d.CheckGrp->click();
        EXPECT_TRUE(d.GroupOptions->isEnabled());
        EXPECT_TRUE(d.GroupOrientation->isEnabled());
        // The graph was ticked again just before, so the stored value would change to true if
        // cancelling saved anything.
        d.BtnCancel->click();
    });
    // The same dialog object is shown a second time, which proves that each showing loads the
    // stored options afresh.
    EXPECT_NE(dialog.Execute(), QDialog::Accepted);
    LoadFromRegistry(TViewerFamily::QDL, o);
    EXPECT_FALSE(o.PrintGrp) << "Abbruch stores nothing";
}

TEST_F(ViewerPrintTest, AChosenPrinterIsSelectedAgainNextTimeAndCancelKeepsTheStoredOne)
{
    TPrintDlgForm dialog(TViewerFamily::WDL, Print);
    TVLPrinterChoice field;
    field.PrinterName = QStringLiteral("Feld");
    // The first printer setup answers Feld, the second stands for a cancelled one.
    picker.PrinterAnswers = {field, std::nullopt};
    VLTest_OnModal<TPrintDlgForm>([](TPrintDlgForm& d) {
        EXPECT_EQ(d.CheckTAB, nullptr) << "the logger viewer prints no table";
        d.BtnPrinter->click();
        EXPECT_EQ(d.LabelPrinter->text(), QStringLiteral("Feld"));
        // A cancelled setup leaves the choice and still shows it.
        d.BtnPrinter->click();
        EXPECT_EQ(d.LabelPrinter->text(), QStringLiteral("Feld"));
        VLTest_LookAt(d, QStringLiteral("viewer_wdl"), QStringLiteral("dialog_print"));
        d.BtnOK->click();
    });
    ASSERT_EQ(dialog.Execute(), QDialog::Accepted);
    ASSERT_EQ(picker.PrinterRequests.size(), 2);
    // The setup opens on the printer in use, here the default, because nothing was stored before.
    EXPECT_EQ(picker.PrinterRequests[0].Current.PrinterName, QStringLiteral("Labor"));

    // Moves the selection away to Büro, so that a return to Feld can come only from the stored
    // index 2.
    Paper.Selected = 0;
    VLTest_OnModal<TPrintDlgForm>([](TPrintDlgForm& d) {
        EXPECT_EQ(d.LabelPrinter->text(), QStringLiteral("Feld"));
        d.BtnCancel->click();
    });
    dialog.Execute();
    // The stored printer is selected when the dialog is shown, so the selection holds even though
    // the dialog was cancelled.
    EXPECT_EQ(Paper.Selected, 2);
    TViewerPrintOptions o;
    LoadFromRegistry(TViewerFamily::WDL, o);
    EXPECT_EQ(o.Printer, 2);
}

TEST_F(ViewerPrintTest, AStoredPrinterRemovedSinceFallsBackToTheDefaultPrinter)
{
    TViewerPrintOptions o;
    // Only indexes 0 to 2 exist, so 7 stands for a printer that has been removed.
    o.Printer = 7;
    ASSERT_TRUE(SaveToRegistry(TViewerFamily::QDL, o));
    Paper.Selected = 0;
    TPrintDlgForm dialog(TViewerFamily::QDL, Print);
    // Prepares the dialog without showing it: defaults first, then the stored values over them.
    dialog.SetDefaults();
    dialog.LoadFromRegistry();
    EXPECT_EQ(Paper.Selected, 1);
    EXPECT_EQ(dialog.LabelPrinter->text(), QStringLiteral("Labor"));
    EXPECT_EQ(dialog.Options().Printer, 1);

    // Without any printer the dialog says where the print goes.
    Paper.Names.clear();
    dialog.SetDefaults();
    dialog.LoadFromRegistry();
    EXPECT_EQ(dialog.LabelPrinter->text(), kViewerNoPrinter);
    // An empty list has no default either, so the index resolves to -1 and no printer is named.
    EXPECT_EQ(dialog.Options().Printer, -1);
}

TEST_F(ViewerPrintTest, PrintRunsTheChosenJobsInTurnUnderTheirTitlesAndOrientations)
{
    TViewerPrintOptions o;
    o.PrintTab = true;
    o.PrintOrientation = 1;
    // A leftover copy count; the check below shows that the print run puts it back to 1.
    Paper.SetCopies(3);
    // The jobs stand in fixed places: graph, table, log. The result counts the jobs that were
    // printed.
    EXPECT_EQ(ViewerPrintData(Print, o, {Page("G"), Page("T"), Page("P")}), 3);
    EXPECT_EQ(Paper.Titles, (QStringList{kViewerPrintTitleGraph, kViewerPrintTitleTable, kViewerPrintTitleLog}));
    // Landscape applies to the graph alone; the table and the log stay portrait whatever the
    // option says.
    EXPECT_EQ(Paper.Orientations, (QList<TPrinterOrientation>{poLandscape, poPortrait, poPortrait}));
    EXPECT_EQ(Print.Copies(), 1);

    // Jobs not chosen, and jobs with nothing to print, are left out.
    Paper.Titles.clear();
    o.PrintGrp = false;
    // The graph is not chosen. The table is chosen, but its job is an empty function, so it is
    // passed over without a message and the log alone counts.
    EXPECT_EQ(ViewerPrintData(Print, o, {Page("G"), {}, Page("P")}), 1);
    EXPECT_EQ(Paper.Titles, QStringList{kViewerPrintTitleLog});
    EXPECT_TRUE(boxes.Shown.isEmpty());
}

TEST_F(ViewerPrintTest, APrinterStillPrintingIsAskedAboutAndNothingNewIsPrinted)
{
    // Opens a job and leaves it open, so the printer counts as busy for both calls below.
    ASSERT_TRUE(Print.BeginDoc());
    QStringList ran;
    // One answer per call, in this order: No first, then Yes.
    boxes.Answers = {mrNo, mrYes};
    const TViewerPrintOptions o;
    EXPECT_EQ(ViewerPrintData(Print, o, {Page("G", &ran), {}, Page("P", &ran)}), 0);
    EXPECT_TRUE(Print.Printing()) << "No leaves the running job";
    // Answering Yes ends the old job but does not start the new one; the operator has to ask for
    // the print again. So both calls return 0 and ran stays empty.
    EXPECT_EQ(ViewerPrintData(Print, o, {Page("G", &ran), {}, Page("P", &ran)}), 0);
    EXPECT_FALSE(Print.Printing()) << "Yes aborts it";
    EXPECT_TRUE(Paper.Aborted());
    EXPECT_TRUE(ran.isEmpty());
    ASSERT_EQ(boxes.Shown.size(), 2);
    EXPECT_EQ(boxes.Shown[0].Text, QStringLiteral("Anwendung druckt bereits.\r\nDruck abbrechen ?"));
    EXPECT_EQ(boxes.Shown[0].Type, mtInformation);
    EXPECT_EQ(boxes.Shown[0].Buttons, (TMsgDlgButtons{mbYes, mbNo, mbCancel}));
}

TEST_F(ViewerPrintTest, AFailedJobTellsWhyAndEndsThePrint)
{
    QStringList ran;
    // Fails without opening a document and supplies its own reason, which the message box has to
    // show together with the job's title.
    TViewerPrintJob broken = [&ran](TVLPrint&, QString& error) {
        ran << QStringLiteral("G");
        error = QStringLiteral("Papierstau");
        return TViewerPrintResult::Failed;
    };
    EXPECT_EQ(ViewerPrintData(Print, TViewerPrintOptions{}, {broken, {}, Page("P", &ran)}), 0);
    // The log job was chosen and ready, but a failure ends the whole run, so its name is missing
    // here.
    EXPECT_EQ(ran, QStringList{QStringLiteral("G")});
    ASSERT_EQ(boxes.Shown.size(), 1);
    EXPECT_EQ(boxes.Shown[0].Type, mtError);
    EXPECT_TRUE(boxes.Shown[0].Text.contains(kViewerPrintTitleGraph));
    EXPECT_TRUE(boxes.Shown[0].Text.contains(QStringLiteral("Papierstau")));
}

TEST_F(ViewerPrintTest, WithoutAnyPrinterEachJobGoesIntoAPdfFileTheOperatorNames)
{
    // With no names left the recorder could not start a job, which makes the print run turn to PDF
    // files.
    Paper.Names.clear();
    const QString graph = home.Root() + QStringLiteral("/Grafik.pdf");
    const QString log = home.Root() + QStringLiteral("/Protokoll.pdf");
    // One file per job, answered in the order the jobs ask.
    picker.FileAnswers = {{graph}, {log}};
    TViewerPrintOptions o;
    o.PrintOrientation = 1;
    EXPECT_EQ(ViewerPrintData(Print, o, {Page("Grafikseite"), {}, Page("Protokollseite")}), 2);
    ASSERT_EQ(picker.FileRequests.size(), 2);
    EXPECT_TRUE(picker.FileRequests[0].Save);
    EXPECT_EQ(picker.FileRequests[0].Title, kViewerPrintToPdf);
    // The proposed file name is the job's title with .pdf added, so the two files do not collide
    // by default.
    EXPECT_EQ(picker.FileRequests[0].FileName, kViewerPrintTitleGraph + QStringLiteral(".pdf"));
    EXPECT_EQ(picker.FileRequests[1].FileName, kViewerPrintTitleLog + QStringLiteral(".pdf"));
    EXPECT_TRUE(VLTest_PdfText(graph).contains(QStringLiteral("Grafikseite")));
    EXPECT_TRUE(VLTest_PdfText(log).contains(QStringLiteral("Protokollseite")));
    const TVLPdfInfo info = VLTest_PdfInfo(graph);
    EXPECT_GT(info.PageSize.width(), info.PageSize.height()) << "the graph keeps its landscape page";
    EXPECT_TRUE(boxes.Shown.isEmpty());

    // No file chosen ends the print: nothing further is asked or written.
    picker.FileRequests.clear();
    QStringList ran;
    // Both scripted answers are used up, so this request gets no file. The file is asked for
    // before the job runs: one request was made and no job was called.
    EXPECT_EQ(ViewerPrintData(Print, o, {Page("G", &ran), {}, Page("P", &ran)}), 0);
    EXPECT_EQ(picker.FileRequests.size(), 1);
    EXPECT_TRUE(ran.isEmpty());
}

namespace {

// Adds a small page and a log of chosen length to the shared fixture. WriteLog has to come before
// PrintLog, since it connects the model with the file and sets up the printer.
class ViewerPrintReportTest : public ViewerPrintTest {
protected:
    // Lines per page: (height - 250) div 40 = 5 on a printable height of 450.
    TViewerPrintRecorder Small{kA4Width, 450 + 255};
    TVLPrint SmallPrint{&Small};
    TVLTarget Target;
    TVLFileLOG Log;
    TVLGridLOGModel Model;

    // Writes a log with one entry a minute from 08:00 on 1 March 2024, so entry i has the time
    // 08:00 plus i minutes and is printed under number i + 1.
    void WriteLog(int items)
    {
        QByteArray bytes;
        for (int i = 0; i < items; ++i)
            bytes += vlrectest::LogItem(vlrectest::Limn(2024, 3, 1, 8) + quint32(60 * i), 1);
        const QString path = home.Root() + QStringLiteral("/LP000001.LOG");
        TVLTestHome::WriteFile(path, bytes);
        Log.SetPath(path);
        // The model keeps pointers to members of this fixture. They have to be set before Init,
        // and the values can be drawn only after it.
        Model.FileLOG = &Log;
        Model.Target = &Target;
        ViewerSetUpPrinter(SmallPrint);
        ASSERT_TRUE(Model.Init());
        Model.DrawValuesFromFile();
    }
    TViewerPrintResult PrintLog(QString& error)
    {
        // The last function turns a log entry into its text. A text built from What makes the
        // entry column easy to find again.
        return ViewerPrintReport(SmallPrint, Model, QStringLiteral("Feld / Punkt / Name   VLL10 #17"),
                                 [](const TVLFileLOGItem& item) { return QStringLiteral("Aktion %1").arg(item.What); },
                                 error);
    }
};

}  // namespace

TEST_F(ViewerPrintReportTest, EventLogPagesCarryTheirHeadAndContinueTheItemNumbers)
{
    WriteLog(12);
    QString error;
    ASSERT_EQ(PrintLog(error), TViewerPrintResult::Printed) << error.toStdString();
    // 12 entries at 5 to a page give pages of 5, 5 and 2.
    ASSERT_EQ(Small.Pages.size(), 3);
    const TPrintedText* title = Small.Find(0, QStringLiteral("Protokoll der Aufzeichnung"));
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->At, QPoint(0, 0));
    EXPECT_TRUE(title->Bold);
    const TPrintedText* info = Small.Find(0, QStringLiteral("Feld / Punkt / Name   VLL10 #17"));
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(info->At, QPoint(0, 60));
    EXPECT_FALSE(info->Bold);
    // The page number is part of the head and stands at the same place on each page, counted from
    // 1, while Find counts pages from 0.
    for (int p = 0; p < 3; ++p) {
        const TPrintedText* page = Small.Find(p, QStringLiteral("Seite %1").arg(p + 1));
        ASSERT_NE(page, nullptr) << p;
        EXPECT_EQ(page->At, QPoint(0, 100));
    }
    // Column titles with their left edge in 0.1 mm. The entries below use the same edges: the date
    // at 100, the time at 300, the text at 600.
    const char* const titles[][2] = {{"Nr.", "0"}, {"Datum", "100"}, {"Uhrzeit", "300"}, {"ID", "500"}, {"Aktion", "600"}};
    for (const auto& [text, x] : titles) {
        const TPrintedText* t = Small.Find(0, QLatin1String(text));
        ASSERT_NE(t, nullptr) << text;
        EXPECT_EQ(t->At, QPoint(QByteArray(x).toInt(), 150)) << text;
        EXPECT_TRUE(t->Bold) << text;
    }
    // Item k of a page at 200 + 40 k: number, date, time, user and entry text.
    for (int k = 0; k < 5; ++k) {
        // Page index 1 is the second page; its numbers go on from the first, so its entries are 6
        // to 10.
        const TPrintedText* n = Small.Find(1, QString::number(6 + k));
        ASSERT_NE(n, nullptr) << k;
        EXPECT_EQ(n->At, QPoint(0, 200 + 40 * k));
        EXPECT_FALSE(n->Bold);
    }
    // The twelfth entry is 11 minutes after 08:00. It is the second on the last page, hence 200 +
    // 40 = 240.
    const TPrintedText* time = Small.Find(2, QStringLiteral("08:11:00"));
    ASSERT_NE(time, nullptr);
    EXPECT_EQ(time->At, QPoint(300, 240));
    // Both entries on this page have the same date. Find returns the first match in drawing order,
    // so the position is that of the upper line, 200.
    const TPrintedText* date = Small.Find(2, QStringLiteral("01.03.2024"));
    ASSERT_NE(date, nullptr);
    EXPECT_EQ(date->At, QPoint(100, 200));
    ASSERT_NE(Small.Find(2, QStringLiteral("Aktion 0")), nullptr);
    EXPECT_EQ(Small.Find(2, QStringLiteral("Aktion 0"))->At.x(), 600);
    // Numbering stops with the last entry, although the page has room for three more.
    EXPECT_EQ(Small.Find(2, QStringLiteral("13")), nullptr);
}

TEST_F(ViewerPrintReportTest, AnEventLogOfWholePagesPrintsJustThosePages)
{
    // 10 entries fill exactly two pages of 5. A third page with nothing but a head would show that
    // the page is turned too early, before a further entry is known to follow.
    WriteLog(10);
    QString error;
    ASSERT_EQ(PrintLog(error), TViewerPrintResult::Printed);
    ASSERT_EQ(Small.Pages.size(), 2);
    EXPECT_NE(Small.Find(1, QStringLiteral("10")), nullptr);
}

TEST_F(ViewerPrintReportTest, AnEventLogThatCannotBeReadAbortsTheJob)
{
    WriteLog(40);
    // Removed after the model was set up, so the loss is met while printing and not in WriteLog.
    ASSERT_TRUE(QFile::remove(Log.GetPath()));
    QString error;
    EXPECT_EQ(PrintLog(error), TViewerPrintResult::Failed);
    EXPECT_FALSE(error.isEmpty());
    // Shows that the job had been opened and was then given up, not that it never started.
    EXPECT_TRUE(Small.Aborted());
    // The recorder drops its pages when a job is aborted, so no partly printed log counts as
    // output.
    EXPECT_TRUE(Small.Pages.isEmpty());
    EXPECT_FALSE(SmallPrint.PrintOpened());
}

TEST_F(ViewerPrintReportTest, EventLogPrintedIntoPdfReadsBackWithItsHead)
{
    WriteLog(7);
    TVLPdfPrinter pdf(home.Root() + QStringLiteral("/log.pdf"));
    // A print object of its own for the PDF, which needs the same setup as SmallPrint got in
    // WriteLog. The model from WriteLog is used again unchanged.
    TVLPrint file(&pdf);
    ViewerSetUpPrinter(file);
    QString error;
    ASSERT_EQ(ViewerPrintReport(file, Model, QStringLiteral("Feld / Punkt / Name   VLL10 #17"),
                                [](const TVLFileLOGItem&) { return QStringLiteral("Messung gestartet"); }, error),
              TViewerPrintResult::Printed);
    const QString text = VLTest_PdfText(pdf.Path());
    EXPECT_TRUE(text.contains(QStringLiteral("Protokoll der Aufzeichnung")));
    // pdftotext gives the three blanks before the device as one.
    EXPECT_TRUE(text.contains(QStringLiteral("Feld / Punkt / Name VLL10 #17"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("Seite 1")));
    // The entry text is the same for all entries, so its count in the PDF equals the number of
    // entries written.
    EXPECT_EQ(text.count(QStringLiteral("Messung gestartet")), 7);
}
