/*
 * Reads and writes flat zip archives through libzip. Reading has two stages: Open lists the
 * members and gives each a reason for refusal or none, then ExtractAll checks all of them against
 * the caps before extractOne inflates the first, piece by piece. Writing hands libzip two sets of
 * callbacks, one that supplies the members' files and one that takes the archive into a work file;
 * the data move only when the archive is closed. Their state structs belong to Write and must live
 * until libzip has let go of the archive. Failures end as German texts in fError.
 */
#include "ZipArchive.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QIODevice>
#include <cerrno>
#include <cstring>
#include <limits>
#include <memory>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <vector>
#include <zip.h>

#include "VLFileIO.h"

namespace {

// One read's size, and so also the most that is inflated between two looks at the caps, the free
// space and Cancelled.
constexpr qint64 CHUNK = 64 * 1024;
constexpr int MAX_NAME_BYTES = 255;
// The attribute bit of a folder in the archive formats of DOS and Windows.
constexpr zip_uint32_t DOS_FOLDER = 0x10;

QString systemText(int error)
{
    // An error number of 0 would read as success in a failure message, so it is shown as a general
    // input/output error.
    return QString::fromLocal8Bit(std::strerror(error ? error : EIO));
}

// libzip's reasons in the operator's words.
QString codeText(int code, int system = 0)
{
    // The system error enters only the texts about opening, reading, writing and creating; for the
    // other codes the number has no meaning and is dropped.
    switch (code) {
    case ZIP_ER_NOZIP: return QStringLiteral("Die Datei ist kein Zip-Archiv.");
    case ZIP_ER_MULTIDISK: return QStringLiteral("Mehrteilige Zip-Archive werden nicht unterstützt.");
    case ZIP_ER_CRC: return QStringLiteral("Prüfsummenfehler: die Daten im Archiv sind beschädigt.");
    case ZIP_ER_ZLIB:
    case ZIP_ER_COMPRESSED_DATA: return QStringLiteral("Die gepackten Daten im Archiv sind beschädigt.");
    case ZIP_ER_INCONS: return QStringLiteral("Das Archiv ist beschädigt: seine Verzeichnisangaben widersprechen sich.");
    case ZIP_ER_EOF: return QStringLiteral("Das Archiv ist unvollständig.");
    case ZIP_ER_COMPNOTSUPP: return QStringLiteral("Das Packverfahren wird nicht unterstützt.");
    case ZIP_ER_ENCRNOTSUPP:
    case ZIP_ER_NOPASSWD:
    case ZIP_ER_WRONGPASSWD: return QStringLiteral("Verschlüsselte Archive werden nicht unterstützt.");
    case ZIP_ER_EXISTS: return QStringLiteral("Das Archiv enthält einen Namen mehrfach.");
    case ZIP_ER_MEMORY: return QStringLiteral("Zu wenig Arbeitsspeicher.");
    case ZIP_ER_NOENT:
    case ZIP_ER_OPEN: return QStringLiteral("Das Archiv kann nicht geöffnet werden: %1").arg(systemText(system));
    case ZIP_ER_READ:
    case ZIP_ER_SEEK:
    case ZIP_ER_TELL: return QStringLiteral("Das Archiv kann nicht gelesen werden: %1").arg(systemText(system));
    case ZIP_ER_WRITE:
    case ZIP_ER_CLOSE: return QStringLiteral("Das Archiv kann nicht geschrieben werden: %1").arg(systemText(system));
    case ZIP_ER_TMPOPEN:
    case ZIP_ER_RENAME:
        return QStringLiteral("Das Archiv kann nicht angelegt werden: %1").arg(systemText(system));
    default: return QStringLiteral("Das Archiv kann nicht entpackt werden (Fehler %1).").arg(code);
    }
}

QString errorText(zip_error_t* e)
{
    return codeText(zip_error_code_zip(e), zip_error_code_system(e));
}

// The first name the directory of an archive holds twice: libzip refuses such an archive
// without saying which. Empty when none is found.
QByteArray duplicateName(const QString& archive)
{
    QFile f(archive);
    if (!f.open(QIODevice::ReadOnly) || f.size() < 22 || f.size() > (qint64(1) << 31))
        return QByteArray();
    // The end record lies in the last 64 KiB and 22 bytes.
    const qint64 tail = qMin<qint64>(f.size(), 65557);
    // A comment of up to 65535 bytes may follow the 22 bytes of the end record, so the record is
    // searched for from the back.
    f.seek(f.size() - tail);
    const QByteArray t = f.read(tail);
    const qint64 end = t.lastIndexOf(QByteArray("PK\x05\x06", 4));
    // All 22 bytes must be there, because the size and offset fields are read from the record
    // without a further check.
    if (end < 0 || end + 22 > t.size())
        return QByteArray();
    auto u16 = [](const QByteArray& b, qint64 at) { return quint32(uchar(b[at])) | quint32(uchar(b[at + 1])) << 8; };
    auto u32 = [&](const QByteArray& b, qint64 at) { return u16(b, at) | u16(b, at + 2) << 16; };
    const quint32 size = u32(t, end + 12), offset = u32(t, end + 16);
    if (!f.seek(offset))
        return QByteArray();
    const QByteArray dir = f.read(size);
    QHash<QByteArray, int> seen;
    // Each entry has 46 fixed bytes, then name, extra field and comment. A name of 5 bytes with
    // neither of the others moves on by 51. A step is never below 46, so the loop ends even on
    // damaged lengths, and a wrong signature stops it.
    for (qint64 at = 0; at + 46 <= dir.size() && u32(dir, at) == 0x02014b50;) {
        const qint64 n = u16(dir, at + 28), extra = u16(dir, at + 30), comment = u16(dir, at + 32);
        const QByteArray name = dir.mid(at + 46, n);
        if (seen.contains(name))
            return name;
        seen.insert(name, 0);
        at += 46 + n + extra + comment;
    }
    return QByteArray();
}

QString sizeText(qint64 bytes)
{
    // Only whole multiples get the larger unit, so a cap is never shown rounded: 268435456 gives
    // "256 MiB", one and a half GiB gives "1536 MiB", and 1000 stays "1000 Byte".
    constexpr qint64 MiB = qint64(1) << 20, GiB = qint64(1) << 30;
    if (bytes >= GiB && bytes % GiB == 0)
        return QStringLiteral("%1 GiB").arg(bytes / GiB);
    if (bytes >= MiB && bytes % MiB == 0)
        return QStringLiteral("%1 MiB").arg(bytes / MiB);
    return QStringLiteral("%1 Byte").arg(bytes);
}

qint64 diskFree(const QString& folder)
{
    struct statvfs st;
    if (::statvfs(QFile::encodeName(folder).constData(), &st) != 0)
        return -1;
    // Counts the blocks an ordinary user may still fill, not those kept back for the
    // administrator. The -1 above makes extractOne skip its check of free space.
    return qint64(st.f_bavail) * qint64(st.f_frsize);
}

bool isControl(QChar c)
{
    // The Unicode category covers 0x00 to 0x1F, 0x7F and also 0x80 to 0x9F, which the byte test in
    // VLZipNameRefusal lets pass.
    return c.category() == QChar::Other_Control;
}

TVLZipKind kindOf(::zip* za, zip_uint64_t index, const QByteArray& raw)
{
    // A trailing separator decides before any attribute is read, so a folder is recognised even
    // when its attributes say something else or are absent.
    if (raw.endsWith('/') || raw.endsWith('\\'))
        return TVLZipKind::Folder;
    zip_uint8_t system = 0;
    zip_uint32_t attributes = 0;
    if (zip_file_get_external_attributes(za, index, 0, &system, &attributes) != 0)
        return TVLZipKind::File;
    if (system == ZIP_OPSYS_UNIX) {
        // Archives from Unix keep the file mode in the upper 16 bits of the attributes. A mode of
        // 0100644 gives a file, 0120777 a link; devices, pipes and sockets end as Other.
        switch ((attributes >> 16) & S_IFMT) {
        case 0:  // no type recorded: a plain file, as most writers leave it
        case S_IFREG: return TVLZipKind::File;
        case S_IFDIR: return TVLZipKind::Folder;
        case S_IFLNK: return TVLZipKind::Link;
        default: return TVLZipKind::Other;
        }
    }
    if (system == ZIP_OPSYS_DOS || system == ZIP_OPSYS_WINDOWS_NTFS || system == ZIP_OPSYS_VFAT)
        return (attributes & DOS_FOLDER) ? TVLZipKind::Folder : TVLZipKind::File;
    return TVLZipKind::File;
}

QString kindRefusal(TVLZipKind kind)
{
    // A plain file gets the empty text, which Open takes as leave to go on with the checks of the
    // name.
    switch (kind) {
    case TVLZipKind::Folder: return QStringLiteral("Verzeichnis");
    case TVLZipKind::Link: return QStringLiteral("symbolische Verknüpfung");
    case TVLZipKind::Other: return QStringLiteral("keine gewöhnliche Datei");
    default: return QString();
    }
}

// A decoded name must pass the same rules: an old code page turns control bytes into
// symbols, and a decoding must not bring a separator the stored bytes did not have.
QString decodedRefusal(const QString& name)
{
    for (QChar c : name) {
        if (isControl(c))
            return QStringLiteral("Steuerzeichen im Namen");
        if (c == u'/' || c == u'\\')
            return QStringLiteral("Verzeichnisangabe im Namen");
    }
    return QString();
}

}  // namespace

