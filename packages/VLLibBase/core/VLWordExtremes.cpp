#include "VLWordExtremes.h"

#include <QtEndian>
#include <algorithm>
#include <cstring>

#include "VLRecordStream.h"

namespace {

constexpr quint32 MARKER_BIT = 0x80000000u;

// The words are compared with their top bit flipped, as signed numbers: the one
// comparison of the vector unit that every processor of this platform has.
inline qint16 flipped(quint16 v)
{
    return qint16(v ^ 0x8000u);
}

// Built twice, the wider lanes chosen when the program loads (not under the thread
// sanitizer, which cannot run the loader's choice).
#if defined(__x86_64__) && defined(__GNUC__) && !defined(__SANITIZE_THREAD__)
#define VL_EXTREMES_CLONES __attribute__((target_clones("avx2", "default")))
#else
#define VL_EXTREMES_CLONES
#endif

// The records of a block into the running extremes of their words; nothing aliases, so
// that the lanes become vector operations (twice as wide where the processor has them).
VL_EXTREMES_CLONES void foldRun(const uchar* __restrict ARun, int ACount, int ARecSize, int AFirst, size_t ASpan,
                                qint16* __restrict ALo, qint16* __restrict AHi)
{
    for (int r = 0; r < ACount; ++r, ARun += ARecSize) {
        if (VLRecordTime(ARun) & MARKER_BIT)
            continue;
        for (size_t j = 0; j < ASpan; ++j) {
            quint16 v;
            std::memcpy(&v, ARun + AFirst + 2 * j, sizeof v);
            const qint16 f = flipped(qFromLittleEndian(v));
            ALo[j] = std::min(ALo[j], f);
            AHi[j] = std::max(AHi[j], f);
        }
    }
}

// Value by value, error words left out.
void foldEach(const uchar* ARun, int ACount, int ARecSize, const std::vector<int>& AOffsets, int AErr,
              std::vector<int>& ALo, std::vector<int>& AHi)
{
    for (int r = 0; r < ACount; ++r, ARun += ARecSize) {
        if (VLRecordTime(ARun) & MARKER_BIT)
            continue;
        for (size_t k = 0; k < AOffsets.size(); ++k) {
            const int v = qFromLittleEndian<quint16>(ARun + AOffsets[k]);
            if (v >= AErr)
                continue;
            ALo[k] = std::min(ALo[k], v);
            AHi[k] = std::max(AHi[k], v);
        }
    }
}

void scanEach(const QString& APath, int ARecSize, const std::vector<int>& AOffsets, int AErr, std::vector<int>& ALo,
              std::vector<int>& AHi)
{
    TVLRecordReader reader;
    if (!reader.Open(APath, ARecSize))
        return;
    int count = 0;
    while (const uchar* run = reader.NextRun(count))
        foldEach(run, count, ARecSize, AOffsets, AErr, ALo, AHi);
}

}  // namespace

// The common layout: the columns an even number of bytes apart. The words between the
// first and the last column are folded as one run of lanes, error words and all: an
// error word lowers no minimum (which starts at the limit), and a maximum it raised is
// found again by Finish.
TVLWordExtremes::TVLWordExtremes(int ARecSize, const std::vector<int>& AOffsets, int AErrValue)
    : fRecSize(ARecSize)
    , fOffsets(AOffsets)
    , fErr(AErrValue)
{
    fWords = !fOffsets.empty() && AErrValue > 0 && AErrValue <= 0xFFFF &&
             std::all_of(fOffsets.begin(), fOffsets.end(), [&](int o) { return o % 2 == fOffsets[0] % 2; });
    fEachLo.assign(fOffsets.size(), AErrValue);
    fEachHi.assign(fOffsets.size(), 0);
    if (!fWords)
        return;
    const auto [minIt, maxIt] = std::minmax_element(fOffsets.begin(), fOffsets.end());
    fFirst = *minIt;
    const size_t span = size_t((*maxIt - fFirst) / 2 + 1);
    fLo.assign(span, flipped(quint16(AErrValue)));
    fHi.assign(span, flipped(0));
}

void TVLWordExtremes::Fold(const uchar* ARun, int ACount)
{
    if (fWords)
        foldRun(ARun, ACount, fRecSize, fFirst, fLo.size(), fLo.data(), fHi.data());
    else if (!fOffsets.empty())
        foldEach(ARun, ACount, fRecSize, fOffsets, fErr, fEachLo, fEachHi);
}

void TVLWordExtremes::Join(const TVLWordExtremes& AOther)
{
    for (size_t j = 0; j < fLo.size() && j < AOther.fLo.size(); ++j) {
        fLo[j] = std::min(fLo[j], AOther.fLo[j]);
        fHi[j] = std::max(fHi[j], AOther.fHi[j]);
    }
    for (size_t k = 0; k < fEachLo.size() && k < AOther.fEachLo.size(); ++k) {
        fEachLo[k] = std::min(fEachLo[k], AOther.fEachLo[k]);
        fEachHi[k] = std::max(fEachHi[k], AOther.fEachHi[k]);
    }
}

void TVLWordExtremes::Finish(const QString& APath, std::vector<int>& ALo, std::vector<int>& AHi) const
{
    ALo = fEachLo;
    AHi = fEachHi;
    if (!fWords)
        return;
    for (size_t k = 0; k < fOffsets.size(); ++k) {
        const size_t j = size_t((fOffsets[k] - fFirst) / 2);
        ALo[k] = quint16(fLo[j]) ^ 0x8000u;
        AHi[k] = quint16(fHi[j]) ^ 0x8000u;
    }
    // The columns that held error words (a channel that failed for a while) once more,
    // value by value: their true maximum lies below the limit.
    std::vector<int> again, lo, hi;
    std::vector<size_t> at;
    for (size_t k = 0; k < fOffsets.size(); ++k)
        if (AHi[k] >= fErr) {
            again.push_back(fOffsets[k]);
            at.push_back(k);
        }
    if (again.empty())
        return;
    lo.assign(again.size(), fErr);
    hi.assign(again.size(), 0);
    scanEach(APath, fRecSize, again, fErr, lo, hi);
    for (size_t i = 0; i < at.size(); ++i) {
        ALo[at[i]] = lo[i];
        AHi[at[i]] = hi[i];
    }
}

bool VLScanWordExtremes(const QString& APath, int ARecSize, const std::vector<int>& AOffsets, int AErrValue,
                        std::vector<int>& ALo, std::vector<int>& AHi)
{
    ALo.assign(AOffsets.size(), AErrValue);
    AHi.assign(AOffsets.size(), 0);
    TVLRecordReader reader;
    if (!reader.Open(APath, ARecSize))
        return false;
    if (AOffsets.empty())
        return true;
    TVLWordExtremes scan(ARecSize, AOffsets, AErrValue);
    int count = 0;
    while (const uchar* run = reader.NextRun(count))
        scan.Fold(run, count);
    scan.Finish(APath, ALo, AHi);
    return !reader.Failed();
}
