/*
 * Runs an import in two stages: an archive is unpacked inside the call of ImportZip, and the
 * importer then works step by step from timer ticks. ImportFolder goes straight to the second
 * stage, which both enter through startImporter. The importer reports back through its action
 * callbacks, and ended closes the run with a line, a log entry and a box. Staging folder and
 * running flag are shared by both stages and must be cleared on every way out.
 */
#include "ManagerVkImport.h"

#include <cstring>

#include "VLCodePage.h"
#include "VLEnv.h"
#include "VLFileIO.h"
#include "VLFileTools.h"
#include "VLMessageBox.h"
#include "VLTrace.h"

namespace {
// One dot of the extraction line per member and per this many bytes of it.
constexpr qint64 DOT_BYTES = qint64(1) << 20;
}  // namespace

TManagerImport::TManagerImport(TVLEnv& env, TVLLog* log)
    : fEnv(env), fLog(log), fOwnTimer(std::make_unique<TVLQtActionTimer>())
{
    // No timer is set yet, so null selects the own one and connects it to the importer.
    SetActionTimer(nullptr);
    Importer.OnActionAgain = [this](TVLAction*, int, int) { line(importerLine()); };
    Importer.OnActionMessage = [this](TVLAction*, const QString& text) { line(text); };
    Importer.OnActionOK = [this](TVLAction*, int, int) { ended(true); };
    Importer.OnActionError = [this](TVLAction*, int, int) { ended(false); };
    Importer.OnActionCancel = [this](TVLAction*, int, int) { ended(false); };
}

TManagerImport::~TManagerImport()
{
    // The callbacks go first, because Stop reports through setRunning and the window behind them
    // may already be going away.
    OnLine = nullptr;
    OnAppend = nullptr;
    OnRunningChanged = nullptr;
    OnBusy = nullptr;
    Stop();
    // A timer handed in from outside can live longer than this object, and its handler holds this.
    fTimer->OnTimer = nullptr;
}

void TManagerImport::SetActionTimer(TVLActionTimer* timer)
{
    // The old timer is disconnected before the switch, otherwise it would go on driving the
    // importer. A timer handed in stays with the caller and must live until it is replaced or this
    // object is gone.
    if (fTimer)
        fTimer->OnTimer = nullptr;
    fTimer = timer ? timer : fOwnTimer.get();
    Importer.Timer = fTimer;
    fTimer->OnTimer = [this] { Importer.ExeHandler(ACTRES_TIMEOUT); };
}

void TManagerImport::line(const QString& text)
{
    if (OnLine)
        OnLine(text);
}

void TManagerImport::setRunning(bool running)
{
    // Callers may set the same state twice, as an archive run does when startImporter follows the
    // extraction; the dialog hears only of real changes.
    if (fRunning == running)
        return;
    fRunning = running;
    if (OnRunningChanged)
        OnRunningChanged();
}

void TManagerImport::removeStaging()
{
    // fStaging is set only for archive runs, so after ImportFolder there is nothing to remove and
    // the operator's source folder stays untouched.
    if (fStaging.isEmpty())
        return;
    if (const int e = VL_RemoveTree(fStaging); e && fLog)
        fLog->LogIt(svWARNING, QStringLiteral("Import folder not removed [Error=%1]: %2").arg(e).arg(fStaging));
    // Cleared even if the removal failed; the remains are then only mentioned in the log and not
    // tried again.
    fStaging.clear();
}

QString TManagerImport::importerLine() const
{
    // The names come from the device file at hand, read into the model of its family.
    AnsiString field, point, name;
    if (Importer.IsWDL()) {
        const TVLTarget_WDLV2* t = Importer.TargetWDL();
        field = t->READ.TS_Name;
        point = t->READ.MP_Name;
        name = t->READ.Name;
    } else {
        const TVLTarget* t = Importer.TargetQDL();
        field = t->READ.INFO.sTSName;
        point = t->READ.INFO.sMPName;
        name = t->READ.sName;
    }
    return Importer.fPathActive + QStringLiteral(": ") + CP_ToUnicode(field) + u'/' + CP_ToUnicode(point) + u'/' +
           CP_ToUnicode(name);
}

bool TManagerImport::ImportFolder(const QString& folder)
{
    if (fRunning)
        return false;
    return startImporter(folder);
}

