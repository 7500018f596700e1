/*
 * Fills in what the shared event-log table leaves open for this logger, and writes the whole log
 * as text. Table cells reach RawTime and EntryText through the base class, whereas EditorLines
 * reads the file itself and depends on neither Init nor DrawValuesFromFile. Both ways get their
 * entry texts from GetLOGStrWDL and differ in the fallback time they pass.
 */
#include "VLGridLOGModel_WDLV2.h"

#include <cstring>

#include "VLCodePage.h"
#include "VLDateFormat.h"
#include "VLFiles.h"
#include "VLFloatFormat.h"
#include "VLGridLogText.h"
#include "VLRecordStream.h"
#include "VLTarget_WDLV2.h"
#include "VLTime.h"
#include "VLTools.h"

TVLGridLOGModel_WDLV2::TVLGridLOGModel_WDLV2(QObject* parent) : TVLGridLOGBase(parent) {}

bool TVLGridLOGModel_WDLV2::DeviceIsUTC() const
{
    return Target && Target->IsUTC();
}

quint32 TVLGridLOGModel_WDLV2::RawTime(quint32 stored) const
{
    return stored & VLX_TIME_MASK;
}

QString TVLGridLOGModel_WDLV2::EntryText(const TVLFileLOGItem& item, quint32 displayTime) const
{
    return GetLOGStrWDL(item, Target, displayTime);
}

QStringList TVLGridLOGModel_WDLV2::EditorLines() const
{
    QStringList lines;
    if (!FileLOG)
        return lines;
    TVLRecordReader in;
    if (!in.Open(VL_ResolvePath(FileLOG->GetPath()), VLX_LOG_SIZE) || in.NumOfRec() == 0)
        return lines;
    lines << QStringLiteral("Nr. Datum      Uhrzeit  ID Eintrag");
    int n = 0;
    while (const uchar* data = in.Next()) {
        TVLFileLOGItem item;
        std::memcpy(&item, data, sizeof item);
        // The copy shows the times as stored, also where an entry has no time of its own.
        const quint32 stored = item.Time & VLX_TIME_MASK;
        const TDateTime at = TIME_GetWin32Time(stored);
        // The number fills three places, so items 7 and 123 both have their date start under
        // "Datum"; from item 1000 on the line shifts right.
        lines << VL_Format(QStringLiteral("%3d "), ++n) + FormatDateTime(QStringLiteral("dd.mm.yyyy"), at) + u' ' +
                     FormatDateTime(QStringLiteral("hh:mm:ss"), at) + u' ' +
                     VL_Format(QStringLiteral("%2s "), CP_ToUnicode(TOOL_UserStr(item.User))) +
                     GetLOGStrWDL(item, Target, stored);
    }
    return lines;
}
