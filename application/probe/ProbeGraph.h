// What the graph routines of the probe-family programs ask of the graph control on the
// page: value axes added, changed, moved, removed and activated in the order of the
// element list, the data bound and zoomed, the view's modes and the zoom and scroll
// commands, and each live record. The window's graph control implements it;
// TProbeNullGraph keeps the axes as a list, for programs and tests without a window.
#pragma once

#include <QList>
#include <QString>

#include "VLGraphDeclVLL.h"

class TParamSet;
class TSensor;

// The zoom and scroll commands of the graph actions and keys.
enum class TProbeGraphCmd {
    ZoomAll, ZoomLast, AllInOne,
    ZoomAllX, ZoomInX, ZoomOutX, ScrollHomeX, ScrollEndX, ScrollLeft, ScrollRight, ScrollLeftFast, ScrollRightFast,
    ZoomAllY, ZoomInY, ZoomOutY, ScrollHomeY, ScrollEndY, ScrollUp, ScrollDown, ScrollUpFast, ScrollDownFast
};

// One value axis as the element list describes it.
struct TProbeGraphAxis {
    TSensor* Sensor = nullptr;
    QString Axis;
    QString Hint;
    int DotID = 0, LineID = 0, Options = 0, Color = 0, UnitID = 0, ModeID = 0;
    bool operator==(const TProbeGraphAxis&) const = default;
};

class IProbeGraph {
public:
    virtual ~IProbeGraph() = default;

    virtual int AxisCount() const = 0;
    virtual bool IsInitDone() const = 0;
    virtual bool IsBlackBG() const = 0;
    virtual bool IsLogX() const = 0;

    // Frees every axis; locked and not initialised.
    virtual void Clear() = 0;
    // No drawing, zoom or scroll.
    virtual void Lock() = 0;
    virtual void Init() = 0;
    virtual void InitAxis() = 0;
    virtual void InitialZoom() = 0;
    virtual void AddSensor(const TProbeGraphAxis& axis, const TParamSet& param) = 0;
    virtual void UpdateSensor(int index, const TProbeGraphAxis& axis, bool unitChanged, bool modeChanged,
                              const TParamSet& param) = 0;
    virtual void RemoveSensor(int index) = 0;
    virtual void SetSenAsActive(int index, bool checked) = 0;
    virtual void ListUp() = 0;
    virtual void ListDown() = 0;
    virtual void InvertBG() = 0;
    virtual void SetBG(bool black) = 0;
    // The compressed drawing of the plot (many records to a pixel column).
    virtual void SetZIPMode(bool on) { (void)on; }
    virtual void LogXOnOff() = 0;
    virtual void Command(TProbeGraphCmd command) = 0;
    virtual void UpdateTOCSectionData(bool useSections, bool admin) = 0;
    virtual void PaintSingleValue(const TPlotRawDataVLL& record) = 0;
    // Lays the axes out anew (the size message of the page).
    virtual void Relayout() = 0;
    virtual void Repaint() = 0;
    // The range and the smallest and largest value of axis index (admin list).
    virtual void AxisFigures(int index, double& minRange, double& maxRange, double& minValue,
                             double& maxValue) const = 0;
};

class TProbeNullGraph : public IProbeGraph {
public:
    int AxisCount() const override { return int(Axes.size()); }
    bool IsInitDone() const override { return InitDone; }
    bool IsBlackBG() const override { return BlackBG; }
    bool IsLogX() const override { return LogX; }
    void Clear() override;
    void Lock() override { Locked = true; }
    void Init() override;
    void InitAxis() override { ++AxisBinds; }
    void InitialZoom() override {}
    void AddSensor(const TProbeGraphAxis& axis, const TParamSet&) override;
    void UpdateSensor(int index, const TProbeGraphAxis& axis, bool, bool, const TParamSet&) override;
    void RemoveSensor(int index) override;
    void SetSenAsActive(int index, bool checked) override;
    void ListUp() override;
    void ListDown() override;
    void InvertBG() override { BlackBG = !BlackBG; }
    void SetBG(bool black) override { BlackBG = black; }
    void SetZIPMode(bool on) override { ZIPMode = on; }
    void LogXOnOff() override { LogX = !LogX; }
    void Command(TProbeGraphCmd command) override { Commands.append(command); }
    void UpdateTOCSectionData(bool, bool) override {}
    void PaintSingleValue(const TPlotRawDataVLL& record) override { LiveRecords.append(record); }
    void Relayout() override {}
    void Repaint() override { ++Repaints; }
    void AxisFigures(int, double& a, double& b, double& c, double& d) const override { a = b = c = d = 0; }

    QList<TProbeGraphAxis> Axes;
    QList<bool> Checked;
    int Active = -1;
    bool InitDone = false;
    bool BlackBG = false;
    bool LogX = false;
    bool ZIPMode = false;
    bool Locked = true;
    int AxisBinds = 0;
    int Repaints = 0;
    QList<TProbeGraphCmd> Commands;
    QList<TPlotRawDataVLL> LiveRecords;
};
