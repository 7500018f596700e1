// Both well pictures as pixels and as recorded primitives: the casing rows, the pit of a
// sunken casing top, the puddle of a dry probe, the flood band, the arrow heads and the
// moves of the depth texts; the row mappings with their zero divisors; the thresholds of
// the alarm page's picture; screenshots of the widgets.
#include <gtest/gtest.h>

#include <QApplication>
#include <cmath>
#include <limits>

#include "VLArrowHeads.h"
#include "VLGroundWater.h"
#include "VLImageTOC.h"
#include "VLPainterCanvas.h"
#include "VLRecordCanvas.h"
#include "VLTOCPicture.h"
#include "VLTestImages.h"
#include "VLThresholdView.h"

namespace {

constexpr int W = 280, H = 300;  // PROBE_Y 258
constexpr QRgb kWhite = 0xFFFFFFFF;

QRgb rgbOf(TColor c)
{
    return VLColorToQColor(c, QPalette()).rgb();
}

// A wet probe whose tube is 220 rows long at a flush casing top: one unit is one row.
TVLWellProps Wet(double value)
{
    TVLWellProps p;
    p.ExistPrs = true;
    p.IsInWater = true;
    p.MaxValue = 220;
    p.Value = value;
    p.UnitID = 34;  // cm
    p.Comma = 2;
    return p;
}

TVLWellProps WithAllReferences(double value)
{
    TVLWellProps p = Wet(value);
    p.IsTOCDefined = p.IsROKDefined = p.IsGOKDefined = true;
    p.ROK = 120;
    p.GOK = 120;
    p.AbstichROK = 220 - value;
    p.AbstichGOK = 220 - value;
    p.ValueNN = 118.2;
    return p;
}

QImage PaintImage(const TVLWellLayout& layout, TVLWellProps& p, const TVLThresholdProps* thr = nullptr,
                  int width = W, int height = H)
{
    TVLImageCanvas c(QSize(width, height), clWhite);
    TVLWellPainter painter(layout);
    painter.Paint(c, width, height, p, thr, clWhite);
    return c.Image();
}

struct TRecorded {
    TVLRecordCanvas C;
    TVLWellPainter Painter;
    explicit TRecorded(const TVLWellLayout& layout) : Painter(layout) {}
    void Paint(TVLWellProps& p, const TVLThresholdProps* thr = nullptr, int width = W, int height = H)
    {
        C.Rec.Clear();
        Painter.Paint(C, width, height, p, thr);
    }
    const TVLCanvasOp* Text(const QString& t) const { return C.Rec.FindText(t); }
    // Lines drawn in a colour along one column.
    int LinesAt(int column, TColor color) const
    {
        int n = 0;
        for (const TVLCanvasOp& op : C.Rec.OfKind(TVLCanvasOp::opLine))
            n += op.From.x() == column && op.To.x() == column && op.Pen.Color == color;
        return n;
    }
};

struct TLayoutCase {
    const char* Name;
    const TVLWellLayout* L;
};
const TLayoutCase kLayouts[] = {{"threshold", &VLWellLayoutThreshold}, {"groundwater", &VLWellLayoutGroundWater}};

}  // namespace

TEST(VLArrowHeads, AreSevenColumnsWideAndEightRowsHigh)
{
    TVLImageCanvas c(QSize(20, 22));
    VLPaintArrowUp(c, 4, 1, clBlue);
    VLPaintArrowDown(c, 14, 20, clBlue);
    EXPECT_EQ(VLTest_InkMap(c.Image(), QRect(0, 0, 19, 22), kWhite), QStringLiteral("...................\n"
                                                                                   "....#..............\n"
                                                                                   "....#..............\n"
                                                                                   "...###.............\n"
                                                                                   "...###.............\n"
                                                                                   "..#####............\n"
                                                                                   "..#####............\n"
                                                                                   ".#######...........\n"
                                                                                   ".#######...........\n"
                                                                                   "...................\n"
                                                                                   "...................\n"
                                                                                   "...................\n"
                                                                                   "...................\n"
                                                                                   "...........#######.\n"
                                                                                   "...........#######.\n"
                                                                                   "............#####..\n"
                                                                                   "............#####..\n"
                                                                                   ".............###...\n"
                                                                                   ".............###...\n"
                                                                                   "..............#....\n"
                                                                                   "..............#....\n"
                                                                                   "...................\n"));
    EXPECT_EQ(c.Image().pixel(4, 8), rgbOf(clBlue));
    EXPECT_EQ(c.Pen.Color, clBlue);
}

