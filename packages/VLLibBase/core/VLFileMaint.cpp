#include "VLFileMaint.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <limits>
#include <optional>
#include <vector>

#include "VLFileDecl.h"
#include "VLFileIO.h"
#include "VLFileTrace.h"
#include "VLPieces.h"
#include "VLRecordStream.h"
#include "VLTime.h"

namespace {

// Key of an exhausted side: above every record key, 0x7FFFFFFF included.
constexpr qint64 KEY_END = qint64(1) << 32;
// Below this many records a piece of the validation's check costs more to hand to
// another core than to read.
constexpr qint64 MIN_CHECK_PIECE = 1 << 16;

QString errText(const char* routine, int error, const QString& path)
{
    return QStringLiteral("%1: input/output error [%2]: %3").arg(QLatin1String(routine)).arg(error).arg(path);
}

// The side file of one rewrite: records the rewrite does not keep are appended to a work
// copy of the existing side file, which replaces it before the rewritten file replaces
// its original; so a crash between the two leaves a record twice, never nowhere.
class TRejects {
public:
    explicit TRejects(const QString& file) : fPath(VL_ResolvePath(RejectFilePath(file))) {}

    bool Put(const uchar* record, int size)
    {
        if (!fOut && !open())
            return false;
        ++fCount;
        return fOut->Put(record, size);
    }
    // The bytes of a partial record, filled up with zeros to a whole one so that the
    // records after it stay aligned.
    bool PutPartial(const QByteArray& bytes, int size)
    {
        if (!fOut && !open())
            return false;
        QByteArray record = bytes.left(size);
        record.resize(size, '\0');
        ++fPartials;
        return fOut->Put(record.constData(), size);
    }
    qint64 Partials() const { return fPartials; }
    qint64 Count() const { return fCount; }
    const QString& Path() const { return fPath; }
    int Error() const { return fError ? fError : (fOut ? fOut->Error() : 0); }
    bool Commit()
    {
        if (!fOut)
            return true;
        if (!fOut->Flush() || !fWork.Commit()) {
            fError = fOut->Error() ? fOut->Error() : fWork.Error();
            return false;
        }
        return true;
    }

private:
    bool open()
    {
        if (!fWork.Create(fPath)) {
            fError = fWork.Error();
            return false;
        }
        qint64 existing = 0;
        if (VL_IsFile(fPath)) {
            TVLRawFile old;
            if (!old.Open(fPath, TVLRawFile::ReadOnly) || (existing = old.Size()) < 0 ||
                !VLCopyBytes(old, 0, fWork.File(), 0, existing, fError)) {
                if (!fError)
                    fError = old.Error();
                return false;
            }
        }
        fOut.emplace(fWork.File(), existing);
        return true;
    }

