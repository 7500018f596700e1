// The user's regional settings (decimal separator, date and time separators and
// patterns) as the original run time kept them: one process-wide record that defaults
// to the user's locale and that tests pin to German.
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
    // The settings of the user's locale. The locale C (or POSIX) says nothing of the
    // user's conventions, so the German ones that the texts are written in stand there,
    // and every program of the suite shows numbers alike.
    static TVLFormatSettings OfUser(const QLocale& system);
};

// The process-wide settings; the first call takes them from QLocale::system() (OfUser).
const TVLFormatSettings& VLFormatSettings();
void VLSetFormatSettings(const TVLFormatSettings& settings);
