#include "VLPlotCore.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>
#include <limits>

#include "VLAxisXBase.h"
#include "VLAxisYBase.h"
#include "VLDateTime.h"
#include "VLFileIO.h"
#include "VLPlotEnvelope.h"
#include "VLPlotRuns.h"
#include "VLPlotSource.h"
#include "VLPlotSymbols.h"
#include "VLPlotWordPass.h"
#include "VLPrinter.h"
#include "VLRecordStream.h"
#include "VLString.h"
#include "VLTime.h"
#include "VLTrace.h"

namespace {

constexpr quint32 MARKER_BIT = 0x80000000u;
constexpr quint64 LOG_SWEEP_END = 1000000000;
// From this zoom step on the main grid lines fall on month changes.
constexpr int MONTH_GRID_STEP = 13;
// Lines are cut this many pixels outside the plot, so that the canvas lays no pixels far
// outside the picture (the first point right of a fine zoom can lie millions of pixels
// away); a symbol further out than SYMBOL_REACH cannot show at all.
constexpr int REACH = 1024;
constexpr int SYMBOL_REACH = 64;
// How far a screen symbol reaches up or down from its point (the big triangles: 8).
constexpr int SYMBOL_EDGE_REACH = 9;
constexpr qint32 FAR_LEFT = -(1 << 30);
// Columns of one envelope picture that may be read again before the plain scan is
// cheaper.
constexpr int MAX_REREAD_COLUMNS = 64;
// What the envelopes of one plot may hold.
constexpr int MAX_ENVELOPES = 4;
constexpr qint64 MAX_ENVELOPE_BYTES = qint64(96) << 20;

// Whether a record of time t is drawn after the last drawn one: later, and with
// thinning more than the thinning distance later. A record earlier than the last drawn
// one is skipped in both modes, so a curve never runs back in time.
bool passes(quint32 t, quint32 last, quint32 zip)
{
    return t > last && (zip == 0 || t - last > zip);
}

int monthOf(quint32 limnTime)
{
    int y = 0, m = 0, d = 0;
    DecodeDate(TIME_GetWin32Time(limnTime), y, m, d);
    return m;
}

template <class T>
void put(QByteArray& key, T v)
{
    key.append(reinterpret_cast<const char*>(&v), sizeof v);
}

void line(TVLCanvas& c, int x1, int y1, int x2, int y2)
{
    c.MoveTo(x1, y1);
    c.LineTo(x2, y2);
}

// A line from a to b of which only the part within x lo..hi can show: cut there, so
// that the canvas lays no pixels far outside the picture.
void reachLine(TVLCanvas& c, QPoint a, QPoint b, int lo, int hi)
{
    if (a.x() >= lo && a.x() <= hi && b.x() >= lo && b.x() <= hi) {
        c.MoveTo(a.x(), a.y());
        c.LineTo(b.x(), b.y());
        return;
    }
    const double dx = double(b.x()) - a.x(), dy = double(b.y()) - a.y();
    double t0 = 0, t1 = 1;
    if (dx == 0)
        return;  // a vertical line outside the reach
    const double tl = (lo - a.x()) / dx, th = (hi - a.x()) / dx;
    t0 = std::max(t0, std::min(tl, th));
    t1 = std::min(t1, std::max(tl, th));
    if (t0 > t1)
        return;
    const QPoint p(int(std::lround(a.x() + dx * t0)), int(std::lround(a.y() + dy * t0)));
    const QPoint q(int(std::lround(a.x() + dx * t1)), int(std::lround(a.y() + dy * t1)));
    c.MoveTo(p.x(), p.y());
    c.LineTo(q.x(), q.y());
    c.MoveTo(b.x(), b.y());
}

// The grid's vertical lines: on the logarithmic scale at the decades where the records
// of those times are drawn, on the linear scale at the main ticks (from step 13 on only
// where the month changes); x in plot units of the screen or (twice the scale) of paper.
void timeGrid(const TVLAxisXBase& axis, bool log, int width, bool paper, const std::function<void(int)>& line)
{
    if (log) {
        int x = 0;
        for (quint64 k = 10; k < LOG_SWEEP_END && x < width; k *= 10) {
            bool visible;
            const quint32 t = quint32(std::min<quint64>(axis.Offset() + k, 0xFFFFFFFFu));
            x = paper ? axis.TimeToPrnWin(t, width, visible) : axis.TimeToWin(t, visible);
            if (visible && x >= 0)
                line(x);
        }
        return;
    }
    const quint32 divider = quint32(axis.GetMainDivider());
    int month = 0;
    quint64 t = axis.Offset();
    for (int x = 0; x < width; x += (paper ? 2 : 1) * axis.GetMarkDist(), t += quint64(axis.GetGridStep())) {
        const quint32 T = quint32(axis.FirstPaint() + t);
        if (T % divider != 0)
            continue;
        if (axis.ZoomIndex() >= MONTH_GRID_STEP) {
            const int m = monthOf(T);
            if (m == month)
                continue;
            month = m;
        }
        line(x);
    }
}

// The horizontal lines of the active channel's scale, rows from the bottom up: a digital
// input's two states, else every main mark.
void valueGrid(const TVLAxisYBase& axis, int height, int step, const std::function<void(int)>& line)
{
    const int divider = axis.GetMainDivider();
    for (int n = 0, y = height - 1; y >= 0; y -= step, ++n) {
        const bool main = axis.IsDigital() ? n == 0 || n == 10 * divider : n % divider == 0;
        if (main)
            line(y);
    }
}

}  // namespace

