/*
 * Starts the other programs of the suite and hands them their context as KEY=value arguments. The
 * key methods each build one group of arguments, the Execute methods join the groups a program
 * needs, and every launch ends in Start, which reports a failure to the operator. For programs
 * that need a device, ChooseDevice first lets the operator pick one from the device data set,
 * whose link and filter it changes for that time.
 */
#include "ManagerVkLauncher.h"

#include <QFileInfo>

#include "ManagerVkParams.h"
#include "VLClientDataSet.h"
#include "VLCommandLine.h"
#include "VLDbsModule.h"
#include "VLEnv.h"
#include "VLFileTools.h"
#include "VLLauncher.h"
#include "VLMessageBox.h"
#include "VLString.h"
#include "VLTrace.h"

// The paths are worked out once from the environment, so this has to run again after the program
// settings in it change.
void TManagerProgramPaths::FromEnv(const TVLEnv& env)
{
    sExeForConnect = env.ExeFilePath(env.sPathExeConnect);
    sExeForProbes = env.ExeFilePath(env.sPathExeProbes);
    sExeForKestro = env.ExeFilePath(env.sPathExeKestro);
    sExeForWDL_V2 = env.ExeFilePath(env.sPathExeWDLV2);
    sExeForWDL_V3 = env.ExeFilePath(env.sPathExeWDLV3);
    sExeForHandheld = env.ExeFilePath(env.sPathExeHandheld);
    sExeForCalib = env.ExeFilePath(env.sPathExeCalib);
    sExeForDatabase = env.ExeFilePath(env.sPathExeDatabase);
    sExeForViewerQDL = env.ExeFilePath(env.sPathExeQdlViewer);
    sExeForViewerWDL = env.ExeFilePath(env.sPathExeWdlViewer);
    sExeForTextEditor = env.ExeFilePath(env.sPathExeTextEditor);
}

TManagerLauncher::TManagerLauncher(const TManagerParams& params, const TManagerProgramPaths& paths,
                                   const TVLEnv& env, TVLDbsModul& dbs, TVLLog& log, TVLTrace& trace)
    : fParams(params), fPaths(paths), fEnv(env), fDbs(dbs), fLog(log), fTrace(trace)
{
}

// A device with serial number 1234, device index 2 and access point index 1 gives ID=1234,
// DEVINDEX=2 and APINDEX=1, with the type passed as text.
QStringList TManagerLauncher::DeviceKeys(const TManagerDevChoice& choice)
{
    return {QStringLiteral("ID=%1").arg(choice.SerialID), QStringLiteral("TYPE=") + STR_Type(choice.TypeID),
            QStringLiteral("DEVINDEX=%1").arg(choice.DevIndex), QStringLiteral("APINDEX=%1").arg(choice.ApIndex)};
}

QStringList TManagerLauncher::AdminAndTraceKeys() const
{
    QStringList keys;
    if (fParams.bIsAdmin)
        keys << QStringLiteral("ADMIN=TRUE");
    // Level 0 sends no TRACE key at all; level 3 sends TRACE=3, so the started program can trace
    // at the same level.
    if (fTrace.TraceLevel > 0)
        keys << QStringLiteral("TRACE=%1").arg(fTrace.TraceLevel);
    return keys;
}

QStringList TManagerLauncher::ProjectKeys() const
{
    const TVLEnvProjectListItem& p = fEnv.ActiveProject;
    return {QStringLiteral("PRJROOT=") + p.sPath, QStringLiteral("PRJNAME=") + p.sName,
            QStringLiteral("PRJINFO=") + p.sInfo};
}

QStringList TManagerLauncher::AccessKeys(int apIndex) const
{
    const TVLClientDataSet& ap = *fDbs.APDataSet;
    const int index = ap.FieldIndex(QStringLiteral("Index"));
    const int result = ap.FieldIndex(QStringLiteral("AccessResultStr"));
    // apIndex is a value of the Index field, not a row number, so the rows are searched. With the
    // rows holding 4 and 7, apIndex 7 finds the second. The stored text holds several arguments
    // and is split like a command line; without a match nothing is added.
    for (int row = 0; row < ap.RecordCount(); ++row)
        if (ap.ViewValue(row, index).toInt() == apIndex)
            return VLSplitCommandLine(ap.ViewValue(row, result).toString());
    return {};
}

