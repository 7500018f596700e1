// The argv recorder as a test sees it: where the program is, stand-ins of the suite's
// programs made from it, and the starts it recorded, waited for on the file's changes.
#pragma once

#include <QList>
#include <QString>
#include <QStringList>

struct TVLArgvStart {
    QString Program;   // the path it was started as
    QStringList Args;
    bool operator==(const TVLArgvStart&) const = default;
};

// The recorder program of the build (sim/argv/vlsim-argv).
QString VLTest_ArgvRecorder();
// A link named name in folder that starts the recorder; its path.
QString VLTest_ArgvStandIn(const QString& folder, const QString& name);
// The starts recorded in the log so far.
QList<TVLArgvStart> VLTest_ReadArgvLog(const QString& log);
// Waits, on the event loop and the log's changes, until the log holds count starts;
// false after timeoutMs.
bool VLTest_WaitForArgvStarts(const QString& log, int count, int timeoutMs = 30000);
