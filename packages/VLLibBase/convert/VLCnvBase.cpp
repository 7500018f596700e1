/*
 * Runs an export as a chain of timer steps, where each step either arms the next one through Next
 * or ends the run. The steps share their state in the fields: paths from the device step, counts
 * and times from the header step, and the record index that the block step advances until the data
 * file is used up. Failures go through Fail, which drops the unfinished output, so the derived
 * format completes its file only in EndOutput.
 */
#include "VLCnvBase.h"

#include <QByteArray>
#include <cmath>

#include "VLFileIO.h"
#include "VLFileTools.h"
#include "VLMessageService.h"
#include "VLRecordStream.h"

namespace {

constexpr int STEP_TICK_MS = 10;
constexpr quint32 MARKER_BIT = 0x80000000u;

qint32 timeAt(const uchar* bytes)
{
    // Bit 31 is masked off so that a marked record at either end of the file still gives a time:
    // 0x80000064 reads as 100.
    return qint32(VLRecordTime(bytes) & ~MARKER_BIT);
}

}  // namespace

TVLCnvBase::TVLCnvBase(const QString& AName) : TVLAction(AName) {}

TVLCnvBase::~TVLCnvBase() = default;

void TVLCnvBase::Stop()
{
    TVLAction::Stop();
    DiscardOutput();
}

void TVLCnvBase::Fail(int ACode)
{
    // The code is stored and the output dropped before the run ends, so that whoever is told of
    // the error finds both settled.
    fStatus = ACode;
    DiscardOutput();
    TerminateError(0);
}

void TVLCnvBase::Next(int AStep)
{
    SetTimerTo(STEP_TICK_MS, AStep);
}

int TVLCnvBase::ExeHandler(int AWhat)
{
    TVLAction::ExeHandler(AWhat);
    // The base handler runs first and may leave the action disabled; no step may run then.
    if (!Enabled())
        return Action;
    switch (Action) {
    case 0: StepStart(); break;
    case 1: StepDevice(); break;
    case 2: StepDestination(); break;
    case 3: StepHeader(); break;
    case 4: StepBlock(); break;
    case 5: StepFooter(); break;
    default: break;
    }
    return Action;
}

// ---- Step 0 ----

void TVLCnvBase::StepStart()
{
    fStatus = CNV_OK;
    fFromIs = fFrom;
    fToIs = fTo;
    fActual = fFrom;
    DiscardOutput();
    Next(1);
}

// ---- Step 1 ----

void TVLCnvBase::StepDevice()
{
    fPathDEV = GetFullPathOfDEV(fRootDTA, fNameDEV);
    // The name may come from a command line: only a device file's name finds its folder.
    if (!IsDeviceFileName(fNameDEV) || !ReadDevice())
        return Fail(CNV_ERR_DEV);
    fMaxInBuf = 0;
    const int recSize = RecSizeWithT();
    // A record larger than the window would give blocks of no record: no progress.
    if (recSize <= 0 || recSize > CNV_BUF_SIZE)
        return Fail(CNV_ERR_REC_SIZE);
    fMaxInBuf = CNV_BUF_SIZE / recSize;
    if (const int code = CheckDevice())
        return Fail(code);
    fNameDTA = DataFileName();
    fPathDTA = GetFullPathOfDTA(fRootDTA, fNameDTA);
    fIndexDTA = 0;
    fSizeDTA = 0;
    fNameTXT = AutoName();
    fPathTXT = fRootTXT + fNameTXT;
    if (!VL_IsFile(fPathDTA))
        return Fail(CNV_ERR_NO_DTA);
    Next(2);
}

// ---- Step 2 ----

void TVLCnvBase::StepDestination()
{
    // A name made of device texts must not lead out of the export folder; the operator
    // who chooses the file gets the bare folder as the proposal instead.
    if (!CNV_IsSafeFileName(fNameTXT)) {
        if (!DstChosen())
            return Fail(CNV_ERR_WRITE);
        fPathTXT = fRootTXT;
    }
    // Nothing is deleted here: the former export stays until the new one is complete.
    if (!DstChosen() && DstOverwrite())
        return Next(3);
    // With no selection callback wired, an export whose file the operator should choose ends as
    // cancelled.
    if (DstChosen() && !(fSelectDst && fSelectDst(fPathTXT)))
        return TerminateCancel(0);
    if (!askDestination())
        return TerminateCancel(0);
    Next(3);
}

bool TVLCnvBase::askDestination()
{
    // Each pass tests the current path again, so a newly chosen file that also exists is asked
    // about too. Yes accepts this file, All also switches the question off for later runs of this
    // object, No asks for another file, and anything else, or a missing callback, cancels.
    while (fWrn && VL_Exists(VL_ResolvePath(fPathTXT))) {
        const int answer = fWrnOverwrite ? fWrnOverwrite(fPathTXT) : mrCancel;
        if (answer == mrYes)
            return true;
        if (answer == mrAll) {
            fWrn = false;
            return true;
        }
        if (answer != mrNo || !(fSelectDst && fSelectDst(fPathTXT)))
            return false;
    }
    return true;
}

// ---- Step 3 ----

