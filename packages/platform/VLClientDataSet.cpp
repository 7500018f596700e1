/*
 * Keeps a table of records in memory and presents it through FView, a list of storage indexes that
 * RebuildView filters, restricts to the master's key and sorts. The cursor FCurrent counts rows of
 * that view, while record ids identify a record across sorting and deletion. Edit and Append fill
 * FBuffer, writes go there, and Post recalculates the record, stores it and rebuilds the view;
 * moving the cursor posts a pending edit first. Field reads go through CurrentValue, which picks
 * the record by FState. After records are added or removed, the view must be rebuilt before its
 * indexes are used again.
 */
#include "VLClientDataSet.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "VLNumConv.h"

namespace {

// Types not listed here, such as QMetaType::Float, are compared as text by the two functions
// below.
bool IsNumeric(const QVariant& v)
{
    switch (v.typeId()) {
    case QMetaType::Bool:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Double:
        return true;
    default:
        return false;
    }
}

// Equality for lookups, Locate and the master link. A null equals nothing, not even another null,
// so records without a key never match. A number and a text are compared as text: 5 equals "5" but
// not "5.0".
bool SameValue(const QVariant& a, const QVariant& b)
{
    if (!a.isValid() || !b.isValid())
        return false;
    if (IsNumeric(a) && IsNumeric(b))
        return a.toDouble() == b.toDouble();
    return a.toString() == b.toString();
}

int CompareValues(const QVariant& a, const QVariant& b)
{
    // Nulls sort before values: with a null and b set this gives 0 - 1 = -1, and two nulls give 0.
    if (!a.isValid() || !b.isValid())
        return int(a.isValid()) - int(b.isValid());
    if (IsNumeric(a) && IsNumeric(b)) {
        const double x = a.toDouble();
        const double y = b.toDouble();
        return x < y ? -1 : (x > y ? 1 : 0);
    }
    const QString x = a.toString();
    const QString y = b.toString();
    const int c = x.compare(y, Qt::CaseInsensitive);
    // Texts that differ only in case still get a fixed order, "a" and "A" are not treated as ties.
    return c != 0 ? c : x.compare(y, Qt::CaseSensitive);
}

// Accepts whole numbers without rounding: 3.0 gives 3, while 3.5 and the text "3.5" are refused.
// On false, out is not to be used.
bool ParseInteger(const QVariant& value, qint64& out)
{
    bool ok = false;
    switch (value.typeId()) {
    case QMetaType::Bool:
        out = value.toBool() ? 1 : 0;
        return true;
    case QMetaType::Double: {
        const double d = value.toDouble();
        // NaN differs from itself, so it is refused here as well.
        if (d != std::trunc(d))
            return false;
        // The smallest qint64 doubles as the mark for a failed conversion, so a double of exactly
        // that value is refused too.
        out = VL_TruncToInt<qint64>(d, std::numeric_limits<qint64>::min());
        return out != std::numeric_limits<qint64>::min();
    }
    case QMetaType::QString:
    case QMetaType::QByteArray:
        out = value.toString().trimmed().toLongLong(&ok);
        return ok;
    default:
        out = value.toLongLong(&ok);
        return ok;
    }
}

}  // namespace

// ---------------------------------------------------------------------------- field

const TVLFieldDef& TVLField::Def() const
{
    // An invalid field still has to return a reference, so such fields share one empty definition
    // that lives as long as the program.
    static const TVLFieldDef none;
    return IsValid() ? FDataSet->FFields.at(FIndex) : none;
}

QVariant TVLField::Value() const
{
    return IsValid() ? FDataSet->CurrentValue(FIndex) : QVariant();
}

qint64 TVLField::AsLargeInt() const
{
    qint64 v = 0;
    // Doubles are cut here, 3.7 becomes 3, because ParseInteger would refuse the fraction and the
    // result would be 0. Nulls and unreadable texts do give 0.
    const QVariant value = Value();
    if (value.typeId() == QMetaType::Double)
        return VL_TruncToInt<qint64>(value.toDouble());
    return value.isValid() && ParseInteger(value, v) ? v : 0;
}

