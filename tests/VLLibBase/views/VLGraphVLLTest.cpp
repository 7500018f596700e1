// The probe-family graph control on a form: its layout, the zoom box driven by mouse
// events (and read nothing while it is dragged), the scroll bars, the commands' limits,
// the active channel, the background, the live value, pictures of what a hydrologist
// sees, and the printed page read back from the PDF.
#include <gtest/gtest.h>

#include <QApplication>
#include <QMouseEvent>
#include <QScrollBar>

#include "VLFileIO.h"
#include "VLGraphTestData.h"
#include "VLGraphTestInput.h"
#include "VLPrinter.h"
#include "VLPrinterImage.h"
#include "VLPrinterPdf.h"
#include "VLString.h"
#include "VLTestFileReads.h"
#include "VLTestImages.h"
#include "VLTestPdf.h"
#include "VLTestPrint.h"

using namespace vlgraphtest;
using namespace vlgraphinput;


TEST(VLGraphVLL, TheLayoutOfA500By300Control)
{
    TGraphFixture f(2880, 60, 500, 300);
    TVLGraphVLL& g = f.Graph;
    EXPECT_EQ(g.ScrollX->geometry(), QRect(0, 284, 500, 16));
    EXPECT_EQ(g.ScrollY->geometry(), QRect(484, 0, 16, 284));
    EXPECT_EQ(g.AxisX->geometry(), QRect(0, 242, 484, 42));
    EXPECT_EQ(g.Plot->geometry(), QRect(75, 0, 408, 242));
    for (int i = 0; i < g.AxisCount(); ++i) {
        EXPECT_EQ(g.AxisYView(i).geometry(), QRect(0, 0, 75, 242)) << i;
        EXPECT_EQ(g.AxisY(i).Height(), 242) << i;
        EXPECT_EQ(g.AxisYView(i).isVisible(), i == 0) << i;
    }
    EXPECT_EQ(g.AxisX->Model().Width(), 484);
    EXPECT_EQ(g.Plot->Model().Width(), 408);
    EXPECT_EQ(g.Plot->Model().Height(), 242);
}

TEST(VLGraphVLL, WhatAHydrologistSees)
{
    struct Row {
        const char* name;
        void (*set)(TVLGraphVLL&);
    };
    const Row rows[] = {
        {"graph_level", [](TVLGraphVLL&) {}},
        {"graph_all_in_one", [](TVLGraphVLL& g) { g.SetAllInOneMode(); }},
        {"graph_black_temperature",
         [](TVLGraphVLL& g) {
             g.InvertBG();
             g.SetSenAsActive(TGraphFixture::TMP, true);
         }},
        {"graph_zoomed_log", [](TVLGraphVLL& g) { g.LogXOnOff(); }},
        {"graph_zoomed_in",
         [](TVLGraphVLL& g) {
             g.ZoomInX();
             g.ZoomInX();
             g.ZoomInY();
         }},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        TGraphFixture f;
        r.set(f.Graph);
        const QImage image = VLTest_Render(f.Graph);
        VLTest_SaveArtefact(image, QString::fromLatin1(r.name));
        // Curve ink in the plot.
        const QImage plot = f.Graph.Plot->Picture();
        EXPECT_GT(Count(plot, qRgb(0, 0, 255)) + Count(plot, qRgb(255, 0, 0)), 100);
    }
}

