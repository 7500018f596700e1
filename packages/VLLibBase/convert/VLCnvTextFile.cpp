/*
 * Gathers export lines in memory and writes them at a running offset, fOffset. Create resets the
 * state, the write calls append, and Commit flushes the rest first. An error sticks in fError, so
 * later writes fail with the same code until Create clears it.
 */
#include "VLCnvTextFile.h"

#include <cerrno>

#include "VLCodePage.h"

namespace {
constexpr qsizetype FLUSH_SIZE = 1 << 20;
}

bool TVLCnvTextFile::Create(const QString& ADstPath)
{
    Discard();
    fError = 0;
    if (!fWork.Create(ADstPath))
        return fail(fWork.Error() ? fWork.Error() : EIO);
    // The extra room lets a line of up to 4096 bytes cross the limit without a new allocation.
    fBuf.reserve(size_t(FLUSH_SIZE) + 4096);
    return true;
}

bool TVLCnvTextFile::WriteLine(const QString& ALine)
{
    const QByteArray bytes = CP_FromUnicode(ALine);
    return WriteLineBytes(bytes.constData(), bytes.size());
}

bool TVLCnvTextFile::WriteLineBytes(const char* ALine, qsizetype ALength)
{
    if (fError || !IsOpen())
        return fail(fError ? fError : EBADF);
    fBuf.append(ALine, size_t(ALength));
    return EndLine();
}

bool TVLCnvTextFile::EndLine()
{
    if (fError || !IsOpen())
        return fail(fError ? fError : EBADF);
    fBuf.append("\r\n", 2);
    // Below the limit nothing is written, so a disk error may show only at a later line or in
    // Commit.
    return qsizetype(fBuf.size()) < FLUSH_SIZE || Flush();
}

bool TVLCnvTextFile::Flush()
{
    if (fError || !IsOpen())
        return fail(fError ? fError : EBADF);
    if (fBuf.empty())
        return true;
    if (!fWork.File().WriteAt(fOffset, fBuf.data(), qint64(fBuf.size())))
        return fail(fWork.File().Error());
    fOffset += qint64(fBuf.size());
    // The buffer keeps its room for the next lines.
    fBuf.clear();
    return true;
}

bool TVLCnvTextFile::Commit()
{
    if (!Flush())
        return false;
    // A commit that failed after the rename still counts as done, since the new file already has
    // its final name.
    if (!fWork.Commit() && !fWork.Renamed())
        return fail(fWork.Error() ? fWork.Error() : EIO);
    fOffset = 0;
    return true;
}

void TVLCnvTextFile::Discard()
{
    fWork.Discard();
    fBuf.clear();
    fOffset = 0;
}

bool TVLCnvTextFile::fail(int error)
{
    fError = error;
    return false;
}
