/*
 * Turns the device model into plain layout data and texts for the recording page. The probe
 * picture is a column of slots stacked downwards, and the rows noted on the way (battery, logger,
 * first channel) later place the labels, the separator lines and the needed height. Korvan loggers
 * take their chain from a shared layout routine instead and show a shorter location block. The
 * functions only read the device model and return their results by value.
 */
#include "ViewerQDLProbePage.h"

#include "VLDecl.h"
#include "VLFloatFormat.h"
#include "VLSensor.h"
#include "VLString.h"
#include "VLTarget.h"
#include "VLValue.h"

namespace {

constexpr int SLOT = VIEWER_SLOT_SIZE;

// Collects the chain's items. X is the left edge of the whole picture: slots stand 40 to its
// right, which leaves that strip for the type labels.
struct TChain {
    TVLChainLayout L;
    int X;

    void Slot(const QString& name, int top, const char* picture)
    {
        L.Items.append({TVLChainItem::ckPaintBox, name, QRect(X + 40, top, SLOT, SLOT), QLatin1String(picture), {}});
    }
    void Label(const QString& name, int left, int top, int width, int height, const QString& text)
    {
        TVLChainItem i;
        i.Kind = TVLChainItem::ckLabel;
        i.Name = name;
        i.Bounds = QRect(left, top, width, height);
        i.Caption = text;
        L.Items.append(i);
    }
};

QString typeAndSerial(quint8 typeID, quint16 serialID)
{
    return STR_Type(typeID) + QStringLiteral(" #") + QString::number(serialID);
}

// An alias replaces the whole text; otherwise the name has two lines, the sensor kind and its base
// range.
QString channelName(const TSensor& s)
{
    if (s.IsAlias())
        return CP_ToUnicode(s.READ.ALIAS.sAlias);
    return STR_Sensor(s.iSensorID) + u'\n' + s.GetBaseRangeStr();
}

// The picture of a channel's slot in a logger chain; nullptr: no slot.
const char* moduleSlot(const TSensor& s, bool& typeLabel)
{
    // Holds for the kinds that return a picture below, unless their case changes it; temperature
    // and voltage channels are labelled only on a VLM40.
    typeLabel = true;
    switch (s.iSensorID) {
    case SENSOR_ID_CND: return "MOD_CND_WTW_UPDATE";
    case SENSOR_ID_PRS:
    case SENSOR_ID_PRS_ABS:
    case SENSOR_ID_LVL:
        return s.iTypeID == TYPE_ID_VLM18 || s.iTypeID == TYPE_ID_VLM19 ? "MOD_UPDATE" : "MOD_SEP";
    case SENSOR_ID_TMP:
    case SENSOR_ID_VLT: typeLabel = s.iTypeID == TYPE_ID_VLM40; return "MOD_SEP";
    case SENSOR_ID_PHV:
    case SENSOR_ID_RDX: return "MOD_PHV_UPDATE";
    default: break;
    }
    typeLabel = false;
    return nullptr;
}

// Limits the count the device reports to TARGET_MAX_SEN, so that the loops over SEN stop there.
int channels(const TVLTarget& d)
{
    return qMin<int>(d.iNumOfSen, TARGET_MAX_SEN);
}

QString height(qint32 value, quint8 unit)
{
    // The unit, not the value, tells whether a height was entered: 0 with a unit is shown as a
    // height of zero.
    if (unit == 0)
        return QStringLiteral("nicht definiert");
    // The stored value is in millimetres and goes through the base unit to metres: 12340 comes out
    // as 12.34.
    const double base = VALUE_SensorValToBaseVal(UNIT_ID_LVL_MM, double(value));
    return VL_Format(QStringLiteral("%.2f m"), VALUE_BaseValToUnitVal(UNIT_ID_LVL_M, base));
}

}  // namespace

