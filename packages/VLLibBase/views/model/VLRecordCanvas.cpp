/*
 * Turns each drawing call into an entry appended to Ops that holds the arguments it was called
 * with, so the list keeps the drawing order. Entries are created through add(), the box shapes by
 * way of figure(), and the lookups scan the list from the front. Texts also get a computed extent
 * and anchored box, so their layout can be checked without a real font. Describe() renders one
 * entry, or the whole list, as text.
 */
#include "VLRecordCanvas.h"

#include <cmath>

namespace {

// Six digits is a minimum width: 0xFF gives "0000FF", while a value above 0xFFFFFF prints all its
// digits.
QString colorText(TColor c)
{
    return QStringLiteral("%1").arg(quint32(c), 6, 16, QLatin1Char('0')).toUpper();
}

QString penText(const TVLPen& p)
{
    // Style and Mode index these tables directly, so the order must match their enums and a new
    // enum value needs an entry here.
    static const char* styles[] = {"solid", "dash", "dot", "dashdot", "dashdotdot", "clear", "insideframe"};
    static const char* modes[] = {"copy", "notcopy", "not", "xor", "notxor"};
    return QStringLiteral("pen %1 w%2 %3 %4").arg(colorText(p.Color)).arg(p.Width).arg(QLatin1String(styles[p.Style]),
                                                                                       QLatin1String(modes[p.Mode]));
}

QString brushText(const TVLBrush& b)
{
    return b.Style == bsClear ? QStringLiteral("brush clear") : QStringLiteral("brush %1").arg(colorText(b.Color));
}

QString boxText(const TRect& r)
{
    return QStringLiteral("(%1,%2,%3,%4)").arg(r.Left).arg(r.Top).arg(r.Right).arg(r.Bottom);
}

QString pointText(QPoint p)
{
    return QStringLiteral("(%1,%2)").arg(p.x()).arg(p.y());
}

}  // namespace

TRect VLTextBox(QPoint at, QSize extent, int align)
{
    // For a point (100,50), an extent of 40x20 and the flags centre and baseline, left is 100 - 20
    // = 80 and top is 50 - 16 = 34, as the baseline is taken to lie 0.8 of the height below the
    // top. The box is then (80,34,120,54). Flags matching none of the tests leave the point as the
    // left or top edge.
    int left = at.x();
    if ((align & VL_TA_HORZ) == taCenter)
        left -= extent.width() / 2;
    else if ((align & VL_TA_HORZ) == taRight)
        left -= extent.width();
    int top = at.y();
    if ((align & VL_TA_VERT) == taBottom)
        top -= extent.height();
    else if ((align & VL_TA_VERT) == taBaseline)
        top -= int(std::lround(extent.height() * 0.8));
    return {left, top, left + extent.width(), top + extent.height()};
}

QString TVLCanvasOp::Describe() const
{
    switch (Kind) {
    case opLine: return QStringLiteral("line %1-%2 %3").arg(pointText(From), pointText(To), penText(Pen));
    case opRectangle:
        return QStringLiteral("rectangle %1 %2 %3").arg(boxText(Box), penText(Pen), brushText(Brush));
    case opEllipse: return QStringLiteral("ellipse %1 %2 %3").arg(boxText(Box), penText(Pen), brushText(Brush));
    case opFillRect: return QStringLiteral("fill %1 %2").arg(boxText(Box), brushText(Brush));
    case opPixel: return QStringLiteral("pixel %1 %2").arg(pointText(From), colorText(Color));
    case opText:
        return QStringLiteral("text \"%1\" at %2 align %3 box %4 font %5 %6pt h%7 %8 angle %9 %10")
            .arg(Text, pointText(From))
            .arg(Align)
            .arg(boxText(Box), Font.Name)
            .arg(Font.Size)
            .arg(Font.Height)
            .arg(colorText(Font.Color))
            .arg(Font.Orientation)
            .arg(brushText(Brush));
    case opImage: return QStringLiteral("image %1 %2x%3").arg(pointText(From)).arg(Size.width()).arg(Size.height());
    }
    return QString();
}

