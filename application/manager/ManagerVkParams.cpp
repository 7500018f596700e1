/*
 * Gathers the arguments, admin switch and trace level of the parsed command line in one struct.
 */
#include "ManagerVkParams.h"

#include "VLCommandLine.h"

TManagerParams GetCommandLineParams(const TVLCommandLine& commandLine)
{
    TManagerParams p;
    p.Arguments = commandLine.Arguments();
    p.Parameters = commandLine.ParametersText();
    p.bIsAdmin = commandLine.IsAdmin();
    p.TraceLevel = commandLine.TraceLevel();
    return p;
}