// A box of 5 pixels either way only saves the view; 6 both ways zooms; a box begun
// with Shift or Ctrl held, or on the logarithmic scale, does nothing at all.
TEST(VLGraphVLL, TheZoomBox)
{
    {
        TGraphFixture f;
        TVLGraphVLL& g = f.Graph;
        g.ScrollRight();  // a view that no command saved
        const TView before = ViewOf(g);
        Drag(g, QPoint(100, 100), QPoint(105, 160));
        EXPECT_FALSE(g.Plot->HasZoomBox());
        EXPECT_EQ(ViewOf(g), before);
        // Saved: going back returns to it, not to the view before zooming to all.
        g.Restore();
        EXPECT_EQ(ViewOf(g), before);
    }
    {
        TGraphFixture f;
        TVLGraphVLL& g = f.Graph;
        const TView before = ViewOf(g);
        const quint32 left = g.AxisX->Model().WinToTime(100);
        Drag(g, QPoint(106, 150), QPoint(100, 144));
        const TView after = ViewOf(g);
        EXPECT_LT(after.xIndex, before.xIndex);
        EXPECT_LT(after.yIndex, before.yIndex);
        EXPECT_EQ(after.xOffset, left / quint32(g.AxisX->Model().GetGridStep()) * quint32(g.AxisX->Model().GetGridStep()));
        EXPECT_EQ(g.ScrollX->value(), g.AxisX->Model().ScrollBarPos());
        EXPECT_EQ(g.ScrollX->maximum(), g.AxisX->Model().ScrollBarMax());
        g.Restore();
        EXPECT_EQ(ViewOf(g), before);
    }
    for (Qt::KeyboardModifiers keys : {Qt::KeyboardModifiers(Qt::ShiftModifier), Qt::KeyboardModifiers(Qt::ControlModifier)}) {
        TGraphFixture f;
        TVLGraphVLL& g = f.Graph;
        const TView before = ViewOf(g);
        Mouse(*g.Plot, QEvent::MouseButtonPress, QPoint(50, 50), Qt::LeftButton, Qt::LeftButton, keys);
        EXPECT_FALSE(g.Plot->HasZoomBox());
        Mouse(*g.Plot, QEvent::MouseMove, QPoint(150, 150), Qt::NoButton, Qt::LeftButton, keys);
        Mouse(*g.Plot, QEvent::MouseButtonRelease, QPoint(150, 150), Qt::LeftButton, Qt::NoButton);
        EXPECT_EQ(ViewOf(g), before);
    }
    {
        TGraphFixture f;
        TVLGraphVLL& g = f.Graph;
        g.LogXOnOff();
        const TView before = ViewOf(g);
        Drag(g, QPoint(50, 50), QPoint(150, 150));
        EXPECT_EQ(ViewOf(g), before);
        EXPECT_FALSE(g.Plot->HasZoomBox());
    }
}

// Dragging the box paints it over the kept picture: the file is not read and the plot
// not drawn anew.
TEST(VLGraphVLL, DraggingTheBoxReadsNothing)
{
    TGraphFixture f;
    TVLGraphVLL& g = f.Graph;
    const QImage before = g.Plot->Picture();
    const int renders = g.Plot->Renders();
    TVLTestFileReads reads;
    Mouse(*g.Plot, QEvent::MouseButtonPress, QPoint(40, 30), Qt::LeftButton, Qt::LeftButton);
    for (int i = 1; i <= 20; ++i) {
        Mouse(*g.Plot, QEvent::MouseMove, QPoint(40 + 10 * i, 30 + 5 * i), Qt::NoButton, Qt::LeftButton);
        const QImage shown = VLTest_Render(*g.Plot);
        EXPECT_NE(shown, before);
    }
    EXPECT_TRUE(g.Plot->HasZoomBox());
    EXPECT_EQ(reads.TotalReads(), 0);
    EXPECT_EQ(reads.TotalOpens(), 0);
    EXPECT_EQ(g.Plot->Renders(), renders);
    VLTest_SaveArtefact(VLTest_Render(g), QStringLiteral("graph_zoom_box"));
    // The readout at the mouse is painted over the picture too.
    Mouse(*g.Plot, QEvent::MouseButtonRelease, QPoint(40, 31), Qt::LeftButton, Qt::NoButton);
    Mouse(*g.Plot, QEvent::MouseMove, QPoint(200, 100), Qt::NoButton, Qt::NoButton);
    EXPECT_FALSE(g.Plot->Readout().isEmpty());
    VLTest_Render(*g.Plot);
    EXPECT_EQ(reads.TotalReads(), 0);
    VLTest_SaveArtefact(VLTest_Render(g), QStringLiteral("graph_readout"));
}

