// Record times of devices that keep their clock in UTC, turned into the computer's
// local civil time (the system time zone, daylight saving included) for the places
// where the two meet: tables, exports and labels of such recordings.
#pragma once

#include <QTimeZone>
#include <cstdint>

// A UTC Limn time as a local Limn time; bit 31 is cleared first. A result before 1995
// gives 0, one past the last valid time gives the last valid time.
uint32_t TIME_UTCToLocal(uint32_t utcLimnTime);

// Which of the two UTC times an hour the autumn change repeats stands for.
enum class TVLRepeatedHour { FirstTime, StandardTime };
// The way back, for times an operator enters for such a recording: false, with 0, for a
// local time the zone skips (the spring change), which has no UTC time.
bool TIME_LocalToUTC(uint32_t localLimnTime, uint32_t& utcLimnTime,
                     TVLRepeatedHour repeated = TVLRepeatedHour::StandardTime);

// The same for long runs of times (every record of a file): the zone's offset is kept
// for the span between two of its transitions, so the zone is asked again only when a
// time leaves that span.
class TVLUTCToLocal {
public:
    TVLUTCToLocal();
    uint32_t Convert(uint32_t utcLimnTime);

private:
    QTimeZone fZone;
    int64_t fFrom = 1;  // the span [fFrom, fTo) in Unix seconds, empty at first
    int64_t fTo = 0;
    int fOffset = 0;
};
