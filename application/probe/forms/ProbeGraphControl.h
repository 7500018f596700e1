// The window's graph control as the graph routines of the probe programs see it: the
// probe-family graph (axes, plot, scroll bars) behind the IProbeGraph calls, bound to
// the device model and the recording's data file.
#pragma once

#include <QObject>

#include "ProbeGraph.h"

class TVLFileDTA;
class TVLGraphVLL;
class TVLTarget;
class QWidget;

class TProbeGraphControl : public QObject, public IProbeGraph {
public:
    // Creates the graph on host (filling it) for the device and its data file.
    TProbeGraphControl(QWidget* host, TVLTarget& target, TVLFileDTA& file);

    TVLGraphVLL& Grp() { return *fGrp; }

    int AxisCount() const override;
    bool IsInitDone() const override;
    bool IsBlackBG() const override;
    bool IsLogX() const override;
    void Clear() override;
    void Lock() override;
    void Init() override;
    void InitAxis() override;
    void InitialZoom() override;
    void AddSensor(const TProbeGraphAxis& axis, const TParamSet& param) override;
    void UpdateSensor(int index, const TProbeGraphAxis& axis, bool unitChanged, bool modeChanged,
                      const TParamSet& param) override;
    void RemoveSensor(int index) override;
    void SetSenAsActive(int index, bool checked) override;
    void ListUp() override;
    void ListDown() override;
    void InvertBG() override;
    void SetBG(bool black) override;
    void SetZIPMode(bool on) override;
    void LogXOnOff() override;
    void Command(TProbeGraphCmd command) override;
    void UpdateTOCSectionData(bool useSections, bool admin) override;
    void PaintSingleValue(const TPlotRawDataVLL& record) override;
    void Relayout() override;
    void Repaint() override;
    void AxisFigures(int index, double& minRange, double& maxRange, double& minValue,
                     double& maxValue) const override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    TVLGraphVLL* fGrp;
    // The graph was zoomed to all while hidden (its page not current, so not laid
    // out): the zoom is taken again at its real size when it shows.
    bool fZoomWhenShown = false;
};
