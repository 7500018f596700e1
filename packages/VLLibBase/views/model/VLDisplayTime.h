// The time a table shows for a stored record or log time: bit 31 cleared, and, when the
// device records in UTC and the table is not asked to show the stored UTC times, the
// local civil time of that very instant (daylight saving by the zone's rules, so that
// records on the other side of a change show the hour the graph and the exports show).
// Display only: stored times and comparisons of record times stay as recorded.
#pragma once

#include <QtGlobal>

#include "VLTimeUTC.h"

class TVLDisplayTime {
public:
    void Set(bool deviceUTC, bool showUTC) { fShift = deviceUTC && !showUTC; }
    bool IsShifted() const { return fShift; }
    quint32 operator()(quint32 stored);

private:
    bool fShift = false;
    TVLUTCToLocal fLocal;
};
