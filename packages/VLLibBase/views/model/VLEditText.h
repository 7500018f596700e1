// The text rules of the typed edit field, apart from the widget: which characters a
// kind of field keeps, how a typed number is read (the sign may stand anywhere), and how
// the text is normalised when the field is left (padding, decimals, completion of
// abbreviated dates and times).
#pragma once

#include <QString>

#include "VLDateTime.h"
#include "VLRegional.h"

enum TEditTypes { etString, etInteger, etFloat, etDate, etTime };
enum TEditAlign { etAlignRight, etAlignLeft, etAlignCenter, etAlignNone, etAlignValue };
enum TInsertKeyStates { iksInsert, iksOverWrite };

// The messages of a number that cannot be read; English, as the field has always shown them.
inline constexpr const char* EDIT_MSG_RANGE_INT = "Range Max. : -2147483647 <-> 2147483647";
inline constexpr const char* EDIT_MSG_RANGE_ALL =
    "Range Max. :\r - Integer : -2147483647 <-> 2147483647\r - Float   : 5.0e-324 <-> 1.7e+308";
inline constexpr const char* EDIT_MSG_DATE = "Date incorrect";
inline constexpr const char* EDIT_MSG_TIME = "Time incorrect";

// The text with only the characters a number field keeps: integers "+", "-" and digits,
// floats also "," and ".". Other kinds keep everything.
QString EDIT_KeepAllowed(const QString& text, TEditTypes type);

// The first "-" moved to the front when it stands after the first position ("12-" and
// "1-2" give "-12"); other texts come back as they are.
QString EDIT_MoveSign(const QString& text);

struct TEditNumber {
    enum TStatus {
        Empty,  // nothing but a sign or no digit yet: no value, no complaint
        Ok,
        OutOfRange,  // a whole number beyond ±2147483647 (EDIT_MSG_RANGE_INT)
        Invalid,     // no number in the regional format (EDIT_MSG_RANGE_ALL)
    };
    TStatus Status = Empty;
    int Integer = 0;
    double Float = 0;
};
// Reads the text of an integer or float field as the change handling does: "+" and any
// character but digits, separators and "-" are ignored, the sign may stand anywhere.
// Integers give Float = the whole number; floats give Integer = Float truncated
// (0 where it does not fit).
TEditNumber EDIT_ParseNumber(const QString& text, TEditTypes type, const TVLFormatSettings& settings);

// The text SetFloat and a bound double give a float field: the general form with 15
// significant digits and the regional separator, but never the exponent form, whose
// "E" the field does not keep ("1E-5" would be read as -15).
QString EDIT_FloatText(double value, const TVLFormatSettings& settings);

// Padding of a string field on exit: right puts blanks in front up to length, left drops
// leading blanks and appends up to length (an all-blank text becomes empty), centre puts
// half the missing blanks (halves to even) in front and appends up to length + 1.
// Texts not shorter than length, and the other alignments, stay as they are.
QString EDIT_AlignText(const QString& text, TEditAlign align, int length);
// Zeros in front up to length (etAlignValue of number fields).
QString EDIT_ZeroPad(const QString& text, int length);
// Exactly precision decimals after sep: missing ones are zeros, more are cut (never
// rounded); an empty text is "0" first.
QString EDIT_FixPrecision(const QString& text, int precision, QChar sep);

// The date an abbreviated entry stands for. The digits of text are read as the first
// and second field of the short date pattern (day and month for "dd.mm.yyyy") and the
// year: 1 digit the first field; 3 the first and a one-digit second; 5 to 7 the year's
// last digits after today's leading ones; 8 to 10 a whole date, further digits dropped;
// what is missing comes from today. No digits give today; more than 10 the digits
// themselves. A text with separators (as the field writes dates) is read field by field.
QString EDIT_CompleteDate(const QString& text, TDateTime today, const TVLFormatSettings& settings);
// The time an abbreviated entry stands for: the digits as hours, minutes, seconds,
// missing ones zero; no digits give now with seconds. Without seconds a fifth digit is
// dropped and six or more give the digits themselves; with seconds more than eight do.
// A text with separators is read field by field, as dates are.
QString EDIT_CompleteTime(const QString& text, TDateTime now, bool withSeconds, const TVLFormatSettings& settings);
