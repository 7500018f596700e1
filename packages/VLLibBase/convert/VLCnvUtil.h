// Field fitting and number texts of the user-defined formats, shared by the export and
// the format editor's preview so that both write a value the same way; and the
// separator and fill characters of the text exports' options.
#pragma once

#include <QString>

// Fits a text to its field: length 0 leaves it as it is, a longer text keeps its first
// length characters (none for a negative length), a shorter one gets the fill appended
// (alignment 0) or put in front (any other alignment) until it is at least length long
// (a fill of several characters may overshoot); an empty fill leaves it shorter.
QString TrimStr(const QString& AText, int AAlignment, int ALength, const QString& AFill);

// The decimal-point switch of a format: every comma becomes a point when it is on.
QString CNV_Comma(const QString& ANumber, bool AComma);

// A value in fixed-point notation with APrec decimals (clamped to 0-18), at most 10
// significant digits (exponent form past that), the regional decimal separator, and
// then the decimal-point switch. Not fitted.
QString CNV_Number(double AValue, int APrec, bool AComma);

// A character code of a text export's options as text: none below 32, a byte through
// the code page, a larger code as that character.
QString CNV_CharText(qint32 ACode);
