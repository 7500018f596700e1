// What the graph controls of both families share: the layout of the time axis, the
// stacked value axes (only the active one shown), the plot and the two scroll bars; the
// active channel; every zoom and scroll command of both axes with the scroll bars kept
// in step; the zoom box dragged with the mouse; save and restore of the view; the
// all-in-one, background, logarithmic and thinning modes; and the one-page print with
// header and legend. A family's graph (TVLGraphVLL for the probe family) creates its
// time axis, value axes and plot, fills the channels from its device model and gives
// the rules in which the families differ (the vertical scroll bar's direction and the
// texts of the printed header).
#pragma once

#include <QList>
#include <QStringList>
#include <QWidget>

#include "VLPrinterDevice.h"
#include "VLPlotView.h"

class QScrollBar;
class TVLAxisXBase;
class TVLAxisXView;
class TVLAxisYBase;
class TVLAxisYView;
class TVLFileDTA;
class TVLPlotCore;
class TVLPrint;

// The scroll bars' events as the commands take them: a step, the thumb let go
// (scPosition) and the end of every scroll (scEndScroll).
enum TVLScrollCode { scLineUp, scLineDown, scPageUp, scPageDown, scPosition, scTrack, scTop, scBottom, scEndScroll };

class TVLGraphBase : public QWidget {
    Q_OBJECT
public:
    explicit TVLGraphBase(QWidget* parent = nullptr);
    ~TVLGraphBase() override;

    // ---- the parts ----
    QScrollBar* ScrollX = nullptr;
    QScrollBar* ScrollY = nullptr;
    TVLAxisXView& AxisXView() const { return *fAxisX; }
    TVLAxisXBase& TimeAxis() const;
    TVLPlotView& PlotView() const { return *fPlot; }
    TVLPlotCore& PlotCore() const;
    int AxisCount() const { return int(fAxes.size()); }
    TVLAxisYView& AxisView(int i) const { return *fAxes[i]; }
    TVLAxisYBase& ValueAxis(int i) const;
    // The active channel's axis, or nullptr when there is none.
    TVLAxisYBase* ActiveAxis() const;

    // ---- state ----
    // Index of the active channel's axis; -1 once the last axis is removed.
    int iActiveChn = 0;
    // The zoom box: where the left button went down and where the mouse is now.
    int OldX1 = 0, OldY1 = 0, OldX2 = 0, OldY2 = 0;
    // Unlocked: zoom, scroll, the zoom box and the live value work.
    bool bEnabled = false;
    bool bIsInitDone = false;
    bool bIsBlackBG = false;
    bool bIsLogX = false;
    // The all-in-one flag as a property (no side effects; SetAllInOneMode switches).
    bool AllInOne() const { return fIsAllInOne; }
    void SetAllInOne(bool on) { fIsAllInOne = on; }
    TVLPrint* Printer() const { return fPrinter; }
    void SetPrinter(TVLPrint* printer) { fPrinter = printer; }
    // Moving the mouse over the plot shows a cursor line with the time and the active
    // channel's value there.
    bool ShowReadout = true;

    // ---- set-up ----
    // Frees the axis; without axes the graph is locked with no active channel.
    void RemoveSensor(int aIndex);
    // Frees every axis, locks and marks the graph not initialised.
    void Clear();
    void Lock();
    // Unlocks when there is an axis and an active channel.
    void CheckAndUnlock();

    // ---- the time axis (nothing while locked) ----
    void ScrollRight();
    void ScrollLeft();
    void ScrollRightFast();
    void ScrollLeftFast();
    void ScrollHomeX();
    // The last record into the window by the fewest fast steps, then one more; nothing
    // when it is in the window already or cannot come in.
    void ScrollEndX();
    void ZoomInX();
    void ZoomOutX();
    void ZoomAllX();

    // ---- the active value axis (nothing while locked) ----
    void ScrollUp();
    void ScrollDown();
    void ScrollUpFast();
    void ScrollDownFast();
    void ScrollHomeY();
    // The channel's largest value into the axis by the fewest marks.
    void ScrollEndY();
    virtual void ZoomInY();
    virtual void ZoomOutY();
    virtual void ZoomAllY(int aChn);
    virtual void ZoomAll();
    void TruncateY();

