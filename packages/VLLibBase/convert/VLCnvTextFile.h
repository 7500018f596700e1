// The text file of an export: lines of Windows-1252 text ending in CR LF, written into a
// work file beside the destination that replaces the old export only when Commit is
// reached, so an export that fails or is stopped leaves the former file as it was.
#pragma once

#include <QByteArray>
#include <QString>
#include <string>

#include "VLFileIO.h"

class TVLCnvTextFile {
public:
    TVLCnvTextFile() = default;
    ~TVLCnvTextFile() = default;
    TVLCnvTextFile(const TVLCnvTextFile&) = delete;
    TVLCnvTextFile& operator=(const TVLCnvTextFile&) = delete;

    // Starts the new file for the destination; false (Error() set) when it cannot.
    bool Create(const QString& ADstPath);
    bool IsOpen() const { return fWork.File().IsOpen(); }
    // Appends the text and CR LF; the bytes go to the file in large blocks.
    bool WriteLine(const QString& ALine);
    // The same for a line that is Windows-1252 already.
    bool WriteLineBytes(const char* ALine, qsizetype ALength);
    // A line built in place: the caller appends its bytes to LineBuffer(), then ends it.
    std::string& LineBuffer() { return fBuf; }
    bool EndLine();
    // Writes what is buffered; false after a failed write.
    bool Flush();
    // Flushes, puts the new file in the destination's place and syncs it to disk.
    bool Commit();
    // Drops the new file; the destination stays as it was.
    void Discard();
    int Error() const { return fError; }
    qint64 BytesWritten() const { return fOffset + qint64(fBuf.size()); }

private:
    bool fail(int error);
    mutable TVLWorkFile fWork;
    std::string fBuf;
    qint64 fOffset = 0;
    int fError = 0;
};