TEST(VLWellPicture, CasingTopStandsOnAboveOrBelowTheGroundByTheHeights)
{
    struct Row {
        bool rokDefined, gokDefined;
        int rok, gok;
        int rokY, rokAfter, gokAfter;
    };
    const Row rows[] = {
        {true, true, 5, 3, 22, 5, 3},    {true, true, 3, 5, 54, 3, 5},  {true, true, 4, 4, 38, 4, 4},
        {false, true, 7, 5, 54, 0, 5},   // an unknown casing height counts as 0
        {true, false, 7, 9, 38, 7, 7},   // an unknown ground lies at the casing height
        {false, false, 7, 9, 38, 0, 0},
    };
    for (const TLayoutCase& lc : kLayouts) {
        const TVLWellLayout& L = *lc.L;
        for (const Row& r : rows) {
            SCOPED_TRACE(testing::Message() << lc.Name << " ROK " << r.rok << " GOK " << r.gok << " defined "
                                            << r.rokDefined << r.gokDefined);
            TVLWellProps p;
            p.IsROKDefined = r.rokDefined;
            p.IsGOKDefined = r.gokDefined;
            p.ROK = r.rok;
            p.GOK = r.gok;
            TVLImageCanvas c(QSize(W, H), clWhite);
            TVLWellPainter painter(L);
            painter.Paint(c, W, H, p, nullptr, clWhite);
            const QImage img = c.Image();
            EXPECT_EQ(painter.ROK_Y(), r.rokY);
            EXPECT_EQ(painter.PROBE_Y(), H - 42);
            EXPECT_EQ(p.ROK, r.rokAfter);
            EXPECT_EQ(p.GOK, r.gokAfter);
            // The casing-top line right of the tube, the walls from it down.
            for (int x = L.TubeRX + 1; x < W - 1; x += 13)
                EXPECT_EQ(img.pixel(x, r.rokY), rgbOf(clBlack)) << x;
            EXPECT_EQ(img.pixel(L.TubeLX, r.rokY), rgbOf(clBlack));
            EXPECT_EQ(img.pixel(L.TubeRX, H - 1), rgbOf(clBlack));
            EXPECT_EQ(img.pixel(L.TubeLX, r.rokY - 1), kWhite);
            // The ground line at row 38 and its fill below.
            EXPECT_EQ(img.pixel(10, WELL_GOK_Y), rgbOf(clGray));
            EXPECT_EQ(img.pixel(10, WELL_GOK_Y + 1), rgbOf(0xE0E0E0));
            EXPECT_EQ(img.pixel(10, WELL_GOK_Y - 1), kWhite);
            if (r.rokY == 54) {
                // The pit: walls at the dimension columns, its floor at the casing top, unfilled.
                EXPECT_EQ(img.pixel(L.ArrowLX, 45), rgbOf(clGray));
                EXPECT_EQ(img.pixel(L.ArrowRX, 45), rgbOf(clGray));
                EXPECT_EQ(img.pixel(L.ArrowLX + 1, 45), kWhite);
                EXPECT_EQ(img.pixel(L.ArrowRX - 1, 45), kWhite);
                EXPECT_EQ(img.pixel(L.ArrowLX + 2, 54), rgbOf(clGray));
                EXPECT_EQ(img.pixel(L.ArrowLX - 1, 45), rgbOf(0xE0E0E0));
                EXPECT_EQ(img.pixel(L.ArrowRX + 1, 45), rgbOf(0xE0E0E0));
            } else {
                EXPECT_EQ(img.pixel(L.ArrowLX, 45), rgbOf(0xE0E0E0));
            }
        }
    }
}

