#include "VLAxisXBase.h"

#include <cmath>
#include <limits>

#include "VLCanvas.h"
#include "VLDateFormat.h"
#include "VLNumConv.h"
#include "VLPrinter.h"
#include "VLTime.h"

namespace {

constexpr quint32 SECONDS_PER_DAY = 86400;
constexpr quint64 MAX_TIME = 0xFFFFFFFFu;
// The decades of the logarithmic sweep: 10 s, 100 s, ... below 10^9 s.
constexpr quint64 LOG_SWEEP_END = 1000000000;

quint32 saturated(quint64 t)
{
    return t > MAX_TIME ? quint32(MAX_TIME) : quint32(t);
}

qint32 saturated32(qint64 x)
{
    return x > std::numeric_limits<qint32>::max() ? std::numeric_limits<qint32>::max() : qint32(x);
}

void line(TVLCanvas& c, int x1, int y1, int x2, int y2)
{
    c.MoveTo(x1, y1);
    c.LineTo(x2, y2);
}

void yearAndMonth(quint32 shown, quint16& year, quint16& month)
{
    int y = 0, m = 0, d = 0;
    DecodeDate(TIME_GetWin32Time(shown), y, m, d);
    year = quint16(y);
    month = quint16(m);
}

}  // namespace

TVLAxisXBase::TVLAxisXBase() : TVLAxisBase(100, 42), fLn10(std::log(10.0)) {}

// ---- mapping ----

qint32 TVLAxisXBase::linearX(quint64 d, int scale) const
{
    // 64 bits hold every span of 32-bit times at every step; past the integer range the
    // position saturates, so a long recording never wraps back into the window.
    return saturated32(qint64(d) * scale * MARK_DIST[fIndex] / GRID_STEP[fIndex]);
}

qint32 TVLAxisXBase::logDecades(quint32 t) const
{
    return VL_RoundToInt<qint32>(1000.0 * std::log(double(t - fOffset)) / fLn10);
}

qint32 TVLAxisXBase::TimeToWin(quint32 t, bool& Visible) const
{
    qint32 x;
    if (!IsLogX)
        x = t < fOffset || (fAllOnesIsLeft && t == MAX_TIME) ? -1 : linearX(t - fOffset, 1);
    else
        x = t <= fOffset ? -1 : logDecades(t) * MARK_DIST_LG[fIndexLG] / GRID_STEP_LG[fIndexLG];
    Visible = x >= 0 && x <= Width();
    return x;
}

quint32 TVLAxisXBase::WinToTime(qint32 X) const
{
    const qint64 x = X < 0 ? 0 : X;
    return saturated(quint64(fOffset) + quint64(x * GRID_STEP[fIndex] / MARK_DIST[fIndex]));
}

qint32 TVLAxisXBase::TimeToPrnWin(quint32 t, int Width, bool& Visible) const
{
    // A time left of the window lies off the page, as on the screen: were it mapped by
    // the wrapped difference, a scrolled view would print its earlier records at the
    // right or at the left edge instead of leaving them out.
    qint32 x;
    if (!IsLogX)
        x = t < fOffset || (fAllOnesIsLeft && t == MAX_TIME) ? -1 : linearX(t - fOffset, 2);
    else
        x = t <= fOffset ? -1 : MARK_DIST_LG[fIndexLG] * (3 * logDecades(t)) / GRID_STEP_LG[fIndexLG];
    Visible = x >= 0 && x <= Width;
    return x;
}

// ---- zoom and scroll ----

void TVLAxisXBase::zoomTo(int index)
{
    fIndex = index;
    const quint32 g = quint32(GRID_STEP[index]);
    fOffset = fOffset / g * g;
    fFirstP = fFirst / g * g;
    Repaint();
}

void TVLAxisXBase::ZoomIn()
{
    if (IsLogX) {
        if (fIndexLG > 0) {
            --fIndexLG;
            Repaint();
        }
    } else if (fIndex > 0) {
        zoomTo(fIndex - 1);
    }
}

void TVLAxisXBase::ZoomOut()
{
    if (IsLogX) {
        if (fIndexLG < MAX_TIME_SCALE_LG - 1) {
            ++fIndexLG;
            Repaint();
        }
    } else if (fIndex < MAX_TIME_SCALE - 1) {
        zoomTo(fIndex + 1);
    }
}

