// The user's regional settings (decimal separator, date and time separators and
// patterns) as the original run time kept them: one process-wide record that defaults
// to the system locale and that tests pin to German.
#pragma once

#include <QChar>
#include <QLocale>
#include <QString>

struct TVLFormatSettings {
    QChar DecimalSeparator = u',';
    QChar ThousandSeparator = u'.';
    QChar DateSeparator = u'.';
    QChar TimeSeparator = u':';
    // Patterns in the run time's date language (d dd m mm yy yyyy h hh n nn s ss).
    QString ShortDateFormat = QStringLiteral("dd.mm.yyyy");
    QString LongDateFormat = QStringLiteral("dddd, d. mmmm yyyy");
    QString ShortTimeFormat = QStringLiteral("hh:nn");
    QString LongTimeFormat = QStringLiteral("hh:nn:ss");

    // German settings as every test sees them: "," decimal, "." date, ":" time.
    static TVLFormatSettings German();
    // The settings that a locale implies.
    static TVLFormatSettings FromLocale(const QLocale& locale);
};

// The process-wide settings; the first call takes them from QLocale::system().
const TVLFormatSettings& VLFormatSettings();
void VLSetFormatSettings(const TVLFormatSettings& settings);
