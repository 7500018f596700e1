/*
 * Prints the value table page by page on a canvas with fixed distances. The job is begun first,
 * then the page count is worked out from the printable height, a long printout is confirmed, and
 * the column positions are laid out once for all pages. Once the job has begun, each way out goes
 * through an abort, a failed page change or the regular end of the job.
 */
#include "ViewerQDLPrint.h"

#include "VLCodePage.h"
#include "VLGridDTAModel.h"
#include "VLMessageBox.h"
#include "VLPrinter.h"
#include "VLString.h"
#include "VLTarget.h"

namespace {

// A column on paper: its three title lines and its width; a channel column without a
// sensor is left out (width 0, no titles).
struct TPrintColumn {
    QStringList Lines;
    int Width = 0;
};

// Titles and width depend on the column's kind. Empty titles also tell the print loop to skip the
// column's cells, while a width of 0 alone does not: the event-log column has a title and is
// printed, but reserves no space for a column after it.
TPrintColumn printColumn(const TVLGridDTAModel& table, int c)
{
    const TVLPadListItem& col = *table.PadList[size_t(c)];
    const QString unit = QStringLiteral("[") + STR_Unit(col.OUTPUT.iUnitID) + u']';
    switch (col.iWhat) {
    case PAD_DTA_INDEX: return {{QStringLiteral("Nr.")}, 100};
    case PAD_DTA_DATE: return {{QStringLiteral("Datum")}, 150};
    case PAD_DTA_TIME: return {{QStringLiteral("Uhrzeit")}, 150};
    case PAD_DTA_TOFFSET: return {{QStringLiteral("Zeit seit"), QStringLiteral("erster Ms."), unit}, 120};
    case PAD_DTA_TDIFF: return {{QStringLiteral("Zeit-"), QStringLiteral("differenz"), unit}, 120};
    case PAD_DTA_TDIG: return {{QStringLiteral("Zeit"), QStringLiteral("digital")}, 150};
    // The channel's name, mode and unit as the table's header has them.
    case PAD_DTA_SEN: return col.pSensor ? TPrintColumn{table.HeaderLines(c), 200} : TPrintColumn{};
    // The number is the channel index counted from 0, so the first channel is headed "[0]".
    case PAD_DTA_SENDIG:
        return {{QStringLiteral("[%1]").arg(col.iSenChn), QStringLiteral("digital")}, 100};
    case PAD_DTA_LOG: return {{QStringLiteral("Aktion")}, 0};
    case PAD_DTA_USER: return {{QStringLiteral("ID")}, 50};
    default: return {};
    }
}

}  // namespace

QString ViewerQDLPrintInfo(const TVLTarget& t)
{
    const TTargetData& r = t.READ;
    return ViewerPrintInfo(CP_ToUnicode(r.INFO.sTSName), CP_ToUnicode(r.INFO.sMPName), CP_ToUnicode(r.sName),
                           t.MAIN.iTypeID, t.MAIN.iSerialID);
}

// The 150 covers the 130 above the first row and part of the foot. A height of 2000 gives 1850 /
// 25 = 74 rows; the last starts at 130 + 73 * 25 = 1955, above the page number at 1975. Heights
// below 175 give no row.
int ViewerQDLTableRows(int printHeight)
{
    return (printHeight - 150) / 25;
}

TViewerPrintResult ViewerQDLPrintTable(TVLPrint& p, const TVLGridDTAModel& table, const QString& info,
                                       QString& error)
{
    const int records = table.rowCount();
    // Leaves before a job exists, so there is nothing to abort.
    if (records <= 0)
        return TViewerPrintResult::Declined;
    if (!ViewerBeginJob(p, error))
        return TViewerPrintResult::Failed;
    const int rows = ViewerQDLTableRows(p.PrintHeight());
    const int pages = ViewerPageCount(records, rows);
    if (pages <= 0)
        return ViewerAbortJob(p, kViewerPrintPageTooSmall, error);
    // Nine pages print without a question. Any answer but yes, cancel included, discards the job
    // already begun.
    if (pages >= 10 &&
        VLMessageDlg(kViewerQDLPrintManyPages.arg(pages), mtWarning, {mbYes, mbNo, mbCancel}, 0) != mrYes) {
        p.Abort();
        return TViewerPrintResult::Declined;
    }
    const int columns = table.columnCount();
    QList<TPrintColumn> layout;
    QList<int> left;
    // Each column starts where the widths before it end: number, date and time columns start at 0,
    // 100 and 250, and the next at 400. A column left out adds nothing.
    for (int c = 0, x = 0; c < columns; ++c) {
        layout << printColumn(table, c);
        left << x;
        x += layout.back().Width;
    }
    TVLCanvas& c = p.Canvas;
    for (int page = 0; page < pages; ++page) {
        c.Font.Style = fsBold;
        p.SetFontSize(10);
        c.TextOut(0, 0, info);
        c.TextOut(0, p.PrintHeight() - 25, QStringLiteral("Seite %1 von %2").arg(page + 1).arg(pages));
        c.Font.Style = 0;
        p.SetFontSize(8);
        // Title lines stand at 40, 65 and 90; a fourth would run into the rows, which begin at
        // 130.
        for (int col = 0; col < columns; ++col)
            for (int line = 0; line < layout[col].Lines.size() && line < 3; ++line)
                c.TextOut(left[col], 40 + 25 * line, layout[col].Lines[line]);
        int y = 130;
        // With 74 rows a page, the second page takes the records 74 to 147, or fewer when the
        // table ends earlier.
        for (int i = page * rows; i < qMin(records, page * rows + rows); ++i, y += 25) {
            // Checked before any cell of the row is drawn. The message counts records from 1 and
            // adds the buffer's error text only when the buffer reports an error code.
            if (!table.RowReadable(i)) {
                QString why = QStringLiteral("Datensatz %1 der Messdaten kann nicht gelesen werden.").arg(i + 1);
                if (const int e = table.Buffer.Error())
                    why += QStringLiteral("\r\n") + STR_IOError(e);
                return ViewerAbortJob(p, why, error);
            }
            for (int col = 0; col < columns; ++col)
                if (!layout[col].Lines.isEmpty())
                    c.TextOut(left[col], y, table.CellText(col, i));
        }
        if (!ViewerNextPage(p, page, pages, error))
            return TViewerPrintResult::Failed;
    }
    return ViewerEndJob(p, error);
}
