// The probe port of the connection and calibration programs: the probe link on the COM
// port the settings name, with packets that take a reply from any probe (serial and
// type id 0, no serial check) in the framing every probe speaks after its wake-up.
#pragma once

#include <QString>

#include "VLProbeLink.h"

class TToolProbePort : public TVLProbeLink {
public:
    // COM names open the device paths of the settings' port table.
    TToolProbePort();

    // The port name of a COM index of the settings (0 "COM1" ... 15 "COM16"; any other
    // index gives no name, which opens nothing).
    static QString PortNameOf(int comIndex);

    // Opens the port of the index at 9600 bit/s; false when it cannot be opened.
    bool OpenIndex(int comIndex);
    const QString& PortName() const { return fPortName; }
    // The reason the last open failed, as the port gave it.
    const QString& OpenError() const { return fOpenError; }

    // Wires an action as the tools use it: wake-up burst of 100 bytes before each
    // request.
    void AddAction(TVLAction& AAction);

private:
    QString fPortName;
    QString fOpenError;
};