// Here y moves down as slots are added. From y = 10 the cable stands at 10, the top at 58, the
// battery at 106, the logger's two slots at 154 and 202, and the first channel at 250.
TVLChainLayout ViewerDrawProbeStructure(const TVLTarget& d, int x, int y)
{
    TChain c{{}, x};
    c.Slot(QStringLiteral("IMAGE_TOP1"), y, "CABLE");
    c.Slot(QStringLiteral("IMAGE_TOP2"), y + SLOT, d.IsSarvik() ? "BUS_TOP" : "TOP_UPDATE");
    y += 2 * SLOT;
    const int n = channels(d);
    switch (d.MAIN.iTypeID) {
    case TYPE_ID_VLL10:
    case TYPE_ID_VLL30:
    case TYPE_ID_VLI00: {
        c.L.BattTop = y;
        c.Slot(QStringLiteral("IMAGE_BATT"), y, "MOD_SEP");
        c.L.LoggerTop = y + SLOT;
        c.Slot(QStringLiteral("IMAGE_DL_1"), c.L.LoggerTop, "MOD_UPDATE");
        c.Label(QStringLiteral("TYPE_DL"), x, c.L.LoggerTop + 2, 40, 30, typeAndSerial(d.MAIN.iTypeID, d.MAIN.iSerialID));
        c.Slot(QStringLiteral("IMAGE_DL_2"), c.L.LoggerTop + SLOT, "MOD_SEP");
        y = c.L.LoggerTop + 2 * SLOT;
        c.L.FirstSenTop = y;
        // A channel without a picture does not move y, so the modules after it close up while the
        // names keep their rows. If the first of two channels has none, the second's picture
        // stands at FirstSenTop and its name 50 below that.
        for (int i = 0; i < n; ++i) {
            const TSensor& s = d.SEN[size_t(i)];
            bool typeLabel = false;
            if (const char* picture = moduleSlot(s, typeLabel)) {
                c.Slot(QStringLiteral("IMAGE_SEN_%1").arg(i), y, picture);
                if (typeLabel)
                    c.Label(QStringLiteral("TYPE_SEN_%1").arg(i), x, y + 2, 40, 30, typeAndSerial(s.iTypeID, s.iSerialID));
                y += SLOT;
            }
            // The names keep the grid of the channels even where a channel has no slot.
            c.Label(QStringLiteral("NAME_SEN_%1").arg(i), x + 96, c.L.FirstSenTop + SLOT * i + 2, 100, 28,
                    channelName(s));
        }
        // The tail's shape follows the last channel: type IDs 20 to 31 give the rectangular one,
        // as does any Sarvik device. The test for n > 0 must come first, since without channels
        // the index would be -1.
        const bool rect = d.IsSarvik() || (n > 0 && d.SEN[size_t(n - 1)].iTypeID >= 20 && d.SEN[size_t(n - 1)].iTypeID <= 31);
        c.Slot(QStringLiteral("IMAGE_TAIL"), y, rect ? "MOD_TAIL_RECT_UPDATE" : "MOD_TAIL_ROUND_UPDATE");
        break;
    }
    // These types carry one type label for the whole device, beside the battery slot. Every
    // channel gets a slot here, so pictures and names stay level.
    case TYPE_ID_VLP00:
    case TYPE_ID_VLP10:
        c.L.BattTop = y;
        c.Slot(QStringLiteral("IMAGE_BATT"), y, "MOD_UPDATE");
        c.Label(QStringLiteral("TYPE_DL"), x, y, 40, 30, typeAndSerial(d.MAIN.iTypeID, d.MAIN.iSerialID));
        c.L.LoggerTop = y + SLOT;
        c.Slot(QStringLiteral("IMAGE_DL_1"), c.L.LoggerTop, "MOD_UPDATE");
        c.Slot(QStringLiteral("IMAGE_DL_2"), c.L.LoggerTop + SLOT, "MOD_UPDATE");
        y = c.L.LoggerTop + 2 * SLOT;
        c.L.FirstSenTop = y;
        for (int i = 0; i < n; ++i) {
            c.Slot(QStringLiteral("IMAGE_SEN_%1").arg(i), y, "MOD_UPDATE");
            c.Label(QStringLiteral("NAME_SEN_%1").arg(i), x + 96, y + 2, 100, 28, channelName(d.SEN[size_t(i)]));
            y += SLOT;
        }
        c.Slot(QStringLiteral("IMAGE_TAIL"), y, "MOD_TAIL_ROUND_UPDATE");
        break;
    // Other types add no module and no tail; the two labels below are then placed from the rows
    // the layout starts with.
    default: break;
    }
    // As wide as the channel names: "Datenlogger" does not fit the narrower label in
    // every font.
    c.Label(QStringLiteral("NAME_BATT"), x + 96, c.L.BattTop + 2, 100, 28, QStringLiteral("Batterie"));
    c.Label(QStringLiteral("NAME_DL"), x + 96, c.L.LoggerTop + 2, 100, 28,
            d.MAIN.iTypeID == TYPE_ID_VLI00 ? QStringLiteral("Interface") : QStringLiteral("Datenlogger"));
    return c.L;
}

