/*
 * Reads .xlsx files back for comparison in tests. The reader opens the zip, takes the workbook and
 * its relationships as required parts and the styles and shared strings as optional ones, and then
 * reads the sheets in workbook order, resolving each cell's style and string index against those
 * tables. The dump turns the result into lines. Listing the zip members and converting with
 * LibreOffice are independent of that reader, so the conversion can serve as a second opinion on
 * the same file.
 */
#include "VLTestXlsx.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QUrl>
#include <QXmlStreamReader>
#include <memory>
#include <zip.h>

namespace {

struct TZipCloser {
    // Discarding closes the archive without writing anything, which suits a read-only use.
    // unique_ptr does not call this for a null handle, so a failed zip_open needs no special care.
    void operator()(zip_t* z) const { zip_discard(z); }
};
using TZip = std::unique_ptr<zip_t, TZipCloser>;

// A member's bytes; false when it is missing or unreadable.
bool member(zip_t* zip, const char* name, QByteArray& out)
{
    zip_stat_t st;
    // The buffer is sized from this entry, so a size that libzip does not know counts as
    // unreadable.
    if (zip_stat(zip, name, 0, &st) != 0 || !(st.valid & ZIP_STAT_SIZE))
        return false;
    zip_file_t* f = zip_fopen(zip, name, 0);
    if (!f)
        return false;
    out.resize(qsizetype(st.size));
    const zip_int64_t got = zip_fread(f, out.data(), st.size);
    zip_fclose(f);
    // A short read, or the -1 of a failed one, gives false, and the contents of out are then not
    // usable.
    return got == zip_int64_t(st.size);
}

// Every element's text below the element the reader stands on (the runs of a string).
QString textBelow(QXmlStreamReader& x)
{
    QString text;
    // Kept as a copy, because the reader's own name changes with each readNext.
    const QString endName = x.name().toString();
    while (!x.atEnd()) {
        x.readNext();
        if (x.isEndElement() && x.name() == endName)
            break;
        // Joins the pieces of formatted text: runs "Pe" and "gel" give "Pegel". Elements with
        // other names, such as run properties, add nothing.
        if (x.isStartElement() && x.name() == u"t")
            text += x.readElementText(QXmlStreamReader::IncludeChildElements);
    }
    return text;
}

// Bold per cell style index (cellXfs entry -> its font's <b/>).
std::vector<bool> boldStyles(const QByteArray& styles)
{
    // Both lists are filled by position, since cells refer to a style by index and a style to its
    // font by index. With fonts {plain, bold} and cellXfs entries of fontId 0, 1, 0 the result is
    // {false, true, false}. The fonts must precede cellXfs in the part, as they do in the format.
    std::vector<bool> fontBold;
    std::vector<bool> xfBold;
    QXmlStreamReader x(styles);
    QString section;
    while (!x.atEnd()) {
        x.readNext();
        if (x.isStartElement()) {
            const QStringView n = x.name();
            // cellStyleXfs is tracked as a section of its own so that its xf entries are not
            // counted; they would shift the indexes that cells use.
            if (n == u"fonts" || n == u"cellXfs" || n == u"cellStyleXfs")
                section = n.toString();
            else if (n == u"font" && section == u"fonts")
                fontBold.push_back(false);
            else if (n == u"b" && section == u"fonts" && !fontBold.empty())
                fontBold.back() = true;
            else if (n == u"xf" && section == u"cellXfs") {
                // A missing fontId reads as 0, the first font; an index outside the list gives not
                // bold.
                const int font = x.attributes().value(QLatin1String("fontId")).toInt();
                xfBold.push_back(font >= 0 && size_t(font) < fontBold.size() && fontBold[size_t(font)]);
            }
        } else if (x.isEndElement() && x.name() == section) {
            // Leaving the section keeps font elements elsewhere, such as those of conditional
            // formats, out of the font list.
            section.clear();
        }
    }
    return xfBold;
}

QStringList sharedStrings(const QByteArray& bytes)
{
    QStringList list;
    QXmlStreamReader x(bytes);
    while (!x.atEnd()) {
        x.readNext();
        // An empty string still adds an entry, so that the positions stay equal to the indexes in
        // the cells.
        if (x.isStartElement() && x.name() == u"si")
            list << textBelow(x);
    }
    return list;
}

void readSheet(const QByteArray& bytes, const std::vector<bool>& bold, const QStringList& shared,
               TVLXlsxSheet& sheet)
{
    QXmlStreamReader x(bytes);
    while (!x.atEnd()) {
        x.readNext();
        if (!x.isStartElement() || x.name() != u"c")
            continue;
        TVLXlsxCell c;
        const QXmlStreamAttributes a = x.attributes();
        c.Ref = a.value(QLatin1String("r")).toString();
        // A cell without a style attribute gets style 0. When the styles part is missing the list
        // is empty and no cell is bold.
        const int style = a.value(QLatin1String("s")).toInt();
        c.Bold = style >= 0 && size_t(style) < bold.size() && bold[size_t(style)];
        const QString t = a.value(QLatin1String("t")).toString();
        // Stays blank unless a formula, inline text or value follows below, so a cell that carries
        // nothing but a style is still recorded.
        c.Type = '-';
        // Consumes the reader up to the end of this cell, so the outer loop goes on with the next
        // one.
        while (!x.atEnd()) {
            x.readNext();
            if (x.isEndElement() && x.name() == u"c")
                break;
            if (!x.isStartElement())
                continue;
            if (x.name() == u"f") {
                // A formula is kept as its text, without its result: the v element that follows it
                // in the cell is skipped by the type check below. For a formula SUM(A1:A3) with
                // the result 6, Value is "SUM(A1:A3)".
                c.Type = 'f';
                c.Value = x.readElementText();
            } else if (x.name() == u"is") {
                c.Type = 's';
                c.Value = textBelow(x);
            } else if (x.name() == u"v" && c.Type != 'f') {
                const QString v = x.readElementText();
                if (t == u"s") {
                    c.Type = 's';
                    // The value is an index into the shared strings: with {"Info", "Pegel"}, a v
                    // of 1 gives "Pegel". An index beyond the list gives an empty text.
                    c.Value = shared.value(v.toInt());
                } else if (t == u"b") {
                    c.Type = 'b';
                    c.Value = v;
                } else if (t == u"str") {
                    // A string result whose formula was not seen before it: the cell counts as a
                    // formula, but Value holds the result.
                    c.Type = 'f';
                    c.Value = v;
                } else {
                    // Takes in whatever other type the cell names, with the text unchanged, so
                    // 1.50 does not turn into 1.5.
                    c.Type = 'n';
                    c.Value = v;
                }
            }
        }
        sheet.Cells.push_back(c);
    }
}

}  // namespace

