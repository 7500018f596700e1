/*
 * Turns numbers into text by the run time's rules, through FloatToStrF, FormatFloat and the
 * directives of VL_FormatArgs. A finite double first becomes a TDecimal, and rounding then works
 * on those decimal digits, not on the binary value, so 2.675 to two decimals gives 2.68. The
 * format helpers take the TDecimal by value because they round their own copy. FormatFloat splits
 * its pattern into sections, parses one and fills it in, while VL_FormatArgs sends its
 * floating-point directives back through FloatToStrF. Separators come from the settings passed in,
 * or from VLFormatSettings() in the overloads without them.
 */
#include "VLFloatFormat.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>
#include <vector>

#include "VLCodePage.h"
#include "VLTextBuffer.h"

namespace {
// The significant digits of a decimal: at most 17 of a shortest text, one more from a
// carry. Every number of every table and export passes here, so they live on the stack.
class TDigits {
public:
    int size() const { return fN; }
    bool empty() const { return fN == 0; }
    char operator[](int i) const { return fD[i]; }
    char& operator[](int i) { return fD[i]; }
    // Needs at least one digit, as does pop_back.
    char back() const { return fD[fN - 1]; }
    // Digits beyond the capacity are dropped silently.
    void push_back(char c)
    {
        if (fN < Capacity)
            fD[fN++] = c;
    }
    void pop_back() { --fN; }
    // Only shortens: the array past fN is not initialised, so growing would expose garbage. A
    // negative n empties it.
    void shrink(int n) { fN = std::min(fN, std::max(0, n)); }
    void clear() { fN = 0; }
    // Makes room for a carry. When the array is full, the last digit falls off.
    void push_front(char c)
    {
        std::memmove(fD + 1, fD, size_t(std::min(fN, Capacity - 1)));
        fD[0] = c;
        fN = std::min(fN + 1, Capacity);
    }

private:
    static constexpr int Capacity = 24;
    char fD[Capacity];
    int fN = 0;
};

// A double as the run time saw it: 0.d1d2d3... x 10^exp, the digits of its shortest
// round-trip text without leading or trailing zeros; no digits is zero.
struct TDecimal {
    bool neg = false;
    TDigits digits;
    // 123.45 is digits 12345 with exp 3, 0.00123 is digits 123 with exp -2. A positive exp is the
    // number of digits before the separator.
    int exp = 0;