// ---- the surface and the curves on their way to it ----

struct TVLPlotCore::TSurface {
    TVLCanvas& Canvas;
    bool Paper = false;
    int Left = 0, Top = 0, Width = 0, Height = 0;
    bool NoColors = false;
};

class TVLPlotCore::TDrawer : public TVLPlotStepSink {
public:
    TDrawer(TVLPlotCore& core, TSurface& s, int recSize, const std::vector<int>& drawn)
        : fCore(core), fS(s), fDrawn(drawn), fWords(core.fWords)
    {
        fRunners.resize(drawn.size());
        for (size_t j = 0; j < drawn.size(); ++j)
            fRunners[j].Reset(drawn[j], this, core.FoldColumns, s.Paper ? 0 : SYMBOL_EDGE_REACH, s.Height);
        fCodes.resize(drawn.size());
        fWords.Begin(core.fSource, recSize, drawn);
    }

    // The record's row in each drawn channel.
    void Codes(const uchar* record, quint32 time)
    {
        if (!fWords.AllDirect())
            fCore.fSource.Load(record);
        for (size_t j = 0; j < fDrawn.size(); ++j) {
            const int chn = fDrawn[j];
            if (fWords.Direct(j)) {
                fCodes[j] = fWords.Row(j, record, [&](double v, bool invalid) { return fCore.rowCode(fS, chn, v, invalid); });
                continue;
            }
            bool invalid = false;
            const double v = fCore.fSource.Value(chn, time & ~MARKER_BIT, invalid);
            fCodes[j] = fCore.rowCode(fS, chn, v, invalid);
        }
    }
    void Previous(const uchar* record, quint32 time, qint32 x)
    {
        Codes(record, time);
        PreviousCodes(x);
    }
    void Record(const uchar* record, quint32 time, qint32 x)
    {
        Codes(record, time);
        RecordCodes(x);
    }
    // With the rows already in Codes().
    void PreviousCodes(qint32 x)
    {
        for (size_t j = 0; j < fRunners.size(); ++j)
            fRunners[j].SetPrevious(QPoint(x, fCodes[j]));
    }
    void RecordCodes(qint32 x)
    {
        for (size_t j = 0; j < fRunners.size(); ++j)
            fRunners[j].Feed(QPoint(x, fCodes[j]));
    }
    std::vector<qint32>& CodesRef() { return fCodes; }
    TVLPlotRunner& Runner(size_t j) { return fRunners[j]; }
    void Finish()
    {
        for (TVLPlotRunner& r : fRunners)
            r.Finish();
    }
    void Step(int chn, bool havePrevious, QPoint P, QPoint C) override { fCore.step(fS, chn, havePrevious, P, C); }

private:
    TVLPlotCore& fCore;
    TSurface& fS;
    const std::vector<int>& fDrawn;
    std::vector<TVLPlotRunner> fRunners;
    std::vector<qint32> fCodes;
    TVLPlotWords& fWords;
};

// What one pass adds to an envelope: the columns of a fresh one and the cells of the
// given axes, whose words the pass has begun (fWords lane j is axes[j]).
struct TVLPlotCore::TFill {
    TVLPlotCore& Core;
    TVLPlotEnvelope& Env;
    const std::vector<int>& Axes;
    bool Columns;
    std::vector<std::vector<TVLEnvCell>*> Cells;
    std::vector<QByteArray> Keys;
    // The times of column K run from From to Before (after First): records come in
    // time order, so the column is worked out anew only when a time leaves it.
    qint64 K = -1, From = 0, Before = 0;
    qint64 Md, Gs;

    TFill(TVLPlotCore& core, TVLPlotEnvelope& env, const std::vector<int>& axes, bool columns)
        : Core(core), Env(env), Axes(axes), Columns(columns), Md(std::max(1, env.MarkDist)),
          Gs(std::max(1, env.GridStep))
    {
        for (int i : axes) {
            QByteArray k;
            core.fSource.AppendValueKey(i, k);
            Keys.push_back(k);
            Cells.push_back(&env.NewCells(k));
        }
    }

    // A drawn record (marker and thinning passed) at its index in the file; false when
    // the envelope cannot hold it and is no longer usable.
    bool Add(const uchar* r, quint32 time, qint64 index)
    {
        if (time < Core.First) {
            Env.Usable = false;
            return false;
        }
        const qint64 t = time - Core.First;
        if (t < From || t >= Before) {
            K = Env.ColumnOf(quint32(t));
            From = (K * Gs + Md - 1) / Md;
            Before = ((K + 1) * Gs + Md - 1) / Md;
        }
        if (K >= qint64(Env.Columns.size())) {
            // Past the last record the file component counted (the file grew): room
            // for it, within the limit.
            if (!Columns || K >= TVLPlotEnvelope::MAX_COLUMNS) {
                Env.Usable = false;
                return false;
            }
            Env.Columns.resize(size_t(K + 1));
            for (auto* c : Cells)
                c->resize(size_t(K + 1));
        }
        if (Columns) {
            TVLEnvColumn& col = Env.Columns[size_t(K)];
            if (col.Empty())
                col.FirstIndex = index;
            col.LastIndex = index;
            col.LastTime = time;
        }
        if (Cells.empty())
            return true;
        TVLPlotWords& words = Core.fWords;
        if (!words.AllDirect())
            Core.fSource.Load(r);
        for (size_t j = 0; j < Cells.size(); ++j) {
            bool invalid = false;
            const double v = words.Direct(j) ? words.Value(j, r, invalid) : Core.fSource.Value(Axes[j], time, invalid);
            (*Cells[j])[size_t(K)].Add(v, invalid || !std::isfinite(v));
        }
        return true;
    }

