// The rows of the curve list beside the graph: the two text lines split at "#", the
// curve sample at its height (higher for the symbol that hangs below its point), the
// three point symbols on it and the rule under the row, on a recorder and as a picture.
#include <gtest/gtest.h>

#include <QImage>

#include "ProbeGraphItem.h"
#include "VLPainterCanvas.h"
#include "VLRecordCanvas.h"
#include "VLTestImages.h"

namespace {

// A row of the list right of its check box: 200 wide, 60 high, 20 from the left.
const TRect kRow{20, 60, 220, 120};

TVLGraphElemVLL elem(int dot, int line, int options, TColor color = clBlue)
{
    TVLGraphElemVLL e;
    e.iDotID = quint8(dot);
    e.iLineID = quint8(line);
    e.iOptions = options;
    e.iColor = color;
    return e;
}

struct TDot {
    int X, Y;
    TColor Color;
    int Symbol;
    bool Big;
    bool operator==(const TDot&) const = default;
};

}  // namespace

TEST(ProbeGraphItem, TwoTextLinesSplitAtTheHashOrOneBoldLine)
{
    TVLRecordCanvas c;
    ProbeGraphDrawItem(c, kRow, QStringLiteral("Relativdruck 1#Tiefe unter ROK"), nullptr);
    const TVLCanvasOp* first = c.Rec.FindText(QStringLiteral("Relativdruck 1"));
    const TVLCanvasOp* second = c.Rec.FindText(QStringLiteral("Tiefe unter ROK"));
    ASSERT_TRUE(first && second) << qPrintable(c.Rec.Describe());
    EXPECT_EQ(first->From, QPoint(25, 62));
    EXPECT_TRUE(first->Font.Bold());
    EXPECT_EQ(second->From, QPoint(25, 80));
    EXPECT_FALSE(second->Font.Bold());
    EXPECT_EQ(c.Rec.Texts().size(), 2);

    c.Rec.Clear();
    ProbeGraphDrawItem(c, kRow, QStringLiteral("Temperatur"), nullptr);
    ASSERT_EQ(c.Rec.Texts(), QStringList{QStringLiteral("Temperatur")});
    EXPECT_EQ(c.Rec.FindText(QStringLiteral("Temperatur"))->From, QPoint(25, 61));
    EXPECT_TRUE(c.Rec.FindText(QStringLiteral("Temperatur"))->Font.Bold());
}

TEST(ProbeGraphItem, TheSampleLineItsThreeSymbolsAndTheRule)
{
    struct TRow {
        TVLGraphElemVLL Elem;
        int SampleY;
        bool Big;
    };
    const TRow rows[] = {
        {elem(2, 1, 3), 108, false},
        {elem(7, 3, 7, clRed), 102, true},   // the triangle hanging below its point
        {elem(10, 0, 1, clGreen), 108, false},
    };
    for (const TRow& row : rows) {
        SCOPED_TRACE(row.Elem.iDotID);
        TVLRecordCanvas c;
        QList<TDot> dots;
        ProbeGraphDrawItem(c, kRow, QStringLiteral("A#B"), &row.Elem,
                           [&](TVLCanvas&, int x, int y, TColor color, int symbol, bool big) {
                               dots.append({x, y, color, symbol, big});
                           });
        const QList<TVLCanvasOp> lines = c.Rec.OfKind(TVLCanvasOp::opLine);
        ASSERT_EQ(lines.size(), 2) << qPrintable(c.Rec.Describe());
        EXPECT_EQ(lines[0].From, QPoint(30, row.SampleY));
        EXPECT_EQ(lines[0].To, QPoint(210, row.SampleY));
        EXPECT_EQ(lines[0].Pen.Color, row.Elem.iColor);
        EXPECT_EQ(lines[0].Pen.Width, qMax(1, int(row.Elem.iLineID)));
        const TColor col = row.Elem.iColor;
        const int sym = row.Elem.iDotID;
        EXPECT_EQ(dots, (QList<TDot>{{30, row.SampleY, col, sym, row.Big},
                                     {119, row.SampleY, col, sym, row.Big},
                                     {209, row.SampleY, col, sym, row.Big}}));
        // The rule runs on under the check box.
        EXPECT_EQ(lines[1].From, QPoint(0, 119));
        EXPECT_EQ(lines[1].To, QPoint(220, 119));
        EXPECT_EQ(lines[1].Pen, TVLPen{});
    }
}

TEST(ProbeGraphItem, ThePictureOfARow)
{
    TVLImageCanvas c(QSize(220, 60), clSilver);
    const TVLGraphElemVLL e = elem(2, 2, 3);
    ProbeGraphDrawItem(c, TRect{20, 0, 220, 60}, QStringLiteral("Relativdruck 1#Pegel"), &e, nullptr,
                       {clWhite, clBlack});
    const QImage img = c.Image();
    VLTest_SaveArtefact(img, QStringLiteral("graph_list_item"));
    // The row filled, the check box's column left as it was.
    EXPECT_EQ(img.pixel(100, 30) & 0xFFFFFF, 0xFFFFFFu);
    EXPECT_EQ(img.pixel(10, 30) & 0xFFFFFF, 0xC0C0C0u);
    // The sample two pixels wide in blue from 30 to 209 about row 48.
    int blue = 0;
    for (int y = 46; y <= 50; ++y)
        blue += (img.pixel(120, y) & 0xFFFFFF) == 0x0000FFu;
    EXPECT_EQ(blue, 2);
    EXPECT_EQ(img.pixel(31, 48) & 0xFFFFFF, 0x0000FFu);
    EXPECT_NE(img.pixel(214, 48) & 0xFFFFFF, 0x0000FFu);
    // The rule along the bottom row from the left edge.
    for (int x : {0, 10, 100, 219})
        EXPECT_EQ(img.pixel(x, 59) & 0xFFFFFF, 0u) << x;
    // Ink of the bold first line and of the regular second one; the bold one heavier
    // than the same letters in regular type would be.
    auto ink = [&](int top, int bottom) {
        int n = 0;
        for (int y = top; y < bottom; ++y)
            for (int x = 25; x < 215; ++x)
                n += qGray(img.pixel(x, y)) < 128;
        return n;
    };
    EXPECT_GT(ink(2, 19), 0);
    EXPECT_GT(ink(20, 38), 0);
    TVLImageCanvas plain(QSize(220, 60), clSilver);
    ProbeGraphDrawItem(plain, TRect{20, 0, 220, 60}, QStringLiteral("Relativdruck 1"), nullptr);
    TVLImageCanvas regular(QSize(220, 60), clWhite);
    regular.Font.Style = 0;
    regular.TextOut(25, 1, QStringLiteral("Relativdruck 1"));
    const QImage pi = plain.Image(), ri = regular.Image();
    int boldInk = 0, regularInk = 0;
    for (int y = 0; y < 20; ++y)
        for (int x = 25; x < 215; ++x) {
            boldInk += qGray(pi.pixel(x, y)) < 128;
            regularInk += qGray(ri.pixel(x, y)) < 128;
        }
    EXPECT_GT(boldInk, regularInk);
}
