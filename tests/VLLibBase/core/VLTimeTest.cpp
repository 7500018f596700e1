/*
 * Checks the conversions between date-times and Limn time, a count of seconds from 1995-01-01
 * 00:00:00, and the reading of a packed 16-bit date. The first tests compare fixed rows in each
 * direction, with rounding and out-of-range input among them. The parameterised test then moves
 * the process to a zone with daylight saving and sends the hours of two years through both
 * directions and through QDateTime. It relies on its fixture, which changes TZ for the whole
 * process and restores it afterwards.
 */
#include <gtest/gtest.h>

#include "VLTestDateFields.h"

#include <cctype>
#include <cmath>
#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>

#include "VLTime.h"

using Fields = VLTestFields;
const auto decode = VLTest_Decode;

TEST(VLTime, LimnTimeOfADateTime)
{
    struct Row {
        TDateTime dt;
        uint32_t limn;
        const char* what;
    };
    // Fractions go to the nearest second and exact halves to the even one: 0.5 s gives 0, while
    // 1.5 s and 2.5 s both give 2. Input before the epoch, past 2147483647 seconds or not finite
    // reads as 0, so a result of 0 does not tell the epoch from unusable input.
    const Row rows[] = {
        {EncodeDateTime(1995, 1, 1, 0, 0, 0), 0, "epoch"},
        {EncodeDateTime(1995, 1, 2, 0, 0, 0), 86400, "one day on"},
        {EncodeDate(1994, 12, 31), 0, "before the epoch"},
        {EncodeDateTime(1994, 12, 31, 23, 59, 59, 600), 0, "0.4 s before the epoch"},
        {EncodeDateTime(1995, 1, 1, 0, 0, 1, 400), 1, "0.4 s rounds down"},
        {EncodeDateTime(1995, 1, 1, 0, 0, 1, 600), 2, "0.6 s rounds up"},
        {EncodeDateTime(1995, 1, 1, 0, 0, 0, 500), 0, "half to even 0"},
        {EncodeDateTime(1995, 1, 1, 0, 0, 1, 500), 2, "half to even 2"},
        {EncodeDateTime(1995, 1, 1, 0, 0, 2, 500), 2, "half to even 2"},
        {EncodeDateTime(1995, 1, 1, 0, 0, 3, 500), 4, "half to even 4"},
        {EncodeDateTime(2024, 6, 1, 12, 0, 0, 500), 928324800, "half to even late"},
        {EncodeDateTime(2063, 1, 19, 3, 14, 7), 2147483647, "last valid time"},
        {EncodeDateTime(2063, 1, 19, 3, 14, 8), 0, "past the last valid time"},
        {-1.0, 0, "negative"},
        {NAN, 0, "not a number"},
        {INFINITY, 0, "infinite"},
        {1e300, 0, "huge"},
    };
    for (const Row& r : rows)
        EXPECT_EQ(TIME_GetLimnTime(r.dt), r.limn) << r.what;
}

TEST(VLTime, DateTimeOfALimnTime)
{
    struct Row {
        uint32_t limn;
        Fields f;
    };
    // 86399 and 86400 straddle the first midnight, and 2147483647 is the largest value without bit
    // 31.
    const Row rows[] = {
        {0x80000000u, {1995, 1, 1, 0, 0, 0, 0}},  // bit 31 set reads as 0
        {0xFFFFFFFFu, {1995, 1, 1, 0, 0, 0, 0}},
        {0, {1995, 1, 1, 0, 0, 0, 0}},
        {86399, {1995, 1, 1, 23, 59, 59, 0}},
        {86400, {1995, 1, 2, 0, 0, 0, 0}},
        {2147483647u, {2063, 1, 19, 3, 14, 7, 0}},
    };
    for (const Row& r : rows)
        EXPECT_EQ(decode(TIME_GetWin32Time(r.limn)), r.f) << std::hex << r.limn;
}

