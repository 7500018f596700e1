/*
 * Collects cells in memory per sheet, streams them to libxlsxwriter in row order and copies the
 * finished file to its destination. A text or number passes cell(), joins the sheet's buffer and,
 * once 4096 cells wait, triggers flushBelow, which writes the rows before the current one and
 * closes them to further writes. The library's sheets are made only at the first flush or at the
 * save, so names can change until the first write. SaveAs flushes the rest, closes the library's
 * book, copies it out and discards everything, whatever the result.
 */
#include "VLWorkbook.h"

#include <QDesktopServices>
#include <QDir>
#include <QTemporaryDir>
#include <QUrl>
#include <algorithm>
#include <array>
#include <clocale>
#include <cmath>
#include <locale.h>
#include <vector>
#include <xlsxwriter.h>

#include "VLCodePage.h"
#include "VLFileIO.h"

namespace {

constexpr int MAX_SHEETS = 16;
constexpr int MAX_TEXT = 32767;
// SetBold buffers one blank for every cell of its range without flushing, so a range has to stay
// small.
constexpr qint64 MAX_BOLD_CELLS = 4096;
// Cells a sheet keeps before the rows below the newest one go to disk.
constexpr size_t FLUSH_CELLS = 4096;
constexpr qint64 COPY_BLOCK = 1 << 20;

// kBlank comes only from SetBold; a text or number for the same cell wins over it in flushBelow.
enum TKind : quint8 { kBlank, kText, kNumber };

// The text is found by offset and not by pointer, because the store moves in memory as it grows.
struct TCell {
    qint32 Row;
    qint32 Col;
    TKind Kind;
    quint32 TextAt;  // offset of the NUL-terminated UTF-8 text in the sheet's text store
    double Number;
};

// Two writes to one cell count as equal here, so the stable sort keeps them in the order they were
// made; flushBelow relies on that to find the last one.
bool before(const TCell& a, const TCell& b)
{
    return a.Row != b.Row ? a.Row < b.Row : a.Col < b.Col;
}

struct TRange {
    int Row1, Col1, Row2, Col2;
    bool Holds(int row, int col) const { return row >= Row1 && row <= Row2 && col >= Col1 && col <= Col2; }
};

// libxlsxwriter formats numbers with the C library under the thread's locale: a program
// whose numeric locale has a decimal comma would write "1,5", which no spreadsheet reads
// as a number. Every call into the library runs under the C locale of this thread only.
class TCNumeric {
public:
    TCNumeric()
    {
        static const locale_t c = newlocale(LC_ALL_MASK, "C", locale_t(nullptr));
        // For a thread without a locale of its own uselocale returns LC_GLOBAL_LOCALE, which is
        // not null and can be put back like any other. Null means that nothing was switched.
        // Objects may nest, as each restores what it found.
        fFormer = c ? uselocale(c) : locale_t(nullptr);
    }
    ~TCNumeric()
    {
        if (fFormer)
            uselocale(fFormer);
    }
    TCNumeric(const TCNumeric&) = delete;
    TCNumeric& operator=(const TCNumeric&) = delete;

private:
    locale_t fFormer;
};

// The lead byte tells the length and every further byte carries six bits: U+00FC becomes C3 BC,
// U+20AC becomes E2 82 AC, U+1F600 becomes F0 9F 98 80.
void appendUtf8(std::string& out, char32_t u)
{
    if (u < 0x80) {
        out.push_back(char(u));
    } else if (u < 0x800) {
        out.push_back(char(0xC0 | (u >> 6)));
        out.push_back(char(0x80 | (u & 0x3F)));
    } else if (u < 0x10000) {
        out.push_back(char(0xE0 | (u >> 12)));
        out.push_back(char(0x80 | ((u >> 6) & 0x3F)));
        out.push_back(char(0x80 | (u & 0x3F)));
    } else {
        out.push_back(char(0xF0 | (u >> 18)));
        out.push_back(char(0x80 | ((u >> 12) & 0x3F)));
        out.push_back(char(0x80 | ((u >> 6) & 0x3F)));
        out.push_back(char(0x80 | (u & 0x3F)));
    }
}

// A surrogate pair gives one code point and uses up two units; a lone half becomes U+FFFD, since
// UTF-8 has no valid form for it.
void appendUtf16(std::string& out, QStringView text)
{
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text[i].unicode();
        if (QChar::isHighSurrogate(c) && i + 1 < text.size() && QChar::isLowSurrogate(text[i + 1].unicode())) {
            appendUtf8(out, QChar::surrogateToUcs4(c, text[i + 1].unicode()));
            ++i;
        } else if (QChar::isSurrogate(c)) {
            appendUtf8(out, 0xFFFD);
        } else {
            appendUtf8(out, c);
        }
    }
}

