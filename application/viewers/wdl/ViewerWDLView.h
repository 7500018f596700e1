// What the WDL viewer's program library asks of its window beyond the frame's: the
// recording page (logger, input tables, the logger's log), the record panel, the graph
// page built from the logger's element list and the graph page's help panel.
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
    // The graph and its list from the logger's main list; it builds the graph's axes
    // when it has none yet, else updates their ranges.
    virtual void InitGraphic() = 0;
    // The main list changed: the graph and its list anew, the entry at selected chosen.
    virtual void GraphListChanged(int selected) = 0;
    virtual void ShowInfoPanel(bool shown) = 0;
};

class TViewerWDLNullView : public TViewerNullView, public IViewerWDLView {
public:
    void DrawWDLPage() override { ++WDLPageDrawn; }
    void DrawRecordPanel() override { ++RecordPanelDrawn; }
    void ShowLogFile(const QStringList& lines) override { LogLines = lines; }
    void InitGraphic() override { ++GraphicsBuilt; }
    void GraphListChanged(int selected) override { ++ListChanges, Selected = selected; }
    void ShowInfoPanel(bool shown) override { InfoShown = shown; }

    int WDLPageDrawn = 0;
    int RecordPanelDrawn = 0;
    QStringList LogLines;
    int GraphicsBuilt = 0;
    int ListChanges = 0;
    int Selected = -1;
    bool InfoShown = true;
};
