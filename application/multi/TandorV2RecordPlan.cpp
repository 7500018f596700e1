/*
 * Turns the choices of the recording dialogs into the control and record held in ATarget.WRITE,
 * and lists them for confirmation. Picked local times pass through Moments and LocalToLimnUTC into
 * UTC; TimeIsValid checks them, then SaveCtrlToWDL stores the control and SaveRecToWDL the masks
 * and names. ConfirmLines reads only what these have left in the target, so it has to run after
 * them. TCtrlChoice and TRecChoice keep the operator's last entries under a settings key.
 */
#include "TandorV2RecordPlan.h"

#include <QTimeZone>
#include <algorithm>

#include "VLCodePage.h"
#include "VLCtrl.h"
#include "VLDateFormat.h"
#include "VLSettings.h"
#include "VLString.h"
#include "VLTarget_WDLV2.h"
#include "VLTime.h"
#include "VLTimeUTC.h"

namespace TandorV2 {

namespace {

// Names of the stored entries. Renaming one makes a value saved earlier unreachable, and the field
// then keeps its default.
constexpr char kIsDelta[] = "CtrlIsDelta";
constexpr char kIsTable[] = "CtrlIsTable";
constexpr char kDelta[] = "CtrlDelta";
constexpr char kDeltaUnit[] = "CtrlDeltaUnit";
constexpr char kTableRepeat[] = "CtrlTableRepeat";
constexpr char kTableIndex[] = "CtrlTableIndex";
constexpr char kProject[] = "RecWriteProject";
constexpr char kName[] = "RecWriteName";
constexpr char kRecName[] = "RecWriteRecName";
constexpr char kMaskAI[] = "iMaskAI";
constexpr char kMaskDI[] = "iMaskDI";
constexpr char kMaskPB[] = "iMaskPB";

QString L(const char* AText)
{
    return QString::fromUtf8(AText);
}

QString LocalText(qint32 ALimnUTC)
{
    return FormatDateTime(QStringLiteral("dd.mm.yyyy, hh:mm:ss"), TIME_GetWin32Time(TIME_UTCToLocal(quint32(ALimnUTC))));
}

// Start and stop as Limn times in UTC; none for a picked moment the clock skips.
std::optional<std::pair<qint32, qint32>> Moments(const TTimeChoice& ATime)
{
    // These two values stand for "at once" and "no limit", and stay in place when the operator
    // picks no moment. The checks and ConfirmLines test for them.
    qint32 start = 0, stop = WDL_CTRL_OPEN_END;
    if (!ATime.AtOnce) {
        const auto s = LocalToLimnUTC(ATime.StartAt);
        if (!s)
            return std::nullopt;
        start = *s;
    }
    if (!ATime.NoLimit) {
        const auto s = LocalToLimnUTC(ATime.StopAt);
        if (!s)
            return std::nullopt;
        stop = *s;
    }
    return std::make_pair(start, stop);
}

quint32 MaskOf(const std::vector<bool>& AChecked, int ACount)
{
    // Bit i stands for box i, so boxes on, off, on give 5. The count stops at 32 because a shift
    // by 32 or more is undefined for a 32-bit value.
    quint32 mask = 0;
    for (int i = 0; i < std::min(int(AChecked.size()), std::min(ACount, 32)); ++i)
        if (AChecked[size_t(i)])
            mask |= 1u << i;
    return mask;
}

}  // namespace

void TCtrlChoice::LoadFromRegistry(const QString& AKey)
{
    const TVLSettings s(AKey);
    Delta = s.ReadInteger(L(kDelta), Delta);
    DeltaUnit = s.ReadInteger(L(kDeltaUnit), DeltaUnit);
    TableRepeat = s.ReadBool(L(kTableRepeat), TableRepeat);
    TableIndex = s.ReadInteger(L(kTableIndex), TableIndex);
    // A stored unit outside 0 to 2 falls back to seconds. The clamp below limits the number, not
    // the resulting seconds.
    if (DeltaUnit < 0 || DeltaUnit > 2)
        DeltaUnit = 0;
    Delta = std::clamp(Delta, 1, 3600);
}

bool TCtrlChoice::SaveToRegistry(const QString& AKey) const
{
    TVLSettings s(AKey);
    bool ok = s.WriteBool(L(kIsDelta), IsDelta);
    ok = s.WriteBool(L(kIsTable), IsTable) && ok;
    ok = s.WriteInteger(L(kDelta), Delta) && ok;
    ok = s.WriteInteger(L(kDeltaUnit), DeltaUnit) && ok;
    ok = s.WriteBool(L(kTableRepeat), TableRepeat) && ok;
    return s.WriteInteger(L(kTableIndex), TableIndex) && ok;
}

int TCtrlChoice::GetDelta() const
{
    // Unit 0 is seconds, 1 minutes, 2 hours: 5 in unit 1 gives 300. The largest loaded value, 3600
    // hours, is 12960000 seconds and fits an int.
    return DeltaUnit == 2 ? Delta * 3600 : DeltaUnit == 1 ? Delta * 60 : Delta;
}

void TRecChoice::LoadFromRegistry(const QString& AKey)
{
    const TVLSettings s(AKey);
    S1 = s.ReadString(L(kProject), S1);
    S2 = s.ReadString(L(kName), S2);
    S3 = s.ReadString(L(kRecName), S3);
    // The settings hold signed numbers, so the mask is cast both ways with its bits kept: a mask
    // with all 32 bits set is stored as -1.
    iMyMaskAI = quint32(s.ReadInteger(L(kMaskAI), qint32(iMyMaskAI)));
    iMyMaskDI = quint32(s.ReadInteger(L(kMaskDI), qint32(iMyMaskDI)));
    iMyMaskPB = quint32(s.ReadInteger(L(kMaskPB), qint32(iMyMaskPB)));
}

bool TRecChoice::SaveToRegistry(const QString& AKey) const
{
    TVLSettings s(AKey);
    bool ok = s.WriteString(L(kProject), S1);
    ok = s.WriteString(L(kName), S2) && ok;
    ok = s.WriteString(L(kRecName), S3) && ok;
    ok = s.WriteInteger(L(kMaskAI), qint32(iMyMaskAI)) && ok;
    ok = s.WriteInteger(L(kMaskDI), qint32(iMyMaskDI)) && ok;
    return s.WriteInteger(L(kMaskPB), qint32(iMyMaskPB)) && ok;
}

std::optional<qint32> LocalToLimnUTC(const TLocalMoment& AMoment)
{
    if (!AMoment.Date.isValid() || !AMoment.Time.isValid())
        return std::nullopt;
    // Rebuilt from whole seconds, so milliseconds from the picker are dropped.
    const QTime t(AMoment.Time.hour(), AMoment.Time.minute(), AMoment.Time.second());
    // The wall time is read as if it were UTC, to give a plain number from which zone offsets can
    // be subtracted.
    const qint64 naive = QDateTime(AMoment.Date, t, QTimeZone::utc()).toSecsSinceEpoch();
    const qint32 limn = qint32(TIME_GetLimnTime(QDateTimeToDateTime(QDateTime(AMoment.Date, t, QTimeZone::utc()))));
    // The moment is one of the offsets in force about then whose UTC instant reads back
    // as the picked wall time: none in the gap, two in the fold.
    const QTimeZone zone = QTimeZone::systemTimeZone();
    std::optional<qint64> best;
    // Probing a day either side finds the offsets before and after a clock change near the picked
    // time.
    for (const qint64 probe : {naive - 86400, naive, naive + 86400}) {
        const int offset = zone.offsetFromUtc(QDateTime::fromSecsSinceEpoch(probe, QTimeZone::utc()));
        const qint64 utc = naive - offset;
        // An offset counts only if it is in force at the instant it yields. In Berlin, 02:30 on
        // the spring change day fails with both +1 and +2 hours, so nothing is found. On the
        // autumn day both fit, 00:30 and 01:30 UTC, and the earlier one is taken.
        if (zone.offsetFromUtc(QDateTime::fromSecsSinceEpoch(utc, QTimeZone::utc())) == offset &&
            (!best || utc < *best))
            best = utc;
    }
    if (!best)
        return std::nullopt;
    // naive minus best is the offset found. Taking it from the Limn time avoids any need to know
    // the distance between the two epochs.
    return qint32(limn - (naive - *best));
}

TLocalMoment LimnUTCToLocal(qint32 ALimnUTC)
{
    const QDateTime at = DateTimeToQDateTime(TIME_GetWin32Time(TIME_UTCToLocal(quint32(ALimnUTC))));
    return {at.date(), at.time()};
}

qint32 NextFullHour(qint32 AActual)
{
    // The result is strictly later: 3599 gives 3600, but 3600 gives 7200.
    return (AActual + 3600) / 3600 * 3600;
}

qint32 NextFullDay(qint32 AActual)
{
    // As with the hour, an exact multiple moves on: 86400 gives 172800. The day is counted in the
    // value's own time base, so a UTC value yields a UTC day boundary.
    return (AActual + 86400) / 86400 * 86400;
}

std::optional<QString> TimeIsValid(TVLTarget_WDLV2& ATarget, const TTimeChoice& ATime, qint32 ANowUTC)
{
    const auto moments = Moments(ATime);
    if (!moments)
        return L(TextNoSuchTime);
    const auto [start, stop] = *moments;
    // The times are entered in WRITE before they are compared, so they stay there even when a text
    // is returned. Only a moment that does not exist leaves WRITE untouched.
    TControlWDL& c = ATarget.WRITE.CTRL[0];
    c.Start = start;
    c.Stop = stop;
    // An immediate start is 0 and would count as past, so it is left out of this test. A start
    // equal to the present second is refused.
    if (!ATime.AtOnce && ANowUTC >= start)
        return L(TextStartPast);
    if (start >= stop)
        return L(TextStopBeforeStart);
    const TRecordWDL& r = ATarget.READ;
    // Applies only to a picked start on a logger that already has controls. The new control must
    // start later than the last one; an equal start is refused too. The count is capped by the
    // array's size, so three controls give index 2.
    if (r.iNumOfCtrl > 0 && start > 0 && r.iActiveCtrl != 255) {
        const int last = std::min(r.iNumOfCtrl, MAX_CONTROL_WDL) - 1;
        if (r.CTRL[size_t(last)].Start >= start)
            return L(TextStartBeforeCtrl);
    }
    return std::nullopt;
}

void SaveCtrlToWDL(TVLTarget_WDLV2& ATarget, const TCtrlChoice& AChoice, const TVLCtrlTable* ATable,
                   const TTimeChoice& ATime)
{
    TControlWDL& c = ATarget.WRITE.CTRL[0];
    // A table is used only if it is both chosen and passed in; in any other case the fixed
    // interval is stored.
    if (AChoice.IsTable && ATable) {
        TCtrlTab tab;
        ATable->ConvertToTableQDL(tab);
        tab.iOptions = AChoice.TableRepeat ? CTRL_OPTIONS_REPEAT : CTRL_OPTIONS_NONE;
        c.TABLE = tab;
        c.Name = tab.GetName();
        c.iOptions = 2;
    } else {
        c.DELTA = AChoice.GetDelta();
        c.iOptions = 1;
    }
    // TimeIsValid must have accepted the same choice before this: a moment that does not exist
    // would be stored here as an immediate start without end.
    const auto moments = Moments(ATime);
    c.Start = moments ? moments->first : 0;
    c.Stop = moments ? moments->second : WDL_CTRL_OPEN_END;
    c.Priority = c.Start != 0 ? 1 : 0;
}

int TRecChannels::NumOfChecked() const
{
    // Counts boxes, not channels: a probe port with several sensors adds one.
    return int(std::count(AI.begin(), AI.end(), true) + std::count(DI.begin(), DI.end(), true) +
               std::count(PB.begin(), PB.end(), true));
}

void SaveRecToWDL(TVLTarget_WDLV2& ATarget, TRecChoice& AChoice, const TRecChannels& AChecked,
                  const QString& ARecName, const QString& AField, const QString& APoint)
{
    TRecordWDL& w = ATarget.WRITE;
    w.iMaskAI = 0;
    w.iMaskDI = 0;
    // The masks go to the record and to the remembered choice alike. For a logger without inputs
    // of a kind, the remembered mask stays as it was and is still there for the next logger that
    // has them.
    if (ATarget.NumOfAI() > 0)
        AChoice.iMyMaskAI = w.iMaskAI = MaskOf(AChecked.AI, ATarget.NumOfAI());
    if (ATarget.NumOfDI() > 0)
        AChoice.iMyMaskDI = w.iMaskDI = MaskOf(AChecked.DI, ATarget.NumOfDI());
    if (ATarget.NumOfPB() > 0) {
        // A port without channels is never recorded, whatever its box says.
        std::vector<bool> ports = AChecked.PB;
        // Bounded by both the boxes and the logger's ports, as either may be fewer. With two boxes
        // set and no sensors on the second port, the mask becomes 1.
        for (int p = 0; p < int(ports.size()) && p < ATarget.NumOfPB(); ++p)
            ports[size_t(p)] = ports[size_t(p)] && ATarget.PB[size_t(p)].UsedSen() > 0;
        AChoice.iMyMaskPB = w.iMaskPB = MaskOf(ports, ATarget.NumOfPB());
    }
    w.iOptions = 0;
    w.Name = RecText(ARecName, RecNameLen);
    w.TS_Name = RecText(AField, RecFieldLen);
    w.MP_Name = RecText(APoint, RecFieldLen);
    AChoice.S1 = AField;
    AChoice.S2 = APoint;
    AChoice.S3 = ARecName;
}

QByteArray RecText(const QString& AText, int ALen)
{
    // Cut after the conversion, so ALen counts bytes of the code page, not characters of the
    // QString.
    return CP_FromUnicode(AText).left(ALen);
}

std::optional<QChar> RecNameKey(QChar AKey)
{
    const char16_t u = AKey.unicode();
    // Accepts codes 32 to 122 except the backslash, 92. Umlauts lie above that range and control
    // keys such as backspace below it, so both give no value and the caller has to let editing
    // keys through itself. Small letters become capitals by subtracting 32: 'a', 97, gives 65.
    if (u < 32 || u > 122 || u == 92)
        return std::nullopt;
    return u >= 'a' && u <= 'z' ? QChar(char16_t(u - 32)) : AKey;
}

QStringList ConfirmLines(const TVLTarget_WDLV2& ATarget)
{
    const TRecordWDL& w = ATarget.WRITE;
    const TControlWDL& c = w.CTRL[0];
    QStringList lines;
    lines << QStringLiteral("[DATEN]") << QStringLiteral("Messfeld/Projekt: ") + CP_ToUnicode(w.TS_Name)
          << QStringLiteral("Pegel/Messstelle: ") + CP_ToUnicode(w.MP_Name)
          << QStringLiteral("Name            : ") + CP_ToUnicode(w.Name) << QStringLiteral("[STEUERUNG]");
    // iOptions tells the kinds apart as SaveCtrlToWDL set it: 1 for a fixed interval, 2 for a
    // table. Another value gives no line under the heading.
    if (c.iOptions == 1)
        lines << QStringLiteral("Fester Takt %1").arg(GetDeltaStr(c.DELTA));
    if (c.iOptions == 2)
        lines << QStringLiteral("Messtabelle: %1").arg(CP_ToUnicode(c.Name));
    lines << QStringLiteral("[START/ENDE]");
    lines << (c.Start == 0 ? QStringLiteral("Start: SOFORT") : QStringLiteral("Startzeit: ") + LocalText(c.Start));
    lines << (c.Stop == WDL_CTRL_OPEN_END ? QStringLiteral("Ende : keine Zeitbegrenzung")
                                          : QStringLiteral("Stopzeit: ") + LocalText(c.Stop));
    lines << QStringLiteral("[SENSOREN]");
    // Bits count from 0 and the shown numbers from 1, so bit 0 appears as [1]. The inputs below
    // follow the same rule.
    for (int p = 0; p < ATarget.NumOfPB(); ++p)
        if ((w.iMaskPB >> p) & 1u)
            lines << QStringLiteral("Sonde [%1]: %2 mit %3 Sensoren")
                         .arg(p + 1)
                         .arg(CP_ToUnicode(ATarget.PB[size_t(p)].READ.Name))
                         .arg(ATarget.PB[size_t(p)].UsedSen());
    for (int i = 0; i < ATarget.NumOfAI(); ++i)
        if ((w.iMaskAI >> i) & 1u)
            lines << QStringLiteral("Analog-IN [%1]: %2").arg(i + 1).arg(CP_ToUnicode(ATarget.AI[size_t(i)].READ.sAlias));
    for (int i = 0; i < ATarget.NumOfDI(); ++i)
        if ((w.iMaskDI >> i) & 1u)
            lines << QStringLiteral("Digital-IN [%1]: %2").arg(i + 1).arg(CP_ToUnicode(ATarget.DI[size_t(i)].READ.sAlias));
    return lines;
}

}  // namespace TandorV2
