/*
 * Turns the operator's choices into checked values and writes them into the model's write record.
 * Picker moments pass through ProbeCheckTimes, which keeps each one both as local and as UTC time;
 * ProbeWriteRecordSetup later takes one of the two according to V7x. ProbeResetWriteRecord empties
 * the record beforehand, since the set-up does not touch the heights or the angle. The remaining
 * functions format or convert single values and hold no state.
 */
#include "ProbeRecordSetup.h"

#include <cmath>

#include "ProbeDecl.h"
#include "VLActionPBBRec.h"
#include "VLChannels.h"
#include "VLCodePage.h"
#include "VLDateFormat.h"
#include "VLFloatFormat.h"
#include "VLNumConv.h"
#include "VLString.h"
#include "VLTarget.h"
#include "VLTime.h"
#include "VLTimeUTC.h"
#include "VLValue.h"

namespace {

bool toUTC(TDateTime moment, quint32& utc)
{
    return ProbeLocalToUTC(TIME_GetLimnTime(moment), utc);
}

}  // namespace

quint32 ProbeNextFull(quint32 limn, quint32 step)
{
    // A step of 0 would divide by zero, so the time is handed back unchanged.
    if (step == 0)
        return limn;
    // A time already on a step moves on to the next one: with step 3600, both 7200 and 7300 give
    // 10800. The sum is formed in 64 bits so that it cannot wrap before the division.
    return quint32((quint64(limn) + step) / step * step);
}

TDateTime ProbePickerMoment(TDateTime date, TDateTime time)
{
    // The date picker's time of day and the time picker's day are both dropped: 45000.9 and 2.25
    // give 45000.25.
    return std::floor(date) + (time - std::floor(time));
}

bool ProbeLocalToUTC(quint32 local, quint32& utc)
{
    return TIME_LocalToUTC(local, utc, TVLRepeatedHour::FirstTime);
}

TProbeTimeResult ProbeCheckTimes(const TProbeTimeChoice& choice, bool compareUTC)
{
    TProbeTimeResult r;
    // For an immediate start both fields keep their default of 0, and no clock-change check is
    // needed.
    if (!choice.StartNow) {
        r.StartLocal = TIME_GetLimnTime(choice.StartAt);
        if (!toUTC(choice.StartAt, r.StartUTC))
            r.Error = QString::fromUtf8(VLPrbSetup::kNoSuchTime);
    }
    if (!choice.StopNever) {
        r.StopLocal = TIME_GetLimnTime(choice.StopAt);
        if (!toUTC(choice.StopAt, r.StopUTC) && r.Error.isEmpty())
            r.Error = QString::fromUtf8(VLPrbSetup::kNoSuchTime);
    }
    // After a failed conversion the UTC moment cannot be relied on, so the comparisons below must
    // not run.
    if (!r.Ok())
        return r;
    // A start equal to the current second is refused too. The clock and the start are read in the
    // same time base, or the zone offset would shift the result. The stop check needs no special
    // cases: an immediate start counts as 0 and an open end as 0x7FFFFFFF.
    if (!choice.StartNow && PBB_LimnNow(compareUTC) >= r.Start(compareUTC))
        r.Error = QString::fromUtf8(VLPrbSetup::kStartPast);
    else if (r.Stop(compareUTC) <= r.Start(compareUTC))
        r.Error = QString::fromUtf8(VLPrbSetup::kStopBeforeStart);
    return r;
}

QString ProbeCheckAfterProgrammed(const TVLTarget& target, quint32 start)
{
    const TTargetData& r = target.READ;
    if (r.iNumOfCtrl == 0 || start == 0 || r.iActiveCtrl == 255)
        return QString();
    // The count comes from the read record and is capped to the array size before it is used as an
    // index; the check above has already excluded 0, so the index cannot be -1.
    const int last = qMin<int>(r.iNumOfCtrl, TARGET_MAX_CTRL) - 1;
    if (r.CTRL[size_t(last)].Start >= start)
        return QString::fromUtf8(VLPrbSetup::kStartBeforeProgrammed);
    return QString();
}

QString ProbeDeltaError(qint64 seconds)
{
    if (seconds < 1)
        return QString::fromUtf8(VLPrbSetup::kDeltaTooSmall);
    if (seconds > VLPrbSetup::MaxDelta)
        return QString::fromUtf8(VLPrbSetup::kDeltaTooLarge);
    return QString();
}

QChar ProbeNameKey(QChar key, bool strict)
{
    const char16_t c = key.unicode();
    // Code 8 is the backspace key and has to pass, or typed text could not be corrected.
    if (c == 8)
        return key;
    // The upper bound 122 is the letter z, so umlauts are dropped as well, for example ä with code
    // 228.
    if (c < 32 || c > 122 || c == 92)
        return QChar();
    if (strict && (c == 46 || c == 47 || c == 58))
        return QChar();
    if (c >= u'a' && c <= u'z')
        return QChar(char16_t(c - 32));
    return key;
}

QString ProbeCtrlText(const TCtrl& ctrl, const QString& tableWord, const QString& eventFormat)
{
    switch (ctrl.iOptions) {
    // The unsigned interval is capped before the cast, since a larger value would turn negative as
    // an int.
    case 1: return GetDeltaStr(int(qMin<quint32>(ctrl.DELTA, quint32(INT_MAX))));
    case 2: return tableWord + QStringLiteral(" [") + CP_ToUnicode(ctrl.sName) + u']';
    case 3: return VL_Format(eventFormat, ctrl.EVENT.DeltaMin, ctrl.EVENT.DeltaMax);
    case 4: return QStringLiteral("manuell");
    default: return QString();
    }
}

