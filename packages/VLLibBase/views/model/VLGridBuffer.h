// The record window of the value and event-log tables: at most 1024 bytes of
// consecutive records of a record file, refilled from disk when a row outside it is
// asked for, so that a table can show any record of a file of millions without holding
// the file in memory. No file handle stays open between refills.
#pragma once

#include <QString>
#include <QtGlobal>
#include <array>

class TVLTrace;

constexpr int GRID_BUF_SIZE = 1024;
// The index of the first record while the window is empty.
constexpr quint32 GRID_BUF_EMPTY = 0x7FFFFFFFu;

class TVLGridBuffer {
public:
    TVLGridBuffer();

    // Binds the window to a file of records of recSize bytes (time included) and fills
    // it from record 0 (whether that fill failed, Error() tells). A record size of 0, or
    // one that does not fit the window, is refused: the window stays unbound and empty,
    // and false is returned.
    bool Init(const QString& path, quint32 recSize);
    bool IsBound() const { return fRecSize > 0; }

    // First <= index < Last.
    bool IndexInBuffer(quint32 index) const { return fFirst <= index && index < fLast; }
    // Reloads the window so that it begins with record start. False after a failed
    // open or read (Error() tells the error): the window is then empty, no index lies in
    // it, and the trace gets a line (one per run of failures, not one per cell asking).
    // A start at or past the end of the file reads nothing and succeeds.
    bool FillBuffer(quint32 start);
    // Record index in the window; an index before the window gives its first record.
    // The caller makes sure the index is in the window first.
    const uchar* GetData(quint32 index) const;
    // The record, refilling the window from index when it is not in it; nullptr when
    // the file does not hold it or cannot be read.
    const uchar* Fetch(quint32 index);

    quint32 NumOfRec() const { return fNumOfRec; }
    quint32 RecSize() const { return fRecSize; }
    quint32 First() const { return fFirst; }
    quint32 Last() const { return fLast; }
    QString Path() const { return fPath; }
    // The error number of the last failed refill; 0 after a successful one.
    int Error() const { return fError; }
    // The records one window holds: 1024 div the record size.
    quint32 Capacity() const { return fRecSize ? quint32(GRID_BUF_SIZE) / fRecSize : 0; }
    // Refills since the window was created: what paging costs in file reads.
    quint64 RefillCount() const { return fRefills; }

    // Where failed refills are reported; not owned.
    void SetTrace(TVLTrace* trace) { fTrace = trace; }

private:
    void reset();
    bool fail(int error);

    std::array<uchar, GRID_BUF_SIZE> fBuf{};
    quint32 fNumOfRec = 0;
    quint32 fRecSize = 0;
    quint32 fFirst = GRID_BUF_EMPTY;
    quint32 fLast = 0;
    QString fPath;
    int fError = 0;
    quint64 fRefills = 0;
    TVLTrace* fTrace = nullptr;
    bool fReported = false;
};
