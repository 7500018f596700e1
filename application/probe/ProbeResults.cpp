/*
 * Receives the end of the device actions and brings the program's state, pages, log and job queue
 * into line with it. Wire ties the callbacks to the methods here. A successful query sets up the
 * pages and files for the device, may start a read-out and then begins the polling; a finished
 * poll queues the next one and its partial results redraw what changed. Command and programming
 * results are logged or shown in a box. Handlers that go on with the connection signal the queue
 * through Exec, otherwise the next job would stay waiting.
 */
#include "ProbeResults.h"

#include <QFileInfo>

#include "ProbeDecl.h"
#include "ProbeDraw.h"
#include "ProbeJobs.h"
#include "ProbeMain.h"
#include "ProbeReadJob.h"
#include "ProbeReadRules.h"
#include "VLActionPBBReply.h"
#include "VLDateFormat.h"
#include "VLFloatFormat.h"
#include "VLGetPBB.h"
#include "VLMessageBox.h"
#include "VLString.h"
#include "VLTime.h"
#include "VLValue.h"

using namespace VLExecPBB;

namespace {

constexpr QRgb GREEN_PANEL = 0x00FF00;

// Jobs whose success needs no more than a log line; CmdPBResult searches this list in its default
// branch.
const std::pair<int, const char*> kDoneTexts[] = {{DO_REC_SUSPEND, "Recording suspended."},
                                                  {DO_ALARM_ON, "Alarmfunktion aktiviert"},
                                                  {DO_ALARM_OFF, "Alarmfunktion deaktiviert"},
                                                  {DO_ALARM_RESET, "Alarmfunktion zurück gesetzt"},
                                                  {DO_ALARM_PRESET, "Einstellungen Alarmausgang wurden geändert"}};

QString stampOf(quint32 limn)
{
    return FormatDateTime(QStringLiteral("dd.mm.yy-hh:mm:ss"), TIME_GetWin32Time(limn));
}

void errorBox(const QString& text)
{
    VLMessageDlg(text, mtError, {mbOK}, 0);
}

}  // namespace

void TProbeResults::Wire()
{
    // Builds a callback that drops the action's arguments and calls the given member. It holds
    // this pointer, so the object has to exist for as long as the actions can report.
    auto ok = [this](void (TProbeResults::*f)()) { return [this, f](TVLAction*, int, int) { (this->*f)(); }; };
    M.QueryPB.OnActionOK = ok(&TProbeResults::QueryPBActionOK);
    M.QueryPB.OnActionError = ok(&TProbeResults::QueryPBActionError);
    M.ValuePB.OnActionOK = ok(&TProbeResults::ValuePBActionOK);
    M.ValuePB.OnActionError = ok(&TProbeResults::ValuePBActionError);
    M.ValuePB.OnValue = ok(&TProbeResults::ValuePBValue);
    M.ValuePB.OnStatus = ok(&TProbeResults::ValuePBStatus);
    M.ValuePB.OnDataInfo = ok(&TProbeResults::ValuePBDataInfo);
    M.ValuePB.OnCtrlChanged = ok(&TProbeResults::ValuePBCtrlChanged);
    M.ValuePB.OnDevChanged = ok(&TProbeResults::ValuePBDevChanged);
    M.CmdPB.OnActionOK = ok(&TProbeResults::CmdPBActionOK);
    M.CmdPB.OnActionError = ok(&TProbeResults::CmdPBActionError);
    M.RecordPB.OnActionOK = ok(&TProbeResults::RecordPBActionOK);
    M.RecordPB.OnActionError = ok(&TProbeResults::RecordPBActionError);
    M.ControlPB.OnActionOK = ok(&TProbeResults::ControlPBActionOK);
    M.ControlPB.OnActionError = ok(&TProbeResults::ControlPBActionError);
    M.ReadSenOptPB.OnActionOK = ok(&TProbeResults::ReadSenOptPBActionOK);
    M.ReadSenOptPB.OnActionError = ok(&TProbeResults::ReadSenOptPBActionError);
    M.WriteSenOptPB.OnActionOK = ok(&TProbeResults::WriteSenOptPBActionOK);
    M.WriteSenOptPB.OnActionError = ok(&TProbeResults::WriteSenOptPBActionError);
    M.WriteAlarmPB.OnActionOK = ok(&TProbeResults::WriteAlarmPBActionOK);
    M.WriteAlarmPB.OnActionError = ok(&TProbeResults::WriteAlarmPBActionError);
    M.ReadAlarmPB.OnActionOK = ok(&TProbeResults::ReadAlarmPBActionOK);
    M.ReadAlarmPB.OnActionError = ok(&TProbeResults::ReadAlarmPBActionError);
    // The delay and the wake-up only release the queue, however they end.
    for (TVLAction* a : {static_cast<TVLAction*>(&M.DelayPB), static_cast<TVLAction*>(&M.WakeUpPB)}) {
        a->OnActionOK = [this](TVLAction*, int, int) { M.Exec.SignalOK(); };
        a->OnActionError = [this](TVLAction*, int, int) { M.Exec.SignalOK(); };
    }
    // A reset is only traced; unlike the OK and error callbacks above, it does not signal the
    // queue.
    for (TVLAction* a : M.Link.Group().Actions())
        a->OnActionReset = [this](TVLAction* s, int, int) { M.TraceIt(1, svERROR, s->Name + QStringLiteral(" RESET")); };
}

