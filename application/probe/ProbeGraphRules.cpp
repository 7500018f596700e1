#include "ProbeGraphRules.h"

#include "ProbeGraphDefaults.h"
#include "VLCodePage.h"
#include "VLDecl.h"
#include "VLString.h"
#include "VLTarget.h"

namespace {

const QString kUnknown = QStringLiteral("unbekannter Sensor");

bool recorded(const TVLTarget& t, int i)
{
    return i >= 0 && i < qMin<int>(t.iNumOfSen, TARGET_MAX_SEN) && t.SEN[size_t(i)].bIsRec;
}

QString n(int index)
{
    return QString::number(index + 1);
}

}  // namespace

QList<quint8> TProbeGraphRules::Candidates(const TVLTarget& t, int i) const
{
    if (!recorded(t, i))
        return {};
    const TSensor& s = t.SEN[size_t(i)];
    QList<quint8> modes{0};
    if (s.IsPrsSensor()) {
        if (t.CanDoROK(i))
            modes << 2;
        if (t.CanDoGOK(i))
            modes << 3;
        if (t.CanDoNN(i))
            modes << 4;
    } else if (s.IsAI()) {
        if (t.CanDoROK(i))
            modes << 2;
        if (t.CanDoREL_AI(i))
            modes << 1;
    } else if (t.CanDoREL(i)) {
        modes << 1;
    }
    return modes;
}

bool TProbeGraphRules::SkipOnInit(const TVLTarget& t, int i, quint8 modeID) const
{
    return modeID != 0 && recorded(t, i) && t.SEN[size_t(i)].IsAI() && t.GRAPHIC.FindInMainList(i, modeID);
}

void TProbeGraphRules::DefaultElem(const TSensor& sensor, quint8 modeID, TVLGraphElemVLL& elem) const
{
    LoadDefaultElem(0, sensor.iSensorID, sensor.GetDefaultViewUnit(), modeID, elem);
}

QString TProbeGraphRules::GetGraphicListStr(int index, quint8 modeID, const TSensor* s) const
{
    if (!s)
        return kUnknown;
    const QString alias = CP_ToUnicode(s->READ.ALIAS.sAlias);
    if (s->IsAI())
        return s->IsAlias() ? alias + QStringLiteral(" AIN[") + n(index) + u']'
                            : QStringLiteral("Analog-IN[") + n(index) + QStringLiteral("] ") + STR_SensorAI(s->iSensorID);
    if (s->IsDI())
        return s->IsAlias() ? alias + QStringLiteral(" Digital-IN[") + n(index) + u']'
                            : QStringLiteral("Digital-IN[") + n(index) + QStringLiteral("] ") + STR_Sensor(s->iSensorID);
    return STR_ModeSenFull(modeID, s->iSensorID);
}

QString TProbeGraphRules::GetGraphicAxisStr(int index, const TSensor* s, quint8 unitID, quint8 modeID) const
{
    if (!s)
        return kUnknown;
    const QString alias = CP_ToUnicode(s->READ.ALIAS.sAlias);
    if (s->IsAI()) {
        if (s->IsAlias())
            return QStringLiteral("Analog-IN[") + n(index) + QStringLiteral("] ") + alias + QStringLiteral(" [") +
                   CP_ToUnicode(s->READ.ALIAS.sAliasUnit) + u']';
        return QStringLiteral("Analog-IN[") + n(index) + QStringLiteral("] ") + STR_SensorAI(s->iSensorID) +
               QStringLiteral(" [") + STR_Unit(s->iSensorUnitID) + u']';
    }
    if (s->IsDI())
        return QStringLiteral("Digital-IN[") + n(index) + QStringLiteral("] ") +
               (s->IsAlias() ? alias : STR_Sensor(s->iSensorID));
    return STR_Sensor(s->iSensorID) + QStringLiteral(" / ") + STR_ModeLongSen(modeID, s->iSensorID) +
           QStringLiteral(" [") + STR_Unit(unitID) + u']';
}

QString TProbeGraphRules::GetGraphicHintStr(int, const TSensor* s, quint8, quint8 modeID) const
{
    if (!s)
        return kUnknown;
    if (s->IsPrsSensor())
        return STR_ModeLongSen(modeID, s->iSensorID);
    return STR_Sensor(s->iSensorID);
}
