// The plot area of the probe-family graph as pictures: the scan of the data file (the
// window's edges, where reading stops), segments, arrows, thinning, marker records,
// the all-in-one order, the live value, the grid on both time scales, values that are
// no values, records of other sizes, and files that cannot be read.
#include <gtest/gtest.h>

#include <cerrno>

#include "VLFileIO.h"
#include "VLPlotTestData.h"
#include "VLRecordCanvas.h"
#include "VLTestFileReads.h"
#include "VLTestImages.h"
#include "VLTestPrint.h"

using namespace vlplottest;

namespace {

const QRgb BG = qRgb(0, 0, 0);
const QRgb GRID = qRgb(0x80, 0x80, 0x80);
const QRgb CURVE = Rgb(RED);
const QRgb CURVE2 = Rgb(GREEN);
// The arrows of channel 0.
const QRgb ARROW0 = Rgb(GetGraphColor(0));

// A picture with the grid and no curve: every pixel is background or grid.
bool OnlyGrid(const QImage& image)
{
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixel(x, y) != BG && image.pixel(x, y) != GRID)
                return false;
    return true;
}

Rec At(quint32 t, quint16 d0, quint16 d1 = 0, quint16 d2 = 2000)
{
    return {T0 + t, {d0, d1, d2}};
}

// Records after the interesting ones, enough to fill two more blocks of the reader.
void AppendTail(std::vector<Rec>& recs, quint32 from, int count)
{
    for (int i = 0; i < count; ++i)
        recs.push_back(At(from + quint32(i), quint16(10 + i % 50)));
}

}  // namespace

TEST(VLPlot, ASmallRecordingAsAHydrologistSeesIt)
{
    TPlotFixture f;
    std::vector<Rec> recs;
    for (int t = 0; t <= 250; t += 5)
        recs.push_back(At(quint32(t), quint16(50 + (t % 40) - 20), quint16(20 + t / 10)));
    f.Write(recs);
    f.Plot.bAllInOne = true;
    f.Axes[0]->iDotID = GRAPH_DOT_CIRCLE;
    f.Axes[1]->iDotID = GRAPH_DOT_TRIA_UP;
    const QImage image = f.Paint();
    VLTest_SaveArtefact(image, QStringLiteral("plot/small_recording"));
    EXPECT_GT(Count(image, CURVE), 100);
    EXPECT_GT(Count(image, CURVE2), 100);
}

TEST(VLPlot, RecordsLeftOfTheWindowLeaveTheGridAlone)
{
    TPlotFixture f;
    std::vector<Rec> recs;
    for (quint32 t = 0; t < 100; ++t)
        recs.push_back(At(t, quint16(t % 90)));
    f.Write(recs);
    f.AxisX.SetOffset(100);
    const QImage image = f.Paint();
    EXPECT_TRUE(OnlyGrid(image));
    // The grid itself is there: the left edge and the bottom row.
    EXPECT_EQ(image.pixel(0, 50), GRID);
    EXPECT_EQ(image.pixel(100, H - 1), GRID);
}

// The first visible record is joined to the last one left of the window, by a segment
// from where that record lies (so it crosses the edge at the curve's height there); the
// first record right of the window is joined to the last visible one, and nothing after
// it is read.
TEST(VLPlot, TheWindowsEdgesJoinTheirNeighboursAndReadingStopsRightOfIt)
{
    TPlotFixture f;
    std::vector<Rec> recs = {At(90, 60), At(110, 40), At(130, 40), At(150, 40), At(310, 80)};
    AppendTail(recs, 320, 250000);
    f.Write(recs);
    f.AxisX.SetOffset(100);
    TVLTestFileReads reads;
    const QImage image = f.Paint();
    // From (-10, 39) to (10, 59): the edge at row 49.
    EXPECT_EQ(image.pixel(0, 49), CURVE);
    EXPECT_NE(image.pixel(0, 40), CURVE);
    // From (50, 59) to (210, 19): column 199 at row 22.
    EXPECT_EQ(image.pixel(199, 22), CURVE);
    // 250,000 records of 10 bytes fill three blocks; only the first is read.
    EXPECT_EQ(reads.Reads(f.Path), 1);
    EXPECT_EQ(reads.Opens(f.Path), 1);
}

