// The recording canvas: every primitive listed with its pen, brush and font, texts
// measured by a fixed rule and boxed by their alignment, so that placement is tested
// without fonts.
#include <gtest/gtest.h>

#include "VLRecordCanvas.h"
#include "VLTestPrint.h"

// Seven drawing calls make seven entries. MoveTo and the changes of pen, brush and font add none;
// each entry keeps the state of its own moment, so the rectangle still has the clear brush
// although the brush is solid again afterwards.
TEST(VLRecordCanvas, ListsThePrimitivesWithTheirPenBrushAndFont)
{
    TVLRecordCanvas c;
    c.Pen.Color = clGray;
    c.Pen.Width = 2;
    c.MoveTo(0, 3);
    c.LineTo(0, 6);
    c.Brush.Style = bsClear;
    c.Rectangle(1, 2, 30, 40);
    c.Brush.Style = bsSolid;
    c.Brush.Color = clYellow;
    c.Ellipse(5, 5, 15, 15);
    c.FillRect({0, 0, 4, 4});
    c.SetPixel(7, 8, clRed);
    c.Font.Name = QStringLiteral("Arial");
    c.Font.Style = fsBold;
    c.TextOut(10, 20, QStringLiteral("Messtelle"));
    c.Draw(3, 4, QImage(5, 6, QImage::Format_RGB32));

    const QList<TVLCanvasOp>& ops = c.Rec.Ops;
    ASSERT_EQ(ops.size(), 7) << c.Rec.Describe().toStdString();
    EXPECT_EQ(ops[0].Kind, TVLCanvasOp::opLine);
    EXPECT_EQ(ops[0].From, QPoint(0, 3));
    EXPECT_EQ(ops[0].To, QPoint(0, 6));
    EXPECT_EQ(ops[0].Pen, (TVLPen{clGray, 2, psSolid, pmCopy}));
    EXPECT_EQ(ops[1].Box, (TRect{1, 2, 30, 40}));
    EXPECT_EQ(ops[1].Brush.Style, bsClear);
    EXPECT_EQ(ops[2].Kind, TVLCanvasOp::opEllipse);
    EXPECT_EQ(ops[2].Brush.Color, clYellow);
    EXPECT_EQ(ops[3].Kind, TVLCanvasOp::opFillRect);
    EXPECT_EQ(ops[4].Color, clRed);
    EXPECT_EQ(ops[5].Text, QStringLiteral("Messtelle"));
    EXPECT_EQ(ops[5].Font.Name, QStringLiteral("Arial"));
    EXPECT_TRUE(ops[5].Font.Bold());
    EXPECT_EQ(ops[6].Size, QSize(5, 6));
    EXPECT_EQ(ops[0].Describe(), QStringLiteral("line (0,3)-(0,6) pen 808080 w2 solid copy"));
    EXPECT_EQ(c.Rec.Texts(), QStringList{QStringLiteral("Messtelle")});
}

TEST(VLRecordCanvas, MeasuresTextsByAFixedRuleAndBoxesThemByTheirAlignment)
{
    TVLRecordCanvas c;  // 96 units per inch: 9 points are 12 units
    c.Font.SetSize(9);
    // The width is half the em of 12 units for each character, so five characters give 30. The
    // height is 12 times 1.15, that is 13.8, rounded to 14.
    EXPECT_EQ(c.TextExtent(QStringLiteral("12:00")), QSize(5 * 6, 14));
    struct Row {
        int align;
        TRect box;
    };
    const Row rows[] = {
        {taLeft | taTop, {100, 50, 130, 64}},     {taCenter | taTop, {85, 50, 115, 64}},
        {taRight | taTop, {70, 50, 100, 64}},     {taLeft | taBottom, {100, 36, 130, 50}},
        {taCenter | taBottom, {85, 36, 115, 50}}, {taLeft | taBaseline, {100, 39, 130, 53}},
    };
    // The boxes come from the 30 by 14 extent at the anchor (100,50): centred starts at 100 - 15 =
    // 85, right at 100 - 30 = 70, bottom at 50 - 14 = 36. On the baseline 11 rows lie above the
    // anchor and 3 below.
    for (const Row& r : rows) {
        c.Rec.Clear();
        c.TextAlign = r.align;
        c.TextOut(100, 50, QStringLiteral("12:00"));
        ASSERT_EQ(c.Rec.Ops.size(), 1);
        EXPECT_EQ(c.Rec.Ops[0].Box, r.box) << r.align;
        // The pen moves on by the text width from the anchor whatever the alignment, even where
        // the box ends at column 100.
        EXPECT_EQ(c.PenPos(), QPoint(130, 50));
    }
    // Widths and heights set here replace the rule taken from the font: three characters of 7
    // units are 21.
    c.Rec.CharWidth = 7;
    c.Rec.CellHeight = 20;
    EXPECT_EQ(c.TextExtent(QStringLiteral("abc")), QSize(21, 20));

    // On paper in 0.1 mm a 9-point font is 31.75 units high.
    TVLRecordCanvas paper(254);
    // 9 points at 254 units per inch are 9 * 254 / 72 = 31.75; times 1.15 that is 36.5, rounded up
    // to 37.
    paper.Font.SetSize(9);
    EXPECT_DOUBLE_EQ(paper.FontEmHeight(), 31.75);
    EXPECT_EQ(paper.TextHeight(QStringLiteral("x")), 37);
}

TEST(VLRecordCanvas, AClearPenDrawsNoLineButMovesThePen)
{
    TVLRecordCanvas c;
    c.Pen.Style = psClear;
    c.MoveTo(1, 1);
    c.LineTo(5, 1);
    c.Brush.Style = bsClear;
    c.FillRect({0, 0, 5, 5});
    EXPECT_TRUE(c.Rec.Ops.isEmpty());
    EXPECT_EQ(c.PenPos(), QPoint(5, 1));

    // Without a device the state is kept and nothing is measured or drawn.
    TVLCanvas idle;
    idle.Font.SetSize(12);
    // The pen goes to the text position and moves on by the width, which is 0 here, so it stays at
    // (3,4).
    idle.TextOut(3, 4, QStringLiteral("x"));
    EXPECT_EQ(idle.TextWidth(QStringLiteral("x")), 0);
    EXPECT_EQ(idle.PenPos(), QPoint(3, 4));
}
