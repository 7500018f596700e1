/*
 * Turns a date-time into text by walking a pattern run by run. FormatDateTime creates a
 * TFormatter, which decodes the value once; Append then writes each run of equal characters and
 * calls itself for the regional patterns. Nested patterns share one output buffer and one set of
 * flags, and those flags also answer VL_DateTimeFieldsUsed. The short forms such as DateToStr are
 * fixed patterns passed through the same path, and the German names come from tables at the top.
 */
#include "VLDateFormat.h"

#include <algorithm>

#include "VLTextBuffer.h"

namespace {
const char16_t* const ShortMonths[] = {u"Jan", u"Feb", u"Mrz", u"Apr", u"Mai", u"Jun",
                                       u"Jul", u"Aug", u"Sep", u"Okt", u"Nov", u"Dez"};
const char16_t* const LongMonths[] = {u"Januar", u"Februar", u"März",     u"April",   u"Mai",      u"Juni",
                                      u"Juli",   u"August",  u"September", u"Oktober", u"November", u"Dezember"};
const char16_t* const ShortDays[] = {u"So", u"Mo", u"Di", u"Mi", u"Do", u"Fr", u"Sa"};
const char16_t* const LongDays[] = {u"Sonntag",    u"Montag",  u"Dienstag", u"Mittwoch",
                                    u"Donnerstag", u"Freitag", u"Samstag"};

// The run time expands a nested pattern (c, ddddd, t ...) at most two levels deep,
// so a regional pattern that names itself cannot recurse forever.
constexpr int MaxNesting = 2;

// Serves one formatting run: text and flags only accumulate. It keeps a reference to the settings,
// which must therefore outlive it.
class TFormatter {
public:
    TFormatter(TDateTime dt, const TVLFormatSettings& settings) : fSettings(settings), fDateTime(dt)
    {
        DecodeDateTime(dt, fYear, fMonth, fDay, fHour, fMin, fSec, fMSec);
    }

