// The plot of the multi-channel logger graph over a logger's data file: the same curve
// as the probe family's plot draws, a digital input's bit, value offsets and record
// sizes the file cannot hold, a file that cannot be read, the live value, and the
// drawing order of the channels.
#include <gtest/gtest.h>

#include <cmath>

#include "VLPlotTestData.h"
#include "VLPlotWDLTestData.h"

using namespace vlplotwdltest;
using vlplottest::BLUE;
using vlplottest::Count;
using vlplottest::GREEN;
using vlplottest::RED;
using vlplottest::Rgb;
using vlplottest::T0;

namespace {

constexpr int PW = vlplottest::W;
constexpr int PH = vlplottest::H;

// The logger's plot, set up as the probe family's plot test sets up its plot: the time
// axis at one pixel a second, value axes of one word per row.
class TPlotWDLFixture {
public:
    enum Axis { TMP, DI20, LVL };

    TPlotWDLFixture()
    {
        MakeLogger(Target);
        Path = Dir.filePath(QStringLiteral("D0000815.WDL"));
        Trace.Directory = Dir.path();
        Trace.FileName = QStringLiteral("trace.txt");
        Trace.TraceLevel = 1;
        File.SetTrace(&Trace);
        AxisX.Target = &Target;
        AxisX.SetSize(PW + 84, 42);
        AxisX.SetLeftX(75);
        AxisX.SetFirst(T0);
        AxisX.SetLast(T0 + 100000);
        AxisX.SetZoomIndex(2);
        const TSenWDL* channels[] = {&Target.PB[0].SEN[0], &Target.DI[20], &Target.PB[0].SEN[1]};
        const int units[] = {UNIT_ID_TMP_C1000, 0, UNIT_ID_LVL_MM};
        const TColor colours[] = {RED, GREEN, BLUE};
        for (int i = 0; i < 3; ++i) {
            auto a = std::make_unique<TVLAxisYModel_WDLV2>();
            Bind(*a, *channels[i], units[i]);
            a->SetSize(75, PH);
            a->SetOffset(0);
            a->SetFactor(i == DI20 ? 50 : 4);
            a->iColor = colours[i];
            a->iDotID = GRAPH_DOT_PIXEL;
            a->bLines = true;
            Axes.push_back(std::move(a));
        }
        Plot.Target = &Target;
        Plot.FileDTA = &File;
        for (auto& a : Axes)
            Plot.AxisYList.append(a.get());
        Plot.AxisX = &AxisX;
        Plot.First = T0;
        Plot.bEnabled = true;
        Plot.bIsBlackBG = true;
        Plot.SetSize(PW, PH);
    }

    void Write(const std::vector<Rec>& recs)
    {
        WriteFile(Path, Bytes(recs, Target.READ.iRecSizeWithT));
        File.SetPath(Path);
        File.Init(Target.READ.iRecSizeWithT);
    }

    QImage Paint() { return vlplottest::PaintPlot(Plot); }
    int TraceLines() const { return vlplottest::TraceLines(Trace); }

    QTemporaryDir Dir;
    QString Path;
    TVLTarget_WDLV2 Target;
    TVLTrace Trace;
    TVLFileDTA File;
    TVLAxisXModel_WDLV2 AxisX;
    std::vector<std::unique_ptr<TVLAxisYModel_WDLV2>> Axes;
    TVLPlotModelWDL Plot;
};

// A curve with what the scan has to deal with: a marker record, no-value words, points
// above and below the window, a gap and records before and right of the window.
std::vector<quint16> Curve()
{
    std::vector<quint16> d;
    for (int i = 0; i < 120; ++i) {
        int v = int(50 + 45 * std::sin(i / 6.0));
        if (i % 29 == 7)
            v = 160;  // above the window
        if (i % 31 == 11)
            v = ERR_VALUE;
        if (i == 40)
            v = 65530;
        d.push_back(quint16(v));
    }
    return d;
}

quint32 TimeOf(int i)
{
    const quint32 t = T0 + quint32(3 * i + (i > 60 ? 40 : 0));
    return i == 20 ? t | 0x80000000u : t;
}

}  // namespace

