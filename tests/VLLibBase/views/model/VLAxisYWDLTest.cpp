// The value axis of the multi-channel logger graph: the value of a record word by kind
// of channel, the channel's range, the raw and the view form in the display modes, the
// zoom to all values, scrolling and the scroll bar, and the scale with a digital
// input's alias texts on the screen and on paper.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "VLPlotWDLTestData.h"
#include "VLRecordCanvas.h"

using namespace vlplotwdltest;

namespace {

const QStringList FONTS = {QStringLiteral("Arial")};

std::string Join(const QStringList& texts)
{
    return texts.join(QStringLiteral(" | ")).toStdString();
}

class VLAxisYWDL : public ::testing::Test {
protected:
    void SetUp() override { MakeLogger(W); }
    TSenWDL& DI(int i) { return W.DI[size_t(i)]; }
    TSenWDL& AI() { return W.AI[0]; }
    TSenWDL& TMP() { return W.PB[0].SEN[0]; }
    TSenWDL& LVL() { return W.PB[0].SEN[1]; }
    TVLTarget_WDLV2 W;
};

}  // namespace

TEST_F(VLAxisYWDL, ARecordWordGivesTheChannelsValue)
{
    struct Row {
        const char* name;
        int channel;  // 0 DI 3, 1 DI 20, 2 AI, 3 temperature, 4 level
        int unit;
        quint16 word;
        bool invalid;
        double value;
    };
    const Row rows[] = {
        {"DI 3, its bit set", 0, 0, 0x0008, false, 1000},
        {"DI 3, other bits only", 0, 0, 0xFFF7, false, 0},
        // Input 20 is bit 4 of the second input word.
        {"DI 20, bit 4 set", 1, 0, 0x0010, false, 1000},
        {"DI 20, bit 20 would not fit a word", 1, 0, 0x000F, false, 0},
        {"DI 20, every bit but 4", 1, 0, 0xFFEF, false, 0},
        {"AI at 12 mA: the middle of its alias range", 2, 0, 12000, false, 5},
        {"AI below 2 mA: a broken loop", 2, 0, 1000, true, 0},
        {"AI at the no-value word", 2, 0, 65520, true, 0},
        {"temperature in thousandths: the word itself", 3, UNIT_ID_TMP_C1000, 1234, false, 1234},
        {"temperature in degrees", 3, UNIT_ID_TMP_C, 1234, false, 1.234},
        {"temperature: the no-value word", 3, UNIT_ID_TMP_C, 65520, true, 0},
        {"temperature: above the no-value word", 3, UNIT_ID_TMP_C, 65521, true, 0},
        {"temperature: the largest word", 3, UNIT_ID_TMP_C, 65535, true, 0},
        {"level in metres, no display mode", 4, UNIT_ID_LVL_M, 2500, false, 2.5},
    };
    TSenWDL* channels[] = {&DI(3), &DI(20), &AI(), &TMP(), &LVL()};
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        TVLAxisYModel_WDLV2 a;
        // The level mode changes the labels only, never a curve point.
        Bind(a, *channels[r.channel], r.unit, r.channel == 4 ? MODE_ID_ABSTICH_ROK : MODE_ID_NONE);
        bool invalid = false;
        const double v = a.CalcValue(r.word, invalid);
        EXPECT_EQ(invalid, r.invalid);
        EXPECT_NEAR(v, r.value, 1e-9);
    }
}

TEST_F(VLAxisYWDL, AChannelOnNoProbePortOrNoChannelHasNoValue)
{
    TVLAxisYModel_WDLV2 a;
    bool invalid = false;
    a.CalcValue(100, invalid);
    EXPECT_TRUE(invalid);
    for (int port : {-1, 8, 200}) {
        TMP().GroupIdx = port;
        Bind(a, TMP(), UNIT_ID_TMP_C1000);
        invalid = false;
        EXPECT_EQ(a.CalcValue(100, invalid), 0);
        EXPECT_TRUE(invalid) << port;
    }
    TMP().GroupIdx = 7;
    EXPECT_EQ(a.CalcValue(100, invalid), 100);
    EXPECT_FALSE(invalid);
}

