#include <gtest/gtest.h>

#include <QRandomGenerator>

#include "VLCnvTextCache.h"
#include "VLCodePage.h"
#include "VLDateFormat.h"
#include "VLTime.h"

// The kept texts of a time column equal what the pattern formats, for patterns that read
// the date, the time, both in parts of their own (split), both in one specifier, or
// neither; over a run of times in order with jumps back, across days, months and years.
TEST(VLCnvTimeText, KeptTextsEqualTheFormattedOnes)
{
    const char* patterns[] = {"dd.mm.yy hh:nn:ss", "hh:nn:ss dd.mm.yyyy", "yyyy-mm-dd'T'hh:nn", "dd.mm.yy",
                              "hh:mm:ss", "c", "dddd, d. mmmm yyyy h:n am/pm", "'Zeit' t", "hh dd.mm.yy mm",
                              "\"fest\""};
    QRandomGenerator random(26);
    std::vector<quint32> times;
    quint32 t = 700000000;
    for (int i = 0; i < 3000; ++i) {
        t += random.bounded(i % 500 == 0 ? 9000000u : 4000u);
        times.push_back(i % 97 == 0 ? t - random.bounded(200000u) : t);
    }
    for (const char* p : patterns) {
        SCOPED_TRACE(p);
        const QString pattern = QString::fromUtf8(p);
        TVLCnvTimeText text;
        text.SetPattern(pattern, QByteArray(";"));
        for (const quint32 time : times) {
            const QByteArray expected = ";" + CP_FromUnicode(FormatDateTime(pattern, TIME_GetWin32Time(time)));
            const std::string_view got = text.Text(time);
            ASSERT_EQ(std::string(got), expected.toStdString()) << time;
        }
    }
}