// The same channel values through the probe family's records and through the logger's
// give the same picture, pixel for pixel, in every view.
TEST(VLPlotWDL, TheSameCurveDrawsTheSamePixelsAsTheProbeFamilysPlot)
{
    const std::vector<quint16> curve = Curve();
    vlplottest::TPlotFixture q(1);
    TPlotWDLFixture w;
    w.Plot.AxisYList = {w.Axes[TPlotWDLFixture::TMP].get()};
    std::vector<vlplottest::Rec> qr;
    std::vector<Rec> wr;
    for (int i = 0; i < int(curve.size()); ++i) {
        qr.push_back({TimeOf(i), {curve[size_t(i)]}});
        wr.push_back({TimeOf(i), {0, 0, 12000, curve[size_t(i)], 0}});
    }
    q.Write(qr);
    w.Write(wr);
    struct View {
        const char* name;
        quint32 offset;
        bool zip;
        int dot;
    };
    const View views[] = {
        {"from the start", 0, false, GRAPH_DOT_PIXEL},
        {"records left of the window", 60, false, GRAPH_DOT_CIRCLE},
        {"thinned", 30, true, GRAPH_DOT_TRIA_UP},
        {"every record left of the window", 5000, false, GRAPH_DOT_DOT},
    };
    for (const View& v : views) {
        SCOPED_TRACE(v.name);
        for (TVLAxisXBase* x : {static_cast<TVLAxisXBase*>(&q.AxisX), static_cast<TVLAxisXBase*>(&w.AxisX)})
            x->SetOffset(v.offset);
        q.Plot.UseZIP = w.Plot.UseZIP = v.zip;
        q.Axes[0]->iDotID = w.Axes[0]->iDotID = v.dot;
        const QImage a = q.Paint();
        const QImage b = w.Paint();
        // Records all left of the window leave the grid alone.
        if (v.offset > 1000)
            EXPECT_EQ(Count(b, Rgb(RED)), 0);
        else
            EXPECT_GT(Count(b, Rgb(RED)), 100);
        EXPECT_TRUE(a == b);
        EXPECT_EQ(w.Plot.LastPass.Error, 0);
    }
}

// Input 20 is bit 4 of the second input word: drawn at 1000 (row 19) exactly where that
// bit is set, else at 0 (the bottom row).
TEST(VLPlotWDL, DigitalInput20IsDrawnAt1000ExactlyWhenBit4OfTheSecondWordIsSet)
{
    TPlotWDLFixture f;
    f.Plot.AxisYList = {f.Axes[TPlotWDLFixture::DI20].get()};
    f.Axes[TPlotWDLFixture::DI20]->bLines = false;
    const quint16 words[] = {0x0010, 0x0000, 0xFFEF, 0xFFFF, 0x0011, 0x000F, 0x1000, 0xFFF0};
    std::vector<Rec> recs;
    for (int k = 0; k < 8; ++k)
        recs.push_back({T0 + quint32(20 * k), {0x0010, words[k], 0, 0, 0}});
    f.Write(recs);
    const QImage image = f.Paint();
    const QRgb ink = Rgb(GREEN);
    for (int k = 0; k < 8; ++k) {
        const bool set = words[k] & 0x0010;
        EXPECT_EQ(image.pixel(20 * k, 19) == ink, set) << k;
        EXPECT_EQ(image.pixel(20 * k, 99) == ink, !set) << k;
    }
    EXPECT_EQ(Count(image, ink), 8);

    // The logger's current values place it the same way.
    TValueRecWDLPacked live;
    live.Time = T0 + 40;
    live.Value[1] = 0x0010;
    TPlotRecWDL pos;
    f.Plot.DigToWin(live, pos);
    EXPECT_EQ(pos.Time, 40);
    EXPECT_EQ(pos.Value[0], 19);
    live.Value[1] = 0xFFEF;
    f.Plot.DigToWin(live, pos);
    EXPECT_EQ(pos.Value[0], 99);
}

// A value offset past the words of a stored record gives that channel no value; the
// others are drawn.
TEST(VLPlotWDL, AValueOffsetBeyondTheRecordGivesNoValue)
{
    TPlotWDLFixture f;
    std::vector<Rec> recs;
    for (int i = 0; i < 50; ++i)
        recs.push_back({T0 + quint32(i), {0x0008, 0x0010, 12000, quint16(30 + i), quint16(60)}});
    f.Write(recs);
    f.Plot.bAllInOne = true;
    EXPECT_GT(Count(f.Paint(), Rgb(BLUE)), 40);
    TSenWDL& lvl = f.Target.PB[0].SEN[1];
    for (int k : {5, 6, 127}) {
        lvl.ValueOffset = TPackedValueIdx(k);
        f.Plot.DropKept();
        const QImage image = f.Paint();
        EXPECT_EQ(Count(image, Rgb(BLUE)), 0) << k;
        EXPECT_GT(Count(image, Rgb(RED)), 40) << k;
    }
}