// ------------------------------------------------------------------ names

QString VLZipNameRefusal(const QByteArray& raw)
{
    // The order of the tests picks the reason shown, since the first that applies is returned. The
    // rules look at the stored bytes; Open applies decodedRefusal to the decoded name afterwards.
    if (raw.isEmpty())
        return QStringLiteral("leerer Name");
    // Bytes are counted, not characters: 200 letters "ä" in UTF-8 are 400 bytes and too long.
    if (raw.size() > MAX_NAME_BYTES)
        return QStringLiteral("Name länger als %1 Byte").arg(MAX_NAME_BYTES);
    for (char c : raw)
        if (uchar(c) < 0x20 || uchar(c) == 0x7F)
            return QStringLiteral("Steuerzeichen im Namen");
    if (raw == "." || raw == "..")
        return QStringLiteral("Verweis auf ein Verzeichnis");
    const bool drive = raw.size() >= 2 && raw.at(1) == ':' &&
                       ((raw.at(0) >= 'A' && raw.at(0) <= 'Z') || (raw.at(0) >= 'a' && raw.at(0) <= 'z'));
    // Comes before the search for separators so that "/a" and "C:\a" are called absolute rather
    // than just a path. It is also the only test that catches "C:a", which holds no separator.
    if (raw.startsWith('/') || raw.startsWith('\\') || drive)
        return QStringLiteral("absoluter Pfad");
    if (raw.contains('/') || raw.contains('\\'))
        return QStringLiteral("Verzeichnisangabe im Namen");
    return QString();
}

