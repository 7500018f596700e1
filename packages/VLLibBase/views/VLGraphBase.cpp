/*
 * Joins a time axis, a list of value axes, a plot and two scroll bars into one control. A command
 * changes an axis first; the bars are then set from the axis with their events suppressed, and the
 * plot is repainted. A user's movement of a bar takes the opposite way, from the bar's signal to
 * the axis. Nearly all zoom and scroll commands depend on the shared lock flag, and the vertical
 * ones also on a valid active channel. SetParts must run before anything that reaches the time
 * axis or the plot, because those accessors dereference the pointers unchecked.
 */
#include "VLGraphBase.h"

#include <QGuiApplication>
#include <QResizeEvent>
#include <QScrollBar>
#include <cmath>
#include <limits>

#include "VLAxisView.h"
#include "VLAxisXBase.h"
#include "VLAxisYBase.h"
#include "VLDateFormat.h"
#include "VLFiles.h"
#include "VLGraphDecl.h"
#include "VLPlotCore.h"
#include "VLPrinter.h"
#include "VLTime.h"

namespace {

constexpr int BAR = 16;          // scroll bar thickness
constexpr int AXIS_X_HEIGHT = 42;
// Used for the plot's left edge and handed to the time axis too, so that both start at the same
// pixel.
constexpr int LEFT_X = 75;       // the value axes' width: where the plot begins
// The comparison is "at most", so a box of 5 by 80 pixels is dismissed and one of 6 by 6 zooms.
constexpr int MIN_BOX = 5;       // a zoom box must span more than this both ways

// The header's labels, in the order of HeaderValues().
const char* const HEADER_LABELS[5] = {"Messstelle", "Messfeld", "Aufzeichnung", "Gerätetyp", "Seriennummer"};

void line(TVLCanvas& c, int x1, int y1, int x2, int y2)
{
    c.MoveTo(x1, y1);
    c.LineTo(x2, y2);
}

// Turns a share of the bar back into a position, for example 400 and 0.25 into 100. A result that
// is not finite, is negative or does not fit an int becomes 0, because converting it would be
// undefined.
int roundedPosition(double maximum, double relative)
{
    const double p = std::nearbyint(maximum * relative);
    return std::isfinite(p) && p >= 0 && p <= std::numeric_limits<int>::max() ? int(p) : 0;
}

}  // namespace

TVLGraphBase::TVLGraphBase(QWidget* parent) : QWidget(parent)
{
    ScrollY = new QScrollBar(Qt::Vertical, this);
    ScrollX = new QScrollBar(Qt::Horizontal, this);
    for (QScrollBar* bar : {ScrollX, ScrollY}) {
        bar->setSingleStep(1);
        bar->setPageStep(10);
        bar->setRange(0, 0);
        // The view moves when the thumb is let go, not while it is dragged.
        bar->setTracking(false);
    }
    // Qt emits sliderReleased before it applies the untracked slider position as the new value. So
    // the scPosition event saves the view as it was before the drag, and the valueChanged that
    // follows does the scrolling.
    connect(ScrollX, &QScrollBar::sliderReleased, this, [this] { ScrollEventX(scPosition, ScrollX->sliderPosition()); });
    connect(ScrollX, &QScrollBar::valueChanged, this, [this](int v) {
        if (!fSettingBars)
            ScrollEventX(scEndScroll, v);
    });
    connect(ScrollY, &QScrollBar::sliderReleased, this, [this] { ScrollEventY(scPosition, ScrollY->sliderPosition()); });
    connect(ScrollY, &QScrollBar::valueChanged, this, [this](int v) {
        if (!fSettingBars)
            ScrollEventY(scEndScroll, v);
    });
    setAutoFillBackground(true);
    // Runs before any part exists, which is why SetBG tests the plot and the time axis for null.
    SetBG(false);
}

TVLGraphBase::~TVLGraphBase() = default;

// Both parts become children of this widget, so Qt frees them with it. The pointers are stored
// first because TimeAxis() and PlotCore() read them further down.
void TVLGraphBase::SetParts(TVLAxisXView* axisX, TVLPlotView* plot)
{
    fAxisX = axisX;
    fPlot = plot;
    for (QWidget* w : {static_cast<QWidget*>(axisX), static_cast<QWidget*>(plot)})
        if (w->parentWidget() != this)
            w->setParent(this);
    TimeAxis().SetLeftX(LEFT_X);
    fPlot->OnMouseDown = [this](const TVLMouse& m) { MouseDown(m); };
    fPlot->OnMouseMove = [this](const TVLMouse& m) { MouseMove(m); };
    fPlot->OnMouseUp = [this](const TVLMouse& m) { MouseUp(m); };
    fPlot->OnMouseLeave = [this] { hideReadout(); };
    // The plot's core works with the very axis object the commands change, so a scroll or zoom
    // needs no copying to the plot, only a repaint.
    PlotCore().AxisX = &TimeAxis();
    layoutParts();
}

