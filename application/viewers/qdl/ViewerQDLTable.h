// The columns of the QDL viewer's value table from the table options and the device
// model, the level mode a header click steps a channel column to, and the four level
// actions of the table's context menu.
#pragma once

#include <QtGlobal>

class TVLGridDTAModel;
class TVLTarget;
struct TVLOptTabQDL;

// Appends, each when its option is on: index, date, time, time since the previous
// record, time since the first; per recorded channel its raw digits (admin only) and its
// value; then the user code and the event-log text of marker records.
void RecToPadList2(bool isAdmin, TVLTarget& target, TVLGridDTAModel& model, const TVLOptTabQDL& options);

// A left click on the header over column: a channel value column takes the next level
// mode its channel can show. True when a column changed (the table is then repainted).
bool ViewerQDLHeaderClick(const TVLTarget& target, TVLGridDTAModel& model, int column);

// The table actions "TableSelectPuS" (mode 0), "TableSelectROK" (2), "TableSelectGOK" (3),
// "TableSelectNN" (4): with a pressure channel its column takes the mode; without one,
// the analog inputs shown as depth to water take modes 0 and 2, and 3 and 4 do nothing.
// True when a mode was set.
bool ViewerQDLSelectLevelMode(const TVLTarget& target, TVLGridDTAModel& model, quint8 mode);
