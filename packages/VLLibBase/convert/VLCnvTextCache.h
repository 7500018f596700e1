// Texts of an export's columns kept once per distinct value, so that a long recording
// formats each distinct text only once: a value column by its raw word, a date or time
// column by day or by second of the day, as far as its pattern reads the date or the
// time. The texts are the bytes (Windows-1252) that the export writes.
#pragma once

#include <QByteArray>
#include <QString>
#include <memory>
#include <string_view>
#include <unordered_map>
#include <vector>

// Texts by a key from 0 up to a bound, filled on first use. Short texts (the usual
// column widths) are kept inside the table, so that a lookup touches one place. The
// table takes its room a page of keys at a time, where keys are used: a logger export
// keeps one a channel, and a channel's values use a small part of the 16-bit range.
class TVLCnvTextMemo {
public:
    // Empties the memo for keys below ASize; 0 keeps nothing. The room for a page of
    // keys is taken on the first Put into it.
    void Reset(int ASize);
    // Sets AText to the text of the key; false when it is not known yet.
    bool Find(qint64 AKey, std::string_view& AText) const
    {
        if (AKey < 0 || AKey >= fSize)
            return false;
        const TEntry* page = fPages.empty() ? nullptr : fPages[size_t(AKey >> PAGE_BITS)].get();
        if (!page)
            return false;
        const TEntry& e = page[AKey & PAGE_MASK];
        if (e.Len == UNKNOWN)
            return false;
        AText = e.Len == LONG ? std::string_view(fLong.at(AKey)) : std::string_view(e.Text, size_t(e.Len));
        return true;
    }
    // Keeps the text (a key out of bounds is not kept) and returns it.
    std::string_view Put(qint64 AKey, const QByteArray& AText);

private:
    static constexpr qint8 UNKNOWN = -1;
    static constexpr qint8 LONG = -2;
    static constexpr int PAGE_BITS = 8;
    static constexpr qint64 PAGE_MASK = (qint64(1) << PAGE_BITS) - 1;
    struct TEntry {
        qint8 Len = UNKNOWN;
        char Text[15];
    };
    std::vector<std::unique_ptr<TEntry[]>> fPages;
    std::unordered_map<qint64, std::string> fLong;
    qint64 fSize = 0;
    std::string fLast;
};

// A Limn time (as shown) formatted with a pattern of the run time's date language,
// each text behind a fixed prefix (a column separator). A pattern that reads the date
// and the time in two parts of its own ("dd.mm.yy hh:nn:ss") is formatted as those two
// parts, the date once a day and the time once per second of the day.
class TVLCnvTimeText {
public:
    void SetPattern(const QString& APattern, const QByteArray& APrefix = QByteArray());
    std::string_view Text(quint32 ATime);

private:
    enum TKey { kConstant, kDay, kSecond, kTime, kSplit };
    bool split();
    QString fPattern;
    QByteArray fPrefix;
    TKey fKey = kTime;
    TVLCnvTextMemo fMemo;  // by second of the day
    QString fDatePart;     // the two parts of a split pattern
    QString fTimePart;
    bool fDateFirst = true;
    bool fHasDay = false;
    quint32 fDay = 0;
    std::string fDayText;
    bool fHasLast = false;
    quint32 fLastKey = 0;
    std::string fLast;
};