    QString fPath;
    TVLWorkFile fWork;
    std::optional<TVLRecordWriter> fOut;
    qint64 fCount = 0;
    qint64 fPartials = 0;
    int fError = 0;
};

// The bytes after the last whole record of a file of ASize bytes; false when they
// cannot be read.
bool readTail(const QString& path, qint64 size, int recSize, QByteArray& tail, int& error)
{
    const qint64 whole = size / recSize * recSize;
    tail = QByteArray(int(size - whole), '\0');
    if (tail.isEmpty())
        return true;
    TVLRawFile f;
    if (!f.Open(path, TVLRawFile::ReadOnly)) {
        error = f.Error();
        return false;
    }
    const qint64 got = f.ReadAt(whole, tail.data(), tail.size());
    if (got != tail.size()) {
        error = got < 0 ? f.Error() : VL_IOERR_READ;
        return false;
    }
    return true;
}

// A rewrite keeps the partial record at the end of a file in the side file, never
// nowhere; false when it could not be read or kept.
bool keepTail(const char* routine, const QString& path, qint64 size, int recSize, TRejects& rejects,
              TVLTrace* trace, int& error)
{
    QByteArray tail;
    if (!readTail(path, size, recSize, tail, error))
        return false;
    if (tail.isEmpty())
        return true;
    if (!rejects.PutPartial(tail, recSize)) {
        error = rejects.Error();
        return false;
    }
    VLFileTraceWarning(trace, QStringLiteral("%1: partial record of %2 bytes at the end of %3 moved to %4")
                                  .arg(QLatin1String(routine))
                                  .arg(tail.size())
                                  .arg(path, rejects.Path()));
    return true;
}

bool copyFile(const QString& source, const QString& dest, int& error)
{
    TVLRawFile in;
    qint64 size;
    if (!in.Open(source, TVLRawFile::ReadOnly) || (size = in.Size()) < 0) {
        error = in.Error();
        return false;
    }
    TVLWorkFile out;
    if (!out.Create(dest)) {
        error = out.Error();
        return false;
    }
    if (!VLCopyBytes(in, 0, out.File(), 0, size, error))
        return false;
    if (!out.Commit()) {
        error = out.Error();
        return false;
    }
    return true;
}

// The record time at an offset; false when it cannot be read.
bool readTimeAt(const QString& path, qint64 offset, quint32& time, int& error)
{
    TVLRawFile f;
    uchar t[4];
    if (!f.Open(path, TVLRawFile::ReadOnly)) {
        error = f.Error();
        return false;
    }
    const qint64 got = f.ReadAt(offset, t, 4);
    if (got != 4) {
        error = got < 0 ? f.Error() : VL_IOERR_READ;
        return false;
    }
    time = VLRecordTime(t);
    return true;
}

quint32 timeAt(const QString& path, qint64 offset)
{
    quint32 t = 0;
    int error = 0;
    return readTimeAt(path, offset, t, error) ? t : 0;
}

// Appends the source's whole records after the destination's whole records; the
// partial records at the end of either file go to the destination's side file first.
// On failure the destination gets back the bytes it had.
bool appendRecords(const QString& dest,
                   qint64 destSize,
                   const QString& source,
                   qint64 sourceSize,
                   int recSize,
                   TVLTrace* trace)
{
    TRejects rejects(dest);
    int error = 0;
    if (!keepTail("InsertByTime", dest, destSize, recSize, rejects, trace, error) ||
        !keepTail("InsertByTime", source, sourceSize, recSize, rejects, trace, error) || !rejects.Commit()) {
        VLFileTraceError(trace, errText("InsertByTime", error ? error : rejects.Error(), rejects.Path()));
        return false;
    }
    TVLRawFile d, s;
    if (!d.Open(dest, TVLRawFile::ReadWrite)) {
        VLFileTraceError(trace, errText("InsertByTime", d.Error(), dest));
        return false;
    }
    if (!s.Open(source, TVLRawFile::ReadOnly)) {
        VLFileTraceError(trace, errText("InsertByTime", s.Error(), source));
        return false;
    }
    const qint64 whole = destSize / recSize * recSize;
    QByteArray tail(int(destSize - whole), '\0');
    if (!tail.isEmpty() && d.ReadAt(whole, tail.data(), tail.size()) != tail.size()) {
        VLFileTraceError(trace, errText("InsertByTime", d.Error(), dest));
        return false;
    }
    if (!VLCopyBytes(s, 0, d, whole, sourceSize / recSize * recSize, error) || !d.Sync()) {
        if (!error)
            error = d.Error();
        if (!d.WriteAt(whole, tail.constData(), tail.size()) || !d.Truncate(destSize))
            VLFileTraceError(trace, errText("InsertByTime", d.Error(), dest));
        VLFileTraceError(trace, errText("InsertByTime", error, dest));
        return false;
    }
    return d.Close();
}

}  // namespace

QString RejectFilePath(const QString& aPath)
{
    const int slash = aPath.lastIndexOf(u'/');
    return aPath.left(slash + 1) + QStringLiteral("REJECTED_") + aPath.mid(slash + 1);
}

bool CopyFileAsBin(const QString& aSource, const QString& aDest)
{
    const QString source = VL_ResolvePath(aSource);
    if (!VL_IsFile(source))
        return false;
    const QString dest = VL_ResolvePath(aDest);
    TVLFolderLock lock(VL_FolderOf(dest));
    int error = 0;
    return copyFile(source, dest, error);
}

qint64 GetFileSize(const QString& aPath)
{
    return std::max<qint64>(0, VL_FileSize(VL_ResolvePath(aPath)));
}

quint32 GetFirstTimeFromDTA(const QString& aPath)
{
    return timeAt(VL_ResolvePath(aPath), 0);
}

