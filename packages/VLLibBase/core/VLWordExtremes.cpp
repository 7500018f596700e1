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

// The records of a block into the running extremes of their words; nothing aliases, so
// that the lanes become vector operations (twice as wide where the processor has them).
__attribute__((target_clones("avx2", "default"))) void foldRun(const uchar* __restrict ARun, int ACount,
                                                                int ARecSize, int AFirst, size_t ASpan,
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

// The common layout: the columns an even number of bytes apart. The words between the
// first and the last column are scanned as one run of lanes, error words and all: an
// error word lowers no minimum (which starts at the limit), and a maximum it raised is
// found again by scanEach. False when the file could not be read.
bool scanWords(const QString& APath, int ARecSize, const std::vector<int>& AOffsets, quint16 AErr,
               std::vector<int>& ALo, std::vector<int>& AHi)
{
    TVLRecordReader reader;
    if (!reader.Open(APath, ARecSize))
        return false;
    const auto [minIt, maxIt] = std::minmax_element(AOffsets.begin(), AOffsets.end());
    const int first = *minIt;
    const size_t span = size_t((*maxIt - first) / 2 + 1);
    std::vector<qint16> lo(span, flipped(AErr)), hi(span, flipped(0));
    int count = 0;
    while (const uchar* run = reader.NextRun(count))
        foldRun(run, count, ARecSize, first, span, lo.data(), hi.data());
    for (size_t k = 0; k < AOffsets.size(); ++k) {
        const size_t j = size_t((AOffsets[k] - first) / 2);
        ALo[k] = quint16(lo[j]) ^ 0x8000u;
        AHi[k] = quint16(hi[j]) ^ 0x8000u;
    }
    return true;
}

// Value by value, error words left out.
void scanEach(const QString& APath, int ARecSize, const std::vector<int>& AOffsets, int AErr, std::vector<int>& ALo,
              std::vector<int>& AHi)
{
    TVLRecordReader reader;
    if (!reader.Open(APath, ARecSize))
        return;
    int count = 0;
    while (const uchar* run = reader.NextRun(count)) {
        for (int r = 0; r < count; ++r, run += ARecSize) {
            if (VLRecordTime(run) & MARKER_BIT)
                continue;
            for (size_t k = 0; k < AOffsets.size(); ++k) {
                const int v = qFromLittleEndian<quint16>(run + AOffsets[k]);
                if (v >= AErr)
                    continue;
                ALo[k] = std::min(ALo[k], v);
                AHi[k] = std::max(AHi[k], v);
            }
        }
    }
}

}  // namespace

void VLScanWordExtremes(const QString& APath, int ARecSize, const std::vector<int>& AOffsets, int AErrValue,
                        std::vector<int>& ALo, std::vector<int>& AHi)
{
    ALo.assign(AOffsets.size(), AErrValue);
    AHi.assign(AOffsets.size(), 0);
    if (AOffsets.empty())
        return;
    const bool words = AErrValue > 0 && AErrValue <= 0xFFFF &&
                       std::all_of(AOffsets.begin(), AOffsets.end(), [&](int o) { return o % 2 == AOffsets[0] % 2; });
    if (!words) {
        scanEach(APath, ARecSize, AOffsets, AErrValue, ALo, AHi);
        return;
    }
    if (!scanWords(APath, ARecSize, AOffsets, quint16(AErrValue), ALo, AHi))
        return;
    // The columns that held error words (a channel that failed for a while) once more,
    // value by value: their true maximum lies below the limit.
    std::vector<int> again, lo, hi;
    std::vector<size_t> at;
    for (size_t k = 0; k < AOffsets.size(); ++k)
        if (AHi[k] >= AErrValue) {
            again.push_back(AOffsets[k]);
            at.push_back(k);
        }
    if (again.empty())
        return;
    lo.assign(again.size(), AErrValue);
    hi.assign(again.size(), 0);
    scanEach(APath, ARecSize, again, AErrValue, lo, hi);
    for (size_t i = 0; i < at.size(); ++i) {
        ALo[at[i]] = lo[i];
        AHi[at[i]] = hi[i];
    }
}
