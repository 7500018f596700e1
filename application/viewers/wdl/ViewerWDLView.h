// What the WDL viewer's program library asks of its window beyond the frame's: the
// recording page (logger, input tables, the logger's log), the record panel, the graph
// page drawn and its help panel.
// TViewerWDLNullView serves tests without a window.
#pragma once

#include <QStringList>

#include "ViewerView.h"

class IViewerWDLView : public virtual IViewerView {
public:
    // The logger, the recording's names and the input tables, once per start.
    virtual void DrawWDLPage() = 0;
    virtual void DrawRecordPanel() = 0;
    // The lines of the logger's own log file.
    virtual void ShowLogFile(const QStringList& lines) = 0;
    // The graph page was drawn (its background and keys follow).
    virtual void GraphDrawn() = 0;
    virtual void ShowInfoPanel(bool shown) = 0;
};

class TViewerWDLNullView : public TViewerNullView, public IViewerWDLView {
public:
    void DrawWDLPage() override { ++WDLPageDrawn; }
    void DrawRecordPanel() override { ++RecordPanelDrawn; }
    void ShowLogFile(const QStringList& lines) override { LogLines = lines; }
    void GraphDrawn() override { ++GraphicsDrawn; }
    void ShowInfoPanel(bool shown) override { InfoShown = shown; }

    int WDLPageDrawn = 0;
    int RecordPanelDrawn = 0;
    QStringList LogLines;
    int GraphicsDrawn = 0;
    bool InfoShown = true;
};
