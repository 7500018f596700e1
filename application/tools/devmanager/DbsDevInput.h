// What the device dialog edits and the rules it applies: the values of a device, the
// type list, the serial range of a type, and whether the operator changed anything
// since the dialog opened.
#pragma once

#include <QString>
#include <QStringList>

// One device as the dialog hands it in and out.
struct TDbsDev {
    quint8 TypeID = 0;
    QString Info;     // "Gruppe / Verwendung"
    QString Desc;     // "Beschreibung"
    quint16 SerialID = 0;
    bool operator==(const TDbsDev&) const = default;
};

// The description column of the device table holds 32 characters, the group 64: the
// dialog takes no more than the table keeps.
constexpr int DBS_DEV_DESC_MAX = 32;
constexpr int DBS_DEV_INFO_MAX = 64;

// The nine entries of the type list and a type's entry (a type not listed: the first).
QStringList DbsDevTypeList();
int DbsDevTypeIndex(quint8 typeID);
quint8 DbsDevTypeOfIndex(int index);

// The dialog's fields as texts, and what it opened with.
struct TDbsDevFields {
    int TypeIndex = 0;
    QString Serial;
    QString Desc;
    QString Info;
    bool operator==(const TDbsDevFields&) const = default;
};
TDbsDevFields DbsDevFieldsOf(const TDbsDev& dev);
TDbsDev DbsDevFromFields(const TDbsDevFields& fields);

// The serial numbers of a type: 1 to 4095 for the multi-channel loggers (58, 59), 1 to
// 65535 for the rest.
int DbsDevSerialMax(quint8 typeID);
// The message of a serial field the type does not take; empty when it is valid.
QString DbsCheckDevSerial(const TDbsDevFields& fields);
