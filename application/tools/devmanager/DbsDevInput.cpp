/*
 * Converts a device to the dialog's fields and back and checks the serial number against the
 * chosen type. DbsCheckDevSerial must pass before DbsDevFromFields is used.
 */
#include "DbsDevInput.h"

#include "VLDbsTools.h"

QStringList DbsDevTypeList()
{
    QStringList list;
    DBSTOOL_GetListOfTypeID(list);
    return list;
}

int DbsDevTypeIndex(quint8 typeID)
{
    return DBSTOOL_GetIndexOfTypeID(typeID);
}

quint8 DbsDevTypeOfIndex(int index)
{
    return DBSTOOL_GetTypeIDOfIndex(index);
}

TDbsDevFields DbsDevFieldsOf(const TDbsDev& dev)
{
    return {DbsDevTypeIndex(dev.TypeID), QString::number(dev.SerialID), dev.Desc.left(DBS_DEV_DESC_MAX),
            dev.Info.left(DBS_DEV_INFO_MAX)};
}

TDbsDev DbsDevFromFields(const TDbsDevFields& f)
{
    // The values are positional, and Info and Desc stand in the opposite order in the two structs.
    // Both are strings, so a swap would compile unnoticed. The serial must be checked beforehand:
    // 70000 would wrap to 4464 in a quint16.
    return {DbsDevTypeOfIndex(f.TypeIndex), f.Info.left(DBS_DEV_INFO_MAX), f.Desc.left(DBS_DEV_DESC_MAX),
            quint16(f.Serial.trimmed().toUInt())};
}

int DbsDevSerialMax(quint8 typeID)
{
    return typeID == 58 || typeID == 59 ? 4095 : 65535;
}

QString DbsCheckDevSerial(const TDbsDevFields& f)
{
    // The limit follows the type selected now: "5000" is refused for type 58, whose limit is 4095,
    // but accepted where 65535 applies.
    const int max = DbsDevSerialMax(DbsDevTypeOfIndex(f.TypeIndex));
    const QString t = f.Serial.trimmed();
    bool ok = !t.isEmpty();
    for (QChar c : t)
        ok = ok && c.isDigit();
    const qlonglong v = ok ? t.toLongLong(&ok) : 0;
    if (ok && v >= 1 && v <= max)
        return QString();
    return QString::fromUtf8("Eingabe ungültig !\r\nGeben Sie einen Werte zwischen 1 und %1 ein.").arg(max);
}
