// The drawing rules of the canvas on its QPainter device, pixel by pixel: lines
// without their end pixel, rectangles and ellipses without their right column and
// bottom row, texts anchored and boxed as aligned (turned ones too), pen modes, dashes
// and system colours.
#include <gtest/gtest.h>

#include <QApplication>

#include "VLGraphDecl.h"
#include "VLPainterCanvas.h"
#include "VLTestImages.h"

namespace {

// Opaque white as QImage::pixel returns it, with the alpha byte set, so whole pixel values can be
// compared with it.
constexpr QRgb kWhite = 0xFFFFFFFF;

bool Ink(const QImage& img, int x, int y)
{
    // Masks out the alpha byte, so the colour alone decides what counts as ink.
    return (img.pixel(x, y) & 0xFFFFFF) != 0xFFFFFF;
}

int InkCount(const QImage& img)
{
    int n = 0;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            n += Ink(img, x, y);
    return n;
}

// The smallest rectangle holding every pixel that is not white.
QRect InkBounds(const QImage& img)
{
    // Starts as a null rectangle, and united with a null one gives back the other, so the first
    // ink pixel sets the bounds. A blank image returns an invalid rectangle, which the wide pen
    // test relies on.
    QRect r;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            if (Ink(img, x, y))
                r = r.united(QRect(x, y, 1, 1));
    return r;
}

}  // namespace

TEST(VLCanvasRules, ALineLeavesItsEndPixelInEveryDirection)
{
    // Both ways along each axis, diagonals, a flat and a steep slant, and a line of a single
    // pixel. From (12, 12) the ends stay within 4 to 20, inside the image.
    const QPoint ends[] = {{8, 0}, {-8, 0}, {0, 8}, {0, -8}, {6, 6}, {-6, -6}, {7, -3}, {-3, 7}, {1, 0}};
    for (const QPoint d : ends) {
        SCOPED_TRACE(testing::Message() << "to (" << d.x() << ", " << d.y() << ")");
        TVLImageCanvas c(QSize(30, 30));
        c.MoveTo(12, 12);
        c.LineTo(12 + d.x(), 12 + d.y());
        const QImage img = c.Image();
        EXPECT_TRUE(Ink(img, 12, 12));
        EXPECT_FALSE(Ink(img, 12 + d.x(), 12 + d.y()));
        // One pixel per step along the longer direction, with the start painted and the end not:
        // (7, -3) gives 7 pixels.
        EXPECT_EQ(InkCount(img), std::max(std::abs(d.x()), std::abs(d.y())));
        // The pen still moves to the unpainted end, so a following LineTo paints that point as its
        // start.
        EXPECT_EQ(c.PenPos(), QPoint(12 + d.x(), 12 + d.y()));
    }
}

TEST(VLCanvasRules, JoinedLinesPaintEveryCornerButTheLastPoint)
{
    TVLImageCanvas c(QSize(12, 12));
    // The segments paint 4 + 3 + 4 = 11 pixels. Each corner is painted as the start of the next
    // segment, and just (1, 4) stays blank.
    c.Polyline({{1, 1}, {5, 1}, {5, 4}, {1, 4}});
    EXPECT_EQ(VLTest_InkMap(c.Image(), QRect(0, 0, 7, 6), kWhite), QStringLiteral(".......\n"
                                                                                 ".#####.\n"
                                                                                 ".....#.\n"
                                                                                 ".....#.\n"
                                                                                 "..####.\n"
                                                                                 ".......\n"));
}