void TVLGraphBase::startAtFirstChannel()
{
    // Set before CheckAndUnlock, which refuses to unlock while the index is negative. Without axes
    // the graph stays as locked as it was, yet still counts as initialised.
    iActiveChn = 0;
    CheckAndUnlock();
    PlotCore().iActiveChn = iActiveChn;
    bIsInitDone = true;
}

void TVLGraphBase::bindTimes(const TVLFileDTA* file)
{
    PlotCore().DropKept();
    if (file) {
        PlotCore().First = file->First();
        TimeAxis().SetFirst(file->First());
        TimeAxis().SetLast(file->Last());
    }
    // Comes after the new first and last times, since the maximum is asked of the axis. The old
    // position is kept as far as the new range allows; the scroll bar itself limits it.
    setBarX(TimeAxis().ScrollBarMax(), ScrollX->value());
}

void TVLGraphBase::showBoundData()
{
    SetSenAsActive(iActiveChn, true);
    fPlot->Refresh();
}

TVLAxisXBase& TVLGraphBase::TimeAxis() const
{
    return fAxisX->Axis();
}

TVLPlotCore& TVLGraphBase::PlotCore() const
{
    return fPlot->Core();
}

TVLAxisYBase& TVLGraphBase::ValueAxis(int i) const
{
    return fAxes[i]->Axis();
}

// The range test is needed because the index can outlive its axis: Clear() empties the list
// without touching iActiveChn, and RemoveSensor() resets it only when the last axis goes. Callers
// must expect nullptr.
TVLAxisYBase* TVLGraphBase::ActiveAxis() const
{
    return iActiveChn >= 0 && iActiveChn < fAxes.size() ? &fAxes[iActiveChn]->Axis() : nullptr;
}

// ---- layout ----

void TVLGraphBase::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    layoutParts();
}

// At 600 by 400 pixels the horizontal bar lies at y 384 over the full width and the vertical bar
// at x 584, ending above it. The time axis begins at y 342, and the plot gets 508 by 342 pixels
// from x 75. The value axes all lie on the same spot at the left. Sizes are held at 0 or more for
// a very small window.
void TVLGraphBase::layoutParts()
{
    const int w = width(), h = height();
    ScrollX->setGeometry(0, h - BAR, w, BAR);
    ScrollY->setGeometry(w - BAR, 0, BAR, std::max(0, h - BAR));
    const int top = std::max(0, h - BAR - AXIS_X_HEIGHT);
    if (fAxisX)
        fAxisX->SetBounds(0, top, std::max(0, w - BAR), AXIS_X_HEIGHT);
    for (TVLAxisYView* a : fAxes)
        a->SetBounds(0, 0, a->width(), top);
    if (fPlot)
        fPlot->SetBounds(LEFT_X, 0, std::max(0, w - BAR - LEFT_X - 1), top);
}

void TVLGraphBase::AppendAxis(TVLAxisYView* axis)
{
    if (axis->parentWidget() != this)
        axis->setParent(this);
    // The time axis's top edge is also the plot's height, so the new axis fits without a full
    // layout pass. Before SetParts the height is 0 until the next layout.
    axis->SetBounds(0, 0, axis->width(), fAxisX ? fAxisX->y() : 0);
    // An axis added after a change of background takes over the current one here.
    axis->Axis().InvertBG(bIsBlackBG);
    fAxes.append(axis);
    AxesChanged();
}

// ---- scroll bars ----

void TVLGraphBase::setBarX(int maximum, int position)
{
    // Raised before setRange, not only before setValue: a smaller range can already move the value
    // and emit valueChanged, which would scroll the axis from its own update.
    fSettingBars = true;
    ScrollX->setRange(0, std::max(0, maximum));
    ScrollX->setValue(position);
    fSettingBars = false;
}

void TVLGraphBase::setBarY(int maximum, int position)
{
    fSettingBars = true;
    ScrollY->setRange(0, std::max(0, maximum));
    ScrollY->setValue(position);
    fSettingBars = false;
}

// CalcScrollBars must come first, as it prepares the two values read next. Without an active axis
// the bar stays as it is, but the plot is still repainted.
void TVLGraphBase::UpdateScrollY()
{
    if (TVLAxisYBase* a = ActiveAxis()) {
        a->CalcScrollBars();
        setBarY(a->iScrollMax, a->iScrollPos);
    }
    fPlot->update();
}

