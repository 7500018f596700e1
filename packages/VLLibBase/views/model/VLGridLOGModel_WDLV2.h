// What the event-log table of a multi-channel logger shows, and the plain text of the
// whole event log that the program copies into an editor (stored times, no conversion).
#pragma once

#include <QStringList>

#include "VLGridLOGBase.h"

class TVLTarget_WDLV2;

class TVLGridLOGModel_WDLV2 : public TVLGridLOGBase {
    Q_OBJECT
public:
    explicit TVLGridLOGModel_WDLV2(QObject* parent = nullptr);

    TVLTarget_WDLV2* Target = nullptr;  // not owned

    // The header line and one line per item; no line for a missing or empty log.
    QStringList EditorLines() const;

protected:
    TWidths Widths() const override { return {40, 64, 80, 80, 24, 320}; }
    bool DeviceIsUTC() const override;
    quint32 RawTime(quint32 stored) const override;
    QString EntryText(const TVLFileLOGItem& item, quint32 displayTime) const override;
};
