/*
 * Turns typed text into numbers, dates and times, using the separators and patterns of a
 * TVLFormatSettings record where they matter; overloads without one take the process-wide
 * settings. Each parser trims outer blanks, checks the text piece by piece and only then converts,
 * so leftover characters make it fail instead of being ignored. The number parsers leave value
 * untouched on failure. Date and time fields go to TryEncodeDate and TryEncodeTime for the final
 * result.
 */
#include "VLStrToValue.h"

#include <QLocale>
#include <QStringList>
#include <cmath>

namespace {

bool isDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

bool allDigits(QStringView s)
{
    if (s.isEmpty())
        return false;
    for (QChar c : s)
        if (!isDigit(c))
            return false;
    return true;
}

// Blanks around a value are no part of it; only the blank, not every space character,
// as the run time trimmed.
QStringView trimBlanks(QStringView s)
{
    while (!s.isEmpty() && s.front() == u' ')
        s = s.mid(1);
    while (!s.isEmpty() && s.back() == u' ')
        s.chop(1);
    return s;
}

// Places a year of one or two digits in the hundred years that start 50 years before the current
// one. In 2025 base is 1975: 80 becomes 1980, while 30 first becomes 1930, lies below base and
// moves on to 2030.
int expandYear(int year, int digits)
{
    if (digits > 2)
        return year;
    int thisYear = 0, m = 0, d = 0;
    DecodeDate(Today(), thisYear, m, d);
    const int base = thisYear - 50;
    year += base / 100 * 100;
    if (base > 0 && year < base)
        year += 100;
    return year;
}

}  // namespace

QString VL_DateFieldOrder(const QString& pattern)
{
    QString order;
    for (QChar c : pattern) {
        const QChar l = c.toLower();
        if ((l == u'd' || l == u'm' || l == u'y') && !order.contains(l))
            order += l;
    }
    // "yyyy-mm-dd" gives "ymd"; a pattern that lacks one of the three letters falls back to day,
    // month, year.
    return order.size() == 3 ? order : QStringLiteral("dmy");
}

bool TryStrToFloat(const QString& text, double& value)
{
    return TryStrToFloat(text, value, VLFormatSettings());
}

bool TryStrToFloat(const QString& text, double& value, const TVLFormatSettings& settings)
{
    const QStringView s = trimBlanks(text);
    QString plain;  // the number in the C locale's form
    qsizetype i = 0;
    // Copies one accepted character to plain and moves on. With a decimal comma "-1,5e3" builds
    // "-1.5e3", which converts to -1500.
    auto take = [&](auto accepts) {
        if (i < s.size() && accepts(s[i])) {
            plain += s[i++];
            return true;
        }
        return false;
    };
    auto sign = [](QChar c) { return c == u'+' || c == u'-'; };
    auto digits = [&] {
        int n = 0;
        while (take(isDigit))
            ++n;
        return n;
    };
    take(sign);
    int mantissaDigits = digits();
    if (i < s.size() && s[i] == settings.DecimalSeparator) {
        plain += u'.';
        ++i;
        mantissaDigits += digits();
    }
    if (mantissaDigits == 0)
        return false;
    if (take([](QChar c) { return c == u'e' || c == u'E'; })) {
        take(sign);
        if (digits() == 0)
            return false;
    }
    // Thousand separators are not accepted: with German settings "1.234,5" stops at the "." and
    // fails here.
    if (i != s.size())
        return false;
    bool ok = false;
    const double v = QLocale::c().toDouble(plain, &ok);
    if (!ok || !std::isfinite(v))
        return false;
    value = v;
    return true;
}

bool TryStrToInt64(const QString& text, qint64& value)
{
    QStringView s = trimBlanks(text);
    QStringView digits = s;
    if (!s.isEmpty() && (s.front() == u'+' || s.front() == u'-'))
        digits = s.mid(1);
    if (!allDigits(digits))
        return false;
    bool ok = false;
    // Converts with the sign still on, so that -9223372036854775808, whose digits alone would
    // overflow, can be read.
    const qint64 v = s.toLongLong(&ok, 10);
    if (!ok)
        return false;
    value = v;
    return true;
}

