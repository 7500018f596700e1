#include <gtest/gtest.h>

#include <QByteArray>
#include <QDir>
#include <QTemporaryDir>
#include <cerrno>

#include "RecordingFixture.h"
#include "VLDecl.h"
#include "VLFileIO.h"
#include "VLFilter.h"
#include "VLTestHome.h"

using namespace vlrectest;

namespace {

constexpr quint16 NONE = ERR_VALUE;

// One probe recording in a private folder and a filter set up for it.
class FilterTest : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(fDir.isValid());
        ASSERT_TRUE(WriteProbeDevice(Dev(), 2));
        fFilter.fPathDEV = Dev();
        fFilter.fPathDTA = Dta();
        fFilter.fPathFDL = Fdl();
    }

    QString Dev() const { return fDir.filePath("AL1A2B03.DEV"); }
    QString Dta() const { return fDir.filePath("DL1A2B03.QDL"); }
    QString Fdl() const { return fDir.filePath("DL1A2B03.FDL"); }

    void Data(const QByteArray& bytes) { TVLTestHome::WriteFile(Dta(), bytes); }

    // Runs the filter; the filtered records.
    std::vector<TRec> Run()
    {
        fEnds = {};
        RunToEnd(fFilter, fTimer, fEnds);
        EXPECT_EQ(fEnds.Total(), 1);
        return Records(TVLTestHome::ReadFile(Fdl()), 2);
    }

    // The folder holds no half-built filtered file.
    void ExpectNoWorkFile()
    {
        for (const QString& name : QDir(fDir.path()).entryList(QDir::Files | QDir::Hidden))
            EXPECT_FALSE(name.endsWith(QLatin1String(VL_WORKFILE_SUFFIX))) << name.toStdString();
    }

    QTemporaryDir fDir;
    TVLFilter fFilter;
    TVLManualTimer fTimer;
    TEnds fEnds;
};

// Records every 600 s from 10:20 to 12:40; channel 0 plain values, channel 1 with gaps
// (65520, and 65530 which carries no value either).
QByteArray MorningData()
{
    const quint16 ch0[] = {10, 11, 12, 13, 20, 21, 22, 23, 24, 25, 30, 31, 32, 33, 34};
    const quint16 ch1[] = {NONE, NONE, NONE, NONE, 1, NONE, 2, NONE, 3, NONE, 100, 65530, 101, 102, 103};
    QByteArray data;
    for (int i = 0; i < 15; ++i)
        data += Record(Limn(2021, 6, 3, 10, 20) + 600 * i, {ch0[i], ch1[i]});
    return data;
}

struct TTypeRow {
    int Type;
    std::vector<quint16> Hour10, Hour11, Hour12;
};

void PrintTo(const TTypeRow& row, std::ostream* os)
{
    *os << "filter type " << row.Type;
}

class FilterTypeTest : public FilterTest, public testing::WithParamInterface<TTypeRow> {};

}  // namespace

// The records of 10:20 to 10:50 make the 10:00 record, those of 12:00 to 12:40 the 12:00
// record; values that carry no measurement count for no channel, and a channel without
// one in its interval holds 65520 whatever the filter.
TEST_P(FilterTypeTest, HourIntervalsOfTenMinuteData)
{
    Data(MorningData());
    fFilter.fInterval = 3600;
    fFilter.fFilterType = GetParam().Type;
    const quint32 h10 = Limn(2021, 6, 3, 10);
    EXPECT_EQ(Run(), (std::vector<TRec>{{h10, GetParam().Hour10},
                                        {h10 + 3600, GetParam().Hour11},
                                        {h10 + 7200, GetParam().Hour12}}));
    EXPECT_EQ(fEnds.OK, 1);
    EXPECT_EQ(fFilter.fDstIndex, 3);
    EXPECT_EQ(fFilter.PercentOfAll(), 100);
}

INSTANTIATE_TEST_SUITE_P(Types, FilterTypeTest,
                         testing::Values(TTypeRow{VLX_FILTER_MIN, {10, NONE}, {20, 1}, {30, 100}},
                                         // 46 / 4 and 135 / 6 drop their halves; 6 / 3 and
                                         // 406 / 4 count the valid values only.
                                         TTypeRow{VLX_FILTER_MEAN, {11, NONE}, {22, 2}, {32, 101}},
                                         TTypeRow{VLX_FILTER_MAX, {13, NONE}, {25, 3}, {34, 103}}));

TEST_F(FilterTest, OffsetIsAddedToEveryRecordTime)
{
    Data(MorningData());
    fFilter.fInterval = 3600;
    fFilter.fTOffset = 1800;
    std::vector<quint32> times;
    for (const TRec& r : Run())
        times.push_back(r.Time);
    const quint32 h10 = Limn(2021, 6, 3, 10, 30);
    EXPECT_EQ(times, (std::vector<quint32>{h10, h10 + 3600, h10 + 7200}));
}

