// The multi-channel logger graph control on a form: what a hydrologist sees, the
// family's scroll-bar rules, the commands' limits, the zoom box (which reads nothing
// while it is dragged), a logger whose records cannot be drawn, the live value and the
// printed page.
#include <gtest/gtest.h>

#include <QApplication>
#include <QMouseEvent>
#include <QScrollBar>

#include "VLFileIO.h"
#include "VLGraphTestInput.h"
#include "VLGraphWDLTestData.h"
#include "VLMessageService.h"
#include "VLPrinter.h"
#include "VLPrinterPdf.h"
#include "VLString.h"
#include "VLTestFileReads.h"
#include "VLTestImages.h"
#include "VLTestPdf.h"
#include "VLTestPrint.h"

using namespace vlgraphinput;
using namespace vlgraphwdltest;

namespace {

QRgb Ink(int chn)
{
    const TColor c = GetGraphColor(chn);
    return qRgb(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF);
}

}  // namespace

TEST(VLGraphWDL, WhatAHydrologistSees)
{
    struct Row {
        const char* name;
        int active;
        void (*set)(TVLGraphWDL&);
    };
    const Row rows[] = {
        {"wdl_graph_temperature", TGraphWDLFixture::TMP, [](TVLGraphWDL&) {}},
        {"wdl_graph_depth", TGraphWDLFixture::LVL, [](TVLGraphWDL&) {}},
        {"wdl_graph_pump", TGraphWDLFixture::PUMP, [](TVLGraphWDL& g) { g.ZoomInX(); }},
        {"wdl_graph_inflow_black", TGraphWDLFixture::INFLOW, [](TVLGraphWDL& g) { g.InvertBG(); }},
        {"wdl_graph_all_in_one", TGraphWDLFixture::LVL, [](TVLGraphWDL& g) { g.SetAllInOneMode(); }},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        TGraphWDLFixture f;
        f.Graph.SetSenAsActive(r.active, true);
        r.set(f.Graph);
        VLTest_SaveArtefact(VLTest_Render(f.Graph), QString::fromLatin1(r.name));
        EXPECT_GT(Count(f.Graph.Plot->Picture(), Ink(r.active)), 100);
    }
}

// After a zoom to all values the vertical bar stands at its end (the range's bottom at
// the window's bottom) for every axis; the bar counts marks from the range's top.
TEST(VLGraphWDL, TheVerticalBarCountsMarksFromTheTopOfTheRange)
{
    TGraphWDLFixture f;
    TVLGraphWDL& g = f.Graph;
    for (int i = 0; i < g.AxisCount(); ++i) {
        TVLAxisYModel_WDLV2& a = g.AxisY(i);
        EXPECT_EQ(a.iScrollPos, a.iScrollMax) << i;
        EXPECT_EQ(a.iScrollMax, int(std::lround((a.MaxValue - a.MinValue) / a.Factor()))) << i;
    }
    TVLAxisYModel_WDLV2& a = g.AxisY(0);
    EXPECT_EQ(g.ScrollY->maximum(), a.iScrollMax);
    EXPECT_EQ(g.ScrollY->value(), g.ScrollY->maximum());

    // Up at the bar's end and down at its start do nothing.
    const double bottom = a.Offset();
    g.ScrollUp();
    g.ScrollUpFast();
    EXPECT_EQ(a.Offset(), bottom);
    g.ScrollDownFast();
    EXPECT_DOUBLE_EQ(a.Offset(), bottom + 10 * a.Factor());
    EXPECT_EQ(g.ScrollY->value(), g.ScrollY->maximum() - 10);
    g.ScrollUp();
    EXPECT_EQ(g.ScrollY->value(), g.ScrollY->maximum() - 9);

    // The thumb let go at a position: the offset that many marks below the range's top.
    const int p = g.ScrollY->maximum() / 3;
    g.ScrollEventY(scPosition, p);
    g.ScrollY->setValue(p);
    EXPECT_NEAR(a.Offset(), (g.ScrollY->maximum() - p) * a.Factor() + a.MinValue, 1e-9);
    EXPECT_EQ(g.ScrollY->value(), p);
    a.SetOffset(a.MaxValue + 1000 * a.Factor());
    a.CalcScrollBars();
    EXPECT_EQ(a.iScrollPos, 0);
    g.ScrollY->setValue(0);
    const double top = a.Offset();
    g.ScrollDown();
    EXPECT_EQ(a.Offset(), top);

    // Zooming keeps the bar's relative place.
    g.ZoomAllY(0);
    for (int i = 0; i < 5; ++i)
        g.ScrollDownFast();
    const int oldMax = g.ScrollY->maximum(), oldPos = g.ScrollY->value();
    g.ZoomInY();
    EXPECT_EQ(g.ScrollY->maximum(), a.iScrollMax);
    EXPECT_GT(g.ScrollY->maximum(), oldMax);
    EXPECT_EQ(g.ScrollY->value(), int(std::lround(double(a.iScrollMax) * oldPos / oldMax)));
    EXPECT_EQ(a.iScrollPos, g.ScrollY->value());
}