TEST(VLGraphVLL, TheScrollBarsFollowTheView)
{
    TGraphFixture f;
    TVLGraphVLL& g = f.Graph;
    TVLAxisXModel& x = g.AxisX->Model();
    g.ZoomInX();
    g.ZoomInX();
    EXPECT_EQ(g.ScrollX->maximum(), x.ScrollBarMax());
    g.ScrollRightFast();
    EXPECT_EQ(g.ScrollX->value(), x.ScrollBarPos());
    // The bar's end of scroll moves the axis to that many grid steps; a click on the
    // bar's arrow ends one.
    g.ScrollEventX(scEndScroll, 7);
    EXPECT_EQ(x.Offset(), quint32(7 * x.GetGridStep()));
    g.ScrollX->setValue(7);
    g.ScrollX->triggerAction(QAbstractSlider::SliderSingleStepAdd);
    EXPECT_EQ(x.Offset(), quint32(8 * x.GetGridStep()));
    // The vertical bar counts marks from the top of the range on a normal axis.
    {
        TVLAxisYModel& level = g.AxisY(0);
        const int before = g.ScrollY->value();
        g.ScrollY->triggerAction(QAbstractSlider::SliderSingleStepSub);
        EXPECT_EQ(g.ScrollY->value(), before - 1);
        EXPECT_EQ(level.GetScrollPos(), before - 1);
    }
    // Zooming keeps the relative place.
    g.ScrollEventX(scEndScroll, g.ScrollX->maximum() / 2);
    g.ScrollX->setValue(g.ScrollX->maximum() / 2);
    g.ZoomOutX();
    EXPECT_NEAR(double(g.ScrollX->value()) / g.ScrollX->maximum(), 0.5, 0.05);
    // To the end: the last record comes into the window; again does nothing.
    g.ScrollHomeX();
    g.ScrollEndX();
    bool visible;
    EXPECT_GE(x.TimeToWin(f.Last - f.First, visible), 0);
    EXPECT_TRUE(visible);
    const quint32 offset = x.Offset();
    g.ScrollEndX();
    EXPECT_EQ(x.Offset(), offset);
    // Past the end, or on the logarithmic scale, nothing moves and nothing hangs.
    x.SetOffset(f.Last - f.First + 100000);
    g.ScrollEndX();
    EXPECT_EQ(x.Offset(), f.Last - f.First + 100000);
    g.LogXOnOff();
    g.ScrollEndX();
    EXPECT_EQ(x.Offset(), f.Last - f.First + 100000);
    // The value axis: its largest value into the window.
    g.LogXOnOff();
    TVLAxisYBase& a = *g.ActiveAxis();
    a.SetOffset(a.MaxValue + 100 * a.Factor());
    g.ScrollEndY();
    a.SetOffset(a.MaxValue - 1000 * a.Factor());
    g.ScrollEndY();
    bool lower, higher;
    a.ValueToWin(a.MaxValue, lower, higher);
    EXPECT_FALSE(lower || higher);
    EXPECT_EQ(g.ScrollY->maximum(), a.iScrollMax);
    EXPECT_EQ(g.ScrollY->value(), std::clamp(a.iScrollPos, 0, a.iScrollMax));
}

TEST(VLGraphVLL, ASpanShorterThanAGridStepHasABarOfOne)
{
    TGraphFixture f(1);
    TVLGraphVLL& g = f.Graph;
    for (void (TVLGraphBase::*zoom)() : {&TVLGraphBase::ZoomInX, &TVLGraphBase::ZoomOutX, &TVLGraphBase::ZoomAllX,
                                         &TVLGraphBase::ZoomAll}) {
        (g.*zoom)();
        EXPECT_EQ(g.ScrollX->maximum(), 1);
    }
}