TEST(VLWellPicture, ADryProbeShowsThePuddleItsLevelAndTheNotes)
{
    for (const TLayoutCase& lc : kLayouts) {
        SCOPED_TRACE(lc.Name);
        const TVLWellLayout& L = *lc.L;
        TVLThresholdProps thr;
        TVLWellProps p = WithAllReferences(100);
        p.IsInWater = false;
        const QImage img = PaintImage(L, p, &thr);
        for (int y = H - 21; y < H; ++y)
            EXPECT_EQ(img.pixel(L.TubeLX + 1, y), rgbOf(clTeal)) << y;
        EXPECT_EQ(img.pixel(L.TubeRX - 1, H - 1), rgbOf(clTeal));
        EXPECT_EQ(img.pixel(L.TubeLX + 1, H - 22), kWhite);
        EXPECT_EQ(img.pixel(L.TubeLX + 1, 200), kWhite);

        TRecorded rec(L);
        TVLWellProps q = WithAllReferences(100);
        q.IsInWater = false;
        rec.Paint(q, &thr);
        const int s = L.InfoStep, probeY = H - 42;
        const TColor note = L.InfoInThrColor ? thr.ColorThr : clRed;
        const QStringList dry = {"Sonde ist", "trocken-", "gefallen"};
        for (int i = 0; i < 3; ++i) {
            const TVLCanvasOp* t = rec.Text(dry[i]);
            ASSERT_TRUE(t) << dry[i].toStdString();
            EXPECT_EQ(t->From, QPoint(L.TubeRX + 3, probeY - (3 - i) * s));
            EXPECT_EQ(t->Font.Color, note);
            EXPECT_EQ(t->Font.Bold(), L.InfoBold);
            EXPECT_EQ(t->Brush.Style, bsClear);
        }
        // The level stays, its depths give way to the not-available notes.
        ASSERT_TRUE(rec.Text(QStringLiteral("Pegel ü.Sen.")));
        EXPECT_EQ(rec.Text(QStringLiteral("Pegel ü.Sen."))->From, QPoint(L.TextRX, 158 + 1));
        EXPECT_TRUE(rec.Text(QStringLiteral("100,00 cm")));
        EXPECT_FALSE(rec.Text(QStringLiteral("Abstich ROK")));
        EXPECT_FALSE(rec.Text(QStringLiteral("Pegel u.NN.")));
        EXPECT_EQ(rec.Text(QStringLiteral("Abstichwerte"))->From, QPoint(2, H / 2 - s));
        EXPECT_EQ(rec.Text(QStringLiteral("sind nicht"))->From, QPoint(2, H / 2));
        EXPECT_EQ(rec.Text(QStringLiteral("Pegel ü.NN."))->From, QPoint(2, H - 3 * s));
        EXPECT_EQ(rec.Text(QStringLiteral("ist nicht"))->From, QPoint(2, H - 2 * s));
        EXPECT_EQ(rec.C.Rec.Texts().count(QStringLiteral("verfügbar")), 2);

        // Ghosted: the notes grey, the value boxes silver.
        q.IsGhosted = true;
        rec.Paint(q, &thr);
        EXPECT_EQ(rec.Text(QStringLiteral("trocken-"))->Font.Color, clGray);
        EXPECT_EQ(rec.Text(QStringLiteral("100,00 cm"))->Brush, (TVLBrush{clSilver, bsSolid}));
    }
}

