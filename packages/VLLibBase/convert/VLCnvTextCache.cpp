/*
 * Keeps formatted texts so that a long export formats a repeated text once. TVLCnvTextMemo stores
 * texts by number in pages; TVLCnvTimeText chooses from its pattern whether a text depends on the
 * day, the second of the day, both or neither, and keeps it accordingly. SetPattern must come
 * before Text. Returned views point into the object's own storage, so they should be used up
 * before its next call.
 */
#include "VLCnvTextCache.h"

#include <cstring>

#include "VLCodePage.h"
#include "VLDateFormat.h"
#include "VLTime.h"

namespace {
constexpr quint32 SECONDS_A_DAY = 86400;
}

void TVLCnvTextMemo::Reset(int ASize)
{
    fPages.clear();
    fLong.clear();
    fSize = qMax(0, ASize);
}

std::string_view TVLCnvTextMemo::Put(qint64 AKey, const QByteArray& AText)
{
    // A text outside the bounds lives in fLast only, until the next such Put replaces it.
    if (AKey < 0 || AKey >= fSize) {
        fLast.assign(AText.constData(), size_t(AText.size()));
        return fLast;
    }
    // Rounded up to whole pages: 86400 keys need 338 pages of 256. Key 43210 lies in page 168 at
    // entry 202.
    if (fPages.empty())
        fPages.resize(size_t((fSize + PAGE_MASK) >> PAGE_BITS));
    std::unique_ptr<TEntry[]>& page = fPages[size_t(AKey >> PAGE_BITS)];
    if (!page)
        page = std::make_unique<TEntry[]>(size_t(PAGE_MASK + 1));
    TEntry& e = page[AKey & PAGE_MASK];
    // Up to 15 bytes fit into the entry itself. A longer text goes to fLong, and the LONG mark
    // sends Find there.
    if (AText.size() <= qsizetype(sizeof e.Text)) {
        std::memcpy(e.Text, AText.constData(), size_t(AText.size()));
        e.Len = qint8(AText.size());
        return std::string_view(e.Text, size_t(e.Len));
    }
    e.Len = LONG;
    return fLong[AKey] = std::string(AText.constData(), size_t(AText.size()));
}

void TVLCnvTimeText::SetPattern(const QString& APattern, const QByteArray& APrefix)
{
    fPattern = APattern;
    fPrefix = APrefix;
    const TVLDateTimeFieldsUsed used = VL_DateTimeFieldsUsed(APattern);
    // A pattern reading both date and time starts as kTime, which keeps just the latest text;
    // split() may improve on that.
    fKey = used.Date ? (used.Time ? kTime : kDay) : (used.Time ? kSecond : kConstant);
    if (fKey == kTime && split())
        fKey = kSplit;
    fMemo.Reset(fKey == kSecond || fKey == kSplit ? int(SECONDS_A_DAY) : 0);
    // Without clearing these marks, Text could return a text made with the former pattern or
    // prefix.
    fHasLast = false;
    fHasDay = false;
}

bool TVLCnvTimeText::split()
{
    // A cut between a part that reads only the date and one that reads only the time,
    // taken only where both parts give the whole pattern's text at times across hours,
    // minutes, seconds, days, months and years (a specifier never reads across the cut).
    static const quint32 samples[] = {0u,         3661u,      43200u,     46799u,     86399u,     9 * 3600u + 59 * 60 + 7,
                                      798000000u, 798046799u, 861999999u, 900083700u, 1700000000u};
    // For "dd.mm.yy hh:nn:ss" the cut after 8 characters is the first with a pure date on one side
    // and a pure time on the other.
    for (qsizetype cut = 1; cut < fPattern.size(); ++cut) {
        const QString head = fPattern.left(cut);
        const QString tail = fPattern.mid(cut);
        const TVLDateTimeFieldsUsed h = VL_DateTimeFieldsUsed(head);
        const TVLDateTimeFieldsUsed t = VL_DateTimeFieldsUsed(tail);
        const bool dateFirst = h.Date && !h.Time && t.Time && !t.Date;
        if (!dateFirst && !(h.Time && !h.Date && t.Date && !t.Time))
            continue;
        bool same = true;
        for (const quint32 day : {0u, 31u, 59u, 4000u, 9999u})
            for (const quint32 second : samples) {
                // The sample gives only its second of the day; the date comes from the outer loop,
                // so every day is tried with every sample.
                const TDateTime dt = TIME_GetWin32Time(day * SECONDS_A_DAY + second % SECONDS_A_DAY);
                same = same && FormatDateTime(fPattern, dt) == FormatDateTime(head, dt) + FormatDateTime(tail, dt);
            }
        if (!same)
            continue;
        fDateFirst = dateFirst;
        fDatePart = dateFirst ? head : tail;
        fTimePart = dateFirst ? tail : head;
        return true;
    }
    return false;
}

std::string_view TVLCnvTimeText::Text(quint32 ATime)
{
    auto format = [&] { return fPrefix + CP_FromUnicode(FormatDateTime(fPattern, TIME_GetWin32Time(ATime))); };
    if (fKey == kSplit) {
        // Time 90061 is day 1 and second 3661, so its time part reads 01:01:01 and is shared by
        // all days.
        const quint32 day = ATime / SECONDS_A_DAY;
        if (!fHasDay || day != fDay) {
            const QByteArray text = CP_FromUnicode(FormatDateTime(fDatePart, TIME_GetWin32Time(ATime)));
            fDayText.assign(text.constData(), size_t(text.size()));
            fDay = day;
            fHasDay = true;
        }
        const quint32 second = ATime % SECONDS_A_DAY;
        std::string_view time;
        if (!fMemo.Find(second, time))
            time = fMemo.Put(second, CP_FromUnicode(FormatDateTime(fTimePart, TIME_GetWin32Time(ATime))));
        // Both parts are stored without the prefix, so it is added once here; the other branches
        // get it from format().
        fLast.assign(fPrefix.constData(), size_t(fPrefix.size()));
        if (fDateFirst)
            fLast.append(fDayText).append(time);
        else
            fLast.append(time).append(fDayText);
        return fLast;
    }
    if (fKey == kSecond) {
        const quint32 second = ATime % SECONDS_A_DAY;
        std::string_view t;
        if (fMemo.Find(second, t))
            return t;
        return fMemo.Put(second, format());
    }
    // Records follow each other in time: the text of the last day (or time) is kept.
    const quint32 key = fKey == kDay ? ATime / SECONDS_A_DAY : fKey == kConstant ? 0 : ATime;
    if (!fHasLast || key != fLastKey) {
        const QByteArray text = format();
        fLast.assign(text.constData(), size_t(text.size()));
        fLastKey = key;
        fHasLast = true;
    }
    return fLast;
}
