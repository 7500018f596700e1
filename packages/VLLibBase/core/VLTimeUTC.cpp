#include "VLTimeUTC.h"

#include <QDateTime>
#include <limits>

#include "VLTime.h"

namespace {

// 1995-01-01 00:00:00 UTC in Unix seconds: where the Limn count of a UTC clock starts.
constexpr int64_t LIMN_EPOCH_UNIX = 788918400;

uint32_t clampLimn(int64_t t)
{
    if (t < 0)
        return 0;
    return t > int64_t(TIME_MaxLimnTime) ? TIME_MaxLimnTime : uint32_t(t);
}

}  // namespace

uint32_t TIME_UTCToLocal(uint32_t utcLimnTime)
{
    TVLUTCToLocal conv;
    return conv.Convert(utcLimnTime);
}

bool TIME_LocalToUTC(uint32_t localLimnTime, uint32_t& utcLimnTime, TVLRepeatedHour repeated)
{
    const QTimeZone zone = QTimeZone::systemTimeZone();
    const int64_t naive = LIMN_EPOCH_UNIX + int64_t(localLimnTime & TIME_MaxLimnTime);
    if (!zone.isValid()) {
        utcLimnTime = localLimnTime & TIME_MaxLimnTime;
        return true;
    }
    auto offsetAt = [&zone](int64_t unix) { return zone.offsetFromUtc(QDateTime::fromSecsSinceEpoch(unix, Qt::UTC)); };
    // No zone changes its offset twice within a day: the offsets a day before and after
    // are the only candidates, and a candidate holds when the zone has it at its own UTC
    // time. The larger offset gives the earlier UTC time.
    const int before = offsetAt(naive - 86400);
    const int after = offsetAt(naive + 86400);
    bool found = false;
    int64_t chosen = 0;
    for (const int offset : {qMax(before, after), qMin(before, after)}) {
        const int64_t utc = naive - offset;
        if (offsetAt(utc) != offset)
            continue;
        const bool standard = !zone.isDaylightTime(QDateTime::fromSecsSinceEpoch(utc, Qt::UTC));
        if (!found || (repeated == TVLRepeatedHour::StandardTime && standard))
            chosen = utc;
        found = true;
    }
    utcLimnTime = found ? clampLimn(chosen - LIMN_EPOCH_UNIX) : 0;
    return found;
}

TVLUTCToLocal::TVLUTCToLocal() : fZone(QTimeZone::systemTimeZone()) {}

uint32_t TVLUTCToLocal::Convert(uint32_t utcLimnTime)
{
    const int64_t unix = LIMN_EPOCH_UNIX + int64_t(utcLimnTime & TIME_MaxLimnTime);
    if (unix < fFrom || unix >= fTo) {
        const QDateTime at = QDateTime::fromSecsSinceEpoch(unix, Qt::UTC);
        fOffset = fZone.isValid() ? fZone.offsetFromUtc(at) : 0;
        fFrom = std::numeric_limits<int64_t>::min();
        fTo = std::numeric_limits<int64_t>::max();
        if (fZone.isValid() && fZone.hasTransitions()) {
            const QTimeZone::OffsetData prev = fZone.previousTransition(at.addSecs(1));
            const QTimeZone::OffsetData next = fZone.nextTransition(at);
            if (prev.atUtc.isValid())
                fFrom = prev.atUtc.toSecsSinceEpoch();
            if (next.atUtc.isValid())
                fTo = next.atUtc.toSecsSinceEpoch();
            // A span that does not hold the time (a zone without data there) is not kept.
            if (unix < fFrom || unix >= fTo) {
                fFrom = 1;
                fTo = 0;
            }
        }
    }
    return clampLimn(int64_t(utcLimnTime & TIME_MaxLimnTime) + fOffset);
}
