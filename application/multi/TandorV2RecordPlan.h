// What the recording and control-job dialogs of the multi-channel logger program decide,
// without their windows: the interval-or-table choice and the names and channel masks
// they remember in the settings, the start and stop moments picked in local time and
// their checks, what they write into the logger model's write block, and the summary
// the operator confirms before the logger is programmed.
#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QTime>
#include <QtGlobal>
#include <optional>
#include <vector>

class TVLCtrlTable;
class TVLTarget_WDLV2;

namespace TandorV2 {

// Field lengths of the recording's texts in the logger, in Windows-1252 bytes.
constexpr int RecNameLen = 16;
constexpr int RecFieldLen = 28;

inline constexpr char TextStartPast[] = "Startzeit liegt in der Vergangenheit !";
inline constexpr char TextStopBeforeStart[] = "Stopzeit liegt vor Startzeit !";
inline constexpr char TextStartBeforeCtrl[] = "Startzeit liegt vor bereits programmierter Startzeit !";
inline constexpr char TextNoSuchTime[] = "Diese Uhrzeit gibt es wegen der Zeitumstellung nicht !";
inline constexpr char TextNoChannel[] = "Bitte wählen Sie mindestens einen Sensor für die Aufzeichnung aus.";

// Fixed interval or measurement table, shared by both dialogs and their settings.
struct TCtrlChoice {
    bool IsDelta = true;
    bool IsTable = false;
    int Delta = 5;
    int DeltaUnit = 0;  // 0 seconds, 1 minutes, 2 hours
    bool TableRepeat = true;
    int TableIndex = 0;

    void SetDefaults() { *this = TCtrlChoice(); }
    // Only what the dialogs read back: the interval, its unit, the repeat box, the table.
    void LoadFromRegistry(const QString& AKey);
    bool SaveToRegistry(const QString& AKey) const;
    // The interval in seconds.
    int GetDelta() const;
    // The table to select in a list of ACount: a stored index outside it gives the first.
    int TableIndexIn(int ACount) const { return TableIndex >= 0 && TableIndex < ACount ? TableIndex : 0; }
};

// The names and channel masks the recording dialog remembers from its last recording.
struct TRecChoice {
    QString S1, S2, S3;  // measuring field, measuring point, recording name
    quint32 iMyMaskAI = 0, iMyMaskDI = 0, iMyMaskPB = 0;

    void SetDefaults() { *this = TRecChoice(); }
    void LoadFromRegistry(const QString& AKey);
    bool SaveToRegistry(const QString& AKey) const;
};

// A picked local moment: date and time of day from their pickers.
struct TLocalMoment {
    QDate Date;
    QTime Time;
};

// The start and stop a dialog holds.
struct TTimeChoice {
    bool AtOnce = true;
    TLocalMoment StartAt;
    bool NoLimit = true;
    TLocalMoment StopAt;
};

// A local civil moment as a Limn time in UTC; none when the local clock skips it (the
// spring-forward gap). Of the two moments of the autumn fold the earlier counts.
std::optional<qint32> LocalToLimnUTC(const TLocalMoment& AMoment);
// A Limn time in UTC as the local moment the pickers show.
TLocalMoment LimnUTCToLocal(qint32 ALimnUTC);
// The proposals of the dialogs: the next full hour and the next full day after a
// logger time.
qint32 NextFullHour(qint32 AActual);
qint32 NextFullDay(qint32 AActual);

// The checks of both dialogs against the logger's control jobs and the current UTC
// time. Start and stop go into control entry 0 of the write block first. The first
// failing check's text, or none.
std::optional<QString> TimeIsValid(TVLTarget_WDLV2& ATarget, const TTimeChoice& ATime, qint32 ANowUTC);

// The control part of the write block: interval or table (its repeat bit from the
// choice), start, stop and priority of control entry 0. ATable may be null only with
// the fixed interval.
void SaveCtrlToWDL(TVLTarget_WDLV2& ATarget, const TCtrlChoice& AChoice, const TVLCtrlTable* ATable,
                   const TTimeChoice& ATime);

// The checked items of the recording dialog's three lists, one per listed channel.
struct TRecChannels {
    std::vector<bool> AI, DI, PB;
    int NumOfChecked() const;
};

// The rest of the recording's write block: channel masks (remembered in AChoice) and
// the three names, cut to the logger's fields.
void SaveRecToWDL(TVLTarget_WDLV2& ATarget, TRecChoice& AChoice, const TRecChannels& AChecked,
                  const QString& ARecName, const QString& AField, const QString& APoint);

// A name as the logger holds it: Windows-1252, "?" for what it cannot hold, cut to ALen.
QByteArray RecText(const QString& AText, int ALen);
// The name fields' key filter: the character to enter, or none to drop the key.
std::optional<QChar> RecNameKey(QChar AKey);

// The memo of the confirmation, line by line, from the write block.
QStringList ConfirmLines(const TVLTarget_WDLV2& ATarget);

}  // namespace TandorV2