QString VLZipPrintableName(const QByteArray& raw)
{
    QString out;
    const QString text = QString::fromUtf8(raw);
    // Bytes that are no UTF-8 become replacement characters when decoded, so encoding the text
    // again does not give the same bytes. Such a name is then shown byte by byte: 0xFF appears as
    // "\xff", and bytes of 0x20 to 0x7E as themselves.
    const bool utf8 = text.toUtf8() == raw;
    if (utf8) {
        for (QChar c : text)
            out += isControl(c) ? QStringLiteral("\\x%1").arg(c.unicode(), 2, 16, QChar(u'0')) : QString(c);
    } else {
        for (char c : raw)
            out += uchar(c) >= 0x20 && uchar(c) < 0x7F ? QString(QChar::fromLatin1(c))
                                                       : QStringLiteral("\\x%1").arg(uchar(c), 2, 16, QChar(u'0'));
    }
    // The length is taken after escaping, where one control character counts as four.
    return out.size() > 300 ? out.left(300) + QStringLiteral("...") : out;
}

// ------------------------------------------------------------------ reading

TVLZipReader::TVLZipReader() : FreeSpace(diskFree) {}

TVLZipReader::~TVLZipReader()
{
    Close();
}

void TVLZipReader::Close()
{
    // Discarding frees the archive without writing anything. May be called repeatedly, as Open and
    // the destructor do; the error text is left alone, so a message survives the closing.
    if (fZip)
        zip_discard(fZip);
    fZip = nullptr;
    fMembers.clear();
}