// A logger model whose records cannot be drawn (none, or longer than any logger's)
// reads nothing; a file that cannot be read leaves background and grid and a trace.
TEST(VLPlotWDL, RecordSizesAndFilesThatCannotBeRead)
{
    TPlotWDLFixture f;
    std::vector<Rec> recs;
    for (int i = 0; i < 50; ++i)
        recs.push_back({T0 + quint32(i), {0, 0, 0, quint16(30 + i), 0}});
    f.Write(recs);
    EXPECT_GT(Count(f.Paint(), Rgb(RED)), 40);
    for (int size : {0, 261, 300, -4}) {
        f.Target.READ.iRecSizeWithT = size;
        EXPECT_EQ(f.Plot.RecordSize(), 0) << size;
        const QImage image = f.Paint();
        EXPECT_EQ(Count(image, Rgb(RED)), 0) << size;
        EXPECT_EQ(f.Plot.LastPass.RecordsRead, 0) << size;
    }
    f.Target.READ.iRecSizeWithT = 260;
    EXPECT_EQ(f.Plot.RecordSize(), 260);
    EXPECT_TRUE(TVLPlotModelWDL::IsRecordSizeOk(260));
    EXPECT_FALSE(TVLPlotModelWDL::IsRecordSizeOk(261));

    f.Target.READ.iRecSizeWithT = RS;
    const int before = f.TraceLines();
    ASSERT_TRUE(QFile::remove(f.Path));
    const QImage image = f.Paint();
    EXPECT_EQ(Count(image, Rgb(RED)), 0);
    EXPECT_NE(f.Plot.LastPass.Error, 0);
    EXPECT_GT(f.TraceLines(), before);
}

// The live value is a filled dot whatever symbol the channel draws, and only inside the
// window.
TEST(VLPlotWDL, TheLiveValueDrawsAFilledDot)
{
    TPlotWDLFixture f;
    f.Plot.AxisYList = {f.Axes[TPlotWDLFixture::TMP].get()};
    f.Axes[0]->iDotID = GRAPH_DOT_CROSS;
    TValueRecWDLPacked live;
    live.Time = T0 + 50;
    live.Value[3] = 40;
    TVLImageCanvas drawn(QSize(PW, PH), clWhite), dot(QSize(PW, PH), clWhite);
    f.Plot.PaintSingleValue(drawn, live);
    dot.Pen = TVLPen{RED, 1, psSolid, pmCopy};
    TVLPlotCore::PaintValueAtPos(dot, 50, PH - 1 - 40, RED, GRAPH_DOT_DOT, false);
    EXPECT_GT(Count(drawn.Image(), Rgb(RED)), 4);
    EXPECT_TRUE(drawn.Image() == dot.Image());
    // Without a logger model nothing is drawn.
    f.Plot.Target = nullptr;
    TVLImageCanvas none(QSize(PW, PH), clWhite);
    f.Plot.PaintSingleValue(none, live);
    EXPECT_EQ(Count(none.Image(), Rgb(RED)), 0);
}

// Two channels on the same rows: only the active one without all-in-one; with it, the
// active one on top of the other.
TEST(VLPlotWDL, TheActiveChannelIsDrawnAloneOrLast)
{
    TPlotWDLFixture f;
    f.Plot.AxisYList = {f.Axes[TPlotWDLFixture::TMP].get(), f.Axes[TPlotWDLFixture::LVL].get()};
    std::vector<Rec> recs;
    for (int i = 0; i < 60; ++i)
        recs.push_back({T0 + quint32(i), {0, 0, 0, quint16(20 + i), quint16(20 + i)}});
    f.Write(recs);
    struct Row {
        bool allInOne;
        int active;
        bool red, blue;
    };
    const Row rows[] = {{false, 0, true, false}, {false, 1, false, true}, {true, 0, true, false}, {true, 1, false, true}};
    for (const Row& r : rows) {
        f.Plot.bAllInOne = r.allInOne;
        f.Plot.iActiveChn = r.active;
        const QImage image = f.Paint();
        EXPECT_EQ(Count(image, Rgb(RED)) > 0, r.red) << r.allInOne << r.active;
        EXPECT_EQ(Count(image, Rgb(BLUE)) > 0, r.blue) << r.allInOne << r.active;
    }
}
