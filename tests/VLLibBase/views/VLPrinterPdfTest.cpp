// Printing into PDF files, read back with poppler: lengths and font sizes on paper at
// 600 and 1200 dpi, the texts, the pages, and jobs that cannot start or complete.
#include <gtest/gtest.h>

#include <QFileInfo>
#include <QTemporaryDir>

#include "VLFileIO.h"
#include "VLPrinter.h"
#include "VLPrinterPdf.h"
#include "VLTestHome.h"
#include "VLTestPdf.h"

namespace {

// The longest run of dark pixels along one row or column of a page image.
int DarkRun(const QImage& page, int line, bool row)
{
    // A bright pixel sets the run back to 0, so separate marks on one line do not add up and the
    // longest one wins.
    int best = 0, run = 0;
    const int n = row ? page.width() : page.height();
    for (int i = 0; i < n; ++i) {
        const QRgb px = row ? page.pixel(i, line) : page.pixel(line, i);
        run = qGray(px) < 128 ? run + 1 : 0;
        best = std::max(best, run);
    }
    return best;
}

class VLPrintPdf : public ::testing::Test {
protected:
    QString Path(const char* name) const { return dir.filePath(QLatin1String(name)); }
    // GoogleTest builds a new fixture for each test, so each one starts with an empty directory,
    // which is removed with its files when the fixture goes.
    QTemporaryDir dir;
};

}  // namespace

TEST_F(VLPrintPdf, AThousandUnitsAreAHundredMillimetresAt600And1200Dpi)
{
    for (int dpi : {600, 1200}) {
        SCOPED_TRACE(dpi);
        const QString pdf = Path("linie.pdf");
        // The device is declared before the TVLPrint that holds its address, so it is destroyed
        // after it.
        TVLPdfPrinter device(pdf, dpi);
        TVLPrint p(&device);
        p.SetScaling(pscMetric10);
        p.MarginLeft = p.MarginTop = p.MarginRight = p.MarginBottom = 127;
        ASSERT_TRUE(p.BeginDoc()) << p.ErrorText().toStdString();
        // The margins are turned into whole dots first: 127 * 600 / 254 = 300. With 4961 dots
        // across A4 at 600 dpi this gives 254 * (4961 - 600 - 1) / 600 = 1845 units, the division
        // dropping the rest.
        EXPECT_EQ(p.PrintWidth(), 254 * (device.Metrics().PhysicalWidth - 2 * (127 * dpi / 254) - 1) / dpi);
        p.Canvas.MoveTo(0, 500);
        p.Canvas.LineTo(1000, 500);  // 0.1 mm wide, flat ends
        p.Canvas.MoveTo(1500, 0);
        p.Canvas.LineTo(1500, 1000);
        ASSERT_TRUE(p.EndDoc()) << p.ErrorText().toStdString();

        const int render = 400;  // a whole A4 page stays below the image reader's limit
        const QImage page = VLTest_PdfPage(pdf, 1, render);
        ASSERT_FALSE(page.isNull());
        const double mm = 25.4 / render;
        // Margin plus line position in millimetres, divided by 0.0635 mm per pixel: 62.72 / 0.0635
        // gives row 987. The extra 0.02 keeps the sample inside a line that is only about one and
        // a half pixels wide.
        const int row = int((12.7 + 50.0 + 0.02) / mm);
        const int column = int((12.7 + 150.0 + 0.02) / mm);
        // This row also crosses the vertical line at 1500, but as a separate, very short run. The
        // tolerance of 0.2 mm is about three pixels.
        EXPECT_NEAR(DarkRun(page, row, true) * mm, 100.0, 0.2);
        EXPECT_NEAR(DarkRun(page, column, false) * mm, 100.0, 0.2);
    }
}

TEST_F(VLPrintPdf, PrintedTextKeepsItsPointSizeAtEveryResolution)
{
    QList<double> heights;
    for (int dpi : {300, 600, 1200}) {
        const QString pdf = Path("text.pdf");
        TVLPdfPrinter device(pdf, dpi);
        TVLPrint p(&device);
        p.SetScaling(pscMetric10);
        ASSERT_TRUE(p.BeginDoc());
        p.Canvas.Font.Name = QStringLiteral("Arial");
        p.SetFontSize(9);
        // With a clear brush the text is drawn without a filled background.
        p.Canvas.Brush.Style = bsClear;
        p.Canvas.TextOut(100, 100, QString::fromUtf8("Gerätetyp"));
        p.Canvas.TextOut(100, 200, QStringLiteral("Seriennummer #4711"));
        ASSERT_TRUE(p.EndDoc());
        const QString text = VLTest_PdfText(pdf);
        EXPECT_TRUE(text.contains(QString::fromUtf8("Gerätetyp"))) << text.toStdString();
        EXPECT_TRUE(text.contains(QStringLiteral("Seriennummer #4711")));
        const QList<TVLPdfWord> words = VLTest_PdfWords(pdf);
        // The first word is indexed next. Leaving the test here also guarantees three heights for
        // the comparisons after the loop.
        ASSERT_FALSE(words.isEmpty());
        EXPECT_NEAR(words[0].Box.left(), 10.0 / 25.4 * 72, 0.5);  // 10 mm from the edge
        heights.append(words[0].Box.height());
    }
    // pdftotext boxes a word by its font's ascent and descent: about 1.15 of 9 points.
    for (double h : heights)
        EXPECT_NEAR(h, 9.0 * 1.15, 0.6);
    // The resolutions are held to each other far more tightly than to the nominal height, since
    // the font's exact ascent and descent cancel out.
    EXPECT_NEAR(heights[1], heights[0], 0.05);
    EXPECT_NEAR(heights[2], heights[0], 0.05);
}

