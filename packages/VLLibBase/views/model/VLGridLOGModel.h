// What the event-log table of a probe logger shows: its items with number, (service
// view) stored time, date and time, user and entry text, times of a device that records
// in UTC shown as local times unless asked otherwise.
#pragma once

#include "VLGridLOGBase.h"

class TVLTarget;

class TVLGridLOGModel : public TVLGridLOGBase {
    Q_OBJECT
public:
    explicit TVLGridLOGModel(QObject* parent = nullptr);

    // The device model the entry texts name channels of; not owned.
    TVLTarget* Target = nullptr;

protected:
    TWidths Widths() const override { return {50, 64, 64, 64, 24, 512}; }
    bool DeviceIsUTC() const override;
    // All 32 bits, as stored.
    quint32 RawTime(quint32 stored) const override { return stored; }
    QString EntryText(const TVLFileLOGItem& item, quint32 displayTime) const override;
};
