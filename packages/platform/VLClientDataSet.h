// An in-memory table with typed fields, a cursor, edit and insert states, an automatic
// key, calculated and lookup fields, indexes, a filter and a master-detail link: what
// the device database needs of a client dataset, written for it. Files are read and
// written by VLDataPacket.
#pragma once

#include <QList>
#include <QObject>
#include <QString>
#include <QVariant>
#include <QVector>
#include <functional>
#include <utility>
#include <vector>

class TVLClientDataSet;

enum TVLFieldType {
    ftUnknown,
    ftAutoInc,   // 32-bit key given by the table, read-only
    ftInteger,   // signed 32-bit
    ftSmallint,  // signed 16-bit
    ftWord,      // unsigned 16-bit
    ftByte,      // unsigned 8-bit
    ftLargeint,  // signed 64-bit
    ftBoolean,
    ftString,    // at most Size characters
    ftFloat,
};

enum TVLFieldKind { fkData, fkCalculated, fkLookup };

enum TVLDataSetState { dsBrowse, dsEdit, dsInsert, dsCalcFields };

struct TVLFieldDef {
    QString FieldName;
    TVLFieldType DataType = ftUnknown;
    int Size = 0;
    TVLFieldKind FieldKind = fkData;
    bool ReadOnly = false;
    // Lookup fields: the value of LookupResultField in the record of LookupDataSet whose
    // LookupKeyFields equals this record's KeyFields.
    TVLClientDataSet* LookupDataSet = nullptr;
    QString LookupKeyFields;
    QString LookupResultField;
    QString KeyFields;
    // A field found in a file but unknown to the program: its definition as read, kept
    // so that it is written back unchanged. Its values are texts.
    bool Foreign = false;
    QList<std::pair<QString, QString>> ForeignAttributes;
};

// One field of the current record (or of the record being edited or calculated).
class TVLField {
public:
    TVLField() = default;
    TVLField(TVLClientDataSet* ds, int index) : FDataSet(ds), FIndex(index) {}
    bool IsValid() const { return FDataSet && FIndex >= 0; }
    int Index() const { return FIndex; }
    const TVLFieldDef& Def() const;
    QString FieldName() const { return Def().FieldName; }
    TVLFieldType DataType() const { return Def().DataType; }
    TVLFieldKind FieldKind() const { return Def().FieldKind; }

    QVariant Value() const;
    bool IsNull() const { return !Value().isValid(); }
    qint64 AsLargeInt() const;
    int AsInteger() const;
    bool AsBoolean() const;
    QString AsString() const;

    // False when the value does not fit the field (range, read-only, no record).
    bool SetValue(const QVariant& value);
    bool SetAsInteger(qint64 value) { return SetValue(value); }
    bool SetAsBoolean(bool value) { return SetValue(value); }
    bool SetAsString(const QString& value) { return SetValue(value); }
    bool Clear() { return SetValue(QVariant()); }

private:
    TVLClientDataSet* FDataSet = nullptr;
    int FIndex = -1;
};

class TVLClientDataSet : public QObject {
    Q_OBJECT
public:
    using TFilter = std::function<bool(const TVLClientDataSet& ds, int storageRow)>;
    using TCalcFields = std::function<void(TVLClientDataSet& ds)>;

    explicit TVLClientDataSet(const QString& name = QString(), QObject* parent = nullptr);

    QString Name;

    // ------------------------------------------------------------------ fields
    int AddFieldDef(const TVLFieldDef& def);
    int FieldCount() const { return int(FFields.size()); }
    const TVLFieldDef& FieldDefs(int index) const { return FFields.at(index); }
    // Without regard to case; -1 when none.
    int FieldIndex(const QString& name) const;
    TVLField FieldByName(const QString& name) { return TVLField(this, FieldIndex(name)); }
    TVLField FindField(const QString& name) { return FieldByName(name); }
    TVLField Fields(int index) { return TVLField(this, index); }

    // ------------------------------------------------------------------ records
    // Records shown: after the master link and the filter, in the order of the index.
    int RecordCount() const { return int(FView.size()); }
    bool IsEmpty() const { return FView.isEmpty(); }
    // All records held, in storage (file) order.
    int StorageCount() const { return int(FRecords.size()); }
    QVariant StoredValue(int storageRow, int field) const;
    // Any field, calculated and lookup ones included, of a shown record.
    QVariant ViewValue(int viewRow, int field) const;
    quint64 RecordId(int viewRow) const;
    int ViewRowOfId(quint64 id) const;

