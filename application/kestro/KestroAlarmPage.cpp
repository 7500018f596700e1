#include "KestroAlarmPage.h"

#include "ProbeDecl.h"
#include "VLFloatFormat.h"
#include "VLString.h"
#include "VLTarget.h"
#include "VLValueEvalQDL.h"

namespace {

// A value of the page: its decimals and its unit are the display settings of the channel.
QString shown(const TSensor& s, double v)
{
    const TOutputSet& o = s.READ.OUTPUT;
    return FloatToStrF(v, ffFixed, 10, o.iPrec) + u' ' + STR_Unit(o.iUnitID);
}

QString baseShown(const TSensor& s, double base)
{
    return shown(s, s.BaseValToUnitVal(s.READ.OUTPUT.iUnitID, base));
}

// The threshold in the level mode it was set in; a mode without a place (relative
// values) shows 0, as the picture then draws no line.
double modeThreshold(const TSensor& s, double base)
{
    switch (s.READ.ALARM.iModeID) {
    case 0:
    case 2:
    case 3:
    case 4: return s.BaseValToUnitVal(s.READ.OUTPUT.iUnitID, base);
    default: return 0.0;
    }
}

// The current value in the level mode given; empty when the probe sent none.
QString currentValue(const TVLTarget& t, TSensor& s, quint8 mode)
{
    if (s.iValueDig >= VLPrb::NoValueDigits)
        return QString();
    TVLValueEvalQDL eval(t);
    TParamSet params = s.READ.PARAM;
    params.InitAngle(0.0);
    const TVLValueQDL v = eval.Value(s, s.iValueDig, 0, {mode, s.READ.OUTPUT.iUnitID}, &params);
    if (v.Status == TVLValueStatusQDL::RawError)
        return QStringLiteral("ERROR");
    return v.IsOk() ? shown(s, v.dValue) : QStringLiteral("-");
}

void sheet(TProbeAlarmView& view, const char* name, bool visible, const QString& caption = QString())
{
    TProbePageCtrl c = PageShow(QLatin1String(name), visible);
    if (visible)
        c.Text = caption;
    view.Controls.push_back(c);
}

void levelPage(TVLTarget& t, TSensor& s, int prsSensor, TProbeAlarmView& view)
{
    const TSensorAlarmSet& a = s.READ.ALARM;
    sheet(view, "TabSheetAlarmPrs", true, QStringLiteral("&1-") + STR_Sensor(s.iSensorID));
    view.HasThreshold = true;
    ProbeThresholdPicture(t, s, s.READ.OUTPUT.iPrec, prsSensor, view.Threshold);

    TProbeAlarmSubPage page(view, QString(), QStringLiteral("Prs"));
    const QString margin = baseShown(s, a.iRepValue);
    ProbeAlarmCrossing(page, a, margin);
    const QString modeText = STR_ModeLongSen(a.iModeID, SENSOR_ID_LVL);
    page.Text("LabelThrActualMode", modeText);
    const QString value = currentValue(t, s, a.iModeID);
    if (!value.isEmpty())
        page.Text("LabelThrActual", value);
    page.Text("LabelThrHighMode", a.bIsHighDefined ? modeText : QString());
    page.Text("LabelThrHigh", a.bIsHighDefined ? shown(s, modeThreshold(s, a.iHigh)) : QStringLiteral("nicht definiert"));
    page.Text("LabelThrLowMode", a.bIsLowDefined ? modeText : QString());
    page.Text("LabelThrLow", a.bIsLowDefined ? shown(s, modeThreshold(s, a.iLow)) : QStringLiteral("nicht definiert"));
    ProbeAlarmState(page, a, margin, QStringLiteral("ActivateAlarmPrs"), QStringLiteral("EraseAlarmPrs"));
}

void temperaturePage(const TVLTarget& t, TSensor& s, TProbeAlarmView& view)
{
    const TSensorAlarmSet& a = s.READ.ALARM;
    sheet(view, "TabSheetAlarmTmp", true, QStringLiteral("&2-") + STR_Sensor(s.iSensorID));
    TProbeAlarmSubPage page(view, QString(), QStringLiteral("Tmp"));
    const QString margin = baseShown(s, a.iRepValue);
    ProbeAlarmCrossing(page, a, margin);
    const QString kind = STR_Sensor(SENSOR_ID_TMP);
    // The caption of the current value is the one control of the sub-page without the suffix.
    view.Controls.push_back(PageText(QStringLiteral("LabelThrActualMode"), kind));
    const QString value = currentValue(t, s, 0);
    if (!value.isEmpty())
        page.Text("LabelThrActual", value);
    page.Text("LabelThrHighMode", a.bIsHighDefined ? kind : QString());
    page.Text("LabelThrHigh", a.bIsHighDefined ? baseShown(s, a.iHigh) : QStringLiteral("nicht definiert"));
    page.Text("LabelThrLowMode", a.bIsLowDefined ? kind : QString());
    page.Text("LabelThrLow", a.bIsLowDefined ? baseShown(s, a.iLow) : QStringLiteral("nicht definiert"));
    ProbeAlarmState(page, a, margin, QStringLiteral("ActivateAlarmTmp"), QStringLiteral("EraseAlarmTmp"));
}

}  // namespace

TProbeAlarmView KestroDrawAlarm(TVLTarget& t, bool prsExist, int prsSensor, bool tmpExist, int tmpSensor)
{
    TProbeAlarmView view;
    view.AlarmBar = t.IsAnyAlarmActive();
    view.Controls.push_back(PageText(QStringLiteral("LabelAlarmPortOption"),
                                     t.READ.ALARM.Mode == 0
                                         ? QStringLiteral("Impuls mit Pulsdauer %1 ms").arg(t.READ.ALARM.PulseWidth)
                                         : QStringLiteral("Permanent gesetzt während Alarmzustand")));
    const int n = qMin<int>(t.iNumOfSen, TARGET_MAX_SEN);
    auto channel = [&](bool exists, int i) -> TSensor* {
        if (!exists || i < 0 || i >= n)
            return nullptr;
        TSensor& s = t.SEN[size_t(i)];
        // The thresholds come from the probe in its own unit; shown and labelled in the
        // display unit, both must be that unit.
        s.READ.ALARM.iUnitID = s.READ.OUTPUT.iUnitID;
        return &s;
    };
    if (TSensor* s = channel(prsExist, prsSensor))
        levelPage(t, *s, prsSensor, view);
    if (TSensor* s = channel(tmpExist, tmpSensor))
        temperaturePage(t, *s, view);
    else
        sheet(view, "TabSheetAlarmTmp", false);
    return view;
}
