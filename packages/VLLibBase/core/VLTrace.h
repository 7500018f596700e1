// The operation log and the diagnostic trace of every program. Each line is appended
// whole with one write on a file opened for appending, so that several programs can
// share one log file without their lines ever mixing; the file is complete at any moment.
// Logging never disturbs the operation that logs: a line that cannot be written is lost.
#pragma once

#include <QObject>
#include <QString>
#include <cstdint>
#include <initializer_list>

#include "VLDateTime.h"

enum TVLSeverity { svNONE = 0, svINFO = 1, svWARNING = 2, svERROR = 3 };

// The fields of a line; they always appear in this order.
enum TVLLogFormatOption { logIndex, logDate, logTime, logApplication, logSeverity, logLevel, logText };

class TVLLogFormatOptions {
public:
    constexpr TVLLogFormatOptions() = default;
    constexpr TVLLogFormatOptions(std::initializer_list<TVLLogFormatOption> options)
    {
        for (TVLLogFormatOption o : options)
            fBits |= uint8_t(1u << o);
    }
    constexpr bool Contains(TVLLogFormatOption o) const { return fBits & (1u << o); }
    constexpr bool operator==(const TVLLogFormatOptions&) const = default;

private:
    uint8_t fBits = 0;
};

class TVLCustomLog;

class TVLLogOptions {
public:
    explicit TVLLogOptions(TVLCustomLog* owner = nullptr) : fOwner(owner) {}
    // Copies the texts and the separator; the owner stays.
    void Assign(const TVLLogOptions& source);

    TVLCustomLog* Owner() const { return fOwner; }

    QString svNoneStr;
    QString svInfoStr = QStringLiteral("INFO:");
    QString svWarningStr = QStringLiteral("WARNING:");
    QString svErrorStr = QStringLiteral("ERROR:");
    QString DateFormat = QStringLiteral("dd.mm.yy");
    QString TimeFormat = QStringLiteral("hh:mm:ss");
    QString IndexFormat = QStringLiteral("%d");
    QString LevelFormat = QStringLiteral("[%d]");
    QChar Separator = u' ';

private:
    TVLCustomLog* fOwner;
};

class TVLCustomLog : public QObject {
    Q_OBJECT
public:
    explicit TVLCustomLog(QObject* owner = nullptr);

    QString FileName;
    QString Directory;
    QString Application;
    TVLLogFormatOptions Format;
    TVLLogOptions Options{this};

    // Directory + "/" + FileName. An empty Directory means the setup folder, so that a
    // log never lands in whatever folder the program happened to be started from.
    QString GetFullPath() const;
    // Appends one line stamped with Now() (the replaceable clock); the line counter
    // advances only when the file could be opened.
    void WriteToFile(TVLSeverity severity, int level, const QString& text);
    // The line WriteToFile would write for the counter value index, without line break.
    QString FormatLine(uint32_t index, TDateTime at, TVLSeverity severity, int level, const QString& text) const;

    uint32_t LineCount() const { return fIndex; }

private:
    uint32_t fIndex = 0;
};

class TVLTrace : public TVLCustomLog {
    Q_OBJECT
public:
    explicit TVLTrace(QObject* owner = nullptr);
    ~TVLTrace() override;

    int32_t TraceLevel = 0;
    // Writes the line when TraceLevel >= level.
    void TraceIt(int level, TVLSeverity severity, const QString& text);
};

class TVLLog : public TVLCustomLog {
    Q_OBJECT
public:
    explicit TVLLog(QObject* owner = nullptr);

    bool CopyToTrace = true;
    TVLTrace* Trace = nullptr;  // not owned
    // Writes the line; copies it to the trace (level 0) when the trace level is above 0.
    void LogIt(TVLSeverity severity, const QString& text);
};

// Sends what the settings store could not use to this trace (level 1, warning) until the
// trace is destroyed or another one is given; nullptr stops it.
void VLRouteSettingsTraceTo(TVLTrace* trace);