TEST_F(VLAxisYWDL, TheRangeOfEachKindOfChannel)
{
    TMP().READ.iMax = 25000;
    LVL().READ.iMax = 4000;
    AI().READ.iMax = 20000;
    struct Row {
        const char* name;
        TSenWDL* s;
        int unit;
        double min, max;
    };
    const Row rows[] = {
        {"a digital input: its two levels", &DI(20), 0, 0, 1000},
        // The live zero of a 4-20 mA input is a fifth of its digits: 4 mA, the alias minimum.
        {"a 4-20 mA input in its alias range", &AI(), 0, 0, 10},
        {"temperature from 0 digits to its recorded maximum", &TMP(), UNIT_ID_TMP_C, 0, 25},
        // A level or pressure channel starts at 0 and may reach twice its recorded maximum.
        {"level, doubled", &LVL(), UNIT_ID_LVL_M, 0, 8},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        TVLAxisYModel_WDLV2 a;
        Bind(a, *r.s, r.unit);
        a.CalcMAX();
        a.CalcMIN();
        EXPECT_NEAR(a.MinValue, r.min, 1e-9);
        EXPECT_NEAR(a.MaxValue, r.max, 1e-9);
    }
    // Without a channel nothing changes.
    TVLAxisYModel_WDLV2 none;
    none.MaxValue = 7;
    none.CalcMAX();
    none.CalcMIN();
    EXPECT_EQ(none.MaxValue, 7);
}

// Depth below the casing top: 100 m casing, ONE 5 m and TWO 2 m; the view form falls as
// the raw form rises.
TEST_F(VLAxisYWDL, TheDepthModesShowTheViewFormCountingDownward)
{
    TVLAxisYModel_WDLV2 a;
    a.SetSize(75, 400);
    Bind(a, LVL(), UNIT_ID_LVL_M, MODE_ID_ABSTICH_ROK);
    EXPECT_TRUE(a.Inverse());
    EXPECT_EQ(a.ViewOffset(), 0);
    const double raw0 = a.Offset();
    EXPECT_NEAR(a.GetViewOffset(raw0), 0, 1e-9);
    EXPECT_NEAR(a.GetViewOffset(raw0 + 1), -1, 1e-9);
    EXPECT_NEAR(a.GetOffset(a.GetViewOffset(3.25)), 3.25, 1e-9);

    // A value above the window lies above the top edge, as in every other mode.
    a.SetOffset(0);
    a.SetFactor(0.01);
    a.UpdateViewOffset();
    bool lower, higher;
    a.ValueToWin(5, lower, higher);
    EXPECT_TRUE(lower);
    EXPECT_FALSE(higher);
    a.ValueToWin(-1, lower, higher);
    EXPECT_FALSE(lower);
    EXPECT_TRUE(higher);

    // Labels: the view form at the bottom, one per tenth mark, downward.
    a.SetIsActive(true);
    a.SetFactor(0.1);
    a.SetOffset(raw0 - 2);  // view 2 m at the bottom row
    a.UpdateViewOffset();
    TVLRecordCanvas c;
    a.Paint(c, FONTS);
    const QStringList texts = c.Rec.Texts();
    ASSERT_GE(texts.size(), 3);
    EXPECT_EQ(texts[0].toStdString(), "2,000");
    EXPECT_EQ(texts[1].toStdString(), "1,000");
    EXPECT_EQ(texts[2].toStdString(), "0,0000");
    EXPECT_EQ(texts[3].toStdString(), "-1,0000");  // negative values carry four decimals

    // Modes other than 2 and 3 count upward; a mode of an input changes nothing.
    Bind(a, LVL(), UNIT_ID_LVL_M, MODE_ID_NN);
    EXPECT_FALSE(a.Inverse());
    Bind(a, AI(), 0, MODE_ID_ABSTICH_ROK);
    EXPECT_FALSE(a.Inverse());
    EXPECT_EQ(a.GetViewOffset(4.5), 4.5);
}

