#include "VLInsNewFiles.h"

#include <QByteArray>
#include <QFileInfo>
#include <QHash>
#include <algorithm>
#include <cerrno>
#include <exception>

#include "VLDateTime.h"
#include "VLFileDecl.h"
#include "VLFileIO.h"
#include "VLFileTools.h"
#include "VLNumConv.h"
#include "VLTime.h"

namespace {

constexpr int STEP_MS = 10;

enum TStep {
    STEP_START = 0,
    STEP_DEVICE = 1,
    STEP_FIND = 10,
    STEP_FILE = 11,
    STEP_LOG_TO_DTA = 24,
    STEP_ERASE = 25,
    STEP_NEXT = 30,
    STEP_END = 31,
};

// Where a file is copied in the recording folder to be validated and merged.
const QString WORK_NAME = QStringLiteral("temp.dat");
// Where the events new to a recording's event log wait to become marker records.
const QString WORK_LOG_NAME = QStringLiteral("templog.dat");

const QString MSG_NO_SRC = QStringLiteral("Kein Quellverzeichnis angegeben");
const QString MSG_NO_DST = QStringLiteral("Kein Zielverzeichnis angegeben");
const QString MSG_LIST = QStringLiteral("Das Verzeichnis %1 kann nicht gelesen werden");
const QString MSG_MKDIR = QStringLiteral("Das Verzeichnis %1 kann nicht angelegt werden");
const QString MSG_READ = QStringLiteral("Die Datei %1 kann nicht gelesen werden");
const QString MSG_COPY = QStringLiteral("Die Datei %1 kann nicht kopiert werden");
const QString MSG_VALIDATE = QStringLiteral("Die Datei %1 kann nicht geprüft werden");
const QString MSG_MERGE = QStringLiteral("Die Datei %1 kann nicht in die Aufzeichnung übernommen werden");
const QString MSG_LOG_TO_DTA = QStringLiteral("Die Ereignisse können nicht in die Datei %1 eingefügt werden");
const QString MSG_ERASE = QStringLiteral("Die Datei %1 kann nicht gelöscht werden");
const QString MSG_UNEXPECTED = QStringLiteral("Der Import wurde wegen eines Fehlers abgebrochen: %1");
const QString MSG_CASE_TWINS =
    QStringLiteral("Die Namen %1 und %2 unterscheiden sich nur in der Groß- und Kleinschreibung.");
const QString MSG_UNCHANGED = QStringLiteral("%1: bereits im Projekt, nichts geändert");

const QString SKIP_NAME = QStringLiteral("kein gültiger Name einer Gerätedatei");
const QString SKIP_DEVICE = QStringLiteral("keine lesbare Gerätedatei");
const QString SKIP_RECSIZE = QStringLiteral("ungültige Datensatzgröße");

const QString LEFT_NOT_FILE = QStringLiteral("keine gewöhnliche Datei");
const QString LEFT_NONE_VALID = QStringLiteral("kein gültiger Datensatz");
const QString LEFT_REJECTED = QStringLiteral("%1 ungültige Datensätze nicht übernommen");
const QString LEFT_PARTIAL = QStringLiteral("unvollständiger Datensatz am Ende nicht übernommen");

bool hasDEVExtension(const QString& name)
{
    return name.size() > 4 && name.right(4).compare(u".DEV", Qt::CaseInsensitive) == 0;
}

// The extensions a recording's data and event-log files are read out with: the file in
// the project, and the name a read-out has before it is merged. Other files of the same
// stem hold other records (a filtered ".FDL", an extended ".LOGX" or ".WDLX") and would
// corrupt the file they were merged into.
bool isDataExtension(const QString& ext, bool wdl)
{
    if (wdl)
        return ext == u"WDL" || ext == u"TMP";
    if (ext == u"QDL")
        return true;
    // A read-out not yet merged: its access number in three hexadecimal digits.
    return std::all_of(ext.begin(), ext.end(), [](QChar c) {
        return (c >= u'0' && c <= u'9') || (c >= u'A' && c <= u'F');
    });
}

bool isLogExtension(const QString& ext)
{
    return ext == u"LOG" || ext == u"TMP";
}

// The name of a recording's file: its 8-character stem, a dot, a 3-character extension.
bool matchesStem(const QString& name, const QString& stem, QString& ext)
{
    if (name.size() != 12 || name.at(8) != u'.' || name.left(8).compare(stem, Qt::CaseInsensitive) != 0)
        return false;
    ext = name.mid(9).toUpper();
    return true;
}

// True when every byte of the file can be read: tells a disk that fails from a file
// that is no device file.
bool isReadable(const QString& path)
{
    TVLRawFile f;
    if (!f.Open(path, TVLRawFile::ReadOnly))
        return false;
    const qint64 size = f.Size();
    if (size < 0)
        return false;
    QByteArray buf(64 * 1024, '\0');
    for (qint64 at = 0; at < size; at += buf.size())
        if (f.ReadAt(at, buf.data(), buf.size()) < 0)
            return false;
    return true;
}

// The copy that is validated and merged from: a scratch file, which the merge reads and
// which goes again at once, so it is not flushed to disk (the merge's result is).
bool copyScratch(const QString& source, const QString& scratch)
{
    TVLRawFile in, out;
    if (!in.Open(source, TVLRawFile::ReadOnly) || !out.Open(scratch, TVLRawFile::CreateNew))
        return false;
    QByteArray buf(256 * 1024, '\0');
    for (qint64 at = 0;;) {
        const qint64 n = in.ReadAt(at, buf.data(), buf.size());
        if (n < 0)
            return false;
        if (n == 0)
            return out.Close();
        if (!out.WriteAt(at, buf.constData(), n))
            return false;
        at += n;
    }
}

bool cutToWholeRecords(const QString& path, qint64 size)
{
    TVLRawFile f;
    return f.Open(path, TVLRawFile::ReadWrite) && f.Truncate(size) && f.Close();
}

// True when both names lead to one existing file: a source folder inside the project
// must never lose the project's own files to erasing.
bool isSameFile(const QString& a, const QString& b)
{
    const QString ca = QFileInfo(VL_ResolvePath(a)).canonicalFilePath();
    return !ca.isEmpty() && ca == QFileInfo(VL_ResolvePath(b)).canonicalFilePath();
}

// The whole file; false when it cannot be read (a missing file reads as empty).
bool readAll(const QString& path, QByteArray& bytes)
{
    bytes.clear();
    if (!VL_Exists(path))
        return true;
    TVLRawFile f;
    qint64 size;
    if (!f.Open(path, TVLRawFile::ReadOnly) || (size = f.Size()) < 0)
        return false;
    bytes = QByteArray(qsizetype(size), '\0');
    return f.ReadAt(0, bytes.data(), size) == size;
}

bool sameBytes(const QString& a, const QString& b)
{
    if (!VL_IsFile(a) || !VL_IsFile(b) || VL_FileSize(a) != VL_FileSize(b))
        return false;
    QByteArray x, y;
    return readAll(a, x) && readAll(b, y) && x == y;
}

// The names a recording's files could have: two of them that differ only in case would
// be merged into one recording.
bool isRecordingFileName(const QString& name)
{
    return name.size() == 12 && name.at(8) == u'.';
}

// Removes a file; a file that is not there is no failure.
bool removeIfThere(const QString& path)
{
    const int e = VL_RemoveFile(VL_ResolvePath(path));
    return e == 0 || e == ENOENT;
}

}  // namespace

