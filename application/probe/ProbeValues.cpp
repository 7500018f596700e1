/*
 * Computes the live display of the probe page from the device model and returns it as plain
 * records. ProbeDrawValue walks the channels, evaluates each one in the modes its kind offers and
 * names the resulting boxes by channel and position. ProbeDrawWater does its own conversion for
 * the one pressure channel and compares it with a maximum to choose the message line. Both take
 * the model by non-const reference, and evaluating a value in ProbeDrawValue also updates error
 * marks that are read afterwards.
 */
#include "ProbeValues.h"

#include <cmath>

#include "ProbeDecl.h"
#include "VLFloatFormat.h"
#include "VLString.h"
#include "VLValueEvalQDL.h"

namespace {

constexpr QRgb WHITE = 0xFFFFFF, YELLOW = 0xFFFF00, RED = 0xFF0000, BLACK = 0x000000, GREEN = 0x008000;
constexpr double DEG_TO_RAD = M_PI / 180.0;

QString fixed(double v, int prec)
{
    return FloatToStrF(v, ffFixed, 10, prec);
}

// The value of a mode, or "-" when the device has none for it.
QString modeText(const TVLValueEvalQDL& eval, TSensor& s, quint8 mode, const TParamSet& params, bool can)
{
    // Nothing is evaluated for a mode the device cannot do. The first text of each channel passes
    // true, so every channel drawn is evaluated at least once before its error mark is read.
    if (!can)
        return QStringLiteral("-");
    const TVLValueQDL v = eval.Value(s, s.iValueDig, 0, {mode, s.READ.OUTPUT.iUnitID}, &params);
    return v.IsOk() ? fixed(v.dValue, s.READ.OUTPUT.iPrec) : QStringLiteral("-");
}

}  // namespace

const TPanelText* TProbeValueView::Value(const QString& name) const
{
    for (const TPanelText& v : Values)
        if (v.Name == name)
            return &v;
    return nullptr;
}

int ProbeBatteryStatus(quint8 battery)
{
    // A byte of 26 falls just below 0 and gives 0, 63 gives about 49.9999 and rounds to 50, and 98
    // gives 97.3 and is raised to 100. The highest result below 100 is 96, from byte 97.
    const double p = 1.35135 * battery - 35.135135;
    if (p <= 0)
        return 0;
    if (p >= 97)
        return 100;
    return int(std::nearbyint(p));
}

TProbeValueView ProbeDrawValue(TVLTarget& t, int b, bool inclined)
{
    TProbeValueView view;
    if (t.MAIN.iTypeID == 6) {
        view.BattVisible = false;
    } else {
        const QString pct = QStringLiteral("[%1%]").arg(b);
        // The limits include their upper value: 5 is still "fast leer", 6 to 10 is "schwach", and
        // green starts at 91.
        if (b <= 0)
            view.Batt = {view.Batt.Name, QStringLiteral(" Batterie leer ! ") + pct, RED};
        else if (b <= 5)
            view.Batt = {view.Batt.Name, QStringLiteral(" Batterie fast leer ! ") + pct, RED};
        else if (b <= 10)
            view.Batt = {view.Batt.Name, QStringLiteral(" Batterie schwach ! ") + pct, BLACK};
        else
            view.Batt = {view.Batt.Name, QStringLiteral("%1%").arg(b), b > 90 ? GREEN : BLACK};
    }

    TVLValueEvalQDL eval(t);
    eval.SetAngleRule(TVLAngleRuleQDL::LevelSensors);
    const bool alarmOption = t.UseAlarmOption();
    // No more than TARGET_MAX_SEN channels are drawn, whatever count the model holds.
    const int n = qMin<int>(t.iNumOfSen, TARGET_MAX_SEN);
    for (int i = 0; i < n; ++i) {
        TSensor& s = t.SEN[size_t(i)];
        // The inclination of the installation, as the site information holds it.
        TParamSet params = s.READ.PARAM;
        // params is a copy, so the angle set for drawing does not change the channel's stored
        // parameters.
        params.InitAngle(inclined && t.READ.INFO.iAngle > 0 ? t.READ.INFO.dAngle : 0.0);
        QStringList texts;
        // The order of the texts fixes the box names, since the position becomes the last number:
        // channel 0 fills PROBE_VAL_0_LVL_0 to _3 as a pressure channel, otherwise
        // PROBE_VAL_0_SEN_0 and _1. A mode without a value must still add its dash, or the later
        // texts would move to the wrong box.
        if (s.IsPrsSensor()) {
            texts << modeText(eval, s, 0, params, true) << modeText(eval, s, 2, params, t.CanDoROK(i))
                  << modeText(eval, s, 3, params, t.CanDoGOK(i)) << modeText(eval, s, 4, params, t.CanDoNN(i));
        } else if (s.IsAI()) {
            texts << modeText(eval, s, s.READ.OUTPUT.iModeID, params, true)
                  << modeText(eval, s, s.IsAI_asAbstich() ? 2 : 1, params, t.CanDoREL(i));
        } else {
            texts << modeText(eval, s, 0, params, true) << modeText(eval, s, 1, params, t.CanDoREL(i));
        }
        // The conversions above set the channel's error mark for the raw value.
        const bool error = s.bIsError || (s.bIsParamError && s.READ.OUTPUT.iModeID != 0);
        const TSensorAlarmSet& a = s.READ.ALARM;
        // Either of the two bits is enough.
        const bool fired = (a.Status & 0x30) != 0;
        const QRgb back = alarmOption && fired ? YELLOW : WHITE;
        const QString form = s.IsPrsSensor() ? QStringLiteral("PROBE_VAL_%1_LVL_%2") : QStringLiteral("PROBE_VAL_%1_SEN_%2");
        for (int j = 0; j < texts.size(); ++j)
            view.Values.push_back({form.arg(i).arg(j), error ? QStringLiteral("ERROR") : texts.at(j), back});

        QString unit = STR_Unit(s.READ.OUTPUT.iUnitID);
        if (!s.IsPrsSensor()) {
            if (s.IsAI() && s.IsAliasUnit())
                unit = CP_ToUnicode(s.READ.ALIAS.sAliasUnit);
            else if (s.IsLF20())
                unit += QStringLiteral(" (20C)");
        }
        view.Units.push_back({QStringLiteral("PROBE_UNIT_%1").arg(i), unit, BLACK});

        if (alarmOption) {
            TPanelAlarmButton btn{QStringLiteral("PROBE_ALARM_SPDBTN_%1").arg(i), 3,
                                  QStringLiteral("Alarmfunktion nicht aktiv")};
            // Enabled thresholds are tested before a fired alarm, so image 1 appears only when
            // both are off, while the yellow background depends on the fired bits alone.
            if (a.bIsLowEnabled || a.bIsHighEnabled)
                btn = {btn.Name, 0, QStringLiteral("Alarmfunktion aktiv")};
            else if (fired)
                btn = {btn.Name, 1, QStringLiteral("Grenzwert über-/unterschritten, Alarm ausgelöst")};
            view.Alarms.push_back(btn);
        }
    }
    return view;
}

