/*
 * Keeps three lists in step: the model's main list of elements, the graph's axes and the rows of
 * the check list. Adding, removing, replacing, moving and checking an element each update the main
 * list and pass the change on to the other two. AddToGraphicList looks the channel up through
 * GetSensor and gives an element without one neither axis nor row, so the main list can be longer
 * than the others. Stored elements keep their raw values, while the graph receives the copy
 * corrected by GrpDrawable. The XML functions at the end work on the elements alone.
 */
#include "TandorV2GraphList.h"

#include <array>

#include "ProbeGraphListModel.h"
#include "ProbeXmlSave.h"
#include "VLCodePage.h"
#include "VLString.h"
#include "VLTarget_WDLV2.h"
#include "VLXMLParser.h"

namespace TandorV2 {

namespace {

// Red sits in the lowest byte: rgb(255, 128, 0) is 255 + 128 * 256 = 33023, or 0x0080FF.
constexpr int rgb(int r, int g, int b) { return r | (g << 8) | (b << 16); }

constexpr std::array<int, WDL_GRAPHIC_MAX_ELEMS> kAutoColors = {
    rgb(0, 0, 255),     rgb(192, 0, 0),   rgb(0, 128, 0),     rgb(192, 0, 192),
    rgb(128, 128, 128), rgb(0, 128, 128), rgb(255, 128, 0),   rgb(128, 128, 0),
    rgb(0, 255, 0),     rgb(255, 0, 0),   rgb(0, 192, 192),   rgb(255, 192, 0),
    rgb(128, 0, 128),   rgb(192, 192, 0), rgb(255, 255, 0),   rgb(192, 192, 192)};

const QString kUnknown = QStringLiteral("unbekannter Sensor");

// Ids that do not fit a byte become 0 instead of wrapping, so 258 is not taken for code 2 in the
// text lookups.
quint8 code(int id) { return (id >= 0 && id <= 255) ? quint8(id) : quint8(0); }

QString inputName(int group, int n)
{
    return (group == WDL_GROUP_AI ? QStringLiteral("Analog-IN[") : QStringLiteral("Digital-IN[")) +
           QString::number(n) + QStringLiteral("] ");
}

// k is the element's running number in the automatic list and only picks the colour; the channel
// is named by group, idx and sub.
TVLGraphElemWDL autoElem(int group, int idx, int sub, int k, int unitID, int modeID)
{
    TVLGraphElemWDL e;
    e.iGroup = group;
    e.iGroupIdx = idx;
    e.iGroupSubIdx = sub;
    e.iColor = GetGrpAutoColorIdx(k);
    e.iLineID = 1;
    e.iDotID = 1;
    e.iOptions = GRAPH_OPT_LINES | GRAPH_OPT_CHECKED;
    e.iUnitID = unitID;
    e.iModeID = modeID;
    return e;
}

}  // namespace

int GetGrpAutoColorIdx(int index)
{
    if (index < 0 || index >= int(kAutoColors.size()))
        return 0;
    return kAutoColors[size_t(index)];
}

TVLGraphElemWDL GrpDrawable(const TVLGraphElemWDL& elem)
{
    // The correction is made on a copy, so the main list and a saved file keep the values the
    // element came with.
    TVLGraphElemWDL e = elem;
    if (e.iDotID < 1 || e.iDotID > GRP_MAX_DOT)
        e.iDotID = 1;
    if (e.iLineID < 1 || e.iLineID > GRP_MAX_LINE)
        e.iLineID = 1;
    return e;
}

TGraphListWDL::TGraphListWDL(TVLTarget_WDLV2& target, IGraphWDL& graph, TProbeGraphListModel& list)
    : fTarget(target), fGraph(graph), fList(list)
{
}

// Turns an element's three indices into a channel only after checking them against the model's
// counts. Elements may come from a file or from another logger setup, so callers must expect
// nullptr.
TSenWDL* TGraphListWDL::GetSensor(int group, int groupIdx, int groupSubIdx) const
{
    bool inside = false;
    switch (group) {
    case WDL_GROUP_AI: inside = groupIdx >= 0 && groupIdx < fTarget.NumOfAI(); break;
    case WDL_GROUP_DI: inside = groupIdx >= 0 && groupIdx < fTarget.NumOfDI(); break;
    case WDL_GROUP_PB:
        // The order of the tests matters: the port index is checked before PB is indexed, and a
        // port with type 0 is rejected before its channels are counted. Analog and digital inputs
        // ignore the sub index.
        inside = groupIdx >= 0 && groupIdx < fTarget.NumOfPB() && fTarget.PB[size_t(groupIdx)].iTypeID != 0 &&
                 groupSubIdx >= 0 && groupSubIdx < fTarget.PB[size_t(groupIdx)].UsedSen();
        break;
    default: break;
    }
    return inside ? fTarget.GetSensorByGroup(group, groupIdx, groupSubIdx) : nullptr;
}

TSenWDL* TGraphListWDL::sensorOf(const TVLGraphElemWDL& elem) const
{
    return GetSensor(elem.iGroup, elem.iGroupIdx, elem.iGroupSubIdx);
}

// ---- texts ----

QString TGraphListWDL::GetGraphicListStr(int group, int groupIdx, int groupSubIdx) const
{
    // An unknown group ends here too, since GetSensor finds no channel for it.
    if (!GetSensor(group, groupIdx, groupSubIdx))
        return kUnknown;
    if (group == WDL_GROUP_AI || group == WDL_GROUP_DI)
        return inputName(group, groupIdx + 1);
    if (group == WDL_GROUP_PB)
        return QStringLiteral("Sonde") + fTarget.GetNameOfPBi8144(groupIdx);
    return QString();
}

QString TGraphListWDL::GetGraphicAxisStr(int group, int groupIdx, int groupSubIdx, int unitID, int modeID) const
{
    const TSenWDL* s = GetSensor(group, groupIdx, groupSubIdx);
    if (!s)
        return kUnknown;
    const QString n = inputName(group, groupIdx + 1);
    if (group == WDL_GROUP_AI) {
        // An alias brings its own unit text; without one, the name comes from the sensor code and
        // the unit from the channel. The unitID argument counts for probe channels only.
        if (!s->READ.sAlias.isEmpty())
            return n + CP_ToUnicode(s->READ.sAlias) + QStringLiteral(" [") + CP_ToUnicode(s->READ.sAliasUnit) +
                   u']';
        return n + STR_SensorAI(code(s->SensorID)) + QStringLiteral(" [") + STR_Unit(code(s->READ.iUnitID)) + u']';
    }
    if (group == WDL_GROUP_DI)
        return n + (s->READ.sAlias.isEmpty() ? s->GetSensorStr() : CP_ToUnicode(s->READ.sAlias));
    // Only pressure channels have a choice of mode, so other probe channels are named by their
    // sensor alone and modeID is ignored.
    const QString what = s->IsPrsSensor() ? STR_ModeSen(code(modeID), code(s->SensorID)) : s->GetSensorStr();
    return QStringLiteral("Sonde") + fTarget.GetNameOfPBi8144(groupIdx) + QStringLiteral(", ") + what +
           QStringLiteral(" [") + STR_Unit(code(unitID)) + u']';
}

QString TGraphListWDL::GetGraphicHintStr(int group, int groupIdx, int groupSubIdx, int /*unitID*/,
                                         int modeID) const
{
    const TSenWDL* s = GetSensor(group, groupIdx, groupSubIdx);
    if (!s)
        return kUnknown;
    const QString alias = CP_ToUnicode(s->READ.sAlias);
    if (group == WDL_GROUP_AI)
        return inputName(group, groupIdx) + STR_SensorAI(code(s->SensorID)) + QStringLiteral(", ") + alias +
               QStringLiteral(" (") + CP_ToUnicode(s->READ.sAliasUnit) + u')';
    if (group == WDL_GROUP_DI)
        return inputName(group, groupIdx) + alias + QStringLiteral(" (") + CP_ToUnicode(s->READ.sAliasOFF) + u'/' +
               CP_ToUnicode(s->READ.sAliasON) + u')';
    const QString what = s->IsPrsSensor() ? STR_ModeLongSen(code(modeID), code(s->SensorID)) : s->GetSensorStr();
    return fTarget.GetNameOfPBi8144(groupIdx) + QStringLiteral(", ") + what;
}

QString TGraphListWDL::GetGraphicSecondStr(const TVLGraphElemWDL& elem) const
{
    const TSenWDL* s = sensorOf(elem);
    if (!s)
        return QString();
    if (elem.iGroup == WDL_GROUP_PB)
        return s->IsPrsSensor() ? STR_ModeLongSen(code(elem.iModeID), code(s->SensorID)) : s->GetSensorStr();
    if (elem.iGroup == WDL_GROUP_AI && s->READ.sAlias.isEmpty())
        return STR_SensorAI(code(s->SensorID));
    return s->READ.sAlias.isEmpty() ? s->GetSensorStr() : CP_ToUnicode(s->READ.sAlias);
}

QString TGraphListWDL::ListRowText(const TVLGraphElemWDL& elem) const
{
    // GrpDrawItem splits this text at the first "#". An element without a channel gives
    // "unbekannter Sensor#", that is, an empty second row.
    return GetGraphicListStr(elem.iGroup, elem.iGroupIdx, elem.iGroupSubIdx) + u'#' + GetGraphicSecondStr(elem);
}

// ---- the list ----

void TGraphListWDL::setMainList(const std::vector<TVLGraphElemWDL>& elems)
{
    fTarget.GRAPHIC.ClearMainList();
    for (const TVLGraphElemWDL& e : elems)
        fTarget.GRAPHIC.Add(e);
}

// Consumes the init list. A second call without a newly filled init list would therefore leave the
// main list empty and return false, so callers check first that the init list has elements.
bool TGraphListWDL::CheckAndCopyList()
{
    fTarget.GRAPHIC.ClearMainList();
    for (const TVLGraphElemWDL& e : fTarget.GRAPHIC.InitList()) {
        const TSenWDL* s = sensorOf(e);
        // The limit is tested against the elements already taken over, so skipped channels do not
        // use up places.
        if (s && s->IsRec && fTarget.GRAPHIC.GetNumOfItems() < WDL_GRAPHIC_MAX_ELEMS)
            fTarget.GRAPHIC.Add(e);
    }
    fTarget.GRAPHIC.ClearInitList();
    return fTarget.GRAPHIC.GetNumOfItems() > 0;
}

// Adds an axis and a row for each main list element whose channel is found. Only the rows are
// cleared beforehand, so the graph must have no axes yet or they would double.
void TGraphListWDL::InitGraphicListBox()
{
    fList.Clear();
    // Passing false keeps AddToGraphicList from appending to the main list while this loop walks
    // through it.
    for (const TVLGraphElemWDL& e : fTarget.GRAPHIC.MainList())
        AddToGraphicList(e, false);
    if (fList.Count() > 0)
        fList.SetItemIndex(0);
}

// Rewrites row i from element i, up to the end of the shorter list; check states and selection are
// left alone.
void TGraphListWDL::UpdateGraphicListBox()
{
    const auto& main = fTarget.GRAPHIC.MainList();
    for (int i = 0; i < fList.Count() && i < int(main.size()); ++i)
        fList.SetText(i, ListRowText(main[size_t(i)]));
}

// With isNew the element is also stored in the main list, and its axis is shown and selected;
// without it only the axis and the row are made. The limit on elements is not tested here, so
// callers check CanNew or count for themselves.
bool TGraphListWDL::AddToGraphicList(const TVLGraphElemWDL& elem, bool isNew)
{
    if (isNew)
        fTarget.GRAPHIC.Add(elem);
    const TSenWDL* s = sensorOf(elem);
    if (!s)
        return false;
    const TVLGraphElemWDL e = GrpDrawable(elem);
    fGraph.AddSensor(s, e, GetGraphicAxisStr(e.iGroup, e.iGroupIdx, e.iGroupSubIdx, e.iUnitID, e.iModeID),
                     GetGraphicHintStr(e.iGroup, e.iGroupIdx, e.iGroupSubIdx, e.iUnitID, e.iModeID));
    const int row = fList.Add(ListRowText(e), (e.iOptions & GRAPH_OPT_CHECKED) != 0);
    if (isNew) {
        // AddSensor has just put the axis at the end, hence the last index. ShowNewAxis makes it
        // the active one, which the next line relies on to select the row.
        fGraph.ShowNewAxis(fGraph.AxisCount() - 1);
        fList.SetItemIndex(fGraph.ActiveAxis());
        fGraph.CheckAndUnlock();
        // This runs after CheckAndUnlock on purpose: when the page's start-up fails it locks the
        // graph, and an unlock after it would undo that.
        if (row == 0)
            FirstLineAdded();
        fGraph.Repaint();
    }
    return true;
}

// Here index counts in the main list, not in the rows. With elements A, B, C and no channel for B,
// removing index 2 gives place 1, so the second axis and row go; removing index 1 leaves axes and
// rows as they are.
void TGraphListWDL::RemoveFromGraphicList(int index)
{
    const int n = fTarget.GRAPHIC.GetNumOfItems();
    if (index < 0 || index >= n)
        return;
    // The graph and the list hold only the elements whose channel was found: their
    // place is the number of such elements before this one.
    int place = 0;
    // Must be worked out before the deletion, because afterwards the element can no longer be
    // looked up at index.
    bool drawn = false;
    for (int i = 0; i <= index; ++i) {
        const bool found = sensorOf(fTarget.GRAPHIC.MainList()[size_t(i)]) != nullptr;
        if (i < index && found)
            ++place;
        if (i == index)
            drawn = found;
    }
    fTarget.GRAPHIC.Delete(index);
    if (drawn && place < fGraph.AxisCount())
        fGraph.RemoveSensor(place);
    if (drawn && place < fList.Count())
        fList.Delete(place);
    // With the last element gone the graph is locked and marked as not initialised, so that it has
    // to be set up again before it shows values.
    if (fTarget.GRAPHIC.GetNumOfItems() == 0) {
        fGraph.Lock();
        fGraph.Repaint();
        fGraph.SetNotInitialised();
        return;
    }
    if (fGraph.AxisCount() > 0)
        fGraph.SetSenAsActiveDirect(0);
    if (fList.Count() > 0)
        fList.SetItemIndex(0);
}

void TGraphListWDL::ClearGraphicList()
{
    // Going from the end to the start keeps the remaining indices valid while elements are
    // deleted.
    for (int i = fTarget.GRAPHIC.GetNumOfItems() - 1; i >= 0; --i)
        RemoveFromGraphicList(i);
    fList.Clear();
    fGraph.Clear();
    fGraph.Lock();
}

// Replaces the list with one element for each recorded channel. Each goes through AddToGraphicList
// as new, so the first one added also starts the page through FirstLineAdded.
void TGraphListWDL::CreateGraphicList()
{
    ClearGraphicList();
    int k = 0;
    auto add = [&](const TVLGraphElemWDL& e) {
        // k goes on counting past the limit while nothing more is added. It is read for the colour
        // before add raises it, so the first three channels get blue, dark red and green whatever
        // group they belong to.
        if (k < WDL_GRAPHIC_MAX_ELEMS)
            AddToGraphicList(e, true);
        ++k;
    };
    for (int p = 0; p < fTarget.NumOfPB(); ++p) {
        TPbWDL& pb = fTarget.PB[size_t(p)];
        if (pb.iTypeID == 0)
            continue;
        for (int c = 0; c < pb.UsedSen(); ++c) {
            const TSenWDL& s = pb.SEN[size_t(c)];
            if (!s.IsRec)
                continue;
            // Mode 2 is depth below ROK, which needs the reference; without it the channel starts
            // in mode 0, the level above the sensor.
            const int mode = (s.IsLevelSensor() && pb.CanDoROK(c)) ? 2 : 0;
            add(autoElem(WDL_GROUP_PB, p, c, k, s.READ.iUnitID, mode));
        }
    }
    for (int i = 0; i < fTarget.NumOfAI(); ++i)
        if (fTarget.AI[size_t(i)].IsRec)
            add(autoElem(WDL_GROUP_AI, i, -1, k, 0, 0));
    for (int i = 0; i < fTarget.NumOfDI(); ++i)
        if (fTarget.DI[size_t(i)].IsRec)
            add(autoElem(WDL_GROUP_DI, i, -1, k, 0, 0));
}

bool TGraphListWDL::ReplaceElement(int index, const TVLGraphElemWDL& elem)
{
    std::vector<TVLGraphElemWDL> main = fTarget.GRAPHIC.MainList();
    if (index < 0 || index >= int(main.size()))
        return false;
    // Compared before the old element is overwritten; the graph is told of a change of mode
    // separately from the new texts.
    const bool modeChanged = main[size_t(index)].iModeID != elem.iModeID;
    main[size_t(index)] = elem;
    setMainList(main);
    const TVLGraphElemWDL e = GrpDrawable(elem);
    if (index < fGraph.AxisCount())
        fGraph.UpdateSensor(index, e, GetGraphicAxisStr(e.iGroup, e.iGroupIdx, e.iGroupSubIdx, e.iUnitID, e.iModeID),
                            GetGraphicHintStr(e.iGroup, e.iGroupIdx, e.iGroupSubIdx, e.iUnitID, e.iModeID),
                            modeChanged);
    if (index < fList.Count()) {
        fList.SetText(index, ListRowText(e));
        fList.SetChecked(index, (e.iOptions & GRAPH_OPT_CHECKED) != 0);
        fList.Repaint();
    }
    fGraph.Repaint();
    return true;
}

// Moves an element to a neighbouring place in all three lists. Both callers pass places one apart,
// and the range check here is what stops a move beyond either end.
bool TGraphListWDL::move(int from, int to)
{
    std::vector<TVLGraphElemWDL> main = fTarget.GRAPHIC.MainList();
    const int n = qMin(fList.Count(), int(main.size()));
    if (from < 0 || from >= n || to < 0 || to >= n)
        return false;
    // ListUp and ListDown act on the active axis, so the axis to be moved has to be made active
    // first.
    fGraph.SetSenAsActive(from, fList.Checked(from));
    if (to < from)
        fGraph.ListUp();
    else
        fGraph.ListDown();
    fList.Move(from, to);
    // Swapping matches a row move only for neighbours. From A, B, C, a move of C to the front
    // should give C, A, B, but a swap would give C, B, A.
    std::swap(main[size_t(from)], main[size_t(to)]);
    setMainList(main);
    UpdateGraphicListBox();
    fGraph.UpdateAxes();
    fList.SetItemIndex(to);
    return true;
}

bool TGraphListWDL::GraphicListUp()
{
    const int k = fList.ItemIndex();
    return k >= 1 && move(k, k - 1);
}

bool TGraphListWDL::GraphicListDown()
{
    const int k = fList.ItemIndex();
    // The upper end is not tested here: on the last row k + 1 equals the row count and move
    // refuses it.
    return k >= 0 && move(k, k + 1);
}

// Stores the check state in the element and passes it to the axis. The two index tests are
// separate, so an element without an axis still gets its option bit.
void TGraphListWDL::SetElemShown(int index, bool shown)
{
    std::vector<TVLGraphElemWDL> main = fTarget.GRAPHIC.MainList();
    if (index >= 0 && index < int(main.size())) {
        TVLGraphElemWDL& e = main[size_t(index)];
        e.iOptions = shown ? (e.iOptions | GRAPH_OPT_CHECKED) : (e.iOptions & ~GRAPH_OPT_CHECKED);
        setMainList(main);
    }
    if (index >= 0 && index < fGraph.AxisCount())
        fGraph.SetSenAsActive(index, shown);
}

bool TGraphListWDL::GraphListUpExecute()
{
    if (!GraphicListUp())
        return false;
    // After the move the selection is on the new place, so this writes the check state to the
    // element that was moved, not to the one it changed places with.
    SetElemShown(fList.ItemIndex(), fList.Checked(fList.ItemIndex()));
    return true;
}

bool TGraphListWDL::GraphListDownExecute()
{
    if (!GraphicListDown())
        return false;
    SetElemShown(fList.ItemIndex(), fList.Checked(fList.ItemIndex()));
    return true;
}

// Counts the main list, so elements without a channel take up places too.
bool TGraphListWDL::CanNew() const { return fTarget.GRAPHIC.GetNumOfItems() < WDL_GRAPHIC_MAX_ELEMS; }

bool TGraphListWDL::CanDelete() const { return fTarget.GRAPHIC.GetNumOfItems() > 0; }

// ---- graph list file ----

void GrpElemsToXml(const std::vector<TVLGraphElemWDL>& elems, TXMLItem& root)
{
    root.SetName("GRAPHIC");
    root.Params().Add("Num", QByteArray::number(qsizetype(elems.size())));
    for (size_t i = 0; i < elems.size(); ++i) {
        const TVLGraphElemWDL& e = elems[i];
        TXMLItem* item = root.New();
        item->SetName("ELEMENT");
        item->Params().Add("Index", QByteArray::number(qsizetype(i)));
        // These names and the "Num" and "Index" parameters are the file format; renaming one
        // changes what readers of the file find. Values are written as stored, for example -1 as
        // the sub index of an input.
        const std::pair<const char*, int> fields[] = {
            {"Group", e.iGroup},   {"GroupIdx", e.iGroupIdx}, {"GroupSubIdx", e.iGroupSubIdx},
            {"Options", e.iOptions}, {"UnitID", e.iUnitID},   {"ModeID", e.iModeID},
            {"DotID", e.iDotID},   {"LineID", e.iLineID},     {"Color", e.iColor}};
        for (const auto& [name, value] : fields) {
            TXMLItem* c = item->New();
            c->SetName(name);
            c->SetText(QByteArray::number(value));
        }
    }
}

bool SaveGrpToXml(TVLXMLParser& parser, const QString& path, const std::vector<TVLGraphElemWDL>& elems)
{
    if (path.isEmpty())
        return false;
    // The parser may still hold an earlier tree, so it is emptied before the elements are added to
    // its root.
    parser.Clear();
    parser.SetCrLfInAsString(true);
    GrpElemsToXml(elems, *parser.GetRoot());
    return ProbeXmlSaveAndClear(parser, path);
}

}  // namespace TandorV2
