/*
 * Asks Target for UTC on each call; null counts as not UTC.
 */
#include "VLAxisXModel.h"

#include "VLTarget.h"

bool TVLAxisXModel::DeviceIsUTC() const
{
    return Target && Target->IsUTC();
}