TEST(VLWellPicture, AFloodedProbeFillsTheTubeAndLaysTheFloodBandOnTheGround)
{
    struct Row {
        int rok, gok;
    };
    for (const TLayoutCase& lc : kLayouts) {
        const TVLWellLayout& L = *lc.L;
        for (const Row r : {Row{4, 4}, Row{5, 3}, Row{3, 5}}) {
            SCOPED_TRACE(testing::Message() << lc.Name << " ROK " << r.rok << " GOK " << r.gok);
            TVLWellProps p = Wet(300);
            p.IsTOCDefined = p.IsROKDefined = p.IsGOKDefined = true;
            p.ROK = r.rok;
            p.GOK = r.gok;
            TVLWellPainter painter(L);
            TVLImageCanvas c(QSize(W, H), clWhite);
            painter.Paint(c, W, H, p, nullptr, clWhite);
            const QImage img = c.Image();
            const int rokY = painter.ROK_Y();
            for (int y = 33; y <= 37; ++y) {
                EXPECT_EQ(img.pixel(0, y), rgbOf(clTeal)) << y;
                EXPECT_EQ(img.pixel(L.TubeLX - 1, y), rgbOf(clTeal)) << y;
                EXPECT_EQ(img.pixel(W - 1, y), rgbOf(clTeal)) << y;
            }
            EXPECT_EQ(img.pixel(0, 32), kWhite);
            EXPECT_EQ(img.pixel(0, 38), r.rok == r.gok ? rgbOf(clTeal) : rgbOf(clGray));
            // A raised casing stands out of the band; otherwise the band runs over the tube.
            EXPECT_EQ(img.pixel(L.TubeLX, 35), r.rok > r.gok ? rgbOf(clBlack) : rgbOf(clTeal));
            // The full tube and the surface lines at the casing top.
            EXPECT_EQ(img.pixel(L.TubeLX + 1, rokY), rgbOf(clTeal));
            EXPECT_EQ(img.pixel(L.TubeLX + 1, H - 1), rgbOf(clTeal));
            EXPECT_EQ(img.pixel(L.TubeLX - 4, rokY), rgbOf(clTeal));
            EXPECT_EQ(img.pixel(L.TubeLX - 2, rokY), r.rok > r.gok ? kWhite : rgbOf(clGray));
            EXPECT_EQ(img.pixel(W - 1, rokY), rgbOf(clTeal));
            if (r.rok < r.gok) {
                // The flooded pit.
                EXPECT_EQ(img.pixel(L.ArrowLX + 1, 45), rgbOf(clTeal));
                EXPECT_EQ(img.pixel(L.ArrowRX - 1, 45), rgbOf(clTeal));
                EXPECT_EQ(img.pixel(L.ArrowRX, 45), rgbOf(clGray));
            }
            TRecorded rec(L);
            TVLWellProps q = p;
            rec.Paint(q);
            ASSERT_TRUE(rec.Text(QStringLiteral("Sonde ist überflutet")));
            EXPECT_EQ(rec.Text(QStringLiteral("Sonde ist überflutet"))->From, QPoint(2, 0));
            EXPECT_FALSE(rec.Text(QStringLiteral("Abstich ROK")));
            EXPECT_TRUE(rec.Text(QStringLiteral("Abstichwerte")));
            EXPECT_TRUE(rec.Text(QStringLiteral("Pegel ü.NN.")));
            EXPECT_FALSE(rec.Text(QStringLiteral("Sonde ist")));
        }
    }
}

TEST(VLWellPicture, NoLevelChannelOrAnInvalidValueDrawsNoWaterNoValuesNoNotes)
{
    for (const TLayoutCase& lc : kLayouts) {
        SCOPED_TRACE(lc.Name);
        for (int variant = 0; variant < 2; ++variant) {
            TVLWellProps p = WithAllReferences(100);
            (variant ? p.IsError : p.ExistPrs) = variant ? true : false;
            TVLThresholdProps thr;
            thr.IsLowDefined = true;
            thr.ThrLow = 50;
            TRecorded rec(*lc.L);
            rec.Paint(p, &thr);
            for (const TVLCanvasOp& op : rec.C.Rec.Ops)
                EXPECT_NE(op.Pen.Color, clTeal) << op.Describe().toStdString();
            const QStringList texts = rec.C.Rec.Texts();
            if (lc.L->ThrX > 0)
                EXPECT_EQ(texts, QStringList{QStringLiteral("50,00 cm")});  // the threshold only
            else
                EXPECT_TRUE(texts.isEmpty());
            EXPECT_EQ(rec.LinesAt(lc.L->ProbeX, clGray), 1);  // the cable
        }
    }
}

