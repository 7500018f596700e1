/*
 * Wraps POSIX file calls so that a failure comes back as a return value with an error code, not as
 * an exception. Operations named in TVLFileOp first ask one process-wide hook, which can replace
 * the system call with a chosen errno. TVLWorkFile is built on TVLRawFile: Create comes first, the
 * data is written through File(), and Commit then syncs, closes, renames and syncs the folder, in
 * that order. A work file given up before the rename is unlinked. The free functions work on paths
 * alone, and where a folder is opened or listed an empty name stands for the current one.
 */
#include "VLFileIO.h"

#include <QFile>
#include <QRandomGenerator>
#include <algorithm>
#include <cerrno>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <ftw.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// A function-local static is built on first use, so the hook exists however early it is asked for.
// Returning a reference lets the fault scope swap it in place.
TVLFileFaultHook& hook()
{
    static TVLFileFaultHook h;
    return h;
}

// An empty hook means no fault. Callers take a non-zero result as the errno and skip the system
// call.
int injected(TVLFileOp op, const QString& path)
{
    const TVLFileFaultHook& h = hook();
    return h ? h(op, path) : 0;
}

// The returned temporary lives to the end of the full expression, so enc(p).constData() is valid
// during the call it is passed to but must not be kept in a pointer.
QByteArray enc(const QString& path)
{
    return QFile::encodeName(path);
}

QString stripTrailingSlashes(const QString& path)
{
    QString p = path;
    // Stopping at size 1 keeps the root: "a//" becomes "a", while "/" stays "/".
    while (p.size() > 1 && p.endsWith(u'/'))
        p.chop(1);
    return p;
}

QString join(const QString& folder, const QString& name)
{
    // An empty folder must not add a slash, which would turn a relative name into one under the
    // root.
    if (folder.isEmpty())
        return name;
    if (folder.endsWith(u'/'))
        return folder + name;
    return folder + u'/' + name;
}

}  // namespace

// ---- Fault injection ----

TVLFileFaultScope::TVLFileFaultScope(TVLFileFaultHook h) : fFormer(std::move(hook()))
{
    // The initialiser has already moved the former hook out of this slot. Nested scopes must end
    // in reverse order for the right hook to come back.
    hook() = std::move(h);
}

TVLFileFaultScope::~TVLFileFaultScope()
{
    hook() = std::move(fFormer);
}

// ---- One open file ----

TVLRawFile::~TVLRawFile()
{
    if (fFd >= 0)
        ::close(fFd);
}

// Error() has to be non-zero after a failure, so a missing code becomes EIO. The bool methods
// return the false directly; the qint64 ones drop it with a comma and return -1.
bool TVLRawFile::fail(int error)
{
    fError = error ? error : EIO;
    return false;
}

bool TVLRawFile::Open(const QString& path, TMode mode)
{
    if (fFd >= 0)
        Close();
    fPath = path;
    fError = 0;
    if (const int e = injected(TVLFileOp::Open, path))
        return fail(e);
    int flags = O_CLOEXEC;
    switch (mode) {
    case ReadOnly: flags |= O_RDONLY; break;
    case ReadWrite: flags |= O_RDWR; break;
    case OpenAlways: flags |= O_RDWR | O_CREAT; break;
    case CreateNew: flags |= O_RDWR | O_CREAT | O_TRUNC; break;
    case CreateOnly: flags |= O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW; break;
    }
    const int fd = ::open(enc(path).constData(), flags, 0666);
    if (fd < 0)
        return fail(errno);
    // open() accepts a folder for reading, so the kind is checked here. Asking the descriptor, not
    // the path, examines exactly what was opened.
    struct stat st;
    if (::fstat(fd, &st) == 0 && S_ISDIR(st.st_mode)) {
        ::close(fd);
        return fail(EISDIR);
    }
    fFd = fd;
    return true;
}

