/*
 * Gives device, data and event-log files a common base for reading, writing, creating and erasing,
 * with failures reported to the trace and, if enabled, in a message box. Ordinary reads and writes
 * open the file at the path for a single call, so no handle stays open between calls. While a new
 * file is being made, BeginNewFile holds a work file that takes the writes and answers buffer
 * reads until CommitNewFile puts it in place or CancelNewFile drops it. Init of the derived
 * classes must come first, because offsets and item searches rest on the layout it stores.
 */
#include "VLFiles.h"

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "VLBytes.h"
#include "VLFileIO.h"
#include "VLFileTools.h"
#include "VLFormat.h"
#include "VLMessageBox.h"
#include "VLRecordStream.h"
#include "VLString.h"
#include "VLSystem.h"
#include "VLTrace.h"

namespace {

const QString IO_ERROR_TITLE = QStringLiteral("Datei-E/A-Fehler");

}  // namespace

// ---- TVLCustomFile ----

TVLCustomFile::TVLCustomFile(QObject* owner) : QObject(owner) {}

TVLCustomFile::~TVLCustomFile() = default;

void TVLCustomFile::SetPath(const QString& path)
{
    // A work file belongs to the old path, so a change drops it; setting the same path again lets
    // it go on.
    if (path != fPath)
        CancelNewFile();
    fPath = path;
}

QString TVLCustomFile::ResolvedPath() const
{
    return VL_ResolvePath(fPath);
}

void TVLCustomFile::IOErrorMessage(int error)
{
    const QString text = STR_IOError(error);
    if (fTrace)
        fTrace->TraceIt(1, svERROR, text + QStringLiteral(" [%1]: ").arg(error) + fPath);
    if (fShowErrMessage)
        VLMessageDlg(IO_ERROR_TITLE, text + QStringLiteral(" [%1]").arg(error) + u'\n' + fPath, mtError, {mbOK}, 0);
}

void TVLCustomFile::SetInvalid()
{
    fIsInitDone = false;
    SetPath(QString());
    fNameAndExt.clear();
}

qint64 TVLCustomFile::ReadSize()
{
    // The path may still be empty or hold the previous file, so the size counted during creation
    // is the right one here.
    if (fNewState == TNewState::Pending)
        return fNewSize;
    TVLRawFile f;
    qint64 size;
    if (!f.Open(ResolvedPath(), TVLRawFile::ReadOnly) || (size = f.Size()) < 0) {
        IOErrorMessage(f.Error());
        return -1;
    }
    return size;
}

// Refreshes fSize even when the file then proves shorter than minFileSize, which is refused
// without a message.
bool TVLCustomFile::ReadHeader(uchar* header, int size, qint64 minFileSize)
{
    const qint64 fileSize = ReadSize();
    if (fileSize < 0)
        return false;
    fSize = fileSize;
    return fileSize >= minFileSize && ReadExactly(0, size, header);
}

// Reads the three digits behind the three-letter tag: "QDL500" gives 5 * 100 + 0 * 10 + 0 = 500.
int TVLCustomFile::HeaderVersion(const uchar* header)
{
    const uchar* digits = header + 3;
    return (digits[0] - 48) * 100 + (digits[1] - 48) * 10 + (digits[2] - 48);
}

bool TVLCustomFile::Erase()
{
    const QString path = ResolvedPath();
    // A missing file counts as erased; a folder at this path is left alone and also gives true.
    if (!VL_Exists(path) || VL_IsFolder(path))
        return true;
    if (const int e = VL_RemoveFile(path)) {
        IOErrorMessage(e);
        return false;
    }
    return true;
}