void TVLCnvBase::StepHeader()
{
    fIndexTXT = 0;
    fFirstTXT = 0;
    fPrevTXT = 0;
    GetDTAData();
    // GetDTAData may already have ended the run through Fail; going on would start an output for a
    // dead run.
    if (!Enabled())
        return;
    if (fNumOfRec < 1 && EmptyIsError())
        return Fail(CNV_ERR_EMPTY);
    if (!BeginOutput())
        return Fail(CNV_ERR_WRITE);
    Next(4);
}

void TVLCnvBase::GetDTAData()
{
    fFirst = -1;
    fLast = -1;
    fNumOfRec = 0;
    const int recSize = RecSizeWithT();
    if (recSize <= 4)
        return;
    TVLRawFile file;
    if (!file.Open(VL_ResolvePath(fPathDTA), TVLRawFile::ReadOnly))
        return Fail(CNV_ERR_DTA);
    fSize = file.Size();
    if (fSize < 0)
        return Fail(CNV_ERR_DTA);
    // Only whole records count: 1000 bytes at 12 per record give 83, and the last time is read at
    // 82 * 12 = 984, ahead of the 4 stray bytes.
    const qint64 whole = fSize / recSize;
    fNumOfRec = qint32(qMin<qint64>(whole, 0x7FFFFFFF));
    uchar t[4];
    if (whole >= 1) {
        if (file.ReadAt(0, t, 4) != 4) {
            fNumOfRec = 0;
            return Fail(CNV_ERR_DTA);
        }
        fFirst = timeAt(t);
        fLast = fFirst;
    }
    if (whole >= 2) {
        // The last whole record: a partial record at the end is no time.
        if (file.ReadAt((whole - 1) * recSize, t, 4) != 4) {
            fNumOfRec = 0;
            return Fail(CNV_ERR_DTA);
        }
        fLast = timeAt(t);
        if (fAll) {
            fFromIs = fFirst;
            fToIs = fLast;
        } else {
            // The requested range is narrowed to what the file holds: a request of 50 to 500 on
            // records from 100 to 400 gives 100 to 400.
            fFromIs = qMax(fFirst, fFrom);
            fToIs = qMin(fLast, fTo);
        }
    }
}

// ---- Step 4 ----

void TVLCnvBase::StepBlock()
{
    const int recSize = RecSizeWithT();
    TVLRawFile file;
    // The file is opened and measured anew for each block, so no handle stays open between ticks
    // and a changed length is noticed. Reading resumes at fIndexDTA.
    if (!file.Open(VL_ResolvePath(fPathDTA), TVLRawFile::ReadOnly))
        return Fail(CNV_ERR_WRITE);
    const qint64 size = file.Size();
    if (size < 0)
        return Fail(CNV_ERR_WRITE);
    fSizeDTA = size / recSize;
    // Clamped at 0 for a file that has become shorter than the records already consumed.
    const qint64 want = qMin<qint64>(CNV_BUF_SIZE / recSize, qMax<qint64>(0, fSizeDTA - fIndexDTA));
    uchar buf[CNV_BUF_SIZE];
    const qint64 got = want > 0 ? file.ReadAt(fIndexDTA * recSize, buf, want * recSize) : 0;
    if (got < 0)
        return Fail(CNV_ERR_WRITE);
    file.Close();
    fMaxInBuf = int(got / recSize);
    const quint32 from = quint32(fFrom);
    const quint32 to = quint32(fTo);
    for (int i = 0; i < fMaxInBuf; ++i) {
        const uchar* rec = buf + qsizetype(i) * recSize;
        const quint32 time = VLRecordTime(rec);
        // Marked records and those outside the requested range, whose two ends are included, are
        // passed over but still count as consumed in fIndexDTA.
        if ((time & MARKER_BIT) || time < from || time > to)
            continue;
        fActual = qint32(time);
        if (fFirstTXT == 0) {
            fFirstTXT = time;
            fPrevTXT = time;
        }
        // Counted before the write, so WriteRecord sees the number of its own line, starting at 1.
        // fPrevTXT moves on only afterwards and still holds the preceding record's time during the
        // call, or the record's own time for the first one.
        ++fIndexTXT;
        if (!WriteRecord(rec, time))
            return Fail(CNV_ERR_WRITE);
        fPrevTXT = time;
    }
    fIndexDTA += fMaxInBuf;
    // A file that shrank under the run gives no further record: the block steps end.
    Next(fIndexDTA < fSizeDTA && fMaxInBuf > 0 ? 4 : 5);
}

int TVLCnvBase::PercentOfFile() const
{
    if (fSizeDTA <= 0)
        return 0;
    // Counts consumed records, not written ones, so a narrow time range still runs to 100: 50 of
    // 200 records give 25.
    return int(std::nearbyint(100.0 * double(fIndexDTA) / double(fSizeDTA)));
}

// ---- Step 5 ----

void TVLCnvBase::StepFooter()
{
    // A failed completion still goes through Fail, so the output is discarded and the run does not
    // end as a success.
    if (!EndOutput())
        return Fail(CNV_ERR_WRITE);
    TerminateOK(0);
}
