// What the value tables of both families share: the binding to a data file read
// through the record window, the current and the previous record of a row, the event-log
// entry of a marker row, the display times and the time columns. A view asks for the
// cells it shows; nothing of the file is held beyond one window and one row.
#pragma once

#include <QAbstractTableModel>
#include <QStringList>

#include "VLDisplayTime.h"
#include "VLFileDecl.h"
#include "VLGridBuffer.h"

class TVLFileDTA;
class TVLFileLOG;
class TVLTrace;

// Height of the header of the value tables: three lines of text.
constexpr int GRID_HEADER_HEIGHT = 42;

class TVLGridDTABase : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit TVLGridDTABase(QObject* parent = nullptr);

    // The files shown, not owned; the owner repaints after changing any setting.
    TVLFileDTA* FileDTA = nullptr;
    TVLFileLOG* FileLOG = nullptr;
    // Settings of the forms that the cells do not read.
    bool ShowLog = false;
    quint32 ColDef = 0;
    quint32 ColCPt = 0;
    quint32 ColTxt = 0;
    quint32 ColLog = 0;
    // Show the stored UTC times of a device that records in UTC, instead of local times.
    bool TimeAsUTC = false;

    // Where failed reads are reported; not owned.
    void SetTrace(TVLTrace* trace)
    {
        fTrace = trace;
        Buffer.SetTrace(trace);
    }
    TVLTrace* Trace() const { return fTrace; }

    // The record window; refilled while cells are asked for.
    mutable TVLGridBuffer Buffer;
    // The record can be read (its cells are then what the file holds); false also for
    // a record past the end of a file that shrank since it was bound.
    bool RowReadable(int record) const { return Row(record) != nullptr; }
    // The table is bound to its data file; no cell shows anything before.
    bool IsInit() const { return fIsInit; }

    // The text of a cell of record (row of the model) in a column.
    virtual QString CellText(int column, int record) const = 0;
    // The three header lines of a column.
    virtual QStringList HeaderLines(int column) const = 0;
    // Width of a column in pixels by its kind; -1 keeps the view's width.
    virtual int ColWidth(int column) const = 0;

    // Tells the views that every cell and the header may have changed (modes, settings,
    // columns changed in place or added), and forgets the row read last.
    void Repaint();

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

protected:
    // One row: the stored times of its record and of the one before (the file's first
    // time for the first record), and the event-log entry of a marker record.
    struct TRow {
        quint32 Time = 0;
        quint32 PrevTime = 0;
        bool IsMarker = false;
        TVLFileLOGItem Log{};
    };

    // Binds the window and the data file to records of recSize bytes (time included).
    // A size the window cannot hold refuses the binding: the table stays blank.
    bool BindFile(int recSize);
    void Unbind();
    // The row of record, read through the window: the previous record first, then the
    // record itself, which is handed to UnpackRecord. nullptr when either cannot be read
    // (the cells of the row then stay blank; the window reports the failure).
    const TRow* Row(int record) const;
    virtual void UnpackRecord(const uchar* data, qsizetype size) const = 0;
    // The device keeps its clock in UTC.
    virtual bool DeviceIsUTC() const = 0;

    quint32 DisplayTime(quint32 stored) const;
    // The time columns: 16 the row number, 32 and 33 the display time in the format, 34
    // and 35 the time since the first or previous record in the unit with prec decimals,
    // 36 the stored time as a number; the empty text for other kinds.
    QString TimeCell(int kind, const QString& format, int unitID, int prec, int record, const TRow& row) const;

private:
    // The text of the date column for a display time. The rows of a screen mostly share
    // their day: a pattern of date fields alone is formatted once per day, and anew
    // after the next Repaint.
    QString dateText(const QString& format, quint32 shown) const;
    struct TDayText {
        bool Known = false;
        QString Format;
        bool DateOnly = false;
        qint64 Index = -1;
        QString Text;
    };
    mutable TDayText fDay;

    TVLTrace* fTrace = nullptr;
    bool fIsInit = false;
    mutable TVLDisplayTime fDisplayTime;
    int fShownRows = -1;  // the counts the views were last told of
    int fShownCols = -1;
    mutable int fRowIndex = -1;
    mutable bool fRowOk = false;
    mutable TRow fRow;
};