// The common end of the buffer writes: into the work file while one is pending, otherwise into the
// file at the path, which is created when missing.
bool TVLCustomFile::writeAt(qint64 index, int size, const void* buffer)
{
    if (size < 0 || index < 0) {
        IOErrorMessage(EINVAL);
        return false;
    }
    switch (fNewState) {
    case TNewState::Failed: return false;  // reported when it failed
    case TNewState::Pending: {
        const qint64 at = index == VLX_APPEND ? fNewSize : index;
        if (!fNewFile->File().WriteAt(at, buffer, size)) {
            IOErrorMessage(fNewFile->File().Error());
            // Failed makes later writes return false quietly instead of reaching the file at the
            // path; it lasts until the new file is begun again, cancelled or committed.
            fNewState = TNewState::Failed;
            fNewFile.reset();
            return false;
        }
        // Only a write past the end grows the size: at 160 bytes, 4 bytes written at 10 leave 160,
        // while 64 appended give 224.
        fNewSize = std::max(fNewSize, at + size);
        return true;
    }
    case TNewState::None: break;
    }
    TVLRawFile f;
    qint64 at = index;
    if (!f.Open(ResolvedPath(), TVLRawFile::OpenAlways) || (index == VLX_APPEND && (at = f.Size()) < 0)) {
        IOErrorMessage(f.Error());
        return false;
    }
    if (!f.WriteAt(at, buffer, size)) {
        // Kept before Truncate, which may set an error of its own.
        const int error = f.Error();
        // Part of an appended record would shift every record appended after it.
        if (index == VLX_APPEND)
            f.Truncate(at);
        IOErrorMessage(error);
        return false;
    }
    // A write error can surface as late as closing, so success is reported only after that.
    if (!f.Close()) {
        IOErrorMessage(f.Error());
        return false;
    }
    return true;
}

bool TVLCustomFile::AddBuffer(const void* data, int size)
{
    return writeAt(VLX_APPEND, size, data);
}

bool TVLCustomFile::WriteBuffer_V6(qint64 index, int size, const void* buffer)
{
    return writeAt(index, size, buffer);
}

bool TVLCustomFile::AddBufferByPointer(int size, const void* buffer)
{
    return writeAt(VLX_APPEND, size, buffer);
}

// Returns 0 for a full read, -1 for a short one and -2 for an error, which is already reported.
// With 20 bytes left and 64 wanted, bytesRead is 20, the other 44 bytes are zero and the result is
// -1.
int TVLCustomFile::GetBuffer(qint64 offset, int size, void* buffer, int& bytesRead)
{
    bytesRead = 0;
    if (size < 0 || offset < 0) {
        IOErrorMessage(EINVAL);
        return -2;
    }
    std::memset(buffer, 0, size_t(size));
    TVLRawFile local;
    TVLRawFile* f = &local;
    if (fNewState == TNewState::Pending)
        f = &fNewFile->File();
    else if (!local.Open(ResolvedPath(), TVLRawFile::ReadOnly)) {
        IOErrorMessage(local.Error());
        return -2;
    }
    const qint64 got = f->ReadAt(offset, buffer, size);
    if (got < 0) {
        IOErrorMessage(f->Error());
        return -2;
    }
    bytesRead = int(got);
    return got == size ? 0 : -1;
}

int TVLCustomFile::ReadBuffer(qint64 offset, int size, TVLBytes& buffer, int& bytesRead)
{
    buffer.Clear();
    // The request is cut to what the buffer holds. Asking 100 bytes of an 80-byte buffer reads 80
    // at most and still gives -1, so the caller learns that data is lacking.
    const int n = std::clamp(size, 0, int(buffer.GetBufferData().size()));
    const int r = GetBuffer(offset, n, buffer.GetBufferData().data(), bytesRead);
    return r == 0 && n < size ? -1 : r;
}

bool TVLCustomFile::ReadExactly(qint64 offset, int size, void* buffer, bool reportShort)
{
    int got = 0;
    const int r = GetBuffer(offset, size, buffer, got);
    // GetBuffer has reported real errors (-2) itself; only a short read is still without a message
    // here.
    if (r == -1 && reportShort)
        IOErrorMessage(VL_IOERR_READ);
    return r == 0;
}

bool TVLCustomFile::SyncToDisk()
{
    const QString path = ResolvedPath();
    TVLRawFile f;
    // The file is flushed before its folder, since the folder entry has to be on disk too for the
    // file to be found after a power loss.
    if (!f.Open(path, TVLRawFile::ReadOnly) || !f.Sync() || !VL_SyncFolder(VL_FolderOf(path))) {
        // When only the folder flush failed, the file object holds no error, and EIO stands in.
        IOErrorMessage(f.Error() ? f.Error() : EIO);
        return false;
    }
    return true;
}

