// The QDL viewer's prints: the value table's pages (rows per page, the question before
// a long table, the time difference across a page break, marker and error records, a
// data file that fails while printing), and the print action in the window, with no
// printer on the system, into PDF files read back with pdftotext.
#include <QAction>
#include <QCheckBox>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>

#include "MainUnit.h"
#include "VLCnvDecl.h"
#include "VLOptTabQDL.h"
#include "VLPicker.h"
#include "VLPrinter.h"
#include "VLTestImages.h"
#include "VLTestModalGuard.h"
#include "VLTestPdf.h"
#include "ViewerPrintDlg.h"
#include "ViewerQDLFixture.h"
#include "ViewerQDLPrint.h"
#include "../frame/ViewerPrintRecorder.h"
#include "VLTestTextFit.h"

namespace {

constexpr quint32 kMarker = 0x80000000u;

class ViewerQDLPrintTest : public ViewerQDLTest {
protected:
    // Table options with the row number and the time since the previous record.
    void NumberedTable()
    {
        TVLOptTabQDL o;
        SetDefaults(o);
        o.WithIndex = true;
        o.WithTimeDiff = true;
        o.DateFormat = QStringLiteral("dd.mm.yyyy");
        ASSERT_TRUE(SaveToRegistry(TAB_OptionsKey(QStringLiteral("QDL")), o));
    }
    // Records of two channels at the times, values 1000 + index.
    void WriteTimes(const std::vector<quint32>& times, const QByteArray& log = QByteArray())
    {
        WriteRecording(2, 1, false);
        QByteArray data;
        for (size_t r = 0; r < times.size(); ++r)
            data += vlrectest::Record(times[r], {quint16(1000 + r), quint16(2000 + r)});
        TVLTestHome::WriteFile(DataPath, data);
        if (!log.isEmpty())
            TVLTestHome::WriteFile(LogPath, log);
    }
    void WriteRecords(int records)
    {
        std::vector<quint32> t;
        for (int r = 0; r < records; ++r)
            t.push_back(vlrectest::Limn(2024, 1, 1) + quint32(3600 * r));
        WriteTimes(t);
    }
    // A paper whose printable height holds rows table rows.
    static std::unique_ptr<TViewerPrintRecorder> PaperFor(int rows)
    {
        return std::make_unique<TViewerPrintRecorder>(2100, 150 + 25 * rows + 255);
    }
    TViewerPrintResult PrintTable(TViewerQDL& v, TViewerPrintRecorder& paper, QString& error)
    {
        TVLPrint p(&paper);
        ViewerSetUpPrinter(p);
        return ViewerQDLPrintTable(p, v.TableModel, ViewerQDLPrintInfo(v.QDL), error);
    }
    // The row numbers printed on a page.
    static QStringList Numbers(const TViewerPrintRecorder& paper, int page)
    {
        QStringList n;
        for (const TPrintedText& t : paper.Pages.at(page))
            if (t.At.x() == 0 && t.At.y() >= 130 && t.At.y() < 130 + 25 * 1000 && !t.Text.startsWith("Seite"))
                n << t.Text;
        return n;
    }
    // The text printed at a place of a page, or a null string.
    static QString At(const TViewerPrintRecorder& paper, int page, QPoint at)
    {
        for (const TPrintedText& t : paper.Pages.at(page))
            if (t.At == at)
                return t.Text;
        return QString();
    }
};

}  // namespace

