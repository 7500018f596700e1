#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <cmath>
#include <cstdio>
#include <limits>

#include "VLFileIO.h"
#include "VLTestHome.h"
#include "VLTestPrint.h"
#include "VLTestXlsx.h"
#include "VLWorkbook.h"
#include "XlsFixture.h"

namespace {

struct TColumnRow {
    int Index;
    const char* Letters;
};

class VLWorkbookColumns : public ::testing::TestWithParam<TColumnRow> {};

// A two-sheet workbook of the export's shape, saved into a fresh folder.
struct TBook {
    TVLTestHome home;
    TXlsTempScope temp;
    TVLWorkbook wb;
    QString dir = home.Root() + QStringLiteral("/out/");
    QString path = dir + QStringLiteral("book.xlsx");

    TBook()
    {
        QDir().mkpath(dir);
        EXPECT_TRUE(wb.Create(2));
        EXPECT_TRUE(wb.SetSheetName(1, QStringLiteral("Info")));
        EXPECT_TRUE(wb.SetSheetName(2, QStringLiteral("Daten")));
    }
    QStringList Folder() const { return QDir(dir).entryList(QDir::Files | QDir::Hidden | QDir::System); }
};

}  // namespace

TEST_P(VLWorkbookColumns, Letters)
{
    EXPECT_EQ(GetExcelColumn(GetParam().Index), QString::fromLatin1(GetParam().Letters));
}

INSTANTIATE_TEST_SUITE_P(Table, VLWorkbookColumns,
                         ::testing::Values(TColumnRow{0, "A"}, TColumnRow{25, "Z"}, TColumnRow{26, "AA"},
                                           TColumnRow{51, "AZ"}, TColumnRow{52, "BA"}, TColumnRow{77, "BZ"},
                                           TColumnRow{78, "CA"}, TColumnRow{79, "CB"}, TColumnRow{129, "DZ"},
                                           TColumnRow{701, "ZZ"}, TColumnRow{702, "AAA"},
                                           TColumnRow{16383, "XFD"}, TColumnRow{-1, ""}));

// Sheets in their order, texts as texts (a formula's spelling too, umlauts from both
// kinds of text, a control character the file escapes), numbers as numbers, bold ranges
// with blanks where nothing is written, and head rows written column by column.
TEST(VLWorkbook, CellsReadBack)
{
    TBook b;
    TVLWorkbook& wb = b.wb;
    ASSERT_EQ(wb.SheetIndex(QStringLiteral("Daten")), 2);
    EXPECT_EQ(wb.SheetIndex(QStringLiteral("daten")), 0);
    ASSERT_TRUE(wb.SetBold(1, QStringLiteral("A1:B1")));
    ASSERT_TRUE(wb.SetText(1, 1, 1, QStringLiteral("Aufzeichnung")));
    ASSERT_TRUE(wb.SetText(1, 3, 1, QStringLiteral("=SUMME(A1:A2)")));
    ASSERT_TRUE(wb.SetText1252(1, 3, 2, "Datens\xE4tze \x80 \x01"));
    ASSERT_TRUE(wb.SetText(1, 4, 2, QStringLiteral("Leitfähigkeit [µS/cm] 🙂")));
    ASSERT_TRUE(wb.SetBold(1, QStringLiteral("A9")));
    for (int col = 1; col <= 3; ++col) {
        ASSERT_TRUE(wb.SetText(2, 1, col, QStringLiteral("K%1").arg(col)));
        ASSERT_TRUE(wb.SetText(2, 2, col, QStringLiteral("[m]")));
    }
    ASSERT_TRUE(wb.SetText(2, 4, 1, QStringLiteral("01.03.21")));
    ASSERT_TRUE(wb.SetNumber(2, 4, 2, 1.25));
    ASSERT_TRUE(wb.SetNumber(2, 4, 3, -0.000123456789012345));
    ASSERT_TRUE(wb.SetNumber(2, 5, 2, 1e20));
    ASSERT_TRUE(wb.SetText(2, 5, 3, QStringLiteral(" -")));
    // The later write of a cell counts.
    ASSERT_TRUE(wb.SetNumber(2, 5, 2, 2.5));
    ASSERT_TRUE(wb.SaveAs(b.path));
    EXPECT_FALSE(wb.IsOpen());
    EXPECT_XLS(VLTest_XlsxDump(b.path), QStringList({
                                           "[Info]",
                                           "A1 s* Aufzeichnung",
                                           "B1 -*",
                                           "A3 s =SUMME(A1:A2)",
                                           "B3 s Datens\u00E4tze \u20AC _x0001_",
                                           "B4 s Leitf\u00E4higkeit [\u00B5S/cm] \U0001F642",
                                           "A9 -*",
                                           "[Daten]",
                                           "A1 s K1",
                                           "B1 s K2",
                                           "C1 s K3",
                                           "A2 s [m]",
                                           "B2 s [m]",
                                           "C2 s [m]",
                                           "A4 s 01.03.21",
                                           "B4 n 1.25",
                                           "C4 n -0.000123456789012345",
                                           "B5 n 2.5",
                                           "C5 s  -",
                                       }));
    EXPECT_EQ(b.Folder(), QStringList{QStringLiteral("book.xlsx")});
    EXPECT_TRUE(b.temp.Entries().isEmpty()) << qPrintable(b.temp.Entries().join(u' '));
}

