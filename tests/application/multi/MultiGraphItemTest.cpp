// A line of the logger program's graph list as a picture: the sample in the element's
// colour and width from 125 to 185 right of the line's left at 36 below its top, the
// three point symbols on it (bigger with the big-symbol bit), the rule along the bottom.
#include <gtest/gtest.h>

#include <QImage>

#include "TandorV2GraphItem.h"
#include "VLDecl.h"
#include "VLPainterCanvas.h"
#include "VLPlotCore.h"
#include "VLSen_WDLV2.h"
#include "VLTestImages.h"

using namespace TandorV2;

namespace {

constexpr int kLeft = 20, kWidth = 240, kHeight = 44;
constexpr TColor kRed = 0x0000FF;

QImage Line(int line, int dot, int options, const QString& name = {})
{
    TVLImageCanvas c(QSize(kWidth, kHeight), clSilver);
    TVLGraphElemWDL e;
    e.iGroup = WDL_GROUP_AI;
    e.iColor = int(kRed);
    e.iLineID = line;
    e.iDotID = dot;
    e.iOptions = options;
    GrpDrawItem(c, TRect{kLeft, 0, kWidth, kHeight}, QStringLiteral("Analog-IN[1] #Durchfluss"), &e,
                &TVLPlotCore::PaintValueAtPos, {clWhite, clBlack});
    const QImage img = c.Image();
    if (!name.isEmpty())
        VLTest_SaveArtefact(img, name);
    return img;
}

bool Red(const QImage& img, int x, int y) { return (img.pixel(x, y) & 0xFFFFFF) == 0xFF0000u; }

int RedAround(const QImage& img, int cx)
{
    int n = 0;
    for (int y = GRP_SAMPLE_TOP - 8; y <= GRP_SAMPLE_TOP + 6; ++y)
        for (int x = cx - 6; x <= cx + 6; ++x)
            n += (y < GRP_SAMPLE_TOP - 1 || y > GRP_SAMPLE_TOP + 1) && Red(img, x, y);
    return n;
}

TEST(GraphItem, SampleSymbolsAndRule)
{
    const QImage img = Line(3, 4, GRAPH_OPT_LINES | GRAPH_OPT_CHECKED, QStringLiteral("multi_graph_list_line"));
    // The sample three pixels wide, between its ends only.
    const int mid = kLeft + 140;
    int wide = 0;
    for (int y = GRP_SAMPLE_TOP - 4; y <= GRP_SAMPLE_TOP + 4; ++y)
        wide += Red(img, mid, y);
    EXPECT_EQ(wide, 3);
    EXPECT_TRUE(Red(img, kLeft + 126, GRP_SAMPLE_TOP));
    EXPECT_TRUE(Red(img, kLeft + 184, GRP_SAMPLE_TOP));
    EXPECT_FALSE(Red(img, kLeft + 110, GRP_SAMPLE_TOP));
    EXPECT_FALSE(Red(img, kLeft + 200, GRP_SAMPLE_TOP));
    // A symbol off the three-pixel line at each of the three places, none between them.
    for (int x : GRP_SAMPLE_X)
        EXPECT_GT(RedAround(img, kLeft + x), 0) << x;
    EXPECT_EQ(RedAround(img, kLeft + 140), 0);
    // Bigger with the big-symbol bit.
    const QImage big = Line(3, 4, GRAPH_OPT_LINES | GRAPH_OPT_CHECKED | GRAPH_OPT_BIGSYM,
                            QStringLiteral("multi_graph_list_line_big"));
    EXPECT_GT(RedAround(big, kLeft + 155), RedAround(img, kLeft + 155));
    // The rule along the bottom from the check box's column on; the row filled white.
    for (int x : {0, 10, 100, kWidth - 1})
        EXPECT_EQ(img.pixel(x, kHeight - 1) & 0xFFFFFF, 0u) << x;
    EXPECT_EQ(img.pixel(kLeft + 200, 10) & 0xFFFFFF, 0xFFFFFFu);
    EXPECT_EQ(img.pixel(5, 10) & 0xFFFFFF, 0xC0C0C0u);
}

TEST(GraphItem, WidthAndSymbolOutsideTheTablesDrawAsOne)
{
    const QImage img = Line(40, 99, GRAPH_OPT_CHECKED);
    int wide = 0;
    for (int y = GRP_SAMPLE_TOP - 4; y <= GRP_SAMPLE_TOP + 4; ++y)
        wide += Red(img, kLeft + 140, y);
    EXPECT_EQ(wide, 1);
}

}  // namespace
