// The printer wrapper on image pages of chosen metrics: the logical units and margins,
// the printable size, the page mapping, font sizes at every resolution, the job and
// its font, and the pass-through properties with and without a printer.
#include <gtest/gtest.h>

#include <QImage>
#include <functional>

#include "VLPrinter.h"
#include "VLPrinterImage.h"

namespace {

constexpr double kA4W = 210, kA4H = 297;

// The dark area of a page (rows and columns that hold a pixel darker than mid grey).
QRect Dark(const QImage& page)
{
    QRect r;
    for (int y = 0; y < page.height(); ++y) {
        const uchar* line = page.constScanLine(y);
        for (int x = 0; x < page.width(); ++x) {
            const int gray = page.format() == QImage::Format_Grayscale8 ? line[x] : qGray(page.pixel(x, y));
            if (gray < 128)
                r = r.united(QRect(x, y, 1, 1));
        }
    }
    return r;
}

// One page in 0.1 mm on grey paper of the given size and resolution; the dark area of
// what draw put on it, in millimetres from the paper's edge.
QRectF PrintedMm(double widthMm, double heightMm, int dpi, const std::function<void(TVLPrint&)>& draw)
{
    TVLImagePrinter page(VLPageMetrics(widthMm, heightMm, dpi), QImage::Format_Grayscale8);
    TVLPrint p(&page);
    p.SetScaling(pscMetric10);
    EXPECT_TRUE(p.BeginDoc());
    p.Canvas.Font.Name = QStringLiteral("Arial");
    p.Canvas.Brush.Style = bsClear;
    draw(p);
    EXPECT_TRUE(p.EndDoc());
    if (page.Pages.size() != 1)
        return QRectF();
    const QRect dark = Dark(page.Pages[0]);
    const double mm = 25.4 / dpi;
    return QRectF(dark.left() * mm, dark.top() * mm, dark.width() * mm, dark.height() * mm);
}

}  // namespace

TEST(VLPrint, AMarginKeepsItsPhysicalSizeWhenTheUnitChanges)
{
    TVLPrint p;  // no printer: 300 dots per inch until one is read
    p.SetScaling(pscMetric10);
    p.MarginLeft = 127;
    p.SetScaling(pscMil);
    EXPECT_EQ(p.MarginLeft, 500);  // 127 x 300 div 254 = 150 dots, 150 x 1000 div 300
    p.SetScaling(pscDot);
    EXPECT_EQ(p.MarginLeft, 150);
    p.SetScaling(pscMetric100);
    EXPECT_EQ(p.MarginLeft, 1270);
    EXPECT_EQ(p.DotValX(1270), 150);
    EXPECT_EQ(p.ScaleValY(150), 1270);
}

TEST(VLPrint, PrintableSizeOfAnA4PageAt600Dpi)
{
    TVLImagePrinter a4(VLPageMetrics(kA4W, kA4H, 600), QImage::Format_Grayscale8);
    ASSERT_EQ(a4.Metrics().PhysicalWidth, 4961);
    TVLPrint p(&a4);
    p.SetScaling(pscMetric10);
    p.MarginLeft = p.MarginTop = p.MarginRight = p.MarginBottom = 127;
    ASSERT_TRUE(p.BeginDoc()) << p.ErrorText().toStdString();
    EXPECT_EQ(p.PrintWidth(), 1845);  // 254 x (4961 - 300 - 300 - 1) div 600
    EXPECT_EQ(p.PrintHeight(), 2715);
    EXPECT_EQ(p.XResolution(), 600);
    p.SetScaling(pscMil);  // ignored during a job
    EXPECT_EQ(p.Scaling(), pscMetric10);
    EXPECT_EQ(p.MarginLeft, 127);
    EXPECT_TRUE(p.EndDoc());

    // In dots the width counts the paper less the margins.
    TVLPrint d(&a4);
    d.MarginLeft = d.MarginRight = 300;
    ASSERT_TRUE(d.BeginDoc());
    EXPECT_EQ(d.PrintWidth(), 4961 - 600 - 1);
    d.Abort();
}

