// The baseline most benchmarks measure against: the file read once from start to end in
// large blocks.
#pragma once

#include <QByteArray>
#include <QString>

#include "VLFileIO.h"

// The bytes read.
inline qint64 VLBench_PlainRead(const QString& path)
{
    QByteArray buf(1 << 20, Qt::Uninitialized);
    TVLRawFile in;
    if (!in.Open(path, TVLRawFile::ReadOnly))
        qFatal("cannot read");
    qint64 at = 0, got;
    while ((got = in.ReadAt(at, buf.data(), buf.size())) > 0)
        at += got;
    return at;
}
