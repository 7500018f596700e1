/*
 * Condenses a data file into one record per time interval, one step or block for each timer tick.
 * ExeHandler checks the job, reads the device model and creates the work file, measures the data
 * file, and then repeats FilterBlock until the records are used up. FilterBlock hands each record
 * in range to Collect; when the interval number changes, WriteIntervalRecord appends the result
 * and ClearBuffers starts the next one. The interval being collected lives in the members, so it
 * carries on across blocks. Only Commit in the last step puts the result in place, while Fail and
 * Stop drop the work file.
 */
#include "VLFilter.h"

#include <QByteArray>
#include <algorithm>

#include "VLDecl.h"
#include "VLFileIO.h"
#include "VLFiles.h"
#include "VLNumConv.h"

namespace {

// A block of the data file: what one tick reads.
constexpr int BLOCK_SIZE = 4096;
// Each step ends by arming this short timer instead of looping, so the program gets back to its
// events between blocks.
constexpr int STEP_MS = 10;

const QString MSG_NO_DATA = QStringLiteral("keine Daten gefunden");
const QString MSG_READ = QStringLiteral("Fehler beim Lesen der Daten");
const QString MSG_FILTER = QStringLiteral("Fehler bei der Filterung");
const QString MSG_INTERVAL = QStringLiteral("Ungültiger Zeitabstand der gefilterten Datensätze");
const QString MSG_TYPE = QStringLiteral("Ungültiger Filtertyp");
const QString MSG_OFFSET = QStringLiteral("Ungültiger Offset: die Zeit gefilterter Datensätze liegt außerhalb des gültigen Bereichs");

// The values BinToRecBuffer unpacks from a record: one per recorded channel, whatever
// its stored width, so that every recorded channel is filtered.
int RecordedValues(const TVLTarget& target)
{
    int n = 0;
    // The cap keeps the index inside SEN and the result inside the fixed arrays that Collect
    // fills.
    for (int i = 0; i < std::min<int>(target.iNumOfSen, TARGET_MAX_SEN); ++i)
        if (target.SEN[size_t(i)].bIsRec)
            ++n;
    return n;
}

enum TStep { STEP_START = 0, STEP_DEVICE = 1, STEP_MEASURE = 2, STEP_BLOCK = 3, STEP_LAST = 4 };

}  // namespace

TVLFilter::TVLFilter() : TVLAction(QStringLiteral("Filter")), Target(&fOwnTarget) {}

TVLFilter::~TVLFilter() = default;

int TVLFilter::PercentOfAll() const
{
    if (fNumOfRec <= 0)
        return 0;
    return VL_RoundToInt<int>(100.0 * double(fCounter) / double(fNumOfRec));
}

void TVLFilter::Stop()
{
    // The run ends before the work file goes, since the later steps use fWork without checking it.
    TVLAction::Stop();
    fWork.reset();
}

// The text is set before TerminateError so that the error handler can read it. After this call
// fWork is empty, so the calling step must leave without arming the timer.
void TVLFilter::Fail(const QString& AMsg)
{
    fWork.reset();
    fMsg = AMsg;
    TraceIt(VL_TRACE_ERROR, QStringLiteral("%1: %2 [%3]").arg(Name, AMsg, fPathDTA));
    TerminateError(0);
}

// A failed measurement leaves zeros and does not end the run: PercentOfAll then stays at 0, and
// FilterBlock opens the file itself and reports what fails there.
void TVLFilter::GetDTAData()
{
    TVLFileDTA file;
    file.SetTrace(FileTrace);
    file.SetPath(fSrcPath);
    const bool ok = file.Init(fRecSize);
    fNumOfRec = ok ? file.NumOfRec() : 0;
    fSize = ok ? file.Size() : 0;
    fFirst = ok ? file.First() : 0;
    fLast = ok ? file.Last() : 0;
}