// The UTF-8 bytes of every Windows-1252 byte.
const std::array<std::string, 256>& utf8Of1252()
{
    // Built once at first use, so that SetText1252 appends ready bytes and converts nothing per
    // call.
    static const std::array<std::string, 256> table = [] {
        std::array<std::string, 256> t;
        for (int b = 0; b < 256; ++b)
            appendUtf8(t[size_t(b)], CP_CharToUnicode(uchar(b)));
        return t;
    }();
    return table;
}

QString lxwText(lxw_error e)
{
    return QString::fromLatin1(lxw_strerror(e));
}

// A cell reference such as "B12": column letters, then the row from 1.
bool parseCell(QStringView ref, int& row, int& col)
{
    qsizetype i = 0;
    // The letters are digits from 1 to 26 in base 26: "B" gives 2, "AA" gives 1 * 26 + 1 = 27.
    // Testing the limit after each letter keeps c from overflowing on a long run of them.
    qint64 c = 0;
    while (i < ref.size() && ref[i].isLetter() && ref[i].unicode() < 128) {
        c = c * 26 + (ref[i].toUpper().unicode() - u'A' + 1);
        if (c > TVLWorkbook::MAX_COLS)
            return false;
        ++i;
    }
    if (i == 0 || i == ref.size())
        return false;
    bool ok = false;
    const qint64 r = ref.mid(i).toLongLong(&ok);
    // toLongLong also accepts a sign, so the digit test is what turns away "B+12". The results are
    // set only after every check has passed.
    if (!ok || r < 1 || r > TVLWorkbook::MAX_ROWS || !ref[i].isDigit())
        return false;
    row = int(r);
    col = int(c);
    return true;
}

TVLWorkbookOpener& opener()
{
    static TVLWorkbookOpener o;
    return o;
}

}  // namespace

// The cells of one sheet that still wait, with their texts. Cells refer into Text by offset, so
// both are cut down together in flushBelow.
struct TVLWorkbook::TSheet {
    QString Name;
    lxw_worksheet* Sheet = nullptr;
    std::vector<TCell> Cells;  // not on disk yet
    std::string Text;
    std::vector<TRange> Bold;
    int FinalRow = 0;  // rows up to this one are on disk
    // Stays true while cells arrive in row and column order, which spares an export that writes
    // row by row the sort.
    bool Sorted = true;
    std::vector<char> Buffer;  // of the library's work file; lives as long as the book
};

struct TVLWorkbook::TBook {
    std::unique_ptr<QTemporaryDir> Dir;
    // The library is handed a pointer to these bytes, so they live as long as the book.
    QByteArray DirPath;
    QString BookPath;
    lxw_workbook* Book = nullptr;
    lxw_format* Bold = nullptr;
    std::vector<TSheet> Sheets;
    bool Materialised = false;
    bool Written = false;

    // The body runs before the members go, so the library's book is freed while its stream buffers
    // and the folder still exist; Dir, declared first, is destroyed last. After SaveAs has closed
    // the book, Book is null and nothing is freed twice.
    ~TBook()
    {
        if (Book) {
            const TCNumeric c;
            lxw_workbook_free(Book);
        }
    }
};

TVLWorkbook::TVLWorkbook() = default;

TVLWorkbook::~TVLWorkbook() = default;

bool TVLWorkbook::fail(const QString& AText)
{
    fError = AText;
    return false;
}

