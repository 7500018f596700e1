// The values of the plotted channels taken straight from the stored records of a block:
// where a channel's value depends on one raw word alone (TVLPlotSource::WordPlace) the
// word is read from the record and turned into a value, and into a row of the picture,
// once per distinct word; a million records of a recording meet the same few thousand
// words again and again. Channels whose value needs more go through the source's Load
// and Value as before.
#pragma once

#include <QtGlobal>
#include <array>
#include <vector>

#include "VLGraphDecl.h"
#include "VLValueMemo.h"

class TVLPlotSource;

class TVLPlotWords {
public:
    // Sets up one pass (one picture surface) over the given axes of source for records
    // of recSize bytes, in the order the caller keeps them (lane j is axes[j]). What is known of a channel's
    // values stays from pass to pass while its value key stays the same; rows are
    // known for the pass only.
    void Begin(TVLPlotSource& source, int recSize, const std::vector<int>& axes);

    // Whether lane j, or every lane, is read straight from the record (or has no
    // value in any record).
    bool Direct(size_t j) const { return fLanes[j].Axis != nullptr; }
    bool AllDirect() const { return fAllDirect; }

    // The value of direct lane j for a stored record.
    double Value(size_t j, const uchar* record, bool& invalid)
    {
        const TLane& l = fLanes[j];
        if (l.Width == 0) {
            invalid = true;
            return 0;
        }
        return value(l, word(l, record), invalid);
    }
    // The raw word of direct lane j in a stored record; whether the lane has any.
    bool HasWord(size_t j) const { return fLanes[j].Width != 0; }
    // Where that word lies in a record: its byte offset and width (1 or 2).
    int WordOffset(size_t j) const { return fLanes[j].Offset; }
    int WordWidth(size_t j) const { return fLanes[j].Width; }
    quint16 Word(size_t j, const uchar* record) const { return word(fLanes[j], record); }
    // The value direct lane j shows for a record holding w.
    double WordValueOf(size_t j, quint16 w, bool& invalid) { return value(fLanes[j], w, invalid); }
    // The row of direct lane j for a stored record: rowOf(value, invalid) the first time
    // a word is met in the pass.
    template <class RowOf>
    qint32 Row(size_t j, const uchar* record, RowOf&& rowOf)
    {
        const TLane& l = fLanes[j];
        // A lane without values keeps its row in the entry of word 0.
        const quint16 w = l.Width == 0 ? 0 : word(l, record);
        TAxis& a = *l.Axis;
        TRowOfWord& r = a.Rows[w];
        if (r.Stamp != fPass) {
            bool invalid = false;
            const double v = Value(j, record, invalid);
            r.Row = rowOf(v, invalid);
            r.Stamp = fPass;
        }
        return r.Row;
    }

private:
    struct TRowOfWord {
        qint32 Row = 0;
        quint32 Stamp = 0;  // the pass the row was found in
    };
    struct TAxis {
        TVLValueMemo Memo;
        // Row and stamp side by side: a word met for the first time in a while costs one
        // cache line, not two.
        std::vector<TRowOfWord> Rows;
    };
    struct TLane {
        int Index = 0;  // the axis in the source's list
        int Offset = 0;
        int Width = 0;  // 0: no value in any record
        // nullptr: through Load and Value
        TAxis* Axis = nullptr;
    };

    static quint16 word(const TLane& l, const uchar* record)
    {
        const uchar* p = record + l.Offset;
        return l.Width == 2 ? quint16(p[0] | p[1] << 8) : quint16(p[0]);
    }
    // Inline: it runs for every record of a pass.
    double value(const TLane& l, quint16 w, bool& invalid)
    {
        return l.Axis->Memo.Get(w, invalid, [&](quint16 raw, bool& inv) { return wordValue(l.Index, raw, inv); });
    }
    double wordValue(int axis, quint16 raw, bool& invalid);

    TVLPlotSource* fSource = nullptr;
    std::array<TAxis, MAX_SEN_IN_GRAPH> fAxes;
    std::vector<TLane> fLanes;
    bool fAllDirect = false;
    quint32 fPass = 0;
};
