/*
 * Puts one TVLGraphVLL widget on a host and passes the calls of IProbeGraph on to it. The
 * constructor binds the widget to the device and the data file, so both are set before another
 * call can reach it. Most methods forward directly; Command picks the widget's method from a
 * command code, and AxisFigures copies figures out of an axis. State of its own is a single flag:
 * a zoom to all taken while the graph is hidden is marked by Command and repeated by eventFilter
 * at the next show.
 */
#include "ProbeGraphControl.h"

#include <QCoreApplication>
#include <QEvent>
#include <QResizeEvent>
#include <QVBoxLayout>

#include "VLAxisYModel.h"
#include "VLGraphVLL.h"
#include "VLPlotView.h"

TProbeGraphControl::TProbeGraphControl(QWidget* host, TVLTarget& target, TVLFileDTA& file)
    : fGrp(new TVLGraphVLL(host))
{
    // The filter lets eventFilter see the widget's Show event before the widget handles it;
    // without it a zoom taken while hidden would not be repeated.
    fGrp->installEventFilter(this);
    fGrp->setObjectName(QStringLiteral("Grp"));
    fGrp->SetTarget(&target);
    fGrp->SetFileDTA(&file);
    // The host needs its layout before this constructor runs: without one the graph is created but
    // not placed or sized here.
    if (host->layout())
        host->layout()->addWidget(fGrp);
}

int TProbeGraphControl::AxisCount() const
{
    return fGrp->AxisCount();
}

bool TProbeGraphControl::IsInitDone() const
{
    return fGrp->bIsInitDone;
}

bool TProbeGraphControl::IsBlackBG() const
{
    return fGrp->bIsBlackBG;
}

bool TProbeGraphControl::IsLogX() const
{
    return fGrp->bIsLogX;
}

void TProbeGraphControl::Clear()
{
    fGrp->Clear();
}

void TProbeGraphControl::Lock()
{
    fGrp->Lock();
}

void TProbeGraphControl::Init()
{
    fGrp->Init();
}

void TProbeGraphControl::InitAxis()
{
    fGrp->InitAxis();
}

void TProbeGraphControl::InitialZoom()
{
    fGrp->InitialZoom();
}

void TProbeGraphControl::AddSensor(const TProbeGraphAxis& a, const TParamSet& param)
{
    fGrp->AddSensor(a.Sensor, a.Axis, a.Hint, a.DotID, a.LineID, a.Options, a.Color, a.UnitID, a.ModeID, param);
}

void TProbeGraphControl::UpdateSensor(int index, const TProbeGraphAxis& a, bool unitChanged, bool modeChanged,
                                      const TParamSet& param)
{
    // The order of the arguments differs from AddSensor: axis and hint follow the mode here. The
    // entry's Sensor is not passed on, as the index names the curve to change.
    fGrp->UpdateSensor(index, a.DotID, a.LineID, a.Options, a.Color, a.UnitID, a.ModeID, a.Axis, a.Hint, unitChanged,
                       modeChanged, param);
}

void TProbeGraphControl::RemoveSensor(int index)
{
    fGrp->RemoveSensor(index);
}

void TProbeGraphControl::SetSenAsActive(int index, bool checked)
{
    fGrp->SetSenAsActive(index, checked);
}

void TProbeGraphControl::ListUp()
{
    fGrp->ListUp();
}

void TProbeGraphControl::ListDown()
{
    fGrp->ListDown();
}

void TProbeGraphControl::InvertBG()
{
    fGrp->InvertBG();
}

void TProbeGraphControl::SetBG(bool black)
{
    fGrp->SetBG(black);
}

void TProbeGraphControl::SetZIPMode(bool on)
{
    fGrp->SetZIPMode(on);
}

void TProbeGraphControl::LogXOnOff()
{
    fGrp->LogXOnOff();
}