    // ---- the view ----
    void Save();
    void Restore();
    void SetAllInOneMode();
    void InvertBG();
    void SetBG(bool aBlack);
    void LogXOnOff();
    void SetZIPMode(bool aOn);
    // False (and nothing changes) for an index outside the list.
    bool SetSenAsActive(int aChn, bool aChecked);
    bool SetSenAsActiveDirect(int aChn);
    void SetNextSenAsActive();
    void ListUp();
    void ListDown();
    // The unit lives in each axis's display setting; these repaint.
    void SetUnitIDs();
    void SetUnitIDY(int aChn);

    // ---- input ----
    void MouseDown(const TVLMouse& m);
    void MouseMove(const TVLMouse& m);
    void MouseUp(const TVLMouse& m);
    void ScrollEventX(TVLScrollCode code, int position);
    void ScrollEventY(TVLScrollCode code, int position);

    // ---- paper ----
    // The graph on one page of the printer wrapper: header, frame, time axis, active
    // value axis, plot and legend. False without a wrapper or when the job fails.
    bool Print(bool ANoColors, bool AHeader, bool ALegend);
    void PrintHeader(int ALeft, int ATop, int AWidth, int AHeight, TPrinterOrientation AOrientation);
    void PrintLegend(int ALeft, int ATop, int AWidth, int AHeight, TPrinterOrientation AOrientation,
                     bool ANoColors);

protected:
    // The family's controls; called once from the derived constructor.
    void SetParts(TVLAxisXView* axisX, TVLPlotView* plot);
    // The families' Init: the first channel active, unlocked when there are axes.
    void startAtFirstChannel();
    // Binding a data file: nothing kept of a former one holds; its first and last record
    // time to the plot and the time axis and the horizontal bar's range from them
    // (nothing more without a file).
    void bindTimes(const TVLFileDTA* file);
    // After the axes took the new data: the active channel shown with its bar, the plot
    // drawn anew.
    void showBoundData();
    // Appends a value axis control, placed at the left edge and as high as the plot.
    void AppendAxis(TVLAxisYView* axis);
    // The list of axes changed (added, removed, reordered): the family hands it on.
    virtual void AxesChanged() {}
    // The vertical bar counts from the range's bottom (depth modes and the level above
    // sea datum of the probe family).
    virtual bool BarReversed() const { return false; }
    // The five values of the printed header: measuring point, measuring field, recording,
    // device type and serial number.
    virtual QStringList HeaderValues() const = 0;
    // Printed after the frame, before the axes (the logger family's channel caption).
    virtual void PrintExtra(int /*top*/, int /*height*/) {}
    // The active axis computes its scroll values; the vertical bar takes them; the plot
    // is repainted.
    virtual void UpdateScrollY();
    // The bars' range and position as the view has them (no scroll event follows).
    void setBarX(int maximum, int position);
    void setBarY(int maximum, int position);

    void resizeEvent(QResizeEvent* event) override;

private:
    static void beginPaperText(TVLPrint& p);
    void layoutParts();
    void afterScrollX();
    void scrollX(void (TVLAxisXBase::*step)());
    void scrollY(bool up, void (TVLAxisYBase::*step)());
    // A change of the active axis while unlocked, then its scroll bar; the change says
    // whether it changed anything.
    template <class Change>
    void changeActiveY(Change change);
    void zoomX(bool in);
    void zoomToBox();
    void showReadout(const TVLMouse& m);
    void hideReadout();
    bool activate(int aChn, bool direct, bool checked, bool setChecked);

    TVLAxisXView* fAxisX = nullptr;
    TVLPlotView* fPlot = nullptr;
    QList<TVLAxisYView*> fAxes;
    TVLPrint* fPrinter = nullptr;
    bool fIsAllInOne = false;
    bool fBoxActive = false;
    bool fSettingBars = false;
};
