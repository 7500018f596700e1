/*
 * Converts between 8-bit text and Unicode with one table for 0x80-0x9F; elsewhere byte and code
 * point are the same number. The string functions work character by character through the two
 * single-character ones, so the table and its fallback are applied in one place.
 */
#include "VLCodePage.h"

namespace {

// 0x80-0x9F of Windows-1252; 0 marks the five bytes the code page leaves unassigned.
constexpr char16_t kHigh[32] = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0,      0x017D, 0,
    0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

}  // namespace

char16_t CP_CharToUnicode(unsigned char c)
{
    if (c >= 0x80 && c <= 0x9F) {
        const char16_t u = kHigh[c - 0x80];
        return u ? u : char16_t(c);
    }
    return char16_t(c);
}

bool CP_UnicodeToChar(char16_t u, unsigned char& c)
{
    if (u < 0x80 || (u >= 0xA0 && u <= 0xFF)) {
        c = static_cast<unsigned char>(u);
        return true;
    }
    // U+20AC matches kHigh[0] and gives 0x80; U+0081 matches the unassigned slot 1 and gives 0x81.
    // U+0080 is refused, since slot 0 is taken.
    for (int i = 0; i < 32; ++i) {
        const char16_t m = kHigh[i] ? kHigh[i] : char16_t(0x80 + i);
        if (m == u) {
            c = static_cast<unsigned char>(0x80 + i);
            return true;
        }
    }
    // c keeps the caller's value here.
    return false;
}

QString CP_ToUnicode(const char* data, qsizetype len)
{
    QString out;
    out.resize(len);
    for (qsizetype i = 0; i < len; ++i)
        out[i] = QChar(CP_CharToUnicode(static_cast<unsigned char>(data[i])));
    return out;
}

QString CP_ToUnicode(const AnsiString& text)
{
    return CP_ToUnicode(text.constData(), text.size());
}

AnsiString CP_FromUnicode(const QString& text)
{
    AnsiString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t u = text.at(i).unicode();
        unsigned char c = 0;
        if (QChar::isHighSurrogate(u) && i + 1 < text.size() && text.at(i + 1).isLowSurrogate())
            ++i;  // one character outside the BMP becomes one "?"
        else if (CP_UnicodeToChar(u, c)) {
            out.append(static_cast<char>(c));
            continue;
        }
        // A lone surrogate half ends here too, as it has no byte.
        out.append('?');
    }
    return out;
}

AnsiString CP_UpperCase(const AnsiString& text)
{
    // Character by character, so the length never changes (a sharp s stays one byte).
    AnsiString out = text;
    for (qsizetype i = 0; i < out.size(); ++i) {
        // The byte FF (ÿ) becomes 9F (Ÿ); B5 (µ) has its capital outside the code page, so the
        // byte stays as it is.
        const char16_t upper = QChar::toUpper(char32_t(CP_CharToUnicode(static_cast<unsigned char>(out[i]))));
        unsigned char c = 0;
        if (CP_UnicodeToChar(upper, c))
            out[i] = static_cast<char>(c);
    }
    return out;
}