TEST(VLWellPicture, TheLevelArrowLosesItsLowerHeadOnAShortColumn)
{
    for (const TLayoutCase& lc : kLayouts) {
        const TVLWellLayout& L = *lc.L;
        for (const int d : {12, 13, 60}) {
            SCOPED_TRACE(testing::Message() << lc.Name << " column " << d);
            TVLWellProps p = Wet(d);
            const QImage img = PaintImage(L, p);
            const int probeY = H - 42, y = probeY - d;
            EXPECT_EQ(img.pixel(L.ArrowRX - 3, y + 7), rgbOf(clBlue));      // the upper head
            EXPECT_EQ(img.pixel(L.ArrowRX - 3, probeY - 7), d > 12 ? rgbOf(clBlue) : rgbOf(0xE0E0E0));
            EXPECT_EQ(img.pixel(L.ArrowRX, probeY - 1), rgbOf(clBlue));     // the line
            // The water column and its surface lines.
            EXPECT_EQ(img.pixel(L.TubeLX + 1, y), rgbOf(clTeal));
            EXPECT_EQ(img.pixel(L.TubeLX + 1, y - 1), kWhite);
            EXPECT_EQ(img.pixel(L.TubeLX - 4, y), rgbOf(clTeal));
            EXPECT_EQ(img.pixel(L.TubeLX - 3, y), rgbOf(0xE0E0E0));
        }
    }
    // The surface right of the tube ends at column 200 in the threshold picture.
    TVLWellProps p = Wet(60);
    const QImage img = PaintImage(VLWellLayoutThreshold, p);
    EXPECT_EQ(img.pixel(199, H - 42 - 60), rgbOf(clTeal));
    EXPECT_EQ(img.pixel(200, H - 42 - 60), rgbOf(0xE0E0E0));
    EXPECT_EQ(img.pixel(W - 1, 100), rgbOf(clGray));  // its border line
    TVLWellProps q = Wet(60);
    EXPECT_EQ(PaintImage(VLWellLayoutGroundWater, q).pixel(W - 1, H - 42 - 60), rgbOf(clTeal));
}

TEST(VLWellPicture, DepthTextsMoveAboveTheCasingTopOnAShallowDepth)
{
    // Depth d below the casing top (38): arrow heads from 8 and 15 rows, texts below
    // the casing line from 29 rows.
    for (const TLayoutCase& lc : kLayouts) {
        const TVLWellLayout& L = *lc.L;
        const int labelH = int(std::lround(L.FontSize * 96 / 72 * 1.15));
        for (const int d : {7, 8, 14, 15, 28, 29, 100}) {
            SCOPED_TRACE(testing::Message() << lc.Name << " depth " << d);
            TVLWellProps p = WithAllReferences(220 - d);
            TRecorded rec(L);
            rec.Paint(p);
            const int y = 38 + d;
            // ROK: right of the tube; up head at the casing top, down head at the water.
            const int heads = rec.LinesAt(L.ArrowRX - 3, clBlue);
            const int levelHeads = (H - 42 - y > 12) ? 2 : 1;
            EXPECT_EQ(heads, levelHeads + (d > 7) + (d > 14));
            const TVLCanvasOp* label = rec.Text(QStringLiteral("Abstich ROK"));
            const TVLCanvasOp* value = rec.Text(VLWellValueText(220 - (220 - d), 2, 34));
            ASSERT_TRUE(label && value);
            EXPECT_EQ(label->From, QPoint(L.TextRX, d > 28 ? 39 : 38 - labelH - 14));
            EXPECT_EQ(value->From, QPoint(L.TextRX, d > 28 ? 57 : 38 - labelH - 1));
            EXPECT_TRUE(value->Font.Bold());
            EXPECT_EQ(value->Brush, (TVLBrush{clYellow, bsSolid}));
            // GOK: left of the tube, right-aligned to the text column, same moves.
            const TVLCanvasOp* gok = rec.Text(QStringLiteral("Abstich GOK"));
            ASSERT_TRUE(gok);
            EXPECT_EQ(gok->Box.Right, L.TextLX);
            EXPECT_EQ(gok->From.y(), d > 28 ? 39 : 38 - labelH - 14);
            EXPECT_EQ(rec.LinesAt(L.ArrowLX - 3, clBlue), 1 + (d > 7) + (d > 14));  // NN head + GOK heads
            // NN: up head at the water, texts beside it.
            const TVLCanvasOp* nn = rec.Text(QStringLiteral("Pegel u.NN."));
            ASSERT_TRUE(nn);
            EXPECT_EQ(nn->From.y(), y + 1);
            EXPECT_EQ(nn->Box.Right, L.TextLX);
            const TVLCanvasOp* nnValue = rec.Text(QStringLiteral("118,20 m"));
            ASSERT_TRUE(nnValue);
            EXPECT_EQ(nnValue->From.y(), y + 19);
            EXPECT_EQ(rec.Text(QStringLiteral("Pegel ü.Sen."))->From, QPoint(L.TextRX, y + 1));
            EXPECT_EQ(rec.Text(VLWellValueText(220 - d, 2, 34))->From, QPoint(L.TextRX, y + 18));
            EXPECT_EQ(label->Font.Size, L.FontSize);
        }
    }
}

