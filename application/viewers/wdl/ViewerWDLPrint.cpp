/*
 * Supplies the two texts of the event log print: an information line from the recording's names,
 * the type and the serial number, and an entry text that GetLOGStrWDL forms for kinds 0, 1, 2 and
 * 5.
 */
#include "ViewerWDLPrint.h"

#include "VLCodePage.h"
#include "VLGridLogText.h"
#include "VLTarget_WDLV2.h"
#include "ViewerPrint.h"

QString ViewerWDLPrintInfo(const TVLTarget_WDLV2& t)
{
    const TRecordWDL& r = t.READ;
    return ViewerPrintInfo(CP_ToUnicode(r.TS_Name), CP_ToUnicode(r.MP_Name), CP_ToUnicode(r.Name), t.MAIN.iTypeID,
                           t.MAIN.iSerialID);
}

QString ViewerWDLLogText(const TVLFileLOGItem& item, const TVLTarget_WDLV2& target)
{
    switch (item.What) {
    case 0:
    case 1:
    case 2:
    case 5: return GetLOGStrWDL(item, &target, item.Time);
    default: return QStringLiteral("unbekannte Aktion");
    }
}