    bool IsZero() const { return digits.empty(); }
};

// The value must be finite; both public entry points answer NAN and INF before calling this.
// Negative zero keeps neg set, but without digits addSign writes no minus.
TDecimal toDecimal(double v)
{
    TDecimal d;
    d.neg = std::signbit(v);
    if (v == 0)
        return d;
    char buf[64];
    // A whole number below 10^15 has no shorter text than its digits (a neighbouring
    // double lies at most a half away): times in seconds, counts, raw words.
    const double a = std::fabs(v);
    // The digits come out lowest first and are copied in reverse. 1500 gives len 4, so exp is 4,
    // and the digits shrink to 15. The value is not zero here, so the stripping loop stops at the
    // leading digit at the latest.
    if (a < 1e15 && a == std::floor(a)) {
        auto n = quint64(a);
        int len = 0;
        for (; n != 0; n /= 10)
            buf[len++] = char('0' + n % 10);
        d.exp = len;
        for (int i = len - 1; i >= 0; --i)
            d.digits.push_back(buf[i]);
        while (d.digits.back() == '0')
            d.digits.pop_back();
        return d;
    }
    // Without a precision to_chars gives the shortest text that reads back as the same double,
    // such as 1.2345e+02 for 123.45.
    const auto res = std::to_chars(buf, buf + sizeof buf, a, std::chars_format::scientific);
    const char* p = buf;
    for (; p < res.ptr && *p != 'e'; ++p)
        if (*p != '.')
            d.digits.push_back(*p);
    // The exponent: "e", a sign, two or three digits.
    int e = 0;
    bool negative = false;
    for (++p; p < res.ptr; ++p) {
        if (*p == '-')
            negative = true;
        else if (*p >= '0' && *p <= '9')
            e = e * 10 + (*p - '0');
    }
    // The scientific text has one digit before the point and TDecimal has none, hence the 1: e+02
    // becomes exp 3.
    d.exp = (negative ? -e : e) + 1;
    while (!d.digits.empty() && d.digits.back() == '0')
        d.digits.pop_back();
    return d;
}

// Keeps the first keep digits, rounding half away from zero on the decimal digits.
void roundTo(TDecimal& d, int keep)
{
    if (keep >= d.digits.size())
        return;
    // The first digit then lies more than one place below the last kept position, so it cannot
    // round up: 0.04 without decimals has exp -1 and keep -1, and becomes zero.
    if (keep < 0) {
        d.digits.clear();
        return;
    }
    // Read before shrink cuts the digit off. With keep 0 the first digit decides: 0.6 without
    // decimals finds no digit to raise, so the carry below makes it 1.
    const bool up = d.digits[keep] >= '5';
    d.digits.shrink(keep);
    if (up) {
        int i = keep - 1;
        // The carry runs left through nines. 9.996 with keep 3 turns 999 into 000, gets a 1 in
        // front and exp 2, which is 10. Callers must therefore read exp after rounding.
        while (i >= 0 && d.digits[i] == '9') {
            d.digits[i] = '0';
            --i;
        }
        if (i < 0) {
            d.digits.push_front('1');
            ++d.exp;
        } else {
            ++d.digits[i];
        }
    }
    // Restores the rule that no trailing zeros are stored; formatGeneral relies on it to count
    // decimals.
    while (!d.digits.empty() && d.digits.back() == '0')
        d.digits.pop_back();
}

// Positions outside the stored digits read as 0, which supplies both the trailing zeros of 1500
// and the zeros after the separator in 0.05.
char digitAt(const TDecimal& d, int index)
{
    return index >= 0 && index < d.digits.size() ? d.digits[index] : '0';
}

QString padded(unsigned value, int minDigits)
{
    TVLTextBuffer t;
    t.AddNumber(value, minDigits);
    return t.Take();
}

QString group(const QString& intPart, QChar separator)
{
    QString out;
    const qsizetype n = intPart.size();
    for (qsizetype i = 0; i < n; ++i) {
        // Counts from the right: in "1234567" separators go where 6 and 3 digits remain, giving
        // 1,234,567.
        if (i > 0 && (n - i) % 3 == 0)
            out += separator;
        out += intPart.at(i);
    }
    return out;
}

// The digits before the separator (at least "0"), with the separator between
// thousands when one is given.
void addIntDigits(TVLTextBuffer& out, const TDecimal& d, const QChar* thousands = nullptr)
{
    // A value below 1 has no digits of its own here. A number that fixed formatting rounded to
    // zero also arrives with exp at most 0, so it prints a single 0.
    if (d.exp <= 0) {
        out.Add('0');
        return;
    }
    for (int i = 0; i < d.exp; ++i) {
        if (i > 0 && thousands && (d.exp - i) % 3 == 0)
            out.Add(*thousands);
        out.Add(digitAt(d, i));
    }
}

QString intDigits(const TDecimal& d)
{
    TVLTextBuffer t;
    addIntDigits(t, d);
    return t.Take();
}

// count decimals after the separator.
void addFracDigits(TVLTextBuffer& out, const TDecimal& d, int count)
{
    // The first decimal sits at index exp. For 0.05 (digit 5, exp -1) the indexes -1 and 0 give
    // "05".
    for (int i = 0; i < count; ++i)
        out.Add(digitAt(d, d.exp + i));
}

QString fracDigits(const TDecimal& d, int count)
{
    TVLTextBuffer t;
    addFracDigits(t, d, count);
    return t.Take();
}

void addSign(TVLTextBuffer& out, const TDecimal& d)
{
    // Tested after rounding, so -0.004 with two decimals is "0.00" without a minus.
    if (d.neg && !d.IsZero())
        out.Add('-');
}

void addExponent(TVLTextBuffer& out, int e, int minDigits, bool alwaysSign)
{
    out.Add('E');
    if (e < 0)
        out.Add('-');
    else if (alwaysSign)
        out.Add('+');
    out.AddNumber(unsigned(std::abs(e)), minDigits);
}

// Writes only the digits that are there, without padding decimals, and chooses between plain and
// exponent form by the size of the rounded number.
QString formatGeneral(TDecimal d, int precision, int expDigits, QChar sep)
{
    roundTo(d, precision);
    if (d.IsZero())
        return QStringLiteral("0");
    TVLTextBuffer s;
    addSign(s, d);
    // With precision 15, 1E14 has exp 15 and is written out, while 1E15 switches to the exponent
    // form. At the small end 0.0001 (exp -3) stays plain and 0.00001 becomes 1E-5.
    if (d.exp > precision || d.exp < -3) {
        s.Add(d.digits[0]);
        if (d.digits.size() > 1) {
            s.Add(sep);
            for (int i = 1; i < d.digits.size(); ++i)
                s.Add(d.digits[i]);
        }
        addExponent(s, d.exp - 1, expDigits, false);
        return s.Take();
    }
    // Stored digits minus those before the separator: 123.45 gives 5 - 3 = 2, and 1500 gives 2 -
    // 4, cut to 0.
    const int decimals = std::max(0, d.digits.size() - d.exp);
    addIntDigits(s, d);
    if (decimals > 0) {
        s.Add(sep);
        addFracDigits(s, d, decimals);
    }
    return s.Take();
}

// precision counts all digits, one before the separator and the rest after it, filled with zeros.
// 1234.5 with precision 3 and expDigits 3 is 1.23E+003.
QString formatExponent(TDecimal d, int precision, int expDigits, QChar sep)
{
    roundTo(d, precision);
    TVLTextBuffer s;
    addSign(s, d);
    s.Add(digitAt(d, 0));
    if (precision > 1) {
        s.Add(sep);
        for (int i = 1; i < precision; ++i)
            s.Add(digitAt(d, i));
    }
    // The stored exp of a zero carries no meaning and would print as -1, so zero gets exponent 0.
    addExponent(s, d.IsZero() ? 0 : d.exp - 1, expDigits, true);
    return s.Take();
}

QString formatFixed(TDecimal d, int precision, int decimals, bool thousands, const TVLFormatSettings& settings)
{
    // 1234.5678 with two decimals keeps 4 + 2 = 6 digits, giving 1234.57; precision caps this for
    // large numbers.
    roundTo(d, std::min(precision, d.exp + decimals));
    // Checked after rounding because a carry can lengthen the number: 999.9 with precision 3 and
    // no decimals becomes 1000, which has four digits, and is written as 1E3.
    if (!d.IsZero() && d.exp > precision)
        return formatGeneral(d, precision, 0, settings.DecimalSeparator);
    TVLTextBuffer s;
    addSign(s, d);
    addIntDigits(s, d, thousands ? &settings.ThousandSeparator : nullptr);
    if (decimals > 0) {
        s.Add(settings.DecimalSeparator);
        addFracDigits(s, d, decimals);
    }
    return s.Take();
}
}  // namespace

