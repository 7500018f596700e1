/*
 * Passes the calls of the graph list and the graph page on to one TVLGraphWDL, held by reference
 * and not owned. Simple calls go straight through; logic of its own sits in BindData, which brings
 * the graph up or renews its axes, in ShowNewAxis, which gives an added axis its range, and in the
 * command table, which turns names into graph calls. The graph's bIsInitDone flag links them: a
 * successful first bind sets it, SetNotInitialised clears it, and the axis work is skipped while
 * it is false.
 */
#include "TandorV2GraphCtrl.h"

#include <functional>

#include "VLGraphWDL.h"

namespace TandorV2 {

int TGraphCtrlWDL::AxisCount() const { return fGraph.AxisCount(); }

int TGraphCtrlWDL::ActiveAxis() const { return fGraph.iActiveChn; }

bool TGraphCtrlWDL::IsInitDone() const { return fGraph.bIsInitDone; }

void TGraphCtrlWDL::Clear() { fGraph.Clear(); }

void TGraphCtrlWDL::Lock() { fGraph.Lock(); }

void TGraphCtrlWDL::CheckAndUnlock() { fGraph.CheckAndUnlock(); }

// Drops only the flag; the bound target and file stay. While it is false, ShowNewAxis does no
// range work and UpdateAxes does nothing.
void TGraphCtrlWDL::SetNotInitialised() { fGraph.bIsInitDone = false; }

void TGraphCtrlWDL::AddSensor(const TSenWDL* sensor, const TVLGraphElemWDL& e, const QString& axis,
                              const QString& hint)
{
    // Axis and hint come before the element's numbers here but after them in UpdateSensor. Both
    // are strings, so swapping them would still compile.
    fGraph.AddSensor(sensor, axis, hint, e.iDotID, e.iLineID, e.iOptions, e.iColor, e.iUnitID, e.iModeID);
}

void TGraphCtrlWDL::UpdateSensor(int index, const TVLGraphElemWDL& e, const QString& axis, const QString& hint,
                                 bool modeChanged)
{
    fGraph.UpdateSensor(index, e.iDotID, e.iLineID, e.iOptions, e.iColor, e.iUnitID, e.iModeID, axis, hint,
                        modeChanged);
}

void TGraphCtrlWDL::RemoveSensor(int index) { fGraph.RemoveSensor(index); }

void TGraphCtrlWDL::SetSenAsActive(int index, bool checked) { fGraph.SetSenAsActive(index, checked); }

void TGraphCtrlWDL::SetSenAsActiveDirect(int index) { fGraph.SetSenAsActiveDirect(index); }

void TGraphCtrlWDL::ListUp() { fGraph.ListUp(); }

void TGraphCtrlWDL::ListDown() { fGraph.ListDown(); }

void TGraphCtrlWDL::ShowNewAxis(int index)
{
    if (index < 0 || index >= fGraph.AxisCount())
        return;
    // Without a bound data file the axis has no range yet; the first InitGraphic gives it one.
    if (fGraph.FileDTA() && fGraph.bIsInitDone) {
        // The limits are worked out before the scroll bars, and all of it before the axis is made
        // active and zoomed.
        TVLAxisYModel_WDLV2& a = fGraph.AxisY(index);
        a.CalcMAX();
        a.CalcMIN();
        a.CalcScrollBars();
    }
    // Activation needs no data, so it happens even before the first bind; only the zoom waits for
    // the flag.
    fGraph.SetSenAsActiveDirect(index);
    if (fGraph.bIsInitDone)
        fGraph.ZoomAllY(index);
}

void TGraphCtrlWDL::UpdateAxes()
{
    // The result of InitAxis is dropped here; a caller who must know about a failure gets it from
    // BindData.
    if (fGraph.FileDTA() && fGraph.bIsInitDone)
        fGraph.InitAxis();
}

void TGraphCtrlWDL::Repaint() { fGraph.update(); }

bool TGraphCtrlWDL::BindData(TVLTarget_WDLV2& target, TVLFileDTA& file, bool first)
{
    fGraph.SetTarget(&target);
    fGraph.SetFileDTA(&file);
    // A later bind only rebuilds the axes on the new target and file; it skips Init, ZoomAll and
    // the flag.
    if (!first)
        return fGraph.InitAxis();
    fGraph.Init();
    if (!fGraph.InitAxis())
        return false;
    fGraph.ZoomAll();
    // Set only once InitAxis has succeeded and the view is zoomed. A first bind that fails returns
    // earlier and leaves the flag as it was.
    fGraph.bIsInitDone = true;
    fGraph.SetZIPMode(true);
    return true;
}

void TGraphCtrlWDL::PaintSingleValue(const TValueRecWDLPacked& record) { fGraph.PaintSingleValue(record); }

bool TGraphCtrlWDL::IsLogX() const { return fGraph.bIsLogX; }

bool TGraphCtrlWDL::IsBlackBG() const { return fGraph.bIsBlackBG; }

const std::vector<std::pair<const char*, std::function<void(TVLGraphWDL&)>>>& TGraphCtrlWDL::Commands()
{
    using G = TVLGraphWDL;
    // Built once, on the first call. The lambdas capture nothing and take the graph as an
    // argument, so one table serves every control. GraphZoomAllY reads iActiveChn when it runs,
    // not when the table is built. Some actions have two names, such as ScrollHomeX and
    // GraphScrollHomeX.
    static const std::vector<std::pair<const char*, std::function<void(G&)>>> commands = {
        {"ScrollUp", [](G& g) { g.ScrollUp(); }},
        {"ScrollDown", [](G& g) { g.ScrollDown(); }},
        {"ScrollLeft", [](G& g) { g.ScrollLeft(); }},
        {"ScrollRight", [](G& g) { g.ScrollRight(); }},
        {"ScrollUpFast", [](G& g) { g.ScrollUpFast(); }},
        {"ScrollDownFast", [](G& g) { g.ScrollDownFast(); }},
        {"ScrollLeftFast", [](G& g) { g.ScrollLeftFast(); }},
        {"ScrollRightFast", [](G& g) { g.ScrollRightFast(); }},
        {"ScrollHomeX", [](G& g) { g.ScrollHomeX(); }},
        {"ScrollEndX", [](G& g) { g.ScrollEndX(); }},
        {"ScrollHomeY", [](G& g) { g.ScrollHomeY(); }},
        {"ScrollEndY", [](G& g) { g.ScrollEndY(); }},
        {"GraphZoomAll", [](G& g) { g.ZoomAll(); }},
        {"GraphZoomLast", [](G& g) { g.Restore(); }},
        {"GraphAllInOne", [](G& g) { g.SetAllInOneMode(); }},
        {"GraphZoomAllX", [](G& g) { g.ZoomAllX(); }},
        {"GraphZoomInX", [](G& g) { g.ZoomInX(); }},
        {"GraphZoomOutX", [](G& g) { g.ZoomOutX(); }},
        {"GraphScrollHomeX", [](G& g) { g.ScrollHomeX(); }},
        {"GraphScrollEndX", [](G& g) { g.ScrollEndX(); }},
        {"GraphZoomAllY", [](G& g) { g.ZoomAllY(g.iActiveChn); }},
        {"GraphZoomInY", [](G& g) { g.ZoomInY(); }},
        {"GraphZoomOutY", [](G& g) { g.ZoomOutY(); }},
        {"GraphScrollHomeY", [](G& g) { g.ScrollHomeY(); }},
        {"GraphScrollEndY", [](G& g) { g.ScrollEndY(); }},
        {"GraphInvertColor", [](G& g) { g.InvertBG(); }},
        {"GraphLogX", [](G& g) { g.LogXOnOff(); }}};
    return commands;
}

bool TGraphCtrlWDL::Knows(const QString& name) const
{
    // Exact, case-sensitive comparison, the same as in Command, so both agree on which names
    // exist.
    for (const auto& c : Commands())
        if (name == QLatin1String(c.first))
            return true;
    return false;
}

bool TGraphCtrlWDL::Command(const QString& name)
{
    for (const auto& [n, run] : Commands())
        if (name == QLatin1String(n)) {
            // True means that the name was found and its action called; it does not tell whether
            // the view changed.
            run(fGraph);
            return true;
        }
    return false;
}

}  // namespace TandorV2
