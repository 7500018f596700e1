// The export of recordings out of the project: per recording its device file, the data
// files of both families and its event log, those that exist, side by side under their
// file names (the flat layout the import reads back), copied into a folder or written
// into one zip archive. A folder export asks before it replaces a file of other
// contents and passes over identical ones; a zip export replaces an archive only with
// a complete one. Either reports what failed instead of success.
#pragma once

#include <QList>
#include <QString>
#include <functional>

#include "VLListDeclVk.h"

struct TManagerExportFile {
    QString Source;     // in the project
    QString Name;       // in the folder or archive
    int Recording = 0;  // index of its recording in the job list
};

// The existing files of the recordings below the project root, in recording order and
// per recording: device file, QDL data file, WDL data file, event log.
QList<TManagerExportFile> ExportFilesOf(const QList<TVLFileListItemVk>& jobs, const QString& root);

enum class TExportEnd { Done, Cancelled, Failed };

struct TExportResult {
    TExportEnd End = TExportEnd::Done;
    QString FailedPath;  // the file (or folder, or archive) that failed
    QString Reason;      // what the system or libzip said, when known
    int Copied = 0;
    int Identical = 0;   // passed over: the destination holds the same bytes
    int Kept = 0;        // passed over: the operator kept the destination
};

// The overwrite question for a destination of other contents: 6 replace, 12 replace
// and ask no more, 7 keep it, anything else cancel the export (what was copied stays).
using TOverwriteQuestion = std::function<int(const QString& path)>;

// Copies the files into the folder, created with its parents when missing (no files
// at all is a failure: nothing would be exported). progress gets the index of each
// recording once its files are done.
TExportResult CopyFilesToFolder(const QList<TManagerExportFile>& files, const QString& folder,
                                const TOverwriteQuestion& ask, const std::function<void(int)>& progress = {});
// Writes the files into the archive, compressed with Deflate. progress as the archive
// writer reports it (member, bytes read, size).
TExportResult ZipAllFiles(const QList<TManagerExportFile>& files, const QString& archive,
                          const std::function<void(const QString&, qint64, qint64)>& progress = {});

// The box at the end: "Export erfolgreich abgeschlossen." once everything is out,
// "Fehler beim Export." with the file (and the reason) after a failure, none after a
// cancel.
void ReportExport(const TExportResult& result);
QString ExportFailedText(const TExportResult& result);