// digits has two meanings: the number of decimals for ffFixed and ffNumber, the least number of
// exponent digits for the others. Out-of-range arguments are clamped, not refused.
QString FloatToStrF(double value, TFloatFormat format, int precision, int digits, const TVLFormatSettings& settings)
{
    if (std::isnan(value))
        return QStringLiteral("NAN");
    if (std::isinf(value))
        return value < 0 ? QStringLiteral("-INF") : QStringLiteral("INF");
    precision = std::clamp(precision, 1, 18);
    const TDecimal d = toDecimal(value);
    switch (format) {
    case ffExponent:
        return formatExponent(d, precision, std::clamp(digits, 0, 4), settings.DecimalSeparator);
    case ffFixed:
    case ffNumber:
        return formatFixed(d, precision, std::clamp(digits, 0, 18), format == ffNumber, settings);
    case ffGeneral:
    default:
        return formatGeneral(d, precision, std::clamp(digits, 0, 4), settings.DecimalSeparator);
    }
}

QString FloatToStrF(double value, TFloatFormat format, int precision, int digits)
{
    return FloatToStrF(value, format, precision, digits, VLFormatSettings());
}

QString FloatToStr(double value, const TVLFormatSettings& settings)
{
    // Fifteen significant digits hide binary noise: 0.30000000000000004 prints as 0.3. Such text
    // need not read back as the identical double.
    return FloatToStrF(value, ffGeneral, 15, 0, settings);
}

QString FloatToStr(double value)
{
    return FloatToStr(value, VLFormatSettings());
}

// ---------------------------------------------------------------------------------
// FormatFloat

