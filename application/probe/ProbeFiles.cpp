/*
 * Derives file names from a device's type, serial and two counters, binds them to the main and
 * read-out file objects, and folds a finished read-out into the main recording. InitMainFiles and
 * InitActualFiles must both have run before InsertFilesAfterRead, which takes its paths from the
 * file objects and RootPathDTA. The merge handles the device file, then the data file, then the
 * event log, and MergeOne collects failures in one shared result. Rejected records are counted
 * from the growth of the side files.
 */
#include "ProbeFiles.h"

#include <QDir>
#include <QFileInfo>

#include "VLDateTime.h"
#include "VLFileMaint.h"
#include "VLFileTools.h"
#include "VLTarget.h"
#include "VLTime.h"
#include "VLTrace.h"

namespace {

constexpr int LOG_ITEM_SIZE = 32;

qint64 sizeOf(const QString& path)
{
    // A missing file counts as 0 bytes, so callers see missing and empty alike.
    const QFileInfo f(path);
    return f.exists() ? f.size() : 0;
}

}  // namespace

TProbeFiles::TProbeFiles()
{
    TOCSectionList.SetFileLOG(&MainLOG);
}

void TProbeFiles::SetTrace(TVLTrace* trace)
{
    fTrace = trace;
    for (TVLCustomFile* f : std::initializer_list<TVLCustomFile*>{&MainDEV, &MainDTA, &MainLOG, &ActualDEV, &ActualDTA,
                                                                  &ActualLOG})
        f->SetTrace(trace);
}

void TProbeFiles::TraceIt(int level, const QString& text) const
{
    if (fTrace)
        fTrace->TraceIt(level, svINFO, text);
}

void TProbeFiles::ResetMain()
{
    MainDEV.SetInvalid();
    MainDTA.SetInvalid();
    MainLOG.SetInvalid();
}

int TProbeFiles::DataRecSize(const TVLTarget& target) const
{
    return target.READ.iRecSizeWithT;
}

void TProbeFiles::InitMainFiles(const TVLTarget& t, const QString& prjPath, const QString& dataPath)
{
    TraceIt(6, QStringLiteral("Entering InitMainFiles"));
    // The parts are joined as plain text, so dataPath, like prjPath, must end in a slash.
    if (!dataPath.isEmpty())
        QDir().mkpath(dataPath + QStringLiteral("NEW/"));
    const int type = t.MAIN.iTypeID, serial = t.MAIN.iSerialID;
    const int rec = t.READ.iRecCount, acc = t.READ.iAccCount;

    const QString dev = GenerateFileName(VLX_FILE_DEV, type, serial, rec, acc, false, false);
    RootPathDEV = prjPath + ExpandFilePathDEV(dev) + u'/';
    MainDEV.SetNameAndExt(dev);
    MainDEV.SetPath(RootPathDEV + dev);
    TraceIt(5, QStringLiteral("MainDEV.Path=") + MainDEV.GetPath());
    QDir().mkpath(RootPathDEV);

    const QString dta = GenerateFileName(VLX_FILE_DTA, type, serial, rec, acc, true, false);
    RootPathDTA = prjPath + ExpandFilePathDTA(dta) + u'/';
    MainDTA.SetNameAndExt(dta);
    MainDTA.SetPath(RootPathDTA + dta);
    TraceIt(5, QStringLiteral("MainDTA.Path=") + MainDTA.GetPath());
    MainDTA.Init(DataRecSize(t));
    QDir().mkpath(RootPathDTA);

    const QString log = GenerateFileName(VLX_FILE_LOG, type, serial, rec, acc, true, false);
    MainLOG.SetNameAndExt(log);
    MainLOG.SetPath(RootPathDTA + log);
    TraceIt(5, QStringLiteral("MainLOG.Path=") + MainLOG.GetPath());
    MainLOG.Init(LOG_ITEM_SIZE);

    NameAndExtGRP = GenerateFileName(VLX_FILE_GRP, type, serial, rec, acc, true, false);
    // Unlike RootPathDEV and RootPathDTA, this is the full path of a file, not a folder, and so is
    // RootPathOPT.
    RootPathGRP = RootPathDTA + NameAndExtGRP;
    TraceIt(5, QStringLiteral("RootPathGRP=") + RootPathGRP);
    NameAndExtOPT = GenerateFileName(VLX_FILE_OPT, type, serial, rec, acc, true, false);
    RootPathOPT = RootPathDTA + NameAndExtOPT;
    TraceIt(5, QStringLiteral("RootPathOPT=") + RootPathOPT);
}