bool TVLWorkbook::Create(int ASheets)
{
    // The former book goes even when a check below fails, so no workbook is open after a failed
    // Create.
    Discard();
    fError.clear();
    if (ASheets < 1 || ASheets > MAX_SHEETS)
        return fail(QStringLiteral("Ungültige Anzahl Tabellenblätter: %1").arg(ASheets));
    // Built aside and moved into fBook only when complete; an early return destroys it together
    // with its folder.
    auto book = std::make_unique<TBook>();
    book->Dir = std::make_unique<QTemporaryDir>(QDir::tempPath() + QStringLiteral("/vlxlsx-XXXXXX"));
    if (!book->Dir->isValid())
        return fail(QStringLiteral("Der Arbeitsordner der Arbeitsmappe kann nicht angelegt werden: ") +
                    book->Dir->errorString());
    book->DirPath = QFile::encodeName(book->Dir->path());
    book->BookPath = book->Dir->filePath(QStringLiteral("book.xlsx"));
    lxw_workbook_options options{};
    options.constant_memory = LXW_TRUE;
    // The rows wait in unnamed files of the work folder, which vanish with the process.
    options.tmpdir = book->DirPath.data();
    options.use_zip64 = LXW_TRUE;
    {
        const TCNumeric c;
        book->Book = workbook_new_opt(QFile::encodeName(book->BookPath).constData(), &options);
        if (book->Book) {
            book->Bold = workbook_add_format(book->Book);
            if (book->Bold)
                format_set_bold(book->Bold);
        }
    }
    if (!book->Book || !book->Bold)
        return fail(QStringLiteral("Die Arbeitsmappe kann nicht angelegt werden."));
    // Sized once and never again, because sheet() hands out pointers into this vector.
    book->Sheets.resize(size_t(ASheets));
    for (int i = 0; i < ASheets; ++i)
        book->Sheets[size_t(i)].Name = QStringLiteral("Tabelle%1").arg(i + 1);
    fBook = std::move(book);
    return true;
}

bool TVLWorkbook::IsOpen() const
{
    return fBook != nullptr;
}

int TVLWorkbook::SheetCount() const
{
    return fBook ? int(fBook->Sheets.size()) : 0;
}

TVLWorkbook::TSheet* TVLWorkbook::sheet(int ASheet)
{
    if (!fBook || ASheet < 1 || ASheet > int(fBook->Sheets.size()))
        return nullptr;
    return &fBook->Sheets[size_t(ASheet - 1)];
}

bool TVLWorkbook::SetSheetName(int ASheet, const QString& AName)
{
    TSheet* s = sheet(ASheet);
    if (!s)
        return fail(QStringLiteral("Kein Tabellenblatt %1.").arg(ASheet));
    if (fBook->Written)
        return fail(QStringLiteral("Ein Tabellenblatt wird nur umbenannt, solange nichts geschrieben ist."));
    static const QString forbidden = QStringLiteral("[]:*?/\\");
    bool valid = !AName.isEmpty() && AName.size() <= 31 && !AName.startsWith(u'\'') && !AName.endsWith(u'\'');
    for (QChar ch : AName)
        valid = valid && !forbidden.contains(ch);
    if (!valid)
        return fail(QStringLiteral("Ungültiger Name eines Tabellenblatts: \"%1\"").arg(AName));
    // The sheet's own name is skipped, so a change of letter case alone is accepted.
    for (int i = 1; i <= SheetCount(); ++i)
        if (i != ASheet && SheetName(i).compare(AName, Qt::CaseInsensitive) == 0)
            return fail(QStringLiteral("Ein Tabellenblatt \"%1\" gibt es schon.").arg(AName));
    s->Name = AName;
    fError.clear();
    return true;
}

QString TVLWorkbook::SheetName(int ASheet) const
{
    // sheet() serves only as the range test and alters nothing, hence the cast; an index out of
    // range gives a null string.
    return const_cast<TVLWorkbook*>(this)->sheet(ASheet) ? fBook->Sheets[size_t(ASheet - 1)].Name : QString();
}

int TVLWorkbook::SheetIndex(const QString& AName) const
{
    for (int i = 1; i <= SheetCount(); ++i)
        if (fBook->Sheets[size_t(i - 1)].Name == AName)
            return i;
    return 0;
}

void TVLWorkbook::SetMaxRows(int ARows)
{
    // The upper bound matters to SaveAs, which writes what lies before row MAX_ROWS + 1 and counts
    // on that being everything.
    fMaxRows = qBound(1, ARows, MAX_ROWS);
}