TVLInsNewFiles::TVLInsNewFiles()
    : TVLAction(QStringLiteral("InsNewFiles")), fTarget(&fOwnTarget), fTargetWDL(&fOwnTargetWDL)
{
}

TVLInsNewFiles::~TVLInsNewFiles() = default;

int TVLInsNewFiles::PercentOfAll() const
{
    if (fDevices.isEmpty())
        return 0;
    return VL_RoundToInt<int>(100.0 * fDevIndex / fDevices.size());
}

QString TVLInsNewFiles::WorkPath() const
{
    return fPathDstDTA + WORK_NAME;
}

void TVLInsNewFiles::RemoveWorkFiles()
{
    if (fPathDstDTA.isEmpty())
        return;
    removeIfThere(RejectFilePath(WorkPath()));
    removeIfThere(WorkPath());
    removeIfThere(fPathDstDTA + WORK_LOG_NAME);
}

void TVLInsNewFiles::Fail(const QString& AMsg, const QString& APath)
{
    RemoveWorkFiles();
    fMsg = AMsg.contains(u"%1") ? AMsg.arg(APath) : AMsg;
    TraceIt(VL_TRACE_ERROR, QStringLiteral("%1: import ended at step %2: %3").arg(Name).arg(Action).arg(fMsg));
    TerminateError(0);
}

