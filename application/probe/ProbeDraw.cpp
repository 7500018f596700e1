/*
 * Draws the device panel, the pages and the tables by computing plain view data from the device
 * model and handing it to the window. The free functions do the computing, M supplies the model,
 * files and options, and the overridable routines let a derived program replace its own parts.
 * Several routines do nothing without a connection. The report and the table first decide whether
 * their tab is visible, then fill their model only from recording status 4 on.
 */
#include "ProbeDraw.h"

#include <QFileInfo>

#include "ProbeAlarmPage.h"
#include "ProbeGraphPage.h"
#include "ProbeMain.h"
#include "ProbePages.h"
#include "ProbePanel.h"
#include "ProbeStatusText.h"
#include "ProbeValues.h"

void TProbeDraw::DrawConnectedDevice()
{
    if (!M.IsConnected)
        return;
    M.View().DrawPanel(ProbeDrawConnectedDevice(M.QDL, M.Env.iColorGroup));
}

// Has no connection check, unlike DrawConnectedDevice, so the panel can also be emptied once the
// device is gone.
void TProbeDraw::ClearConnectedDevice()
{
    M.View().ClearPanel();
}

void TProbeDraw::DrawValue()
{
    if (!M.IsConnected)
        return;
    M.View().DrawPanelValues(ProbeDrawValue(M.QDL, M.Battery(), CorrectsInclination()));
}

void TProbeDraw::DrawWater()
{
    if (!M.IsConnected)
        return;
    // Asks the same inclination hook as DrawValue, so the picture and the values are corrected
    // alike.
    const TProbeWaterView w = ProbeDrawWater(M.QDL, M.PrsExist, M.PrsSensor, CorrectsInclination());
    M.View().ShowPanel(TProbePanelId::Water, w.Visible);
    M.View().DrawWell(w);
}

void TProbeDraw::DrawStatus()
{
    if (!M.IsConnected)
        return;
    M.View().DrawPanelLabels(ProbeDrawStatusLabels(M.QDL, QFileInfo::exists(M.Files.MainDTA.GetPath())));
    // StatusPage is virtual: a derived program's own page labels are drawn from here without
    // overriding DrawStatus.
    M.View().DrawPageControls(StatusPage());
}

TProbePageCtrls TProbeDraw::StatusPage() const
{
    return ProbeDrawStatusPage(M.QDL, M.IsAdmin());
}

TProbePageCtrls TProbeDraw::HiddenStatusPage() const
{
    return ProbeHideStatusPage();
}

void TProbeDraw::HideStatus()
{
    if (!M.IsConnected)
        return;
    M.View().HidePanelStatus();
    M.View().DrawPageControls(HiddenStatusPage());
}

void TProbeDraw::DrawDataInfo()
{
    M.View().DrawPageControls(ProbeDrawDataInfo(M.QDL));
}

void TProbeDraw::DrawControl()
{
    M.View().DrawPageControls(ProbeDrawControl(M.QDL));
}

void TProbeDraw::DrawLocation()
{
    M.View().DrawPageControls(ProbeDrawLocation(M.QDL));
}

void TProbeDraw::DrawAlarm()
{
    if (!M.IsConnected)
        return;
    IProbeView& v = M.View();
    // The two lookups let the computation ask the window for its controls and the action table for
    // its actions. The threshold is passed as visible for every device except a Korvan.
    ShowAlarm(ProbeDrawAlarm(
        M.QDL, M.ValueOptions, M.PrsSensor, !M.QDL.IsKorvan(), [&v](const QString& n) { return v.HasPageControl(n); },
        [this](const QString& n) { return M.Actions.Has(n); }));
}

void TProbeDraw::ShowAlarm(const TProbeAlarmView& a)
{
    IProbeView& v = M.View();
    v.ShowPanel(TProbePanelId::AlarmStatus, a.AlarmBar);
    v.DrawPageControls(a.Controls);
    for (const auto& [name, on] : a.Actions)
        M.Actions.SetEnabled(name, on);
    // Without a pressure channel's threshold the picture is not touched, so this routine does not
    // clear an earlier one.
    if (a.HasThreshold)
        v.DrawThreshold(a.Threshold);
}

void TProbeDraw::ClearGraphic()
{
    M.GraphPage().ClearGraphic();
}

void TProbeDraw::ClearGraphicList()
{
    M.GraphPage().ClearGraphicList();
}

void TProbeDraw::PaintSingleValue()
{
    M.GraphPage().PaintSingleValue();
}

void TProbeDraw::DrawGraphic(bool update)
{
    M.GraphPage().DrawGraphic(update);
}

