/*
 * Paints one list entry as a sample line; index 0 gives a pen one pixel wide.
 */
#include "ProbeGraphWidthItem.h"

void ComboBoxWidthDrawItem(TVLCanvas& c, const TRect& r, int index, bool selected)
{
    c.Brush = TVLBrush{selected ? clHighlight : clWindow, bsSolid};
    c.FillRect(r);
    c.Pen = TVLPen{clBlack, index + 1};
    c.MoveTo(r.Left + 8, r.Top + 8);
    c.LineTo(r.Right - 8, r.Top + 8);
}