TVLXlsxBook VLTest_ReadXlsx(const QString& path)
{
    TVLXlsxBook book;
    int error = 0;
    TZip zip(zip_open(QFile::encodeName(path).constData(), ZIP_RDONLY, &error));
    if (!zip) {
        book.Error = QStringLiteral("cannot open the zip file (%1)").arg(error);
        return book;
    }
    QByteArray workbook, rels, styles, strings;
    // Without these two parts no sheet can be located, so reading ends here.
    if (!member(zip.get(), "xl/workbook.xml", workbook) || !member(zip.get(), "xl/_rels/workbook.xml.rels", rels)) {
        book.Error = QStringLiteral("no workbook part");
        return book;
    }
    // The results are ignored on purpose: a workbook may lack either part, and the empty bytes
    // then give no bold styles and no shared strings.
    member(zip.get(), "xl/styles.xml", styles);
    member(zip.get(), "xl/sharedStrings.xml", strings);
    const std::vector<bool> bold = boldStyles(styles);
    const QStringList shared = sharedStrings(strings);

    // The workbook names its sheets by relationship id; this map leads from the id to the part
    // that holds the cells.
    QMap<QString, QString> targets;
    for (QXmlStreamReader x(rels); !x.atEnd();) {
        x.readNext();
        if (x.isStartElement() && x.name() == u"Relationship")
            targets.insert(x.attributes().value(QLatin1String("Id")).toString(), x.attributes().value(QLatin1String("Target")).toString());
    }
    for (QXmlStreamReader x(workbook); !x.atEnd();) {
        x.readNext();
        if (!x.isStartElement() || x.name() != u"sheet")
            continue;
        TVLXlsxSheet sheet;
        sheet.Name = x.attributes().value(QLatin1String("name")).toString();
        QString id;
        // Compares the local name, so the namespace prefix of r:id does not matter; sheetId is a
        // different name and is not picked up.
        for (const QXmlStreamAttribute& a : x.attributes())
            if (a.name() == u"id")
                id = a.value().toString();
        // A target is relative to xl/ or absolute within the archive: "worksheets/sheet1.xml" and
        // "/xl/worksheets/sheet1.xml" both become "xl/worksheets/sheet1.xml", as member names have
        // no leading slash.
        QString target = targets.value(id);
        if (!target.startsWith(u'/'))
            target = QStringLiteral("xl/") + target;
        else
            target.remove(0, 1);
        QByteArray bytes;
        if (!member(zip.get(), QFile::encodeName(target).constData(), bytes)) {
            // Sheets read before this one stay in the book, so a caller must look at Error before
            // using Sheets.
            book.Error = QStringLiteral("no part %1 of sheet %2").arg(target, sheet.Name);
            return book;
        }
        readSheet(bytes, bold, shared, sheet);
        book.Sheets.push_back(sheet);
    }
    return book;
}

