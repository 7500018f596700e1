// Bulk access to record files: whole records read and written in large blocks, so that
// files of millions of records are walked with a few hundred system calls.
#pragma once

#include <QByteArray>
#include <QString>
#include <algorithm>
#include <cstring>

#include "VLFileIO.h"

// The time of a record (its first 4 bytes, little-endian) as stored.
inline quint32 VLRecordTime(const uchar* record)
{
    return quint32(record[0]) | quint32(record[1]) << 8 | quint32(record[2]) << 16 | quint32(record[3]) << 24;
}
// The time with bit 31 cleared: the key by which records are ordered.
inline quint32 VLRecordKey(const uchar* record)
{
    return VLRecordTime(record) & 0x7FFFFFFFu;
}

// Reads the whole records of a file in order; a partial record at the end is left out.
class TVLRecordReader {
public:
    // From a given record on, up to the end or to the record before endRecord (a piece
    // of the file); false (with Error()) when the file cannot be opened.
    bool Open(const QString& path, int recSize, qint64 firstRecord = 0, qint64 endRecord = -1);
    qint64 NumOfRec() const { return fNumOfRec; }
    int RecordSize() const { return fRecSize; }
    qint64 Size() const { return fSize; }
    // The next record, or nullptr at the end and after a read error (see Failed()).
    const uchar* Next()
    {
        if (fPos >= fInBuf && !refill())
            return nullptr;
        return reinterpret_cast<const uchar*>(fBuf.constData()) + qsizetype(fPos++) * fRecSize;
    }
    // The records left in the buffer (refilled when empty) as one run of count records,
    // for scans that go through a block at a time; nullptr at the end and after a read
    // error (see Failed()).
    const uchar* NextRun(int& count)
    {
        count = 0;
        if (fPos >= fInBuf && !refill())
            return nullptr;
        const uchar* run = reinterpret_cast<const uchar*>(fBuf.constData()) + qsizetype(fPos) * fRecSize;
        count = fInBuf - fPos;
        fPos = fInBuf;
        return run;
    }
    // Ends the reading before the given record (a piece of the file from here on).
    void SetEnd(qint64 endRecord) { fEnd = std::clamp<qint64>(endRecord, fNextRecord, fEnd); }
    // Up to count whole records from the given one into out, apart from the reading in
    // order; the records read (0 after an error or past the end).
    qint64 ReadAt(qint64 record, int count, uchar* out);
    bool Failed() const { return fError != 0; }
    int Error() const { return fError; }

private:
    bool refill();
    TVLRawFile fFile;
    QByteArray fBuf;
    int fRecSize = 0;
    qint64 fNumOfRec = 0;
    qint64 fSize = 0;
    qint64 fNextRecord = 0;  // file index of the first record not yet in the buffer
    qint64 fEnd = 0;         // file index of the first record not read
    int fInBuf = 0;          // records in the buffer
    int fPos = 0;            // next record in the buffer
    int fError = 0;
};

// The reader of piece i (the records [first, end)) of a file read in pieces side by side
// (VLPieces.h): piece 0 goes on with whole, the reader opened over the file, its end set
// to the piece's; every other piece opens own over its records. nullptr, with
// own.Error(), when that fails.
TVLRecordReader* VLPieceReader(TVLRecordReader& whole, TVLRecordReader& own, const QString& path, int i,
                               qint64 first, qint64 end);

// Appends to an open file through a large buffer.
class TVLRecordWriter {
public:
    TVLRecordWriter(TVLRawFile& file, qint64 offset);
    ~TVLRecordWriter() = default;
    bool Put(const void* data, int size)
    {
        if (fUsed + size <= fBuf.size() && !fError) {
            std::memcpy(fBuf.data() + fUsed, data, size_t(size));
            fUsed += size;
            fWritten += size;
            return true;
        }
        return putSlow(data, size);
    }
    bool Flush();
    qint64 Written() const { return fWritten; }  // bytes put, flushed or not
    int Error() const { return fError; }

private:
    bool putSlow(const void* data, int size);
    TVLRawFile& fFile;
    QByteArray fBuf;
    qsizetype fUsed = 0;
    qint64 fOffset;  // file offset of the buffer's start
    qint64 fWritten = 0;
    int fError = 0;
};

// Copies count bytes of one open file to another in large blocks; false on failure,
// with the error code in error.
bool VLCopyBytes(TVLRawFile& from, qint64 fromOffset, TVLRawFile& to, qint64 toOffset, qint64 count, int& error);
