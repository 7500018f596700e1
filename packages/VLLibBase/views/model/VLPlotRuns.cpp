#include "VLPlotRuns.h"

#include <algorithm>

void TVLPlotRunner::Reset(int chn, TVLPlotStepSink* sink, bool fold)
{
    fChn = chn;
    fSink = sink;
    fFold = fold;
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
        const qint32 y = c.y();
        fRun.LastIsNew = y < fRun.Min || y > fRun.Max;
        fRun.Min = std::min(fRun.Min, y);
        fRun.Max = std::max(fRun.Max, y);
        fRun.Last = y;
        ++fRun.Count;
        return;
    }
    flush();
    fRun = TVLPlotRun{c.x(), c.y(), c.y(), c.y(), c.y(), false, 1};
    fPending = true;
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
    // The column's segments cover every row from Min to Max, except the last point's
    // row when the last point goes beyond all earlier ones; the path below covers the
    // same rows (a segment leaves out its end, which the next one starts with).
    qint32 rows[4];
    int n = 0;
    rows[n++] = r.First;
    if (r.LastIsNew) {
        rows[n++] = r.Last == r.Max ? r.Min : r.Max;
    } else if (r.Last == r.Max) {
        rows[n++] = r.Max;
        rows[n++] = r.Min;
    } else {
        rows[n++] = r.Min;
        rows[n++] = r.Max;
    }
    rows[n++] = r.Last;
    for (int i = 0; i < n; ++i) {
        // A step to where the curve already stands draws nothing new.
        if (i > 0 && rows[i] == rows[i - 1])
            continue;
        put(QPoint(r.X, rows[i]));
    }
}
