// The regional settings follow the user's locale; where the locale says nothing of the
// user's conventions (C, POSIX) the German ones that the texts are written in stand, so
// no program shows "0.17" beside another's "0,17".
#include <gtest/gtest.h>

#include "VLFloatFormat.h"
#include "VLRegional.h"

TEST(VLRegional, TheUsersLocaleDecidesAndCFallsBackToGerman)
{
    struct {
        QLocale locale;
        QChar decimal;
        QChar date;
        const char* value;
    } cases[] = {
        {QLocale::c(), u',', u'.', "14,82"},
        {QLocale(QStringLiteral("C")), u',', u'.', "14,82"},
        {QLocale(QStringLiteral("POSIX")), u',', u'.', "14,82"},
        {QLocale(QLocale::German, QLocale::Germany), u',', u'.', "14,82"},
        {QLocale(QLocale::English, QLocale::UnitedStates), u'.', u'/', "14.82"},
    };
    for (const auto& c : cases) {
        const TVLFormatSettings s = TVLFormatSettings::OfUser(c.locale);
        EXPECT_EQ(s.DecimalSeparator, c.decimal) << c.locale.name().toStdString();
        EXPECT_EQ(s.DateSeparator, c.date) << c.locale.name().toStdString();
        EXPECT_EQ(FloatToStrF(14.8249, ffFixed, 10, 2, s), QString::fromLatin1(c.value)) << c.locale.name().toStdString();
    }
    const TVLFormatSettings c = TVLFormatSettings::OfUser(QLocale::c());
    const TVLFormatSettings german = TVLFormatSettings::German();
    EXPECT_EQ(c.ShortDateFormat, german.ShortDateFormat);
    EXPECT_EQ(c.LongTimeFormat, german.LongTimeFormat);
    EXPECT_EQ(c.TimeSeparator, u':');
}