TEST(VLTime, PackedDateWord)
{
    struct Row {
        uint16_t word;
        const char* text;
    };
    // The low byte is the day, the low nibble of the high byte the month, and the top nibble
    // selects the year: 0x1A0F splits into 1, 10 and 15. In these rows the year nibbles 0, 1 and 7
    // count from 2000, but 8 and 15 count from 1990, giving 1998 and 2005.
    const Row rows[] = {
        {0x1A0F, "15.10.2001"}, {0x8C1F, "31.12.1998"}, {0x0101, "01.01.2000"},
        {0x7CFF, "255.12.2007"},  // no validation
        {0xF000, "00.00.2005"},
    };
    for (const Row& r : rows)
        EXPECT_EQ(TIME_WordToDateStr(r.word), QString::fromLatin1(r.text)) << std::hex << r.word;
}

// Runs a test body under another local time zone and puts the old one back.
class VLTimeZone : public ::testing::TestWithParam<const char*> {
protected:
    void SetUp() override
    {
        // The value is copied because a later setenv may invalidate the pointer that getenv
        // returned.
        if (const char* tz = std::getenv("TZ"))
            fSaved = tz;
        setenv("TZ", GetParam(), 1);
        tzset();
    }
    void TearDown() override
    {
        // An unset TZ differs from an empty one, so the optional records whether there was a value
        // to put back.
        if (fSaved)
            setenv("TZ", fSaved->c_str(), 1);
        else
            unsetenv("TZ");
        // Without this call the C library could go on using the zone of the test.
        tzset();
    }

private:
    std::optional<std::string> fSaved;
};

// Every hour of 2023 and 2024, daylight-saving days included, keeps its calendar
// fields through Limn time and back: no zone conversion shifts an hour.
TEST_P(VLTimeZone, LimnTimeRoundTripsEveryHourWithoutDaylightSavingShift)
{
    const QDate epoch(1995, 1, 1);
    const QDate first(2023, 1, 1);
    const int days = int(first.daysTo(QDate(2025, 1, 1)));
    int failures = 0;
    int hoursLocalTimeLacks = 0;
    // The failure limit is checked once per day, so the day that reaches it still runs through its
    // 24 hours.
    for (int day = 0; day < days && failures < 5; ++day) {
        const QDate date = first.addDays(day);
        for (int hour = 0; hour < 24; ++hour) {
            const QTime time(hour, 0);
            // Pure calendar arithmetic with 86400 s per day, independent of the zone: 2023-01-01
            // 01:00 is 10227 days and 3600 s after the epoch, 883616400.
            const uint32_t expected = uint32_t(epoch.daysTo(date) * 86400 + hour * 3600);

            const Fields fields{date.year(), date.month(), date.day(), hour, 0, 0, 0};
            // Built from the calendar fields and through the QDateTime conversion of a
            // local QDateTime (Qt marks the hour a zone skips invalid but keeps its fields).
            const TDateTime fromFields = EncodeDateTime(date.year(), date.month(), date.day(), hour, 0, 0);
            const QDateTime local(date, time, Qt::LocalTime);
            if (!local.isValid())
                ++hoursLocalTimeLacks;
            const TDateTime back = TIME_GetWin32Time(expected);
            const QDateTime backQt = DateTimeToQDateTime(back);

            const bool ok = TIME_GetLimnTime(fromFields) == expected &&
                            TIME_GetLimnTime(QDateTimeToDateTime(local)) == expected &&
                            TIME_GetLimnTime(back) == expected && decode(back) == fields &&
                            backQt.date() == date && backQt.time() == time;
            if (!ok) {
                ++failures;
                ADD_FAILURE() << GetParam() << " " << date.toString(Qt::ISODate).toStdString() << " " << hour
                              << ":00 limn " << TIME_GetLimnTime(fromFields) << " expected " << expected;
            }
        }
    }
    // The zone was in force: one spring-forward hour per year was skipped.
    EXPECT_EQ(hoursLocalTimeLacks, 2) << GetParam();
}

// gtest accepts only letters, digits and underscores in these names, so Europe/Berlin becomes
// Europe_Berlin.
std::string zoneName(const ::testing::TestParamInfo<const char*>& info)
{
    std::string name = info.param;
    for (char& c : name)
        if (!std::isalnum(static_cast<unsigned char>(c)))
            c = '_';
    return name;
}

INSTANTIATE_TEST_SUITE_P(Zones, VLTimeZone, ::testing::Values("Europe/Berlin", "America/New_York"), zoneName);