QStringList VLTest_XlsxDump(const QString& path)
{
    const TVLXlsxBook book = VLTest_ReadXlsx(path);
    // Sheets read before an error are dropped here, so a partly read file cannot resemble a good
    // dump.
    if (!book.Error.isEmpty())
        return {QStringLiteral("error: ") + book.Error};
    QStringList lines;
    for (const TVLXlsxSheet& s : book.Sheets) {
        lines << u'[' + s.Name + u']';
        for (const TVLXlsxCell& c : s.Cells) {
            QString line = c.Ref + u' ' + QChar(c.Type) + (c.Bold ? QStringLiteral("*") : QString());
            if (c.Type != '-')
                line += u' ' + c.Value;
            lines << line;
        }
    }
    return lines;
}

QStringList VLTest_ZipMembers(const QString& path)
{
    int error = 0;
    TZip zip(zip_open(QFile::encodeName(path).constData(), ZIP_RDONLY, &error));
    QStringList names;
    if (!zip)
        return names;
    const zip_int64_t n = zip_get_num_entries(zip.get(), 0);
    for (zip_int64_t i = 0; i < n; ++i)
        names << QString::fromUtf8(zip_get_name(zip.get(), zip_uint64_t(i), 0));
    // Sorted by name, so a comparison does not depend on the order in which the members were
    // written.
    names.sort();
    return names;
}

bool VLTest_HasLibreOffice()
{
    return !QStandardPaths::findExecutable(QStringLiteral("soffice")).isEmpty();
}

QMap<QString, QString> VLTest_XlsxToCsv(const QString& path, QString* error)
{
    QMap<QString, QString> sheets;
    // Each failing path returns through here; on success error is left untouched.
    auto failed = [&](const QString& why) {
        if (error)
            *error = why;
        return QMap<QString, QString>();
    };
    QTemporaryDir dir;
    if (!dir.isValid())
        return failed(QStringLiteral("no temporary folder"));
    const QString out = dir.filePath(QStringLiteral("out"));
    // Declared after the temporary folder and so destroyed before it: a process still running
    // after a timeout is killed before its profile and output are deleted.
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // Numbers in the C locale's spelling, whatever the machine's language.
    env.insert(QStringLiteral("LANG"), QStringLiteral("C.UTF-8"));
    // LC_ALL overrides the other locale variables, which a machine may have set besides LANG.
    env.insert(QStringLiteral("LC_ALL"), QStringLiteral("C.UTF-8"));
    env.insert(QStringLiteral("HOME"), dir.path());
    p.setProcessEnvironment(env);
    // With the channels merged, the output quoted in a failure includes what soffice wrote to its
    // error stream.
    p.setProcessChannelMode(QProcess::MergedChannels);
    // Separator ",", quote '"', UTF-8, from line 1, US English, values unformatted,
    // every sheet into a file of its own.
    p.start(QStandardPaths::findExecutable(QStringLiteral("soffice")),
            {QStringLiteral("-env:UserInstallation=") + QUrl::fromLocalFile(dir.filePath(QStringLiteral("profile"))).toString(),
             QStringLiteral("--headless"), QStringLiteral("--norestore"), QStringLiteral("--convert-to"),
             QStringLiteral("csv:Text - txt - csv (StarCalc):44,34,76,1,,1033,false,false,false,false,false,-1"),
             QStringLiteral("--outdir"), out, path});
    // Waits up to three minutes. A program that could not be started also ends up here, as
    // waitForFinished then returns false.
    if (!p.waitForFinished(180000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0)
        return failed(QStringLiteral("soffice failed: ") + QString::fromUtf8(p.readAll()));
    const QString base = QFileInfo(path).completeBaseName();
    const QFileInfoList files = QDir(out).entryInfoList({QStringLiteral("*.csv")}, QDir::Files, QDir::Name);
    for (const QFileInfo& f : files) {
        QFile file(f.filePath());
        if (!file.open(QIODevice::ReadOnly))
            continue;
        QString name = f.completeBaseName();
        // The files are named after workbook and sheet: for Messung.xlsx, "Messung-Info.csv" is
        // stored under "Info". A name without that prefix is kept whole.
        if (name.startsWith(base + u'-'))
            name = name.mid(base.size() + 1);
        sheets.insert(name, QString::fromUtf8(file.readAll()));
    }
    // An exit code of 0 does not prove that a file was written, so an empty result counts as a
    // failure as well.
    if (sheets.isEmpty())
        return failed(QStringLiteral("no CSV written: ") + QString::fromUtf8(p.readAll()));
    return sheets;
}