// A record at x = Width is drawn and reading goes on; at x = Width + 1 it is the last.
TEST(VLPlot, ARecordAtTheWidthIsDrawnAndOneBeyondItIsTheLast)
{
    struct Row {
        const char* name;
        quint32 inRange;  // the last record in range
        int arrowPixels;  // of the arrow at it, in the picture
    };
    // A record above the window follows: an arrow at the last visible point shows that
    // it was read (its strokes at x - 1 and x - 2 fall inside the picture).
    const Row rows[] = {{"at the width", 300, 4}, {"one beyond", 301, 0}};
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        TPlotFixture f;
        std::vector<Rec> recs = {At(290, 50), At(r.inRange, 50), At(r.inRange + 1, 150)};
        AppendTail(recs, r.inRange + 2, 250000);
        f.Write(recs);
        f.AxisX.SetOffset(100);
        TVLTestFileReads reads;
        const QImage image = f.Paint();
        EXPECT_EQ(Count(image, ARROW0), r.arrowPixels);
        // The segment into the record is drawn either way.
        EXPECT_EQ(image.pixel(199, RowOf(50)), CURVE);
        EXPECT_EQ(reads.Reads(f.Path), 1);
    }
}

// Leaving the range upwards: PaintArrowDown at the last visible point, strokes 5 to 20
// pixels above it; coming back: PaintArrowUp anchored 25 pixels above the first visible
// point (strokes 5 to 20 above it); no segment across. Leaving downwards mirrors it.
TEST(VLPlot, ArrowsMarkWhereACurveLeavesAndReentersTheWindow)
{
    // Upwards: digits 200 lie above the window.
    {
        TPlotFixture f;
        f.Write({At(10, 50), At(20, 60), At(30, 200), At(40, 200), At(50, 70), At(60, 50)});
        const QImage image = f.Paint();
        // The leaving arrow at (20, 39): its stem from row 34 up to row 20.
        for (int y = 20; y <= 34; ++y)
            EXPECT_EQ(image.pixel(20, y), ARROW0) << y;
        EXPECT_NE(image.pixel(20, 19), ARROW0);
        EXPECT_EQ(image.pixel(19, 24), ARROW0);
        EXPECT_EQ(image.pixel(22, 24), ARROW0);
        // The returning arrow at (50, 29): its stem from row 9 to row 23.
        for (int y = 9; y <= 23; ++y)
            EXPECT_EQ(image.pixel(50, y), ARROW0) << y;
        EXPECT_EQ(image.pixel(48, 19), ARROW0);
        EXPECT_EQ(Count(image, ARROW0), 46);
        // No segment while the curve is out of range.
        EXPECT_EQ(Count(image, CURVE, QRect(22, 0, 26, H)), 0);
        EXPECT_EQ(image.pixel(55, 39), CURVE);
    }
    // Downwards: the axis starts at 30 digits, so 10 lies below it.
    {
        TPlotFixture f;
        f.Axes[0]->SetOffset(30);
        f.Write({At(10, 80), At(20, 70), At(30, 10), At(40, 10), At(50, 60), At(60, 80)});
        const QImage image = f.Paint();
        // The leaving arrow at (20, 59): strokes from row 64 down to row 78.
        for (int y = 64; y <= 78; ++y)
            EXPECT_EQ(image.pixel(20, y), ARROW0) << y;
        // The returning arrow at (50, 69): from row 74 up to row 90.
        for (int y = 75; y <= 89; ++y)
            EXPECT_EQ(image.pixel(50, y), ARROW0) << y;
        EXPECT_EQ(Count(image, ARROW0), 46);
        EXPECT_EQ(Count(image, CURVE, QRect(22, 0, 26, H)), 0);
    }
}

