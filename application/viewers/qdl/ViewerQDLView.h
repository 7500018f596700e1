// What the QDL viewer's program library asks of its window beyond the frame's: the
// recording page drawn from the device model and the graph element dialog.
// TViewerQDLNullView serves tests without a window.
#pragma once

#include <functional>

#include "ProbeDecl.h"
#include "VLGraphDesktopVLL.h"
#include "ViewerView.h"

class IViewerQDLView : public virtual IViewerView {
public:
    // The device picture and the location block, once per start.
    virtual void DrawProbePage() = 0;
    // The record count and time span of the data file.
    virtual void DrawRecordPanel() = 0;
    // The modal element dialog "Grafik Einstellungen" on data; true in asDefault when
    // its box "&Als Standard ..." was ticked. Returns the modal result (VLPrb::ResultOK).
    virtual int ExecGraphEdit(TVLGraphElemVLL& data, bool& asDefault) = 0;
};

class TViewerQDLNullView : public TViewerNullView, public IViewerQDLView {
public:
    void DrawProbePage() override { ++ProbePageDrawn; }
    void DrawRecordPanel() override { ++RecordPanelDrawn; }
    int ExecGraphEdit(TVLGraphElemVLL& data, bool& asDefault) override
    {
        return OnGraphEdit ? OnGraphEdit(data, asDefault) : VLPrb::ResultCancel;
    }

    int ProbePageDrawn = 0;
    int RecordPanelDrawn = 0;
    // The element dialog: edits data and answers; without it the dialog is cancelled.
    std::function<int(TVLGraphElemVLL&, bool&)> OnGraphEdit;
};
