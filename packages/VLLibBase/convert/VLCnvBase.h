// The converter framework: an action of the action engine that turns one recording (its
// device file and data file) into one export, one step per tick of the shared timer:
// 0 start, 1 device file, 2 destination, 3 header, 4 data blocks (repeated), 5 footer.
// A kind of export derives from it (or from TVLCnvText for text files) and supplies
// what its family reads and what its format writes through the hooks below; the steps,
// the record window, the time filter, the error codes and the destination question are
// the same for all of them. A converter runs inside its progress dialog or headless to
// the end (CNV_RunHeadless).
#pragma once

#include <QString>
#include <QtGlobal>

#include "VLAction.h"
#include "VLCnvDecl.h"

class TVLCnvBase : public TVLAction {
public:
    explicit TVLCnvBase(const QString& AName = QString());
    ~TVLCnvBase() override;

    // Runs the current step and returns Action (-1 when idle). Start calls it with
    // ACTRES_START, the progress dialog's timer with ACTRES_TIMEOUT.
    int ExeHandler(int AWhat) override;
    // Ends the run where it stands, without an event; an unfinished export is dropped
    // and the former export file stays. Callers that stop a converter call this one.
    void Stop();

    // Measures the data file: whole records, first and last record time, effective
    // range. Code 20 (and the end of the run) when it cannot be read.
    void GetDTAData();
    // Progress 0-100 of the block steps.
    virtual int PercentOfFile() const;

    // ---- Set by the caller before Start ----
    QString fRootDTA;               // the project's data root
    QString fRootTXT;               // export folder, with a trailing "/"
    QString fNameDEV;               // the device file's name
    bool fWrn = true;               // ask before an existing export is overwritten
    bool fOverwrite = false;        // overwrite without asking (batch callers)
    bool fAll = true;               // the whole recording (no time range)
    qint32 fFrom = 0;               // requested range; 0 = from the first record
    qint32 fTo = 0x7FFFFFFF;        // up to the last record
    TWrnOverwriteProc fWrnOverwrite;
    TSelectDstProc fSelectDst;

    // ---- Read by the caller ----
    int fStatus = CNV_OK;           // error code of the last run
    QString fPathTXT;               // the export file
    QString fNameTXT;
    QString fPathDEV;
    QString fPathDTA;
    QString fNameDTA;
    qint32 fFromIs = 0;             // effective range, shown by the dialog
    qint32 fToIs = 0x7FFFFFFF;
    qint32 fActual = 0;             // time of the record being written
    qint32 fFirst = -1;             // first and last record time of the data file, bit 31 cleared
    qint32 fLast = -1;
    qint32 fNumOfRec = 0;           // whole records of the data file
    qint64 fSize = 0;               // bytes of the data file
    qint64 fIndexDTA = 0;           // records consumed by the block steps
    qint64 fSizeDTA = 0;            // records of the data file at the last block step
    int fMaxInBuf = 0;              // records per block; after a read, the count read
    qint32 fIndexTXT = 0;           // data lines written
    quint32 fFirstTXT = 0;          // time of the first record written, 0 = none yet
    quint32 fPrevTXT = 0;           // time of the previous record written

protected:
    // ---- The steps; a kind overrides one only where its format differs ----
    virtual void StepStart();
    virtual void StepDevice();
    virtual void StepDestination();
    virtual void StepHeader();
    virtual void StepBlock();
    virtual void StepFooter();

    // ---- What the family reads (step 1) ----
    // Reads fPathDEV into the device model; false gives code 18.
    virtual bool ReadDevice() = 0;
    // Bytes of one stored record including its time.
    virtual int RecSizeWithT() const = 0;
    // The data file's name (data file or filtered data file) of fNameDEV.
    virtual QString DataFileName() const = 0;
    // A check of the kind after the record size (code 21 of the transfer format); 0 = none.
    virtual int CheckDevice() { return CNV_OK; }
    // The automatic export name (the proposal when the operator chooses the file).
    virtual QString AutoName() const = 0;

    // ---- The destination (step 2) ----
    // The operator chooses the file in the save dialog (FileAuto off).
    virtual bool DstChosen() const = 0;
    // Overwrite an existing file without asking.
    virtual bool DstOverwrite() const = 0;

    // ---- What the format writes (steps 3 to 5) ----
    // An empty data file ends the run with code 19.
    virtual bool EmptyIsError() const { return true; }
    // Starts the export and writes what precedes the records; false gives code 32.
    virtual bool BeginOutput() = 0;
    // One stored record of RecSizeWithT() bytes that passed the time filter; false
    // gives code 32.
    virtual bool WriteRecord(const uchar* ARecord, quint32 ATime) = 0;
    // Writes what follows the records and completes the export; false gives code 32.
    virtual bool EndOutput() = 0;
    // Drops an unfinished export (a failure, a stop, a new start).
    virtual void DiscardOutput() = 0;

    // Ends with the code: fStatus, the unfinished export dropped, OnActionError.
    void Fail(int ACode);
    // The next step after the shared timer's 10 ms.
    void Next(int AStep);

private:
    bool askDestination();
};
