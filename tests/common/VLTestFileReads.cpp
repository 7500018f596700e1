/*
 * Counts opens and reads per file from inside a file layer hook. Paths are made absolute and
 * cleaned first, so different spellings of one path share a count. One mutex guards the counts in
 * the hook, the queries and Reset.
 */
#include "VLTestFileReads.h"

#include <QDir>
#include <QFileInfo>

namespace {
QString key(const QString& path)
{
    return QDir::cleanPath(QFileInfo(path).absoluteFilePath());
}
}  // namespace

TVLTestFileReads::TVLTestFileReads(TVLFileFaultHook inner)
    : fInner(std::move(inner)), fScope([this](TVLFileOp op, const QString& path) {
          if (op == TVLFileOp::Open || op == TVLFileOp::Read) {
              QMutexLocker lock(&fLock);
              TCount& c = fCounts[key(path)];
              ++(op == TVLFileOp::Open ? c.Opens : c.Reads);
          }
          // The lock is already released here, so the inner hook may itself query the counts.
          // Without an inner hook the result is 0.
          return fInner ? fInner(op, path) : 0;
      })
{
}

int TVLTestFileReads::count(const QString& path, int TCount::*field) const
{
    QMutexLocker lock(&fLock);
    // Looks up without inserting, so asking about an untouched file adds no entry.
    const auto it = fCounts.constFind(key(path));
    return it == fCounts.cend() ? 0 : (*it).*field;
}

int TVLTestFileReads::total(int TCount::*field) const
{
    QMutexLocker lock(&fLock);
    int n = 0;
    for (const TCount& c : fCounts)
        n += c.*field;
    return n;
}

int TVLTestFileReads::Opens(const QString& path) const { return count(path, &TCount::Opens); }
int TVLTestFileReads::Reads(const QString& path) const { return count(path, &TCount::Reads); }
int TVLTestFileReads::TotalOpens() const { return total(&TCount::Opens); }
int TVLTestFileReads::TotalReads() const { return total(&TCount::Reads); }

void TVLTestFileReads::Reset()
{
    QMutexLocker lock(&fLock);
    fCounts.clear();
}
