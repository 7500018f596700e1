// The plot area of the time-series graphs of both families, apart from the family's
// records and values (VLPlotSource.h): the background and the grid, the scan of the
// data file (records left of the window skipped, the scan ending at the first record
// right of it), the thinning test, a curve per channel of segments, point symbols and
// out-of-range arrows, the live value, and the same picture on a printer page.
//
// Large files: the file is read in large blocks and opened anew for every picture (a
// merge replaces it); points that share a pixel column are folded into the few that
// draw the same column (VLPlotRuns.h); and at linear zoom steps with many records per
// column a per-column envelope of the whole recording (VLPlotEnvelope.h) is kept, from
// which pictures at that step are drawn without reading the file, with the same minimum
// and maximum in every column as the full scan's. The first picture at a step (after a
// query or a load often the only one) is one pass: where every drawn channel's value
// rises or falls with one raw word it keeps words alone (VLPlotWordPass.h) and leaves
// the envelope; else it is the plain pass, and the second picture, drawn record by
// record, gathers the envelope in the same pass over the file.
#pragma once

#include <QByteArray>
#include <QString>
#include <QtGlobal>
#include <list>
#include <memory>
#include <vector>

#include "VLCanvas.h"
#include "VLGraphDecl.h"
#include "VLPlotRuns.h"
#include "VLPlotSymbols.h"
#include "VLPlotWords.h"

class TVLAxisXBase;
class TVLAxisYBase;
class TVLPlotEnvelope;
class TVLPlotSource;
class TVLPrint;

// One record as values: its Limn time and the value of each channel axis, or none.
struct TVLPlotPoint {
    quint32 Time = 0;
    double Value[MAX_SEN_IN_GRAPH] = {};
    bool Invalid[MAX_SEN_IN_GRAPH] = {};
};

class TVLPlotCore {
public:
    explicit TVLPlotCore(TVLPlotSource& source);
    virtual ~TVLPlotCore();
    TVLPlotCore(const TVLPlotCore&) = delete;
    TVLPlotCore& operator=(const TVLPlotCore&) = delete;

    // ---- what the graph sets before anything is drawn ----
    TVLAxisXBase* AxisX = nullptr;  // not owned
    // The Limn time of the data file's first record: record times are taken after it.
    quint32 First = 0;
    TVLPrint* Printer = nullptr;  // not owned
    // Thinning: a record is drawn only when it lies more than the zoom step's thinning
    // distance after the last drawn one.
    bool UseZIP = false;
    bool bIsBlackBG = false;
    bool bIsLogX = false;
    // Index of the active channel in the axis list; in all-in-one mode every checked
    // channel is drawn, the active one last (on top).
    int iActiveChn = 0;
    bool bAllInOne = false;
    // Grid and curves are drawn only while enabled (the graph has axes and an active
    // channel); otherwise the background alone.
    bool bEnabled = false;
    // Neither repaints; the owner does.
    void InvertBG(bool black) { bIsBlackBG = black; }
    void LogX(bool on) { bIsLogX = on; }

    int Width() const { return fWidth; }
    int Height() const { return fHeight; }
    void SetSize(int width, int height)
    {
        fWidth = width;
        fHeight = height;
    }

    // ---- the screen ----
    // The full picture: background, grid, then the curves from the data file. Nothing
    // is thrown: a file that cannot be read leaves background and grid and a trace line.
    void Paint(TVLCanvas& canvas);
    void PaintGrid(TVLCanvas& canvas);
    // One live record, symbols only (no segment, no arrow), where its time lies in the
    // window; OnLine draws filled dots whatever symbol the channel has.
    void PaintSingleValue(TVLCanvas& canvas, const TVLPlotPoint& point, bool OnLine = false);
    // A record in plot pixels: x, and per drawn channel its row, -1 above the window or
    // without value, -2 below it; channels not drawn keep their entries, and a record
    // before First leaves the whole position as it was.
    void DigToWin(const TVLPlotPoint& point, TPlotRec& position) const;
    void DigToPrnWin(int Width, int Height, const TVLPlotPoint& point, TPlotRec& position) const;
    // One step of every drawn channel (the active one last) or of one channel: the
    // segment from the previous point, the symbol and the arrows.
    void PaintValue(TVLCanvas& canvas, bool havePrevious, bool OnLine, const TPlotRec& P, const TPlotRec& C);
    void PaintValueChn(TVLCanvas& canvas, int chn, bool havePrevious, bool OnLine, const TPlotRec& P,
                       const TPlotRec& C);
    void PaintArrowDown(TVLCanvas& canvas, int chn, int x, int y);
    void PaintArrowUp(TVLCanvas& canvas, int chn, int x, int y);
    static void PaintValueAtPos(TVLCanvas& canvas, int x, int y, TColor color, int symbol, bool big);

