// Where the COM ports of the settings lie on this machine: the port names the suite
// stores ("COM1".."COM16", the probe port of the settings, the access points of the
// device database) stand for device paths that a table in the settings gives, so that
// "COM1" can be /dev/ttyUSB0 on one machine and a simulated probe on another.
#pragma once

#include <QString>

// The device path stored for COM port comIndex (1 for "COM1"); empty when the table
// has none.
QString VLComPortPath(int comIndex);
// Stores the device path of a COM port; false when the settings could not be written.
bool VLSetComPortPath(int comIndex, const QString& devicePath);
// Makes every serial port of this program find COM names through the table (read at
// each open, so a change in the settings applies at the next open).
void VLUseComPortTable();
