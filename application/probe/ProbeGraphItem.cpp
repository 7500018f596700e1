/*
 * Paints one row of the curve list from top to bottom: background, one or two text lines, the
 * curve sample and the closing rule. The canvas's pen, brush, font and alignment are changed on
 * the way and not restored.
 */
#include "ProbeGraphItem.h"

namespace {

constexpr int DOT_TRIA_UP = 7;
constexpr int OPT_BIG_DOTS = 4;

void text(TVLCanvas& c, int x, int y, const QString& s, bool bold)
{
    c.Font.Style = bold ? (c.Font.Style | fsBold) : (c.Font.Style & ~fsBold);
    c.TextOut(x, y, s);
}

}  // namespace

int ProbeGraphSampleTop(const TVLGraphElemVLL& elem)
{
    return elem.iDotID == DOT_TRIA_UP ? 42 : 48;
}

void ProbeGraphDrawItem(TVLCanvas& c, const TRect& r, const QString& s, const TVLGraphElemVLL* elem,
                        const TProbeDotPainter& dot, const TProbeGraphItemColors& colors)
{
    c.Brush = TVLBrush{colors.Back, bsSolid};
    c.FillRect(r);
    c.Pen = TVLPen{};
    c.Font.Color = colors.Text;
    c.TextAlign = taLeft | taTop;
    // The texts lie on the row's own background.
    c.Brush.Style = bsClear;
    // Only the first "#" splits: "Level#m#x" gives "Level" in bold and "m#x" below it.
    const qsizetype hash = s.indexOf(u'#');
    if (hash >= 0) {
        text(c, r.Left + 5, r.Top + 2, s.left(hash), true);
        text(c, r.Left + 5, r.Top + 20, s.mid(hash + 1), false);
    } else {
        text(c, r.Left + 5, r.Top + 1, s, true);
    }
    if (elem) {
        const int y = r.Top + ProbeGraphSampleTop(*elem);
        // A width of 0 is the thinnest line, as the graph draws it.
        c.Pen = TVLPen{TColor(elem->iColor), qMax(1, int(elem->iLineID))};
        c.MoveTo(r.Left + 10, y);
        c.LineTo(r.Right - 10, y);
        if (dot) {
            const bool big = elem->iOptions & OPT_BIG_DOTS;
            // Symbols sit at both ends and in the middle: a row from 0 to 200 puts them at 10, 99
            // and 189.
            for (int x : {r.Left + 10, r.Left - 1 + (r.Right - r.Left) / 2, r.Right - 11})
                dot(c, x, y, TColor(elem->iColor), elem->iDotID, big);
        }
    }
    c.Pen = TVLPen{};
    // The rule starts 20 pixels left of the row, so that it also runs below the check box.
    c.MoveTo(r.Left - 20, r.Bottom - 1);
    c.LineTo(r.Right, r.Bottom - 1);
}
