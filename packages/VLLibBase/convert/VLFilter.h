// The interval record filter: condenses the data file of a probe-family recording into
// its filtered data file, one record per time interval that holds records, carrying per
// channel the minimum, the mean or the maximum of the interval's values. It runs on the
// action engine like a converter, one block of the data file per timer tick.
//
// Use: set the paths and the job fields, wire OnActionOK and OnActionError and the
// timer (whose ticks go to ExeHandler with ACTRES_TIMEOUT), call Start; PercentOfAll
// tells the progress. After OnActionError, fMsg holds the German text for the operator.
// The filtered file is built beside its final name and put in its place only when it is
// complete, so a failed or stopped run leaves an earlier filtered file as it was.
#pragma once

#include <QString>
#include <array>
#include <memory>

#include "VLAction.h"
#include "VLTarget.h"
#include "VLTime.h"

class TVLTrace;
class TVLWorkFile;

// Values of fFilterType.
constexpr int VLX_FILTER_MIN = 0;
constexpr int VLX_FILTER_MEAN = 1;
constexpr int VLX_FILTER_MAX = 2;

class TVLFilter : public TVLAction {
public:
    TVLFilter();
    ~TVLFilter() override;

    int ExeHandler(int AWhat) override;
    // Also drops the filtered file being built.
    void Stop() override;

    // round(100 x records read / records of the data file), halves to even; 0 while the
    // data file has not been measured.
    int PercentOfAll() const;

    // The model the device file is read into: the filter's own unless the caller sets
    // one (it is not owned).
    TVLTarget* Target;
    // Where the file routines report their input/output errors; none by default.
    TVLTrace* FileTrace = nullptr;

    // ---- The job, set before Start ----
    QString fPathDEV;  // device file
    QString fPathDTA;  // data file to filter
    QString fPathFDL;  // filtered data file to write
    // Time range in Limn time, both ends included; 0 and TIME_MaxLimnTime take the whole
    // recording.
    qint32 fFrom = 0;
    qint32 fTo = qint32(TIME_MaxLimnTime);
    qint32 fInterval = 3600;  // seconds, at least 1
    qint32 fFilterType = VLX_FILTER_MIN;
    qint32 fTOffset = 0;  // seconds added to an interval's start to give its record time

    // ---- Results ----
    QString fMsg;           // German text of the failure that ended the run
    qint64 fNumOfRec = 0;   // whole records of the data file when it was measured
    qint64 fSize = 0;       // its size in bytes
    quint32 fFirst = 0;     // times of its first and last record, bit 31 cleared
    quint32 fLast = 0;
    qint64 fCounter = 0;    // data records read so far
    qint64 fDstIndex = 0;   // interval records written

private:
    void GetDTAData();
    void ClearBuffers();
    void Collect(const TRecBuffer& rec);
    // Appends the record of the interval being collected; false (run ended) when its
    // time does not fit a record time or the write failed.
    bool WriteIntervalRecord();
    bool FilterBlock();
    void Fail(const QString& AMsg);

    TVLTarget fOwnTarget;
    std::unique_ptr<TVLWorkFile> fWork;  // the filtered file being built
    QString fSrcPath;                    // the data file, as found on disk
    qint64 fOutSize = 0;                 // bytes written to the work file
    int fRecSize = 0;                    // record size with time
    int fSrcMaxInBuf = 0;                // records per block
    qint64 fSrcIndex = 0;                // data records consumed
    qint64 fSizeDTA = 0;                 // whole records of the data file at the last block
    int fNumOfSen = 0;                   // values filtered per record

    // The interval being collected. Counts and sums are 64 bits wide: an interval may
    // hold far more values than 16 bits count and their sum far more than 32 bits hold.
    qint64 fSectorIdxA = 0;
    qint64 fCount = 0;
    std::array<quint16, TARGET_MAX_SEN> fRecMin{};
    std::array<quint16, TARGET_MAX_SEN> fRecMax{};
    std::array<quint64, TARGET_MAX_SEN> fRecCount{};
    std::array<quint64, TARGET_MAX_SEN> fSumValues{};
};
