// The stored files of a recording as components: the generic positioned file, the
// probe-family device file (header "QDL"), the data file of fixed-size time-stamped
// records and the event log. Each operation opens the file, does its work and closes it
// again; input/output errors go to the linked trace and, when ShowErrMessage is set, to a
// message box "Datei-E/A-Fehler", and the operation returns its failure value.
//
// A device file is written whole: MakeNewFile starts a new file beside the old one, the
// blocks are appended to it, and CommitNewFile puts it in the old one's place; until then
// (and whenever a step failed) the old file stays as it was.
#pragma once

#include <QObject>
#include <QString>
#include <memory>

#include "VLFileDecl.h"

class TVLBytes;
class TVLTrace;
class TVLWorkFile;

// Index of WriteBuffer_V6 that means "at the end of the file".
constexpr qint64 VLX_APPEND = 0x7FFFFFFF;

class TVLCustomFile : public QObject {
public:
    explicit TVLCustomFile(QObject* owner = nullptr);
    ~TVLCustomFile() override;

    QString GetPath() const { return fPath; }
    // A new path drops a new file not yet committed.
    void SetPath(const QString& path);
    QString GetNameAndExt() const { return fNameAndExt; }
    void SetNameAndExt(const QString& name) { fNameAndExt = name; }
    QString Path() const { return fPath; }
    QString NameAndExt() const { return fNameAndExt; }
    qint64 Size() const { return fSize; }
    bool IsInitDone() const { return fIsInitDone; }
    TVLTrace* Trace() const { return fTrace; }
    void SetTrace(TVLTrace* trace) { fTrace = trace; }
    bool ShowErrMessage() const { return fShowErrMessage; }
    void SetShowErrMessage(bool show) { fShowErrMessage = show; }

    // Deletes the file when it exists; false when it exists and cannot be deleted.
    bool Erase();
    // Appends size bytes, creating the file when missing.
    bool AddBuffer(const void* data, int size);
    // Writes size bytes at byte offset index, or at the end for VLX_APPEND; a missing file
    // is created and written at the index asked for. True when every byte was written; an
    // append that fails leaves the file as long as it was.
    bool WriteBuffer_V6(qint64 index, int size, const void* buffer);
    bool AddBufferByPointer(int size, const void* buffer);
    // Zero-fills size bytes of buffer and reads up to size bytes from offset: 0 when all
    // were read, -1 when fewer, -2 after an input/output error.
    int GetBuffer(qint64 offset, int size, void* buffer, int& bytesRead);
    // The same into the data of a TVLBytes (after its Clear), at most its size.
    int ReadBuffer(qint64 offset, int size, TVLBytes& buffer, int& bytesRead);
    // Flushes what was written to the disk; read-out files call it before anything
    // erases the logger's memory.
    bool SyncToDisk();
    // The trace line, and the box when ShowErrMessage is set.
    void IOErrorMessage(int error);
    void SetInvalid();

    // Puts the new file begun by MakeNewFile in the place of the old one. False, with
    // the old file kept, when no new file was begun or a step of writing it failed.
    bool CommitNewFile();
    // Drops the new file; the old one stays.
    void CancelNewFile();
    bool IsNewFilePending() const { return fNewState != TNewState::None; }

protected:
    // Begins a new file holding header; false when it cannot be created, after which
    // writes fail until CommitNewFile or CancelNewFile. The error goes to the trace and,
    // as errorText followed by its code, into a message box.
    bool BeginNewFile(const void* header, int size, const QString& errorText);
    // Refuses the new file without beginning it: writes fail as after a failed
    // BeginNewFile, so that blocks meant for it never land in the old file.
    void RefuseNewFile();
    // Reads exactly size bytes from offset; false after an error (reported) or when the
    // file is shorter (reported as a read error when reportShort).
    bool ReadExactly(qint64 offset, int size, void* buffer, bool reportShort = true);
    // The path each operation works on: the existing file, found regardless of case.
    QString ResolvedPath() const;
    // Reads the size of the file; -1 (reported) when it cannot.
    qint64 ReadSize();
    // Reads Size and the first size bytes of a device file; false when either cannot be
    // read (reported) or the file is shorter than minFileSize (not reported).
    bool ReadHeader(uchar* header, int size, qint64 minFileSize = 0);
    // The version of a device-file header: its three ASCII digits at offset 3, taken as
    // they are.
    static int HeaderVersion(const uchar* header);

