// What the viewers' program libraries ask of their main window: the caption and the
// status line, the window's size, the tool bars from the suite's settings, the four
// pages shown, hidden and chosen, the value table and protocol told that their models
// changed, the graph page's context menu, and closing. A viewer's own window interface adds its
// pages' contents (deriving virtually, so that one window frame serves both); TViewerNullView
// serves tests and programs without a window.
#pragma once

#include <QString>

class TVLEnv;

// The pages of a viewer's window, in their order.
enum class TViewerPage { Probe, Graph, Table, Report };
constexpr int VIEWER_PAGE_COUNT = 4;

class IViewerView {
public:
    virtual ~IViewerView() = default;

    virtual void SetCaption(const QString& caption) = 0;
    virtual void SetProgramInfo(const QString& text) = 0;
    virtual void SetProjectPath(const QString& path) = 0;
    virtual void SetWindowSize(int width, int height) = 0;
    // The recording page is to be at least this high; the window grows by what it
    // lacks plus 30 pixels.
    virtual void EnsureProbePageHeight(int height) = 0;
    // The main and graph tool bars as the suite's settings ask.
    virtual void SetToolBars(const TVLEnv& env) = 0;

    virtual void SetPageVisible(TViewerPage page, bool visible) = 0;
    virtual bool PageVisible(TViewerPage page) const = 0;
    virtual void SetActivePage(TViewerPage page) = 0;
    virtual TViewerPage ActivePage() const = 0;

    // The value table's columns or settings changed (columns rebuilt when rebuilt).
    virtual void TableChanged(bool rebuilt) = 0;
    virtual void ReportChanged() = 0;
    // The graph was set up for the first time: its page gets its context menu.
    virtual void AttachGraphMenu() = 0;

    // Closes the main window; closing ends the program once the event loop runs.
    virtual void CloseWindow() = 0;
};

class TViewerNullView : public virtual IViewerView {
public:
    void SetCaption(const QString& c) override { Caption = c; }
    void SetProgramInfo(const QString& t) override { ProgramInfo = t; }
    void SetProjectPath(const QString& p) override { ProjectPath = p; }
    void SetWindowSize(int, int) override {}
    void EnsureProbePageHeight(int h) override { ProbePageHeight = h; }
    void SetToolBars(const TVLEnv&) override {}
    void SetPageVisible(TViewerPage p, bool v) override { fPages[int(p)] = v; }
    bool PageVisible(TViewerPage p) const override { return fPages[int(p)]; }
    void SetActivePage(TViewerPage p) override { fActive = p; }
    TViewerPage ActivePage() const override { return fActive; }
    void TableChanged(bool rebuilt) override { TablesRebuilt += rebuilt ? 1 : 0; }
    void ReportChanged() override { ++ReportsDrawn; }
    void AttachGraphMenu() override { GraphMenuAttached = true; }
    void CloseWindow() override { Closed = true; }

    QString Caption;
    QString ProgramInfo;
    QString ProjectPath;
    int ProbePageHeight = 0;
    int TablesRebuilt = 0;
    int ReportsDrawn = 0;
    bool GraphMenuAttached = false;
    bool Closed = false;

private:
    bool fPages[VIEWER_PAGE_COUNT] = {true, true, true, true};
    TViewerPage fActive = TViewerPage::Probe;
};
