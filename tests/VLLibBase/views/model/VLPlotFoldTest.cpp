// Many records per pixel column: the folded picture has the same topmost and bottommost
// ink in every column as the picture of every record drawn on its own, for every kind
// of symbol and with or without lines; and the picture drawn from a kept envelope is
// the folded scan's pixel for pixel (values out of the window, no values, markers,
// thinning, a scrolled window, wide pens), drawn again without reading the file.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "VLPlotTestData.h"
#include "VLTestFileReads.h"
#include "VLTestImages.h"

using namespace vlplottest;

namespace {

// Zoom step 10: 720 seconds a pixel; a record every 10 seconds, 72 to a column. The
// curve wanders, leaves the window upwards and downwards now and then, has words
// without value and marker records between its records.
std::vector<Rec> DenseRecording(int count, bool clean = false)
{
    std::vector<Rec> recs;
    quint32 seed = 12345;
    auto noise = [&] {
        seed = seed * 1103515245u + 12345u;
        return int((seed >> 16) % 31) - 15;
    };
    for (int i = 0; i < count; ++i) {
        const quint32 t = quint32(i) * 10;
        int d0 = 60 + int(30 * std::sin(i / 500.0)) + noise();
        int d1 = 30 + int(20 * std::cos(i / 300.0)) + noise() / 3;
        if (i % 2000 > 1960)
            d0 += 150;  // above the window
        if (i % 3100 > 3070 && !clean)
            d0 = 2;  // below it on an axis from 10
        quint16 w0 = quint16(std::max(0, d0));
        if (i % 997 == 0 && !clean)
            w0 = 65535;  // no value
        quint32 time = T0 + t;
        if (i % 613 == 0)
            time |= 0x80000000u;  // a marker
        recs.push_back({time, {w0, quint16(d1), 2000}});
    }
    return recs;
}

void Dense(TPlotFixture& f, bool clean = false, int count = 15000)
{
    f.Write(DenseRecording(count, clean));
    f.AxisX.SetLast(T0 + quint32(count - 1) * 10);
    f.AxisX.SetZoomIndex(10);
    f.Axes[0]->SetOffset(10);
    // Curve and arrows in one colour: the ink of a column is all that was drawn there.
    f.Axes[0]->iColor = GetGraphColor(0);
    f.Axes[1]->iColor = GetGraphColor(1);
}

QImage Folded(TPlotFixture& f, bool fold, int envelope)
{
    f.Plot.FoldColumns = fold;
    f.Plot.EnvelopeThreshold = envelope;
    f.Plot.DropKept();
    return f.Paint();
}

}  // namespace

TEST(VLPlotFold, EveryColumnReachesAsFarAsWithEveryRecordDrawn)
{
    struct Row {
        int symbol;
        bool lines, big;
    };
    const Row rows[] = {
        {GRAPH_DOT_NONE, true, false},       {GRAPH_DOT_PIXEL, true, false},   {GRAPH_DOT_PIXEL, false, false},
        {GRAPH_DOT_DOT, true, true},         {GRAPH_DOT_CIRCLE, false, true},  {GRAPH_DOT_CROSS, true, false},
        {GRAPH_DOT_TRIA_DOWN, false, false}, {GRAPH_DOT_CROSSLINES, true, true},
    };
    TPlotFixture f;
    Dense(f, false, 8000);
    const QRgb ink = Rgb(GetGraphColor(0));
    for (const Row& r : rows) {
        SCOPED_TRACE(testing::Message() << "symbol " << r.symbol << (r.lines ? " lines" : "") << (r.big ? " big" : ""));
        f.Axes[0]->iDotID = r.symbol;
        f.Axes[0]->bLines = r.lines;
        f.Axes[0]->bBigSym = r.big;
        const QImage every = Folded(f, false, 0);
        const QImage folded = Folded(f, true, 0);
        EXPECT_GT(Count(every, ink), 1000);
        const auto a = Extents(folded, ink), b = Extents(every, ink);
        for (size_t x = 0; x < a.size(); ++x)
            EXPECT_EQ(a[x], b[x]) << "column " << x;
        if (r.symbol == GRAPH_DOT_CROSSLINES)
            VLTest_SaveArtefact(folded, QStringLiteral("plot/dense_folded"));
    }
}