QString TVLZipReader::damaged(const TVLZipMember& m)
{
    return QStringLiteral("Das Archiv ist beschädigt: die Datei %1 ist nicht so groß, wie das Archiv angibt.")
        .arg(VLZipPrintableName(m.RawName));
}

bool TVLZipReader::fail(const QString& why)
{
    // Returns false so that a caller can set the text and leave in one statement.
    fError = why;
    return false;
}

bool TVLZipReader::Open(const QString& archive)
{
    Close();
    fError.clear();
    int code = 0;
    // The consistency check compares every local header with the directory: a member
    // whose two headers disagree is no archive to trust.
    fZip = zip_open(QFile::encodeName(archive).constData(), ZIP_RDONLY | ZIP_CHECKCONS, &code);
    if (!fZip) {
        // For a doubled name libzip gives only the code, so the directory is read a second time to
        // find which name it is. If that finds none, the general text below is used.
        if (code == ZIP_ER_EXISTS)
            if (const QByteArray twin = duplicateName(archive); !twin.isEmpty())
                return fail(QStringLiteral("Das Archiv enthält die Datei %1 mehrfach.").arg(VLZipPrintableName(twin)));
        return fail(codeText(code, errno));
    }
    const zip_int64_t count = zip_get_num_entries(fZip, 0);
    // Tested before the loop, so an archive with too many entries costs no per-member work.
    if (count > Limits.MaxMembers) {
        Close();
        return fail(QStringLiteral("Das Archiv enthält mehr als %1 Dateien.").arg(Limits.MaxMembers));
    }
    QHash<QString, QString> folded;
    for (zip_int64_t i = 0; i < count; ++i) {
        TVLZipMember m;
        m.Index = i;
        // The raw bytes are what the name rules judge and what messages show; the decoded form
        // becomes the file name on disk.
        const char* raw = zip_get_name(fZip, zip_uint64_t(i), ZIP_FL_ENC_RAW);
        const char* decoded = zip_get_name(fZip, zip_uint64_t(i), ZIP_FL_ENC_GUESS);
        m.RawName = raw ? QByteArray(raw) : QByteArray();
        m.Name = decoded ? QString::fromUtf8(decoded) : QString();
        zip_stat_t st;
        zip_stat_init(&st);
        // Without a recorded size the member keeps 0, and extractOne then stops at its first byte
        // of data. The cap at the largest qint64 keeps a huge unsigned size from turning negative
        // and slipping under the limits.
        if (zip_stat_index(fZip, zip_uint64_t(i), 0, &st) == 0 && (st.valid & ZIP_STAT_SIZE))
            m.Size = qint64(qMin<zip_uint64_t>(st.size, zip_uint64_t(std::numeric_limits<qint64>::max())));
        m.Kind = kindOf(fZip, zip_uint64_t(i), m.RawName);
        // The kind is judged first, so a folder "a/" is refused as a folder and not for the slash
        // in its name.
        m.Refusal = kindRefusal(m.Kind);
        if (m.Refusal.isEmpty())
            m.Refusal = VLZipNameRefusal(m.RawName);
        if (m.Refusal.isEmpty())
            m.Refusal = decodedRefusal(m.Name);
        // "A.DAT" and "a.dat" both fold to "a.dat", and the second one ends the opening. Members
        // already refused take part as well, so the clash is reported whatever else is wrong with
        // them.
        const QString key = m.Name.toCaseFolded();
        const auto twin = folded.constFind(key);
        if (twin != folded.constEnd()) {
            const QString first = *twin;
            Close();
            return fail(QStringLiteral("Die Namen %1 und %2 unterscheiden sich nur in der Groß- und Kleinschreibung.")
                            .arg(first, VLZipPrintableName(m.RawName)));
        }
        folded.insert(key, VLZipPrintableName(m.RawName));
        fMembers.append(m);
    }
    return true;
}

