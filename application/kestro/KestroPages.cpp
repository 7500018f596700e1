/*
 * Computes the recording page as lists of control names with texts, colours or visibility, without
 * touching a widget. Each drawing function reads only the target and its arguments, and the
 * recording state decides how much is shown, with 2 as the lowest state that yields recording
 * data. KestroDrawDataInfo and KestroDrawControl both name LabelRecControlWhat and
 * LabelRecControlTime: with a next moment set in state 4 or 5, only the former carries their text
 * and the latter returns them empty. A caller that applies both lists therefore has to mind their
 * order.
 */
#include "KestroPages.h"

#include "ProbeDecl.h"
#include "ProbePages.h"
#include "ProbeReadRange.h"
#include "ProbeStatusText.h"
#include "VLCodePage.h"
#include "VLFloatFormat.h"
#include "VLString.h"
#include "VLTarget.h"
#include "VLTools.h"

namespace {

constexpr QRgb BLACK = 0x000000;
constexpr QRgb TEAL = 0x008080;
constexpr QRgb GRAY = 0x808080;

const QString kNotDefined = QStringLiteral("nicht definiert");
const QString kNext = QStringLiteral("Nächste Messung");

// A moment of the recording, in local time.
QString momentText(const TVLTarget& t, quint32 time)
{
    return ProbeTimeText(time, t.IsUTC());
}

// iOptions selects the kind of program. For a fixed interval an administrator also sees the raw
// number, so a DELTA of 900 puts [900] behind the readable text. An unknown kind gives an empty
// text, which differs from the "nicht definiert" that KestroDrawControl shows when there is no
// active program at all.
QString kindText(const TCtrl& c, bool admin)
{
    switch (c.iOptions) {
    case 1:
        return admin ? QStringLiteral("%1 [%2]").arg(GetDeltaStr(int(c.DELTA))).arg(c.DELTA) : GetDeltaStr(int(c.DELTA));
    case 2: return QStringLiteral("Messtabelle [") + CP_ToUnicode(c.sName) + QStringLiteral("]");
    case 3:
        return QStringLiteral("Ereignis: Änderungen > %1 %2").arg(c.EVENT.DeltaVal).arg(STR_Unit(c.EVENT.iUnitID));
    case 4: return QStringLiteral("manuell");
    default: return QString();
    }
}

}  // namespace

TProbePageCtrls KestroDrawStatusPage(const TVLTarget& t, bool admin)
{
    // The false stands where momentText passes IsUTC(): the clock appears as the probe counts it,
    // whatever its time base.
    TProbePageCtrl clock = PageText(QStringLiteral("LabelRecSystime"), ProbeTimeText(t.Time.iActual, false), TEAL);
    clock.FontSize = 10;
    TProbePageCtrls c{clock, PageText(QStringLiteral("LabelRecStatus"), ProbeRecStatusText(t),
                                      ProbeRecStatusColor(t.STATUS.iRecStatus))};
    if (admin)
        ProbeAddAdminStatus(t, QStringLiteral("LabelAdminRecNo"), QStringLiteral("LabelAdminAccNo"), c);
    return c;
}

TProbePageCtrls KestroHideStatusPage()
{
    TProbePageCtrls c;
    // These entries set a colour and no text, so the labels are greyed without new values being
    // supplied.
    for (const char* n : VLKestro::RecordLabels)
        c.push_back(PageColor(QLatin1String(n), GRAY));
    return c;
}

TProbePageCtrls KestroDrawDataInfo(const TVLTarget& t)
{
    const int state = t.STATUS.iRecStatus;
    if (state < 2)
        return {};
    const TTargetData& r = t.READ;
    // Bit 0 of iFlags decides whether the first and last moments are shown. Without it both labels
    // get an empty text, which clears what an earlier drawing left there.
    const bool data = t.STATUS.iFlags & 0x01;
    TProbePageCtrls c{
        PageText(QStringLiteral("LabelRecUser"), CP_ToUnicode(TOOL_UserStr(r.iUser)), BLACK),
        PageText(QStringLiteral("LabelRecFree"),
                 r.iOptions & 0x01 ? QStringLiteral("Ringgrösse") : QStringLiteral("noch frei maximal")),
        PageText(QStringLiteral("LabelRecNumOfRec"), QString::number(r.iNumOfRec), BLACK),
        PageText(QStringLiteral("LabelRecFreeOfRec"), QString::number(r.iFreeOfRec), BLACK),
        PageText(QStringLiteral("LabelRecTimeFirst"), data ? momentText(t, t.Time.iFirst) : QString(), BLACK),
        PageText(QStringLiteral("LabelRecTimeLast"), data ? momentText(t, t.Time.iLast) : QString(), BLACK),
        PageColor(QStringLiteral("LabelRecControl"), BLACK),
        PageColor(QStringLiteral("LabelRecControlTime"), BLACK),
        PageText(QStringLiteral("LabelV7x"), t.IsUTC() ? QStringLiteral("NEIN") : QStringLiteral("JA")),
    };
    // States 4 and 5 show the next moment when one is set; from state 6 on it is undefined,
    // whatever iNext holds. In states 2 and 3, or with iNext at 0 in 4 and 5, no text is added
    // here and KestroDrawControl supplies it. LabelRecControlTime is already in the list with its
    // colour, so the entry added here is its second.
    if (t.Time.iNext != 0 && (state == 4 || state == 5)) {
        c.push_back(PageText(QStringLiteral("LabelRecControlWhat"), kNext));
        c.push_back(PageText(QStringLiteral("LabelRecControlTime"), momentText(t, t.Time.iNext)));
    } else if (state >= 6) {
        c.push_back(PageText(QStringLiteral("LabelRecControlWhat"), kNext));
        c.push_back(PageText(QStringLiteral("LabelRecControlTime"), kNotDefined));
    }
    // The time base comes from bit 2 of iOptions; bit 0 of the same field chose between ring
    // memory and free memory above.
    c.push_back(PageText(QStringLiteral("LabelUTC"), r.iOptions & 0x04 ? QStringLiteral("Systemzeit ist UTC")
                                                                        : QStringLiteral("Systemzeit ist lokale Zeit")));
    return c;
}