TEST(VLGraphVLL, CommandsAtTheirLimits)
{
    TGraphFixture f;
    TVLGraphVLL& g = f.Graph;
    TVLAxisYBase& a = *g.ActiveAxis();
    // Zooming out at the last step changes nothing and saves nothing.
    a.SetZoomIndex(MAX_VALUE_SCALE - 1);
    a.SetOffset(1.0);
    g.Save();
    a.SetOffset(2.0);
    g.ZoomOutY();
    EXPECT_EQ(a.ZoomIndex(), MAX_VALUE_SCALE - 1);
    EXPECT_EQ(a.Offset(), 2.0);
    a.Restore();
    EXPECT_EQ(a.Offset(), 1.0);
    // The list's ends.
    TVLAxisYModel* first = &g.AxisY(0);
    TVLAxisYModel* last = &g.AxisY(g.AxisCount() - 1);
    g.ListUp();
    EXPECT_EQ(&g.AxisY(0), first);
    g.SetSenAsActive(g.AxisCount() - 1, true);
    g.ListDown();
    EXPECT_EQ(&g.AxisY(g.AxisCount() - 1), last);
    g.ListUp();
    EXPECT_EQ(&g.AxisY(g.AxisCount() - 2), last);
    EXPECT_EQ(g.Plot->Model().AxisYList[g.AxisCount() - 2], last);
    // The caller activates the moved entry again.
    g.SetSenAsActive(g.AxisCount() - 2, true);
    // An index outside the list activates nothing.
    const int active = g.iActiveChn;
    EXPECT_FALSE(g.SetSenAsActive(-1, true));
    EXPECT_FALSE(g.SetSenAsActive(g.AxisCount(), true));
    EXPECT_FALSE(g.SetSenAsActiveDirect(99));
    EXPECT_EQ(g.iActiveChn, active);
    EXPECT_TRUE(g.AxisYView(active).isVisible());
    // The next channel after the last is the first.
    g.SetSenAsActive(g.AxisCount() - 1, true);
    g.SetNextSenAsActive();
    EXPECT_EQ(g.iActiveChn, 0);
    EXPECT_TRUE(g.AxisYView(0).isVisible());
    EXPECT_FALSE(g.AxisYView(g.AxisCount() - 1).isVisible());
    EXPECT_EQ(g.Plot->Model().iActiveChn, 0);
}

TEST(VLGraphVLL, RemovingTheLastAxisLocksTheGraph)
{
    TGraphFixture f;
    TVLGraphVLL& g = f.Graph;
    EXPECT_TRUE(g.bEnabled);
    while (g.AxisCount() > 0)
        g.RemoveSensor(g.AxisCount() - 1);
    EXPECT_FALSE(g.bEnabled);
    EXPECT_FALSE(g.Plot->Model().bEnabled);
    EXPECT_EQ(g.iActiveChn, -1);
    g.CheckAndUnlock();
    EXPECT_FALSE(g.bEnabled);
    // Commands on the empty graph do nothing.
    g.ZoomInY();
    g.ScrollUp();
    g.ZoomAll();
    VLTest_Render(g);
}

TEST(VLGraphVLL, InvertingTheBackgroundTwiceRestoresIt)
{
    TGraphFixture f;
    TVLGraphVLL& g = f.Graph;
    auto flags = [&] {
        QList<bool> l = {g.bIsBlackBG, g.Plot->Model().bIsBlackBG, g.AxisX->Model().IsBlackBG};
        for (int i = 0; i < g.AxisCount(); ++i)
            l.append(g.AxisY(i).bIsBlackBG);
        return l;
    };
    const QList<bool> start = flags();
    EXPECT_FALSE(start.contains(true));
    const QImage normal = VLTest_Render(g);
    g.InvertBG();
    EXPECT_FALSE(flags().contains(false));
    EXPECT_NE(VLTest_Render(g), normal);
    g.InvertBG();
    EXPECT_EQ(flags(), start);
    EXPECT_EQ(VLTest_Render(g), normal);
}

// The live value is drawn over the kept picture at once; the next view change draws
// the picture anew without it.
TEST(VLGraphVLL, TheLiveValue)
{
    TGraphFixture f;
    TVLGraphVLL& g = f.Graph;
    const QImage before = g.Plot->Picture();
    const int renders = g.Plot->Renders();
    TPlotRawDataVLL live;
    live.Time = f.Last;
    live.Value[0] = 12000;
    g.PaintSingleValue(live);
    EXPECT_NE(g.Plot->Picture(), before);
    EXPECT_EQ(g.Plot->Renders(), renders);
    g.Lock();
    const QImage locked = g.Plot->Picture();
    live.Value[0] = 11000;
    g.PaintSingleValue(live);
    EXPECT_EQ(g.Plot->Picture(), locked);
}

