#include "ProbeGraphList.h"

#include <QFileInfo>

#include "ProbeGraph.h"
#include "ProbeGraphFile.h"
#include "ProbeGraphListModel.h"
#include "ProbeGraphRules.h"
#include "VLFiles.h"
#include "VLFloatFormat.h"
#include "VLTarget.h"

bool ProbeGraphHasCurveOf(const TVLTarget& target, const QList<TVLGraphElemVLL>& elems)
{
    for (const TVLGraphElemVLL& e : elems)
        if (e.iSensorIdx >= 0 && e.iSensorIdx < qMin<int>(target.iNumOfSen, TARGET_MAX_SEN) &&
            target.SEN[size_t(e.iSensorIdx)].bIsRec)
            return true;
    return false;
}

TProbeGraphList::TProbeGraphList(TVLTarget& target, IProbeGraph& graph, TProbeGraphListModel& list,
                                 const IProbeGraphRules& rules)
    : fTarget(target), fGraph(&graph), fList(list), fRules(rules)
{
}

TSensor* TProbeGraphList::SensorOf(int index) const
{
    if (index < 0 || index >= qMin<int>(fTarget.iNumOfSen, TARGET_MAX_SEN))
        return nullptr;
    return &fTarget.SEN[size_t(index)];
}

TVLGraphElemVLL TProbeGraphList::CompleteElem(int i, quint8 modeID) const
{
    TVLGraphElemVLL e;
    e.iSensorIdx = i;
    const TSensor* s = SensorOf(i);
    if (s && !LoadGraphElemFromRegistry(s->iSensorID, modeID, e, DefaultsKey))
        fRules.DefaultElem(*s, modeID, e);
    e.iModeID = modeID;
    e.iOptions |= GRP_OPT_SHOWN;
    return e;
}

TProbeGraphAxis TProbeGraphList::AxisOf(const TVLGraphElemVLL& e) const
{
    TProbeGraphAxis a;
    a.Sensor = SensorOf(e.iSensorIdx);
    a.Axis = fRules.GetGraphicAxisStr(e.iSensorIdx, a.Sensor, e.iUnitID, e.iModeID);
    a.Hint = fRules.GetGraphicHintStr(e.iSensorIdx, a.Sensor, e.iUnitID, e.iModeID);
    a.DotID = e.iDotID;
    a.LineID = e.iLineID;
    a.Options = e.iOptions;
    a.Color = e.iColor;
    a.UnitID = e.iUnitID;
    a.ModeID = e.iModeID;
    return a;
}

bool TProbeGraphList::HasData() const
{
    return MainDTA && QFileInfo::exists(MainDTA->GetPath()) && MainDTA->IsInitDone() && MainDTA->NumOfRec() > 0;
}

void TProbeGraphList::InitGraphic()
{
    TVLGraphDesktopVLL& g = fTarget.GRAPHIC;
    for (int i = 0; i < qMin<int>(fTarget.iNumOfSen, TARGET_MAX_SEN); ++i)
        for (quint8 mode : fRules.Candidates(fTarget, i))
            if (!fRules.SkipOnInit(fTarget, i, mode))
                g.AddToInitList(CompleteElem(i, mode));
    if (fGraph->AxisCount() == 0 && !g.InitList().isEmpty()) {
        CheckAndCopyList();
        if (!g.MainList().isEmpty()) {
            InitListBoxAndGrp();
            fGraph->Relayout();
        }
    }
    InitGraphicObject();
}

void TProbeGraphList::InitGraphicFromXML(const QList<TVLGraphElemVLL>& elems)
{
    TVLGraphDesktopVLL& g = fTarget.GRAPHIC;
    g.ClearInitList();
    for (const TVLGraphElemVLL& e : elems)
        g.AddToInitList(e);
    if (fGraph->AxisCount() == 0 && !g.InitList().isEmpty()) {
        CheckAndCopyList();
        InitListBoxAndGrp();
        fGraph->Relayout();
    }
    UpdateGraphic();
}

void TProbeGraphList::InitGraphicFromXML(const TXMLItem& root)
{
    InitGraphicFromXML(ProbeGraphElemsOfXml(root));
}

void TProbeGraphList::UpdateGraphic()
{
    TVLGraphDesktopVLL& g = fTarget.GRAPHIC;
    for (int i = 0; i < qMin<int>(fTarget.iNumOfSen, TARGET_MAX_SEN); ++i)
        for (quint8 mode : fRules.Candidates(fTarget, i)) {
            if (mode == 0 || g.FindInMainList(i, mode))
                continue;
            const TVLGraphElemVLL e = CompleteElem(i, mode);
            g.AddToMainList(e);
            AddItemToListBoxAndGrp(e);
        }
    InitGraphicObject();
}

void TProbeGraphList::InitGraphicObject()
{
    if (!HasData() || fGraph->AxisCount() == 0 || fTarget.GRAPHIC.MainList().isEmpty()) {
        fGraph->Lock();
        return;
    }
    if (fGraph->IsInitDone()) {
        InitGraphicAxis();
        fGraph->InitialZoom();
        fGraph->Repaint();
        return;
    }
    fGraph->Init();
    InitGraphicAxis();
    fGraph->Command(TProbeGraphCmd::ZoomAll);
    fGraph->Repaint();
    GraphStarted();
}