int TVLField::AsInteger() const
{
    const qint64 v = AsLargeInt();
    // Clamps instead of wrapping: 3000000000 becomes 2147483647.
    return int(std::clamp<qint64>(v, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

bool TVLField::AsBoolean() const
{
    const QVariant v = Value();
    if (!v.isValid())
        return false;
    if (v.typeId() == QMetaType::QString)
        return v.toString().compare(QLatin1String("true"), Qt::CaseInsensitive) == 0;
    return v.toBool();
}

QString TVLField::AsString() const
{
    const QVariant v = Value();
    if (!v.isValid())
        return QString();
    // QVariant would spell a bool in lower case; this spelling matches what Coerce stores in text
    // fields.
    if (v.typeId() == QMetaType::Bool)
        return v.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    return v.toString();
}

bool TVLField::SetValue(const QVariant& value)
{
    return IsValid() && FDataSet->WriteValue(FIndex, value);
}

// ---------------------------------------------------------------------------- data set

TVLClientDataSet::TVLClientDataSet(const QString& name, QObject* parent) : QObject(parent), Name(name) {}

// The position of a definition in FFields is also the position of its value in a record. Existing
// records and the edit buffer therefore grow along, with nulls in the new place.
int TVLClientDataSet::AddFieldDef(const TVLFieldDef& def)
{
    FFields.append(def);
    for (TRecord& r : FRecords)
        r.Values.resize(FFields.size());
    FBuffer.Values.resize(FFields.size());
    return int(FFields.size()) - 1;
}

int TVLClientDataSet::FieldIndex(const QString& name) const
{
    for (int i = 0; i < FFields.size(); ++i)
        if (FFields.at(i).FieldName.compare(name, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

// Converts a value to the form stored for the field type. An invalid QVariant stands both for null
// and for a failed conversion; WriteValue tells them apart by looking at the input.
QVariant TVLClientDataSet::Coerce(const TVLFieldDef& def, const QVariant& value)
{
    if (!value.isValid() || value.isNull())
        return QVariant();
    qint64 lo = 0;
    qint64 hi = 0;
    switch (def.DataType) {
    case ftString: {
        const QString s = value.typeId() == QMetaType::Bool ? (value.toBool() ? QStringLiteral("True")
                                                                              : QStringLiteral("False"))
                                                            : value.toString();
        // A Size of 0 means no limit; with Size 3 the text "abcd" is cut to "abc".
        return def.Size > 0 ? s.left(def.Size) : s;
    }
    case ftBoolean: {
        if (value.typeId() == QMetaType::QString) {
            const QString s = value.toString().trimmed().toLower();
            if (s == QLatin1String("true") || s == QLatin1String("1") || s == QLatin1String("yes"))
                return true;
            if (s == QLatin1String("false") || s == QLatin1String("0") || s == QLatin1String("no"))
                return false;
            return QVariant();
        }
        return value.toBool();
    }
    case ftFloat: {
        bool ok = false;
        QString s = value.toString().trimmed();
        // A decimal comma is accepted, "12,5" gives 12.5. Grouped digits are not: "1.234,5" turns
        // into "1.234.5" and fails.
        s.replace(QLatin1Char(','), QLatin1Char('.'));
        const double d = value.typeId() == QMetaType::QString ? s.toDouble(&ok) : value.toDouble(&ok);
        return ok && std::isfinite(d) ? QVariant(d) : QVariant();
    }
    case ftAutoInc:
    case ftInteger: lo = std::numeric_limits<qint32>::min(); hi = std::numeric_limits<qint32>::max(); break;
    case ftSmallint: lo = -32768; hi = 32767; break;
    case ftWord: lo = 0; hi = 65535; break;
    case ftByte: lo = 0; hi = 255; break;
    case ftLargeint: lo = std::numeric_limits<qint64>::min(); hi = std::numeric_limits<qint64>::max(); break;
    case ftUnknown: return value.toString();
    }
    qint64 v = 0;
    // A number outside the range of its type is refused, not wrapped: 256 for ftByte gives null
    // instead of 0.
    if (!ParseInteger(value, v) || v < lo || v > hi)
        return QVariant();
    return QVariant(v);
}

QVariant TVLClientDataSet::StoredValue(int storageRow, int field) const
{
    if (storageRow < 0 || storageRow >= int(FRecords.size()) || field < 0 || field >= FFields.size())
        return QVariant();
    const TRecord& r = FRecords.at(size_t(storageRow));
    // Lookup values are not taken from the record but fetched at each read, so they follow changes
    // in the other data set.
    if (FFields.at(field).FieldKind == fkLookup)
        return LookupValue(FFields.at(field), r.Values);
    return r.Values.value(field);
}

// Reads the stored record even while it is being edited; the pending values in FBuffer show up
// through CurrentValue.
QVariant TVLClientDataSet::ViewValue(int viewRow, int field) const
{
    if (viewRow < 0 || viewRow >= FView.size())
        return QVariant();
    return StoredValue(FView.at(viewRow), field);
}

quint64 TVLClientDataSet::RecordId(int viewRow) const
{
    if (viewRow < 0 || viewRow >= FView.size())
        return 0;
    return FRecords.at(size_t(FView.at(viewRow))).Id;
}

int TVLClientDataSet::ViewRowOfId(quint64 id) const
{
    for (int i = 0; i < FView.size(); ++i)
        if (FRecords.at(size_t(FView.at(i))).Id == id)
            return i;
    return -1;
}

int TVLClientDataSet::StorageIndexOfId(quint64 id) const
{
    for (size_t i = 0; i < FRecords.size(); ++i)
        if (FRecords[i].Id == id)
            return int(i);
    return -1;
}

QVariant TVLClientDataSet::LookupValue(const TVLFieldDef& def, const QVector<QVariant>& values) const
{
    const TVLClientDataSet* other = def.LookupDataSet;
    const int keyField = FieldIndex(def.KeyFields);
    if (!other || keyField < 0)
        return QVariant();
    const int otherKey = other->FieldIndex(def.LookupKeyFields);
    const int otherResult = other->FieldIndex(def.LookupResultField);
    // A result field that is itself a lookup is refused, which keeps two data sets that refer to
    // each other from recursing without end.
    if (otherKey < 0 || otherResult < 0 || other->FFields.at(otherResult).FieldKind == fkLookup)
        return QVariant();
    const QVariant key = values.value(keyField);
    // Searches the other set's storage, not its view, so its filter and sort order have no effect.
    // With duplicate keys the first stored record wins, and a null key finds nothing.
    for (const TRecord& r : other->FRecords)
        if (SameValue(r.Values.value(otherKey), key))
            return r.Values.value(otherResult);
    return QVariant();
}

// Chooses the record that field reads refer to. The record under calculation goes first, so an
// OnCalcFields handler sees its values; then comes the edit buffer, then the record at the cursor.
// With none of them the result is null.
QVariant TVLClientDataSet::CurrentValue(int field) const
{
    const QVector<QVariant>* values = nullptr;
    if (FState == dsCalcFields && FCalcRecord)
        values = &FCalcRecord->Values;
    else if (FState == dsEdit || FState == dsInsert)
        values = &FBuffer.Values;
    else if (FCurrent >= 0)
        values = &FRecords.at(size_t(FView.at(FCurrent))).Values;
    if (!values)
        return QVariant();
    if (FFields.at(field).FieldKind == fkLookup)
        return LookupValue(FFields.at(field), *values);
    return values->value(field);
}

bool TVLClientDataSet::WriteValue(int field, const QVariant& value)
{
    const TVLFieldDef& def = FFields.at(field);
    const QVariant coerced = Coerce(def, value);
    // Checked before the state changes, so a refused value does not start an edit. Writing null on
    // purpose passes.
    if (value.isValid() && !value.isNull() && !coerced.isValid())
        return false;
    if (FState == dsCalcFields) {
        // During OnCalcFields calculated fields can be written, and nothing else; outside it the
        // test further down allows plain data fields alone.
        if (def.FieldKind != fkCalculated || !FCalcRecord)
            return false;
        FCalcRecord->Values[field] = coerced;
        return true;
    }
    if (def.FieldKind != fkData || def.ReadOnly || ReadOnly)
        return false;
    // The first write in browse state opens the edit by itself. It fails on an empty view, where
    // there is no record to copy.
    if (FState == dsBrowse && !Edit())
        return false;
    FBuffer.Values[field] = coerced;
    return true;
}

// Clears the calculated fields and lets OnCalcFields fill them again, so a field the handler skips
// ends up null and not outdated. The previous state is restored afterwards because Post calls this
// while still in dsEdit or dsInsert.
void TVLClientDataSet::Recalc(TRecord& record)
{
    record.Values.resize(FFields.size());
    for (int i = 0; i < FFields.size(); ++i)
        if (FFields.at(i).FieldKind == fkCalculated)
            record.Values[i] = QVariant();
    if (!OnCalcFields)
        return;
    const TVLDataSetState saved = FState;
    TRecord* savedRecord = FCalcRecord;
    FState = dsCalcFields;
    FCalcRecord = &record;
    OnCalcFields(*this);
    FCalcRecord = savedRecord;
    FState = saved;
}

// ---------------------------------------------------------------------------- cursor

void TVLClientDataSet::SetCurrent(int viewRow)
{
    if (FState == dsEdit || FState == dsInsert)
        if (!Post())
            Cancel();
    // The clamp comes after Post, which may have changed the number of rows in the view.
    FCurrent = FView.isEmpty() ? -1 : std::clamp(viewRow, 0, int(FView.size()) - 1);
}

void TVLClientDataSet::First()
{
    SetCurrent(0);
    // The flags are set after SetCurrent because a Post in there rebuilds the view and resets both
    // of them.
    FBof = true;
    FEof = FView.isEmpty();
    emit AfterScroll();
}

void TVLClientDataSet::Last()
{
    SetCurrent(int(FView.size()) - 1);
    FEof = true;
    FBof = FView.isEmpty();
    emit AfterScroll();
}

void TVLClientDataSet::Next()
{
    if (FCurrent + 1 < FView.size()) {
        SetCurrent(FCurrent + 1);
        FEof = FBof = false;
    } else {
        // At the last row the cursor stays, but a pending edit is still posted. FEof becomes true
        // on this extra call: with three rows, starting at the first, the third Next sets it, so a
        // loop until FEof visits the last record too.
        SetCurrent(FCurrent);
        FEof = true;
    }
    emit AfterScroll();
}

void TVLClientDataSet::Prior()
{
    if (FCurrent > 0) {
        SetCurrent(FCurrent - 1);
        FEof = FBof = false;
    } else {
        SetCurrent(FCurrent);
        FBof = true;
    }
    emit AfterScroll();
}

void TVLClientDataSet::SetRecNo(int recNo)
{
    // Record numbers start at 1. A number out of range changes nothing and leaves a pending edit
    // open.
    if (recNo < 1 || recNo > FView.size())
        return;
    SetCurrent(recNo - 1);
    FEof = FBof = false;
    emit AfterScroll();
}

bool TVLClientDataSet::GotoBookmark(quint64 id)
{
    const int row = ViewRowOfId(id);
    if (row < 0)
        return false;
    SetRecNo(row + 1);
    return true;
}

bool TVLClientDataSet::Locate(const QString& field, const QVariant& value)
{
    const int f = FieldIndex(field);
    if (f < 0)
        return false;
    // Goes through the rows of the view, so filtered records are not found. Without a match the
    // cursor and a pending edit stay as they are; a match moves the cursor and thereby posts the
    // edit.
    for (int i = 0; i < FView.size(); ++i)
        if (SameValue(ViewValue(i, f), value)) {
            SetRecNo(i + 1);
            return true;
        }
    return false;
}

// ---------------------------------------------------------------------------- editing

bool TVLClientDataSet::Edit()
{
    if (ReadOnly)
        return false;
    if (FState == dsEdit || FState == dsInsert)
        return true;
    if (FCurrent < 0)
        return false;
    // The copy carries the record's Id, by which Post finds the place to write it back to.
    FBuffer = FRecords.at(size_t(FView.at(FCurrent)));
    FState = dsEdit;
    return true;
}

bool TVLClientDataSet::Append()
{
    if (ReadOnly)
        return false;
    // A pending record has to be stored first, since the buffer is reused for the new one.
    if ((FState == dsEdit || FState == dsInsert) && !Post())
        return false;
    FBuffer = TRecord();
    FBuffer.Values.resize(FFields.size());
    // A record appended to a detail table belongs to the master's current record.
    if (FMaster) {
        const int d = FieldIndex(FDetailField);
        const int m = FMaster->FieldIndex(FMasterField);
        if (d >= 0 && m >= 0)
            FBuffer.Values[d] = Coerce(FFields.at(d), FMaster->CurrentValue(m));
    }
    FState = dsInsert;
    return true;
}

// Stores the buffer and returns to browse state; with nothing pending it reports success. It fails
// when the edited record is no longer in storage, and the edit is then discarded.
bool TVLClientDataSet::Post()
{
    if (FState != dsEdit && FState != dsInsert)
        return true;
    if (FState == dsInsert) {
        for (int i = 0; i < FFields.size(); ++i)
            if (FFields.at(i).DataType == ftAutoInc)
                FBuffer.Values[i] = FAutoIncValue;
        // The counter advances once per inserted record: with 7, the auto-increment fields of this
        // record get 7 and the next record gets 8.
        ++FAutoIncValue;
        FBuffer.Id = NewRecordId();
        Recalc(FBuffer);
        FRecords.push_back(FBuffer);
    } else {
        const int at = StorageIndexOfId(FBuffer.Id);
        if (at < 0) {
            Cancel();
            return false;
        }
        Recalc(FBuffer);
        FRecords[size_t(at)] = FBuffer;
    }
    // The id is saved before the buffer is cleared, and the state is back to dsBrowse before the
    // rebuild and the signals, so receivers read stored values.
    const quint64 id = FBuffer.Id;
    FState = dsBrowse;
    FBuffer = TRecord();
    FModified = true;
    RebuildView(id);
    emit DataChanged();
    emit AfterScroll();
    return true;
}

// An appended record is not in FRecords before Post, so clearing the buffer is enough to drop it.
// No signal is emitted.
void TVLClientDataSet::Cancel()
{
    FState = dsBrowse;
    FBuffer = TRecord();
}

bool TVLClientDataSet::Delete()
{
    if (ReadOnly)
        return false;
    // An unposted new record is just dropped; the record at the cursor stays.
    if (FState == dsInsert) {
        Cancel();
        return true;
    }
    Cancel();
    if (FCurrent < 0)
        return false;
    // The neighbour's id must be read before the erase, which shifts the storage indexes that
    // FView still holds. The next row is preferred, at the end the previous one; for a single row
    // RecordId(-1) gives 0.
    const quint64 next = FCurrent + 1 < FView.size() ? RecordId(FCurrent + 1) : RecordId(FCurrent - 1);
    FRecords.erase(FRecords.begin() + FView.at(FCurrent));
    FModified = true;
    RebuildView(next);
    emit DataChanged();
    emit AfterScroll();
    return true;
}

void TVLClientDataSet::Refresh()
{
    const quint64 keep = Bookmark();
    RebuildView(keep);
    emit DataChanged();
}

void TVLClientDataSet::EmptyDataSet()
{
    // FAutoIncValue is left alone, so new records continue the numbering of the removed ones.
    Cancel();
    FRecords.clear();
    FModified = true;
    RebuildView(0);
    emit DataChanged();
    emit AfterScroll();
}

// Drops the foreign definitions and moves the values along. With fields A, B, C and B foreign,
// from holds 0 and 2, and a record a, b, c becomes a, c. Field indexes behind a removed field
// shift, so those obtained earlier must be looked up again.
void TVLClientDataSet::RemoveForeignFields()
{
    QVector<TVLFieldDef> kept;
    QVector<int> from;
    for (int i = 0; i < FFields.size(); ++i)
        if (!FFields.at(i).Foreign) {
            kept.append(FFields.at(i));
            from.append(i);
        }
    auto remap = [&from](QVector<QVariant>& values) {
        QVector<QVariant> out(from.size());
        for (int i = 0; i < from.size(); ++i)
            out[i] = values.value(from.at(i));
        values = out;
    };
    for (TRecord& r : FRecords)
        remap(r.Values);
    remap(FBuffer.Values);
    FFields = kept;
}

void TVLClientDataSet::LoadRecords(std::vector<TRecord> records, qint64 autoIncValue)
{
    // A pending edit belongs to the old records and is discarded, not posted.
    Cancel();
    FRecords = std::move(records);
    for (TRecord& r : FRecords) {
        // Records that bring an id keep it; 0 asks for a new one, since 0 cannot be used to find a
        // record.
        if (r.Id == 0)
            r.Id = NewRecordId();
        Recalc(r);
    }
    FAutoIncValue = autoIncValue;
    FModified = false;
    RebuildView(0);
    // RebuildView(0) would keep the old row number, but freshly loaded data starts at the first
    // row.
    FCurrent = FView.isEmpty() ? -1 : 0;
    FBof = true;
    FEof = FView.isEmpty();
    emit DataChanged();
    emit AfterScroll();
}

// ---------------------------------------------------------------------------- order, filter, link

void TVLClientDataSet::AddIndex(const QString& name, const QString& field, bool descending)
{
    for (TIndex& index : FIndexes)
        if (index.Name.compare(name, Qt::CaseInsensitive) == 0) {
            index.Field = field;
            index.Descending = descending;
            return;
        }
    FIndexes.append({name, field, descending});
}

bool TVLClientDataSet::HasIndex(const QString& name) const
{
    for (const TIndex& index : FIndexes)
        if (index.Name.compare(name, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

void TVLClientDataSet::SetIndexName(const QString& name)
{
    FIndexName = name;
    // The named index and the direct field list exclude each other, so each setter clears the
    // other. An unknown name leaves the rows in storage order.
    FIndexFieldNames.clear();
    const quint64 keep = Bookmark();
    RebuildView(keep);
    emit DataChanged();
}

void TVLClientDataSet::SetIndexFieldNames(const QString& field)
{
    FIndexFieldNames = field;
    FIndexName.clear();
    const quint64 keep = Bookmark();
    RebuildView(keep);
    emit DataChanged();
}

void TVLClientDataSet::SetFilter(TFilter filter)
{
    // An empty filter lets all records through. The filter is called with a storage row, so it has
    // to read with StoredValue and not with ViewValue.
    FFilter = std::move(filter);
    const quint64 keep = Bookmark();
    RebuildView(keep);
    emit DataChanged();
    emit AfterScroll();
}

void TVLClientDataSet::SetMasterLink(TVLClientDataSet* master, const QString& masterField, const QString& detailField)
{
    // The old connections go first; otherwise this set would keep following a master it no longer
    // belongs to.
    disconnect(FMasterScroll);
    disconnect(FMasterData);
    FMaster = master;
    FMasterField = masterField;
    FDetailField = detailField;
    if (FMaster) {
        auto follow = [this]() {
            const quint64 keep = Bookmark();
            RebuildView(keep);
            emit DataChanged();
            emit AfterScroll();
        };
        // Both signals are needed: plain cursor moves emit AfterScroll alone, Refresh and the
        // index setters DataChanged alone. The follower emits both itself, so a detail of this
        // detail follows too.
        FMasterScroll = connect(FMaster, &TVLClientDataSet::AfterScroll, this, follow);
        FMasterData = connect(FMaster, &TVLClientDataSet::DataChanged, this, follow);
    }
    const quint64 keep = Bookmark();
    RebuildView(keep);
    emit DataChanged();
    emit AfterScroll();
}

void TVLClientDataSet::RemoveMasterLink()
{
    SetMasterLink(nullptr, QString(), QString());
}

// Builds the view anew in three steps: select, sort, place the cursor. The cursor goes to the
// record keepId if it is still visible, otherwise it stays near its old row.
void TVLClientDataSet::RebuildView(quint64 keepId)
{
    const int oldCurrent = FCurrent;
    FView.clear();
    QVariant masterKey;
    int detailField = -1;
    if (FMaster) {
        const int m = FMaster->FieldIndex(FMasterField);
        detailField = FieldIndex(FDetailField);
        masterKey = m >= 0 ? FMaster->CurrentValue(m) : QVariant();
    }
    for (int i = 0; i < int(FRecords.size()); ++i) {
        // If the master has no current record, or one of the link fields does not exist, one side
        // is null and the view stays empty.
        if (FMaster && !SameValue(FRecords[size_t(i)].Values.value(detailField), masterKey))
            continue;
        if (FFilter && !FFilter(*this, i))
            continue;
        FView.append(i);
    }
    QString sortField = FIndexFieldNames;
    bool descending = false;
    for (const TIndex& index : std::as_const(FIndexes))
        if (!FIndexName.isEmpty() && index.Name.compare(FIndexName, Qt::CaseInsensitive) == 0) {
            sortField = index.Field;
            descending = index.Descending;
        }
    const int f = FieldIndex(sortField);
    if (f >= 0) {
        // Ties keep their storage order. Descending reverses the comparison and not the finished
        // list, so this holds there too. Lookup fields are sorted by the value they show, because
        // StoredValue resolves them.
        std::stable_sort(FView.begin(), FView.end(), [&](int a, int b) {
            const int c = CompareValues(StoredValue(a, f), StoredValue(b, f));
            return descending ? c > 0 : c < 0;
        });
    }
    const int keepRow = keepId ? ViewRowOfId(keepId) : -1;
    if (keepRow >= 0)
        FCurrent = keepRow;
    else
        FCurrent = FView.isEmpty() ? -1 : std::clamp(oldCurrent, 0, int(FView.size()) - 1);
    if (FView.isEmpty())
        FEof = FBof = true;
    else
        FEof = FBof = false;
}
