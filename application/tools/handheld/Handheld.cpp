/*
 * Runs the reader program as a child process that puts the handheld's files into a new staging
 * folder, then asks for their import through ImportWanted and waits for ImportEnded. fState moves
 * from Idle through Reading and Importing to Ended, and each handler ignores a call that does not
 * fit the state. SetDefaults has to run before the command line and settings are read, as it
 * resets values they fill, and FindFolders before StartTransfer, which needs the temp path.
 */
#include "Handheld.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

#include "HandheldUtility.h"
#include "VLFileTools.h"
#include "VLLauncher.h"
#include "VLMessageBox.h"
#include "VLSettings.h"
#include "VLSettingsNames.h"

namespace {

QString WithSlash(QString path)
{
    // An empty path stays empty; a lone slash would name the root folder.
    if (!path.isEmpty() && !path.endsWith(u'/'))
        path += u'/';
    return path;
}

}  // namespace

THandheld::THandheld(const TVLCommandLine& commandLine) : TToolCore(commandLine) {}

THandheld::~THandheld()
{
    // Disconnected first, so that killing the reader does not call ReaderFinished on an object
    // being destroyed.
    if (fReader) {
        fReader->disconnect(this);
        fReader->kill();
        fReader->waitForFinished(2000);
    }
}

void THandheld::SetDefaults()
{
    IsAdmin = false;
    sProgramPath = WithSlash(QCoreApplication::applicationDirPath());
    DeleteFlag = false;
}

void THandheld::GetCommandLineParams()
{
    sParameters = CommandLine.Arguments();
    // The project folder keeps the case it was given in: folders on this system are
    // case-sensitive.
    if (const auto root = CommandLine.Value(u"PRJROOT"))
        sPrjPath = WithSlash(*root);
    if (const auto name = CommandLine.Value(u"PRJNAME"))
        sPrjName = name->toUpper();
    if (const auto info = CommandLine.Value(u"PRJINFO"))
        sPrjInfo = info->toUpper();
    IsAdmin = CommandLine.IsAdmin();
}

void THandheld::LoadFromRegistry()
{
    const TVLSettings key(VLReg::KeyHandheld);
    if (key.ValueExists(VLReg::DeleteFlag))
        DeleteFlag = key.ReadBool(VLReg::DeleteFlag, DeleteFlag);
}

void THandheld::FindFolders()
{
    ENV.FindAndSetProgramPath();
    ENV.FindAndSetSetupPath();
    ENV.FindAndSetTempPath();
    TVLEnvProjectListItem project;
    project.sPath = Destination();
    project.sName = sPrjName;
    project.sInfo = sPrjInfo;
    ReportStart(project, project.sPath.isEmpty() ? QStringLiteral("no project") : QStringLiteral("ready"));
}

QString THandheld::Destination() const
{
    if (!sPrjPath.isEmpty())
        return sPrjPath;
    // Started without a project: the one the operator works in, when there is one.
    TVLEnv env;
    env.ReadActiveProjectFromRegistry();
    // An active project counts only with both name and path; otherwise the empty result makes
    // StartTransfer refuse.
    if (env.ActiveProject.sName.isEmpty() || env.ActiveProject.sPath.isEmpty())
        return QString();
    return WithSlash(env.ActiveProject.sPath);
}

QString THandheld::ReaderPath() const
{
    const QString plain = sProgramPath + ReaderName();
    if (QFileInfo(plain).isFile())
        return plain;
    const QString exe = plain + QStringLiteral(".exe");
    // When neither file exists the plain path is returned, so the failed start is reported with
    // that name.
    return QFileInfo(exe).isFile() ? exe : plain;
}

bool THandheld::StartTransfer()
{
    if (fState != TState::Idle)
        return false;
    if (Destination().isEmpty()) {
        End(QString::fromUtf8("Es ist kein Projekt gewählt, in das die Messdaten importiert werden können.\r\n"
                              "Bitte wählen Sie im Manager ein Projekt und starten Sie die Übertragung von dort."),
            mtError);
        return false;
    }
    // A folder of its own for every transfer: what an earlier transfer left is never
    // imported a second time.
    QDir().mkpath(ENV.sPathTemp);
    QTemporaryDir staging(WithSlash(ENV.sPathTemp) + QStringLiteral("Handheld-XXXXXX"));
    if (!staging.isValid()) {
        End(QString::fromUtf8("Im Ordner %1 kann kein Ordner für die Übertragung angelegt werden.")
                .arg(QDir::toNativeSeparators(ENV.sPathTemp)),
            mtError);
        return false;
    }
    // Otherwise the folder would be deleted when this function returns, while the reader is still
    // writing to it.
    staging.setAutoRemove(false);
    fStaging = WithSlash(staging.path());
    sParameters = {fStaging, DeleteFlag ? QStringLiteral("delete=true") : QStringLiteral("delete=false")};
    TVLSettings(VLReg::KeyHandheld).WriteBool(VLReg::DeleteFlag, DeleteFlag);

    // Set before the start, since a failure can be signalled from within start() and ReaderFailed
    // ignores it in any other state. The true returned below therefore means only that the start
    // was tried.
    fState = TState::Reading;
    fReader = std::make_unique<QProcess>();
    connect(fReader.get(), &QProcess::finished, this, &THandheld::ReaderFinished);
    connect(fReader.get(), &QProcess::errorOccurred, this, &THandheld::ReaderFailed);
    fReader->start(ReaderPath(), sParameters);
    return true;
}