// ---------------------------------------------------------------------- connect query

void TProbeResults::TakeChannelModes()
{
    TVLTarget& t = M.QDL;
    for (int i = 0; i < qMin<int>(t.iNumOfSen, TARGET_MAX_SEN); ++i) {
        // A reference into the remembered modes: when the device cannot show a stored mode, the
        // fallback to 0 below also overwrites what was remembered for this channel.
        quint8& mode = M.ModeIDSen[size_t(i)];
        const bool can = (mode == 0) || (mode == 1 && t.CanDoREL(i)) || (mode == 2 && t.CanDoROK(i)) ||
                         (mode == 3 && t.CanDoGOK(i)) || (mode == 4 && t.CanDoNN(i));
        // Stored modes from 5 on are none a channel can show either.
        if (!can)
            mode = 0;
        TSensor& s = t.SEN[size_t(i)];
        s.READ.OUTPUT.iModeID = mode;
        int unit = 0, comma = 0;
        // The unit and decimals from the program's options apply only to a channel with the
        // default alias, and only when ForKind has an entry for its kind of sensor; other channels
        // keep what they have.
        if (s.READ.ALIAS.bIsDefault && M.ValueOptions.ForKind(s.iSensorID, unit, comma)) {
            s.READ.OUTPUT.iUnitID = quint8(unit);
            s.READ.OUTPUT.iPrec = quint8(comma);
        }
        M.Actions.SetEnabled(QStringLiteral("ChangeMode%1").arg(i), s.IsCalcDefined());
    }
}

