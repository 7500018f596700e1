// The import of recordings into the active project without its dialog. The source is
// a folder of device, data and event-log files side by side, or a zip archive of such
// files, which is first extracted whole into a new, empty staging folder of its own
// below the temporary folder (the project is touched only once every member is out;
// the folder goes again when the run ends, however it ends). The importer then files
// the recordings in, one step per tick of its timer. The dialog shows the activity
// lines this reports and keeps its button off while IsRunning.
#pragma once

#include <QString>
#include <functional>
#include <memory>

#include "VLActionTimer.h"
#include "VLInsNewFiles.h"
#include "ZipArchive.h"

class TVLEnv;
class TVLLog;

class TManagerImport {
public:
    explicit TManagerImport(TVLEnv& env, TVLLog* log = nullptr);
    ~TManagerImport();
    TManagerImport(const TManagerImport&) = delete;
    TManagerImport& operator=(const TManagerImport&) = delete;

    // A new line of the activity log; text added to its last line.
    std::function<void(const QString&)> OnLine;
    std::function<void(const QString&)> OnAppend;
    // The run began or ended (IsRunning changed).
    std::function<void()> OnRunningChanged;
    // Now and then while an archive is extracted: the window may repaint.
    std::function<void()> OnBusy;

    // Starts the importer on the device files directly in the folder; false (with its
    // box and line) when there are none or a run is going.
    bool ImportFolder(const QString& folder);
    // Extracts the archive into a new staging folder and imports from there; false
    // (with its box and line) when the archive is missing or cannot be extracted.
    bool ImportZip(const QString& archive);
    bool IsRunning() const { return fRunning; }
    // Stops the importer after the step it is in (what was filed stays), or an
    // extraction after the piece it is at, and removes the staging folder.
    void Stop();

    // The importer's timer: a 10 ms program timer unless a test hands in its own.
    void SetActionTimer(TVLActionTimer* timer);
    TVLActionTimer* ActionTimer() const { return fTimer; }

    TVLInsNewFiles Importer;
    // Its caps and free-space probe apply to every archive.
    TVLZipReader Reader;
    // The staging folder of the run; empty when there is none.
    const QString& StagingPath() const { return fStaging; }

private:
    bool startImporter(const QString& folder);
    void ended(bool ok);
    void line(const QString& text);
    void removeStaging();
    void setRunning(bool running);
    QString importerLine() const;

    TVLEnv& fEnv;
    TVLLog* fLog;
    std::unique_ptr<TVLQtActionTimer> fOwnTimer;
    TVLActionTimer* fTimer = nullptr;
    QString fStaging;
    bool fRunning = false;
    bool fExtracting = false;
    bool fStopAsked = false;
};