TEST(VLPlotFold, TheEnvelopeDrawsTheFoldedScanWithoutReadingTheFile)
{
    struct Row {
        const char* name;
        bool clean;  // every point has a value inside the window: no column is read again
        bool allInOne, zip;
        quint32 offset;  // seconds, a whole grid step
        double factor;   // the first channel's value per mark
        int lineID;
    };
    const Row rows[] = {
        {"inside the window", true, true, false, 0, 16, 0},
        {"thinned", true, true, true, 0, 16, 0},
        {"scrolled", true, false, false, 20 * 3600, 16, 0},
        {"no values and out of the window", false, true, false, 0, 8, 0},
        {"wide pen", false, false, false, 0, 8, 1},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        TPlotFixture f;
        Dense(f, r.clean);
        f.Plot.bAllInOne = r.allInOne;
        f.Plot.UseZIP = r.zip;
        f.AxisX.SetOffset(r.offset);
        f.Axes[0]->SetFactor(r.factor);
        // Clean values stay clear of the edges, where symbols are cut; the others leave
        // the window now and then.
        f.Axes[0]->SetOffset(r.clean ? -30 : 0);
        f.Axes[1]->SetOffset(-30);
        f.Axes[0]->iLineID = r.lineID;
        f.Axes[0]->iDotID = GRAPH_DOT_CIRCLE;
        const QImage scan = Folded(f, true, 0);
        EXPECT_FALSE(f.Plot.LastPass.FromEnvelope);
        const QImage first = Folded(f, true, 8);
        EXPECT_EQ(first, scan);
        if (r.clean) {
            // Every word has a value: the first picture at the step is one pass keeping
            // words alone, drawn from the envelope it leaves (the few columns with a
            // point above the window read again).
            EXPECT_TRUE(f.Plot.LastPass.BuiltEnvelope);
            EXPECT_TRUE(f.Plot.LastPass.FromEnvelope);
            EXPECT_GE(f.Plot.LastPass.RecordsRead, 15000);
            EXPECT_LT(f.Plot.LastPass.RecordsRead, 15000 + 15000 / 4);
        } else {
            // Words without value: the first picture is one plain pass; the second is
            // drawn by the pass that gathers the envelope, the file read once.
            EXPECT_FALSE(f.Plot.LastPass.FromEnvelope);
            EXPECT_FALSE(f.Plot.LastPass.BuiltEnvelope);
            TVLTestFileReads builtReads;
            const QImage built = f.Paint();
            EXPECT_FALSE(f.Plot.LastPass.FromEnvelope);
            EXPECT_TRUE(f.Plot.LastPass.BuiltEnvelope);
            EXPECT_EQ(builtReads.TotalOpens(), 1);
            EXPECT_EQ(f.Plot.LastPass.RecordsRead, 15000);
            EXPECT_EQ(built, scan);
        }
        TVLTestFileReads reads;
        const QImage again = f.Paint();
        EXPECT_TRUE(f.Plot.LastPass.FromEnvelope);
        EXPECT_FALSE(f.Plot.LastPass.BuiltEnvelope);
        EXPECT_EQ(again, scan);
        if (r.clean) {
            EXPECT_EQ(reads.TotalOpens(), 0);
            EXPECT_EQ(reads.TotalReads(), 0);
        } else {
            // Only the columns that need their records, each read at once.
            EXPECT_EQ(reads.TotalOpens(), 1);
            EXPECT_GT(f.Plot.LastPass.RecordsRead, 0);
            EXPECT_LT(f.Plot.LastPass.RecordsRead, 15000 / 4);
        }
    }
}

