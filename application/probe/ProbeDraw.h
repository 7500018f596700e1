// The drawing routines of the probe program: the device panel and its live values, the
// status labels, the well picture, the recording, measuring-point and alarm pages, the
// value and event-log tables, the level-mode menu of the table, computed from the
// device model and handed to the window; the graph page's are its own (TProbeGraphPage).
// A program of the family with a panel and pages of its own overrides the routines of
// those (TProbeVariant::MakeDraw).
#pragma once

#include "ProbePageCtrl.h"

class TProbeMain;
struct TProbeAlarmView;

class TProbeDraw {
public:
    explicit TProbeDraw(TProbeMain& main) : M(main) {}
    virtual ~TProbeDraw() = default;

    virtual void DrawConnectedDevice();
    void ClearConnectedDevice();
    virtual void DrawValue();
    void DrawWater();
    void DrawStatus();
    void HideStatus();
    virtual void DrawDataInfo();
    virtual void DrawControl();
    virtual void DrawLocation();
    void DrawReport();
    virtual void DrawAlarm();
    // rebuild false keeps the columns of an earlier build.
    void DrawTable(bool rebuild);
    // update true refreshes a built graph from the model.
    void DrawGraphic(bool update);
    void ClearGraphic();
    void ClearGraphicList();
    void PaintSingleValue();
    // The table's level-mode actions by the pressure channel and the references.
    void SetTabModeMenu();

protected:
    // The values and the well picture are corrected by the inclination of the
    // installation.
    virtual bool CorrectsInclination() const { return true; }
    // The page labels of the status, and those greyed while a device action runs.
    virtual TProbePageCtrls StatusPage() const;
    virtual TProbePageCtrls HiddenStatusPage() const;
    // Hands the alarm page to the window: its controls, the alarm bar, the enabling of its
    // actions and the threshold picture.
    void ShowAlarm(const TProbeAlarmView& alarm);

    TProbeMain& M;
};