TProbePageCtrls KestroDrawControl(const TVLTarget& t, bool admin)
{
    // All four entries start empty and are returned in every case, so below state 2 the old
    // program, moment and heading are cleared instead of staying on the page.
    TProbePageCtrl program = PageText(QStringLiteral("LabelRecControl"), QString(), BLACK);
    TProbePageCtrl what = PageText(QStringLiteral("LabelRecControlWhat"), QString());
    TProbePageCtrl time = PageText(QStringLiteral("LabelRecControlTime"), QString(), BLACK);
    TProbePageCtrl name = PageText(QStringLiteral("LabelRecControlName"), QString());
    const int state = t.STATUS.iRecStatus;
    if (state >= 2) {
        name.Text = QStringLiteral("Messtakt");
        // A negative index means that no program is active. It becomes a null pointer, which each
        // later use tests before reading Start, Stop or the kind.
        const int p = ProbeActiveCtrl(t);
        const TCtrl* ctrl = p < 0 ? nullptr : &t.READ.CTRL[size_t(p)];
        program.Text = ctrl ? kindText(*ctrl, admin) : kNotDefined;
        // Only without a next moment do start or stop fill the line: from state 5 on the stop is
        // shown, in states 2 to 4 the start. A stop equal to OpenEnd is a marker and not a time,
        // so it must not reach momentText.
        if (t.Time.iNext == 0) {
            if (state >= 5) {
                what.Text = QStringLiteral("Laufzeit bis");
                time.Text = !ctrl ? kNotDefined
                                  : ctrl->Stop == VLPrb::OpenEnd ? QStringLiteral("unbegrenzt") : momentText(t, ctrl->Stop);
            } else {
                what.Text = QStringLiteral("Startzeit ");
                time.Text = ctrl ? momentText(t, ctrl->Start) : kNotDefined;
            }
        }
        // Runs last on purpose of the result: in state 6 with iNext at 0 the block above has
        // already written "Laufzeit bis" and a stop, and both are replaced here.
        if (state >= 6) {
            what.Text = kNext;
            time.Text = kNotDefined;
        }
    }
    return {program, what, time, name};
}

TProbePageCtrls KestroDrawAdminLimits(const TVLTarget& t)
{
    return {PageText(QStringLiteral("LabelAdminDelta"),
                     t.UseDelta32() ? QStringLiteral("4 Byte Delta") : QStringLiteral("2 Byte Delta")),
            PageText(QStringLiteral("LabelAdminMaxDelta"), t.UseVLP10_14DayDelta()
                                                               ? QStringLiteral("max Messtakt = 14 Tage")
                                                               : QStringLiteral("max Messtakt = 12 Stunden"))};
}

TProbePageCtrls KestroDrawLocation(const TVLTarget& t)
{
    if (t.STATUS.iRecStatus < 2)
        return {};
    const TInfo& info = t.READ.INFO;
    TProbePageCtrls c{PageShow(QStringLiteral("GroupMP"), true),
                      PageText(QStringLiteral("LabelRecNameRec"), CP_ToUnicode(t.READ.sName))};
    // The count reported by the device model is capped at TARGET_MAX_SEN, so the index below stays
    // within SEN.
    const int n = qMin<int>(t.iNumOfSen, TARGET_MAX_SEN);
    if (n > 0) {
        // One line for each channel that is recorded, in channel order. If only the second of two
        // is recorded the label has one line; if none is, it gets an empty text; with no channels
        // at all it is not mentioned.
        QStringList recorded;
        for (int i = 0; i < n; ++i)
            if (t.SEN[size_t(i)].bIsRec)
                recorded << STR_Sensor(t.SEN[size_t(i)].iSensorID);
        c.push_back(PageText(QStringLiteral("LabelRecSenMask"), recorded.join(u'\n')));
    }
    c.push_back(PageText(QStringLiteral("LabelTSName"), CP_ToUnicode(info.sTSName)));
    c.push_back(PageText(QStringLiteral("LabelMPName"), CP_ToUnicode(info.sMPName)));
    c.push_back(PageText(QStringLiteral("LabelIsTOCDefined"), ProbeTOCText(t)));
    c.push_back(PageText(QStringLiteral("LabelGOK"), ProbeHeightText(info.iGOKUnit, info.iGOK)));
    c.push_back(PageText(QStringLiteral("LabelROK"), ProbeHeightText(info.iROKUnit, info.iROK)));
    return c;
}