bool TVLZipReader::ExtractAll(const QString& folder)
{
    fError.clear();
    if (!fZip)
        return fail(QStringLiteral("Kein Archiv geöffnet."));
    // An archive that holds anything but plain files under plain names was not made
    // from a recording: nothing of it is taken, rather than a part.
    qint64 declared = 0;
    // This pass creates no file; one bad member anywhere in the list therefore leaves the folder
    // untouched.
    for (const TVLZipMember& m : std::as_const(fMembers)) {
        if (!m.Refusal.isEmpty())
            return fail(QStringLiteral("Das Archiv enthält den unzulässigen Eintrag %1 (%2).")
                            .arg(VLZipPrintableName(m.RawName), m.Refusal));
        if (m.Size > Limits.MaxMemberSize)
            return fail(QStringLiteral("Die Datei %1 ist größer als %2.")
                            .arg(VLZipPrintableName(m.RawName), sizeText(Limits.MaxMemberSize)));
        // Cannot overflow with the default limits, as each size and the sum so far have passed
        // their caps. With those, four members of 256 MiB make exactly 1 GiB and pass; a fifth is
        // refused.
        declared += m.Size;
        if (declared > Limits.MaxTotalSize)
            return fail(QStringLiteral("Das Archiv enthält mehr als %1.").arg(sizeText(Limits.MaxTotalSize)));
    }
    // Counts the bytes really written over all members; extractOne adds to it through the
    // reference.
    qint64 total = 0;
    for (const TVLZipMember& m : std::as_const(fMembers))
        if (!extractOne(m, folder, total))
            return false;
    return true;
}

bool TVLZipReader::extractOne(const TVLZipMember& m, const QString& folder, qint64& total)
{
    if (OnProgress)
        OnProgress(m.Name, 0);
    const QString shown = VLZipPrintableName(m.RawName);
    zip_file_t* zf = zip_fopen_index(fZip, zip_uint64_t(m.Index), 0);
    if (!zf)
        return fail(shown + QStringLiteral(": ") + errorText(zip_get_error(fZip)));
    const QString path = (folder.endsWith(u'/') ? folder : folder + u'/') + m.Name;
    TVLRawFile out;
    // When the file cannot be created nothing is removed: the path may belong to a file that was
    // there before.
    if (!out.Open(path, TVLRawFile::CreateOnly)) {
        zip_fclose(zf);
        return fail(QStringLiteral("Die Datei %1 kann nicht angelegt werden: %2").arg(path, systemText(out.Error())));
    }
    // Common way out while the member is still open: it closes both ends, then deletes the partial
    // file. The reason is built before the call, so it can still be read from the handle that is
    // closed here.
    auto stop = [&](const QString& why) {
        zip_fclose(zf);
        out.Close();
        VL_RemoveFile(path);
        return fail(why);
    };
    std::vector<char> buf(static_cast<size_t>(CHUNK));
    qint64 done = 0;
    for (;;) {
        const zip_int64_t n = zip_fread(zf, buf.data(), zip_uint64_t(buf.size()));
        if (n < 0)
            return stop(shown + QStringLiteral(": ") + errorText(zip_file_get_error(zf)));
        if (n == 0)
            break;
        // Never more than the member declares: an archive whose data go on past its
        // sizes is damaged, or made to fill the disk.
        if (done + n > m.Size)
            return stop(damaged(m));
        if (done + n > Limits.MaxMemberSize)
            return stop(QStringLiteral("Die Datei %1 ist größer als %2.")
                            .arg(VLZipPrintableName(m.RawName), sizeText(Limits.MaxMemberSize)));
        if (total + n > Limits.MaxTotalSize)
            return stop(QStringLiteral("Das Archiv enthält mehr als %1.").arg(sizeText(Limits.MaxTotalSize)));
        // Asked anew for every piece, because other programs may fill the disk meanwhile. With 16
        // MiB to be left free, a piece of 64 KiB needs at least 16 MiB and 64 KiB free.
        const qint64 free = FreeSpace ? FreeSpace(folder) : -1;
        if (free >= 0 && free - n < Limits.MinFreeSpace)
            return stop(QStringLiteral("Nicht genug freier Speicherplatz für %1.").arg(VLZipPrintableName(m.RawName)));
        if (!out.WriteAt(done, buf.data(), n))
            return stop(QStringLiteral("Die Datei %1 kann nicht geschrieben werden: %2")
                            .arg(path, systemText(out.Error())));
        done += n;
        total += n;
        if (OnProgress)
            OnProgress(m.Name, done);
        // Asked only after a piece is written, so a member without data is finished without
        // asking.
        if (Cancelled && Cancelled())
            return stop(QStringLiteral("Entpacken abgebrochen."));
    }
    // The loop caught too much data; this catches too little.
    if (done != m.Size)
        return stop(damaged(m));
    // The check sum is compared once the member is read whole.
    if (const int code = zip_fclose(zf)) {
        out.Close();
        VL_RemoveFile(path);
        return fail(shown + QStringLiteral(": ") + codeText(code));
    }
    // A write error may show only on closing, so the file counts as extracted only after this
    // succeeds.
    if (!out.Close()) {
        VL_RemoveFile(path);
        return fail(QStringLiteral("Die Datei %1 kann nicht geschrieben werden: %2").arg(path, systemText(out.Error())));
    }
    return true;
}

