// The time-series graph of the probe family (QDL data files), which the probe program,
// the Kestro program, the QDL viewer and the calibration program place on their main
// windows: the shared graph control (VLGraphBase) with the probe family's time axis,
// one value axis per channel shown and the plot of the data file. The programs fill it
// from the device's graph element list (AddSensor per element in list order), bind the
// data file (Init, InitAxis, ZoomAll), drive it from their graph actions and hot keys,
// hand it each live record and print it.
#pragma once

#include "VLAxisX.h"
#include "VLAxisY.h"
#include "VLGraphBase.h"
#include "VLPlotVLL.h"

class TParamSet;
class TSensor;
class TVLFileDTA;
class TVLTarget;
class TVLTOCSectionList;

// Bits of a graph element's options.
constexpr int GRAPH_OPT_LINES = 0x01;    // points joined by lines
constexpr int GRAPH_OPT_CHECKED = 0x02;  // the channel is drawn
constexpr int GRAPH_OPT_BIGSYM = 0x04;   // big symbols

class TVLGraphVLL : public TVLGraphBase {
    Q_OBJECT
public:
    explicit TVLGraphVLL(QWidget* parent = nullptr);

    // The parts, owned by the graph.
    TVLAxisX* AxisX = nullptr;
    TVLPlotVLL* Plot = nullptr;
    TVLAxisY& AxisYView(int i) const;
    TVLAxisYModel& AxisY(int i) const;

    // ---- properties (set and read as they are) ----
    // The device whose data is shown and its data file; not owned.
    TVLTarget* Target() const { return fTarget; }
    void SetTarget(TVLTarget* target);
    TVLFileDTA* FileDTA() const { return fFileDTA; }
    void SetFileDTA(TVLFileDTA* file) { fFileDTA = file; }
    // Depth-to-water values per top-of-casing section; the list is not owned.
    bool TOCSection() const { return fUseTOCSection; }
    void SetTOCSection(bool on) { fUseTOCSection = on; }
    const TVLTOCSectionList* TOCSectionList() const { return fTOCSectionList; }
    void SetTOCSectionList(const TVLTOCSectionList* list) { fTOCSectionList = list; }
    // The admin view: the value axes show their scroll figures.
    bool bIsAdmin = false;

    // ---- channels ----
    // A new value axis for the channel, hidden and not active: caption and hint, point
    // symbol, line width - 1, options (GRAPH_OPT_...), colour, display unit and mode,
    // and the reference parameters (base values, converted to the unit).
    void AddSensor(TSensor* aSensor, const QString& asAxis, const QString& asHint, int aDotID, int aLineID,
                   int aOptions, int aColor, int aUnitID, int aModeID, const TParamSet& aParam);
    // The same settings of axis aIndex anew; a changed mode or unit zooms it to all its
    // values. False for an index outside the list.
    bool UpdateSensor(int aIndex, int aDotID, int aLineID, int aOptions, int aColor, int aUnitID, int aModeID,
                      const QString& asAxis, const QString& asHint, bool aUnitChanged, bool aModeChanged,
                      const TParamSet& aParam);

    // ---- the data ----
    // The first channel active, unlocked when there are axes, the device to the plot.
    void Init();
    // Binds the data file: its first and last time to the time axis and the plot, every
    // value axis's limits anew, the active channel shown.
    void InitAxis();
    // The section flag and list and the admin flag to every value axis (no repaint).
    void UpdateTOCSectionData(bool aTOCSection, bool aIsAdmin);
    // Every axis that still asks for it zooms to all its values.
    void InitialZoom();
    // The newest live record of the probe program, drawn at once.
    void PaintSingleValue(const TPlotRawDataVLL& ARec);

    // The active channel's caption turned on paper in the band (not part of Print).
    void PrintSensor(int ALeft, int ATop, int AWidth, int AHeight, TPrinterOrientation AOrientation, bool ANoColors);

protected:
    void AxesChanged() override;
    bool BarReversed() const override;
    QStringList HeaderValues() const override;

private:
    void setAxis(TVLAxisYModel& a, TSensor* sensor, const QString& asAxis, int aDotID, int aLineID, int aOptions,
                 int aColor, int aUnitID, int aModeID, const TParamSet& aParam);

    TVLTarget* fTarget = nullptr;
    TVLFileDTA* fFileDTA = nullptr;
    bool fUseTOCSection = false;
    const TVLTOCSectionList* fTOCSectionList = nullptr;
};