TEST(VLCanvasRules, ARectangleLeavesOutItsRightColumnAndBottomRow)
{
    TVLImageCanvas c(QSize(12, 10));
    c.Brush.Color = clRed;
    // The arguments are left, top, right and bottom, the last two outside the figure: columns 2 to
    // 7 and rows 3 to 6 are painted.
    c.Rectangle(2, 3, 8, 7);
    const QImage img = c.Image();
    EXPECT_EQ(VLTest_InkMap(img, QRect(0, 0, 10, 9), kWhite), QStringLiteral("..........\n"
                                                                           "..........\n"
                                                                           "..........\n"
                                                                           "..######..\n"
                                                                           "..######..\n"
                                                                           "..######..\n"
                                                                           "..######..\n"
                                                                           "..........\n"
                                                                           "..........\n"));
    EXPECT_EQ(img.pixel(2, 3), qRgb(0, 0, 0));    // the pen's outline
    EXPECT_EQ(img.pixel(7, 6), qRgb(0, 0, 0));
    EXPECT_EQ(img.pixel(4, 4), qRgb(255, 0, 0));  // the brush inside
    EXPECT_EQ(img.pixel(6, 5), qRgb(255, 0, 0));

    // Without a pen the filled figure loses one more column and row.
    TVLImageCanvas n(QSize(12, 10));
    n.Pen.Style = psClear;
    n.Brush.Color = clRed;
    n.Rectangle(2, 3, 8, 7);
    // QRect takes width and height: 8 - 2 - 1 = 5 columns and 7 - 3 - 1 = 3 rows.
    EXPECT_EQ(InkBounds(n.Image()), QRect(2, 3, 5, 3));

    // A fill has no outline and covers the rectangle exactly.
    TVLImageCanvas f(QSize(12, 10));
    f.Brush.Color = clBlue;
    f.FillRect({2, 3, 8, 7});
    EXPECT_EQ(InkBounds(f.Image()), QRect(2, 3, 6, 4));
    // A clear brush makes FillRect paint nothing, so the bounds of the first fill remain although
    // the second covers the whole image.
    f.Brush.Style = bsClear;
    f.FillRect({0, 0, 12, 10});
    EXPECT_EQ(InkBounds(f.Image()), QRect(2, 3, 6, 4));
}

TEST(VLCanvasRules, AnEllipseStaysInsideItsBoxWithoutTheRightColumnAndBottomRow)
{
    const TRect boxes[] = {{2, 2, 12, 10}, {20, 20, 24, 24}, {5, 20, 19, 34}};
    for (const TRect& b : boxes) {
        SCOPED_TRACE(testing::Message() << b.Left << "," << b.Top << "," << b.Right << "," << b.Bottom);
        // The clear brush shows that the outline alone reaches all four sides of the box; the
        // solid one, that the filling does not spill over them.
        for (TBrushStyle style : {bsClear, bsSolid}) {
            TVLImageCanvas c(QSize(40, 40));
            c.Brush.Style = style;
            c.Brush.Color = clBlack;
            c.Ellipse(b.Left, b.Top, b.Right, b.Bottom);
            // The ink has to touch every side: the first box gives 10 by 8 pixels, columns 2 to 11
            // and rows 2 to 9.
            EXPECT_EQ(InkBounds(c.Image()), QRect(b.Left, b.Top, b.Width(), b.Height()));
        }
    }
}

TEST(VLCanvasRules, APixelTakesItsColourWhateverThePen)
{
    TVLImageCanvas c(QSize(4, 4));
    // A mode that mixes pen and background on lines must have no effect on SetPixel.
    c.Pen.Mode = pmNotXor;
    c.SetPixel(1, 2, clGreen);
    EXPECT_EQ(c.Image().pixel(1, 2), qRgb(0, 128, 0));
    EXPECT_EQ(InkCount(c.Image()), 1);
}

TEST(VLCanvasRules, NotXorTwiceLeavesThePictureAsItWas)
{
    TVLImageCanvas c(QSize(40, 30));
    c.Brush.Color = clAqua;
    // The fill and the slanted line put different colours under the figures, so restoring is
    // tested on more than white.
    c.FillRect({0, 0, 20, 30});
    c.MoveTo(5, 5);
    c.LineTo(30, 20);
    const QImage before = c.Image();
    c.Pen.Mode = pmNotXor;
    // With a solid brush the rectangle would paint its inside as well as its outline.
    c.Brush.Style = bsClear;
    c.Pen.Style = psDot;
    // NotXor gives not (pixel xor pen), which undoes itself: with a black pen, 255 becomes 0 and
    // then 255 again. The dots must fall on the same pixels in both passes, or some would stay
    // inverted.
    for (int pass = 0; pass < 2; ++pass) {
        c.Rectangle(3, 4, 35, 25);  // the zoom box of the graphs
        c.MoveTo(10, 0);
        c.LineTo(10, 30);  // the cursor line of the time axis
        // Makes sure the first pass painted something; otherwise the final comparison would also
        // hold for a canvas that draws nothing.
        if (pass == 0) {
            EXPECT_NE(c.Image(), before);
        }
    }
    EXPECT_EQ(c.Image(), before);
}

