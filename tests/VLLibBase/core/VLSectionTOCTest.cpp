/*
 * Fills a section list from event log bytes or by hand and checks which log items become sections,
 * how their values are converted, and what the searches return. Reading goes through a log object
 * bound to the list, and each read starts the list afresh. Searches by time and for the largest
 * and smallest depth are tested on hand-made sections, and random logs run through the same calls
 * at the end.
 */
#include <gtest/gtest.h>

#include <QRandomGenerator>
#include <cmath>
#include <cstring>

#include "VLDecl.h"
#include "VLFileFixture.h"
#include "VLFiles.h"
#include "VLSectionTOC.h"
#include "VLTime.h"
#include "VLValue.h"

using namespace vlfiletest;

namespace {

QByteArray item(quint32 time, quint8 what, quint16 action, qint32 actionTime, quint32 actionParam)
{
    // Fields that are not set stay zero, and the raw bytes of the struct serve as one log item.
    TVLFileLOGItem i{};
    i.Time = time;
    i.What = what;
    i.ActionLong = action;
    i.ActionTime = actionTime;
    i.ActionParam = actionParam;
    return QByteArray(reinterpret_cast<const char*>(&i), sizeof i);
}

class SectionTOC : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The log gets its path before any read; writing the file is left to each test, so a
        // missing log can be tested too.
        log.SetPath(dir.path() + "/LL1A2B03.LOG");
        sections.SetFileLOG(&log);
        sections.Init();
    }
    void read(const QByteArray& bytes)
    {
        writeFile(log.Path(), bytes);
        sections.ReadFromFile(VLX_LOG_SIZE);
    }
    void add(quint32 time, double toc)
    {
        auto s = new TTOCSectionItem;
        s->Time = time;
        s->ParamTOC = toc;
        sections.AddSection(s);
    }
    QTemporaryDir dir;
    TVLFileLOG log;
    TVLTOCSectionList sections;
};

}  // namespace

TEST_F(SectionTOC, SectionsFromTheEventLog)
{
    // Only What 1 with action 67 makes a section. 0x143 has 67 in its low byte, so the action must
    // be compared in full.
    read(item(100, 0, 16, 0, 0) + item(200, 1, 67, 9807, 150) + item(300, 1, 0x143, 9807, 150) +
         item(400, 2, 67, 9807, 150) + item(500, 1, 67, -500, 0x80000000u));
    ASSERT_EQ(sections.Count(), 2);
    EXPECT_EQ(sections.Items(0)->Time, 200u);
    EXPECT_DOUBLE_EQ(sections.Items(0)->ParamTOC, 15000.0);  // 150 cm in 0.1 mm
    EXPECT_DOUBLE_EQ(sections.Items(0)->ParamPUS, VALUE_SensorValToBaseVal(UNIT_ID_PRS_PA, 9807));
    EXPECT_NEAR(sections.Items(0)->ParamPUS, 10002.0, 1.0);  // about 1 m of water
    EXPECT_EQ(sections.Items(1)->Time, 500u);
    EXPECT_EQ(sections.Items(1)->ParamTOC, 0.0);  // no depth given
    EXPECT_LT(sections.Items(1)->ParamPUS, 0.0);  // still converted

    read(item(100, 1, 67, 1, 1));  // every read replaces the content
    EXPECT_EQ(sections.Count(), 1);
}

TEST_F(SectionTOC, MissingEmptyAndPartialLogs)
{
    sections.ReadFromFile(VLX_LOG_SIZE);
    EXPECT_EQ(sections.Count(), 0);
    read(QByteArray());
    EXPECT_EQ(sections.Count(), 0);
    // The second item is cut after 20 bytes and must not count.
    read(item(200, 1, 67, 1, 1) + item(300, 1, 67, 1, 1).left(20));
    EXPECT_EQ(sections.Count(), 1);
    TVLTOCSectionList unbound;
    unbound.Init();
    unbound.ReadFromFile(VLX_LOG_SIZE);
    EXPECT_EQ(unbound.Count(), 0);
    EXPECT_EQ(unbound.FindMax(), nullptr);
    EXPECT_EQ(unbound.FindMin(), nullptr);
    EXPECT_EQ(unbound.FindSection(1), nullptr);
}

TEST_F(SectionTOC, FindSection)
{
    add(100, 1);
    add(200, 2);
    add(300, 3);
    // The last section starting at or before the time is wanted: 199 still belongs to the one from
    // 100. Index -1 stands for no section.
    const std::pair<quint32, int> rows[] = {{99, -1}, {100, 0}, {199, 0},       {200, 1},
                                            {250, 1}, {300, 2}, {0xFFFFFFFF, 2}};
    for (auto [time, index] : rows)
        EXPECT_EQ(sections.FindSection(time), sections.Items(index)) << time;
}

TEST_F(SectionTOC, FindMaxAndMin)
{
    struct Row {
        std::vector<double> tocs;
        int max, min;
    };
    const double nan = std::nan("");
    // The results fit a walk from the last index to the first. In the NaN row 150 leads, NaN
    // replaces it, and then 120 replaces NaN, giving index 0.
    const Row rows[] = {
        {{120, 150, 150}, 2, 0},
        {{150, 120, 120}, 0, 2},
        {{0, 0}, 0, 1},           // none above 0: the first; equal minima: the highest index
        {{3e9, 3e9}, 1, 0},       // none below 2147483647: the first
        {{120, nan, 150}, 0, 0},  // a value that does not compare wins, then every earlier one
        {{-5}, 0, 0},
    };
    for (const Row& r : rows) {
        sections.Clear();
        for (double t : r.tocs)
            add(1, t);
        EXPECT_EQ(sections.FindMax(), sections.Items(r.max)) << r.tocs.size();
        EXPECT_EQ(sections.FindMin(), sections.Items(r.min)) << r.tocs.size();
    }
}

TEST_F(SectionTOC, ListToStrings)
{
    auto s = new TTOCSectionItem;
    s->Time = TIME_GetLimnTime(EncodeDateTime(2021, 3, 4, 5, 6, 7));
    s->ParamTOC = 12345000.0;  // 1234.5 m
    s->ParamPUS = 25000.0;     // 2.5 m
    sections.AddSection(s);
    // The old entry must vanish: this function replaces the content of the list.
    QStringList lines{"old"};
    sections.ListToStrings(lines);
    ASSERT_EQ(lines.size(), 1);
    EXPECT_EQ(lines[0].toStdString(), "04.03.2021, 05:06:07 RWSp=1234,50m P\u00fcS=2,50m");
}

TEST_F(SectionTOC, RandomLogsNeverCrash)
{
    QRandomGenerator rng(9);
    for (int i = 0; i < 200; ++i) {
        QByteArray b(int(rng.bounded(0, 700)), '\0');
        for (char& c : b)
            c = char(rng.bounded(256));
        // Random bytes would hardly ever form a section, so every second round makes the first
        // item one: What 1, then action 67 low byte first.
        if (b.size() > 9 && i % 2) {
            b[6] = 1;
            b[7] = 67;
            b[8] = 0;
        }
        read(b);
        sections.FindMax();
        sections.FindMin();
        QStringList l;
        sections.ListToStrings(l);
    }
}
