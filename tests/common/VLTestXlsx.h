// Spreadsheet files read back for tests: the sheets of an .xlsx file in their order with
// every cell's reference, type, value and boldness (read from the zip members with
// libzip and Qt's XML reader), a line dump of them for golden comparisons, and the
// conversion of a workbook to CSV by LibreOffice, when it is installed, to check that a
// spreadsheet program opens the file and reads the same values.
#pragma once

#include <QMap>
#include <QString>
#include <QStringList>
#include <vector>

struct TVLXlsxCell {
    QString Ref;    // "B12"
    char Type;      // 's' text, 'n' number, 'b' Boolean, 'f' formula, '-' blank
    QString Value;  // a number as the file spells it
    bool Bold;
};

struct TVLXlsxSheet {
    QString Name;
    std::vector<TVLXlsxCell> Cells;  // in file order
};

struct TVLXlsxBook {
    QString Error;  // empty when the file was read whole
    std::vector<TVLXlsxSheet> Sheets;
};

TVLXlsxBook VLTest_ReadXlsx(const QString& path);

// One line a sheet ("[Info]") followed by one a cell: reference, type with "*" when
// bold, and the value ("A1 s* Aufzeichnung", "B4 n 1.23", "B1 -*"). A file that cannot
// be read gives a single line "error: ...".
QStringList VLTest_XlsxDump(const QString& path);

// The names of a zip file's members, for a check that nothing but a workbook is inside.
QStringList VLTest_ZipMembers(const QString& path);

// Whether LibreOffice's soffice is on the search path.
bool VLTest_HasLibreOffice();
// Converts every sheet of the workbook to CSV with LibreOffice (headless, a private
// profile, the C locale, values unformatted): the CSV text by sheet name. Empty, with
// the reason in error, when the conversion failed.
QMap<QString, QString> VLTest_XlsxToCsv(const QString& path, QString* error = nullptr);