    QString fNameAndExt;
    QString fPath;
    qint64 fSize = 0;
    bool fIsInitDone = false;
    TVLTrace* fTrace = nullptr;
    bool fShowErrMessage = false;

private:
    enum class TNewState { None, Pending, Failed };
    bool writeAt(qint64 index, int size, const void* buffer);
    TNewState fNewState = TNewState::None;
    std::unique_ptr<TVLWorkFile> fNewFile;
    qint64 fNewSize = 0;
};

// Device file of the probe family: 16-byte header, main block, information block(s), then
// 64-byte channel blocks.
class TVLFileDEV : public TVLCustomFile {
public:
    explicit TVLFileDEV(QObject* owner = nullptr);

    // At least 144 bytes, magic "QDL", version of at least 500, no more channels than a
    // probe logger has, and every channel block inside the file.
    bool IsValid();
    // Reads the header; false when it cannot be read or announces more channels than a
    // probe logger has.
    bool Init();
    // Begins the new file with its header; the caller appends the blocks and commits.
    bool MakeNewFile(int numOfSen, int recSize, bool withDbs, bool withUsr);
    // The 64-byte block of a channel; the result of GetBuffer.
    int GetSensorBuffer(int channel, void* buffer);
    int GetSensorBuffer(int channel, TVLBytes& buffer);

    int NumOfSen() const { return fNumOfSen; }
    int RecSize() const { return fRecSize; }
    int RecSizeWithT() const { return fRecSizeWithT; }
    int SensorOffset() const { return fSensorOffset; }
    int InfoOffset1() const { return fInfoOffset1; }
    int InfoOffset2() const { return fInfoOffset2; }
    int Version() const { return fVersion; }
    quint32 Options() const { return fOptions; }

protected:
    int fNumOfSen = 0;
    int fRecSize = 0;
    int fRecSizeWithT = 0;
    int fSensorOffset = 0;
    int fInfoOffset1 = 0;
    int fInfoOffset2 = 0;
    int fVersion = 0;
    quint32 fOptions = 0;
    int fUser = 0;
};

// Data file: records of RecSizeWithT bytes, no header, each starting with its Limn time.
class TVLFileDTA : public TVLCustomFile {
public:
    explicit TVLFileDTA(QObject* owner = nullptr);

    // Counts the whole records and reads the first and last record times (bit 31
    // cleared); a partial record at the end is not counted and not read. False, with
    // IsInitDone false, for a missing file, a record size below 5 or a file shorter than
    // one record.
    virtual bool Init(int recSizeWithT);
    // Byte offset of the first record whose time (as a signed number, so markers are
    // below every time) is not below time; past the last whole record when none is; -1
    // after an input/output error.
    qint64 SeekTimeOffset(quint32 time);
    // GetBuffer; the number of bytes read.
    int GetValueBuffer(qint64 offset, int count, void* buffer);
    // Merges another record file into this one by time (InsertByTime), then Init.
    bool AddFile(const QString& path, int recSize);

    quint32 First() const { return fFirst; }
    quint32 Last() const { return fLast; }
    void SetLast(quint32 last) { fLast = last; }
    qint64 NumOfRec() const { return fNumOfRec; }
    int RecSizeWithT() const { return fRecSizeWithT; }

protected:
    quint32 fFirst = 0;
    int fRecSizeWithT = 0;
    qint64 fNumOfRec = 0;
    quint32 fLast = 0;
};

// Event log: 32-byte items (TVLFileLOGItem), or 48-byte extended items when opened with
// record size 48.
class TVLFileLOG : public TVLFileDTA {
public:
    explicit TVLFileLOG(QObject* owner = nullptr);

    // IsEx := record size 48, then the data file's Init.
    bool Init(int recSizeWithT) override;
    bool GetItem(qint64 index, TVLFileLOGItem& item);
    bool GetItemEx(qint64 index, TVLFileLOGItemEx& item);
    // The first item whose time equals time exactly (bit 31 included); not found: item
    // holds the time and What 255. Needs Init with 32 (SeekItemEx: with 48).
    bool SeekItem(quint32 time, TVLFileLOGItem& item);
    bool SeekItemEx(quint32 time, TVLFileLOGItemEx& item);
    // Appends one item after the last whole item, creating the file when missing.
    bool AddItem(const TVLFileLOGItem& item);
    bool AddItemEx(const TVLFileLOGItemEx& item);

    bool IsEx() const { return bIsEx; }

protected:
    bool bIsEx = false;

private:
    bool appendItem(const void* item, int size);
    template <class Item>
    bool seek(quint32 time, Item& item);
};