// The first picture's pass read in pieces side by side gives the picture one pass
// gives: markers just before a piece, a column split between pieces, a clock set back
// just before a piece (the pieces' start is wrong there: the file is read again in one
// piece) and a word without value in the last piece only (the plain pass draws).
TEST(VLPlotFold, TheFirstPictureReadInPiecesIsTheOnePassGives)
{
    struct Row {
        const char* name;
        int setBack;   // records before the second piece and in it whose clock runs behind
        bool noValue;  // a word without value in the last piece
        bool built;
    };
    const Row rows[] = {
        {"in order", 0, false, true},
        {"clock set back before a piece", 4, false, true},
        {"no value in the last piece", 0, true, false},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        std::vector<Rec> recs = DenseRecording(15000, true);
        // Five pieces start at records 0, 3000, 6000, 9000 and 12000.
        recs[2999].Time |= 0x80000000u;
        recs[2998].Time |= 0x80000000u;
        for (int i = 0; i < r.setBack; ++i) {
            recs[size_t(2994 + i)].Time = T0 + quint32(i) * 10;
            recs[size_t(3000 + i)].Time = T0 + 100 + quint32(i) * 10;
        }
        if (r.noValue)
            recs[14000].Words[0] = 65535;
        TPlotFixture f;
        f.Write(recs);
        f.AxisX.SetLast(T0 + 149990);
        f.AxisX.SetZoomIndex(10);
        f.Axes[0]->SetOffset(-30);
        f.Axes[0]->SetFactor(16);
        f.Axes[1]->SetOffset(-30);
        f.Axes[0]->iColor = GetGraphColor(0);
        f.Axes[0]->iDotID = GRAPH_DOT_CROSSLINES;
        f.Axes[0]->bBigSym = true;
        const QImage scan = Folded(f, true, 0);
        f.Plot.FirstPassPieces = 5;
        TVLTestFileReads reads;
        const QImage pieced = Folded(f, true, 8);
        EXPECT_EQ(f.Plot.LastPass.BuiltEnvelope, r.built);
        EXPECT_EQ(f.Plot.LastPass.FromEnvelope, r.built);
        EXPECT_GE(reads.TotalOpens(), 5);
        EXPECT_GE(f.Plot.LastPass.RecordsRead, 15000);
        EXPECT_EQ(pieced, scan);
        // Drawn again from what the pieces left: the same picture without reading.
        if (r.built) {
            reads.Reset();
            EXPECT_EQ(f.Paint(), scan);
            EXPECT_EQ(reads.TotalReads(), 0);
        }
    }
}

TEST(VLPlotFold, AnEnvelopeFollowsTheFileAndTheChannel)
{
    TPlotFixture f;
    Dense(f, true);
    f.Axes[0]->iDotID = GRAPH_DOT_PIXEL;
    // Every value inside the window and clear of its edges: no column is read again.
    f.Axes[0]->SetFactor(16);
    f.Axes[0]->SetOffset(-30);
    f.Plot.EnvelopeThreshold = 8;
    // The first picture at the step gathers the envelope from the words alone.
    f.Paint();
    EXPECT_TRUE(f.Plot.LastPass.BuiltEnvelope);
    {
        TVLTestFileReads reads;
        f.Paint();
        EXPECT_EQ(reads.TotalReads(), 0);
        EXPECT_EQ(reads.TotalOpens(), 0);
    }
    // Another channel active: its values are gathered once.
    f.Plot.iActiveChn = 1;
    f.Paint();
    EXPECT_TRUE(f.Plot.LastPass.BuiltEnvelope);
    f.Paint();
    EXPECT_FALSE(f.Plot.LastPass.BuiltEnvelope);
    // A merge replaces the file: the next picture reads the new one.
    std::vector<Rec> recs = DenseRecording(15000, true);
    for (Rec& r : recs)
        r.Words[1] = 5;
    f.Write(recs);
    const QImage image = f.Paint();
    EXPECT_TRUE(f.Plot.LastPass.BuiltEnvelope);
    EXPECT_EQ(Extents(image, Rgb(GetGraphColor(1)))[100], std::make_pair(RowOf(5), RowOf(5)));
    // The envelope of the new file shows the new values too.
    EXPECT_EQ(f.Paint(), image);
}