TEST(VLWellPicture, DepthBelowGroundWithWaterAboveTheGroundInARaisedCasing)
{
    TVLWellProps p = WithAllReferences(0);
    p.ROK = 5;
    p.GOK = 3;  // casing top at row 22, 16 rows above the ground
    p.MaxValue = 236;
    p.Value = 230;  // water at row 258 - 230 = 28, above the ground
    TRecorded rec(VLWellLayoutGroundWater);
    rec.Paint(p);
    const int labelH = 15;
    EXPECT_EQ(rec.Text(QStringLiteral("Abstich GOK"))->From.y(), 22 - labelH - 14);
    // A casing flush with the ground puts the same texts above the ground line.
    TVLWellProps q = WithAllReferences(0);
    q.MaxValue = 220;
    q.Value = 220;  // water at the casing top: d = 0
    rec.Paint(q);
    EXPECT_EQ(rec.Text(QStringLiteral("Abstich GOK"))->From.y(), 38 - labelH - 14);
}

TEST(VLWellPicture, ValueTextsCarryTheUnitAndDecimalsButTheSeaDatumStaysInMetres)
{
    TVLWellProps p = WithAllReferences(120.5);
    p.UnitID = 34;
    p.Comma = 1;
    p.ValueNN = 117.25;
    TRecorded rec(VLWellLayoutGroundWater);
    rec.Paint(p);
    EXPECT_TRUE(rec.Text(QStringLiteral("120,5 cm")));
    EXPECT_TRUE(rec.Text(QStringLiteral("99,5 cm")));
    EXPECT_TRUE(rec.Text(QStringLiteral("117,3 m")));  // halves away from zero
    EXPECT_EQ(VLWellValueText(3.14159, 3, 36), QStringLiteral("3,142 m"));
    EXPECT_EQ(VLWellValueText(2, 0, 999), QStringLiteral("2 "));
    EXPECT_EQ(VLWellValueText(2, -4, 33), QStringLiteral("2 mm"));
}

TEST(VLWellPicture, RowMappingsAndTheirZeroDivisors)
{
    TVLWellProps p = WithAllReferences(100);  // water at row 158, 120 rows below the casing top
    for (const TLayoutCase& lc : kLayouts) {
        SCOPED_TRACE(lc.Name);
        TVLWellPainter painter(*lc.L);
        painter.Place(H, p);
        EXPECT_EQ(painter.TubeLen(), 220);
        EXPECT_EQ(painter.GetY(p, 100), 158);
        EXPECT_EQ(painter.GetY(p, 500), 38);   // never above the casing top
        EXPECT_EQ(painter.GetY(p, -10), 268);  // below the probe
        EXPECT_EQ(painter.GetY(p, 0.5), 258);  // halves to even
        EXPECT_EQ(painter.GetY(p, 1.5), 256);
        EXPECT_EQ(painter.GetY(p, std::nan("")), 0);
        EXPECT_EQ(painter.GetY(p, 1e300), 0);
        EXPECT_EQ(painter.GetY_ROK(p, 60), 98);   // half the current depth: half-way down
        EXPECT_EQ(painter.GetY_GOK(p, 120), 158);
        EXPECT_EQ(painter.GetY_NN(p, 118.2), 158);  // the current level maps to the water row
        EXPECT_EQ(painter.GetY_NN(p, 120), 38);     // the casing height to the casing top
        TVLWellProps z = p;
        z.AbstichROK = 0;
        z.AbstichGOK = 0;
        z.ValueNN = 120;
        EXPECT_EQ(painter.GetY_ROK(z, 10), 0);
        EXPECT_EQ(painter.GetY_GOK(z, 10), 0);
        EXPECT_EQ(painter.GetY_NN(z, 10), 0);
        z.MaxValue = 0;
        EXPECT_EQ(painter.GetY(z, 10), lc.L->ZeroMaxAtCasing ? 38 : 0);
    }
}

