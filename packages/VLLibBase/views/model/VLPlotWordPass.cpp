#include "VLPlotWordPass.h"

#include <QtEndian>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <limits>
#include <mutex>

#include "VLPieces.h"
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
    return width == 2 ? qFromLittleEndian<quint16>(p) : quint16(p[0]);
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
    // The same column's words of a later piece of the file.
    void Join(const TWordCell& later)
    {
        if (later.Count == 0)
            return;
        if (Count == 0) {
            *this = later;
            return;
        }
        MinBL = later.Count >= 2 ? std::min(Min, later.MinBL) : Min;
        MaxBL = later.Count >= 2 ? std::max(Max, later.MaxBL) : Max;
        Min = std::min(Min, later.Min);
        Max = std::max(Max, later.Max);
        Last = later.Last;
        Count += later.Count;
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
    void Join(const TEdgeCell& later)
    {
        TopRows |= later.TopRows;
        BottomRows |= later.BottomRows;
        Outside = Outside || later.Outside;
        if (later.HaveInner) {
            AddInner(later.InnerLo);
            AddInner(later.InnerHi);
        }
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
    auto edge = [&](quint16 w) {
        const bool in = unsigned(w - inner.Lo) <= unsigned(inner.Hi - inner.Lo) && inner.Lo <= inner.Hi;
        c = std::min<quint16>(c, in ? w : 65535);
        d = std::max<quint16>(d, in ? w : 0);
        if (!in)
            other(w);
    };
    // All but the last word give the extremes before the last point.
    for (int m = 0; m + 1 < n; ++m, at += stride) {
        const quint16 w = wordAt(at, W);
        a = std::min(a, w);
        b = std::max(b, w);
        if constexpr (Edges)
            edge(w);
    }
    if constexpr (Edges) {
        if (n > 0)
            edge(wordAt(at, W));
    }
    lo = a;
    hi = b;
    innerLo = c;
    innerHi = d;
}

// What one piece of the file gives: its columns from K0 on, and per channel their words
// and their points near the edges.
struct TPiece {
    enum TEnd { Done, Stopped, GaveUp, NoEnvelope, Failed };
    qint64 First = 0, End = 0;  // its records
    // The time of the last drawn record before the piece, as taken, and after it.
    quint32 Start = 0, Last = 0;
    qint64 K0 = -1;
    std::vector<TVLEnvColumn> Columns;
    std::vector<std::vector<TWordCell>> Cells;
    std::vector<std::vector<TEdgeCell>> EdgeCells;
    qint64 Read = 0;
    TEnd How = Done;
    int Error = 0;

    // Column K's place, the piece's columns widened to it (they come in order).
    size_t At(qint64 K)
    {
        if (K0 < 0)
            K0 = K;
        const size_t k = size_t(K - K0);
        if (k >= Columns.size()) {
            Columns.resize(k + 1);
            for (auto& c : Cells)
                c.resize(k + 1);
            for (auto& c : EdgeCells)
                c.resize(k + 1);
        }
        return k;
    }
};

void joinColumn(TVLEnvColumn& into, const TVLEnvColumn& later)
{
    if (later.Empty())
        return;
    if (into.Empty()) {
        into = later;
        return;
    }
    into.LastIndex = later.LastIndex;
    into.LastTime = later.LastTime;
}

// Below this many records a piece costs more to hand to another core than to read.
constexpr qint64 MIN_PIECE = 1 << 16;
// How far back the time before a piece is looked for among marker records.
constexpr int LOOK_BACK = 64;

}  // namespace

// Works through the piece's records as one pass would, from the last drawn time the
// piece was given.
struct TVLPlotWordPass::TRun {
    TRun(TVLPlotWordPass& pass, TVLPlotEnvelope& env, TVLPlotWords& words)
        : Pass(pass), Env(env), Words(words)
    {
    }
    TVLPlotWordPass& Pass;
    TVLPlotEnvelope& Env;
    TVLPlotWords& Words;
    size_t Lanes = 0;
    bool Edges = false;
    // The rows of the words met outside those clear of the edges, by word (as the
    // row's bits with bit 31 flipped; 0 unknown): a few hundred words near each edge
    // are met again and again.
    std::vector<std::vector<std::atomic<quint32>>> EdgeRows;
    // Words' values and rows are worked out one at a time.
    std::mutex Lock;
    // The first piece that gave up: the later ones need not go on.
    std::atomic<int> FirstGaveUp{std::numeric_limits<int>::max()};

    bool HasValue(size_t j, quint16 w)
    {
        std::lock_guard<std::mutex> hold(Lock);
        bool invalid = false;
        const double v = Words.WordValueOf(j, w, invalid);
        return !invalid && std::isfinite(v);
    }
    qint32 Row(size_t j, quint16 w)
    {
        std::atomic<quint32>& slot = EdgeRows[j][w];
        quint32 known = slot.load(std::memory_order_relaxed);
        if (known == 0) {
            std::lock_guard<std::mutex> hold(Lock);
            known = quint32(Pass.RowOf(j, w)) ^ 0x80000000u;
            slot.store(known, std::memory_order_relaxed);
        }
        return qint32(known ^ 0x80000000u);
    }
    void GiveUp(TPiece& p, int index, TPiece::TEnd how)
    {
        p.How = how;
        int seen = FirstGaveUp.load();
        while (index < seen && !FirstGaveUp.compare_exchange_weak(seen, index)) {
        }
    }
    void Piece(TVLRecordReader& reader, TPiece& p, int index);
};