void TVLInsNewFiles::Skip(const QString& AName, const QString& AReason)
{
    fSkipped.append(AName);
    TraceIt(VL_TRACE_DETAIL, QStringLiteral("%1: device file passed over: %2").arg(Name, fRootSrc + AName));
    DoActionMessage(QStringLiteral("%1 übersprungen: %2").arg(AName, AReason));
}

void TVLInsNewFiles::LeaveBehind(const QString& AName, const QString& AReason)
{
    fLeftBehind.append(AName + QStringLiteral(": ") + AReason);
    TraceIt(VL_TRACE_DETAIL, QStringLiteral("%1: file not taken over whole: %2").arg(Name, fRootSrc + AName));
    DoActionMessage(QStringLiteral("%1 nicht übernommen: %2").arg(AName, AReason));
}

void TVLInsNewFiles::NextDevice()
{
    ++fDevIndex;
    SetTimerTo(STEP_MS, fDevIndex < fDevices.size() ? STEP_DEVICE : STEP_END);
}

bool TVLInsNewFiles::StartRun()
{
    fPathActive.clear();
    fPathSrcDEV.clear();
    fPathDstDEV.clear();
    fPathDstDTA.clear();
    fMsg.clear();
    fNumOfDEV = 0;
    fSkipped.clear();
    fLeftBehind.clear();
    fDevices.clear();
    fDevIndex = 0;
    if (fRootSrc.isEmpty()) {
        Fail(MSG_NO_SRC, QString());
        return false;
    }
    if (fRootDst.isEmpty()) {
        Fail(MSG_NO_DST, QString());
        return false;
    }
    AddSlashToPath(fRootSrc);
    AddSlashToPath(fRootDst);
    QList<TVLFolderEntry> entries;
    if (!VL_ListFolder(VL_ResolvePath(fRootSrc), entries)) {
        Fail(MSG_LIST, fRootSrc);
        return false;
    }
    // Two names for one recording: which of them is meant cannot be told, so neither is
    // taken, like an archive that holds both.
    QStringList names;
    for (const TVLFolderEntry& e : entries)
        if (isRecordingFileName(e.Name))
            names.append(e.Name);
    names.sort();
    QHash<QString, QString> folded;
    for (const QString& name : std::as_const(names)) {
        const QString key = name.toUpper();
        if (const auto twin = folded.constFind(key); twin != folded.constEnd()) {
            fDevices.clear();
            Fail(MSG_CASE_TWINS.arg(*twin, name), QString());
            return false;
        }
        folded.insert(key, name);
    }
    for (const TVLFolderEntry& e : entries)
        if (e.Kind == TVLEntryKind::File && hasDEVExtension(e.Name))
            fDevices.append(e.Name);
    SetTimerTo(STEP_MS, fDevices.isEmpty() ? STEP_END : STEP_DEVICE);
    return true;
}

