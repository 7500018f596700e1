/*
 * Controls the process state that workbook tests depend on and turns cells from two sources into
 * comparable lines. The temp and locale scopes change environment variables and LC_NUMERIC in
 * their constructors and reset them in their destructors, so nested temp scopes have to end in
 * reverse order. The dumps of a sheet read back and of CSV text pass their values through the same
 * number spelling, which lets a test compare the two lists directly.
 */
#include "XlsFixture.h"

#include <QDirIterator>
#include <QProcess>
#include <QStandardPaths>
#include <clocale>
#include <cstdlib>
#include <malloc.h>

#include "VLWorkbook.h"

#if defined(__SANITIZE_ADDRESS__)
// The address sanitizer's own count (its allocator is not the C library's).
extern "C" size_t __sanitizer_get_current_allocated_bytes();
#endif

TXlsTempScope::TXlsTempScope(bool AUsable)
{
    // qgetenv gives empty bytes for an empty and for a missing variable, so this flag decides
    // whether the destructor sets TMPDIR again or removes it.
    fHad = qEnvironmentVariableIsSet("TMPDIR");
    fFormer = qgetenv("TMPDIR");
    QString path = fDir.path();
    if (!AUsable) {
        path = fDir.filePath(QStringLiteral("datei"));
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly))
            qFatal("cannot write %s", qPrintable(path));
    }
    qputenv("TMPDIR", QFile::encodeName(path));
}

TXlsTempScope::~TXlsTempScope()
{
    if (fHad)
        qputenv("TMPDIR", fFormer);
    else
        qunsetenv("TMPDIR");
}

QStringList TXlsTempScope::Entries() const
{
    QStringList list;
    const QString unusable = QStringLiteral("datei");
    QDirIterator it(fDir.path(), QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext())
        list << QDir(fDir.path()).relativeFilePath(it.next());
    // Drops the constructor's placeholder file; paths are relative, so only an entry of that name
    // directly in the folder matches.
    list.removeAll(unusable);
    list.sort();
    return list;
}

namespace {

bool commaNow()
{
    const lconv* l = std::localeconv();
    return l && l->decimal_point && QByteArray(l->decimal_point) == ",";
}

}  // namespace

TXlsCommaLocale::TXlsCommaLocale()
{
    // A locale may load and still have another decimal point, so commaNow has the last word.
    for (const char* name : {"de_DE.UTF-8", "de_DE.utf8", "de_DE"})
        if (std::setlocale(LC_NUMERIC, name) && commaNow()) {
            fActive = true;
            return;
        }
    const QString localedef = QStandardPaths::findExecutable(QStringLiteral("localedef"));
    if (localedef.isEmpty() || !fDir.isValid())
        return;
    QProcess p;
    // A target path with a slash makes localedef write a folder there instead of adding to the
    // system's archive.
    p.start(localedef, {QStringLiteral("-i"), QStringLiteral("de_DE"), QStringLiteral("-f"), QStringLiteral("UTF-8"),
                        fDir.filePath(QStringLiteral("de_DE.UTF-8"))});
    if (!p.waitForFinished(60000))
        return;
    // The C library searches LOCPATH when setlocale runs, so it has to be set first.
    qputenv("LOCPATH", QFile::encodeName(fDir.path()));
    fLocPath = true;
    fActive = std::setlocale(LC_NUMERIC, "de_DE.UTF-8") && commaNow();
}

TXlsCommaLocale::~TXlsCommaLocale()
{
    std::setlocale(LC_NUMERIC, "C");
    if (fLocPath)
        qunsetenv("LOCPATH");
}

size_t XlsHeapBytes()
{
#if defined(__SANITIZE_ADDRESS__)
    return __sanitizer_get_current_allocated_bytes();
#else
    return mallinfo2().uordblks;
#endif
}

std::string XlsLines(const QStringList& ALines)
{
    return ALines.join(u'\n').toStdString() + '\n';
}

namespace {

// A number in one spelling, any other text as it is.
QString normal(const QString& value)
{
    bool ok = false;
    // Fifteen digits level out spelling and rounding: "1.50" becomes "1.5", "0.30000000000000004"
    // becomes "0.3". Text that reads as a number changes too, "007" to "7".
    const double v = value.toDouble(&ok);
    return ok ? QString::number(v, 'g', 15) : value;
}

// The fields of one CSV line: separated by commas, a field in quotes may hold commas
// and doubled quotes.
QStringList csvFields(const QString& line)
{
    QStringList fields;
    QString field;
    bool quoted = false;
    for (qsizetype i = 0; i < line.size(); ++i) {
        const QChar c = line[i];
        if (quoted) {
            // A doubled quote has to be tested before a closing one: "a,""b""",c gives the fields
            // a,"b" and c.
            if (c == u'"' && i + 1 < line.size() && line[i + 1] == u'"') {
                field += c;
                ++i;
            } else if (c == u'"') {
                quoted = false;
            } else {
                field += c;
            }
        } else if (c == u'"') {
            quoted = true;
        } else if (c == u',') {
            fields << field;
            field.clear();
        } else {
            field += c;
        }
    }
    // No comma follows the last field, so an empty line gives one empty field.
    fields << field;
    return fields;
}

}  // namespace

QStringList XlsDumpCells(const TVLXlsxSheet& ASheet)
{
    QStringList cells;
    // CSV shows nothing for blank cells that are only formatted, so they are left out here too.
    for (const TVLXlsxCell& c : ASheet.Cells)
        if (c.Type != '-' && !c.Value.isEmpty())
            cells << c.Ref + u' ' + normal(c.Value);
    return cells;
}

QStringList XlsCsvCells(const QString& ACsv)
{
    QStringList cells;
    const QStringList lines = QString(ACsv).remove(u'\r').split(u'\n');
    for (int row = 0; row < lines.size(); ++row) {
        const QStringList fields = csvFields(lines[row]);
        for (int col = 0; col < fields.size(); ++col)
            if (!fields[col].isEmpty())
                cells << GetExcelColumn(col) + QString::number(row + 1) + u' ' + normal(fields[col]);
    }
    return cells;
}