// A data file that vanished leaves background and grid, a trace line, and no failure
// leaves the paint.
TEST(VLGraphVLL, AMissingFileLeavesTheGrid)
{
    TGraphFixture f;
    ASSERT_EQ(VL_RemoveFile(f.Path), 0);
    f.Graph.Plot->Refresh();
    const QImage image = VLTest_Render(f.Graph);
    VLTest_SaveArtefact(image, QStringLiteral("graph_missing_file"));
    EXPECT_EQ(f.TraceLines(), 1);
    // Repainting the same view does not try again.
    VLTest_Render(f.Graph);
    EXPECT_EQ(f.TraceLines(), 1);
}

// In portrait with header and a legend of five channels (50 + 5 x 40 = 250) the frame
// of the graph starts 250 units down the page; the header's labels are in the file.
TEST(VLGraphVLL, ThePrintedPage)
{
    TGraphFixture f;
    TVLGraphVLL& g = f.Graph;
    g.SetAllInOneMode();
    const QString pdf = f.Dir.filePath(QStringLiteral("grafik.pdf"));
    TVLPdfPrinter device(pdf, 600);
    TVLPrint printer(&device);
    printer.SetScaling(pscMetric10);
    g.SetPrinter(&printer);
    ASSERT_TRUE(g.Print(false, true, true)) << printer.ErrorText().toStdString();

    const QString text = VLTest_PdfText(pdf);
    for (const char* s : {"Messstelle", "Messfeld", "Aufzeichnung", "Gerätetyp", "Seriennummer", "Brunnen Nord",
                          "Feld 3", "Sommer 2024", "#4711", "Wasserstand [m]", "Redox [mV]"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(s))) << s;
    VLTest_SaveArtefact(VLTest_PdfPage(pdf, 1, 100), QStringLiteral("graph_printed"));
    // At 254 dots per inch one dot is one unit of 0.1 mm.
    const QImage page = VLTest_PdfPage(pdf, 1, 254);
    ASSERT_FALSE(page.isNull());
    const int W = printer.PrintWidth();
    EXPECT_NEAR(FrameTop(page, W, 200), 250, 1);
    // The legend box at the top right, as high as the frame's top.
    EXPECT_TRUE(LegendAtTopRight(page, W));
}

// Where the frame and the legend box go on the page by orientation, header and legend
// (five checked channels: a legend of 250 units), read off the left edge of the page at
// one dot a unit.
TEST(VLGraphVLL, ThePageLayoutByOrientationHeaderAndLegend)
{
    struct Row {
        const char* name;
        TPrinterOrientation orientation;
        bool header, legend;
        int top;             // of the frame
        bool legendBelow;    // the legend box at the left below the graph (else top right)
    };
    const Row rows[] = {
        {"portrait, header only", poPortrait, true, false, 180, false},
        {"portrait, legend only", poPortrait, false, true, 250, true},
        {"portrait, neither", poPortrait, false, false, 0, false},
        {"landscape, header and legend", poLandscape, true, true, 180, false},
        {"landscape, legend only", poLandscape, false, true, 0, false},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        TGraphFixture f;
        TVLGraphVLL& g = f.Graph;
        g.SetAllInOneMode();
        TVLImagePrinter device(VLPageMetrics(210, 297, 254), QImage::Format_Grayscale8);
        TVLPrint printer(&device);
        printer.SetScaling(pscMetric10);
        printer.SetOrientation(r.orientation);
        g.SetPrinter(&printer);
        ASSERT_TRUE(g.Print(false, r.header, r.legend)) << printer.ErrorText().toStdString();
        ASSERT_EQ(device.Pages.size(), 1);
        const QImage& page = device.Pages[0];
        if (r.orientation == poLandscape && r.header)
            VLTest_SaveArtefact(page.scaledToWidth(1000, Qt::SmoothTransformation),
                                QStringLiteral("graph_printed_landscape"));
        const int W = printer.PrintWidth(), H = printer.PrintHeight();
        const int G = r.orientation == poPortrait ? 3 * W / 4 : H - r.top;
        // The dark runs down the page's first column: the frame's left side, then the
        // legend box where it stands below the graph.
        QList<std::pair<int, int>> runs;
        for (int y = 0; y < page.height(); ++y) {
            if (qGray(page.pixel(0, y)) >= 128)
                continue;
            if (!runs.isEmpty() && runs.last().second == y - 1)
                runs.last().second = y;
            else
                runs.append({y, y});
        }
        ASSERT_FALSE(runs.isEmpty());
        EXPECT_NEAR(runs[0].first, r.top, 1);
        EXPECT_NEAR(runs[0].second, std::min(r.top + G, page.height() - 1), 1);
        if (r.legendBelow) {
            ASSERT_EQ(runs.size(), 2);
            EXPECT_NEAR(runs[1].first, r.top + G + 100, 1);
            EXPECT_NEAR(runs[1].second, r.top + G + 100 + 250, 1);
        } else {
            EXPECT_EQ(runs.size(), 1);
        }
        // The legend box at the top right where it is not below the graph: its left
        // side down from the page's top.
        int side = 0;
        for (int y = 5; y < 245; ++y)
            side += qGray(page.pixel(W - 750, y)) < 128 ? 1 : 0;
        EXPECT_EQ(side == 240, r.legend && !r.legendBelow) << side;
    }
}