TVLInsNewFiles::TOutcome TVLInsNewFiles::TakeDevice()
{
    const QString name = fDevices.at(fDevIndex);
    fPathSrcDEV = VL_ResolvePath(fRootSrc) + name;
    fPathDstDEV.clear();
    fPathDstDTA.clear();
    fSources.clear();
    fSrcIndex = 0;
    fBefore = TBefore();
    fBefore.LeftBehind = fLeftBehind.size();
    // The name builds the folders the recording is filed in: only the family's own
    // pattern may do so.
    if (!IsDeviceFileName(name)) {
        Skip(name, SKIP_NAME);
        return TOutcome::Skipped;
    }
    fNameDEV = name.toUpper();
    fIsWDL = fNameDEV.at(1) == u'M';
    bool read;
    if (fIsWDL) {
        const bool borrow = !fTargetWDL->FileDEV();
        if (borrow)
            fTargetWDL->SetFileDEV(&fOwnFileWDL);
        read = fTargetWDL->ReadFromFile(fPathSrcDEV);
        if (borrow)
            fTargetWDL->SetFileDEV(nullptr);
        fRecSize = fTargetWDL->READ.iRecSizeWithT;
    } else {
        read = fTarget->ReadFromFile(fPathSrcDEV);
        fRecSize = fTarget->READ.iRecSizeWithT;
    }
    if (!read) {
        // A failing disk ends the import; only a file that is no device file is passed over.
        if (!isReadable(fPathSrcDEV)) {
            Fail(MSG_READ, fPathSrcDEV);
            return TOutcome::Ended;
        }
        Skip(name, SKIP_DEVICE);
        return TOutcome::Skipped;
    }
    // A record size its channels cannot give would cut the records apart at the wrong
    // places in every file they are merged into.
    if (fRecSize <= 4 || !(fIsWDL ? fTargetWDL->RecSizeFits() : fTarget->RecSizeFits())) {
        Skip(name, SKIP_RECSIZE);
        return TOutcome::Skipped;
    }
    if (!CreateRecordingFolders(fRootDst, fNameDEV)) {
        Fail(MSG_MKDIR, fRootDst + ExpandFilePathDTA(fNameDEV));
        return TOutcome::Ended;
    }
    fPathDstDEV = VL_ResolvePath(fRootDst + ExpandFilePathDEV(fNameDEV)) + u'/';
    fPathDstDTA = VL_ResolvePath(fRootDst + ExpandFilePathDTA(fNameDEV)) + u'/';
    fPathActive = name;
    const uint32_t run = RunSerial();
    DoActionAgain(STEP_DEVICE, 0);
    if (!Enabled() || RunSerial() != run)
        return TOutcome::Ended;
    fDEVInPlace = isSameFile(fPathSrcDEV, fPathDstDEV + fNameDEV);
    fBefore.DevSame = fDEVInPlace || sameBytes(fPathSrcDEV, fPathDstDEV + fNameDEV);
    if (!fDEVInPlace && !CopyFileAsBin(fPathSrcDEV, fPathDstDEV + fNameDEV)) {
        Fail(MSG_COPY, fPathSrcDEV);
        return TOutcome::Ended;
    }
    ++fNumOfDEV;
    return TOutcome::Taken;
}

bool TVLInsNewFiles::FindRecordingFiles()
{
    QList<TVLFolderEntry> entries;
    if (!VL_ListFolder(VL_ResolvePath(fRootSrc), entries)) {
        Fail(MSG_LIST, fRootSrc);
        return false;
    }
    const QString dataStem = u'D' + fNameDEV.mid(1, 7);
    const QString logStem = u'L' + fNameDEV.mid(1, 7);
    const QString dataDest = fPathDstDTA + (fIsWDL ? ConvertFileNameDEVToWDL(fNameDEV) : ConvertFileNameDEVToQDL(fNameDEV));
    const QString logDest = fPathDstDTA + ConvertFileNameDEVToLOG(fNameDEV);
    QList<TSource> logs;
    for (const TVLFolderEntry& e : entries) {
        QString ext;
        const QString path = VL_ResolvePath(fRootSrc) + e.Name;
        const bool data = matchesStem(e.Name, dataStem, ext) && isDataExtension(ext, fIsWDL);
        const bool log = !data && matchesStem(e.Name, logStem, ext) && isLogExtension(ext);
        if (!data && !log)
            continue;
        // A link, a folder or a device is no recording's file, and the operator hears so.
        if (e.Kind != TVLEntryKind::File)
            LeaveBehind(e.Name, LEFT_NOT_FILE);
        else if (data)
            fSources.append({path, dataDest, fRecSize});
        else
            logs.append({path, logDest, VLX_LOG_SIZE, true});
    }
    fSources += logs;
    fBefore.DataSize = VL_FileSize(dataDest);
    fBefore.DataRejects = VL_FileSize(RejectFilePath(dataDest));
    fBefore.LogThere = VL_IsFile(logDest);
    if (!readAll(logDest, fBefore.Log)) {
        Fail(MSG_READ, logDest);
        return false;
    }
    return true;
}

