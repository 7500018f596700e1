/*
 * Holds measurement tables as lists of count and interval pairs and moves them between JSON files
 * and a fixed binary record. ReadFromJSONFile takes the names and passes the MAP array to
 * ReadFromJSON, which checks each number with ToUInt32. ConvertToTableQDL fills a TCtrlTab from a
 * table, and ToBytes and FromBytes turn that record into bytes and back. TVLCtrlTableList reads a
 * folder and keeps the tables that load, handing each one its Trace first so that refusals are
 * reported.
 */
#include "VLCtrl.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSaveFile>
#include <QtEndian>
#include <algorithm>
#include <climits>
#include <cstring>

#include "VLTrace.h"

namespace {

// Writes a length byte followed by the text, so field must have capacity + 1 bytes. "ABC" with
// capacity 16 becomes 3, A, B, C and 13 zeros.
void SetShortString(quint8* field, int capacity, const QString& text)
{
    // Cut after the conversion, because capacity counts bytes of the converted text.
    const AnsiString bytes = CP_FromUnicode(text).left(capacity);
    std::memset(field, 0, size_t(capacity) + 1);
    field[0] = quint8(bytes.size());
    std::memcpy(field + 1, bytes.constData(), size_t(bytes.size()));
}

AnsiString GetShortString(const quint8* field, int capacity)
{
    // A length byte above the capacity is limited, so the read stays within the field.
    return AnsiString(reinterpret_cast<const char*>(field + 1), std::min<int>(field[0], capacity));
}

// A count or interval as the file holds it: a missing value is 0; anything that is not
// a whole number from 0 to 2^32 - 1 gives false.
bool ToUInt32(const QJsonValue& v, quint32& out, QString& shown)
{
    qint64 i = -1;
    if (v.isUndefined() || v.isNull()) {
        out = 0;
        return true;
    }
    if (v.isDouble()) {
        shown = QString::number(v.toDouble(), 'g', 17);
        // toInteger returns its default for a number that is not whole, so LLONG_MIN marks a value
        // such as 1.5 as refused.
        i = v.toInteger(LLONG_MIN);
        if (i == LLONG_MIN)
            return false;
    } else if (v.isString()) {
        shown = v.toString();
        bool ok = false;
        // Numbers written as text are accepted as well, with blanks around them: " 60 " gives 60.
        i = shown.trimmed().toLongLong(&ok);
        if (!ok)
            return false;
    } else {
        shown = QStringLiteral("not a number");
        return false;
    }
    // Checked in 64 bits before narrowing, as -1 or 4294967296 would otherwise wrap to a
    // valid-looking count.
    if (i < 0 || i > qint64(UINT_MAX))
        return false;
    out = quint32(i);
    return true;
}

// Numbers and booleans are taken as their text, so 12 becomes "12". With a missing key or any
// other kind of value the field keeps what it had.
void TakeText(const QJsonObject& obj, const char* key, QString& field)
{
    const QJsonValue v = obj.value(QLatin1String(key));
    if (v.isString())
        field = v.toString();
    else if (v.isDouble() || v.isBool())
        field = v.toVariant().toString();
}

}  // namespace

// ---------------------------------------------------------------------------- record

QByteArray TCtrlTab::ToBytes() const
{
    // Each field goes to a fixed offset, independent of how the compiler pads the structure: names
    // at 0 and 17, options at 66, item count at 70, then 8 bytes per item from 74. Item 2 has its
    // count at 90 and its interval at 94.
    QByteArray out(Size, '\0');
    char* p = out.data();
    std::memcpy(p, Name, sizeof Name);
    std::memcpy(p + 17, NameLong, sizeof NameLong);
    qToLittleEndian<quint32>(iOptions, p + 66);
    qToLittleEndian<qint32>(NumOfItem, p + 70);
    for (int i = 0; i < MAX_CTRL_TAB_ITEM; ++i) {
        qToLittleEndian<quint32>(Item[i].ui32Count, p + 74 + 8 * i);
        qToLittleEndian<quint32>(Item[i].ui32Delta, p + 78 + 8 * i);
    }
    return out;
}

bool TCtrlTab::FromBytes(const QByteArray& bytes, TCtrlTab& tab)
{
    // Reset first, so input that is too short leaves an empty record and nothing of the old one.
    tab = TCtrlTab();
    if (bytes.size() < Size)
        return false;
    const char* p = bytes.constData();
    std::memcpy(tab.Name, p, sizeof tab.Name);
    std::memcpy(tab.NameLong, p + 17, sizeof tab.NameLong);
    // The length bytes are limited to the 16 and 48 characters that follow them.
    tab.Name[0] = std::min<quint8>(tab.Name[0], 16);
    tab.NameLong[0] = std::min<quint8>(tab.NameLong[0], 48);
    tab.iOptions = qFromLittleEndian<quint32>(p + 66);
    tab.NumOfItem = qFromLittleEndian<qint32>(p + 70);
    for (int i = 0; i < MAX_CTRL_TAB_ITEM; ++i) {
        tab.Item[i].ui32Count = qFromLittleEndian<quint32>(p + 74 + 8 * i);
        tab.Item[i].ui32Delta = qFromLittleEndian<quint32>(p + 78 + 8 * i);
    }
    // With a count out of range the record is already filled in, so the result must be checked
    // before NumOfItem is used as a loop limit.
    return tab.NumOfItem >= 0 && tab.NumOfItem <= MAX_CTRL_TAB_ITEM;
}