namespace {
// Limits the significant digits FormatFloat shows; positions beyond them are filled with zeros.
constexpr int FormatFloatPrecision = 15;

// One piece of a parsed pattern. The items stay in pattern order, and formatSection walks them
// from left to right.
struct TPatternItem {
    enum TKind { Literal, IntDigit, Point, FracDigit, Exponent } kind;
    QString text;  // the literal, or the exponent's "E"/"e"
    bool expSign = false;  // exponent written as "E+": sign always
    int expDigits = 0;
};

// For "#,##0.0#" the parser gives intPlaces 4, minInt 1, maxDec 2, minDec 1 and thousands true.
// The number is rounded to maxDec decimals, then trailing zeros are cut back to minDec.
struct TPattern {
    std::vector<TPatternItem> items;
    int intPlaces = 0;
    int minInt = 0;
    int maxDec = 0;
    int minDec = 0;
    bool thousands = false;
    bool scientific = false;
};

// A semicolon inside quotes does not split. The quotes stay in the text because parsePattern still
// needs them to recognise literals. There is at least one section, even for an empty format.
QStringList splitSections(const QString& format)
{
    QStringList sections;
    QString cur;
    QChar quote;
    for (const QChar c : format) {
        if (!quote.isNull()) {
            if (c == quote)
                quote = QChar();
        } else if (c == u'\'' || c == u'"') {
            quote = c;
        } else if (c == u';') {
            sections << cur;
            cur.clear();
            continue;
        }
        cur += c;
    }
    sections << cur;
    return sections;
}

TPattern parsePattern(const QString& s)
{
    TPattern p;
    bool afterPoint = false;
    int firstZeroInt = -1;
    int lastZeroDec = -1;
    // Neighbouring literals are joined into one item.
    auto literal = [&p](const QString& t) {
        if (!p.items.empty() && p.items.back().kind == TPatternItem::Literal)
            p.items.back().text += t;
        else
            p.items.push_back({TPatternItem::Literal, t});
    };
    for (qsizetype i = 0; i < s.size(); ++i) {
        const QChar c = s.at(i);
        if (c == u'\'' || c == u'"') {
            // A quote without its partner takes the rest of the section as literal text.
            const qsizetype end = s.indexOf(c, i + 1);
            literal(s.mid(i + 1, (end < 0 ? s.size() : end) - i - 1));
            i = end < 0 ? s.size() : end;
        } else if ((c == u'0' || c == u'#') && !p.scientific) {
            if (afterPoint) {
                if (c == u'0')
                    lastZeroDec = p.maxDec;
                ++p.maxDec;
                p.items.push_back({TPatternItem::FracDigit, {}});
            } else {
                if (c == u'0' && firstZeroInt < 0)
                    firstZeroInt = p.intPlaces;
                ++p.intPlaces;
                p.items.push_back({TPatternItem::IntDigit, {}});
            }
        } else if (c == u'.' && !afterPoint && !p.scientific) {
            afterPoint = true;
            p.items.push_back({TPatternItem::Point, {}});
        } else if (c == u',' && !p.scientific) {
            p.thousands = true;
        } else if ((c == u'E' || c == u'e') && !p.scientific && i + 1 < s.size() &&
                   (s.at(i + 1) == u'+' || s.at(i + 1) == u'-')) {
            TPatternItem e{TPatternItem::Exponent, QString(c)};
            e.expSign = s.at(i + 1) == u'+';
            i += 2;
            while (i < s.size() && s.at(i) == u'0') {
                ++e.expDigits;
                ++i;
            }
            // The loop stopped one past the last zero, and the for loop will advance again.
            --i;
            p.items.push_back(e);
            p.scientific = true;
        } else {
            literal(QString(c));
        }
    }
    // From the first 0 leftmost in the integer part onwards each place is mandatory, even a #;
    // likewise each decimal place up to the last 0.
    p.minInt = firstZeroInt < 0 ? 0 : p.intPlaces - firstZeroInt;
    p.minDec = lastZeroDec + 1;
    return p;
}

// Formats |value| with one section; sign is written before the first digit.
QString formatSection(const TPattern& p, TDecimal d, bool writeSign, const TVLFormatSettings& settings,
                      bool* roundsToZero)
{
    QString intPart;
    QString expPart;
    int exponent = 0;
    if (p.scientific) {
        // The mantissa has lead digits before the separator. With "0.00E+00", 12345 keeps 1 + 2
        // digits, 123, and its exponent is 5 - 1 = 4: 1.23E+04. The exponent is taken after
        // rounding, so 9.996 becomes 1.00E+01.
        const int lead = std::max(1, p.minInt);
        roundTo(d, std::min(FormatFloatPrecision, lead + p.maxDec));
        if (!d.IsZero())
            exponent = d.exp - lead;
        for (int i = 0; i < lead; ++i)
            intPart += QLatin1Char(digitAt(d, i));
        d.exp = lead;  // read the fraction after the leading digits
    } else {
        roundTo(d, std::min(FormatFloatPrecision, d.exp + p.maxDec));
        // Below 1 the integer part stays empty unless a 0 asks for it: 0.5 is ".50" under "#.00"
        // but "0.50" under "0.00".
        if (d.exp > 0)
            intPart = intDigits(d);
        if (intPart.size() < p.minInt)
            intPart = intPart.rightJustified(p.minInt, u'0');
        // Grouping follows the zero filling, so filled zeros are grouped too: 1234 under "000000,"
        // gives 001,234.
        if (p.thousands)
            intPart = group(intPart, settings.ThousandSeparator);
    }
    if (roundsToZero)
        *roundsToZero = d.IsZero();
    QString frac = fracDigits(d, p.maxDec);
    // Under "0.0##" 1.5 first has the decimals 500, which are cut back to 5.
    while (frac.size() > p.minDec && frac.endsWith(u'0'))
        frac.chop(1);
    const QString signText = writeSign && d.neg && !d.IsZero() ? QStringLiteral("-") : QString();

    QString out;
    bool intWritten = false;
    int fracIndex = 0;
    // The first digit place, point or exponent writes the sign and the whole integer part, and
    // later places add nothing. A number wider than its pattern is therefore not cut, and a
    // literal between integer places follows all the digits: 12 under "0-0" is "12-".
    auto writeInt = [&]() {
        if (!intWritten)
            out += signText + intPart;
        intWritten = true;
    };
    for (const TPatternItem& item : p.items) {
        switch (item.kind) {
        case TPatternItem::Literal:
            out += item.text;
            break;
        case TPatternItem::IntDigit:
            writeInt();
            break;
        case TPatternItem::Point:
            writeInt();
            // No separator is left dangling: 3 under "0.##" is "3".
            if (!frac.isEmpty())
                out += settings.DecimalSeparator;
            break;
        case TPatternItem::FracDigit:
            writeInt();
            if (fracIndex < frac.size())
                out += frac.at(fracIndex);
            ++fracIndex;
            break;
        case TPatternItem::Exponent:
            writeInt();
            out += item.text;
            if (exponent < 0)
                out += u'-';
            else if (item.expSign)
                out += u'+';
            out += padded(unsigned(std::abs(exponent)), item.expDigits);
            break;
        }
    }
    return out;
}
}  // namespace