namespace {

QString momentText(quint32 t, bool utc)
{
    return FormatDateTime(QStringLiteral("dd.mm.yyyy hh:nn:ss"), TIME_GetWin32Time(utc ? TIME_UTCToLocal(t) : t));
}

}  // namespace

QString ProbeStartText(quint32 start, bool utc)
{
    return start == 0 ? QStringLiteral("sofort") : momentText(start, utc);
}

QString ProbeStopText(quint32 stop, bool utc)
{
    return stop == VLPrb::OpenEnd ? QStringLiteral("unbegrenzt") : momentText(stop, utc);
}

double ProbeHeightMetres(qint32 value, quint8 unit)
{
    // An undefined height also gives 0 metres, so a caller that must tell it from a real 0 has to
    // test the unit first, as ProbeHeightText does.
    if (unit == 0)
        return 0;
    return VALUE_BaseValToUnitVal(UNIT_ID_LVL_M, VALUE_SensorValToBaseVal(unit, value));
}

QString ProbeHeightText(qint32 value, quint8 unit, const QString& none)
{
    if (unit == 0)
        return none;
    return VL_Format(QStringLiteral("%.2f m"), ProbeHeightMetres(value, unit));
}

void ProbeHeightsToBase(TInfo& info)
{
    auto toBase = [](qint32& value, quint8& unit, double& base) {
        if (unit == 0)
            return;
        // The conversion needs the old unit, so the unit is replaced only afterwards. Value, unit
        // and base value change together; the base value is taken from the rounded number so that
        // the two agree.
        value = VL_RoundToInt<qint32>(VALUE_SensorValToBaseVal(unit, value));
        unit = UNIT_ID_LVL_MM10;
        base = value;
    };
    toBase(info.iROK, info.iROKUnit, info.dROKInBaseUnit);
    toBase(info.iGOK, info.iGOKUnit, info.dGOKInBaseUnit);
}

qint32 ProbeDensityToStored(double kgPerM3)
{
    // Rounding matters because a product such as 998.2 * 1000 may land just below 998200, and
    // truncation would then lose one unit.
    return qint32(VALUE_GetValidDensity(VL_RoundToInt<qint32>(kgPerM3 * 1000.0)));
}

QString ProbeDensityText(qint32 stored)
{
    return VL_Format(QStringLiteral("%.2f kg/m3"), stored / 1000.0);
}

QString ProbeAngleText(double degrees)
{
    return VL_Format(QStringLiteral("%.2f "), degrees) + QStringLiteral("Grad");
}

void ProbeResetWriteRecord(TVLTarget& target)
{
    // A copy, not a reference: the identity and the global density are saved before the clear and
    // put back at the end, so the reset cannot change them.
    const TMain main = target.MAIN;
    const double density = DENSITY;
    target.ClearTargetData(target.WRITE);
    target.WRITE.iNumOfCtrl = 0;
    target.WRITE.iOptions = 0;
    target.WRITE.INFO.iGOK = 0;
    target.WRITE.INFO.iROK = 0;
    target.WRITE.INFO.dGOKInBaseUnit = 0;
    target.WRITE.INFO.dROKInBaseUnit = 0;
    target.WRITE.INFO.sTSName.clear();
    target.WRITE.INFO.sMPName.clear();
    target.WRITE.INFO.sName.clear();
    target.MAIN = main;
    DENSITY = density;
}

bool ProbeWriteTableProgram(TCtrl& ctrl, const TVLCtrlTable& table, bool repeat)
{
    TCtrlTab tab;
    // False tells the caller that the table did not fit completely; the program is written all the
    // same.
    const bool whole = table.ConvertToTableQDL(tab);
    tab.iOptions = repeat ? CTRL_OPTIONS_REPEAT : CTRL_OPTIONS_NONE;
    ctrl.TABLE = tab;
    ctrl.sName = CP_FromUnicode(table.sName);
    ctrl.iOptions = 2;
    return whole;
}

void ProbeWriteRecordSetup(TVLTarget& target, const TProbeRecordChoice& c)
{
    TTargetData& w = target.WRITE;
    TCtrl& p = w.CTRL[0];
    // Without a table the choice falls back to the fixed interval, even when IsTable is set.
    if (c.IsTable && c.Table) {
        ProbeWriteTableProgram(p, *c.Table, c.TableRepeat);
    } else {
        // Clamping happens while the value is still signed; a negative interval would otherwise
        // become a huge unsigned one.
        p.DELTA = quint32(qBound<qint64>(0, c.Delta, qint64(INT_MAX)));
        p.iOptions = 1;
    }
    // This one flag picks the stored moments and also sets CTRL_OPT_UTC below. The two must agree,
    // or the start and stop would be read in the wrong time base.
    const bool utc = !c.V7x;
    p.Start = c.Times.Start(utc);
    p.Stop = c.Times.Stop(utc);
    w.iOptions = 0;
    if (c.RingMemory)
        w.iOptions |= 0x01;
    if (target.FindCndSensor() >= 0 && c.LF20)
        w.iOptions |= CTRL_OPT_LF20;
    if (utc)
        w.iOptions |= CTRL_OPT_UTC;
    // The loop only sets bits, so marks of an earlier set-up have to be cleared first. Channel 33
    // becomes bit 1 of word 1; marks beyond the device's sensor count are ignored.
    CHN_Clear(w.MASK);
    for (int i = 0; i < int(c.Channels.size()) && i < qMin<int>(target.iNumOfSen, TARGET_MAX_SEN); ++i)
        if (c.Channels[size_t(i)])
            w.MASK.Words[i / 32] |= 1u << (i % 32);
    w.INFO.iMediaDensity = c.Density;
    w.INFO.sTSName = CP_FromUnicode(c.Project);
    w.INFO.sMPName = CP_FromUnicode(c.Point);
    w.sName = CP_FromUnicode(c.Name);
}
