#include "VLCnvIniFile.h"

#include <QtGlobal>
#include <algorithm>
#include <array>
#include <limits>

#include "VLCodePage.h"
#include "VLFileIO.h"

namespace {

constexpr int NUM_FIELDS = 6;   // iType, iLen, iPrec, iSensor, iAlignment, iUnit
constexpr int TEXT_FIELDS = 5;  // sText, sAltText, sFormat, sFill, sOutput
const AnsiString CRLF = "\r\n";

// The leading integer of a field: an optional sign and the digits up to the first other
// character (0 when there are none), bounded to 32 bits. AWhole tells whether nothing
// else stood in the field.
qint32 leadingInt(const AnsiString& AField, bool* AWhole = nullptr)
{
    qsizetype i = 0;
    while (i < AField.size() && AField[i] == ' ')
        ++i;
    bool negative = false;
    if (i < AField.size() && (AField[i] == '-' || AField[i] == '+'))
        negative = AField[i++] == '-';
    const qsizetype digits = i;
    qint64 v = 0;
    while (i < AField.size() && AField[i] >= '0' && AField[i] <= '9') {
        v = qMin<qint64>(v * 10 + (AField[i] - '0'), qint64(std::numeric_limits<qint32>::max()) + 1);
        ++i;
    }
    if (AWhole)
        *AWhole = i > digits && i == AField.size();
    if (negative)
        v = -v;
    return qint32(qBound(qint64(std::numeric_limits<qint32>::min()), v, qint64(std::numeric_limits<qint32>::max())));
}

// A count of a section: the first comma field as a whole integer; false when it is none.
bool readCount(const AnsiString& AValue, int& ACount)
{
    TVLIniParams fields;
    VLINI_Split(AValue, fields);
    bool whole = false;
    const qint32 n = leadingInt(fields[0], &whole);
    if (!whole)
        return false;
    ACount = qBound(0, n, TVLCnvIniFile::MAX_COUNT);
    return true;
}

// A text field: the characters after its first double quote up to, not including, its
// last character; a field without a quote as it stands.
QString fieldText(const AnsiString& AField)
{
    const qsizetype quote = AField.indexOf('"');
    AnsiString text = AField;
    if (quote >= 0)
        text = AField.mid(quote + 1, qMax<qsizetype>(0, AField.size() - 1 - (quote + 1)));
    return CP_ToUnicode(text.left(TVLCnvIniFile::MAX_LEN));
}

QString boundedText(const AnsiString& AText)
{
    return CP_ToUnicode(AText.left(TVLCnvIniFile::MAX_LEN));
}

// The five quoted texts behind the numbers when a text holds commas. The file does not
// escape texts, so the boundaries between them are the places where a quote, a comma and
// a quote meet; when texts hold that sequence themselves there are more such places
// than boundaries. The middle texts (replacement, pattern, fill) hold none in practice,
// while the display name of a text or separator element repeats its text, so the
// surplus is shared evenly between the first text and the last. False when the rest is
// not five quoted texts.
bool splitQuotedTexts(const AnsiString& ARest, std::array<QString, TEXT_FIELDS>& ATexts)
{
    const qsizetype n = ARest.size();
    if (n < 2 || ARest[0] != '"' || ARest[n - 1] != '"')
        return false;
    std::vector<qsizetype> marks;
    for (qsizetype i = 1; i + 3 < n; ++i)
        if (ARest[i] == '"' && ARest[i + 1] == ',' && ARest[i + 2] == '"')
            marks.push_back(i);
    if (marks.size() < size_t(TEXT_FIELDS - 1))
        return false;
    const size_t surplus = marks.size() - (TEXT_FIELDS - 1);
    for (size_t first = surplus / 2 + 1; first-- > 0;) {
        std::array<qsizetype, TEXT_FIELDS - 1> b{};
        size_t k = 0;
        for (size_t m = first; m < marks.size() && k < b.size(); ++m)
            if (k == 0 || marks[m] >= b[k - 1] + 3)
                b[k++] = marks[m];
        if (k < b.size())
            continue;
        qsizetype start = 1;
        for (int t = 0; t < TEXT_FIELDS - 1; ++t) {
            ATexts[size_t(t)] = boundedText(ARest.mid(start, b[size_t(t)] - start));
            start = b[size_t(t)] + 3;
        }
        ATexts[TEXT_FIELDS - 1] = boundedText(ARest.mid(start, n - 1 - start));
        return true;
    }
    return false;
}

// Line breaks inside a text would end its line in the file and let the rest read as
// keys of the format; a blank stands in their place.
AnsiString fileText(const QString& AText)
{
    AnsiString t = CP_FromUnicode(AText);
    t.replace('\r', ' ');
    t.replace('\n', ' ');
    return t;
}

void appendLine(AnsiString& AOut, const AnsiString& ALine)
{
    AOut += ALine;
    AOut += CRLF;
}

void appendList(AnsiString& AOut, const TCnvElemList& AList)
{
    const auto n = std::count_if(AList.begin(), AList.end(), [](const auto& e) { return bool(e); });
    appendLine(AOut, "NumOfItems=" + AnsiString::number(qint64(n)));
    int j = 0;
    for (const std::unique_ptr<TCnvElem>& e : AList)
        if (e)
            appendLine(AOut, "Item" + AnsiString::number(j++) + "=" + TVLCnvIniFile::ElemToText(*e));
}

void readList(const TVLIniSnapshot& AIni, const AnsiString& ASection, TCnvElemList& AList)
{
    int count = 0;
    if (!readCount(AIni.GetItemParam(ASection, "NumOfItems"), count))
        return;
    for (int j = 0; j < count; ++j)
        CNV_Append(AList, TVLCnvIniFile::TextToElem(AIni.GetItemParam(ASection, "Item" + AnsiString::number(j))));
}

}  // namespace