void TVLPlotWordPass::TRun::Piece(TVLRecordReader& reader, TPiece& p, int index)
{
    p.Cells.assign(Lanes, {});
    p.EdgeCells.assign(Edges ? Lanes : 0, {});
    std::vector<TInnerWords> innerWords(Lanes);
    // Each channel's smallest and largest word so far: a new extreme without a value
    // (a sensor's error word) ends the pass at once rather than after the whole file.
    std::vector<int> seenLo(Lanes, 65536), seenHi(Lanes, -1);
    const qint64 md = std::max(1, Env.MarkDist), gs = std::max(1, Env.GridStep);
    const quint32 zip = Pass.Zip, origin = Pass.First;
    // The times of column K run from From to Before (after First): records come in
    // time order, so the column is worked out anew only when a time leaves it.
    qint64 K = -1, from = 0, before = 0, index0 = p.First;
    size_t k = 0;
    quint32 last = p.Start;
    int count = 0;
    const qsizetype stride = Pass.RecordSize;
    while (const uchar* block = reader.NextRun(count)) {
        if (FirstGaveUp.load(std::memory_order_relaxed) < index) {
            p.How = TPiece::Stopped;
            return;
        }
        p.Read += count;
        for (int i = 0; i < count;) {
            const uchar* r = block + qsizetype(i) * stride;
            const quint32 time = VLRecordTime(r);
            if ((time & MARKER_BIT) || time <= last || (zip != 0 && time - last <= zip)) {
                ++i;
                continue;
            }
            if (time < origin)
                return GiveUp(p, index, TPiece::NoEnvelope);
            const qint64 t = time - origin;
            if (t < from || t >= before) {
                K = Env.ColumnOf(quint32(t));
                from = (K * gs + md - 1) / md;
                before = ((K + 1) * gs + md - 1) / md;
                // Past the last record the file component counted the file grew.
                if (K >= TVLPlotEnvelope::MAX_COLUMNS)
                    return GiveUp(p, index, TPiece::NoEnvelope);
                k = p.At(K);
            }
            // The records from i on that are all drawn and all in column K: each later
            // than the one before (by more than the thinning distance), none a marker.
            last = time;
            int n = 1;
            const quint64 end = quint64(origin) + quint64(before);
            while (i + n < count) {
                const quint32 next = VLRecordTime(r + n * stride);
                if ((next & MARKER_BIT) || next <= last || (zip != 0 && next - last <= zip) || next >= end)
                    break;
                last = next;
                ++n;
            }
            TVLEnvColumn& col = p.Columns[k];
            if (col.Empty())
                col.FirstIndex = index0 + i;
            col.LastIndex = index0 + i + n - 1;
            col.LastTime = last;
            for (size_t j = 0; j < Lanes; ++j) {
                const int width = Words.WordWidth(j);
                const uchar* at = r + Words.WordOffset(j);
                TInnerWords& inner = innerWords[j];
                TEdgeCell* e = Edges ? &p.EdgeCells[j][k] : nullptr;
                // A word not known clear of the edges, by its row.
                auto other = [&](quint16 w) {
                    if (inner.Has(w)) {
                        e->AddInner(w);
                        return;
                    }
                    const qint32 y = Row(j, w);
                    if (y < 0) {
                        e->Outside = true;
                    } else if (Pass.Rules->Inner(y)) {
                        inner.Take(w);
                        e->AddInner(w);
                    } else {
                        Pass.Rules->AddEdgeRow(e->TopRows, e->BottomRows, y);
                    }
                };
                quint16 lo, hi, innerLo, innerHi;
                if (width == 2 && Edges)
                    foldLane<2, true>(at, stride, n, inner, lo, hi, innerLo, innerHi, other);
                else if (width == 2)
                    foldLane<2, false>(at, stride, n, inner, lo, hi, innerLo, innerHi, other);
                else if (Edges)
                    foldLane<1, true>(at, stride, n, inner, lo, hi, innerLo, innerHi, other);
                else
                    foldLane<1, false>(at, stride, n, inner, lo, hi, innerLo, innerHi, other);
                const quint16 lastWord = wordAt(at + (n - 1) * stride, width);
                p.Cells[j][k].AddRun(n, wordAt(at, width), lastWord, lo, hi);
                const int runLo = n >= 2 ? std::min(lo, lastWord) : lastWord;
                const int runHi = n >= 2 ? std::max(hi, lastWord) : lastWord;
                if (runLo < seenLo[j]) {
                    if (!HasValue(j, quint16(runLo)))
                        return GiveUp(p, index, TPiece::GaveUp);
                    seenLo[j] = runLo;
                }
                if (runHi > seenHi[j]) {
                    if (!HasValue(j, quint16(runHi)))
                        return GiveUp(p, index, TPiece::GaveUp);
                    seenHi[j] = runHi;
                }
                if (e && innerLo <= innerHi) {
                    e->AddInner(innerLo);
                    e->AddInner(innerHi);
                }
            }
            i += n;
        }
        index0 += count;
    }
    p.Last = last;
    if (reader.Failed()) {
        p.Error = reader.Error();
        GiveUp(p, index, TPiece::Failed);
    }
}

