/*
 * Builds the demo's settings tree, project and device database from fixed data. VLDemo_UseHome
 * comes first, since it sets the environment that settings and folders are found through.
 * VLDemo_MakeProject then settles the paths, registers the project, reads out the devices and
 * writes the database last, because the port of a live logger is known only once it has started. A
 * reported failure ends the work there, and what was written before it stays on disk.
 */
#include "VLDemoProject.h"

#include <QDir>
#include <QFile>

#include "VLClientDataSet.h"
#include "VLComPortTable.h"
#include "VLDateTime.h"
#include "VLDbsModule.h"
#include "VLDemoLive.h"
#include "VLEnv.h"
#include "VLSettings.h"
#include "VLSettingsNames.h"
#include "VLString.h"
#include "VLTime.h"

namespace {

uint32_t at(int year, int month, int day, int hour, int minute)
{
    return TIME_GetLimnTime(EncodeDateTime(year, month, day, hour, minute, 0));
}

// Gives false, so that a caller can report and leave in one statement; with a null error the text
// is dropped.
bool fail(QString* error, const QString& why)
{
    if (error)
        *error = why;
    return false;
}

void set(TVLClientDataSet* ds, const char* field, const QVariant& value)
{
    ds->FieldByName(QLatin1String(field)).SetValue(value);
}

// The access points and devices of the simulators that run beside the manager.
bool makeDatabase(const QString& setup, const TVLDemoOptions& o, int loggerPort, QString* error)
{
    // Both files go first, so that the load finds no stored tables and rows of an earlier run
    // cannot stay beside the new ones.
    QFile::remove(QDir(setup).filePath(QLatin1String(DBS_AP_FILE)));
    QFile::remove(QDir(setup).filePath(QLatin1String(DBS_DEV_FILE)));
    TVLDbsModul dbs;
    dbs.ShowErrMessage = false;
    if (!dbs.LoadFromFile(setup))
        return fail(error, QStringLiteral("cannot create the device database in ") + setup);
    TVLClientDataSet* ap = dbs.APDataSet;
    // The first row is edited rather than a new one appended: the code counts on a freshly loaded
    // database having a row in this table and in the device table below.
    ap->First();
    ap->Edit();
    set(ap, "AccessCOMPort", 1);
    set(ap, "Information", QStringLiteral("Simulierte Sonde"));
    ap->Post();
    // Read back after Post, because the probe's device row refers to its access point by this
    // number.
    const int probeAP = ap->FieldByName(QStringLiteral("Index")).AsInteger();
    // 0 means no logger: it stays so without a port, and the logger's device row is then left out
    // too.
    int loggerAP = 0;
    if (loggerPort > 0) {
        ap->Append();
        set(ap, "AccessType", ACCESSTYPE_IP);
        set(ap, "AccessTypeStr", QStringLiteral("IP"));
        set(ap, "AccessIP", QStringLiteral("127.0.0.1"));
        set(ap, "AccessPort", loggerPort);
        set(ap, "Information", QStringLiteral("Simulierter Datenlogger"));
        set(ap, "Location", QStringLiteral("Demo"));
        ap->Post();
        loggerAP = ap->FieldByName(QStringLiteral("Index")).AsInteger();
    }
    TVLClientDataSet* dev = dbs.DEVDataSet;
    dev->RemoveMasterLink();
    dev->First();
    dev->Edit();
    set(dev, "TypeID", o.LiveProbeType);
    set(dev, "TypeIDStr", STR_Type(quint8(o.LiveProbeType)));
    set(dev, "SerialID", o.LiveProbeSerial);
    set(dev, "Description", QStringLiteral("Demo-Sonde"));
    set(dev, "Information", QStringLiteral("Simulator an COM1"));
    set(dev, "AccessPoint", probeAP);
    set(dev, "AccessType", ACCESSTYPE_USB);
    dev->Post();
    if (loggerAP) {
        dev->Append();
        set(dev, "TypeID", 58);
        set(dev, "TypeIDStr", STR_Type(58));
        set(dev, "TypeIDAdd", 0);
        set(dev, "SerialID", o.LiveLoggerSerial);
        set(dev, "Description", QStringLiteral("Demo-Datenlogger"));
        set(dev, "Information", QStringLiteral("Simulator auf 127.0.0.1"));
        set(dev, "AccessPoint", loggerAP);
        set(dev, "AccessType", ACCESSTYPE_IP);
        set(dev, "bScheduler", false);
        dev->Post();
    }
    if (!dbs.SaveToFile())
        return fail(error, QStringLiteral("cannot write the device database: ") + dbs.LastError);
    return true;
}

}  // namespace