void TProbeResults::QueryPBActionOK()
{
    IProbeView& v = M.View();
    TVLTarget& t = M.QDL;
    v.ShowPanel(TProbePanelId::Attention, false);
    v.ShowPanel(TProbePanelId::LowBatt, false);
    v.ShowPanel(TProbePanelId::AlarmStatus, false);
    M.fActionPending = false;
    v.SetBusyCursor(false);
    v.ShowPanel(TProbePanelId::Intro, false);
    M.ShowStatusBarText(QString());

    // The state of an earlier connection is replaced before anything is drawn. The old status and
    // the old pressure value get markers no ordinary reading matches, so the first status report
    // enables the actions and the first value draws the water level.
    M.IsConnected = true;
    M.KeepDisabled = false;
    M.IsGraphView = false;
    M.bIsTableDone = false;
    M.RecStatusOld = 255;
    M.PrsExist = t.ExistPrsSensor();
    M.PrsSensor = t.GetPrsSensor();
    M.PrsValueOld = VLPrb::NoValueDigits;

    const int status = t.STATUS.iRecStatus;
    v.ShowPanel(TProbePanelId::Pages, true);
    v.SetActiveTab(TProbeTab::Probe);
    // These tabs are hidden first and shown again one by one as the status allows, so no tab of a
    // previously connected device stays visible.
    for (TProbeTab tab : {TProbeTab::Graph, TProbeTab::Report, TProbeTab::Recording, TProbeTab::Alarm,
                          TProbeTab::Location, TProbeTab::Table})
        v.SetTabVisible(tab, false);
    if (status >= 2)
        v.SetTabVisible(TProbeTab::Location, true);
    const bool korvan = t.IsKorvan();
    v.SetTabCaption(TProbeTab::Probe, korvan ? QStringLiteral("&KDL") : QStringLiteral("So&nde"));
    for (TProbePanelId p : {TProbePanelId::Water, TProbePanelId::ThresholdView, TProbePanelId::MPData})
        v.ShowPanel(p, !korvan);
    M.Actions.SetVisible(QStringLiteral("OptionsVal"), !korvan);

    // Reset comes before the status test, so a device below status 2 does not go on with the main
    // files of the one before it.
    M.Files.ResetMain();
    if (status >= 2) {
        M.Files.InitMainFiles(t, M.PrjPath(), M.Env.sPathData);
        // The recording's own options win when they have been saved before; otherwise the
        // program-wide default is taken over and saved, so the next connection finds a file.
        if (QFileInfo::exists(M.Files.RootPathOPT)) {
            M.OptXml.ReadFromXML(M.XML, M.Files.RootPathOPT);
        } else {
            M.OptXml.iTOCSection = M.OptEnv.bTOCSection ? 1 : 0;
            M.OptXml.SaveToXml(M.XML, M.Files.RootPathOPT);
        }
        M.Actions.SetChecked(QStringLiteral("OptionsTOCSection"), M.OptXml.iTOCSection == 1);
        if (!korvan)
            M.Files.TOCSectionList.Init();
    }

    M.Draw().ClearConnectedDevice();
    M.Draw().ClearGraphic();
    M.Draw().DrawConnectedDevice();
    M.Draw().DrawStatus();
    M.Draw().DrawLocation();
    M.Draw().DrawControl();
    if (status >= 2)
        v.SetTabVisible(TProbeTab::Recording, true);
    if (status >= 4) {
        M.Draw().DrawDataInfo();
        if (t.UseAlarmOption()) {
            v.SetTabVisible(TProbeTab::Alarm, true);
            M.Draw().DrawAlarm();
        }
    }
    if (M.IsAdmin()) {
        v.SetTabVisible(TProbeTab::Admin, true);
        v.SetAdminPage(M.Variant().AdminVersionText(t),
                       QStringLiteral("%1 KB").arg(t.MAIN.iMemSize >> 10),
                       t.UseAlarmOption() ? QStringLiteral("freigeschaltet") : QStringLiteral("keine"));
    } else {
        v.SetTabVisible(TProbeTab::Admin, false);
    }
    // Has to come before ConvertSensorPARAMToOUTPUT further down, so that mode, unit and decimals
    // are in place when the values are converted.
    TakeChannelModes();
    M.AddOn().Connected();
    // The query job is finished here; the queue is released before a read-out on contact can be
    // started below.
    M.Exec.SignalOK();

    if (status >= 4) {
        // Cleared first, so that a direct read of an earlier contact does not make a later read
        // action skip its range dialog.
        M.IsReadDirect = false;
        TProbeReadOnContact rule;
        rule.RecStatus = status;
        rule.AutoRead = M.OptEnv.bAutoRead;
        rule.FirstContact = M.IsFirstContact;
        rule.Flags = t.STATUS.iFlags;
        rule.MainReady = M.Files.MainDataReady();
        rule.MainLast = M.Files.MainDTA.Last();
        rule.DeviceLast = t.Time.iLast;
        // The add-on can force the read-out even when the rule says no, for example when automatic
        // reading is switched off or this is not the first contact.
        if (M.AddOn().ForcesReadOnContact() || ProbeReadsOnContact(rule)) {
            M.IsReadDirect = true;
            M.ShowStatusBarText(QStringLiteral("Aufgezeichnete Daten werden gelesen, bitte warten .."));
            // Cleared before the read starts, so that another query finding it cleared does not
            // read again by the rule.
            M.IsFirstContact = false;
            M.Actions.Show(QStringLiteral("RecRead"), true);
            M.RecReadExecute();
        }
    }

    M.TableModel.TOCSection = M.OptXml.iTOCSection == 1;
    // The section list comes from the main log, so it is loaded only if that file exists, and
    // before the report, table and graph are drawn.
    if (M.OptXml.iTOCSection == 1 && QFileInfo::exists(M.Files.MainLOG.GetPath()))
        M.Files.TOCSectionList.ReadFromFile(32);
    t.ConvertSensorPARAMToOUTPUT();
    M.Draw().DrawReport();
    M.Draw().SetTabModeMenu();
    M.Draw().DrawTable(true);
    M.Draw().ClearGraphicList();
    M.Draw().ClearGraphic();
    M.Draw().DrawGraphic(true);
    M.ShowInfoPanels(M.IsShowInfo);
    M.EnableConnected();

    M.Actions.SetImageIndex(QStringLiteral("Connect"), 76);
    M.Actions.SetCaption(QStringLiteral("Connect"), QStringLiteral("&Verbindung beenden"));
    M.Actions.SetHint(QStringLiteral("Connect"), QStringLiteral("Verbindung zur Sonde beenden"));
    M.ValuePB.SerialID = t.MAIN.iSerialID;
    M.LogIt(svINFO, M.Variant().ConnectedText(t, M.Battery()));
    TraceQueryOK();
    // The interval for background reading starts at the device's clock, not the computer's. With a
    // contact at 1000 and an interval of 60, the first background read is due from 1061 on.
    M.LastAutoRead = qint32(t.Time.iActual);
    // Queued last, when the pages and files that the poll results draw on have been set up.
    M.QueueAfterContact();
}

