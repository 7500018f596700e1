/*
 * Turns the state of the device model into lists of named page controls. The recording state
 * iRecStatus decides how much is filled in: below 2 the recording data and the channel mask are
 * left out and the names are emptied. Colours matter across the functions, because the grey set by
 * ProbeHideStatusPage goes away only when a later drawing sets the label's colour again.
 * LabelControlTime is written by both ProbeDrawDataInfo and ProbeDrawControl, depending on whether
 * a next control time is known.
 */
#include "ProbePages.h"

#include "ProbeDecl.h"
#include "ProbeReadRange.h"
#include "ProbeStatusText.h"
#include "VLCodePage.h"
#include "VLFloatFormat.h"
#include "VLString.h"
#include "VLTarget.h"
#include "VLTools.h"
#include "VLValue.h"

namespace {

constexpr QRgb BLACK = 0x000000;
constexpr QRgb RED = 0xFF0000;
constexpr QRgb TEAL = 0x008080;
constexpr QRgb GRAY = 0x808080;

QString timeText(const TVLTarget& t, quint32 time)
{
    return ProbeTimeText(time, t.IsUTC());
}

// Converts in two steps, first to the base value and from there to the unit printed as metres.
// ProbeHeightText takes the same way, but starts from the unit stored with the height.
double metresOfBase(double base)
{
    return VALUE_BaseValToUnitVal(36, VALUE_SensorValToBaseVal(32, base));
}

}  // namespace

QString ProbeHeightText(quint8 unit, qint32 value)
{
    // Unit 0 marks a height that was not entered, so it is answered before any conversion.
    if (unit == 0)
        return QStringLiteral("nicht definiert");
    return VL_Format(QStringLiteral("%.2f m"), VALUE_BaseValToUnitVal(36, VALUE_SensorValToBaseVal(unit, value)));
}

QString ProbeTOCText(const TVLTarget& t)
{
    const int p = t.GetPrsSensor();
    // The channel index is checked even when a reference is defined, because it is used as an
    // index into SEN just below.
    if (!t.IsTOCDefined() || p < 0 || p >= TARGET_MAX_SEN)
        return QStringLiteral("nicht definiert");
    const TParamSet& param = t.SEN[size_t(p)].READ.PARAM;
    return VL_Format(QStringLiteral("definiert mit RWSp=%.2fm bei PüS=%.2fm"), metresOfBase(param.dParamONEbase),
                     metresOfBase(param.dParamTWObase));
}

int ProbeActiveCtrl(const TVLTarget& t)
{
    const int p = t.READ.iActiveCtrl;
    // Callers index READ.CTRL with the result after testing only for a negative value, so the
    // range check has to stay here.
    return p >= 0 && p < TARGET_MAX_CTRL ? p : -1;
}

TProbePageCtrls ProbeDrawStatusPage(const TVLTarget& t, bool admin)
{
    // Formatted once, so both system time labels show the same text.
    const QString now = timeText(t, t.Time.iActual);
    TProbePageCtrls c{PageText(QStringLiteral("LabelSystime"), now, TEAL), PageText(QStringLiteral("LabelSysTimeCtrl"), now),
                      PageText(QStringLiteral("LabelStatus"), ProbeRecStatusText(t),
                               ProbeRecStatusColor(t.STATUS.iRecStatus))};
    if (admin)
        ProbeAddAdminStatus(t, QStringLiteral("LabelRecNo"), QStringLiteral("LabelAccNo"), c);
    return c;
}

void ProbeAddAdminStatus(const TVLTarget& t, const QString& recNo, const QString& accNo, TProbePageCtrls& c)
{
    const std::pair<const char*, quint8> bytes[] = {{"LabelAdminRecStatus", t.STATUS.iRecStatus},
                                                     {"LabelAdminErrStatus", t.STATUS.iErrStatus},
                                                     {"LabelAdminSenStatus", t.STATUS.iSenStatus},
                                                     {"LabelAdminFlags", t.STATUS.iFlags}};
    // Each byte is written eight digits wide, so a bit keeps its place in the label whatever the
    // value.
    for (const auto& [name, value] : bytes)
        c.push_back(PageText(QLatin1String(name), STR_UInt32ToBin(value, 8)));
    c.push_back(PageText(recNo, QString::number(t.READ.iRecCount)));
    c.push_back(PageText(accNo, QString::number(t.READ.iAccCount)));
}

