#include "ProbeGraphPage.h"

#include <QFileInfo>

#include "ProbeDecl.h"
#include "ProbeGraphFile.h"
#include "ProbeMain.h"
#include "VLDecl.h"

namespace {

struct TKeyCmd {
    const char* Key;
    TProbeGraphCmd Cmd;
};

const TKeyCmd kKeyCmds[] = {
    {"Shift+Up", TProbeGraphCmd::ScrollUp},          {"Shift+Down", TProbeGraphCmd::ScrollDown},
    {"Shift+Left", TProbeGraphCmd::ScrollLeft},      {"Shift+Right", TProbeGraphCmd::ScrollRight},
    {"Up", TProbeGraphCmd::ScrollUpFast},            {"Down", TProbeGraphCmd::ScrollDownFast},
    {"Left", TProbeGraphCmd::ScrollLeftFast},        {"Right", TProbeGraphCmd::ScrollRightFast},
    {"Home", TProbeGraphCmd::ScrollHomeX},           {"End", TProbeGraphCmd::ScrollEndX},
    {"Shift+Home", TProbeGraphCmd::ScrollHomeY},     {"Shift+End", TProbeGraphCmd::ScrollEndY},
};

struct TActionCmd {
    const char* Action;
    TProbeGraphCmd Cmd;
};

const TActionCmd kActionCmds[] = {
    {"GraphZoomAll", TProbeGraphCmd::ZoomAll},         {"GraphZoomLast", TProbeGraphCmd::ZoomLast},
    {"GraphAllInOne", TProbeGraphCmd::AllInOne},       {"GraphZoomAllX", TProbeGraphCmd::ZoomAllX},
    {"GraphZoomInX", TProbeGraphCmd::ZoomInX},         {"GraphZoomOutX", TProbeGraphCmd::ZoomOutX},
    {"GraphScrollHomeX", TProbeGraphCmd::ScrollHomeX}, {"GraphScrollEndX", TProbeGraphCmd::ScrollEndX},
    {"GraphZoomAllY", TProbeGraphCmd::ZoomAllY},       {"GraphZoomInY", TProbeGraphCmd::ZoomInY},
    {"GraphZoomOutY", TProbeGraphCmd::ZoomOutY},       {"GraphScrollHomeY", TProbeGraphCmd::ScrollHomeY},
    {"GraphScrollEndY", TProbeGraphCmd::ScrollEndY},
};

}  // namespace

TProbeGraphPage::TProbeGraphPage(TProbeMain& main)
    : TProbeGraphList(main.QDL, fNullGraph, fModel, main.Variant().GraphRules()), M(main)
{
    MainDTA = &M.Files.MainDTA;
}

void TProbeGraphPage::SetGraph(IProbeGraph* graph)
{
    SetGraphControl(graph ? *graph : fNullGraph);
}

void TProbeGraphPage::GraphStarted()
{
    M.IsGraphView = true;
}

bool TProbeGraphPage::Save()
{
    return GraphicSaveToXml(M.XML, M.Files.RootPathGRP);
}

void TProbeGraphPage::DrawGraphic(bool update)
{
    if (!HasData()) {
        M.View().SetTabVisible(TProbeTab::Graph, false);
        return;
    }
    M.View().SetTabVisible(TProbeTab::Graph, true);
    OnAxisFigures = M.IsAdmin() ? std::function<void(const QStringList&)>(
                                      [this](const QStringList& lines) { M.View().SetAdminGraphList(lines); })
                                : nullptr;
    Graph().UpdateTOCSectionData(M.OptXml.iTOCSection == 1, M.IsAdmin());
    if (M.IsGraphView) {
        if (update)
            UpdateGraphic();
        else
            Graph().Repaint();
    } else {
        const QList<TVLGraphElemVLL> elems = QFileInfo::exists(M.Files.RootPathGRP)
                                                 ? ProbeGraphReadXml(M.XML, M.Files.RootPathGRP)
                                                 : QList<TVLGraphElemVLL>();
        if (ProbeGraphHasCurveOf(M.QDL, elems))
            InitGraphicFromXML(elems);
        else
            InitGraphic();
    }
    if (M.Variant().GraphZIPMode)
        Graph().SetZIPMode(true);
    M.Actions.SetChecked(QStringLiteral("GraphInvertColor"), M.IsGraphBlackBG);
    Graph().SetBG(M.IsGraphBlackBG);
    Save();
}

void TProbeGraphPage::PaintSingleValue()
{
    TPlotRawDataVLL rec;
    rec.Time = M.QDL.Time.iActual;
    int k = 0;
    for (int i = 0; i < qMin<int>(M.QDL.iNumOfSen, TARGET_MAX_SEN) && k < MAX_SEN_IN_VLL; ++i)
        if (M.QDL.SEN[size_t(i)].bIsRec)
            rec.Value[k++] = M.QDL.SEN[size_t(i)].iValueDig;
    Graph().PaintSingleValue(rec);
}

