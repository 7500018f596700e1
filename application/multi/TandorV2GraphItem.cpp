#include "TandorV2GraphItem.h"

#include "TandorV2GraphList.h"

namespace TandorV2 {

void GrpDrawItem(TVLCanvas& c, const TRect& r, const QString& s, const TVLGraphElemWDL* elem,
                 const TProbeDotPainter& dot, const TProbeGraphItemColors& colors)
{
    // Background, the two text rows and the rule are the probe programs' list line.
    ProbeGraphDrawItem(c, r, s, nullptr, nullptr, colors);
    if (elem) {
        const TVLGraphElemWDL e = GrpDrawable(*elem);
        const int y = r.Top + GRP_SAMPLE_TOP;
        c.Pen = TVLPen{TColor(e.iColor), e.iLineID};
        c.MoveTo(r.Left + GRP_SAMPLE_X[0], y);
        c.LineTo(r.Left + GRP_SAMPLE_X[2], y);
        if (dot)
            for (int x : GRP_SAMPLE_X)
                dot(c, r.Left + x, y, TColor(e.iColor), e.iDotID, (e.iOptions & GRAPH_OPT_BIGSYM) != 0);
        c.Pen = TVLPen{};
    }
}

}  // namespace TandorV2