// The sections are for positive, negative and zero values. An empty negative section falls back to
// the first, which then writes the minus; a section of its own has to supply any sign as a
// literal.
QString FormatFloat(const QString& format, double value, const TVLFormatSettings& settings)
{
    if (std::isnan(value))
        return QStringLiteral("NAN");
    if (std::isinf(value))
        return value < 0 ? QStringLiteral("-INF") : QStringLiteral("INF");
    if (format.isEmpty())
        return FloatToStr(value, settings);
    const QStringList sections = splitSections(format);
    const TDecimal d = toDecimal(value);
    const bool negative = value < 0;
    int index = 0;
    if (negative && sections.size() >= 2 && !sections.at(1).isEmpty())
        index = 1;
    const TPattern pattern = parsePattern(sections.at(index));
    bool zero = false;
    QString out = formatSection(pattern, d, index == 0, settings, &zero);
    // Zero is decided by the rounded result: 0.01 under "0.0;;none" has no digits left and gives
    // "none". The first pass is needed to find this out.
    if (zero && sections.size() >= 3 && !sections.at(2).isEmpty())
        out = formatSection(parsePattern(sections.at(2)), TDecimal{}, false, settings, nullptr);
    return out;
}

QString FormatFloat(const QString& format, double value)
{
    return FormatFloat(format, value, VLFormatSettings());
}

// ---------------------------------------------------------------------------------
// VL_Format