// The order within a device matters: its recordings are made and read out in turn, and a live
// device goes on from the last one. Records times interval gives the length: 336 records at 1800 s
// make 604800 s, seven days.
std::vector<TVLDemoDevice> VLDemo_Devices()
{
    const QByteArray north = "BRUNNENFELD NORD";
    const QByteArray south = "WASSERWERK SUED";
    return {
        {1, 4711, north, "GWM 1",
         {{"FRUEHJAHR 2024", at(2024, 3, 1, 8, 0), 336, 1800}, {"SOMMER 2024", at(2024, 6, 3, 8, 0), 480, 900}}},
        {8, 1520, north, "GWM 2", {{"FRUEHJAHR 2024", at(2024, 3, 1, 9, 0), 500, 900}}},
        {6, 2301, south, "BR 3", {{"QUALITAET", at(2024, 4, 10, 7, 30), 288, 300}}},
        {9, 812, south, "BR 4", {{"FRUEHJAHR 2024", at(2024, 3, 15, 6, 0), 672, 900}}},
        {56, 3005, south, "PEGEL 5", {{"DAUERMESSUNG", at(2024, 2, 1, 0, 0), 720, 3600}}},
        {58, 291, north, "STATION 6",
         {{"FRUEHJAHR 2024", at(2024, 3, 1, 10, 0), 288, 900}, {"SOMMER 2024", at(2024, 6, 3, 10, 0), 192, 900}}},
    };
}

// The paths are made absolute, so the tree stays valid if the working directory changes later. The
// xdg folder is named but not created here.
void VLDemo_UseHome(const QString& home)
{
    const QDir dir(home);
    QDir().mkpath(dir.filePath(QStringLiteral("config")));
    QDir().mkpath(dir.filePath(QStringLiteral("documents")));
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(dir.absoluteFilePath(QStringLiteral("config"))));
    qputenv("XDG_CONFIG_DIRS", QFile::encodeName(dir.absoluteFilePath(QStringLiteral("xdg"))));
    qputenv("VL_DOCUMENTS_DIR", QFile::encodeName(dir.absoluteFilePath(QStringLiteral("documents"))));
}

bool VLDemo_MakeProject(const TVLDemoOptions& o, QString& projectPath, QString* error, TVLDemoLive* live)
{
    // The manager stores the active project's folder as the data folder when it ends:
    // the demo's data folder is always the default one, or each run would build the
    // project one folder deeper.
    TVLSettings(VLReg::KeySetup).WriteString(VLReg::PathToDataDir, QString());
    TVLEnv env;
    env.FindAndSetProgramPath();
    bool ok = env.FindAndSetSetupPath() && env.FindAndSetAsciiPath() && env.FindAndSetImportPath() &&
              env.FindAndSetExportPath() && env.FindAndSetTempPath() && env.FindAndSetStylesPath() &&
              env.FindAndSetDataPath();
    if (!ok)
        return fail(error, QStringLiteral("cannot create the folders below ") + o.Home);
    env.GetExePathsFromRegistry();
    env.GetParametersFromRegistry();

    // The path ends in a slash because VLDemo_ReadOut expects that of its root.
    TVLEnvProjectListItem project{QLatin1String(VLDEMO_PROJECT_NAME),
                                  env.sPathData + QLatin1String(VLDEMO_PROJECT_NAME) + u'/',
                                  QLatin1String(VLDEMO_PROJECT_INFO)};
    QDir(project.sPath).removeRecursively();
    if (!QDir().mkpath(project.sPath))
        return fail(error, QStringLiteral("cannot create ") + project.sPath);
    env.ProjectList.Clear();
    env.ProjectList.Add(env.DefaultProject);
    env.ProjectList.Add(project);
    env.ActiveProject = project;
    ok = env.SaveToRegistry() && env.WriteProjectListToRegistry() && env.WriteActiveProjectToRegistry();
    TVLSettings setup(VLReg::KeySetup);
    // The call stands before "&& ok" so that the remaining settings are still written after one
    // has failed; the other way round, the first failure would skip the rest. The result is judged
    // once, below.
    ok = setup.WriteString(VLReg::UserID, QStringLiteral("DE")) && ok;
    ok = setup.WriteString(VLReg::UserName, QStringLiteral("Demo")) && ok;
    ok = setup.WriteInteger(VLReg::ComPortPB, 0) && ok;
    if (!o.Com1Path.isEmpty())
        ok = VLSetComPortPath(1, o.Com1Path) && ok;
    if (!ok)
        return fail(error, QStringLiteral("cannot write the settings of the demo"));

    QStringList files;
    for (const TVLDemoDevice& d : VLDemo_Devices()) {
        // With the default options the devices that run on are type 9 with serial 812 (BR 4) and
        // type 58 with serial 291 (STATION 6). The others get a null live and end with their
        // read-out.
        const bool runsOn = d.TypeID == 58 ? d.Serial == o.LiveLoggerSerial
                                           : d.TypeID == o.LiveProbeType && d.Serial == o.LiveProbeSerial;
        if (!VLDemo_ReadOut(d, project.sPath, files, error, runsOn ? live : nullptr))
            return false;
    }
    int loggerPort = o.LoggerPort;
    // Start must follow the loop, which hands the devices over to live. The port it yields
    // replaces the one from the options before the database is written.
    if (live) {
        if (!live->Start(o.Com1Path, o.LiveRealTimeClock, error))
            return false;
        loggerPort = live->LoggerPort();
    }
    if (!makeDatabase(env.sPathSetup, o, loggerPort, error))
        return false;
    // Set only after the last step has succeeded, so the caller's value is untouched on failure.
    projectPath = project.sPath;
    return true;
}