    void Append(const QString& format, int level)
    {
        // Belongs to this pattern level alone, so an hour in the outer pattern does not turn a
        // month of a nested one into minutes.
        QChar lastToken;
        const qsizetype len = format.size();
        qsizetype i = 0;
        while (i < len) {
            const QChar starter = format.at(i);
            if (starter == u'\'' || starter == u'"') {
                // A quote without a partner takes the rest of the pattern as literal text.
                // Doubling a quote does not print it: 'a''b' is read as two literals and gives ab.
                const qsizetype end = format.indexOf(starter, i + 1);
                const qsizetype stop = end < 0 ? len : end;
                fOut.Add(QStringView(format).mid(i + 1, stop - i - 1));
                i = end < 0 ? len : end + 1;
                continue;
            }
            // Runs are counted by exact case, before folding, so "dD" is two single day specifiers
            // and not one "dd".
            qsizetype count = 1;
            while (i + count < len && format.at(i + count) == starter)
                ++count;
            // Patterns are ASCII but for their literals.
            const char16_t u = starter.unicode();
            QChar token = u >= u'a' && u <= u'z' ? QChar(char16_t(u - u'a' + u'A')) : u < 128 ? starter : starter.toUpper();
            if (token >= u'A' && token <= u'Z') {
                // Only letters update lastToken, so the colon in "hh:mm" does not hide the hour.
                // The token is stored as N afterwards, so a second "mm" in "hh:mm mm" is the month
                // again.
                if (token == u'M' && lastToken == u'H')
                    token = u'N';
                lastToken = token;
            }
            switch (token.unicode()) {
            case u'Y':
                fUsed |= UsesDate;
                // One or two letters give two digits and three or more give four: 2024 becomes 24
                // for "y" and 2024 for "yyy".
                number(count <= 2 ? fYear % 100 : fYear, count <= 2 ? 2 : 4);
                break;
            case u'M':
                fUsed |= UsesDate;
                if (count <= 2)
                    number(fMonth, int(count));
                else
                    fOut.Add(count == 3 ? VL_ShortMonthName(fMonth) : VL_LongMonthName(fMonth));
                break;
            case u'N':
                fUsed |= UsesTime;
                number(fMin, int(std::min<qsizetype>(count, 2)));
                break;
            case u'D':
                // From five letters on the run only refers to a regional pattern, which records
                // the fields it reads itself.
                if (count <= 4)
                    fUsed |= UsesDate;
                if (count <= 2)
                    number(fDay, int(count));
                else if (count == 3)
                    fOut.Add(VL_ShortDayName(DayOfWeek(fDateTime)));
                else if (count == 4)
                    fOut.Add(VL_LongDayName(DayOfWeek(fDateTime)));
                else if (level < MaxNesting)
                    Append(count == 5 ? fSettings.ShortDateFormat : fSettings.LongDateFormat, level + 1);
                break;
            case u'H': {
                fUsed |= UsesTime;
                int h = fHour;
                // Midnight 0 becomes 12, noon stays 12 and 13 becomes 1.
                if (twelveHourAhead(format, i + count))
                    h = h == 0 ? 12 : (h > 12 ? h - 12 : h);
                number(h, int(std::min<qsizetype>(count, 2)));
                break;
            }
            case u'S':
                fUsed |= UsesTime;
                number(fSec, int(std::min<qsizetype>(count, 2)));
                break;
            case u'Z':
                fUsed |= UsesTime;
                // Up to two letters print the number without padding, three or more pad it to
                // three digits: 7 ms gives "7" or "007".
                number(fMSec, count <= 2 ? 1 : 3);
                break;
            case u'T':
                if (level < MaxNesting)
                    Append(count == 1 ? fSettings.ShortTimeFormat : fSettings.LongTimeFormat, level + 1);
                break;
            case u'C':
                // At the deepest level the specifier adds nothing. A ShortDateFormat of "c" is
                // thus entered at level 1 and again at level 2, where the next c ends the chain.
                if (level < MaxNesting) {
                    // Whether a time follows depends on the time.
                    fUsed |= UsesTime;
                    Append(fSettings.ShortDateFormat, level + 1);
                    if (fHour != 0 || fMin != 0 || fSec != 0 || fMSec != 0) {
                        fOut.Add(' ');
                        Append(fSettings.LongTimeFormat, level + 1);
                    }
                }
                break;
            case u'A':
                // The marker is a mix of letters, so its length replaces the counted run: "am/pm"
                // starts with a run of one but takes five characters.
                count = appendMarker(format, i);
                break;
            case u'/':
                for (qsizetype k = 0; k < count; ++k)
                    fOut.Add(fSettings.DateSeparator);
                break;
            case u':':
                for (qsizetype k = 0; k < count; ++k)
                    fOut.Add(fSettings.TimeSeparator);
                break;
            default:
                // Any other character stands for itself, one at a time.
                fOut.Add(starter);
                // The character was written once, so the step must be one as well; with the full
                // run, "--" would shrink to a single dash.
                count = 1;
                break;
            }
            i += count;
        }
    }

    QString Result() const { return fOut.Take(); }

    enum { UsesDate = 1, UsesTime = 2 };
    // The fields the patterns appended so far have read.
    int Used() const { return fUsed; }

private:
    // At least minDigits characters, zeros in front (also of a minus sign).
    void number(int value, int minDigits)
    {
        if (value >= 0) {
            fOut.AddNumber(unsigned(value), minDigits);
            return;
        }
        // The padding counts the sign as a character: -5 with four digits becomes "00-5".
        const QString text = QString::number(value);
        for (qsizetype k = text.size(); k < minDigits; ++k)
            fOut.Add('0');
        fOut.Add(text);
    }

    static bool startsWith(const QString& s, qsizetype at, const char* what)
    {
        return QStringView(s).mid(at).startsWith(QLatin1String(what), Qt::CaseInsensitive);
    }

    // An hour is on the 12-hour clock when an am/pm or a/p marker follows before the
    // next hour specifier (quoted text is skipped).
    static bool twelveHourAhead(const QString& format, qsizetype from)
    {
        bool quoted = false;
        QChar quote;
        for (qsizetype p = from; p < format.size(); ++p) {
            const QChar c = format.at(p);
            if (quoted) {
                if (c == quote)
                    quoted = false;
                continue;
            }
            if (c == u'\'' || c == u'"') {
                quoted = true;
                quote = c;
            } else if (c == u'h' || c == u'H') {
                // Each hour looks no further than the next one, so at 15:00 the pattern "h-h
                // am/pm" gives "15-3 pm".
                return false;
            } else if (c == u'a' || c == u'A') {
                // The first unquoted a decides, whatever follows it: in "hh aaa am/pm" the day
                // name comes first and the hour stays on the 24-hour clock.
                return startsWith(format, p, "am/pm") || startsWith(format, p, "a/p");
            }
        }
        return false;
    }

