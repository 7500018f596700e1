// The graph-list routines of the probe-family programs, on the context each program
// gives them: the device model (its element lists), the graph control, the check list
// beside it and the program's rules (candidates, look, texts). They build the list from
// the defaults or from the graph-settings file, keep list box, graph axes and main list
// in step when curves are added, moved, edited, shown and hidden, and write the list
// back. The probe program's graph page, the two-channel probe's and the data viewer's
// use them unchanged; what differs (when the graph starts, which curves a later redraw
// adds) are the two virtual routines.
//
// A channel index comes from a file that travels with recordings and that the viewers
// write too: no routine uses one before it is checked against the device's channels.
#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

#include "ProbeGraphDefaults.h"
#include "VLGraphDesktopVLL.h"

class IProbeGraph;
class IProbeGraphRules;
class TProbeGraphListModel;
class TSensor;
class TVLFileDTA;
class TVLTarget;
class TVLXMLParser;
class TXMLItem;
struct TProbeGraphAxis;

// Whether a file's elements name at least one curve of an existing, recorded channel.
// A file that names none (unreadable, truncated, or written for another device) is
// taken as no file: the list is built from the defaults rather than left empty.
bool ProbeGraphHasCurveOf(const TVLTarget& target, const QList<TVLGraphElemVLL>& elems);

class TProbeGraphList {
public:
    TProbeGraphList(TVLTarget& target, IProbeGraph& graph, TProbeGraphListModel& list, const IProbeGraphRules& rules);
    virtual ~TProbeGraphList() = default;

    // The data file the graph shows (not owned); without one the graph stays locked.
    TVLFileDTA* MainDTA = nullptr;
    // Where the element defaults lie.
    QString DefaultsKey = QString(KeySetupGrp);
    // The admin list of the axes' figures, one line per value axis; nullptr: none.
    std::function<void(const QStringList&)> OnAxisFigures;

    TVLTarget& Target() { return fTarget; }
    IProbeGraph& Graph() { return *fGraph; }
    // Another graph control for the same list (the window's, once it is there).
    void SetGraphControl(IProbeGraph& graph) { fGraph = &graph; }
    TProbeGraphListModel& List() { return fList; }
    const IProbeGraphRules& Rules() const { return fRules; }

    // Channel index of the device, or nullptr when it names none.
    TSensor* SensorOf(int index) const;
    // A new curve of channel i in the mode: stored default, else built-in, shown.
    TVLGraphElemVLL CompleteElem(int i, quint8 modeID) const;
    // The axis of an element with its texts.
    TProbeGraphAxis AxisOf(const TVLGraphElemVLL& elem) const;

    // The list from the candidates of every recorded channel.
    void InitGraphic();
    // The list from the elements of a graph-settings file (as ProbeGraphElemsOfXml
    // reads them), then the curves it lacks.
    void InitGraphicFromXML(const QList<TVLGraphElemVLL>& elems);
    void InitGraphicFromXML(const TXMLItem& root);
    // The curves (other than mode 0) that became possible since the list was built.
    virtual void UpdateGraphic();
    // Starts the graph on the data file, or refreshes a started one; locks it without
    // data or without curves.
    virtual void InitGraphicObject();
    // The value ranges read again and the axes bound to the data file.
    void InitGraphicAxis();
    // The init list into the main list: curves of channels that exist and are
    // recorded, each channel and mode once.
    void CheckAndCopyList();
    void InitListBoxAndGrp();
    void AddItemToListBoxAndGrp(const TVLGraphElemVLL& elem);
    void UpdateGraphicListBoxText();
    // Every curve out of list, graph and list box, last first; the graph locked.
    void ClearGraphicList();
    void ClearGraphic();

    // The selected curve one place up or down (graph, list row and element together);
    // false when it cannot move.
    bool GraphicListUp();
    bool GraphicListDown();
    // The check box of the selected row into its element's shown bit and the graph's
    // active curve.
    void ListBoxGrpClick();
    // The element at index replaced by the edited one, its axis and texts anew; with
    // asDefault it becomes the stored default of its channel kind and mode.
    void ApplyEdit(int index, const TVLGraphElemVLL& edited, bool asDefault);

    bool GraphicSaveToXml(TVLXMLParser& parser, const QString& path) const;

protected:
    // The data file exists, is open and holds records.
    bool HasData() const;
    // The graph was started for the first time (InitGraphicObject).
    virtual void GraphStarted() {}

private:
    TVLTarget& fTarget;
    IProbeGraph* fGraph;
    TProbeGraphListModel& fList;
    const IProbeGraphRules& fRules;
};
