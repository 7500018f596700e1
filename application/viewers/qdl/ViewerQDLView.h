// What the QDL viewer's program library asks of its window beyond the frame's: the
// recording page drawn from the device model, and the table and protocol pages told
// that their models changed. TViewerQDLNullView serves tests without a window.
#pragma once

#include "ViewerView.h"

class IViewerQDLView : public virtual IViewerView {
public:
    // The device picture and the location block, once per start.
    virtual void DrawProbePage() = 0;
    // The record count and time span of the data file.
    virtual void DrawRecordPanel() = 0;
    // The value table's columns or settings changed (columns rebuilt when rebuilt).
    virtual void TableChanged(bool rebuilt) = 0;
    virtual void ReportChanged() = 0;
};

class TViewerQDLNullView : public TViewerNullView, public IViewerQDLView {
public:
    void DrawProbePage() override { ++ProbePageDrawn; }
    void DrawRecordPanel() override { ++RecordPanelDrawn; }
    void TableChanged(bool rebuilt) override { TablesRebuilt += rebuilt ? 1 : 0; }
    void ReportChanged() override { ++ReportsDrawn; }

    int ProbePageDrawn = 0;
    int RecordPanelDrawn = 0;
    int TablesRebuilt = 0;
    int ReportsDrawn = 0;
};
