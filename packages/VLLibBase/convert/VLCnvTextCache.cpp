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
    if (AKey < 0 || AKey >= fSize) {
        fLast.assign(AText.constData(), size_t(AText.size()));
        return fLast;
    }
    if (fPages.empty())
        fPages.resize(size_t((fSize + PAGE_MASK) >> PAGE_BITS));
    std::unique_ptr<TEntry[]>& page = fPages[size_t(AKey >> PAGE_BITS)];
    if (!page)
        page = std::make_unique<TEntry[]>(size_t(PAGE_MASK + 1));
    TEntry& e = page[AKey & PAGE_MASK];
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
    fKey = used.Date ? (used.Time ? kTime : kDay) : (used.Time ? kSecond : kConstant);
    fMemo.Reset(fKey == kSecond ? int(SECONDS_A_DAY) : 0);
    fHasLast = false;
}

std::string_view TVLCnvTimeText::Text(quint32 ATime)
{
    auto format = [&] { return fPrefix + CP_FromUnicode(FormatDateTime(fPattern, TIME_GetWin32Time(ATime))); };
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