QStringList TManagerLauncher::ViewerKeys(const TVLFileListItemVk& item) const
{
    return ProjectKeys() << QStringLiteral("DEV=") + item.sFileName;
}

QString TManagerLauncher::ProgramOfType(quint8 typeID) const
{
    // Types without a program of their own, which means all but 9, 58 and 59, go to the probe
    // program.
    switch (typeID) {
    case 9:
        return fPaths.sExeForKestro;
    case 58:
        return fPaths.sExeForWDL_V2;
    case 59:
        return fPaths.sExeForWDL_V3;
    default:
        return fPaths.sExeForProbes;
    }
}

// isLaunchAction decides only whether trace and log are written; the error box comes in either
// case. True says that the program was started, not that it did its work.
bool TManagerLauncher::Start(const QString& program, const QStringList& arguments, bool isLaunchAction)
{
    const int code = VLLauncher().Start({program, arguments});
    if (code == VL_LAUNCH_OK) {
        if (isLaunchAction)
            fTrace.TraceIt(3, svINFO, program + QStringLiteral(" started"));
        return true;
    }
    if (isLaunchAction)
        fLog.LogIt(svERROR, QStringLiteral("Error starting %1 [ErrorCode=%2]").arg(program).arg(code));
    VLMessageDlg(VLLaunchFailedText(program), mtError, {mbOK}, 0);
    return false;
}

bool TManagerLauncher::StartTool(const char* entering, const QString& program, const QStringList& arguments)
{
    // Both traces are written before the attempt, so a failed start also leaves its mark there.
    fTrace.TraceIt(6, svINFO, QStringLiteral("Entering ") + QLatin1String(entering));
    fTrace.TraceIt(3, svINFO, QStringLiteral("Try to start ") + program);
    return Start(program, arguments, true);
}

int TManagerLauncher::ChooseDevice(const std::function<bool(const QString&, int)>& filter, const QString& caption,
                                   const QString& header, const QString& okText, bool withSkip,
                                   TManagerDevChoice& choice)
{
    TVLClientDataSet* dev = fDbs.DEVDataSet;
    // The link state is noted before it is removed, so that only a data set that was linked gets
    // its link back.
    const bool linked = dev->MasterDataSet() != nullptr;
    const int typeText = dev->FieldIndex(QStringLiteral("TypeIDStr"));
    const int accessType = dev->FieldIndex(QStringLiteral("AccessType"));
    // Every device of every access point is offered, not only those of the current one.
    dev->RemoveMasterLink();
    // The field positions are looked up once outside, as the filter runs for each row. It reads
    // the stored values of a row, while the caller's filter sees only type text and access type.
    dev->SetFilter([=](const TVLClientDataSet& ds, int row) {
        return filter(ds.StoredValue(row, typeText).toString(), ds.StoredValue(row, accessType).toInt());
    });
    // Without a chooser the result is a cancel, so callers start nothing.
    const int result = Chooser ? Chooser(caption, header, okText, withSkip, choice) : mrCancel;
    // Filter and link are restored whatever the operator chose; otherwise the device list would
    // stay cut down to the chooser's selection.
    dev->SetFilter({});
    if (linked)
        dev->SetMasterLink(fDbs.APDataSet, QStringLiteral("Index"), QStringLiteral("AccessPoint"));
    return result;
}

bool TManagerLauncher::ExeBUSExecute()
{
    TManagerDevChoice choice;
    const int result =
        ChooseDevice([](const QString&, int access) { return access == ACCESSTYPE_USB; },
                     QString::fromUtf8("Sonde/Datenlogger auswählen"),
                     QString::fromUtf8("Bitte wählen Sie die gewünschte Sonde/Datenlogger aus der Liste."),
                     QString::fromUtf8("Sonde/Datenlogger &auswählen"), false, choice);
    if (result != mrOk)
        return false;
    // The program follows from the type of the chosen device: type 9 opens the Kestro program,
    // type 58 the WDL V2 one. Only USB devices are offered here, and no access keys are passed.
    return Start(ProgramOfType(choice.TypeID), DeviceKeys(choice) + AdminAndTraceKeys() + ProjectKeys(), true);
}