bool TProbeFiles::InitActualFiles(TVLTarget& t, const QString& prjPath)
{
    TraceIt(6, QStringLiteral("Entering InitActualFiles"));
    // Where every read-out goes; without it nothing read could be stored.
    const QString folder = prjPath + QStringLiteral("NEW/");
    QDir().mkpath(folder);
    const int type = t.MAIN.iTypeID, serial = t.MAIN.iSerialID;
    const int rec = t.READ.iRecCount, acc = t.READ.iAccCount;

    const QString dev = GenerateFileName(VLX_FILE_DEV, type, serial, rec, acc, false, false);
    ActualDEV.SetNameAndExt(dev);
    ActualDEV.SetPath(folder + dev);
    t.WRITE = t.READ;
    TraceIt(5, QStringLiteral("ActualDEV.Path=") + ActualDEV.GetPath());
    // The device file is saved with iRecSize, while the data file below is opened with
    // iRecSizeWithT through DataRecSize; the two sizes are not interchangeable.
    const bool saved = t.SaveToFile(ActualDEV.GetPath(), t.READ.iRecSize);
    TraceIt(5, QStringLiteral("QDL saved to file [RecSize=%1]").arg(t.READ.iRecSize));

    const QString dta = GenerateFileName(VLX_FILE_DTA, type, serial, rec, acc, false, false);
    ActualDTA.SetNameAndExt(dta);
    ActualDTA.SetPath(folder + dta);
    ActualDTA.Init(DataRecSize(t));
    TraceIt(5, QStringLiteral("ActualDTA.Path=") + ActualDTA.GetPath());

    const QString log = GenerateFileName(VLX_FILE_LOG, type, serial, rec, acc, false, false);
    ActualLOG.SetNameAndExt(log);
    ActualLOG.SetPath(folder + log);
    TraceIt(5, QStringLiteral("ActualLOG.Path=") + ActualLOG.GetPath());
    ActualLOG.Init(LOG_ITEM_SIZE);
    // A failed save does not stop the set-up: the data file and log are named and initialised by
    // now all the same.
    return saved;
}

bool TProbeFiles::AnyActualFile() const
{
    return QFileInfo::exists(ActualDTA.GetPath()) || QFileInfo::exists(ActualLOG.GetPath());
}

bool TProbeFiles::MainDataReady() const
{
    // Init alone proves nothing about the disk: InsertFilesAfterRead calls it without checking
    // that the file exists, and the file may be deleted later.
    return MainDTA.IsInitDone() && QFileInfo::exists(MainDTA.GetPath());
}

void TProbeFiles::ReopenMain(const TVLTarget& t)
{
    if (QFileInfo::exists(MainDTA.GetPath()))
        MainDTA.Init(DataRecSize(t));
    if (QFileInfo::exists(MainLOG.GetPath()))
        MainLOG.Init(LOG_ITEM_SIZE);
}

