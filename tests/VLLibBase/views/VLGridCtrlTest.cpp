// The control-order grids of both families: the header, finished orders grey and
// struck out, the active one green with its marker, the orders to come black; interval
// and table texts with their symbols; start and stop texts in local time; a blank grid
// without images; an order count beyond the list as a damaged device file gives it.
#include <gtest/gtest.h>

#include <QApplication>
#include <QHeaderView>

#include "VLDateTime.h"
#include "VLGridCtrl.h"
#include "VLGridCtrl_WDLV2.h"
#include "VLPictures.h"
#include "VLString.h"
#include "VLTarget.h"
#include "VLTarget_WDLV2.h"
#include "VLTestImages.h"
#include "VLTime.h"

namespace {

quint32 Limn(int y, int mo, int d, int h, int mi, int s)
{
    return TIME_GetLimnTime(EncodeDateTime(y, mo, d, h, mi, s));
}

// Three orders: a finished fixed interval, the active table, a coming interval.
template <class Target>
void FillOrders(Target& t)
{
    t.READ.iNumOfCtrl = 3;
    t.READ.iActiveCtrl = 1;
    auto& c = t.READ.CTRL;
    c[0].iOptions = 1;
    c[0].DELTA = 900;
    c[0].StartIs = 0;
    c[0].StopIs = Limn(2024, 6, 12, 10, 30, 0);
    c[1].iOptions = 2;
    if constexpr (requires { c[1].sName; })
        c[1].sName = "Hochwasser";
    else
        c[1].Name = "Hochwasser";
    c[1].StartIs = Limn(2024, 6, 12, 10, 30, 0);
    c[1].StopIs = Limn(2024, 12, 31, 23, 59, 59);
    c[2].iOptions = 1;
    c[2].DELTA = 3600;
    c[2].StartIs = Limn(2025, 1, 1, 0, 0, 0);
    c[2].StopIs = 2147483647;
}

}  // namespace

