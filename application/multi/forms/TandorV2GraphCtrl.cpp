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

void TGraphCtrlWDL::SetNotInitialised() { fGraph.bIsInitDone = false; }

void TGraphCtrlWDL::AddSensor(const TSenWDL* sensor, const TVLGraphElemWDL& e, const QString& axis,
                              const QString& hint)
{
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
        TVLAxisYModel_WDLV2& a = fGraph.AxisY(index);
        a.CalcMAX();
        a.CalcMIN();
        a.CalcScrollBars();
    }
    fGraph.SetSenAsActiveDirect(index);
    if (fGraph.bIsInitDone)
        fGraph.ZoomAllY(index);
}

void TGraphCtrlWDL::UpdateAxes()
{
    if (fGraph.FileDTA() && fGraph.bIsInitDone)
        fGraph.InitAxis();
}

void TGraphCtrlWDL::Repaint() { fGraph.update(); }

bool TGraphCtrlWDL::BindData(TVLTarget_WDLV2& target, TVLFileDTA& file, bool first)
{
    fGraph.SetTarget(&target);
    fGraph.SetFileDTA(&file);
    if (!first)
        return fGraph.InitAxis();
    fGraph.Init();
    if (!fGraph.InitAxis())
        return false;
    fGraph.ZoomAll();
    fGraph.bIsInitDone = true;
    fGraph.SetZIPMode(true);
    return true;
}

void TGraphCtrlWDL::PaintSingleValue(const TValueRecWDLPacked& record) { fGraph.PaintSingleValue(record); }

bool TGraphCtrlWDL::IsLogX() const { return fGraph.bIsLogX; }

bool TGraphCtrlWDL::IsBlackBG() const { return fGraph.bIsBlackBG; }

bool TGraphCtrlWDL::Command(const QString& name)
{
    TVLGraphWDL& g = fGraph;
    const std::pair<const char*, std::function<void()>> commands[] = {
        {"ScrollUp", [&] { g.ScrollUp(); }},
        {"ScrollDown", [&] { g.ScrollDown(); }},
        {"ScrollLeft", [&] { g.ScrollLeft(); }},
        {"ScrollRight", [&] { g.ScrollRight(); }},
        {"ScrollUpFast", [&] { g.ScrollUpFast(); }},
        {"ScrollDownFast", [&] { g.ScrollDownFast(); }},
        {"ScrollLeftFast", [&] { g.ScrollLeftFast(); }},
        {"ScrollRightFast", [&] { g.ScrollRightFast(); }},
        {"ScrollHomeX", [&] { g.ScrollHomeX(); }},
        {"ScrollEndX", [&] { g.ScrollEndX(); }},
        {"ScrollHomeY", [&] { g.ScrollHomeY(); }},
        {"ScrollEndY", [&] { g.ScrollEndY(); }},
        {"GraphZoomAll", [&] { g.ZoomAll(); }},
        {"GraphZoomLast", [&] { g.Restore(); }},
        {"GraphAllInOne", [&] { g.SetAllInOneMode(); }},
        {"GraphZoomAllX", [&] { g.ZoomAllX(); }},
        {"GraphZoomInX", [&] { g.ZoomInX(); }},
        {"GraphZoomOutX", [&] { g.ZoomOutX(); }},
        {"GraphScrollHomeX", [&] { g.ScrollHomeX(); }},
        {"GraphScrollEndX", [&] { g.ScrollEndX(); }},
        {"GraphZoomAllY", [&] { g.ZoomAllY(g.iActiveChn); }},
        {"GraphZoomInY", [&] { g.ZoomInY(); }},
        {"GraphZoomOutY", [&] { g.ZoomOutY(); }},
        {"GraphScrollHomeY", [&] { g.ScrollHomeY(); }},
        {"GraphScrollEndY", [&] { g.ScrollEndY(); }},
        {"GraphInvertColor", [&] { g.InvertBG(); }},
        {"GraphLogX", [&] { g.LogXOnOff(); }}};
    for (const auto& [n, run] : commands)
        if (name == QLatin1String(n)) {
            run();
            return true;
        }
    return false;
}

}  // namespace TandorV2