    // The end of the pass: false, with the cells dropped, after a failed read or when
    // the envelope became unusable. Only the first call counts.
    bool End(bool failed)
    {
        if (Ended)
            return Filled;
        Ended = true;
        Filled = !failed && Env.Usable;
        if (!Filled)
            for (const QByteArray& k : Keys)
                Env.DropCells(k);
        return Filled;
    }
    bool Ended = false, Filled = false;
};

// ---- set-up ----

TVLPlotCore::TVLPlotCore(TVLPlotSource& source) : fSource(source) {}

TVLPlotCore::~TVLPlotCore() = default;

void TVLPlotCore::DropKept()
{
    fEnvelopes.clear();
    ++fGeneration;
}

std::vector<int> TVLPlotCore::DrawnChannels() const
{
    const int n = std::min(fSource.AxisCount(), MAX_SEN_IN_GRAPH);
    auto drawn = [&](int i) { return i >= 0 && i < n && fSource.Axis(i) && fSource.Axis(i)->bChecked; };
    std::vector<int> list;
    if (bAllInOne)
        for (int i = 0; i < n; ++i)
            if (i != iActiveChn && drawn(i))
                list.push_back(i);
    if (drawn(iActiveChn))
        list.push_back(iActiveChn);
    return list;
}

void TVLPlotCore::trace(const QString& text) const
{
    if (TVLTrace* t = fSource.Trace())
        t->TraceIt(1, svERROR, text);
}

// ---- mapping ----

qint32 TVLPlotCore::rowCode(const TSurface& s, int chn, double value, bool invalid) const
{
    if (invalid || !std::isfinite(value))
        return -1;
    const TVLAxisYBase* a = fSource.Axis(chn);
    bool lower = false, higher = false;
    const qint32 y = s.Paper ? a->ValueToPrnWin(value, s.Height, lower, higher) : a->ValueToWin(value, lower, higher);
    return lower ? -1 : higher ? -2 : y;
}

qint32 TVLPlotCore::mapX(const TSurface& s, quint32 time) const
{
    bool visible;
    if (time < First)
        return -1;
    return s.Paper ? AxisX->TimeToPrnWin(time - First, s.Width, visible) : AxisX->TimeToWin(time - First, visible);
}

qint32 TVLPlotCore::mapXRun(const TSurface& s, quint32 time, TXRun& run) const
{
    if (time >= run.From && time < run.Before)
        return run.X;
    const qint32 x = mapX(s, time);
    run = TXRun{time, quint64(time) + 1, x};
    if (AxisX->IsLogX)
        return x;
    // On the linear scale x is (t - origin) * S div G: the times of one column run from
    // the first whose product reaches x * G to the first that reaches (x + 1) * G.
    const quint64 origin = quint64(First) + AxisX->Offset();
    const quint64 S = quint64(AxisX->GetMarkDist()) * (s.Paper ? 2 : 1), G = quint64(AxisX->GetGridStep());
    if (time < origin) {
        run.From = 0;
        run.Before = origin;
    } else if (x >= 0 && x < std::numeric_limits<qint32>::max() && S > 0) {
        run.From = origin + (quint64(x) * G + S - 1) / S;
        run.Before = origin + ((quint64(x) + 1) * G + S - 1) / S;
    }
    return x;
}

qint32 TVLPlotCore::leftX(const TSurface& s, quint32 time) const
{
    // The segment into the window starts where the record left of it lies, so that it
    // crosses the left edge at the curve's height there; the axis itself places every
    // such time at -1. The logarithmic scale has no place for it.
    if (time < First || AxisX->IsLogX)
        return -1;
    const quint64 t = time - First, offset = AxisX->Offset();
    if (t >= offset)
        return mapX(s, time);
    const qint64 k = qint64(AxisX->GetMarkDist()) * (s.Paper ? 2 : 1), g = AxisX->GetGridStep();
    const qint64 x = -((qint64(offset - t) * k + g - 1) / g);
    return qint32(std::max<qint64>(x, FAR_LEFT));
}

void TVLPlotCore::map(bool paper, int width, int height, const TVLPlotPoint& point, TPlotRec& position) const
{
    if (!AxisX || First > point.Time)
        return;
    TVLCanvas none;
    TSurface s{none, paper, 0, 0, width, height, false};
    position.Time = mapX(s, point.Time);
    for (int i : DrawnChannels())
        position.Value[i] = rowCode(s, i, point.Value[i], point.Invalid[i]);
}

void TVLPlotCore::DigToWin(const TVLPlotPoint& point, TPlotRec& position) const
{
    map(false, fWidth, fHeight, point, position);
}

void TVLPlotCore::DigToPrnWin(int Width, int Height, const TVLPlotPoint& point, TPlotRec& position) const
{
    map(true, Width, Height, point, position);
}