// The pointer markersInto also selects the kind of file: null means a data file, non-null an event
// log. For a log, recSize is LOG_ITEM_SIZE and dataRecSize is the record size of the data file
// that receives the markers. Each failure path leaves the read-out in place.
void TProbeFiles::MergeOne(TVLFileDTA& actual, TVLFileDTA& main, int recSize, bool validate, bool admin,
                           TProbeMergeResult& r, TVLFileDTA* markersInto, int dataRecSize)
{
    const QString path = actual.GetPath();
    auto fail = [&] {
        r.Ok = false;
        if (r.Failed.isEmpty())
            r.Failed = path;
    };
    const qint64 size = sizeOf(path);
    if (size == 0) {
        // An empty read-out file holds nothing to keep.
        EraseFile(path);
        return;
    }
    // Less than one whole record cannot be merged; a 20-byte log, for example, is below 32 and is
    // kept as a failure, not erased.
    if (size < recSize)
        return fail();
    if (validate) {
        TraceIt(5, markersInto ? QStringLiteral("Validate ActualLOG") : QStringLiteral("Validate ActualDTA"));
        const quint32 now = TIME_GetLimnTime(Now());
        // An event log's items may share a second (a start and its interval entry).
        const TVLValidateResult v = markersInto ? ValidateEventLog(path, now, fTrace)
                                                : ValidateRecordFile(path, recSize, now, fTrace);
        // Records none of which pass (a wrong clock) stay in NEW rather than enter the
        // recording.
        if (!v.Ok || v.LeftAlone)
            return fail();
    }
    // The copy has to be taken before the merge, because a successful merge erases the source.
    if (admin)
        CopyFileAsBin(path, RootPathDTA + actual.GetNameAndExt());
    // The events become marker records of the data file; without a data file they stay
    // in the event log alone.
    if (markersInto && QFileInfo::exists(markersInto->GetPath()))
        InsertLOGByTimeV6(markersInto->GetPath(), path, dataRecSize, fTrace);
    const bool merged = markersInto ? InsertLogByTime(main.GetPath(), path, fTrace)
                                    : InsertByTime(main.GetPath(), path, recSize, fTrace);
    if (merged)
        EraseFile(path);
    else
        fail();
}

qint64 TProbeFiles::RejectedRecords(int recSize) const
{
    // Side files of both the main and the read-out paths are summed, in whole records: 100 bytes
    // beside a log count as 3. The qMax keeps a record size of 0 from dividing by zero.
    qint64 n = 0;
    for (const TVLFileDTA* f : {&MainDTA, &ActualDTA})
        n += sizeOf(RejectFilePath(f->GetPath())) / qMax(recSize, 1);
    for (const TVLFileDTA* f : {&MainLOG, &ActualLOG})
        n += sizeOf(RejectFilePath(f->GetPath())) / LOG_ITEM_SIZE;
    return n;
}

TProbeMergeResult TProbeFiles::InsertFilesAfterRead(const TVLTarget& t, bool validate, bool admin)
{
    TraceIt(6, QStringLiteral("Entering InsertFilesAfterRead"));
    TProbeMergeResult r;
    const int recSize = DataRecSize(t);
    // The side files may already hold records of earlier read-outs, so only the growth counts: 5
    // before and 8 after give Rejected = 3.
    const qint64 rejectedBefore = RejectedRecords(recSize);

    // The device file stands apart from the result: it neither sets HadFiles nor clears Ok, and it
    // stays in NEW when the copy fails.
    if (QFileInfo::exists(ActualDEV.GetPath())) {
        if (CopyFileAsBin(ActualDEV.GetPath(), MainDEV.GetPath()))
            EraseFile(ActualDEV.GetPath());
    }
    const bool hasDTA = QFileInfo::exists(ActualDTA.GetPath());
    const bool hasLOG = QFileInfo::exists(ActualLOG.GetPath());
    r.HadFiles = hasDTA || hasLOG;
    if (!r.HadFiles)
        return r;

    // Data goes first, so that the log's markers are inserted into a data file that already holds
    // this read-out's records if its merge succeeded.
    if (hasDTA)
        MergeOne(ActualDTA, MainDTA, recSize, validate, admin, r);
    if (hasLOG)
        MergeOne(ActualLOG, MainLOG, LOG_ITEM_SIZE, validate, admin, r, &MainDTA, recSize);
    r.Rejected = RejectedRecords(recSize) - rejectedBefore;
    // The merge worked on paths, not on these objects, so they are initialised again to take up
    // the new counts and times.
    MainDTA.Init(recSize);
    MainLOG.Init(LOG_ITEM_SIZE);
    return r;
}