template <class Change>
void TVLGraphBase::changeActiveY(Change change)
{
    // A change that returns false leaves both the bar and the plot alone, so a step refused at a
    // limit costs no repaint.
    TVLAxisYBase* a = ActiveAxis();
    if (!bEnabled || !a || !change(*a))
        return;
    UpdateScrollY();
}

void TVLGraphBase::ScrollEventX(TVLScrollCode code, int position)
{
    if (!bEnabled)
        return;
    // Letting the thumb go only saves the view; the position is not used. Arrow and page steps
    // arrive as scEndScroll alone and therefore scroll without saving. Other codes do nothing.
    if (code == scPosition) {
        Save();
    } else if (code == scEndScroll) {
        TimeAxis().ScrollToBarPos(position);
        fPlot->update();
    }
}

void TVLGraphBase::ScrollEventY(TVLScrollCode code, int position)
{
    TVLAxisYBase* a = ActiveAxis();
    if (!bEnabled || !a)
        return;
    if (code == scPosition) {
        Save();
    } else if (code == scEndScroll) {
        // The axis counts against the bar unless the bar is reversed: with a maximum of 100, bar
        // position 30 is handed on as 70, or as 30 when BarReversed() holds. UpdateScrollY then
        // puts the bar where the axis really ended up.
        a->ScrollToPos(BarReversed() ? position : ScrollY->maximum() - position);
        UpdateScrollY();
    }
}

// ---- set-up ----

void TVLGraphBase::RemoveSensor(int aIndex)
{
    if (aIndex < 0 || aIndex >= fAxes.size())
        return;
    // Taken out of the list before it is freed, so that no entry points to a deleted axis.
    delete fAxes.takeAt(aIndex);
    if (fAxes.isEmpty()) {
        Lock();
        iActiveChn = -1;
    }
    // Runs after the deletion and any locking, so an override sees the final list and state.
    AxesChanged();
    fPlot->update();
}

void TVLGraphBase::Clear()
{
    qDeleteAll(fAxes);
    // Must follow the deletion directly: until then the list holds pointers to freed axes.
    fAxes.clear();
    bIsInitDone = false;
    Lock();
    AxesChanged();
    fPlot->update();
}

// The flag is held twice, here and in the plot's core, and both must change together. A readout
// already on screen is taken away, since no mouse movement would refresh it while locked.
void TVLGraphBase::Lock()
{
    bEnabled = false;
    PlotCore().bEnabled = false;
    hideReadout();
}

// Only ever unlocks; when the condition fails, the present state is kept.
void TVLGraphBase::CheckAndUnlock()
{
    if (!fAxes.isEmpty() && iActiveChn >= 0) {
        bEnabled = true;
        PlotCore().bEnabled = true;
    }
}

// ---- the time axis ----

void TVLGraphBase::afterScrollX()
{
    // Scrolling leaves the bar's maximum alone, so only the position is fetched again from the
    // axis.
    setBarX(ScrollX->maximum(), TimeAxis().ScrollBarPos());
    fPlot->update();
}

void TVLGraphBase::scrollX(void (TVLAxisXBase::*step)())
{
    if (!bEnabled)
        return;
    (TimeAxis().*step)();
    afterScrollX();
}

void TVLGraphBase::ScrollRight()
{
    scrollX(&TVLAxisXBase::ScrollRight);
}

void TVLGraphBase::ScrollLeft()
{
    scrollX(&TVLAxisXBase::ScrollLeft);
}

void TVLGraphBase::ScrollRightFast()
{
    scrollX(&TVLAxisXBase::ScrollRightFast);
}

void TVLGraphBase::ScrollLeftFast()
{
    scrollX(&TVLAxisXBase::ScrollLeftFast);
}

void TVLGraphBase::ScrollHomeX()
{
    if (!bEnabled)
        return;
    TimeAxis().ScrollHome();
    setBarX(ScrollX->maximum(), 0);
    fPlot->update();
}

void TVLGraphBase::ScrollEndX()
{
    if (!bEnabled)
        return;
    TVLAxisXBase& x = TimeAxis();
    // One step to the place the stepping would end at: stepping can go on for ever
    // where the last record never comes into the window.
    x.ScrollEndTo(x.Last() > x.First() ? x.Last() - x.First() : 0);
    afterScrollX();
}

