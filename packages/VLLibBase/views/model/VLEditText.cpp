/*
 * Turns typed text into numbers, dates and times and brings field text into its final form.
 * Numbers are filtered, get their sign moved to the front and are then parsed into a status and
 * value. Dates and times are reduced to a run of digits whose count decides how it is split;
 * missing parts come from the moment passed in or are zero. The functions keep no state: formats
 * and the current time are handed in.
 */
#include "VLEditText.h"

#include <QStringList>
#include <cmath>

#include "VLFloatFormat.h"
#include "VLNumConv.h"
#include "VLStrToValue.h"

namespace {

// Only ASCII digits count; QChar::isDigit would also accept digits of other scripts.
bool isDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

QString digitsOf(const QString& text)
{
    QString d;
    for (QChar c : text)
        if (isDigit(c))
            d += c;
    return d;
}

// A text the field itself wrote (a date or time with separators, whose pattern may
// leave out leading zeros) is read field by field, each as two digits at least; typed
// digits hold no separator and are read as they are.
QString twoDigitFields(const QString& text, QChar sep)
{
    if (!text.contains(sep))
        return text;
    QStringList parts = text.split(sep);
    // With a dot as separator, "1.2.2024" becomes "01", "02" and "2024", joined to "01022024".
    // Without the padding, the six digits "122024" would be split in the wrong places. An empty
    // part stays empty.
    for (QString& part : parts) {
        const QString digits = digitsOf(part);
        part = digits.size() == 1 ? u'0' + digits : digits;
    }
    return parts.join(QString());
}

QString twoDigits(int v)
{
    return QString::number(v).rightJustified(2, u'0');
}

QString joinDate(const QString& day, const QString& month, const QString& year, const TVLFormatSettings& settings)
{
    QString out;
    // The pattern decides the output order: "mdy" with "/" gives "03/05/2024" for 5 March. A
    // letter other than d or m is taken as the year.
    for (QChar field : VL_DateFieldOrder(settings.ShortDateFormat)) {
        if (!out.isEmpty())
            out += settings.DateSeparator;
        out += field == u'd' ? day : field == u'm' ? month : year;
    }
    return out;
}

}  // namespace

QString EDIT_KeepAllowed(const QString& text, TEditTypes type)
{
    if (type != etInteger && type != etFloat)
        return text;
    QString out;
    for (QChar c : text)
        if (isDigit(c) || c == u'+' || c == u'-' || (type == etFloat && (c == u',' || c == u'.')))
            out += c;
    return out;
}

QString EDIT_MoveSign(const QString& text)
{
    const qsizetype minus = text.indexOf(u'-');
    // Covers both no minus (-1) and one already in front (0). Only the first minus moves: "1-2-3"
    // becomes "-12-3", which an integer field then rejects.
    if (minus <= 0)
        return text;
    QString out = text;
    out.remove(minus, 1);
    return u'-' + out;
}

TEditNumber EDIT_ParseNumber(const QString& text, TEditTypes type, const TVLFormatSettings& settings)
{
    TEditNumber r;
    QString work;
    bool anyDigit = false;
    for (QChar c : text) {
        if (isDigit(c) || c == u',' || c == u'-' || c == u'.')
            work += c;
        anyDigit = anyDigit || isDigit(c);
    }
    // A sign or a separator alone is a number still being typed, not a wrong one.
    if (!anyDigit)
        return r;
    const QString copy = EDIT_MoveSign(work);
    if (type == etInteger) {
        qint64 v = 0;
        // The form is checked before the conversion, so a conversion that fails on pure digits
        // means too many of them and counts as OutOfRange, while "1,5" or "--5" is Invalid. The
        // limits are symmetric: -2147483648 is refused although an int could hold it.
        bool wholeNumber = !copy.isEmpty();
        for (qsizetype i = copy.startsWith(u'-') ? 1 : 0; i < copy.size(); ++i)
            wholeNumber = wholeNumber && isDigit(copy[i]);
        if (!wholeNumber) {
            r.Status = TEditNumber::Invalid;
        } else if (!TryStrToInt64(copy, v) || v > 2147483647 || v < -2147483647) {
            r.Status = TEditNumber::OutOfRange;
        } else {
            r.Status = TEditNumber::Ok;
            r.Integer = int(v);
            r.Float = double(v);
        }
        return r;
    }
    double f = 0;
    if (!TryStrToFloat(copy, f, settings)) {
        r.Status = TEditNumber::Invalid;
        return r;
    }
    r.Status = TEditNumber::Ok;
    r.Float = f;
    r.Integer = VL_TruncToInt<int>(f);
    return r;
}

QString EDIT_FloatText(double value, const TVLFormatSettings& settings)
{
    const QString general = FloatToStr(value, settings);
    if (!std::isfinite(value) || !general.contains(u'E'))
        return general;
    // As many decimals as 15 significant digits need, then the zeros behind them dropped.
    const int magnitude = int(std::floor(std::log10(std::fabs(value))));
    // For 1E-5 the magnitude is -5, which asks for 19 decimals and leaves "0.00001" after
    // trimming; from 1E14 upward no decimals are asked for.
    QString fixed = QString::number(value, 'f', std::max(0, 14 - magnitude));
    // Zeros are dropped only behind a point; without this test 1E15 would shrink from
    // "1000000000000000" to "1".
    if (fixed.contains(u'.')) {
        while (fixed.endsWith(u'0'))
            fixed.chop(1);
        if (fixed.endsWith(u'.'))
            fixed.chop(1);
    }
    // QString::number writes a point in any locale, so the regional separator goes in only after
    // the trimming has looked for that point.
    fixed.replace(u'.', settings.DecimalSeparator);
    return fixed;
}

