// What the recording dialogs of the probe-family programs work out apart from their
// controls: proposed moments, the check of start and stop (local pickers against the
// clock, a probe that keeps UTC, daylight-saving gaps), the interval limits, the name
// key filter, the texts of the confirmations, the heights and densities of the
// measuring point, and writing a new recording set-up into the model's write record.
// The wizard, the control dialog and the resume dialog of this program and of the
// programs that reuse them share these rules.
#pragma once

#include <QChar>
#include <QString>
#include <QtGlobal>
#include <vector>

#include "VLCtrl.h"
#include "VLDateTime.h"

class TVLTarget;
struct TCtrl;
struct TInfo;

namespace VLPrbSetup {
// The texts of the checks.
inline constexpr char kDeltaTooSmall[] = "Der Messtakt muss mindestens 1 Sekunde betragen";
inline constexpr char kDeltaTooLarge[] = "Das grösste Zeitintervall beträgt 12 Stunden";
inline constexpr char kNoTable[] = "Sie haben keine Messtabelle gewählt !";
inline constexpr char kStartPast[] = "Startzeit liegt in der Vergangenheit !";
inline constexpr char kStopBeforeStart[] = "Stopzeit liegt vor Startzeit !";
inline constexpr char kStartBeforeProgrammed[] = "Startzeit liegt vor bereits programmierter Startzeit !";
inline constexpr char kNoSuchTime[] = "Diese Uhrzeit gibt es wegen der Zeitumstellung nicht !";
inline constexpr char kNoChannel[] = "Bitte wählen Sie mindestens einen Sensor für die Aufzeichnung aus.";
// The largest fixed interval the probes take, in seconds.
constexpr qint64 MaxDelta = 43200;
}  // namespace VLPrbSetup

// (t + step) div step × step: the next full hour (3600) or midnight (86400) after t.
quint32 ProbeNextFull(quint32 limn, quint32 step);

// The moment of a date picker and a time picker: the date plus the time of day.
TDateTime ProbePickerMoment(TDateTime date, TDateTime time);

// A local Limn time as UTC by the system zone's rules. False for a local time that a
// spring change skips; an hour that the autumn change repeats is taken the first time.
bool ProbeLocalToUTC(quint32 local, quint32& utc);

// The start and stop of a program as the operator chose them.
struct TProbeTimeChoice {
    bool StartNow = true;
    TDateTime StartAt = 0;  // local
    bool StopNever = true;
    TDateTime StopAt = 0;
};

// The checked moments: 0 for an immediate start and 0x7FFFFFFF for no stop, else the
// moments as local and as UTC Limn times; Error names the first check that failed.
struct TProbeTimeResult {
    quint32 StartLocal = 0, StopLocal = 0x7FFFFFFF;
    quint32 StartUTC = 0, StopUTC = 0x7FFFFFFF;
    QString Error;
    bool Ok() const { return Error.isEmpty(); }
    quint32 Start(bool utc) const { return utc ? StartUTC : StartLocal; }
    quint32 Stop(bool utc) const { return utc ? StopUTC : StopLocal; }
};

// A start that is not after now (compared as the clock base says: UTC or local) and a
// stop not after the start are refused, as is a moment the clock change skips.
TProbeTimeResult ProbeCheckTimes(const TProbeTimeChoice& choice, bool compareUTC);

// The programs of the probe's read record: a new start at or before the start of the
// last programmed one is refused while one of them is active (255: none is).
QString ProbeCheckAfterProgrammed(const TVLTarget& target, quint32 start);

// The error for an interval in seconds; empty when the probes take it.
QString ProbeDeltaError(qint64 seconds);

// A key typed into a name field: the character to insert (lower case a to z become
// upper case), or a null character to drop it. strict: the probe programs' set, which
// also refuses full stop, slash and colon; else only the backslash is refused besides
// the characters outside 32 to 122.
QChar ProbeNameKey(QChar key, bool strict = true);

// The texts of the confirmations.
// The kind of a program: its interval, "<tableWord> [name]", the event's limits or
// "manuell".
QString ProbeCtrlText(const TCtrl& ctrl, const QString& tableWord, const QString& eventFormat);
// "dd.mm.yyyy hh:mm:ss" of a moment (turned from UTC into local time when utc), or
// special for 0 (start) or 0x7FFFFFFF (stop).
QString ProbeStartText(quint32 start, bool utc);
QString ProbeStopText(quint32 stop, bool utc);

// Heights of the measuring point.
// A height stored in its unit, in metres.
double ProbeHeightMetres(qint32 value, quint8 unit);
// "%.2f m", or none when the unit is 0 (not defined).
QString ProbeHeightText(qint32 value, quint8 unit, const QString& none);
// Both heights of a site record held in the length base unit (0.1 mm, unit 32),
// rounded: a height the probe reported in another unit keeps its value, not its
// number. Undefined heights stay undefined.
void ProbeHeightsToBase(TInfo& info);
// A density in kg/m³ as stored (g/m³): rounded to the nearest, then made valid (an
// implausible one becomes 1000 kg/m³).
qint32 ProbeDensityToStored(double kgPerM3);
// "%.2f kg/m3" of a stored density.
QString ProbeDensityText(qint32 stored);
// "%.2f Grad".
QString ProbeAngleText(double degrees);

// Empties the write record for a new recording (no programs, no names, no heights,
// the default density, no angle) and leaves the device's identity and the density the
// connected device's values are converted with as they are.
void ProbeResetWriteRecord(TVLTarget& target);

// A new recording as the wizard's pages give it.
struct TProbeRecordChoice {
    QString Project, Point, Name;  // measuring field, measuring point, recording
    std::vector<bool> Channels;    // marked channels, by index
    bool RingMemory = false;
    bool LF20 = false;             // conductivity referred to 20 degrees
    bool V7x = true;               // times in local time (compatible with older programs)
    bool IsTable = false;
    qint64 Delta = 0;              // seconds
    const TVLCtrlTable* Table = nullptr;
    bool TableRepeat = true;
    TProbeTimeResult Times;
    qint32 Density = 999800;       // as stored
};
// Writes the set-up into control program 0, the options, the mask, the names and the
// density of the write record.
void ProbeWriteRecordSetup(TVLTarget& target, const TProbeRecordChoice& choice);
// Writes a table program (kind 2, repeat bit) into a control program; false when the
// table has more items than a probe takes.
bool ProbeWriteTableProgram(TCtrl& ctrl, const TVLCtrlTable& table, bool repeat);
