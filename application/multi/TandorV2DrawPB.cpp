/*
 * Draws the probe ports of the logger twice: one port in full on its own page, and the first few
 * ports in small overview panels. Each drawing starts with a build step that creates named
 * controls through the view; a later value step rebuilds the same names from port and channel data
 * and fills in texts and colours. Building therefore has to come before the values, and a clear
 * has to come before a rebuild. The port data is read from M.WDL, the selected port is kept in
 * M.ListBoxPBi8144ItemIndexAct, and the last shown headers and well picture stay in fHeader and
 * fWater, so a later step can replace part of them and keep the rest.
 */
#include "TandorV2DrawPB.h"

#include "TandorV2Decl.h"
#include "TandorV2Draw.h"
#include "TandorV2Enabling.h"
#include "TandorV2Main.h"
#include "VLCodePage.h"
#include "VLDecl.h"
#include "VLFloatFormat.h"
#include "VLString.h"
#include "VLTarget_WDLV2.h"
#include "VLValue.h"

namespace TandorV2 {

namespace {

// Display modes of the four lines of a pressure channel, top to bottom: the plain value, then
// those canDo checks with CanDoROK, CanDoGOK and CanDoNN. DrawPB and DrawPBValues both index this
// by line number, so reordering it moves hint and value together.
constexpr int ModesLVL[4] = {0, 2, 3, 4};
// Display modes of the two lines of every other channel: the plain value and the one that depends
// on CanDoREL.
constexpr int ModesSEN[2] = {0, 1};
constexpr int ModuleSize = 48;
// The overview's value lines: wide enough for "400 uS/cm" in the substitute of the
// narrow font, the mode label high enough for its descenders.
constexpr int AutoModeHeight = 13;
constexpr int UnitTenthMM = 32;
constexpr int UnitMetre = 36;
constexpr int TypeInterface = 6;
constexpr int TypeVLP10 = 9;
const QString kSegoe = QStringLiteral("Segoe UI");

bool isPrsID(int ASensorID)
{
    return ASensorID == SENSOR_ID_PRS || ASensorID == SENSOR_ID_PRS_ABS || ASensorID == SENSOR_ID_LVL;
}

// Gives the part of a picture control's name that tells its owner, because the page and the
// overview panels all use the same picture names. The overview number is the distance from
// PanelAutoPB0, so those four enumerators have to stay consecutive: PanelAutoPB2 gives
// "PanelAutoPB2Main".
QString ownerName(TOwner AOwner)
{
    switch (AOwner) {
    case TOwner::PanelPBi8144: return QStringLiteral("PanelPBi8144");
    case TOwner::PanelAutoPB0:
    case TOwner::PanelAutoPB1:
    case TOwner::PanelAutoPB2:
    case TOwner::PanelAutoPB3: return QStringLiteral("PanelAutoPB%1Main").arg(int(AOwner) - int(TOwner::PanelAutoPB0));
    default: return QStringLiteral("Owner%1").arg(int(AOwner));
    }
}

// The cell of a channel in the chain; empty: the channel has no cell and no row.
QString sensorImage(const TSenWDL& AS)
{
    switch (AS.SensorID) {
    case SENSOR_ID_PRS:
    case SENSOR_ID_PRS_ABS:
    case SENSOR_ID_LVL:
        // Only the types 20 and 21 among the pressure channels get the other cell image; the rest
        // share the plain separator cell with temperature and voltage.
        return AS.iTypeID == 20 || AS.iTypeID == 21 ? QStringLiteral("MOD_UPDATE") : QStringLiteral("MOD_SEP");
    case SENSOR_ID_TMP:
    case SENSOR_ID_VLT: return QStringLiteral("MOD_SEP");
    case SENSOR_ID_CND: return QStringLiteral("MOD_CND_WTW_UPDATE");
    case SENSOR_ID_PHV:
    case SENSOR_ID_RDX: return QStringLiteral("MOD_PHV_UPDATE");
    default: return QString();
    }
}

// Tells whether the cell of a channel gets a type label beside it. Temperature and voltage
// channels get one only for type 30, and a sensor ID not listed here gets none.
bool sensorTypeLabel(const TSenWDL& AS)
{
    switch (AS.SensorID) {
    case SENSOR_ID_PRS:
    case SENSOR_ID_PRS_ABS:
    case SENSOR_ID_LVL:
    case SENSOR_ID_CND:
    case SENSOR_ID_PHV:
    case SENSOR_ID_RDX: return true;
    case SENSOR_ID_TMP:
    case SENSOR_ID_VLT: return AS.iTypeID == 30;
    default: return false;
    }
}

// Builds the name of a value line, for example "PROBE_VAL_2_LVL_3_" plus the prefix for the fourth
// line of the third channel, if that is a pressure channel. DrawPB, DrawPBValues and ClearPB find
// the same control only through this name, so all of them have to go through this function.
QString lineName(int ASen, bool ALvl, int ALine, const QString& APrefix)
{
    return QStringLiteral("PROBE_VAL_%1_%2_%3_")
               .arg(ASen)
               .arg(ALvl ? QStringLiteral("LVL") : QStringLiteral("SEN"))
               .arg(ALine) +
           APrefix;
}

// The name of the mode label above a value line. It has no LVL form, since DrawPB creates these
// labels only for channels that are not pressure channels.
QString modeName(int ASen, int ALine, const QString& APrefix)
{
    return QStringLiteral("PROBE_MODE_%1_SEN_%2_").arg(ASen).arg(ALine) + APrefix;
}

// Converts the raw digits into the wanted mode and the channel's display unit, then formats them
// with the channel's own length and decimals. Callers sort out digits from NoValueDigits upwards
// first, as nothing here tests for them.
QString valueText(const TSenWDL& AS, int AMode)
{
    return TDraw::ValueText(AS.DigVal2EndVal(AMode, AS.READ.iUnitID, AS.ValueDig), AS.READ.iLen, AS.READ.iPrec) + u' ' +
           STR_Unit(quint8(AS.READ.iUnitID));
}

// Tells whether the port has what a mode needs for this channel. The plain value is possible on
// any channel; an unknown mode is refused, which DrawPBValues then shows as "-".
bool canDo(const TPbWDL& AP, int ASen, int AMode)
{
    switch (AMode) {
    case 0: return true;
    case 1: return AP.CanDoREL(ASen);
    case 2: return AP.CanDoROK(ASen);
    case 3: return AP.CanDoGOK(ASen);
    case 4: return AP.CanDoNN(ASen);
    default: return false;
    }
}

// Describes a value field without text; DrawPBValues or DrawPBAutoValues writes the text later,
// once the control exists.
TRunControl valuePanel(const QString& AName, QRect AGeometry, const QString& AFont, int ASize)
{
    TRunControl c;
    c.Name = AName;
    c.Geometry = AGeometry;
    c.Back = clWhite;
    c.FontName = AFont;
    c.FontSize = ASize;
    c.Bold = true;
    return c;
}

TRunControl modeLabel(const QString& AName, QRect AGeometry, const QString& AFont, const QString& ACaption)
{
    TRunControl c;
    c.Kind = TRunControl::Label;
    c.Name = AName;
    c.Geometry = AGeometry;
    c.Transparent = true;
    c.FontName = AFont;
    c.FontSize = 9;
    c.Caption = ACaption;
    return c;
}

}  // namespace

// The full name of a picture control, such as "PanelPBi8144/IMAGE_TAIL". Creating and freeing both
// use it, so the same picture can stand on several owners without a clash of names.
QString TDrawPB::OnOwner(TOwner AOwner, const QString& AName)
{
    return ownerName(AOwner) + u'/' + AName;
}

// Null for an index outside 0 to NumOfPB() - 1, which happens for overview panels when the logger
// has fewer ports than panels. Otherwise the pointer refers to the port inside M.WDL itself, not
// to a copy.
const TPbWDL* TDrawPB::Port(int APort) const
{
    return APort >= 0 && APort < M.WDL.NumOfPB() ? &M.WDL.PB[size_t(APort)] : nullptr;
}

TPbWDL* TDrawPB::Port(int APort)
{
    return APort >= 0 && APort < M.WDL.NumOfPB() ? &M.WDL.PB[size_t(APort)] : nullptr;
}

// ---------------------------------------------------------------------- chain picture

TDrawPB::TRows TDrawPB::DrawProbeStructure(TOwner AOwner, const TPbWDL& P, int X, int Y, bool ALabels)
{
    // Stacks the chain from top to bottom in cells of 48 pixels and returns the rows that the
    // callers align their value fields to. With Y = 10 the battery is at 106, the logger at 154
    // and the first channel at 250.
    IView& v = M.View();
    // The cells stand 40 pixels right of X, leaving that space for the type labels. The overview
    // passes X = -30 without labels, so its cells start at 10.
    const int x = X + 40;
    auto image = [&](const QString& AName, int AY, const QString& AImage) {
        TRunControl c;
        c.Kind = TRunControl::Image;
        c.Name = OnOwner(AOwner, AName);
        c.Geometry = QRect(x, AY, ModuleSize, ModuleSize);
        c.ImageName = AImage;
        v.CreateControl(AOwner, c);
    };
    // Does nothing when ALabels is false, so the overview gets the bare picture while the calls
    // below stay the same for both.
    auto label = [&](const QString& AName, int AX, int AY, int AW, const QString& ACaption) {
        if (!ALabels)
            return;
        TRunControl c;
        c.Kind = TRunControl::Label;
        c.Name = OnOwner(AOwner, AName);
        c.Geometry = QRect(AX, AY, AW, 32);
        c.Back = clSilver;
        c.FontName = kSegoe;
        c.FontSize = 10;
        c.WordWrap = true;
        c.Caption = ACaption;
        v.CreateControl(AOwner, c);
    };
    TRows rows;
    rows.Batt = Y + 96;
    rows.Logger = Y + 144;
    rows.FirstSen = Y + 240;
    image(QStringLiteral("IMAGE_TOP_1"), Y, QStringLiteral("CABLE"));
    image(QStringLiteral("IMAGE_TOP_2"), Y + 48, QStringLiteral("TOP_UPDATE"));
    image(QStringLiteral("IMAGE_BATT"), rows.Batt, QStringLiteral("MOD_SEP"));
    image(QStringLiteral("IMAGE_DL_1"), rows.Logger, QStringLiteral("MOD_UPDATE"));
    image(QStringLiteral("IMAGE_DL_2"), Y + 192, QStringLiteral("MOD_SEP"));
    label(QStringLiteral("TYPE_DL"), X, Y + 146, 40,
          STR_Type(P.iTypeID) + QStringLiteral(" #") + QString::number(P.iSerialID));

    const int n = P.UsedSen();
    int row = rows.FirstSen;
    for (int i = 0; i < n; ++i) {
        const TSenWDL& s = P.SEN[size_t(i)];
        const QString cell = sensorImage(s);
        if (!cell.isEmpty()) {
            image(QStringLiteral("IMAGE_SEN_%1").arg(i), row, cell);
            if (sensorTypeLabel(s))
                label(QStringLiteral("TYPE_SEN_%1").arg(i), X, row, 40, STR_Type(quint8(s.iTypeID)));
            // Moves on only after a drawn cell; a channel without an image leaves no gap in the
            // chain, and the tail follows directly on the last cell.
            row += ModuleSize;
        }
        // An alias stored for the channel takes precedence; without one the label shows the
        // sensor's name and, on a second line, its measuring range.
        const QString alias = CP_ToUnicode(s.READ.sAlias);
        label(QStringLiteral("NAME_SEN_%1").arg(i), X + 96, rows.FirstSen + 48 * i, 100,
              !alias.isEmpty() ? alias : STR_Sensor(quint8(s.SensorID)) + QStringLiteral("\r\n") + s.RangeStr());
    }
    // The type of the last channel decides the shape of the tail: 20 to 31 gives the rectangular
    // one, anything else the round one. Without channels the type counts as 0, so the access to
    // the last element is never made with index -1.
    const int lastType = n > 0 ? P.SEN[size_t(n - 1)].iTypeID : 0;
    image(QStringLiteral("IMAGE_TAIL"), row,
          lastType >= 20 && lastType <= 31 ? QStringLiteral("MOD_TAIL_RECT_UPDATE")
                                           : QStringLiteral("MOD_TAIL_ROUND_WC_UPDATE"));
    label(QStringLiteral("NAME_BATT"), X + 96, rows.Batt, 80, QStringLiteral("Batterie"));
    label(QStringLiteral("NAME_DL"), X + 96, rows.Logger, 80,
          P.iTypeID == TypeInterface ? QStringLiteral("Interface") : QStringLiteral("Datenlogger"));
    return rows;
}

void TDrawPB::ClearProbeStructures(TOwner AOwner)
{
    // These names have to match the ones DrawProbeStructure creates; a picture control added there
    // but not here would stay on the panel after a clear.
    QStringList names{QStringLiteral("IMAGE_TOP_1"), QStringLiteral("IMAGE_TOP_2"), QStringLiteral("IMAGE_BATT"),
                      QStringLiteral("IMAGE_DL_1"),  QStringLiteral("IMAGE_DL_2"),  QStringLiteral("IMAGE_TAIL"),
                      QStringLiteral("TYPE_DL"),     QStringLiteral("NAME_BATT"),   QStringLiteral("NAME_DL")};
    // Runs to the maximum number of channels and not to UsedSen(), because the port data may
    // already have changed since the picture was drawn. Many of the names then belong to no
    // control, as do all the labels on the overview panels.
    for (int i = 0; i < WDL_MAX_SEN_PB; ++i)
        names << QStringLiteral("IMAGE_SEN_%1").arg(i) << QStringLiteral("TYPE_SEN_%1").arg(i)
              << QStringLiteral("NAME_SEN_%1").arg(i);
    for (const QString& n : names)
        M.View().FreeControl(OnOwner(AOwner, n));
}

// ---------------------------------------------------------------------- probe-port page

QStringList TDrawPB::PortLines() const
{
    QStringList lines;
    for (int p = 0; p < M.WDL.NumOfPB(); ++p)
        lines << M.WDL.GetFullNameOfPBi8144(p);
    return lines;
}

// Starts again with the first port selected and builds the page and the overview, but fills in no
// values or locations; BuildAll does that afterwards.
void TDrawPB::DrawPBInitI8144()
{
    const QStringList lines = PortLines();
    M.ListBoxPBi8144ItemIndexAct = 0;
    // Line -1 means no selection, for a logger without ports. BuildPage(0) then only clears the
    // page and empties the name, since Port(0) is null.
    M.View().DrawPortList(lines, lines.isEmpty() ? -1 : 0);
    BuildPage(0);
    // Panel n shows port n. A panel whose port does not exist or has no channels is cleared and
    // stays empty.
    for (int n = 0; n < OverviewPorts; ++n) {
        ClearPBAuto(AutoOwner(n), AutoPrefix(n));
        DrawPBAuto(n, AutoOwner(n), AutoPrefix(n));
        DrawPBAutoHeader(n, n);
    }
}

void TDrawPB::BuildPage(int APort)
{
    // The old controls have to go first, because the new port reuses the same names with perhaps
    // other channels and other numbers of lines.
    ClearPB(TOwner::PanelPBi8144, TOwner::PBi8144Parent, TOwner::PBi8144Values, PagePrefix());
    DrawPB(APort, TOwner::PanelPBi8144, TOwner::PBi8144Parent, TOwner::PBi8144Values, HeaderHeight, PagePrefix());
    DrawPBHeaderI8144(APort);
    ++fPageBuilds;
}

void TDrawPB::DrawPB(int APort, TOwner APicture, TOwner AParent, TOwner AValues, int ATop, const QString& APrefix)
{
    // A port that is missing or has no channels draws nothing at all, not even the logger part of
    // the chain.
    const TPbWDL* p = Port(APort);
    if (!p || p->UsedSen() == 0)
        return;
    IView& v = M.View();
    v.SetOwnerLook(APicture, 230, 0, clNone);
    const TRows rows = DrawProbeStructure(APicture, *p, 10, 10, true);
    v.SetOwnerLook(APicture, 0, 0, clSilver);
    // An interface gets no battery label; BatteryLook leaves Set false for the same type, so the
    // value step does not look for one either.
    if (p->iTypeID != TypeInterface) {
        TRunControl batt;
        batt.Kind = TRunControl::Label;
        batt.Name = QStringLiteral("LABEL_VAL_BATT_") + APrefix;
        batt.Geometry = QRect(228, ATop + rows.Batt, 120, 16);
        batt.Back = clBtnFace;
        batt.FontSize = 10;
        batt.Bold = true;
        // Beside the picture, on the panel that holds the picture and the values.
        v.CreateControl(AParent, batt);
    }
    // Runs on across the channels, because they differ in height: a pressure channel takes 4 lines
    // (192 pixels), any other 2 (96 pixels). One of each ends at ATop + 288, which becomes the
    // height passed for the values panel.
    int y = ATop;
    for (int x = 0; x < p->UsedSen(); ++x) {
        const TSenWDL& s = p->SEN[size_t(x)];
        const bool lvl = s.IsPrsSensor();
        // DrawPBValues has to use the same test and the same counts, or it would look for names
        // that were never created.
        const int lines = lvl ? 4 : 2;
        for (int z = 0; z < lines; ++z, y += 48) {
            const int mode = lvl ? ModesLVL[z] : ModesSEN[z];
            const QString hint = STR_ModeLongSen(quint8(mode), quint8(s.SensorID));
            // Within a line of 48 pixels the field covers 15 to 46, below the 12 pixels of the
            // mode label.
            TRunControl val = valuePanel(lineName(x, lvl, z, APrefix), QRect(ValueLeft, y + 15, ValueWidth, 32), kSegoe, 18);
            val.Hint = hint;
            v.CreateControl(AValues, val);
            // On a pressure channel the mode is told only by the hint of the field.
            if (!lvl)
                v.CreateControl(AValues, modeLabel(modeName(x, z, APrefix), QRect(ValueLeft, y, ValueWidth, 12), kSegoe, hint));
        }
    }
    v.SetOwnerLook(AValues, 0, y, clNone);
    const int need = p->UsedSen() * 32 + rows.FirstSen;
    const QSize parent = v.OwnerSize(AParent);
    if (parent.height() - ATop < need) {
        const QRect w = v.WindowGeometry();
        v.SetWindowSize(w.width(), need + w.height() - parent.height() + 30);
    }
}

void TDrawPB::ClearPB(TOwner APicture, TOwner, TOwner, const QString& APrefix)
{
    // The picture names carry their owner, the value names only the prefix; that is why the other
    // two owners are not needed here.
    ClearProbeStructures(APicture);
    IView& v = M.View();
    v.FreeControl(QStringLiteral("LABEL_VAL_BATT_") + APrefix);
    // Frees both the pressure and the other form of each channel's lines, for the maximum number
    // of channels: the data no longer tells which kind was drawn before.
    for (int x = 0; x < WDL_MAX_SEN_PB; ++x) {
        for (int z = 0; z < 4; ++z)
            v.FreeControl(lineName(x, true, z, APrefix));
        for (int z = 0; z < 2; ++z) {
            v.FreeControl(lineName(x, false, z, APrefix));
            v.FreeControl(modeName(x, z, APrefix));
        }
    }
}

// The limits are tested in rising order, each including its upper value: 5 % is still red "fast
// leer", 6 % is yellow, 90 % is neutral and 91 % is green. Values of 0 and below share the first
// warning.
TDrawPB::TBatteryLook TDrawPB::BatteryLookVLP10(int p)
{
    const QString pct = QString::number(p) + u'%';
    if (p <= 0)
        return {QStringLiteral(" Batterie leer ! [") + pct + u']', clRed, clWhite, true};
    if (p <= 5)
        return {QStringLiteral(" Batterie fast leer ! [") + pct + u']', clRed, clWhite, true};
    if (p <= 10)
        return {QStringLiteral(" Batterie schwach ! [") + pct + u']', clYellow, clBlack, true};
    if (p <= 90)
        return {pct, clBtnFace, clBlack, true};
    return {pct, clBtnFace, clGreen, true};
}

TDrawPB::TBatteryLook TDrawPB::BatteryLook(const TPbWDL& P)
{
    TBatteryLook b;
    // Returns with Set still false, which tells DrawPBValues to leave the battery label alone.
    if (P.iTypeID == TypeInterface)
        return b;
    // This type has its own percentage calculation and its own warning texts, and shows no
    // voltage.
    if (P.iTypeID == TypeVLP10)
        return BatteryLookVLP10(GetBatteryStatusVLP10(P));
    b.Set = true;
    // Below 30 % is white on red, above 90 % has green text; 30 to 90 % keeps the default colours
    // of TBatteryLook.
    if (P.Battery < 30) {
        b.Back = clRed;
        b.Font = clWhite;
    } else if (P.Battery > 90) {
        b.Font = clGreen;
    }
    // The voltage is held in tenths: 36 with a charge of 95 gives 3.6 V and 95 %.
    b.Text =
        FloatToStrF(P.BatteryVolt / 10.0, ffFixed, 3, 1) + QStringLiteral("V = ") + QString::number(P.Battery) + u'%';
    return b;
}

// Refreshes texts and colours only and creates nothing, so it can run with each new measurement
// without rebuilding the page.
void TDrawPB::DrawPBValues(int APort, const QString& APrefix)
{
    const TPbWDL* p = Port(APort);
    if (!p)
        return;
    IView& v = M.View();
    const QString batt = QStringLiteral("LABEL_VAL_BATT_") + APrefix;
    const TBatteryLook look = BatteryLook(*p);
    if (look.Set && v.ControlExists(batt)) {
        v.SetControlColors(batt, look.Back, look.Font);
        v.SetControlText(batt, look.Text);
    }
    for (int x = 0; x < p->UsedSen(); ++x) {
        const TSenWDL& s = p->SEN[size_t(x)];
        const bool lvl = s.IsPrsSensor();
        const int lines = lvl ? 4 : 2;
        for (int z = 0; z < lines; ++z) {
            const QString name = lineName(x, lvl, z, APrefix);
            // A line that was not built for this channel is passed over, for instance when the
            // channel count has grown since the last build.
            if (!v.ControlExists(name))
                continue;
            // The mode check comes before the error check: a mode the port cannot calculate shows
            // "-" even while the channel reports an error.
            const int mode = lvl ? ModesLVL[z] : ModesSEN[z];
            v.SetControlColors(name, clWhite, clBlack);
            // Digits of the error range are no reading: a number there would look plausible.
            if (!canDo(*p, x, mode))
                v.SetControlText(name, QStringLiteral("-"));
            else if (s.ValueDig >= NoValueDigits)
                v.SetControlText(name, QStringLiteral("ERROR"));
            else
                v.SetControlText(name, valueText(s, mode));
        }
    }
}

// ---------------------------------------------------------------------- header and location

void TDrawPB::DrawPBHeaderI8144(int APort)
{
    const TPbWDL* p = Port(APort);
    // Replaces the name alone; the location texts in fHeader[0] stay those of the last call until
    // DrawPBLocationI8144 runs. Slot 0 belongs to the page, which the view knows as panel -1.
    fHeader[0].Name = p ? CP_ToUnicode(p->READ.Name) : QString();
    M.View().DrawPortHeader(-1, fHeader[0]);
}

// Makes the texts for the reference measurement, the two heights and the density. The name stays
// empty, so each caller has to put it back from its own header.
TPortHeaderView TDrawPB::LocationTexts(TPbWDL& P, const QString& ANotDefined)
{
    TPortHeaderView h;
    const int prs = P.GetPrsSensor();
    // The reference measurement is stored with the pressure channel, so it needs both the port's
    // flag and a valid channel index.
    if (P.IsTOCDefined() && prs >= 0 && prs < P.UsedSen()) {
        const TSenWDLParam& r = P.SEN[size_t(prs)].READ;
        // Both parameters are tenths of a millimetre and are shown in metres: 25000 becomes
        // "2.50m".
        h.Abstich =
            VL_Format(QStringLiteral("RWSp=%.2fm PüS=%.2fm"), VALUE_UnitValToUnitVal(UnitTenthMM, UnitMetre, r.dParam1),
                      VALUE_UnitValToUnitVal(UnitTenthMM, UnitMetre, r.dParam2));
    } else {
        h.Abstich = QStringLiteral("nicht definiert");
    }
    // Unit 0 marks a height that was never entered; the caller's text is shown then, so that it is
    // not taken for a height of 0.00 m.
    auto height = [&](int AValue, int AUnit) {
        return AUnit == 0
                   ? ANotDefined
                   : VL_Format(QStringLiteral("%.2f m"), VALUE_UnitValToUnitVal(quint8(AUnit), UnitMetre, AValue));
    };
    h.GOK = height(P.READ.GOK, P.READ.GOKUnit);
    h.ROK = height(P.READ.ROK, P.READ.ROKUnit);
    // The density is stored in thousandths: 998200 is shown as "998.20 kg/m3".
    h.Density = VL_Format(QStringLiteral("%.2f kg/m3"), P.READ.MediaDensity / 1000.0);
    return h;
}

void TDrawPB::DrawPBLocationI8144(int APort)
{
    TPbWDL* p = Port(APort);
    if (!p)
        return;
    TPortHeaderView h = LocationTexts(*p, QStringLiteral("nicht definiert"));
    // LocationTexts leaves the name empty; without this line the page header would lose the name
    // set by DrawPBHeaderI8144.
    h.Name = fHeader[0].Name;
    fHeader[0] = h;
    M.View().DrawPortHeader(-1, h);
}

// ---------------------------------------------------------------------- well picture

TPortWaterView TDrawPB::WaterView(const TPbWDL& P, const TPortWaterView& ALast)
{
    // Starts from the last view, so the early returns below change only what they set themselves
    // and leave the other properties and the message as they were.
    TPortWaterView w = ALast;
    w.Props.ExistPrs = P.PrsExist;
    const int k = P.PrsSenIdx;
    // The picture needs a pressure channel whose stored index lies within the used channels; this
    // also guards the array access below.
    w.Visible = P.PrsExist && P.UsedSen() > 0 && k >= 0 && k < P.UsedSen();
    if (!w.Visible)
        return w;
    const TSenWDL& s = P.SEN[size_t(k)];
    TVLWellProps& f = w.Props;
    if (s.ValueDig >= NoValueDigits) {
        // Marks the error and keeps the last numbers, since digits in the error range cannot be
        // converted into a level.
        f.IsError = true;
        return w;
    }
    const int unit = s.READ.iUnitID;
    f.IsTOCDefined = P.IsTOCDefined();
    // The level, in base units, from which the probe counts as flooded. With a reference
    // measurement it is the sum of its two parameters, for example 20000 + 30000 = 50000 tenths of
    // a millimetre, or 5 m; without one it is one and a half times the end of the measuring range.
    const double maxBase =
        f.IsTOCDefined ? s.READ.dParam1 + s.READ.dParam2 : s.SenVal2BasVal(s.UnitID, s.RangeMax) * 1.5;
    // The picture scales the value by its maximum: both in the display unit.
    f.MaxValue = s.BasVal2EndVal(unit, maxBase);
    f.UnitID = unit;
    f.Comma = s.READ.iPrec;
    f.IsROKDefined = P.IsROKDefined();
    f.IsGOKDefined = P.IsGOKDefined();
    f.ROK = qint32(P.READ.ROKInBaseUnit);
    f.GOK = qint32(P.READ.GOKInBaseUnit);
    // The reading in base units, before any mode or display unit. The shown value, the three
    // derived heights and the flooding test all start from it.
    const double b = s.SenVal2BasVal(s.UnitID, s.DigVal2SenVal(s.ValueDig));
    // Applies a display mode to the base value first and converts to the display unit afterwards,
    // because the parameters and the two heights are in base units.
    auto mode = [&](int AMode) {
        return s.BasVal2EndVal(unit, TSenWDL::BasVal2OptVal(AMode, b, s.READ.dParam1, s.READ.dParam2,
                                                            P.READ.ROKInBaseUnit, P.READ.GOKInBaseUnit));
    };
    f.Value = s.BasVal2EndVal(unit, b);
    f.AbstichROK = mode(2);
    f.AbstichGOK = mode(3);
    f.ValueNN = mode(4);
    // Digits 0 to 4 count as dry, so a small offset around zero does not pass for water. The dry
    // message below also needs the reference measurement. The flooding limit itself already counts
    // as flooded: with a limit of 50000, a reading of 49999 clears the message and 50000 sets it.
    f.IsInWater = s.ValueDig > 4;
    f.IsError = false;
    // Flooded or not must not depend on the unit shown: both sides in base units.
    if (!f.IsInWater && f.IsTOCDefined)
        w.Message = QStringLiteral("Sonde ist trockengefallen !");
    else if (maxBase > b)
        w.Message.clear();
    else
        w.Message = QStringLiteral("Sonde ist überflutet !");
    return w;
}

void TDrawPB::DrawPBWater(int APort)
{
    TPbWDL* p = Port(APort);
    if (!p) {
        // Only hides the picture; the other properties are left as they are.
        fWater.Visible = false;
    } else {
        // The pressure channel as the port holds it now (a probe may have been exchanged).
        p->GetPrsSensor();
        // The previous view goes in again so that a failed reading can keep its numbers.
        fWater = WaterView(*p, fWater);
    }
    M.View().DrawPortWater(fWater);
}

// ---------------------------------------------------------------------- overview panels

void TDrawPB::DrawPBAuto(int APort, TOwner AOwner, const QString& APrefix)
{
    // The small form of DrawPB: one value line per channel beside the chain, without labels in the
    // picture or a battery text.
    TPbWDL* p = Port(APort);
    if (!p || p->UsedSen() == 0)
        return;
    IView& v = M.View();
    const TRows rows = DrawProbeStructure(AOwner, *p, -30, 10, false);
    v.SetOwnerLook(AOwner, 0, 0, clSilver);
    const QString font = QStringLiteral("Arial Narrow");
    const int width = v.WindowGeometry().width() - 72;
    const int n = p->UsedSen();
    for (int x = 0; x < n; ++x) {
        const TSenWDL& s = p->SEN[size_t(x)];
        // Each line is 48 pixels high like a cell of the chain. With the first row at 250, channel
        // 1 has r = 298: the mode label covers 297 to 309 and the value field starts right below
        // it at 311.
        const int r = rows.FirstSen + 48 * x;
        TRunControl bevel;
        bevel.Kind = TRunControl::Bevel;
        bevel.Name = QStringLiteral("BEVEL_VAL_") + APrefix + QString::number(x);
        bevel.Geometry = QRect(83, r - 2, width, 1);
        v.CreateControl(AOwner, bevel);
        v.CreateControl(AOwner, valuePanel(QStringLiteral("PROBE_VAL_") + APrefix + QString::number(x),
                                           QRect(AutoValueLeft, r + 13, AutoValueWidth, 28), font, 20));
        const QString caption = isPrsID(s.SensorID) ? STR_ModeLongSen(quint8(s.READ.iModeID), quint8(s.SensorID))
                                                    : STR_Sensor(quint8(s.SensorID));
        TRunControl mode = modeLabel(QStringLiteral("PROBE_MODE_") + APrefix + QString::number(x),
                                     QRect(AutoValueLeft, r - 1, AutoValueWidth, AutoModeHeight), QString(), caption);
        v.CreateControl(AOwner, mode);
    }
    // A pressure channel adds one more line under all the channels, for the value in mode 2. Its
    // label is created empty and gets its text in DrawPBAutoValues.
    const int prs = p->GetPrsSensor();
    if (prs >= 0 && prs < n && isPrsID(p->SEN[size_t(prs)].SensorID)) {
        const int r = rows.FirstSen + 48 * n;
        v.CreateControl(AOwner, valuePanel(QStringLiteral("PROBE_VAL_ROK_") + APrefix,
                                           QRect(AutoValueLeft, r + 13, AutoValueWidth, 28), font, 20));
        v.CreateControl(AOwner, modeLabel(QStringLiteral("PROBE_MODE_ROK_") + APrefix,
                                          QRect(AutoValueLeft, r - 1, AutoValueWidth, AutoModeHeight), QString(), QString()));
    }
    // Leaves room for the extra line whether or not it was created: 3 channels give 250 + 4 * 48 +
    // 8 = 450 pixels.
    v.SetOwnerLook(AOwner, 0, rows.FirstSen + 48 * (n + 1) + 8, clNone);
}

void TDrawPB::ClearPBAuto(TOwner AOwner, const QString& APrefix)
{
    ClearProbeStructures(AOwner);
    IView& v = M.View();
    // Covers the maximum number of channels, as the port may have had more of them when the panel
    // was drawn.
    for (int x = 0; x < WDL_MAX_SEN_PB; ++x) {
        v.FreeControl(QStringLiteral("BEVEL_VAL_") + APrefix + QString::number(x));
        v.FreeControl(QStringLiteral("PROBE_VAL_") + APrefix + QString::number(x));
        v.FreeControl(QStringLiteral("PROBE_MODE_") + APrefix + QString::number(x));
    }
    for (const char* n : {"PROBE_VAL_ROK_", "PROBE_MODE_ROK_", "BEVEL_LOG_", "BEVEL_TAIL_"})
        v.FreeControl(QLatin1String(n) + APrefix);
}

void TDrawPB::DrawPBAutoValues(int APort, const QString& APrefix)
{
    const TPbWDL* p = Port(APort);
    if (!p)
        return;
    IView& v = M.View();
    for (int x = 0; x < p->UsedSen(); ++x) {
        const TSenWDL& s = p->SEN[size_t(x)];
        const QString name = QStringLiteral("PROBE_VAL_") + APrefix + QString::number(x);
        // Digits from NoValueDigits upwards are an error code and not a reading, so both fields of
        // the channel show "ERROR" instead of a converted number.
        const bool error = s.ValueDig >= NoValueDigits;
        if (v.ControlExists(name)) {
            v.SetControlColors(name, clWhite, clBlack);
            if (error)
                v.SetControlText(name, QStringLiteral("ERROR"));
            else
                v.SetControlText(name, valueText(s, isPrsID(s.SensorID) ? 0 : s.READ.iModeID));
        }
        // Only a pressure channel goes on to fill the extra line at the bottom of the panel.
        if (!isPrsID(s.SensorID))
            continue;
        const QString rok = QStringLiteral("PROBE_VAL_ROK_") + APrefix;
        v.SetControlText(QStringLiteral("PROBE_MODE_ROK_") + APrefix, STR_ModeLongSen(2, quint8(s.SensorID)));
        if (!v.ControlExists(rok))
            continue;
        v.SetControlColors(rok, clWhite, clBlack);
        // An error takes precedence here. If the port cannot calculate mode 2, the field is
        // emptied, so no value from an earlier measurement stays behind.
        if (error)
            v.SetControlText(rok, QStringLiteral("ERROR"));
        else if (p->CanDoROK(x))
            v.SetControlText(rok, valueText(s, 2));
        else
            v.SetControlText(rok, QString());
    }
}

void TDrawPB::DrawPBAutoHeader(int APanel, int APort)
{
    // Protects fHeader, which has one slot for the page followed by one for each overview panel.
    if (APanel < 0 || APanel >= OverviewPorts)
        return;
    const TPbWDL* p = Port(APort);
    fHeader[1 + APanel].Name = p ? CP_ToUnicode(p->READ.Name) : QString();
    M.View().DrawPortHeader(APanel, fHeader[1 + APanel]);
}

void TDrawPB::DrawPBAutoLocation(int APanel, int APort)
{
    TPbWDL* p = Port(APort);
    if (APanel < 0 || APanel >= OverviewPorts || !p)
        return;
    TPortHeaderView h = LocationTexts(*p, QStringLiteral("n.def."));
    // Puts the name from DrawPBAutoHeader back into the fresh texts, so the header step has to run
    // before this one.
    h.Name = fHeader[1 + APanel].Name;
    fHeader[1 + APanel] = h;
    M.View().DrawPortHeader(APanel, h);
}

// ---------------------------------------------------------------------- the list and the program

bool TDrawPB::HasSensors(int APort) const
{
    // Also false for a port that does not exist, so the actions are switched off when the logger
    // has none.
    const TPbWDL* p = Port(APort);
    return p && p->UsedSen() > 0;
}

void TDrawPB::EnablePortActions(int APort)
{
    const bool sensors = HasSensors(APort);
    M.Actions.SetEnabled(QStringLiteral("SetModeTOC"), sensors);
    M.Actions.SetEnabled(QStringLiteral("OptionsSenSelectPB"), sensors);
}

void TDrawPB::ListBoxPBi8144Click(int AIndex)
{
    // A repeated click on the shown port is ignored, which spares a rebuild of all its controls.
    if (!Port(AIndex) || AIndex == M.ListBoxPBi8144ItemIndexAct)
        return;
    // The build has to come first: it creates the fields that DrawPBValues looks up by name, and
    // sets the header name that DrawPBLocationI8144 carries over.
    BuildPage(AIndex);
    DrawPBLocationI8144(AIndex);
    DrawPBValues(AIndex, PagePrefix());
    DrawPBWater(AIndex);
    M.ListBoxPBi8144ItemIndexAct = AIndex;
    EnablePortActions(AIndex);
    M.View().DrawPortList(PortLines(), AIndex);
}

// Rebuilds one overview panel completely, in the order the steps depend on: clear, create, name,
// location, values.
void TDrawPB::BuildAuto(int APanel)
{
    ClearPBAuto(AutoOwner(APanel), AutoPrefix(APanel));
    DrawPBAuto(APanel, AutoOwner(APanel), AutoPrefix(APanel));
    DrawPBAutoHeader(APanel, APanel);
    DrawPBAutoLocation(APanel, APanel);
    DrawPBAutoValues(APanel, AutoPrefix(APanel));
}

void TDrawPB::BuildAll()
{
    DrawPBInitI8144();
    // This is 0, as DrawPBInitI8144 has just reset the selection.
    const int port = M.ListBoxPBi8144ItemIndexAct;
    DrawPBLocationI8144(port);
    for (int n = 0; n < OverviewPorts; ++n)
        DrawPBAutoLocation(n, n);
    EnablePortActions(port);
    // Comes last, because the value steps skip fields that have not been created yet.
    DrawAllValues();
}

// The refresh after a measurement: it writes into the existing controls of the page, the well
// picture and all overview panels, and does nothing for a logger without ports.
void TDrawPB::DrawAllValues()
{
    if (M.WDL.NumOfPB() <= 0)
        return;
    const int port = M.ListBoxPBi8144ItemIndexAct;
    DrawPBValues(port, PagePrefix());
    DrawPBWater(port);
    for (int n = 0; n < OverviewPorts; ++n)
        DrawPBAutoValues(n, AutoPrefix(n));
}

void TDrawPB::PortChanged(int APort)
{
    // The index has to fit both the fixed maximum and the current number of ports; anything else
    // is traced as a warning and dropped before a control is touched.
    if (APort < 0 || APort >= WDL_MAX_PB || APort >= M.WDL.NumOfPB()) {
        M.TraceIt(1, svWARNING, QStringLiteral("Probe port %1 changed: no such port, ignored").arg(APort));
        return;
    }
    // The page is rebuilt only if it shows this port. A full build is needed, since the change may
    // concern the number or kind of the channels and not just their values.
    if (APort == M.ListBoxPBi8144ItemIndexAct) {
        BuildPage(APort);
        DrawPBLocationI8144(APort);
        DrawPBValues(APort, PagePrefix());
        DrawPBWater(APort);
        EnablePortActions(APort);
    }
    // The list is redrawn even for a port that is not selected, because its full name may have
    // changed; the selection stays where it was.
    M.View().DrawPortList(PortLines(), M.ListBoxPBi8144ItemIndexAct);
    if (APort < OverviewPorts)
        BuildAuto(APort);
}

void TDrawPB::ClearAll()
{
    ClearPB(TOwner::PanelPBi8144, TOwner::PBi8144Parent, TOwner::PBi8144Values, PagePrefix());
    for (int n = 0; n < OverviewPorts; ++n)
        ClearPBAuto(AutoOwner(n), AutoPrefix(n));
    // Resets the stored view as well as the picture, since WaterView starts from it and would
    // otherwise carry old values into the next drawing.
    fWater = TPortWaterView();
    M.View().DrawPortWater(fWater);
    M.View().DrawPortList({}, -1);
}

}  // namespace TandorV2
