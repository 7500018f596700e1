// Maintenance of record files (a sequence of fixed-size records, each starting with its
// Limn time; bit 31 of the time marks an event marker): validation, merge by time, event
// insertion, copies, sizes and the first and last record time. Part of the file tools
// (VLFileTools.h includes this header).
//
// Nothing here loses a record: records a check or a merge does not keep go to the side
// file beside the file (RejectFilePath), and so does the partial record at the end of a
// file that is rewritten (filled up with zeros to a whole record, with a trace line); a
// file none of whose records pass is left as it is, one all of whose records pass is not
// touched at all, and every rewrite is built in a work file that replaces the old file
// in one rename only when it is complete. A routine that fails leaves the files it was given as they
// were and reports the failure, so that the caller keeps the new files.
#pragma once

#include <QString>
#include <functional>

class TVLTrace;

// Lowest record time that validation keeps (exclusive): 1998-11-01 00:00 as Limn time.
constexpr quint32 VLX_VALID_TIME_MIN = 120960000u;

// The side file that takes the records rejected from a record file: "REJECTED_" + its
// name, in the same folder. The prefix keeps it out of every search for a recording's
// files (which match the name stem followed by ".").
QString RejectFilePath(const QString& aPath);

// Copies a file byte for byte over the destination, through a work file; true when the
// whole source was copied. On failure the destination is as it was.
bool CopyFileAsBin(const QString& aSource, const QString& aDest);

// Size in bytes; 0 when the file cannot be read. Wider than the 32 bits of old, so that
// large recordings do not wrap.
qint64 GetFileSize(const QString& aPath);

// The first 4 bytes as stored (bit 31 not cleared); 0 when there are fewer or the file
// cannot be read.
quint32 GetFirstTimeFromDTA(const QString& aPath);
// Time of the last whole record (record NumOfRec - 1) as stored; a partial record at the
// end is not read. 0 when the file holds no whole record or cannot be read.
quint32 GetLastTimeFromDTA(const QString& aPath, int aRecSize);

struct TVLValidateResult {
    bool Ok = true;          // false: an input/output error; the file is as it was
    qint64 NumOfRec = 0;     // whole records examined
    qint64 Rejected = 0;     // records that did not pass
    bool LeftAlone = false;  // none passed: the file is unchanged and holds them still
    QString RejectPath;      // side file that received the rejected records, if any
    bool SizeMisfit = false; // the record size does not divide the file: nothing was checked
    // The file is as the check read it: nothing rejected, or none passed and it was left
    // alone.
    bool Untouched() const { return Ok && (Rejected == 0 || LeftAlone); }
};

// Sees every run of count whole records that the check of a validation reads, once, so
// that a caller who needs the records anyway (the channels' value ranges) reads the file
// once. A large file is checked in pieces side by side (VLPieces.h): piece tells which
// piece of the file (in file order, below VL_MAX_PIECES) the run belongs to; the runs of
// a piece come in file order, those of different pieces at the same time from
// different threads.
using TVLRecordRunSink = std::function<void(int piece, const uchar* run, int count)>;

// Keeps the records whose time (bit 31 cleared) is above VLX_VALID_TIME_MIN, below
// aNowLimn and above the time of the last record kept; the others go to the side file.
// A missing file or one without a whole record gives an empty result and is not touched;
// so is a file the record size does not divide (SizeMisfit), whose records could only be
// cut apart at the wrong places.
// The check's read goes through aSink, if given; what the sink saw is the whole file
// when the result is Untouched() and no SizeMisfit.
TVLValidateResult ValidateRecordFile(const QString& aPath, int aRecSize, quint32 aNowLimn, TVLTrace* aTrace = nullptr,
                                     const TVLRecordRunSink& aSink = {});

// ValidateRecordFile of a 32-byte event log: its items may share a time (a recording's
// start and its interval entry are logged in one second), so times must not fall, where
// a data file's must rise.
TVLValidateResult ValidateEventLog(const QString& aPath, quint32 aNowLimn, TVLTrace* aTrace = nullptr);

// ValidateRecordFile against the current time. The number of records that did not pass
// (moved to the side file, or left in place when none passed; compare with the file's
// record count to tell); -1 after an input/output error, the file being as it was.
qint32 ValidateFileV6(const QString& aPath, int aRecSize, TVLTrace* aTrace = nullptr);
// The same, the check's read going through aSink; aWhole tells whether what the sink saw
// is the file as it stays (the file was not rewritten, and was read whole).
qint32 ValidateFileV6(const QString& aPath, int aRecSize, const TVLRecordRunSink& aSink, bool& aWhole,
                      TVLTrace* aTrace = nullptr);

// Merges the source into the destination by record time: each time once, strictly
// increasing, the source's record winning at equal times; destination records that are
// replaced by a different source record, and records of either side not later than the
// last one written, go to the destination's side file, as do the partial records at the
// end of either file. A source that starts after the destination's last record is
// appended; a missing destination becomes a copy of the source. True on success; false
// when the source is missing, either file holds no whole record (and no append applies),
// or after an input/output error, with both files as they were.
bool InsertByTime(const QString& aDest, const QString& aSource, int aRecSize, TVLTrace* aTrace = nullptr);

// InsertByTime of two 32-byte event logs, whose items may share a time: the items of
// one time come once each, the source's first, then those of the destination that the
// source does not hold too (an item read again is one item; another event of the same
// second is another). Items earlier than the last one written go to the side file.
bool InsertLogByTime(const QString& aDest, const QString& aSource, TVLTrace* aTrace = nullptr);

// Puts the events of a 32-byte event log into a data file as marker records (all bytes
// 0 but the time, which is the event's time with bit 31 set), ordered by time. Where a
// record of the data file already has an event's time the record stays and no marker is
// added (the event stays in the event log); several events of one time give one marker.
// Both files must exist and hold a whole record; true when the events were inserted (or
// none needed inserting), false otherwise or after an input/output error, with the data
// file as it was.
bool InsertLOGByTimeV6(const QString& aDataFile, const QString& aLogFile, int aRecSize, TVLTrace* aTrace = nullptr);