bool TManagerLauncher::ExeWDL_V2Execute()
{
    TManagerDevChoice choice;
    const int result = ChooseDevice(
        [](const QString& type, int) { return type == QLatin1String("WDL00") || type == QLatin1String("WDL01"); },
        QString::fromUtf8("WDL auswählen"), QString::fromUtf8("Bitte wählen Sie den gewünschten WDL aus der Liste."),
        QString::fromUtf8("WDL &auswählen"), true, choice);
    // Yes is the skip answer: the program starts without a device, so choice is not read and the
    // device and access keys are left out.
    if (result == mrYes)
        return Start(fPaths.sExeForWDL_V2, AdminAndTraceKeys() + ProjectKeys(), true);
    // The access keys come from the access point of the chosen device, which need not be the
    // current one, since the chooser offers devices of all access points.
    if (result == mrOk)
        return Start(fPaths.sExeForWDL_V2,
                     DeviceKeys(choice) + AccessKeys(choice.ApIndex) + AdminAndTraceKeys() + ProjectKeys(), true);
    return false;
}

bool TManagerLauncher::ExeConnectExecute()
{
    // The manager's own arguments are passed on, followed by the active project. The trace shows
    // this start as ExeScanExecute, which is the name to search for.
    return StartTool("ExeScanExecute", fPaths.sExeForConnect, fParams.Arguments + ProjectKeys());
}

bool TManagerLauncher::ExeHandheldExecute()
{
    return StartTool("ExeTDSExecute", fPaths.sExeForHandheld, fParams.Arguments + ProjectKeys());
}

bool TManagerLauncher::ExeCalibExecute()
{
    return StartTool("ExeCalibExecute", fPaths.sExeForCalib, fParams.Arguments + ProjectKeys());
}

bool TManagerLauncher::ExeDatabaseExecute()
{
    // Unlike the other tools, this one gets no project keys.
    return StartTool("ExeDatabaseExecute", fPaths.sExeForDatabase, fParams.Arguments);
}

bool TManagerLauncher::OpenViewer(const TVLFileListItemVk& item)
{
    quint8 type = 0;
    quint16 serial = 0, recNo = 0;
    // The type is taken from the device file name. 58 and 59 open the WDL viewer, and any other
    // value, including the initial 0, the QDL viewer.
    SplitFileNameOfDEV(item.sFileName, type, serial, recNo);
    const bool wdl = type == 58 || type == 59;
    return Start(wdl ? fPaths.sExeForViewerWDL : fPaths.sExeForViewerQDL, ViewerKeys(item), false);
}

int TManagerLauncher::OpenViewers(const QList<const TVLFileListItemVk*>& items)
{
    int started = 0;
    // Each recording gets a viewer of its own. A null entry is passed over, and a failed start
    // shows its box without holding up the rest, so the count can be lower than the number of
    // items.
    for (const TVLFileListItemVk* item : items)
        if (item && OpenViewer(*item))
            ++started;
    return started;
}

bool TManagerLauncher::OpenInEditor(const QString& fileName)
{
    return Start(fPaths.sExeForTextEditor, {fileName}, false);
}

TManagerExeAvailability TManagerLauncher::CheckExeAvailability() const
{
    const auto exists = [](const QString& path) { return QFileInfo(path).isFile(); };
    TManagerExeAvailability a;
    // Connecting needs the connect program and at least one device program. With the Kestro
    // program missing but the probe program present the result is still true.
    a.ConnectAndBUS = exists(fPaths.sExeForConnect) && (exists(fPaths.sExeForKestro) || exists(fPaths.sExeForProbes));
    a.Handheld = exists(fPaths.sExeForHandheld);
    a.WDL_V2 = exists(fPaths.sExeForWDL_V2);
    a.WDL_V3 = exists(fPaths.sExeForWDL_V3);
    a.Calib = exists(fPaths.sExeForCalib);
    a.Database = exists(fPaths.sExeForDatabase);
    return a;
}
