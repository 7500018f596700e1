// The colour picker's geometry as pure functions: the popup's window, cells, entries and
// comb areas; which cell a point hits; where the arrow keys lead; the combs and their
// colours; which cell or comb a colour selects; the button's indicator, caption bar and
// arrow; where the popup opens within the screen.
#include <gtest/gtest.h>

#include <QApplication>

#include "VLColorButtonLayout.h"
#include "VLColorPopupLayout.h"

namespace {

TVLColorPopupLayout Plain(bool sys = false, const char* def = nullptr, const char* custom = nullptr)
{
    TVLColorPopupLayout l;
    l.ShowSysColors = sys;
    if (def) {
        l.DefaultText = QString::fromLatin1(def);
        l.DefaultExtent = QSize(80, 13);
    }
    if (custom) {
        l.CustomText = QString::fromLatin1(custom);
        l.CustomExtent = QSize(70, 13);
    }
    l.Adjust();
    l.CalculateCombLayout(TRGB{1, 1, 1});
    return l;
}

}  // namespace

TEST(VLColorPopupLayout, WindowCellsAndCombAreasWithoutTexts)
{
    const TVLColorPopupLayout l = Plain();
    EXPECT_EQ(l.WindowRect, (TRect{0, 0, 164, 98}));
    EXPECT_EQ(l.GetCellRect(0), (TRect{10, 4, 28, 22}));
    EXPECT_EQ(l.GetCellRect(9), (TRect{28, 22, 46, 40}));
    EXPECT_EQ(l.GetCellRect(39), (TRect{136, 76, 154, 94}));
    EXPECT_EQ(l.Radius, 63);
    EXPECT_EQ(l.CombSize, 11);
    EXPECT_EQ(l.ColorCombRect, (TRect{10, 98, 136, 224}));
    EXPECT_EQ(l.BWCombRect, (TRect{10, 220, 147, 246}));
    EXPECT_EQ(l.SliderRect, (TRect{136, 109, 156, 213}));
    EXPECT_EQ(l.PopupHeight(false), 98);
    EXPECT_EQ(l.PopupHeight(true), 250);
    // Cell 0 is hit from x 9 to 25 and y 5 to 22.
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 40; ++x) {
            const bool in = x >= 9 && x <= 25 && y >= 5 && y <= 22;
            EXPECT_EQ(l.SelectionFromPoint({x, y}) == 0, in) << x << "," << y;
        }
    EXPECT_EQ(l.SelectionFromPoint({8, 10}), NoCell);
    EXPECT_EQ(l.SelectionFromPoint({150, 90}), 39);
    EXPECT_EQ(l.SelectionFromPoint({170, 10}), NoCell);  // right of the grid
    EXPECT_EQ(l.SelectionFromPoint({20, 100}), NoCell);  // below it (no system colours)
}

TEST(VLColorPopupLayout, EntriesAndSystemColoursMoveTheGrid)
{
    // A default entry above: the cells move down by its height.
    const TVLColorPopupLayout d = Plain(false, "Standardfarben");
    EXPECT_EQ(d.DefaultTextRect, (TRect{10, 4, 154, 27}));
    EXPECT_EQ(d.WindowRect, (TRect{0, 0, 164, 125}));
    EXPECT_EQ(d.GetCellRect(0), (TRect{10, 27, 28, 45}));
    EXPECT_EQ(d.SelectionFromPoint({50, 10}), DefaultCell);
    EXPECT_EQ(d.SelectionFromPoint({12, 28}), 0);
    // The system colours below a gap, and the custom entry under them.
    const TVLColorPopupLayout s = Plain(true, nullptr, "weitere Farben");
    EXPECT_EQ(s.SysRowCount, 4);
    EXPECT_EQ(s.GetCellRect(40), (TRect{10, 100, 28, 118}));
    EXPECT_EQ(s.GetCellRect(64), (TRect{10, 154, 28, 172}));
    EXPECT_EQ(s.CustomTextRect, (TRect{10, 174, 154, 197}));
    EXPECT_EQ(s.CustomColorRect, (TRect{137, 179, 149, 191}));
    EXPECT_EQ(s.WindowRect.Height(), 201);
    EXPECT_EQ(s.SelectionFromPoint({12, 102}), 40);
    EXPECT_EQ(s.SelectionFromPoint({12, 96}), NoCell);  // the gap
    EXPECT_EQ(s.SelectionFromPoint({30, 160}), NoCell);  // past the last system colour
    EXPECT_EQ(s.SelectionFromPoint({12, 160}), 64);
    EXPECT_EQ(s.SelectionFromPoint({60, 180}), CustomCell);
    // A text wider than the grid widens the window.
    TVLColorPopupLayout w;
    w.DefaultText = QStringLiteral("Standardfarben des Programms");
    w.DefaultExtent = QSize(200, 13);
    w.Adjust();
    EXPECT_EQ(w.WindowRect.Width(), 204);
    EXPECT_EQ(w.DefaultTextRect.Right, 194);
}