// A workbook with nothing written still has its sheets, in the German default names
// where none is given.
TEST(VLWorkbook, EmptySheetsKeepTheirNames)
{
    TBook b;
    TVLWorkbook wb;
    ASSERT_TRUE(wb.Create(2));
    ASSERT_TRUE(wb.SetSheetName(1, QStringLiteral("Daten")));
    EXPECT_EQ(wb.SheetName(2), QStringLiteral("Tabelle2"));
    ASSERT_TRUE(wb.SaveAs(b.path));
    EXPECT_XLS(VLTest_XlsxDump(b.path), QStringList({"[Daten]", "[Tabelle2]"}));
}

// What the layer refuses, each with a German reason and nothing written: numbers that
// are no numbers, rows past the sheet, rows already on disk, sheet names a spreadsheet
// cannot hold, a rename once cells exist, ranges that are no ranges.
TEST(VLWorkbook, Refusals)
{
    TBook b;
    TVLWorkbook& wb = b.wb;
    EXPECT_FALSE(wb.SetSheetName(2, QStringLiteral("info")));
    EXPECT_FALSE(wb.SetSheetName(2, QStringLiteral("Da:ten")));
    EXPECT_FALSE(wb.SetSheetName(2, QString(32, u'x')));
    EXPECT_FALSE(wb.SetSheetName(3, QStringLiteral("Mehr")));
    EXPECT_FALSE(wb.SetNumber(2, 1, 1, std::numeric_limits<double>::quiet_NaN()));
    EXPECT_TRUE(wb.ErrorText().startsWith(QStringLiteral("Kein endlicher Zahlenwert"))) << qPrintable(wb.ErrorText());
    EXPECT_FALSE(wb.SetNumber(2, 1, 1, std::numeric_limits<double>::infinity()));
    EXPECT_FALSE(wb.SetNumber(2, 1, 1, -std::numeric_limits<double>::infinity()));
    EXPECT_FALSE(wb.SetText(2, 0, 1, QStringLiteral("x")));
    EXPECT_FALSE(wb.SetText(2, 1, TVLWorkbook::MAX_COLS + 1, QStringLiteral("x")));
    EXPECT_FALSE(wb.SetText(3, 1, 1, QStringLiteral("x")));
    EXPECT_FALSE(wb.SetText(2, 1, 1, QString(32768, u'x')));
    EXPECT_FALSE(wb.SetBold(1, QStringLiteral("A1:B")));
    EXPECT_FALSE(wb.SetBold(1, QStringLiteral("1A")));
    EXPECT_FALSE(wb.SetBold(1, QStringLiteral("A1:Z1000")));
    EXPECT_FALSE(wb.SetText(2, TVLWorkbook::MAX_ROWS + 1, 1, QStringLiteral("x")));
    EXPECT_EQ(wb.ErrorText(), QStringLiteral("Das Tabellenblatt \"Daten\" fasst höchstens 1048576 Zeilen."));
    // Many rows later the first ones are on disk.
    for (int row = 1; row <= 3000; ++row)
        ASSERT_TRUE(wb.SetNumber(2, row, 1, row) && wb.SetNumber(2, row, 2, -row));
    EXPECT_FALSE(wb.SetText(2, 1, 3, QStringLiteral("spät")));
    EXPECT_EQ(wb.ErrorText(), QStringLiteral("Zeile 1 des Tabellenblatts \"Daten\" ist schon geschrieben."));
    EXPECT_FALSE(wb.SetBold(2, QStringLiteral("A2:B2")));
    EXPECT_FALSE(wb.SetSheetName(1, QStringLiteral("Kopf")));
    ASSERT_TRUE(wb.SaveAs(b.path));
    const TVLXlsxBook back = VLTest_ReadXlsx(b.path);
    ASSERT_EQ(back.Sheets.size(), 2u);
    ASSERT_EQ(back.Sheets[1].Cells.size(), 6000u);
    EXPECT_EQ(back.Sheets[1].Cells.back().Ref, QStringLiteral("B3000"));
    EXPECT_EQ(back.Sheets[1].Cells.back().Value, QStringLiteral("-3000"));
    // A lowered limit counts from the same rule.
    TVLWorkbook small;
    ASSERT_TRUE(small.Create(1));
    small.SetMaxRows(5);
    EXPECT_TRUE(small.SetText(1, 5, 1, QStringLiteral("x")));
    EXPECT_FALSE(small.SetText(1, 6, 1, QStringLiteral("x")));
    EXPECT_EQ(small.ErrorText(), QStringLiteral("Das Tabellenblatt \"Tabelle1\" fasst höchstens 5 Zeilen."));
}