// ------------------------------------------------------------------ writing

namespace {

// The archive as libzip writes it: into a work file beside it that is renamed over the
// archive when libzip commits.
struct TArchiveSink {
    // Shared by the calls of sinkCallback during one Write. Pos is where the next piece goes and
    // Size the furthest end reached; Error keeps the last failure until libzip fetches it with
    // ZIP_SOURCE_ERROR.
    QString Archive;
    TVLWorkFile Work;
    qint64 Pos = 0;
    qint64 Size = 0;
    bool Begun = false;
    zip_error_t Error;
};

zip_int64_t setError(zip_error_t* error, int code, int system)
{
    // The -1 is what libzip takes as failure from a callback, so each case can record the error
    // and return it at once.
    zip_error_set(error, code, system);
    return -1;
}

zip_int64_t sinkCallback(void* state, void* data, zip_uint64_t len, zip_source_cmd_t cmd)
{
    auto* s = static_cast<TArchiveSink*>(state);
    // libzip begins a write, writes and seeks in turn, then either commits or rolls back.
    switch (cmd) {
    case ZIP_SOURCE_SUPPORTS: return ZIP_SOURCE_SUPPORTS_WRITABLE;
    case ZIP_SOURCE_STAT:
        // A new archive: libzip reads nothing of an old one.
        return setError(&s->Error, ZIP_ER_READ, ENOENT);
    case ZIP_SOURCE_BEGIN_WRITE:
        if (!s->Work.Create(s->Archive))
            return setError(&s->Error, ZIP_ER_TMPOPEN, s->Work.Error());
        s->Begun = true;
        s->Pos = s->Size = 0;
        return 0;
    case ZIP_SOURCE_WRITE:
        if (!s->Work.File().WriteAt(s->Pos, data, qint64(len)))
            return setError(&s->Error, ZIP_ER_WRITE, s->Work.File().Error());
        s->Pos += qint64(len);
        // libzip goes back to fill in headers, so the position may fall while the size must not:
        // after 500 bytes, a seek to 0 and a write of 30, Pos is 30 and Size still 500.
        s->Size = qMax(s->Size, s->Pos);
        return zip_int64_t(len);
    case ZIP_SOURCE_SEEK_WRITE: {
        // Works out the target from start, current position or end and refuses one outside the
        // written range. It records the error itself, so -1 is enough here.
        const zip_int64_t to = zip_source_seek_compute_offset(zip_uint64_t(s->Pos), zip_uint64_t(s->Size), data, len,
                                                              &s->Error);
        if (to < 0)
            return -1;
        s->Pos = to;
        return 0;
    }
    case ZIP_SOURCE_TELL_WRITE: return s->Pos;
    case ZIP_SOURCE_COMMIT_WRITE:
        // Once renamed the archive is complete in its place; a folder that could not be
        // flushed after that is no reason to call it failed.
        if (!s->Work.Commit() && !s->Work.Renamed())
            return setError(&s->Error, ZIP_ER_RENAME, s->Work.Error());
        return 0;
    case ZIP_SOURCE_ROLLBACK_WRITE: s->Work.Discard(); return 0;
    case ZIP_SOURCE_REMOVE: return 0;
    case ZIP_SOURCE_ERROR: return zip_error_to_data(&s->Error, data, len);
    // Nothing to free: the state is a local of Write, which cleans up its error after the archive
    // is gone.
    case ZIP_SOURCE_FREE: return 0;
    default: return setError(&s->Error, ZIP_ER_OPNOTSUPP, 0);
    }
}

// One member's file, read through the file layer as libzip asks for it.
struct TMemberSource {
    QString Path;
    QString Name;
    TVLRawFile File;
    qint64 Pos = 0;
    qint64 Size = 0;
    zip_error_t Error;
    // Points at the writer's fFailedPath, shared by all members of one Write.
    QString* FailedPath = nullptr;
    const std::function<void(const QString&, qint64, qint64)>* OnProgress = nullptr;