bool TVLPlotWordPass::Run(TVLPlotEnvelope& env, TVLPlotWords& words, const std::vector<QByteArray>& keys)
{
    const size_t lanes = keys.size();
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
    TRun run(*this, env, words);
    run.Lanes = lanes;
    run.Edges = RowOf && Rules;
    if (run.Edges) {
        run.EdgeRows.reserve(lanes);
        for (size_t j = 0; j < lanes; ++j)
            run.EdgeRows.emplace_back(65536);
    }

    // Pieces side by side where the records drawn follow from the file alone: each
    // piece takes the time of the last record before it as the last drawn one, which
    // holds for records in time order (checked below). With a thinning distance every
    // record drawn depends on the one drawn before: one piece.
    const qint64 records = reader.NumOfRec();
    int n = Zip != 0 ? 1 : Pieces > 0 ? int(std::min<qint64>(Pieces, std::max<qint64>(1, records)))
                                      : VL_PieceCount(records, MIN_PIECE);
    std::vector<TPiece> pieces(static_cast<size_t>(n));
    std::vector<uchar> back(size_t(LOOK_BACK) * size_t(RecordSize));
    for (int i = 0; i < n; ++i) {
        TPiece& p = pieces[size_t(i)];
        VL_PieceRange(records, n, i, p.First, p.End);
        if (i == 0)
            continue;
        const qint64 from = std::max<qint64>(0, p.First - LOOK_BACK);
        const qint64 got = reader.ReadAt(from, int(p.First - from), back.data());
        bool found = false;
        for (qint64 r = got - 1; r >= 0 && !found; --r) {
            const quint32 time = VLRecordTime(back.data() + r * RecordSize);
            found = !(time & MARKER_BIT);
            p.Start = time;
        }
        if (!found || got != p.First - from) {
            n = 1;  // markers only, or the file cannot be read there: one piece
            break;
        }
    }
    if (n == 1) {
        pieces.resize(1);
        pieces[0] = TPiece{};
        pieces[0].End = records;
    }
    VL_RunPieces(n, [&](int i) {
        TPiece& p = pieces[size_t(i)];
        TVLRecordReader own;
        if (TVLRecordReader* in = VLPieceReader(reader, own, Path, i, p.First, p.End)) {
            run.Piece(*in, p, i);
            return;
        }
        p.Error = own.Error();
        run.GiveUp(p, i, TPiece::Failed);
    });

    // In file order: a piece counts only when it started from the last drawn time the
    // pieces before it left, which fails only where a record before it was later than
    // those after it; then the file is read again in one piece.
    for (const TPiece& p : pieces)
        Read += p.Read;
    for (size_t i = 1; i < pieces.size(); ++i) {
        if (pieces[i - 1].How != TPiece::Done)
            break;
        if (pieces[i].Start != pieces[i - 1].Last) {
            TVLPlotWordPass once = *this;
            once.Pieces = 1;
            once.Read = 0;
            const bool filled = once.Run(env, words, keys);
            Read += once.Read;
            Error = once.Error;
            Edges = std::move(once.Edges);
            return filled;
        }
    }
    for (const TPiece& p : pieces) {
        switch (p.How) {
        case TPiece::Done: continue;
        case TPiece::NoEnvelope: env.Usable = false; return giveUp();
        case TPiece::Failed: Error = p.Error; return giveUp();
        default: return giveUp();
        }
    }
    if (records < Announced || reader.Size() % RecordSize != 0)
        return giveUp();

    // The pieces joined: a column split between two pieces takes the earlier's first
    // points and the later's last.
    qint64 columns = qint64(env.Columns.size());
    for (const TPiece& p : pieces)
        if (p.K0 >= 0)
            columns = std::max<qint64>(columns, p.K0 + qint64(p.Columns.size()));
    env.Columns.resize(size_t(columns));
    std::vector<std::vector<TWordCell>> cells(lanes, std::vector<TWordCell>(size_t(columns)));
    std::vector<std::vector<TEdgeCell>> edgeCells(run.Edges ? lanes : 0, std::vector<TEdgeCell>(size_t(columns)));
    for (const TPiece& p : pieces) {
        for (size_t k = 0; k < p.Columns.size(); ++k) {
            const size_t K = size_t(p.K0) + k;
            joinColumn(env.Columns[K], p.Columns[k]);
            for (size_t j = 0; j < lanes; ++j) {
                cells[j][K].Join(p.Cells[j][k]);
                if (run.Edges)
                    edgeCells[j][K].Join(p.EdgeCells[j][k]);
            }
        }
    }
    const bool edges = run.Edges;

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