// ---- one step of a curve ----

void TVLPlotCore::step(TSurface& s, int chn, bool havePrevious, QPoint P, QPoint C)
{
    TVLAxisYBase* a = fSource.Axis(chn);
    if (!bEnabled || !a || !a->bChecked)
        return;
    TVLCanvas& c = s.Canvas;
    if (s.Paper) {
        // Paper shows no arrows: an out-of-range point only ends its curve.
        if (C.y() < 0)
            return;
        const TColor ink = s.NoColors ? clBlack : a->iColor;
        c.Pen = TVLPen{ink, a->iLineID + 1, psSolid, pmCopy};
        c.Brush.Color = ink;
        const QPoint from(s.Left + P.x(), s.Top + P.y()), to(s.Left + C.x(), s.Top + C.y());
        const int lo = s.Left - 4 * REACH, hi = s.Left + s.Width + 4 * REACH;
        if (a->bLines && havePrevious) {
            c.MoveTo(from.x(), from.y());
            if (P.y() >= 0)
                reachLine(c, from, to, lo, hi);
        }
        if (to.x() >= lo && to.x() <= hi)
            VLPrintSymbol(c, to.x(), to.y(), ink, a->iDotID, a->bBigSym);
        return;
    }
    const int lo = -REACH, hi = fWidth + REACH;
    if (C.y() >= 0) {
        c.Pen = TVLPen{a->iColor, a->iLineID + 1, psSolid, pmCopy};
        c.Brush.Color = a->iColor;
        if (a->bLines && havePrevious) {
            c.MoveTo(P.x(), P.y());
            if (P.y() >= 0)
                reachLine(c, P, C, lo, hi);
        }
        if (C.x() >= -SYMBOL_REACH && C.x() <= fWidth + SYMBOL_REACH)
            fSprites.Paint(c, C.x(), C.y(), a->iColor, fOnLine ? GRAPH_DOT_DOT : a->iDotID, a->bBigSym);
        // The curve comes back into the window: the arrow on the side it came from.
        if (havePrevious && P.y() < 0) {
            if (P.y() == -1)
                PaintArrowUp(c, chn, C.x(), C.y() - 25);
            else
                PaintArrowDown(c, chn, C.x(), C.y() + 25);
        }
    } else if (havePrevious && P.y() >= 0) {
        // It leaves the window: the arrow at its last visible point.
        if (C.y() == -1)
            PaintArrowDown(c, chn, P.x(), P.y());
        else
            PaintArrowUp(c, chn, P.x(), P.y());
    }
}

void TVLPlotCore::PaintValueChn(TVLCanvas& canvas, int chn, bool havePrevious, bool OnLine, const TPlotRec& P,
                                const TPlotRec& C)
{
    if (chn < 0 || chn >= MAX_SEN_IN_GRAPH || chn >= fSource.AxisCount())
        return;
    TSurface s{canvas, false, 0, 0, fWidth, fHeight, false};
    fOnLine = OnLine;
    step(s, chn, havePrevious, QPoint(P.Time, P.Value[chn]), QPoint(C.Time, C.Value[chn]));
    fOnLine = false;
}

void TVLPlotCore::PaintValue(TVLCanvas& canvas, bool havePrevious, bool OnLine, const TPlotRec& P,
                             const TPlotRec& C)
{
    if (!bEnabled)
        return;
    for (int i : DrawnChannels())
        PaintValueChn(canvas, i, havePrevious, OnLine, P, C);
}

void TVLPlotCore::PaintArrowDown(TVLCanvas& canvas, int chn, int x, int y)
{
    VLPaintRangeArrowDown(canvas, GetGraphColor(chn), x, y);
}

void TVLPlotCore::PaintArrowUp(TVLCanvas& canvas, int chn, int x, int y)
{
    VLPaintRangeArrowUp(canvas, GetGraphColor(chn), x, y);
}

void TVLPlotCore::PaintValueAtPos(TVLCanvas& canvas, int x, int y, TColor color, int symbol, bool big)
{
    VLPaintSymbol(canvas, x, y, color, symbol, big);
}

void TVLPlotCore::PrintValueChn(TVLCanvas& canvas, int chn, int Left, int Top, bool havePrevious, const TPlotRec& P,
                                const TPlotRec& C, bool NoColors)
{
    if (chn < 0 || chn >= MAX_SEN_IN_GRAPH || chn >= fSource.AxisCount())
        return;
    TSurface s{canvas, true, Left, Top, 0, 0, NoColors};
    step(s, chn, havePrevious, QPoint(P.Time, P.Value[chn]), QPoint(C.Time, C.Value[chn]));
}

void TVLPlotCore::PrintValue(TVLCanvas& canvas, int Left, int Top, bool havePrevious, const TPlotRec& P,
                             const TPlotRec& C, bool NoColors)
{
    for (int i : DrawnChannels())
        PrintValueChn(canvas, i, Left, Top, havePrevious, P, C, NoColors);
}

void TVLPlotCore::PrintValueAtPos(TVLCanvas& canvas, int x, int y, TColor color, int symbol, bool big)
{
    VLPrintSymbol(canvas, x, y, color, symbol, big);
}

void TVLPlotCore::PrintValueAtPos(int x, int y, TColor color, int symbol, bool big)
{
    if (Printer)
        VLPrintSymbol(Printer->Canvas, x, y, color, symbol, big);
}