quint32 GetLastTimeFromDTA(const QString& aPath, int aRecSize)
{
    if (aRecSize < 4)
        return 0;
    const QString path = VL_ResolvePath(aPath);
    const qint64 n = VL_FileSize(path) / aRecSize;
    if (n <= 0)
        return 0;
    return timeAt(path, (n - 1) * aRecSize);
}

namespace {

TVLValidateResult validate(const QString& aPath, int aRecSize, quint32 aNowLimn, TVLTrace* aTrace,
                           const TVLRecordRunSink& aSink, bool aEqualTimes)
{
    TVLValidateResult result;
    if (aRecSize < 4)
        return result;
    const QString path = VL_ResolvePath(aPath);
    if (!VL_IsFile(path))
        return result;
    auto failed = [&](int error) {
        VLFileTraceError(aTrace, errText("ValidateFileV6", error, path));
        result.Ok = false;
        return result;
    };
    // Records cut at the wrong size would be scattered over the file and its side file
    // beyond repair: a file the size does not divide is left as it is.
    if (const qint64 size = VL_FileSize(path); size > 0 && size % aRecSize != 0) {
        result.NumOfRec = size / aRecSize;
        result.SizeMisfit = true;
        VLFileTraceWarning(aTrace, QStringLiteral("ValidateFileV6: %1 bytes are no whole number of %2-byte records, "
                                                  "file left as it was: %3")
                                       .arg(size)
                                       .arg(aRecSize)
                                       .arg(path));
        return result;
    }
    // One walk decides whether a record is kept; the same walk serves the count and the
    // rewrite. An equal time is out of order only where the file asks for rising times.
    const quint32 step = aEqualTimes ? 0 : 1;
    struct TCheck {
        quint32 last = 0;
        quint32 step = 1;
        bool Keep(const uchar* rec, quint32 now)
        {
            const quint32 t = VLRecordKey(rec);
            if (t > VLX_VALID_TIME_MIN && t < now && qint64(t) >= qint64(last) + step) {
                last = t;
                return true;
            }
            return false;
        }
        // A run whose times rise within the limits, the common case, passes whole
        // without a branch per record; false leaves the state as it was.
        bool KeepsAll(const uchar* run, int count, int recSize, quint32 now)
        {
            quint32 prev = last;
            bool bad = false;
            for (int r = 0; r < count; ++r, run += recSize) {
                const quint32 t = VLRecordKey(run);
                bad |= (t <= VLX_VALID_TIME_MIN) | (t >= now) | (qint64(t) < qint64(prev) + step);
                prev = t;
            }
            if (!bad)
                last = prev;
            return !bad;
        }
    };

    TVLFolderLock lock(VL_FolderOf(path));
    // A clean file, the common case, costs one read: it is only counted, in pieces side
    // by side. Each piece starts from the time of the record before it as the last one
    // kept, which holds where that record was kept; a piece that started from another
    // time is counted again from the time the pieces before it left.
    TVLRecordReader scan;
    if (!scan.Open(path, aRecSize))
        return failed(scan.Error());
    result.NumOfRec = scan.NumOfRec();
    if (result.NumOfRec == 0)
        return result;
    struct TPiece {
        qint64 First = 0, End = 0;
        TCheck Check;
        quint32 Start = 0;
        qint64 Rejected = 0;
        int Error = 0;
    };
    const int n = VL_PieceCount(result.NumOfRec, MIN_CHECK_PIECE);
    std::vector<TPiece> pieces(static_cast<size_t>(n));
    std::vector<uchar> before(static_cast<size_t>(aRecSize));
    for (int i = 0; i < n; ++i) {
        TPiece& p = pieces[size_t(i)];
        p.Check.step = step;
        VL_PieceRange(result.NumOfRec, n, i, p.First, p.End);
        if (i > 0 && scan.ReadAt(p.First - 1, 1, before.data()) == 1)
            p.Check.last = p.Start = VLRecordKey(before.data());
    }
    // Pieces small enough that the check finds them in the first-level cache where the
    // sink left them.
    const int piece = std::max(1, 32768 / aRecSize);
    auto count = [&](TPiece& p, TVLRecordReader& in, const TVLRecordRunSink* sink, int index) {
        int got = 0;
        while (const uchar* block = in.NextRun(got)) {
            for (int first = 0; first < got; first += piece) {
                const uchar* run = block + qsizetype(first) * aRecSize;
                const int m = std::min(piece, got - first);
                if (sink)
                    (*sink)(index, run, m);
                if (p.Check.KeepsAll(run, m, aRecSize, aNowLimn))
                    continue;
                for (int r = 0; r < m; ++r, run += aRecSize)
                    p.Rejected += p.Check.Keep(run, aNowLimn) ? 0 : 1;
            }
        }
        if (in.Failed())
            p.Error = in.Error();
    };
    VL_RunPieces(n, [&](int i) {
        TPiece& p = pieces[size_t(i)];
        TVLRecordReader own;
        if (TVLRecordReader* in = VLPieceReader(scan, own, path, i, p.First, p.End))
            count(p, *in, aSink ? &aSink : nullptr, i);
        else
            p.Error = own.Error();
    });
    for (int i = 0; i < n; ++i) {
        TPiece& p = pieces[size_t(i)];
        if (p.Error)
            return failed(p.Error);
        const quint32 left = i == 0 ? 0 : pieces[size_t(i) - 1].Check.last;
        if (i > 0 && p.Start != left) {
            TVLRecordReader again;
            if (!again.Open(path, aRecSize, p.First, p.End))
                return failed(again.Error());
            p.Check = TCheck();
            p.Check.step = step;
            p.Check.last = p.Start = left;
            p.Rejected = 0;
            count(p, again, nullptr, i);
            if (p.Error)
                return failed(p.Error);
        }
        result.Rejected += p.Rejected;
    }
    if (result.Rejected == 0)
        return result;  // nothing to change
    if (result.Rejected == result.NumOfRec) {
        // The only copy of these records: keep them where they are.
        result.LeftAlone = true;
        VLFileTraceWarning(aTrace, QStringLiteral("ValidateFileV6: none of %1 records passed, file left as it was: %2")
                                       .arg(result.NumOfRec)
                                       .arg(path));
        return result;
    }

    TVLRecordReader in;
    if (!in.Open(path, aRecSize))
        return failed(in.Error());
    TVLWorkFile work;
    if (!work.Create(path))
        return failed(work.Error());
    TVLRecordWriter kept(work.File(), 0);
    TRejects rejects(path);
    TCheck check;
    check.step = step;
    while (const uchar* rec = in.Next()) {
        if (check.Keep(rec, aNowLimn))
            kept.Put(rec, aRecSize);
        else
            rejects.Put(rec, aRecSize);
        if (kept.Error() || rejects.Error())
            return failed(kept.Error() ? kept.Error() : rejects.Error());
    }
    if (in.Failed())
        return failed(in.Error());
    if (!kept.Flush())
        return failed(kept.Error());
    int error = 0;
    if (!keepTail("ValidateFileV6", path, in.Size(), aRecSize, rejects, aTrace, error))
        return failed(error);
    if (!rejects.Commit())
        return failed(rejects.Error());
    result.RejectPath = rejects.Path();
    if (!work.Commit())
        return failed(work.Error());
    VLFileTraceWarning(aTrace, QStringLiteral("ValidateFileV6: %1 of %2 records rejected into %3")
                                   .arg(result.Rejected)
                                   .arg(result.NumOfRec)
                                   .arg(result.RejectPath));
    return result;
}

}  // namespace