bool TVLRawFile::Close()
{
    if (fFd < 0)
        return true;
    const int r = ::close(fFd);
    // Cleared before the result is examined, so that neither a later Close nor the destructor
    // closes the same number again; by then it may belong to another file.
    fFd = -1;
    if (r != 0)
        return fail(errno);
    return true;
}

qint64 TVLRawFile::Size()
{
    if (fFd < 0)
        return fail(EBADF), -1;
    struct stat st;
    if (::fstat(fFd, &st) != 0)
        return fail(errno), -1;
    return qint64(st.st_size);
}

// Reads at an absolute position with pread, so no file position is shared between calls. The hook
// is asked once per call, however many preads the loop needs.
qint64 TVLRawFile::ReadAt(qint64 offset, void* data, qint64 count)
{
    if (fFd < 0)
        return fail(EBADF), -1;
    if (offset < 0 || count < 0)
        return fail(EINVAL), -1;
    if (const int e = injected(TVLFileOp::Read, fPath))
        return fail(e), -1;
    qint64 done = 0;
    char* p = static_cast<char*>(data);
    while (done < count) {
        const ssize_t r = ::pread(fFd, p + done, size_t(count - done), off_t(offset + done));
        if (r < 0) {
            if (errno == EINTR)
                continue;
            return fail(errno), -1;
        }
        // Zero is the end of the file, not an error: with 100 bytes, offset 90 and count 20, the
        // first pass gives 10, the next 0, and 10 is returned.
        if (r == 0)
            break;
        done += r;
    }
    return done;
}

// Loops until every byte is written, since pwrite may take only a part. On failure the earlier
// parts are already in the file.
bool TVLRawFile::WriteAt(qint64 offset, const void* data, qint64 count)
{
    if (fFd < 0)
        return fail(EBADF);
    if (offset < 0 || count < 0)
        return fail(EINVAL);
    if (const int e = injected(TVLFileOp::Write, fPath))
        return fail(e);
    qint64 done = 0;
    const char* p = static_cast<const char*>(data);
    while (done < count) {
        const ssize_t r = ::pwrite(fFd, p + done, size_t(count - done), off_t(offset + done));
        if (r < 0) {
            if (errno == EINTR)
                continue;
            return fail(errno);
        }
        // Without this exit a write that makes no progress would loop forever; errno is not set in
        // that case, hence the run time's own code.
        if (r == 0)
            return fail(VL_IOERR_WRITE);
        done += r;
    }
    return true;
}

bool TVLRawFile::Truncate(qint64 size)
{
    if (fFd < 0)
        return fail(EBADF);
    if (const int e = injected(TVLFileOp::Truncate, fPath))
        return fail(e);
    // A size beyond the present end extends the file with zero bytes.
    if (::ftruncate(fFd, off_t(size)) != 0)
        return fail(errno);
    return true;
}

bool TVLRawFile::Sync()
{
    if (fFd < 0)
        return fail(EBADF);
    if (const int e = injected(TVLFileOp::Sync, fPath))
        return fail(e);
    if (::fsync(fFd) != 0)
        return fail(errno);
    return true;
}

// ---- Work files ----

TVLWorkFile::~TVLWorkFile()
{
    Discard();
}