// ---- the screen ----

void TVLPlotCore::Paint(TVLCanvas& canvas)
{
    LastPass = TPassInfo{};
    canvas.Brush = TVLBrush{bIsBlackBG ? clGraphWindowInvL : clGraphWindowL, bsSolid};
    canvas.FillRect(TRect{0, 0, fWidth, fHeight});
    PaintGrid(canvas);
    if (!bEnabled || !AxisX)
        return;
    TSurface s{canvas, false, 0, 0, fWidth, fHeight, false};
    drawRecords(s);
}

void TVLPlotCore::PaintGrid(TVLCanvas& canvas)
{
    if (!bEnabled || !AxisX)
        return;
    TVLCanvas& c = canvas;
    c.Pen = TVLPen{clGraphGridL, 1, psSolid, pmCopy};
    const int W = fWidth, H = fHeight;
    line(c, 0, 0, 0, H);
    timeGrid(*AxisX, bIsLogX, W, false, [&](int x) { line(c, x, 0, x, H); });
    if (const TVLAxisYBase* a = iActiveChn >= 0 && iActiveChn < fSource.AxisCount() ? fSource.Axis(iActiveChn) : nullptr)
        valueGrid(*a, H, a->GetMarkDist(), [&](int y) { line(c, 0, y, W, y); });
}

void TVLPlotCore::PaintSingleValue(TVLCanvas& canvas, const TVLPlotPoint& point, bool OnLine)
{
    if (!bEnabled || !AxisX || point.Time < First)
        return;
    bool visible;
    const qint32 x = AxisX->TimeToWin(point.Time - First, visible);
    if (x < 0 || x > fWidth)
        return;
    TPlotRec position;
    DigToWin(point, position);
    PaintValue(canvas, false, OnLine, position, position);
}

// ---- paper ----

void TVLPlotCore::Print(int Left, int Top, int Width, int Height, bool NoColors)
{
    if (Printer)
        Print(Printer->Canvas, Left, Top, Width, Height, NoColors);
}

void TVLPlotCore::Print(TVLCanvas& canvas, int Left, int Top, int Width, int Height, bool NoColors)
{
    LastPass = TPassInfo{};
    canvas.Pen = TVLPen{clBlack, 1, psSolid, pmCopy};
    canvas.Rectangle(Left - 1, Top, Left + Width, Top + Height);
    PrintGrid(canvas, Left, Top, Width, Height, NoColors);
    if (!bEnabled || !AxisX)
        return;
    TSurface s{canvas, true, Left, Top, Width, Height, NoColors};
    drawRecords(s);
}

void TVLPlotCore::PrintGrid(TVLCanvas& canvas, int Left, int Top, int Width, int Height, bool NoColors)
{
    if (!AxisX)
        return;
    TVLCanvas& c = canvas;
    c.Pen = TVLPen{NoColors ? clBlack : clGraphGridL, 1, psSolid, pmCopy};
    line(c, Left, Top, Left, Top + Height);
    // Lines at the band's left edge plus x, where the records are printed.
    timeGrid(*AxisX, bIsLogX, Width, true, [&](int x) { line(c, Left + x, Top, Left + x, Top + Height); });
    if (const TVLAxisYBase* a = iActiveChn >= 0 && iActiveChn < fSource.AxisCount() ? fSource.Axis(iActiveChn) : nullptr)
        valueGrid(*a, Height, a->PrnGridStep(), [&](int y) { line(c, Left, Top + y, Left + Width, Top + y); });
    c.Pen.Style = psSolid;
}

// ---- the records ----

void TVLPlotCore::drawRecords(TSurface& s)
{
    const QString given = fSource.DataPath();
    if (given.isEmpty() || fSource.AnnouncedRecords() < 1)
        return;
    const int recSize = fSource.RecordSize();
    if (recSize < 5) {
        trace(QStringLiteral("Graph: records of %1 bytes cannot be drawn: %2").arg(recSize).arg(given));
        return;
    }
    const std::vector<int> drawn = DrawnChannels();
    if (drawn.empty())
        return;
    const QString path = VL_ResolvePath(given);
    const quint32 zip = UseZIP ? quint32(std::max(0, AxisX->GetZipStep())) : 0;
    fSource.BeginPass();
    if (!s.Paper && envelopeWanted()) {
        TVLPlotEnvelope* env = nullptr;
        TVLPlotEnvelope* noted = nullptr;
        bool fresh = false;
        if (envelopeFor(path, recSize, zip, drawn, env, fresh, noted)) {
            // The envelope is gathered while the picture is drawn: the file is read once.
            LastPass.BuiltEnvelope = true;
            TFill fill(*this, *env, drawn, fresh);
            scan(s, path, recSize, zip, drawn, &fill);
            if (!fill.Filled && fresh)
                forgetEnvelope(env);
            trimEnvelopes();
            return;
        }
        TEdges edges;
        if (noted && wordPass(s, path, recSize, zip, drawn, *noted, edges))
            env = noted;
        if (env && fromEnvelope(s, *env, path, recSize, zip, drawn, edges.empty() ? nullptr : &edges))
            return;
    }
    scan(s, path, recSize, zip, drawn, nullptr);
}

