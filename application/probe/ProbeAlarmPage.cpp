/*
 * Turns the alarm settings and live values of a target into a view: a list of control changes and
 * action states, plus the well picture of a pressure channel. ProbeDrawAlarm walks the channels,
 * checks that a channel's controls and actions exist, and lets a sub-page object append the
 * changes under that channel's name prefix. Crossing report, threshold picture, value labels and
 * activation state follow in that order. The alarm unit of a channel must be set to its output
 * unit before any threshold is formatted, which the channel loop does first.
 */
#include "ProbeAlarmPage.h"

#include "ProbeDecl.h"
#include "ProbeViewOptions.h"
#include "VLCodePage.h"
#include "VLDateFormat.h"
#include "VLFloatFormat.h"
#include "VLString.h"
#include "VLTarget.h"
#include "VLTime.h"
#include "VLTools.h"
#include "VLValueEvalQDL.h"

namespace {

constexpr QRgb GREEN = 0x008000, RED = 0xFF0000;
// Every role the drawing code writes has to be listed here, since the completeness test of a
// channel goes by this table. A new label written without an entry would escape that test.
const char* const kRoles[] = {"PanelThrStatus",   "LabelThrStatus",     "LabelThrStatus2", "LabelThrBtnMode",
                              "LabelThrBtnMode2", "PanelThrActivate",   "BtnThrActivate",  "PanelThrHeader",
                              "LabelThrHeader",   "BtnThrSet",          "PanelThrErase",   "BtnThrErase",
                              "LabelThrHighMode", "LabelThrHigh",       "LabelThrActualMode", "LabelThrActual",
                              "LabelThrLowMode",  "LabelThrLow",        "LabelThrMode3",   "LabelThrMode4"};
// Stems that get the channel index appended, so channel 0 needs ActivateAlarmSN0. All three must
// exist, although the drawing sets the state of just the activate and erase actions.
const char* const kActions[] = {"ActivateAlarmSN", "SetAlarmForSN", "EraseAlarmSN"};

QString fixed(double v, int comma)
{
    return FloatToStrF(v, ffFixed, 10, comma);
}

// A threshold or margin of the alarm set (base units) as the page shows it: scaled into
// the alias range for an analog input, else in the alarm unit.
QString valueText(const TSensor& s, double base, int comma)
{
    if (s.IsAI())
        return fixed(s.BaseValToAnalogVal(base, s.READ.ALIAS.dAliasMin, s.READ.ALIAS.dAliasMax), comma) + u' ' +
               CP_ToUnicode(s.READ.ALIAS.sAliasUnit);
    // ProbeDrawAlarm has copied the output unit into this field, so thresholds and the current
    // value appear in the same unit.
    const quint8 u = s.READ.ALARM.iUnitID;
    return fixed(s.BaseValToUnitVal(u, base), comma) + u' ' + STR_Unit(u);
}

// Formats the live value in the mode the thresholds use, so that the two can be compared by eye. A
// missing or raw-error reading gives ERROR, any other unusable result a dash.
QString currentValue(const TVLTarget& t, const TVLValueEvalQDL& eval, TSensor& s, int comma)
{
    if (s.iValueDig >= VLPrb::NoValueDigits)
        return QStringLiteral("ERROR");
    // Works on a copy, so that setting the angle leaves the channel's own parameters alone.
    // Without a positive angle entry the inclination counts as 0.
    TParamSet params = s.READ.PARAM;
    params.InitAngle(t.READ.INFO.iAngle > 0 ? t.READ.INFO.dAngle : 0.0);
    // An analog input is evaluated in mode 0 whatever mode its alarm set holds.
    const quint8 mode = s.IsAI() ? 0 : s.READ.ALARM.iModeID;
    const TVLValueQDL v = eval.Value(s, s.iValueDig, 0, {mode, s.READ.OUTPUT.iUnitID}, &params);
    if (v.Status == TVLValueStatusQDL::RawError)
        return QStringLiteral("ERROR");
    if (!v.IsOk())
        return QStringLiteral("-");
    const QString unit = s.IsAI() ? CP_ToUnicode(s.READ.ALIAS.sAliasUnit) : STR_Unit(s.READ.OUTPUT.iUnitID);
    return fixed(v.dValue, comma) + u' ' + unit;
}

}  // namespace

TProbeAlarmSubPage::TProbeAlarmSubPage(TProbeAlarmView& view, QString prefix, QString suffix)
    : View(view), fPrefix(std::move(prefix)), fSuffix(std::move(suffix))
{
}