AnsiString TCtrlTab::GetName() const
{
    return GetShortString(Name, 16);
}

AnsiString TCtrlTab::GetNameLong() const
{
    return GetShortString(NameLong, 48);
}

// ---------------------------------------------------------------------------- table

void TVLCtrlTable::Clear()
{
    // Only the names and the options are reset; the items stay.
    sName.clear();
    sNameLong.clear();
    ui8Options = CTRL_OPTIONS_NONE;
}

void TVLCtrlTable::InsertItem(int index, const TVLCtrlTableItem& item)
{
    // An index equal to the size appends; anything beyond is ignored.
    if (index >= 0 && index <= Items.size())
        Items.insert(index, item);
}

void TVLCtrlTable::DeleteItem(int index)
{
    if (index >= 0 && index < Items.size())
        Items.removeAt(index);
}

bool TVLCtrlTable::GetItem(int index, TVLCtrlTableItem& item) const
{
    if (index < 0 || index >= Items.size())
        return false;
    item = Items.at(index);
    return true;
}

quint64 TVLCtrlTable::GetItemTime(int index) const
{
    if (index < 0 || index >= Items.size())
        return 0;
    // Widened before multiplying, since 100000 times 100000 is 10000000000 and does not fit 32
    // bits.
    return quint64(Items.at(index).ui32Count) * Items.at(index).ui32Delta;
}

// Adds the times of the items before index, without index itself. For items 10 x 60 and 5 x 600,
// index 1 gives 600 and index 2 gives 3600. A larger index gives the total, zero or a negative one
// gives 0.
quint64 TVLCtrlTable::GetTimeSum(int index) const
{
    quint64 sum = 0;
    for (int i = 0; i < std::min<int>(index, int(Items.size())); ++i)
        sum += GetItemTime(i);
    return sum;
}

// Takes the same range as GetTimeSum; the items 10 x 60 and 5 x 600 give 15 for index 2.
quint64 TVLCtrlTable::GetCountSum(int index) const
{
    quint64 sum = 0;
    for (int i = 0; i < std::min<int>(index, int(Items.size())); ++i)
        sum += Items.at(i).ui32Count;
    return sum;
}

QJsonArray TVLCtrlTable::CreateJSONObject() const
{
    QJsonArray map;
    // qint64 holds the full unsigned range, so counts above 2147483647 do not turn negative in the
    // file.
    for (const TVLCtrlTableItem& item : Items)
        map.append(QJsonObject{{QStringLiteral("ui32Count"), qint64(item.ui32Count)},
                               {QStringLiteral("ui32Delta"), qint64(item.ui32Delta)}});
    return map;
}

bool TVLCtrlTable::WriteToJSONFile(const QString& path) const
{
    const QJsonObject root{{QStringLiteral("sName"), sName},
                           {QStringLiteral("sNameLong"), sNameLong},
                           {QStringLiteral("MAP"), CreateJSONObject()}};
    // Written with every character beyond ASCII escaped, as the files have always been.
    const QString json = QString::fromUtf8(QJsonDocument(root).toJson(QJsonDocument::Indented));
    QByteArray out;
    out.reserve(json.size());
    for (QChar c : json) {
        if (c.unicode() > 126)
            out += QStringLiteral("\\u%1").arg(c.unicode(), 4, 16, QLatin1Char('0')).toLatin1();
        else
            out += char(c.unicode());
    }
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(out) != out.size() || !file.commit()) {
        TraceRefusal(QStringLiteral("Measurement table %1 not written: %2").arg(path, file.errorString()));
        return false;
    }
    return true;
}

