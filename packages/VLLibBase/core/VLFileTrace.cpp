#include "VLFileTrace.h"

// Stand-in until the trace component is available: the lines go nowhere.
void VLFileTraceError(TVLTrace*, const QString&) {}
void VLFileTraceWarning(TVLTrace*, const QString&) {}
void VLFileTraceInfo(TVLTrace*, const QString&) {}