// Keeps the thumb at the same relative place: at 50 of 200 the share is 0.25, so a new maximum of
// 400 gives 100. A bar without range counts as 0. Setting the bar raises no scroll event, so the
// axis keeps the offset its own zoom gave it.
void TVLGraphBase::zoomX(bool in)
{
    Save();
    const double relative = ScrollX->maximum() > 0 ? double(ScrollX->value()) / ScrollX->maximum() : 0.0;
    if (in)
        TimeAxis().ZoomIn();
    else
        TimeAxis().ZoomOut();
    const int maximum = TimeAxis().ScrollBarMax();
    setBarX(maximum, roundedPosition(maximum, relative));
    fPlot->update();
}

void TVLGraphBase::ZoomInX()
{
    if (bEnabled)
        zoomX(true);
}

void TVLGraphBase::ZoomOutX()
{
    if (bEnabled)
        zoomX(false);
}

void TVLGraphBase::ZoomAllX()
{
    if (!bEnabled)
        return;
    Save();
    TimeAxis().ZoomAll();
    setBarX(TimeAxis().ScrollBarMax(), 0);
    fPlot->update();
}

// ---- the value axis ----

void TVLGraphBase::scrollY(bool up, void (TVLAxisYBase::*step)())
{
    // The bar's limits, tested before the step: up stops at the top of the range, down
    // at its bottom, on a reversed bar the other way round.
    changeActiveY([&](TVLAxisYBase& a) {
        // On a normal bar from 0 to 40, up stops at 40 and down at 0; on a reversed one, up stops
        // at 0 and down at 40. With an empty range both limits hold and neither direction moves.
        const bool atTop = BarReversed() ? ScrollY->value() <= 0 : ScrollY->value() >= ScrollY->maximum();
        const bool atBottom = BarReversed() ? ScrollY->value() >= ScrollY->maximum() : ScrollY->value() < 1;
        if (up ? atTop : atBottom)
            return false;
        (a.*step)();
        return true;
    });
}

void TVLGraphBase::ScrollUp()
{
    scrollY(true, &TVLAxisYBase::ScrollUp);
}

void TVLGraphBase::ScrollDown()
{
    scrollY(false, &TVLAxisYBase::ScrollDown);
}

void TVLGraphBase::ScrollUpFast()
{
    scrollY(true, &TVLAxisYBase::ScrollUpFast);
}

void TVLGraphBase::ScrollDownFast()
{
    scrollY(false, &TVLAxisYBase::ScrollDownFast);
}

void TVLGraphBase::ScrollHomeY()
{
    changeActiveY([](TVLAxisYBase& a) {
        a.ScrollHome();
        return true;
    });
    // Paints at once instead of waiting for the event loop, and does so even when the graph is
    // locked and nothing was scrolled.
    fPlot->repaint();
}

void TVLGraphBase::ScrollEndY()
{
    // Computed in one step; stepping mark by mark never ends where the view already
    // lies beyond the largest value.
    changeActiveY([](TVLAxisYBase& a) {
        a.ScrollEndTo(a.MaxValue);
        return true;
    });
}

void TVLGraphBase::ZoomInY()
{
    changeActiveY([](TVLAxisYBase& a) {
        // Saves this value axis only, unlike the time zooms, which save the time axis as well.
        a.Save();
        a.ZoomIn();
        return true;
    });
}

void TVLGraphBase::ZoomOutY()
{
    changeActiveY([](TVLAxisYBase& a) {
        // Tested before saving, so a zoom refused at the coarsest step does not replace the saved
        // view.
        if (a.ZoomIndex() >= MAX_VALUE_SCALE - 1)
            return false;
        a.Save();
        a.ZoomOut();
        return true;
    });
}

// The channel need not be the active one; its index is checked here and its axis zoomed directly,
// without changeActiveY.
void TVLGraphBase::ZoomAllY(int aChn)
{
    if (!bEnabled || aChn < 0 || aChn >= fAxes.size())
        return;
    Save();
    TVLAxisYBase& a = ValueAxis(aChn);
    a.ZoomAll();
    a.CalcScrollBars();
    setBarY(a.iScrollMax, a.iScrollPos);
    fPlot->update();
}

void TVLGraphBase::ZoomAll()
{
    if (!bEnabled)
        return;
    Save();
    TimeAxis().ZoomAll();
    setBarX(TimeAxis().ScrollBarMax(), 0);
    // Hidden axes are zoomed and calculated too, so their scroll values already fit when one of
    // them becomes active. UpdateScrollY then sets the bar from the active axis.
    for (TVLAxisYView* v : fAxes) {
        v->Axis().ZoomAll();
        v->Axis().CalcScrollBars();
    }
    UpdateScrollY();
}

void TVLGraphBase::TruncateY()
{
    changeActiveY([](TVLAxisYBase& a) {
        a.Truncate();
        return true;
    });
}