bool TVLCtrlTable::ReadFromJSON(const QJsonValue& map)
{
    // Emptied before the check, so the old items are gone even when map is no array.
    Items.clear();
    if (!map.isArray())
        return false;
    const QJsonArray array = map.toArray();
    for (qsizetype i = 0; i < array.size(); ++i) {
        // Elements that are no objects are skipped without a trace, whereas one bad number refuses
        // the whole table. An empty array is valid.
        if (!array.at(i).isObject())
            continue;
        const QJsonObject obj = array.at(i).toObject();
        TVLCtrlTableItem item;
        const std::pair<const char*, quint32*> fields[] = {{"ui32Count", &item.ui32Count},
                                                           {"ui32Delta", &item.ui32Delta}};
        for (const auto& [key, field] : fields) {
            QString shown;
            if (!ToUInt32(obj.value(QLatin1String(key)), *field, shown)) {
                TraceRefusal(QStringLiteral("Measurement table [%1] refused: MAP[%2].%3 = %4 is no 32-bit count")
                                 .arg(sName)
                                 .arg(i)
                                 .arg(QLatin1String(key), shown));
                // No partly read table is left behind.
                Items.clear();
                return false;
            }
        }
        Items.append(item);
    }
    return true;
}

bool TVLCtrlTable::ReadFromJSONFile(const QString& path)
{
    // Stays empty after a direct call; ReadFromDirectory fills it in once the file has loaded.
    sFileName.clear();
    QFile file(path);
    if (!file.exists())
        return false;
    if (!file.open(QIODevice::ReadOnly)) {
        TraceRefusal(QStringLiteral("Measurement table %1 not read: %2").arg(path, file.errorString()));
        return false;
    }
    // The size is checked before reading, so an oversized file is never loaded into memory.
    if (file.size() > CTRL_TAB_MAX_FILE_SIZE) {
        TraceRefusal(QStringLiteral("Measurement table %1 refused: %2 bytes").arg(path).arg(file.size()));
        return false;
    }
    QByteArray bytes = file.read(CTRL_TAB_MAX_FILE_SIZE);
    if (bytes.startsWith("\xEF\xBB\xBF"))
        bytes.remove(0, 3);
    QJsonParseError error{};
    QJsonDocument doc = QJsonDocument::fromJson(bytes, &error);
    if (error.error == QJsonParseError::IllegalUTF8String)  // an editor saved it in the code page
        doc = QJsonDocument::fromJson(CP_ToUnicode(bytes).toUtf8(), &error);
    // Catches both a failed parse and valid JSON whose top level is an array.
    if (!doc.isObject()) {
        TraceRefusal(QStringLiteral("Measurement table %1 refused: %2").arg(path, error.errorString()));
        return false;
    }
    const QJsonObject root = doc.object();
    // The names come before the items because the refusal message in ReadFromJSON shows sName. A
    // false result from here on therefore leaves the new names in the table.
    TakeText(root, "sName", sName);
    TakeText(root, "sNameLong", sNameLong);
    if (!root.contains(QLatin1String("MAP")))
        return false;
    return ReadFromJSON(root.value(QLatin1String("MAP")));
}

bool TVLCtrlTable::ConvertToTableQDL(TCtrlTab& tab) const
{
    // Resetting the record leaves the slots after the last item at their defaults.
    tab = TCtrlTab();
    SetShortString(tab.Name, 16, sName);
    SetShortString(tab.NameLong, 48, sNameLong);
    tab.iOptions = ui8Options;
    const int n = std::min<int>(int(Items.size()), MAX_CTRL_TAB_ITEM);
    tab.NumOfItem = n;
    for (int i = 0; i < n; ++i)
        tab.Item[i] = Items.at(i);
    // The record is usable even when the result is false: it then holds the first
    // MAX_CTRL_TAB_ITEM items.
    if (Items.size() > MAX_CTRL_TAB_ITEM) {
        TraceRefusal(QStringLiteral("Measurement table [%1]: %2 items, only %3 fit the logger table")
                         .arg(sName)
                         .arg(Items.size())
                         .arg(MAX_CTRL_TAB_ITEM));
        return false;
    }
    return true;
}

// ---------------------------------------------------------------------------- list

void TVLCtrlTableList::ReadFromDirectory(const QString& folder)
{
    QDir dir(folder);
    // Sorted by name without regard to case, hidden and system files included. The tables found
    // are added to those already in the list.
    const QFileInfoList entries =
        dir.entryInfoList({QStringLiteral("*") + QLatin1String(CTRL_TAB_EXTX)},
                          QDir::Files | QDir::Hidden | QDir::System, QDir::Name | QDir::IgnoreCase);
    for (const QFileInfo& entry : entries) {
        auto table = std::make_unique<TVLCtrlTable>();
        // Set before reading, as TraceRefusal stays silent without it.
        table->Trace = Trace;
        if (table->ReadFromJSONFile(entry.filePath())) {
            // Must follow the read, which clears sFileName. A table that fails to load is freed at
            // the end of the loop pass.
            table->sFileName = entry.fileName();
            Tables.push_back(std::move(table));
        }
    }
}

void TVLCtrlTable::TraceRefusal(const QString& text) const
{
    // Without a Trace the false result of the caller is the only sign of a refusal.
    if (Trace)
        Trace->TraceIt(1, svWARNING, text);
}