TVLFmtArg::TVLFmtArg(const char* v) : Kind(akText), sText(QString::fromUtf8(v ? v : "")) {}
TVLFmtArg::TVLFmtArg(const std::string& v) : Kind(akText), sText(QString::fromStdString(v)) {}
// A char and a QByteArray are converted by the code page functions, not as UTF-8 like the
// std::string above. The unsigned cast keeps bytes from 128 up from turning negative.
TVLFmtArg::TVLFmtArg(char v) : Kind(akText), sText(QChar(CP_CharToUnicode(static_cast<unsigned char>(v)))) {}
TVLFmtArg::TVLFmtArg(const QByteArray& v) : Kind(akText), sText(CP_ToUnicode(v)) {}

namespace {
// Advances i past the ASCII digits and tells whether there were any; without digits value becomes
// 0. Capping at 1048576 on each step keeps a long run of digits from overflowing.
bool readNumber(const QString& f, qsizetype& i, int& value)
{
    const qsizetype start = i;
    qint64 n = 0;
    while (i < f.size() && f.at(i).isDigit() && f.at(i).unicode() < 128) {
        n = std::min<qint64>(n * 10 + (f.at(i).unicode() - u'0'), 1 << 20);
        ++i;
    }
    value = int(n);
    return i > start;
}

// Two's complement of a negative integer argument, as the run time's 32-bit Integer
// (or 64-bit Int64) prints under u and x.
uint64_t asUnsigned(const TVLFmtArg& a)
{
    if (a.Kind == TVLFmtArg::akUInt || a.iInt >= 0)
        return a.Kind == TVLFmtArg::akUInt ? a.iUInt : uint64_t(a.iInt);
    // -1 prints as 4294967295 for an argument of up to 32 bits, because narrower ones are widened
    // to 32; only 64-bit ones keep the upper half.
    const uint64_t u = uint64_t(a.iInt);
    return std::max(a.iBits, 32) >= 64 ? u : (u & 0xFFFFFFFFull);
}

// A precision of -1, meaning none was given, leaves the digits as they are.
QString zeroFill(QString digits, int precision)
{
    return digits.size() < precision ? digits.rightJustified(precision, u'0') : digits;
}
}  // namespace

