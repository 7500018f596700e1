/*
 * Converts intervals to and from 16 bits: 43260 s packs to 43201; above 43200 s part minutes drop,
 * up to 14 days.
 */
#include "VLSimProbeDecl.h"

#include <algorithm>

namespace VLSimProbe {

uint16_t PackDelta(uint32_t seconds)
{
    if (seconds <= 43200)
        return uint16_t(seconds);
    return uint16_t(43200 + std::min<uint32_t>((seconds - 43200) / 60, 19440));
}

uint32_t UnpackDelta(uint16_t packed)
{
    if (packed <= 43200)
        return packed;
    return (uint32_t(packed) - 43200) * 60 + 43200;
}

}  // namespace VLSimProbe