bool TVLInsNewFiles::FileIn(TSource& ASource)
{
    fPathActive = VL_NameOf(ASource.Path);
    if (isSameFile(ASource.Path, ASource.Dest))
        return true;  // the project's own file: nothing to merge, never to erase
    const qint64 size = VL_FileSize(ASource.Path);
    if (size < 0) {
        Fail(MSG_READ, ASource.Path);
        return false;
    }
    if (size == 0) {
        ASource.Taken = true;
        return true;
    }
    const QString work = WorkPath();
    if (!copyScratch(ASource.Path, work)) {
        Fail(MSG_COPY, ASource.Path);
        return false;
    }
    // A partial record at the end is not merged (a missing destination would get it as
    // part of a plain copy): the source keeps it.
    bool complete = size % ASource.RecSize == 0;
    if (!complete && !cutToWholeRecords(work, size / ASource.RecSize * ASource.RecSize)) {
        Fail(MSG_COPY, ASource.Path);
        return false;
    }
    const QString name = VL_NameOf(ASource.Path);
    if (!complete)
        LeaveBehind(name, LEFT_PARTIAL);
    bool merge = true;
    if (fValidate) {
        const quint32 now = TIME_GetLimnTime(Now());
        const TVLValidateResult r = ASource.IsLog ? ValidateEventLog(work, now, FileTrace)
                                                  : ValidateRecordFile(work, ASource.RecSize, now, FileTrace);
        if (!r.Ok) {
            Fail(MSG_VALIDATE, ASource.Path);
            return false;
        }
        // The records validation drops are in the source still, which is therefore kept;
        // the copy's side file is not needed.
        if (r.Rejected > 0)
            complete = false;
        if (r.LeftAlone) {
            merge = false;
            LeaveBehind(name, LEFT_NONE_VALID);
        } else if (r.Rejected > 0) {
            LeaveBehind(name, LEFT_REJECTED.arg(r.Rejected));
        }
        if (!removeIfThere(RejectFilePath(work))) {
            Fail(MSG_ERASE, RejectFilePath(work));
            return false;
        }
    }
    if (merge && GetFileSize(work) >= ASource.RecSize) {
        const bool merged = ASource.IsLog ? InsertLogByTime(ASource.Dest, work, FileTrace)
                                          : InsertByTime(ASource.Dest, work, ASource.RecSize, FileTrace);
        if (!merged) {
            Fail(MSG_MERGE, ASource.Path);
            return false;
        }
    } else {
        complete = false;
    }
    if (!removeIfThere(work)) {
        Fail(MSG_ERASE, work);
        return false;
    }
    ASource.Taken = complete;
    return true;
}

bool TVLInsNewFiles::LogIntoData()
{
    // A multi-channel recording keeps its event log beside its data file.
    if (!fLOGToDTA || fIsWDL)
        return true;
    const QString data = fPathDstDTA + ConvertFileNameDEVToQDL(fNameDEV);
    const QString log = fPathDstDTA + ConvertFileNameDEVToLOG(fNameDEV);
    fPathActive = VL_NameOf(data);
    // Without a whole record on either side there is nothing to put together.
    if (GetFileSize(data) < fRecSize || GetFileSize(log) < VLX_LOG_SIZE)
        return true;
    // Only the events this import brought become markers: those the recording held
    // already had their turn, and a copy imported again must change nothing.
    QByteArray items;
    if (!readAll(log, items)) {
        Fail(MSG_READ, log);
        return false;
    }
    QHash<QByteArray, int> held;
    for (qsizetype at = 0; at + VLX_LOG_SIZE <= fBefore.Log.size(); at += VLX_LOG_SIZE)
        ++held[fBefore.Log.mid(at, VLX_LOG_SIZE)];
    QByteArray fresh;
    for (qsizetype at = 0; at + VLX_LOG_SIZE <= items.size(); at += VLX_LOG_SIZE) {
        const QByteArray item = items.mid(at, VLX_LOG_SIZE);
        if (int& n = held[item]; n > 0)
            --n;
        else
            fresh += item;
    }
    if (fresh.isEmpty())
        return true;
    const QString work = fPathDstDTA + WORK_LOG_NAME;
    TVLRawFile out;
    if (!out.Open(work, TVLRawFile::CreateNew) || !out.WriteAt(0, fresh.constData(), fresh.size()) || !out.Close()) {
        Fail(MSG_LOG_TO_DTA, data);
        return false;
    }
    if (!InsertLOGByTimeV6(data, work, fRecSize, FileTrace)) {
        Fail(MSG_LOG_TO_DTA, data);
        return false;
    }
    if (!removeIfThere(work)) {
        Fail(MSG_ERASE, work);
        return false;
    }
    return true;
}

