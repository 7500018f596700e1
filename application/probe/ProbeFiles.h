// The files of the connected recording: the device file, data file and event log of
// the recording (main files) in the project tree, and the read-out files in the
// project's NEW folder that a read-out fills; naming, folders, writing the read-out
// device file, and the validation and merge of a read-out into the main files.
//
// Nothing read is lost: a read-out file is deleted only after its merge succeeded, and
// the records a check or the merge does not keep lie in the side files beside the files
// (the merge result counts them).
#pragma once

#include <QString>
#include <QtGlobal>

#include "VLFiles.h"
#include "VLSectionTOC.h"

class TVLTarget;
class TVLTrace;

struct TProbeMergeResult {
    bool HadFiles = false;  // a read-out data file or event log was there
    bool Ok = true;         // false: a merge failed; the read-out files stay in NEW
    qint64 Rejected = 0;    // records that went to the side files
    QString Failed;         // the read-out file whose merge failed
};

class TProbeFiles {
public:
    TProbeFiles();

    TVLFileDEV MainDEV;
    TVLFileDTA MainDTA;
    TVLFileLOG MainLOG;
    TVLFileDEV ActualDEV;
    TVLFileDTA ActualDTA;
    TVLFileLOG ActualLOG;
    TVLTOCSectionList TOCSectionList;

    QString RootPathDEV;  // ends in "/"
    QString RootPathDTA;
    QString RootPathGRP, NameAndExtGRP;
    QString RootPathOPT, NameAndExtOPT;

    void SetTrace(TVLTrace* trace);
    // The main files are not initialised (a newly connected device).
    void ResetMain();
    // Names and folders of the recording's main files below the project root; the
    // folders and the data root's NEW folder are made. Opens the main data file and
    // event log (their counts and times).
    void InitMainFiles(const TVLTarget& target, const QString& prjPath, const QString& dataPath);
    // The read-out files in the project's NEW folder (made when missing), and the
    // read-out device file written from the model's read side (copied to its write
    // side). False when the device file could not be written.
    bool InitActualFiles(TVLTarget& target, const QString& prjPath);
    // Validates (when asked) and merges the read-out files into the main files; in
    // admin mode copies of them stay in the recording folder.
    TProbeMergeResult InsertFilesAfterRead(const TVLTarget& target, bool validate, bool admin);

    // A read-out file exists.
    bool AnyActualFile() const;
    // Opens the main data file and event log again when they exist.
    void ReopenMain(const TVLTarget& target);
    // The main data file exists and is initialised.
    bool MainDataReady() const;
    int DataRecSize(const TVLTarget& target) const;

private:
    // Validation and merge of one read-out file into its main file; the events of an
    // event log also become marker records of the data file markersInto.
    void MergeOne(TVLFileDTA& actual, TVLFileDTA& main, int recSize, bool validate, bool admin, TProbeMergeResult& r,
                  TVLFileDTA* markersInto = nullptr, int dataRecSize = 0);
    qint64 RejectedRecords(int recSize) const;
    void TraceIt(int level, const QString& text) const;
    TVLTrace* fTrace = nullptr;
};
