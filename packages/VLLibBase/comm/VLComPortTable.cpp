/*
 * Turns COM indexes into device paths through a table in the settings, and hands that lookup to
 * the serial layer as its port mapper.
 */
#include "VLComPortTable.h"

#include "CommInt.h"
#include "VLSettings.h"
#include "VLSettingsNames.h"

namespace {
QString portName(int comIndex)
{
    return comIndex == 0 ? QStringLiteral("Standard COM") : QStringLiteral("COM%1").arg(comIndex);
}
}  // namespace

QString VLComPortPath(int comIndex)
{
    if (comIndex < 0)
        return QString();
    const QString stored = TVLSettings(VLReg::KeyComPorts).ReadString(portName(comIndex), QString());
    if (!stored.isEmpty())
        return stored;
    return QStringLiteral("/dev/ttyUSB%1").arg(qMax(comIndex - 1, 0));
}

bool VLSetComPortPath(int comIndex, const QString& devicePath)
{
    if (comIndex < 0)
        return false;
    // Storing an empty path brings the adapter fallback back, because VLComPortPath takes an empty
    // entry for a missing one.
    return TVLSettings(VLReg::KeyComPorts).WriteString(portName(comIndex), devicePath);
}

void VLUseComPortTable()
{
    CommSetPortMapper([](int comIndex) { return VLComPortPath(comIndex); });
}