// A former file is replaced only by a complete new one: a failing rename or write keeps
// it, and neither the work file beside it nor the workbook's work folder stays behind.
// Discarding leaves nothing either.
TEST(VLWorkbook, FormerFileStaysUntilTheNewOneIsComplete)
{
    for (const TVLFileOp op : {TVLFileOp::Rename, TVLFileOp::Write, TVLFileOp::Sync}) {
        TBook b;
        TVLTestHome::WriteFile(b.path, "former");
        ASSERT_TRUE(b.wb.SetText(2, 1, 1, QStringLiteral("neu")));
        {
            TVLFileFaultScope fault([&](TVLFileOp o, const QString&) { return o == op ? EIO : 0; });
            EXPECT_FALSE(b.wb.SaveAs(b.path));
        }
        EXPECT_TRUE(b.wb.ErrorText().contains(QStringLiteral("kann nicht geschrieben werden"))) << qPrintable(b.wb.ErrorText());
        EXPECT_EQ(TVLTestHome::ReadFile(b.path), QByteArray("former")) << int(op);
        EXPECT_EQ(b.Folder(), QStringList{QStringLiteral("book.xlsx")});
        EXPECT_TRUE(b.temp.Entries().isEmpty()) << qPrintable(b.temp.Entries().join(u' '));
        EXPECT_FALSE(b.wb.IsOpen());
    }
    TBook b;
    TVLTestHome::WriteFile(b.path, "former");
    ASSERT_TRUE(b.wb.SetText(2, 1, 1, QStringLiteral("neu")));
    EXPECT_FALSE(b.temp.Entries().isEmpty());
    b.wb.Discard();
    EXPECT_FALSE(b.wb.IsOpen());
    EXPECT_FALSE(b.wb.SaveAs(b.path));
    EXPECT_EQ(TVLTestHome::ReadFile(b.path), QByteArray("former"));
    EXPECT_TRUE(b.temp.Entries().isEmpty()) << qPrintable(b.temp.Entries().join(u' '));
    // A folder that cannot be written: the save fails with a reason.
    TBook c;
    ASSERT_TRUE(c.wb.SetText(2, 1, 1, QStringLiteral("neu")));
    EXPECT_FALSE(c.wb.SaveAs(c.dir + QStringLiteral("fehlt/book.xlsx")));
    EXPECT_TRUE(c.temp.Entries().isEmpty());
}

