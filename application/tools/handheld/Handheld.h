// The handheld transfer program without its window: its command line and delete
// option, the outside reader started with an argument list into a fresh, empty staging
// folder and awaited on the event loop, and what its end leads to: the import of the
// recordings it left there into the project, or the German message of its exit code.
// One transfer per run.
#pragma once

#include <QObject>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <memory>

#include "ToolCore.h"

class THandheld : public QObject, public TToolCore {
    Q_OBJECT
public:
    explicit THandheld(const TVLCommandLine& commandLine = TVLCommandLine::OfApplication());
    ~THandheld() override;

    static QString Title() { return QStringLiteral("Limnex Vk Handheld"); }
    // The reader's file name beside this program; the name with ".exe" is found too.
    static QString ReaderName() { return QStringLiteral("LimnWMReader"); }

    QStringList sParameters;  // the command line, then the reader's arguments
    QString sPrjPath;         // destination of the import, ending in "/"
    QString sPrjName;
    QString sPrjInfo;
    bool IsAdmin = false;
    QString sProgramPath;     // where the reader lies, ending in "/"
    bool DeleteFlag = false;

    // ---- Start sequence
    void SetDefaults();
    void GetCommandLineParams();
    void LoadFromRegistry();
    void FindFolders();

    // The project the recordings go into: the one of the command line, else the active
    // project of the settings; empty when there is none.
    QString Destination() const;
    // The reader to start; the plain name beside the program when neither file exists.
    QString ReaderPath() const;

    // ---- The transfer ("Auslesen starten")
    enum class TState { Idle, Reading, Importing, Ended };
    TState State() const { return fState; }
    // Stores the delete option, makes the staging folder and starts the reader. False
    // (with the message shown, the run ended) when there is no project to import into
    // or the staging folder cannot be made.
    bool StartTransfer();
    QString StagingFolder() const { return fStaging; }
    // The insert dialog's result (1 imported, 7 failed, 2 cancelled) and, on a failure,
    // the import's own German reason; the lines of what an import left out (the staging
    // folder then keeps the files, and the operator hears where).
    void ImportEnded(int result, const QString& reason = QString(), const QStringList& leftOut = {});
    // The close box while the reader runs: it is stopped; the staging folder keeps
    // what it left.
    void Abort();

signals:
    // The reader left device files in the staging folder: the window runs the insert
    // dialog on them and reports with ImportEnded.
    void ImportWanted(const QString& source, const QString& destination);
    // The transfer is over; the program ends.
    void Ended();

private:
    void ReaderFinished(int exitCode, QProcess::ExitStatus status);
    void ReaderFailed(QProcess::ProcessError error);
    void End(const QString& message, int type);
    // The staging folder goes when it holds nothing the operator may still need.
    void RemoveStaging(bool always);

    TState fState = TState::Idle;
    std::unique_ptr<QProcess> fReader;
    QString fStaging;
};
