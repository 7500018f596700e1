// The workbook of a spreadsheet export, written as an .xlsx file: a few named sheets,
// text and number cells addressed by row and column, bold ranges, and the save that
// puts the finished file in its place only when it is complete. Rows are streamed to
// disk as the export advances, so a recording of a million records needs no more memory
// than one of a hundred; what arrives out of row order (head rows written column by
// column, a bold range set before its cells) waits in a small buffer until its rows are
// complete. The spreadsheet exports and the batch conversion fill one workbook per
// recording through it; no spreadsheet program is involved.
#pragma once

#include <QString>
#include <functional>
#include <memory>
#include <string_view>

class TVLWorkbook {
public:
    // What a sheet holds at most.
    static constexpr int MAX_ROWS = 1048576;
    static constexpr int MAX_COLS = 16384;

    TVLWorkbook();
    ~TVLWorkbook();  // what is not saved is discarded
    TVLWorkbook(const TVLWorkbook&) = delete;
    TVLWorkbook& operator=(const TVLWorkbook&) = delete;

    // A new, empty workbook of ASheets sheets (1 to 16) named "Tabelle1", "Tabelle2", ...;
    // one held before is discarded. Its work files lie in a folder of its own below the
    // system's temporary folder. False (ErrorText) when they cannot be made.
    bool Create(int ASheets = 2);
    bool IsOpen() const;
    int SheetCount() const;
    // Renames a sheet (from 1) while nothing is written into the workbook yet. A name
    // has 1 to 31 characters, none of []:*?/\ and no apostrophe at either end, and no
    // other sheet has it (in any case).
    bool SetSheetName(int ASheet, const QString& AName);
    QString SheetName(int ASheet) const;
    // The sheet of that name (from 1); 0 when there is none.
    int SheetIndex(const QString& AName) const;

    // Marks a range ("A1:B1", or one cell "A9") of at most 4096 cells bold: every cell
    // written into it, and a blank bold cell where nothing is written. Its rows must not
    // be on disk yet.
    bool SetBold(int ASheet, const QString& ARange);
    // Cells by row and column from 1. A text stays a text whatever it looks like (a
    // leading "=" makes no formula); at most 32767 characters; the empty text leaves the
    // cell empty. A number must be finite:
    // NaN and infinity are refused, never written. A row that is on disk already cannot
    // be written again (rows go to disk in order, a few thousand cells behind the
    // newest row).
    bool SetText(int ASheet, int ARow, int ACol, const QString& AText);
    // The same for 8-bit text as the device files hold it (Windows-1252).
    bool SetText1252(int ASheet, int ARow, int ACol, std::string_view AText);
    bool SetNumber(int ASheet, int ARow, int ACol, double AValue);

    // Writes the workbook and puts it in the place of APath (a former file is replaced
    // only once the new one is complete on disk); the workbook is closed afterwards,
    // saved or not, and its work files are gone. False (ErrorText) on any failure, the
    // former file then stays as it was.
    bool SaveAs(const QString& APath);
    // Closes the workbook without saving; its work files are removed.
    void Discard();

    // Why the last operation failed (German), empty after a success.
    const QString& ErrorText() const { return fError; }

    // Rows a sheet takes; tests lower it to reach the limit with few records.
    void SetMaxRows(int ARows);
    int MaxRows() const { return fMaxRows; }

private:
    struct TBook;
    struct TSheet;
    bool fail(const QString& AText);
    TSheet* sheet(int ASheet);
    bool cell(int ASheet, int ARow, int ACol);
    bool materialise();
    bool flushBelow(TSheet& ASheet, int ARow);
    bool writeOut(const QString& ATempFile, const QString& APath);

    std::unique_ptr<TBook> fBook;
    QString fError;
    int fMaxRows = MAX_ROWS;
};

// The spreadsheet's column letters of a column index from 0: A to Z, then AA to AZ,
// BA, ... ZZ, then AAA; the empty text for a negative index.
QString GetExcelColumn(int AIndex);

// Opens a saved workbook with the desktop's default application for its type; false
// when none could be started.
bool VLShowWorkbook(const QString& APath);
// What VLShowWorkbook does, for tests (the path in, whether it was opened).
using TVLWorkbookOpener = std::function<bool(const QString& APath)>;
// Installs an opener for the lifetime of the scope and puts the former one back.
class TVLWorkbookOpenerScope {
public:
    explicit TVLWorkbookOpenerScope(TVLWorkbookOpener AOpener);
    ~TVLWorkbookOpenerScope();
    TVLWorkbookOpenerScope(const TVLWorkbookOpenerScope&) = delete;
    TVLWorkbookOpenerScope& operator=(const TVLWorkbookOpenerScope&) = delete;

private:
    TVLWorkbookOpener fFormer;
};
