#include "VLAxisYBase.h"

#include <cmath>
#include <limits>

#include "VLCanvas.h"
#include "VLFloatFormat.h"
#include "VLGraphDecl.h"
#include "VLNumConv.h"
#include "VLPrinter.h"

namespace {

// Far beyond any row, yet safe to add the height to.
constexpr qint64 ROW_LIMIT = qint64(1) << 40;
// The x of the caption strip's right edge and of the labels beside it.
constexpr int CAPTION_STRIP = 16;
// The bitmap face of old forms cannot be turned: no caption in it.
const QLatin1String UNTURNABLE_FONT("MS Sans Serif");

void line(TVLCanvas& c, int x1, int y1, int x2, int y2)
{
    c.MoveTo(x1, y1);
    c.LineTo(x2, y2);
}

// A digital input shows its two states as 0 and 1000.
bool isStateLine(double v, bool& on)
{
    const qint64 r = VL_RoundToInt<qint64>(v, -1);
    on = r == 1000;
    return r == 0 || r == 1000;
}

QString label(double v, int decimals)
{
    return FloatToStrF(v, ffFixed, 8, decimals);
}

}  // namespace

TVLAxisYBase::TVLAxisYBase() : TVLAxisBase(75, 150), fFactor(FACT_MIN_Y) {}

// ---- mapping ----

qint32 TVLAxisYBase::valueToRow(double value, int height, int perMark, bool& lower, bool& higher) const
{
    lower = false;
    higher = false;
    const double d = mapsInverted() ? fOffset - value : value - fOffset;
    const double marks = d * perMark / fFactor;
    if (std::isnan(marks))
        return 0;
    // Saturated rather than failed: a value far outside the window (or a zoom too fine
    // for it) still lies on its side instead of being drawn at the top row.
    const qint64 y = height - VL_RoundSaturate<qint64>(marks, -ROW_LIMIT, ROW_LIMIT) - 1;
    lower = y < 0;
    higher = y > height;
    return qint32(qBound<qint64>(qint64(std::numeric_limits<qint32>::min()), y, qint64(std::numeric_limits<qint32>::max())));
}

qint32 TVLAxisYBase::ValueToWin(double Value, bool& IsLower, bool& IsHigher) const
{
    return valueToRow(Value, Height(), MARK_DIST_Y, IsLower, IsHigher);
}

qint32 TVLAxisYBase::ValueToPrnWin(double Value, int Height, bool& IsLower, bool& IsHigher) const
{
    return valueToRow(Value, Height, prnMarkDist(), IsLower, IsHigher);
}

double TVLAxisYBase::WinToValue(int Y) const
{
    const double w = double(Height() - Y - 1) / MARK_DIST_Y * fFactor;
    const double v = mapsInverted() ? fOffset - w : fOffset + w;
    return std::isfinite(v) ? v : 0;
}

int TVLAxisYBase::GetMarkDist() const
{
    return MARK_DIST_Y;
}

// ---- view ----

bool TVLAxisYBase::stepOut()
{
    if (fIndex >= MAX_VALUE_SCALE - 1)
        return false;
    ++fIndex;
    fFactor *= (fIndex + 1) % 3 == 0 ? 2.5 : 2.0;
    return true;
}

bool TVLAxisYBase::stepIn()
{
    if (fIndex <= 0)
        return false;
    fFactor /= (fIndex + 1) % 3 == 0 ? 2.5 : 2.0;
    --fIndex;
    return true;
}

void TVLAxisYBase::moveOffsetTo(double Value)
{
    // A mark at a time would take as long as the distance is large (and forever where
    // one mark no longer changes the offset): the number of marks is computed at once.
    const bool inverted = mapsInverted();
    const double distance = inverted ? fOffset - Value : Value - fOffset;
    if (distance > 0 && std::isfinite(distance) && fFactor > 0) {
        double marks = std::ceil(distance / fFactor);
        const double sign = inverted ? -1.0 : 1.0;
        if (inverted ? fOffset + sign * marks * fFactor > Value : fOffset + marks * fFactor < Value)
            marks += 1;
        fOffset += sign * marks * fFactor;
    }
}

bool TVLAxisYBase::moveEndInto(double Value)
{
    bool lower, higher;
    ValueToWin(Value, lower, higher);
    if (!lower && !higher)
        return false;
    // Each step down the values raises the offset by one mark: on a normal axis the
    // values move down the rows, on an inverted one up; only a value on the side they
    // come from can come in.
    const bool inverted = mapsInverted();
    if (inverted ? !higher : !lower)
        return false;
    const double marks = (Value - fOffset) / fFactor;
    const double rows = inverted ? 0.0 : double(Height() - 1) / MARK_DIST_Y;
    double n = std::floor(marks - rows) - 1;
    if (!std::isfinite(n))
        return false;
    n = qMax(0.0, n);
    const double start = fOffset;
    // The estimate lies at most a few marks short of the first that fits.
    for (int tries = 0; tries < 8; ++tries, n += 1) {
        fOffset = start + n * fFactor;
        ValueToWin(Value, lower, higher);
        if (!lower && !higher)
            return true;
    }
    fOffset = start;
    return false;
}

void TVLAxisYBase::Save()
{
    fSaveIndex = fIndex;
    fSaveOffset = fOffset;
    fSaveFactor = fFactor;
}

void TVLAxisYBase::Restore()
{
    std::swap(fIndex, fSaveIndex);
    std::swap(fOffset, fSaveOffset);
    std::swap(fFactor, fSaveFactor);
    Repaint();
}

