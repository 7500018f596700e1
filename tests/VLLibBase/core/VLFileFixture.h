// Helpers of the file tests: a private folder, record files built from a list of times,
// and the times read back.
#pragma once

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QList>
#include <QTemporaryDir>
#include <string>
#include <vector>

#include "VLFileIO.h"

namespace vlfiletest {

inline QByteArray le32(quint32 v)
{
    QByteArray b(4, '\0');
    for (int i = 0; i < 4; ++i)
        b[i] = char((v >> (8 * i)) & 0xFF);
    return b;
}

inline quint32 rd32(const QByteArray& b, int at)
{
    quint32 v = 0;
    for (int i = 3; i >= 0; --i)
        v = v << 8 | quint8(b.at(at + i));
    return v;
}

// A record of the given size: the time, then the fill byte.
inline QByteArray record(quint32 time, int size, char fill = 'x')
{
    QByteArray r = le32(time);
    r.append(QByteArray(size - 4, fill));
    return r;
}

inline QByteArray records(const std::vector<quint32>& times, int size, char fill = 'x')
{
    QByteArray all;
    for (quint32 t : times)
        all += record(t, size, fill);
    return all;
}

inline bool writeFile(const QString& path, const QByteArray& bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(bytes) == bytes.size();
}

inline QByteArray readFile(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

inline std::vector<quint32> times(const QByteArray& bytes, int size)
{
    std::vector<quint32> t;
    for (int at = 0; at + size <= bytes.size(); at += size)
        t.push_back(rd32(bytes, at));
    return t;
}

// Names of the entries of a folder, work files included, in name order.
inline std::string entries(const QString& folder)
{
    return QDir(folder)
        .entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name)
        .join(',')
        .toStdString();
}

}  // namespace vlfiletest
