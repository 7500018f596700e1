/*
 * Serves records of a file from a small window in memory. Init binds the path and record size
 * first; Fetch then answers from the window or reloads it from the asked index, and a failed
 * reload leaves it empty with an error number stored.
 */
#include "VLGridBuffer.h"

#include <cerrno>

#include "VLFileIO.h"
#include "VLTrace.h"

TVLGridBuffer::TVLGridBuffer() = default;

void TVLGridBuffer::reset()
{
    fBuf.fill(0);
    fNumOfRec = 0;
    // First above last makes IndexInBuffer false for every index.
    fFirst = GRID_BUF_EMPTY;
    fLast = 0;
}

bool TVLGridBuffer::fail(int error)
{
    fError = error;
    fBuf.fill(0);
    if (fTrace && !fReported)
        fTrace->TraceIt(1, svERROR,
                        QStringLiteral("Table: cannot read records of %1 bytes from %2 (Error: %3) ")
                            .arg(fRecSize)
                            .arg(fPath)
                            .arg(error));
    fReported = true;
    return false;
}

bool TVLGridBuffer::Init(const QString& path, quint32 recSize)
{
    fPath = path;
    // A record that does not fit the window could never be shown, and a size of 0
    // would window nothing at all.
    fRecSize = recSize > 0 && recSize <= quint32(GRID_BUF_SIZE) ? recSize : 0;
    reset();
    fReported = false;
    if (!fRecSize) {
        fError = EINVAL;
        if (fTrace)
            fTrace->TraceIt(1, svERROR,
                            QStringLiteral("Table: records of %1 bytes cannot be shown: %2").arg(recSize).arg(path));
        return false;
    }
    // A failed first fill does not undo the binding: a later Fetch tries the file again.
    FillBuffer(0);
    return true;
}

bool TVLGridBuffer::FillBuffer(quint32 start)
{
    reset();
    ++fRefills;
    if (!fRecSize)
        return fail(EINVAL);
    TVLRawFile f;
    if (!f.Open(VL_ResolvePath(fPath), TVLRawFile::ReadOnly))
        return fail(f.Error());
    const qint64 got = f.ReadAt(qint64(start) * fRecSize, fBuf.data(), qint64(Capacity()) * fRecSize);
    if (got < 0)
        return fail(f.Error());
    fError = 0;
    fReported = false;
    // Only whole records count: at 20 bytes each the window holds 51, and 50 bytes read at the
    // file's end give 2.
    fNumOfRec = quint32(got / fRecSize);
    fFirst = start;
    fLast = start + fNumOfRec;
    return true;
}

const uchar* TVLGridBuffer::GetData(quint32 index) const
{
    const quint32 k = index > fFirst && fFirst != GRID_BUF_EMPTY ? index - fFirst : 0;
    // Never past the buffer, whatever the caller asks.
    return fBuf.data() + (k < Capacity() ? k : 0) * fRecSize;
}

const uchar* TVLGridBuffer::Fetch(quint32 index)
{
    if (!IndexInBuffer(index))
        FillBuffer(index);
    // Tested again because a refill past the end of the file succeeds but brings no record.
    return IndexInBuffer(index) ? GetData(index) : nullptr;
}