QList<TVLCanvasOp> TVLRecordDevice::OfKind(TVLCanvasOp::TKind kind) const
{
    // The entries are copied, so the result stays usable after Clear().
    QList<TVLCanvasOp> out;
    for (const TVLCanvasOp& op : Ops)
        if (op.Kind == kind)
            out.append(op);
    return out;
}

QStringList TVLRecordDevice::Texts() const
{
    QStringList out;
    for (const TVLCanvasOp& op : Ops)
        if (op.Kind == TVLCanvasOp::opText)
            out.append(op.Text);
    return out;
}

const TVLCanvasOp* TVLRecordDevice::FindText(const QString& text) const
{
    // The pointer leads into Ops itself, so it must not be used after another primitive is
    // recorded or the list is cleared.
    for (const TVLCanvasOp& op : Ops)
        if (op.Kind == TVLCanvasOp::opText && op.Text == text)
            return &op;
    return nullptr;
}

QString TVLRecordDevice::Describe() const
{
    QString out;
    for (const TVLCanvasOp& op : Ops)
        out += op.Describe() + u'\n';
    return out;
}

TVLCanvasOp& TVLRecordDevice::add(TVLCanvasOp::TKind kind)
{
    Ops.append(TVLCanvasOp());
    Ops.last().Kind = kind;
    // The reference holds only until the next append, so callers fill in the entry before
    // recording anything else.
    return Ops.last();
}

void TVLRecordDevice::Line(QPoint from, QPoint to, const TVLPen& pen)
{
    TVLCanvasOp& op = add(TVLCanvasOp::opLine);
    op.From = from;
    op.To = to;
    op.Pen = pen;
}

void TVLRecordDevice::figure(TVLCanvasOp::TKind kind, const TRect& r, const TVLPen& pen, const TVLBrush& brush)
{
    TVLCanvasOp& op = add(kind);
    op.Box = r;
    op.Pen = pen;
    op.Brush = brush;
}

void TVLRecordDevice::Rectangle(const TRect& r, const TVLPen& pen, const TVLBrush& brush)
{
    figure(TVLCanvasOp::opRectangle, r, pen, brush);
}

void TVLRecordDevice::Ellipse(const TRect& r, const TVLPen& pen, const TVLBrush& brush)
{
    figure(TVLCanvasOp::opEllipse, r, pen, brush);
}

void TVLRecordDevice::FillRect(const TRect& r, const TVLBrush& brush)
{
    // The default pen merely fills the parameter; Describe() prints no pen for a fill.
    figure(TVLCanvasOp::opFillRect, r, TVLPen{}, brush);
}

void TVLRecordDevice::Pixel(QPoint at, TColor color)
{
    TVLCanvasOp& op = add(TVLCanvasOp::opPixel);
    op.From = at;
    op.Color = color;
}

void TVLRecordDevice::Text(QPoint at, const QString& text, const TVLFont& font, int align, const TVLBrush& brush)
{
    const QSize extent = TextExtent(text, font);
    TVLCanvasOp& op = add(TVLCanvasOp::opText);
    op.From = at;
    op.Text = text;
    op.Align = align;
    op.Font = font;
    op.Brush = brush;
    op.Size = extent;
    // From keeps the anchor as passed while Box holds the rectangle worked out from it.
    // Font.Orientation plays no part, so turned text has the same box as level text.
    op.Box = VLTextBox(at, extent, align);
}

QSize TVLRecordDevice::TextExtent(const QString& text, const TVLFont& font)
{
    // An em height of 16 gives a width of 8 per character and a height of 18 (18.4 rounded), so
    // "abc" measures 24x18. Empty text has width 0 but full height. The length counts UTF-16
    // units, so a character outside the basic plane counts twice.
    const double em = font.EmHeight(fUnitsPerInch);
    const int w = CharWidth > 0 ? CharWidth : int(std::lround(em / 2));
    const int h = CellHeight > 0 ? CellHeight : int(std::lround(em * 1.15));
    return QSize(int(text.size()) * w, h);
}

void TVLRecordDevice::Image(QPoint at, const QImage& image)
{
    TVLCanvasOp& op = add(TVLCanvasOp::opImage);
    op.From = at;
    // Only the size is kept, so two images of equal size at the same point record alike.
    op.Size = image.size();
}