// Zooming out at the last step changes nothing and saves nothing; Restore after a zoom
// to all goes back, a second Restore returns to the zoomed view.
TEST(VLGraphWDL, CommandsAtTheirLimits)
{
    TGraphWDLFixture f;
    TVLGraphWDL& g = f.Graph;
    TVLAxisYBase& a = *g.ActiveAxis();
    const TView zoomed = ViewOf(g);
    g.ZoomInX();
    g.ZoomInY();
    const TView before = ViewOf(g);
    g.ZoomAll();
    EXPECT_EQ(ViewOf(g), zoomed);
    g.Restore();
    EXPECT_EQ(ViewOf(g), before);
    g.Restore();
    EXPECT_EQ(ViewOf(g), zoomed);

    a.SetZoomIndex(MAX_VALUE_SCALE - 1);
    a.SetOffset(1.0);
    g.Save();
    a.SetOffset(2.0);
    const int max = g.ScrollY->maximum();
    g.ZoomOutY();
    EXPECT_EQ(a.ZoomIndex(), MAX_VALUE_SCALE - 1);
    EXPECT_EQ(a.Offset(), 2.0);
    EXPECT_EQ(g.ScrollY->maximum(), max);
    a.Restore();
    EXPECT_EQ(a.Offset(), 1.0);

    // Scrolling to the ends is computed and ends where the stepping never would.
    TVLAxisXBase& x = g.AxisX->Model();
    g.ZoomAll();
    for (int i = 0; i < 6; ++i)
        g.ZoomInX();
    g.ScrollEndX();
    bool visible;
    x.TimeToWin(f.Last - f.First, visible);
    EXPECT_TRUE(visible);
    x.SetOffset(f.Last - f.First + 100000);
    g.ScrollEndX();
    EXPECT_EQ(x.Offset(), f.Last - f.First + 100000);
    a.SetOffset(a.MaxValue + 100 * a.Factor());
    g.ScrollEndY();
    EXPECT_DOUBLE_EQ(a.Offset(), a.MaxValue + 100 * a.Factor());
    a.SetOffset(a.MaxValue - 1000 * a.Factor());
    g.ScrollEndY();
    bool lower, higher;
    a.ValueToWin(a.MaxValue, lower, higher);
    EXPECT_FALSE(lower || higher);
}

// A box of 5 pixels either way only saves the view; a box drawn backwards zooms as the
// mirrored one; on the logarithmic scale the mouse does nothing; dragging reads nothing.
TEST(VLGraphWDL, TheZoomBox)
{
    {
        TGraphWDLFixture f;
        TVLGraphWDL& g = f.Graph;
        g.ScrollRight();
        const TView before = ViewOf(g);
        Drag(g, QPoint(100, 100), QPoint(105, 160));
        EXPECT_EQ(ViewOf(g), before);
        g.Restore();
        EXPECT_EQ(ViewOf(g), before);
    }
    TView forward{}, backward{};
    for (bool back : {false, true}) {
        TGraphWDLFixture f;
        TVLGraphWDL& g = f.Graph;
        const TView before = ViewOf(g);
        if (back)
            Drag(g, QPoint(300, 200), QPoint(120, 80));
        else
            Drag(g, QPoint(120, 80), QPoint(300, 200));
        (back ? backward : forward) = ViewOf(g);
        EXPECT_LT(ViewOf(g).xIndex, before.xIndex);
        EXPECT_LT(ViewOf(g).yIndex, before.yIndex);
        TVLAxisYModel_WDLV2& a = g.AxisY(g.iActiveChn);
        EXPECT_EQ(g.ScrollY->maximum(), a.iScrollMax);
        EXPECT_EQ(g.ScrollX->value(), g.AxisX->Model().ScrollBarPos());
    }
    EXPECT_EQ(forward, backward);
    {
        TGraphWDLFixture f;
        TVLGraphWDL& g = f.Graph;
        g.LogXOnOff();
        const TView before = ViewOf(g);
        Drag(g, QPoint(120, 80), QPoint(300, 200));
        EXPECT_EQ(ViewOf(g), before);
    }
    {
        TGraphWDLFixture f;
        TVLGraphWDL& g = f.Graph;
        g.Plot->Picture();
        TVLTestFileReads reads;
        Mouse(*g.Plot, QEvent::MouseButtonPress, QPoint(100, 100), Qt::LeftButton, Qt::LeftButton);
        for (int i = 0; i < 20; ++i) {
            Mouse(*g.Plot, QEvent::MouseMove, QPoint(100 + 5 * i, 100 + 2 * i), Qt::NoButton, Qt::LeftButton);
            VLTest_Render(*g.Plot);
        }
        EXPECT_TRUE(g.Plot->HasZoomBox());
        EXPECT_EQ(reads.Opens(f.Path), 0);
        EXPECT_EQ(reads.TotalReads(), 0);
        VLTest_SaveArtefact(VLTest_Render(g), QStringLiteral("wdl_graph_zoom_box"));
    }
}

