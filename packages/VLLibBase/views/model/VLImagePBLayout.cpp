/*
 * Computes the positions, picture names and captions of a device chain without making a widget.
 * VLLayoutDevice picks one of two layouts; each works down from top and adds its items through a
 * TBuilder. The rows of battery, logger and first channel are noted on the way, because the name
 * labels beside the chain are placed from them. The name functions at the end list and recognise
 * the scheme both layouts use, so a new name has to be added there as well.
 */
#include "VLImagePBLayout.h"

#include <QRegularExpression>
#include <algorithm>

#include "VLDecl.h"
#include "VLFloatFormat.h"
#include "VLString.h"
#include "VLTarget.h"

namespace {

const QStringList kFixedNames = {
    QStringLiteral("PAINTBOX_TOP"),    QStringLiteral("PAINTBOX_BATT"), QStringLiteral("PAINTBOX_SEP_BATT"),
    QStringLiteral("PAINTBOX_DL"),     QStringLiteral("PAINTBOX_SEP_DL"), QStringLiteral("PAINTBOX_TAIL"),
    QStringLiteral("TYPE_DL"),         QStringLiteral("NAME_BATT"),     QStringLiteral("NAME_DL"),
    QStringLiteral("VERSION_DL")};
// VLIsChainComponentName spells the same four prefixes out in its pattern, so a change here has to
// be made there too.
const QStringList kChannelPrefixes = {QStringLiteral("PAINTBOX_SEN_"), QStringLiteral("PAINTBOX_SEP_SEN_"),
                                      QStringLiteral("TYPE_SEN_"), QStringLiteral("NAME_SEN_")};

QString channelName(const char* prefix, int i)
{
    return QString::fromLatin1(prefix) + QString::number(i);
}

int channelCount(const TVLTarget& d)
{
    // The device reports iNumOfSen, and the layouts index SEN up to this count; the cap keeps them
    // inside the model's channels.
    return std::min<int>(d.iNumOfSen, TARGET_MAX_SEN);
}

class TBuilder {
public:
    TVLChainLayout L;

    void Box(const QString& name, int left, int top, int width, int height, const char* bitmap)
    {
        TVLChainItem it;
        it.Kind = TVLChainItem::ckPaintBox;
        it.Name = name;
        it.Bounds = QRect(left, top, width, height);
        it.Bitmap = QString::fromLatin1(bitmap);
        L.Items.append(it);
    }
    void Label(const QString& name, int left, int top, int width, int height, const QString& caption,
               TColor color = clBlack)
    {
        TVLChainItem it;
        it.Kind = TVLChainItem::ckLabel;
        it.Name = name;
        it.Bounds = QRect(left, top, width, height);
        it.Caption = caption;
        it.FontColor = color;
        L.Items.append(it);
    }
};

QString typeAndSerial(quint8 typeID, quint16 serial)
{
    return STR_Type(typeID) + QStringLiteral(" #") + QString::number(serial);
}

// Firmware versions are written with a point whatever the regional settings ("V4.100").
QString versionText(const TVLTarget& d)
{
    TVLFormatSettings point = VLFormatSettings();
    point.DecimalSeparator = u'.';
    // iVersion holds thousandths: 4100 becomes 4.1 and prints as "V4.100".
    return VL_Format(point, QStringLiteral("V%4.3f"), d.MAIN.iVersion / 1000.0);
}

// The alias, or the kind and (on its own line) the measuring range.
QString channelText(const TSensor& s, const QString& kindSuffix)
{
    // With an alias the suffix is dropped as well, so a numbered Korvan channel then shows no
    // number.
    if (s.IsAlias())
        return CP_ToUnicode(s.READ.ALIAS.sAlias);
    return STR_Sensor(s.iSensorID) + kindSuffix + u'\n' + s.GetBaseRangeStr();
}

bool sameModule(const TSensor& a, const TSensor& b)
{
    return a.iTypeID == b.iTypeID && a.iSerialID == b.iSerialID;
}

}  // namespace

