// What the control-order grids of both logger families show in each cell: the header
// row, and per order its symbol, its interval or table, its start and its stop, in
// grey struck out for finished orders, green for the active one, black for those to
// come. Pure content; the grid widgets paint it.
#pragma once

#include <QList>
#include <QPoint>
#include <QString>

#include "VLColor.h"

class TVLTarget;
class TVLTarget_WDLV2;

// One control order as the grids read it.
struct TVLCtrlRow {
    int Options = 0;  // 1 fixed measuring interval, 2 measuring table
    qint64 Delta = 0;  // seconds
    QString TableName;
    qint64 StartIs = 0;  // effective start and stop, Limn time; 0 = at once
    qint64 StopIs = 0;   // 2147483647 = without end
};

struct TVLCtrlOrders {
    QList<TVLCtrlRow> Orders;
    int Active = 0;
    bool IsUTC = false;       // the device keeps UTC: times are shown as local time
    QString IntervalFormat;  // "Fester Takt: %s" (probe loggers) or "Messtakt: %s"
};

// The orders as read from the device. A count beyond the order list (40 for the probe
// loggers, 32 for the multi-channel logger), as a damaged device file may give, is cut
// to the list; a negative count gives none.
TVLCtrlOrders VLCtrlOrdersOf(const TVLTarget& target);
TVLCtrlOrders VLCtrlOrdersOf(const TVLTarget_WDLV2& target);

// Image indexes of the symbols.
constexpr int CTRL_IMAGE_DELTA = 0;
constexpr int CTRL_IMAGE_TABLE = 1;
constexpr int CTRL_IMAGE_ACTIVE = 4;

struct TVLCtrlCell {
    int Image = -1;                 // image index, -1 none
    QPoint ImageAt = QPoint(2, 1);  // offset of the image in the cell
    int TextX = 2;                  // the text at (left + TextX, top + 3)
    QString Text;
    TColor FontColor = clBlack;
    bool StrikeOut = false;
};

constexpr int CTRL_TEXT_Y = 3;

// The cell of column 0..3 in row 0 (the header) or row r >= 1 (order r - 1), with the
// width of the images for the text that follows one.
TVLCtrlCell VLCtrlCell(const TVLCtrlOrders& orders, int column, int row, int imageWidth);
