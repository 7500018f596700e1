// The curves of the two-channel probe's graph page: a pressure or level channel offers
// its level, the depths below top of casing and ground and the level above sea datum
// as far as its references go, any other channel its values and, with a reference, the
// relative values. There are no inputs whose curves a fresh list would leave out.
#pragma once

#include "ProbeGraphRules.h"

class TKestroGraphRules : public TProbeGraphRules {
public:
    QList<quint8> Candidates(const TVLTarget& target, int i) const override;
    bool SkipOnInit(const TVLTarget&, int, quint8) const override { return false; }
    // Every channel by its mode text, "unbekannter Sensor" without a channel.
    QString GetGraphicListStr(int index, quint8 modeID, const TSensor* sensor) const override;
    // The sensor, its long mode text and the unit.
    QString GetGraphicAxisStr(int index, const TSensor* sensor, quint8 unitID, quint8 modeID) const override;
};