// Picks the layout by device family and adds the separator lines that go with it. The lines lie on
// the channel grid, one per channel whether or not it has a slot.
TViewerProbePicture ViewerProbePicture(const TVLTarget& d, bool isAdmin)
{
    TViewerProbePicture p;
    const int n = channels(d);
    if (d.IsKorvan()) {
        p.Korvan = true;
        p.Chain = VLLayoutKORVAN(d, 10, 10, isAdmin, false);
        p.PanelWidth = 285;
        // Spacers that are not drawn, one pixel above each channel row.
        for (int i = 0; i < n; ++i)
            p.Lines.append({QStringLiteral("BEVEL_VAL_%1").arg(i), QRect(82, p.Chain.FirstSenTop + SLOT * i - 1, 181, 1),
                            false});
    } else {
        p.Chain = ViewerDrawProbeStructure(d, 10, 10);
        p.Lines.append({QStringLiteral("BEVEL_BATT"), QRect(104, p.Chain.BattTop, 118, 1), true});
        p.Lines.append({QStringLiteral("BEVEL_LOG"), QRect(104, p.Chain.LoggerTop, 118, 1), true});
        for (int i = 0; i < n; ++i)
            p.Lines.append({QStringLiteral("BEVEL_VAL_%1").arg(i), QRect(104, p.Chain.FirstSenTop + SLOT * i, 181, 1), true});
        // Closes the last channel row; without channels it lies at FirstSenTop itself.
        p.Lines.append({QStringLiteral("BEVEL_TAIL"), QRect(104, p.Chain.FirstSenTop + SLOT * n, 181, 1), true});
    }
    // Reaches to the end of the channel rows: with FirstSenTop at 250 and two channels it is 250 +
    // 96 = 346.
    p.NeededHeight = p.Chain.FirstSenTop + SLOT * n;
    return p;
}

// Collects the texts and switches off the lines that do not apply to the device. prsExist comes
// from the caller and is needed, besides the device's own setting, for the depth to water to count
// as defined.
TViewerLocation ViewerDrawLocation(const TVLTarget& d, bool prsExist)
{
    TViewerLocation l;
    const TInfo& info = d.READ.INFO;
    l.RecName = u' ' + CP_ToUnicode(d.READ.sName);
    for (int i = 0; i < channels(d); ++i) {
        const TSensor& s = d.SEN[size_t(i)];
        if (!s.bIsRec)
            continue;
        // The alias wins over the sensor kind. Analog inputs get their channel position counted
        // from 1, unrecorded channels included, so the third channel is numbered 3 even if it is
        // the only one recorded.
        if (s.IsAlias())
            l.SenMask += CP_ToUnicode(s.READ.ALIAS.sAlias);
        else if (s.IsAI())
            l.SenMask += STR_Sensor(s.iSensorID) + QString::number(i + 1);
        else {
            l.SenMask += STR_Sensor(s.iSensorID);
            if (s.iSensorID == SENSOR_ID_CND && s.bIsLF20)
                l.SenMask += QStringLiteral(" (Ref. 20C)");
        }
        // Ends every entry, the last one too.
        l.SenMask += u'\n';
    }
    const bool korvan = d.IsKorvan();
    // Korvan texts go without the leading blank; the recording name above has it for every device.
    const QString lead = korvan ? QString() : QStringLiteral(" ");
    l.TSName = lead + CP_ToUnicode(info.sTSName);
    l.MPName = lead + CP_ToUnicode(info.sMPName);
    l.GOK = height(info.iGOK, info.iGOKUnit);
    l.ROK = height(info.iROK, info.iROKUnit);
    // Returns early, so the texts for depth to water, density and angle stay empty behind their
    // cleared switches.
    if (korvan) {
        l.ShowTOC = l.ShowDensity = l.ShowAngle = false;
        return l;
    }
    l.TOCDefined = d.IsTOCDefined() && prsExist ? QStringLiteral("definiert") : QStringLiteral("nicht definiert");
    // The density is stored in thousandths: 998200 stands for 998.2 kg/m3.
    l.Density = VL_Format(QStringLiteral("%.2f kg/m3"), double(info.iMediaDensity) / 1000.0);
    // The integer angle decides whether the line appears, the floating-point one supplies its
    // text.
    l.ShowAngle = info.iAngle != 0;
    if (l.ShowAngle)
        l.Angle = VL_Format(QStringLiteral("%.2f Grad"), info.dAngle);
    return l;
}
