// The declarations both graph families share: colours and their conversion where
// painted, the font stand-ins, the graph font choice, turned text and the zoom tables.
#include <gtest/gtest.h>

#include <QFont>
#include <QFontInfo>
#include <QGuiApplication>

#include "VLColor.h"
#include "VLFontSubst.h"
#include "VLGraphDecl.h"
#include "VLGraphDeclVLL.h"
#include "VLGraphDecl_WDLV2.h"
#include "VLRecordCanvas.h"
#include "VLTestPrint.h"

TEST(VLGraphDecl, ChannelColoursCycleThroughEightAndFallBackToBlue)
{
    // Values are blue-green-red, so 0xFF0000 is blue. Index 15 wraps to 7 and 16 to 0. A negative
    // index gives blue too; 1000 is divisible by eight, so it lands on blue by wrapping as well.
    const std::pair<int, TColor> rows[] = {{0, 0xFF0000}, {1, 0x0000FF}, {2, 0x008000}, {3, 0x800080},
                                           {4, 0x000080}, {5, 0x00FFFF}, {6, 0xFFFF00}, {7, 0x008080},
                                           {8, 0xFF0000}, {9, 0x0000FF}, {15, 0x008080}, {16, 0xFF0000},
                                           {-1, 0xFF0000}, {1000, 0xFF0000}};
    for (const auto& [index, color] : rows)
        EXPECT_EQ(GetGraphColor(index), color) << index;
    EXPECT_EQ(clGraphWindowL, TColor(0xFF00000Fu));
    EXPECT_EQ(clGraphGridL, 0x808080);
}

TEST(VLGraphDecl, ColoursStayStoredAndArePaintedThroughThePalette)
{
    QPalette palette;
    // An unusual button colour shows that clBtnFace is looked up in the palette passed in, not in
    // the application's own.
    palette.setColor(QPalette::Button, QColor(1, 2, 3));
    EXPECT_EQ(VLColorToQColor(0x00336699, palette), QColor(0x99, 0x66, 0x33));  // blue-green-red
    EXPECT_EQ(VLColorFromQColor(QColor(0x99, 0x66, 0x33)), 0x00336699);
    EXPECT_TRUE(VLIsSystemColor(clBtnFace));
    EXPECT_FALSE(VLIsSystemColor(clWhite));
    EXPECT_EQ(VLColorToQColor(clBtnFace, palette), QColor(1, 2, 3));
    EXPECT_EQ(VLColorToRGB(clBtnFace, palette), VLRGB(1, 2, 3));
    // Plain colours pass through unchanged; only system colours depend on the palette.
    EXPECT_EQ(VLColorToRGB(clTeal, palette), clTeal);
    // clNone has no colour to paint, so it converts to full transparency.
    EXPECT_EQ(VLColorToQColor(clNone, palette).alpha(), 0);
}

TEST(VLGraphDecl, WindowsFontNamesArePaintedByTheirStandIns)
{
    EXPECT_EQ(VLSubstituteFontFamily(QStringLiteral("Arial")), QStringLiteral("Liberation Sans"));
    EXPECT_EQ(VLSubstituteFontFamily(QStringLiteral("arial narrow")), QStringLiteral("Liberation Sans Narrow"));
    EXPECT_EQ(VLSubstituteFontFamily(QStringLiteral("Times New Roman")), QStringLiteral("Liberation Serif"));
    EXPECT_EQ(VLSubstituteFontFamily(QStringLiteral("Courier New")), QStringLiteral("Liberation Mono"));
    // The expected family is resolved at run time, since the application font differs between
    // machines.
    EXPECT_EQ(VLSubstituteFontFamily(QStringLiteral("Segoe UI")), QFontInfo(QGuiApplication::font()).family());
    EXPECT_EQ(VLSubstituteFontFamily(QStringLiteral("DejaVu Sans")), QStringLiteral("DejaVu Sans"));

    // The list offers the Windows names themselves, so a font choice stored under such a name is
    // still found, although another face paints it.
    const QStringList installed = VLInstalledFonts();
    for (const char* name : {"Arial", "Arial Narrow", "Times New Roman", "Courier New", "Segoe UI"})
        EXPECT_TRUE(installed.contains(QLatin1String(name))) << name;
    EXPECT_FALSE(installed.contains(QStringLiteral("MS Sans Serif")));

    VLInstallFontSubstitutions();
    // QFontInfo reports the face really used, so this needs Liberation Mono on the test machine.
    EXPECT_EQ(QFontInfo(QFont(QStringLiteral("Courier New"), 10)).family(), QStringLiteral("Liberation Mono"));
}