TEST(VLGridCtrl, OrdersOfBothFamiliesByTheirPlace)
{
    TVLTarget qdl;
    FillOrders(qdl);
    TVLTarget_WDLV2 wdl;
    FillOrders(wdl);
    struct Family {
        TVLCtrlOrders orders;
        const char* interval;
    };
    const Family families[] = {{VLCtrlOrdersOf(qdl), "Fester Takt: "}, {VLCtrlOrdersOf(wdl), "Messtakt: "}};
    for (const Family& f : families) {
        SCOPED_TRACE(f.interval);
        const TVLCtrlOrders& o = f.orders;
        ASSERT_EQ(o.Orders.size(), 3);
        EXPECT_EQ(VLCtrlCell(o, 0, 0, 16).Text, QString());
        EXPECT_EQ(VLCtrlCell(o, 1, 0, 16).Text, QStringLiteral("Steuerungsaufträge"));
        EXPECT_EQ(VLCtrlCell(o, 2, 0, 16).Text, QStringLiteral("Von"));
        EXPECT_EQ(VLCtrlCell(o, 3, 0, 16).Text, QStringLiteral("Bis"));
        EXPECT_EQ(VLCtrlCell(o, 1, 0, 16).FontColor, clBlack);
        // Finished: grey, struck out, no marker.
        const TVLCtrlCell done = VLCtrlCell(o, 1, 1, 16);
        EXPECT_EQ(done.FontColor, clGray);
        EXPECT_TRUE(done.StrikeOut);
        EXPECT_EQ(done.Image, CTRL_IMAGE_DELTA);
        EXPECT_EQ(done.ImageAt, QPoint(2, 1));
        EXPECT_EQ(done.TextX, 22);
        EXPECT_EQ(done.Text, QString::fromLatin1(f.interval) + GetDeltaStr(900));
        EXPECT_EQ(VLCtrlCell(o, 0, 1, 16).Image, -1);
        EXPECT_EQ(VLCtrlCell(o, 2, 1, 16).Text, QStringLiteral("sofort"));
        EXPECT_EQ(VLCtrlCell(o, 3, 1, 16).Text, QStringLiteral("12.06.2024 10:30:00"));
        // Active: green, the marker in column 0, the table.
        const TVLCtrlCell active = VLCtrlCell(o, 1, 2, 16);
        EXPECT_EQ(active.FontColor, clGreen);
        EXPECT_FALSE(active.StrikeOut);
        EXPECT_EQ(active.Image, CTRL_IMAGE_TABLE);
        EXPECT_EQ(active.Text, QStringLiteral("Tabelle: Hochwasser"));
        EXPECT_EQ(VLCtrlCell(o, 0, 2, 16).Image, CTRL_IMAGE_ACTIVE);
        EXPECT_EQ(VLCtrlCell(o, 0, 2, 16).Text, QString());
        EXPECT_EQ(VLCtrlCell(o, 3, 2, 16).Text, QStringLiteral("31.12.2024 23:59:59"));
        // To come: black.
        EXPECT_EQ(VLCtrlCell(o, 1, 3, 16).FontColor, clBlack);
        EXPECT_EQ(VLCtrlCell(o, 1, 3, 16).Text, QString::fromLatin1(f.interval) + GetDeltaStr(3600));
        EXPECT_EQ(VLCtrlCell(o, 2, 3, 16).Text, QStringLiteral("01.01.2025 00:00:00"));
        EXPECT_EQ(VLCtrlCell(o, 3, 3, 16).Text, QStringLiteral("unbegrenzt"));
        // Rows past the orders stay empty.
        EXPECT_EQ(VLCtrlCell(o, 1, 4, 16).Text, QString());
        EXPECT_EQ(VLCtrlCell(o, 0, 4, 16).Image, -1);
    }
    // An order of neither kind shows nothing in its order column.
    qdl.READ.CTRL[2].iOptions = 3;
    const TVLCtrlCell other = VLCtrlCell(VLCtrlOrdersOf(qdl), 1, 3, 16);
    EXPECT_EQ(other.Image, -1);
    EXPECT_EQ(other.Text, QString());
}

TEST(VLGridCtrl, TimesOfAUTCDeviceAreShownAsLocalTime)
{
    TVLTarget qdl;
    FillOrders(qdl);
    qdl.READ.iOptions |= CTRL_OPT_UTC;
    ASSERT_TRUE(qdl.IsUTC());
    const TVLCtrlOrders o = VLCtrlOrdersOf(qdl);
    EXPECT_EQ(VLCtrlCell(o, 3, 1, 16).Text, QStringLiteral("12.06.2024 12:30:00"));  // summer time
    EXPECT_EQ(VLCtrlCell(o, 2, 3, 16).Text, QStringLiteral("01.01.2025 01:00:00"));  // winter time
    EXPECT_EQ(VLCtrlCell(o, 2, 1, 16).Text, QStringLiteral("sofort"));
    TVLTarget_WDLV2 wdl;
    FillOrders(wdl);
    wdl.READ.iOptions |= 1u << WDL_REC_OPT_UTC_BIT;
    EXPECT_EQ(VLCtrlCell(VLCtrlOrdersOf(wdl), 3, 1, 16).Text, QStringLiteral("12.06.2024 12:30:00"));
}

