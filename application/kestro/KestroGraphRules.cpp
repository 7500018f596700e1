/*
 * Decides which curves a channel can offer and builds their list and axis texts. The mode numbers
 * Candidates returns are the modeID the two text methods take.
 */
#include "KestroGraphRules.h"

#include "VLString.h"
#include "VLTarget.h"

namespace {

const QString kUnknown = QStringLiteral("unbekannter Sensor");

}  // namespace

QList<quint8> TKestroGraphRules::Candidates(const TVLTarget& t, int i) const
{
    // A channel that was not recorded offers no curve, nor does an index out of range.
    if (i < 0 || i >= qMin<int>(t.iNumOfSen, TARGET_MAX_SEN) || !t.SEN[size_t(i)].bIsRec)
        return {};
    const quint8 kind = t.SEN[size_t(i)].iSensorID;
    // Mode 0 needs no reference and comes first. A channel of kind 16 with CanDoROK and CanDoNN
    // true gives 0, 2, 4.
    QList<quint8> modes{0};
    if (kind == 16 || kind == 17 || kind == 32) {
        if (t.CanDoROK(i))
            modes << 2;
        if (t.CanDoGOK(i))
            modes << 3;
        if (t.CanDoNN(i))
            modes << 4;
    } else if (t.CanDoREL(i)) {
        modes << 1;
    }
    return modes;
}

QString TKestroGraphRules::GetGraphicListStr(int, quint8 modeID, const TSensor* s) const
{
    return s ? STR_ModeSenFull(modeID, s->iSensorID) : kUnknown;
}

QString TKestroGraphRules::GetGraphicAxisStr(int, const TSensor* s, quint8 unitID, quint8 modeID) const
{
    if (!s)
        return kUnknown;
    return STR_Sensor(s->iSensorID) + QStringLiteral(" / ") + STR_ModeLongSen(modeID, s->iSensorID) +
           QStringLiteral(" [") + STR_Unit(unitID) + u']';
}