// ---- the view ----

void TVLGraphBase::Save()
{
    TimeAxis().Save();
    if (TVLAxisYBase* a = ActiveAxis())
        a->Save();
}

// Restores whichever value axis is active now, which after a change of channel is not the one
// active at the last Save().
void TVLGraphBase::Restore()
{
    TimeAxis().Restore();
    if (TVLAxisYBase* a = ActiveAxis())
        a->Restore();
    fPlot->update();
}

void TVLGraphBase::SetAllInOneMode()
{
    if (!bEnabled)
        return;
    // A toggle, not a setter. The mode is passed to every value axis and to the plot's core, but
    // only the active axis is repainted because the others are not shown.
    fIsAllInOne = !fIsAllInOne;
    for (TVLAxisYView* v : fAxes)
        v->Axis().SetUseChnCol(fIsAllInOne);
    PlotCore().bAllInOne = fIsAllInOne;
    fPlot->update();
    if (iActiveChn >= 0 && iActiveChn < fAxes.size())
        fAxes[iActiveChn]->update();
}

// Sets the colours everywhere but forces no repaint of the parts; InvertBG does that for the
// visible ones.
void TVLGraphBase::SetBG(bool aBlack)
{
    bIsBlackBG = aBlack;
    QPalette p = palette();
    p.setColor(QPalette::Window, VLColorToQColor(aBlack ? clBlack : clBtnFace, QGuiApplication::palette()));
    setPalette(p);
    if (fPlot)
        PlotCore().InvertBG(aBlack);
    if (fAxisX)
        TimeAxis().InvertBG(aBlack);
    for (TVLAxisYView* v : fAxes)
        v->Axis().InvertBG(aBlack);
}

void TVLGraphBase::InvertBG()
{
    SetBG(!bIsBlackBG);
    fAxisX->repaint();
    if (iActiveChn >= 0 && iActiveChn < fAxes.size())
        fAxes[iActiveChn]->repaint();
    fPlot->repaint();
}

void TVLGraphBase::LogXOnOff()
{
    // The axis and the plot each take the mode separately, so both are told before either is
    // repainted.
    bIsLogX = !bIsLogX;
    TimeAxis().LogX(bIsLogX);
    PlotCore().LogX(bIsLogX);
    fAxisX->repaint();
    fPlot->repaint();
}

void TVLGraphBase::SetZIPMode(bool aOn)
{
    PlotCore().UseZIP = aOn;
    fPlot->update();
}

// The common part of the three ways to switch channel; an index outside the list returns before
// anything has changed. With direct set, choosing the channel that is already active skips its
// deactivation; otherwise it is switched off and on again. The checked argument counts only when
// setChecked is true.
bool TVLGraphBase::activate(int aChn, bool direct, bool checked, bool setChecked)
{
    if (aChn < 0 || aChn >= fAxes.size())
        return false;
    const int old = iActiveChn;
    if (old >= 0 && old < fAxes.size() && (!direct || old != aChn))
        fAxes[old]->SetActive(false);
    iActiveChn = aChn;
    fAxes[aChn]->SetActive(true);
    if (setChecked)
        fAxes[aChn]->Axis().bChecked = checked;
    PlotCore().iActiveChn = aChn;
    return true;
}

bool TVLGraphBase::SetSenAsActive(int aChn, bool aChecked)
{
    if (!activate(aChn, false, aChecked, true))
        return false;
    UpdateScrollY();
    return true;
}

// Leaves the channel's bChecked mark as it is, where SetSenAsActive overwrites it.
bool TVLGraphBase::SetSenAsActiveDirect(int aChn)
{
    if (!activate(aChn, true, false, false))
        return false;
    UpdateScrollY();
    return true;
}

void TVLGraphBase::SetNextSenAsActive()
{
    if (fAxes.isEmpty())
        return;
    // Wraps round: of three axes, 0 leads to 1 and 2 leads back to 0. An index of -1 also leads to
    // 0.
    const int next = iActiveChn + 1 >= fAxes.size() || iActiveChn < 0 ? 0 : iActiveChn + 1;
    activate(next, true, false, false);
    // Only the bar's maximum follows the new axis.
    fSettingBars = true;
    ScrollY->setMaximum(std::max(0, ValueAxis(next).iScrollMax));
    fSettingBars = false;
    fPlot->update();
}

void TVLGraphBase::ListUp()
{
    // The first axis has no neighbour above it, so nothing is swapped and AxesChanged is not
    // called.
    if (iActiveChn < 1 || iActiveChn >= fAxes.size())
        return;
    fAxes.swapItemsAt(iActiveChn, iActiveChn - 1);
    AxesChanged();
}

