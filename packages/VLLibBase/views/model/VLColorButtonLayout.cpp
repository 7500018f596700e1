/*
 * Works out pixel positions for a colour button without painting or keeping state: each function
 * gets its result from its arguments alone. VLCalcButtonLayout places glyph and caption along one
 * axis, centres them on the other, and derives the colour indicator from where they ended up. The
 * arrow and popup functions do not depend on it and can be called in any order.
 */
#include "VLColorButtonLayout.h"

#include <algorithm>

TRect VLColorButtonInner(QSize size, bool flat)
{
    const int f = flat ? 1 : 2;
    return {f, f, size.width() - f, size.height() - f};
}

TVLButtonLayoutOut VLCalcButtonLayout(const TVLButtonLayoutIn& in)
{
    TButtonLayout layout = in.Layout;
    if (in.RightToLeft) {
        if (layout == blGlyphLeft)
            layout = blGlyphRight;
        else if (layout == blGlyphRight)
            layout = blGlyphLeft;
    }
    const TRect client = {in.Client.Left, in.Client.Top, in.Client.Right - in.DropDownWidth, in.Client.Bottom};
    const QSize cs(client.Width(), client.Height());
    const QSize gs = in.Glyph.isValid() ? in.Glyph : QSize(0, 0);
    const QSize ts = in.Text.isValid() ? in.Text : QSize(0, 0);
    const bool horizontal = layout == blGlyphLeft || layout == blGlyphRight;
    QPoint gp, tp;
    if (horizontal) {
        gp.setY((cs.height() - gs.height() + 1) / 2);
        tp.setY((cs.height() - ts.height() + 1) / 2);
    } else {
        gp.setX((cs.width() - gs.width() + 1) / 2);
        tp.setX((cs.width() - ts.width() + 1) / 2);
    }
    // The extent along the layout's axis.
    const auto ext = [horizontal](QSize z) { return horizontal ? z.width() : z.height(); };
    int margin = in.Margin, spacing = in.Spacing;
    // A lone glyph or caption needs no gap; the zero also keeps a negative Spacing from being
    // distributed below.
    if (ts.width() == 0 || gs.width() == 0)
        spacing = 0;
    if (margin == -1) {
        if (spacing < 0) {
            margin = (ext(cs) - ext(gs) - ext(ts)) / 3;
            spacing = margin;
        } else {
            // Centres the group, an odd pixel going before it: 85 wide with glyph 16, spacing 4
            // and caption 40 gives (25 + 1) / 2 = 13.
            margin = (ext(cs) - ext(gs) - spacing - ext(ts) + 1) / 2;
        }
    } else if (spacing < 0) {
        // Half of what remains goes between glyph and caption, the rest after them.
        spacing = (ext(cs) - margin - ext(gs) - ext(ts)) / 2;
    }
    switch (layout) {
    case blGlyphLeft:
        gp.setX(margin);
        tp.setX(gp.x() + gs.width() + spacing);
        break;
    case blGlyphRight:
        gp.setX(cs.width() - margin - gs.width());
        tp.setX(gp.x() - spacing - ts.width());
        break;
    case blGlyphTop:
        gp.setY(margin);
        tp.setY(gp.y() + gs.height() + spacing);
        break;
    case blGlyphBottom:
        gp.setY(cs.height() - margin - gs.height());
        tp.setY(gp.y() - spacing - ts.height());
        break;
    }
    // Positions so far are relative to the client area; the offset moves glyph and caption
    // together.
    const QPoint origin(client.Left + in.Offset.x(), client.Top + in.Offset.y());
    TVLButtonLayoutOut out;
    out.GlyphPos = gp + origin;
    const QPoint t = tp + origin;
    out.TextRect = {t.x(), t.y(), t.x() + ts.width(), t.y() + ts.height()};

    if (ts.width() > 0 || ts.height() > 0) {
        // A bar of the colour under the caption.
        out.Indicator = {out.TextRect.Left, out.TextRect.Bottom, out.TextRect.Right,
                         std::min(out.TextRect.Bottom + 6, in.Client.Bottom - 2)};
        return out;
    }
    // Without a caption the indicator takes the space the glyph leaves. It starts from in.Client,
    // so Offset reaches it only through the glyph's edges.
    TRect r = {in.Client.Left + 2, in.Client.Top + 2, in.Client.Right - (in.DropDownWidth + 2) - 2,
               in.Client.Bottom - 2};
    if (gs.width() > 0) {
        const TRect g = {out.GlyphPos.x(), out.GlyphPos.y(), out.GlyphPos.x() + gs.width(),
                         out.GlyphPos.y() + gs.height()};
        switch (layout) {
        case blGlyphLeft: r = {g.Right + 4, g.Top, r.Right, g.Bottom}; break;
        case blGlyphRight: r = {r.Left, g.Top, g.Left - 4, g.Bottom}; break;
        case blGlyphTop: r.Top = g.Bottom + 4; break;
        case blGlyphBottom: r.Bottom = g.Top - 4; break;
        }
    }
    out.Indicator = r;
    return out;
}

int VLDropDownArrowX(int width, int dropDownWidth)
{
    // Width 100 with a zone of 15 gives 100 - 15 + 10 - 6 = 89.
    return width - dropDownWidth + (dropDownWidth + 5) / 2 - 6;
}

QList<QPoint> VLDropDownTriangle(int x, int y, int width)
{
    // An even width puts the tip exactly halfway between the upper corners.
    const int w = width % 2 ? width + 1 : width;
    return {QPoint(x, y), QPoint(x + w, y), QPoint(x + w / 2, y + w / 2)};
}

QPoint VLPopupPosition(const QRect& button, QSize popup, const QRect& screen)
{
    int x = button.left() - 1;
    int y = button.top() + button.height();
    const int screenBottom = screen.top() + screen.height();
    const int screenRight = screen.left() + screen.width();
    if (y + popup.height() > screenBottom) {
        // On a screen ending at 1000, a button at 900 with height 20 and a popup of 200 give 920,
        // then 800; that is above the button's top, so the popup moves to 700 and ends where the
        // button begins.
        y = screenBottom - popup.height();
        if (y < button.top())
            y = button.top() - popup.height();
    }
    if (x + popup.width() > screenRight)
        x = screenRight - popup.width();
    // The left limit is applied last, so it wins when the popup is wider than the screen.
    return QPoint(std::max(x, screen.left()), y);
}
