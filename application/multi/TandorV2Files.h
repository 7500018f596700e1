// The files of the connected recording: its device file, data file and event log in
// the project tree ("main" files, everything read so far), the files one read-out
// fills beside them ("actual" files), the graph-list file, and the local copies of the
// logger's own event log and record description. Naming, folders, and the merge of a
// read-out into the main files.
//
// Nothing read is lost: an actual file is erased only after its merge succeeded; one
// whose merge failed stays where it is for the next read-out to merge.
#pragma once

#include <QString>

#include "VLFiles.h"
#include "VLFiles_WDLV2.h"

class TVLTarget_WDLV2;
class TVLTrace;

namespace TandorV2 {

constexpr int LogItemSize = 32;

struct TMergeResult {
    bool HadFiles = false;  // an actual data file or event log was there
    bool Ok = true;         // false: a merge failed; the actual file was kept
    QString Failed;         // the actual file whose merge failed
};

class TFiles {
public:
    TFiles();

    TVLFileDEV_WDLV2 MainDEV;
    TVLFileDTA MainDTA;
    TVLFileDTA ActualDTA;
    TVLFileLOG MainLOG;
    TVLFileLOG ActualLOG;

    QString sRootPathDEV;  // folders end in "/"
    QString sRootPathDTA;
    QString sRootPathGRP;
    QString sNameAndExtGRP;
    QString sRootPathWDLLOG;
    QString sRootPathRECXML;

    void SetTrace(TVLTrace* ATrace);
    // The main files are not initialised (a newly connected logger).
    void ResetMain();
    // The local copies of the logger's event log and record description in the project
    // folder, named after the serial number.
    void SetLoggerFilePaths(const TVLTarget_WDLV2& ATarget, const QString& APrjPath);
    // Names and folders of the recording of the model's record counter below the project
    // folder; the folders are made; the main files and the actual files are opened with
    // the record size of the logger's read program. False when a folder could not be made.
    bool InitMainFiles(const TVLTarget_WDLV2& ATarget, const QString& APrjPath);
    // Merges the actual files into the main files by record time, erases each one whose
    // merge succeeded, and opens the main files again.
    TMergeResult InsertFilesAfterRead(const TVLTarget_WDLV2& ATarget);

    // The main data file exists and is initialised.
    bool MainDataReady() const;
    bool MainLogExists() const;

private:
    void TraceIt(int ALevel, const QString& AText) const;
    bool MergeOne(TVLFileDTA& AActual, TVLFileDTA& AMain, int ARecSize, TMergeResult& AResult);
    // The event log read anew begins with every item of the main log: only the items
    // after them are appended (several events may share one time, which a merge by time
    // would put aside). Any other event log is merged by time.
    bool AppendNewItems(TVLFileLOG& AActual, TVLFileLOG& AMain);

    TVLTrace* fTrace = nullptr;
};

}  // namespace TandorV2