TVLValidateResult ValidateRecordFile(const QString& aPath, int aRecSize, quint32 aNowLimn, TVLTrace* aTrace,
                                     const TVLRecordRunSink& aSink)
{
    return validate(aPath, aRecSize, aNowLimn, aTrace, aSink, false);
}

TVLValidateResult ValidateEventLog(const QString& aPath, quint32 aNowLimn, TVLTrace* aTrace)
{
    return validate(aPath, VLX_LOG_SIZE, aNowLimn, aTrace, {}, true);
}

qint32 ValidateFileV6(const QString& aPath, int aRecSize, TVLTrace* aTrace)
{
    bool whole = false;
    return ValidateFileV6(aPath, aRecSize, {}, whole, aTrace);
}

qint32 ValidateFileV6(const QString& aPath, int aRecSize, const TVLRecordRunSink& aSink, bool& aWhole,
                      TVLTrace* aTrace)
{
    const TVLValidateResult r = ValidateRecordFile(aPath, aRecSize, TIME_GetLimnTime(Now()), aTrace, aSink);
    // A file left alone for its size was never read through the sink.
    aWhole = r.Untouched() && !r.SizeMisfit;
    if (!r.Ok)
        return -1;
    return qint32(std::min<qint64>(r.Rejected, std::numeric_limits<qint32>::max()));
}

