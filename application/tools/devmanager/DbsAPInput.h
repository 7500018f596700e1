// What the access-point dialog edits and the rules it applies: the values of an access
// point, the COM list, the fields the dialog opens with for a new and for a stored
// access point, and the checks an OK runs over the TCP/IP fields.
#pragma once

#include <QString>
#include <QStringList>
#include <array>

#include "VLDbsModule.h"

// One access point as the dialog hands it in and out.
struct TDbsAP {
    quint8 AccessType = ACCESSTYPE_USB;
    QString URL;
    QString Loc;
    QString Info;
    QString IP;
    qint32 Port = 0;
    quint8 COMPort = 0;
    bool operator==(const TDbsAP&) const = default;
};

// The dialog's fields as texts, as the operator may leave them.
struct TDbsAPFields {
    bool TcpIp = false;
    int ComIndex = 0;                 // entry of the COM list
    std::array<QString, 4> IPParts;   // the four address fields
    QString Port;
    QString Info;                     // "Beschreibung"
    QString Loc;                      // "Name / Messtelle / Verwendung"
    bool operator==(const TDbsAPFields&) const = default;
};

// "Standard COM", then "COM1" to "COM16": every port a stored number names.
const QStringList& DbsAPComList();
// The entry of a stored port number; a number no entry names reads as the standard
// port, as everywhere else the number is shown.
int DbsAPComIndex(quint8 comPort);

constexpr int DBS_AP_TEXT_MAX = 64;

TDbsAPFields DbsAPFieldsForNew();
// A TCP/IP access point without a stored address opens at "0" and port "4040".
TDbsAPFields DbsAPFieldsForEdit(const TDbsAP& ap);
// The values of the fields (checked before); the URL is not edited.
TDbsAP DbsAPFromFields(const TDbsAPFields& fields);

// Which field an OK found wrong, with its message.
struct TDbsAPCheck {
    enum TField { None, IPPart, Port };
    TField Field = None;
    int IPIndex = 0;  // the address field, for IPPart
    QString Message;
    bool Ok() const { return Field == None; }
};
// In TCP/IP mode each address field must hold 0 to 255 and the port 1 to 65535; an
// empty field is wrong. The serial mode has nothing to check.
TDbsAPCheck DbsCheckAPFields(const TDbsAPFields& fields);
