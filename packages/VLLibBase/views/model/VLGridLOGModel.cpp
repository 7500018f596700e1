#include "VLGridLOGModel.h"

#include "VLGridLogText.h"
#include "VLTarget.h"

TVLGridLOGModel::TVLGridLOGModel(QObject* parent) : TVLGridLOGBase(parent) {}

bool TVLGridLOGModel::DeviceIsUTC() const
{
    return Target && Target->IsUTC();
}

QString TVLGridLOGModel::EntryText(const TVLFileLOGItem& item, quint32 displayTime) const
{
    // Without a device model the texts name no channel of one.
    static const TVLTarget none;
    return GetLOGStrOfTable(item, Target ? *Target : none, displayTime);
}