void TProbeResults::QueryPBActionError()
{
    IProbeView& v = M.View();
    v.ShowPanel(TProbePanelId::Attention, false);
    v.ShowPanel(TProbePanelId::LowBatt, false);
    v.ShowPanel(TProbePanelId::AlarmStatus, false);
    M.fActionPending = false;
    v.SetBusyCursor(false);
    v.ShowPanel(TProbePanelId::Intro, false);
    // Read before ConnectOFF, so that the disconnect cannot change the answer that selects the
    // message below.
    const bool notRequested = M.QueryPB.IsNotRequested;
    M.ConnectOFF();
    if (notRequested) {
        M.LogIt(svERROR, QStringLiteral("Detected probe type is not supported by this program"));
        errorBox(QStringLiteral("Das angeschlossene Gerät wird von dieser\r\nSoftware nicht unterstützt."));
    } else {
        M.LogIt(svERROR, QStringLiteral("Unable to connect probe at port ") + M.PortName());
        errorBox(QStringLiteral("Es konnte keine Verbindung hergestellt werden\r\n"
                                "oder die Sonde wurde nicht gefunden.\r\n"
                                "Bitte überprüfen Sie die angeschlossene Sonde,\r\n"
                                "und die Steckverbindungen. Achten Sie darauf,\r\n"
                                "dass die richtige Schnittstelle eingestellt ist.\r\n"
                                "Wenn die Sonde über einen Datenbus angeschlossen\r\n"
                                "ist, so überprüfen Sie bitte den ausgewählten\r\n"
                                "Typ und die Seriennummer."));
    }
    M.ShowIndicator(false);
}

void TProbeResults::TraceQueryOK()
{
    const TVLTarget& t = M.QDL;
    // The main facts are traced at level 3 and the raw status bits at level 5, so the bits can be
    // left out of an ordinary trace.
    M.TraceIt(3, svINFO,
              QStringLiteral("Version=%1 Status=%2").arg(t.MAIN.iVersion).arg(STR_RecStatus(t.STATUS.iRecStatus)));
    M.TraceIt(5, svINFO, QStringLiteral("iRecStatus=%1 ErrStatus=%2 SenStatus=%3")
                             .arg(STR_UInt32ToBin(t.STATUS.iRecStatus, 8), STR_UInt32ToBin(t.STATUS.iErrStatus, 8),
                                  STR_UInt32ToBin(t.STATUS.iSenStatus, 8)));
    M.TraceIt(5, svINFO, QStringLiteral("Flags=%1 RecNo=%2 AccNo=%3")
                             .arg(STR_UInt32ToBin(t.STATUS.iFlags, 8))
                             .arg(t.READ.iRecCount)
                             .arg(t.READ.iAccCount));
    M.TraceIt(3, svINFO, QStringLiteral("Sensors=%1").arg(t.iNumOfSen));
    for (int i = 0; i < qMin<int>(t.iNumOfSen, TARGET_MAX_SEN); ++i) {
        const TSensor& s = t.SEN[size_t(i)];
        M.TraceIt(3, svINFO, QStringLiteral("Sensor=%1 Range=%2 in Module=%3 #%4 ")
                                 .arg(STR_Sensor(s.iSensorID), s.GetBaseRangeStr(), STR_Type(s.iTypeID))
                                 .arg(s.iSerialID));
    }
}

void TProbeResults::TraceDataInfo()
{
    const TVLTarget& t = M.QDL;
    // Without a connection, below status 2 or with flag bit 0 clear there is no data worth
    // tracing.
    if (!M.IsConnected || t.STATUS.iRecStatus < 2 || !(t.STATUS.iFlags & 0x01))
        return;
    M.TraceIt(3, svINFO, QStringLiteral("NumOfRec=%1 Free/Size=%2").arg(t.READ.iNumOfRec).arg(t.READ.iFreeOfRec));
    // The times are written as the device keeps them, without the shift to local time that
    // ProbeTimeText makes for a UTC device.
    auto text = [](quint32 time) {
        return FormatDateTime(QStringLiteral("dd.mm.yyyy, hh:mm:ss"), TIME_GetWin32Time(time));
    };
    M.TraceIt(5, svINFO, QStringLiteral("First=%1 Last=%2").arg(text(t.Time.iFirst), text(t.Time.iLast)));
}

// ---------------------------------------------------------------------- value polling

void TProbeResults::ValuePBActionOK()
{
    M.TraceIt(6, svINFO, QStringLiteral("ValuePB OK"));
    M.fActionPending = false;
    // The finished poll is signalled before the next one is queued. This is what keeps the polling
    // going: each successful poll queues its successor, unless the variant fetches values only on
    // request.
    M.Exec.SignalOK();
    if (M.Variant().PollsValues)
        M.QueuePoll();
    M.AddOn().ValuesArrived();
}

void TProbeResults::ValuePBActionError()
{
    // Repeats the question until the operator gives up or the port is usable. The queue is not
    // signalled meanwhile, so the failed poll stays the current job until the loop ends.
    for (;;) {
        const int answer = VLMessageDlg(QStringLiteral("Die Verbindung wurde unterbrochen.\r\n\r\n"
                                                       "Wählen Sie OK zum Beenden oder Wiederholen,\r\n"
                                                       "um die Verbindung wieder herzustellen."),
                                        mtError, {mbOK, mbRetry}, 0);
        // Any answer other than retry disconnects. The return skips the signal and the new poll
        // below, which would otherwise go on without a connection.
        if (answer != mrRetry) {
            M.ConnectOFF();
            return;
        }
        // A port that went away (an adapter pulled) is opened again first; while it is
        // not back the question stays.
        if (!M.Link.LineLost() && M.Link.IsOpen())
            break;
        QString error;
        // A failed attempt leads back to the question; a successful one leaves the loop and the
        // polling resumes on the new port.
        if (M.Link.Open(M.PortName(), 9600, &error))
            break;
    }
    M.Exec.SignalOK();
    M.QueuePoll();
}

