// The format editor's preview as a function of the elements, the regional settings and
// the clock: field fitting, the decimal choice, the five record lines with their steps,
// the header lines, the moments before the clock time and the sensors of the made-up
// probe.
#include <gtest/gtest.h>

#include "CnvEditPreview.h"
#include "VLCnvElem.h"
#include "VLDateTime.h"
#include "VLTestClock.h"

namespace {

// The defaults mean natural width, left alignment and no fill. The element comes as a unique_ptr
// because a TCnvElemList owns its elements.
std::unique_ptr<TCnvElem> elem(int type, int len = 0, int prec = 0, int align = 0, const QString& fill = QString())
{
    auto e = std::make_unique<TCnvElem>();
    e->iType = type;
    e->iLen = len;
    e->iPrec = prec;
    e->iAlignment = align;
    e->sFill = fill;
    return e;
}

// Serves both fixed texts and separators, which keep what they print in sText.
std::unique_ptr<TCnvElem> text(int type, const QString& t)
{
    auto e = elem(type);
    e->sText = t;
    return e;
}

// The width of 3 would cut "2024-06-10" to "202" if the preview applied it, so a full date in the
// result shows that it does not.
std::unique_ptr<TCnvElem> moment(int type, const QString& format)
{
    auto e = elem(type, 3, 0, 1, QStringLiteral("#"));  // width, alignment and fill are ignored
    e->sFormat = format;
    return e;
}

// One right-aligned column of width 6 and one of width 5 with two decimals, joined by ";": "
// 1;10,47".
TCnvElemList indexAndTemperature()
{
    TCnvElemList line;
    line.push_back(elem(CNV_INDEX, 6, 0, 1, QStringLiteral(" ")));
    line.push_back(text(CNV_SEPARATOR, QStringLiteral(";")));
    line.push_back(elem(CNV_TEMP, 5, 2, 1, QStringLiteral(" ")));
    return line;
}

// Passes the current time on, which is the clock's time while a TVLTestClock is in place. Lines
// without date or time elements come out the same at whatever moment they are made.
QStringList preview(const TCnvRowList& rows, const TCnvElemList& line, bool point = false)
{
    return CnvPreview_Lines(rows, line, point, Now());
}

}  // namespace

TEST(CnvEditPreview, FiveRecordLinesUnderTheGermanLocaleAndWithPoints)
{
    const TCnvElemList line = indexAndTemperature();
    // The temperature drops by 0.20 per line. From the fourth line on it has four characters, so
    // the field of width 5 puts a blank in front: " 9,87".
    EXPECT_EQ(preview({}, line),
              QStringList({"     1;10,47", "     2;10,27", "     3;10,07", "     4; 9,87", "     5; 9,67", "..."}));
    // The flag changes the decimal sign and nothing else: widths and blanks stay as they were.
    EXPECT_EQ(preview({}, line, true),
              QStringList({"     1;10.47", "     2;10.27", "     3;10.07", "     4; 9.87", "     5; 9.67", "..."}));
}

TEST(CnvEditPreview, FieldWidthsAndFills)
{
    // One fixed set of values serves the whole table, since none of the rows prints a date or a
    // time.
    const TCnvDemoValues start = TCnvDemoValues::Start(1000000);
    // Align is 0 for left and 1 for right, as in the elements.
    struct TRow {
        int Type, Len, Prec, Align;
        const char* Fill;
        const char* Expected;
    };
    const TRow rows[] = {
        {CNV_CND, 5, 2, 0, " ", "12419"},                // wider than its field: cut
        {CNV_CND, 0, 2, 1, "*", "12419,00"},             // width 0: natural width
        {CNV_TEMP, 8, 1, 1, "", "10,5"},                 // no fill: unpadded
        {CNV_TEMP, 8, 1, 0, "_", "10,5____"},            // left-aligned: fill appended
        {CNV_MESSSTELLE, 14, 0, 1, ".", "...Brunnen 24T"},
        {CNV_MESSFELD, 8, 0, 0, " ", "Gewerbeg"},
        {CNV_NUMOFREC, 6, 0, 1, "0", "002749"},
        {CNV_NUMOFSEN, 0, 0, 0, "", "3"},
        {CNV_SERIAL, 0, 0, 0, "", "12345"},
        {CNV_LOGGERTYPE, 0, 0, 0, "", "VLL10"},
        {CNV_ABSTRWSP, 0, 2, 0, "", "23,00"},
        {CNV_ABSTPUS, 0, 2, 0, "", "9,12"},
        {CNV_DICHTE, 0, 1, 0, "", "9998,8"},
        {CNV_ROK, 0, 3, 0, "", "309,159"},
        {CNV_TMPRANGE, 0, 0, 0, "", "0..50 C"},
        {CNV_VLTRANGE, 0, 0, 0, "", "0 .. 5 V"},
        {0x7E, 4, 0, 0, "#", ""},                        // another program's code shows nothing
    };
    // Cutting keeps the front: "12419,00" in a width of 5 becomes "12419". Padding goes to the
    // free side: "Brunnen 24T" has 11 characters, so a right-aligned width of 14 puts three dots
    // before it.
    for (const TRow& r : rows) {
        TCnvElemList line;
        line.push_back(elem(r.Type, r.Len, r.Prec, r.Align, QString::fromUtf8(r.Fill)));
        EXPECT_EQ(CnvPreview_GetLine(line, start, false), QString::fromUtf8(r.Expected)) << "type " << r.Type;
    }
}

