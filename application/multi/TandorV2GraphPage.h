// The page "&Grafik" of the logger program without its widgets: the recorded curves of
// the main data file and the graph list beside them. It takes the logger's list over
// once per query, sets the graph up from the main data file, runs the graph actions
// (new, edit, delete, move, scan, save, background, zoom and scroll) and the page's
// keys, writes the graph list file beside the recording and hands every polled record
// to the graph. The window gives it the graph control and the list it shows.
#pragma once

#include <functional>

#include "TandorV2Graph.h"
#include "TandorV2GraphList.h"

class TVLFileDTA;

namespace TandorV2 {

class TMain;

// The graph control as the page needs it beyond the list routines.
class IGraphPageCtrl : public IGraphWDL {
public:
    // Binds the logger and its main data file: the first set-up (logger to the plot,
    // channel 0 active, unlocked, data file, axes, zoom to all, thinning on) or an
    // update of the axes. False when the graph cannot show the file.
    virtual bool BindData(TVLTarget_WDLV2& target, TVLFileDTA& file, bool first) = 0;
    virtual void PaintSingleValue(const TValueRecWDLPacked& record) = 0;
    virtual bool IsLogX() const = 0;
    virtual bool IsBlackBG() const = 0;
    // A zoom, scroll or view command by its action or key name ("GraphZoomAll",
    // "ScrollLeft", "GraphInvertColor", ...); false for a name it does not know.
    virtual bool Command(const QString& name) = 0;
    // Whether Command knows the name; a control without commands knows none.
    virtual bool Knows(const QString& name) const
    {
        (void)name;
        return false;
    }
};

class TGraphPage : public IGraph, private TGraphListWDL {
public:
    TGraphPage(TMain& main, IGraphPageCtrl& ctrl, TProbeGraphListModel& list);

    TGraphListWDL& GraphList() { return *this; }
    IGraphPageCtrl& Ctrl() { return fCtrl; }

    // The element dialogs; 1 (OK) takes the element. Without them "new" and "edit" do
    // nothing.
    std::function<int(TVLTarget_WDLV2&, TVLGraphElemWDL&)> OnSelectGraph;
    std::function<int(TVLTarget_WDLV2&, TVLGraphElemWDL&)> OnEditGraph;
    // Called after each change of the list's enabling or check marks.
    std::function<void()> OnChanged;

    // ---- IGraph
    bool InitGraphic() override;
    void ClearGraphic() override;
    void Lock() override;
    void CheckAndUnlock() override;
    bool SaveGrpToXml() override;
    void PaintSingleValue(const TValueRecWDLPacked& ARecord) override;
    bool IsLogX() const override { return fCtrl.IsLogX(); }
    TProbeRun Handler(const QString& AAction) override;
    void HotKeyPressed(const QString& AKey) override;

    // The list's click: the axis of the row active with its check state.
    void ListClick(int ARow);
    // The list's double click edits the row.
    void ListDblClick(int ARow);

private:
    void FirstLineAdded() override;
    void initGraphicAxis(bool first);
    void listEnabling();
    void changed();
    bool ask(const QString& AText);
    void newExecute();
    void editExecute();
    void deleteExecute();
    void scanExecute();

    TMain& M;
    IGraphPageCtrl& fCtrl;
    bool fInInit = false;
};

}  // namespace TandorV2