// The gate of every write: the sheet must exist, the row and column must be in range and the row
// not yet on disk. Passing it sets Written, even for an empty text that stores nothing, and from
// then on SetSheetName refuses.
bool TVLWorkbook::cell(int ASheet, int ARow, int ACol)
{
    TSheet* s = sheet(ASheet);
    if (!s)
        return fail(fBook ? QStringLiteral("Kein Tabellenblatt %1.").arg(ASheet)
                          : QStringLiteral("Keine Arbeitsmappe geöffnet."));
    if (ARow > fMaxRows)
        return fail(QStringLiteral("Das Tabellenblatt \"%1\" fasst höchstens %2 Zeilen.").arg(s->Name).arg(fMaxRows));
    if (ARow < 1 || ACol < 1 || ACol > MAX_COLS)
        return fail(QStringLiteral("Keine Zelle des Tabellenblatts \"%1\": Zeile %2, Spalte %3.")
                        .arg(s->Name)
                        .arg(ARow)
                        .arg(ACol));
    if (ARow <= s->FinalRow)
        return fail(QStringLiteral("Zeile %1 des Tabellenblatts \"%2\" ist schon geschrieben.").arg(ARow).arg(s->Name));
    fBook->Written = true;
    return true;
}

// ---- Cells ----

namespace {

// Comparing with the last cell is enough: the flag falls at the first step back, and only the sort
// in flushBelow raises it again.
void push(std::vector<TCell>& cells, bool& sorted, const TCell& c)
{
    if (!cells.empty() && before(c, cells.back()))
        sorted = false;
    cells.push_back(c);
}

}  // namespace

bool TVLWorkbook::SetText(int ASheet, int ARow, int ACol, const QString& AText)
{
    if (!cell(ASheet, ARow, ACol))
        return false;
    if (AText.size() > MAX_TEXT)
        return fail(QStringLiteral("Ein Text ist länger als %1 Zeichen.").arg(MAX_TEXT));
    // An empty text leaves the cell empty, as in a spreadsheet.
    if (AText.isEmpty())
        return true;
    TSheet& s = *sheet(ASheet);
    const quint32 at = quint32(s.Text.size());
    appendUtf16(s.Text, AText);
    s.Text.push_back('\0');
    push(s.Cells, s.Sorted, {ARow, ACol, kText, at, 0});
    // The current row is held back, as more of its cells may follow. A buffer filled by a single
    // row therefore writes nothing yet and goes on growing.
    return s.Cells.size() < FLUSH_CELLS || flushBelow(s, ARow);
}

bool TVLWorkbook::SetText1252(int ASheet, int ARow, int ACol, std::string_view AText)
{
    if (!cell(ASheet, ARow, ACol))
        return false;
    if (AText.size() > size_t(MAX_TEXT))
        return fail(QStringLiteral("Ein Text ist länger als %1 Zeichen.").arg(MAX_TEXT));
    if (AText.empty())
        return true;
    TSheet& s = *sheet(ASheet);
    const quint32 at = quint32(s.Text.size());
    const auto& utf8 = utf8Of1252();
    // Only bytes from 0x80 need the table, since ASCII is the same in UTF-8.
    for (const char ch : AText) {
        if (uchar(ch) < 0x80)
            s.Text.push_back(ch);
        else
            s.Text += utf8[uchar(ch)];
    }
    s.Text.push_back('\0');
    push(s.Cells, s.Sorted, {ARow, ACol, kText, at, 0});
    return s.Cells.size() < FLUSH_CELLS || flushBelow(s, ARow);
}

bool TVLWorkbook::SetNumber(int ASheet, int ARow, int ACol, double AValue)
{
    if (!cell(ASheet, ARow, ACol))
        return false;
    // A spreadsheet has no cell value for them; written, they would read as 0 or not at all.
    if (!std::isfinite(AValue))
        return fail(QStringLiteral("Kein endlicher Zahlenwert für Zeile %1, Spalte %2.").arg(ARow).arg(ACol));
    TSheet& s = *sheet(ASheet);
    push(s.Cells, s.Sorted, {ARow, ACol, kNumber, 0, AValue});
    return s.Cells.size() < FLUSH_CELLS || flushBelow(s, ARow);
}

