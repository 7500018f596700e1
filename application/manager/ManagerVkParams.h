// The manager's own command line: its arguments as received (handed on to the service
// tools), the admin switch and the trace level.
#pragma once

#include <QString>
#include <QStringList>

class TVLCommandLine;

struct TManagerParams {
    QStringList Arguments;  // as received, one per argument
    QString Parameters;     // every argument followed by one blank; empty without any
    bool bIsAdmin = false;  // the last ADMIN= argument says TRUE (in any case)
    int TraceLevel = 0;     // the last TRACE= argument with a decimal number of at least 1
};

TManagerParams GetCommandLineParams(const TVLCommandLine& commandLine);