QString TProbeAlarmSubPage::Name(const char* role) const
{
    return ProbeAlarmName(fPrefix, role, fSuffix);
}

// Puts the suffix in front of the trailing digits of the role, not at the end. With prefix "SN0"
// and suffix "X", LabelThrStatus2 becomes SN0LabelThrStatusX2, while LabelThrStatus becomes
// SN0LabelThrStatusX.
QString ProbeAlarmName(const QString& prefix, const char* role, const QString& suffix)
{
    QString r = QLatin1String(role);
    int at = int(r.size());
    while (at > 0 && r.at(at - 1).isDigit())
        --at;
    return prefix + r.insert(at, suffix);
}

void TProbeAlarmSubPage::Text(const char* role, const QString& text)
{
    View.Controls.push_back(PageText(Name(role), text));
}

void TProbeAlarmSubPage::Show(const char* role, bool on)
{
    View.Controls.push_back(PageShow(Name(role), on));
}

void TProbeAlarmSubPage::Colored(const char* role, const QString& text, QRgb color)
{
    View.Controls.push_back(PageText(Name(role), text, color));
}

QString ProbeAlarmTime(quint32 limn)
{
    return FormatDateTime(QStringLiteral("dd.mm.yyyy, hh:mm:ss"), TIME_GetWin32Time(limn));
}

// Reports a threshold that has been crossed and how the alarm is released again. The margin
// arrives as finished text with its unit, so nothing is converted here.
void ProbeAlarmCrossing(TProbeAlarmSubPage& page, const TSensorAlarmSet& a, const QString& margin)
{
    // Bit 0x10 stands for the lower threshold and 0x20 for the upper. With both set (0x30) the
    // text names the lower one.
    const bool fired = (a.Status & 0x30) != 0;
    page.Show("PanelThrStatus", fired);
    // The hidden panel needs no new texts; its labels keep what they had.
    if (!fired)
        return;
    page.Text("LabelThrStatus", a.Status & 0x10 ? QStringLiteral("Unterer Grenzwert wurde unterschritten")
                                                : QStringLiteral("Oberer Grenzwert wurde überschritten"));
    page.Text("LabelThrStatus2", QStringLiteral("am ") + ProbeAlarmTime(a.StatusTime));
    switch (a.iRepMode) {
    case 0:
        page.Text("LabelThrBtnMode", QStringLiteral("Freigabe durch manuelle Aktivierung"));
        page.Text("LabelThrBtnMode2", QString());
        break;
    case 1:
        page.Text("LabelThrBtnMode", QStringLiteral("Nächste mögliche Alarmmeldung"));
        // The wait is in seconds and is added to the crossing time: with 3600 the next message is
        // possible one hour after the crossing.
        page.Text("LabelThrBtnMode2", QStringLiteral("am ") + ProbeAlarmTime(a.StatusTime + quint32(a.iRepTime)));
        break;
    case 2:
        page.Text("LabelThrBtnMode", QStringLiteral("Automatische Freigabe nach Grenzwert-"));
        page.Text("LabelThrBtnMode2", QStringLiteral("unterschreitung um ") + margin);
        break;
    default:
        page.Text("LabelThrBtnMode", QStringLiteral("ERROR"));
        page.Text("LabelThrBtnMode2", QString());
        break;
    }
}

