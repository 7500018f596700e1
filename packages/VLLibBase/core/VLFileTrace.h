// Trace lines of the file units: errors and notes of file operations go to the trace a
// component or routine was given (level 1), and nowhere when it was given none.
#pragma once

#include <QString>

class TVLTrace;

void VLFileTraceError(TVLTrace* trace, const QString& text);
void VLFileTraceWarning(TVLTrace* trace, const QString& text);
void VLFileTraceInfo(TVLTrace* trace, const QString& text);
