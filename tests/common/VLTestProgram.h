// A program of the build run as a real process up to the end of its start: it writes
// its start-up report (VLStartupReport.h) and ends at once; what it reported.
#pragma once

#include <QJsonObject>
#include <QString>
#include <QStringList>

struct TVLProgramStart {
    int ExitCode = -1;    // -1: it did not end in time
    QJsonObject Report;   // empty when none was written
    QString Errors;       // what it wrote on standard error
};

// <build>/bin/<name> with the arguments, on the offscreen platform, in this process's
// environment (a TVLTestHome's settings and documents); the report goes to reportFile.
TVLProgramStart VLTest_RunToStart(const QString& name, const QStringList& args, const QString& reportFile);
