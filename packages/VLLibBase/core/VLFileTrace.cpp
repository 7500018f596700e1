/*
 * Sends error, warning and information lines at level 1 to the trace the caller passes in, and
 * drops them when that pointer is null.
 */
#include "VLFileTrace.h"

#include "VLTrace.h"

namespace {

void line(TVLTrace* trace, TVLSeverity severity, const QString& text)
{
    if (trace)
        trace->TraceIt(1, severity, text);
}

}  // namespace

void VLFileTraceError(TVLTrace* trace, const QString& text)
{
    line(trace, svERROR, text);
}

void VLFileTraceWarning(TVLTrace* trace, const QString& text)
{
    line(trace, svWARNING, text);
}

void VLFileTraceInfo(TVLTrace* trace, const QString& text)
{
    line(trace, svINFO, text);
}
