// Recordings for the table tests: data and event-log files written record by record in
// a private folder, event-log items of each kind, and Limn times from calendar fields.
#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QTemporaryDir>
#include <QtEndian>
#include <QStringList>
#include <cstring>
#include <ostream>
#include <vector>

#include <gtest/gtest.h>

#include <initializer_list>

#include "VLDateTime.h"
#include "VLFileDecl.h"
#include "VLFileIO.h"
#include "VLGridDTABase.h"
#include "VLTrace.h"
#include "VLTestPrint.h"
#include "VLTime.h"

// Readable failures of comparisons of header lines.
inline void PrintTo(const QStringList& l, std::ostream* os)
{
    *os << '{';
    for (const QString& s : l)
        *os << '"' << s.toStdString() << "\" ";
    *os << '}';
}

namespace vlgridtest {

inline quint32 Limn(int y, int m, int d, int h, int n, int s = 0)
{
    return TIME_GetLimnTime(EncodeDateTime(y, m, d, h, n, s));
}

// One stored record: the time, then 16-bit words.
inline QByteArray Record(quint32 time, const std::vector<quint16>& words, int size = -1)
{
    QByteArray r(size < 0 ? int(4 + 2 * words.size()) : size, '\0');
    qToLittleEndian(time, r.data());
    for (size_t i = 0; i < words.size() && int(6 + 2 * i) <= r.size(); ++i)
        qToLittleEndian(words[i], r.data() + 4 + 2 * i);
    return r;
}

inline void WriteFile(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    if (f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        f.write(bytes);
}

inline TVLFileLOGItem LogItem(quint32 time, quint8 what, quint16 user = 0)
{
    TVLFileLOGItem item;
    std::memset(&item, 0, sizeof item);
    item.Time = time;
    item.User = user;
    item.What = what;
    return item;
}

inline TVLFileLOGItem LogAction(quint32 time, quint16 action, quint16 user = 0)
{
    TVLFileLOGItem item = LogItem(time, 0, user);
    item.Action = action;
    return item;
}

inline TVLFileLOGItem LogActionEx(quint32 time, quint16 action, qint32 param1, quint32 param2, quint16 user = 0)
{
    TVLFileLOGItem item = LogItem(time, 1, user);
    item.ActionLong = action;
    item.ActionTime = param1;
    item.ActionParam = param2;
    return item;
}

inline TVLFileLOGItem LogText(quint32 time, const char* text, quint16 user = 0)
{
    TVLFileLOGItem item = LogItem(time, 2, user);
    std::strncpy(item.Text, text, sizeof item.Text);
    return item;
}

inline QByteArray LogBytes(const std::vector<TVLFileLOGItem>& items)
{
    QByteArray b;
    for (const TVLFileLOGItem& item : items)
        b.append(reinterpret_cast<const char*>(&item), sizeof item);
    return b;
}

// A trace of level 1 into a file of the folder, and the lines written to it.
class TTraceFile {
public:
    explicit TTraceFile(const QString& folder)
    {
        Trace.Directory = folder;
        Trace.FileName = QStringLiteral("trace.txt");
        Trace.TraceLevel = 1;
    }
    int Lines() const
    {
        QFile f(Trace.GetFullPath());
        return f.open(QIODevice::ReadOnly) ? int(f.readAll().count('\n')) : 0;
    }
    TVLTrace Trace;
};

// While the file layer fails op with the error, the window is emptied and the cells of
// the records and columns asked for stay blank: a record of zeros is no data.
inline void ExpectBlankWhileFailing(TVLGridDTABase& m, TVLFileOp op, int error, std::initializer_list<int> records,
                                    std::initializer_list<int> cols)
{
    TVLFileFaultScope failing([op, error](TVLFileOp o, const QString&) { return o == op ? error : 0; });
    m.Buffer.FillBuffer(0);
    m.Repaint();
    for (int record : records)
        for (int col : cols)
            EXPECT_EQ(m.CellText(col, record), QString()) << record << " " << col;
}

// The user code of two characters, the first in the low byte.
constexpr quint16 USER_AB = 'A' | ('B' << 8);

}  // namespace vlgridtest