TEST(CnvEditPreview, NothingButTheEllipsisAndEmptyHeaderLines)
{
    // Without a record line no five lines are made, not even empty ones.
    EXPECT_EQ(preview({}, {}), QStringList({"..."}));
    TCnvRowList rows;
    // The first header line stays without elements and must still take up a line of its own.
    rows.push_back(std::make_unique<TCnvElemList>());
    rows.push_back(std::make_unique<TCnvElemList>());
    rows.back()->push_back(text(CNV_TEXT, QStringLiteral("Messstelle: ")));
    rows.back()->push_back(elem(CNV_MESSSTELLE));
    EXPECT_EQ(preview(rows, {}), QStringList({"", "Messstelle: Brunnen 24T", "..."}));
    // Header lines come once, before the record lines.
    EXPECT_EQ(preview(rows, indexAndTemperature()).size(), 2 + 5 + 1);
}

TEST(CnvEditPreview, MomentsStart200000SecondsBeforeTheClockAndAdvanceTwoMinutes)
{
    // Has to exist before preview() is called, because that asks Now() for the time.
    TVLTestClock clock;  // 12 June 2024, 10:30:00
    TCnvElemList line;
    line.push_back(moment(CNV_DATE, QStringLiteral("dd.mm.yyyy")));
    line.push_back(text(CNV_SEPARATOR, QStringLiteral(" ")));
    // After "hh" the "mm" prints minutes, while in the date format above it prints the month. "nn"
    // in the header line prints minutes as well.
    line.push_back(moment(CNV_TIME, QStringLiteral("hh:mm:ss")));
    TCnvRowList rows;
    rows.push_back(std::make_unique<TCnvElemList>());
    rows.back()->push_back(moment(CNV_DATEFIRST, QStringLiteral("yyyy-mm-dd")));
    rows.back()->push_back(text(CNV_TEXT, QStringLiteral(" bis ")));
    rows.back()->push_back(moment(CNV_DATELAST, QStringLiteral("yyyy-mm-dd")));
    rows.back()->push_back(text(CNV_TEXT, QStringLiteral(" ")));
    rows.back()->push_back(moment(CNV_TIMELAST, QStringLiteral("hh:nn")));
    // 200000 seconds are 2 days, 7 hours, 33 minutes and 20 seconds: from 12 June 10:30:00 back to
    // 10 June 02:56:40. The "last" elements show the clock time itself.
    EXPECT_EQ(preview(rows, line), QStringList({"2024-06-10 bis 2024-06-12 10:30", "10.06.2024 02:56:40",
                                                "10.06.2024 02:58:40", "10.06.2024 03:00:40",
                                                "10.06.2024 03:02:40", "10.06.2024 03:04:40", "..."}));
    // An hour more on the clock moves the first record by the same hour.
    clock.AdvanceSeconds(3600);
    EXPECT_EQ(preview({}, line).first(), "10.06.2024 03:56:40");
}

TEST(CnvEditPreview, TimeDifferencesInSecondsWhateverTheirUnit)
{
    TCnvElemList line;
    line.push_back(elem(CNV_TIMEDIFF_FIRST));
    // Minutes would give 0, 2, 4 and so on; the preview stays with seconds.
    line.back()->iUnit = CNV_UNIT_MINUTES;
    line.push_back(text(CNV_SEPARATOR, QStringLiteral("|")));
    line.push_back(elem(CNV_TIMEDIFF_PREV));
    // The records are 120 seconds apart, so the fourth line has 3 * 120 = 360 to the first and 120
    // to the one before. The first line has no predecessor and shows 0.
    EXPECT_EQ(preview({}, line), QStringList({"0|0", "120|120", "240|120", "360|120", "480|120", "..."}));
}

TEST(CnvEditPreview, TheSensorsOfTheMadeUpProbeAndTheReplacementPastThem)
{
    const TCnvDemoValues start = TCnvDemoValues::Start(1000000);
    const char* types[] = {"Temperatur", "Leitfähigkeit", "Relativdruck", "nicht vorhanden"};
    const char* ranges[] = {"0..50 C", "0..25000 uS", "0..100 kPa", "nicht vorhanden"};
    // Sensors count from 0 and the probe has three, so 3 is the first index past them.
    for (int sensor = 0; sensor < 4; ++sensor) {
        for (int type : {CNV_SENSOR, CNV_SENSORRANGE}) {
            TCnvElemList line;
            line.push_back(elem(type));
            line.back()->iSensor = sensor;
            // Set for the existing sensors too, which shows that the replacement does not displace
            // a real type or range.
            line.back()->sAltText = QStringLiteral("nicht vorhanden");
            EXPECT_EQ(CnvPreview_GetLine(line, start, false),
                      QString::fromUtf8(type == CNV_SENSOR ? types[sensor] : ranges[sensor]))
                << "sensor " << sensor;
        }
    }
}
