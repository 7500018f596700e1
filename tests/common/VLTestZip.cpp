/*
 * Builds zip archives for tests and alters header fields in finished ones. Building goes through
 * libzip, which writes the file when the archive is closed. Patching and listing work on the raw
 * bytes instead: they find the end record, walk the central directory from there and, for a patch,
 * follow the entry to its local header, so values that libzip would not write can be set. Building
 * falls back on patching when libzip offers no encryption.
 */
#include "VLTestZip.h"

#include <QFile>
#include <QtEndian>
#include <sys/stat.h>
#include <zip.h>

namespace {

constexpr quint32 SIG_LOCAL = 0x04034b50;
constexpr quint32 SIG_CENTRAL = 0x02014b50;
constexpr quint32 SIG_END = 0x06054b50;

// Zip fields are little-endian and need not be aligned. The offset is not checked here, so the
// caller must make sure that the field lies inside the bytes.
quint16 u16(const QByteArray& b, qint64 at)
{
    return qFromLittleEndian<quint16>(b.constData() + at);
}
quint32 u32(const QByteArray& b, qint64 at)
{
    return qFromLittleEndian<quint32>(b.constData() + at);
}

// Offsets of a field in a local header and in a directory entry, and its width.
struct TFieldPlace {
    int Local;
    int Central;
    int Width;
};
TFieldPlace placeOf(TVLTestZipField f)
{
    // In these fields a directory entry runs two bytes behind the local header, because it starts
    // with an additional two-byte version field. The default case is Size.
    switch (f) {
    case TVLTestZipField::Flags: return {6, 8, 2};
    case TVLTestZipField::Method: return {8, 10, 2};
    case TVLTestZipField::Crc: return {14, 16, 4};
    case TVLTestZipField::CompressedSize: return {18, 20, 4};
    default: return {22, 24, 4};
    }
}

void put(QByteArray& b, qint64 at, int width, quint32 v)
{
    if (width == 2)
        qToLittleEndian(quint16(v), b.data() + at);
    else
        qToLittleEndian(v, b.data() + at);
}

// The directory entries of an archive: each entry's offset, in order.
QList<qint64> centralEntries(const QByteArray& b)
{
    QList<qint64> out;
    qint64 end = -1;
    // The end record takes at least 22 bytes and may be followed by a comment, hence the search
    // backwards. Shorter data gives a negative start and no entries.
    for (qint64 at = b.size() - 22; at >= 0; --at)
        if (u32(b, at) == SIG_END) {
            end = at;
            break;
        }
    if (end < 0)
        return out;
    const int count = u16(b, end + 10);
    qint64 at = u32(b, end + 16);
    // Stops at an entry that would run past the end or lacks its signature, so a damaged directory
    // gives the entries before the damage.
    for (int i = 0; i < count && at + 46 <= b.size() && u32(b, at) == SIG_CENTRAL; ++i) {
        out.append(at);
        // An entry has 46 fixed bytes plus name, extra field and comment: with a 5-byte name and
        // nothing else the next one starts 51 bytes on.
        at += 46 + u16(b, at + 28) + u16(b, at + 30) + u16(b, at + 32);
    }
    return out;
}

QByteArray readAll(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

}  // namespace

bool VLTest_MakeZip(const QString& path, const QList<TVLTestZipEntry>& entries)
{
    QFile::remove(path);
    int code = 0;
    zip_t* za = zip_open(QFile::encodeName(path).constData(), ZIP_CREATE | ZIP_TRUNCATE, &code);
    if (!za)
        return false;
    QList<QByteArray> unencrypted;
    for (const TVLTestZipEntry& e : entries) {
        // The final 0 leaves the data with the caller: libzip reads it at zip_close, so the
        // entries must stay unchanged until then.
        zip_source_t* src = zip_source_buffer(za, e.Data.constData(), zip_uint64_t(e.Data.size()), 0);
        const zip_int64_t i = src ? zip_file_add(za, e.Name.constData(), src, ZIP_FL_ENC_GUESS) : -1;
        if (i < 0) {
            // The archive takes over the source when adding succeeds; after a failure it must be
            // freed here.
            if (src)
                zip_source_free(src);
            zip_discard(za);
            return false;
        }
        zip_set_file_compression(za, zip_uint64_t(i), e.Stored ? ZIP_CM_STORE : ZIP_CM_DEFLATE, 0);
        mode_t mode = S_IFREG | 0644;
        if (e.Kind == TVLTestZipEntry::Folder)
            mode = S_IFDIR | 0755;
        else if (e.Kind == TVLTestZipEntry::Link)
            mode = S_IFLNK | 0777;
        else if (e.Kind == TVLTestZipEntry::Fifo)
            mode = S_IFIFO | 0644;
        // Unix systems keep the file mode in the upper 16 bits: a plain file with 0644 is 0x81A4,
        // stored as 0x81A40000. This is what tells a reader about links and special files.
        zip_file_set_external_attributes(za, zip_uint64_t(i), 0, ZIP_OPSYS_UNIX, zip_uint32_t(mode) << 16);
        if (e.Encrypted) {
            const bool aes = zip_encryption_method_supported(ZIP_EM_AES_256, 1);
            const bool pkware = zip_encryption_method_supported(ZIP_EM_TRAD_PKWARE, 1);
            if (aes || pkware)
                zip_file_set_encryption(za, zip_uint64_t(i), aes ? ZIP_EM_AES_256 : ZIP_EM_TRAD_PKWARE, "geheim");
            else
                unencrypted.append(e.Name);
        }
    }
    if (zip_close(za) != 0) {
        // A failed close leaves the archive open, so it still has to be released.
        zip_discard(za);
        return false;
    }
    // Without an encryption method in this libzip the flag alone marks a member as
    // encrypted, which is all a reader sees before it would need the password.
    for (const QByteArray& name : unencrypted)
        if (!VLTest_PatchZip(path, name, TVLTestZipField::Flags, 1))
            return false;
    return true;
}

bool VLTest_PatchZip(const QString& path, const QByteArray& name, TVLTestZipField field, quint32 value)
{
    QByteArray b = readAll(path);
    const TFieldPlace place = placeOf(field);
    // Changes the first entry of that name; later duplicates stay as they are.
    for (qint64 c : centralEntries(b)) {
        const int nameLen = u16(b, c + 28);
        if (b.mid(c + 46, nameLen) != name)
            continue;
        const qint64 local = u32(b, c + 42);
        // Checked before anything is changed, so a bad local header leaves the file untouched.
        if (local + 30 > b.size() || u32(b, local) != SIG_LOCAL)
            return false;
        // Replaces the whole field rather than adding bits; for a two-byte field the value is cut
        // to its low 16 bits.
        put(b, c + place.Central, place.Width, value);
        put(b, local + place.Local, place.Width, value);
        QFile f(path);
        return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(b) == b.size();
    }
    return false;
}

QList<QByteArray> VLTest_ZipNames(const QString& path)
{
    const QByteArray b = readAll(path);
    QList<QByteArray> names;
    for (qint64 c : centralEntries(b))
        names.append(b.mid(c + 46, u16(b, c + 28)));
    return names;
}
