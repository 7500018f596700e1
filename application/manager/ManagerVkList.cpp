/*
 * Builds the list of recordings from the family folders of a project, then gives each item its
 * grid texts and its place under a chosen column. A fresh list stands in scan order until
 * SortGridByCol reorders it in place. The column number ties the parts together: captions, widths,
 * cell texts, sort flags and comparisons all use the same index, so a moved column must be moved
 * in each of them.
 */
#include "ManagerVkList.h"

#include <algorithm>

#include "VLCodePage.h"
#include "VLDateFormat.h"
#include "VLFileIO.h"
#include "VLFileTools.h"
#include "VLListVk.h"
#include "VLString.h"
#include "VLTime.h"

void CreateListOfAllFiles(const QString& projectPath, TVLFileListVk& list, TVLTrace* trace)
{
    // Emptied before the path is checked, so an empty project path leaves an empty list and not
    // the former project's items.
    FreeList(&list);
    if (projectPath.isEmpty())
        return;
    QString root = projectPath;
    AddSlashToPath(root);
    for (quint8 type : ManagerScanTypes) {
        // Family folders copied from another system may come in either case.
        const QString folder = VL_ResolvePath(root + GetFileTypeIDChar(type));
        if (VL_IsFolder(folder))
            DirectoriesToListVk(folder, list, trace);
    }
}

QString GridColumnCaption(int column)
{
    // Raising GRID_COL_COUNT without adding texts still compiles: the new slots are null and show
    // as empty captions.
    static const char* const captions[GRID_COL_COUNT] = {"",           "Datenlogger",  "AUFZ",
                                                         "Messfeld",   "Messstelle",   "Aufzeichnung",
                                                         "DS",         "Erster DS",    "Letzter DS"};
    return column >= 0 && column < GRID_COL_COUNT ? QString::fromLatin1(captions[column]) : QString();
}

int GridColumnWidth(int column)
{
    static const int widths[GRID_COL_COUNT] = {20, 90, 35, 130, 130, 110, 45, 120, 120};
    return column >= 0 && column < GRID_COL_COUNT ? widths[column] : 0;
}

QString GridTimeText(quint32 limnTime)
{
    if (limnTime < 1 || limnTime == TIME_MaxLimnTime)
        return QString();
    return FormatDateTime(QStringLiteral("dd.mm.yyyy, hh:mm:ss"), TIME_GetWin32Time(limnTime));
}

QString GridCellText(const TVLFileListItemVk& item, int column)
{
    switch (column) {
    case 1:
        return STR_Prb(item.sFileName);
    case 2:
        return QString::number(ExtractRecNoFromFileNameAsInt(item.sFileName));
    case 3:
        // Converted for display only; CompareAscending compares the names as stored.
        return CP_ToUnicode(item.sPrjName);
    case 4:
        return CP_ToUnicode(item.sMesName);
    case 5:
        return CP_ToUnicode(item.sRecName);
    case 6:
        return QString::number(item.iNumOfRec);
    case 7:
        return GridTimeText(item.iFirst);
    case 8:
        return GridTimeText(item.iLast);
    default:
        return QString();
    }
}

bool* TManagerSortFlags::Of(int column)
{
    switch (column) {
    case 1: return &bSortDevUp;
    case 2: return &bSortRecNoUp;
    case 3: return &bSortPrjUp;
    case 4: return &bSortMesUp;
    case 5: return &bSortRecUp;
    case 6: return &bSortNumOfRecUp;
    case 7: return &bSortFirstUp;
    case 8: return &bSortLastUp;
    default: return nullptr;
    }
}

void TManagerSortFlags::SetAll(bool up)
{
    // Of returns a pointer for exactly 1 to 8, which is what makes this dereference valid.
    for (int c = 1; c <= 8; ++c)
        *Of(c) = up;
}

namespace {
template <class T>
int sign(const T& a, const T& b)
{
    return a > b ? 1 : (a < b ? -1 : 0);
}
}  // namespace

int CompareAscending(int column, const TVLFileListItemVk& a, const TVLFileListItemVk& b)
{
    switch (column) {
    case 1: {
        const int c = STR_Prb(a.sFileName).compare(STR_Prb(b.sFileName), Qt::CaseSensitive);
        return sign(c, 0);
    }
    case 2:
        return sign(ExtractRecNoFromFileNameAsInt(a.sFileName), ExtractRecNoFromFileNameAsInt(b.sFileName));
    case 3:
        return sign(a.sPrjName.compare(b.sPrjName), 0);
    case 4:
        return sign(a.sMesName.compare(b.sMesName), 0);
    case 5:
        return sign(a.sRecName.compare(b.sRecName), 0);
    case 6:
        return sign(a.iNumOfRec, b.iNumOfRec);
    case 7:
        // Compared as signed numbers, so a time with the top bit set counts as negative:
        // 0x80000000 sorts before 0, and 0x7FFFFFFF sorts last.
        return sign(qint32(a.iFirst), qint32(b.iFirst));
    case 8:
        return sign(qint32(a.iLast), qint32(b.iLast));
    default:
        return 0;
    }
}

void SortGridByCol(TVLFileListVk& list, int column, TManagerSortFlags& flags)
{
    bool* up = flags.Of(column);
    if (!up)
        return;
    // Read before the sort and turned after it. With fresh flags, sorting by column 3, then 5,
    // then 3 again runs ascending, ascending, descending.
    const bool ascending = *up;
    // Stable, so that recordings with equal keys stay in the order they had and a
    // second click on another column sorts within the first.
    std::stable_sort(list.begin(), list.end(), [&](const PVLFileListItemVk a, const PVLFileListItemVk b) {
        const int c = CompareAscending(column, *a, *b);
        // Descending asks for c > 0 and does not negate the ascending test: equal keys must give
        // false both ways, or the ordering is invalid for stable_sort.
        return ascending ? c < 0 : c > 0;
    });
    *up = !ascending;
}