AnsiString TVLCnvIniFile::ElemToText(const TCnvElem& AElem)
{
    AnsiString t;
    for (const qint32 v : {AElem.iType, AElem.iLen, AElem.iPrec, AElem.iSensor, AElem.iAlignment, AElem.iUnit})
        t += AnsiString::number(v) + ',';
    t += '"' + fileText(AElem.sText) + "\",\"" + fileText(AElem.sAltText) + "\",\"" + fileText(AElem.sFormat) +
         "\",\"" + fileText(AElem.sFill) + "\",\"" + fileText(AElem.sOutput) + '"';
    return t;
}

TCnvElem TVLCnvIniFile::TextToElem(const AnsiString& AText)
{
    TCnvElem e;
    TVLIniParams fields;
    VLINI_Split(AText, fields);
    qint32* const numbers[NUM_FIELDS] = {&e.iType, &e.iLen, &e.iPrec, &e.iSensor, &e.iAlignment, &e.iUnit};
    for (int i = 0; i < NUM_FIELDS; ++i)
        *numbers[i] = leadingInt(fields[size_t(i)]);
    e.iLen = qBound(0, e.iLen, MAX_LEN);
    e.iPrec = qBound(0, e.iPrec, MAX_PREC);

    QString* const texts[TEXT_FIELDS] = {&e.sText, &e.sAltText, &e.sFormat, &e.sFill, &e.sOutput};
    // More commas than fields: a text holds commas; the texts are then taken whole.
    if (AText.count(',') > NUM_FIELDS + TEXT_FIELDS - 1) {
        qsizetype restAt = 0;
        for (int i = 0; i < NUM_FIELDS; ++i)
            restAt = AText.indexOf(',', restAt) + 1;
        std::array<QString, TEXT_FIELDS> quoted;
        if (splitQuotedTexts(AText.mid(restAt), quoted)) {
            for (int i = 0; i < TEXT_FIELDS; ++i)
                *texts[i] = quoted[size_t(i)];
            return e;
        }
    }
    for (int i = 0; i < TEXT_FIELDS; ++i)
        *texts[i] = fieldText(fields[size_t(NUM_FIELDS + i)]);
    return e;
}

