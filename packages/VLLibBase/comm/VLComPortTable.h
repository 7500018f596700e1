// Where the COM ports of the settings lie on this machine: the port names the suite
// stores ("COM1".."COM16" and "Standard COM": the probe port of the settings, the access
// points of the device database) stand for device paths that a table in the settings
// gives, so that "COM1" can be /dev/ttyUSB0 on one machine and a simulated probe on
// another. A port the table does not name is the USB serial adapter of its number:
// COMn is /dev/ttyUSB(n-1), "Standard COM" the first adapter.
#pragma once

#include <QString>

// The device path of COM port comIndex (1 for "COM1", 0 for "Standard COM"): the one
// the table stores, else the adapter of that number.
QString VLComPortPath(int comIndex);
// Stores the device path of a COM port; false when the settings could not be written.
bool VLSetComPortPath(int comIndex, const QString& devicePath);
// Makes every serial port of this program find COM names through the table (read at
// each open, so a change in the settings applies at the next open).
void VLUseComPortTable();
