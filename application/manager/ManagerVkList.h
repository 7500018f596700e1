// The manager's recordings: the list of every recording of the active project as the
// scan of its device-family folders finds them, the texts of a recording's grid row,
// and the orders of the grid's sortable columns.
#pragma once

#include <QString>

#include "VLListDeclVk.h"

class TVLTrace;

// Device types whose folders the scan walks, in this order (L, P, B, I, U, M).
inline constexpr quint8 ManagerScanTypes[] = {1, 8, 9, 6, 56, 58};

// Frees the items of the list and fills it anew from the project folder (ending in
// "/"): the recordings below each family folder of ManagerScanTypes, in scan order.
// A missing folder adds nothing; an unreadable one is traced and skipped.
void CreateListOfAllFiles(const QString& projectPath, TVLFileListVk& list, TVLTrace* trace = nullptr);

// Grid columns: 0 the check box, 1 device, 2 record number, 3 measuring field, 4
// measuring point, 5 recording name, 6 records, 7 first and 8 last record time.
constexpr int GRID_COL_CHECK = 0;
constexpr int GRID_COL_COUNT = 9;
QString GridColumnCaption(int column);
int GridColumnWidth(int column);
QString GridCellText(const TVLFileListItemVk& item, int column);
// A record time as the grid shows it; empty for 0 and for 0x7FFFFFFF.
QString GridTimeText(quint32 limnTime);

// The sort direction of each sortable column (1 to 8): true when the next sort of that
// column is ascending.
struct TManagerSortFlags {
    bool bSortDevUp = true;
    bool bSortRecNoUp = true;
    bool bSortPrjUp = true;
    bool bSortMesUp = true;
    bool bSortRecUp = true;
    bool bSortNumOfRecUp = true;
    bool bSortFirstUp = true;
    bool bSortLastUp = true;
    bool* Of(int column);
    void SetAll(bool up);
};

// 1, 0 or -1 as the first item's key is greater, equal or smaller (ascending).
int CompareAscending(int column, const TVLFileListItemVk& a, const TVLFileListItemVk& b);
// Sorts the list by a column (1 to 8) in the direction its flag gives, then turns the
// flag; any other column does nothing. Recordings with equal keys keep their order.
void SortGridByCol(TVLFileListVk& list, int column, TManagerSortFlags& flags);