TEST(VLCanvasRules, DashedPensRepeatTheirPatternAlongTheLine)
{
    struct Row {
        TPenStyle style;
        const char* pattern;
    };
    // The runs in pixels are 3 on and 3 off for dots, 18 and 6 for dashes, and 9, 6, 3 and 6 for
    // dash and dot, which repeats every 24. Each pattern begins with ink at the start of the line.
    const Row rows[] = {
        {psSolid, "########################################"},
        {psDot, "###...###...###...###...###...###...###."},
        {psDash, "##################......################"},
        {psDashDot, "#########......###......#########......#"},
    };
    for (const Row& r : rows) {
        TVLImageCanvas c(QSize(42, 3));
        c.Pen.Style = r.style;
        c.MoveTo(0, 1);
        c.LineTo(40, 1);
        EXPECT_EQ(VLTest_InkMap(c.Image(), QRect(0, 1, 40, 1), kWhite), QString::fromLatin1(r.pattern) + u'\n')
            << r.style;
    }
    TVLImageCanvas clear(QSize(10, 3));
    // A clear pen paints nothing but still moves, so code that skips the drawing must keep the
    // position up to date.
    clear.Pen.Style = psClear;
    clear.MoveTo(0, 1);
    clear.LineTo(9, 1);
    EXPECT_EQ(InkCount(clear.Image()), 0);
    EXPECT_EQ(clear.PenPos(), QPoint(9, 1));
}

TEST(VLCanvasRules, AWidePenIsCentredOnItsLine)
{
    TVLImageCanvas c(QSize(30, 20));
    c.Pen.Width = 3;
    c.MoveTo(5, 10);
    c.LineTo(25, 10);
    const QRect ink = InkBounds(c.Image());
    EXPECT_EQ(ink.top(), 9);
    EXPECT_EQ(ink.bottom(), 11);
    // Just an upper bound, since the end of a wide line may reach out beyond its start point.
    EXPECT_LE(ink.left(), 5);
    // Slanted and steep wide lines reach both their ends, without a gap on the way.
    struct Row {
        QPoint from, to;
    };
    for (const Row& r : {Row{{3, 2}, {26, 17}}, Row{{20, 1}, {14, 18}}}) {
        TVLImageCanvas d(QSize(30, 20));
        d.Pen.Width = 2;
        d.MoveTo(r.from.x(), r.from.y());
        d.LineTo(r.to.x(), r.to.y());
        const QImage image = d.Image();
        const QRect bounds = InkBounds(image);
        // Unlike a line one pixel wide, a wide one also covers its end point.
        EXPECT_TRUE(bounds.contains(r.from) && bounds.contains(r.to));
        // Cuts out one row at a time; a row without ink has invalid bounds and would be a gap.
        for (int y = std::min(r.from.y(), r.to.y()); y <= std::max(r.from.y(), r.to.y()); ++y)
            EXPECT_TRUE(InkBounds(image.copy(0, y, 30, 1)).isValid()) << "row " << y;
    }
}

TEST(VLCanvasRules, SystemColoursArePaintedFromThePalette)
{
    QPalette palette;
    // Colours unlikely in any default palette, so a match shows that the palette handed to the
    // canvas was used. Note that clWindowText is looked up as the Text role, not WindowText.
    palette.setColor(QPalette::Button, QColor(12, 34, 56));
    palette.setColor(QPalette::Text, QColor(200, 100, 0));
    TVLImageCanvas c(QSize(4, 4), clBtnFace, QImage::Format_RGB32, palette);
    EXPECT_EQ(c.Image().pixel(0, 0), qRgb(12, 34, 56));
    c.Pen.Color = clWindowText;
    c.MoveTo(0, 1);
    c.LineTo(4, 1);
    EXPECT_EQ(c.Image().pixel(2, 1), qRgb(200, 100, 0));
}