namespace {

bool mergeByTime(const QString& aDest, const QString& aSource, int aRecSize, bool aEqualTimes, TVLTrace* aTrace)
{
    if (aRecSize < 4)
        return false;
    const QString source = VL_ResolvePath(aSource);
    if (!VL_IsFile(source))
        return false;
    const QString dest = VL_ResolvePath(aDest);
    TVLFolderLock lock(VL_FolderOf(dest));
    auto failed = [&](int error, const QString& path) {
        VLFileTraceError(aTrace, errText("InsertByTime", error, path));
        return false;
    };

    if (!VL_Exists(dest)) {
        int error = 0;
        return copyFile(source, dest, error) || failed(error, dest);
    }
    const qint64 sizeD = VL_FileSize(dest);
    const qint64 sizeS = VL_FileSize(source);
    if (sizeD < 0 || sizeS < 0)
        return failed(EINVAL, sizeD < 0 ? dest : source);
    const qint64 nD = sizeD / aRecSize;
    const qint64 nS = sizeS / aRecSize;
    if (nS == 0)
        return false;
    // Unlike GetLastTimeFromDTA, a time that cannot be read is an error here: read as 0 it
    // would append the source out of order.
    quint32 tD = 0, tS = 0;
    int error = 0;
    if (nD > 0 && !readTimeAt(dest, (nD - 1) * aRecSize, tD, error))
        return failed(error, dest);
    if (!readTimeAt(source, 0, tS, error))
        return failed(error, source);
    tD &= VLX_TIME_MASK;
    tS &= VLX_TIME_MASK;
    if (tS > tD)
        return appendRecords(dest, sizeD, source, sizeS, aRecSize, aTrace);
    if (nD == 0)
        return false;

    TVLRecordReader rd, rs;
    if (!rd.Open(dest, aRecSize))
        return failed(rd.Error(), dest);
    if (!rs.Open(source, aRecSize))
        return failed(rs.Error(), source);
    TVLWorkFile work;
    if (!work.Create(dest))
        return failed(work.Error(), dest);
    TVLRecordWriter out(work.File(), 0);
    TRejects rejects(dest);
    if (!keepTail("InsertByTime", dest, sizeD, aRecSize, rejects, aTrace, error))
        return failed(error, dest);
    if (!keepTail("InsertByTime", source, sizeS, aRecSize, rejects, aTrace, error))
        return failed(error, source);
    qint64 last = 0;
    auto write = [&](const uchar* rec, qint64 key) {
        if (key > last || (aEqualTimes && key == last && last > 0)) {
            out.Put(rec, aRecSize);
            last = key;
        } else {
            rejects.Put(rec, aRecSize);
        }
    };
    const uchar* d = rd.Next();
    const uchar* s = rs.Next();
    while (d || s) {
        const qint64 kd = d ? VLRecordKey(d) : KEY_END;
        const qint64 ks = s ? VLRecordKey(s) : KEY_END;
        if (aEqualTimes && kd == ks) {
            // Every item of this time on either side: the source's, then the
            // destination's that the source does not hold as well.
            std::vector<QByteArray> fromSource;
            for (; s && VLRecordKey(s) == ks; s = rs.Next()) {
                fromSource.emplace_back(reinterpret_cast<const char*>(s), aRecSize);
                write(s, ks);
            }
            for (; d && VLRecordKey(d) == kd; d = rd.Next()) {
                const QByteArray item(reinterpret_cast<const char*>(d), aRecSize);
                const auto twin = std::find(fromSource.begin(), fromSource.end(), item);
                if (twin != fromSource.end())
                    fromSource.erase(twin);
                else
                    write(d, kd);
            }
        } else if (kd == ks) {
            write(s, ks);
            // A re-read of the same measurement is dropped; a different record of the same
            // time is kept aside.
            if (std::memcmp(d, s, size_t(aRecSize)) != 0)
                rejects.Put(d, aRecSize);
            d = rd.Next();
            s = rs.Next();
        } else if (kd < ks) {
            write(d, kd);
            d = rd.Next();
        } else {
            write(s, ks);
            s = rs.Next();
        }
        if (out.Error() || rejects.Error())
            return failed(out.Error() ? out.Error() : rejects.Error(), dest);
    }
    if (rd.Failed())
        return failed(rd.Error(), dest);
    if (rs.Failed())
        return failed(rs.Error(), source);
    if (!out.Flush())
        return failed(out.Error(), dest);
    if (!rejects.Commit())
        return failed(rejects.Error(), rejects.Path());
    if (!work.Commit())
        return failed(work.Error(), dest);
    if (rejects.Count() > rejects.Partials())
        VLFileTraceWarning(aTrace, QStringLiteral("InsertByTime: %1 records not merged, kept in %2")
                                       .arg(rejects.Count() - rejects.Partials())
                                       .arg(rejects.Path()));
    return true;
}

}  // namespace