bool TryStrToDate(const QString& text, TDateTime& value)
{
    return TryStrToDate(text, value, VLFormatSettings());
}

bool TryStrToDate(const QString& text, TDateTime& value, const TVLFormatSettings& settings)
{
    const QList<QStringView> parts = trimBlanks(text).split(settings.DateSeparator);
    if (parts.size() < 2 || parts.size() > 3)
        return false;
    int fields[3] = {0, 0, 0};
    int yearDigits = 4;
    const QString order = VL_DateFieldOrder(settings.ShortDateFormat);
    int thisYear = 0, m = 0, d = 0;
    DecodeDate(Today(), thisYear, m, d);
    // Two numbers are day and month in the pattern's order; the year is this year's.
    int taken = 0;
    for (QChar field : order) {
        const int slot = field == u'd' ? 0 : field == u'm' ? 1 : 2;
        // With the order "dmy", "5.3" has used up both parts when the year's turn comes, so the
        // current year is filled in.
        if (taken == parts.size()) {
            if (slot != 2)
                return false;
            fields[2] = thisYear;
            break;
        }
        const QStringView part = trimBlanks(parts[taken++]);
        if (!allDigits(part) || part.size() > 4)
            return false;
        fields[slot] = part.toInt();
        // Counts the digits as typed, since the number alone cannot tell "0024", kept as year 24,
        // from "24", which expandYear moves into a century.
        if (slot == 2)
            yearDigits = int(part.size());
    }
    if (taken != parts.size())
        return false;
    if (parts.size() == 3)
        fields[2] = expandYear(fields[2], yearDigits);
    return TryEncodeDate(fields[2], fields[1], fields[0], value);
}

bool TryStrToTime(const QString& text, TDateTime& value)
{
    return TryStrToTime(text, value, VLFormatSettings());
}

bool TryStrToTime(const QString& text, TDateTime& value, const TVLFormatSettings& settings)
{
    QString s = trimBlanks(text).toString();
    int pm = -1;  // -1 no marker, 0 AM, 1 PM
    const QString upper = s.toUpper();
    if (upper.endsWith(QStringLiteral("AM")) || upper.endsWith(QStringLiteral("PM"))) {
        pm = upper.endsWith(QStringLiteral("PM")) ? 1 : 0;
        s = trimBlanks(QStringView(s).chopped(2)).toString();
    }
    QString msecText;
    const qsizetype dot = s.indexOf(u'.');
    // Where "." separates the hours from the minutes it cannot also start the milliseconds, so
    // none are read then.
    if (dot >= 0 && settings.TimeSeparator != u'.') {
        msecText = s.mid(dot + 1);
        s.truncate(dot);
        if (!allDigits(msecText) || msecText.size() > 3)
            return false;
    }
    const QList<QStringView> parts = QStringView(s).split(settings.TimeSeparator);
    if (parts.size() < 2 || parts.size() > 3)
        return false;
    int fields[3] = {0, 0, 0};
    for (qsizetype k = 0; k < parts.size(); ++k) {
        if (!allDigits(parts[k]) || parts[k].size() > 2)
            return false;
        fields[k] = parts[k].toInt();
    }
    if (!msecText.isEmpty() && parts.size() < 3)
        return false;
    int hour = fields[0];
    if (pm >= 0) {
        if (hour < 1 || hour > 12)
            return false;
        // The remainder turns 12 into 0 first: 12 AM is hour 0, 12 PM is hour 12 and 3 PM is hour
        // 15.
        hour = hour % 12 + (pm ? 12 : 0);
    }
    // The digits are a fraction of a second, so zeros are added on the right: ".5" is 500 and
    // ".05" is 50.
    const int msec = msecText.isEmpty() ? 0 : QString(msecText + QString(3 - msecText.size(), u'0')).toInt();
    return TryEncodeTime(hour, fields[1], fields[2], msec, value);
}
