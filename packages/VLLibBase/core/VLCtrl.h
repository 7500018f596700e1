// Measurement tables: a recording described as steps of "n samples every d seconds",
// kept by the operator as ".vlxtab.json" files in a folder of the suite, and turned into
// the fixed 202-byte table record of a logger's control program.
#pragma once

#include <QJsonArray>
#include <QList>
#include <QString>
#include <memory>
#include <vector>

#include "VLCodePage.h"

class QJsonValue;
class TVLTrace;

inline constexpr char CTRL_TAB_EXTX[] = ".vlxtab.json";
constexpr int MAX_CTRL_TAB_ITEM = 16;
// Column indexes of item tables in the programs.
constexpr int CTRL_TAB_COUNTS = 0;
constexpr int CTRL_TAB_TIME = 1;
constexpr int CTRL_TAB_TIME_SUM = 2;
constexpr quint8 CTRL_OPTIONS_NONE = 0;
constexpr quint8 CTRL_OPTIONS_REPEAT = 1;
// A table file is a few hundred bytes; anything far larger is not one.
constexpr qint64 CTRL_TAB_MAX_FILE_SIZE = 1024 * 1024;

struct TVLCtrlTableItem {
    quint32 ui32Count = 0;  // number of samples
    quint32 ui32Delta = 0;  // interval between them in seconds
    bool operator==(const TVLCtrlTableItem&) const = default;
};

// The table record as a logger's control program holds it. The fields are kept in
// natural alignment; ToBytes/FromBytes give the packed little-endian layout:
// Name 0 (17, length byte + 16), NameLong 17 (49, length byte + 48), iOptions 66 (u32),
// NumOfItem 70 (i32), Item 74 (16 x (u32 count, u32 interval)).
struct TCtrlTab {
    static constexpr int Size = 202;
    quint8 Name[17] = {};
    quint8 NameLong[49] = {};
    quint32 iOptions = 0;
    qint32 NumOfItem = 0;
    TVLCtrlTableItem Item[MAX_CTRL_TAB_ITEM] = {};

    QByteArray ToBytes() const;
    // False (and the record filled as far as it goes) for fewer than 202 bytes or a
    // NumOfItem outside 0..16; a length byte over its field is cut to the field.
    static bool FromBytes(const QByteArray& bytes, TCtrlTab& tab);
    AnsiString GetName() const;
    AnsiString GetNameLong() const;
};

class TVLCtrlTable {
public:
    // Items stay; names and options go.
    void Clear();
    int GetNumOfItems() const { return int(Items.size()); }
    void AddItem(const TVLCtrlTableItem& item) { Items.append(item); }
    // Before index; an index outside 0..count does nothing.
    void InsertItem(int index, const TVLCtrlTableItem& item);
    void DeleteItem(int index);
    bool GetItem(int index, TVLCtrlTableItem& item) const;
    // Count x interval of one item; 0 for an invalid index. 64 bits: the product of
    // two 32-bit fields must not wrap.
    quint64 GetItemTime(int index) const;
    // Sums over the items before index (all items for index = count).
    quint64 GetTimeSum(int index) const;
    quint64 GetCountSum(int index) const;

    // The "MAP" array.
    QJsonArray CreateJSONObject() const;
    bool WriteToJSONFile(const QString& path) const;
    // Replaces the items by the array's objects; elements that are no object are
    // skipped. False without an array, and also for a count or interval that is
    // negative, fractional or beyond 32 bits: such a table is refused whole (with a
    // trace line) rather than run as a different schedule.
    bool ReadFromJSON(const QJsonValue& map);
    bool ReadFromJSONFile(const QString& path);
    // Fills the record; a table of more than 16 items gives the first 16 (NumOfItem 16)
    // and false, so that no caller sends a shortened schedule unawares.
    bool ConvertToTableQDL(TCtrlTab& tab) const;

    QList<TVLCtrlTableItem> Items;
    QString sName;
    QString sNameLong;
    QString sFileName;  // bare name it was loaded from; empty for a new table
    quint8 ui8Options = CTRL_OPTIONS_NONE;
    // Receives the lines about refused files; not owned, may be null.
    TVLTrace* Trace = nullptr;

private:
    void TraceRefusal(const QString& text) const;
};

class TVLCtrlTableList {
public:
    void Clear() { Tables.clear(); }
    int Count() const { return int(Tables.size()); }
    TVLCtrlTable* At(int index) const { return Tables.at(size_t(index)).get(); }
    // Appends every readable table file of the folder (sorted by name; matched without
    // regard to case); the list is not cleared first.
    void ReadFromDirectory(const QString& folder);

    std::vector<std::unique_ptr<TVLCtrlTable>> Tables;
    TVLTrace* Trace = nullptr;
};