bool TVLWorkbook::SetBold(int ASheet, const QString& ARange)
{
    TSheet* s = sheet(ASheet);
    if (!s)
        return fail(QStringLiteral("Kein Tabellenblatt %1.").arg(ASheet));
    const QStringList parts = ARange.split(u':');
    TRange r{};
    // A single cell such as "A9" splits into one part, which then serves as both corners.
    if (parts.size() > 2 || !parseCell(parts.first(), r.Row1, r.Col1) ||
        !parseCell(parts.last(), r.Row2, r.Col2))
        return fail(QStringLiteral("Ungültiger Bereich: \"%1\"").arg(ARange));
    if (r.Row1 > r.Row2)
        std::swap(r.Row1, r.Row2);
    if (r.Col1 > r.Col2)
        std::swap(r.Col1, r.Col2);
    // "A1:B2048" has 2 * 2048 = 4096 cells and passes, "A1:B2049" with 4098 does not. The product
    // is taken in 64 bits because a whole sheet has 2^34 cells.
    if (qint64(r.Row2 - r.Row1 + 1) * (r.Col2 - r.Col1 + 1) > MAX_BOLD_CELLS)
        return fail(QStringLiteral("Der Bereich \"%1\" ist zu groß.").arg(ARange));
    // With the corners in order, only Row2 can break the row limit first and only Row1 can be the
    // first on disk already, so these two cells decide for the whole range.
    if (!cell(ASheet, r.Row2, r.Col2) || !cell(ASheet, r.Row1, r.Col1))
        return false;
    s->Bold.push_back(r);
    for (int row = r.Row1; row <= r.Row2; ++row)
        for (int col = r.Col1; col <= r.Col2; ++col)
            push(s->Cells, s->Sorted, {row, col, kBlank, 0, 0});
    return true;
}

// ---- To disk ----

bool TVLWorkbook::materialise()
{
    if (fBook->Materialised)
        return true;
    // All sheets are made in one pass and in their numbered order, even if only one has cells to
    // write, so the file shows them in that order.
    for (TSheet& s : fBook->Sheets) {
        s.Sheet = workbook_add_worksheet(fBook->Book, s.Name.toUtf8().constData());
        if (!s.Sheet)
            return fail(QStringLiteral("Das Tabellenblatt \"%1\" kann nicht angelegt werden.").arg(s.Name));
        // Rows stream into the sheet's unnamed work file cell by cell: a large buffer
        // spares a system call every few kilobytes.
        if (s.Sheet->optimize_tmpfile) {
            s.Buffer.resize(1 << 20);
            // setvbuf has to come before any other operation on the stream, hence here, before the
            // first cell is written.
            setvbuf(s.Sheet->optimize_tmpfile, s.Buffer.data(), _IOFBF, s.Buffer.size());
        }
    }
    fBook->Materialised = true;
    return true;
}

bool TVLWorkbook::flushBelow(TSheet& ASheet, int ARow)
{
    // Covers the library calls in materialise() as well.
    const TCNumeric c;
    if (!materialise())
        return false;
    std::vector<TCell>& cells = ASheet.Cells;
    // In its constant memory mode the library takes rows only in ascending order, so late arrivals
    // are sorted in first.
    if (!ASheet.Sorted) {
        std::stable_sort(cells.begin(), cells.end(), before);
        ASheet.Sorted = true;
    }
    // With cells in rows 7, 8 and 9 and ARow 9, rows 7 and 8 are written now and row 9 waits.
    const auto end = std::lower_bound(cells.begin(), cells.end(), ARow,
                                      [](const TCell& a, int row) { return a.Row < row; });
    for (auto it = cells.begin(); it != end;) {
        // Of the writes to one cell the last value counts; a bold range alone leaves a blank.
        auto next = it;
        const TCell* pick = &*it;
        while (next != end && next->Row == it->Row && next->Col == it->Col) {
            // A blank never displaces a value: a text in B1 followed by SetBold on "A1:B1" still
            // writes the text, now bold. Two numbers for B1 write the second.
            if (next->Kind != kBlank || pick->Kind == kBlank)
                pick = &*next;
            ++next;
        }
        lxw_format* format = nullptr;
        for (const TRange& r : ASheet.Bold)
            if (r.Holds(pick->Row, pick->Col))
                format = fBook->Bold;
        const lxw_row_t row = lxw_row_t(pick->Row - 1);
        const lxw_col_t col = lxw_col_t(pick->Col - 1);
        lxw_error e = LXW_NO_ERROR;
        switch (pick->Kind) {
        case kText: e = worksheet_write_string(ASheet.Sheet, row, col, ASheet.Text.data() + pick->TextAt, format); break;
        case kNumber: e = worksheet_write_number(ASheet.Sheet, row, col, pick->Number, format); break;
        case kBlank: e = worksheet_write_blank(ASheet.Sheet, row, col, format); break;
        }
        if (e != LXW_NO_ERROR)
            return fail(QStringLiteral("Zeile %1 des Tabellenblatts \"%2\" kann nicht geschrieben werden: %3")
                            .arg(pick->Row)
                            .arg(ASheet.Name, lxwText(e)));
        // Moves only with a written cell, so rows left empty between this one and ARow can still
        // be filled.
        ASheet.FinalRow = pick->Row;
        it = next;
    }
    cells.erase(cells.begin(), end);
    // The texts of the cells still waiting move to the front of a fresh store.
    std::string kept;
    for (TCell& cell : cells) {
        if (cell.Kind != kText)
            continue;
        const char* text = ASheet.Text.data() + cell.TextAt;
        // The offset is rewritten while the old store is still in place, as text points into it
        // until the swap below.
        cell.TextAt = quint32(kept.size());
        kept.append(text);
        kept.push_back('\0');
    }
    ASheet.Text.swap(kept);
    return true;
}

