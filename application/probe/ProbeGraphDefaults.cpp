/*
 * Supplies the look of a new curve, either built in or from the user's settings. Loading and
 * saving build their value names from the same prefix and the same field table, so a stored
 * default is found again only while both stay unchanged.
 */
#include "ProbeGraphDefaults.h"

#include "VLDecl.h"
#include "VLSettings.h"

namespace {

// The order is shared with the arrays in the load and save routines, which go by position.
const char* const kFields[] = {"UnitID", "ColorID", "LineID", "DotID", "Options"};

}  // namespace

qint32 GetGrpAutoColor(quint8 sensorID)
{
    switch (sensorID) {
    case SENSOR_ID_PRS:
    case SENSOR_ID_PRS_ABS:
    case SENSOR_ID_LVL: return 0xFF0000;
    case SENSOR_ID_TMP: return 0x0000FF;
    case SENSOR_ID_CND: return 0xFF00FF;
    case SENSOR_ID_PHV: return 0x008080;
    case SENSOR_ID_VLT:
    case SENSOR_ID_ADC_020MA:
    case SENSOR_ID_ADC_420MA:
    case SENSOR_ID_ADC_05V: return 0x008000;
    default: return 0x000080;
    }
}

void LoadDefaultElem(int /*index*/, quint8 sensorID, quint8 unitID, quint8 modeID, TVLGraphElemVLL& elem)
{
    elem.iUnitID = unitID;
    elem.iModeID = modeID;
    elem.iLineID = 1;
    elem.iDotID = 2;
    elem.iColor = GetGrpAutoColor(sensorID);
    elem.iOptions = GRP_OPT_LINES;
}

QString GraphElemRegPrefix(quint8 sensorID, quint8 modeID)
{
    // Only the low four bits of the mode count: kind 26 with mode 18 gives "1A2_", the same as
    // with mode 2.
    return QStringLiteral("%1%2_").arg(sensorID, 2, 16, QChar(u'0')).arg(modeID & 0x0F, 1, 16).toUpper();
}

bool LoadGraphElemFromRegistry(quint8 sensorID, quint8 modeID, TVLGraphElemVLL& elem, const QString& key)
{
    const TVLSettings s(key);
    if (!s.Exists())
        return false;
    const QString prefix = GraphElemRegPrefix(sensorID, modeID);
    // All values are collected before elem is touched, so a failed load changes nothing.
    std::optional<qint32> v[5];
    for (int i = 0; i < 5; ++i) {
        v[i] = s.ReadIntegerIf(prefix + QLatin1String(kFields[i]));
        // An incomplete set (or one value of another type) is no default at all.
        if (!v[i])
            return false;
    }
    elem.iUnitID = quint8(*v[0]);
    elem.iColor = *v[1];
    elem.iLineID = quint8(*v[2]);
    elem.iDotID = quint8(*v[3]);
    elem.iOptions = *v[4];
    elem.iModeID = modeID;
    return true;
}

bool SaveGraphElemToRegistry(quint8 sensorID, quint8 modeID, const TVLGraphElemVLL& elem, const QString& key)
{
    TVLSettings s(key);
    const QString prefix = GraphElemRegPrefix(sensorID, modeID);
    // The mask clears the shown bit: options 7 are stored as 5.
    const qint32 values[5] = {elem.iUnitID, elem.iColor, elem.iLineID, elem.iDotID, elem.iOptions & 0xFD};
    bool ok = true;
    // The write stands before "&& ok", so the remaining values are still written after one has
    // failed.
    for (int i = 0; i < 5; ++i)
        ok = s.WriteInteger(prefix + QLatin1String(kFields[i]), values[i]) && ok;
    return ok;
}
