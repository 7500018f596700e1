/*
 * Connects the shared list routines to the program's page: it sets up the graph on the main data
 * file, turns action names, hot keys and row clicks into list changes, and reports them to the
 * main object. InitGraphic is the gate: the graph is bound to data only when file, axes and
 * elements are all present, and is locked otherwise. User edits end in changed(), which marks the
 * list as altered and refreshes the actions, while commands handled by the graph control refresh
 * the actions only.
 */
#include "TandorV2GraphPage.h"

#include <exception>

#include "ProbeGraphListModel.h"
#include "TandorV2Main.h"
#include "VLMessageBox.h"
#include "VLXMLParser.h"

namespace TandorV2 {

// The same control serves the base class as its graph and is kept again as fCtrl for the page's
// further calls, such as BindData and Command.
TGraphPage::TGraphPage(TMain& main, IGraphPageCtrl& ctrl, TProbeGraphListModel& list)
    : TGraphListWDL(main.WDL, ctrl, list), M(main), fCtrl(ctrl)
{
}

bool TGraphPage::InitGraphic()
{
    // Blocks a nested call: the steps below work on the list and the graph, and a second start in
    // the middle of them would do so twice.
    if (fInInit)
        return false;
    fInInit = true;
    M.View().SetTabVisible(TTab::Graph, true);
    // The logger's own list is taken over only while the graph has no axes, so a later call does
    // not replace a list already in use.
    if (fCtrl.AxisCount() == 0 && !M.WDL.GRAPHIC.InitList().empty()) {
        if (CheckAndCopyList())
            InitGraphicListBox();
    }
    TVLFileDTA& file = M.Files.MainDTA;
    bool ok = false;
    if (M.Files.MainDataReady() && fCtrl.AxisCount() > 0 && file.NumOfRec() > 0 &&
        M.WDL.GRAPHIC.GetNumOfItems() > 0) {
        // Read before the axes are set up, because afterwards IsInitDone tells the result of this
        // run instead of the state before it.
        const bool first = !fCtrl.IsInitDone();
        if (first)
            M.IsGraphView = true;
        initGraphicAxis(first);
        ok = fCtrl.IsInitDone();
        if (ok)
            fCtrl.Repaint();
    }
    // A missing file, an empty file, an empty list and a failed set-up all end here with a locked
    // graph.
    if (!ok)
        fCtrl.Lock();
    fInInit = false;
    return ok;
}

// A file the graph cannot read through must not end the program: the graph then stays
// locked, and the trace says why.
void TGraphPage::initGraphicAxis(bool first)
{
    try {
        // The axes' ranges come from the channels' extremes in the file as it is now:
        // every query and read-out may have added records.
        M.WDL.FindMinAndMaxValues(M.Files.MainDTA.GetPath());
        // A refused binding is treated like an exception: locked and not initialised, which
        // InitGraphic then reads back as failure.
        if (!fCtrl.BindData(M.WDL, M.Files.MainDTA, first)) {
            fCtrl.Lock();
            fCtrl.SetNotInitialised();
        }
    } catch (const std::exception& e) {
        M.TraceIt(1, svERROR, QStringLiteral("InitGraphic: ") + QString::fromLocal8Bit(e.what()));
        fCtrl.Lock();
        fCtrl.SetNotInitialised();
    }
}

void TGraphPage::FirstLineAdded()
{
    InitGraphic();
}

// Empties the axes and the rows but leaves the model's main list as it is, unlike
// ClearGraphicList.
void TGraphPage::ClearGraphic()
{
    fCtrl.Clear();
    List().Clear();
    M.IsGraphView = false;
}

void TGraphPage::Lock()
{
    fCtrl.Lock();
}

void TGraphPage::CheckAndUnlock()
{
    // A graph without a completed set-up stays locked, whoever asks for the unlock.
    if (fCtrl.IsInitDone())
        fCtrl.CheckAndUnlock();
}

bool TGraphPage::SaveGrpToXml()
{
    TVLXMLParser xml;
    // The namespace is needed because the member of the same name hides the free function. An
    // empty path also returns false and is logged like a failed write.
    if (TandorV2::SaveGrpToXml(xml, M.Files.sRootPathGRP, M.WDL.GRAPHIC.MainList()))
        return true;
    M.LogIt(svERROR, QStringLiteral("Grafikliste konnte nicht gespeichert werden: ") + M.Files.sRootPathGRP);
    return false;
}

// Values arriving before the graph is set up are not painted; InitGraphic works from the file
// instead.
void TGraphPage::PaintSingleValue(const TValueRecWDLPacked& ARecord)
{
    if (fCtrl.IsInitDone())
        fCtrl.PaintSingleValue(ARecord);
}

void TGraphPage::listEnabling()
{
    M.EnableGraphActions();
    if (OnChanged)
        OnChanged();
}

void TGraphPage::changed()
{
    M.IsGrpListChanged = true;
    listEnabling();
}

bool TGraphPage::ask(const QString& AText)
{
    // Only Yes counts as consent; No, Cancel and closing the box all leave the list untouched.
    return VLMessageDlg(AText, mtWarning, {mbYes, mbNo, mbCancel}, 0) == mrYes;
}

void TGraphPage::newExecute()
{
    if (!OnSelectGraph || !CanNew())
        return;
    M.View().SetKeys(TKeySet::None);
    TVLGraphElemWDL e;
    const int r = OnSelectGraph(M.WDL, e);
    // The graph keys come back before the result is tested, so that a cancelled dialog does not
    // leave them switched off.
    M.View().SetKeys(TKeySet::Graph);
    if (r != 1)
        return;
    AddToGraphicList(e, true);
    changed();
}

void TGraphPage::editExecute()
{
    const int k = List().ItemIndex();
    if (!OnEditGraph || k < 0 || k >= M.WDL.GRAPHIC.GetNumOfItems())
        return;
    M.View().SetKeys(TKeySet::None);
    // The dialog works on a copy, so cancelling leaves the stored element unchanged.
    TVLGraphElemWDL e = M.WDL.GRAPHIC.MainList()[size_t(k)];
    const int r = OnEditGraph(M.WDL, e);
    M.View().SetKeys(TKeySet::Graph);
    if (r != 1)
        return;
    ReplaceElement(k, e);
    changed();
}

void TGraphPage::deleteExecute()
{
    const int k = List().ItemIndex();
    if (k < 0 || !CanDelete() || !ask(QStringLiteral("Sensor aus Grafikliste entfernen ?")))
        return;
    RemoveFromGraphicList(k);
    changed();
}

void TGraphPage::scanExecute()
{
    if (!ask(QString::fromUtf8("Die Grafikliste wird gelöscht und anschließend neu erzeugt.\r\n"
                               "Dabei werden alle aufgezeichneten Sensoren in die Liste übernommen.\r\n"
                               "Liste jetzt neu anlegen ?")))
        return;
    CreateGraphicList();
    changed();
}

// Returns the function to run for an action name, or an empty one for a name this page does not
// handle, "GraphSave" among them. The functions hold this pointer, so the page must outlive them.
TProbeRun TGraphPage::Handler(const QString& AAction)
{
    static const std::pair<const char*, void (TGraphPage::*)()> own[] = {{"GraphNew", &TGraphPage::newExecute},
                                                                         {"GraphEdit", &TGraphPage::editExecute},
                                                                         {"GraphDelete", &TGraphPage::deleteExecute},
                                                                         {"GraphScan", &TGraphPage::scanExecute}};
    for (const auto& [name, run] : own)
        if (AAction == QLatin1String(name))
            return [this, run = run] { (this->*run)(); };
    if (AAction == QLatin1String("GraphListUp"))
        return [this] {
            // A move refused at the end of the list must not mark the list as changed.
            if (GraphListUpExecute())
                changed();
        };
    if (AAction == QLatin1String("GraphListDown"))
        return [this] {
            if (GraphListDownExecute())
                changed();
        };
    if (AAction.startsWith(QLatin1String("Graph")) && AAction != QLatin1String("GraphSave") && fCtrl.Knows(AAction))
        return [this, AAction] {
            if (fCtrl.Command(AAction))
                listEnabling();
        };
    return {};
}

// Tries the scroll commands first, then the actions, then the keys for the selected row. The Alt
// arrows move the element itself, while the Ctrl arrows only move the selection.
void TGraphPage::HotKeyPressed(const QString& AKey)
{
    static const std::pair<const char*, const char*> commands[] = {
        {"Shift+Up", "ScrollUp"},          {"Shift+Down", "ScrollDown"},       {"Shift+Left", "ScrollLeft"},
        {"Shift+Right", "ScrollRight"},    {"Up", "ScrollUpFast"},             {"Down", "ScrollDownFast"},
        {"Left", "ScrollLeftFast"},        {"Right", "ScrollRightFast"},       {"Home", "ScrollHomeX"},
        {"End", "ScrollEndX"},             {"Shift+Home", "ScrollHomeY"},      {"Shift+End", "ScrollEndY"}};
    for (const auto& [key, command] : commands)
        if (AKey == QLatin1String(key)) {
            fCtrl.Command(QLatin1String(command));
            return;
        }
    static const std::pair<const char*, const char*> actions[] = {
        {"Alt+Up", "GraphListUp"}, {"Alt+Down", "GraphListDown"}, {"Ctrl+N", "GraphNew"}, {"Ctrl+B", "GraphEdit"},
        {"Ctrl+E", "GraphDelete"}, {"Ctrl+S", "GraphSave"},       {"Ctrl+I", "GraphScan"}};
    for (const auto& [key, action] : actions)
        if (AKey == QLatin1String(key)) {
            const QString name = QLatin1String(action);
            // A key bypasses the menus and buttons, so the action's state is tested here;
            // otherwise a disabled action could be started from the keyboard.
            if (M.Actions.Enabled(name) && M.Actions.Visible(name))
                M.Execute(name);
            return;
        }
    const int k = List().ItemIndex();
    if (AKey == QLatin1String("Ctrl+Space")) {
        if (k >= 0 && k < List().Count()) {
            // The row is toggled first because ListClick reads its check state and passes it to
            // the element and the axis.
            List().SetChecked(k, !List().Checked(k));
            ListClick(k);
        }
    } else if (AKey == QLatin1String("Ctrl+Down")) {
        if (k >= 0 && k + 1 < List().Count())
            ListClick(k + 1);
    } else if (AKey == QLatin1String("Ctrl+Up")) {
        if (k > 0 && k < List().Count())
            ListClick(k - 1);
    }
}

void TGraphPage::ListClick(int ARow)
{
    // The row needs an axis as well, since the click makes the axis of the same number active.
    if (ARow < 0 || ARow >= List().Count() || ARow >= fCtrl.AxisCount())
        return;
    List().SetItemIndex(ARow);
    SetElemShown(ARow, List().Checked(ARow));
    fCtrl.Repaint();
}

void TGraphPage::ListDblClick(int ARow)
{
    // The click comes first because the edit action works on the selected row.
    ListClick(ARow);
    Execute(QStringLiteral("GraphEdit"));
}

}  // namespace TandorV2