TEST(VLGraphDecl, TheGraphFontIsTheFirstInstalledOfArialTimesAndMsSansSerif)
{
    struct Row {
        QStringList fonts;
        const char* name;
        double size;
    };
    // Preference decides, not list position: Arial wins although Courier New comes first. Matching
    // ignores case, but the canvas receives the proper spelling. MS Sans Serif takes size 8, the
    // other two 9.
    const Row rows[] = {
        {{"Courier New", "Arial", "Times New Roman"}, "Arial", 9},
        {{"times new roman", "MS Sans Serif"}, "Times New Roman", 9},
        {{"MS Sans Serif"}, "MS Sans Serif", 8},
        {{"Courier New"}, "Courier New", 11},  // none of them: unchanged
    };
    for (const Row& r : rows) {
        TVLRecordCanvas c;
        // The starting font matches none of the three choices and has a size no choice sets, so an
        // untouched font can be told from a chosen one.
        c.Font.Name = QStringLiteral("Courier New");
        c.Font.SetSize(11);
        GraphSetFont(c, r.fonts);
        EXPECT_EQ(c.Font.Name, QLatin1String(r.name));
        EXPECT_EQ(c.Font.Size, r.size);
    }
    TVLRecordCanvas c;
    GraphSetFont(c, VLInstalledFonts());
    EXPECT_EQ(c.Font.Name, QStringLiteral("Arial"));
}

TEST(VLGraphDecl, TurnedTextTakesTheCanvasFaceAtTheGivenHeightAndGivesTheFontBack)
{
    TVLRecordCanvas c;
    c.Font.Name = QStringLiteral("Arial");
    c.Font.SetSize(9);
    // Style, colour and alignment are set to values other than the defaults, so the checks below
    // show which are dropped, which are carried over and which are restored.
    c.Font.Style = fsBold | fsItalic;
    c.Font.Color = clRed;
    c.TextAlign = taCenter | taTop;
    GraphDCTextOut(c, 1, 75, 90, 13, QStringLiteral("Pegel"));
    // Stops the test here if nothing was recorded, because the next line reads the first entry.
    ASSERT_EQ(c.Rec.Ops.size(), 1);
    const TVLCanvasOp& op = c.Rec.Ops[0];
    EXPECT_EQ(op.Font.Name, QStringLiteral("Arial"));
    EXPECT_EQ(op.Font.Height, 13);
    // Orientation counts tenths of a degree: 90 degrees become 900.
    EXPECT_EQ(op.Font.Orientation, 900);
    EXPECT_EQ(op.Font.Style, 0);  // normal weight, no style
    EXPECT_EQ(op.Font.Color, clRed);
    EXPECT_EQ(op.Align, taCenter | taTop);
    EXPECT_EQ(op.Size.height(), 13);  // a positive height is the cell height
    // The canvas font must come back as it was, or text drawn afterwards would be turned and lose
    // its style.
    EXPECT_EQ(c.Font.Orientation, 0);
    EXPECT_EQ(c.Font.Style, fsBold | fsItalic);
}

TEST(VLGraphDecl, ZoomTablesGiveTheScalesOfTheTimeAxis)
{
    // Seconds per pixel of a step are GRID_STEP / MARK_DIST.
    EXPECT_DOUBLE_EQ(double(GRID_STEP[0]) / MARK_DIST[0], 0.2);
    EXPECT_DOUBLE_EQ(double(GRID_STEP[2]) / MARK_DIST[2], 1.0);
    EXPECT_EQ(GRID_STEP[12], 14400);  // six pixels per four hours
    EXPECT_EQ(MARK_DIST[12], 6);
    EXPECT_EQ(GRID_STEP[17] / MARK_DIST[17], 86400);  // one pixel per day
    for (int i = 0; i < MAX_TIME_SCALE; ++i) {
        EXPECT_EQ(DIV_MAIN[i] % GRID_STEP[i], 0) << i;  // main lines stand on ticks
        EXPECT_EQ(DIV_TEXT[i] % GRID_STEP[i], 0) << i;
        if (i > 0) {
            // Equal neighbours are allowed, as two scales may share a step and differ only in the
            // pixel distance.
            EXPECT_GE(GRID_STEP[i], GRID_STEP[i - 1]) << i;
        }
    }
    const int decade[MAX_TIME_SCALE_LG] = {500, 250, 100, 50};
    for (int i = 0; i < MAX_TIME_SCALE_LG; ++i)
        EXPECT_EQ(1000 * MARK_DIST_LG[i] / GRID_STEP_LG[i], decade[i]);
    EXPECT_EQ(GRAPH_DOT_CROSSLINES, 10);
    // Pins the record size, so an added member or changed padding is noticed.
    EXPECT_EQ(sizeof(TPlotRawDataVLL), 20u);
    // Checked at compile time: both families use one and the same record type, so no conversion
    // between them is needed.
    static_assert(std::is_same_v<TPlotRecVLL, TPlotRecWDL>);
}
