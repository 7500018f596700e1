// What a program reports about its start when asked to by its environment, so that a
// test can start a real program and read what it understood: its arguments, the keys
// it read, the project and device file it took and how loading them went. Inert unless
// LIMNEX_STARTUP_REPORT names a file; with LIMNEX_EXIT_AFTER_START=1 the program ends
// right after writing it.
#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <utility>

class TVLCommandLine;

struct TVLStartupReport {
    QString Program;       // the program's name
    QStringList Argv;      // as received, the program's path first
    QList<std::pair<QString, QString>> Keys;  // KEY=VALUE arguments as read
    QString ProjectRoot;
    QString ProjectName;
    QString ProjectInfo;
    QString DeviceFile;    // empty when the program opened none
    QString LoadResult;    // what became of loading the project or the device file
    // The files the program derived for its work, by role, with their paths; left out
    // of the report when empty.
    QList<std::pair<QString, QString>> Files;
};

// The file named by LIMNEX_STARTUP_REPORT; empty when the report is off.
QString VLStartupReportFile();
// LIMNEX_EXIT_AFTER_START is "1".
bool VLExitAfterStart();
// Program, Argv and Keys of the running program and its command line.
TVLStartupReport VLStartupReportOf(const TVLCommandLine& commandLine);
// Writes the report as one JSON object (program, argv, keys, project {root, name, info},
// device, load, and files {role: path} when there are any) to the report file,
// replacing it. True when the report is off or was written; false when the file could
// not be written.
bool VLWriteStartupReport(const TVLStartupReport& report);
