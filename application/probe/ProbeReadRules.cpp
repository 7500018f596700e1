#include "ProbeReadRules.h"

bool ProbeReadsOnContact(const TProbeReadOnContact& in)
{
    if (in.RecStatus < 4 || !in.AutoRead || !in.FirstContact || !(in.Flags & 0x01))
        return false;
    return !in.MainReady || in.DeviceLast > in.MainLast;
}

bool ProbeReadsInBackground(const TProbeBackgroundRead& in)
{
    if (!in.AutoRead || !(in.Flags & 0x01) || in.AutoReadError || !in.MainReady)
        return false;
    // The clock as unsigned, the bound as a signed 32-bit sum, compared in 64 bits.
    const qint32 bound = qint32(quint32(in.LastAutoRead) + quint32(in.ReadInterval));
    return qint64(in.Actual) > qint64(bound);
}