TEST(VLGraphWDL, RemovingTheLastAxisLocksTheGraph)
{
    TGraphWDLFixture f;
    TVLGraphWDL& g = f.Graph;
    while (g.AxisCount() > 0)
        g.RemoveSensor(0);
    EXPECT_FALSE(g.bEnabled);
    EXPECT_EQ(g.iActiveChn, -1);
    g.CheckAndUnlock();
    EXPECT_FALSE(g.bEnabled);
    EXPECT_TRUE(g.Plot->Model().AxisYList.isEmpty());
    g.ZoomAll();
    g.ScrollUp();
    VLTest_Render(g);
}

// A logger model whose stored records no logger can have is refused when the file is
// bound: a message names the file, nothing is read or drawn.
TEST(VLGraphWDL, ARecordSizeOf0OrAbove260IsRefusedWhenTheFileIsBound)
{
    for (int size : {0, 261, 400}) {
        SCOPED_TRACE(size);
        TGraphWDLFixture f(2880, 700, 400, false);
        TVLGraphWDL& g = f.Graph;
        f.Target.READ.iRecSizeWithT = size;
        TVLScriptedMessages messages;
        TVLMessageServiceScope scope(&messages);
        g.SetFileDTA(&f.File);
        TVLTestFileReads reads;
        EXPECT_FALSE(g.InitAxis());
        ASSERT_EQ(messages.Shown.size(), 1);
        EXPECT_EQ(messages.Shown[0].Type, mtError);
        EXPECT_TRUE(messages.Shown[0].Text.contains(f.Path)) << messages.Shown[0].Text.toStdString();
        EXPECT_TRUE(messages.Shown[0].Text.contains(QString::number(size)));
        EXPECT_EQ(g.Plot->Model().FileDTA, nullptr);
        g.ZoomAll();
        const QImage picture = g.Plot->Picture();
        EXPECT_EQ(Count(picture, Ink(0)), 0);
        EXPECT_EQ(reads.Opens(f.Path), 0);
    }
    TGraphWDLFixture ok(2880, 700, 400, false);
    ok.Target.READ.iRecSizeWithT = vlplotwdltest::RS;
    TVLScriptedMessages messages;
    TVLMessageServiceScope scope(&messages);
    ok.Graph.SetFileDTA(&ok.File);
    EXPECT_TRUE(ok.Graph.InitAxis());
    EXPECT_TRUE(messages.Shown.isEmpty());
}

TEST(VLGraphWDL, TheLiveValue)
{
    TGraphWDLFixture f;
    TVLGraphWDL& g = f.Graph;
    g.ZoomInX();
    const QImage before = g.Plot->Picture();
    TValueRecWDLPacked live;
    live.Time = f.First + 600;
    live.Value[3] = 14000;
    g.PaintSingleValue(live);
    const QImage after = g.Plot->Picture();
    EXPECT_NE(after, before);
    g.Lock();
    g.Plot->Refresh();
    const QImage locked = g.Plot->Picture();
    g.PaintSingleValue(live);
    EXPECT_EQ(g.Plot->Picture(), locked);
}