    // ------------------------------------------------------------------ cursor
    void First();
    void Last();
    void Next();
    void Prior();
    bool Eof() const { return FEof; }
    bool Bof() const { return FBof; }
    // 1-based; -1 when there is no record.
    int RecNo() const { return FCurrent < 0 ? -1 : FCurrent + 1; }
    void SetRecNo(int recNo);
    quint64 Bookmark() const { return FCurrent < 0 ? 0 : RecordId(FCurrent); }
    bool GotoBookmark(quint64 id);
    bool Locate(const QString& field, const QVariant& value);

    // ------------------------------------------------------------------ editing
    TVLDataSetState State() const { return FState; }
    // A table marked read-only refuses every change (a file that failed to load).
    bool ReadOnly = false;
    bool Edit();
    bool Append();
    bool Insert() { return Append(); }
    bool Post();
    void Cancel();
    bool Delete();
    // Records changed since the last MarkSaved.
    bool Modified() const { return FModified; }
    void MarkSaved() { FModified = false; }
    // Rebuilds the shown records (after a change in a table that lookups read).
    void Refresh();
    // Removes every record (the key counter keeps its value: keys are never reused).
    void EmptyDataSet();

    // Next value of the automatic key.
    qint64 AutoIncValue() const { return FAutoIncValue; }

    // ------------------------------------------------------------------ order, filter, link
    // Named indexes on one field; "" and any name without a definition mean storage
    // order (or IndexFieldNames when set).
    void AddIndex(const QString& name, const QString& field, bool descending);
    bool HasIndex(const QString& name) const;
    QString IndexName() const { return FIndexName; }
    void SetIndexName(const QString& name);
    QString IndexFieldNames() const { return FIndexFieldNames; }
    void SetIndexFieldNames(const QString& field);
    void SetFilter(TFilter filter);
    bool Filtered() const { return bool(FFilter); }
    // Shows only the records whose detailField equals the master's current masterField.
    void SetMasterLink(TVLClientDataSet* master, const QString& masterField, const QString& detailField);
    void RemoveMasterLink();
    TVLClientDataSet* MasterDataSet() const { return FMaster; }

    TCalcFields OnCalcFields;

    // ------------------------------------------------------------------ file support
    struct TRecord {
        quint64 Id = 0;
        QVector<QVariant> Values;
    };
    // Drops the fields a former file brought along (they are always the last ones).
    void RemoveForeignFields();
    // Replaces all records at once (keys, foreign fields and all), as a file load does.
    void LoadRecords(std::vector<TRecord> records, qint64 autoIncValue);
    const std::vector<TRecord>& Records() const { return FRecords; }
    quint64 NewRecordId() { return ++FLastId; }
    // Attributes of the file's parameter block that the program does not use.
    QList<std::pair<QString, QString>> ForeignParams;
    // The value as the field holds it, or an invalid QVariant when it does not fit.
    static QVariant Coerce(const TVLFieldDef& def, const QVariant& value);

signals:
    void AfterScroll();
    // Records, their values or their order changed.
    void DataChanged();

private:
    friend class TVLField;
    QVariant CurrentValue(int field) const;
    bool WriteValue(int field, const QVariant& value);
    QVariant LookupValue(const TVLFieldDef& def, const QVector<QVariant>& values) const;
    void Recalc(TRecord& record);
    void RebuildView(quint64 keepId);
    int StorageIndexOfId(quint64 id) const;
    void SetCurrent(int viewRow);

    QVector<TVLFieldDef> FFields;
    std::vector<TRecord> FRecords;
    QVector<int> FView;  // storage indexes of the shown records
    int FCurrent = -1;
    bool FEof = true;
    bool FBof = true;
    TVLDataSetState FState = dsBrowse;
    TRecord FBuffer;
    TRecord* FCalcRecord = nullptr;
    quint64 FLastId = 0;
    qint64 FAutoIncValue = 1;
    bool FModified = false;
    struct TIndex {
        QString Name;
        QString Field;
        bool Descending = false;
    };
    QVector<TIndex> FIndexes;
    QString FIndexName;
    QString FIndexFieldNames;
    TFilter FFilter;
    TVLClientDataSet* FMaster = nullptr;
    QString FMasterField;
    QString FDetailField;
    QMetaObject::Connection FMasterScroll;
    QMetaObject::Connection FMasterData;
};