// A channel's settings anew: the look at once, the view kept; a changed display mode
// or unit zooms the axis to all its values; an index outside the list changes nothing.
TEST(VLGraphVLL, UpdatingAChannel)
{
    TGraphFixture f;
    TVLGraphVLL& g = f.Graph;
    const int LVL = TGraphFixture::LVL;
    TVLAxisYModel& a = g.AxisY(LVL);
    const TParamSet param = f.Target.SEN[LVL].READ.PARAM;
    const QString caption = QStringLiteral("Pegel [m]");
    for (int index : {-1, g.AxisCount()})
        EXPECT_FALSE(g.UpdateSensor(index, GRAPH_DOT_CROSS, 2, 0, 0x00FF00, UNIT_ID_LVL_M, MODE_ID_NONE, caption,
                                    caption, false, false, param));

    g.ZoomInX();
    const TView view = ViewOf(g);
    const QImage before = g.Plot->Picture();
    ASSERT_TRUE(g.UpdateSensor(LVL, GRAPH_DOT_CROSS, 2, GRAPH_OPT_CHECKED | GRAPH_OPT_BIGSYM, 0x00FF00, UNIT_ID_LVL_M,
                               MODE_ID_NONE, caption, QStringLiteral("Pegel im Brunnen"), false, false, param));
    EXPECT_EQ(a.iDotID, GRAPH_DOT_CROSS);
    EXPECT_EQ(a.iLineID, 2);
    EXPECT_EQ(a.iColor, TColor(0x00FF00));
    EXPECT_FALSE(a.bLines);
    EXPECT_TRUE(a.bChecked);
    EXPECT_TRUE(a.bBigSym);
    EXPECT_EQ(a.sAxis, caption);
    EXPECT_EQ(g.AxisYView(LVL).toolTip(), QStringLiteral("Pegel im Brunnen"));
    EXPECT_EQ(ViewOf(g), view);
    const QImage after = g.Plot->Picture();
    EXPECT_NE(after, before);
    EXPECT_GT(Count(after, qRgb(0, 255, 0)), 100);

    // A changed mode or unit: the axis is left zoomed to all its values (zooming to all
    // once more changes nothing), the vertical bar taken from it.
    struct Row {
        const char* name;
        int unit, mode;
        bool unitChanged, modeChanged, inverse;
    };
    const Row rows[] = {{"depth below the top of casing", UNIT_ID_LVL_M, MODE_ID_ABSTICH_ROK, false, true, true},
                        {"a level in centimetres", UNIT_ID_LVL_CM, MODE_ID_NONE, true, true, false},
                        {"metres again", UNIT_ID_LVL_M, MODE_ID_NONE, true, false, false}};
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        for (int i = 0; i < 4; ++i)
            g.ZoomInY();
        const TView zoomed = ViewOf(g);
        ASSERT_TRUE(g.UpdateSensor(LVL, GRAPH_DOT_CROSS, 0, GRAPH_OPT_CHECKED | GRAPH_OPT_LINES, 0xFF0000, r.unit,
                                   r.mode, caption, caption, r.unitChanged, r.modeChanged, param));
        EXPECT_EQ(a.Inverse(), r.inverse);
        const TView updated = ViewOf(g);
        EXPECT_NE(updated, zoomed);
        EXPECT_EQ(g.ScrollY->maximum(), a.iScrollMax);
        g.ZoomAllY(LVL);
        EXPECT_EQ(ViewOf(g), updated);
    }
}

