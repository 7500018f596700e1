// Measurement tables: sums, the JSON file both ways, what a table file may not hold,
// and the exact record a logger gets.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include "VLCtrl.h"
#include "VLTestSupport.h"
#include "VLTrace.h"

namespace {

// The two steps take 10 * 60 = 600 and 5 * 3600 = 18000, which the sums in the tests are based on.
// The long name holds an umlaut to exercise the text conversions.
TVLCtrlTable PumpTable()
{
    TVLCtrlTable t;
    t.sName = QStringLiteral("Pumpversuch");
    t.sNameLong = QStringLiteral("Test \u00fc");
    t.AddItem({10, 60});
    t.AddItem({5, 3600});
    return t;
}

class VLCtrlFiles : public ::testing::Test {
protected:
    // Stores the bytes unchanged, so that tests can produce damaged files. The file is closed on
    // return, so a following read sees all of it.
    QString Write(const QString& name, const QByteArray& bytes)
    {
        const QString path = dir.filePath(name);
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        return path;
    }
    // A file that cannot be opened gives an empty array, which makes the content checks fail
    // instead of ending the test here.
    QByteArray Read(const QString& path)
    {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    QTemporaryDir dir;
};

}  // namespace

TEST(VLCtrlTable, SumsAndIndexes)
{
    TVLCtrlTable t = PumpTable();
    EXPECT_EQ(t.GetNumOfItems(), 2);
    EXPECT_EQ(t.GetItemTime(1), 18000u);
    EXPECT_EQ(t.GetItemTime(2), 0u);
    EXPECT_EQ(t.GetItemTime(-1), 0u);
    // The argument is a number of items, not an index: 0 gives nothing, 1 the first step and 2
    // both. Larger numbers stop at the last item.
    EXPECT_EQ(t.GetTimeSum(0), 0u);
    EXPECT_EQ(t.GetTimeSum(1), 600u);
    EXPECT_EQ(t.GetTimeSum(2), 18600u);
    EXPECT_EQ(t.GetTimeSum(99), 18600u);
    EXPECT_EQ(t.GetCountSum(2), 15u);
    TVLCtrlTableItem item;
    EXPECT_FALSE(t.GetItem(2, item));
    EXPECT_TRUE(t.GetItem(1, item));
    EXPECT_EQ(item, (TVLCtrlTableItem{5, 3600}));
    // Positions outside the table are ignored. With two items, inserting at 3 would leave a gap.
    t.DeleteItem(5);
    t.DeleteItem(-1);
    t.InsertItem(3, {1, 1});
    EXPECT_EQ(t.GetNumOfItems(), 2);
    t.InsertItem(0, {1, 1});
    EXPECT_EQ(t.Items.first(), (TVLCtrlTableItem{1, 1}));
    // A long step does not wrap at 32 bits.
    t.AddItem({43200, 1209600});
    // The product is 52254720000, far above the 32-bit limit of 4294967295, so it has to be
    // computed in 64 bits.
    EXPECT_EQ(t.GetItemTime(3), 43200ull * 1209600ull);
    // Clear empties the name but keeps the items; two original, one inserted and one added make
    // four.
    t.Clear();
    EXPECT_TRUE(t.sName.isEmpty());
    EXPECT_EQ(t.GetNumOfItems(), 4);
}

TEST_F(VLCtrlFiles, WriteAndReadKeepNamesAndItems)
{
    TVLCtrlTable t = PumpTable();
    t.ui8Options = CTRL_OPTIONS_REPEAT;
    const QString path = dir.filePath(QStringLiteral("a") + CTRL_TAB_EXTX);
    ASSERT_TRUE(t.WriteToJSONFile(path));
    const QByteArray bytes = Read(path);
    for (char c : bytes)
        ASSERT_LT(static_cast<unsigned char>(c), 127);  // escaped, pure ASCII
    EXPECT_TRUE(bytes.contains("Test \\u00fc"));
    const QJsonObject root = QJsonDocument::fromJson(bytes).object();
    EXPECT_TRUE(root.value("MAP").isArray());
    EXPECT_EQ(root.value("MAP").toArray().at(1).toObject().value("ui32Delta").toInteger(), 3600);

    TVLCtrlTable back;
    // A stale file name is set to show that reading from a file resets it.
    back.sFileName = "x";
    ASSERT_TRUE(back.ReadFromJSONFile(path));
    EXPECT_EQ(back.sName, t.sName);
    EXPECT_EQ(back.sNameLong, t.sNameLong);
    EXPECT_EQ(back.Items, t.Items);
    // The repeat option set on the source table does not come back through the file.
    EXPECT_EQ(back.ui8Options, 0);
    EXPECT_TRUE(back.sFileName.isEmpty());
}

// Each row: the text of the "MAP" member, whether the table is taken, and its items.
TEST_F(VLCtrlFiles, MapContents)
{
    // Entries that are no objects, like the 7, are skipped, a missing number counts as 0, and
    // digits in a string are accepted. 4294967295 is the largest count taken; one more, a negative
    // number or a fraction refuses the whole table.
    const struct {
        const char* map;
        bool ok;
        QList<TVLCtrlTableItem> items;
    } rows[] = {
        {R"([{"ui32Count":10,"ui32Delta":60}, 7, {"ui32Count":5,"ui32Delta":3600}])", true, {{10, 60}, {5, 3600}}},
        {R"([])", true, {}},
        {R"([{"ui32Count":3}])", true, {{3, 0}}},
        {R"([{"ui32Count":"12","ui32Delta":" 30"}])", true, {{12, 30}}},
        {R"([{"ui32Count":4294967295,"ui32Delta":0}])", true, {{4294967295u, 0}}},
        {R"([{"ui32Count":-1,"ui32Delta":60}])", false, {}},
        {R"([{"ui32Count":4294967296,"ui32Delta":60}])", false, {}},
        {R"([{"ui32Count":10,"ui32Delta":1e30}])", false, {}},
        {R"([{"ui32Count":1.5,"ui32Delta":60}])", false, {}},
        {R"([{"ui32Count":true,"ui32Delta":60}])", false, {}},
        {R"([{"ui32Count":"x","ui32Delta":60}])", false, {}},
        {R"(5)", false, {}},
        {R"({"ui32Count":1})", false, {}},
    };
    TVLTrace trace;
    trace.Directory = dir.path();
    trace.TraceLevel = 1;
    for (const auto& row : rows) {
        SCOPED_TRACE(row.map);
        const QString path = Write("t.vlxtab.json", QByteArray("{\"sName\":\"N\",\"MAP\":") + row.map + "}");
        TVLCtrlTable t;
        t.Trace = &trace;
        // An item is present before reading, so the comparison shows that old items go even when
        // the file is refused.
        t.AddItem({9, 9});
        // The trace is shared by all rows, so each row looks at the lines added since this point.
        const uint32_t lines = trace.LineCount();
        EXPECT_EQ(t.ReadFromJSONFile(path), row.ok);
        EXPECT_EQ(t.Items, row.items);
        // A refused count or interval leaves a trace line; a missing MAP array does not.
        const bool refusedValue = !row.ok && QByteArray(row.map).startsWith("[");
        EXPECT_EQ(trace.LineCount() - lines, refusedValue ? 1u : 0u);
    }
    EXPECT_TRUE(Read(trace.GetFullPath()).contains("Measurement table [N] refused: MAP[0].ui32Count = -1 is no 32-bit count"));
}

TEST_F(VLCtrlFiles, FilesThatAreNoTable)
{
    TVLCtrlTable t;
    t.sName = "bleibt";
    EXPECT_FALSE(t.ReadFromJSONFile(dir.filePath("missing.vlxtab.json")));
    EXPECT_FALSE(t.ReadFromJSONFile(Write("a.json", "{\"sNameLong\":\"L\"}")));  // no MAP
    EXPECT_EQ(t.sName, "bleibt");                                                 // a missing key leaves it
    EXPECT_EQ(t.sNameLong, "L");
    // These are a truncated object, an array at the top level, and a file one byte above the size
    // limit.
    EXPECT_FALSE(t.ReadFromJSONFile(Write("b.json", "{\"MAP\":[")));
    EXPECT_FALSE(t.ReadFromJSONFile(Write("c.json", "[1,2]")));
    EXPECT_FALSE(t.ReadFromJSONFile(Write("d.json", QByteArray(CTRL_TAB_MAX_FILE_SIZE + 1, ' '))));
    // A byte-order mark, and a file an editor saved in the code page, still read.
    EXPECT_TRUE(t.ReadFromJSONFile(Write("e.json", "\xEF\xBB\xBF{\"sName\":\"B\",\"MAP\":[]}")));
    EXPECT_EQ(t.sName, "B");
    // A lone FC byte is not valid UTF-8, so the reader has to fall back to the code page, where it
    // is the u umlaut.
    EXPECT_TRUE(t.ReadFromJSONFile(Write("f.json", "{\"sName\":\"M\xFCller\",\"MAP\":[]}")));
    EXPECT_EQ(t.sName, QStringLiteral("M\u00fcller"));
}

TEST(VLCtrlTable, ConvertToTableQDLGivesTheExactRecord)
{
    TVLCtrlTable t = PumpTable();
    t.ui8Options = CTRL_OPTIONS_REPEAT;
    TCtrlTab tab;
    ASSERT_TRUE(t.ConvertToTableQDL(tab));
    // The record has a length byte and 16 characters for the name, then from 17 a length byte and
    // 48 characters for the long name. Offset 66 holds a 1 and offset 70 the item count. Items
    // follow from 74 as pairs of 32-bit count and interval, low byte first, so 3600 is 10 0E 00
    // 00. Sixteen pairs of 8 bytes end at 202.
    QByteArray expected(TCtrlTab::Size, '\0');
    expected[0] = 11;
    expected.replace(1, 11, "Pumpversuch");
    expected[17] = 6;
    expected.replace(18, 6, "Test \xFC");
    expected.replace(66, 24, VLTest_FromHex("01000000 02000000 0A000000 3C000000 05000000 100E0000"));
    ASSERT_EQ(expected.size(), 202);
    EXPECT_EQ(VLTest_Hex(tab.ToBytes()), VLTest_Hex(expected));

    TCtrlTab back;
    EXPECT_TRUE(TCtrlTab::FromBytes(expected, back));
    EXPECT_EQ(back.GetName(), "Pumpversuch");
    EXPECT_EQ(back.GetNameLong(), "Test \xFC");
    EXPECT_EQ(back.Item[1], (TVLCtrlTableItem{5, 3600}));

    // A name of 20 characters keeps its first 16.
    t.sName = QStringLiteral("ABCDEFGHIJKLMNOPQRST");
    t.sNameLong = QString(60, QLatin1Char('L'));
    ASSERT_TRUE(t.ConvertToTableQDL(tab));
    EXPECT_EQ(tab.Name[0], 16);
    EXPECT_EQ(tab.GetName(), "ABCDEFGHIJKLMNOP");
    EXPECT_EQ(tab.NameLong[0], 48);

    // No more than 16 items are ever converted.
    for (int i = 0; i < 20; ++i)
        t.AddItem({quint32(i), 1});
    // The table now has 22 items. The result is false, yet the record is filled with the first 16,
    // so a caller must look at the result.
    EXPECT_FALSE(t.ConvertToTableQDL(tab));
    EXPECT_EQ(tab.NumOfItem, 16);
    EXPECT_EQ(tab.ToBytes().size(), 202);

    // A record from a logger with an impossible count is flagged.
    QByteArray bad = expected;
    // The item count at offset 70 is first all ones, then 0x11 = 17, one more than the record has
    // room for.
    bad.replace(70, 4, VLTest_FromHex("FFFFFFFF"));
    EXPECT_FALSE(TCtrlTab::FromBytes(bad, back));
    bad.replace(70, 4, VLTest_FromHex("11000000"));
    EXPECT_FALSE(TCtrlTab::FromBytes(bad, back));
    // A length byte of 200 exceeds the 16-character field, so GetName has to limit it instead of
    // reading past the name.
    bad[0] = char(200);
    TCtrlTab::FromBytes(bad, back);
    EXPECT_EQ(back.GetName().size(), 16);
    EXPECT_FALSE(TCtrlTab::FromBytes(expected.left(201), back));
}

TEST_F(VLCtrlFiles, ReadFromDirectory)
{
    TVLCtrlTableList list;
    list.ReadFromDirectory(dir.path() + "/");
    EXPECT_EQ(list.Count(), 0);

    TVLCtrlTable t = PumpTable();
    ASSERT_TRUE(t.WriteToJSONFile(dir.filePath("b.vlxtab.json")));
    t.sName = "Zweite";
    ASSERT_TRUE(t.WriteToJSONFile(dir.filePath("A.VLXTAB.JSON")));
    // None of the next three may be listed: broken JSON, a valid table without the table suffix,
    // and a folder whose name has the suffix.
    Write("c.vlxtab.json", "kein json");
    Write("d.json", "{\"MAP\":[]}");
    QDir(dir.path()).mkdir("e.vlxtab.json");
    list.ReadFromDirectory(dir.path() + "/");
    ASSERT_EQ(list.Count(), 2);
    EXPECT_EQ(list.At(0)->sFileName, "A.VLXTAB.JSON");
    EXPECT_EQ(list.At(0)->sName, "Zweite");
    EXPECT_EQ(list.At(1)->sFileName, "b.vlxtab.json");
    // Reading appends to the list, so 2 + 2 tables are expected. The folder is also accepted
    // without its closing slash.
    list.ReadFromDirectory(dir.path());  // not cleared first
    EXPECT_EQ(list.Count(), 4);
    list.Clear();
    EXPECT_EQ(list.Count(), 0);
}

TEST_F(VLCtrlFiles, RandomAndTruncatedInputNeverCrash)
{
    TVLCtrlTable t = PumpTable();
    const QString good = dir.filePath("g.vlxtab.json");
    ASSERT_TRUE(t.WriteToJSONFile(good));
    const QByteArray bytes = Read(good);
    // The fixed seed repeats the same inputs on each run, so a failing round can be reproduced.
    QRandomGenerator rng(5);
    const char alphabet[] = "{}[]\":,-0123456789e.\\u ";
    for (int round = 0; round < 300; ++round) {
        // The bound is the size plus one, which allows anything from an empty file to the full
        // text. Some bytes are then replaced by characters that matter in JSON.
        QByteArray b = bytes.left(rng.bounded(int(bytes.size()) + 1));
        for (int k = 0; k < 4 && !b.isEmpty(); ++k)
            b[rng.bounded(int(b.size()))] = alphabet[rng.bounded(int(sizeof alphabet - 1))];
        TVLCtrlTable r;
        // Damaged text that still reads as a table must also survive conversion and summing.
        if (r.ReadFromJSONFile(Write("r.vlxtab.json", b))) {
            TCtrlTab tab;
            r.ConvertToTableQDL(tab);
            (void)r.GetTimeSum(r.GetNumOfItems());
        }
    }
}
