// What the value table of a probe-family data file shows: one row per stored record,
// one column per column object, three header lines; every cell computed on demand from
// the record window, the device model and the column's own conversion settings. Marker
// records show their event-log entry. The owner builds the columns, binds the file and
// sets the level modes; the model only computes.
#pragma once

#include <memory>
#include <set>
#include <vector>

#include "VLGridDTABase.h"
#include "VLPad.h"
#include "VLTarget.h"

class TVLTOCSectionList;

class TVLGridDTAModel : public TVLGridDTABase {
    Q_OBJECT
public:
    explicit TVLGridDTAModel(QObject* parent = nullptr);

    TVLTarget* Target = nullptr;  // not owned
    bool IsAdmin = false;         // the cells do not read it
    // Level modes 2 to 4 take ONE and TWO from the depth-to-water section in force.
    bool TOCSection = false;
    TVLTOCSectionList* TOCSectionList = nullptr;  // not owned
    // A layout record of the table; only its count is set here.
    TVLPad Pad;
    // The columns, in column order.
    std::vector<std::unique_ptr<TVLPadListItem>> PadList;

    // Binds the table to FileDTA with the record size of the target's read side; false
    // (the table stays blank) without file or target, or with a record size the window
    // cannot hold. May be called again for a grown file.
    bool Init();
    // Empties the column list.
    void Clear();
    // Appends a column; the model owns it.
    TVLPadListItem& AddColumn(std::unique_ptr<TVLPadListItem> column);

    // Every column with a channel takes the unit, decimals and parameters of its
    // channel's read side; its level mode and angle stay.
    void UpdatePadListOUTPUTandPARAM();
    // The same, keeping the column's own unit and decimals.
    void UpdatePadListOUTPUTandPARAMSelf();
    // The last column whose channel is a pressure or level channel, or -1.
    int FindIndexOfPrsSensor() const;
    void SetPrsModeID(quint8 mode);
    // Every analog input shown as depth to water.
    void SetAIModeID(quint8 mode);

    // The entry text of an event-log item as the marker rows show it (GetLOGStr with
    // the table's device model), for the print of the table.
    QString GetLOGStr(const TVLFileLOGItem& item) const;

    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QString CellText(int column, int record) const override;
    QStringList HeaderLines(int column) const override;
    int ColWidth(int column) const override;

protected:
    void UnpackRecord(const uchar* data, qsizetype size) const override;
    bool DeviceIsUTC() const override { return Target && Target->IsUTC(); }

private:
    const TVLPadListItem* column(int c) const;
    QString valueText(const TVLPadListItem& col, const TRow& row) const;

    mutable TRecBuffer fRec;
    // Columns whose inclination was reported as not correctable.
    mutable std::set<const TVLPadListItem*> fAngleReported;
};