TEST(VLPlot, AFirstRecordOutOfRangeGetsNoArrow)
{
    TPlotFixture f;
    f.Write({At(10, 200)});
    EXPECT_EQ(Count(f.Paint(), ARROW0), 0);
    // Coming back into range from it is marked as any return is.
    f.Write({At(10, 200), At(20, 50)});
    EXPECT_EQ(Count(f.Paint(), ARROW0), 23);
}

// Thinning at zoom step 2 keeps a record only more than 1 second after the last drawn
// one; a marker record neither breaks the curve nor counts as drawn.
TEST(VLPlot, ThinningAndMarkerRecords)
{
    struct Row {
        const char* name;
        bool zip;
        std::vector<Rec> recs;
        std::vector<QPoint> drawn, skipped;
    };
    const quint32 M = 0x80000000u;
    const Row rows[] = {
        {"all", false, {At(10, 10), At(11, 20), At(12, 30)}, {{10, RowOf(10)}, {11, RowOf(20)}, {12, RowOf(30)}}, {}},
        {"thinned", true, {At(10, 10), At(11, 20), At(12, 30)}, {{10, RowOf(10)}, {12, RowOf(30)}}, {{11, RowOf(20)}}},
        {"marker", true, {At(10, 10), {(T0 + 11) | M, {90, 0, 2000}}, At(12, 30)}, {{10, RowOf(10)}, {12, RowOf(30)}},
         {{11, RowOf(90)}}},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        TPlotFixture f;
        f.Axes[0]->bLines = false;
        f.Plot.UseZIP = r.zip;
        f.Write(r.recs);
        const QImage image = f.Paint();
        for (QPoint p : r.drawn)
            EXPECT_EQ(image.pixel(p), CURVE) << p.x() << "," << p.y();
        for (QPoint p : r.skipped)
            EXPECT_NE(image.pixel(p), CURVE) << p.x() << "," << p.y();
        EXPECT_EQ(Count(image, CURVE), int(r.drawn.size()));
    }
    // With lines the marker leaves one segment from 10 to 12.
    TPlotFixture f;
    f.Write({At(10, 10), {(T0 + 11) | M, {90, 0, 2000}}, At(12, 30)});
    const QImage image = f.Paint();
    EXPECT_EQ(Count(image, CURVE), 21);
    EXPECT_EQ(image.pixel(11, RowOf(20)), CURVE);
}

TEST(VLPlot, AllInOneDrawsTheCheckedChannelsWithTheActiveOneOnTop)
{
    for (int active : {0, 1}) {
        SCOPED_TRACE(active);
        TPlotFixture f;
        f.Write({At(10, 40, 40), At(20, 50, 50)});
        f.Plot.bAllInOne = true;
        f.Plot.iActiveChn = active;
        const QImage image = f.Paint();
        EXPECT_EQ(image.pixel(15, RowOf(45)), active == 0 ? CURVE : CURVE2);
    }
    // An unchecked channel is neither mapped nor drawn.
    TPlotFixture f;
    f.Write({At(10, 40, 60), At(20, 50, 70)});
    f.Plot.bAllInOne = true;
    f.Axes[1]->bChecked = false;
    EXPECT_EQ(Count(f.Paint(), CURVE2), 0);
    TPlotRecVLL position;
    position.Value[1] = 1234;
    TPlotRawDataVLL raw;
    raw.Time = T0 + 10;
    raw.Value[0] = 40;
    raw.Value[1] = 60;
    f.Plot.DigToWin(raw, position, true);
    EXPECT_EQ(position.Time, 10);
    EXPECT_EQ(position.Value[0], RowOf(40));
    EXPECT_EQ(position.Value[1], 1234);
}

