// What the device database program's tests share: a private settings and documents
// folder, the setup folder's database files, a second look at them from disk (what
// another program would read now), and a database of two access points and devices.
#pragma once

#include <QByteArray>
#include <QString>

#include "DevManager.h"
#include "VLMessageService.h"
#include "VLTestHome.h"

class TDevManagerTest {
public:
    TDevManagerTest();

    QString SetupFolder() const { return Home.Documents() + QStringLiteral("/Velmora/Setup/"); }
    QString APFile() const { return SetupFolder() + QLatin1String(DBS_AP_FILE); }
    QString DEVFile() const { return SetupFolder() + QLatin1String(DBS_DEV_FILE); }

    // The database as the files hold it now.
    struct TRow {
        int Index = 0;
        int AccessPoint = 0;
        int AccessType = 0;
        int SerialID = 0;
        QString Text;  // devices: Description; access points: Information
    };
    QList<TRow> DevicesOnDisk() const;
    QList<TRow> AccessPointsOnDisk() const;
    TRow DeviceOnDisk(int serial) const;

    // Writes a database of the standard access point 1 (serial port), a TCP/IP access
    // point 2 (10.0.0.5:5000) and a serial access point 3 (COM3), with the devices
    // 11 (at 1), 21 and 22 (at 2) and 31 (at 3).
    void WriteTwoPlusDatabase();

    TVLTestHome Home;
    TVLScriptedMessages Boxes;

private:
    TVLMessageServiceScope fScope{&Boxes};
};