// O_EXCL makes the system refuse a name that is already there, so a clash simply leads to another
// random name. For target "rec/A.DEV" the work file is "rec/.A.DEV.<hex>.vlwork"; staying in the
// same folder keeps the later rename within one file system.
bool TVLWorkFile::Create(const QString& target)
{
    Discard();
    fTarget = target;
    fRenamed = false;
    fError = 0;
    const QString folder = VL_FolderOf(target);
    const QString name = VL_NameOf(target);
    for (int attempt = 0; attempt < 64; ++attempt) {
        // A leading dot keeps it out of searches for "<stem>.*" and "*.DEV".
        const QString candidate =
            join(folder, u'.' + name + u'.' + QString::number(QRandomGenerator::system()->generate(), 16) +
                             QString::fromLatin1(VL_WORKFILE_SUFFIX));
        // TVLRawFile::Open asks the hook again for the same path, so a hook that counts calls sees
        // two Opens for one successful Create.
        if (const int e = injected(TVLFileOp::Open, candidate)) {
            fError = e;
            return false;
        }
        const int fd = ::open(enc(candidate).constData(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd < 0) {
            if (errno == EEXIST)
                continue;
            fError = errno;
            return false;
        }
        struct stat st;
        // The mode passed to open() is cut by the umask, so an existing target's permission bits
        // are set explicitly. A failure here is ignored and the default mode stays.
        if (::stat(enc(target).constData(), &st) == 0)
            (void)::fchmod(fd, st.st_mode & 07777);
        ::close(fd);
        fWorkPath = candidate;
        if (!fFile.Open(candidate, TVLRawFile::ReadWrite)) {
            fError = fFile.Error();
            Discard();
            return false;
        }
        return true;
    }
    fError = EEXIST;
    return false;
}

bool TVLWorkFile::Commit()
{
    if (fWorkPath.isEmpty() || !fFile.IsOpen()) {
        fError = EBADF;
        return false;
    }
    // The contents must reach the disk before the rename; otherwise a crash could leave the
    // target's name on a file with missing data. The error is copied before Discard, whose own
    // Close may overwrite it.
    if (!fFile.Sync() || !fFile.Close()) {
        fError = fFile.Error();
        Discard();
        return false;
    }
    if (const int e = VL_RenameFile(fWorkPath, fTarget)) {
        fError = e;
        Discard();
        return false;
    }
    // Set before the folder sync, so a failure there returns false with Renamed() true. Clearing
    // the path stops Discard from unlinking a name that is no longer ours.
    fRenamed = true;
    fWorkPath.clear();
    // The new file is in place; a failure here only means it may not yet be on disk.
    if (!VL_SyncFolder(VL_FolderOf(fTarget))) {
        fError = EIO;
        return false;
    }
    return true;
}

// Can be called repeatedly and leaves fError and fRenamed alone, so callers can still read the
// outcome. The unlink does not ask the fault hook.
void TVLWorkFile::Discard()
{
    fFile.Close();
    if (!fWorkPath.isEmpty()) {
        ::unlink(enc(fWorkPath).constData());
        fWorkPath.clear();
    }
}

// ---- Folder lock ----

TVLFolderLock::TVLFolderLock(const QString& folder)
{
    // The folder itself is locked, so no lock file is left behind. The lock belongs to this open
    // descriptor: a second TVLFolderLock on the same folder waits for the first even within one
    // thread, so they must not be nested.
    fFd = ::open(enc(folder.isEmpty() ? QStringLiteral(".") : folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fFd < 0)
        return;
    while (::flock(fFd, LOCK_EX) != 0) {
        if (errno != EINTR) {
            ::close(fFd);
            fFd = -1;
            return;
        }
    }
}

TVLFolderLock::~TVLFolderLock()
{
    if (fFd >= 0)
        ::close(fFd);  // releases the lock
}

// ---- Names and folders ----

bool VL_ListFolder(const QString& folder, QList<TVLFolderEntry>& entries, int* error)
{
    entries.clear();
    if (error)
        *error = 0;
    if (const int e = injected(TVLFileOp::List, folder)) {
        if (error)
            *error = e;
        return false;
    }
    const QByteArray dirPath = enc(folder.isEmpty() ? QStringLiteral(".") : folder);
    DIR* d = ::opendir(dirPath.constData());
    if (!d) {
        if (error)
            *error = errno;
        return false;
    }
    const int dfd = ::dirfd(d);
    while (dirent* e = ::readdir(d)) {
        if (std::strcmp(e->d_name, ".") == 0 || std::strcmp(e->d_name, "..") == 0)
            continue;
        struct stat st;
        TVLFolderEntry entry{QFile::decodeName(e->d_name), TVLEntryKind::Other, 0};
        // An entry whose state cannot be read, for instance because it has just vanished, stays in
        // the list as Other with size 0.
        if (::fstatat(dfd, e->d_name, &st, AT_SYMLINK_NOFOLLOW) == 0) {
            if (S_ISLNK(st.st_mode))
                entry.Kind = TVLEntryKind::Link;
            else if (S_ISDIR(st.st_mode))
                entry.Kind = TVLEntryKind::Folder;
            else if (S_ISREG(st.st_mode)) {
                entry.Kind = TVLEntryKind::File;
                entry.Size = qint64(st.st_size);
            }
        }
        entries.append(entry);
    }
    ::closedir(d);
    std::sort(entries.begin(), entries.end(),
              [](const TVLFolderEntry& a, const TVLFolderEntry& b) { return a.Name < b.Name; });
    return true;
}

// Works from the right: an existing path returns at once, otherwise the parent is resolved first
// and the last part is looked up in it. With "/rec/DATA" on disk, "/Rec/data" first turns "/Rec"
// into "/rec", then finds "DATA" there.
QString VL_ResolvePath(const QString& given)
{
    const QString path = stripTrailingSlashes(given);
    if (path.isEmpty() || path == u"/")
        return given;
    struct stat st;
    if (::lstat(enc(path).constData(), &st) == 0)
        return given;
    const int slash = path.lastIndexOf(u'/');
    const QString parent = slash < 0 ? QString() : (slash == 0 ? QStringLiteral("/") : path.left(slash));
    const QString name = path.mid(slash + 1);
    const QString folder = parent.isEmpty() ? QString() : VL_ResolvePath(parent);
    QString found = name;
    // The listing leaves out "." and "..", so there is nothing to look up for them.
    if (name != u"." && name != u"..") {
        QList<TVLFolderEntry> entries;
        if (VL_ListFolder(folder, entries)) {
            for (const TVLFolderEntry& e : entries) {
                if (e.Name.compare(name, Qt::CaseInsensitive) == 0) {
                    found = e.Name;
                    break;
                }
            }
        }
    }
    QString result = join(folder, found);
    if (given.endsWith(u'/'))
        result += u'/';
    return result;
}

bool VL_Exists(const QString& path)
{
    struct stat st;
    return ::lstat(enc(path).constData(), &st) == 0;
}

bool VL_IsFile(const QString& path)
{
    struct stat st;
    return ::lstat(enc(path).constData(), &st) == 0 && S_ISREG(st.st_mode);
}

bool VL_IsFolder(const QString& path)
{
    struct stat st;
    // A trailing slash would make lstat follow a link to a folder, so it is removed first.
    return ::lstat(enc(stripTrailingSlashes(path)).constData(), &st) == 0 && S_ISDIR(st.st_mode);
}

qint64 VL_FileSize(const QString& path)
{
    struct stat st;
    if (::lstat(enc(path).constData(), &st) != 0 || !S_ISREG(st.st_mode))
        return -1;
    return qint64(st.st_size);
}

// Uses stat, so unlike the queries above it describes the file behind a link. Seconds and
// nanoseconds are joined in one number: 2 s and 5 ns give 2000000005.
TVLFileStamp VL_FileStamp(const QString& path)
{
    struct stat st;
    if (::stat(enc(path).constData(), &st) != 0 || !S_ISREG(st.st_mode))
        return {};
    return {qint64(st.st_size), qint64(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec, quint64(st.st_ino),
            quint64(st.st_dev)};
}

int VL_RemoveFile(const QString& path)
{
    if (const int e = injected(TVLFileOp::Remove, path))
        return e;
    return ::unlink(enc(path).constData()) == 0 ? 0 : errno;
}

// The hook is given the new name, not the old one.
int VL_RenameFile(const QString& from, const QString& to)
{
    if (const int e = injected(TVLFileOp::Rename, to))
        return e;
    return ::rename(enc(from).constData(), enc(to).constData()) == 0 ? 0 : errno;
}

namespace {

// nftw hands its callback no user data, so the error travels through this variable; thread_local
// keeps parallel removals apart.
thread_local int gTreeError = 0;

int removeEntry(const char* fpath, const struct stat*, int typeflag, struct FTW*)
{
    const QString p = QFile::decodeName(fpath);
    if (const int e = injected(TVLFileOp::Remove, p)) {
        gTreeError = e;
        return 1;
    }
    // FTW_DEPTH reports a folder as FTW_DP after its contents, when rmdir can succeed. A non-zero
    // return ends the walk, leaving what is not yet removed.
    const int r = (typeflag == FTW_DP) ? ::rmdir(fpath) : ::unlink(fpath);
    if (r != 0) {
        gTreeError = errno;
        return 1;
    }
    return 0;
}

}  // namespace

int VL_RemoveTree(const QString& folder)
{
    const QString path = stripTrailingSlashes(folder);
    struct stat st;
    if (::lstat(enc(path).constData(), &st) != 0)
        return errno;
    if (!S_ISDIR(st.st_mode))
        return ENOTDIR;
    gTreeError = 0;
    // The walk keeps at most 16 folders open. If gTreeError is still 0, nftw itself failed and
    // errno holds the reason.
    if (::nftw(enc(path).constData(), removeEntry, 16, FTW_DEPTH | FTW_PHYS) != 0)
        return gTreeError ? gTreeError : errno;
    return 0;
}

// Recurses to the nearest existing parent and creates folders on the way back. The hook is asked
// for the deepest missing folder first.
int VL_MakePath(const QString& folder)
{
    const QString path = stripTrailingSlashes(folder);
    if (path.isEmpty() || VL_IsFolder(path))
        return 0;
    if (const int e = injected(TVLFileOp::MakeDir, path))
        return e;
    const int slash = path.lastIndexOf(u'/');
    if (slash > 0)
        if (const int e = VL_MakePath(path.left(slash)))
            return e;
    // EEXIST is accepted because another program may have made the folder meanwhile; the check
    // below turns a file of that name into ENOTDIR.
    if (::mkdir(enc(path).constData(), 0777) != 0 && errno != EEXIST)
        return errno;
    return VL_IsFolder(path) ? 0 : ENOTDIR;
}

QString VL_MakeUniqueFolder(const QString& parent, const QString& prefix, int* error)
{
    // No parent would make it in whatever folder the program happens to run in.
    int e = parent.isEmpty() ? EINVAL : injected(TVLFileOp::MakeDir, parent);
    if (!e) {
        // mkdtemp overwrites the six X in place, so they must end the text and the buffer must be
        // writable; the slash is added afterwards. On success error is not touched.
        QByteArray templ = enc(join(parent, prefix + QStringLiteral(".XXXXXX")));
        if (::mkdtemp(templ.data()))
            return QFile::decodeName(templ) + u'/';
        e = errno;
    }
    if (error)
        *error = e;
    return QString();
}

bool VL_SyncFolder(const QString& folder)
{
    if (injected(TVLFileOp::Sync, folder))
        return false;
    const int fd =
        ::open(enc(folder.isEmpty() ? QStringLiteral(".") : folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return false;
    const bool ok = ::fsync(fd) == 0 || errno == EINVAL;  // some file systems cannot sync folders
    ::close(fd);
    return ok;
}

// Splits at the last slash, as VL_NameOf does: "a/b" gives "a" and "b", "/b" gives "/" and "b",
// and "a/" gives "a" and an empty name.
QString VL_FolderOf(const QString& path)
{
    const int slash = path.lastIndexOf(u'/');
    if (slash < 0)
        return QStringLiteral(".");
    if (slash == 0)
        return QStringLiteral("/");
    return path.left(slash);
}

QString VL_NameOf(const QString& path)
{
    return path.mid(path.lastIndexOf(u'/') + 1);
}
