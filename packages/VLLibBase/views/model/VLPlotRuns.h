// The points of one curve on their way to the canvas, with the points that share a
// pixel column folded into the few that draw the same column. A record is drawn as a
// step from the channel's previous point (segment, symbol, arrows); where many records
// fall into one column their segments fill the column from its lowest to its highest
// point and their symbols reach as far up and down as those of the two extreme points,
// so a run of in-range points of one column is drawn as its first point, its extremes
// and its last point in an order that leaves exactly the pixels of the column's
// segments (one-pixel pens) and the same extent of its symbols. Near the picture's top
// and bottom edge, where symbols are cut, every row of the run is drawn: there a symbol
// of a point between the extremes can be the one that reaches furthest. Points out of
// range or without value are never folded: their arrows stay where they were.
#pragma once

#include <QPoint>
#include <QtGlobal>

// The rows of one column's in-range points: the first, the last, the extremes, and
// whether the last lies beyond every earlier one (then its pixel is the one the
// column's segments leave out); the rows met within reach of the top edge and of the
// bottom edge (bit k: row k, and row height - reach + k), and the extremes of the
// rows between.
struct TVLPlotRun {
    qint32 X = 0;
    qint32 First = 0, Last = 0, Min = 0, Max = 0;
    bool LastIsNew = false;
    qint64 Count = 0;
    quint64 TopRows = 0, BottomRows = 0;
    qint32 InnerMin = -1, InnerMax = -1;
};

// What a column's points give its run beyond its extremes: the rows within reach of
// the edges (as TVLPlotRun keeps them) and the extremes of the rows between (-1: none),
// or that a point lay outside the window.
struct TVLPlotEdgeRows {
    quint64 TopRows = 0, BottomRows = 0;
    qint32 InnerMin = -1, InnerMax = -1;
    bool Outside = false;
};

// Where a curve's steps go: from the previous point P (if there is one) to the point C;
// a row below 0 is the plot's code for a point above (-1, or no value) or below (-2)
// the window.
class TVLPlotStepSink {
public:
    virtual ~TVLPlotStepSink() = default;
    virtual void Step(int chn, bool havePrevious, QPoint P, QPoint C) = 0;
};

class TVLPlotRunner {
public:
    // Fold: join the points of a column into runs; without it every point is a step.
    // Symbols reach up to edgeReach rows (at most 31) beyond their point and are cut
    // at row 0 and at row height; 0: nothing is cut (paper).
    void Reset(int chn, TVLPlotStepSink* sink, bool fold, int edgeReach = 0, int height = 0);
    // A run of one point, and a point added to a run, with the edges' rows noted.
    void Start(TVLPlotRun& run, QPoint c) const;
    void Add(TVLPlotRun& run, qint32 y) const;
    // Whether an in-range row lies clear of the edges' reach (Add keeps it among the
    // rows between).
    bool Inner(qint32 y) const
    {
        return fReach == 0 || (y >= fReach && !(y >= fHeight - fReach && y - (fHeight - fReach) <= fReach));
    }
    // Notes a row that is not Inner in the masks of the edges' rows.
    void AddEdgeRow(quint64& top, quint64& bottom, qint32 y) const
    {
        if (y < fReach)
            top |= quint64(1) << y;
        else
            bottom |= quint64(1) << (y - (fHeight - fReach));
    }

    // The point a curve comes from when it is not drawn itself (the last record left of
    // the window): the first step starts there.
    void SetPrevious(QPoint p);
    // The next point of the curve.
    void Feed(QPoint c);
    // A whole column's run, as kept by an envelope (all its points in range).
    void FeedRun(const TVLPlotRun& run);
    // Draws what is still held.
    void Finish();

private:
    void flush();
    void put(QPoint c);
    void emitRun(const TVLPlotRun& run);

    int fChn = 0;
    TVLPlotStepSink* fSink = nullptr;
    bool fFold = true;
    int fReach = 0;
    int fHeight = 0;
    bool fHavePrevious = false;
    QPoint fPrevious;
    bool fPending = false;
    TVLPlotRun fRun;
};
