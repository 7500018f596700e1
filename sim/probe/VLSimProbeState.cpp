/*
 * Computes what the simulated probe measures and how a record is laid out. DigitsAt turns a device
 * time into raw digits, RecordValues packs them in channel order at the width ValueSize gives, and
 * BaseValue converts digits for alarms. IsRecorded is the one gate for the size, the count and the
 * content of a record, so the three agree.
 */
#include "VLSimProbeState.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "VLNumConv.h"
#include "VLSimFrame.h"

namespace VLSimProbe {

int TVLSimChannel::ValueSize() const
{
    const int s = iSenOptions & 7;
    return s == 1 || s == 4 ? s : 2;
}

// A fixed pseudo-random jitter per (time, channel), so that the same clock always
// gives the same record and a test can recompute what the probe holds.
static double Jitter(uint32_t t, int channel)
{
    // Unsigned arithmetic wraps by definition, so the hash comes out the same everywhere; channel
    // + 1 keeps channel 0 from adding nothing.
    uint32_t h = t * 2654435761u ^ uint32_t(channel + 1) * 40503u;
    h ^= h >> 15;
    h *= 2246822519u;
    h ^= h >> 13;
    return (double(h & 0xFFFF) / 65535.0 - 0.5) * 0.004;
}

uint32_t TVLSimChannel::DigitsAt(uint32_t t, int channelIndex) const
{
    if (iFixedDigits >= 0)
        return uint32_t(std::min<int64_t>(iFixedDigits, 0xFFFFFFFF));
    const double period = dPeriod > 0 ? dPeriod : 86400.0;
    double f = dLevel + dSwing * std::sin(2.0 * std::numbers::pi * (double(t) / period + dPhase)) + Jitter(t, channelIndex);
    f = std::clamp(f, 0.0, 1.0);
    const uint32_t lo = DigitsMin();
    // With 50000 full-scale digits, a 4-20 mA channel starts at 10000, so f = 0.5 gives 30000.
    const double d = double(lo) + f * (double(iDigits) - double(lo));
    uint32_t v = VL_RoundSaturate<uint32_t>(d, 0, 0xFFFFFFFF);
    // A 2-byte value never reaches the error range by itself.
    if (ValueSize() == 2 && v >= ERR_VALUE)
        v = ERR_VALUE - 1;
    if (ValueSize() == 1 && v > 255)
        v = 255;
    return v;
}

double TVLSimChannel::BaseValue(uint32_t digits) const
{
    const double lo = DigitsMin();
    const double span = double(iDigits) - lo;
    if (span <= 0)
        return double(iRangeMin) * dBaseFactor;
    // In the same example, 30000 digits on a range of 0 to 1000 give 20000 * 1000 / 40000 = 500.
    const double sensor = (double(digits) - lo) * double(iRangeMax - iRangeMin) / span + double(iRangeMin);
    return sensor * dBaseFactor;
}

bool TVLSimProbeState::IsRecorded(int channel) const
{
    return channel >= 0 && channel < int(SEN.size()) && channel < 16 && (iMask >> channel) & 1;
}

int TVLSimProbeState::RecSize() const
{
    int n = 0;
    for (int i = 0; i < int(SEN.size()); ++i)
        if (IsRecorded(i))
            n += SEN[size_t(i)].ValueSize();
    return n;
}

int TVLSimProbeState::NumRecorded() const
{
    int n = 0;
    for (int i = 0; i < int(SEN.size()); ++i)
        n += IsRecorded(i) ? 1 : 0;
    return n;
}

QByteArray TVLSimProbeState::RecordValues(uint32_t t) const
{
    QByteArray v;
    for (int i = 0; i < int(SEN.size()); ++i) {
        if (!IsRecorded(i))
            continue;
        const TVLSimChannel& c = SEN[size_t(i)];
        const uint32_t d = c.DigitsAt(t, i);
        const int pos = int(v.size());
        switch (c.ValueSize()) {
        case 1: VLSim::PutU8(v, pos, d); break;
        case 4: VLSim::PutU32(v, pos, d); break;
        // Only fixed digits can exceed 65535; they are stored as 65535, not wrapped.
        default: VLSim::PutU16(v, pos, std::min<uint32_t>(d, 0xFFFF)); break;
        }
    }
    return v;
}

}  // namespace VLSimProbe
