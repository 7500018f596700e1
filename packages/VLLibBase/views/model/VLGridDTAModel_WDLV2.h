// What the value table of a multi-channel logger data file shows: one row per stored
// record, one column per item of a column layout, three header lines; every cell is
// computed on demand from the record window and the logger model through the logger
// value chain. Event records show their event-log entry in the log columns.
#pragma once

#include "VLGridDTABase.h"
#include "VLPad_WDLV2.h"
#include "VLSen_WDLV2.h"
#include "VLTarget_WDLV2.h"

class TVLGridDTAModel_WDLV2 : public TVLGridDTABase {
    Q_OBJECT
public:
    explicit TVLGridDTAModel_WDLV2(QObject* parent = nullptr);

    TVLTarget_WDLV2* Target = nullptr;  // not owned
    // The service view: channel columns show the raw values instead of converted ones.
    bool IsAdmin = false;
    // The table's own copy of its layout; the owner may change items and repaint.
    TVLPad_WDLV2 Pad;

    // Binds the table to FileDTA with the record size of the logger's read program;
    // false (the table stays blank) without file or model, or with a record size the
    // window cannot hold. May be called again for a grown file.
    bool Init();
    // Takes a copy of the layout; its columns follow the count of used items.
    void AssignPad(const TVLPad_WDLV2& pad);

    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QString CellText(int column, int record) const override;
    QStringList HeaderLines(int column) const override;
    int ColWidth(int column) const override;

protected:
    void UnpackRecord(const uchar* data, qsizetype size) const override;
    bool DeviceIsUTC() const override { return Target && Target->IsUTC(); }

private:
    const TVLPadItemWDL* item(int c) const;
    QString valueText(const TVLPadItemWDL& item) const;
    QString rawText(const TVLPadItemWDL& item) const;
    QString inputLabel(const TVLPadItemWDL& item) const;

    mutable TValueRecWDL fRec;
};