void TVLPlotCore::scan(TSurface& s, const QString& path, int recSize, quint32 zip, const std::vector<int>& drawn,
                       TFill* fill)
{
    TVLRecordReader reader;
    if (!reader.Open(path, recSize)) {
        LastPass.Error = reader.Error();
        trace(QStringLiteral("Graph: %1 [%2]: %3").arg(STR_IOError(reader.Error())).arg(reader.Error()).arg(path));
        if (fill)
            fill->End(true);
        return;
    }
    TDrawer d(*this, s, recSize, drawn);
    const int right = s.Width;
    std::vector<uchar> previous(size_t(recSize), 0);
    quint32 previousTime = 0, last = 0;
    bool havePrevious = false, first = true, stopped = false;
    TXRun run;
    qint64 read = 0;
    while (const uchar* r = reader.Next()) {
        ++read;
        const quint32 time = VLRecordTime(r);
        if ((time & MARKER_BIT) || !passes(time, last, zip))
            continue;
        last = time;
        // The envelope takes every drawn record of the file, the picture those up to
        // the first right of the plot.
        if (fill && !fill->Add(r, time, read - 1)) {
            fill->End(false);
            fill = nullptr;
        }
        if (stopped) {
            if (!fill)
                break;
            continue;
        }
        const qint32 x = mapXRun(s, time, run);
        if (x < 0) {
            std::memcpy(previous.data(), r, size_t(recSize));
            previousTime = time;
            havePrevious = true;
            continue;
        }
        if (first && havePrevious)
            d.Previous(previous.data(), previousTime, leftX(s, previousTime));
        d.Record(r, time, x);
        first = false;
        havePrevious = true;
        // The segment into the first record right of the plot is drawn; nothing after
        // it is drawn.
        if (x > right) {
            stopped = true;
            if (!fill)
                break;
        }
    }
    d.Finish();
    if (fill)
        fill->End(reader.Failed());
    LastPass.RecordsRead += read;
    if (reader.Failed()) {
        LastPass.Error = reader.Error();
        trace(QStringLiteral("Graph: %1 [%2]: %3").arg(STR_IOError(reader.Error())).arg(reader.Error()).arg(path));
    } else if (!stopped && (reader.NumOfRec() < fSource.AnnouncedRecords() || reader.Size() % recSize != 0)) {
        LastPass.Error = VL_IOERR_READ;
        trace(QStringLiteral("Graph: the data file is cut after %1 whole records of %2: %3")
                  .arg(reader.NumOfRec())
                  .arg(fSource.AnnouncedRecords())
                  .arg(path));
    }
}

// ---- envelopes ----

bool TVLPlotCore::envelopeWanted() const
{
    if (!FoldColumns || EnvelopeThreshold <= 0 || AxisX->IsLogX)
        return false;
    const quint32 gs = quint32(AxisX->GetGridStep()), offset = AxisX->Offset();
    // Only where the window starts on a whole grid step does a column of the envelope
    // stand at one pixel column of the window.
    return gs != 0 && offset % gs == 0;
}

bool TVLPlotCore::envelopeFor(const QString& path, int recSize, quint32 zip, const std::vector<int>& drawn,
                              TVLPlotEnvelope*& env, bool& fresh, TVLPlotEnvelope*& noted)
{
    env = nullptr;
    noted = nullptr;
    fresh = false;
    const TVLFileStamp stamp = VL_FileStamp(path);
    if (stamp.Size < 0)
        return false;
    const qint64 md = AxisX->GetMarkDist(), gs = AxisX->GetGridStep();
    const quint32 span = AxisX->Last() > First ? AxisX->Last() - First : 0;
    const qint64 columns = qint64(span) * md / gs + 1;
    if (columns > TVLPlotEnvelope::MAX_COLUMNS || stamp.Size / recSize < qint64(EnvelopeThreshold) * columns)
        return false;
    const TVLEnvKey key{path, stamp, recSize, First, AxisX->ZoomIndex(), zip};
    auto it = std::find_if(fEnvelopes.begin(), fEnvelopes.end(), [&](const auto& e) { return e->Key == key; });
    if (it != fEnvelopes.end()) {
        fEnvelopes.splice(fEnvelopes.begin(), fEnvelopes, it);
    } else {
        // A changed file leaves nothing worth keeping of the former one.
        fEnvelopes.remove_if([&](const auto& e) { return e->Key.Path == path && !(e->Key.Stamp == stamp); });
        auto created = std::make_unique<TVLPlotEnvelope>();
        created->Key = key;
        created->MarkDist = int(md);
        created->GridStep = int(gs);
        fEnvelopes.push_front(std::move(created));
        trimEnvelopes();
        // The first picture at a step (after a query or a load, often the only one) is
        // one pass: where the drawn channels' words stand for their values it keeps
        // words alone and the picture is drawn from the envelope it leaves; else it is
        // the plain pass (gathering values as well would cost it as much again), and
        // the next picture at the step gathers the envelope.
        noted = fEnvelopes.front().get();
        noted->Columns.assign(size_t(columns), TVLEnvColumn{});
        return false;
    }
    TVLPlotEnvelope* front = fEnvelopes.front().get();
    // A recording that has no envelope at this step is not scanned for one again.
    if (!front->Usable)
        return false;
    env = front;
    fresh = env->Columns.empty();
    bool missing = fresh;
    for (int i : drawn) {
        QByteArray k;
        fSource.AppendValueKey(i, k);
        missing = missing || !env->Cells(k);
    }
    if (!missing) {
        trimEnvelopes();
        return false;
    }
    if (fresh)
        env->Columns.assign(size_t(columns), TVLEnvColumn{});
    return true;
}