TEST(VLPlot, TheLiveValueIsDrawnOnlyInsideTheWindow)
{
    struct Row {
        const char* name;
        quint32 time;
        int pixels;
    };
    const Row rows[] = {{"inside", T0 + 150, 1}, {"before the first record", T0 - 5, 0},
                        {"left of the window", T0 + 50, 0}, {"right of the window", T0 + 301, 0}};
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        TPlotFixture f;
        f.AxisX.SetOffset(100);
        TVLImageCanvas canvas(QSize(W, H), clBlack);
        TPlotRawDataVLL raw;
        raw.Time = r.time;
        raw.Value[0] = 30;
        f.Plot.PaintSingleValue(canvas, raw);
        const QImage image = canvas.Image();
        EXPECT_EQ(Count(image, CURVE), r.pixels);
        if (r.pixels) {
            EXPECT_EQ(image.pixel(50, RowOf(30)), CURVE);
        }
    }
}

// The symbols' extent on the screen: a circle or square leaves out its right column
// and bottom row, a line its end pixel.
TEST(VLPlot, PointSymbolsOnTheScreen)
{
    struct Row {
        int symbol;
        bool big;
        QRect ink;  // relative to the point
    };
    const Row rows[] = {
        {GRAPH_DOT_NONE, false, {}},
        {GRAPH_DOT_PIXEL, true, {0, 0, 1, 1}},
        {GRAPH_DOT_DOT, true, {-5, -5, 10, 10}},
        {GRAPH_DOT_DOT, false, {-2, -2, 4, 4}},
        {GRAPH_DOT_CIRCLE, true, {-7, -7, 14, 14}},
        {GRAPH_DOT_CIRCLE, false, {-4, -4, 8, 8}},
        {GRAPH_DOT_RECT, true, {-6, -6, 12, 12}},
        {GRAPH_DOT_RECT, false, {-3, -3, 6, 6}},
        {GRAPH_DOT_CROSS, true, {-5, -4, 10, 10}},
        {GRAPH_DOT_CROSS, false, {-3, -3, 7, 7}},
        {GRAPH_DOT_CROSS45, true, {-5, -5, 11, 11}},
        {GRAPH_DOT_CROSS45, false, {-3, -3, 7, 7}},
        {GRAPH_DOT_TRIA_UP, true, {-4, 1, 9, 8}},
        {GRAPH_DOT_TRIA_UP, false, {-3, 1, 7, 7}},
        {GRAPH_DOT_TRIA_DOWN, true, {-4, -8, 9, 8}},
        {GRAPH_DOT_TRIA_DOWN, false, {-3, -7, 7, 7}},
        {GRAPH_DOT_DIAMOND, true, {-4, -4, 9, 9}},
        {GRAPH_DOT_DIAMOND, false, {-3, -2, 7, 5}},
        {GRAPH_DOT_CROSSLINES, true, {-7, -7, 14, 14}},
        {GRAPH_DOT_CROSSLINES, false, {-4, -4, 8, 8}},
        {11, true, {}},
        {-1, false, {}},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(testing::Message() << "symbol " << r.symbol << (r.big ? " big" : " small"));
        TVLImageCanvas canvas(QSize(40, 40), clBlack);
        canvas.Pen.Color = RED;
        TVLPlotCore::PaintValueAtPos(canvas, 20, 20, RED, r.symbol, r.big);
        const QImage image = canvas.Image();
        QRect ink;
        for (int y = 0; y < 40; ++y)
            for (int x = 0; x < 40; ++x)
                if (image.pixel(x, y) == CURVE)
                    ink |= QRect(x - 20, y - 20, 1, 1);
        EXPECT_EQ(ink, r.ink);
    }
}