TProbePageCtrls ProbeHideStatusPage()
{
    TProbePageCtrls c;
    // Only the colour is set, so the last texts stay readable in grey. ProbeDrawStatusPage gives
    // LabelStatus and LabelSystime their colours back, ProbeDrawControl LabelControlTime, and
    // ProbeDrawDataInfo the other six, which therefore stay grey while the state is below 2.
    for (const char* n : {"LabelUser", "LabelStatus", "LabelMemType", "LabelNumOfRec", "LabelFreeOfRec", "LabelTimeFirst",
                          "LabelTimeLast", "LabelSystime", "LabelControlTime"})
        c.push_back(PageColor(QLatin1String(n), GRAY));
    return c;
}

TProbePageCtrls ProbeDrawDataInfo(const TVLTarget& t)
{
    const int state = t.STATUS.iRecStatus;
    if (state < 2)
        return {};
    const TTargetData& r = t.READ;
    const bool ring = r.iOptions & 0x01;
    // Bit 0 of the flags tells whether records exist. Without it the first and last time and the
    // record index are emptied, so that no values of an earlier recording remain.
    const bool data = t.STATUS.iFlags & 0x01;
    TProbePageCtrls c{
        PageText(QStringLiteral("LabelUser"), CP_ToUnicode(TOOL_UserStr(r.iUser)), BLACK),
        PageText(QStringLiteral("LabelMemType"), ring ? QStringLiteral("Ringspeicher") : QStringLiteral("Standard"), BLACK),
        PageText(QStringLiteral("LabelFree"), ring ? QStringLiteral("Ringgrösse") : QStringLiteral("noch frei maximal")),
        PageText(QStringLiteral("LabelNumOfRec"), QString::number(r.iNumOfRec), BLACK),
        PageText(QStringLiteral("LabelFreeOfRec"), QString::number(r.iFreeOfRec), BLACK),
        PageText(QStringLiteral("LabelTimeFirst"), data ? timeText(t, t.Time.iFirst) : QString(), BLACK),
        PageText(QStringLiteral("LabelTimeLast"), data ? timeText(t, t.Time.iLast) : QString(), BLACK),
        PageText(QStringLiteral("LabelRecIndex"), data ? QString::number(r.iRecCount) : QString()),
        PageText(QStringLiteral("LabelV7x"), t.IsUTC() ? QStringLiteral("NEIN") : QStringLiteral("JA")),
    };
    // With no next time the label is left out here, and the text from ProbeDrawControl stands.
    if (t.Time.iNext != 0) {
        QString next;
        // The missing program is tested first, so "nicht definiert" wins even in state 6 and
        // above, where a defined program shows "nach Start .." in place of a time.
        if (ProbeActiveCtrl(t) < 0)
            next = QStringLiteral("nicht definiert");
        else if (state >= 6)
            next = QStringLiteral("nach Start ..");
        else
            next = timeText(t, t.Time.iNext);
        c.push_back(PageText(QStringLiteral("LabelControlTime"), next));
    }
    return c;
}