bool TVLWorkbook::SaveAs(const QString& APath)
{
    if (!fBook)
        return fail(QStringLiteral("Keine Arbeitsmappe geöffnet."));
    fError.clear();
    bool ok = materialise();
    // No row reaches MAX_ROWS + 1, so this writes all that still waits.
    for (TSheet& s : fBook->Sheets)
        ok = ok && flushBelow(s, MAX_ROWS + 1);
    if (ok) {
        const TCNumeric c;
        // The .xlsx is put together from the work files only here, after every sheet is flushed;
        // the destination has not been touched so far.
        const lxw_error e = workbook_close(fBook->Book);
        // Closing frees the library's workbook whatever its result.
        fBook->Book = nullptr;
        if (e != LXW_NO_ERROR)
            ok = fail(QStringLiteral("Die Arbeitsmappe kann nicht geschrieben werden: ") + lxwText(e));
    }
    ok = ok && writeOut(fBook->BookPath, APath);
    const QString error = fError;
    Discard();
    fError = error;
    return ok;
}

bool TVLWorkbook::writeOut(const QString& ATempFile, const QString& APath)
{
    // The finished file is copied into a work file beside the destination, which takes
    // the destination's place in one rename: the former file stays until then.
    const QString target = VL_ResolvePath(APath);
    auto failed = [&](int error) {
        return fail(QStringLiteral("Die Datei \"%1\" kann nicht geschrieben werden (Fehler %2).").arg(target).arg(error));
    };
    TVLRawFile from;
    if (!from.Open(ATempFile, TVLRawFile::ReadOnly))
        return failed(from.Error());
    TVLWorkFile work;
    if (!work.Create(target))
        return failed(work.Error());
    std::vector<char> block(static_cast<size_t>(COPY_BLOCK));
    for (qint64 at = 0;;) {
        const qint64 got = from.ReadAt(at, block.data(), COPY_BLOCK);
        if (got < 0)
            return failed(from.Error());
        if (got == 0)
            break;
        // The position advances by what was really read, so a short read does no harm; a read of 0
        // bytes marks the end.
        if (!work.File().WriteAt(at, block.data(), got))
            return failed(work.File().Error());
        at += got;
    }
    // A commit that reports an error after its rename has already put the new file in place, so it
    // counts as saved.
    if (!work.Commit() && !work.Renamed())
        return failed(work.Error());
    return true;
}

void TVLWorkbook::Discard()
{
    // The library's own work files are unnamed; the folder goes with the book.
    fBook.reset();
}

// ---- Column letters and showing ----

QString GetExcelColumn(int AIndex)
{
    QString letters;
    // There is no digit zero in this numbering, hence the n - 1 in both steps. Index 27 starts
    // with n = 28: 27 % 26 = 1 gives B, then n = 27 / 26 = 1 gives A, so "AB". The 64-bit n lets
    // the largest int take its + 1.
    for (qint64 n = qint64(AIndex) + 1; n > 0 && AIndex >= 0; n = (n - 1) / 26)
        letters.prepend(QChar(u'A' + char16_t((n - 1) % 26)));
    return letters;
}

bool VLShowWorkbook(const QString& APath)
{
    // An empty function tests false, and then the desktop opens the file.
    if (const TVLWorkbookOpener& o = opener())
        return o(APath);
    return QDesktopServices::openUrl(QUrl::fromLocalFile(APath));
}

// Scopes have to end in the reverse order of their making, or an older opener would replace a
// newer one. An empty AOpener brings back the desktop for the time of the scope.
TVLWorkbookOpenerScope::TVLWorkbookOpenerScope(TVLWorkbookOpener AOpener) : fFormer(std::move(opener()))
{
    opener() = std::move(AOpener);
}

TVLWorkbookOpenerScope::~TVLWorkbookOpenerScope()
{
    opener() = std::move(fFormer);
}