// Portrait with header and legend: the header's labels with the logger's names, the
// graph block below the legend's height (50 + 40 per channel), the legend at the top
// right, the active channel's caption beside the scale.
TEST(VLGraphWDL, ThePrintedPage)
{
    TGraphWDLFixture f;
    TVLGraphWDL& g = f.Graph;
    g.SetAllInOneMode();
    g.SetSenAsActive(TGraphWDLFixture::TMP, true);
    const QString pdf = f.Dir.filePath(QStringLiteral("grafik.pdf"));
    TVLPdfPrinter device(pdf, 600);
    TVLPrint printer(&device);
    printer.SetScaling(pscMetric10);
    g.SetPrinter(&printer);
    ASSERT_TRUE(g.Print(false, true, true)) << printer.ErrorText().toStdString();
    const QString text = VLTest_PdfText(pdf);
    const QString caption = g.SensorCaption();
    EXPECT_EQ(caption, STR_Sensor(SENSOR_ID_TMP) + QStringLiteral("  [ ") + STR_Unit(UNIT_ID_TMP_C) +
                           QStringLiteral(" ]"));
    for (const QString& s : {QStringLiteral("Messstelle"), QStringLiteral("Messfeld"), QStringLiteral("Aufzeichnung"),
                             QStringLiteral("Gerätetyp"), QStringLiteral("Seriennummer"),
                             QStringLiteral("BRUNNEN SUED"), QStringLiteral("WASSERWERK"), QStringLiteral("HERBST"),
                             QStringLiteral("#815"), QStringLiteral("Abstich ROK [m]"), QStringLiteral("Pumpe"),
                             STR_Sensor(SENSOR_ID_TMP)})
        EXPECT_TRUE(text.contains(s)) << s.toStdString();
    // (The page's text comes back with runs of spaces as one.)
    EXPECT_TRUE(QString(text).remove(u' ').contains(QString(caption).remove(u' '))) << text.toStdString();
    // The element's caption only in the legend: beside the scale stands the channel's.
    EXPECT_EQ(text.count(QStringLiteral("Temperatur [°C]")), 1) << text.toStdString();
    VLTest_SaveArtefact(VLTest_PdfPage(pdf, 1, 100), QStringLiteral("wdl_graph_printed"));
    const QImage page = VLTest_PdfPage(pdf, 1, 254);
    ASSERT_FALSE(page.isNull());
    const int W = printer.PrintWidth();
    EXPECT_NEAR(FrameTop(page, W, 190), 210, 1);
    // The legend box at the top right, as high as the frame's top.
    EXPECT_TRUE(LegendAtTopRight(page, W));

    // The caption of each kind of channel.
    g.SetSenAsActive(TGraphWDLFixture::INFLOW, true);
    EXPECT_EQ(g.SensorCaption(), STR_Sensor(SENSOR_ID_ADC_420MA) + QStringLiteral(" 4  [ ") +
                                     STR_Unit(UNIT_ID_AMP_MA) + QStringLiteral(" ]"));
    g.SetSenAsActive(TGraphWDLFixture::LVL, true);
    EXPECT_EQ(g.SensorCaption(), STR_ModeLongSen(MODE_ID_ABSTICH_ROK, SENSOR_ID_LVL));
}

// A channel's settings anew: the look at once with the view kept; a changed mode or
// unit zooms the axis to all its values (in the new unit); an index outside the list
// changes nothing.
TEST(VLGraphWDL, UpdatingAChannel)
{
    TGraphWDLFixture f;
    TVLGraphWDL& g = f.Graph;
    const int TMP = TGraphWDLFixture::TMP;
    TVLAxisYModel_WDLV2& a = g.AxisY(TMP);
    const QString caption = QStringLiteral("Temperatur [°C]");
    for (int index : {-1, g.AxisCount()})
        EXPECT_FALSE(g.UpdateSensor(index, GRAPH_DOT_CROSS, 2, 0, 0x00FF00, UNIT_ID_TMP_C, MODE_ID_NONE, caption,
                                    caption, false));
    g.ZoomInY();
    const TView view = ViewOf(g);
    ASSERT_TRUE(g.UpdateSensor(TMP, GRAPH_DOT_CROSS, 2, GRAPH_OPT_CHECKED | GRAPH_OPT_BIGSYM, 0x00FF00, UNIT_ID_TMP_C,
                               MODE_ID_NONE, caption, QStringLiteral("Wassertemperatur"), false));
    EXPECT_EQ(a.iDotID, GRAPH_DOT_CROSS);
    EXPECT_EQ(a.iLineID, 2);
    EXPECT_EQ(a.iColor, TColor(0x00FF00));
    EXPECT_FALSE(a.bLines);
    EXPECT_TRUE(a.bBigSym);
    EXPECT_EQ(g.AxisYView(TMP).toolTip(), QStringLiteral("Wassertemperatur"));
    EXPECT_EQ(ViewOf(g), view);
    EXPECT_GT(Count(g.Plot->Picture(), qRgb(0, 255, 0)), 100);

    const double max = a.MaxValue;
    ASSERT_TRUE(g.UpdateSensor(TMP, GRAPH_DOT_CROSS, 0, GRAPH_OPT_CHECKED | GRAPH_OPT_LINES, 0x00FF00,
                               UNIT_ID_TMP_C1000, MODE_ID_NONE, caption, caption, false));
    EXPECT_NEAR(a.MaxValue, max * 1000, 1e-6);
    const TView updated = ViewOf(g);
    EXPECT_NE(updated, view);
    EXPECT_EQ(g.ScrollY->value(), a.iScrollMax);
    g.ZoomAllY(TMP);
    EXPECT_EQ(ViewOf(g), updated);
    EXPECT_GT(Count(g.Plot->Picture(), qRgb(0, 255, 0)), 100);
}
