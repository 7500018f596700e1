/*
 * Ties the files of one recording together: InitMainFiles derives names and folders from type,
 * serial number and record counter, and InsertFilesAfterRead later moves a read-out from the
 * actual files into the main ones. It relies on the paths set by InitMainFiles, so that call has
 * to come first. Data goes through MergeOne; the event log tries AppendNewItems and falls back to
 * MergeOne. On either path the actual file is erased as the last step.
 */
#include "TandorV2Files.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "VLFileMaint.h"
#include "VLFileTools.h"
#include "VLTarget_WDLV2.h"
#include "VLTrace.h"

namespace TandorV2 {

namespace {

// A missing file counts as 0 bytes, so callers treat it like an empty one.
qint64 sizeOf(const QString& APath)
{
    const QFileInfo f(APath);
    return f.exists() ? f.size() : 0;
}

// Keeps the low 12 bits as three upper-case hex digits: serial 10 gives "00A", 0x1A2B gives "A2B".
QString serialDigits(const TVLTarget_WDLV2& ATarget)
{
    return QStringLiteral("%1").arg(ATarget.MAIN.iSerialID & 0xFFF, 3, 16, QLatin1Char('0')).toUpper();
}

}  // namespace

TFiles::TFiles() = default;

void TFiles::SetTrace(TVLTrace* ATrace)
{
    // Only the pointer is kept and it is not deleted here, so the trace object must outlive its
    // use or be replaced by another call.
    fTrace = ATrace;
    for (TVLCustomFile* f : std::initializer_list<TVLCustomFile*>{&MainDEV, &MainDTA, &ActualDTA, &MainLOG, &ActualLOG})
        f->SetTrace(ATrace);
}

void TFiles::TraceIt(int ALevel, const QString& AText) const
{
    if (fTrace)
        fTrace->TraceIt(ALevel, svINFO, AText);
}

void TFiles::ResetMain()
{
    MainDEV.SetInvalid();
    MainDTA.SetInvalid();
    MainLOG.SetInvalid();
}

void TFiles::SetLoggerFilePaths(const TVLTarget_WDLV2& ATarget, const QString& APrjPath)
{
    // The project path is joined without a separator and must already end in one; InitMainFiles
    // expects the same.
    sRootPathWDLLOG = APrjPath + QStringLiteral("WDL") + serialDigits(ATarget) + QStringLiteral(".LOG");
    sRootPathRECXML = APrjPath + QStringLiteral("REC") + serialDigits(ATarget) + QStringLiteral(".XML");
}

bool TFiles::InitMainFiles(const TVLTarget_WDLV2& ATarget, const QString& APrjPath)
{
    TraceIt(6, QStringLiteral("[InitMainFiles]------------"));
    const int type = ATarget.MAIN.iTypeID, serial = ATarget.MAIN.iSerialID, rec = ATarget.READ.iRecCounter;
    const int recSize = ATarget.READ.iRecSizeWithT;
    bool ok = true;

    const QString dev = GenerateFileName(VLX_FILE_DEV, type, serial, rec, 0, true, true);
    sRootPathDEV = APrjPath + ExpandFilePathDEV(dev) + u'/';
    MainDEV.SetNameAndExt(dev);
    MainDEV.SetPath(sRootPathDEV + dev);
    TraceIt(6, QStringLiteral("MainDEV.Path=") + MainDEV.GetPath());
    // mkpath stands before "&& ok" so that it is run whatever the result so far; a failure is
    // remembered while the remaining names are still set. A folder that already exists counts as
    // success.
    ok = QDir().mkpath(sRootPathDEV) && ok;

    const QString dta = GenerateFileName(VLX_FILE_DTA, type, serial, rec, 0, true, true);
    sRootPathDTA = APrjPath + ExpandFilePathDTA(dta) + u'/';
    MainDTA.SetNameAndExt(dta);
    MainDTA.SetPath(sRootPathDTA + dta);
    TraceIt(6, QStringLiteral("MainDTA.Path=") + MainDTA.GetPath());
    MainDTA.Init(recSize);
    ok = QDir().mkpath(sRootPathDTA) && ok;

    // The actual file shares the main file's folder; its name is generated with the same values
    // except for the fifth-from-first flag, false here and true for the main file.
    const QString actual = GenerateFileName(VLX_FILE_DTA, type, serial, rec, 0, false, true);
    ActualDTA.SetNameAndExt(actual);
    ActualDTA.SetPath(sRootPathDTA + actual);
    ActualDTA.Init(recSize);
    TraceIt(6, QStringLiteral("ActualDTA.Path=") + ActualDTA.GetPath());

    const QString log = GenerateFileName(VLX_FILE_LOG, type, serial, rec, 0, true, true);
    MainLOG.SetNameAndExt(log);
    MainLOG.SetPath(sRootPathDTA + log);
    TraceIt(6, QStringLiteral("MainLOG.Path=") + MainLOG.GetPath());
    MainLOG.Init(LogItemSize);
    const QString actualLog = GenerateFileName(VLX_FILE_LOG, type, serial, rec, 0, false, true);
    ActualLOG.SetNameAndExt(actualLog);
    ActualLOG.SetPath(sRootPathDTA + actualLog);
    TraceIt(6, QStringLiteral("ActualLOG.Path=") + ActualLOG.GetPath());
    ActualLOG.Init(LogItemSize);

    sNameAndExtGRP = GenerateFileName(VLX_FILE_GRP, type, serial, rec, 0, true, true);
    sRootPathGRP = sRootPathDTA + sNameAndExtGRP;
    TraceIt(6, QStringLiteral("RootPathGRP=") + sRootPathGRP);
    return ok;
}

bool TFiles::MergeOne(TVLFileDTA& AActual, TVLFileDTA& AMain, int ARecSize, TMergeResult& AResult)
{
    // Nothing to merge is a success: AResult stays untouched and an empty file is not erased.
    if (sizeOf(AActual.GetPath()) <= 0)
        return true;
    // Event-log items of one second (a start and its interval entry) are all kept.
    const bool merged = &AActual == &ActualLOG
                            ? InsertLogByTime(AMain.GetPath(), AActual.GetPath(), fTrace)
                            : InsertByTime(AMain.GetPath(), AActual.GetPath(), ARecSize, fTrace);
    if (!merged) {
        // Ok is never set back to true, so one failure marks the whole result. If both merges
        // fail, Failed names the event log, which is merged second.
        AResult.Ok = false;
        AResult.Failed = AActual.GetPath();
        return false;
    }
    EraseFile(AActual.GetPath());
    return true;
}

// False means "not handled here" rather than an error: the caller then merges by time, and the
// actual file is still there for it.
bool TFiles::AppendNewItems(TVLFileLOG& AActual, TVLFileLOG& AMain)
{
    QFile main(AMain.GetPath());
    QFile actual(AActual.GetPath());
    // The main log must hold whole items and the new one must be at least as long, otherwise it
    // cannot begin with the main log.
    if (main.size() <= 0 || main.size() % LogItemSize != 0 || actual.size() < main.size() ||
        !main.open(QIODevice::ReadOnly) || !actual.open(QIODevice::ReadOnly))
        return false;
    const QByteArray held = main.readAll();
    const QByteArray read = actual.readAll();
    // Closed before AddBuffer writes to the same path.
    main.close();
    if (read.size() % LogItemSize != 0 || !read.startsWith(held))
        return false;
    // With 96 bytes held and 160 read, the last 64 bytes, two items, are appended. Equal logs
    // leave nothing to add, and the actual file is just erased.
    const QByteArray added = read.mid(held.size());
    if (!added.isEmpty() && !AMain.AddBuffer(added.constData(), int(added.size())))
        return false;
    // The appended items are synced before the erase below removes the other copy of them.
    AMain.SyncToDisk();
    // Windows does not delete a file that is still open here.
    actual.close();
    EraseFile(AActual.GetPath());
    return true;
}

TMergeResult TFiles::InsertFilesAfterRead(const TVLTarget_WDLV2& ATarget)
{
    TraceIt(6, QStringLiteral("Entering InsertFilesAfterRead"));
    TMergeResult r;
    const int recSize = ATarget.READ.iRecSizeWithT;
    if (QFileInfo::exists(ActualDTA.GetPath()) || QFileInfo::exists(ActualLOG.GetPath())) {
        r.HadFiles = true;
        ActualDTA.Init(recSize);
        // The return value is not needed: r collects a failure, and the event log is still handled
        // when the data merge failed.
        MergeOne(ActualDTA, MainDTA, recSize, r);
        if (!AppendNewItems(ActualLOG, MainLOG))
            MergeOne(ActualLOG, MainLOG, LogItemSize, r);
        // The merges change the files on disk, so both main files are initialised again, also
        // after a failed merge.
        MainDTA.Init(recSize);
        MainLOG.Init(LogItemSize);
    }
    return r;
}

bool TFiles::MainDataReady() const
{
    // Both tests are needed: the object's state does not show whether the file is still on disk,
    // which is looked up at each call.
    return MainDTA.IsInitDone() && QFileInfo::exists(MainDTA.GetPath());
}

bool TFiles::MainLogExists() const
{
    return QFileInfo::exists(MainLOG.GetPath());
}

}  // namespace TandorV2