// ---- labels ----

QString TVLAxisYBase::ScreenLabel(double Value)
{
    const int decimals = Value >= 1000 ? 0 : Value >= 100 ? 1 : Value >= 10 ? 2 : Value >= 1 ? 3 : 4;
    return label(Value, decimals);
}

QString TVLAxisYBase::PaperLabel(double Value)
{
    const int decimals = Value >= 10000 ? 0 : Value >= 1000 ? 1 : Value >= 100 ? 2 : Value >= 10 ? 3 : 4;
    return label(Value, decimals);
}

void TVLAxisYBase::PaintTxt(TVLCanvas& canvas, int X, int Y, double Value)
{
    const QString text = ScreenLabel(Value);
    canvas.TextOut(X, Y - canvas.TextHeight(text), text);
}

void TVLAxisYBase::PrintTxt(TVLCanvas& canvas, int X, int Y, double Value)
{
    canvas.TextOut(X, Y, PaperLabel(Value));
}

// ---- drawing ----

void TVLAxisYBase::drawCaption(TVLCanvas& canvas, int y, double height, const QString& text)
{
    canvas.TextAlign = taCenter | taTop;
    if (canvas.Font.Name.compare(UNTURNABLE_FONT, Qt::CaseInsensitive) != 0)
        GraphDCTextOut(canvas, 1, y, 90, height, text);
}

void TVLAxisYBase::drawScale(TVLCanvas& c, const TScale& g)
{
    // Each mark's value from the start, not summed mark by mark: the sum drifts, and a
    // label of 0,99999 would show four decimals where its neighbours show three.
    const double start = scaleStart();
    if (isDigital()) {
        for (int n = g.Height - 1, i = 0; n >= 0; n -= g.DigitalStep, ++i) {
            const double v = start + i * fFactor;
            const int y = g.Top + n;
            c.MoveTo(g.Right, y);
            bool on;
            if (n > 20 && isStateLine(v, on)) {
                c.LineTo(g.Left, y);
                if (g.Paper)
                    printDigitalLabel(c, g.Left + 18, y, on);
                else
                    paintDigitalLabel(c, g.Left + 2, y, on);
            }
        }
        return;
    }
    int i = 0;
    for (int n = g.Height - 1; n >= 0; n -= g.Step, ++i) {
        const double v = fInverse ? start - i * fFactor : start + i * fFactor;
        const int y = g.Top + n;
        line(c, g.Right, y, g.Right - g.Tick, y);
        if (i % 5 == 0)
            c.LineTo(g.Right - 2 * g.Tick, y);
        if (i % 10 == 0 && n > g.LabelBelow) {
            c.LineTo(g.Left, y);
            if (g.Paper)
                PrintTxt(c, g.Left + 2, y, v);
            else
                PaintTxt(c, g.Left + 2, y, v);
        }
    }
}

void TVLAxisYBase::Paint(TVLCanvas& canvas, const QStringList& fonts)
{
    if (!fIsActive)
        return;
    TVLCanvas& c = canvas;
    const int w = Width(), h = Height();
    iColorAxis = fUseChnCol ? iColor : bIsBlackBG ? clSilver : clBlack;
    c.Pen = TVLPen{iColorAxis, 1, psSolid, pmCopy};
    GraphSetFont(c, fonts);
    c.Font.Color = iColorAxis;
    c.TextAlign = taLeft | taTop;
    c.Brush = TVLBrush{bIsBlackBG ? clBlack : clGraphWindowL, bsSolid};
    c.FillRect(TRect{0, 0, w, h});

    drawScale(c, TScale{w, 0, h, MARK_DIST_Y, MARK_DIST_Y, 5, CAPTION_STRIP, 20, false});

    c.Brush.Color = bIsBlackBG ? clBlack : clSilver;
    c.FillRect(TRect{0, 0, CAPTION_STRIP, h});
    drawCaption(c, h / 2, int(c.Font.Size) * 3 / 2, captionText());
    line(c, 0, h - 1, w, h - 1);
    line(c, CAPTION_STRIP, 0, CAPTION_STRIP, h);
}

void TVLAxisYBase::Print(int Left, int Top, int Width, int Height, bool NoColors)
{
    if (Printer())
        Print(Printer()->Canvas, Left, Top, Width, Height, NoColors);
}

void TVLAxisYBase::Print(TVLCanvas& canvas, int Left, int Top, int Width, int Height, bool NoColors)
{
    if (!fIsActive)
        return;
    TVLCanvas& c = canvas;
    const TColor ink = !NoColors && fUseChnCol ? iColor : clBlack;
    c.Pen = TVLPen{ink, 1, psSolid, pmCopy};
    c.Font.Color = ink;
    c.TextAlign = taLeft | taBottom;
    c.Brush.Style = bsClear;
    const int R = Left + Width;

    drawScale(c, TScale{R, Top, Height, prnMarkDist(), prnDigitalStep(), 15, Left, 100, true});

    // The caption at the height of the paper's font, as the screen's is at the screen's.
    if (const QString caption = paperCaptionText(); !caption.isEmpty())
        drawCaption(c, Top + Height / 2, -c.FontEmHeight(), caption);
    // The bottom line runs under the whole band, up to where the plot begins.
    const int bottom = Top + Height - 1;
    line(c, Left, bottom, R, bottom);
    line(c, Left, Top, Left, Top + Height);
    line(c, Left, bottom, 0, bottom);
}