TEST_F(FilterTest, MeansDropTheirFraction)
{
    const quint32 t = Limn(2021, 6, 3, 8);
    Data(Record(t, {10, 7}) + Record(t + 20, {11, 7}) + Record(t + 40, {12, 8}) + Record(t + 60, {10, 0}) +
         Record(t + 80, {11, 1}));
    fFilter.fInterval = 60;
    fFilter.fFilterType = VLX_FILTER_MEAN;
    EXPECT_EQ(Run(), (std::vector<TRec>{{t, {11, 7}}, {t + 60, {10, 0}}}));
}

// Intervals are aligned to the epoch, not to the range: the first record of the range
// makes an interval record that starts before it.
TEST_F(FilterTest, RangeLimitsTheRecordsAndGapsStayGaps)
{
    const quint32 t = Limn(2021, 6, 3, 9);
    QByteArray data;
    for (int i = 0; i < 6; ++i)
        data += Record(t + 600 * i, {quint16(i), 0});
    // A one-hour gap, then ten-minute data again.
    for (int i = 12; i < 15; ++i)
        data += Record(t + 600 * i, {quint16(i), 0});
    Data(data);
    fFilter.fInterval = 600;
    fFilter.fFilterType = VLX_FILTER_MAX;
    std::vector<quint32> times;
    for (const TRec& r : Run())
        times.push_back(r.Time);
    std::vector<quint32> expected;
    for (int i : {0, 1, 2, 3, 4, 5, 12, 13, 14})
        expected.push_back(t + 600 * i);
    EXPECT_EQ(times, expected);

    fFilter.fInterval = 1800;
    fFilter.fFrom = qint32(t + 700);
    fFilter.fTo = qint32(t + 600 * 12);
    const std::vector<TRec> ranged = Run();
    // 09:11:40 to 11:00: the records of 09:20 to 09:50 and of 11:00.
    EXPECT_EQ(ranged, (std::vector<TRec>{{t, {2, 0}}, {t + 1800, {5, 0}}, {t + 7200, {12, 0}}}));
}

TEST_F(FilterTest, EventMarkersAreNeitherCountedNorWritten)
{
    const quint32 t = Limn(2021, 6, 3, 9);
    Data(Record(t, {50, 50}) + Record((t + 10) | 0x80000000u, {0, 0}) + Record(t + 20, {60, 60}) +
         Record((t + 100) | 0x80000000u, {0, 0}));
    fFilter.fInterval = 60;
    fFilter.fFilterType = VLX_FILTER_MIN;
    EXPECT_EQ(Run(), (std::vector<TRec>{{t, {50, 50}}}));
}

// A clock set back makes the interval index go back: each change opens a new interval.
TEST_F(FilterTest, IntervalIndexGoingBackOpensNewIntervals)
{
    const quint32 t = Limn(2021, 6, 3, 9);
    Data(Record(t + 70, {1, 1}) + Record(t + 10, {2, 2}) + Record(t + 20, {3, 3}) + Record(t + 80, {4, 4}));
    fFilter.fInterval = 60;
    fFilter.fFilterType = VLX_FILTER_MAX;
    EXPECT_EQ(Run(), (std::vector<TRec>{{t + 60, {1, 1}}, {t, {3, 3}}, {t + 60, {4, 4}}}));
}

TEST_F(FilterTest, NoRecordInTheRangeGivesAnEmptyFile)
{
    Data(MorningData());
    fFilter.fFrom = qint32(Limn(2022, 1, 1));
    EXPECT_TRUE(Run().empty());
    EXPECT_EQ(fEnds.OK, 1);
    EXPECT_TRUE(QFile::exists(Fdl()));
    EXPECT_EQ(QFileInfo(Fdl()).size(), 0);
}

// Far more values than 16 bits count, summing to far more than 32 bits hold.
TEST_F(FilterTest, LongIntervalGivesTheExactMean)
{
    ASSERT_TRUE(WriteProbeDevice(Dev(), 1));
    const quint32 t = Limn(2021, 6, 3) / 200000 * 200000;
    QByteArray data;
    data.reserve(600000);
    quint64 sum = 0;
    for (int i = 0; i < 100000; ++i) {
        const quint16 v = quint16(60000 + i % 1000);
        sum += v;
        data += Record(t + quint32(i), {v});
    }
    Data(data);
    fFilter.fInterval = 200000;
    fFilter.fFilterType = VLX_FILTER_MEAN;
    RunToEnd(fFilter, fTimer, fEnds);
    ASSERT_EQ(fEnds.OK, 1);
    EXPECT_EQ(Records(TVLTestHome::ReadFile(Fdl()), 1), (std::vector<TRec>{{t, {quint16(sum / 100000)}}}));
    EXPECT_EQ(sum / 100000, 60499u);
}

TEST_F(FilterTest, RunningAgainReplacesTheFilteredFile)
{
    Data(MorningData());
    fFilter.fInterval = 3600;
    EXPECT_EQ(Run().size(), 3u);
    fFilter.fInterval = 7200;
    EXPECT_EQ(Run().size(), 2u);
    ExpectNoWorkFile();
}

