/*
 * Gathers, point by point, the per-column extremes and end values of each channel, and holds these
 * cells per axis under a value key beside the column table they must match in length.
 */
#include "VLPlotEnvelope.h"

#include <algorithm>

void TVLEnvCell::Add(double value, bool invalid)
{
    if (Count == 0) {
        First = value;
        FirstInvalid = invalid;
    } else if (!LastInvalid) {
        // The former last point joins the points before the last.
        MinBL = HaveValueBL ? std::min(MinBL, Last) : Last;
        // For the points 5, 2, 9 the third call folds in 2, leaving MinBL 2 and MaxBL 5, while Max
        // becomes 9.
        MaxBL = HaveValueBL ? std::max(MaxBL, Last) : Last;
        HaveValueBL = true;
    }
    ++Count;
    Last = value;
    LastInvalid = invalid;
    if (invalid) {
        ++Invalid;
        return;
    }
    Min = HaveValue ? std::min(Min, value) : value;
    Max = HaveValue ? std::max(Max, value) : value;
    HaveValue = true;
}

const std::vector<TVLEnvCell>* TVLPlotEnvelope::Cells(const QByteArray& valueKey) const
{
    const auto it = fCells.constFind(valueKey);
    return it == fCells.constEnd() ? nullptr : &it.value();
}

std::vector<TVLEnvCell>& TVLPlotEnvelope::NewCells(const QByteArray& valueKey)
{
    std::vector<TVLEnvCell>& cells = fCells[valueKey];
    // Columns must have its final size by now; cells already held under this key are reset.
    cells.assign(Columns.size(), TVLEnvCell{});
    return cells;
}

qint64 TVLPlotEnvelope::Bytes() const
{
    qint64 n = qint64(Columns.size()) * qint64(sizeof(TVLEnvColumn));
    for (const auto& cells : fCells)
        n += qint64(cells.size()) * qint64(sizeof(TVLEnvCell));
    return n;
}