// A command without a case does nothing, since the switch has no default.
void TProbeGraphControl::Command(TProbeGraphCmd c)
{
    TVLGraphVLL& g = *fGrp;
    switch (c) {
    case TProbeGraphCmd::ZoomAll:
        g.ZoomAll();
        // isVisible is also false while a parent is hidden, as on a notebook page that is not
        // current. The flag is assigned rather than only set, so a zoom to all on a visible graph
        // also drops a repeat still waiting.
        fZoomWhenShown = !g.isVisible();
        break;
    // The view before the last zoom (a second time: back again).
    case TProbeGraphCmd::ZoomLast: g.Restore(); break;
    case TProbeGraphCmd::AllInOne: g.SetAllInOneMode(); break;
    case TProbeGraphCmd::ZoomAllX: g.ZoomAllX(); break;
    case TProbeGraphCmd::ZoomInX: g.ZoomInX(); break;
    case TProbeGraphCmd::ZoomOutX: g.ZoomOutX(); break;
    case TProbeGraphCmd::ScrollHomeX: g.ScrollHomeX(); break;
    case TProbeGraphCmd::ScrollEndX: g.ScrollEndX(); break;
    case TProbeGraphCmd::ScrollLeft: g.ScrollLeft(); break;
    case TProbeGraphCmd::ScrollRight: g.ScrollRight(); break;
    case TProbeGraphCmd::ScrollLeftFast: g.ScrollLeftFast(); break;
    case TProbeGraphCmd::ScrollRightFast: g.ScrollRightFast(); break;
    // The other Y commands take no argument; this one needs the channel named, and gets the active
    // one.
    case TProbeGraphCmd::ZoomAllY: g.ZoomAllY(g.iActiveChn); break;
    case TProbeGraphCmd::ZoomInY: g.ZoomInY(); break;
    case TProbeGraphCmd::ZoomOutY: g.ZoomOutY(); break;
    case TProbeGraphCmd::ScrollHomeY: g.ScrollHomeY(); break;
    case TProbeGraphCmd::ScrollEndY: g.ScrollEndY(); break;
    case TProbeGraphCmd::ScrollUp: g.ScrollUp(); break;
    case TProbeGraphCmd::ScrollDown: g.ScrollDown(); break;
    case TProbeGraphCmd::ScrollUpFast: g.ScrollUpFast(); break;
    case TProbeGraphCmd::ScrollDownFast: g.ScrollDownFast(); break;
    }
}

bool TProbeGraphControl::eventFilter(QObject* watched, QEvent* event)
{
    // The flag is cleared first, so one hidden zoom is repeated once, and later shows leave the
    // operator's view as it is.
    if (watched == fGrp && event->type() == QEvent::Show && fZoomWhenShown) {
        fZoomWhenShown = false;
        fGrp->ZoomAll();
        Repaint();
    }
    // False lets the event go on to the graph, which still needs it for its own handling.
    return false;
}

void TProbeGraphControl::UpdateTOCSectionData(bool useSections, bool admin)
{
    fGrp->UpdateTOCSectionData(useSections, admin);
}

void TProbeGraphControl::PaintSingleValue(const TPlotRawDataVLL& record)
{
    fGrp->PaintSingleValue(record);
}

void TProbeGraphControl::Relayout()
{
    // Old and new size are equal: the graph runs its resize handling although nothing changed
    // size. sendEvent delivers at once and does not take the event over, so it may live on the
    // stack; postEvent would need one on the heap.
    QResizeEvent e(fGrp->size(), fGrp->size());
    QCoreApplication::sendEvent(fGrp, &e);
}

void TProbeGraphControl::Repaint()
{
    // Refresh goes to the plot view at once, while update only schedules a paint of the widget for
    // the event loop.
    fGrp->PlotView().Refresh();
    fGrp->update();
}

void TProbeGraphControl::AxisFigures(int index, double& minRange, double& maxRange, double& minValue,
                                     double& maxValue) const
{
    // The zeros are what the caller gets for an index outside the axes. With three axes, index 2
    // is read, while -1 and 3 leave all four figures at 0.
    minRange = maxRange = minValue = maxValue = 0;
    if (index < 0 || index >= fGrp->AxisCount())
        return;
    const TVLAxisYModel& a = fGrp->AxisY(index);
    minRange = a.MinRange;
    maxRange = a.MaxRange;
    minValue = a.MinValue;
    maxValue = a.MaxValue;
}
