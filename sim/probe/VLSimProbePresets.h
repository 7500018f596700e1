// Ready-made probes for the simulator: the state of a probe of a given device type with
// plausible firmware, options and channels, and single channels of each sensor kind.
#pragma once

#include <QString>
#include <QStringList>
#include <optional>

#include "VLSimProbeState.h"

namespace VLSimProbe {

// Device types with their own preset: 1 (VLL10: pressure, temperature), 3 (VLL30: and
// conductivity), 6 (VLI00: pressure, temperature, conductivity, pH), 8 (VLP00, no
// alarm option), 9 (VLP10, the two-channel probe: speed switch, 32-bit and 14-day
// intervals), 56 (KRV10: two 4-20 mA inputs), 57 (KRV30: three analog inputs and
// temperature). Any other type gets the VLL10 channels under its own type id.
TVLSimProbeState VLSimProbe_Preset(int typeID);

// Channel kinds by name: prs, prsabs, lvl, tmp, cnd, ph, rdx, vlt, ai020, ai420, ai05, dig.
QStringList VLSimProbe_ChannelNames();
std::optional<TVLSimChannel> VLSimProbe_Channel(const QString& name, int index = 0);

}  // namespace VLSimProbe
