// The drawing routines of the probe program: the device panel and its live values, the
// status labels, the well picture, the recording, measuring-point and alarm pages, the
// value and event-log tables, the level-mode menu of the table, computed from the
// device model and handed to the window; the graph page's are its own (TProbeGraphPage).
#pragma once

class TProbeMain;

class TProbeDraw {
public:
    explicit TProbeDraw(TProbeMain& main) : M(main) {}

    void DrawConnectedDevice();
    void ClearConnectedDevice();
    void DrawValue();
    void DrawWater();
    void DrawStatus();
    void HideStatus();
    void DrawDataInfo();
    void DrawControl();
    void DrawLocation();
    void DrawReport();
    void DrawAlarm();
    // rebuild false keeps the columns of an earlier build.
    void DrawTable(bool rebuild);
    // update true refreshes a built graph from the model.
    void DrawGraphic(bool update);
    void ClearGraphic();
    void ClearGraphicList();
    void PaintSingleValue();
    // The table's level-mode actions by the pressure channel and the references.
    void SetTabModeMenu();

private:
    TProbeMain& M;
};