bool TProbeGraphPage::Execute(const QString& action)
{
    return ProbeRunHandler(Handler(action));
}

TProbeRun TProbeGraphPage::Handler(const QString& action)
{
    static const std::pair<const char*, void (TProbeGraphPage::*)()> kOwn[] = {
        {"GraphEdit", &TProbeGraphPage::GraphEditExecute},
        {"GraphListUp", &TProbeGraphPage::GraphListUpExecute},
        {"GraphListDown", &TProbeGraphPage::GraphListDownExecute},
        {"GraphInvertColor", &TProbeGraphPage::GraphInvertColorExecute},
        {"GraphLogX", &TProbeGraphPage::GraphLogXExecute}};
    for (const auto& [name, run] : kOwn)
        if (action == QLatin1String(name))
            return [this, run = run] { (this->*run)(); };
    for (const TActionCmd& c : kActionCmds)
        if (action == QLatin1String(c.Action))
            return [this, action, cmd = c.Cmd] {
                Graph().Command(cmd);
                if (cmd == TProbeGraphCmd::AllInOne)
                    M.Actions.SetChecked(action, !M.Actions.Checked(action));
            };
    return {};
}

void TProbeGraphPage::TakeCheckAndSave()
{
    ListBoxGrpClick();
    Save();
}

void TProbeGraphPage::GraphListUpExecute()
{
    GraphicListUp();
    TakeCheckAndSave();
}

void TProbeGraphPage::GraphListDownExecute()
{
    GraphicListDown();
    TakeCheckAndSave();
}

void TProbeGraphPage::GraphEditExecute()
{
    const int k = Model().ItemIndex();
    const QList<TVLGraphElemVLL>& main = M.QDL.GRAPHIC.MainList();
    if (k < 0 || k >= main.size() || !SensorOf(main.at(k).iSensorIdx))
        return;
    DisableGrpHotKeys();
    TVLGraphElemVLL data = main.at(k);
    bool asDefault = false;
    if (M.View().ExecGraphEdit(data, asDefault) == VLPrb::ResultOK) {
        ApplyEdit(k, data, asDefault);
        Save();
    }
    EnableGrpHotKeys();
}

void TProbeGraphPage::GraphInvertColorExecute()
{
    Graph().InvertBG();
    M.IsGraphBlackBG = Graph().IsBlackBG();
    M.Actions.SetChecked(QStringLiteral("GraphInvertColor"), M.IsGraphBlackBG);
    M.SaveToRegistry();
}

void TProbeGraphPage::GraphLogXExecute()
{
    Graph().LogXOnOff();
    M.Enabling->EnableGraphActions(M.EnableInputs());
}

void TProbeGraphPage::DisableGrpHotKeys()
{
    M.View().SetGraphHotKeys(false);
    M.Enabling->DisableGraphActions();
}

void TProbeGraphPage::EnableGrpHotKeys()
{
    IProbeView& v = M.View();
    // Connected, the pages are shown.
    if (!M.IsConnected || !v.TabVisible(TProbeTab::Graph))
        return;
    M.Enabling->EnableGraphActions(M.EnableInputs());
    v.SetGraphHotKeys(true);
}

void TProbeGraphPage::Select(int row)
{
    Model().SetItemIndex(row);
    Graph().SetSenAsActive(row, Model().Checked(row));
}

void TProbeGraphPage::HotKeyPressed(const QString& key)
{
    if (!M.IsGraphView || M.View().ActiveTab() != TProbeTab::Graph)
        return;
    for (const TKeyCmd& c : kKeyCmds)
        if (key == QLatin1String(c.Key)) {
            Graph().Command(c.Cmd);
            return;
        }
    const int k = Model().ItemIndex();
    if (key == QLatin1String("Alt+Up")) {
        GraphListUpExecute();
    } else if (key == QLatin1String("Alt+Down")) {
        GraphListDownExecute();
    } else if (key == QLatin1String("Ctrl+B")) {
        GraphEditExecute();
    } else if (key == QLatin1String("Ctrl+Space")) {
        if (k >= 0) {
            Model().SetChecked(k, !Model().Checked(k));
            ListBoxGrpClick();
        }
    } else if (key == QLatin1String("Ctrl+Down")) {
        if (Model().Count() > 1 && k < Model().Count() - 1)
            Select(k + 1);
    } else if (key == QLatin1String("Ctrl+Up")) {
        if (k > 0)
            Select(k - 1);
    }
}
