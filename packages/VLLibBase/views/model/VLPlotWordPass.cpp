#include "VLPlotWordPass.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "VLPlotEnvelope.h"
#include "VLPlotWords.h"
#include "VLRecordStream.h"

namespace {

constexpr quint32 MARKER_BIT = 0x80000000u;
// A channel's words from the smallest to the largest met are each given a value once,
// met or not: beyond this many (and beyond one for every eighth record read) that
// costs more than the values of the records themselves.
constexpr qint64 MIN_WORD_SPAN = 4096;

quint16 wordAt(const uchar* p, int width)
{
    return width == 2 ? quint16(p[0] | p[1] << 8) : quint16(p[0]);
}

// One column's words of one channel.
struct TWordCell {
    quint16 First = 0, Last = 0, Min = 0, Max = 0, MinBL = 0, MaxBL = 0;
    quint32 Count = 0;

    // A run of n records of the column: its first and last word and, for n >= 2, the
    // extremes of its words but the last.
    void AddRun(int n, quint16 first, quint16 last, quint16 lo, quint16 hi)
    {
        if (Count == 0)
            First = first;
        if (Count + quint32(n) >= 2) {
            // Before the new last point: every former point and the run's others.
            quint16 a = n >= 2 ? lo : 65535, b = n >= 2 ? hi : 0;
            if (Count > 0) {
                a = std::min(a, Min);
                b = std::max(b, Max);
            }
            MinBL = a;
            MaxBL = b;
        }
        const quint16 runLo = n >= 2 ? std::min(lo, last) : last, runHi = n >= 2 ? std::max(hi, last) : last;
        Min = Count > 0 ? std::min(Min, runLo) : runLo;
        Max = Count > 0 ? std::max(Max, runHi) : runHi;
        Last = last;
        Count += quint32(n);
    }
};

// What one column's points of one channel give its run near the picture's edges: the
// rows there, the words of the points between, and whether a point lay outside the
// window.
struct TEdgeCell {
    quint64 TopRows = 0, BottomRows = 0;
    quint16 InnerLo = 0, InnerHi = 0;
    bool HaveInner = false;
    bool Outside = false;

    void AddInner(quint16 w)
    {
        InnerLo = HaveInner ? std::min(InnerLo, w) : w;
        InnerHi = HaveInner ? std::max(InnerHi, w) : w;
        HaveInner = true;
    }
};

// The words of one channel known to lie clear of the edges: those from Lo to Hi once
// the values are found to rise or fall with the word (else the pass gives up anyway).
struct TInnerWords {
    int Lo = 1, Hi = 0;
    bool Has(int w) const { return w >= Lo && w <= Hi; }
    void Take(int w)
    {
        if (Lo > Hi) {
            Lo = Hi = w;
            return;
        }
        Lo = std::min(Lo, w);
        Hi = std::max(Hi, w);
    }
};

// One channel's words of a run of n records of one column, in one pass: the extremes
// of all but the last (lo, hi), and, with edges, the extremes of the words known clear
// of them (innerLo, innerHi); every other word goes to other(w), which may widen what
// is known clear.
template <int W, bool Edges, class Other>
void foldLane(const uchar* at, qsizetype stride, int n, const TInnerWords& inner, quint16& lo, quint16& hi,
              quint16& innerLo, quint16& innerHi, Other&& other)
{
    quint16 a = 65535, b = 0, c = 65535, d = 0;
    for (int m = 0; m < n; ++m, at += stride) {
        const quint16 w = wordAt(at, W);
        if (m + 1 < n) {
            a = std::min(a, w);
            b = std::max(b, w);
        }
        if (!Edges)
            continue;
        const bool in = unsigned(w - inner.Lo) <= unsigned(inner.Hi - inner.Lo) && inner.Lo <= inner.Hi;
        c = std::min<quint16>(c, in ? w : 65535);
        d = std::max<quint16>(d, in ? w : 0);
        if (!in)
            other(w);
    }
    lo = a;
    hi = b;
    innerLo = c;
    innerHi = d;
}

}  // namespace