// Starts a work file with its header, replacing one already under way. A failure always shows the
// message box, whatever fShowErrMessage says, and leaves the state Failed so that the caller's
// next writes do not touch an existing file.
bool TVLCustomFile::BeginNewFile(const void* header, int size, const QString& errorText)
{
    CancelNewFile();
    auto work = std::make_unique<TVLWorkFile>();
    if (!work->Create(ResolvedPath()) || !work->File().WriteAt(0, header, size)) {
        const int e = work->Error() ? work->Error() : work->File().Error();
        fNewState = TNewState::Failed;
        if (fTrace)
            fTrace->TraceIt(1, svERROR, STR_IOError(e) + QStringLiteral(" [%1]: ").arg(e) + fPath);
        VLMessageDlg(errorText + QString::number(e), mtError, {mbOK}, 0);
        return false;
    }
    fNewFile = std::move(work);
    fNewSize = size;
    fNewState = TNewState::Pending;
    return true;
}

bool TVLCustomFile::CommitNewFile()
{
    const TNewState state = fNewState;
    // Creation ends here whatever the outcome: later calls work on the file at the path again, and
    // a second commit returns false.
    fNewState = TNewState::None;
    if (state != TNewState::Pending)
        return false;
    std::unique_ptr<TVLWorkFile> work = std::move(fNewFile);
    if (!work->Commit()) {
        IOErrorMessage(work->Error());
        // Renamed but not yet flushed: the new file is in place all the same.
        return false;
    }
    fSize = fNewSize;
    return true;
}

// Unlike CancelNewFile, this blocks the writes that follow: in state None they would go into the
// file already at the path.
void TVLCustomFile::RefuseNewFile()
{
    CancelNewFile();
    fNewState = TNewState::Failed;
}

void TVLCustomFile::CancelNewFile()
{
    fNewFile.reset();  // removes the work file
    fNewState = TNewState::None;
}

// ---- TVLFileDEV ----

TVLFileDEV::TVLFileDEV(QObject* owner) : TVLCustomFile(owner) {}

// Checks tag, version and channel table without changing the layout fields that Init sets; only
// fSize is refreshed.
bool TVLFileDEV::IsValid()
{
    uchar h[VLX_DEV_HEADER_SIZE];
    if (!ReadHeader(h, sizeof h, VLX_DEV_MIN_SIZE))
        return false;
    if (std::memcmp(h, "QDL", 3) != 0 || HeaderVersion(h) < LIMNFILE_VERSION)
        return false;
    const qint64 size = fSize;
    // A header that claims more channels than the slots of a probe logger, or channel
    // blocks beyond the end of the file, is corrupt.
    const int numOfSen = h[6];
    const int sensorOffset = FRMT_BytesToUInt16(h + 12);
    if (numOfSen > VLX_MAX_SEN_QDL)
        return false;
    // Each channel block takes 64 bytes: 3 channels from offset 400 need a file of at least 400 +
    // 192 = 592 bytes.
    if (numOfSen > 0 && (sensorOffset < VLX_DEV_HEADER_SIZE || sensorOffset + 64 * qint64(numOfSen) > size))
        return false;
    return true;
}

bool TVLFileDEV::Init()
{
    fIsInitDone = false;
    uchar h[VLX_DEV_HEADER_SIZE];
    if (!ReadHeader(h, sizeof h))
        return false;
    fVersion = HeaderVersion(h);
    fNumOfSen = h[6];
    fOptions = h[8];
    fRecSizeWithT = FRMT_BytesToUInt16(h + 10);
    // The stored size includes the 4-byte time; a header value below 4 gives 0 rather than a
    // negative size.
    fRecSize = std::max(0, fRecSizeWithT - 4);
    fSensorOffset = FRMT_BytesToUInt16(h + 12);
    if (fNumOfSen > VLX_MAX_SEN_QDL) {
        if (fTrace)
            fTrace->TraceIt(1, svERROR,
                            QStringLiteral("Device file announces %1 channels: %2").arg(fNumOfSen).arg(fPath));
        return false;
    }
    fIsInitDone = true;
    return true;
}

