/*
 * Prepares a pass over stored records by giving each requested axis a lane with its raw word's
 * place and that axis's lasting memo and row table, through which the words are later turned into
 * values.
 */
#include "VLPlotWords.h"

#include "VLPlotSource.h"

namespace {

constexpr size_t WORDS = 65536;

}  // namespace

void TVLPlotWords::Begin(TVLPlotSource& source, int recSize, const std::vector<int>& axes)
{
    fSource = &source;
    // A new pass number makes all earlier rows stale without clearing the tables; 0 is kept for
    // entries never filled.
    if (++fPass == 0) {
        // The stamps went round: none of them may count as this pass's.
        for (TAxis& a : fAxes)
            for (TRowOfWord& r : a.Rows)
                r.Stamp = 0;
        fPass = 1;
    }
    fLanes.assign(axes.size(), TLane{});
    fAllDirect = true;
    for (size_t j = 0; j < axes.size(); ++j) {
        TLane& l = fLanes[j];
        l.Index = axes[j];
        int offset = 0, width = 0;
        // With recSize 12, a two-byte word may start at offset 10 at the latest; width 0 reads no
        // bytes.
        const bool direct = l.Index >= 0 && l.Index < MAX_SEN_IN_GRAPH &&
                            source.WordPlace(l.Index, offset, width) && offset >= 0 &&
                            (width == 0 || ((width == 1 || width == 2) && offset + width <= recSize));
        if (!direct) {
            fAllDirect = false;
            continue;
        }
        l.Offset = offset;
        l.Width = width;
        l.Axis = &fAxes[size_t(l.Index)];
        QByteArray key;
        source.AppendValueKey(l.Index, key);
        l.Axis->Memo.Validate(key);
        if (l.Axis->Rows.empty())
            l.Axis->Rows.assign(WORDS, TRowOfWord{});
    }
}

// Uses the source given to Begin, which must still exist whenever a value is asked for.
double TVLPlotWords::wordValue(int axis, quint16 raw, bool& invalid)
{
    return fSource->WordValue(axis, raw, invalid);
}
