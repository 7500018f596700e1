// The time axis of the time-series graphs of both families: the strip under the plot
// with the time ticks and the time, date, month and year labels. It holds the
// horizontal zoom state (18 linear steps of the zoom tables or 4 logarithmic steps),
// the scroll offset and the time origin, maps record times to x positions of the plot
// on the screen and on paper and back, and draws itself on a canvas (the control's or
// the printer wrapper's). The families differ only in where a label's time comes from
// (the device model that says whether it records in UTC) and in two details of the
// mapping (VLAxisXModel, VLAxisXModel_WDLV2).
//
// Times given to the mapping, scroll and rounding operations are seconds after the time
// origin; x = 0 is the plot's left edge, which lies LeftX() pixels right of the axis's
// left edge. The tick sweep labels the tick at t with the Limn time FirstPaint() + t.
#pragma once

#include <QString>
#include <QStringList>
#include <QtGlobal>

#include "VLAxisBase.h"
#include "VLGraphDecl.h"
#include "VLDisplayTime.h"

class TVLCanvas;

class TVLAxisXBase : public TVLAxisBase {
public:
    TVLAxisXBase();

    // ---- the view ----
    // Seconds from the time origin to the time at the plot's left edge.
    quint32 Offset() const { return fOffset; }
    void SetOffset(quint32 offset) { fOffset = offset; }
    // Limn times of the first and last record of the data file; set before the first zoom.
    quint32 First() const { return fFirst; }
    void SetFirst(quint32 first) { fFirst = first; }
    quint32 Last() const { return fLast; }
    void SetLast(quint32 last) { fLast = last; }
    // First() rounded down to a whole grid step of the zoom: the origin of the tick times.
    quint32 FirstPaint() const { return fFirstP; }
    void SetFirstPaint(quint32 firstP) { fFirstP = firstP; }
    // Kept for the owner; the axis does not use it.
    int Max() const { return fMaxValue; }
    void SetMax(int value) { fMaxValue = value; }
    // x of the plot's left edge in axis pixels.
    int LeftX() const { return fLeftX; }
    void SetLeftX(int leftX) { fLeftX = leftX; }
    // Linear zoom step 0 (finest) .. 17 and logarithmic step 0 .. 3.
    int ZoomIndex() const { return fIndex; }
    void SetZoomIndex(int index) { fIndex = qBound(0, index, MAX_TIME_SCALE - 1); }
    int ZoomIndexLG() const { return fIndexLG; }
    void SetZoomIndexLG(int index) { fIndexLG = qBound(0, index, MAX_TIME_SCALE_LG - 1); }

    // Black background with silver lines and texts; logarithmic time scale. Changing
    // either does not repaint (the owner does).
    bool IsBlackBG = false;
    bool IsLogX = false;
    void InvertBG(bool value) { IsBlackBG = value; }
    void LogX(bool value) { IsLogX = value; }

    // ---- mapping (per record: no allocation, no date-time arithmetic) ----
    // Plot x of time t on the screen: -1 left of the window; past the right end the
    // position is still given (saturated to the integer range, never wrapped). Visible
    // tells whether 0 <= x <= the control's width.
    qint32 TimeToWin(quint32 t, bool& Visible) const;
    // The time at plot x (a negative x counts as 0), saturated at the largest time.
    quint32 WinToTime(qint32 X) const;
    // x of time t on paper, from the left edge of a plot Width units wide, at twice the
    // screen's scale; a time left of the window is off the page (-1) as on the screen.
    qint32 TimeToPrnWin(quint32 t, int Width, bool& Visible) const;

    // The table entries of the current linear step (also in logarithmic mode).
    int GetStep() const { return STEPS[fIndex]; }
    int GetMarkDist() const { return MARK_DIST[fIndex]; }
    int GetGridStep() const { return GRID_STEP[fIndex]; }
    int GetMainDivider() const { return DIV_MAIN[fIndex]; }
    int GetTextDivider() const { return DIV_TEXT[fIndex]; }
    int GetZipStep() const { return ZIP_STEP[fIndex]; }

    // ---- zoom and scroll (each repaints when it changed the view) ----
    // One step finer or coarser; on the linear scale the offset and FirstPaint() are
    // rounded down to the new step's grid. Nothing at the first or last step.
    void ZoomIn();
    void ZoomOut();
    // Linear scale: offset 0 and the finest step at which Last() - First() still fits
    // the control's width, one step coarser (nothing on the logarithmic scale).
    void ZoomAll();
    // Linear scale only: by one grid step, or by the text divider (fast); left stops at 0.
    void ScrollRight();
    void ScrollRightFast();
    void ScrollLeft();
    void ScrollLeftFast();
    // Offset 0, on either scale.
    void ScrollHome();
    // Does nothing: the owner scrolls to the end (see ScrollEndTo).
    void ScrollEnd() {}
    // Linear scale: the offset := t rounded down to a whole grid step (a negative t is 0).
    void ScrollTo(qint64 t);
    // The owner's scroll to the end in one step: when t (seconds after the origin) lies
    // right of the window, the offset moves right by the fewest fast steps that bring it
    // into the window and then by one fast step more. Nothing when t is already in the
    // window, lies left of it, or on the logarithmic scale. True when the view moved.
    bool ScrollEndTo(quint32 t);