void TVLGraphBase::ListDown()
{
    if (iActiveChn < 0 || iActiveChn >= fAxes.size() - 1)
        return;
    fAxes.swapItemsAt(iActiveChn, iActiveChn + 1);
    AxesChanged();
}

void TVLGraphBase::SetUnitIDs()
{
    if (iActiveChn >= 0 && iActiveChn < fAxes.size())
        fAxes[iActiveChn]->update();
    fPlot->update();
}

void TVLGraphBase::SetUnitIDY(int aChn)
{
    if (bEnabled && aChn >= 0 && aChn < fAxes.size())
        fAxes[aChn]->update();
}

// ---- the mouse ----

void TVLGraphBase::MouseDown(const TVLMouse& m)
{
    if (!bEnabled || TimeAxis().IsLogX)
        return;
    // The left button must be the only one down and no modifier key held; any other press starts
    // no box.
    if (m.Button != Qt::LeftButton || m.Buttons != Qt::LeftButton || m.Modifiers != Qt::NoModifier)
        return;
    hideReadout();
    OldX1 = OldX2 = m.X;
    OldY1 = OldY2 = m.Y;
    // The box begins with both corners on the same point, and from here on MouseMove stretches it
    // instead of showing the readout.
    fBoxActive = true;
    fPlot->SetZoomBox(QPoint(OldX1, OldY1), QPoint(OldX2, OldY2));
}

void TVLGraphBase::MouseMove(const TVLMouse& m)
{
    if (fBoxActive) {
        // With a modifier or a further button held, the box stays at its last corner but remains
        // open, and the readout stays off.
        if (m.Buttons == Qt::LeftButton && m.Modifiers == Qt::NoModifier && bEnabled && !TimeAxis().IsLogX) {
            OldX2 = m.X;
            OldY2 = m.Y;
            fPlot->SetZoomBox(QPoint(OldX1, OldY1), QPoint(OldX2, OldY2));
        }
        return;
    }
    if (m.Buttons == Qt::NoButton)
        showReadout(m);
}

void TVLGraphBase::MouseUp(const TVLMouse& m)
{
    // Only a box begun here ends here: a release after a press that started no box
    // (another key held, the logarithmic scale) zooms to nothing.
    if (m.Button != Qt::LeftButton || !fBoxActive)
        return;
    // Ended before the lock is tested, so a graph locked during the drag does not keep a box on
    // screen.
    fBoxActive = false;
    fPlot->ClearZoomBox();
    if (!bEnabled || TimeAxis().IsLogX)
        return;
    // The far corner is the point of release, not the last movement received.
    OldX2 = m.X;
    OldY2 = m.Y;
    Save();
    if (std::abs(OldX2 - OldX1) <= MIN_BOX || std::abs(OldY2 - OldY1) <= MIN_BOX)
        return;
    zoomToBox();
}

void TVLGraphBase::zoomToBox()
{
    TVLAxisXBase& x = TimeAxis();
    TVLAxisYBase* a = ActiveAxis();
    if (!a)
        return;
    // Both spans are measured before any scrolling, because ScrollTo changes which time or value a
    // pixel stands for.
    const quint32 t1 = x.WinToTime(OldX1), t2 = x.WinToTime(OldX2);
    const quint32 dT = t1 > t2 ? t1 - t2 : t2 - t1;
    const double dV = std::fabs(a->WinToValue(OldY1) - a->WinToValue(OldY2));
    x.ScrollTo(x.WinToTime(std::min(OldX1, OldX2)));
    // Window coordinates grow downwards, so the larger y is the box's lower edge, and the axis is
    // scrolled to start there.
    a->ScrollTo(a->WinToValue(std::max(OldY1, OldY2)));

    // The time zoom: the finest step at which the box's span still fits the plot. The
    // box's start is taken once, before the steps round the offset.
    const quint32 T1 = x.Offset();
    // Added in 64 bits and capped at the largest 32-bit time, so a late start plus a long span
    // cannot wrap round to an early one. A start of 1000 and a span of 600 give 1600.
    const quint32 end = quint32(std::min<quint64>(quint64(T1) + dT, 0xFFFFFFFFu));
    const int plotWidth = PlotCore().Width();
    bool visible;
    if (x.TimeToWin(end, visible) < plotWidth) {
        while (x.TimeToWin(end, visible) < plotWidth && x.ZoomIndex() > 0)
            x.ZoomIn();
        // When the loop ends because the box's end has left the plot, it has gone one step too
        // far, and this takes that step back.
        x.ZoomOut();
    }
    setBarX(x.ScrollBarMax(), x.ScrollBarPos());

    // The value zoom: the finest step at which the box's height still fits the axis.
    const double V1 = a->Offset();
    // An inverse axis counts the other way: from 20 with a height of 5 the far edge is 15, on a
    // normal axis 25.
    const double target = a->Inverse() ? V1 - dV : V1 + dV;
    // Only the two flags matter here, not the returned pixel. Both must be false for the far edge
    // to lie on the axis, and the test is repeated after each zoom because the shown range has
    // changed.
    auto inside = [&] {
        bool lower, higher;
        a->ValueToWin(target, lower, higher);
        return !lower && !higher;
    };
    if (inside()) {
        do {
            if (!inside())
                break;
            a->ZoomIn();
        } while (a->ZoomIndex() > 0);
        a->ZoomOut();
    }
    // Also brings the repaint for the time zoom above, as setBarX alone does not redraw the plot.
    UpdateScrollY();
}