void TProbeResults::ValuePBValue()
{
    TVLTarget& t = M.QDL;
    // The raw parameters are converted first, because the drawing below shows the converted output
    // values.
    t.ConvertSensorPARAMToOUTPUT();
    M.Draw().DrawValue();
    if (M.PrsExist) {
        // The index is clamped, so a sensor number of -1 reads element 0 instead of memory before
        // the array.
        const int raw = t.SEN[size_t(qBound(0, M.PrsSensor, TARGET_MAX_SEN - 1))].iValueDig;
        // The raw digits are compared, so the water level is redrawn only when the pressure
        // reading has changed. Without a pressure sensor there is nothing to compare and it is
        // redrawn at each value.
        if (raw != M.PrsValueOld) {
            M.Draw().DrawWater();
            M.PrsValueOld = raw;
        }
    } else {
        M.Draw().DrawWater();
    }
    if (t.UseAlarmOption() && M.View().TabVisible(TProbeTab::Alarm))
        M.Draw().DrawAlarm();
    // Values fetched only on request are no series worth drawing into the graph.
    if (M.Variant().PollsValues)
        M.Draw().PaintSingleValue();
}

void TProbeResults::ValuePBStatus()
{
    M.Draw().DrawStatus();
    // Enabling the actions is tied to a change of status, unless the variant asks for it at each
    // report. The old status is updated only after this comparison, or a change would go
    // unnoticed.
    if (M.QDL.STATUS.iRecStatus != M.RecStatusOld || M.Variant().EnablesOnEveryStatus)
        M.EnableConnected();
    M.RecStatusOld = M.QDL.STATUS.iRecStatus;
}

void TProbeResults::ValuePBCtrlChanged()
{
    M.Draw().DrawControl();
}

void TProbeResults::ValuePBDevChanged()
{
    // Another device needs the whole query again, since its sensors, files and tabs may differ;
    // disconnecting and connecting runs it through QueryPBActionOK.
    M.ConnectOFF();
    M.ConnectON();
}

void TProbeResults::ValuePBDataInfo()
{
    TraceDataInfo();
    M.Draw().DrawDataInfo();
    // Without a read interval there is no read-out while connected.
    if (!M.Variant().HasReadInterval)
        return;
    TProbeBackgroundRead rule;
    rule.AutoRead = M.OptEnv.bAutoRead;
    rule.Flags = M.QDL.STATUS.iFlags;
    rule.AutoReadError = M.IsAutoReadError;
    rule.MainReady = M.Files.MainDataReady();
    // Both clock values come from the device, so a wrong computer clock does not affect the
    // interval.
    rule.Actual = M.QDL.Time.iActual;
    rule.LastAutoRead = M.LastAutoRead;
    rule.ReadInterval = M.OptEnv.iReadInterval;
    if (!ProbeReadsInBackground(rule))
        return;
    // Noted when the read is decided, not when it ends, so a failed read also waits a full
    // interval before the next attempt.
    M.LastAutoRead = qint32(M.QDL.Time.iActual);
    // The waiting jobs are flushed before the read-out goes in; in the other order the flush would
    // hit the new job too.
    M.Exec.Flush();
    M.Exec.Insert(DO_READAUTO);
}

// ---------------------------------------------------------------------- single commands

namespace {

// "GND = 1.23m " of a height in its unit, "GND n.def. " without a unit.
QString heightText(const char* name, quint8 unit, qint32 value)
{
    if (unit == 0)
        return QLatin1String(name) + QStringLiteral(" n.def. ");
    const double m = VALUE_BaseValToUnitVal(36, VALUE_SensorValToBaseVal(unit, value));
    return VL_Format(QLatin1String(name) + QStringLiteral(" = %.2fm "), m);
}

}  // namespace

QString TProbeResults::GroundText() const
{
    // Taken from the write record: the log shows the height that was sent, not the one last read
    // from the probe.
    return heightText("GND", M.QDL.WRITE.INFO.iGOKUnit, M.QDL.WRITE.INFO.iGOK);
}

QString TProbeResults::TopText() const
{
    return heightText("TOC", M.QDL.WRITE.INFO.iROKUnit, M.QDL.WRITE.INFO.iROK);
}

void TProbeResults::CmdPBActionOK()
{
    M.TraceIt(6, svINFO, QStringLiteral("OK"));
    CmdPBResult(true);
}