    // Returns how many pattern characters the marker took.
    qsizetype appendMarker(const QString& format, qsizetype at)
    {
        const bool pm = fHour >= 12;
        // Flags are set for the forms that read a field; a lone a is copied as text and leaves
        // them alone.
        if (startsWith(format, at, "am/pm") || startsWith(format, at, "a/p"))
            fUsed |= UsesTime;
        else if (startsWith(format, at, "aaa"))
            fUsed |= UsesDate;
        if (startsWith(format, at, "am/pm")) {
            // The text is cut from the pattern itself, which preserves its case: "AM/pm" gives
            // "AM" in the morning and "pm" from 12:00 on.
            fOut.Add(QStringView(format).mid(pm ? at + 3 : at, 2));
            return 5;
        }
        if (startsWith(format, at, "a/p")) {
            fOut.Add(format.at(pm ? at + 2 : at));
            return 3;
        }
        // The longer form is tested first because "aaa" would match it too and leave one a behind
        // as text.
        if (startsWith(format, at, "aaaa")) {
            fOut.Add(VL_LongDayName(DayOfWeek(fDateTime)));
            return 4;
        }
        if (startsWith(format, at, "aaa")) {
            fOut.Add(VL_ShortDayName(DayOfWeek(fDateTime)));
            return 3;
        }
        fOut.Add(format.at(at));
        return 1;
    }

    const TVLFormatSettings& fSettings;
    TDateTime fDateTime;
    int fYear, fMonth, fDay, fHour, fMin, fSec, fMSec;
    int fUsed = 0;
    TVLTextBuffer fOut;
};

// The index counts from 1 and the table from 0, so month 3 reads element 2, "Mrz". A date-time
// that cannot be decoded has month 0 and therefore gets no month name.
QString nameOf(const char16_t* const* names, int count, int index)
{
    return index >= 1 && index <= count ? QString::fromUtf16(names[index - 1]) : QString();
}
}  // namespace

QString FormatDateTime(const QString& format, TDateTime dt, const TVLFormatSettings& settings)
{
    TFormatter f(dt, settings);
    f.Append(format.isEmpty() ? QStringLiteral("c") : format, 0);
    return f.Result();
}

QString FormatDateTime(const QString& format, TDateTime dt)
{
    return FormatDateTime(format, dt, VLFormatSettings());
}

TVLDateTimeFieldsUsed VL_DateTimeFieldsUsed(const QString& format, const TVLFormatSettings& settings)
{
    // Day 0 at midnight is as good as another value, because the flags depend on the pattern and
    // the settings alone. For "c" the time pattern is not expanded at midnight, which is why
    // Append flags the time beforehand. The text produced is dropped.
    TFormatter f(0, settings);
    f.Append(format.isEmpty() ? QStringLiteral("c") : format, 0);
    return {bool(f.Used() & TFormatter::UsesDate), bool(f.Used() & TFormatter::UsesTime)};
}

TVLDateTimeFieldsUsed VL_DateTimeFieldsUsed(const QString& format)
{
    return VL_DateTimeFieldsUsed(format, VLFormatSettings());
}

QString DateTimeToStr(TDateTime dt)
{
    return FormatDateTime(QStringLiteral("c"), dt);
}

QString DateToStr(TDateTime dt)
{
    return FormatDateTime(QStringLiteral("ddddd"), dt);
}

QString TimeToStr(TDateTime dt)
{
    // Two letters select LongTimeFormat; a single t would give the short one.
    return FormatDateTime(QStringLiteral("tt"), dt);
}

QString VL_ShortMonthName(int month)
{
    return nameOf(ShortMonths, 12, month);
}

QString VL_LongMonthName(int month)
{
    return nameOf(LongMonths, 12, month);
}

QString VL_ShortDayName(int dayOfWeek)
{
    return nameOf(ShortDays, 7, dayOfWeek);
}

QString VL_LongDayName(int dayOfWeek)
{
    return nameOf(LongDays, 7, dayOfWeek);
}