void TVLFilter::ClearBuffers()
{
    // The minimum starts above every value Collect accepts and the maximum at the lowest one, so
    // the first measurement sets both.
    fRecMin.fill(ERR_VALUE);
    fRecMax.fill(0);
    fRecCount.fill(0);
    fSumValues.fill(0);
    fCount = 0;
}

void TVLFilter::Collect(const TRecBuffer& rec)
{
    for (int i = 0; i < fNumOfSen; ++i) {
        const quint16 v = rec.Value[i];
        // Raw values from ERR_VALUE up carry no measurement.
        if (v >= ERR_VALUE)
            continue;
        fRecMin[i] = std::min(fRecMin[i], v);
        fRecMax[i] = std::max(fRecMax[i], v);
        fSumValues[i] += v;
        ++fRecCount[i];
    }
    // This counts records, fRecCount measurements. Raw values 10, ERR_VALUE and 14 give minimum
    // 10, maximum 14, sum 24, two measurements and three records; an interval without any
    // measurement still gets its record.
    ++fCount;
}

bool TVLFilter::WriteIntervalRecord()
{
    // A record time must stay below bit 31, or the record would read as an event marker.
    const qint64 time = fSectorIdxA * fInterval + fTOffset;
    // The time is formed in 64 bits, so a negative or too large result shows before the cast.
    // Interval 5 of 3600 seconds with an offset of 1800 gives 19800.
    if (time < 0 || time > qint64(TIME_MaxLimnTime)) {
        Fail(MSG_OFFSET);
        return false;
    }
    TRecBuffer out;
    out.Time = quint32(time);
    // Channels without a measurement in the interval, and the places past fNumOfSen, go out as "no
    // measurement" instead of as a real 0.
    for (int i = 0; i < TARGET_MAX_SEN; ++i)
        out.Value[i] = ERR_VALUE;
    for (int i = 0; i < fNumOfSen; ++i) {
        if (fRecCount[i] == 0)
            continue;
        switch (fFilterType) {
        case VLX_FILTER_MIN: out.Value[i] = fRecMin[i]; break;
        // The division drops the fraction: 10 and 11 give 21 / 2 = 10. A mean is never above the
        // largest value, so it fits 16 bits.
        case VLX_FILTER_MEAN: out.Value[i] = quint16(fSumValues[i] / fRecCount[i]); break;
        // This is the maximum; STEP_START has turned away every type outside the three.
        default: out.Value[i] = fRecMax[i]; break;
        }
    }
    QByteArray bytes(fRecSize, '\0');
    Target->RecBufferToBin(bytes.data(), bytes.size(), out);
    if (!fWork->File().WriteAt(fOutSize, bytes.constData(), bytes.size())) {
        Fail(MSG_FILTER);
        return false;
    }
    // The offset moves on only after a successful write, which makes each WriteAt an append.
    fOutSize += bytes.size();
    ++fDstIndex;
    return true;
}

bool TVLFilter::FilterBlock()
{
    // The data file is opened for each block and not held between ticks.
    TVLRawFile in;
    if (!in.Open(fSrcPath, TVLRawFile::ReadOnly)) {
        Fail(MSG_FILTER);
        return false;
    }
    const qint64 size = in.Size();
    if (size < 0) {
        Fail(MSG_FILTER);
        return false;
    }
    // The size is taken anew for each block, so records appended meanwhile are read too. A partial
    // record at the end is left out: 1005 bytes at 10 bytes a record give 100.
    fSizeDTA = size / fRecSize;
    // If the file has shrunk below the records already read, the count is 0 and the run goes on to
    // the last step.
    const qint64 count = std::min<qint64>(fSrcMaxInBuf, std::max<qint64>(0, fSizeDTA - fSrcIndex));
    QByteArray buf(int(count * fRecSize), '\0');
    if (count > 0 && in.ReadAt(fSrcIndex * fRecSize, buf.data(), buf.size()) != buf.size()) {
        Fail(MSG_FILTER);
        return false;
    }
    in.Close();
    // Records outside the time range count as well, because the progress is measured against the
    // whole file.
    fCounter += count;

    const quint32 from = quint32(fFrom);
    const quint32 to = quint32(fTo);
    for (qint64 r = 0; r < count; ++r) {
        TRecBuffer rec;
        Target->BinToRecBuffer(buf.constData() + r * fRecSize, fRecSize, rec);
        if (rec.Time < from || rec.Time > to || (rec.Time & VLX_TIME_MARKER_BIT))
            continue;
        // Intervals are counted from time 0, not from fFrom: with 3600 seconds, time 7300 falls
        // into interval 2, which covers 7200 to 10799.
        const qint64 sector = rec.Time / quint32(fInterval);
        if (sector != fSectorIdxA) {
            // Nothing is written while no record has been collected, so empty intervals leave no
            // record. An interval that comes back after another one gets a second record, so the
            // result relies on records in time order.
            if (fCount > 0 && !WriteIntervalRecord())
                return false;
            fSectorIdxA = sector;
            ClearBuffers();
        }
        Collect(rec);
    }
    fSrcIndex += count;
    return true;
}

