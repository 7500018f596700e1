/*
 * All lines and frames are built from one-pixel filled rectangles, so the painter's pen and brush
 * are neither used nor changed. A frame is a ring, and ring returns the rectangle inside it, which
 * lets edges and button frames nest by passing that result to the next ring. Right and Bottom lie
 * one past the last pixel throughout.
 */
#include "VLEdges.h"

#include <algorithm>

#include "VLColor.h"

namespace {

QColor sys(TColor c, const QPalette& palette)
{
    return VLColorToQColor(c, palette);
}

// One ring: top and left in the first colour, bottom and right in the second.
TRect ring(QPainter& p, const TRect& r, const QColor& topLeft, const QColor& bottomRight)
{
    // An empty rectangle comes back unchanged, so nested rings on a tiny control draw nothing
    // more.
    if (r.Width() <= 0 || r.Height() <= 0)
        return r;
    // The second colour gets the top right and bottom left corners: in a 10 by 10 rectangle at 0,0
    // the top line covers x 0 to 8 and the bottom line x 0 to 9.
    VLHLine(p, r.Left, r.Right - 1, r.Top, topLeft);
    VLVLine(p, r.Left, r.Top, r.Bottom - 1, topLeft);
    VLHLine(p, r.Left, r.Right, r.Bottom - 1, bottomRight);
    VLVLine(p, r.Right - 1, r.Top, r.Bottom - 1, bottomRight);
    return {r.Left + 1, r.Top + 1, r.Right - 1, r.Bottom - 1};
}

}  // namespace

void VLHLine(QPainter& p, int x1, int x2, int y, const QColor& color)
{
    if (x2 > x1)
        p.fillRect(QRect(x1, y, x2 - x1, 1), color);
}

void VLVLine(QPainter& p, int x, int y1, int y2, const QColor& color)
{
    if (y2 > y1)
        p.fillRect(QRect(x, y1, 1, y2 - y1), color);
}

void VLFrameRect(QPainter& p, const TRect& r, const QColor& color)
{
    ring(p, r, color, color);
}

void VLFillRect(QPainter& p, const TRect& r, const QColor& color)
{
    if (r.Width() > 0 && r.Height() > 0)
        p.fillRect(r.ToQRect(), color);
}

TRect VLDrawEdge(QPainter& p, const TRect& r, int edges, const QPalette& palette)
{
    TRect in = r;
    // If both outer bits are set, raised wins; the inner pair follows the same rule. Without an
    // outer bit the inner ring lies directly on r.
    if (edges & BDR_RAISEDOUTER)
        in = ring(p, in, sys(cl3DLight, palette), sys(cl3DDkShadow, palette));
    else if (edges & BDR_SUNKENOUTER)
        in = ring(p, in, sys(clBtnShadow, palette), sys(clBtnHighlight, palette));
    if (edges & BDR_RAISEDINNER)
        in = ring(p, in, sys(clBtnHighlight, palette), sys(clBtnShadow, palette));
    else if (edges & BDR_SUNKENINNER)
        in = ring(p, in, sys(cl3DDkShadow, palette), sys(cl3DLight, palette));
    return in;
}

TRect VLDrawButtonFrame(QPainter& p, const TRect& r, bool pressed, const QPalette& palette)
{
    TRect in;
    // Pressed, both rings have one colour all round, so the raised look disappears while the frame
    // stays 2 pixels wide.
    if (pressed) {
        in = ring(p, r, sys(cl3DDkShadow, palette), sys(cl3DDkShadow, palette));
        in = ring(p, in, sys(clBtnShadow, palette), sys(clBtnShadow, palette));
    } else {
        in = ring(p, r, sys(clBtnHighlight, palette), sys(cl3DDkShadow, palette));
        in = ring(p, in, sys(cl3DLight, palette), sys(clBtnShadow, palette));
    }
    VLFillRect(p, in, sys(clBtnFace, palette));
    return in;
}

void VLDrawEtchedLine(QPainter& p, int x1, int x2, int y, const QPalette& palette)
{
    // The line takes up two rows, y and y + 1.
    VLHLine(p, x1, x2, y, sys(clBtnShadow, palette));
    VLHLine(p, x1, x2, y + 1, sys(clBtnHighlight, palette));
}
