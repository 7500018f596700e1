// Zip archives of recordings over libzip; nothing else in the suite opens one. Reading
// takes an archive from anywhere as hostile: only plain files with plain names are
// extracted, each into a new file of a folder the caller made for it, streamed with
// caps that count the bytes really inflated (never the sizes the headers claim).
// Writing puts files into a new archive, compressed with Deflate, through a work file
// beside it that replaces an archive of that name only once it is complete on disk.
#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <functional>

struct zip;

// A recording of the largest logger (the multi-channel logger, records of up to 200
// bytes) fills far less than a member may hold; an archive holds a few dozen of them.
struct TVLZipLimits {
    qint64 MaxMemberSize = qint64(256) << 20;  // bytes one member may give
    qint64 MaxTotalSize = qint64(1) << 30;     // bytes all members may give together
    qint64 MaxMembers = 65535;
    qint64 MinFreeSpace = qint64(16) << 20;  // left free on the disk of the folder, for read-outs
};

enum class TVLZipKind { File, Folder, Link, Other };

struct TVLZipMember {
    qint64 Index = 0;
    QByteArray RawName;  // as stored
    QString Name;        // decoded (UTF-8, or the old code page of the format)
    TVLZipKind Kind = TVLZipKind::File;
    qint64 Size = 0;     // as the header claims
    QString Refusal;     // German reason why it is not extracted; empty: it is
};

// Why a stored member name may not become the name of a file in a folder: empty, longer
// than 255 bytes, control characters, "." or "..", absolute (a leading "/" or "\", a
// drive), a "/" or "\" inside. Empty when it may.
QString VLZipNameRefusal(const QByteArray& raw);
// A stored name as a log line shows it: control characters and bytes that are no text
// as "\xNN", at most 300 characters.
QString VLZipPrintableName(const QByteArray& raw);

class TVLZipReader {
public:
    TVLZipReader();
    ~TVLZipReader();
    TVLZipReader(const TVLZipReader&) = delete;
    TVLZipReader& operator=(const TVLZipReader&) = delete;

    // Reads the archive's directory and judges every member. False, with Error(), for an
    // archive libzip cannot read, one that holds a name twice (named), one of more than
    // MaxMembers members, or one in which two names differ only in case (extracted side
    // by side, one would take the other's place on a disk that ignores case).
    bool Open(const QString& archive);
    void Close();
    const QList<TVLZipMember>& Members() const { return fMembers; }

    // Extracts every member into the folder, each into a file created anew (never
    // through an existing name or link) and fed as it is inflated, never past the size
    // the archive declares for it. Refuses the whole archive, extracting nothing, when a
    // member has a refusal or declares more than the caps allow. Stops at the first
    // failure (encrypted, unknown method, check sum, damaged or truncated data, a member
    // whose data are not the size it declares; a cap passed; too little free space; a
    // write that failed) with Error(), a German text naming the member; the partial file
    // is deleted, the files before it stay for the caller to discard.
    bool ExtractAll(const QString& folder);

    // German text of the last failure.
    const QString& Error() const { return fError; }

    TVLZipLimits Limits;
    // Bytes free for the folder; -1 when unknown (the check is then skipped). The disk's
    // free space by default; tests replace it.
    std::function<qint64(const QString& folder)> FreeSpace;
    // After every piece written and at the start of each member: its name and the bytes
    // written of it so far.
    std::function<void(const QString& name, qint64 done)> OnProgress;
    // Asked after every piece: true stops the extraction as a failure would.
    std::function<bool()> Cancelled;

private:
    bool fail(const QString& why);
    static QString damaged(const TVLZipMember& m);
    bool extractOne(const TVLZipMember& m, const QString& folder, qint64& total);

    ::zip* fZip = nullptr;
    QList<TVLZipMember> fMembers;
    QString fError;
};

struct TVLZipSource {
    QString Path;  // the file read
    QString Name;  // the member's name in the archive
};

class TVLZipWriter {
public:
    // Writes the files as a new archive. False, with Error() and FailedPath() (the
    // source that could not be read, or the archive), when anything failed: the archive
    // of that name is then as it was, and no work file is left.
    bool Write(const QString& archive, const QList<TVLZipSource>& files);

    const QString& Error() const { return fError; }
    const QString& FailedPath() const { return fFailedPath; }

    // While a member is written: its name, the bytes read of its file and its size.
    std::function<void(const QString& name, qint64 done, qint64 size)> OnProgress;

private:
    QString fError;
    QString fFailedPath;
};