bool TVLPlotWordPass::Run(TVLPlotEnvelope& env, TVLPlotWords& words, const std::vector<QByteArray>& keys)
{
    const size_t lanes = keys.size();
    std::vector<std::vector<TWordCell>> cells(lanes, std::vector<TWordCell>(env.Columns.size()));
    const bool edges = RowOf && Rules;
    std::vector<std::vector<TEdgeCell>> edgeCells(edges ? lanes : 0, std::vector<TEdgeCell>(env.Columns.size()));
    std::vector<TInnerWords> innerWords(lanes);
    // Each channel's smallest and largest word so far: a new extreme without a value
    // (a sensor's error word) ends the pass at once rather than after the whole file.
    std::vector<int> seenLo(lanes, 65536), seenHi(lanes, -1);
    auto hasValue = [&](size_t j, quint16 w) {
        bool invalid = false;
        const double v = words.WordValueOf(j, w, invalid);
        return !invalid && std::isfinite(v);
    };
    // The rows of the words met outside those clear of the edges, by word: a few
    // hundred words near each edge are met again and again.
    constexpr qint32 UNKNOWN = std::numeric_limits<qint32>::min();
    std::vector<std::vector<qint32>> edgeRows(edges ? lanes : 0, std::vector<qint32>(65536, UNKNOWN));
    Edges.clear();
    auto giveUp = [&] {
        env.Columns.clear();
        return false;
    };
    for (size_t j = 0; j < lanes; ++j)
        if (!words.HasWord(j))
            return giveUp();  // no record has a value for it: the plain pass draws its arrows

    TVLRecordReader reader;
    if (!reader.Open(Path, RecordSize)) {
        Error = reader.Error();
        return giveUp();
    }
    const qint64 md = std::max(1, env.MarkDist), gs = std::max(1, env.GridStep);
    // The times of column K run from From to Before (after First): records come in
    // time order, so the column is worked out anew only when a time leaves it.
    qint64 K = -1, from = 0, before = 0, index = 0;
    quint32 last = 0;
    int count = 0;
    const qsizetype stride = RecordSize;
    while (const uchar* block = reader.NextRun(count)) {
        Read += count;
        for (int i = 0; i < count;) {
            const uchar* r = block + qsizetype(i) * stride;
            const quint32 time = VLRecordTime(r);
            if ((time & MARKER_BIT) || time <= last || (Zip != 0 && time - last <= Zip)) {
                ++i;
                continue;
            }
            if (time < First) {
                env.Usable = false;
                return giveUp();
            }
            const qint64 t = time - First;
            if (t < from || t >= before) {
                K = env.ColumnOf(quint32(t));
                from = (K * gs + md - 1) / md;
                before = ((K + 1) * gs + md - 1) / md;
                if (K >= qint64(env.Columns.size())) {
                    // Past the last record the file component counted (the file grew).
                    if (K >= TVLPlotEnvelope::MAX_COLUMNS) {
                        env.Usable = false;
                        return giveUp();
                    }
                    env.Columns.resize(size_t(K + 1));
                    for (auto& c : cells)
                        c.resize(size_t(K + 1));
                    for (auto& c : edgeCells)
                        c.resize(size_t(K + 1));
                }
            }
            // The records from i on that are all drawn and all in column K: each later
            // than the one before (by more than the thinning distance), none a marker.
            last = time;
            int n = 1;
            const quint64 end = quint64(First) + quint64(before);
            while (i + n < count) {
                const quint32 next = VLRecordTime(r + n * stride);
                if ((next & MARKER_BIT) || next <= last || (Zip != 0 && next - last <= Zip) || next >= end)
                    break;
                last = next;
                ++n;
            }
            TVLEnvColumn& col = env.Columns[size_t(K)];
            if (col.Empty())
                col.FirstIndex = index + i;
            col.LastIndex = index + i + n - 1;
            col.LastTime = last;
            for (size_t j = 0; j < lanes; ++j) {
                const int width = words.WordWidth(j);
                const uchar* at = r + words.WordOffset(j);
                TInnerWords& inner = innerWords[j];
                TEdgeCell* e = edges ? &edgeCells[j][size_t(K)] : nullptr;
                // A word not known clear of the edges, by its row.
                auto other = [&](quint16 w) {
                    if (inner.Has(w)) {
                        e->AddInner(w);
                        return;
                    }
                    qint32& y = edgeRows[j][w];
                    if (y == UNKNOWN)
                        y = RowOf(j, w);
                    if (y < 0) {
                        e->Outside = true;
                    } else if (Rules->Inner(y)) {
                        inner.Take(w);
                        e->AddInner(w);
                    } else {
                        Rules->AddEdgeRow(e->TopRows, e->BottomRows, y);
                    }
                };
                quint16 lo, hi, innerLo, innerHi;
                if (width == 2 && edges)
                    foldLane<2, true>(at, stride, n, inner, lo, hi, innerLo, innerHi, other);
                else if (width == 2)
                    foldLane<2, false>(at, stride, n, inner, lo, hi, innerLo, innerHi, other);
                else if (edges)
                    foldLane<1, true>(at, stride, n, inner, lo, hi, innerLo, innerHi, other);
                else
                    foldLane<1, false>(at, stride, n, inner, lo, hi, innerLo, innerHi, other);
                const quint16 last = wordAt(at + (n - 1) * stride, width);
                cells[j][size_t(K)].AddRun(n, wordAt(at, width), last, lo, hi);
                const int runLo = n >= 2 ? std::min(lo, last) : last, runHi = n >= 2 ? std::max(hi, last) : last;
                if (runLo < seenLo[j]) {
                    if (!hasValue(j, quint16(runLo)))
                        return giveUp();
                    seenLo[j] = runLo;
                }
                if (runHi > seenHi[j]) {
                    if (!hasValue(j, quint16(runHi)))
                        return giveUp();
                    seenHi[j] = runHi;
                }
                if (e && innerLo <= innerHi) {
                    e->AddInner(innerLo);
                    e->AddInner(innerHi);
                }
            }
            i += n;
        }
        index += count;
    }
    if (reader.Failed()) {
        Error = reader.Error();
        return giveUp();
    }
    if (reader.NumOfRec() < Announced || reader.Size() % RecordSize != 0)
        return giveUp();

    // Per channel: every word from the smallest to the largest met has a value, and the
    // values rise (or fall) with the word.
    std::vector<bool> rising(lanes, true);
    for (size_t j = 0; j < lanes; ++j) {
        int lo = 65536, hi = -1;
        for (const TWordCell& c : cells[j])
            if (c.Count > 0) {
                lo = std::min<int>(lo, c.Min);
                hi = std::max<int>(hi, c.Max);
            }
        if (hi < lo)
            continue;
        if (hi - lo + 1 > std::max(MIN_WORD_SPAN, Read / 8))
            return giveUp();
        bool up = true, down = true, invalid = false;
        double previous = words.WordValueOf(j, quint16(lo), invalid);
        if (invalid || !std::isfinite(previous))
            return giveUp();
        for (int w = lo + 1; w <= hi && (up || down); ++w) {
            const double v = words.WordValueOf(j, quint16(w), invalid);
            if (invalid || !std::isfinite(v))
                return giveUp();
            up = up && v >= previous;
            down = down && v <= previous;
            previous = v;
        }
        if (!up && !down)
            return giveUp();
        rising[j] = up;
    }

    for (size_t j = 0; j < lanes; ++j) {
        std::vector<TVLEnvCell>& out = env.NewCells(keys[j]);
        bool invalid = false;
        auto value = [&](quint16 w) { return words.WordValueOf(j, w, invalid); };
        for (size_t k = 0; k < out.size(); ++k) {
            const TWordCell& c = cells[j][k];
            if (c.Count == 0)
                continue;
            TVLEnvCell& e = out[k];
            e.Count = c.Count;
            e.First = value(c.First);
            e.Last = value(c.Last);
            e.Min = value(rising[j] ? c.Min : c.Max);
            e.Max = value(rising[j] ? c.Max : c.Min);
            e.HaveValue = true;
            if (c.Count >= 2) {
                e.MinBL = value(rising[j] ? c.MinBL : c.MaxBL);
                e.MaxBL = value(rising[j] ? c.MaxBL : c.MinBL);
                e.HaveValueBL = true;
            }
        }
    }
    if (edges) {
        Edges.assign(lanes, std::vector<TVLPlotEdgeRows>(env.Columns.size()));
        for (size_t j = 0; j < lanes; ++j) {
            for (size_t k = 0; k < env.Columns.size(); ++k) {
                const TEdgeCell& e = edgeCells[j][k];
                TVLPlotEdgeRows& out = Edges[j][k];
                out.Outside = e.Outside;
                out.TopRows = e.TopRows;
                out.BottomRows = e.BottomRows;
                if (e.HaveInner) {
                    const qint32 a = RowOf(j, e.InnerLo), b = RowOf(j, e.InnerHi);
                    out.InnerMin = std::min(a, b);
                    out.InnerMax = std::max(a, b);
                }
            }
            std::vector<TEdgeCell>().swap(edgeCells[j]);
        }
    }
    return true;
}