// On paper the pixel symbol is a filled circle; codes outside 1 to 10 print nothing.
TEST(VLPlot, PointSymbolsOnPaper)
{
    TVLRecordCanvas paper;
    paper.Pen.Color = RED;
    TVLPlotCore::PrintValueAtPos(paper, 100, 200, RED, GRAPH_DOT_PIXEL, false);
    ASSERT_EQ(paper.Rec.Ops.size(), 1);
    EXPECT_EQ(paper.Rec.Ops[0].Kind, TVLCanvasOp::opEllipse);
    EXPECT_EQ(paper.Rec.Ops[0].Box, (TRect{97, 197, 103, 203}));
    EXPECT_EQ(paper.Rec.Ops[0].Brush, (TVLBrush{RED, bsSolid}));
    paper.Rec.Clear();
    TVLPlotCore::PrintValueAtPos(paper, 100, 200, RED, GRAPH_DOT_TRIA_UP, true);
    const QList<TVLCanvasOp> lines = paper.Rec.OfKind(TVLCanvasOp::opLine);
    ASSERT_EQ(lines.size(), 3);
    EXPECT_EQ(lines[0].From, QPoint(100, 201));
    EXPECT_EQ(lines[0].To, QPoint(112, 224));
    for (int code : {0, 11, 255}) {
        paper.Rec.Clear();
        TVLPlotCore::PrintValueAtPos(paper, 100, 200, RED, code, true);
        EXPECT_TRUE(paper.Rec.Ops.isEmpty()) << code;
    }
}

// Values that are no values give no point: a 4-20 mA loop below 2 mA (the channel
// flags it; drawn as a number it would stand at the alias minimum less 25 %) and every
// word from 65520 on. Their neighbours get arrows, as at a value above the window.
TEST(VLPlot, NoValuesGiveNoPoint)
{
    {
        TPlotFixture f(3);
        TSensor& ai = f.Target.SEN[TPlotFixture::AI];
        ai.READ.ALIAS.dAliasMin = 0;
        ai.READ.ALIAS.dAliasMax = 80;
        TVLAxisYModel& a = *f.Axes[TPlotFixture::AI];
        a.fOUTPUT.Init(UNIT_ID_AMP_MA, MODE_ID_NONE, 0, 0, 0);
        a.SetOffset(-50);  // -20 (the alias minimum less 25 %) would be row 69
        a.iColor = 0xFF00FF;
        f.Plot.iActiveChn = TPlotFixture::AI;
        f.Write({At(10, 0, 0, 6000), At(20, 0, 0, 500), At(30, 0, 0, 6000)});
        const QImage image = f.Paint();
        const QRgb ink = Rgb(0xFF00FF);
        EXPECT_EQ(image.pixel(10, RowOf(90)), ink);
        EXPECT_EQ(image.pixel(30, RowOf(90)), ink);
        EXPECT_EQ(Count(image, ink, QRect(11, 0, 19, H)), 0);
        EXPECT_GT(Count(image, Rgb(GetGraphColor(TPlotFixture::AI))), 0);
    }
    for (quint16 word : {quint16(65520), quint16(65521), quint16(65535)}) {
        SCOPED_TRACE(word);
        TPlotFixture f;
        f.Axes[0]->SetOffset(65450);  // as a number 65521 would be row 28
        f.Write({At(10, 65460), At(20, word), At(30, 65460)});
        const QImage image = f.Paint();
        EXPECT_EQ(Count(image, CURVE, QRect(11, 0, 19, H)), 0);
        EXPECT_EQ(image.pixel(10, RowOf(10)), CURVE);
    }
}

// On the logarithmic scale the grid's decades stand where the records of those times
// are drawn (on the screen and on paper).
TEST(VLPlot, TheLogarithmicGridStandsWithTheRecords)
{
    TPlotFixture f;
    f.AxisX.LogX(true);
    f.Plot.LogX(true);
    f.AxisX.SetZoomIndexLG(3);  // 50 pixels a decade
    f.Axes[0]->bLines = false;
    f.Write({At(100, 20)});
    const QImage image = f.Paint();
    EXPECT_EQ(image.pixel(100, RowOf(20)), CURVE);
    for (int x : {50, 100, 150})
        EXPECT_EQ(image.pixel(x, 10), GRID) << x;
    // Not where the time axis's own margin would put them.
    for (int x : {25, 75})
        EXPECT_NE(image.pixel(x, 10), GRID) << x;
    TVLRecordCanvas paper;
    f.Plot.PrintGrid(paper, 300, 40, 600, 400, false);
    QList<int> columns;
    for (const TVLCanvasOp& op : paper.Rec.OfKind(TVLCanvasOp::opLine))
        if (op.From.x() == op.To.x() && op.From.y() == 40)
            columns.append(op.From.x());
    // Paper: 150 units a decade from the band's left edge.
    EXPECT_EQ(columns, (QList<int>{300, 450, 600, 750, 900}));
}

