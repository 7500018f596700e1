// The measuring intervals of the two-channel probe, as its recording wizard and its
// control form offer and check them: the unit entries (minutes and hours; days and
// weeks on a probe that takes the 14-day interval; seconds in admin mode), the largest
// interval, the entry an interval already programmed opens with, and the texts of the
// refusals.
#pragma once

#include <QString>
#include <QtGlobal>
#include <vector>

namespace VLKestro {
// Refusals of the recording wizard.
inline constexpr char kWizardMaxWeeks[] = "Der grösste Messtakt beträgt 2 Wochen";
inline constexpr char kWizardMaxHours[] = "Der grösste Messtakt beträgt 12 Stunden";
// Refusals of the control form (its 12-hour text is the probe program's).
inline constexpr char kCtrlMinMinute[] = "Der Messtakt muss mindestens 1 Minute betragen";
inline constexpr char kCtrlMaxDays[] = "Das grösste Zeitintervall beträgt 14 Tage";
inline constexpr qint64 MaxDelta14Day = 1209600;
inline constexpr qint64 MaxDelta = 43200;
// Firmware from this version on takes a stop moment.
inline constexpr int StopVersion = 4005;
}  // namespace VLKestro

struct TKestroDeltaUnit {
    QString Caption;
    int Factor = 60;  // seconds
};

// The entries in the order they are offered; the seconds entry is always the last.
std::vector<TKestroDeltaUnit> KestroDeltaUnits(bool fourteenDays, bool admin);

// The interval of an entry (an index beyond the entries counts as seconds).
qint64 KestroDelta(const std::vector<TKestroDeltaUnit>& units, int index, qint64 value);

// The largest interval the probe takes.
qint64 KestroMaxDelta(bool fourteenDays);

// How a programmed interval opens: the value and the entry index. It is split into its
// largest exact unit; a unit that is not offered opens as one minute.
struct TKestroDeltaEntry {
    int Value = 1;
    int Index = 0;
};
TKestroDeltaEntry KestroDeltaEntry(qint64 seconds, bool fourteenDays, bool admin);