// Reads each directive as % [index:] [-] [width] [.precision] type. A directive that cannot be
// carried out is copied to the output unchanged, so a wrong format shows up in the text instead of
// raising.
QString VL_FormatArgs(const TVLFormatSettings& settings, const QString& f, const TVLFmtArg* args, size_t count)
{
    QString out;
    // The next argument to use. An explicit index moves it, and later directives carry on from
    // there: "%1:s %s" takes arguments 1 and 2.
    size_t next = 0;
    const qsizetype len = f.size();
    qsizetype i = 0;
    while (i < len) {
        const QChar c = f.at(i);
        if (c != u'%') {
            out += c;
            ++i;
            continue;
        }
        const qsizetype start = i++;
        if (i < len && f.at(i) == u'%') {
            out += u'%';
            ++i;
            continue;
        }
        bool bad = false;
        // Fetches the value of a "*" from the arguments, which must be an integer. The clamp also
        // lets a negative width be negated without overflow.
        auto takeInt = [&](int& v) {
            if (next < count && (args[next].Kind == TVLFmtArg::akInt || args[next].Kind == TVLFmtArg::akUInt)) {
                const TVLFmtArg& a = args[next++];
                const int64_t n = a.Kind == TVLFmtArg::akInt ? a.iInt : int64_t(std::min<uint64_t>(a.iUInt, 1 << 20));
                v = int(std::clamp<int64_t>(n, -(1 << 20), 1 << 20));
            } else {
                bad = true;
            }
        };
        // [index ":"]: an index with no digits is index 0.
        int number = 0;
        // Digits may be an index or a width, and only the colon tells which. In "%5d" there is
        // none, so i goes back and the 5 is read again as the width.
        qsizetype save = i;
        const bool hadDigits = readNumber(f, i, number);
        if (i < len && f.at(i) == u':') {
            next = size_t(hadDigits ? number : 0);
            ++i;
        } else {
            i = save;
        }
        bool left = false, zero = false;
        if (i < len && f.at(i) == u'-') {
            left = true;
            ++i;
        }
        // The 0 is only noted, not skipped, because it is read harmlessly as part of the width:
        // "%05d" gives width 5.
        if (i < len && f.at(i) == u'0') {
            zero = true;
        }
        int width = 0;
        if (i < len && f.at(i) == u'*') {
            takeInt(width);
            ++i;
            if (width < 0) {
                left = true;
                width = -width;
            }
        } else {
            readNumber(f, i, width);
        }
        // -1 stands for no precision, and a negative value from "*" is treated alike. A point
        // without digits means 0.
        int precision = -1;
        if (i < len && f.at(i) == u'.') {
            ++i;
            if (i < len && f.at(i) == u'*') {
                takeInt(precision);
                ++i;
            } else {
                precision = 0;
                readNumber(f, i, precision);
            }
        }
        // The format ended inside a directive, so its text is copied as it stands.
        if (i >= len) {
            out += f.mid(start);
            break;
        }
        const QChar type = f.at(i++).toLower();
        const QString directive = f.mid(start, i - start);
        if (bad || next >= count) {
            out += directive;
            continue;
        }
        // The argument is used up even if its kind turns out not to fit, so the following
        // directives keep their places.
        const TVLFmtArg& a = args[next++];
        const bool isInt = a.Kind == TVLFmtArg::akInt || a.Kind == TVLFmtArg::akUInt;
        const bool isNum = isInt || a.Kind == TVLFmtArg::akFloat;
        const double fv = a.Kind == TVLFmtArg::akFloat ? a.dValue
                          : a.Kind == TVLFmtArg::akInt ? double(a.iInt)
                                                        : double(a.iUInt);
        QString text;
        bool integerText = false;
        switch (type.unicode()) {
        case u'd':
            if (!isInt) {
                bad = true;
                break;
            }
            // Subtracting in unsigned arithmetic gives the magnitude without overflow, even for
            // the smallest 64-bit integer. The zeros go after the minus: -5 with precision 3 is
            // -005.
            if (a.Kind == TVLFmtArg::akInt && a.iInt < 0)
                text = u'-' + zeroFill(QString::number(uint64_t(0) - uint64_t(a.iInt)), precision);
            else
                text = zeroFill(QString::number(asUnsigned(a)), precision);
            integerText = true;
            break;
        case u'u':
            if (!isInt) {
                bad = true;
                break;
            }
            text = zeroFill(QString::number(asUnsigned(a)), precision);
            integerText = true;
            break;
        case u'x':
            if (!isInt) {
                bad = true;
                break;
            }
            text = zeroFill(QString::number(asUnsigned(a), 16).toUpper(), precision);
            integerText = true;
            break;
        case u'f':
        case u'n':
            if (!isNum) {
                bad = true;
                break;
            }
            // Two decimals unless stated. Numbers with more than 18 digits before the separator
            // come back in exponent form.
            text = FloatToStrF(fv, type == u'f' ? ffFixed : ffNumber, 18, precision < 0 ? 2 : precision, settings);
            break;
        case u'e':
            if (!isNum) {
                bad = true;
                break;
            }
            // Here precision counts significant digits, not decimals: "%.3e" of 1234.5 is
            // 1.23E+003.
            text = FloatToStrF(fv, ffExponent, precision < 0 ? 15 : precision, 3, settings);
            break;
        case u'g':
            if (!isNum) {
                bad = true;
                break;
            }
            text = FloatToStrF(fv, ffGeneral, precision < 0 ? 15 : precision, 0, settings);
            break;
        case u's':
            if (a.Kind != TVLFmtArg::akText) {
                bad = true;
                break;
            }
            // For text the precision is a maximum length.
            text = precision >= 0 ? a.sText.left(precision) : a.sText;
            break;
        default:
            bad = true;
            break;
        }
        if (bad) {
            out += directive;
            continue;
        }
        // Width only pads and does not cut. Zero filling applies to integers alone and yields to
        // left alignment; the minus stays in front, so "%06d" of -42 gives -00042.
        if (text.size() < width) {
            if (left)
                text = text.leftJustified(width, u' ');
            else if (zero && integerText && text.startsWith(u'-'))
                text = u'-' + text.mid(1).rightJustified(width - 1, u'0');
            else
                text = text.rightJustified(width, zero && integerText ? u'0' : u' ');
        }
        out += text;
    }
    return out;
}
