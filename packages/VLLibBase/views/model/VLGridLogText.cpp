/*
 * Turns one event-log item into its entry text, choosing the wording by the item's kind in What.
 * The two probe-family functions share entryTextQDL and differ in how they treat an unknown kind
 * and the second time. The multi-channel logger has its own function with its own kinds and
 * fields. The times formatted here go through timeText, so they look alike in both families.
 */
#include "VLGridLogText.h"

#include <QtEndian>

#include "VLCodePage.h"
#include "VLDateFormat.h"
#include "VLFormat.h"
#include "VLIDString.h"
#include "VLString.h"
#include "VLTime.h"

namespace {

constexpr int LOG_SECOND_TIME_OFFSET = 9;
constexpr int LOG_TEXT_SIZE_QDL = 25;
constexpr int LOG_TEXT_SIZE_WDL = 24;
constexpr int LOG_TABLE_NAME_SIZE_WDL = 16;

QString timeText(quint32 limnTime)
{
    return FormatDateTime(QString::fromLatin1(LOG_TEXT_TIME_FORMAT), TIME_GetWin32Time(limnTime));
}

// The 32-bit number at byte 9: the start time of an interval or table entry.
quint32 secondTime(const TVLFileLOGItem& item)
{
    // Byte 9 need not lie on a 4-byte boundary; qFromLittleEndian reads from an unaligned address
    // and gives the same number on any host.
    return qFromLittleEndian<quint32>(reinterpret_cast<const uchar*>(&item) + LOG_SECOND_TIME_OFFSET);
}

// The logger writes its texts into fixed fields and may leave zero bytes inside them.
QString nonZeroChars(const char* field, int size)
{
    // Zero bytes are skipped, not taken as the end: the bytes A, 0, B give "AB".
    AnsiString text;
    for (int i = 0; i < size; ++i)
        if (field[i] != 0)
            text += field[i];
    return CP_ToUnicode(text);
}

QString entryTextQDL(const TVLFileLOGItem& item, const TVLTarget& target, const QString& time)
{
    switch (item.What) {
    case 0: return STR_Action(item.Action);
    case 1: {
        const quint16 action = item.ActionLong;
        return STR_ActionEX(quint8(action), item.ActionTime, item.ActionParam, target, time);
    }
    case 2: return CP_ToUnicode(FRMT_BytesToAnsiString(item.Text, LOG_TEXT_SIZE_QDL));
    case 3: {
        const quint16 code = item.Action;
        return STR_ActionCVal(code, item.Chn, item.UnitID, quint32(item.Value), target);
    }
    case 4: {
        const quint16 code = item.ActionArr;
        return STR_ActionARR(code, item.Arr, target, time);
    }
    default: return QString();
    }
}

bool hasTimeText(quint8 what)
{
    // The texts of the other kinds take no time, so their time string stays empty.
    return what == 1 || what == 4;
}

}  // namespace

QString GetLOGStr(const TVLFileLOGItem& item, const TVLTarget& target)
{
    if (item.What > 4)
        return QString();
    QString time;
    if (hasTimeText(item.What)) {
        const qint32 second = qint32(secondTime(item));
        // Read as signed, a second time with the top bit set is negative and shows as time 0; the
        // table variant below masks it instead.
        time = timeText(second != 0 ? quint32(qMax(second, 0)) : item.Time);
    }
    return entryTextQDL(item, target, time);
}

QString GetLOGStrOfTable(const TVLFileLOGItem& item, const TVLTarget& target, quint32 displayTime)
{
    if (item.What > 4)
        return QStringLiteral("ERROR");
    QString time;
    if (hasTimeText(item.What)) {
        const quint32 second = secondTime(item);
        time = timeText(second != 0 ? second & TIME_MaxLimnTime : displayTime);
    }
    return entryTextQDL(item, target, time);
}

QString GetLOGStrWDL(const TVLFileLOGItem& item, const TVLTarget_WDLV2* target, quint32 fallbackTime)
{
    switch (item.What) {
    // Only the low byte selects the text: an Action of 0x0102 is looked up as 2.
    case 0: return STR_ActionWDL(quint8(quint16(item.Action)));
    case 1: {
        const qint32 start = item.ActionTime;
        const quint16 action = item.ActionLong;
        return STR_ActionWDL_L(action, quint32(start), item.ActionParam, target,
                               timeText(start != 0 ? quint32(start) : fallbackTime));
    }
    case 2: return nonZeroChars(item.Text, LOG_TEXT_SIZE_WDL);
    case 5: {
        const qint32 start = item.TimeWDL;
        // A start time of 0 falls back to the item's own time, not to fallbackTime, so table and
        // editor copy agree here.
        const QString time = timeText(start != 0 ? quint32(start) : item.Time & TIME_MaxLimnTime);
        return STR_ActionWDL_XL(item.ActionWDL, quint32(start), item.ParamWDL1, item.ParamWDL2,
                                nonZeroChars(item.TextWDL, LOG_TABLE_NAME_SIZE_WDL), target, time);
    }
    default: return QStringLiteral("ERROR");
    }
}
