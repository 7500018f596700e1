/*
 * Keeps one process-wide record of number, date and time conventions, filled on first use from the
 * system locale unless one was set before. Locale patterns pass through fromQtPattern, since the
 * record writes months as m and minutes as n. A later set changes the record in place, so
 * references already handed out see the new values.
 */
#include "VLRegional.h"

#include <optional>

namespace {
std::optional<TVLFormatSettings>& current()
{
    static std::optional<TVLFormatSettings> s;
    return s;
}

// Turns a Qt date/time pattern into the run time's pattern language.
QString fromQtPattern(QString p)
{
    QString out;
    for (qsizetype i = 0; i < p.size();) {
        const QChar c = p.at(i);
        qsizetype n = 1;
        // Takes a run of equal characters at once, so its length survives: "dd.MM.yyyy" becomes
        // "dd.mm.yyyy" and "HH:mm" becomes "hh:nn".
        while (i + n < p.size() && p.at(i + n) == c)
            ++n;
        if (c == u'M')
            out += QString(n, u'm');
        else if (c == u'm')
            out += QString(n, u'n');
        else if (c == u'H')
            out += QString(n, u'h');
        else if (c == u'A' || c == u'a' || c == u't')
            ;  // no equivalent; left out
        else
            out += QString(n, c);
        i += n;
    }
    // Dropping a trailing "t" leaves the blank before it, which is trimmed here.
    return out.trimmed();
}
}  // namespace

TVLFormatSettings TVLFormatSettings::German()
{
    return TVLFormatSettings{};
}

TVLFormatSettings TVLFormatSettings::FromLocale(const QLocale& locale)
{
    TVLFormatSettings s;
    s.DecimalSeparator = locale.decimalPoint().isEmpty() ? QChar(u'.') : locale.decimalPoint().at(0);
    s.ThousandSeparator = locale.groupSeparator().isEmpty() ? QChar(u',') : locale.groupSeparator().at(0);
    const QString date = locale.dateFormat(QLocale::ShortFormat);
    // The first character that is no letter is taken as the separator, "." in "dd.MM.yy"; without
    // one the default stays.
    for (const QChar c : date)
        if (!c.isLetter()) {
            s.DateSeparator = c;
            break;
        }
    const QString time = locale.timeFormat(QLocale::LongFormat);
    for (const QChar c : time)
        if (!c.isLetter()) {
            s.TimeSeparator = c;
            break;
        }
    s.ShortDateFormat = fromQtPattern(date);
    s.LongDateFormat = fromQtPattern(locale.dateFormat(QLocale::LongFormat));
    s.ShortTimeFormat = fromQtPattern(locale.timeFormat(QLocale::ShortFormat));
    s.LongTimeFormat = fromQtPattern(locale.timeFormat(QLocale::LongFormat));
    return s;
}

TVLFormatSettings TVLFormatSettings::OfUser(const QLocale& system)
{
    return system.language() == QLocale::C ? German() : FromLocale(system);
}

const TVLFormatSettings& VLFormatSettings()
{
    auto& s = current();
    if (!s)
        s = TVLFormatSettings::OfUser(QLocale::system());
    return *s;
}

void VLSetFormatSettings(const TVLFormatSettings& settings)
{
    current() = settings;
}