TEST(VLPlotFold, TheFirstPictureFromWordsAloneIsTheFoldedScan)
{
    // Curves that run along both edges of the picture, where symbols are cut and every
    // row of a column counts, inside the window throughout.
    struct Row {
        const char* name;
        int symbol;
        bool big, inverse, zip;
        int lineID;
    };
    const Row rows[] = {
        {"dots", GRAPH_DOT_DOT, false, false, false, 0},
        {"big crosses, inverted axis", GRAPH_DOT_CROSSLINES, true, true, false, 0},
        {"triangles, thinned", GRAPH_DOT_TRIA_DOWN, false, false, true, 0},
        {"circles, wide pen", GRAPH_DOT_CIRCLE, true, false, false, 2},
    };
    std::vector<Rec> recs;
    quint32 seed = 777;
    for (int i = 0; i < 15000; ++i) {
        seed = seed * 1103515245u + 12345u;
        const int noise = int((seed >> 16) % 9) - 4;
        const int d0 = std::clamp(50 + int(47 * std::sin(i / 400.0)) + noise, 0, 99);
        const int d1 = std::clamp(50 - int(47 * std::cos(i / 250.0)) + noise, 0, 99);
        recs.push_back({T0 + quint32(i) * 10, {quint16(d0), quint16(d1), 2000}});
    }
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        TPlotFixture f;
        f.Write(recs);
        f.AxisX.SetLast(T0 + 149990);
        f.AxisX.SetZoomIndex(10);
        f.Plot.bAllInOne = true;
        f.Plot.UseZIP = r.zip;
        for (int c = 0; c < 2; ++c) {
            f.Axes[size_t(c)]->iColor = GetGraphColor(c);
            f.Axes[size_t(c)]->iDotID = r.symbol;
            f.Axes[size_t(c)]->bBigSym = r.big;
            f.Axes[size_t(c)]->iLineID = r.lineID;
        }
        // Inverted, the axis shows its values from the top down: 0 to 99 on the rows.
        f.Axes[1]->SetInverse(r.inverse);
        f.Axes[1]->SetOffset(r.inverse ? 99 : 0);
        const QImage scan = Folded(f, true, 0);
        TVLTestFileReads reads;
        const QImage first = Folded(f, true, 8);
        EXPECT_TRUE(f.Plot.LastPass.BuiltEnvelope);
        EXPECT_TRUE(f.Plot.LastPass.FromEnvelope);
        // One pass over the file, no column read again.
        EXPECT_EQ(reads.TotalOpens(), 1);
        EXPECT_EQ(f.Plot.LastPass.RecordsRead, 15000);
        EXPECT_EQ(first, scan);
        if (r.symbol == GRAPH_DOT_CROSSLINES)
            VLTest_SaveArtefact(first, QStringLiteral("plot/dense_words_first"));
    }
    // A file that ends in part of a record is drawn, and reported, as the plain pass
    // does it (the recording ends inside the window).
    TPlotFixture f;
    recs.resize(14000);
    f.Write(recs);
    f.AxisX.SetLast(T0 + 139990);
    f.AxisX.SetZoomIndex(10);
    const QImage scan = Folded(f, true, 0);
    const int traced = f.TraceLines();
    QFile file(f.Path);
    ASSERT_TRUE(file.open(QIODevice::Append));
    file.write("\x01\x02\x03", 3);
    file.close();
    EXPECT_EQ(Folded(f, true, 8), scan);
    EXPECT_FALSE(f.Plot.LastPass.FromEnvelope);
    EXPECT_EQ(f.Plot.LastPass.Error, VL_IOERR_READ);
    EXPECT_EQ(f.TraceLines(), traced + 1);
}