namespace {

struct TFailRow {
    const char* Case;
    const char* Msg;
};

void PrintTo(const TFailRow& row, std::ostream* os)
{
    *os << row.Case;
}

class FilterFailTest : public FilterTest, public testing::WithParamInterface<TFailRow> {};

}  // namespace

// Each failure ends the run with one error event and its text; an earlier filtered file
// stays as it was and no half-built one is left.
TEST_P(FilterFailTest, EndsWithTheTextAndKeepsTheEarlierFile)
{
    Data(MorningData());
    fFilter.fInterval = 3600;
    Run();
    const QByteArray before = TVLTestHome::ReadFile(Fdl());
    ASSERT_EQ(before.size(), 3 * 8);

    const std::string c = GetParam().Case;
    std::unique_ptr<TVLFileFaultScope> fault;
    if (c == "no data")
        QFile::remove(Dta());
    else if (c == "device not readable")
        // The model still holds the device read by the first run.
        TVLTestHome::WriteFile(Dev(), QByteArray("QDL500") + QByteArray(200, '\xFF'));
    else if (c == "interval 0")
        fFilter.fInterval = 0;
    else if (c == "interval negative")
        fFilter.fInterval = -60;
    else if (c == "unknown filter type")
        fFilter.fFilterType = 3;
    else if (c == "offset sets bit 31")
        fFilter.fTOffset = 0x7FFFFFFF - qint32(Limn(2021, 6, 3, 11));
    else if (c == "offset before the epoch")
        fFilter.fTOffset = -qint32(Limn(2021, 6, 3, 11));
    else if (c == "block read fails") {
        // Measuring the data file fails quietly; reading its block ends the run.
        fault = std::make_unique<TVLFileFaultScope>([this](TVLFileOp op, const QString& path) {
            return op == TVLFileOp::Read && path == Dta() ? EIO : 0;
        });
    } else if (c == "record write fails")
        fault = std::make_unique<TVLFileFaultScope>([](TVLFileOp op, const QString& path) {
            return op == TVLFileOp::Write && path.endsWith(QLatin1String(VL_WORKFILE_SUFFIX)) ? ENOSPC : 0;
        });
    else if (c == "rename fails")
        fault = std::make_unique<TVLFileFaultScope>([this](TVLFileOp op, const QString& path) {
            return op == TVLFileOp::Rename && path == Fdl() ? EIO : 0;
        });
    Run();
    fault.reset();
    EXPECT_EQ(fEnds.Error, 1);
    EXPECT_EQ(fFilter.fMsg.toStdString(), GetParam().Msg);
    EXPECT_EQ(TVLTestHome::ReadFile(Fdl()), before);
    ExpectNoWorkFile();
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FilterFailTest,
    testing::Values(TFailRow{"no data", "keine Daten gefunden"},
                    TFailRow{"device not readable", "Fehler beim Lesen der Daten"},
                    TFailRow{"interval 0", "Ungültiger Zeitabstand der gefilterten Datensätze"},
                    TFailRow{"interval negative", "Ungültiger Zeitabstand der gefilterten Datensätze"},
                    TFailRow{"unknown filter type", "Ungültiger Filtertyp"},
                    TFailRow{"offset sets bit 31",
                             "Ungültiger Offset: die Zeit gefilterter Datensätze liegt außerhalb des gültigen Bereichs"},
                    TFailRow{"offset before the epoch",
                             "Ungültiger Offset: die Zeit gefilterter Datensätze liegt außerhalb des gültigen Bereichs"},
                    TFailRow{"block read fails", "Fehler bei der Filterung"},
                    TFailRow{"record write fails", "Fehler bei der Filterung"},
                    TFailRow{"rename fails", "Fehler bei der Filterung"}),
    [](const testing::TestParamInfo<TFailRow>& info) {
        std::string n = info.param.Case;
        for (char& ch : n)
            if (ch == ' ')
                ch = '_';
        return n;
    });

// Stopped half-way, the filter leaves the earlier filtered file and nothing else; the
// progress moves with the blocks.
TEST_F(FilterTest, StopMidwayKeepsTheEarlierFile)
{
    QByteArray data;
    const quint32 t = Limn(2021, 6, 3);
    for (int i = 0; i < 3000; ++i)
        data += Record(t + 60 * quint32(i), {quint16(i), 0});
    Data(data);
    TVLTestHome::WriteFile(Fdl(), "earlier");
    fFilter.Timer = &fTimer;
    fTimer.OnTimer = [this] { fFilter.ExeHandler(ACTRES_TIMEOUT); };
    fFilter.Start();
    int last = 0;
    while (fFilter.PercentOfAll() < 50 && fTimer.Fire()) {
        EXPECT_GE(fFilter.PercentOfAll(), last);
        last = fFilter.PercentOfAll();
    }
    EXPECT_GT(last, 0);
    EXPECT_LT(last, 100);
    fFilter.Stop();
    EXPECT_FALSE(fTimer.IsActive());
    EXPECT_EQ(TVLTestHome::ReadFile(Fdl()), QByteArray("earlier"));
    ExpectNoWorkFile();
}
