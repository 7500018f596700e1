/*
 * Draws the connected probe's panel, values and pages by having the page functions build them as
 * data from M.QDL and handing the result to M.View(). The overridden Draw methods do nothing while
 * no probe is connected.
 */
#include "KestroDraw.h"

#include "KestroAddOn.h"
#include "KestroAlarmPage.h"
#include "KestroPages.h"
#include "KestroPanel.h"
#include "ProbeMain.h"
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
    // GroupMP stays hidden for this probe, and the value group appears only if there is a channel
    // to fill it.
    M.View().DrawPageControls({PageShow(QStringLiteral("GroupMP"), false),
                               PageShow(QStringLiteral("GroupValue"), otherChannel(M.QDL) >= 0)});
    if (M.IsAdmin())
        M.View().DrawPageControls(KestroDrawAdminLimits(M.QDL));
}

void TKestroDraw::DrawValue()
{
    if (!M.IsConnected)
        return;
    const TProbeValueView v = ProbeDrawValue(M.QDL, M.Battery(), CorrectsInclination());
    M.View().DrawPanelValues(v);
    const int i = otherChannel(M.QDL);
    if (i < 0)
        return;
    // The label reuses the text made for the panel, so both show the same number; for channel 1
    // that is the entry PROBE_VAL_1_SEN_0.
    const TPanelText* value = v.Value(QStringLiteral("PROBE_VAL_%1_SEN_0").arg(i));
    // A channel without an entry in Units gets an empty unit instead of a read past the end.
    const QString unit = size_t(i) < v.Units.size() ? v.Units[size_t(i)].Text : QString();
    if (value)
        M.View().DrawPageControls({PageText(QLatin1String(VLKestro::ValueLabel), value->Text + u' ' + unit)});
}

TProbePageCtrls TKestroDraw::StatusPage() const
{
    return KestroDrawStatusPage(M.QDL, M.IsAdmin());
}

TProbePageCtrls TKestroDraw::HiddenStatusPage() const
{
    return KestroHideStatusPage();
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

void TKestroDraw::DrawAlarm()
{
    if (!M.IsConnected)
        return;
    // The unchecked cast holds only as long as M.AddOn() is a TKestroAddOn; it supplies the
    // temperature channel found at connect.
    const auto& addOn = static_cast<const TKestroAddOn&>(M.AddOn());
    ShowAlarm(KestroDrawAlarm(M.QDL, M.PrsExist, M.PrsSensor, addOn.TmpExist, addOn.TmpSensor));
}