bool TVLCnvIniFile::writeLines(const QString& APath, const AnsiString& AText)
{
    fError = 0;
    TVLWorkFile work;
    if (!work.Create(VL_ResolvePath(APath)) || !work.File().WriteAt(0, AText.constData(), AText.size()) ||
        !work.Commit()) {
        fError = work.Error() ? work.Error() : work.File().Error();
        if (!fError)
            fError = VL_IOERR_WRITE;
        return false;
    }
    return true;
}

bool TVLCnvIniFile::SaveToFile(const QString& APath, const QString& AName, const TCnvElemList& AListItems,
                               const TCnvRowList& ARows, bool AComma)
{
    Init(APath);
    AnsiString out;
    appendLine(out, "[Main]");
    appendLine(out, "Name=\"" + fileText(AName) + '"');
    appendLine(out, AComma ? "Comma=." : "Comma=,");
    appendLine(out, "[Header]");
    const auto rows = std::count_if(ARows.begin(), ARows.end(), [](const auto& r) { return bool(r); });
    appendLine(out, "NumOfRows=" + AnsiString::number(qint64(rows)));
    int r = 0;
    for (const std::unique_ptr<TCnvElemList>& row : ARows) {
        if (!row)
            continue;
        appendLine(out, "[Row" + AnsiString::number(r++) + "]");
        appendList(out, *row);
    }
    appendLine(out, "[List]");
    appendList(out, AListItems);
    return writeLines(APath, out);
}

void TVLCnvIniFile::ReadFromFile(const QString& APath, QString& AName, TCnvElemList& AListItems, TCnvRowList& ARows,
                                 bool& AComma)
{
    Init(APath);
    CNV_ClearList(AListItems);
    CNV_ClearRows(ARows);
    AName.clear();
    AComma = false;
    TVLIniSnapshot ini;
    if (!ini.Load(VL_ResolvePath(APath)))
        return;
    AName = boundedText(ini.GetItemParam("Main", "Name"));
    AComma = ini.GetItemParam("Main", "Comma") == ".";
    int rows = 0;
    if (readCount(ini.GetItemParam("Header", "NumOfRows"), rows)) {
        for (int r = 0; r < rows; ++r) {
            ARows.push_back(std::make_unique<TCnvElemList>());
            readList(ini, "Row" + AnsiString::number(r), *ARows.back());
        }
    }
    readList(ini, "List", AListItems);
}

QString TVLCnvIniFile::GetName()
{
    return boundedText(GetItemParam("Main", "Name"));
}

bool TVLCnvIniFile::MakeDefault()
{
    AnsiString out;
    for (const char* line : {"[Main]", "Name=\"Standard Konvertierungsformat\"", "[Header]", "NumOfRows=0", "[List]",
                             "V,0,\"6d\"", ""})
        appendLine(out, line);
    return writeLines(IniPath, out);
}

std::vector<TVLCnvIniListItem> CNV_ReadIniFileList(const QString& AFolder)
{
    std::vector<TVLCnvIniListItem> list;
    QList<TVLFolderEntry> entries;
    const QString folder = VL_ResolvePath(AFolder);
    if (!VL_ListFolder(folder, entries))
        return list;
    const QString base = folder.endsWith(u'/') ? folder : folder + u'/';
    for (const TVLFolderEntry& e : entries) {
        if (e.Kind != TVLEntryKind::File || e.Name.startsWith(u'.') ||
            !e.Name.endsWith(QStringLiteral(".lfw"), Qt::CaseInsensitive))
            continue;
        TVLCnvIniListItem item;
        item.FileName = e.Name.toUpper();
        item.Path = base + e.Name;
        TVLCnvIniFile file(item.Path);
        item.Name = file.GetName();
        list.push_back(item);
    }
    return list;
}