    // ---- paper ----
    // The plot in the band at Left, Top, Width, Height on the printer wrapper's canvas
    // (nothing without one) or on the given canvas: frame, grid and curves, without
    // arrows; NoColors prints black.
    void Print(int Left, int Top, int Width, int Height, bool NoColors);
    void Print(TVLCanvas& canvas, int Left, int Top, int Width, int Height, bool NoColors);
    void PrintGrid(TVLCanvas& canvas, int Left, int Top, int Width, int Height, bool NoColors);
    void PrintValue(TVLCanvas& canvas, int Left, int Top, bool havePrevious, const TPlotRec& P, const TPlotRec& C,
                    bool NoColors);
    void PrintValueChn(TVLCanvas& canvas, int chn, int Left, int Top, bool havePrevious, const TPlotRec& P,
                       const TPlotRec& C, bool NoColors);
    // A symbol on the printer wrapper's canvas (the graph's legend) or on any canvas.
    void PrintValueAtPos(int x, int y, TColor color, int symbol, bool big);
    static void PrintValueAtPos(TVLCanvas& canvas, int x, int y, TColor color, int symbol, bool big);

    // ---- many records ----
    // Fold the points of a pixel column into runs (the picture keeps each column's
    // extent); off draws every record as its own step.
    bool FoldColumns = true;
    // Mean records per column of the whole recording from which a linear zoom step
    // keeps an envelope; 0 never.
    int EnvelopeThreshold = 8;
    // The pieces the first picture's pass over the words reads the file in side by side
    // (0: as many as the file's size and the machine suggest).
    int FirstPassPieces = 0;
    // Forgets the envelopes (the channels' settings changed behind the plot's back).
    void DropKept();

    // What the last Paint did: whether it drew from an envelope (and built one), the
    // records it read and the error a failed read reported (0 none).
    struct TPassInfo {
        bool FromEnvelope = false;
        bool BuiltEnvelope = false;
        qint64 RecordsRead = 0;
        int Error = 0;
    };
    TPassInfo LastPass;

    // Everything Paint's picture depends on, the file's stamp included: equal keys give
    // equal pictures, so the view keeps its picture while the key stays the same.
    QByteArray PictureKey() const;
    // Raised by DropKept and by the owner when anything outside the key changed.
    quint64 Generation() const { return fGeneration; }
    void BumpGeneration() { ++fGeneration; }

protected:
    TVLPlotSource& Source() const { return fSource; }
    // The channels a picture draws, in drawing order (all-in-one: every other checked
    // channel in list order, then the active one), each with an axis.
    std::vector<int> DrawnChannels() const;

private:
    struct TSurface;
    class TDrawer;
    struct TFill;
    friend class TDrawer;
    friend struct TFill;

    // The times from From to Before (not included) that share the pixel column X.
    struct TXRun {
        quint64 From = 1, Before = 0;
        qint32 X = 0;
    };

    void drawRecords(TSurface& s);
    // The records drawn one by one; with fill, the envelope gathered in the same pass
    // over the whole file.
    void scan(TSurface& s, const QString& path, int recSize, quint32 zip, const std::vector<int>& drawn,
              TFill* fill);
    bool envelopeWanted() const;
    // The envelope of the step: true with env when the picture's pass has to gather it
    // (fresh: its columns too); false with env when it is complete, without env when
    // the step has none (yet: the first picture at a step only notes the step).
    // noted: the envelope of a step met for the first time, its columns fresh.
    bool envelopeFor(const QString& path, int recSize, quint32 zip, const std::vector<int>& drawn,
                     TVLPlotEnvelope*& env, bool& fresh, TVLPlotEnvelope*& noted);
    // Per drawn channel and column, what the picture's runs take near its edges.
    using TEdges = std::vector<std::vector<TVLPlotEdgeRows>>;
    // The first picture's pass at a step keeping words only: true with env complete
    // and the picture's edges.
    bool wordPass(TSurface& s, const QString& path, int recSize, quint32 zip, const std::vector<int>& drawn,
                  TVLPlotEnvelope& env, TEdges& edges);
    bool fromEnvelope(TSurface& s, const TVLPlotEnvelope& env, const QString& path, int recSize, quint32 zip,
                      const std::vector<int>& drawn, const TEdges* edges = nullptr);
    void forgetEnvelope(const TVLPlotEnvelope* env);
    void trimEnvelopes();
    void step(TSurface& s, int chn, bool havePrevious, QPoint P, QPoint C);
    qint32 rowCode(const TSurface& s, int chn, double value, bool invalid) const;
    qint32 leftX(const TSurface& s, quint32 time) const;
    void map(bool paper, int width, int height, const TVLPlotPoint& point, TPlotRec& position) const;
    qint32 mapX(const TSurface& s, quint32 time) const;
    // mapX for records in time order: worked out anew only when a time leaves the run.
    qint32 mapXRun(const TSurface& s, quint32 time, TXRun& run) const;
    void trace(const QString& text) const;

    TVLPlotSource& fSource;
    int fWidth = 200;
    int fHeight = 100;
    quint64 fGeneration = 0;
    bool fOnLine = false;  // the live value's steps draw filled dots
    TVLSymbolSprites fSprites;
    TVLPlotWords fWords;  // the drawn channels' words of the current pass
    std::list<std::unique_ptr<TVLPlotEnvelope>> fEnvelopes;  // most recently used first
};