bool TVLPlotCore::wordPass(TSurface& s, const QString& path, int recSize, quint32 zip, const std::vector<int>& drawn,
                           TVLPlotEnvelope& env, TEdges& edges)
{
    fWords.Begin(fSource, recSize, drawn);
    if (!fWords.AllDirect()) {
        env.Columns.clear();
        return false;
    }
    std::vector<QByteArray> keys;
    for (int i : drawn) {
        keys.emplace_back();
        fSource.AppendValueKey(i, keys.back());
    }
    TVLPlotWordPass pass;
    pass.Path = path;
    pass.RecordSize = recSize;
    pass.First = First;
    pass.Zip = zip;
    pass.Announced = fSource.AnnouncedRecords();
    pass.Pieces = FirstPassPieces;
    // The rows near the edges come from the picture being drawn, as its runs take them.
    TVLPlotRunner rules;
    rules.Reset(0, nullptr, true, SYMBOL_EDGE_REACH, s.Height);
    pass.Rules = &rules;
    pass.RowOf = [&](size_t j, quint16 w) {
        bool invalid = false;
        const double v = fWords.WordValueOf(j, w, invalid);
        return rowCode(s, drawn[j], v, invalid);
    };
    const bool filled = pass.Run(env, fWords, keys);
    LastPass.RecordsRead += pass.Read;
    LastPass.BuiltEnvelope = filled;
    if (filled)
        edges = std::move(pass.Edges);
    return filled;
}

void TVLPlotCore::trimEnvelopes()
{
    // Within bounds, the one just used excepted.
    qint64 bytes = 0;
    int kept = 0;
    for (auto e = fEnvelopes.begin(); e != fEnvelopes.end(); ++kept) {
        bytes += (*e)->Bytes();
        if (kept > 0 && (kept >= MAX_ENVELOPES || bytes > MAX_ENVELOPE_BYTES))
            e = fEnvelopes.erase(e);
        else
            ++e;
    }
}

void TVLPlotCore::forgetEnvelope(const TVLPlotEnvelope* env)
{
    // Half-filled columns are no envelope; an unusable one stays as the mark that the
    // recording has none at this step.
    if (env->Usable)
        fEnvelopes.remove_if([&](const auto& e) { return e.get() == env; });
}