const TVLChainItem* TVLChainLayout::Find(const QString& name) const
{
    // The pointer leads into Items and lasts only until that list changes or the layout goes away.
    for (const TVLChainItem& it : Items)
        if (it.Name == name)
            return &it;
    return nullptr;
}

TVLChainLayout VLLayoutDevice(const TVLTarget& device, int left, int top, bool showChannelTypes, bool showVersion)
{
    // showChannelTypes reaches only the Korvan layout; the other one labels its modules by its own
    // rules.
    return device.IsKorvan() ? VLLayoutKORVAN(device, left, top, showChannelTypes, showVersion)
                             : VLLayoutVLx(device, left, top, showVersion);
}

TVLChainLayout VLLayoutVLx(const TVLTarget& d, int left, int top, bool showVersion)
{
    TBuilder b;
    // Three columns: type labels at left, pictures at left + 40, names at left + 72, which leaves
    // a gap of 8 beside the 24 wide pictures.
    const int X = left + 40, N = left + 72;
    int y = top;
    if (d.IsSarvik()) {
        b.Box(QStringLiteral("PAINTBOX_TOP"), X, y, 24, 32, "BUS_TOP");
        y += 32;
    } else {
        b.Box(QStringLiteral("PAINTBOX_TOP"), X, y, 24, 44, "MOD_CABLE");
        y += 44;
    }
    const int n = channelCount(d);
    switch (d.MAIN.iTypeID) {
    case TYPE_ID_VLL10:
    case TYPE_ID_VLL30:
    case TYPE_ID_VLI00: {
        b.L.BattTop = y;
        b.Box(QStringLiteral("PAINTBOX_BATT"), X, y, 24, 28, "MOD_32");
        // Only 24 of the 28 rows are counted. With top 0 and a bus head the battery starts at 32,
        // the separator at 56 and the logger at 60.
        y += 24;
        // The separator covers the lowest 4 rows of the battery picture.
        b.Box(QStringLiteral("PAINTBOX_SEP_BATT"), X, y, 24, 4, "MOD_SEP");
        y += 4;
        b.L.LoggerTop = y;
        b.Box(QStringLiteral("PAINTBOX_DL"), X, y, 24, 44, "MOD_48");
        b.Label(QStringLiteral("TYPE_DL"), left, y, 40, 30, typeAndSerial(d.MAIN.iTypeID, d.MAIN.iSerialID));
        y += 44;
        b.Box(QStringLiteral("PAINTBOX_SEP_DL"), X, y, 24, 4, "MOD_SEP");
        y += 4;
        b.L.FirstSenTop = y;
        for (int i = 0; i < n; ++i) {
            const TSensor& s = d.SEN[i];
            // A bitmap left null means the channel's kind has no module picture: it then takes 4
            // rows for the separator instead of 32.
            const char* bitmap = nullptr;
            bool typeLabel = true;
            switch (s.iSensorID) {
            case SENSOR_ID_PRS:
            case SENSOR_ID_PRS_ABS:
            case SENSOR_ID_LVL:
                bitmap = s.iTypeID == TYPE_ID_VLM18 || s.iTypeID == TYPE_ID_VLM19 ? "MOD_VLM18" : "MOD_PRS";
                break;
            case SENSOR_ID_TMP:
            case SENSOR_ID_VLT:
                // For these two kinds the type label appears only with a VLM40; other modules get
                // the plain picture and no label.
                typeLabel = s.iTypeID == TYPE_ID_VLM40;
                bitmap = typeLabel ? "MOD_VLM40" : "MOD_32";
                break;
            case SENSOR_ID_CND: bitmap = "MOD_CND"; break;
            case SENSOR_ID_PHV:
            case SENSOR_ID_RDX: bitmap = "MOD_PHV"; break;
            default: break;
            }
            if (bitmap) {
                b.Box(channelName("PAINTBOX_SEN_", i), X, y, 24, 28, bitmap);
                if (typeLabel)
                    b.Label(channelName("TYPE_SEN_", i), left, y, 40, 30, typeAndSerial(s.iTypeID, s.iSerialID));
                y += 28;
            }
            // Names keep a fixed pitch of 32 rows from the first channel, which equals 28 for a
            // picture plus 4 for its separator.
            b.Label(channelName("NAME_SEN_", i), N, b.L.FirstSenTop + 32 * i, 100, 28, channelText(s, QString()));
            // Neighbouring channels of one module get MOD_SEPNONE between them; the last channel
            // has no neighbour and gets MOD_SEP.
            const bool joint = i + 1 < n && sameModule(s, d.SEN[i + 1]);
            b.Box(channelName("PAINTBOX_SEP_SEN_", i), X, y, 24, 4, joint ? "MOD_SEPNONE" : "MOD_SEP");
            y += 4;
        }
        if (d.IsSarvik()) {
            b.Box(QStringLiteral("PAINTBOX_TAIL"), X, y, 24, 32, "BUS_TAIL");
        } else {
            // The test n > 0 guards the index of the last channel. The range check relies on the
            // numeric order of the type IDs, both ends included.
            const bool rect = n > 0 && d.SEN[n - 1].iTypeID >= TYPE_ID_VLM18 && d.SEN[n - 1].iTypeID <= TYPE_ID_VLM50;
            b.Box(QStringLiteral("PAINTBOX_TAIL"), X, y, 24, 16, rect ? "MOD_TAIL_RECT" : "MOD_TAIL_ROUND");
        }
        break;
    }
    case TYPE_ID_VLP00:
    case TYPE_ID_VLP10:
        // Here y stays put until battery and logger are placed: battery at y, logger at y + 32,
        // first channel at y + 96, each with its separator in the last 4 rows of its share.
        b.L.BattTop = y;
        b.Box(QStringLiteral("PAINTBOX_BATT"), X, y, 24, 28, "MOD_32");
        b.Label(QStringLiteral("TYPE_DL"), left, y, 40, 30, typeAndSerial(d.MAIN.iTypeID, d.MAIN.iSerialID));
        b.Box(QStringLiteral("PAINTBOX_SEP_BATT"), X, y + 28, 24, 4, "MOD_SEPNONE");
        b.L.LoggerTop = y + 32;
        b.Box(QStringLiteral("PAINTBOX_DL"), X, y + 32, 24, 60, "MOD_64");
        b.Box(QStringLiteral("PAINTBOX_SEP_DL"), X, y + 92, 24, 4, "MOD_SEPNONE");
        y += 96;
        b.L.FirstSenTop = y;
        // A compact probe: its channels share one body, the pressure cell at the end.
        for (int i = 0; i < n; ++i) {
            b.Box(channelName("PAINTBOX_SEN_", i), X, y, 24, 28, i == n - 1 ? "MOD_PRS" : "MOD_32");
            b.Label(channelName("NAME_SEN_", i), N, y, 100, 28, channelText(d.SEN[i], QString()));
            b.Box(channelName("PAINTBOX_SEP_SEN_", i), X, y + 28, 24, 4, "MOD_SEPNONE");
            y += 32;
        }
        b.Box(QStringLiteral("PAINTBOX_TAIL"), X, y, 24, 16, "MOD_TAIL_ROUND");
        break;
    default: break;
    }
    b.Label(QStringLiteral("NAME_BATT"), N, b.L.BattTop, 64, 28, QStringLiteral("Batterie"));
    b.Label(QStringLiteral("NAME_DL"), N, b.L.LoggerTop, 64, 28,
            d.MAIN.iTypeID == TYPE_ID_VLI00 ? QStringLiteral("Interface") : QStringLiteral("Datenlogger"));
    if (showVersion)
        b.Label(QStringLiteral("VERSION_DL"), N, b.L.LoggerTop + 13, 64, 28, versionText(d), clGray);
    return b.L;
}

