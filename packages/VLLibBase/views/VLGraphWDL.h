// The time-series graph of the multi-channel logger family (WDL data files), which the
// logger program and the WDL viewer place on their main windows: the shared graph
// control (VLGraphBase) with the logger family's time axis, one value axis per graph
// element and the plot of the data file. The programs fill it from the logger's graph
// element list (AddSensor per element in list order), bind the data file (Init,
// SetFileDTA, InitAxis, ZoomAll), drive it from their graph actions and hot keys, hand
// it each polled value record and print it.
//
// Its vertical scroll bar counts marks from the top of the active channel's range;
// zooming keeps the bar's relative place, and a zoom to all values puts it at the top.
// A zoom to all values done while the graph is not on screen (its page not shown, so
// without its size) is done again when it first shows.
#pragma once

#include "VLAxisX_WDLV2.h"
#include "VLAxisY_WDLV2.h"
#include "VLGraphBase.h"
#include "VLPlotWDL.h"

class TSenWDL;
class TVLFileDTA;
class TVLTarget_WDLV2;

class TVLGraphWDL : public TVLGraphBase {
    Q_OBJECT
public:
    explicit TVLGraphWDL(QWidget* parent = nullptr);

    // The parts, owned by the graph.
    TVLAxisX_WDLV2* AxisX = nullptr;
    TVLPlotWDL* Plot = nullptr;
    TVLAxisY_WDLV2& AxisYView(int i) const;
    TVLAxisYModel_WDLV2& AxisY(int i) const;

    // ---- properties ----
    // The logger whose data is shown (to the time axis and the plot as well) and its
    // data file; not owned.
    TVLTarget_WDLV2* Target() const { return fTarget; }
    void SetTarget(TVLTarget_WDLV2* target);
    TVLFileDTA* FileDTA() const { return fFileDTA; }
    void SetFileDTA(TVLFileDTA* file) { fFileDTA = file; }

    // ---- channels ----
    // A new value axis for the channel, hidden and not active: caption and hint, point
    // symbol, line width - 1, options (GRAPH_OPT_...), colour, display unit and mode.
    void AddSensor(const TSenWDL* aSensor, const QString& asAxis, const QString& asHint, int aDotID, int aLineID,
                   int aOptions, int aColor, int aUnitID, int aModeID);
    // The same settings of axis aIndex anew; a changed mode (or unit, which also takes
    // the channel's range anew) starts its view offset anew and zooms it to all its
    // values. False for an index outside the list.
    bool UpdateSensor(int aIndex, int aDotID, int aLineID, int aOptions, int aColor, int aUnitID, int aModeID,
                      const QString& asAxis, const QString& asHint, bool aModeChanged);

    // ---- the data ----
    // The first channel active, unlocked when there are axes, the logger to the plot.
    void Init();
    // Binds the data file: its first and last time to the time axis and the plot, every
    // value axis's range (CalcMAX, CalcMIN) and scroll values, the active channel shown.
    // A logger whose stored records cannot be drawn (record size 0 or above 260) is
    // refused with a message: no file is bound and false is returned.
    bool InitAxis();
    // The newest polled value record of the logger program, drawn at once.
    void PaintSingleValue(const TValueRecWDLPacked& ARec);

    // ---- the scroll-bar rules of the family ----
    void ZoomInY() override;
    void ZoomOutY() override;
    void ZoomAllY(int aChn) override;
    void ZoomAll() override;

    // The active channel's caption turned on paper in the band, in its frame.
    void PrintSensor(int ALeft, int ATop, int AWidth, int AHeight);
    // The caption's text: the pressure channel's long mode text, else the sensor and
    // (for an analog input) its number, with the unit.
    QString SensorCaption() const;

protected:
    void AxesChanged() override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    QStringList HeaderValues() const override;
    void PrintExtra(int top, int height) override;

private:
    void setAxis(TVLAxisYModel_WDLV2& a, int aDotID, int aLineID, int aOptions, int aColor, int aUnitID,
                 int aModeID, const QString& asAxis);
    void zoomY(bool in);
    void zoomAll();
    void zoomAllWhenShown();

    TVLTarget_WDLV2* fTarget = nullptr;
    TVLFileDTA* fFileDTA = nullptr;
    bool fZoomAllPending = false;
};