TEST_F(VLAxisYWDL, ZoomAllEndsOneStepCoarserThanTheFirstThatFits)
{
    struct Row {
        const char* name;
        double min, max;
        int height;
        int index;
        double factor;
    };
    const Row rows[] = {
        // 1000 in 400 rows: 20 per mark fits, 50 is one step more.
        {"a digital input", 0, 1000, 400, 14, 50},
        // A range that fits at the first step still ends at the second.
        {"a range fitting step 0", 0, 0.01, 400, 1, 0.002},
        {"swapped limits", 10, 0, 400, 8, 0.5},
        {"a range beyond the last step", 0, 1e12, 400, 23, 50000},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        TVLAxisYModel_WDLV2 a;
        a.SetSize(75, r.height);
        a.MinValue = r.min;
        a.MaxValue = r.max;
        a.ZoomAll();
        EXPECT_EQ(a.ZoomIndex(), r.index);
        EXPECT_NEAR(a.Factor(), r.factor, r.factor * 1e-9);
        EXPECT_NEAR(a.Offset(), std::min(r.min, r.max), 1e-9);
    }
}

// A level 2.1 to 3.2 m above the sensor in a well whose casing top lies 7 m above it:
// zoomed to all values in the depth below the casing top, the window reaches up to the
// casing top and no further (the range below it takes the margin), on the zoom step of
// the level mode. Water that rose above the casing top or just below it, and a window
// that ends below it anyway, keep the range's low end at the bottom row.
TEST_F(VLAxisYWDL, ZoomAllInADepthModeEndsAtTheReference)
{
    struct Row {
        const char* name;
        int lo, hi;  // recorded digits (millimetres)
        int mode;
        bool atReference;
    };
    const Row rows[] = {
        {"depth below the casing top", 2100, 3199, MODE_ID_ABSTICH_ROK, true},
        {"depth below the ground", 2100, 3199, MODE_ID_ABSTICH_GOK, true},
        {"water just below the casing top", 2100, 6990, MODE_ID_ABSTICH_ROK, false},
        {"water above the casing top", 2100, 7400, MODE_ID_ABSTICH_ROK, false},
        {"a window below the casing top", 100, 300, MODE_ID_ABSTICH_ROK, false},
        {"the level mode", 2100, 3199, MODE_ID_NONE, false},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        LVL().READ.iMin = r.lo;
        LVL().READ.iMax = r.hi;
        TVLAxisYModel_WDLV2 level, a;
        for (TVLAxisYModel_WDLV2* x : {&level, &a}) {
            x->SetSize(75, 342);
            Bind(*x, LVL(), UNIT_ID_LVL_M, x == &a ? r.mode : MODE_ID_NONE);
            x->CalcMAX();
            x->CalcMIN();
            x->ZoomAll();
        }
        EXPECT_EQ(a.ZoomIndex(), level.ZoomIndex());
        const double reference = a.GetOffset(0);
        const double topRow = a.WinToValue(0);
        bool lower, higher;
        for (double v : {a.MinValue, r.lo / 1000.0, r.hi / 1000.0}) {
            a.ValueToWin(v, lower, higher);
            EXPECT_FALSE(lower || higher) << v;
        }
        if (r.atReference) {
            // The top row within ten marks below the reference; the labels (every tenth
            // mark from the bottom row) on round depths.
            EXPECT_LE(topRow, reference + 1e-9);
            EXPECT_GT(topRow, reference - 10 * a.Factor());
            EXPECT_NEAR(std::remainder(a.ViewOffset(), 10 * a.Factor()), 0, 1e-9);
            EXPECT_LT(a.Offset(), a.MinValue);
        } else {
            EXPECT_NEAR(a.Offset(), a.MinValue, 1e-9);
        }
    }
}