TEST(VLGridCtrl, AnOrderCountBeyondTheListIsCutToIt)
{
    TVLTarget qdl;
    qdl.READ.iNumOfCtrl = 65535;  // as a damaged device file may say
    qdl.READ.iActiveCtrl = 70;
    EXPECT_EQ(VLCtrlOrdersOf(qdl).Orders.size(), TARGET_MAX_CTRL);
    TVLTarget_WDLV2 wdl;
    wdl.READ.iNumOfCtrl = 99;
    EXPECT_EQ(VLCtrlOrdersOf(wdl).Orders.size(), MAX_CONTROL_WDL);
    wdl.READ.iNumOfCtrl = -5;
    EXPECT_EQ(VLCtrlOrdersOf(wdl).Orders.size(), 0);
    // The grid draws every row it is given without reading past the list.
    TVLGridCTRL grid;
    grid.Target = &qdl;
    grid.Images = &VLCtrlGridImages();
    grid.resize(700, 1100);
    grid.SetRowCount(qdl.READ.iNumOfCtrl + 1);
    EXPECT_EQ(grid.Cell(1, 40).FontColor, clGray);
    EXPECT_EQ(grid.Cell(1, 41).Text, QString());
    VLTest_Render(grid);
}

TEST(VLGridCtrl, TheGridPaintsItsCellsAndStaysBlankWithoutImages)
{
    TVLTarget qdl;
    FillOrders(qdl);
    TVLGridCTRL grid;
    grid.resize(700, 130);
    grid.Target = &qdl;
    grid.SetRowCount(qdl.READ.iNumOfCtrl + 1);
    EXPECT_EQ(grid.RowCount(), 4);
    EXPECT_EQ(grid.columnWidth(0), 20);
    EXPECT_EQ(grid.columnWidth(1), 300);
    EXPECT_EQ(grid.columnWidth(2), 180);
    EXPECT_EQ(grid.columnWidth(3), 180);
    EXPECT_EQ(grid.rowHeight(0), 24);
    EXPECT_FALSE(grid.CanDraw());
    EXPECT_EQ(grid.Cell(1, 0).Text, QString());
    const QImage blank = VLTest_Render(grid);
    TVLGridCTRL none;  // images without a device: as blank
    none.resize(700, 130);
    none.Images = &VLCtrlGridImages();
    none.SetRowCount(4);
    EXPECT_EQ(VLTest_Render(none), blank);

    grid.Images = &VLCtrlGridImages();
    grid.Redraw();
    const QImage img = VLTest_Render(grid);
    VLTest_SaveArtefact(img, QStringLiteral("control_orders"));
    EXPECT_NE(img, blank);
    const int header = grid.horizontalHeader()->height();
    // Colours of the rows: some grey ink in row 1, green in row 2, black in row 3.
    const auto hasInk = [&](int row, QRgb ink) {
        const int top = header + (row - 1) * 24;
        for (int y = top; y < top + 24; ++y)
            for (int x = 30; x < 690; ++x)
                if ((img.pixel(x, y) & 0xFFFFFF) == (ink & 0xFFFFFF))
                    return true;
        return false;
    };
    EXPECT_TRUE(hasInk(1, qRgb(128, 128, 128)));
    EXPECT_TRUE(hasInk(2, qRgb(0, 128, 0)));
    EXPECT_FALSE(hasInk(3, qRgb(0, 128, 0)));
    EXPECT_TRUE(hasInk(3, qRgb(0, 0, 0)));
    // The marker of the active order at (2, 1) of its first cell.
    const QImage marker = VLCtrlGridImages()[CTRL_IMAGE_ACTIVE];
    const QPoint at(grid.frameWidth() + 2, header + grid.frameWidth() + 24 + 1);
    EXPECT_EQ(img.pixel(at + QPoint(5, 7)), marker.pixel(5, 7));

    TVLTarget_WDLV2 wdl;
    FillOrders(wdl);
    TVLGridCtrl_WDLV2 wgrid;
    wgrid.resize(700, 130);
    wgrid.Target = &wdl;
    wgrid.Images = &VLCtrlGridImages();
    wgrid.SetRowCount(4);
    EXPECT_EQ(wgrid.Cell(1, 1).Text, QStringLiteral("Messtakt: ") + GetDeltaStr(900));
    VLTest_SaveArtefact(VLTest_Render(wgrid), QStringLiteral("control_orders_wdl"));
}
