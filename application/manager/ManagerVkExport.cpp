/*
 * Collects the files that belong to the chosen recordings and puts them into a folder or a zip
 * archive. ExportFilesOf builds the list that CopyFilesToFolder and ZipAllFiles both take, and
 * both answer with a TExportResult that ReportExport turns into a box. The list has to stay
 * grouped by recording, because the folder export derives its progress from the change of
 * recording index.
 */
#include "ManagerVkExport.h"

#include <cstring>
#include <vector>

#include "VLFileIO.h"
#include "VLFileTools.h"
#include "VLMessageBox.h"
#include "VLMessageService.h"
#include "ZipArchive.h"

namespace {

constexpr int WRN_YES = 6, WRN_ALL = 12, WRN_NO = 7;

// True when both files hold the same bytes.
bool sameContents(const QString& a, const QString& b)
{
    // Sizes are compared first, so files of different length are told apart without reading them.
    // A negative size means the file could not be measured and counts as different, which leads to
    // the overwrite question rather than to a silent skip.
    const qint64 size = VL_FileSize(a);
    if (size < 0 || size != VL_FileSize(b))
        return false;
    TVLRawFile fa, fb;
    if (!fa.Open(a, TVLRawFile::ReadOnly) || !fb.Open(b, TVLRawFile::ReadOnly))
        return false;
    std::vector<char> ba(64 * 1024), bb(64 * 1024);
    // Reads both files in pieces of 65536 bytes. For 150000 bytes the pieces start at 0, 65536 and
    // 131072, the last one holding 18928 bytes. Two empty files never enter the loop and count as
    // equal.
    for (qint64 at = 0; at < size; at += qint64(ba.size())) {
        const qint64 na = fa.ReadAt(at, ba.data(), qint64(ba.size()));
        const qint64 nb = fb.ReadAt(at, bb.data(), qint64(bb.size()));
        if (na < 0 || na != nb || std::memcmp(ba.data(), bb.data(), size_t(na)) != 0)
            return false;
    }
    return true;
}

// Builds a fresh result, so its counters are zero even if files were copied before the failure.
TExportResult failed(const QString& path, const QString& reason = QString())
{
    TExportResult r;
    r.End = TExportEnd::Failed;
    r.FailedPath = path;
    r.Reason = reason;
    return r;
}

}  // namespace

QList<TManagerExportFile> ExportFilesOf(const QList<TVLFileListItemVk>& jobs, const QString& root)
{
    QList<TManagerExportFile> files;
    for (int i = 0; i < jobs.size(); ++i) {
        const QString dev = jobs.at(i).sFileName;
        const QString paths[] = {GetFullPathOfDEV(root, dev), GetFullPathOfDTA(root, ConvertFileNameDEVToQDL(dev)),
                                 GetFullPathOfDTA(root, ConvertFileNameDEVToWDL(dev)),
                                 GetFullPathOfDTA(root, ConvertFileNameDEVToLOG(dev))};
        for (const QString& path : paths) {
            // Files copied from another system may be spelled in another case; the
            // export names them as the suite does.
            const QString source = VL_ResolvePath(path);
            // The index i counts all jobs, also those without a single file. If the second of
            // three jobs has none, the list carries the recordings 0 and 2, and progress still
            // points at the right job.
            if (VL_IsFile(source))
                files.append({source, VL_NameOf(path), i});
        }
    }
    return files;
}

TExportResult CopyFilesToFolder(const QList<TManagerExportFile>& files, const QString& folder,
                                const TOverwriteQuestion& ask, const std::function<void(int)>& progress)
{
    if (files.isEmpty())
        return failed(folder, QStringLiteral("Keine Dateien zum Exportieren."));
    QString dir = folder;
    AddSlashToPath(dir);
    if (const int e = VL_MakePath(dir))
        return failed(dir, QString::fromLocal8Bit(std::strerror(e)));
    TExportResult r;
    bool askMore = true;
    for (int i = 0; i < files.size(); ++i) {
        const TManagerExportFile& f = files.at(i);
        const QString dest = VL_ResolvePath(dir + f.Name);
        bool copy = true;
        if (VL_Exists(dest)) {
            // Identical files are passed over before the operator is asked, so repeating an export
            // into the same folder raises no questions for them.
            if (sameContents(f.Source, dest)) {
                copy = false;
                ++r.Identical;
            } else {
                // After the answer 12 the file at hand is copied as well, since copy is still
                // true, and later files of other contents get 6 without a question.
                const int answer = askMore ? ask(dest) : WRN_YES;
                if (answer == WRN_ALL) {
                    askMore = false;
                } else if (answer == WRN_NO) {
                    copy = false;
                    ++r.Kept;
                } else if (answer != WRN_YES) {
                    r.End = TExportEnd::Cancelled;
                    return r;
                }
            }
        }
        // A source whose size cannot be read is named as the culprit; otherwise the destination
        // is.
        if (copy && !CopyFileAsBin(f.Source, dest))
            return failed(VL_FileSize(f.Source) < 0 ? f.Source : dest);
        if (copy)
            ++r.Copied;
        // Looks ahead to the next file to see whether this recording is finished. With the
        // recording indexes 0, 0, 1 progress gets 0 after the second file and 1 after the third.
        // Files that were kept or identical count as done too.
        if (progress && (i + 1 == files.size() || files.at(i + 1).Recording != f.Recording))
            progress(f.Recording);
    }
    return r;
}

TExportResult ZipAllFiles(const QList<TManagerExportFile>& files, const QString& archive,
                          const std::function<void(const QString&, qint64, qint64)>& progress)
{
    QList<TVLZipSource> sources;
    for (const TManagerExportFile& f : files)
        sources.append({f.Source, f.Name});
    TVLZipWriter writer;
    writer.OnProgress = progress;
    if (!writer.Write(archive, sources))
        return failed(writer.FailedPath(), writer.Error());
    TExportResult r;
    // A successful Write covers the whole list, so every file counts as copied.
    r.Copied = int(files.size());
    return r;
}

QString ExportFailedText(const TExportResult& result)
{
    QString text = QStringLiteral("Fehler beim Export.\r\n") + result.FailedPath;
    if (!result.Reason.isEmpty())
        text += QStringLiteral("\r\n") + result.Reason;
    return text;
}

void ReportExport(const TExportResult& result)
{
    switch (result.End) {
    case TExportEnd::Done:
        VLMessageDlg(QStringLiteral("Export erfolgreich abgeschlossen."), mtInformation, {mbOK}, 0);
        break;
    case TExportEnd::Failed: VLMessageDlg(ExportFailedText(result), mtError, {mbOK}, 0); break;
    case TExportEnd::Cancelled: break;
    }
}