TProbePageCtrls ProbeDrawControl(TVLTarget& t)
{
    // Changes the model, which is why the target is not const, and has to run before Start and
    // Stop are read further down.
    t.CalculateCtrlTimes();
    const int state = t.STATUS.iRecStatus;
    TProbePageCtrl grid;
    grid.Name = QStringLiteral("GridCTRL");
    // The header row and one further row are added to the programs: 3 programs give 5 rows, none
    // gives 2, and more than TARGET_MAX_CTRL count as that maximum.
    grid.Rows = qMin<int>(t.READ.iNumOfCtrl, TARGET_MAX_CTRL) + 2;
    TProbePageCtrls c{grid, PageText(QStringLiteral("LabelRecName"), QString()),
                      PageText(QStringLiteral("LabelRecName2"), QString())};
    TProbePageCtrl time = PageText(QStringLiteral("LabelControlTime"), QString(), BLACK);
    if (state >= 2) {
        const QString name = CP_ToUnicode(t.READ.sName);
        // Entries 1 and 2 are the two name labels in the list above; an entry put in before them
        // would shift these indices.
        c[1].Text = name;
        c[2].Text = name;
        TProbePageCtrl mask;
        mask.Name = QStringLiteral("ListBoxSenMask");
        // Sets the list before anything is appended, as the optional starts out empty. A device
        // without channels thus yields an empty list that clears the box, while below state 2 no
        // entry is made and the box keeps its content.
        mask.Items = QStringList();
        for (int i = 0; i < qMin<int>(t.iNumOfSen, TARGET_MAX_SEN); ++i) {
            mask.Items->append(STR_Sensor(t.SEN[size_t(i)].iSensorID));
            mask.Checks.append(t.SEN[size_t(i)].bIsRec);
        }
        c.push_back(mask);
    }
    const int p = ProbeActiveCtrl(t);
    // With an active program and a next time set, neither branch applies and the text stays empty.
    // That empty text counts as set, so of this entry and the one from ProbeDrawDataInfo the one
    // applied last decides what shows.
    if (p < 0) {
        time.Text = QStringLiteral("nicht definiert");
    } else if (t.Time.iNext == 0) {
        const TCtrl& ctrl = t.READ.CTRL[size_t(p)];
        // Below state 5 the program's start is shown, from 5 on its end.
        if (state < 5)
            time.Text = timeText(t, ctrl.Start);
        else
            time.Text = ctrl.Stop == VLPrb::OpenEnd ? QStringLiteral("unbegrenzt") : timeText(t, ctrl.Stop);
    }
    c.push_back(time);
    return c;
}

TProbePageCtrls ProbeDrawLocation(const TVLTarget& t)
{
    if (t.STATUS.iRecStatus < 2)
        return {PageText(QStringLiteral("LabelMPName"), QString())};
    const TInfo& info = t.READ.INFO;
    const QString name = CP_ToUnicode(t.READ.sName);
    TProbePageCtrls c{PageShow(QStringLiteral("PanelMPData"), true),
                      PageText(QStringLiteral("LabelRecName"), name),
                      PageText(QStringLiteral("LabelRecName2"), name),
                      PageText(QStringLiteral("LabelTSName"), CP_ToUnicode(info.sTSName)),
                      PageText(QStringLiteral("LabelMPName"), CP_ToUnicode(info.sMPName))};
    const bool korvan = t.IsKorvan();
    if (!korvan) {
        c.push_back(PageText(QStringLiteral("LabelIsTOCDefined"), ProbeTOCText(t)));
        // Stored in thousandths, so 998200 stands for 998.2 kg/m3.
        c.push_back(PageText(QStringLiteral("LabelMPDensity"), VL_Format(QStringLiteral("%.2f kg/m3"),
                                                                         info.iMediaDensity / 1000.0)));
        // The stored iAngle picks the colour and dAngle gives the text; an angle other than zero
        // stands out in red.
        c.push_back(PageText(QStringLiteral("LabelMPAngle"), VL_Format(QStringLiteral("%.2f Grad"), info.dAngle),
                             info.iAngle == 0 ? BLACK : RED));
    } else {
        for (const char* n : {"LabelIsTOCDefined", "LabelMPAngle", "LabelMPDensity"})
            c.push_back(PageText(QLatin1String(n), QStringLiteral("-")));
    }
    c.push_back(PageShow(QStringLiteral("LabelTOCInfotext"), !korvan));
    c.push_back(PageShow(QStringLiteral("CheckBoxTOCSection"), !korvan));
    c.push_back(PageText(QStringLiteral("LabelGOK"), ProbeHeightText(info.iGOKUnit, info.iGOK)));
    c.push_back(PageText(QStringLiteral("LabelROK"), ProbeHeightText(info.iROKUnit, info.iROK)));
    return c;
}