// The work folder cannot be made: Create fails with a reason and no workbook is open.
TEST(VLWorkbook, CreateFailsWithoutWorkFolder)
{
    TVLWorkbook wb;
    {
        TXlsTempScope unusable(false);
        EXPECT_FALSE(wb.Create(2));
    }
    EXPECT_FALSE(wb.IsOpen());
    EXPECT_FALSE(wb.ErrorText().isEmpty());
    EXPECT_FALSE(wb.SetText(1, 1, 1, QStringLiteral("x")));
    EXPECT_EQ(wb.ErrorText(), QStringLiteral("Keine Arbeitsmappe geöffnet."));
}

// Under a numeric locale with a decimal comma the file still spells its numbers with a
// point, and the program's locale is as it was afterwards.
TEST(VLWorkbook, DecimalPointUnderACommaLocale)
{
    TBook b;
    TXlsCommaLocale comma;
    if (!comma.Active())
        GTEST_SKIP() << "no locale with a decimal comma";
    char probe[16];
    std::snprintf(probe, sizeof probe, "%.1f", 1.5);
    ASSERT_STREQ(probe, "1,5");
    ASSERT_TRUE(b.wb.SetNumber(2, 1, 1, 1.5));
    ASSERT_TRUE(b.wb.SetNumber(2, 1, 2, -1234.0625));
    ASSERT_TRUE(b.wb.SaveAs(b.path));
    std::snprintf(probe, sizeof probe, "%.1f", 1.5);
    EXPECT_STREQ(probe, "1,5");
    EXPECT_XLS(VLTest_XlsxDump(b.path), QStringList({"[Info]", "[Daten]", "A1 n 1.5", "B1 n -1234.0625"}));
}

// Rows go to disk as they come: the heap a sheet takes stops growing after its first
// few thousand rows (the benchmark writes a million rows the same way).
TEST(VLWorkbook, RowsInBoundedMemory)
{
    TBook b;
    ASSERT_TRUE(b.wb.SetText(2, 1, 1, QStringLiteral("Datum")));
    const qint64 start = qint64(XlsHeapBytes());
    qint64 peakEarly = 0;
    qint64 peak = 0;
    constexpr int ROWS = 300000;
    for (int row = 2; row <= ROWS; ++row) {
        ASSERT_TRUE(b.wb.SetNumber(2, row, 1, row * 0.5));
        if (row % 4096 == 0) {
            peak = std::max(peak, qint64(XlsHeapBytes()));
            if (row <= 20000)
                peakEarly = peak;
        }
    }
    EXPECT_LT(peak - start, qint64(4) << 20);
    EXPECT_LT(peak - peakEarly, qint64(256) << 10) << peak << " " << peakEarly;
    ASSERT_TRUE(b.wb.SaveAs(b.path));
    EXPECT_TRUE(VLTest_ZipMembers(b.path).contains(QStringLiteral("xl/worksheets/sheet2.xml")));
    EXPECT_GT(QFileInfo(b.path).size(), ROWS);
}

// Showing opens the saved file through the installed opener.
TEST(VLWorkbook, ShowOpensTheFile)
{
    TXlsOpened opened;
    EXPECT_TRUE(VLShowWorkbook(QStringLiteral("/srv/export/a.xlsx")));
    EXPECT_EQ(opened.Paths, QStringList{QStringLiteral("/srv/export/a.xlsx")});
}