// Describes the release rule and sets the activate and erase actions. Returns false when neither
// threshold is defined, true otherwise.
bool ProbeAlarmState(TProbeAlarmSubPage& page, const TSensorAlarmSet& a, const QString& margin,
                     const QString& activate, const QString& erase)
{
    std::vector<std::pair<QString, bool>>& actions = page.View.Actions;
    // Defined is tested before enabled: without any threshold there is nothing to switch or erase,
    // so both actions go off and the header label appears instead.
    if (!a.bIsLowDefined && !a.bIsHighDefined) {
        page.Text("LabelThrMode3", QString());
        page.Text("LabelThrMode4", QString());
        page.Text("PanelThrActivate", QString());
        actions.push_back({activate, false});
        actions.push_back({erase, false});
        page.Show("LabelThrHeader", true);
        return false;
    }
    switch (a.iRepMode) {
    case 0:
        page.Text("LabelThrMode3", QStringLiteral("Freigabe durch manuelle Aktivierung"));
        page.Text("LabelThrMode4", QString());
        break;
    case 1: {
        qint32 count = 0, unit = 0;
        TOOL_SecondsToUnit(a.iRepTime, count, unit);
        page.Text("LabelThrMode3", QStringLiteral("Automatische Freigabe nach Wartezeit"));
        page.Text("LabelThrMode4", QStringLiteral("von %1 ").arg(count) + STR_Unit(quint8(unit)));
        break;
    }
    case 2:
        page.Text("LabelThrMode3", QStringLiteral("Automatische Freigabe nach Grenzwert-"));
        page.Text("LabelThrMode4", QStringLiteral("unterschreitung um ") + margin);
        break;
    // An unknown repeat mode leaves both labels untouched, unlike the crossing report, which shows
    // ERROR for it.
    default: break;
    }
    page.Show("LabelThrHeader", false);
    actions.push_back({erase, true});
    actions.push_back({activate, true});
    // One enabled threshold is enough to count as active. The button caption names the opposite
    // step, so it has to change together with the state text.
    if (a.bIsLowEnabled || a.bIsHighEnabled) {
        page.Colored("PanelThrActivate", QStringLiteral("Alarmfunktion aktiv"), GREEN);
        page.Text("BtnThrActivate", QStringLiteral("Dea&ktivieren"));
    } else {
        page.Colored("PanelThrActivate", QStringLiteral("Alarmfunktion nicht aktiv"), RED);
        page.Text("BtnThrActivate", QStringLiteral("A&ktivieren"));
    }
    return true;
}

void ProbeThresholdPicture(TVLTarget& t, const TSensor& s, int comma, int prsSensor, TProbeThresholdFields& f)
{
    // The well as on the probe page, in the display unit throughout (the maximum too),
    // but without the inclination: the probe compares its thresholds uncorrected.
    f.Well = ProbeDrawWater(t, true, prsSensor, false).Fields;
    f.Well.fExistPrs = true;
    f.Well.fComma = comma;
    // Leaves before any threshold field is written, so the caller must hand in a freshly reset
    // structure or old thresholds would remain.
    if (f.Well.fIsError)
        return;
    const TSensorAlarmSet& a = s.READ.ALARM;
    const quint8 unit = s.READ.OUTPUT.iUnitID;
    // Converts a threshold to the display unit and stores it in the one field that belongs to the
    // alarm mode. In mode 3 a low threshold lands in fThrLowGOK alone; a mode outside 0, 2, 3 and
    // 4 stores nothing.
    auto place = [&](double base, double& v0, double& vROK, double& vGOK, double& vNN) {
        const double v = s.BaseValToUnitVal(unit, base);
        switch (a.iModeID) {
        case 0: v0 = v; break;
        case 2: vROK = v; break;
        case 3: vGOK = v; break;
        case 4: vNN = v; break;
        default: break;
        }
    };
    f.fIsLowDefined = a.bIsLowDefined;
    if (a.bIsLowDefined) {
        f.fIsLowEnabled = a.bIsLowEnabled;
        place(a.iLow, f.fThrLow, f.fThrLowROK, f.fThrLowGOK, f.fThrLowNN);
    }
    f.fIsHighDefined = a.bIsHighDefined;
    if (a.bIsHighDefined) {
        f.fIsHighEnabled = a.bIsHighEnabled;
        place(a.iHigh, f.fThrHigh, f.fThrHighROK, f.fThrHighGOK, f.fThrHighNN);
    }
    f.fThrMode = a.iModeID;
}

// Picks the decimals by sensor kind; a kind without a setting is shown as a whole number.
int GetComma(quint8 sensorID, const TProbeValueOptions& o)
{
    switch (sensorID) {
    case SENSOR_ID_PRS:
    case SENSOR_ID_PRS_ABS:
    case SENSOR_ID_LVL: return o.CommaPrs;
    case SENSOR_ID_TMP: return o.CommaTmp;
    case SENSOR_ID_CND: return o.CommaCnd;
    case SENSOR_ID_PHV: return o.CommaPhV;
    case SENSOR_ID_RDX: return o.CommaRdx;
    case SENSOR_ID_ADC_020MA:
    case SENSOR_ID_ADC_420MA: return o.CommaAmp;
    case SENSOR_ID_ADC_05V: return o.CommaVlt;
    default: return 0;
    }
}

// Lists the control names a channel's tab needs, for example SN2BtnThrSet for channel 2. They must
// match the names the sub-page builds for the same prefix.
QStringList ProbeAlarmControlNames(int channel)
{
    QStringList names;
    for (const char* r : kRoles)
        names << QStringLiteral("SN%1").arg(channel) + QLatin1String(r);
    return names;
}