// A missing, unreadable or cut file leaves background and grid (and what the cut file
// holds) and writes a trace line; nothing escapes the paint.
TEST(VLPlot, AFileThatCannotBeReadLeavesTheGridAndATraceLine)
{
    {
        TPlotFixture f;
        f.Write({At(10, 40), At(20, 50)});
        ASSERT_EQ(VL_RemoveFile(f.Path), 0);
        EXPECT_TRUE(OnlyGrid(f.Paint()));
        EXPECT_EQ(f.Plot.LastPass.Error, ENOENT);
        EXPECT_EQ(f.TraceLines(), 1);
    }
    {
        TPlotFixture f;
        f.Write({At(10, 40), At(20, 50)});
        TVLFileFaultScope fault([](TVLFileOp op, const QString&) { return op == TVLFileOp::Read ? EIO : 0; });
        EXPECT_TRUE(OnlyGrid(f.Paint()));
        EXPECT_EQ(f.Plot.LastPass.Error, EIO);
        EXPECT_EQ(f.TraceLines(), 1);
    }
    {
        TPlotFixture f;
        f.Write({At(10, 40), At(20, 50), At(30, 60), At(40, 70)});
        // Cut inside the third record after the file was opened.
        QFile file(f.Path);
        ASSERT_TRUE(file.resize(2 * 10 + 4));
        const QImage image = f.Paint();
        EXPECT_EQ(image.pixel(10, RowOf(40)), CURVE);
        EXPECT_EQ(image.pixel(20, RowOf(50)), CURVE);
        EXPECT_EQ(Count(image, CURVE, QRect(21, 0, 30, H)), 0);
        EXPECT_EQ(f.TraceLines(), 1);
    }
}

