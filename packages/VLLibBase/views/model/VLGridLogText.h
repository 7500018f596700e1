// The entry texts of event-log items as the tables of both families show them: the
// marker rows of the probe-family value table, the two event-log tables, and the text
// the multi-channel logger's event log copies into an editor.
#pragma once

#include <QString>
#include <QtGlobal>

#include "VLFileDecl.h"

class TVLTarget;
class TVLTarget_WDLV2;

// The date-time format of the times inside entry texts.
inline constexpr char LOG_TEXT_TIME_FORMAT[] = "dd.mm.yyyy, hh:mm:ss";

// Probe family, as a marker row of the value table shows it: kinds 0 to 4; kinds 5 and
// above (and an entry that was not found) give the empty text. The time of the entry
// is its second time (byte 9) when that is not 0, else its own.
QString GetLOGStr(const TVLFileLOGItem& item, const TVLTarget& target);
// Probe family, as the event-log table shows it: the same for kinds 0 to 4, with the
// item's display time where the second time is 0; kinds 5 and above give "ERROR".
QString GetLOGStrOfTable(const TVLFileLOGItem& item, const TVLTarget& target, quint32 displayTime);

// Multi-channel logger: kinds 0, 1, 2 and 5, any other kind "ERROR". fallbackTime stands
// in for an interval entry's start time of 0: the display time in the table, the stored
// time in the copy; a table entry with a start time of 0 shows the stored time.
QString GetLOGStrWDL(const TVLFileLOGItem& item, const TVLTarget_WDLV2* target, quint32 fallbackTime);