// Builds the whole page in one pass. The target is not just read: each drawn channel gets its
// alarm unit overwritten. The two callbacks tell which controls and actions exist.
TProbeAlarmView ProbeDrawAlarm(TVLTarget& t, const TProbeValueOptions& options, int prsSensor, bool thresholdVisible,
                               const std::function<bool(const QString&)>& hasControl,
                               const std::function<bool(const QString&)>& hasAction)
{
    TProbeAlarmView view;
    view.AlarmBar = t.IsAnyAlarmActive();
    TVLValueEvalQDL eval(t);
    eval.SetAngleRule(TVLAngleRuleQDL::LevelSensors);
    // Capped at the size of the channel array, so a larger reported count cannot index past its
    // end.
    const int n = qMin<int>(t.iNumOfSen, TARGET_MAX_SEN);
    for (int i = 0; i < n; ++i) {
        TSensor& s = t.SEN[size_t(i)];
        TSensorAlarmSet& a = s.READ.ALARM;
        a.iUnitID = s.READ.OUTPUT.iUnitID;
        const QString tab = QStringLiteral("TabAlarmSN%1").arg(i);
        // Channels are counted from 0 but captioned from 1, so index 0 ends in "&1", the ampersand
        // making the digit a shortcut key.
        const QString caption =
            (s.IsAI() ? STR_SensorAI_Alias(s.iSensorID, s.READ.ALIAS.sAlias) : STR_Sensor(s.iSensorID)) +
            QStringLiteral(" &") + QString::number(i + 1);
        TProbePageCtrl tabCtrl = PageText(tab, caption);
        // Shown explicitly because an earlier drawing with fewer channels may have hidden this
        // tab.
        tabCtrl.Visible = true;
        bool complete = true;
        for (const QString& c : ProbeAlarmControlNames(i))
            complete = complete && hasControl(c);
        for (const char* act : kActions)
            complete = complete && hasAction(QLatin1String(act) + QString::number(i));
        // A channel lacking a control or action keeps a visible tab marked ERROR and is otherwise
        // skipped, so no change is queued for its controls.
        if (!complete) {
            tabCtrl.Text = QStringLiteral("ERROR");
            view.Controls.push_back(tabCtrl);
            continue;
        }
        view.Controls.push_back(tabCtrl);
        TProbeAlarmSubPage page(view, QStringLiteral("SN%1").arg(i));
        const int comma = GetComma(s.iSensorID, options);

        ProbeAlarmCrossing(page, a, valueText(s, a.iRepValue, comma));

        if (s.IsPrsSensor() && thresholdVisible) {
            view.HasThreshold = true;
            // The view holds a single picture, reset for each pressure channel; with several of
            // them the last one remains.
            view.Threshold = {};
            ProbeThresholdPicture(t, s, options.CommaPrs, prsSensor, view.Threshold);
        }

        const QString modeText = STR_ModeLongSen(a.iModeID, s.iSensorID);
        page.Text("LabelThrHighMode", a.bIsHighDefined ? modeText : QString());
        page.Text("LabelThrHigh", a.bIsHighDefined ? valueText(s, a.iHigh, comma) : QStringLiteral("nicht definiert"));
        page.Text("LabelThrActualMode", modeText);
        page.Text("LabelThrActual", currentValue(t, eval, s, comma));
        page.Text("LabelThrLowMode", a.bIsLowDefined ? modeText : QString());
        page.Text("LabelThrLow", a.bIsLowDefined ? valueText(s, a.iLow, comma) : QStringLiteral("nicht definiert"));

        ProbeAlarmState(page, a, valueText(s, a.iRepValue, comma), QStringLiteral("ActivateAlarmSN%1").arg(i),
                        QStringLiteral("EraseAlarmSN%1").arg(i));
    }
    // Hides the tabs beyond the channel count: with 3 channels, index 3 and up.
    for (int i = n; i < TARGET_MAX_SEN; ++i)
        view.Controls.push_back(PageShow(QStringLiteral("TabAlarmSN%1").arg(i), false));
    view.Controls.push_back(PageText(QStringLiteral("TabAlarmOptions"), QStringLiteral("&Optionen Alarm")));
    // Mode 0 means a pulse with its width in milliseconds; any other mode is described as a
    // permanently set output.
    view.Controls.push_back(PageText(QStringLiteral("LabelAlarmPortOption"),
                                     t.READ.ALARM.Mode == 0
                                         ? QStringLiteral("Impuls mit Pulsdauer %1 ms").arg(t.READ.ALARM.PulseWidth)
                                         : QStringLiteral("Permanent gesetzt während Alarmzustand")));
    return view;
}