bool TVLInsNewFiles::Unchanged() const
{
    if (!fBefore.DevSame || fBefore.DataSize < 0)
        return false;
    const QString data = fPathDstDTA + (fIsWDL ? ConvertFileNameDEVToWDL(fNameDEV) : ConvertFileNameDEVToQDL(fNameDEV));
    const QString log = fPathDstDTA + ConvertFileNameDEVToLOG(fNameDEV);
    QByteArray items;
    return VL_FileSize(data) == fBefore.DataSize && VL_FileSize(RejectFilePath(data)) == fBefore.DataRejects &&
           VL_IsFile(log) == fBefore.LogThere && readAll(log, items) && items == fBefore.Log;
}

bool TVLInsNewFiles::EraseSources()
{
    if (!fErase)
        return true;
    bool all = true;
    for (const TSource& s : fSources) {
        if (!s.Taken) {
            all = false;
            continue;
        }
        if (!removeIfThere(s.Path)) {
            Fail(MSG_ERASE, s.Path);
            return false;
        }
    }
    // A source file kept for records it still holds keeps its device file beside it.
    if (fLeftBehind.size() > fBefore.LeftBehind)
        all = false;
    if (all && !fDEVInPlace && !removeIfThere(fPathSrcDEV)) {
        Fail(MSG_ERASE, fPathSrcDEV);
        return false;
    }
    return true;
}

int TVLInsNewFiles::ExeHandler(int AWhat)
{
    TVLAction::ExeHandler(AWhat);
    if (!Enabled())
        return Action;
    try {
        switch (Action) {
        case STEP_START: StartRun(); break;
        case STEP_DEVICE: {
            const uint32_t run = RunSerial();
            const TOutcome outcome = TakeDevice();
            // The handlers of the events fired on the way may have stopped or restarted it.
            if (!Enabled() || RunSerial() != run)
                break;
            if (outcome == TOutcome::Taken)
                SetTimerTo(STEP_MS, STEP_FIND);
            else if (outcome == TOutcome::Skipped)
                NextDevice();
            break;
        }
        case STEP_FIND:
            if (FindRecordingFiles())
                SetTimerTo(STEP_MS, fSources.isEmpty() ? STEP_LOG_TO_DTA : STEP_FILE);
            break;
        case STEP_FILE:
            if (FileIn(fSources[fSrcIndex]))
                SetTimerTo(STEP_MS, ++fSrcIndex < fSources.size() ? STEP_FILE : STEP_LOG_TO_DTA);
            break;
        case STEP_LOG_TO_DTA:
            if (LogIntoData()) {
                if (Unchanged())
                    DoActionMessage(MSG_UNCHANGED.arg(fNameDEV));
                SetTimerTo(STEP_MS, STEP_ERASE);
            }
            break;
        case STEP_ERASE:
            if (EraseSources())
                SetTimerTo(STEP_MS, STEP_NEXT);
            break;
        case STEP_NEXT: NextDevice(); break;
        case STEP_END:
            fPathActive.clear();
            TerminateOK(0);
            break;
        default: break;
        }
    } catch (const std::exception& e) {
        // Whatever went wrong, the caller hears of the end of the run.
        if (Enabled())
            Fail(MSG_UNEXPECTED, QString::fromLocal8Bit(e.what()));
    }
    return Action;
}
