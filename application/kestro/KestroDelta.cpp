/*
 * Converts between measuring intervals in seconds and the value and unit pair a form shows. The
 * index in a TKestroDeltaEntry refers to the list KestroDeltaUnits builds, so both need the same
 * flags.
 */
#include "KestroDelta.h"

#include "VLTools.h"

std::vector<TKestroDeltaUnit> KestroDeltaUnits(bool fourteenDays, bool admin)
{
    std::vector<TKestroDeltaUnit> units = {{QStringLiteral("&Minuten"), 60}, {QStringLiteral("&Stunden"), 3600}};
    if (fourteenDays) {
        units.push_back({QStringLiteral("&Tage"), 86400});
        units.push_back({QStringLiteral("W&ochen"), 604800});
    }
    if (admin)
        units.push_back({QStringLiteral("S&ekunden (Admin)"), 1});
    return units;
}

qint64 KestroDelta(const std::vector<TKestroDeltaUnit>& units, int index, qint64 value)
{
    // The factor 1 covers an index outside the list; value is 64 bits wide, so the product is too.
    const int factor = index >= 0 && index < int(units.size()) ? units[size_t(index)].Factor : 1;
    return value * factor;
}

qint64 KestroMaxDelta(bool fourteenDays)
{
    return fourteenDays ? VLKestro::MaxDelta14Day : VLKestro::MaxDelta;
}

TKestroDeltaEntry KestroDeltaEntry(qint64 seconds, bool fourteenDays, bool admin)
{
    int32_t count = 0, unit = 0;
    // The bound keeps the narrowing to 32 bits from overflowing. Example: 7200 gives 2 with index
    // 1, hours.
    TOOL_SecondsToUnit(int32_t(qBound<qint64>(0, seconds, qint64(INT32_MAX))), count, unit);
    const std::vector<TKestroDeltaUnit> units = KestroDeltaUnits(fourteenDays, admin);
    TKestroDeltaEntry e;
    e.Value = count;
    switch (unit) {
    case TOOL_UnitHours: e.Index = 1; break;
    case TOOL_UnitMinutes: e.Index = 0; break;
    case TOOL_UnitDays:
    case TOOL_UnitWeeks:
        if (fourteenDays)
            e.Index = unit == TOOL_UnitDays ? 2 : 3;
        else
            e = TKestroDeltaEntry{};
        break;
    default:
        if (admin)
            e.Index = int(units.size()) - 1;
        else
            e = TKestroDeltaEntry{};
        break;
    }
    return e;
}