void TProbeResults::CmdPBResult(bool siteExtras)
{
    M.View().SetBusyCursor(false);
    TVLTarget& t = M.QDL;
    const TVLPktIN& reply = M.Link.RPkt();
    // Many jobs share the CmdPB action, so the queue's current job tells which command was
    // answered. It has to be evaluated before SignalOK below lets the queue move on.
    switch (M.Exec.Actual.What) {
    case DO_CALC_WRITE:
        // KeepDisabled is left alone after this write; the read-back in DO_CALC_READ clears it
        // once the new values are drawn. The location data further down follow the same pattern.
        M.LogIt(svINFO, VL_Format(QStringLiteral("Set TOC mode [%.2f m]"), M.Jobs().TOCValue));
        break;
    case DO_CALC_READ:
        // PrsSensor is an index into the sensors and may be out of range; the reply is then not
        // decoded, but the pages are still redrawn and the actions released.
        if (M.PrsSensor >= 0 && M.PrsSensor < TARGET_MAX_SEN)
            PBBReply::GetCalc(reply, t.SEN[size_t(M.PrsSensor)]);
        t.ConvertSensorPARAMToOUTPUT();
        M.Draw().DrawValue();
        M.Draw().DrawLocation();
        M.Draw().DrawWater();
        M.Draw().DrawTable(true);
        if (t.UseAlarmOption() && M.View().TabVisible(TProbeTab::Alarm))
            M.Draw().DrawAlarm();
        M.Draw().DrawGraphic(true);
        M.KeepDisabled = false;
        break;
    case DO_REC_ERASE:
        M.View().SetAttention(QStringLiteral("Sonde erfolgreich gelöscht, bitte warten ..."), GREEN_PANEL, 0x000000);
        M.LogIt(svINFO, QStringLiteral("Probe memory erased."));
        M.KeepDisabled = false;
        break;
    case DO_REC_START:
        M.LogIt(svINFO, QStringLiteral("Recording started [%1]").arg(stampOf(M.Jobs().RecStartTime)));
        M.KeepDisabled = false;
        break;
    case DO_RECINFO_WRITE:
        M.LogIt(svINFO, QStringLiteral("Set location data [%1, %2]").arg(GroundText(), TopText()));
        break;
    case DO_RECINFO_READ: {
        TInfo& i = t.READ.INFO;
        // Density and angle are decoded into locals, so that without siteExtras the values already
        // in the record stay untouched.
        qint32 density = i.iMediaDensity, angle = i.iAngle;
        if (GetPBBRecInfo(reply, i.iGOKUnit, i.iROKUnit, i.iGOK, i.iROK, density, angle, i.sTSName, i.sMPName)) {
            // A unit of 0 means the height is not defined, so there is nothing to convert and the
            // base value becomes 0.
            i.dGOKInBaseUnit = i.iGOKUnit ? VALUE_SensorValToBaseVal(i.iGOKUnit, i.iGOK) : 0;
            i.dROKInBaseUnit = i.iROKUnit ? VALUE_SensorValToBaseVal(i.iROKUnit, i.iROK) : 0;
            if (siteExtras) {
                i.iMediaDensity = density;
                // The record keeps the density as reported, while the global one used for
                // conversions is made valid first.
                DENSITY = VALUE_GetValidDensity(density);
                // The angle is held in hundredths of a degree: 1250 becomes 12.5, and anything
                // outside 0 to 9000, that is 0 to 90 degrees, counts as 0.
                i.iAngle = angle < 0 || angle > 9000 ? 0 : angle;
                i.dAngle = i.iAngle / 100.0;
            }
            // The heights and the angle have to reach the sensors before the conversion below, or
            // the redrawn values would still use the old ones.
            t.AssignROKandGOK(i.dROKInBaseUnit, i.dGOKInBaseUnit);
            if (siteExtras)
                t.AssignAngle(i.dAngle);
        }
        // Also runs when the reply could not be decoded, so the pages are redrawn from the values
        // at hand and the actions do not stay disabled.
        t.ConvertSensorPARAMToOUTPUT();
        M.Draw().DrawLocation();
        M.Draw().DrawWater();
        if (t.UseAlarmOption() && M.View().TabVisible(TProbeTab::Alarm))
            M.Draw().DrawAlarm();
        M.Draw().DrawTable(true);
        M.Draw().DrawGraphic(true);
        M.KeepDisabled = false;
        break;
    }
    case DO_USERTEXT:
        M.LogIt(svINFO, QStringLiteral("Text saved in probe [%1]").arg(M.Jobs().UserText));
        M.KeepDisabled = false;
        break;
    default:
        // The jobs that only log their success.
        for (const auto& [what, text] : kDoneTexts)
            if (what == M.Exec.Actual.What) {
                M.LogIt(svINFO, QString::fromUtf8(text));
                M.KeepDisabled = false;
            }
        break;
    }
    // The common end for each command: the job is signalled as done, the lock comes off and the
    // polling starts again.
    M.Exec.SignalOK();
    M.Exec.UnLock();
    M.QueuePoll({});
}