void TProbeGraphList::InitGraphicAxis()
{
    if (MainDTA)
        fTarget.FindMinAndMaxValues(MainDTA->GetPath());
    fGraph->InitAxis();
    if (!OnAxisFigures)
        return;
    QStringList lines;
    for (int i = 0; i < fGraph->AxisCount(); ++i) {
        double minRange = 0, maxRange = 0, minValue = 0, maxValue = 0;
        fGraph->AxisFigures(i, minRange, maxRange, minValue, maxValue);
        lines << VL_Format(QStringLiteral("MinRange=%2f MaxRange=%2f MinValue=%2f MaxValue=%2f"), minRange, maxRange,
                           minValue, maxValue);
    }
    OnAxisFigures(lines);
}

void TProbeGraphList::CheckAndCopyList()
{
    TVLGraphDesktopVLL& g = fTarget.GRAPHIC;
    g.ClearMainList();
    for (const TVLGraphElemVLL& e : g.InitList()) {
        const TSensor* s = SensorOf(e.iSensorIdx);
        // A file may hold one curve many times over; the list shows it once.
        if (s && s->bIsRec && !g.FindInMainList(e.iSensorIdx, e.iModeID))
            g.AddToMainList(e);
    }
    g.ClearInitList();
}

void TProbeGraphList::InitListBoxAndGrp()
{
    fList.Clear();
    for (const TVLGraphElemVLL& e : fTarget.GRAPHIC.MainList())
        AddItemToListBoxAndGrp(e);
    if (fList.Count() > 0)
        fList.SetItemIndex(0);
}

void TProbeGraphList::AddItemToListBoxAndGrp(const TVLGraphElemVLL& e)
{
    const TSensor* s = SensorOf(e.iSensorIdx);
    if (!s)
        return;
    fGraph->AddSensor(AxisOf(e), s->READ.PARAM);
    fList.Add(fRules.GetGraphicListStr(e.iSensorIdx, e.iModeID, s), e.iOptions & GRP_OPT_SHOWN);
}

void TProbeGraphList::UpdateGraphicListBoxText()
{
    const QList<TVLGraphElemVLL>& main = fTarget.GRAPHIC.MainList();
    for (int k = 0; k < qMin<int>(fList.Count(), int(main.size())); ++k)
        fList.SetText(k, fRules.GetGraphicListStr(main.at(k).iSensorIdx, main.at(k).iModeID,
                                                  SensorOf(main.at(k).iSensorIdx)));
}

void TProbeGraphList::ClearGraphicList()
{
    TVLGraphDesktopVLL& g = fTarget.GRAPHIC;
    for (int i = int(g.MainList().size()) - 1; i >= 0; --i) {
        g.Delete(i);
        fGraph->RemoveSensor(i);
        fList.Delete(i);
    }
    // Locked, repainted and no longer initialised.
    fGraph->Clear();
    fGraph->Repaint();
}

void TProbeGraphList::ClearGraphic()
{
    fGraph->Clear();
    fTarget.GRAPHIC.ClearMainList();
    fList.Clear();
}

bool TProbeGraphList::GraphicListUp()
{
    QList<TVLGraphElemVLL>& main = fTarget.GRAPHIC.MainList();
    const int k = fList.ItemIndex();
    if (k < 1 || k >= main.size())
        return false;
    fGraph->SetSenAsActive(k, fList.Checked(k));
    fGraph->ListUp();
    fList.Move(k, k - 1);
    main.swapItemsAt(k, k - 1);
    UpdateGraphicListBoxText();
    InitGraphicAxis();
    fList.SetItemIndex(k - 1);
    return true;
}

bool TProbeGraphList::GraphicListDown()
{
    QList<TVLGraphElemVLL>& main = fTarget.GRAPHIC.MainList();
    const int k = fList.ItemIndex();
    if (k < 0 || k >= qMin<int>(fList.Count(), int(main.size())) - 1)
        return false;
    fGraph->SetSenAsActive(k, fList.Checked(k));
    fGraph->ListDown();
    fList.Move(k, k + 1);
    main.swapItemsAt(k, k + 1);
    UpdateGraphicListBoxText();
    InitGraphicAxis();
    fList.SetItemIndex(k + 1);
    return true;
}

void TProbeGraphList::ListBoxGrpClick()
{
    QList<TVLGraphElemVLL>& main = fTarget.GRAPHIC.MainList();
    const int k = fList.ItemIndex();
    if (k < 0 || k >= main.size())
        return;
    const bool checked = fList.Checked(k);
    if (checked)
        main[k].iOptions |= GRP_OPT_SHOWN;
    else
        main[k].iOptions &= ~GRP_OPT_SHOWN;
    fGraph->SetSenAsActive(k, checked);
}

void TProbeGraphList::ApplyEdit(int index, const TVLGraphElemVLL& edited, bool asDefault)
{
    QList<TVLGraphElemVLL>& main = fTarget.GRAPHIC.MainList();
    if (index < 0 || index >= main.size())
        return;
    TVLGraphElemVLL e = edited;
    // The dialog edits the look; the channel stays the element's.
    e.iSensorIdx = main.at(index).iSensorIdx;
    const TSensor* s = SensorOf(e.iSensorIdx);
    if (!s)
        return;
    const bool unitChanged = main.at(index).iUnitID != e.iUnitID;
    main[index] = e;
    fGraph->UpdateSensor(index, AxisOf(e), unitChanged, false, s->READ.PARAM);
    fGraph->Repaint();
    fList.Repaint();
    if (asDefault)
        SaveGraphElemToRegistry(s->iSensorID, e.iModeID, e, DefaultsKey);
}

bool TProbeGraphList::GraphicSaveToXml(TVLXMLParser& parser, const QString& path) const
{
    return ProbeGraphSaveToXml(parser, path, fTarget.GRAPHIC.MainList());
}