TProbeWaterView ProbeDrawWater(TVLTarget& t, bool prsExist, int prsSensor, bool inclined)
{
    TProbeWaterView w;
    w.Fields.fExistPrs = prsExist;
    w.Visible = prsExist && prsSensor >= 0 && prsSensor < qMin<int>(t.iNumOfSen, TARGET_MAX_SEN);
    if (!w.Visible)
        return w;
    TSensor& ch = t.SEN[size_t(prsSensor)];
    TProbeWellFields& f = w.Fields;
    // Without a reading the function leaves with SetPanelText still false, so the message line
    // keeps its text.
    if (ch.iValueDig >= VLPrb::NoValueDigits) {
        f.fIsError = true;
        return w;
    }
    const TParamSet& p = ch.READ.PARAM;
    const quint8 unit = ch.READ.OUTPUT.iUnitID;
    // With the top of casing defined, the maximum is the sum of the two parameters; otherwise it
    // is one and a half times the range, so a range of 10 gives 15 before conversion to the
    // display unit.
    f.fIsTOCDefined = t.IsTOCDefined();
    // The range maximum in the display unit, like the value it is compared with.
    f.fMaxValue = f.fIsTOCDefined ? p.GetONE() + p.GetTWO()
                                  : ch.BaseValToUnitVal(unit, 1.5 * ch.SensorValToBaseVal(ch.iSensorUnitID, ch.iRangeMax));
    f.fUnitID = unit;
    f.fComma = ch.READ.OUTPUT.iPrec;
    f.fIsROKDefined = t.IsROKDefined();
    f.fROK = int(p.GetROK());
    f.fIsGOKDefined = t.IsGOKDefined();
    f.fGOK = int(p.GetGOK());
    // Raw digits pass through the sensor unit and the base unit to the display unit; the options
    // below are all derived from this uncorrected v.
    const double v = ch.BaseValToUnitVal(unit, ch.SensorValToBaseVal(ch.iSensorUnitID, ch.DigitValToSensorVal(ch.iValueDig)));
    auto option = [&](quint8 mode) {
        return ch.UnitValToOptionVal(mode, v, p.GetONE(), p.GetTWO(), p.GetROK(), p.GetGOK());
    };
    f.fValue = v;
    f.fAbstichROK = option(2);
    f.fAbstichGOK = option(3);
    f.fValueNN = option(4);
    // At 60 degrees the cosine is 0.5, so a value of 2 becomes 4. fValueNN is not divided, and the
    // flood test below still uses the uncorrected v.
    if (inclined && t.READ.INFO.iAngle >= 1) {
        const double c = std::cos(t.READ.INFO.dAngle * DEG_TO_RAD);
        f.fValue = v / c;
        f.fAbstichROK /= c;
        f.fAbstichGOK /= c;
    }
    f.fIsInWater = ch.iValueDig >= 5;
    f.fIsError = false;
    w.SetPanelText = true;
    // Dryness is tested first, so raw values below 5 never report flooding. A value equal to the
    // maximum counts as flooded.
    if (!f.fIsInWater)
        w.PanelText = QStringLiteral("Sonde ist trockengefallen !");
    else if (f.fMaxValue > v)
        w.PanelText.clear();
    else
        w.PanelText = QStringLiteral("Sonde ist überflutet !");
    return w;
}