bool TManagerImport::ImportZip(const QString& archive)
{
    if (fRunning)
        return false;
    if (archive.isEmpty() || !VL_IsFile(archive)) {
        const QString text = QStringLiteral("Datei nicht gefunden !\r\n") + archive;
        line(text);
        VLMessageDlg(text, mtError, {mbOK}, 0);
        return false;
    }
    line(QStringLiteral("Datei ") + archive + QStringLiteral(" entpacken"));
    setRunning(true);
    // The common way out for failures up to the end of the extraction. The run is closed before
    // the box opens, so the dialog is usable again while the box waits.
    auto refuse = [&](const QString& reason) {
        Reader.Close();
        removeStaging();
        setRunning(false);
        const QString text = QStringLiteral("Datei ") + archive + QStringLiteral(" kann nicht entpackt werden.\r\n") + reason;
        line(reason);
        if (fLog)
            fLog->LogIt(svERROR, QStringLiteral("Archive not extracted: %1 (%2)").arg(archive, reason));
        VLMessageDlg(text, mtError, {mbOK}, 0);
        return false;
    };
    int error = 0;
    // A folder of its own for every run: nothing left by an earlier run can be taken
    // for part of this archive.
    fStaging = VL_MakeUniqueFolder(fEnv.sPathTemp, QStringLiteral("tmpimport"), &error);
    if (fStaging.isEmpty())
        return refuse(QString::fromLocal8Bit(std::strerror(error)));
    if (!Reader.Open(archive))
        return refuse(Reader.Error());
    QString member;
    qint64 dotAt = 0;
    Reader.OnProgress = [&](const QString& name, qint64 done) {
        // A dot appears for a new member and then each time at least 1048576 more bytes of it are
        // done. If reports of one member come at 0, 600000 and 1200000 bytes, the first and the
        // third give a dot.
        if (name == member && done - dotAt < DOT_BYTES)
            return;
        member = name;
        dotAt = done;
        if (OnAppend)
            OnAppend(QStringLiteral("."));
        // The window may handle a close here, which can call Stop while ExtractAll is still
        // running.
        if (OnBusy)
            OnBusy();
    };
    // The window repaints during the extraction; closing it there ends the run quietly.
    fExtracting = true;
    // Cleared for each run, or a stop asked for during an earlier extraction would cancel this one
    // at once.
    fStopAsked = false;
    Reader.Cancelled = [this] { return fStopAsked; };
    const bool extracted = Reader.ExtractAll(fStaging);
    fExtracting = false;
    // The progress handler refers to local variables of this method, so it must not stay in the
    // reader after the extraction.
    Reader.OnProgress = nullptr;
    Reader.Cancelled = nullptr;
    // Tested before the extraction result, since a stopped extraction may also report failure and
    // would then raise an error box.
    if (fStopAsked) {
        Reader.Close();
        removeStaging();
        setRunning(false);
        return false;
    }
    if (!extracted)
        return refuse(Reader.Error());
    line(QStringLiteral("OK"));
    Reader.Close();
    return startImporter(fStaging);
}

bool TManagerImport::startImporter(const QString& folder)
{
    line(QStringLiteral("Importiere Messdaten"));
    // Checked before the importer starts, so a source without device files never reaches the
    // project. An archive run has its staging folder and running flag to give back here.
    if (!FileExistsAnyDEV(folder)) {
        removeStaging();
        setRunning(false);
        line(QStringLiteral("Keine zu importierenden Daten gefunden !"));
        VLMessageDlg(QStringLiteral("Keine DEV enthalten"), mtError, {mbOK}, 0);
        return false;
    }
    Importer.fRootSrc = folder;
    Importer.fRootDst = fEnv.ActiveProject.sPath;
    Importer.fValidate = true;
    Importer.fErase = false;
    Importer.fLOGToDTA = true;
    if (fLog)
        fLog->LogIt(svINFO, QStringLiteral("Import from %1 into %2").arg(folder, Importer.fRootDst));
    setRunning(true);
    // From here on the timer drives the work. True means that the run has begun; its outcome
    // arrives later in ended.
    Importer.Start();
    return true;
}

void TManagerImport::ended(bool ok)
{
    // Folder and flag are settled before any box opens, so a waiting box does not keep the run
    // alive.
    removeStaging();
    setRunning(false);
    // A run without error can still have skipped files or left some behind, and must not be
    // reported as a full success.
    if (ok && !Importer.AllTaken()) {
        // Something stayed outside the project: the operator hears what, file by file.
        QStringList left;
        for (const QString& name : Importer.fSkipped)
            left << name + QStringLiteral(": übersprungen");
        left << Importer.fLeftBehind;
        line(QStringLiteral("Import beendet, nicht alles wurde übernommen !"));
        if (fLog)
            fLog->LogIt(svWARNING, QStringLiteral("Import done, files left out [Files=%1, Left=%2]: %3")
                                       .arg(Importer.fNumOfDEV)
                                       .arg(left.size())
                                       .arg(left.join(QStringLiteral("; "))));
        // The box lists at most 15 names to keep its height bounded, while the log gets them all.
        // With 18 names it shows 15 and then "... und 3 weitere".
        constexpr int SHOWN = 15;
        QStringList shown = left.mid(0, SHOWN);
        if (left.size() > SHOWN)
            shown << QStringLiteral("... und %1 weitere").arg(left.size() - SHOWN);
        VLMessageDlg(QStringLiteral("Import beendet, aber nicht alles wurde übernommen:\r\n") +
                         shown.join(QStringLiteral("\r\n")),
                     mtWarning, {mbOK}, 0);
        return;
    }
    if (ok) {
        line(QStringLiteral("Import erfolgreich beendet !"));
        if (fLog)
            fLog->LogIt(svINFO, QStringLiteral("Import done [Files=%1]").arg(Importer.fNumOfDEV));
        VLMessageDlg(QStringLiteral("Import erfolgreich beendet."), mtInformation, {mbOK}, 0);
        return;
    }
    line(Importer.fMsg);
    if (fLog)
        fLog->LogIt(svERROR, QStringLiteral("Import ended in error [Files=%1]: %2").arg(Importer.fNumOfDEV).arg(Importer.fMsg));
    VLMessageDlg(QStringLiteral("Import wegen Fehler abgebrochen.\r\n") + Importer.fMsg, mtError, {mbOK}, 0);
}

void TManagerImport::Stop()
{
    // The extraction is still on the call stack, so only a request is left here. ImportZip sees it
    // when ExtractAll returns and does the clean-up itself.
    if (fExtracting) {
        fStopAsked = true;
        return;
    }
    if (Importer.Enabled()) {
        Importer.Stop();
        if (fLog)
            fLog->LogIt(svWARNING, QStringLiteral("Import stopped [Files=%1]").arg(Importer.fNumOfDEV));
    }
    removeStaging();
    setRunning(false);
}
