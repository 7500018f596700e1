// The one-pass scan of word columns gives what a scan value by value gives, across the
// blocks the file is read in: marker records and error words left out, columns that
// failed for a while, columns an odd distance apart, a cut last record, and files that
// hold nothing or cannot be read.
#include <gtest/gtest.h>
#include <algorithm>

#include <QFile>
#include <QTemporaryDir>
#include <QtEndian>
#include <random>
#include <vector>

#include "VLDecl.h"
#include "VLWordExtremes.h"

namespace {

struct Scan {
    std::vector<int> Lo, Hi;
};

Scan Reference(const QByteArray& file, int recSize, const std::vector<int>& offsets)
{
    Scan s{std::vector<int>(offsets.size(), ERR_VALUE), std::vector<int>(offsets.size(), 0)};
    for (qsizetype at = 0; at + recSize <= file.size(); at += recSize) {
        const uchar* r = reinterpret_cast<const uchar*>(file.constData()) + at;
        if (qFromLittleEndian<quint32>(r) & 0x80000000u)
            continue;
        for (size_t k = 0; k < offsets.size(); ++k) {
            const int v = qFromLittleEndian<quint16>(r + offsets[k]);
            if (v < ERR_VALUE) {
                s.Lo[k] = std::min(s.Lo[k], v);
                s.Hi[k] = std::max(s.Hi[k], v);
            }
        }
    }
    return s;
}

// Records of recSize bytes: a marker now and then, column 0 of the words failing in a
// stretch of records (error words of every kind), the others noise around a level.
QByteArray Recording(int records, int recSize, quint32 seed)
{
    std::mt19937 rng(seed);
    QByteArray f(qsizetype(records) * recSize, '\0');
    for (int i = 0; i < records; ++i) {
        uchar* r = reinterpret_cast<uchar*>(f.data()) + qsizetype(i) * recSize;
        qToLittleEndian<quint32>(quint32(1000 + i) | (i % 97 == 5 ? 0x80000000u : 0), r);
        for (int b = 4; b + 1 < recSize; b += 2) {
            quint16 v = quint16(20000 + int(rng() % 30000) - 15000 + b * 7);
            if (b == 4 && i > records / 3 && i < records / 2)
                v = quint16(ERR_VALUE + int(rng() % (0x10000 - ERR_VALUE)));
            qToLittleEndian<quint16>(v, r + b);
        }
        // The marker records hold the lowest and highest words: never taken.
        if (i % 97 == 5)
            for (int b = 6; b + 1 < recSize; b += 2)
                qToLittleEndian<quint16>(quint16(i % 2 ? 1 : ERR_VALUE - 1), r + b);
    }
    return f;
}

class WordExtremes : public ::testing::Test {
protected:
    QString Write(const QByteArray& bytes)
    {
        const QString path = dir.filePath(QStringLiteral("D%1.WDL").arg(++files));
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        return path;
    }
    QTemporaryDir dir;
    int files = 0;
};

TEST_F(WordExtremes, EqualsTheScanValueByValue)
{
    struct Row {
        const char* what;
        int recSize;
        int records;
        std::vector<int> offsets;
    };
    const Row rows[] = {
        // More than one block of the reader, every word of the record.
        {"every word", 200, 12000, [] {
             std::vector<int> o;
             for (int b = 4; b + 2 <= 200; b += 2)
                 o.push_back(b);
             return o;
         }()},
        {"some words, out of order, one twice", 64, 3000, {40, 4, 10, 62, 10}},
        {"odd distances", 33, 5000, {4, 7, 20, 31}},
        {"one column that failed", 8, 2000, {4}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        QByteArray bytes = Recording(row.records, row.recSize, quint32(row.recSize));
        bytes += QByteArray(row.recSize - 1, '\x01');  // a cut last record
        const Scan want = Reference(bytes, row.recSize, row.offsets);
        std::vector<int> lo, hi;
        const QString path = Write(bytes);
        EXPECT_TRUE(VLScanWordExtremes(path, row.recSize, row.offsets, ERR_VALUE, lo, hi));
        EXPECT_EQ(lo, want.Lo);
        EXPECT_EQ(hi, want.Hi);
        // Fed by a caller's own read in runs of any length, the same.
        TVLWordExtremes fed(row.recSize, row.offsets, ERR_VALUE);
        const int whole = int(bytes.size() / row.recSize);
        for (int at = 0, n = 1; at < whole; at += n, n = n * 3 % 1000 + 1)
            fed.Fold(reinterpret_cast<const uchar*>(bytes.constData()) + qsizetype(at) * row.recSize,
                     std::min(n, whole - at));
        fed.Finish(path, lo, hi);
        EXPECT_EQ(lo, want.Lo);
        EXPECT_EQ(hi, want.Hi);
    }
}

TEST_F(WordExtremes, NothingFoundKeepsTheStartValues)
{
    const std::vector<int> offsets{4, 6};
    const std::vector<int> lo0{ERR_VALUE, ERR_VALUE}, hi0{0, 0};
    std::vector<int> lo, hi;
    // Only markers and error words.
    QByteArray bytes(16, '\0');
    qToLittleEndian<quint32>(0x80000001u, bytes.data());
    qToLittleEndian<quint32>(2u, bytes.data() + 8);
    qToLittleEndian<quint16>(ERR_VALUE, bytes.data() + 12);
    qToLittleEndian<quint16>(0xFFFF, bytes.data() + 14);
    VLScanWordExtremes(Write(bytes), 8, offsets, ERR_VALUE, lo, hi);
    EXPECT_EQ(lo, lo0);
    EXPECT_EQ(hi, hi0);
    // An empty file, a missing one.
    VLScanWordExtremes(Write(QByteArray()), 8, offsets, ERR_VALUE, lo, hi);
    EXPECT_EQ(lo, lo0);
    EXPECT_FALSE(VLScanWordExtremes(dir.filePath(QStringLiteral("missing.WDL")), 8, offsets, ERR_VALUE, lo, hi));
    EXPECT_EQ(lo, lo0);
    EXPECT_EQ(hi, hi0);
    VLScanWordExtremes(Write(bytes), 8, {}, ERR_VALUE, lo, hi);
    EXPECT_TRUE(lo.empty());
}

}  // namespace