TEST(VLPrint, LogicalUnitsLandOnThePaperWhereTheMarginsSay)
{
    // 100 dots per inch, 5 mm the printer cannot reach on the left and top.
    TVLImagePrinter page(VLPageMetrics(kA4W, kA4H, 100, {5, 5, 5, 5}));
    TVLPrint p(&page);
    p.SetScaling(pscMetric10);
    p.MarginLeft = 254;  // 1 inch from the paper's edge
    p.MarginTop = 127;   // half an inch
    p.DriverParams();
    EXPECT_EQ(p.MinMarginLeft(), 20 * 254 / 100);
    EXPECT_EQ(p.MinMarginBottom(), 20 * 254 / 100);
    ASSERT_TRUE(p.BeginDoc());
    p.Canvas.Brush.Color = clBlack;
    p.Canvas.Pen.Style = psClear;
    p.Canvas.FillRect({0, 0, 508, 254});  // 2 x 1 inch
    ASSERT_TRUE(p.EndDoc());
    ASSERT_EQ(page.Pages.size(), 1);
    EXPECT_EQ(Dark(page.Pages[0]), QRect(100, 50, 200, 100));
}

TEST(VLPrint, ALongLineMeasuresItsUnitsAtEveryResolution)
{
    for (int dpi : {300, 600, 1200}) {
        SCOPED_TRACE(dpi);
        const QRectF dark = PrintedMm(120, 30, dpi, [](TVLPrint& p) {
            p.Canvas.Pen.Width = 5;
            p.Canvas.MoveTo(100, 100);
            p.Canvas.LineTo(1100, 100);
        });
        EXPECT_NEAR(dark.left(), 10.0 - 0.25, 0.2);  // round ends: half the 0.5 mm width each
        EXPECT_NEAR(dark.width(), 100.0 + 0.5, 0.2);
        EXPECT_NEAR(dark.height(), 0.5, 0.1);
    }
}

TEST(VLPrint, AFontSizeInPointsComesOutThatHighAtEveryResolution)
{
    // 9 points are 3.175 mm: the capital "H" stands about 0.72 of that.
    for (int dpi : {300, 600, 1200}) {
        SCOPED_TRACE(dpi);
        const QRectF dark = PrintedMm(60, 20, dpi, [](TVLPrint& p) {
            p.SetFontSize(9);
            EXPECT_DOUBLE_EQ(p.Canvas.FontEmHeight(), 31.75);
            p.Canvas.TextOut(20, 20, QStringLiteral("HHH"));
        });
        EXPECT_NEAR(dark.height(), 3.175 * 0.716, 0.1);
    }
}

TEST(VLPrint, TheJobKeepsTheCanvasFontAndGivesItBack)
{
    TVLImagePrinter page(VLPageMetrics(100, 100, 100));
    TVLPrint p(&page);
    p.SetScaling(pscMetric10);
    TVLFont courier;
    courier.Name = QStringLiteral("Courier New");
    courier.SetSize(10);
    courier.Pitch = fpFixed;
    courier.Color = clNavy;
    p.SetFont(courier);
    ASSERT_TRUE(p.BeginDoc());
    EXPECT_EQ(p.Font().Size, 10);
    p.SetFontSize(-12);
    EXPECT_EQ(p.Font().Size, 12);
    TVLFont bold;
    bold.Name = QStringLiteral("Arial");
    bold.Style = fsBold;
    bold.SetSize(8);
    bold.Color = clRed;
    p.SelectFont(bold);
    EXPECT_EQ(p.Font().Name, QStringLiteral("Arial"));
    EXPECT_EQ(p.Font().Size, 8);
    EXPECT_EQ(p.Font().Color, clNavy);  // selecting a font takes no colour
    ASSERT_TRUE(p.EndDoc());
    EXPECT_EQ(p.Font(), courier);

    ASSERT_TRUE(p.BeginDoc());
    p.SetFontSize(20);
    p.Abort();
    EXPECT_EQ(p.Font(), courier);
    EXPECT_TRUE(p.Aborted());
    EXPECT_FALSE(p.PrintOpened());
}