void TProbeResults::CmdPBActionError()
{
    M.View().ShowPanel(TProbePanelId::Attention, false);
    M.View().SetBusyCursor(false);
    struct TFail {
        int What;
        const char* Trace;
        const char* Box;  // UTF-8; empty: no box
    };
    // One entry per job: the trace text and the message for the operator. The two read-backs have
    // no message, so their failure shows up in the trace alone.
    static const TFail kFails[] = {
        {DO_CALC_WRITE, "Set TOC mode failed", "Abstich konnte nicht gespeichert werden"},
        {DO_CALC_READ, "Read TOC data failed", ""},
        {DO_REC_ERASE, "Erase record data failed", "Datenlogger-Sonde konnte nicht gelöscht werden"},
        {DO_REC_SUSPEND, "Suspend recording failed", "Aufzeichnung konnte nicht unterbrochen werden"},
        {DO_REC_START, "Start recording failed", "Aufzeichnung konnte nicht gestartet werden"},
        {DO_RECINFO_WRITE, "Write location data failed", "Daten der Messstelle konnten nicht geändert werden"},
        {DO_RECINFO_READ, "Read location data failed", ""},
        {DO_ALARM_ON, "Activating alarm function failed", "Alarmfunktion konnte nicht aktiviert werden."},
        {DO_ALARM_OFF, "Deactivating alarm function failed", "Alarmfunktion konnte nicht deaktiviert werden."},
        {DO_ALARM_PRESET, "Changing alarm port presets failed",
         "Einstellungen für Alarmausgang konnten nicht geändert werden."},
        {DO_USERTEXT, "Saving user text failed", "Protokolltext konnte nicht gespeichert werden"},
    };
    // Stays null for a job that is not listed; that failure gets the general trace text and no
    // box.
    const TFail* f = nullptr;
    for (const TFail& e : kFails)
        if (e.What == M.Exec.Actual.What)
            f = &e;
    M.TraceIt(1, svERROR, f ? QLatin1String(f->Trace) : QLatin1String("CmdPB action failed"));
    if (f && *f->Box)
        errorBox(QString::fromUtf8(f->Box));
    // Comes after the box, so the queue does not move on until the operator has answered it.
    M.Exec.SignalOK();
    // One poll chain: the probe is woken and polled once, not twice.
    M.QueuePoll({{DO_DELAY, 0, 500, 0, 0}, {DO_WAKEUP, 0, 0, 0, 0}, {DO_WAKEUP, 0, 0, 0, 0}});
    M.KeepDisabled = false;
}

// ---------------------------------------------------------------------- programming

void TProbeResults::RecordPBActionOK()
{
    const TTargetData& w = M.QDL.WRITE;
    M.View().SetAttention(QStringLiteral("Sonde erfolgreich programmiert, bitte warten ..."), GREEN_PANEL, 0x000000);
    M.View().ShowPanel(TProbePanelId::Attention, true);
    M.View().SetBusyCursor(false);
    const QString now = FormatDateTime(QStringLiteral("dd.mm.yy hh:mm:ss"), Now());
    const TCtrl& c = w.CTRL[0];
    // A start of 0 means at once and would print as a meaningless date, so the current time is
    // logged instead.
    const QString start =
        c.Start == 0 ? now : FormatDateTime(QStringLiteral("dd.mm.yy hh:mm:ss"), TIME_GetWin32Time(c.Start));
    // The texts go into one arg call, which replaces the placeholders in a single pass; a name
    // that itself contains %1 is therefore left as typed.
    M.LogIt(svINFO, QStringLiteral("Programmed for recording [%1/%2/%3,Sys=%4,Start=%5, %6, %7, %8")
                        .arg(CP_ToUnicode(w.INFO.sTSName), CP_ToUnicode(w.INFO.sMPName), CP_ToUnicode(w.INFO.sName), now,
                             start, GetDeltaStr(int(c.DELTA)), GroundText(), TopText()));
    M.ShowStatusBarText(QString());
    M.Exec.SignalOK();
}

void TProbeResults::RecordPBActionError()
{
    M.View().ShowPanel(TProbePanelId::Attention, false);
    // Cleared here and not in ProgrammingFailed, because that method also serves
    // ControlPBActionError, which does not touch this flag.
    M.fActionPending = false;
    ProgrammingFailed(QStringLiteral("Programming failed"),
                      QStringLiteral("Die Programmierung konnte nicht durchgeführt werden !"));
}

void TProbeResults::ProgrammingFailed(const QString& log, const QString& box)
{
    // The cursor is set back before the box opens, and the queue is signalled after it is closed,
    // so no further job starts behind the message.
    M.View().SetBusyCursor(false);
    M.LogIt(svERROR, log);
    M.ShowStatusBarText(QString());
    errorBox(box);
    M.Exec.SignalOK();
}