void TVLGraphBase::showReadout(const TVLMouse& m)
{
    TVLAxisYBase* a = ActiveAxis();
    if (!ShowReadout || !bEnabled || !a)
        return;
    TVLAxisXBase& x = TimeAxis();
    fAxisX->PaintPos(m.X);
    fPlot->SetCursorX(x.XOld - x.LeftX());
    // WinToTime counts from the first record, so that record's time is added. The sum is formed in
    // 64 bits and capped at the largest signed 32-bit value instead of wrapping.
    const quint32 t = quint32(std::min<quint64>(quint64(PlotCore().First) + x.WinToTime(m.X), 0x7FFFFFFFu));
    const QString when = FormatDateTime(QStringLiteral("dd.mm.yyyy hh:mm:ss"), TIME_GetWin32Time(x.ShownTime(t)));
    fPlot->SetReadout(when + u'\n' + TVLAxisYBase::ScreenLabel(a->WinToValue(m.Y)), QPoint(m.X, m.Y));
}

void TVLGraphBase::hideReadout()
{
    if (!fPlot)
        return;
    fPlot->SetReadout(QString(), QPoint());
    fPlot->SetCursorX(-1);
    // An XOld of -1 means no position mark. Testing it first saves repainting the axis on calls
    // that find nothing to remove.
    if (fAxisX && TimeAxis().XOld >= 0) {
        TimeAxis().XOld = -1;
        fAxisX->update();
    }
}

// ---- paper ----

bool TVLGraphBase::Print(bool ANoColors, bool AHeader, bool ALegend)
{
    TVLPrint* p = fPrinter;
    if (!p || !p->BeginDoc())
        return false;
    TVLCanvas& c = p->Canvas;
    GraphSetFont(c, TVLAxisView::ScreenFonts());
    p->SetFontSize(10);
    c.Font.Pitch = fpDefault;
    c.Font.Style = 0;
    c.Font.Color = clBlack;
    p->SetFontSize(9);
    c.Pen = TVLPen{clBlack, 1, psSolid, pmCopy};
    c.Brush.Style = bsClear;

    const int W = p->PrintWidth(), H = p->PrintHeight();
    int checked = 0;
    for (TVLAxisYView* v : fAxes)
        checked += v->Axis().bChecked ? 1 : 0;
    // The legend's height for the checked channels: three give 170, four give 210.
    const int L = 50 + 40 * checked;
    const TPrinterOrientation orientation = p->GetOrientation();
    int T, G, legendLeft = W - 750, legendTop = 0;
    if (orientation == poPortrait) {
        // On a portrait page 1900 wide the frame is 1425 high. With header and legend side by side
        // it starts below the taller one: at 180 for three checked channels, at 210 for four.
        // Without a header the legend moves to the left edge, 100 below the frame.
        G = (3 * W) / 4;
        T = AHeader && ALegend ? std::max(180, L) : AHeader ? 180 : ALegend ? L : 0;
        if (!AHeader) {
            legendLeft = 0;
            legendTop = T + G + 100;
        }
    } else {
        T = AHeader ? 180 : 0;
        G = AHeader ? H - 180 : H;
    }
    if (AHeader)
        PrintHeader(0, 0, W, 180, orientation);
    c.Pen = TVLPen{clBlack, 1, psSolid, pmCopy};
    c.Brush.Style = bsClear;
    c.Rectangle(0, T, W, T + G);
    PrintExtra(T, G);
    TimeAxis().SetPrinter(p);
    // The frame's lowest 100 units belong to the time axis and its left 190 to the value axis,
    // which runs from 40 to 190. The plot takes the rest, so these numbers must change together.
    TimeAxis().Print(190, T + G - 100, W - 190, 100);
    if (TVLAxisYBase* a = ActiveAxis()) {
        a->SetPrinter(p);
        a->Print(40, T, 150, G - 100, ANoColors);
    }
    PlotCore().Printer = p;
    PlotCore().Print(190, T, W - 190, G - 100, ANoColors);
    if (ALegend)
        PrintLegend(legendLeft, legendTop, 750, L, orientation, ANoColors);
    // The result is that of closing the job, so a failure at the end is reported as well.
    return p->EndDoc();
}

