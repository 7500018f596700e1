#include "VLComPortTable.h"

#include "CommInt.h"
#include "VLSettings.h"
#include "VLSettingsNames.h"

namespace {
QString portName(int comIndex)
{
    return QStringLiteral("COM%1").arg(comIndex);
}
}  // namespace

QString VLComPortPath(int comIndex)
{
    if (comIndex < 1)
        return QString();
    return TVLSettings(VLReg::KeyComPorts).ReadString(portName(comIndex), QString());
}

bool VLSetComPortPath(int comIndex, const QString& devicePath)
{
    if (comIndex < 1)
        return false;
    return TVLSettings(VLReg::KeyComPorts).WriteString(portName(comIndex), devicePath);
}

void VLUseComPortTable()
{
    CommSetPortMapper([](int comIndex) { return VLComPortPath(comIndex); });
}
