/*
 * Turns the logger's state into settings of the action table, handing lists of action names to one
 * table setter at a time. EnableConnected is the widest path: recording status first, then the
 * settings common to a connected logger, with the graph actions added when their page is active.
 * Some actions are set more than once in such a pass, so the order of the calls decides the
 * outcome. No state is remembered here between calls: an action that a routine does not name is
 * left as an earlier call set it.
 */
#include "TandorV2Enabling.h"

#include <QtMath>

#include "ProbeActionTable.h"
#include "TandorV2Actions.h"
#include "VLDecl_WDLV2.h"
#include "VLPb_WDLV2.h"

namespace TandorV2 {

void TEnabling::TraceIt(const QString& AText) const
{
    // Trace may be left unset; calling an empty std::function would throw std::bad_function_call.
    if (Trace)
        Trace(AText);
}

// ASet chooses the table setter, so the same loop serves SetEnabled, SetVisible and Show. The
// names are read as Latin-1.
void TEnabling::Set(std::initializer_list<const char*> ANames, void (TProbeActionTable::*ASet)(const QString&, bool),
                    bool AOn)
{
    for (const char* n : ANames)
        (fTable.*ASet)(QLatin1String(n), AOn);
}

void TEnabling::DisableAll()
{
    TraceIt(QStringLiteral("Entering DisableAll"));
    Set({"Connect", "RecWrite", "RecPause", "RecErase", "RecRead", "RecStart", "RecControlNew", "WriteTxt",
         "SetLocation", "SetModeTOC", "OptionsEnv", "OptionsVal", "OptionsTab", "OptionsTarget", "OptionsAI",
         "OptionsDI", "LogFileRefresh", "LogFileErase"},
        &TProbeActionTable::SetEnabled, false);
    // Taken out by visibility, not in the list above; the waiting, running and suspended cases of
    // EnableByRecStatus show it again.
    fTable.SetVisible(QStringLiteral("RecControlErase"), false);
    DisableGraphActions();
}

void TEnabling::EnableUnConnected()
{
    TraceIt(QStringLiteral("Entering EnableUnConnected"));
    Set({"RecWrite", "RecPause", "RecErase", "RecRead", "RecStart", "RecControlNew", "RecControlErase", "WriteTxt",
         "SetModeTOC", "SetLocation"},
        &TProbeActionTable::Show, false);
    for (const QString& a : OverviewActions())
        fTable.Show(a, false);
    Set({"LogFileRefresh", "LogFileErase"}, &TProbeActionTable::SetEnabled, false);
    fTable.SetVisible(QStringLiteral("OptionsTab"), false);
    fTable.Show(QStringLiteral("Connect"), true);
    Set({"OptionsEnv", "OptionsVal", "OptionsTab", "OptionsTarget"}, &TProbeActionTable::SetEnabled, true);
    fTable.SetVisible(kMenuRecordName, false);
    fTable.SetVisible(kMenuGraphName, false);
    DisableGraphActions();
}

bool TEnabling::EnableConnected(const TEnableInputs& AIn)
{
    TraceIt(QStringLiteral("Entering EnableConnected"));
    // Leaves before the first change to the table, so what DisableAll switched off stays off while
    // a job runs.
    if (AIn.KeepDisabled)
        return false;
    EnableByRecStatus(AIn.RecStatus, AIn.Flags, AIn);
    fTable.SetEnabled(QStringLiteral("EndProgram"), true);
    Set({"OptionsEnv", "OptionsTarget"}, &TProbeActionTable::SetEnabled, false);
    // Follows EnableByRecStatus, which sets this action by the data flag; the enabled state set
    // here does not depend on that flag.
    fTable.SetEnabled(QStringLiteral("OptionsTab"), true);
    fTable.SetEnabled(QStringLiteral("OptionsAI"), AIn.NumOfAI > 0);
    fTable.SetEnabled(QStringLiteral("OptionsDI"), AIn.NumOfDI > 0);
    for (const QString& a : OverviewActions())
        fTable.Show(a, true);
    Set({"LogFileRefresh", "LogFileErase"}, &TProbeActionTable::SetEnabled, true);
    Set({"SetModeTOC", "SetLocation"}, &TProbeActionTable::Show, true);
    // The top of casing belongs to a probe: on a port without sensors there is none to set.
    fTable.SetEnabled(QStringLiteral("SetModeTOC"), AIn.PortHasSensors);
    // With another page active the graph actions are not touched: after DisableAll they remain
    // disabled until a call with the graph page active.
    if (AIn.GraphPageActive)
        EnableGraphActions(AIn);
    fTable.SetEnabled(QStringLiteral("Connect"), true);
    fTable.SetVisible(kMenuRecordName, true);
    fTable.SetVisible(kMenuGraphName, true);
    return true;
}

void TEnabling::EnableByRecStatus(int AStatus, int AFlags, const TEnableInputs& AIn)
{
    TraceIt(QStringLiteral("Entering EnableRecStatus [Status=%1 Flags=%2]")
                .arg(QString::number(AStatus, 16), QString::number(AFlags, 16)));
    const QString erase = QStringLiteral("RecErase");
    const QString eraseCaption = QStringLiteral("&Löschen");
    // hide goes through SetVisible alone, while show uses the table's Show; the two are not mirror
    // images.
    auto hide = [&](std::initializer_list<const char*> n) { Set(n, &TProbeActionTable::SetVisible, false); };
    auto show = [&](std::initializer_list<const char*> n) { Set(n, &TProbeActionTable::Show, true); };
    switch (AStatus) {
    case WDDB_REC_PROGRAMMED:
    case WDDB_REC_CONTROLLED:
        hide({"RecPause", "RecStart", "RecControlNew", "RecControlErase", "WriteTxt"});
        show({"RecWrite", "RecErase"});
        fTable.SetCaption(erase, eraseCaption);
        break;
    case WDDB_REC_WAITING:
        hide({"RecWrite", "RecPause", "RecStart"});
        show({"RecControlNew", "RecControlErase", "RecErase", "WriteTxt"});
        fTable.SetCaption(erase, eraseCaption);
        break;
    case WDDB_REC_RUNNING:
        hide({"RecWrite", "RecStart"});
        show({"RecPause", "RecControlNew", "RecControlErase", "WriteTxt"});
        break;
    // RecStart needs a valid program index: with NumOfCtrl 3, ActiveCtrl 0 to 2 passes, while 3,
    // 255 and -1 do not.
    case WDDB_REC_SUSPENDED:
        hide({"RecWrite", "RecPause"});
        show({"RecControlNew", "RecControlErase", "RecErase", "WriteTxt"});
        // An active program is one of those the logger holds (255 and below 0: none).
        fTable.Show(QStringLiteral("RecStart"), AIn.NumOfCtrl > 0 && AIn.ActiveCtrl >= 0 && AIn.ActiveCtrl != 255 &&
                                                     AIn.ActiveCtrl < AIn.NumOfCtrl);
        fTable.SetCaption(erase, eraseCaption);
        break;
    case WDDB_REC_DONE:
        hide({"RecWrite", "RecStart", "RecControlNew", "RecControlErase"});
        fTable.Show(QStringLiteral("RecPause"), false);
        show({"RecErase", "WriteTxt"});
        fTable.SetCaption(erase, eraseCaption);
        break;
    // Any other status offers writing and a reset, and leaves the remaining recording actions as
    // they were. The cases above that show RecErase set its caption back, so "&Reset" does not
    // linger.
    default:
        show({"RecWrite", "RecErase"});
        fTable.SetCaption(erase, QStringLiteral("&Reset"));
        break;
    }
    // WDBB_FLAG_DATA is a bit number, not a mask, hence the shift before the test.
    const bool data = (AFlags >> WDBB_FLAG_DATA) & 1;
    fTable.Show(QStringLiteral("RecRead"), data);
    fTable.Show(QStringLiteral("OptionsTab"), data);
    // Must stay after the switch: it overrides the status rules, so the service view gets RecErase
    // in every status, with the delete caption even where the default case chose "&Reset".
    if (AIn.IsAdmin) {
        fTable.Show(erase, true);
        fTable.SetCaption(erase, eraseCaption);
    }
}

void TEnabling::EnableGraphActions(const TEnableInputs& AIn)
{
    TraceIt(QStringLiteral("Entering EnableGraphActions"));
    // Starting from all off means that the return below, taken without main data, leaves no graph
    // action of the list enabled.
    DisableGraphActions();
    if (!AIn.MainDataReady)
        return;
    Set({"GraphAllInOne", "GraphZoomOutX", "GraphZoomInX", "GraphZoomAllY", "GraphZoomOutY", "GraphZoomInY",
         "GraphScrollHomeY", "GraphScrollEndY", "GraphEdit", "GraphSave", "GraphScan", "GraphListUp", "GraphListDown",
         "GraphInvertColor", "GraphLogX"},
        &TProbeActionTable::SetEnabled, true);
    // Deleting needs at least one entry in the list, adding needs room below the maximum; at
    // exactly the maximum GraphNew is off.
    fTable.SetEnabled(QStringLiteral("GraphDelete"), AIn.GraphListCount > 0);
    fTable.SetEnabled(QStringLiteral("GraphNew"), AIn.GraphListCount < WDL_GRAPHIC_MAX_ELEMS);
    fTable.SetChecked(QStringLiteral("GraphLogX"), AIn.LogX);
    // These are off on a logarithmic time axis; GraphZoomInX and GraphZoomOutX, enabled above,
    // stay usable there.
    Set({"GraphZoomAllX", "GraphZoomAll", "GraphScrollHomeX", "GraphScrollEndX", "GraphZoomLast"},
        &TProbeActionTable::SetEnabled, !AIn.LogX);
}

void TEnabling::DisableGraphActions()
{
    for (const QString& a : GraphActions())
        fTable.SetEnabled(a, false);
}

int GetBatteryStatusVLP10(const TPbWDL& ATarget)
{
    // Linear scale: a battery value of 26 comes out just below 0 and gives 0, 63 comes out just
    // below 50 and is rounded to 50.
    const double x = ATarget.Battery * 1.35135 - 35.135135;
    if (x <= 0)
        return 0;
    // The top is snapped to full: a value of 98 gives about 97.3 and returns 100, while 97 gives
    // about 95.9 and returns 96.
    if (x >= 97)
        return 100;
    return qRound(x);
}

}  // namespace TandorV2