// Header and legend both start from black text of 9 points in normal weight over a
// clear brush.
void TVLGraphBase::beginPaperText(TVLPrint& p)
{
    TVLCanvas& c = p.Canvas;
    c.Brush.Style = bsClear;
    p.SetFontSize(9);
    c.Font.Style = 0;
    c.Font.Color = clBlack;
    c.Pen.Style = psSolid;
}

void TVLGraphBase::PrintHeader(int ALeft, int ATop, int, int, TPrinterOrientation AOrientation)
{
    TVLPrint* p = fPrinter;
    if (!p)
        return;
    TVLCanvas& c = p->Canvas;
    beginPaperText(*p);
    c.TextAlign = taLeft | taTop;
    const QStringList values = HeaderValues();
    // A family may supply fewer than five values; the missing ones print as empty text beside
    // their labels.
    auto value = [&](int i) { return i < values.size() ? values[i] : QString(); };
    if (AOrientation == poPortrait) {
        for (int i = 0; i < 5; ++i)
            c.TextOut(ALeft + 2, ATop + 30 * i, QString::fromUtf8(HEADER_LABELS[i]));
        // Labels and values are printed in separate passes so that the weight changes only once;
        // landscape prints both in normal weight.
        c.Font.Style = fsBold;
        for (int i = 0; i < 5; ++i)
            c.TextOut(ALeft + 252, ATop + 30 * i, value(i));
    } else {
        for (int i = 0; i < 5; ++i) {
            c.TextOut(ALeft + 2, ATop + 30 * i, QString::fromUtf8(HEADER_LABELS[i]));
            c.TextOut(ALeft + 252, ATop + 30 * i, value(i));
        }
    }
    c.Font.Style = 0;
    c.Font.Color = clBlack;
    p->SetFontSize(9);
}

void TVLGraphBase::PrintLegend(int ALeft, int ATop, int AWidth, int, TPrinterOrientation, bool ANoColors)
{
    TVLPrint* p = fPrinter;
    if (!p)
        return;
    TVLCanvas& c = p->Canvas;
    beginPaperText(*p);
    // Draws one sample: three symbols at 22, 96 and 170 joined by a line, then the caption. Pen
    // width and brush are set back within it, so the caption's white fill does not reach the next
    // entry.
    auto entry = [&](const TVLAxisYBase& a, int y, int width) {
        const TColor ink = ANoColors ? clBlack : a.iColor;
        c.Pen = TVLPen{ink, width, psSolid, pmCopy};
        for (int x : {22, 96, 170})
            TVLPlotCore::PrintValueAtPos(c, ALeft + x, y, ink, a.iDotID, a.bBigSym);
        line(c, ALeft + 22, y, ALeft + 170, y);
        c.Pen.Width = 1;
        // The caption on white, left-aligned 15 units above its sample line.
        c.Brush = TVLBrush{clWhite, bsSolid};
        c.Font.Color = clBlack;
        c.TextAlign = taLeft | taTop;
        c.TextOut(ALeft + 200, y - 15, a.sAxis);
        c.Brush.Style = bsClear;
    };
    int height = 70;
    if (fIsAllInOne) {
        int n = 0;
        for (TVLAxisYView* v : fAxes) {
            const TVLAxisYBase& a = v->Axis();
            // Unchecked channels are skipped without raising n, so the printed entries follow each
            // other 40 apart with no gap.
            if (!a.bChecked)
                continue;
            entry(a, ATop + 40 + 40 * n, a.iLineID + 1);
            ++n;
        }
        // Three entries give 170, the same height Print() reserves for them.
        height = 40 * n + 50;
    } else if (TVLAxisYBase* a = ActiveAxis()) {
        entry(*a, ATop + 40, 5);
    }
    c.Pen = TVLPen{clBlack, 1, psSolid, pmCopy};
    // The frame is drawn last, around entries already printed, so its brush must be clear or it
    // would cover them.
    c.Brush.Style = bsClear;
    c.Rectangle(ALeft, ATop, ALeft + AWidth, ATop + height);
}
