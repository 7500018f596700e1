/*
 * Builds the value panels of the overview pages from the desktop model M.WDL.DESK, fills them and
 * takes the operator's changes back. RestoreMainTabDesktop and TabMainNewExecute call
 * NewMainTabValue, which creates the named controls and records the outer panel in the element;
 * the drawing code finds the same controls again by page and slot. A slot is drawn only when its
 * element has both a channel and a panel. Edits set IsChanged on the page, and TabMainSaveExecute
 * queues write jobs for those pages alone. Places changed by dragging stand in the view until
 * ReadBackPositions copies them into the elements.
 */
#include "TandorV2Desktop.h"

#include "TandorV2Decl.h"
#include "TandorV2Draw.h"
#include "TandorV2Main.h"
#include "VLCodePage.h"
#include "VLString.h"

namespace TandorV2 {

using namespace VLExecWDB;

namespace {

constexpr int PanelWidth = 280;
constexpr int PanelHeight = 52;
constexpr TColor clOrange = VLRGB(255, 128, 0);

// On a probe port, channels with these sensor IDs show the name of the element's mode in the
// sensor line; other channels show the sensor's own text.
bool isPressure(int ASensorID)
{
    return ASensorID == 16 || ASensorID == 17 || ASensorID == 32;
}

// The channel of an element when this logger has it.
TSenWDL* loggerSensor(TVLTarget_WDLV2& AWDL, const TVLDesktopElem& AElem)
{
    const int i = AElem.GroupIdx;
    // Each index is held against the logger's count before a channel is looked up, because a
    // stored element can name an input this logger lacks. With four analog inputs, index 3 passes
    // and index 4 gives null. Group 0, which a released slot carries, ends in the default branch.
    switch (AElem.Group) {
    case WDL_GROUP_AI:
        if (i >= AWDL.NumOfAI())
            return nullptr;
        break;
    case WDL_GROUP_DI:
        if (i >= AWDL.NumOfDI())
            return nullptr;
        break;
    case WDL_GROUP_PB:
        // The port index has to be tested first: the second half of the condition indexes PB with
        // it and runs only when i lies below NumOfPB.
        if (i >= AWDL.NumOfPB() || AElem.GroupSubIdx >= AWDL.PB[size_t(i)].UsedSen())
            return nullptr;
        break;
    default: return nullptr;
    }
    return AWDL.GetSensorByGroup(AElem.Group, i, AElem.GroupSubIdx);
}

}  // namespace

// Page and slot count from 0 here, while the tab captions count from 1. The prefix is also what
// MainTabsMouseDown tests, so the two must change together.
QString TDesktop::PanelName(int APage, int ASlot)
{
    return QStringLiteral("PANEL_TABMAIN_%1_%2").arg(APage).arg(ASlot);
}

QString TDesktop::ChildName(const char* APart, int APage, int ASlot)
{
    return QLatin1String(APart) + QStringLiteral("_%1_%2").arg(APage).arg(ASlot);
}

// Both prefixes are 19 characters long, then come one page digit and an underscore, so the slot
// starts at index 21: ACTION_TABMAIN_SEN_3_12 gives 12 and ACTION_TABMAIN_DEL_0_5 gives 5. This
// holds only while page numbers have one digit. The page in the name is not read; the handlers
// work on the active sub-page.
int TDesktop::SlotOfAction(const QString& AName)
{
    if (!AName.startsWith(QLatin1String("ACTION_TABMAIN_SEN_")) && !AName.startsWith(QLatin1String("ACTION_TABMAIN_DEL_")))
        return -1;
    bool ok = false;
    const int slot = AName.mid(21, 2).toInt(&ok);
    return ok ? slot : -1;
}

// ---------------------------------------------------------------------- panels

void TDesktop::NewMainTabValue(int APage, bool ANew, int ASlot, int ALeft, int ATop)
{
    // With ANew the slot comes from Reserve and ASlot is ignored. Without it, ASlot names the
    // stored element to show, and the model changes only in its panel pointer. No channel is
    // assigned here, so a new panel keeps the "--,--" placeholder until one is chosen.
    TVLDesktopTabs* tab = M.WDL.DESK.Tab(APage);
    if (!tab)
        return;
    int slot = ASlot;
    if (ANew) {
        // A full page takes no new panel; the stored elements of a full page are still
        // all shown.
        if (tab->NumOfItems >= WDL_DESK_MAX_ITEMS)
            return;
        slot = M.WDL.DESK.Reserve(APage);
        if (slot < 0 || slot >= WDL_DESK_MAX_ITEMS)
            return;
        // The colours are three pairs of background and text: sensor area, value area, header.
        M.WDL.DESK.AssignColors(APage, slot, clOrange, clBlack, clWhite, clBlack, clGray, clWhite);
        M.WDL.DESK.AssignPos(APage, slot, ALeft, ATop);
    }
    if (slot < 0 || slot >= WDL_DESK_MAX_ITEMS)
        return;
    const TOwner owner = MainTabOwner(APage);
    const QString panel = PanelName(APage, slot);
    TRunControl p;
    p.Name = panel;
    p.Geometry = QRect(ALeft, ATop, PanelWidth, PanelHeight);
    p.Back = clGray;
    p.FontName = QStringLiteral("Segoe UI");
    p.FontSize = 9;
    p.Bold = true;
    p.Draggable = true;
    // The two menu lists run in parallel: the empty action name stands at the place of the "-"
    // caption.
    p.MenuActions = {QStringLiteral("ACTION_TABMAIN_SEN_%1_%2").arg(APage).arg(slot), QString(),
                     QStringLiteral("ACTION_TABMAIN_DEL_%1_%2").arg(APage).arg(slot)};
    p.MenuCaptions = {QStringLiteral("&Sensor-Einstellungen"), QStringLiteral("-"), QStringLiteral("&Entfernen")};
    QObject* object = M.View().CreateControl(owner, p);
    // Without the outer panel no child is made and no panel is recorded by this call.
    if (!object)
        return;

    // Names the control by part, page and slot, puts it under AParent and returns the full name,
    // which serves as the parent name for the next level. The description is passed by value, so
    // the caller's copy stays unnamed.
    auto child = [&](const char* APart, const QString& AParent, TRunControl c) {
        c.Name = ChildName(APart, APage, slot);
        c.Parent = AParent;
        M.View().CreateControl(owner, c);
        return c.Name;
    };
    TRunControl left;
    left.Align = TRunControl::Left;
    left.Geometry = QRect(0, 0, 140, PanelHeight);
    const QString leftName = child("PANEL_TABMAIN_LEFT", panel, left);
    TRunControl unit;
    unit.Align = TRunControl::Bottom;
    // The unit strip takes 15 of the 52 pixels and leaves 37 for the value above it.
    unit.Geometry = QRect(0, PanelHeight - 15, 140, 15);
    unit.FontName = QStringLiteral("Segoe UI");
    unit.FontSize = 10;
    unit.Bold = true;
    unit.TextAlign = 1;
    child("PANEL_TABMAIN_UNIT", leftName, unit);
    TRunControl value;
    value.Align = TRunControl::Client;
    value.Geometry = QRect(0, 0, 140, PanelHeight - 15);
    value.FontName = QStringLiteral("Arial Narrow");
    value.FontSize = 28;
    value.Bold = true;
    value.Caption = QStringLiteral("--,--");
    child("PANEL_TABMAIN_VALUE", leftName, value);
    TRunControl header;
    header.Geometry = QRect(140, 0, 130, 13);
    header.Back = clGray;
    header.Font = clWhite;
    header.Bold = true;
    const QString headerName = child("PANEL_TABMAIN_HEADER", panel, header);
    TRunControl headerLabel;
    headerLabel.Kind = TRunControl::Label;
    headerLabel.Geometry = QRect(3, 0, 130, 13);
    headerLabel.Transparent = true;
    headerLabel.Bold = true;
    headerLabel.WordWrap = true;
    child("LABEL_TABMAIN_HEADER", headerName, headerLabel);
    TRunControl sensor;
    sensor.Geometry = QRect(140, 13, 130, PanelHeight - 13);
    sensor.Back = clOrange;
    sensor.Bold = true;
    const QString sensorName = child("PANEL_TABMAIN_SENSOR", panel, sensor);
    TRunControl name;
    name.Kind = TRunControl::Label;
    name.Geometry = QRect(3, 0, 130, 26);
    name.Transparent = true;
    name.WordWrap = true;
    child("LABEL_TABMAIN_NAME", sensorName, name);
    TRunControl sensorLabel;
    sensorLabel.Kind = TRunControl::Label;
    sensorLabel.Geometry = QRect(3, 27, 130, 13);
    sensorLabel.Transparent = true;
    sensorLabel.Bold = true;
    child("LABEL_TABMAIN_SENSOR", sensorName, sensorLabel);
    // Drawing, snapping and read-back take a set Panel as the sign that the slot's controls were
    // made, so it is recorded after the last child.
    M.WDL.DESK.AssignPanel(APage, slot, object);
}

// Frees the panel and clears both pointers, which makes drawing skip the slot. ARelease also sets
// the group to 0, so the slot names no channel any more; without it the stored channel, place and
// looks stay, and RestoreMainTabDesktop can show the panel again.
void TDesktop::RemoveMainTabElem(int APage, int ASlot, bool ARelease)
{
    TVLDesktopElem* e = M.WDL.DESK.Elem(APage, ASlot);
    if (!e)
        return;
    M.View().FreeControl(PanelName(APage, ASlot));
    e->Sensor = nullptr;
    e->Panel = nullptr;
    if (ARelease)
        e->Group = 0;
}

void TDesktop::ClearMainTabDesktop()
{
    for (int p = 0; p < WDL_DESK_MAX_TABS; ++p) {
        for (int i = 0; i < WDL_DESK_MAX_ITEMS; ++i)
            RemoveMainTabElem(p, i, false);
        // Only the pages after the first are hidden; page 0 keeps its tab.
        if (p > 0)
            M.View().SetMainTabVisible(p, false);
    }
}

// Creates the panels under their fixed names and does not free earlier ones; that is the work of
// ClearMainTabDesktop.
void TDesktop::RestoreMainTabDesktop()
{
    TVLDesktopWDL& desk = M.WDL.DESK;
    for (int p = 0; p < WDL_DESK_MAX_TABS; ++p) {
        TVLDesktopTabs& tab = desk.Tabs[size_t(p)];
        M.View().SetMainTabCaption(p, QStringLiteral("&%1-").arg(p + 1) + tab.Name);
        M.View().SetMainTabVisible(p, tab.IsVisible);
        const QSize page = M.View().OwnerSize(MainTabOwner(p));
        for (int i = 0; i < WDL_DESK_MAX_ITEMS; ++i) {
            TVLDesktopElem& e = tab.Items[size_t(i)];
            // An element of a channel this logger lacks keeps its slot, unshown, and
            // goes back to the logger as it came.
            TSenWDL* s = loggerSensor(M.WDL, e);
            if (!s)
                continue;
            NewMainTabValue(p, false, i, e.Left, e.Top);
            e.Sensor = s;
            // Fully inside horizontally, at least half inside vertically; the corrected
            // place is what a later save writes.
            if (page.height() - PanelHeight / 2 < e.Top)
                e.Top = page.height() - PanelHeight / 2;
            // On a page 1000 pixels wide the greatest Left is 1000 - 280 = 720, so a panel stored
            // at 800 moves to 720.
            if (page.width() - PanelWidth < e.Left)
                e.Left = page.width() - PanelWidth;
            M.View().MoveControl(PanelName(p, i), QPoint(e.Left, e.Top));
        }
    }
}

// AElem.Sensor must be set; DrawMainTabValuesOnPage checks it before calling.
QString TDesktop::ValueText(const TVLDesktopElem& AElem) const
{
    const TSenWDL& s = *AElem.Sensor;
    // Raw values from 65520 on carry no measurement.
    if (s.ValueDig >= NoValueDigits || s.SensorID == 0)
        return QString();
    switch (AElem.Group) {
    case WDL_GROUP_DI: return CP_ToUnicode(s.ValueDig == 1 ? s.READ.sAliasON : s.READ.sAliasOFF);
    case WDL_GROUP_AI:
        // Mode and unit come from the channel's settings; only length and decimals belong to the
        // element.
        return TDraw::ValueText(s.DigVal2EndVal(s.READ.iModeID, s.READ.iUnitID, s.ValueDig), AElem.Len, AElem.Prec);
    case WDL_GROUP_PB: {
        // A probe value goes from raw digits to the sensor value, to the base value, to the
        // element's mode and last to the element's unit. The mode conversion takes a base value,
        // so the order matters. As mode and unit come from the element, two panels can show one
        // channel differently.
        const double base = s.SenVal2BasVal(s.UnitID, s.DigVal2SenVal(s.ValueDig));
        const double opt = TSenWDL::BasVal2OptVal(AElem.ModeID, base, s.READ.dParam1, s.READ.dParam2, s.READ.dROK,
                                                  s.READ.dGOK);
        return TDraw::ValueText(s.BasVal2EndVal(AElem.UnitID, opt), AElem.Len, AElem.Prec);
    }
    default: return QString();
    }
}

void TDesktop::DrawMainTabValuesOnPage(int APage)
{
    TVLDesktopTabs* tab = M.WDL.DESK.Tab(APage);
    if (!tab)
        return;
    IView& v = M.View();
    for (int i = 0; i < WDL_DESK_MAX_ITEMS; ++i) {
        const TVLDesktopElem& e = tab->Items[size_t(i)];
        // A newly added slot has a panel but no channel yet; the element of an input the logger
        // lacks has neither.
        if (!e.Sensor || !e.Panel)
            continue;
        const TSenWDL& s = *e.Sensor;
        v.SetControlColors(ChildName("PANEL_TABMAIN_HEADER", APage, i), e.ColorHeaderBG, e.ColorHeader);
        const QString header = ChildName("LABEL_TABMAIN_HEADER", APage, i);
        v.SetControlColors(header, e.ColorHeaderBG, e.ColorHeader);
        v.SetControlText(header, e.Header);
        v.SetControlColors(ChildName("PANEL_TABMAIN_SENSOR", APage, i), e.ColorBG, e.Color);
        QString name;
        // Indexes count from 0 and are shown from 1: GroupIdx 0 reads "AI [1]".
        if (e.Group == WDL_GROUP_AI)
            name = QStringLiteral("AI [%1]").arg(e.GroupIdx + 1);
        else if (e.Group == WDL_GROUP_DI)
            name = QStringLiteral("DI [%1]").arg(e.GroupIdx + 1);
        else if (e.Group == WDL_GROUP_PB)
            name = M.WDL.GetMainPageNameOfPBi8144(e.GroupIdx);
        const QString nameLabel = ChildName("LABEL_TABMAIN_NAME", APage, i);
        v.SetControlColors(nameLabel, e.ColorBG, e.Color);
        v.SetControlText(nameLabel, name);
        const QString sensorLabel = ChildName("LABEL_TABMAIN_SENSOR", APage, i);
        v.SetControlColors(sensorLabel, e.ColorBG, e.Color);
        v.SetControlText(sensorLabel, e.Group == WDL_GROUP_PB && isPressure(s.SensorID)
                                          ? STR_ModeLongSen(quint8(e.ModeID), quint8(s.SensorID))
                                          : s.GetSensorStr());
        const QString value = ChildName("PANEL_TABMAIN_VALUE", APage, i);
        v.SetControlColors(value, e.ColorValBG, e.ColorVal);
        v.SetControlText(value, ValueText(e));
        const QString unit = ChildName("PANEL_TABMAIN_UNIT", APage, i);
        v.SetControlColors(unit, e.ColorValBG, e.ColorVal);
        // A probe element may use another unit than its channel, so its own unit is shown; the
        // other groups show the channel's unit.
        v.SetControlText(unit, e.Group == WDL_GROUP_PB ? STR_Unit(quint8(e.UnitID)) : s.GetUnitStr() + u' ');
        v.SetControlColors(ChildName("PANEL_TABMAIN_LEFT", APage, i), e.ColorValBG, e.ColorVal);
    }
}

void TDesktop::DrawMainTabValues(bool AAllPages)
{
    if (AAllPages) {
        for (int p = 0; p < WDL_DESK_MAX_TABS; ++p)
            DrawMainTabValuesOnPage(p);
    } else if (M.View().ActiveMainTab() >= 0) {
        DrawMainTabValuesOnPage(M.View().ActiveMainTab());
    }
}

void TDesktop::ReadBackPositions(int APage)
{
    TVLDesktopTabs* tab = M.WDL.DESK.Tab(APage);
    if (!tab)
        return;
    for (int i = 0; i < WDL_DESK_MAX_ITEMS; ++i) {
        TVLDesktopElem& e = tab->Items[size_t(i)];
        // A slot without a control keeps its stored place.
        if (!e.Panel || !M.View().ControlExists(PanelName(APage, i)))
            continue;
        const QPoint at = M.View().ControlPos(PanelName(APage, i));
        e.Left = at.x();
        e.Top = at.y();
    }
}

void TDesktop::MainTabDesktopSnapToGrid()
{
    const int page = M.View().ActiveMainTab();
    TVLDesktopTabs* tab = M.WDL.DESK.Tab(page);
    if (!tab)
        return;
    // Snapping has to start from where the panels were dragged to, and the elements do not know
    // that before this call.
    ReadBackPositions(page);
    for (int i = 0; i < WDL_DESK_MAX_ITEMS; ++i) {
        TVLDesktopElem& e = tab->Items[size_t(i)];
        if (!e.Panel)
            continue;
        // Integer division drops the remainder: 37 becomes 32 and 40 stays 40, so a panel moves
        // left and up by at most 7 pixels.
        e.Left = e.Left / 8 * 8;
        e.Top = e.Top / 8 * 8;
        M.View().MoveControl(PanelName(page, i), QPoint(e.Left, e.Top));
    }
}

// ---------------------------------------------------------------------- actions

int TDesktop::ActivePage()
{
    // The handlers that call this bring the desktop page to the front even when they then return
    // for lack of a sub-page.
    M.View().SetActiveTab(TTab::Main);
    return M.View().ActiveMainTab();
}

void TDesktop::MarkChanged(int APage)
{
    if (TVLDesktopTabs* tab = M.WDL.DESK.Tab(APage))
        tab->IsChanged = true;
}

void TDesktop::TabMainNewExecute()
{
    const int page = ActivePage();
    if (page < 0 || page >= WDL_DESK_MAX_TABS)
        return;
    NewMainTabValue(page, true, 0, M.TabMainNewX[size_t(page)], M.TabMainNewY[size_t(page)]);
    // Each page keeps its own place for the next panel. It moves 10 pixels right and down, so
    // panels added one after another do not cover each other exactly.
    M.TabMainNewX[size_t(page)] += 10;
    M.TabMainNewY[size_t(page)] += 10;
    DrawMainTabValuesOnPage(page);
}

// A slot with a channel opens EditSensor, which changes its looks; a slot without one opens
// SelectSensor, which also picks the channel. Any answer but OK returns before the element is
// written or the page marked.
void TDesktop::TabMainSelectSenExecute(int ASlot)
{
    const int page = ActivePage();
    TVLDesktopElem* e = M.WDL.DESK.Elem(page, ASlot);
    if (!e)
        return;
    TElementChoice c;
    // The order must match the arguments of AssignColors, as the lambda below passes the six
    // values back by position.
    const int colors[6] = {e->ColorBG, e->Color, e->ColorValBG, e->ColorVal, e->ColorHeaderBG, e->ColorHeader};
    std::copy(std::begin(colors), std::end(colors), std::begin(c.SelectedCol));
    c.SelectedTitle = e->Header;
    auto assignColors = [&] {
        M.WDL.DESK.AssignColors(page, ASlot, c.SelectedCol[0], c.SelectedCol[1], c.SelectedCol[2], c.SelectedCol[3],
                                c.SelectedCol[4], c.SelectedCol[5]);
    };
    if (e->Sensor) {
        c.SelectedGroup = e->Group;
        c.SelectedIdx = e->GroupIdx;
        c.SelectedSubIdx = e->GroupSubIdx;
        c.Sensor = e->Sensor;
        c.SelectedPrec = e->Prec;
        c.SelectedMode = e->ModeID;
        c.SelectedUnitID = e->UnitID;
        if (M.Dialogs().EditSensor(M.WDL, c) != ResultOK)
            return;
        assignColors();
        const bool pb = e->Group == WDL_GROUP_PB, ai = e->Group == WDL_GROUP_AI;
        // Only a probe element stores its own unit and mode; the others get 0, because ValueText
        // does not read these from their elements. The length is fixed at 6.
        M.WDL.DESK.AssignViewOptions(page, ASlot, pb ? c.SelectedUnitID : 0, 6, pb || ai ? c.SelectedPrec : 0,
                                     pb ? c.SelectedMode : 0, c.SelectedTitle);
    } else {
        if (M.Dialogs().SelectSensor(M.WDL, c) != ResultOK)
            return;
        // The channel is looked up before anything is written, so a choice that yields none leaves
        // the slot as it was.
        TSenWDL* s = M.WDL.GetSensorByGroup(c.SelectedGroup, c.SelectedIdx, c.SelectedSubIdx);
        if (!s)
            return;
        assignColors();
        M.WDL.DESK.AssignSensor(page, ASlot, c.SelectedGroup, c.SelectedIdx, c.SelectedSubIdx, s);
        M.WDL.DESK.AssignViewOptions(page, ASlot, c.SelectedUnitID, 6, c.SelectedPrec, c.SelectedMode, c.SelectedTitle);
    }
    MarkChanged(page);
    DrawMainTabValuesOnPage(page);
}

void TDesktop::TabMainDeleteSenExecute(int ASlot)
{
    const int page = ActivePage();
    if (!M.WDL.DESK.Elem(page, ASlot))
        return;
    RemoveMainTabElem(page, ASlot, true);
    MarkChanged(page);
}

void TDesktop::TabMainSnapToGridExecute()
{
    const int page = ActivePage();
    if (!M.WDL.DESK.Tab(page))
        return;
    MainTabDesktopSnapToGrid();
    MarkChanged(page);
}

void TDesktop::TabMainSaveExecute()
{
    // Nothing changed: nothing to write, and the actions stay as they are.
    if (!M.WDL.DESK.IsDesktopChanged())
        return;
    M.DisableAll();
    M.IsNewCmdPending = true;
    // The queue is flushed before the new jobs go in; the other way round the flush would act on
    // them as well. Each changed page gets two jobs and one value job closes the list: pages 0 and
    // 2 changed make five jobs.
    M.ExecWD.Flush();
    for (int p = 0; p < WDL_DESK_MAX_TABS; ++p) {
        if (!M.WDL.DESK.Tabs[size_t(p)].IsChanged)
            continue;
        M.ExecWD.Insert(DO_DESKTOP_WRITE, p);
        M.ExecWD.Insert(DO_DESKTOP_COLOR_WRITE, p);
    }
    M.ExecWD.Insert(DO_VALUE);
}

void TDesktop::TabMainManageExecute()
{
    ActivePage();
    std::vector<TPageLine> lines(WDL_DESK_MAX_TABS);
    for (int p = 0; p < WDL_DESK_MAX_TABS; ++p) {
        const QString caption = M.View().MainTabCaption(p);
        // Captions set by RestoreMainTabDesktop begin with three characters such as "&3-", which
        // mid(3) removes: "&3-Pegel" gives "Pegel". A caption without the ampersand is replaced by
        // "Seite 3".
        lines[size_t(p)].Name = caption.startsWith(u'&') ? caption.mid(3) : QStringLiteral("Seite %1").arg(p + 1);
        lines[size_t(p)].Visible = M.View().MainTabVisible(p);
    }
    if (M.Dialogs().TabMainManager(lines) != ResultOK)
        return;
    // The dialog gets the vector by reference and may change its size, so the loop stops at the
    // shorter of the two.
    for (int p = 0; p < WDL_DESK_MAX_TABS && p < int(lines.size()); ++p) {
        M.WDL.DESK.Tabs[size_t(p)].Name = lines[size_t(p)].Name;
        M.View().SetMainTabCaption(p, QStringLiteral("&%1-").arg(p + 1) + lines[size_t(p)].Name);
        M.View().SetMainTabVisible(p, lines[size_t(p)].Visible);
    }
    M.DisableAll();
    M.IsNewCmdPending = true;
    M.ExecWD.Flush();
    M.ExecWD.Insert(DO_DESKTOPMAIN_WRITE);
    M.ExecWD.Insert(DO_VALUE);
}

// A press marks the page even when the panel is not moved afterwards. The inner panels share the
// prefix and count as well; the labels, named LABEL_TABMAIN_, do not.
void TDesktop::MainTabsMouseDown(const QString& APanel)
{
    if (!APanel.startsWith(QLatin1String("PANEL_TABMAIN_")))
        return;
    MarkChanged(M.View().ActiveMainTab());
}

// The slot is parsed when the handler is made, not when it runs. The returned callables hold the
// this pointer, so they must not run after this object is gone.
TProbeRun TDesktop::Handler(const QString& AAction)
{
    static const std::pair<const char*, void (TDesktop::*)()> own[] = {
        {"TabMainNew", &TDesktop::TabMainNewExecute},
        {"TabMainSnapToGrid", &TDesktop::TabMainSnapToGridExecute},
        {"TabMainSave", &TDesktop::TabMainSaveExecute},
        {"TabMainManage", &TDesktop::TabMainManageExecute}};
    for (const auto& [name, run] : own)
        if (AAction == QLatin1String(name))
            return [this, run = run] { (this->*run)(); };
    if (AAction.startsWith(QLatin1String("ACTION_TABMAIN_SEN_")))
        return [this, slot = SlotOfAction(AAction)] { TabMainSelectSenExecute(slot); };
    if (AAction.startsWith(QLatin1String("ACTION_TABMAIN_DEL_")))
        return [this, slot = SlotOfAction(AAction)] { TabMainDeleteSenExecute(slot); };
    return {};
}

}  // namespace TandorV2
