#include "VLPlotRuns.h"

#include <algorithm>
#include <limits>

void TVLPlotRunner::Reset(int chn, TVLPlotStepSink* sink, bool fold, int edgeReach, int height)
{
    fChn = chn;
    fSink = sink;
    fFold = fold;
    fReach = std::clamp(edgeReach, 0, 31);
    fHeight = height;
    fHavePrevious = false;
    fPrevious = QPoint();
    fPending = false;
}

void TVLPlotRunner::SetPrevious(QPoint p)
{
    flush();
    fPrevious = p;
    fHavePrevious = true;
}

void TVLPlotRunner::Feed(QPoint c)
{
    if (!fFold) {
        put(c);
        return;
    }
    if (fPending && fRun.X == c.x() && fRun.First >= 0 && c.y() >= 0) {
        Add(fRun, c.y());
        return;
    }
    flush();
    Start(fRun, c);
    fPending = true;
}

void TVLPlotRunner::Start(TVLPlotRun& run, QPoint c) const
{
    run = TVLPlotRun{c.x(), c.y(), c.y(), c.y(), c.y(), false, 0};
    run.Min = std::numeric_limits<qint32>::max();
    run.Max = std::numeric_limits<qint32>::min();
    if (c.y() < 0) {
        run.Min = run.Max = c.y();
        run.Count = 1;
        return;
    }
    Add(run, c.y());
    run.LastIsNew = false;
}

void TVLPlotRunner::Add(TVLPlotRun& run, qint32 y) const
{
    run.LastIsNew = y < run.Min || y > run.Max;
    run.Min = std::min(run.Min, y);
    run.Max = std::max(run.Max, y);
    run.Last = y;
    ++run.Count;
    if (Inner(y)) {
        run.InnerMin = run.InnerMin < 0 ? y : std::min(run.InnerMin, y);
        run.InnerMax = std::max(run.InnerMax, y);
    } else {
        AddEdgeRow(run.TopRows, run.BottomRows, y);
    }
}

void TVLPlotRunner::FeedRun(const TVLPlotRun& run)
{
    flush();
    fRun = run;
    fPending = true;
}

void TVLPlotRunner::Finish()
{
    flush();
}

void TVLPlotRunner::flush()
{
    if (!fPending)
        return;
    fPending = false;
    emitRun(fRun);
}

void TVLPlotRunner::put(QPoint c)
{
    if (fSink)
        fSink->Step(fChn, fHavePrevious, fPrevious, c);
    fPrevious = c;
    fHavePrevious = true;
}

void TVLPlotRunner::emitRun(const TVLPlotRun& r)
{
    if (r.Count <= 1 || r.First < 0) {
        put(QPoint(r.X, r.First));
        return;
    }
    // Every row a symbol has to be drawn at, lowest first: those near the edges and
    // the extremes of the rest.
    qint32 rows[2 * 32 + 2];
    int n = 0;
    for (int k = 0; k < 32; ++k)
        if (r.TopRows >> k & 1)
            rows[n++] = k;
    if (r.InnerMin >= 0) {
        rows[n++] = r.InnerMin;
        rows[n++] = r.InnerMax;
    }
    for (int k = 0; k < 32; ++k)
        if (r.BottomRows >> k & 1)
            rows[n++] = fHeight - fReach + k;
    // The column's segments cover every row from Min to Max, except the last point's
    // row when the last point goes beyond all earlier ones; a path from the first point
    // through the rows in order, then to the last point, covers the same rows (a
    // segment leaves out its end, which the next one starts with).
    const bool down = r.LastIsNew ? r.Last == r.Min : r.Last == r.Max;
    qint32 previous = r.First;
    put(QPoint(r.X, previous));
    auto to = [&](qint32 y) {
        if (y == previous)
            return;  // a step to where the curve already stands draws nothing new
        put(QPoint(r.X, y));
        previous = y;
    };
    for (int i = 0; i < n; ++i)
        to(down ? rows[n - 1 - i] : rows[i]);
    to(r.Last);
}