TEST(VLCanvasRules, TextIsAnchoredAsAlignedAndPaintsItsBoxUnderASolidBrush)
{
    struct Row {
        int align;
        const char* name;
    };
    const Row rows[] = {{taLeft | taTop, "left top"},         {taCenter | taTop, "centre top"},
                        {taRight | taTop, "right top"},       {taLeft | taBottom, "left bottom"},
                        {taCenter | taBottom, "centre bottom"}, {taLeft | taBaseline, "left baseline"}};
    const QString text = QStringLiteral("12:00");
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        TVLImageCanvas c(QSize(120, 80));
        c.Font.Name = QStringLiteral("Arial");
        c.Font.SetSize(9);
        c.Brush.Color = clYellow;
        c.TextAlign = r.align;
        const QSize extent = c.TextExtent(text);
        // Guards the checks below: with no usable font the extents could be near zero and the box
        // comparison would mean little.
        ASSERT_GT(extent.width(), 20);
        ASSERT_GT(extent.height(), 10);
        c.TextOut(60, 40, text);
        const QImage img = c.Image();
        // Works out the expected box from the anchor (60, 40). With an extent 31 wide, centred
        // text starts at 60 - 15 = 45 because the half is rounded down, and right-aligned text at
        // 29.
        int left = 60;
        if ((r.align & VL_TA_HORZ) == taCenter)
            left -= extent.width() / 2;
        else if ((r.align & VL_TA_HORZ) == taRight)
            left -= extent.width();
        int top = 40;
        if ((r.align & VL_TA_VERT) == taBottom)
            top -= extent.height();
        const QRect box = InkBounds(img);
        // The ascent is not known here, so for baseline text the top is taken from the picture.
        // Its vertical place is checked by the two bounds, the rest by the exact comparison below.
        if ((r.align & VL_TA_VERT) == taBaseline) {
            EXPECT_LT(box.top(), 40 - extent.height() / 2);  // the baseline lies low in the box
            EXPECT_GT(box.bottom(), 40);                      // the descent below it
            top = box.top();
        }
        EXPECT_EQ(box, QRect(left, top, extent.width(), extent.height()));
        EXPECT_EQ(img.pixel(left, top), qRgb(255, 255, 0));  // the box is the brush's
        // The pen ends one text width to the right of the anchor whatever the alignment, and its
        // height does not change.
        EXPECT_EQ(c.PenPos(), QPoint(60 + extent.width(), 40));
    }
}

TEST(VLCanvasRules, TextUnderAClearBrushPaintsOnlyItsGlyphsInTheFontColour)
{
    TVLImageCanvas c(QSize(120, 40));
    c.Font.Name = QStringLiteral("Arial");
    c.Font.Color = clRed;
    c.Brush.Style = bsClear;
    c.TextOut(10, 10, QStringLiteral("Pegel"));
    const QImage img = c.Image();
    const QSize extent = c.TextExtent(QStringLiteral("Pegel"));
    const QRect ink = InkBounds(img);
    EXPECT_TRUE(QRect(10, 10, extent.width(), extent.height()).contains(ink));
    EXPECT_GT(ink.left(), 9);
    EXPECT_LT(ink.width(), extent.width() + 1);
    // The corner of the text box stays background, where a solid brush would have coloured it.
    EXPECT_EQ(img.pixel(10, 10), kWhite);  // no box
    // Glyph edges may be smoothed into mixed colours, so one pixel of pure red is enough.
    bool red = false;
    for (int y = ink.top(); y <= ink.bottom(); ++y)
        for (int x = ink.left(); x <= ink.right(); ++x)
            red |= img.pixel(x, y) == qRgb(255, 0, 0);
    EXPECT_TRUE(red);
}

TEST(VLCanvasRules, TurnedTextReadsUpwardsAboutItsAnchor)
{
    // The caption of a value axis: centred and top, turned by 90 degrees at the strip's middle.
    TVLImageCanvas c(QSize(40, 150));
    c.Font.Name = QStringLiteral("Arial");
    c.Brush.Color = clSilver;
    c.TextAlign = taCenter | taTop;
    const QString caption = QStringLiteral("Pegel [m]");
    const QSize extent = c.TextExtent(caption);
    // The anchor is (1, 75) and the angle 90 degrees. Turning swaps the extents: the box is as
    // wide as the text is high and as high as the text is long, centred on row 75, with one pixel
    // allowed for rounding.
    GraphDCTextOut(c, 1, 75, 90, -c.FontEmHeight(), caption);
    const QImage img = c.Image();
    const QRect box = InkBounds(img);
    EXPECT_NEAR(box.left(), 1, 1);
    EXPECT_NEAR(box.width(), extent.height(), 1);
    EXPECT_NEAR(box.height(), extent.width(), 1);
    EXPECT_NEAR(box.center().y(), 75, 1);
    // Reading upwards: the first letter stands at the bottom.
    TVLImageCanvas p(QSize(40, 150));
    p.Font.Name = QStringLiteral("Arial");
    p.Brush.Style = bsClear;
    p.TextAlign = taCenter | taTop;
    // Two characters of very different size show the reading direction: the half where the large
    // one stands is full of ink.
    GraphDCTextOut(p, 1, 75, 90, -p.FontEmHeight(), QStringLiteral("P."));
    const QRect glyphs = InkBounds(p.Image());
    const QImage turned = p.Image();
    int lowest = -1;
    for (int y = glyphs.bottom(); y >= glyphs.top() && lowest < 0; --y)
        for (int x = glyphs.left(); x <= glyphs.right(); ++x)
            if (Ink(turned, x, y))
                lowest = y;
    EXPECT_GT(glyphs.height(), 6);  // "P" is tall along the text, the point small
    EXPECT_EQ(lowest, glyphs.bottom());
    // Were the text turned the other way, the point would stand in the lower half and fill few
    // rows. The break counts a row once however many of its pixels are inked.
    int pRows = 0;  // rows the "P" covers in the lower part
    for (int y = glyphs.center().y(); y <= glyphs.bottom(); ++y)
        for (int x = glyphs.left(); x <= glyphs.right(); ++x)
            if (Ink(turned, x, y)) {
                ++pRows;
                break;
            }
    EXPECT_GT(pRows, glyphs.height() / 3);
}