bool InsertByTime(const QString& aDest, const QString& aSource, int aRecSize, TVLTrace* aTrace)
{
    return mergeByTime(aDest, aSource, aRecSize, false, aTrace);
}

bool InsertLogByTime(const QString& aDest, const QString& aSource, TVLTrace* aTrace)
{
    return mergeByTime(aDest, aSource, VLX_LOG_SIZE, true, aTrace);
}

bool InsertLOGByTimeV6(const QString& aDataFile, const QString& aLogFile, int aRecSize, TVLTrace* aTrace)
{
    if (aRecSize < 4)
        return false;
    const QString data = VL_ResolvePath(aDataFile);
    const QString log = VL_ResolvePath(aLogFile);
    if (!VL_IsFile(data) || !VL_IsFile(log))
        return false;
    TVLFolderLock lock(VL_FolderOf(data));
    auto failed = [&](int error, const QString& path) {
        VLFileTraceError(aTrace, errText("InsertLOGByTimeV6", error, path));
        return false;
    };
    TVLRecordReader rd, rl;
    if (!rd.Open(data, aRecSize))
        return failed(rd.Error(), data);
    if (!rl.Open(log, VLX_LOG_SIZE))
        return failed(rl.Error(), log);
    if (rd.NumOfRec() == 0 || rl.NumOfRec() == 0)
        return false;

    TVLWorkFile work;
    if (!work.Create(data))
        return failed(work.Error(), data);
    TVLRecordWriter out(work.File(), 0);
    QByteArray marker(aRecSize, '\0');  // as long as a record, whatever its size
    qint64 lastKey = -1;
    qint64 inserted = 0;
    const uchar* d = rd.Next();
    const uchar* l = rl.Next();
    while (d || l) {
        const qint64 kd = d ? VLRecordKey(d) : KEY_END;
        const qint64 kl = l ? VLRecordKey(l) : KEY_END;
        if (kl == kd) {
            // The measurement wins; the event stays in the event log.
            l = rl.Next();
        } else if (kd < kl) {
            out.Put(d, aRecSize);
            lastKey = kd;
            d = rd.Next();
        } else {
            if (kl != lastKey) {
                const quint32 t = VLRecordTime(l) | VLX_TIME_MARKER_BIT;
                const uchar bytes[4] = {uchar(t), uchar(t >> 8), uchar(t >> 16), uchar(t >> 24)};
                std::memcpy(marker.data(), bytes, 4);
                out.Put(marker.constData(), aRecSize);
                lastKey = kl;
                ++inserted;
            }
            l = rl.Next();
        }
        if (out.Error())
            return failed(out.Error(), data);
    }
    if (rd.Failed())
        return failed(rd.Error(), data);
    if (rl.Failed())
        return failed(rl.Error(), log);
    if (inserted == 0)
        return true;
    if (!out.Flush())
        return failed(out.Error(), data);
    TRejects rejects(data);
    int error = 0;
    if (!keepTail("InsertLOGByTimeV6", data, rd.Size(), aRecSize, rejects, aTrace, error))
        return failed(error, data);
    if (!rejects.Commit())
        return failed(rejects.Error(), rejects.Path());
    if (!work.Commit())
        return failed(work.Error(), data);
    return true;
}