TEST_F(ViewerQDLPrintTest, APageFullOfRecordsPrintsOnePageAndOneMoreRecordASecondPage)
{
    NumberedTable();
    WriteRecords(10);
    auto v = Start();
    auto paper = PaperFor(10);
    QString error;
    ASSERT_EQ(PrintTable(*v, *paper, error), TViewerPrintResult::Printed) << error.toStdString();
    ASSERT_EQ(paper->Pages.size(), 1);
    EXPECT_EQ(Numbers(*paper, 0).size(), 10);
    // The head: the recording, bold, and the page number at the foot.
    const TPrintedText* head = paper->Find(0, QStringLiteral("MESSFELD NORD / GWM 12 / BRUNNEN 7   VLP00 #4660"));
    ASSERT_NE(head, nullptr) << paper->TextsOf(0).join(" | ").toStdString();
    EXPECT_EQ(head->At, QPoint(0, 0));
    EXPECT_TRUE(head->Bold);
    const TPrintedText* foot = paper->Find(0, QStringLiteral("Seite 1 von 1"));
    ASSERT_NE(foot, nullptr);
    EXPECT_EQ(foot->At, QPoint(0, 150 + 25 * 10 - 25));
    // Column titles at 40, 65 and 90, each column as wide as its kind.
    EXPECT_EQ(At(*paper, 0, {0, 40}), QStringLiteral("Nr."));
    EXPECT_EQ(At(*paper, 0, {100, 40}), QStringLiteral("Datum"));
    EXPECT_EQ(At(*paper, 0, {250, 40}), QStringLiteral("Uhrzeit"));
    EXPECT_EQ(At(*paper, 0, {400, 40}), QStringLiteral("Zeit-"));
    EXPECT_EQ(At(*paper, 0, {400, 65}), QStringLiteral("differenz"));
    EXPECT_EQ(At(*paper, 0, {400, 90}), QStringLiteral("[s]"));
    EXPECT_EQ(At(*paper, 0, {520, 40}), v->TableModel.HeaderLines(4).at(0));
    EXPECT_EQ(At(*paper, 0, {720, 90}), v->TableModel.HeaderLines(5).at(2));
    // Rows from 130, 25 apart, the cells as the table shows them.
    for (int r = 0; r < 10; ++r) {
        EXPECT_EQ(At(*paper, 0, {0, 130 + 25 * r}), QString::number(r + 1)) << r;
        EXPECT_EQ(At(*paper, 0, {520, 130 + 25 * r}), v->TableModel.CellText(4, r)) << r;
    }
    EXPECT_EQ(At(*paper, 0, {100, 130}), QStringLiteral("01.01.2024"));
    EXPECT_EQ(At(*paper, 0, {250, 155}), QStringLiteral("01:00:00"));

    WriteRecords(11);
    v = Start();
    ASSERT_EQ(PrintTable(*v, *paper, error), TViewerPrintResult::Printed);
    ASSERT_EQ(paper->Pages.size(), 2);
    EXPECT_EQ(Numbers(*paper, 1), QStringList{QStringLiteral("11")});
    EXPECT_EQ(At(*paper, 1, {0, 130}), QStringLiteral("11"));
    EXPECT_NE(paper->Find(1, QStringLiteral("Seite 2 von 2")), nullptr);
    EXPECT_NE(paper->Find(1, QStringLiteral("Nr.")), nullptr) << "every page has its column titles";
}

TEST_F(ViewerQDLPrintTest, NinePagesPrintWithoutAQuestionAndTenAskFirst)
{
    WriteRecords(90);
    auto v = Start();
    auto paper = PaperFor(10);
    QString error;
    ASSERT_EQ(PrintTable(*v, *paper, error), TViewerPrintResult::Printed);
    EXPECT_EQ(paper->Pages.size(), 9);
    EXPECT_TRUE(boxes.Texts.isEmpty());

    WriteRecords(91);
    v = Start();
    TVLScriptedMessages answers;
    TVLMessageServiceScope scope(&answers);
    answers.Answers = {mrNo, mrCancel, mrYes};
    for (int declined = 0; declined < 2; ++declined) {
        EXPECT_EQ(PrintTable(*v, *paper, error), TViewerPrintResult::Declined);
        EXPECT_TRUE(paper->Pages.isEmpty()) << "nothing is printed";
        EXPECT_TRUE(paper->Aborted());
    }
    ASSERT_EQ(answers.Shown.size(), 2);
    EXPECT_EQ(answers.Shown[0].Text, QString::fromUtf8("Der Ausdruck der Messdaten Tabelle umfaßt 10 Seiten.\r\n\r\n"
                                                       "Tabelle trotzdem ausdrucken ?"));
    EXPECT_EQ(answers.Shown[0].Type, mtWarning);
    EXPECT_EQ(answers.Shown[0].Buttons, (TMsgDlgButtons{mbYes, mbNo, mbCancel}));
    ASSERT_EQ(PrintTable(*v, *paper, error), TViewerPrintResult::Printed);
    EXPECT_EQ(paper->Pages.size(), 10);
}

