// What the value axes of both graph families share: the vertical view of one channel
// (value per mark in the 1-2-5 series from 0.001 to 50000, the value at the bottom
// row), the mapping of values to rows on the screen and on paper and back, the saved
// view, the curve settings the plot reads, and the drawing of the scale with its labels
// and the turned caption on the screen and on paper. A family's axis (VLAxisYModel for
// the probe family) adds its channel, its value chain, its limits and its zoom rules.
#pragma once

#include <QString>
#include <QStringList>
#include <QtGlobal>

#include "VLAxisBase.h"
#include "VLColor.h"

class TVLCanvas;

class TVLAxisYBase : public TVLAxisBase {
public:
    TVLAxisYBase();

    // ---- the view ----
    // The value at the bottom row (y = height - 1).
    double Offset() const { return fOffset; }
    void SetOffset(double offset) { fOffset = offset; }
    // Value per mark of MARK_DIST_Y pixels, and its zoom step 0 .. 23.
    double Factor() const { return fFactor; }
    void SetFactor(double factor) { fFactor = factor; }
    int ZoomIndex() const { return fIndex; }
    void SetZoomIndex(int index) { fIndex = index; }
    // The labels count downwards (the depth modes).
    bool Inverse() const { return fInverse; }
    void SetInverse(bool inverse) { fInverse = inverse; }
    // Only the active axis paints and prints.
    bool IsActive() const { return fIsActive; }
    void SetIsActive(bool active) { fIsActive = active; }
    // Draw the scale in the channel colour (the graph's all-in-one mode).
    bool UseChnCol() const { return fUseChnCol; }
    void SetUseChnCol(bool use) { fUseChnCol = use; }

    // The lowest and highest value of the channel the zoom to all values spans.
    double MinValue = 0;
    double MaxValue = 0;

    // ---- what the graph and the plot set and read ----
    TColor iColor = 0;       // channel colour
    TColor iColorAxis = 0;   // the colour of the last screen paint
    int iScrollPos = 0;      // the graph's vertical scroll bar for this axis
    int iScrollMax = 0;
    QString sAxis;           // the caption, turned at the left edge
    int iDotID = 0;          // point symbol (GRAPH_DOT_...) and line width - 1 of the curve
    int iLineID = 0;
    bool bLines = false;     // points joined by lines
    bool bBigSym = false;    // big symbols
    bool bChecked = true;    // the channel is ticked in the graph
    bool bIsBlackBG = false;
    void InvertBG(bool black) { bIsBlackBG = black; }

    // ---- mapping (per record: no allocation) ----
    // Row of a value on the screen; IsLower: above the top edge (y < 0), IsHigher: below
    // the bottom edge (y > height). Far values saturate, so they keep their side; only a
    // value that is no number gives row 0 with both flags clear.
    qint32 ValueToWin(double Value, bool& IsLower, bool& IsHigher) const;
    // Row of a value on paper in a band Height units high.
    qint32 ValueToPrnWin(double Value, int Height, bool& IsLower, bool& IsHigher) const;
    // The value at screen row Y (0 when it is no number).
    double WinToValue(int Y) const;
    int InvertDig(int Y) const { return Height() - Y - 1; }
    int GetMarkDist() const;
    int GetMainDivider() const { return 5; }

    // Save keeps zoom step, offset and factor; Restore exchanges the view with the kept
    // one (a second Restore returns) and repaints.
    void Save();
    void Restore();

    // ---- what the graph drives: each family's zoom, scroll and scroll-bar rules ----
    virtual void ZoomIn() = 0;
    virtual void ZoomOut() = 0;
    virtual void ZoomAll() = 0;
    virtual void ScrollUp() = 0;
    virtual void ScrollDown() = 0;
    virtual void ScrollUpFast() = 0;
    virtual void ScrollDownFast() = 0;
    virtual void ScrollToPos(int Pos) = 0;
    virtual void ScrollTo(double Value) = 0;
    virtual void ScrollHome() = 0;
    // Moves the view the fewest marks down the values that bring Value in; false when
    // nothing moved.
    virtual bool ScrollEndTo(double Value) = 0;
    virtual void Truncate() = 0;
    // iScrollMax and iScrollPos of the graph's vertical scroll bar for this axis.
    virtual void CalcScrollBars() = 0;
    // A digital input's scale has two lines; the plot's grid follows it.
    bool IsDigital() const { return isDigital(); }
    // Units between two grid rows of the plot on paper.
    int PrnGridStep() const { return isDigital() ? prnDigitalStep() : prnMarkDist(); }

    // ---- drawing ----
    // The scale with its caption on the control's canvas, only while active; the graph
    // font is chosen from fonts (the installed screen fonts).
    void Paint(TVLCanvas& canvas, const QStringList& fonts);
    // The scale on paper in the band at Left, Top, Width, Height (the scale's ticks at
    // its right end), only while active, on the printer wrapper's canvas (nothing
    // without one) or on the given canvas; the caller has set the font.
    void Print(int Left, int Top, int Width, int Height, bool NoColors);
    void Print(TVLCanvas& canvas, int Left, int Top, int Width, int Height, bool NoColors);
    // One scale label: on the screen its bottom on row Y, on paper at (X, Y) with the
    // alignment Print sets.
    void PaintTxt(TVLCanvas& canvas, int X, int Y, double Value);
    void PrintTxt(TVLCanvas& canvas, int X, int Y, double Value);
    // The texts of a label: decimals by the signed value (so every negative value has
    // four), 8 significant digits, the regional decimal separator.
    static QString ScreenLabel(double Value);
    static QString PaperLabel(double Value);

protected:
    // One zoom step coarser or finer in the 1-2-5 series; false at the last or first step.
    bool stepOut();
    bool stepIn();
    // The value per mark grows upwards on the screen unless the family maps inverted.
    virtual bool mapsInverted() const { return false; }
    // Units per mark on paper.
    virtual int prnMarkDist() const { return 3 * 4; }
    // What the scale starts from at the bottom row (the offset, or its shown form).
    virtual double scaleStart() const { return fOffset; }
    // A digital input's scale: two lines at 0 and 1000, with the family's labels.
    virtual bool isDigital() const { return false; }
    virtual int prnDigitalStep() const { return prnMarkDist(); }
    virtual void paintDigitalLabel(TVLCanvas&, int /*X*/, int /*Y*/, bool /*on*/) {}
    virtual void printDigitalLabel(TVLCanvas&, int /*X*/, int /*Y*/, bool /*on*/) {}
    // The caption on the screen.
    virtual QString captionText() const { return sAxis; }

    double fOffset = 0;
    int fIndex = 0;
    double fFactor;
    bool fInverse = false;
    bool fIsActive = false;
    bool fUseChnCol = false;

private:
    // Where the scale is drawn: its right end (the ticks), the band's top and height,
    // units per mark (and per mark of a digital input), the tick's length (doubled at
    // every fifth mark), the left end of the long lines at every tenth mark with their
    // labels, how far below the top a label must stand, and whether on paper.
    struct TScale {
        int Right, Top, Height, Step, DigitalStep, Tick, Left, LabelBelow;
        bool Paper;
    };
    void drawScale(TVLCanvas& canvas, const TScale& scale);
    qint32 valueToRow(double value, int height, int perMark, bool& lower, bool& higher) const;
    void drawCaption(TVLCanvas& canvas, int y, double height, const QString& text);

    int fSaveIndex = 0;
    double fSaveOffset = 0;
    double fSaveFactor = 0;
};