// Thinning switched on draws the picture anew with fewer points; off again gives the
// first picture back.
TEST(VLGraphVLL, ThinningOnAndOff)
{
    TGraphFixture f(20000, 10);
    TVLGraphVLL& g = f.Graph;
    g.ZoomInX();
    const QImage all = g.Plot->Picture();
    const int renders = g.Plot->Renders();
    g.SetZIPMode(true);
    EXPECT_TRUE(g.Plot->Model().UseZIP);
    const QImage thinned = g.Plot->Picture();
    EXPECT_GT(g.Plot->Renders(), renders);
    EXPECT_NE(thinned, all);
    g.SetZIPMode(false);
    EXPECT_EQ(g.Plot->Picture(), all);
}

// The active channel's caption turned on paper, with the channel's unit.
TEST(VLGraphVLL, TheChannelCaptionOnPaper)
{
    TGraphFixture f;
    TVLGraphVLL& g = f.Graph;
    g.SetSenAsActive(TGraphFixture::TMP, true);
    const QString pdf = f.Dir.filePath(QStringLiteral("kanal.pdf"));
    TVLPdfPrinter device(pdf, 600);
    TVLPrint printer(&device);
    printer.SetScaling(pscMetric10);
    g.SetPrinter(&printer);
    ASSERT_TRUE(printer.BeginDoc());
    g.PrintSensor(100, 100, 120, 1500, poPortrait, false);
    ASSERT_TRUE(printer.EndDoc());
    const QString text = VLTest_PdfText(pdf);
    const TSensor& s = f.Target.SEN[TGraphFixture::TMP];
    EXPECT_TRUE(text.contains(STR_Sensor(s.iSensorID))) << text.toStdString();
    EXPECT_TRUE(text.contains(STR_Unit(UNIT_ID_TMP_C))) << text.toStdString();
}

// What the graph keeps of a data file (the channels' ranges, the plot's envelope) is
// kept only while the file stays the same: a file written anew in place, of the same
// size, shows its own values, as a graph that never drew the former file shows them.
TEST(VLGraphVLL, AFileWrittenAnewShowsItsNewValues)
{
    auto raiseLevel = [](TGraphFixture& f) {
        QFile file(f.Path);
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        QByteArray bytes = file.readAll();
        const int rs = f.Target.READ.iRecSizeWithT;
        for (qsizetype at = 0; at + rs <= bytes.size(); at += rs) {
            char* w = bytes.data() + at + 4;
            qToLittleEndian(quint16(qFromLittleEndian<quint16>(w) + 9000), w);
        }
        ASSERT_TRUE(file.seek(0));
        ASSERT_EQ(file.write(bytes), bytes.size());
        // The clock may not have moved on since the first write.
        ASSERT_TRUE(file.setFileTime(file.fileTime(QFileDevice::FileModificationTime).addSecs(60),
                                     QFileDevice::FileModificationTime));
    };
    auto rebuild = [](TGraphFixture& f) {
        f.Target.FindMinAndMaxValues(f.Path);
        f.Graph.InitAxis();
        f.Graph.ZoomAll();
        return VLTest_Render(f.Graph);
    };
    TGraphFixture seen;
    const QImage before = rebuild(seen);
    const quint16 maxBefore = seen.Target.SEN[TGraphFixture::LVL].MAX.Value;
    raiseLevel(seen);
    const QImage after = rebuild(seen);
    EXPECT_EQ(seen.Target.SEN[TGraphFixture::LVL].MAX.Value, maxBefore + 9000);
    EXPECT_NE(after, before);

    // A graph that never drew the former file.
    TGraphFixture fresh;
    raiseLevel(fresh);
    EXPECT_EQ(rebuild(fresh), after);
    EXPECT_EQ(fresh.Target.SEN[TGraphFixture::LVL].MIN.Value, seen.Target.SEN[TGraphFixture::LVL].MIN.Value);
}
