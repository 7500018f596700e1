// Archives crafted for tests with libzip itself: members of any name, folders, links
// and special files, stored or deflated, encrypted; and patches of a member's header
// fields (method, check sum, sizes, flags) in both of its headers, for archives that no
// honest writer makes.
#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

struct TVLTestZipEntry {
    enum TKind { File, Folder, Link, Fifo };
    QByteArray Name;  // stored as given, byte for byte
    QByteArray Data;  // the contents (a link's target)
    TKind Kind = File;
    bool Stored = false;     // no compression
    bool Encrypted = false;  // with a password
};

// Writes the archive (replacing a file of that name); false when libzip refused.
bool VLTest_MakeZip(const QString& path, const QList<TVLTestZipEntry>& entries);

enum class TVLTestZipField { Method, Crc, CompressedSize, Size, Flags };
// Sets the field of the member of that stored name in its local header and its
// directory entry; false when the archive or the member is not found.
bool VLTest_PatchZip(const QString& path, const QByteArray& name, TVLTestZipField field, quint32 value);
// The member names of an archive as stored, in order; empty for no archive.
QList<QByteArray> VLTest_ZipNames(const QString& path);