void TProbeDraw::DrawReport()
{
    if (!M.IsConnected)
        return;
    TVLFileLOG& log = M.Files.MainLOG;
    if (!log.IsInitDone() || !QFileInfo::exists(log.GetPath())) {
        M.View().SetTabVisible(TProbeTab::Report, false);
        return;
    }
    M.View().SetTabVisible(TProbeTab::Report, true);
    // Below status 4 the tab stays visible, but the model is not refilled and the window is told
    // false.
    const bool shown = M.QDL.STATUS.iRecStatus >= 4;
    if (shown) {
        M.ReportModel.IsAdmin = M.IsAdmin();
        M.ReportModel.TimeAsUTC = false;
        M.ReportModel.Init();
        M.ReportModel.DrawValuesFromFile();
    }
    M.View().ReportChanged(shown);
}

void TProbeDraw::DrawTable(bool rebuild)
{
    TVLGridDTAModel& m = M.TableModel;
    if (!M.Files.MainDataReady()) {
        M.View().SetTabVisible(TProbeTab::Table, false);
        return;
    }
    M.View().SetTabVisible(TProbeTab::Table, true);
    if (M.QDL.STATUS.iRecStatus < 4) {
        M.View().TableChanged(false);
        return;
    }
    m.IsAdmin = M.IsAdmin();
    m.TOCSection = M.OptXml.iTOCSection == 1;
    m.TimeAsUTC = false;
    // The short path needs a table built before: with rebuild false but bIsTableDone still false,
    // the full build below runs all the same.
    if (!rebuild && M.bIsTableDone) {
        m.Init();
        m.UpdatePadListOUTPUTandPARAM();
        m.Repaint();
        M.View().TableChanged(true);
        return;
    }
    m.Clear();
    M.TableOptions.OptionsToPad(M.IsAdmin(), m);
    // Counts recorded channels only, while i is the channel's place in the device. With channels 0
    // and 2 recorded and 1 not, the columns get the pairs 0/0 and 2/1.
    int rec = 0;
    for (int i = 0; i < qMin<int>(M.QDL.iNumOfSen, TARGET_MAX_SEN); ++i) {
        TSensor& s = M.QDL.SEN[size_t(i)];
        if (!s.bIsRec)
            continue;
        // An administrator gets an extra column in front of the channel's ordinary one; both carry
        // the same pair of indices, so rec advances once per channel.
        if (M.IsAdmin())
            m.AddColumn(std::make_unique<TVLPadListItem>(PAD_DTA_SENDIG, 0, 0, 4, 0, 0, QString(), qint16(i), qint16(rec),
                                                         &s, nullptr));
        m.AddColumn(std::make_unique<TVLPadListItem>(PAD_DTA_SEN, s.READ.OUTPUT.iUnitID, s.READ.OUTPUT.iModeID,
                                                     s.READ.OUTPUT.iLen, s.READ.OUTPUT.iPrec, 0, QString(), qint16(i),
                                                     qint16(rec), &s, &s.READ.PARAM));
        ++rec;
    }
    // The last two columns belong to no channel, hence -1 for both indices and no pointers.
    m.AddColumn(std::make_unique<TVLPadListItem>(PAD_DTA_USER, 0, 0, 0, 0, 0, QString(), -1, -1, nullptr, nullptr));
    m.AddColumn(std::make_unique<TVLPadListItem>(PAD_DTA_LOG, 0, 0, 0, 0, 0, QString(), -1, -1, nullptr, nullptr));
    m.Init();
    // Lets the next call with rebuild false keep these columns.
    M.bIsTableDone = true;
    m.Repaint();
    M.View().TableChanged(true);
}

void TProbeDraw::SetTabModeMenu()
{
    TProbeActionTable& a = M.Actions;
    // All four go off first, because the steps below only switch on and return at the first
    // condition that fails.
    for (const char* n : {"TableSelectPuS", "TableSelectROK", "TableSelectGOK", "TableSelectNN"})
        a.SetEnabled(QLatin1String(n), false);
    const TVLTarget& t = M.QDL;
    if (!t.ExistPrsSensor())
        return;
    a.SetEnabled(QStringLiteral("TableSelectPuS"), true);
    // The range check must stand before the access to SEN.
    const int p = t.GetPrsSensor();
    if (p < 0 || p >= TARGET_MAX_SEN || !t.SEN[size_t(p)].IsCalcDefined())
        return;
    a.SetEnabled(QStringLiteral("TableSelectROK"), true);
    // ROK is the precondition of both remaining modes: with GOK defined but ROK not, only
    // TableSelectPuS and TableSelectROK are enabled.
    if (!t.IsROKDefined())
        return;
    a.SetEnabled(QStringLiteral("TableSelectNN"), true);
    if (t.IsGOKDefined())
        a.SetEnabled(QStringLiteral("TableSelectGOK"), true);
}
