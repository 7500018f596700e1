/*
 * Paints one list row from its joined text and, when an element is given, a curve sample. The
 * background comes first because the texts, sample and bottom rule are drawn over it.
 */
#include "TandorV2GraphItem.h"

#include "TandorV2GraphList.h"

namespace TandorV2 {

namespace {

void text(TVLCanvas& c, int x, int y, const QString& s, bool bold)
{
    c.Font.Style = bold ? (c.Font.Style | fsBold) : (c.Font.Style & ~fsBold);
    c.TextOut(x, y, s);
}

}  // namespace

void GrpDrawItem(TVLCanvas& c, const TRect& r, const QString& s, const TVLGraphElemWDL* elem,
                 const TProbeDotPainter& dot, const TProbeGraphItemColors& colors)
{
    c.Brush = TVLBrush{colors.Back, bsSolid};
    c.FillRect(r);
    c.Pen = TVLPen{};
    c.Font.Color = colors.Text;
    c.TextAlign = taLeft | taTop;
    c.Brush.Style = bsClear;
    // Only the first "#" splits the rows, so a "#" inside an alias stays in the second row.
    const qsizetype hash = s.indexOf(u'#');
    text(c, r.Left + 5, r.Top + 2, hash >= 0 ? s.left(hash) : s, true);
    if (hash >= 0)
        text(c, r.Left + 5, r.Top + 20, s.mid(hash + 1), false);
    if (elem) {
        // The sample uses the same corrected symbol and width as the graph, so row and curve match
        // even for out-of-range values.
        const TVLGraphElemWDL e = GrpDrawable(*elem);
        const int y = r.Top + GRP_SAMPLE_TOP;
        c.Pen = TVLPen{TColor(e.iColor), e.iLineID};
        c.MoveTo(r.Left + GRP_SAMPLE_X[0], y);
        c.LineTo(r.Left + GRP_SAMPLE_X[2], y);
        if (dot)
            for (int x : GRP_SAMPLE_X)
                dot(c, r.Left + x, y, TColor(e.iColor), e.iDotID, (e.iOptions & GRAPH_OPT_BIGSYM) != 0);
    }
    c.Pen = TVLPen{};
    c.MoveTo(r.Left - 20, r.Bottom - 1);
    c.LineTo(r.Right, r.Bottom - 1);
}

}  // namespace TandorV2
