// The XML data-packet format of the device database files (DATAPACKET with METADATA,
// FIELDS, PARAMS and ROWDATA), so that files written here and by the suite's older
// installations stay interchangeable.
//
// Written: one FIELD per stored field in the table's order with its type and width,
// one ROW per record with the values as attributes (absent = empty), AUTOINCVALUE as
// the next key. Values are pure ASCII, every character beyond 126 a numeric reference;
// names are written as they are, in the code page (or in UTF-8, declared, when a name
// needs a character the code page lacks).
// Read leniently: names without regard to case, fields the file lacks stay empty,
// fields the program does not know are kept and written back, and a file saved with
// pending edits (RowState flags and a CHANGE_LOG) is merged into plain records.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

class TVLClientDataSet;

// A database file is a few kilobytes; far larger input is refused before parsing.
constexpr qint64 VL_DATAPACKET_MAX_SIZE = 64 * 1024 * 1024;

// RowState flags of a record with pending edits.
constexpr int VL_ROWSTATE_ORIGINAL = 1;  // the original of a modified record
constexpr int VL_ROWSTATE_DELETED = 2;
constexpr int VL_ROWSTATE_INSERTED = 4;
constexpr int VL_ROWSTATE_MODIFIED = 8;  // only the changed values; the rest from its original

// The packet of ds. False, with a German description in error and bytes untouched,
// when a field or parameter name cannot stand in an XML file as it is (the reader
// would refuse the file).
bool VLDataPacket_Write(const TVLClientDataSet& ds, QByteArray& bytes, QString& error);

// Replaces the records of ds by those of the packet. On failure ds is untouched and
// error holds a German description. warnings gets English lines for values that did
// not fit their field and for keys that had to be renumbered.
bool VLDataPacket_Read(const QByteArray& bytes, TVLClientDataSet& ds, QString& error,
                       QStringList* warnings = nullptr);