TEST_F(VLAxisYWDL, ZoomStopsAtItsEndsAndKeepsTheViewOffsetOnWholeMarks)
{
    TVLAxisYModel_WDLV2 a;
    a.ZoomIn();
    EXPECT_EQ(a.ZoomIndex(), 0);
    EXPECT_DOUBLE_EQ(a.Factor(), 0.001);
    for (int i = 0; i < 30; ++i)
        a.ZoomOut();
    EXPECT_EQ(a.ZoomIndex(), 23);
    EXPECT_NEAR(a.Factor(), 50000, 1e-6);

    TVLAxisYModel_WDLV2 b;
    Bind(b, TMP(), UNIT_ID_TMP_C);
    b.SetFactor(0.5);
    b.SetZoomIndex(8);
    b.SetOffset(3.3);
    b.UpdateViewOffset();
    b.ZoomOut();  // factor 1: 3.3 rounds to 3
    EXPECT_DOUBLE_EQ(b.Factor(), 1);
    EXPECT_DOUBLE_EQ(b.ViewOffset(), 3);
    EXPECT_DOUBLE_EQ(b.Offset(), 3);
    b.fRoundOffset = false;
    b.SetOffset(3.3);
    b.UpdateViewOffset();
    b.ZoomIn();
    EXPECT_DOUBLE_EQ(b.Offset(), 3.3);
}

TEST_F(VLAxisYWDL, ScrollingAndTheScrollBarCountMarksFromTheTopOfTheRange)
{
    TVLAxisYModel_WDLV2 a;
    Bind(a, TMP(), UNIT_ID_TMP_C);
    a.SetSize(75, 400);
    a.MinValue = 0;
    a.MaxValue = 25;
    a.SetFactor(0.5);
    a.ScrollHome();
    EXPECT_EQ(a.Offset(), 0);
    a.CalcScrollBars();
    EXPECT_EQ(a.iScrollMax, 50);
    EXPECT_EQ(a.iScrollPos, 50);  // at the range's bottom: the bar's end
    a.ScrollDownFast();
    a.ScrollDown();
    EXPECT_DOUBLE_EQ(a.Offset(), 5.5);
    EXPECT_DOUBLE_EQ(a.ViewOffset(), 5.5);
    a.CalcScrollBars();
    EXPECT_EQ(a.iScrollPos, 39);
    a.ScrollUp();
    a.ScrollUpFast();
    EXPECT_DOUBLE_EQ(a.Offset(), 0);
    // Beyond the range the position stays on the bar.
    a.SetOffset(-10);
    a.CalcScrollBars();
    EXPECT_EQ(a.iScrollPos, 50);
    a.SetOffset(100);
    a.CalcScrollBars();
    EXPECT_EQ(a.iScrollPos, 0);
    // The bar's positions count marks from the minimum.
    a.ScrollToPos(12);
    EXPECT_DOUBLE_EQ(a.Offset(), 6);
    // ScrollTo reaches or passes its value in whole marks, at once however far it is.
    a.ScrollTo(7.2);
    EXPECT_DOUBLE_EQ(a.Offset(), 7.5);
    a.SetFactor(0.001);
    a.SetOffset(0);
    a.ScrollTo(1e9);
    EXPECT_GE(a.Offset(), 1e9);
    // The largest value into the window by the fewest marks; not when it cannot come in.
    a.SetFactor(0.5);
    a.SetOffset(0);
    EXPECT_TRUE(a.ScrollEndTo(100));
    bool lower, higher;
    a.ValueToWin(100, lower, higher);
    EXPECT_FALSE(lower || higher);
    EXPECT_DOUBLE_EQ(a.Offset(), 100 - 49.5);
    a.SetOffset(200);
    EXPECT_FALSE(a.ScrollEndTo(100));
    EXPECT_EQ(a.Offset(), 200);
    // A scale that is no number falls back to the stated bar.
    a.SetFactor(0);
    a.MaxValue = a.MinValue = 0;
    EXPECT_FALSE(a.CalcScrollMax());
    EXPECT_EQ(a.iScrollMax, 100);
    EXPECT_EQ(a.iScrollPos, 0);
}

TEST_F(VLAxisYWDL, TruncateAndRestore)
{
    TVLAxisYModel_WDLV2 a;
    Bind(a, LVL(), UNIT_ID_LVL_M, MODE_ID_ABSTICH_ROK);
    a.SetOffset(a.GetOffset(2.75));
    a.UpdateViewOffset();
    a.Save();
    a.Truncate();
    EXPECT_NEAR(a.ViewOffset(), 2, 1e-9);
    EXPECT_NEAR(a.Offset(), a.GetOffset(2), 1e-9);
    a.Restore();
    EXPECT_NEAR(a.GetViewOffset(a.Offset()), 2.75, 1e-9);
}

