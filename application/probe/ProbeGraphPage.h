// The graph page of the probe program: when it is offered, building its curve list
// from the recording's graph-settings file or the defaults, its actions (edit, move,
// background, logarithmic time, the zoom and scroll commands), its keys, each poll's
// live record, and writing the file after every build, move and edit. The list
// routines are the shared ones (TProbeGraphList); candidates and texts come from the
// program's variant.
#pragma once

#include <QString>

#include "ProbeGraph.h"
#include "ProbeGraphList.h"
#include "ProbeGraphListModel.h"
#include "ProbeRun.h"

class TProbeMain;

class TProbeGraphPage : public TProbeGraphList {
public:
    explicit TProbeGraphPage(TProbeMain& main);

    // The graph control of the window (the page's own stand-in without one).
    void SetGraph(IProbeGraph* graph);
    TProbeNullGraph& NullGraph() { return fNullGraph; }
    TProbeGraphListModel& Model() { return fModel; }

    // Offers the page when the recording's data file holds records and builds or
    // refreshes it; the file is written in every case.
    void DrawGraphic(bool update);
    // The live record of the last poll: the device time and the raw values of the
    // recorded channels in channel order.
    void PaintSingleValue();
    bool Save();

    // The graph actions; false for a name that is none of them.
    TProbeRun Handler(const QString& action);
    bool Execute(const QString& action);
    void GraphEditExecute();
    void GraphListUpExecute();
    void GraphListDownExecute();
    void GraphInvertColorExecute();
    void GraphLogXExecute();
    // A graph key ("Shift+Up", "Ctrl+B", ...); nothing unless the built graph page is
    // the current one.
    void HotKeyPressed(const QString& key);
    void DisableGrpHotKeys();
    void EnableGrpHotKeys();

protected:
    void GraphStarted() override;

private:
    // The selected row's check box into its element and the graph, then the file.
    void TakeCheckAndSave();
    void Select(int row);

    TProbeMain& M;
    TProbeNullGraph fNullGraph;
    TProbeGraphListModel fModel;
};