void TVLAxisXBase::ZoomAll()
{
    if (IsLogX)
        return;
    fOffset = 0;
    if (fLast > fFirst) {
        bool visible;
        fIndex = MAX_TIME_SCALE - 1;
        qint32 x = TimeToWin(fLast - fFirst, visible);
        while (x < Width() && fIndex > 0) {
            --fIndex;
            x = TimeToWin(fLast - fFirst, visible);
        }
        if (fIndex < MAX_TIME_SCALE - 1)
            ++fIndex;
    } else {
        fIndex = 0;
    }
    const quint32 g = quint32(GetGridStep());
    fFirstP = fFirst / g * g;
    Repaint();
}

void TVLAxisXBase::scrollBy(quint32 step, bool right)
{
    if (IsLogX)
        return;
    if (right)
        fOffset = saturated(quint64(fOffset) + step);
    else
        fOffset = fOffset < step ? 0 : fOffset - step;
    Repaint();
}

void TVLAxisXBase::ScrollRight()
{
    scrollBy(quint32(GetGridStep()), true);
}

void TVLAxisXBase::ScrollRightFast()
{
    scrollBy(quint32(GetTextDivider()), true);
}

void TVLAxisXBase::ScrollLeft()
{
    scrollBy(quint32(GetGridStep()), false);
}

void TVLAxisXBase::ScrollLeftFast()
{
    scrollBy(quint32(GetTextDivider()), false);
}

void TVLAxisXBase::ScrollHome()
{
    fOffset = 0;
    Repaint();
}

void TVLAxisXBase::ScrollTo(qint64 t)
{
    if (IsLogX)
        return;
    const quint32 g = quint32(GetGridStep());
    fOffset = saturated(quint64(qMax<qint64>(t, 0))) / g * g;
    Repaint();
}

bool TVLAxisXBase::ScrollEndTo(quint32 t)
{
    if (IsLogX)
        return false;
    bool visible;
    if (TimeToWin(t, visible) < 0 || visible)
        return false;
    // The latest offset that still shows t: (t - offset) x K div GS <= width.
    const qint64 k = GetMarkDist(), gs = GetGridStep(), dt = GetTextDivider();
    const qint64 span = ((qint64(Width()) + 1) * gs - 1) / k;
    const qint64 excess = qint64(t) - qint64(fOffset) - span;
    const qint64 steps = (excess + dt - 1) / dt;
    const qint64 offset = qint64(fOffset) + steps * dt;
    // A window narrower than one fast step may jump over t; then no step shows it.
    if (offset > qint64(t) || offset > qint64(MAX_TIME))
        return false;
    fOffset = quint32(offset);
    // One fast step more leaves room right of t, unless that step would pass it.
    if (offset + dt <= qint64(t))
        fOffset = quint32(offset + dt);
    Repaint();
    return true;
}

int TVLAxisXBase::ScrollBarMax() const
{
    const quint32 span = fLast > fFirst ? fLast - fFirst : 0;
    return qMax(1, saturated32(span / quint32(GetGridStep())));
}

int TVLAxisXBase::ScrollBarPos() const
{
    return saturated32(fOffset / quint32(GetGridStep()));
}

qint64 TVLAxisXBase::RoundUp(qint64 t) const
{
    const qint64 s = IsLogX ? GRID_STEP_LG[fIndexLG] : GRID_STEP[fIndex];
    return (t + s) / s * s;
}

qint64 TVLAxisXBase::RoundDown(qint64 t) const
{
    const qint64 s = IsLogX ? GRID_STEP_LG[fIndexLG] : GRID_STEP[fIndex];
    return t / s * s;
}

void TVLAxisXBase::Save()
{
    fSaveIndex = fIndex;
    fSaveOffset = fOffset;
    fSaveFirstP = fFirstP;
}

void TVLAxisXBase::Restore()
{
    std::swap(fIndex, fSaveIndex);
    std::swap(fOffset, fSaveOffset);
    std::swap(fFirstP, fSaveFirstP);
    Repaint();
}

int TVLAxisXBase::PaintPos(int X)
{
    const int former = XOld;
    XOld = X / GetStep() * GetStep() + fLeftX;
    return former;
}