TEST(VLColorPopupLayout, IndexRowAndColumnOfCellsAndCodes)
{
    const TVLColorPopupLayout l = Plain(false, "Standard", "Weitere");
    EXPECT_EQ(l.GetIndex(0, 0), 0);
    EXPECT_EQ(l.GetIndex(4, 7), 39);
    EXPECT_EQ(l.GetIndex(5, 0), NoCell);
    EXPECT_EQ(l.GetIndex(0, 8), NoCell);
    EXPECT_EQ(l.GetIndex(-1, 0), NoCell);
    EXPECT_EQ(l.GetIndex(CustomCell, 3), CustomCell);
    EXPECT_EQ(l.GetIndex(2, DefaultCell), DefaultCell);
    EXPECT_EQ(Plain().GetIndex(CustomCell, 3), NoCell);  // no custom entry
    EXPECT_EQ(l.GetRow(CustomCell), CustomCell);
    EXPECT_EQ(l.GetColumn(DefaultCell), DefaultCell);
    EXPECT_EQ(l.GetRow(19), 2);
    EXPECT_EQ(l.GetColumn(19), 3);
    EXPECT_EQ(Plain(true).GetIndex(5, 0), 40);
    EXPECT_EQ(Plain(true).GetIndex(8, 0), 64);
    EXPECT_EQ(Plain(true).GetIndex(8, 1), NoCell);
}

TEST(VLColorPopupLayout, ArrowKeysVisitColoursAndEntries)
{
    struct Row {
        const char* what;
        bool def, custom, sys;
        int key;  // 0 left, 1 right, 2 up, 3 down
        int from, to;
    };
    const Row rows[] = {
        {"right in a row", false, false, false, 1, 3, 4},
        {"right at the row end wraps", false, false, false, 1, 7, 8},
        {"right on the last colour: custom", true, true, false, 1, 39, CustomCell},
        {"right on the last colour: default", true, false, false, 1, 39, DefaultCell},
        {"right on the last colour: colour 0", false, false, false, 1, 39, 0},
        {"right into the system colours", false, true, true, 1, 39, 40},
        {"right on the last system colour", false, true, true, 1, 64, CustomCell},
        {"right from default", true, true, false, 1, DefaultCell, 0},
        {"right from custom", true, true, false, 1, CustomCell, DefaultCell},
        {"right from custom, no default", false, true, false, 1, CustomCell, 0},
        {"left in a row", false, false, false, 0, 9, 8},
        {"left at column 0 to the previous row", false, false, false, 0, 8, 7},
        {"left from colour 0: default", true, true, false, 0, 0, DefaultCell},
        {"left from colour 0: custom", false, true, false, 0, 0, CustomCell},
        {"left from colour 0: last colour", false, false, true, 0, 0, 64},
        {"left from default", true, true, false, 0, DefaultCell, CustomCell},
        {"left from default, no custom", true, false, false, 0, DefaultCell, 39},
        {"left from custom", true, true, true, 0, CustomCell, 64},
        {"up a row", false, false, false, 2, 11, 3},
        {"up from the first row: default", true, true, false, 2, 3, DefaultCell},
        {"up from the first row: custom", false, true, false, 2, 3, CustomCell},
        {"up from the first row: last", false, false, false, 2, 3, 39},
        {"up from default", true, true, false, 2, DefaultCell, CustomCell},
        {"up from custom", true, true, false, 2, CustomCell, 39},
        {"down a row", false, false, false, 3, 3, 11},
        {"down from the last row: custom", true, true, false, 3, 35, CustomCell},
        {"down from the last row: default", true, false, false, 3, 35, DefaultCell},
        {"down from the last row: colour 0", false, false, false, 3, 35, 0},
        {"down into the system colours", false, false, true, 3, 35, 43},
        {"down from custom", true, true, false, 3, CustomCell, DefaultCell},
        {"down from custom, no default", false, true, false, 3, CustomCell, 0},
        {"down from default", true, true, false, 3, DefaultCell, 0},
        {"right with nothing hovered", true, true, false, 1, NoCell, 0},
        {"left with nothing hovered", true, true, false, 0, NoCell, 39},
    };
    for (const Row& r : rows) {
        const TVLColorPopupLayout l = Plain(r.sys, r.def ? "Standard" : nullptr, r.custom ? "Weitere" : nullptr);
        const int to = r.key == 0 ? l.KeyLeft(r.from) : r.key == 1 ? l.KeyRight(r.from) : r.key == 2 ? l.KeyUp(r.from) : l.KeyDown(r.from);
        EXPECT_EQ(to, r.to) << r.what;
    }
}

