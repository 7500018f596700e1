// Texts and list positions for choosing a device type and a COM port in the database
// dialogs, and the columns of the grids that list the devices.
#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include "VLDataSetModel.h"

// "COM1".."COM16" for 1..16; any other value "Standard COM".
QString DBSTOOL_GetCOMName(quint8 port);
// Device type of a position in the type list; 0 outside it.
quint8 DBSTOOL_GetTypeIDOfIndex(int index);
// Position of a device type in the type list; a type not in it gives 0 (type 9's).
int DBSTOOL_GetIndexOfTypeID(quint8 typeID);
// Clears the list and adds the nine entries of the type list.
void DBSTOOL_GetListOfTypeID(QStringList& list);

// The device grids' columns: type, serial number, description, group and the assigned
// access point, with their titles and widths.
QList<TVLDataSetColumn> DBSTOOL_DeviceColumns();