TEST(VLThresholdView, ThresholdLinesDimensionsAndValuesByMode)
{
    struct Row {
        int mode;
        int lowRow, highRow;
        QString lowText, highText;
    };
    // Water at row 158 (100 cm above the sensor, 120 cm below the casing top at 38,
    // sea datum 118.2 m with the casing at 120 m).
    const Row rows[] = {
        {0, 208, 108, "50,00 cm", "150,00 cm"},
        {2, 98, 128, "60,00 cm", "90,00 cm"},
        {3, 68, 148, "30,00 cm", "110,00 cm"},
        {4, 138, 98, "118,50 m", "119,10 m"},
        {1, 0, 0, "50,00 cm", "150,00 cm"},  // no such mode: row 0, dimensioned as mode 0
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(testing::Message() << "mode " << r.mode);
        TVLWellProps p = WithAllReferences(100);
        TVLThresholdProps t;
        t.ThrMode = r.mode;
        t.IsLowDefined = t.IsHighDefined = true;
        t.ThrLow = 50, t.ThrHigh = 150;
        t.ThrLowROK = 60, t.ThrHighROK = 90;
        t.ThrLowGOK = 30, t.ThrHighGOK = 110;
        t.ThrLowNN = 118.5, t.ThrHighNN = 119.1;
        TRecorded rec(VLWellLayoutThreshold);
        rec.Paint(p, &t);
        QList<int> rowsSeen;
        for (const TVLCanvasOp& op : rec.C.Rec.OfKind(TVLCanvasOp::opLine))
            if (op.Pen.Color == clYellow && op.From == QPoint(90, op.From.y()) && op.To.x() == W)
                rowsSeen.append(op.From.y());
        EXPECT_EQ(rowsSeen, (QList<int>{r.lowRow, r.highRow}));  // the lower one first
        const TVLCanvasOp* low = rec.Text(r.lowText);
        const TVLCanvasOp* high = rec.Text(r.highText);
        ASSERT_TRUE(low && high) << rec.C.Rec.Texts().join(u'|').toStdString();
        EXPECT_EQ(low->From, QPoint(231, r.lowRow + 1));
        EXPECT_EQ(high->From, QPoint(231, r.highRow + 1));
        EXPECT_EQ(low->Brush, (TVLBrush{clBlack, bsSolid}));
        EXPECT_EQ(low->Font.Color, clBlack);
        EXPECT_TRUE(low->Font.Bold());
        // The value measured in the threshold mode in the threshold colour.
        static const char* labels[] = {"Pegel ü.Sen.", nullptr, "Abstich ROK", "Abstich GOK", "Pegel u.NN."};
        for (int m : {0, 2, 3, 4}) {
            const TVLCanvasOp* label = rec.Text(QString::fromUtf8(labels[m]));
            ASSERT_TRUE(label);
            EXPECT_EQ(label->Font.Color, m == r.mode ? clYellow : clBlack) << labels[m];
        }
        // The dimension line in the threshold column.
        EXPECT_GT(rec.LinesAt(230, clYellow), 0);
    }
}

TEST(VLThresholdView, ThresholdArrowHeadsFollowTheDistance)
{
    TVLWellProps p = WithAllReferences(100);
    TVLThresholdProps t;
    t.ThrMode = 2;
    t.IsLowDefined = true;
    t.ThrLowROK = 6;  // 6 rows below the casing top: no heads
    TRecorded rec(VLWellLayoutThreshold);
    rec.Paint(p, &t);
    EXPECT_EQ(rec.LinesAt(227, clYellow), 0);
    t.ThrLowROK = 12;  // 12 rows: the upper head only
    rec.Paint(p, &t);
    EXPECT_EQ(rec.LinesAt(227, clYellow), 1);
    t.ThrLowROK = 20;
    rec.Paint(p, &t);
    EXPECT_EQ(rec.LinesAt(227, clYellow), 2);
    // Mode 0 near the probe: no lower head.
    t.ThrMode = 0;
    t.ThrLow = 12;
    rec.Paint(p, &t);
    EXPECT_EQ(rec.LinesAt(227, clYellow), 1);
    // Without thresholds the level keeps the arrow colour.
    t.IsLowDefined = false;
    rec.Paint(p, &t);
    EXPECT_EQ(rec.LinesAt(227, clYellow), 0);
    EXPECT_EQ(rec.Text(QStringLiteral("Pegel ü.Sen."))->Font.Color, clBlack);
}