TEST(VLCanvasRules, AnImageIsDrawnAtItsPlace)
{
    QImage stamp(3, 2, QImage::Format_RGB32);
    stamp.fill(qRgb(0, 0, 255));
    TVLImageCanvas c(QSize(10, 10));
    c.Draw(4, 5, stamp);
    EXPECT_EQ(InkBounds(c.Image()), QRect(4, 5, 3, 2));
}

TEST(VLCanvasRules, ASheetOfTheRulesMatchesItsGoldenImage)
{
    // Something like a value axis beside a plot: scale, labels, a turned caption, a
    // curve with symbols, a dotted zoom box and a grid, all through the rules above.
    TVLImageCanvas c(QSize(240, 160), clBtnFace);
    c.Font.Name = QStringLiteral("Arial");
    c.Font.SetSize(9);
    c.Brush.Color = clSilver;
    c.FillRect({0, 0, 16, 160});
    c.TextAlign = taCenter | taTop;
    GraphDCTextOut(c, 1, 80, 90, -c.FontEmHeight(), QString::fromUtf8("Pegel über NN [m]"));
    c.Brush.Style = bsClear;
    c.TextAlign = taLeft | taTop;
    // Marks every 4 pixels from the bottom up. Each fifth is longer, and each tenth runs on to the
    // caption strip with a label: n = 0 gives 12,00 at y 159 and n = 10 gives 13,00 at y 119. The
    // LineTo calls continue from the pen position, so a long mark is one line drawn in stages.
    for (int y = 159, n = 0; y >= 0; y -= 4, ++n) {
        c.MoveTo(75, y);
        c.LineTo(70, y);
        if (n % 5 == 0)
            c.LineTo(65, y);
        if (n % 10 == 0 && y > 20) {
            c.LineTo(16, y);
            // Subtracting the text height puts the label on top of its line.
            c.TextOut(18, y - c.TextHeight(QStringLiteral("0")), QStringLiteral("%1,00").arg(12 + n / 10));
        }
    }
    c.MoveTo(16, 0);
    c.LineTo(16, 160);
    c.Pen.Color = clGray;
    for (int x = 80; x < 240; x += 40) {
        c.MoveTo(x, 0);
        c.LineTo(x, 160);
    }
    c.Pen.Color = clRed;
    c.Pen.Width = 2;
    const QPoint curve[] = {{80, 120}, {110, 90}, {140, 100}, {170, 50}, {200, 60}, {230, 30}};
    c.Polyline(QList<QPoint>(std::begin(curve), std::end(curve)));
    // Back to one pixel, or the outlines of the small symbols would be drawn with the curve's wide
    // pen.
    c.Pen.Width = 1;
    for (const QPoint& p : curve) {
        c.Brush.Style = bsSolid;
        c.Brush.Color = clRed;
        // The box is 4 by 4 pixels, from x - 2 to x + 1, because the right column and bottom row
        // are left out.
        c.Ellipse(p.x() - 2, p.y() - 2, p.x() + 2, p.y() + 2);
    }
    c.Brush.Style = bsClear;
    c.Pen.Color = clBlack;
    c.Pen.Style = psDot;
    // The dotted box crosses the grid and the curve, so the picture also records how NotXor mixes
    // with other colours.
    c.Pen.Mode = pmNotXor;
    c.Rectangle(120, 40, 210, 110);
    // A default pen resets colour, width, style and mode together, so nothing after the zoom box
    // is drawn inverted.
    c.Pen = TVLPen{};
    c.Brush.Style = bsSolid;
    c.Brush.Color = clWhite;
    c.TextAlign = taRight | taBottom;
    c.TextOut(236, 156, QStringLiteral("12.06.2024"));
    const QImage sheet = c.Image();
    // Saved before the comparison, so the picture is there to look at when the match fails.
    VLTest_SaveArtefact(sheet, QStringLiteral("canvas_rules"));
    EXPECT_TRUE(VLTest_MatchesGolden(sheet, QStringLiteral("canvas_rules")));
}
