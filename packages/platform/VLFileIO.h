// File access of the recording files over POSIX: one open file, work files that are
// swapped in whole, a folder lock between programs, names found regardless of case,
// and a single hook through which tests make any of these operations fail.
#pragma once

#include <QList>
#include <QString>
#include <functional>

// ---- Fault injection ----

enum class TVLFileOp { Open, Read, Write, Sync, Truncate, Rename, Remove, List, MakeDir };

// Asked before every operation; 0 lets it run, any other value is the errno it fails with.
using TVLFileFaultHook = std::function<int(TVLFileOp op, const QString& path)>;

// Installs a hook for the lifetime of the scope (tests only) and puts the former one back.
class TVLFileFaultScope {
public:
    explicit TVLFileFaultScope(TVLFileFaultHook hook);
    ~TVLFileFaultScope();
    TVLFileFaultScope(const TVLFileFaultScope&) = delete;
    TVLFileFaultScope& operator=(const TVLFileFaultScope&) = delete;

private:
    TVLFileFaultHook fFormer;
};

// ---- Errors ----

// Codes of short transfers, as the run time numbered them; every other code is an errno.
constexpr int VL_IOERR_READ = 100;   // fewer bytes than asked for
constexpr int VL_IOERR_WRITE = 101;  // fewer bytes written than asked for

// ---- One open file ----

// Every failing call leaves its code in Error() and returns its failure value.
class TVLRawFile {
public:
    enum TMode {
        ReadOnly,    // must exist
        ReadWrite,   // must exist
        OpenAlways,  // read and write, created when missing
        CreateNew,   // read and write, created when missing, emptied when present
        CreateOnly   // read and write, created; fails when anything (a link too) has the name
    };

    TVLRawFile() = default;
    ~TVLRawFile();
    TVLRawFile(const TVLRawFile&) = delete;
    TVLRawFile& operator=(const TVLRawFile&) = delete;

    bool Open(const QString& path, TMode mode);
    bool IsOpen() const { return fFd >= 0; }
    // Closes; false when the system reports a failure of the close (a lost write).
    bool Close();
    qint64 Size();                                                // -1 on failure
    qint64 ReadAt(qint64 offset, void* data, qint64 count);       // bytes read (fewer at the end), -1 on failure
    bool WriteAt(qint64 offset, const void* data, qint64 count);  // all bytes or failure
    bool Truncate(qint64 size);
    bool Sync();  // to the disk
    int Error() const { return fError; }
    const QString& Path() const { return fPath; }
    int Handle() const { return fFd; }

private:
    bool fail(int error);
    int fFd = -1;
    int fError = 0;
    QString fPath;
};

// ---- Work files ----

// A new file written beside its target and put in the target's place in one rename,
// only on Commit. Until then the target stays as it was; a work file that is not
// committed is removed. Work-file names are unique, so that two programs working in
// one folder never share one.
class TVLWorkFile {
public:
    TVLWorkFile() = default;
    ~TVLWorkFile();
    TVLWorkFile(const TVLWorkFile&) = delete;
    TVLWorkFile& operator=(const TVLWorkFile&) = delete;

    // Creates the empty work file in the target's folder; it gets the access mode of an
    // existing target.
    bool Create(const QString& target);
    TVLRawFile& File() { return fFile; }
    // Flushes the work file to disk, renames it over the target and flushes the folder.
    // False when any step failed; Renamed() tells whether the target was replaced.
    bool Commit();
    void Discard();
    bool Renamed() const { return fRenamed; }
    int Error() const { return fError; }
    const QString& WorkPath() const { return fWorkPath; }
    const QString& Target() const { return fTarget; }

private:
    TVLRawFile fFile;
    QString fTarget;
    QString fWorkPath;
    int fError = 0;
    bool fRenamed = false;
};

// The ending of every work-file name, so that scans can tell them from recordings.
inline constexpr char VL_WORKFILE_SUFFIX[] = ".vlwork";

// ---- Folder lock ----

// Holds an exclusive advisory lock on a folder while a routine rewrites a file in it,
// so that two programs never replace one file with two different rewrites. Best
// effort: where the file system has no locks the routine runs unlocked.
class TVLFolderLock {
public:
    explicit TVLFolderLock(const QString& folder);
    ~TVLFolderLock();
    TVLFolderLock(const TVLFolderLock&) = delete;
    TVLFolderLock& operator=(const TVLFolderLock&) = delete;

private:
    int fFd = -1;
};

// ---- Names and folders ----

enum class TVLEntryKind { File, Folder, Link, Other };

struct TVLFolderEntry {
    QString Name;
    TVLEntryKind Kind;
    qint64 Size;  // of a file, else 0
};

// Entries of a folder other than "." and "..", in name order; symbolic links are
// reported as links, never followed. False (with errno in error) when the folder
// cannot be listed.
bool VL_ListFolder(const QString& folder, QList<TVLFolderEntry>& entries, int* error = nullptr);

// The existing path for a path whose parts may differ in case from what is on disk
// (recordings copied from Windows arrive in any case). Parts that exist as spelled are
// kept; a missing part is looked up without regard to case within its folder (an exact
// match wins, else the first in name order). Parts found nowhere stay as given, so the
// result also names where a new file would be created.
QString VL_ResolvePath(const QString& path);

// True when something (a link too) has this name.
bool VL_Exists(const QString& path);
// True when the (resolved) path is an ordinary file, not followed through a link.
bool VL_IsFile(const QString& path);
bool VL_IsFolder(const QString& path);
// Size of an ordinary file, -1 when there is none.
qint64 VL_FileSize(const QString& path);

// What tells one state of a file from another: its size, its modification time and
// which file the name stands for (a file renamed over it is another file even with
// the same size and time). A missing file has size -1 and the rest 0.
struct TVLFileStamp {
    qint64 Size = -1;
    qint64 ModifiedNs = 0;
    quint64 Inode = 0;
    quint64 Device = 0;
    bool operator==(const TVLFileStamp&) const = default;
};
TVLFileStamp VL_FileStamp(const QString& path);

// Removes a file; 0 or the errno. A missing file is ENOENT.
int VL_RemoveFile(const QString& path);
// Renames; 0 or the errno.
int VL_RenameFile(const QString& from, const QString& to);
// Removes a folder with everything in it without following any link (a link inside is
// removed itself; a path that is itself a link is refused with ENOTDIR). 0 or the errno.
int VL_RemoveTree(const QString& folder);
// Creates a folder with its missing parents; 0 or the errno.
int VL_MakePath(const QString& folder);
// Creates a new, empty folder of a unique name (prefix + "." + random letters) in an
// existing parent, readable by its owner only; its path with "/", or empty (errno in
// error) when it cannot be made.
QString VL_MakeUniqueFolder(const QString& parent, const QString& prefix, int* error = nullptr);
// Flushes a folder's entries (a rename or new file in it) to the disk.
bool VL_SyncFolder(const QString& folder);

// The folder part of a path without the trailing "/" ("." for a bare name) and the name.
QString VL_FolderOf(const QString& path);
QString VL_NameOf(const QString& path);