QString EDIT_AlignText(const QString& text, TEditAlign align, int length)
{
    if (length <= 0 || text.size() >= length)
        return text;
    switch (align) {
    case etAlignRight: return QString(length - text.size(), u' ') + text;
    case etAlignLeft: {
        qsizetype first = 0;
        while (first < text.size() && text[first] == u' ')
            ++first;
        if (first == text.size())
            return QString();
        const QString rest = text.mid(first);
        return rest + QString(length - rest.size(), u' ');
    }
    case etAlignCenter: {
        // One blank more than the other alignments give, as the field always wrote it.
        const int front = VL_RoundToInt<int>((length - text.size()) / 2.0);
        QString out = QString(front, u' ') + text;
        if (out.size() < length + 1)
            out += QString(length + 1 - out.size(), u' ');
        return out;
    }
    default: return text;
    }
}

QString EDIT_ZeroPad(const QString& text, int length)
{
    if (length <= 0 || text.size() >= length)
        return text;
    return QString(length - text.size(), u'0') + text;
}

QString EDIT_FixPrecision(const QString& text, int precision, QChar sep)
{
    QString out = text.isEmpty() ? QStringLiteral("0") : text;
    if (precision <= 0)
        return out;
    const qsizetype at = out.indexOf(sep);
    if (at < 0)
        return out + sep + QString(precision, u'0');
    // With precision 2, "1.239" has its separator at 1 and is cut to four characters, "1.23";
    // "1.5" gets one zero.
    const qsizetype decimals = out.size() - at - 1;
    if (decimals > precision)
        out.truncate(at + 1 + precision);
    else
        out += QString(precision - decimals, u'0');
    return out;
}

QString EDIT_CompleteDate(const QString& text, TDateTime today, const TVLFormatSettings& settings)
{
    int y = 0, m = 0, d = 0;
    DecodeDate(today, y, m, d);
    // The day and month in the order the pattern writes them, then the year.
    const QString order = VL_DateFieldOrder(settings.ShortDateFormat);
    // For "mdy" the first field is m; with y and m removed, the second is d.
    QString firstField = order.at(0) == u'y' ? order.mid(1, 1) : order.left(1);
    const QString secondField = QString(order).remove(u'y').remove(firstField);
    auto todays = [&](const QString& field) { return twoDigits(field == u"d" ? d : m); };
    const QString YYYY = QString::number(y).rightJustified(4, u'0');
    const QString g = digitsOf(twoDigitFields(text, settings.DateSeparator));
    QString f1 = todays(firstField), f2 = todays(secondField), year = YYYY;
    switch (g.size()) {
    case 0: break;
    case 1: f1 = u'0' + g; break;
    case 2: f1 = g; break;
    case 3:
        f1 = g.left(2);
        f2 = u'0' + g.mid(2, 1);
        break;
    case 4:
        f1 = g.left(2);
        f2 = g.mid(2, 2);
        break;
    case 5:
    case 6:
    case 7:
        f1 = g.left(2);
        f2 = g.mid(2, 2);
        // The year's missing leading digits come from today: in 2024 the entry "01026" leaves "6"
        // behind "202", giving 2026, and "010226" puts "20" before "26".
        year = YYYY.left(8 - g.size()) + g.mid(4);
        break;
    case 8:
    case 9:
    case 10:
        f1 = g.left(2);
        f2 = g.mid(2, 2);
        year = g.mid(4, 4);
        break;
    default: return g;
    }
    // f1 and f2 follow the typing order; from here on the values go by meaning, and joinDate
    // restores the pattern's order.
    const QString day = firstField == u"d" ? f1 : f2;
    const QString month = firstField == u"d" ? f2 : f1;
    return joinDate(day, month, year, settings);
}

QString EDIT_CompleteTime(const QString& text, TDateTime now, bool withSeconds, const TVLFormatSettings& settings)
{
    const QChar S = settings.TimeSeparator;
    const QString g = digitsOf(twoDigitFields(text, S));
    if (g.isEmpty()) {
        int h = 0, n = 0, s = 0, z = 0;
        DecodeTime(now, h, n, s, z);
        return twoDigits(h) + S + twoDigits(n) + S + twoDigits(s);
    }
    // From two digits on, the first two are the hour, so "123" is 12:03; a separator, as in
    // "1:23", makes it 01:23.
    QString hh, nn, ss = QStringLiteral("00");
    switch (g.size()) {
    case 1:
        hh = u'0' + g;
        nn = QStringLiteral("00");
        break;
    case 2:
        hh = g;
        nn = QStringLiteral("00");
        break;
    case 3:
        hh = g.left(2);
        nn = u'0' + g.mid(2);
        break;
    case 4:
        hh = g.left(2);
        nn = g.mid(2);
        break;
    case 5:
        hh = g.left(2);
        nn = g.mid(2, 2);
        ss = u'0' + g.mid(4);
        break;
    default:
        // Six to eight digits are a time only with seconds, and the seventh and eighth are
        // dropped; otherwise the bare digits go back without separators.
        if (!withSeconds || g.size() > 8)
            return g;
        hh = g.left(2);
        nn = g.mid(2, 2);
        ss = g.mid(4, 2);
        break;
    }
    return withSeconds ? hh + S + nn + S + ss : hh + S + nn;
}