TEST(VLColorPopupLayout, CombsOf127ColoursAnd17Greys)
{
    const TVLColorPopupLayout l = Plain(false, nullptr, "Weitere");
    ASSERT_EQ(l.ColorCombs.size(), 127);
    EXPECT_EQ(l.ColorCombs[0].Position, QPoint(0, 0));
    EXPECT_EQ(l.ColorCombs[0].Color, VLRGB(255, 255, 255));
    // The first ring of the first segment: a step towards magenta (212.5 rounds to even).
    EXPECT_EQ(l.ColorCombs[1].Position, QPoint(9, 0));
    EXPECT_EQ(l.ColorCombs[1].Color, VLRGB(255, 212, 255));
    // The outer corners: magenta on the right, red down right.
    EXPECT_EQ(l.ColorCombs[16].Position, QPoint(55, 0));
    EXPECT_EQ(l.ColorCombs[16].Color, VLRGB(255, 0, 255));
    EXPECT_EQ(l.ColorCombs[37].Position, QPoint(27, 47));
    EXPECT_EQ(l.ColorCombs[37].Color, VLRGB(255, 0, 0));
    EXPECT_EQ(l.ColorCombs[1 + 4 * 21 + 15].Color, VLRGB(0, 255, 255));  // cyan
    ASSERT_EQ(l.BWCombs.size(), 17);
    EXPECT_EQ(l.BWCombs[0].Position, QPoint(11, 11));
    EXPECT_EQ(l.BWCombs[0].Color, GrayFromIntensity(255));
    EXPECT_EQ(l.BWCombs[1].Position, QPoint(33, 6));
    EXPECT_EQ(l.BWCombs[1].Color, GrayFromIntensity(225));
    EXPECT_EQ(l.BWCombs[2].Position, QPoint(38, 14));
    EXPECT_EQ(l.BWCombs[7].Color, GrayFromIntensity(135));
    EXPECT_EQ(l.BWCombs[15].Position, QPoint(103, 6));
    EXPECT_EQ(l.BWCombs[15].Color, GrayFromIntensity(15));
    EXPECT_EQ(l.BWCombs[16].Position, QPoint(124, 11));
    EXPECT_EQ(l.BWCombs[16].Color, clBlack);
    // Hits: the centre comb, the white and a small grey comb.
    EXPECT_EQ(l.FindColorArea(l.CombCentre() + QPoint(2, 3)), 0);
    EXPECT_EQ(l.FindColorArea(l.CombCentre() + QPoint(55, 4)), 16);
    EXPECT_EQ(l.FindColorArea(QPoint(0, 0)), -1);
    const QPoint bw(l.BWCombRect.Left, l.BWCombRect.Top);
    EXPECT_EQ(l.FindBWArea(bw + QPoint(11 + 9, 11)), 0);  // the big white comb
    EXPECT_EQ(l.FindBWArea(bw + QPoint(63, 6)), 7);
    EXPECT_EQ(l.FindBWArea(bw + QPoint(63, 13)), -1);
    // Fewer than 2 rings: the centre only, no greys.
    TVLColorPopupLayout one = Plain();
    one.Levels = 1;
    one.CalculateCombLayout(TRGB{0.5f, 0.5f, 0.5f});
    EXPECT_EQ(one.ColorCombs.size(), 1);
    EXPECT_EQ(one.ColorCombs[0].Color, VLRGB(128, 128, 128));
    EXPECT_TRUE(one.BWCombs.isEmpty());
    // A hexagon of circumradius size / 2, corners at the top and the bottom.
    EXPECT_EQ(VLCombPolygon(100, 50, 20),
              (QList<QPoint>{{100, 60}, {109, 55}, {109, 45}, {100, 40}, {91, 45}, {91, 55}}));
}

