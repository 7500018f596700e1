// Printing in the viewers: the printer wrapper's set-up (0.1 mm, 12.7 mm margins on
// every side), the print font, the page count of a list, the event-log print both
// viewers share, and the print action's run of its jobs in turn (graph, value table,
// event log), each on the selected printer or, when the system has no printer at all,
// into a PDF file the operator names.
#pragma once

#include <QString>
#include <functional>

#include "VLFileDecl.h"
#include "VLPrinterDevice.h"

class TVLGridLOGBase;
class TVLPrint;
struct TViewerPrintOptions;

enum class TViewerPrintResult { Printed, Declined, Failed };

inline const QString kViewerPrintTitleGraph = QStringLiteral("Velmora Messdaten Grafik");
inline const QString kViewerPrintTitleTable = QStringLiteral("Velmora Messdaten Tabelle");
inline const QString kViewerPrintTitleLog = QStringLiteral("Velmora Protokoll");
inline const QString kViewerPrintBusy = QStringLiteral("Anwendung druckt bereits.\r\nDruck abbrechen ?");
inline const QString kViewerPrintPageTooSmall = QStringLiteral("Die Seite ist zu klein für den Ausdruck.");
inline const QString kViewerPrintToPdf = QStringLiteral("Kein Drucker vorhanden: Ausdruck als PDF-Datei speichern");

// The unit and margins every viewer print is laid out in.
void ViewerSetUpPrinter(TVLPrint& printer);
// The first installed of Arial 9 pt, Times New Roman 9 pt and MS Sans Serif 8 pt;
// default pitch, black, normal; black pen of width 1, clear brush, text anchored at its
// top left corner.
void ViewerSetPrintFont(TVLPrint& printer);
// Pages of perPage lines for items lines: a last page takes the remainder.
int ViewerPageCount(qint64 items, int perPage);
// The recording's information line heading the prints: "field / point / recording",
// three blanks, the device type's model code and " #" with the serial number.
QString ViewerPrintInfo(const QString& field, const QString& point, const QString& recording, quint8 typeID,
                        qint64 serial);

// One job of a print on the wrapper it is given (title, orientation and copies set);
// error: the operator's text for a failed job.
using TViewerPrintJob = std::function<TViewerPrintResult(TVLPrint& printer, QString& error)>;

struct TViewerPrintJobs {
    TViewerPrintJob Graph;  // empty jobs are left out
    TViewerPrintJob Table;
    TViewerPrintJob Report;
};

// The print action after the options dialog's OK. While the printer still prints, the
// operator is asked whether to abort that job, and nothing new is printed. Else one copy
// each of the chosen jobs, in the order graph (in the chosen orientation), table and
// event log (portrait), each a job of its own under its title. The first job that fails
// shows its error and ends the print, as does cancelling the choice of a PDF file.
// Returns the jobs printed.
int ViewerPrintData(TVLPrint& printer, const TViewerPrintOptions& options, const TViewerPrintJobs& jobs);

// The steps of a job of pages. Begin sets the print font and opens the job; NextPage
// turns to the next page unless page is the last; Abort drops the job with the reason;
// End closes it. A failure gives the printer's reason in error and leaves no job open.
bool ViewerBeginJob(TVLPrint& printer, QString& error);
bool ViewerNextPage(TVLPrint& printer, int page, int pages, QString& error);
TViewerPrintResult ViewerAbortJob(TVLPrint& printer, const QString& reason, QString& error);
TViewerPrintResult ViewerEndJob(TVLPrint& printer, QString& error);

// The entry text of an event-log item as the family prints it.
using TViewerLogText = std::function<QString(const TVLFileLOGItem& item)>;

// The whole event log of the log table, (height - 250) div 40 items a page, each page
// under the title "Protokoll der Aufzeichnung", the recording's information line and
// its page number; number, date, time and user of an item as the table shows them. An
// item that cannot be read aborts the job.
TViewerPrintResult ViewerPrintReport(TVLPrint& printer, const TVLGridLOGBase& log, const QString& info,
                                     const TViewerLogText& action, QString& error);