// Zoomed to all values in 400 rows (50 a mark), the input's two levels are the rows
// 399 and 319, each with its alias text; on paper 4 units a mark.
TEST_F(VLAxisYWDL, ADigitalInputShowsItsAliasTextsAtItsTwoLevels)
{
    TVLAxisYModel_WDLV2 a;
    Bind(a, DI(20), 0);
    a.SetSize(75, 400);
    a.SetIsActive(true);
    a.sAxis = QStringLiteral("Pumpe");
    a.CalcMAX();
    a.CalcMIN();
    a.ZoomAll();
    ASSERT_DOUBLE_EQ(a.Factor(), 50);
    TVLRecordCanvas c;
    a.Paint(c, FONTS);
    EXPECT_EQ(Join(c.Rec.Texts()), "Pumpe aus | Pumpe an | Pumpe");
    const TVLCanvasOp* off = c.Rec.FindText(QStringLiteral("Pumpe aus"));
    const TVLCanvasOp* on = c.Rec.FindText(QStringLiteral("Pumpe an"));
    ASSERT_TRUE(off && on);
    EXPECT_EQ(off->From, QPoint(18, 399 - off->Size.height()));
    EXPECT_EQ(on->From, QPoint(18, 319 - on->Size.height()));
    QList<int> rows;
    for (const TVLCanvasOp& op : c.Rec.OfKind(TVLCanvasOp::opLine))
        if (op.From.x() == 75 && op.To.x() == 16)
            rows.append(op.From.y());
    EXPECT_EQ(rows, (QList<int>{399, 319}));

    // A level within 20 rows of the top is not labelled.
    a.SetSize(75, 100);
    a.SetFactor(12.5);
    TVLRecordCanvas top;
    a.Paint(top, FONTS);
    EXPECT_EQ(Join(top.Rec.Texts()), "Pumpe aus | Pumpe");

    // Paper: 4 units a mark for a digital input, the texts 18 units right of the band.
    a.SetFactor(50);
    TVLRecordCanvas paper(254);
    a.Print(paper, 40, 100, 150, 600, false);
    EXPECT_EQ(paper.Rec.FindText(QStringLiteral("Pumpe aus"))->From, QPoint(58, 699));
    EXPECT_EQ(paper.Rec.FindText(QStringLiteral("Pumpe an"))->From, QPoint(58, 699 - 20 * 4));
    bool lower, higher;
    EXPECT_EQ(a.ValueToPrnWin(1000, 600, lower, higher), 599 - 80);
    // Any other channel: 12 units a mark.
    TVLAxisYModel_WDLV2 t;
    Bind(t, TMP(), UNIT_ID_TMP_C);
    t.SetFactor(1);
    EXPECT_EQ(t.ValueToPrnWin(10, 600, lower, higher), 599 - 120);
    EXPECT_EQ(t.ValueToWin(10, lower, higher), 149 - 40);
}

TEST_F(VLAxisYWDL, TheCaptionIsNotDrawnInTheBitmapFace)
{
    TVLAxisYModel_WDLV2 a;
    Bind(a, TMP(), UNIT_ID_TMP_C);
    a.SetIsActive(true);
    a.sAxis = QStringLiteral("Temperatur [°C]");
    TVLRecordCanvas c;
    a.Paint(c, FONTS);
    EXPECT_NE(c.Rec.FindText(a.sAxis), nullptr);
    TVLRecordCanvas old;
    a.Paint(old, {QStringLiteral("MS Sans Serif")});
    EXPECT_EQ(old.Rec.FindText(a.sAxis), nullptr);

    // On paper, unless the graph prints the channel's caption in its place.
    TVLRecordCanvas paper(254);
    paper.Font.Name = QStringLiteral("Arial");
    a.Print(paper, 40, 100, 150, 600, false);
    EXPECT_NE(paper.Rec.FindText(a.sAxis), nullptr);
    a.bPaperCaption = false;
    TVLRecordCanvas without(254);
    without.Font.Name = QStringLiteral("Arial");
    a.Print(without, 40, 100, 150, 600, false);
    EXPECT_EQ(without.Rec.FindText(a.sAxis), nullptr);
}
