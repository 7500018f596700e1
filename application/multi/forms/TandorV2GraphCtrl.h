// The logger family's graph control (TVLGraphWDL) as the shared graph-list routines and
// the logger program's graph page ask for it: the WDL viewer hands one to its
// TGraphListWDL, the logger program to its TGraphPage.
#pragma once

#include <functional>
#include <utility>
#include <vector>

#include "TandorV2GraphPage.h"

class TVLGraphWDL;

namespace TandorV2 {

class TGraphCtrlWDL : public IGraphPageCtrl {
public:
    explicit TGraphCtrlWDL(TVLGraphWDL& graph) : fGraph(graph) {}

    TVLGraphWDL& Graph() { return fGraph; }

    int AxisCount() const override;
    int ActiveAxis() const override;
    bool IsInitDone() const override;
    void Clear() override;
    void Lock() override;
    void CheckAndUnlock() override;
    void SetNotInitialised() override;
    void AddSensor(const TSenWDL* sensor, const TVLGraphElemWDL& elem, const QString& axis,
                   const QString& hint) override;
    void UpdateSensor(int index, const TVLGraphElemWDL& elem, const QString& axis, const QString& hint,
                      bool modeChanged) override;
    void RemoveSensor(int index) override;
    void SetSenAsActive(int index, bool checked) override;
    void SetSenAsActiveDirect(int index) override;
    void ListUp() override;
    void ListDown() override;
    void ShowNewAxis(int index) override;
    void UpdateAxes() override;
    void Repaint() override;
    bool BindData(TVLTarget_WDLV2& target, TVLFileDTA& file, bool first) override;
    void PaintSingleValue(const TValueRecWDLPacked& record) override;
    bool IsLogX() const override;
    bool IsBlackBG() const override;
    bool Command(const QString& name) override;
    bool Knows(const QString& name) const override;

private:
    // The commands by name.
    static const std::vector<std::pair<const char*, std::function<void(TVLGraphWDL&)>>>& Commands();

    TVLGraphWDL& fGraph;
};

}  // namespace TandorV2
