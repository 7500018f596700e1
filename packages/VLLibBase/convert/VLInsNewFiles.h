// The import of newly read recordings into a project: every device file directly in a
// source folder is copied into its device folder below the project's data root, and its
// data and event-log files are merged by time into the recording folder, so that a
// recording read again or in parts grows instead of being replaced. It runs on the action
// engine like a converter, one file per timer tick.
//
// Use: set fRootSrc, fRootDst and the options, wire the events and the timer (whose ticks
// go to ExeHandler with ACTRES_TIMEOUT), call Start.
// - OnActionAgain (step 1, info 0): once per device file taken over, after it was read
//   into its model (TargetQDL() or TargetWDL(), by IsWDL()) and before it is filed.
// - OnActionMessage: a German line for each device file passed over (not a device-file
//   name, not readable as a device file, a record size that does not fit its channels),
//   for each file of a recording that stays in the source folder (not a plain file, no
//   valid record, records left out), and for each recording the project held already.
// - OnActionOK: the run is complete.
// - OnActionError: an input/output error ended the run, or two names of the source
//   folder differ only in case (nothing is filed then); fMsg holds the German text.
//   What was filed before stays; the work file is gone and no source file is lost.
// fPathActive names the file being filed and PercentOfAll the share of device files done.
//
// The source folder is only read, except that fErase deletes a recording's source files
// once all of them are in the project: a file whose records were not all taken over
// (validation rejected some, or it ends in a partial record) stays with its device file.
#pragma once

#include <QString>
#include <QStringList>
#include <memory>

#include "VLAction.h"
#include "VLFiles_WDLV2.h"
#include "VLTarget.h"
#include "VLTarget_WDLV2.h"

class TVLTrace;

class TVLInsNewFiles : public TVLAction {
public:
    TVLInsNewFiles();
    ~TVLInsNewFiles() override;

    int ExeHandler(int AWhat) override;

    // Device files done of all found, in per cent (halves to even).
    int PercentOfAll() const;
    // The family of the device file at hand: the multi-channel logger's ("M").
    bool IsWDL() const { return fIsWDL; }
    TVLTarget* TargetQDL() const { return fTarget; }
    TVLTarget_WDLV2* TargetWDL() const { return fTargetWDL; }
    // The models device files are read into: the action's own unless the caller's form
    // sets its own (not owned). A WDL model without a device-file component gets the
    // action's for each read.
    void SetTargetQDL(TVLTarget* ATarget) { fTarget = ATarget ? ATarget : &fOwnTarget; }
    void SetTargetWDL(TVLTarget_WDLV2* ATarget) { fTargetWDL = ATarget ? ATarget : &fOwnTargetWDL; }
    // Where the file routines report their input/output errors; none by default.
    TVLTrace* FileTrace = nullptr;

    // ---- Set before Start ----
    QString fRootSrc;          // folder holding the new files (its subfolders are not searched)
    QString fRootDst;          // data root of the project
    bool fErase = false;       // delete the source files once they are in the project
    bool fLOGToDTA = false;    // put the event log into a probe recording's data file as markers
    bool fValidate = false;    // drop records out of time order, in the future or too old before merging

    // ---- Read at any tick and after the end ----
    QString fPathActive;       // name of the file being filed
    QString fPathSrcDEV;       // source path of the device file at hand
    QString fPathDstDEV;       // its device folder, with "/"
    QString fPathDstDTA;       // its recording folder, with "/"
    QString fMsg;              // German text of the failure that ended the run
    int fNumOfDEV = 0;         // device files filed
    QStringList fSkipped;      // names of the device files passed over
    QStringList fLeftBehind;   // German lines, one per file of a recording not taken over whole
    // Everything found is in the project: no device file passed over, no file left behind.
    bool AllTaken() const { return fSkipped.isEmpty() && fLeftBehind.isEmpty(); }

private:
    struct TSource {
        QString Path;     // in the source folder
        QString Dest;     // the recording's file it is merged into
        int RecSize = 0;
        bool IsLog = false;  // an event log: items of one time are valid side by side
        bool Taken = false;  // every record is in the project
    };
    // The recording's files in the project before its source files were merged: tells
    // the events new to its event log, and whether the import changed anything.
    struct TBefore {
        bool DevSame = false;       // the device file was there with the same bytes
        qint64 DataSize = -1;       // -1: no data file
        qint64 DataRejects = -1;
        QByteArray Log;             // the event log's items
        bool LogThere = false;
        qsizetype LeftBehind = 0;   // lines of fLeftBehind before this recording
    };

    enum class TOutcome { Taken, Skipped, Ended };

    bool StartRun();
    TOutcome TakeDevice();
    bool FindRecordingFiles();
    bool FileIn(TSource& ASource);
    bool LogIntoData();
    bool EraseSources();
    void Skip(const QString& AName, const QString& AReason);
    void LeaveBehind(const QString& AName, const QString& AReason);
    bool Unchanged() const;
    void NextDevice();
    void Fail(const QString& AMsg, const QString& APath);
    void RemoveWorkFiles();
    QString WorkPath() const;

    TVLTarget fOwnTarget;
    TVLTarget_WDLV2 fOwnTargetWDL;
    TVLFileDEV_WDLV2 fOwnFileWDL;
    TVLTarget* fTarget;
    TVLTarget_WDLV2* fTargetWDL;

    QStringList fDevices;       // device-file names of the source folder, in name order
    int fDevIndex = 0;
    bool fIsWDL = false;
    QString fNameDEV;           // canonical (upper-case) name of the device file at hand
    bool fDEVInPlace = false;   // the source device file is the project's own
    int fRecSize = 0;           // its record size with time
    QList<TSource> fSources;    // its data files, then its event-log files
    TBefore fBefore;
    int fSrcIndex = 0;
};
