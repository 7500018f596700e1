// The graph-list routines of the multi-channel logger family, on the context a program
// gives them: the logger model (its graph element lists), the graph control and the
// check list beside it. The logger program's graph page and the WDL viewer share them:
// the automatic colours, the automatic list, the take-over of the logger's own list,
// the three texts of an element, adding, removing and moving elements, and the graph
// list file beside a recording.
//
// An element comes from the logger or from a file: no routine uses its group, port or
// channel before the model has found the channel, and a symbol or width outside the
// graph's tables is drawn as symbol 1 and width 1.
#pragma once

#include <QString>
#include <vector>

#include "VLDesktop_WDLV2.h"
#include "VLGraphDecl.h"

class TProbeGraphListModel;
class TSenWDL;
class TVLTarget_WDLV2;
class TVLXMLParser;
class TXMLItem;

namespace TandorV2 {

// The options bits of an element are GRAPH_OPT_LINES, _CHECKED and _BIGSYM.
constexpr int GRP_MAX_DOT = 10;
constexpr int GRP_MAX_LINE = 7;

// The curve colour ($00BBGGRR) of element number index; black for any number outside
// the 16 of the palette.
int GetGrpAutoColorIdx(int index);

// The element with a symbol and width the graph can draw (1 for anything outside
// 1..10 and 1..7).
TVLGraphElemWDL GrpDrawable(const TVLGraphElemWDL& elem);

// What the routines ask of the graph control: value axes added, changed, moved,
// removed and activated in the order of the main list. The window's graph implements
// it over TVLGraphWDL; tests keep the axes as a list.
class IGraphWDL {
public:
    virtual ~IGraphWDL() = default;

    virtual int AxisCount() const = 0;
    virtual int ActiveAxis() const = 0;
    virtual bool IsInitDone() const = 0;
    // Every axis freed; locked and not initialised.
    virtual void Clear() = 0;
    virtual void Lock() = 0;
    virtual void CheckAndUnlock() = 0;
    virtual void SetNotInitialised() = 0;
    virtual void AddSensor(const TSenWDL* sensor, const TVLGraphElemWDL& elem, const QString& axis,
                           const QString& hint) = 0;
    virtual void UpdateSensor(int index, const TVLGraphElemWDL& elem, const QString& axis, const QString& hint,
                              bool modeChanged) = 0;
    virtual void RemoveSensor(int index) = 0;
    virtual void SetSenAsActive(int index, bool checked) = 0;
    virtual void SetSenAsActiveDirect(int index) = 0;
    // The active axis one place towards the start or the end of the list.
    virtual void ListUp() = 0;
    virtual void ListDown() = 0;
    // A new axis laid out, its range set (InitAxisY), active and zoomed to all its values.
    virtual void ShowNewAxis(int index) = 0;
    // The axes' ranges anew from the data file (after a move).
    virtual void UpdateAxes() = 0;
    virtual void Repaint() = 0;
};

class TGraphListWDL {
public:
    TGraphListWDL(TVLTarget_WDLV2& target, IGraphWDL& graph, TProbeGraphListModel& list);
    virtual ~TGraphListWDL() = default;

    TVLTarget_WDLV2& Target() { return fTarget; }
    IGraphWDL& Graph() { return fGraph; }
    TProbeGraphListModel& List() { return fList; }

    // The channel an element names, nullptr when the logger has no such channel (an
    // unknown group, or a port, input or channel beyond the logger's counts).
    TSenWDL* GetSensor(int group, int groupIdx, int groupSubIdx) const;

    // ---- texts ("unbekannter Sensor" without a channel) ----
    QString GetGraphicListStr(int group, int groupIdx, int groupSubIdx) const;
    QString GetGraphicAxisStr(int group, int groupIdx, int groupSubIdx, int unitID, int modeID) const;
    QString GetGraphicHintStr(int group, int groupIdx, int groupSubIdx, int unitID, int modeID) const;
    // The second row of a list line.
    QString GetGraphicSecondStr(const TVLGraphElemWDL& elem) const;
    // List text and second row joined as the check list shows them.
    QString ListRowText(const TVLGraphElemWDL& elem) const;

    // ---- the list ----
    // The init list into the main list (channels that exist and are recorded only), then
    // the init list emptied; true when the main list has elements.
    bool CheckAndCopyList();
    void InitGraphicListBox();
    void UpdateGraphicListBox();
    // False when the element names no channel (a new one stays in the main list all
    // the same, drawn as "unbekannter Sensor" nowhere but in the list it was given).
    virtual bool AddToGraphicList(const TVLGraphElemWDL& elem, bool isNew);
    void RemoveFromGraphicList(int index);
    void ClearGraphicList();
    // The automatic list of the recorded channels: probe channels, analog inputs, then
    // digital inputs, at most 16.
    void CreateGraphicList();
    // The element at index replaced (edit dialog); false for an index outside the list.
    bool ReplaceElement(int index, const TVLGraphElemWDL& elem);

    // The selected element one place up or down; false when it cannot move.
    bool GraphicListUp();
    bool GraphicListDown();
    // The move actions: the move, then the line's check state into the moved element's
    // options and that axis active. True when the list changed.
    bool GraphListUpExecute();
    bool GraphListDownExecute();

    // The check state of a line into its element's options and its axis made active
    // with it.
    void SetElemShown(int index, bool shown);

    bool CanNew() const;
    bool CanDelete() const;

protected:
    // The first element added to an empty graph starts the page (InitGraphic).
    virtual void FirstLineAdded() {}

private:
    TSenWDL* sensorOf(const TVLGraphElemWDL& elem) const;
    void setMainList(const std::vector<TVLGraphElemWDL>& elems);
    bool move(int from, int to);

    TVLTarget_WDLV2& fTarget;
    IGraphWDL& fGraph;
    TProbeGraphListModel& fList;
};

// ---- graph list file ----
void GrpElemsToXml(const std::vector<TVLGraphElemWDL>& elems, TXMLItem& root);
// The main list written whole to path (through a temporary file, renamed); false when
// it could not be written (an old file then stays).
bool SaveGrpToXml(TVLXMLParser& parser, const QString& path, const std::vector<TVLGraphElemWDL>& elems);

}  // namespace TandorV2