// ---- label texts ----

quint32 TVLAxisXBase::ShownTime(quint32 limnTime) const
{
    fShown.Set(DeviceIsUTC(), false);
    return fShown(limnTime);
}

QString TVLAxisXBase::TimeText(quint32 Time, bool Full) const
{
    const char* pattern;
    if (Full)
        pattern = "hh:mm:ss";
    else if (IsLogX)
        pattern = fIndexLG < 2 ? "hh:mm:ss" : "hh:mm";
    else
        pattern = fIndex < 2 ? "hh:mm:ss" : fIndex <= 10 ? "hh:mm" : "hh";
    return FormatDateTime(QString::fromLatin1(pattern), TIME_GetWin32Time(ShownTime(Time)));
}

QString TVLAxisXBase::DateText(quint32 Time) const
{
    const char* pattern;
    if (IsLogX)
        pattern = fIndexLG < 2 ? "dd.mmmm" : "dd.mmm";
    else if (fIndex < 10)
        pattern = "dd.mmmm";
    else if (fIndex < 12)
        pattern = "dd.mmm";
    else if (fIndex == 12)
        pattern = "dd.mm";
    else
        pattern = fIndex <= 15 ? "mmmm" : "mmm";
    return FormatDateTime(QString::fromLatin1(pattern), TIME_GetWin32Time(ShownTime(Time)));
}

QString TVLAxisXBase::YearText(quint32 Time) const
{
    return FormatDateTime(QStringLiteral("yyyy"), TIME_GetWin32Time(ShownTime(Time)));
}

quint32 TVLAxisXBase::beginSweep(int rightEnd)
{
    fFirstDateX = rightEnd;
    fFirstYearX = rightEnd;
    fIsFirstDate = true;
    fIsFirstYear = true;
    const quint32 leftTime = quint32(quint64(fFirstP) + fOffset);
    yearAndMonth(ShownTime(leftTime), fOldYear, fOldMonth);
    return leftTime;
}

bool TVLAxisXBase::dateDue(quint32 Time, int X, QString& text)
{
    // From step 13 on a label names the month, and only where it changes.
    if (!IsLogX && fIndex >= 13) {
        quint16 year, month;
        yearAndMonth(ShownTime(Time), year, month);
        if (month == fOldMonth)
            return false;
        fOldMonth = month;
    }
    text = DateText(Time);
    // The first label due records its place even when it does not fit.
    if (fIsFirstDate) {
        fIsFirstDate = false;
        fFirstDateX = X;
    }
    return true;
}

bool TVLAxisXBase::yearDue(quint32 Time, int X, QString& text)
{
    quint16 year, month;
    yearAndMonth(ShownTime(Time), year, month);
    if (year == fOldYear)
        return false;
    text = YearText(Time);
    fOldYear = year;
    if (fIsFirstYear) {
        fIsFirstYear = false;
        fFirstYearX = X;
    }
    return true;
}

// ---- labels on the screen ----

void TVLAxisXBase::inkColours(TVLCanvas& canvas) const
{
    const TColor ink = IsBlackBG ? clSilver : clBlack;
    canvas.Pen.Color = ink;
    canvas.Font.Color = ink;
    canvas.Pen.Width = 1;
}

void TVLAxisXBase::PaintTime(TVLCanvas& canvas, int X, int Y, quint32 Time, bool Full)
{
    inkColours(canvas);
    const QString text = TimeText(Time, Full);
    const int width = canvas.TextWidth(text);
    // As on paper, a label the control's right edge would cut is left out.
    if (X - width / 2 + width <= Width())
        canvas.TextOut(X - width / 2, Y, text);
}

void TVLAxisXBase::paintMark(TVLCanvas& canvas, int X, int Y, int MaxLen, bool Limit, const QString& text, int y0,
                             int y1)
{
    const int width = canvas.TextWidth(text);
    if (!Limit || width < MaxLen) {
        if (X + 2 + width <= Width())
            canvas.TextOut(X + 2, Y, text);
        line(canvas, X, y0, X, y1);
    }
}

void TVLAxisXBase::PaintDate(TVLCanvas& canvas, int X, int Y, int MaxLen, quint32 Time, bool Limit)
{
    inkColours(canvas);
    QString text;
    if (dateDue(Time, X, text))
        paintMark(canvas, X, Y, MaxLen, Limit, text, 0, 29);
}