TEST(VLColorPopupLayout, AColourSelectsItsCellOrAComb)
{
    QPalette pal;
    pal.setColor(QPalette::Active, QPalette::Button, QColor(240, 240, 240));
    const TVLColorPopupLayout l = Plain(false, "Standard", "Weitere");
    int custom = 99;
    EXPECT_EQ(l.SelectColor(VLRGB(255, 102, 0), pal, custom), 9);
    EXPECT_EQ(custom, 0);
    EXPECT_EQ(l.SelectColor(clNone, pal, custom), NoCell);
    EXPECT_EQ(l.SelectColor(clDefaultColor, pal, custom), DefaultCell);
    EXPECT_EQ(l.SelectColor(VLRGB(135, 135, 135), pal, custom), CustomCell);
    EXPECT_EQ(custom, -8);
    EXPECT_EQ(l.CustomColor(custom), VLRGB(135, 135, 135));
    EXPECT_EQ(l.SelectColor(VLRGB(255, 212, 255), pal, custom), CustomCell);
    EXPECT_EQ(custom, 2);
    EXPECT_EQ(l.SelectColor(VLRGB(1, 2, 3), pal, custom), NoCell);
    EXPECT_EQ(custom, 0);
    EXPECT_EQ(l.SelectColor(clBtnFace, pal, custom), NoCell);  // no system colours shown: by its RGB
    // No custom entry: no comb to show.
    EXPECT_EQ(Plain().SelectColor(VLRGB(135, 135, 135), pal, custom), NoCell);
    // System colours shown: by reference, and plain RGB values by the palette's colour.
    const TVLColorPopupLayout s = Plain(true);
    EXPECT_EQ(s.SelectColor(clBtnFace, pal, custom), 55);
    EXPECT_EQ(s.SelectColor(VLRGB(240, 240, 240), pal, custom), 40);  // the first system colour of that RGB
    EXPECT_EQ(s.SelectColor(clWhite, pal, custom), 39);
    EXPECT_EQ(VLColorEntry(0).Name, std::string("Black"));
    EXPECT_EQ(VLColorEntry(64).Color, clInfoBk);
    EXPECT_EQ(RGBFromFloat(TRGB{0.5f, 1.0f, 0.0f}), VLRGB(128, 255, 0));
}

TEST(VLColorButtonLayout, IndicatorCaptionBarArrowAndPopupPlace)
{
    // Default size, push-button frames, no caption, no glyph.
    TVLButtonLayoutIn in;
    in.Client = VLColorButtonInner(QSize(45, 22), false);
    EXPECT_EQ(in.Client, (TRect{2, 2, 43, 20}));
    EXPECT_EQ(VLCalcButtonLayout(in).Indicator, (TRect{4, 4, 24, 18}));
    in.Client = VLColorButtonInner(QSize(45, 22), true);
    EXPECT_EQ(VLCalcButtonLayout(in).Indicator, (TRect{3, 3, 25, 19}));
    // A caption: centred, with a 6-pixel bar under it.
    in.Client = VLColorButtonInner(QSize(60, 40), false);
    in.Text = QSize(30, 14);
    TVLButtonLayoutOut out = VLCalcButtonLayout(in);
    EXPECT_EQ(out.TextRect, (TRect{8, 13, 38, 27}));
    EXPECT_EQ(out.Indicator, (TRect{8, 27, 38, 33}));
    // On a low button the bar keeps 2 pixels above the bottom.
    in.Client = VLColorButtonInner(QSize(60, 24), false);
    out = VLCalcButtonLayout(in);
    EXPECT_EQ(out.Indicator.Bottom, 20);
    // A glyph on the left: the indicator takes its rows beside it.
    in.Client = VLColorButtonInner(QSize(80, 22), false);
    in.Text = QSize(0, 0);
    in.Glyph = QSize(16, 16);
    in.Margin = 2;
    out = VLCalcButtonLayout(in);
    EXPECT_EQ(out.GlyphPos, QPoint(4, 3));
    EXPECT_EQ(out.Indicator, (TRect{24, 3, 59, 19}));
    in.Layout = blGlyphRight;
    out = VLCalcButtonLayout(in);
    EXPECT_EQ(out.GlyphPos, QPoint(45, 3));
    EXPECT_EQ(out.Indicator, (TRect{4, 3, 41, 19}));
    in.RightToLeft = true;  // right-to-left swaps the sides
    EXPECT_EQ(VLCalcButtonLayout(in).GlyphPos, QPoint(4, 3));
    // The arrow.
    EXPECT_EQ(VLDropDownArrowX(45, 15), 34);
    EXPECT_EQ(VLDropDownTriangle(34, 11, 5), (QList<QPoint>{{34, 11}, {40, 11}, {37, 14}}));
    // The popup under the button, kept within the screen.
    const QRect screen(0, 0, 1024, 768);
    const QSize popup(164, 98);
    EXPECT_EQ(VLPopupPosition(QRect(100, 100, 45, 22), popup, screen), QPoint(99, 122));
    EXPECT_EQ(VLPopupPosition(QRect(100, 700, 45, 22), popup, screen), QPoint(99, 602));
    EXPECT_EQ(VLPopupPosition(QRect(100, 650, 45, 22), popup, screen), QPoint(99, 670));
    EXPECT_EQ(VLPopupPosition(QRect(950, 100, 45, 22), popup, screen), QPoint(860, 122));
    EXPECT_EQ(VLPopupPosition(QRect(10, 100, 45, 22), popup, QRect(0, 0, 100, 768)), QPoint(0, 122));
}