    // The graph's horizontal scroll bar counts grid steps: the maximum (Last() - First())
    // div the grid step, at least 1; the position offset div the grid step; and the
    // offset of a bar position.
    int ScrollBarMax() const;
    int ScrollBarPos() const;
    void ScrollToBarPos(int position) { ScrollTo(qint64(position) * GetGridStep()); }

    // ((t + S) div S) x S and (t div S) x S with S the grid step of the scale in force
    // (the logarithmic table's on the logarithmic scale).
    qint64 RoundUp(qint64 t) const;
    qint64 RoundDown(qint64 t) const;

    // Save keeps zoom step, offset and FirstPaint(); Restore exchanges the view with the
    // kept one (a second Restore returns) and repaints.
    void Save();
    void Restore();

    // ---- drawing ----
    // x of the cursor line in axis pixels, -1 when none: PaintPos snaps plot x X to the
    // cursor step of the zoom and returns the x it replaced.
    int XOld = -1;
    int PaintPos(int X);

    // The axis on the control's canvas, with the graph font chosen from fonts (the
    // installed screen fonts).
    void Paint(TVLCanvas& canvas, const QStringList& fonts);
    // The axis on paper in the band at Left, Top, the plot Width and Height units wide
    // and high, on the printer wrapper's canvas (nothing without one), or on the given
    // canvas; the caller has set the font.
    void Print(int Left, int Top, int Width, int Height);
    void Print(TVLCanvas& canvas, int Left, int Top, int Width, int Height);

    // One label on the screen or on paper; Time is a Limn time. Public for the owner's
    // and the tests' sake; Paint and Print call them.
    void PaintTime(TVLCanvas& canvas, int X, int Y, quint32 Time, bool Full);
    void PaintDate(TVLCanvas& canvas, int X, int Y, int MaxLen, quint32 Time, bool Limit);
    void PaintYear(TVLCanvas& canvas, int X, int Y, int MaxLen, quint32 Time, bool Limit);
    void PrintTime(TVLCanvas& canvas, int X, int Y, int RightEnd, quint32 Time, bool Full);
    void PrintDate(TVLCanvas& canvas, int X, int Y, int RightEnd, int MaxLen, quint32 Time, bool Limit);
    void PrintYear(TVLCanvas& canvas, int X, int Y, int RightEnd, int MaxLen, quint32 Time, bool Limit);

    // x of the first date and of the first year label due in the last sweep (drawn or
    // not), the right end when none was due.
    int FirstDateX() const { return fFirstDateX; }
    int FirstYearX() const { return fFirstYearX; }

    // The Limn time a label shows for a stored time: the local time of that instant for
    // a device that records in UTC, else the time as it is.
    quint32 ShownTime(quint32 limnTime) const;
    // The text of a time label (Full: always with seconds), of a date or month label and
    // of a year label, by the zoom step, for a stored Limn time.
    QString TimeText(quint32 Time, bool Full) const;
    QString DateText(quint32 Time) const;
    QString YearText(quint32 Time) const;

protected:
    // The device model of the graph keeps its clock in UTC.
    virtual bool DeviceIsUTC() const = 0;
    // The logger family maps the all-ones time (a record time one second before the
    // origin, wrapped) to -1 on the linear screen scale.
    bool fAllOnesIsLeft = false;
    // The divisor of its decimal logarithm (ln 10, or the logger family's 2.3025851).
    double fLn10;

private:
    qint32 linearX(quint64 d, int scale) const;
    qint32 logDecades(quint32 t) const;
    void zoomTo(int index);
    void scrollBy(quint32 step, bool right);
    // Starts a sweep's bookkeeping: no first date or year yet (their x the right end),
    // the last month and year those of the left edge; gives the left edge's tick time.
    quint32 beginSweep(int rightEnd);
    // Whether a date label is due at Time, with its text; the month bookkeeping of the
    // coarse steps and the first-date bookkeeping of the sweep.
    bool dateDue(quint32 Time, int X, QString& text);
    // Whether a year label is due at Time, with its text; the year bookkeeping.
    bool yearDue(quint32 Time, int X, QString& text);
    void inkColours(TVLCanvas& canvas) const;
    // A date or year label with its line, where it fits before MaxLen (when Limit) and
    // where the right edge leaves its text whole; on the screen the line runs from y0
    // to y1, on paper from Y down by lineLength, the text textY below Y.
    void paintMark(TVLCanvas& canvas, int X, int Y, int MaxLen, bool Limit, const QString& text, int y0, int y1);
    void printMark(TVLCanvas& canvas, int X, int Y, int RightEnd, int MaxLen, bool Limit, const QString& text,
                   int textY, int lineLength);

    int fIndex = 0;
    int fIndexLG = 0;
    quint32 fOffset = 0;
    quint32 fFirst = 0;
    quint32 fFirstP = 0;
    quint32 fLast = 0;
    int fMaxValue = 0;
    int fLeftX = 0;
    quint16 fOldMonth = 0;
    quint16 fOldYear = 0;
    int fSaveIndex = 0;
    quint32 fSaveOffset = 0;
    quint32 fSaveFirstP = 0;
    int fFirstDateX = 0;
    bool fIsFirstDate = true;
    int fFirstYearX = 0;
    bool fIsFirstYear = true;
    mutable TVLDisplayTime fShown;
};