void TVLAxisXBase::PaintYear(TVLCanvas& canvas, int X, int Y, int MaxLen, quint32 Time, bool Limit)
{
    inkColours(canvas);
    QString text;
    if (yearDue(Time, X, text))
        paintMark(canvas, X, Y, MaxLen, Limit, text, 3, 42);
}

void TVLAxisXBase::Paint(TVLCanvas& canvas, const QStringList& fonts)
{
    TVLCanvas& c = canvas;
    const TColor ink = IsBlackBG ? clSilver : clBlack;
    c.Pen = TVLPen{ink, 1, psSolid, pmCopy};
    c.Brush = TVLBrush{IsBlackBG ? clBlack : clSilver, bsSolid};
    GraphSetFont(c, fonts);
    c.Font.Color = ink;
    c.TextAlign = taLeft | taTop;
    c.FillRect(TRect{0, 0, Width(), Height()});

    const quint32 leftTime = beginSweep(Width());
    if (!IsLogX) {
        const int k = GetMarkDist();
        const quint32 gs = quint32(GetGridStep()), dt = quint32(GetTextDivider());
        quint64 t = fOffset;
        for (int x = fLeftX; x < Width(); x += k, t += gs) {
            const quint32 T = quint32(fFirstP + t);
            if (T % SECONDS_PER_DAY == 0) {
                PaintDate(c, x, 16, 0, T, false);
                if (fIndex == 13)
                    line(c, x, 0, x, 6);
                PaintYear(c, x, 29, 0, T, false);
            }
            // Lines before the time labels, whose boxes then keep them whole.
            if (fIndex <= 10 && T % dt == 0 && x > fLeftX + 40) {
                line(c, x, 0, x, 6);
                PaintTime(c, x, 3, T, false);
            }
            if (fIndex <= 15)
                line(c, x, 0, x, 3);
        }
        line(c, fLeftX, 0, fLeftX, Height());
    } else {
        PaintDate(c, fLeftX, 16, 0, leftTime, false);
        int x = fLeftX;
        for (quint64 d = 10; d < LOG_SWEEP_END && x < Width(); d *= 10) {
            bool visible;
            // A decade's tick stands where the plot draws a record of that time: the
            // plot's x plus the plot's left edge.
            x = fLeftX + TimeToWin(saturated(fOffset + d), visible);
            if (!visible)
                continue;
            line(c, x, 0, x, 3);
            if (x > fLeftX + 40) {
                const quint32 T = saturated(quint64(fFirstP) + fOffset + d);
                line(c, x, 0, x, Height());
                PaintDate(c, x, 16, 0, T, false);
                PaintTime(c, x, 3, T, false);
            }
        }
        line(c, fLeftX, 0, fLeftX, Height());
    }
    // The left edge's date and year only where they fit before the first ones of the
    // sweep; the year is always a candidate there.
    PaintDate(c, fLeftX, 16, fFirstDateX - fLeftX, leftTime, true);
    fOldYear = 0xFFFF;
    PaintYear(c, fLeftX, 29, fFirstYearX - fLeftX, leftTime, true);
    line(c, fLeftX, 29, Width(), 29);
    // The left edge's time last, centred on the plot's edge over the lines there. On the
    // linear scale it is the time of the first record plus the offset, where the plot
    // draws it (the sweep's ticks count from the rounded origin).
    if (!IsLogX && fIndex <= 10)
        PaintTime(c, fLeftX, 4, quint32(quint64(fFirst) + fOffset), true);
    else if (IsLogX)
        PaintTime(c, fLeftX, 3, leftTime, false);
}

// ---- labels on paper ----

void TVLAxisXBase::PrintTime(TVLCanvas& canvas, int X, int Y, int RightEnd, quint32 Time, bool Full)
{
    const QString text = TimeText(Time, Full);
    const int width = canvas.TextWidth(text);
    const int x0 = X - width / 2;
    if (x0 + width < RightEnd) {
        // On a white box: a time label centred on a date's line stays whole, as on the
        // screen.
        const TVLBrush former = canvas.Brush;
        canvas.Brush = TVLBrush{clWhite, bsSolid};
        canvas.TextOut(x0, Y + 14, text);
        canvas.Brush = former;
    }
}