int TVLFilter::ExeHandler(int AWhat)
{
    TVLAction::ExeHandler(AWhat);
    if (!Enabled())
        return Action;
    switch (Action) {
    case STEP_START:
        fMsg.clear();
        fWork.reset();
        // The results of an earlier run on the same object must not show up as those of this one.
        fNumOfRec = fSize = fCounter = fDstIndex = 0;
        fFirst = fLast = 0;
        fSrcPath = VL_ResolvePath(fPathDTA);
        if (!VL_IsFile(fSrcPath)) {
            Fail(MSG_NO_DATA);
            break;
        }
        // The interval is a divisor in STEP_MEASURE and FilterBlock, so 0 has to be stopped here.
        if (fInterval < 1) {
            Fail(MSG_INTERVAL);
            break;
        }
        if (fFilterType < VLX_FILTER_MIN || fFilterType > VLX_FILTER_MAX) {
            Fail(MSG_TYPE);
            break;
        }
        SetTimerTo(STEP_MS, STEP_DEVICE);
        break;

    case STEP_DEVICE:
        // A device file that cannot be read would leave the model of an earlier file in
        // place, and its record layout would cut this data file into garbage.
        if (!Target->ReadFromFile(VL_ResolvePath(fPathDEV)) || Target->READ.iRecSizeWithT <= 4) {
            Fail(MSG_READ);
            break;
        }
        // The size is above 4 from here on, which the divisions by it rely on.
        fRecSize = Target->READ.iRecSizeWithT;
        fWork = std::make_unique<TVLWorkFile>();
        if (!fWork->Create(VL_ResolvePath(fPathFDL))) {
            Fail(MSG_FILTER);
            break;
        }
        fOutSize = 0;
        // At least one record per block, so that no record size stalls the run.
        fSrcMaxInBuf = std::max(1, BLOCK_SIZE / fRecSize);
        fSrcIndex = fSizeDTA = 0;
        SetTimerTo(STEP_MS, STEP_MEASURE);
        break;

    case STEP_MEASURE:
        GetDTAData();
        // The channel count comes from the device model, which STEP_DEVICE has read by now.
        fNumOfSen = RecordedValues(*Target);
        fSectorIdxA = fFrom / fInterval;
        ClearBuffers();
        SetTimerTo(STEP_MS, STEP_BLOCK);
        break;

    case STEP_BLOCK:
        // On false the run has already been ended by Fail, so no further tick may be armed.
        if (!FilterBlock())
            break;
        SetTimerTo(STEP_MS, fSrcIndex < fSizeDTA ? STEP_BLOCK : STEP_LAST);
        break;

    case STEP_LAST:
        // The last interval has no later record to close it, so it is written here.
        if (fCount > 0 && !WriteIntervalRecord())
            break;
        if (!fWork->Commit()) {
            Fail(MSG_FILTER);
            break;
        }
        // The result is in place and the work file released before the success event goes out.
        fWork.reset();
        TerminateOK(0);
        break;

    default: break;
    }
    return Action;
}
