// Number texts as the original run time wrote them, for every user-visible number of
// the system: halves round away from zero on the decimal value (2.675 with two
// decimals is 2,68, although the binary double lies just below), at most Precision
// significant digits with exponent form past that, the regional decimal separator,
// and a thousands separator only where asked for (ffNumber, "," in a pattern, %n).
//
// The decimal value of a double is its shortest text that reads back to the same
// double; rounding works on those digits, never on the binary value.
#pragma once

#include <QByteArray>
#include <QChar>
#include <QString>
#include <cstdint>
#include <string>
#include <type_traits>

#include "VLRegional.h"

enum TFloatFormat { ffGeneral, ffExponent, ffFixed, ffNumber };

// precision: significant digits, 1..18. digits: for ffGeneral and ffExponent the
// least number of exponent digits (0..4); for ffFixed and ffNumber the decimals
// (0..18). A fixed number with more than precision digits before the separator is
// written as ffGeneral. NaN and infinities give "NAN", "INF" and "-INF"; a value that
// rounds to zero has no minus sign.
QString FloatToStrF(double value, TFloatFormat format, int precision, int digits);
QString FloatToStrF(double value, TFloatFormat format, int precision, int digits, const TVLFormatSettings& settings);
// ffGeneral with 15 digits: 0,1 + 0,2 gives "0,3"; below 0.0001 and from 1E15 on in
// exponent form ("1E-5", "1E15").
QString FloatToStr(double value);
QString FloatToStr(double value, const TVLFormatSettings& settings);

// Patterns: "0" a digit, "#" a digit when there is one, "." the decimal separator,
// "," anywhere turns on thousands separators, "E+00"/"E-00" exponent form, quoted
// '...' "..." and every other character literal, up to three sections
// "positive;negative;zero" (the negative section writes no sign of its own).
// At most 15 significant digits; an empty pattern formats as FloatToStr.
QString FormatFloat(const QString& format, double value);
QString FormatFloat(const QString& format, double value, const TVLFormatSettings& settings);

// One argument of VL_Format. 8-bit texts (AnsiString, a single char) are Windows-1252,
// const char* and std::string are UTF-8 (source literals).
class TVLFmtArg {
public:
    enum TKind { akNone, akInt, akUInt, akFloat, akText };

    TVLFmtArg() = default;
    template <class T, std::enable_if_t<std::is_integral_v<T> && !std::is_same_v<T, bool> && !std::is_same_v<T, char>, int> = 0>
    TVLFmtArg(T v) : iBits(int(sizeof(T) * 8))
    {
        if constexpr (std::is_signed_v<T>) {
            Kind = akInt;
            iInt = v;
        } else {
            Kind = akUInt;
            iUInt = v;
        }
    }
    template <class T, std::enable_if_t<std::is_enum_v<T>, int> = 0>
    TVLFmtArg(T v) : TVLFmtArg(static_cast<std::underlying_type_t<T>>(v))
    {
    }
    TVLFmtArg(bool) = delete;  // a flag has no text of its own; pass a number or a text
    TVLFmtArg(double v) : Kind(akFloat), dValue(v) {}
    TVLFmtArg(float v) : Kind(akFloat), dValue(v) {}
    TVLFmtArg(const QString& v) : Kind(akText), sText(v) {}
    TVLFmtArg(QStringView v) : Kind(akText), sText(v.toString()) {}
    TVLFmtArg(QChar v) : Kind(akText), sText(v) {}
    TVLFmtArg(const char* v);
    TVLFmtArg(const std::string& v);
    TVLFmtArg(char v);
    TVLFmtArg(const QByteArray& v);

    TKind Kind = akNone;
    int iBits = 64;
    int64_t iInt = 0;
    uint64_t iUInt = 0;
    double dValue = 0;
    QString sText;
};

QString VL_FormatArgs(const TVLFormatSettings& settings, const QString& format, const TVLFmtArg* args, size_t count);

// The run time's Format: "%" [index ":"] ["-"] [width] ["." precision] type, width and
// precision also "*" (taken from the arguments). Types:
//   d  decimal (precision: least digits, zero-filled)     u  unsigned decimal
//   x  upper-case hexadecimal (precision: least digits)   s  text (precision: most characters)
//   f  fixed, precision decimals (default 2)              n  as f with thousands separators
//   e  exponent form, precision significant digits (default 15), at least 3 exponent digits
//   g  general, precision significant digits (default 15)
// Width pads with blanks on the left ("-": on the right; a leading "0" pads integers
// with zeros). A negative number under u or x is its two's complement of at least 32
// bits. "%%" is one "%". A directive without a fitting argument is copied as it stands:
// a faulty template never raises, so a log line is never lost over it.
template <class... A>
QString VL_Format(const TVLFormatSettings& settings, const QString& format, const A&... args)
{
    const TVLFmtArg list[] = {TVLFmtArg(args)..., TVLFmtArg()};
    return VL_FormatArgs(settings, format, list, sizeof...(A));
}

template <class... A>
QString VL_Format(const QString& format, const A&... args)
{
    return VL_Format(VLFormatSettings(), format, args...);
}