void TVLAxisXBase::printMark(TVLCanvas& canvas, int X, int Y, int RightEnd, int MaxLen, bool Limit,
                             const QString& text, int textY, int lineLength)
{
    const int width = canvas.TextWidth(text);
    if (!Limit || width < MaxLen) {
        if (X + width < RightEnd)
            canvas.TextOut(X + 2, Y + textY, text);
        line(canvas, X, Y, X, Y + lineLength);
    }
}

void TVLAxisXBase::PrintDate(TVLCanvas& canvas, int X, int Y, int RightEnd, int MaxLen, quint32 Time, bool Limit)
{
    QString text;
    if (dateDue(Time, X, text))
        printMark(canvas, X, Y, RightEnd, MaxLen, Limit, text, 43, 72);
}

void TVLAxisXBase::PrintYear(TVLCanvas& canvas, int X, int Y, int RightEnd, int MaxLen, quint32 Time, bool Limit)
{
    QString text;
    if (yearDue(Time, X, text))
        printMark(canvas, X, Y, RightEnd, MaxLen, Limit, text, 73, 100);
}

void TVLAxisXBase::Print(int Left, int Top, int Width, int Height)
{
    if (Printer())
        Print(Printer()->Canvas, Left, Top, Width, Height);
}

void TVLAxisXBase::Print(TVLCanvas& canvas, int Left, int Top, int Width, int Height)
{
    TVLCanvas& c = canvas;
    const TVLBrush callers = c.Brush;
    c.Pen = TVLPen{clBlack, 1, psSolid, pmCopy};
    c.Font.Color = clBlack;
    c.Brush.Style = bsClear;
    c.TextAlign = taLeft | taTop;
    const int R = Left + Width;
    // Without a date or year in the sweep the left edge's labels may use the band up to
    // its right end (paper units, not the control's width on the screen).
    const quint32 leftTime = beginSweep(R);
    if (!IsLogX) {
        const int k = GetMarkDist();
        const quint32 gs = quint32(GetGridStep()), dt = quint32(GetTextDivider());
        quint64 t = fOffset;
        for (int x = Left; x < R; x += 2 * k, t += gs) {
            const quint32 T = quint32(fFirstP + t);
            if (fIndex <= 15)
                line(c, x, Top, x, Top + 10);
            if (T % SECONDS_PER_DAY == 0) {
                PrintDate(c, x, Top, R, 0, T, false);
                if (fIndex == 13)
                    c.LineTo(x, Top + 20);
                PrintYear(c, x, Top, R, 0, T, false);
            }
            if (fIndex <= 10 && T % dt == 0 && x > Left + 120) {
                c.LineTo(x, Top + 20);
                PrintTime(c, x, Top, R, T, false);
            }
        }
        line(c, Left, Top, Left, Top + Height);
    } else {
        int x = Left;
        for (quint64 d = 10; d < LOG_SWEEP_END && x < R; d *= 10) {
            bool visible;
            x = Left + TimeToPrnWin(saturated(fOffset + d), Width, visible);
            if (!visible)
                continue;
            const quint32 T = saturated(quint64(fFirstP) + fOffset + d);
            line(c, x, Top, x, Top + 10);
            if (x > Left + 120)
                line(c, x, Top, x, Top + 72);
            PrintDate(c, x, Top, R, 0, T, false);
            if (x > Left + 120)
                PrintTime(c, x, Top, R, T, false);
        }
        line(c, Left, Top, Left, Top + Height);
    }
    PrintDate(c, Left, Top, R, fFirstDateX - Left, leftTime, true);
    fOldYear = 0xFFFF;
    PrintYear(c, Left, Top, R, fFirstYearX - Left, leftTime, true);
    line(c, Left, Top + 72, R, Top + 72);
    // The left edge's time last, over the lines there; on the linear scale the same
    // time as on the screen: that of the first record.
    if (!IsLogX && fIndex <= 9)
        PrintTime(c, Left, Top, R, quint32(quint64(fFirst) + fOffset), true);
    else if (IsLogX)
        PrintTime(c, Left, Top, R, leftTime, true);
    c.Brush = callers;
}