    zip_int64_t failed(int code, int system)
    {
        // Only the first failure sets the path. Write's own handler keeps a path already set, so
        // the message names the source file at fault instead of the archive.
        if (FailedPath->isEmpty())
            *FailedPath = Path;
        return setError(&Error, code, system);
    }
};

zip_int64_t memberCallback(void* state, void* data, zip_uint64_t len, zip_source_cmd_t cmd)
{
    auto* s = static_cast<TMemberSource*>(state);
    switch (cmd) {
    case ZIP_SOURCE_SUPPORTS: return ZIP_SOURCE_SUPPORTS_READABLE;
    case ZIP_SOURCE_STAT: {
        zip_stat_t* st = ZIP_SOURCE_GET_ARGS(zip_stat_t, data, len, &s->Error);
        if (!st)
            return -1;
        // Taken anew at each STAT; the same number is later given to OnProgress as the whole size.
        s->Size = VL_FileSize(s->Path);
        if (s->Size < 0)
            return s->failed(ZIP_ER_READ, ENOENT);
        zip_stat_init(st);
        st->size = zip_uint64_t(s->Size);
        st->mtime = time_t(QFileInfo(s->Path).lastModified().toSecsSinceEpoch());
        st->valid = ZIP_STAT_SIZE | ZIP_STAT_MTIME;
        // For this command libzip expects the size of the filled structure, not 0.
        return sizeof(zip_stat_t);
    }
    case ZIP_SOURCE_OPEN:
        if (!s->File.Open(s->Path, TVLRawFile::ReadOnly))
            return s->failed(ZIP_ER_OPEN, s->File.Error());
        s->Pos = 0;
        // The pointer is set by Write for every member; what is tested here is whether the caller
        // gave a function.
        if (*s->OnProgress)
            (*s->OnProgress)(s->Name, 0, s->Size);
        return 0;
    case ZIP_SOURCE_READ: {
        const qint64 n = s->File.ReadAt(s->Pos, data, qint64(len));
        if (n < 0)
            return s->failed(ZIP_ER_READ, s->File.Error());
        // Reading goes on from the member's own position, which OPEN sets back to 0, so libzip may
        // open and read a source more than once.
        s->Pos += n;
        if (*s->OnProgress)
            (*s->OnProgress)(s->Name, s->Pos, s->Size);
        return n;
    }
    case ZIP_SOURCE_CLOSE: s->File.Close(); return 0;
    case ZIP_SOURCE_ERROR: return zip_error_to_data(&s->Error, data, len);
    case ZIP_SOURCE_FREE: return 0;
    default: return setError(&s->Error, ZIP_ER_OPNOTSUPP, 0);
    }
}

}  // namespace