TEST_F(ViewerQDLPrintTest, TheFirstRowOfAPageTakesItsTimeDifferenceToTheLastRowOfTheOnePageBefore)
{
    NumberedTable();
    // Gaps of i * i minutes: record 10 (page 2's first) lies 19 minutes after record 9.
    std::vector<quint32> t;
    for (quint32 i = 0; i < 12; ++i)
        t.push_back(vlrectest::Limn(2024, 1, 1) + i * i * 60);
    WriteTimes(t);
    auto v = Start();
    auto paper = PaperFor(10);
    QString error;
    ASSERT_EQ(PrintTable(*v, *paper, error), TViewerPrintResult::Printed);
    ASSERT_EQ(paper->Pages.size(), 2);
    EXPECT_EQ(At(*paper, 0, {400, 130}), QStringLiteral("0"));
    EXPECT_EQ(At(*paper, 0, {400, 130 + 25 * 9}), QStringLiteral("1020"));
    EXPECT_EQ(At(*paper, 1, {400, 130}), QStringLiteral("1140"));
    EXPECT_EQ(At(*paper, 1, {400, 155}), QStringLiteral("1260"));
}

TEST_F(ViewerQDLPrintTest, AMarkerRecordPrintsItsEventAndAnErrorValuePrintsADash)
{
    NumberedTable();
    const quint32 t0 = vlrectest::Limn(2024, 1, 1);
    WriteRecording(2, 1, false);
    QByteArray data = vlrectest::Record(t0, {1000, 2000});
    data += vlrectest::Record((t0 + 60) | kMarker, {0, 0});
    data += vlrectest::Record(t0 + 120, {65520, 2002});
    TVLTestHome::WriteFile(DataPath, data);
    TVLTestHome::WriteFile(LogPath, vlrectest::LogItem(t0 + 60, 1));
    auto v = Start();
    auto paper = PaperFor(10);
    QString error;
    ASSERT_EQ(PrintTable(*v, *paper, error), TViewerPrintResult::Printed);
    const int y = 155;
    EXPECT_EQ(At(*paper, 0, {0, y}), QStringLiteral("2"));
    EXPECT_EQ(At(*paper, 0, {100, y}), QStringLiteral("01.01.2024"));
    EXPECT_EQ(At(*paper, 0, {250, y}), QStringLiteral("00:01:00"));
    // No channel value on the marker's row; the user and the event text after them.
    EXPECT_TRUE(At(*paper, 0, {520, y}).isNull());
    EXPECT_TRUE(At(*paper, 0, {720, y}).isNull());
    EXPECT_EQ(At(*paper, 0, {920, y}), QStringLiteral("KL"));
    const QString event = At(*paper, 0, {970, y});
    EXPECT_FALSE(event.isEmpty());
    EXPECT_EQ(event, v->TableModel.CellText(7, 1));
    // The raw error value: "-" in the value column, the other channel its value.
    EXPECT_EQ(At(*paper, 0, {520, 180}), QStringLiteral("-"));
    EXPECT_EQ(At(*paper, 0, {720, 180}), v->TableModel.CellText(5, 2));
    EXPECT_NE(At(*paper, 0, {720, 180}), QStringLiteral("-"));
}

TEST_F(ViewerQDLPrintTest, ADataFileThatFailsDuringThePrintAbortsTheJob)
{
    // More records than one read window holds: the print reads the file again later.
    WriteRecords(300);
    auto v = Start();
    ASSERT_TRUE(QFile::remove(DataPath));
    auto paper = PaperFor(300);
    QString error;
    EXPECT_EQ(PrintTable(*v, *paper, error), TViewerPrintResult::Failed);
    EXPECT_TRUE(error.startsWith(QStringLiteral("Datensatz "))) << error.toStdString();
    EXPECT_TRUE(paper->Aborted());
    EXPECT_TRUE(paper->Pages.isEmpty()) << "a half-written job never counts as printed";
}

