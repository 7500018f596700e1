#include "VLCnvTextFile.h"

#include <cerrno>

#include "VLCodePage.h"

namespace {
constexpr qsizetype FLUSH_SIZE = 1 << 16;
}

bool TVLCnvTextFile::Create(const QString& ADstPath)
{
    Discard();
    fError = 0;
    if (!fWork.Create(ADstPath))
        return fail(fWork.Error() ? fWork.Error() : EIO);
    return true;
}

bool TVLCnvTextFile::WriteLine(const QString& ALine)
{
    if (fError || !IsOpen())
        return fail(fError ? fError : EBADF);
    fBuf += CP_FromUnicode(ALine);
    fBuf += "\r\n";
    return fBuf.size() < FLUSH_SIZE || Flush();
}

bool TVLCnvTextFile::WriteBytes(const QByteArray& ABytes)
{
    if (fError || !IsOpen())
        return fail(fError ? fError : EBADF);
    fBuf += ABytes;
    return fBuf.size() < FLUSH_SIZE || Flush();
}

bool TVLCnvTextFile::Flush()
{
    if (fError || !IsOpen())
        return fail(fError ? fError : EBADF);
    if (fBuf.isEmpty())
        return true;
    if (!fWork.File().WriteAt(fOffset, fBuf.constData(), fBuf.size()))
        return fail(fWork.File().Error());
    fOffset += fBuf.size();
    fBuf.clear();
    return true;
}

bool TVLCnvTextFile::Commit()
{
    if (!Flush())
        return false;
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