TEST_F(VLPrintPdf, PagesTitleAndLandscapeReachTheFile)
{
    const QString pdf = Path("seiten.pdf");
    TVLPdfPrinter device(pdf, 600);
    TVLPrint p(&device);
    p.SetScaling(pscMetric10);
    p.SetTitle(QStringLiteral("Ganglinie Brunnen 3"));
    // Title and orientation are set before BeginDoc, which opens the first page with them.
    p.SetOrientation(poLandscape);
    ASSERT_TRUE(p.BeginDoc());
    EXPECT_GT(p.PrintWidth(), p.PrintHeight());
    for (int i = 1; i <= 3; ++i) {
        // BeginDoc has already opened page 1, so only pages 2 and 3 are requested.
        if (i > 1) {
            ASSERT_TRUE(p.NewPage());
        }
        EXPECT_EQ(p.PageNumber(), i);
        p.Canvas.TextOut(100, 100, QStringLiteral("Seite %1").arg(i));
    }
    ASSERT_TRUE(p.EndDoc());
    const TVLPdfInfo info = VLTest_PdfInfo(pdf);
    EXPECT_EQ(info.Pages, 3);
    // A4 turned on its side, in points: 297 / 25.4 * 72 = 841.9 and 210 / 25.4 * 72 = 595.3.
    EXPECT_NEAR(info.PageSize.width(), 841.9, 0.5);
    EXPECT_NEAR(info.PageSize.height(), 595.3, 0.5);
    const QString text = VLTest_PdfText(pdf);
    EXPECT_TRUE(text.contains(QStringLiteral("Seite 3")));
}

TEST_F(VLPrintPdf, AJobThatCannotStartReportsIt)
{
    TVLPdfPrinter nowhere(Path("fehlt/ordner/x.pdf"));
    TVLPrint p(&nowhere);
    EXPECT_FALSE(p.BeginDoc());
    EXPECT_TRUE(p.ErrorText().contains(QStringLiteral("x.pdf"))) << p.ErrorText().toStdString();
    EXPECT_FALSE(p.PrintOpened());
    // The failed start must not create the missing folders either.
    EXPECT_FALSE(QFileInfo::exists(Path("fehlt")));

    // A device without a file name has nowhere to write, and refuses at the start too.
    TVLPdfPrinter unnamed;
    TVLPrint q(&unnamed);
    EXPECT_FALSE(q.BeginDoc());
    EXPECT_FALSE(q.ErrorText().isEmpty());
}

TEST_F(VLPrintPdf, AJobThatCannotCompleteLeavesTheOldFileAndNoWorkFile)
{
    const QString pdf = Path("alt.pdf");
    TVLTestHome::WriteFile(pdf, "the older printout");
    for (TVLFileOp failing : {TVLFileOp::Write, TVLFileOp::Sync, TVLFileOp::Rename}) {
        SCOPED_TRACE(int(failing));
        TVLPdfPrinter device(pdf);
        TVLPrint p(&device);
        ASSERT_TRUE(p.BeginDoc());
        p.Canvas.TextOut(100, 100, QStringLiteral("neu"));
        // The fault is set up only after BeginDoc and the drawing, so it strikes while EndDoc
        // completes the file. One kind of operation reports a full disk; the others get 0 and go
        // on.
        TVLFileFaultScope faults([failing](TVLFileOp op, const QString&) { return op == failing ? ENOSPC : 0; });
        EXPECT_FALSE(p.EndDoc());
        EXPECT_FALSE(p.ErrorText().isEmpty());
        EXPECT_FALSE(p.PrintOpened());
        EXPECT_EQ(TVLTestHome::ReadFile(pdf), QByteArray("the older printout"));
        // Hidden files are listed as well, so a leftover work file whose name starts with a dot
        // would be noticed.
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("alt.pdf")});
    }

    // An aborted job leaves the old file too.
    TVLPdfPrinter device(pdf);
    TVLPrint p(&device);
    ASSERT_TRUE(p.BeginDoc());
    p.Abort();
    EXPECT_TRUE(p.Aborted());
    EXPECT_EQ(TVLTestHome::ReadFile(pdf), QByteArray("the older printout"));
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).size(), 1);

    // A complete job replaces it.
    ASSERT_TRUE(p.BeginDoc());
    p.Canvas.TextOut(100, 100, QStringLiteral("neu"));
    ASSERT_TRUE(p.EndDoc());
    EXPECT_TRUE(TVLTestHome::ReadFile(pdf).startsWith("%PDF"));
    // The same TVLPrint was aborted above; a new job clears that state.
    EXPECT_FALSE(p.Aborted());
}
