// What the event-log tables of both families share: one row per 32-byte item of the
// event-log file, read through the record window when a row is shown, with its number,
// in the service view its stored time, its date and time, the user and the entry text.
#pragma once

#include <QAbstractTableModel>
#include <QStringList>

#include "VLDisplayTime.h"
#include "VLFileDecl.h"
#include "VLGridBuffer.h"

class TVLFileLOG;
class TVLTrace;

class TVLGridLOGBase : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit TVLGridLOGBase(QObject* parent = nullptr);

    TVLFileLOG* FileLOG = nullptr;  // not owned; its path is set before Init
    // The service view: a column with the stored time.
    bool IsAdmin = false;
    bool TimeAsUTC = false;

    void SetTrace(TVLTrace* trace) { Buffer.SetTrace(trace); }
    mutable TVLGridBuffer Buffer;

    // Builds the columns and binds the event-log file; false when it holds no item (or
    // cannot be read), and the table is then to be hidden.
    bool Init();
    // Rebinds the file and shows every item; until then the cells stay blank.
    void DrawValuesFromFile();
    bool IsShown() const { return fShown; }

    // The header text and width in pixels of a column.
    QString HeaderText(int column) const;
    int ColWidth(int column) const;
    QString CellText(int column, int item) const;

    // A part of an item by what it is, whatever columns the view shows; the stored item
    // itself, false when it cannot be read.
    enum TColumn { colNumber, colRawTime, colDate, colTime, colUser, colEntry };
    QString ItemText(TColumn what, int item) const;
    bool Item(int index, TVLFileLOGItem& item) const;

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

protected:
    struct TWidths {
        int Number, RawTime, Date, Time, User, Entry;
    };
    virtual TWidths Widths() const = 0;
    virtual bool DeviceIsUTC() const = 0;
    // The stored time as the raw-time column shows it.
    virtual quint32 RawTime(quint32 stored) const = 0;
    virtual QString EntryText(const TVLFileLOGItem& item, quint32 displayTime) const = 0;

    quint32 DisplayTime(quint32 stored) const;
    TColumn Column(int column) const;

private:
    bool bind();

    bool fShown = false;
    bool fFilled = false;
    int fColumns = 1;
    qint64 fItems = 0;
    mutable TVLDisplayTime fDisplayTime;
};