// Writes only the header into a work file; the caller adds the remaining blocks and then calls
// CommitNewFile.
bool TVLFileDEV::MakeNewFile(int numOfSen, int recSize, bool withDbs, bool withUsr)
{
    fNumOfSen = numOfSen;
    fRecSize = recSize;
    fRecSizeWithT = recSize + 4;
    fOptions = 0;
    if (withDbs)
        fOptions |= 1;
    if (withUsr)
        fOptions |= 2;
    fInfoOffset1 = fInfoOffset2 = fSensorOffset = VLX_DEV_MIN_SIZE;
    // With withDbs alone the channel blocks begin at 400; with both flags fInfoOffset2 is 400 and
    // they begin at 656.
    if (withDbs) {
        fSensorOffset = 400;
        if (withUsr) {
            fInfoOffset2 = 400;
            fSensorOffset = 656;
        }
    }
    if (numOfSen < 0 || numOfSen > VLX_MAX_SEN_QDL) {
        // Refusing makes the caller's following writes fail, so they cannot damage a device file
        // already at the path.
        RefuseNewFile();
        if (fTrace)
            fTrace->TraceIt(1, svERROR, QStringLiteral("No device file of %1 channels: %2").arg(numOfSen).arg(fPath));
        return false;
    }
    uchar h[VLX_DEV_HEADER_SIZE] = {'Q', 'D', 'L', '5', '0', '0'};
    FRMT_UInt16ToBytes(uint16_t(numOfSen), h + 6);
    h[8] = uchar(fOptions);
    FRMT_UInt16ToBytes(uint16_t(fRecSizeWithT), h + 10);
    FRMT_UInt16ToBytes(uint16_t(fSensorOffset), h + 12);
    return BeginNewFile(h, sizeof h, QStringLiteral("Datei-E/A-Fehler"));
}

// Channels count from 0: with fSensorOffset 400, channel 3 starts at 592. The offset must have
// been set by Init or MakeNewFile.
int TVLFileDEV::GetSensorBuffer(int channel, void* buffer)
{
    int got = 0;
    return GetBuffer(fSensorOffset + 64 * qint64(channel), 64, buffer, got);
}

int TVLFileDEV::GetSensorBuffer(int channel, TVLBytes& buffer)
{
    int got = 0;
    return ReadBuffer(fSensorOffset + 64 * qint64(channel), 64, buffer, got);
}

// ---- TVLFileDTA ----

TVLFileDTA::TVLFileDTA(QObject* owner) : TVLCustomFile(owner) {}

bool TVLFileDTA::Init(int recSizeWithT)
{
    fIsInitDone = false;
    fFirst = 0;
    fLast = 0xFFFFFFFFu;
    fNumOfRec = 0;
    fRecSizeWithT = recSizeWithT;
    // A record is a 4-byte time and at least one byte of data. A missing file gives false without
    // a message.
    if (recSizeWithT < 5 || !VL_IsFile(ResolvedPath()))
        return false;
    const qint64 size = ReadSize();
    if (size < 0)
        return false;
    fSize = size;
    // Division drops a partial record: 1000 bytes at 36 per record are 27 records, with 28 bytes
    // left over. The last time is then read at 26 * 36 = 936.
    fNumOfRec = size / recSizeWithT;
    if (fNumOfRec == 0)
        return false;
    uchar t[4];
    if (!ReadExactly(0, 4, t))
        return false;
    fFirst = FRMT_BytesToUInt32(t) & VLX_TIME_MASK;
    fLast = fFirst;
    // The last whole record: a partial record at the end holds no valid time.
    if (fNumOfRec >= 2) {
        if (!ReadExactly((fNumOfRec - 1) * recSizeWithT, 4, t))
            return false;
        fLast = FRMT_BytesToUInt32(t) & VLX_TIME_MASK;
    }
    fIsInitDone = true;
    return true;
}