void TProbeResults::ControlPBActionOK()
{
    TVLTarget& t = M.QDL;
    M.View().SetBusyCursor(false);
    const TCtrl& c = t.WRITE.CTRL[0];
    // Both ends of the range need a text of their own: a start of 0 is logged as the current time
    // and an open end as never.
    const QString start = c.Start == 0 ? FormatDateTime(QStringLiteral("dd.mm.yy-hh:mm:ss"), Now()) : stampOf(c.Start);
    const QString stop = c.Stop == VLPrb::OpenEnd ? QStringLiteral("never") : stampOf(c.Stop);
    M.LogIt(svINFO,
            QStringLiteral("Interval changed [Interval=%1, Start=%2 Stop=%3]").arg(GetDeltaStr(int(c.DELTA)), start, stop));
    // The new interval is copied into the read record so that DrawControl shows it without another
    // read from the device.
    t.READ.CTRL[0].DELTA = c.DELTA;
    M.Draw().DrawControl();
    M.ShowStatusBarText(QString());
    M.KeepDisabled = false;
    M.Exec.SignalOK();
}

void TProbeResults::ControlPBActionError()
{
    ProgrammingFailed(QStringLiteral("Set recording interval failed"),
                      QStringLiteral("Der Messtakt konnte nicht geändert werden !"));
}

// ---------------------------------------------------------------------- channel and alarm settings

void TProbeResults::ReadSenOptPBActionOK()
{
    TVLTarget& t = M.QDL;
    // The settings just read may change which channels have a defined calculation, so the mode
    // actions are set again for each sensor.
    for (int i = 0; i < qMin<int>(t.iNumOfSen, TARGET_MAX_SEN); ++i)
        M.Actions.SetEnabled(QStringLiteral("ChangeMode%1").arg(i), t.SEN[size_t(i)].IsCalcDefined());
    M.Exec.SignalOK();
    M.Exec.UnLock();
    M.QueuePoll({});
    // Has to be cleared before EnableConnected, which would otherwise still find the actions held
    // back.
    M.KeepDisabled = false;
    M.EnableConnected();
    // Converted once with the new settings, before the pages that show the values are drawn.
    t.ConvertSensorPARAMToOUTPUT();
    M.Draw().DrawValue();
    M.Draw().DrawLocation();
    M.Draw().DrawWater();
    if (t.UseAlarmOption() && M.View().TabVisible(TProbeTab::Alarm))
        M.Draw().DrawAlarm();
    M.Draw().DrawTable(false);
    M.Draw().DrawGraphic(true);
}

void TProbeResults::ReadSenOptPBActionError()
{
    // A failed read takes the lock off and resumes the polling just as a good one does, but
    // converts and redraws nothing.
    M.Exec.SignalOK();
    M.Exec.UnLock();
    M.QueuePoll({});
    M.KeepDisabled = false;
}

void TProbeResults::WriteSenOptPBActionOK()
{
    // Only the queue is released, so the job waiting behind this write can run; no poll is queued
    // at this point.
    M.Exec.SignalOK();
}

void TProbeResults::WriteSenOptPBActionError()
{
    errorBox(QStringLiteral("Die Einstellungen konnte nicht\r\nvollständig gespeichert werden."));
    // Signalled after the box is closed; the polling is then queued again, since the write did not
    // complete.
    M.Exec.SignalOK();
    M.QueuePoll();
}

void TProbeResults::WriteAlarmPBActionOK()
{
    // The %1 is left open on purpose; AlarmWritten fills in the sensor index.
    AlarmWritten(svINFO, QStringLiteral("Set alarm function of sensor %1"));
}

void TProbeResults::WriteAlarmPBActionError()
{
    AlarmWritten(svERROR, QStringLiteral("Set alarm function of sensor %1 failed"));
}

void TProbeResults::AlarmWritten(TVLSeverity severity, const QString& text)
{
    // Success and failure of an alarm write differ only in severity and log text. Either way the
    // actions are released and the queue goes on, without a message box.
    M.View().SetBusyCursor(false);
    M.LogIt(severity, text.arg(M.Jobs().AlarmSenIndex));
    M.ShowStatusBarText(QString());
    M.KeepDisabled = false;
    M.Exec.SignalOK();
}

void TProbeResults::ReadAlarmPBActionOK()
{
    M.KeepDisabled = false;
    M.ShowStatusBarText(QString());
    M.Exec.SignalOK();
    // Drawn from the settings just read, after the queue has been released.
    M.Draw().DrawAlarm();
}

void TProbeResults::ReadAlarmPBActionError()
{
    // The alarm page is not redrawn after a failed read and keeps what it showed; the failure is
    // not logged here, and the queue still goes on.
    M.View().SetBusyCursor(false);
    M.ShowStatusBarText(QString());
    M.KeepDisabled = false;
    M.Exec.SignalOK();
}