TVLChainLayout VLLayoutKORVAN(const TVLTarget& d, int left, int top, bool showChannelTypes, bool showVersion)
{
    TBuilder b;
    const int X = left + 40, N = left + 172;
    // There is no head picture; the 44 rows above the battery leave room for the type label, which
    // starts 20 rows above it.
    b.L.BattTop = top + 44;
    b.Box(QStringLiteral("PAINTBOX_BATT"), X, b.L.BattTop, 125, 28, "MOD_BATT_KDL");
    b.Box(QStringLiteral("PAINTBOX_SEP_BATT"), X, top + 68, 125, 4, "MOD_SEPNONE_KDL");
    b.L.LoggerTop = top + 72;
    b.Box(QStringLiteral("PAINTBOX_DL"), X, b.L.LoggerTop, 125, 44, "KDL_LOG");
    b.Label(QStringLiteral("TYPE_DL"), X, b.L.BattTop - 20, 125, 20, typeAndSerial(d.MAIN.iTypeID, d.MAIN.iSerialID));
    b.Box(QStringLiteral("PAINTBOX_SEP_DL"), X, top + 116, 125, 4, "MOD_SEPNONE_KDL");
    int y = top + 120;
    b.L.FirstSenTop = y;
    // One analog-input module carries two inputs: only the first of a pair is labelled.
    int nextLabelled = 0;
    const int n = channelCount(d);
    for (int i = 0; i < n; ++i) {
        const TSensor& s = d.SEN[i];
        if (s.IsAI()) {
            b.Box(channelName("PAINTBOX_SEN_", i), X, y, 125, 28, "MOD_VLM50");
            if (showChannelTypes) {
                QString caption;
                // With analog inputs from channel 0 on: 0 is labelled, 1 gets an empty caption and
                // moves nextLabelled to 2, 2 is labelled, 3 moves it to 4.
                if (i == nextLabelled)
                    caption = typeAndSerial(s.iTypeID, s.iSerialID);
                else
                    nextLabelled = i + 1;
                b.Label(channelName("TYPE_SEN_", i), left, y, 40, 30, caption);
            }
            y += 28;
        }
        // The numbers shown count from 1: the channel at index 0 gets the suffix " 1".
        b.Label(channelName("NAME_SEN_", i), N, b.L.FirstSenTop + 32 * i, 110, 28,
                channelText(s, u' ' + QString::number(i + 1)));
        b.Box(channelName("PAINTBOX_SEP_SEN_", i), X, y, 125, 4, "MOD_SEPNONE_KDL");
        y += 4;
    }
    b.Box(QStringLiteral("PAINTBOX_TAIL"), X, y, 125, 16, "MOD_TAIL_KDL");
    // The label is made although it is empty, so Find gives an item for NAME_BATT in this layout
    // too.
    b.Label(QStringLiteral("NAME_BATT"), N, b.L.BattTop, 64, 28, QString());
    b.Label(QStringLiteral("NAME_DL"), N, b.L.LoggerTop, 64, 28, QStringLiteral("Datenlogger"));
    if (showVersion)
        b.Label(QStringLiteral("VERSION_DL"), N, b.L.LoggerTop + 13, 64, 28, versionText(d));
    return b.L;
}

QStringList VLChainComponentNames()
{
    QStringList names = kFixedNames;
    for (int i = 0; i < TARGET_MAX_SEN; ++i)
        for (const QString& prefix : kChannelPrefixes)
            names.append(prefix + QString::number(i));
    return names;
}

bool VLIsChainComponentName(const QString& name)
{
    if (kFixedNames.contains(name))
        return true;
    // The anchors demand the whole name, and the digits may form any index: NAME_SEN_12 passes,
    // NAME_SEN_ and NAME_SEN_1a do not.
    static const QRegularExpression perChannel(QStringLiteral("^(PAINTBOX_SEN_|PAINTBOX_SEP_SEN_|TYPE_SEN_|NAME_SEN_)\\d+$"));
    return perChannel.match(name).hasMatch();
}