TEST(VLImageTOC, WaterAtFourFifthsAndTheArrowFromTheCasingTop)
{
    TVLImageCanvas c(QSize(70, 305), clWhite);
    EXPECT_EQ(VLPaintImageTOC(c, 70, 305, clWhite), 244);
    const QImage img = c.Image();
    EXPECT_EQ(img.pixel(30, 244), rgbOf(clTeal));
    EXPECT_EQ(img.pixel(30, 243), kWhite);
    EXPECT_EQ(img.pixel(60, 244), rgbOf(clBlack));  // the water surface
    EXPECT_EQ(img.pixel(60, 13), rgbOf(clBlack));   // the casing top
    EXPECT_EQ(img.pixel(20, 13), rgbOf(clBlack));   // the pipe wall
    EXPECT_EQ(img.pixel(10, 26), rgbOf(clBlack));   // the ground
    EXPECT_EQ(img.pixel(10, 27), rgbOf(0xE0E0E0));
    EXPECT_EQ(img.pixel(50, 100), rgbOf(clBlue));   // the measuring line
    EXPECT_EQ(img.pixel(47, 20), rgbOf(clBlue));    // the upper head
    EXPECT_EQ(img.pixel(47, 237), rgbOf(clBlue));   // the lower head
    TVLImageCanvas narrow(QSize(40, 100), clWhite);
    EXPECT_EQ(VLPaintImageTOC(narrow, 40, 100, clWhite), 80);  // the arrow is cut off
}

TEST(VLWellWidgets, ScreenshotsOfTheWellPictures)
{
    QWidget host;
    host.resize(1300, 330);
    auto* water = new TVLGroundWater(&host);
    water->setGeometry(0, 0, 280, 320);
    static_cast<TVLWellProps&>(*water) = WithAllReferences(130);
    water->ROK = 121;
    water->GOK = 120;
    water->ValueNN = 121 - 0.98;
    water->AbstichROK = 98;
    water->AbstichGOK = 82;
    water->MaxValue = 240;

    auto* dry = new TVLGroundWater(&host);
    dry->setGeometry(290, 0, 280, 320);
    static_cast<TVLWellProps&>(*dry) = WithAllReferences(3);
    dry->IsInWater = false;

    auto* thr = new TVLThresholdView(&host);
    thr->setGeometry(580, 0, 400, 320);
    static_cast<TVLWellProps&>(*thr) = WithAllReferences(100);
    thr->ROK = 119;
    thr->GOK = 120;  // casing top in a pit
    thr->ValueNN = 118.2;
    thr->ThrMode = 2;
    thr->IsLowDefined = thr->IsHighDefined = true;
    thr->ThrLowROK = 150;
    thr->ThrHighROK = 60;
    thr->ColorThrFont = clYellow;  // the defaults (black on black) are for the forms to set

    auto* toc = new TVLImageTOC(&host);
    toc->setGeometry(990, 0, 70, 305);

    auto* flood = new TVLThresholdView(&host);
    flood->setGeometry(1070, 0, 230, 320);
    static_cast<TVLWellProps&>(*flood) = WithAllReferences(400);

    const QImage img = VLTest_Render(host);
    VLTest_SaveArtefact(img, QStringLiteral("well_pictures"));
    EXPECT_EQ(toc->LevelY, 244);
    EXPECT_EQ(water->ROK_Y(), 22);
    EXPECT_EQ(thr->ROK_Y(), 54);
    // The level box of the probe page: yellow behind the bold value text.
    const int y = water->Painter().GetY(*water, water->Value);
    EXPECT_EQ(img.pixel(170, y + 18), rgbOf(clYellow));
}