// Scans from the start for the first record not earlier than the given time. With 12-byte records
// at 100, 160 and 220, time 150 gives offset 12 and time 300 gives 36, the end of the whole
// records; -1 means an error.
qint64 TVLFileDTA::SeekTimeOffset(quint32 time)
{
    if (fRecSizeWithT < 4) {
        IOErrorMessage(EINVAL);
        return -1;
    }
    TVLRecordReader in;
    if (!in.Open(ResolvedPath(), fRecSizeWithT)) {
        IOErrorMessage(in.Error());
        return -1;
    }
    qint64 index = 0;
    while (const uchar* rec = in.Next()) {
        if (qint64(qint32(VLRecordTime(rec))) >= qint64(time))
            return index * fRecSizeWithT;
        ++index;
    }
    if (in.Failed()) {
        IOErrorMessage(in.Error());
        return -1;
    }
    return index * fRecSizeWithT;
}

// Returns the bytes read, so 0 stands for an error as well as for an offset at the end.
int TVLFileDTA::GetValueBuffer(qint64 offset, int count, void* buffer)
{
    int got = 0;
    GetBuffer(offset, count, buffer, got);
    return got;
}

bool TVLFileDTA::AddFile(const QString& path, int recSize)
{
    // Overwriting this file from the other's first time on would lose the records behind
    // that point; merging by time keeps them.
    const bool ok = InsertByTime(ResolvedPath(), path, recSize, fTrace);
    // Run even after a failed merge, so that count and times describe the file as it now is; the
    // result remains that of the merge.
    Init(recSize);
    return ok;
}

// ---- TVLFileLOG ----

TVLFileLOG::TVLFileLOG(QObject* owner) : TVLFileDTA(owner) {}

bool TVLFileLOG::Init(int recSizeWithT)
{
    // Remembers the item layout, so that SeekItem and SeekItemEx each refuse a file of the other
    // kind.
    bIsEx = recSizeWithT == VLX_LOG_SIZE_EX;
    return TVLFileDTA::Init(recSizeWithT);
}

bool TVLFileLOG::GetItem(qint64 index, TVLFileLOGItem& item)
{
    return ReadExactly(index * VLX_LOG_SIZE, VLX_LOG_SIZE, &item);
}

bool TVLFileLOG::GetItemEx(qint64 index, TVLFileLOGItemEx& item)
{
    return ReadExactly(index * VLX_LOG_SIZE_EX, VLX_LOG_SIZE_EX, &item);
}

// Finds the first item with exactly this time. Item must match the stored record byte for byte, as
// it is copied whole.
template <class Item>
bool TVLFileLOG::seek(quint32 time, Item& item)
{
    TVLRecordReader in;
    if (!in.Open(ResolvedPath(), int(sizeof(Item)))) {
        IOErrorMessage(in.Error());
        return false;
    }
    while (const uchar* rec = in.Next()) {
        if (VLRecordTime(rec) == time) {
            std::memcpy(&item, rec, sizeof(Item));
            return true;
        }
    }
    if (in.Failed())
        IOErrorMessage(in.Error());
    return false;
}

bool TVLFileLOG::SeekItem(quint32 time, TVLFileLOGItem& item)
{
    // Set before any check, so a caller that gets false still holds a defined item: the time asked
    // for, marked as no event.
    item.Time = time;
    item.What = VLX_LOG_WHAT_NONE;
    if (bIsEx || !fIsInitDone)
        return false;
    return seek(time, item);
}

bool TVLFileLOG::SeekItemEx(quint32 time, TVLFileLOGItemEx& item)
{
    item.ui32Time = time;
    item.ui8What = VLX_LOG_WHAT_NONE;
    if (!bIsEx || !fIsInitDone)
        return false;
    return seek(time, item);
}

// Adds one item directly to the file at the path, past any pending work file; the count and times
// from Init are not updated.
bool TVLFileLOG::appendItem(const void* item, int size)
{
    TVLRawFile f;
    qint64 end;
    // After the last whole item: a partial item left by an interrupted write is overwritten.
    if (!f.Open(ResolvedPath(), TVLRawFile::OpenAlways) || (end = f.Size()) < 0 ||
        !f.WriteAt(end / size * size, item, size) || !f.Close()) {
        IOErrorMessage(f.Error());
        return false;
    }
    return true;
}

bool TVLFileLOG::AddItem(const TVLFileLOGItem& item)
{
    return appendItem(&item, VLX_LOG_SIZE);
}

bool TVLFileLOG::AddItemEx(const TVLFileLOGItemEx& item)
{
    return appendItem(&item, VLX_LOG_SIZE_EX);
}