TEST(VLPrint, PagesAndThePageNumberFollowTheJob)
{
    TVLImagePrinter page(VLPageMetrics(50, 50, 100));
    TVLPrint p(&page);
    EXPECT_TRUE(p.NewPage());  // outside a job nothing happens
    EXPECT_EQ(p.PageNumber(), 0);
    EXPECT_EQ(p.Handle(), nullptr);
    ASSERT_TRUE(p.BeginDoc());
    EXPECT_TRUE(p.Printing());
    EXPECT_NE(p.Handle(), nullptr);
    EXPECT_EQ(p.PageNumber(), 1);
    p.Canvas.MoveTo(0, 0);
    p.Canvas.LineTo(100, 0);
    ASSERT_TRUE(p.NewPage());
    EXPECT_EQ(p.PageNumber(), 2);
    p.Canvas.MoveTo(0, 10);
    p.Canvas.LineTo(100, 10);
    EXPECT_FALSE(p.BeginDoc());  // one job at a time
    ASSERT_TRUE(p.EndDoc());
    EXPECT_FALSE(p.Printing());
    ASSERT_EQ(page.Pages.size(), 2);
    EXPECT_EQ(Dark(page.Pages[0]).top(), 0);
    EXPECT_EQ(Dark(page.Pages[1]).top(), 10);
    EXPECT_FALSE(p.EndDoc());
}

TEST(VLPrint, LandscapeTurnsThePaper)
{
    TVLImagePrinter page(VLPageMetrics(kA4W, kA4H, 100));
    TVLPrint p(&page);
    p.SetScaling(pscMetric10);
    p.SetOrientation(poLandscape);
    EXPECT_EQ(p.GetOrientation(), poLandscape);
    ASSERT_TRUE(p.BeginDoc());
    EXPECT_GT(p.PrintWidth(), p.PrintHeight());
    EXPECT_EQ(p.PrintWidth(), 2966);  // 254 x (1169 - 1) div 100
    p.Canvas.TextOut(0, 0, QStringLiteral("x"));
    ASSERT_TRUE(p.EndDoc());
    EXPECT_GT(page.Pages[0].width(), page.Pages[0].height());
}

TEST(VLPrint, WithoutAPrinterThePropertiesFallBackAndAJobCannotStart)
{
    ASSERT_EQ(VLPrinter(), nullptr);
    TVLPrint p;
    EXPECT_EQ(p.CurrentPrinter(), -1);
    EXPECT_EQ(p.Copies(), 1);
    EXPECT_EQ(p.Orientation(), poPortrait);
    EXPECT_EQ(p.Title(), QString());
    EXPECT_TRUE(p.Fonts().isEmpty());
    EXPECT_TRUE(p.Printers().isEmpty());
    EXPECT_EQ(p.PageNumber(), 0);
    p.SetCopies(3);
    p.SetCurrentPrinter(0);
    EXPECT_FALSE(p.BeginDoc());
    EXPECT_FALSE(p.ErrorText().isEmpty());
    EXPECT_FALSE(p.PrintOpened());

    // The application's printer object serves every wrapper without a device of its own.
    TVLImagePrinter page(VLPageMetrics(50, 50, 100));
    TVLPrinterDevice* former = VLSetPrinter(&page);
    TVLPrint q;
    q.SetCopies(2);
    q.SetTitle(QStringLiteral("Ganglinie"));
    EXPECT_EQ(q.Copies(), 2);
    EXPECT_EQ(q.Title(), QStringLiteral("Ganglinie"));
    EXPECT_EQ(q.CurrentPrinter(), 0);
    EXPECT_TRUE(q.Fonts().contains(QStringLiteral("Arial")));
    EXPECT_TRUE(q.BeginDoc());
    EXPECT_TRUE(q.EndDoc());
    VLSetPrinter(former);
}

TEST(VLPrint, TurnedTextTakesTheCanvasFontsSize)
{
    const QRectF dark = PrintedMm(60, 60, 300, [](TVLPrint& p) {
        p.Canvas.Font.Style = fsBold;
        p.SetFontSize(9);
        p.Canvas.TextAlign = taCenter | taTop;
        p.DCTextOut(100, 300, 90, 1234, QStringLiteral("HHHH"));
        EXPECT_EQ(p.Font().Orientation, 0);
        EXPECT_EQ(p.Font().Style, fsBold);
    });
    EXPECT_GT(dark.height(), dark.width() * 2);  // reads upwards
    EXPECT_NEAR(dark.width(), 3.175 * 0.716, 0.15);
    EXPECT_NEAR(dark.center().y(), 30.0, 0.3);
    EXPECT_NEAR(dark.left(), 10.0 + (0.905 - 0.716) * 3.175, 0.2);  // the cell's top faces the anchor
}
