#include "ManagerVkParams.h"

#include "VLCommandLine.h"

TManagerParams GetCommandLineParams(const TVLCommandLine& commandLine)
{
    TManagerParams p;
    p.Arguments = commandLine.Arguments();
    p.Parameters = commandLine.ParametersText();
    if (const auto admin = commandLine.Value(u"ADMIN"))
        p.bIsAdmin = admin->toUpper() == QLatin1String("TRUE");
    // A value that is no number, or below 1, is passed over: an earlier valid one stays.
    for (const QString& v : commandLine.Values(u"TRACE")) {
        bool ok = false;
        const int level = v.toInt(&ok, 10);
        if (ok && level >= 1)
            p.TraceLevel = level;
    }
    return p;
}
