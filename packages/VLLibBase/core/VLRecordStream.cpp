/*
 * Moves whole records between files and memory in blocks of up to 1 MiB. The reader's Open fixes
 * the record range and buffer size, after which Next and NextRun hand out buffered records and
 * call refill when they run dry. The writer collects what Put receives and writes it at a running
 * offset; its destructor writes nothing, so the caller has to end with Flush. In both classes the
 * first error of the sequential path sticks and stops further work.
 */
#include "VLRecordStream.h"

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "VLFileDecl.h"

namespace {

constexpr int BLOCK = 1 << 20;

}  // namespace

// ---- Reader ----

bool TVLRecordReader::Open(const QString& path, int recSize, qint64 firstRecord, qint64 endRecord)
{
    fError = 0;
    fRecSize = recSize;
    fNumOfRec = 0;
    fInBuf = fPos = 0;
    if (recSize <= 0) {
        fError = EINVAL;
        return false;
    }
    if (!fFile.Open(path, TVLRawFile::ReadOnly)) {
        fError = fFile.Error();
        return false;
    }
    fSize = fFile.Size();
    if (fSize < 0) {
        fError = fFile.Error();
        return false;
    }
    // Integer division drops a partial last record: 100 bytes of 16-byte records count as 6.
    fNumOfRec = fSize / recSize;
    fNextRecord = std::clamp<qint64>(firstRecord, 0, fNumOfRec);
    fEnd = endRecord < 0 ? fNumOfRec : std::clamp<qint64>(endRecord, fNextRecord, fNumOfRec);
    // No larger than what is read: small files are read often (one item, a first time).
    const qint64 perBlock = std::clamp<qint64>(fEnd - fNextRecord, 1, std::max(1, BLOCK / recSize));
    // Holds at least one record, even for an empty range or a record larger than BLOCK, so refill
    // never asks for 0 records while some remain.
    fBuf = QByteArray(qsizetype(perBlock) * recSize, Qt::Uninitialized);
    return true;
}

// Overwrites the buffer, so pointers given out by Next or NextRun hold only until the next refill.
// The position moves on only after a complete read.
bool TVLRecordReader::refill()
{
    if (fError || fNextRecord >= fEnd)
        return false;
    const qint64 want = std::min<qint64>(fBuf.size() / fRecSize, fEnd - fNextRecord);
    const qint64 bytes = want * fRecSize;
    const qint64 got = fFile.ReadAt(fNextRecord * fRecSize, fBuf.data(), bytes);
    if (got != bytes) {
        // The file shrank under us or could not be read: stop rather than guess.
        fError = got < 0 ? fFile.Error() : VL_IOERR_READ;
        return false;
    }
    fNextRecord += want;
    fInBuf = int(want);
    fPos = 0;
    return true;
}

qint64 TVLRecordReader::ReadAt(qint64 record, int count, uchar* out)
{
    if (record < 0 || count <= 0 || record >= fNumOfRec)
        return 0;
    const qint64 want = std::min<qint64>(count, fNumOfRec - record);
    const qint64 got = fFile.ReadAt(record * fRecSize, out, want * fRecSize);
    // A short read is rounded down to whole records. The sequential position and fError stay
    // untouched.
    return got < 0 ? 0 : got / fRecSize;
}

TVLRecordReader* VLPieceReader(TVLRecordReader& whole, TVLRecordReader& own, const QString& path, int i,
                               qint64 first, qint64 end)
{
    // Piece 0 goes on from where whole stands, without using first. SetEnd cannot take back
    // records already buffered, so call this before whole has read past end.
    if (i == 0) {
        whole.SetEnd(end);
        return &whole;
    }
    return own.Open(path, whole.RecordSize(), first, end) ? &own : nullptr;
}

// ---- Writer ----

TVLRecordWriter::TVLRecordWriter(TVLRawFile& file, qint64 offset)
    : fFile(file), fBuf(BLOCK, Qt::Uninitialized), fOffset(offset)
{
}

bool TVLRecordWriter::putSlow(const void* data, int size)
{
    if (fError)
        return false;
    // Flush empties the buffer, so it can then be replaced by a larger one without losing data
    // when a single item exceeds it.
    if (fUsed + size > fBuf.size()) {
        if (!Flush())
            return false;
        if (size > fBuf.size())
            fBuf = QByteArray(size, Qt::Uninitialized);
    }
    std::memcpy(fBuf.data() + fUsed, data, size_t(size));
    fUsed += size;
    fWritten += size;
    return true;
}

bool TVLRecordWriter::Flush()
{
    if (fError)
        return false;
    if (fUsed == 0)
        return true;
    if (!fFile.WriteAt(fOffset, fBuf.constData(), fUsed)) {
        fError = fFile.Error();
        return false;
    }
    // Advanced only after a successful write; on failure the bytes stay in the buffer and the
    // error blocks later calls.
    fOffset += fUsed;
    fUsed = 0;
    return true;
}

bool VLCopyBytes(TVLRawFile& from, qint64 fromOffset, TVLRawFile& to, qint64 toOffset, qint64 count, int& error)
{
    // At least one byte, so the buffer is valid for a count of 0 or less, which copies nothing and
    // returns true. 2.5 MiB take three rounds: 1, 1 and 0.5 MiB.
    QByteArray buf(int(std::min<qint64>(BLOCK, std::max<qint64>(count, 1))), '\0');
    while (count > 0) {
        const qint64 n = std::min<qint64>(count, buf.size());
        const qint64 got = from.ReadAt(fromOffset, buf.data(), n);
        if (got != n) {
            error = got < 0 ? from.Error() : VL_IOERR_READ;
            return false;
        }
        if (!to.WriteAt(toOffset, buf.constData(), n)) {
            error = to.Error();
            return false;
        }
        fromOffset += n;
        toOffset += n;
        count -= n;
    }
    return true;
}