// Sizes from the device file bound what is read: a record longer than twenty bytes is
// read whole, a 4-byte channel takes its value, a value place the record does not hold
// gives no value, and no more than 16 axes are drawn.
TEST(VLPlot, RecordSizesAndPlacesFromTheDeviceFile)
{
    {
        TPlotFixture f;
        // A fourth channel of 4 bytes and padding: 4 + 2 + 2 + 2 + 4 + 10 = 24 bytes.
        f.Target.InsertSenPrb(20, SENSOR_ID_TMP, UNIT_ID_TMP_C1000, 4, 4, 0, 0, 0, 0, 60000, 0, 60000, false);
        f.Target.SEN[3].bIsRec = true;
        f.Target.SEN[3].iValueOffset = 3;
        f.Target.READ.iRecSizeWithT = 24;
        f.Axes[1]->Sensor = &f.Target.SEN[3];
        f.Plot.bAllInOne = true;
        QByteArray bytes;
        for (quint32 t : {10u, 20u, 30u}) {
            QByteArray r(24, '\0');
            qToLittleEndian(T0 + t, r.data());
            qToLittleEndian(quint16(t + 10), r.data() + 4);
            qToLittleEndian(quint16(2000), r.data() + 8);
            qToLittleEndian(quint32(t + 40), r.data() + 10);
            bytes += r;
        }
        QFile file(f.Path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        file.close();
        f.File.SetPath(f.Path);
        f.File.Init(24);
        const QImage image = f.Paint();
        for (int t : {10, 20, 30}) {
            EXPECT_EQ(image.pixel(t, RowOf(t + 10)), CURVE) << t;
            EXPECT_EQ(image.pixel(t, RowOf(t + 40)), CURVE2) << t;
        }
    }
    {
        TPlotFixture f;
        f.Target.SEN[0].iValueOffset = 7;
        f.Write({At(10, 40), At(20, 50)});
        EXPECT_EQ(Count(f.Paint(), CURVE), 0);
    }
    {
        TPlotFixture f;
        for (int i = 2; i < 20; ++i) {
            auto a = std::make_unique<TVLAxisYModel>();
            a->Sensor = &f.Target.SEN[0];
            a->fOUTPUT.Init(UNIT_ID_TMP_C1000, 0, 0, 0, 0);
            a->SetSize(75, H);
            a->SetFactor(4);
            a->iColor = i == 19 ? 0x00FFFF : RED;
            a->bLines = true;
            a->iDotID = GRAPH_DOT_PIXEL;
            f.Plot.AxisYList.append(a.get());
            f.Axes.push_back(std::move(a));
        }
        f.Plot.bAllInOne = true;
        f.Write({At(10, 40), At(20, 50)});
        const QImage image = f.Paint();
        EXPECT_GT(Count(image, CURVE), 0);
        EXPECT_EQ(Count(image, Rgb(0x00FFFF)), 0);
    }
}

TEST(VLPlot, AWordTakenStraightFromTheRecordHasTheValueOfTheUnpackedRecord)
{
    TPlotFixture f(3);
    // One byte, two bytes, two bytes with the 4-20 mA adjustment, four bytes (never
    // taken straight): 4 + 1 + 2 + 2 + 4 = 13 bytes.
    f.Target.SEN[0].iSize = 1;
    f.Target.SEN[2].bAI420Adjust = true;
    f.Target.InsertSenPrb(20, SENSOR_ID_TMP, UNIT_ID_TMP_C1000, 4, 4, 0, 0, 0, 0, 60000, 0, 60000, false);
    f.Target.SEN[3].bIsRec = true;
    f.Target.SEN[3].iValueOffset = 3;
    f.Target.READ.iRecSizeWithT = 13;
    auto wide = std::make_unique<TVLAxisYModel>();
    wide->Sensor = &f.Target.SEN[3];
    wide->fOUTPUT.Init(UNIT_ID_TMP_C1000, 0, 0, 0, 0);
    f.Plot.AxisYList.append(wide.get());
    f.Axes.push_back(std::move(wide));
    f.Plot.BeginPass();

    const int offsets[] = {4, 5, 7};
    const int widths[] = {1, 2, 2};
    for (int i = 0; i < 4; ++i) {
        int offset = -1, width = -1;
        ASSERT_EQ(f.Plot.WordPlace(i, offset, width), i < 3) << i;
        if (i < 3) {
            EXPECT_EQ(offset, offsets[i]);
            EXPECT_EQ(width, widths[i]);
        }
    }
    int compared = 0;
    for (quint32 w : {0u, 1u, 200u, 255u, 2000u, 3276u, 4000u, 12000u, 20000u, 21000u, 65519u, 65520u, 65535u}) {
        uchar r[13] = {};
        qToLittleEndian(T0 + w, r);
        r[4] = uchar(w);
        qToLittleEndian(quint16(w), r + 5);
        qToLittleEndian(quint16(w), r + 7);
        qToLittleEndian(quint32(w), r + 9);
        f.Plot.Load(r);
        for (int i = 0; i < 3; ++i) {
            bool unpackedInvalid = false, wordInvalid = false;
            const double unpacked = f.Plot.Value(i, T0 + w, unpackedInvalid);
            const quint16 word = widths[i] == 1 ? r[offsets[i]] : qFromLittleEndian<quint16>(r + offsets[i]);
            const double straight = f.Plot.WordValue(i, word, wordInvalid);
            EXPECT_EQ(wordInvalid, unpackedInvalid) << "axis " << i << " word " << w;
            if (!unpackedInvalid) {
                EXPECT_EQ(straight, unpacked) << "axis " << i << " word " << w;
                ++compared;
            }
        }
    }
    EXPECT_GT(compared, 20);
}
