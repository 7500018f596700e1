#include "KestroDraw.h"

#include <QFileInfo>

#include "KestroPages.h"
#include "KestroPanel.h"
#include "ProbeMain.h"
#include "ProbeStatusText.h"
#include "ProbeValues.h"

namespace {

// The first channel that is not a pressure channel; -1 when there is none.
int otherChannel(const TVLTarget& t)
{
    for (int i = 0; i < qMin<int>(t.iNumOfSen, TARGET_MAX_SEN); ++i)
        if (!t.SEN[size_t(i)].IsPrsSensor())
            return i;
    return -1;
}

}  // namespace

void TKestroDraw::DrawConnectedDevice()
{
    if (!M.IsConnected)
        return;
    M.View().DrawPanel(KestroDrawProbe(M.QDL, M.Env.iColorGroup));
    M.View().DrawPageControls({PageShow(QStringLiteral("GroupMP"), false),
                               PageShow(QStringLiteral("GroupValue"), otherChannel(M.QDL) >= 0)});
}

void TKestroDraw::DrawValue()
{
    if (!M.IsConnected)
        return;
    const TProbeValueView v = ProbeDrawValue(M.QDL, M.Battery(), false);
    M.View().DrawPanelValues(v);
    const int i = otherChannel(M.QDL);
    if (i < 0)
        return;
    const TPanelText* value = v.Value(QStringLiteral("PROBE_VAL_%1_SEN_0").arg(i));
    const QString unit = size_t(i) < v.Units.size() ? v.Units[size_t(i)].Text : QString();
    if (value)
        M.View().DrawPageControls({PageText(QLatin1String(VLKestro::ValueLabel), value->Text + u' ' + unit)});
}

void TKestroDraw::DrawWater()
{
    if (!M.IsConnected)
        return;
    const TProbeWaterView w = ProbeDrawWater(M.QDL, M.PrsExist, M.PrsSensor, false);
    M.View().ShowPanel(TProbePanelId::Water, w.Visible);
    M.View().DrawWell(w);
}

void TKestroDraw::DrawStatus()
{
    if (!M.IsConnected)
        return;
    M.View().DrawPanelLabels(ProbeDrawStatusLabels(M.QDL, QFileInfo::exists(M.Files.MainDTA.GetPath())));
    M.View().DrawPageControls(KestroDrawStatusPage(M.QDL, M.IsAdmin()));
}

void TKestroDraw::HideStatus()
{
    if (!M.IsConnected)
        return;
    M.View().HidePanelStatus();
    M.View().DrawPageControls(KestroHideStatusPage());
}

void TKestroDraw::DrawDataInfo()
{
    if (M.IsConnected)
        M.View().DrawPageControls(KestroDrawDataInfo(M.QDL));
}

void TKestroDraw::DrawControl()
{
    if (M.IsConnected)
        M.View().DrawPageControls(KestroDrawControl(M.QDL, M.IsAdmin()));
}

void TKestroDraw::DrawLocation()
{
    if (M.IsConnected)
        M.View().DrawPageControls(KestroDrawLocation(M.QDL));
}
