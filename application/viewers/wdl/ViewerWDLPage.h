// What the WDL viewer's recording page shows, computed from the logger model without a
// window: the tables of the analog and digital inputs, the name of the logger's own log
// file in the project root and its lines.
#pragma once

#include <QList>
#include <QString>
#include <QStringList>

class TVLTarget_WDLV2;

struct TViewerWDLColumn {
    QString Header;
    int Width = 0;
};

// A table of the page: its columns and one row of cell texts per input; no row (and no
// page) for a logger without inputs of the kind.
struct TViewerWDLTable {
    QList<TViewerWDLColumn> Columns;
    QList<QStringList> Rows;
};

// One row per analog input, numbered from 0.
TViewerWDLTable ViewerWDLDrawAI(const TVLTarget_WDLV2& target);
// One row per digital input, numbered from 1.
TViewerWDLTable ViewerWDLDrawDI(const TVLTarget_WDLV2& target);

// "WDL" + the low twelve bits of the serial number as three upper-case hexadecimal
// digits + ".LOG".
QString ViewerWDLLogFileName(quint16 serialID);
// The lines of the logger's log file, which the logger writes in Windows-1252; false
// when it cannot be read.
bool ViewerWDLReadLogFile(const QString& path, QStringList& lines);