bool TVLPlotCore::fromEnvelope(TSurface& s, const TVLPlotEnvelope& env, const QString& path, int recSize,
                               quint32 zip, const std::vector<int>& drawn, const TEdges* edges)
{
    const quint32 gs = quint32(AxisX->GetGridStep()), offset = AxisX->Offset();
    std::vector<const std::vector<TVLEnvCell>*> cells;
    for (int i : drawn) {
        QByteArray k;
        fSource.AppendValueKey(i, k);
        cells.push_back(env.Cells(k));
        if (!cells.back())
            return false;
    }
    const std::vector<TVLEnvColumn>& cols = env.Columns;
    const qint64 n = qint64(cols.size());
    const qint64 k0 = qint64(offset / gs) * env.MarkDist;
    const qint64 right = s.Width;
    // A column is drawn from its run when every drawn channel has a value in the window
    // at each of its points, none of them so near the top or bottom edge that its
    // symbol is cut there.
    auto inner = [&](qint32 row) { return row >= SYMBOL_EDGE_REACH && row < s.Height - SYMBOL_EDGE_REACH; };
    auto simple = [&](qint64 k) {
        for (size_t j = 0; j < drawn.size(); ++j) {
            const TVLEnvCell& c = (*cells[j])[size_t(k)];
            if (c.Invalid || !c.HaveValue || !inner(rowCode(s, drawn[j], c.Min, false)) ||
                !inner(rowCode(s, drawn[j], c.Max, false)))
                return false;
        }
        return true;
    };
    // With the picture's rows near the edges known, a column that reaches there is
    // drawn from its run as well, unless a point of it has no value or lies outside.
    auto edged = [&](qint64 k) {
        if (!edges)
            return false;
        for (size_t j = 0; j < drawn.size(); ++j) {
            const TVLEnvCell& c = (*cells[j])[size_t(k)];
            if (c.Invalid || !c.HaveValue || (*edges)[j][size_t(k)].Outside)
                return false;
        }
        return true;
    };
    int reread = 0;
    for (qint64 k = k0; k < n && k - k0 <= right; ++k)
        if (!cols[size_t(k)].Empty() && !simple(k) && !edged(k) && ++reread > MAX_REREAD_COLUMNS)
            return false;

    TVLRawFile file;
    QByteArray block;
    TDrawer d(*this, s, recSize, drawn);
    qint64 previous = -1;
    for (qint64 k = std::min(k0, n) - 1; k >= 0 && previous < 0; --k)
        if (!cols[size_t(k)].Empty())
            previous = k;
    quint32 last = previous >= 0 ? cols[size_t(previous)].LastTime : 0;
    bool first = true;
    auto start = [&] {
        if (!first)
            return;
        first = false;
        if (previous < 0)
            return;
        std::vector<qint32>& codes = d.CodesRef();
        for (size_t j = 0; j < drawn.size(); ++j) {
            const TVLEnvCell& c = (*cells[j])[size_t(previous)];
            codes[j] = rowCode(s, drawn[j], c.Last, c.LastInvalid);
        }
        d.PreviousCodes(leftX(s, cols[size_t(previous)].LastTime));
    };
    for (qint64 k = k0; k < n; ++k) {
        const TVLEnvColumn& col = cols[size_t(k)];
        if (col.Empty())
            continue;
        const qint64 x = k - k0;
        start();
        if (x > right) {
            // The first point right of the plot ends the curves.
            std::vector<qint32>& codes = d.CodesRef();
            for (size_t j = 0; j < drawn.size(); ++j) {
                const TVLEnvCell& c = (*cells[j])[size_t(k)];
                codes[j] = rowCode(s, drawn[j], c.First, c.FirstInvalid);
            }
            d.RecordCodes(qint32(std::min<qint64>(x, std::numeric_limits<qint32>::max())));
            break;
        }
        const bool fromEdges = !simple(k) && edged(k);
        if (fromEdges || simple(k)) {
            for (size_t j = 0; j < drawn.size(); ++j) {
                const TVLEnvCell& c = (*cells[j])[size_t(k)];
                TVLPlotRun run;
                run.X = qint32(x);
                run.First = rowCode(s, drawn[j], c.First, false);
                run.Last = rowCode(s, drawn[j], c.Last, false);
                const qint32 a = rowCode(s, drawn[j], c.Min, false), b = rowCode(s, drawn[j], c.Max, false);
                run.Min = run.InnerMin = std::min(a, b);
                run.Max = run.InnerMax = std::max(a, b);
                run.Count = c.Count;
                if (c.Count >= 2 && c.HaveValueBL) {
                    const qint32 p = rowCode(s, drawn[j], c.MinBL, false), q = rowCode(s, drawn[j], c.MaxBL, false);
                    run.LastIsNew = run.Last < std::min(p, q) || run.Last > std::max(p, q);
                }
                if (fromEdges) {
                    const TVLPlotEdgeRows& e = (*edges)[j][size_t(k)];
                    run.TopRows = e.TopRows;
                    run.BottomRows = e.BottomRows;
                    run.InnerMin = e.InnerMin;
                    run.InnerMax = e.InnerMax;
                }
                d.Runner(j).FeedRun(run);
            }
        } else {
            // Read the column's records again and draw them one by one.
            const qint64 count = col.LastIndex - col.FirstIndex + 1;
            if (!file.IsOpen() && !file.Open(path, TVLRawFile::ReadOnly))
                return false;
            block.resize(qsizetype(count * recSize));
            if (file.ReadAt(col.FirstIndex * recSize, block.data(), block.size()) != block.size())
                return false;
            LastPass.RecordsRead += count;
            for (qint64 i = 0; i < count; ++i) {
                const uchar* r = reinterpret_cast<const uchar*>(block.constData()) + i * recSize;
                const quint32 time = VLRecordTime(r);
                if ((time & MARKER_BIT) || !passes(time, last, zip))
                    continue;
                last = time;
                d.Record(r, time, qint32(x));
            }
        }
        last = col.LastTime;
    }
    d.Finish();
    LastPass.FromEnvelope = true;
    return true;
}

// ---- the picture's key ----

QByteArray TVLPlotCore::PictureKey() const
{
    QByteArray k;
    k.reserve(512);
    put(k, fWidth);
    put(k, fHeight);
    put(k, bIsBlackBG);
    put(k, bIsLogX);
    put(k, bEnabled);
    put(k, bAllInOne);
    put(k, iActiveChn);
    put(k, UseZIP);
    put(k, First);
    put(k, FoldColumns);
    put(k, fGeneration);
    if (AxisX) {
        put(k, AxisX->ZoomIndex());
        put(k, AxisX->ZoomIndexLG());
        put(k, AxisX->Offset());
        put(k, AxisX->FirstPaint());
        put(k, AxisX->First());
        put(k, AxisX->Last());
        put(k, AxisX->Width());
        put(k, AxisX->IsLogX);
    }
    const int n = std::min(fSource.AxisCount(), MAX_SEN_IN_GRAPH);
    put(k, n);
    for (int i = 0; i < n; ++i) {
        const TVLAxisYBase* a = fSource.Axis(i);
        put(k, quintptr(a));
        if (!a)
            continue;
        put(k, a->Offset());
        put(k, a->Factor());
        put(k, a->ZoomIndex());
        put(k, a->Inverse());
        put(k, a->Height());
        put(k, a->iColor);
        put(k, a->iDotID);
        put(k, a->iLineID);
        put(k, a->bLines);
        put(k, a->bBigSym);
        put(k, a->bChecked);
        put(k, a->IsDigital());
        fSource.AppendValueKey(i, k);
    }
    const QString path = fSource.DataPath();
    k.append(path.toUtf8());
    put(k, fSource.RecordSize());
    put(k, fSource.AnnouncedRecords());
    const TVLFileStamp stamp = path.isEmpty() ? TVLFileStamp{} : VL_FileStamp(VL_ResolvePath(path));
    put(k, stamp.Size);
    put(k, stamp.ModifiedNs);
    put(k, stamp.Inode);
    put(k, stamp.Device);
    return k;
}