bool TVLZipWriter::Write(const QString& archive, const QList<TVLZipSource>& files)
{
    fError.clear();
    fFailedPath.clear();
    // Keeps a path that a member's callback has already recorded and uses the given one otherwise.
    auto failed = [&](const QString& why, const QString& path) {
        fError = why;
        if (fFailedPath.isEmpty())
            fFailedPath = path;
        return false;
    };
    if (files.isEmpty())
        return failed(QStringLiteral("Keine Dateien für das Archiv."), archive);

    // The states outlive the archive object, which calls back into them until it is gone.
    TArchiveSink sink;
    sink.Archive = archive;
    zip_error_init(&sink.Error);
    // libzip keeps the address of each state. Holding them by pointer leaves those addresses valid
    // when the vector grows.
    std::vector<std::unique_ptr<TMemberSource>> members;
    // Called on every way out once the archive object is gone, as libzip may still use these
    // errors before that.
    auto finish = [&] {
        for (auto& m : members)
            zip_error_fini(&m->Error);
        zip_error_fini(&sink.Error);
    };

    zip_error_t openError;
    zip_error_init(&openError);
    zip_source_t* out = zip_source_function_create(sinkCallback, &sink, &openError);
    ::zip* za = out ? zip_open_from_source(out, ZIP_CREATE | ZIP_TRUNCATE, &openError) : nullptr;
    // If opening fails the source still belongs to this method and must be freed; after success
    // the archive owns it.
    if (!za) {
        if (out)
            zip_source_free(out);
        const QString why = errorText(&openError);
        zip_error_fini(&openError);
        finish();
        return failed(why, archive);
    }
    zip_error_fini(&openError);

    for (const TVLZipSource& f : files) {
        auto m = std::make_unique<TMemberSource>();
        m->Path = f.Path;
        m->Name = f.Name;
        m->FailedPath = &fFailedPath;
        m->OnProgress = &OnProgress;
        zip_error_init(&m->Error);
        zip_source_t* src = zip_source_function(za, memberCallback, m.get());
        // Stored before the file is added, so the state also outlives the source when adding
        // fails.
        members.push_back(std::move(m));
        const zip_int64_t index =
            src ? zip_file_add(za, f.Name.toUtf8().constData(), src, ZIP_FL_ENC_UTF_8) : zip_int64_t(-1);
        // A source passes to the archive only when adding succeeds, so it is freed here. The error
        // text is copied before zip_discard destroys the archive that holds it.
        if (index < 0) {
            if (src)
                zip_source_free(src);
            zip_error_t* e = zip_get_error(za);
            const QString why = zip_error_code_zip(e) == ZIP_ER_EXISTS
                                    ? QStringLiteral("Die Datei %1 ist im Archiv schon enthalten.").arg(f.Name)
                                    : errorText(e);
            zip_discard(za);
            finish();
            return failed(why, f.Path);
        }
        zip_set_file_compression(za, zip_uint64_t(index), ZIP_CM_DEFLATE, 0);
        // A regular file with mode 0644 in the upper 16 bits, the place where kindOf looks for it
        // when reading.
        zip_file_set_external_attributes(za, zip_uint64_t(index), 0, ZIP_OPSYS_UNIX, zip_uint32_t(S_IFREG | 0644) << 16);
    }
    // Here the files are read, packed and written; until now they were only registered. On failure
    // the archive object still exists, so its error can be read and it must be discarded; on
    // success it is already freed.
    if (zip_close(za) != 0) {
        const QString why = errorText(zip_get_error(za));
        zip_discard(za);
        finish();
        return failed(why, archive);
    }
    finish();
    return true;
}