TEST_F(ViewerQDLPrintTest, PrintInTheWindowWithoutAPrinterWritesGraphTableAndLogAsPdf)
{
    WriteRecording(2, 30);
    const QString graph = home.Root() + QStringLiteral("/grafik.pdf");
    const QString table = home.Root() + QStringLiteral("/tabelle.pdf");
    const QString log = home.Root() + QStringLiteral("/protokoll.pdf");
    TNoPrinterScope none({graph, table, log});
    const TVLScriptedPicker& picker = none.Picker;
    {
        TMainForm w(std::make_unique<TViewerQDL>(TVLCommandLine(QStringList{"PRJROOT=" + Root, "DEV=" + Name})));
        w.resize(1000, 720);
        w.show();
        VLTest_OnModal<TPrintDlgForm>([](TPrintDlgForm& d) {
            ASSERT_NE(d.CheckTAB, nullptr);
            EXPECT_TRUE(d.CheckTAB->isVisible());
            EXPECT_EQ(d.LabelPrinter->text(), kViewerNoPrinter);
            VLTest_LookAt(d, QStringLiteral("viewer_qdl"), QStringLiteral("dialog_print_no_printer"));
            d.CheckTAB->setChecked(true);
            d.BtnOK->click();
        });
        w.Action(QStringLiteral("PrintData"))->trigger();
    }
    ASSERT_EQ(picker.FileRequests.size(), 3);
    EXPECT_TRUE(boxes.Texts.isEmpty()) << boxes.Texts.join(" | ").toStdString();
    const QString g = VLTest_PdfText(graph);
    for (const char* label : {"Messstelle", "Messfeld", "Aufzeichnung", "Seriennummer", "4660"})
        EXPECT_TRUE(g.contains(QString::fromUtf8(label))) << label << "\n" << g.toStdString();
    // Each label beside its own value: the measuring point is not the measuring field.
    const QString rows = VLTest_PdfText(graph, true);
    EXPECT_TRUE(rows.contains(QRegularExpression(QStringLiteral("Messstelle +GWM 12")))) << rows.toStdString();
    EXPECT_TRUE(rows.contains(QRegularExpression(QStringLiteral("Messfeld +MESSFELD NORD")))) << rows.toStdString();
    // Printed from the recording page: the graph, never shown, still has its scales for
    // the size it is shown at, not for none.
    EXPECT_TRUE(g.contains(QStringLiteral("0,4000"))) << g.toStdString();
    const QString t = VLTest_PdfText(table);
    EXPECT_TRUE(t.contains(QStringLiteral("MESSFELD NORD / GWM 12 / BRUNNEN 7 VLP00 #4660"))) << t.toStdString();
    EXPECT_TRUE(t.contains(QStringLiteral("Seite 1 von 1")));
    EXPECT_TRUE(t.contains(QStringLiteral("Uhrzeit")));
    const QString p = VLTest_PdfText(log);
    EXPECT_TRUE(p.contains(QStringLiteral("Protokoll der Aufzeichnung"))) << p.toStdString();
    EXPECT_TRUE(p.contains(QStringLiteral("MESSFELD NORD / GWM 12 / BRUNNEN 7 VLP00 #4660")));
    EXPECT_TRUE(p.contains(QStringLiteral("Seite 1")));
    EXPECT_EQ(VLTest_PdfInfo(graph).Pages, 1);
    for (const auto& [pdf, name] : {std::pair{graph, "graph"}, std::pair{table, "table"}, std::pair{log, "log"}})
        VLTest_SaveArtefact(VLTest_PdfPage(pdf, 1, 100), QStringLiteral("viewer_qdl_print_") + QLatin1String(name));
}