void THandheld::ReaderFailed(QProcess::ProcessError error)
{
    // A crash also ends in finished(), which tells it.
    if (error != QProcess::FailedToStart || fState != TState::Reading)
        return;
    End(VLLaunchFailedText(ReaderPath()), mtError);
}

void THandheld::ReaderFinished(int exitCode, QProcess::ExitStatus status)
{
    if (fState != TState::Reading)
        return;
    if (status == QProcess::CrashExit) {
        End(QString::fromUtf8("Das Programm %1 wurde unerwartet beendet.\r\nEs wurden keine Messdaten importiert.")
                .arg(ReaderPath()),
            mtError);
        return;
    }
    if (exitCode != 0) {
        End(TDSExitText(exitCode), mtError);
        return;
    }
    // An exit code of 0 does not prove that files arrived, so the folder itself is checked.
    if (!FileExistsAnyDEV(fStaging)) {
        End(QStringLiteral("Keine Dateien zum Importieren vorhanden !"), mtError);
        return;
    }
    // Set before the signal: a receiver that imports at once calls ImportEnded from inside the
    // emit, and that call needs this state.
    fState = TState::Importing;
    emit ImportWanted(fStaging, Destination());
}

void THandheld::ImportEnded(int result, const QString& reason, const QStringList& leftOut)
{
    if (fState != TState::Importing)
        return;
    if (result == mrOk && !leftOut.isEmpty()) {
        // The handheld may no longer hold what the project did not take.
        constexpr int SHOWN = 15;
        // With 20 entries left out, the first 15 are listed, followed by "... und 5 weitere".
        QStringList shown = leftOut.mid(0, SHOWN);
        if (leftOut.size() > SHOWN)
            shown << QStringLiteral("... und %1 weitere").arg(leftOut.size() - SHOWN);
        if (!fStaging.isEmpty())
            shown << QString() << QStringLiteral("Die Dateien bleiben in %1").arg(fStaging);
        End(QStringLiteral("Messdaten wurden importiert, aber nicht alles wurde übernommen:\r\n") +
                shown.join(QStringLiteral("\r\n")),
            mtWarning);
    } else if (result == mrOk) {
        // Everything was taken over, so the folder goes with its files. The other outcomes reach
        // only the call in End, which keeps a folder that still holds something.
        RemoveStaging(true);
        End(QStringLiteral("Messdaten wurden erfolgreich importiert."), mtInformation);
    } else if (result == mrNo) {
        // The files stay in the staging folder: the handheld may no longer hold them.
        End(QStringLiteral("Import wegen Fehler abgebrochen.") +
                (reason.isEmpty() ? QString() : QStringLiteral("\r\n\r\n") + reason),
            mtError);
    } else {
        End(QString(), mtInformation);
    }
}

void THandheld::Abort()
{
    if (fState != TState::Reading)
        return;
    // State and connections are dealt with before the kill, which would otherwise be reported as a
    // crash of the reader.
    fState = TState::Ended;
    fReader->disconnect(this);
    fReader->kill();
    fReader->waitForFinished(2000);
    RemoveStaging(false);
    emit Ended();
}

void THandheld::End(const QString& message, int type)
{
    // Set before the message box, whose event loop can still deliver signals from the reader.
    // Ended follows once the box is closed.
    fState = TState::Ended;
    RemoveStaging(false);
    if (!message.isEmpty())
        VLMessageDlg(message, TMsgDlgType(type), {mbOK}, 0);
    emit Ended();
}

void THandheld::RemoveStaging(bool always)
{
    if (fStaging.isEmpty())
        return;
    QDir dir(fStaging);
    // Hidden and system entries count as content too, so a folder holding only those is kept.
    if (always || dir.isEmpty(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System))
        dir.removeRecursively();
    // The path is forgotten only once the folder is gone; a later call then returns at once.
    if (!dir.exists())
        fStaging.clear();
}
