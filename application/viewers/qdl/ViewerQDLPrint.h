// The QDL viewer's prints: the whole value table, rows of the table's own cells under a
// head of the recording, the column titles and the page number, (height - 150) div 25
// rows a page, with a question first when it takes ten pages or more; and the
// recording's information line that heads the table and the event-log print.
#pragma once

#include <QString>

#include "ViewerPrint.h"

class TVLGridDTAModel;
class TVLPrint;
class TVLTarget;

inline const QString kViewerQDLPrintManyPages =
    QStringLiteral("Der Ausdruck der Messdaten Tabelle umfaßt %1 Seiten.\r\n\r\nTabelle trotzdem ausdrucken ?");

// "field / point / recording   type #serial".
QString ViewerQDLPrintInfo(const TVLTarget& target);

// The rows a page of the printable height holds.
int ViewerQDLTableRows(int printHeight);

// Prints every record of the bound table. Declining the question of a long table
// discards the job; a record that cannot be read aborts it (error tells which).
TViewerPrintResult ViewerQDLPrintTable(TVLPrint& printer, const TVLGridDTAModel& table, const QString& info,
                                       QString& error);
