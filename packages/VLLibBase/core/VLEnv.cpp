/*
 * Keeps the settings of the suite in public fields and moves them between those fields, the
 * settings store and the disk. Three tables tie a field to its setting name and default, and short
 * loops or one-line methods work through them. The Get methods only read, the FindAndSet methods
 * also create folders and may record them, and the Save methods write the fields back. Projects
 * build on the data folder: resolve it first, because that also fills DefaultProject, on which the
 * project readers fall back. Failed writes and missing folders end in warn, which holds its texts
 * until a log is set.
 */
#include "VLEnv.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

#include "VLFileTools.h"
#include "VLSettings.h"
#include "VLSettingsNames.h"
#include "VLSystem.h"
#include "VLTrace.h"

namespace {
// Reading and writing a project record both build their key here, so the two cannot drift apart.
// Index 3 gives keyBase + "_3".
QString projectKey(const QString& keyBase, int index)
{
    return keyBase + (index == -1 ? QStringLiteral("_ACTIVE") : u'_' + QString::number(index));
}

// One row serves Clear, GetExePathsFromRegistry and SaveExePathsToRegistry through the member
// pointer, so a new program needs a field and a row, and no further code there.
struct ExeValue {
    QString TVLEnv::*field;
    QLatin1StringView name;
    const char* defaultFile;
};

// Bare names: the programs of the suite lie beside the running one.
const ExeValue kExeValues[] = {
    {&TVLEnv::sPathExeDatabase, VLReg::PathToDatabaseExeFile, "LimnexVk.DevManager"},
    {&TVLEnv::sPathExeConnect, VLReg::PathToConnectExeFile, "LimnexVk.Connect"},
    {&TVLEnv::sPathExeKestro, VLReg::PathToKestroExeFile, "LimnexVk.Kestro"},
    {&TVLEnv::sPathExeProbes, VLReg::PathToProbesExeFile, "LimnexVk.Probe"},
    {&TVLEnv::sPathExeWDLV2, VLReg::PathToWDL_V2_ExeFile, "LimnexVk.TandorV2"},
    {&TVLEnv::sPathExeWDLV3, VLReg::PathToWDL_V3_ExeFile, "LimnexVk.WDL_V3"},
    {&TVLEnv::sPathExeCalib, VLReg::PathToCalibExeFile, "LimnexVk.Calib"},
    {&TVLEnv::sPathExeHandheld, VLReg::PathToHandheldExeFile, "LimnexVk.Handheld"},
    {&TVLEnv::sPathExeSetup, VLReg::PathToSetupExeFile, "LimnexVk.Setup"},
    {&TVLEnv::sPathExeQdlViewer, VLReg::PathToQdlViewerExeFile, "LimnexVk.Viewer.QDL"},
    {&TVLEnv::sPathExeWdlViewer, VLReg::PathToWdlViewerExeFile, "LimnexVk.Viewer.WDL"},
    // The desktop's opener stands for the system's plain text editor.
    {&TVLEnv::sPathExeTextEditor, VLReg::PathToTextEditorExeFile, "xdg-open"},
};

// Ties a parameter field to its setting for the loops that read and save the parameters.
struct IntValue {
    qint32 TVLEnv::*field;
    QLatin1StringView name;
    // Used when the setting has no value. Clear does not look here: it sets its own numbers, so a
    // new row needs a line there as well.
    qint32 registryDefault;
};

const IntValue kIntValues[] = {
    {&TVLEnv::iColorGroup, VLReg::ColorGroup, 1},
    {&TVLEnv::iMainToolBarSize, VLReg::MainToolBarSize, 2},
    {&TVLEnv::iGraphToolBarSize, VLReg::GraphToolBarSize, 2},
    {&TVLEnv::iGraphListBarSize, VLReg::GraphListToolBarSize, 2},
    {&TVLEnv::iMainToolBarPos, VLReg::MainToolBarPos, 1},
    {&TVLEnv::iGraphToolBarPos, VLReg::GraphToolBarPos, 1},
    {&TVLEnv::iGraphListBarPos, VLReg::GraphListToolBarPos, 1},
};
}  // namespace

// A folder field, its setting name and the last part of its default path. The type is private to
// TVLEnv, which is why its table sits inside folder() and not beside the two tables above.
struct TVLEnv::FolderValue {
    QString TVLEnv::*field;
    QLatin1StringView name;
    const char* lastFolder;
};

// Returns the position of the new item, 0 for the first. Items of equal name or path are all kept.
int TVLEnvProjectList::Add(const TVLEnvProjectListItem& item)
{
    fItems.append(item);
    return int(fItems.size()) - 1;
}

// Sets defaults only. No setting is read and no folder touched until a Get, Read or FindAndSet
// method is called.
TVLEnv::TVLEnv(QObject* owner) : QObject(owner)
{
    Clear();
}

// The project list, the active and default project, the log and the waiting warnings stay as they
// are.
void TVLEnv::Clear()
{
    for (QString* s : {&sPathData, &sPathDataV7, &sPathDataTemp, &sPathSetup, &sPathSetupV7, &sPathAscii, &sPathImport,
                       &sPathExport, &sPathTemp, &sPathProgram, &sPathStyles, &sStyleFilePath, &sStyleName, &sPathInstall})
        s->clear();
    for (const ExeValue& e : kExeValues)
        this->*e.field = QString::fromLatin1(e.defaultFile);
    // The same numbers as the member initialisers in the header; change both together.
    iColorGroup = 1;
    iMainToolBarSize = 2;
    iGraphToolBarSize = 2;
    iGraphListBarSize = 2;
    iMainToolBarPos = 1;
    iGraphToolBarPos = 0;
    iGraphListBarPos = 0;
}

// A null log is allowed: warnings then collect again until the next log arrives.
void TVLEnv::SetLog(TVLLog* log)
{
    fLog = log;
    if (!fLog)
        return;
    for (const QString& w : std::as_const(fPendingWarnings))
        fLog->LogIt(svWARNING, w);
    // Emptied after the replay, so that a second log does not receive the same warnings again.
    fPendingWarnings.clear();
}

void TVLEnv::warn(const QString& text)
{
    // The text goes in as an argument, not as the format, because a path may contain a percent
    // sign.
    qWarning("%s", qUtf8Printable(text));
    if (fLog)
        fLog->LogIt(svWARNING, text);
    else
        fPendingWarnings.append(text);
}

QString TVLEnv::CheckPath(const QString& path)
{
    if (path.isEmpty())
        return QString();
    // AddSlashToPath changes its argument, so it works on a copy.
    QString p = path;
    AddSlashToPath(p);
    return QFileInfo(p).isDir() ? p : QString();
}

// ---- reading --------------------------------------------------------------------------

QString TVLEnv::ReadStringFromRegistry(const QString& key, const QString& def, const QString& name) const
{
    // The default comes before the name here, but after it in TVLSettings. All are strings, so a
    // swapped pair would still compile.
    return TVLSettings(key).ReadString(name, def);
}

qint32 TVLEnv::ReadIntegerFromRegistry(const QString& key, qint32 def, const QString& name) const
{
    return TVLSettings(key).ReadInteger(name, def);
}

// A failed write is both warned of and returned, so callers may ignore the result without losing
// the message.
bool TVLEnv::WriteStringToRegistry(const QString& key, const QString& text, const QString& name)
{
    TVLSettings s(key);
    if (s.WriteString(name, text))
        return true;
    warn(QStringLiteral("Settings could not be written [Key=%1, Name=%2]").arg(key, name));
    return false;
}

bool TVLEnv::WriteIntegerToRegistry(const QString& key, qint32 value, const QString& name)
{
    TVLSettings s(key);
    if (s.WriteInteger(name, value))
        return true;
    warn(QStringLiteral("Settings could not be written [Key=%1, Name=%2]").arg(key, name));
    return false;
}

// The field is overwritten even on failure: with "/mnt/share/Data" stored and the share not
// mounted, it becomes empty and the result is false. Nothing is created or recorded.
bool TVLEnv::getFolder(const FolderValue& v)
{
    this->*v.field = CheckPath(ReadStringFromRegistry(VLReg::KeySetup, QString(), v.name));
    return !(this->*v.field).isEmpty();
}

namespace {
// Positions in the table of folder(); the order here and the order of the rows there must match.
enum FolderIndex { fiData, fiSetup, fiAscii, fiImport, fiExport, fiTemp, fiStyles };
}

bool TVLEnv::GetDataPathFromRegistry() { return getFolder(folder(fiData)); }
bool TVLEnv::GetSetupPathFromRegistry() { return getFolder(folder(fiSetup)); }
bool TVLEnv::GetAsciiPathFromRegistry() { return getFolder(folder(fiAscii)); }
bool TVLEnv::GetImportPathFromRegistry() { return getFolder(folder(fiImport)); }
bool TVLEnv::GetExportPathFromRegistry() { return getFolder(folder(fiExport)); }
bool TVLEnv::GetTempPathFromRegistry() { return getFolder(folder(fiTemp)); }
bool TVLEnv::GetStylesPathFromRegistry() { return getFolder(folder(fiStyles)); }

// The previous generation has its own key and value names, so these two folders stand outside the
// folder table. They are only read, never created or written.
bool TVLEnv::GetDataPathV7FromRegistry()
{
    sPathDataV7 = CheckPath(ReadStringFromRegistry(VLReg::KeySetupV7, QString(), VLReg::PathData));
    return !sPathDataV7.isEmpty();
}

bool TVLEnv::GetSetupPathV7FromRegistry()
{
    sPathSetupV7 = CheckPath(ReadStringFromRegistry(VLReg::KeySetupV7, QString(), VLReg::PathSetup));
    return !sPathSetupV7.isEmpty();
}

// Takes the stored texts as they are, without looking for the files; ExeFilePath turns one into a
// path to start.
void TVLEnv::GetExePathsFromRegistry()
{
    const TVLSettings s(VLReg::KeySetup);
    for (const ExeValue& e : kExeValues)
        this->*e.field = s.ReadString(e.name, QString::fromLatin1(e.defaultFile));
}

void TVLEnv::GetParametersFromRegistry()
{
    const TVLSettings s(VLReg::KeySetup);
    for (const IntValue& v : kIntValues)
        this->*v.field = s.ReadInteger(v.name, v.registryDefault);
}

// Both fields are set even when the result is false. True needs both texts, but says nothing about
// whether the style file exists.
bool TVLEnv::GetActiveStyleFromRegistry()
{
    const TVLSettings s(VLReg::KeySetup);
    sStyleFilePath = s.ReadString(VLReg::PathToStyleFile, QString());
    sStyleName = s.ReadString(VLReg::StyleName, QString());
    return !sStyleFilePath.isEmpty() && !sStyleName.isEmpty();
}

// ---- resolving ------------------------------------------------------------------------

bool TVLEnv::findAndSetFolder(const FolderValue& v)
{
    // An alias of the member itself, so each assignment below already changes the environment.
    QString& field = this->*v.field;
    const QString stored = ReadStringFromRegistry(VLReg::KeySetup, QString(), v.name);
    field = CheckPath(stored);
    // Tells a setting that was never made from one whose folder is absent. Both leave the field
    // empty, but only the first may be recorded below.
    const bool configuredButMissing = field.isEmpty() && !stored.isEmpty();
    if (field.isEmpty()) {
        // For the data folder this gives the shared documents folder followed by "Velmora/Data/".
        field = GetSpecialFolder(CSIDL_COMMON_DOCUMENTS);
        field = AddSlashToPath(field) + QStringLiteral("Velmora/") + QString::fromLatin1(v.lastFolder) + u'/';
    }
    AddSlashToPath(field);
    // A configured folder can be missing only for now (an unmounted share or disk):
    // overwriting the setting would lose the operator's choice for good.
    if (configuredButMissing)
        warn(QStringLiteral("Configured folder not found, default used for this run [Value=%1, Path=%2, Default=%3]")
                 .arg(v.name, stored, field));
    // A default folder that already exists is used without being recorded; the next run arrives at
    // it again by the same steps.
    if (QFileInfo(field).isDir())
        return true;
    // Creates missing parents too, so the first folder resolved also brings the "Velmora" level
    // into being.
    if (!QDir().mkpath(field)) {
        warn(QStringLiteral("Folder could not be created [Value=%1, Path=%2]").arg(v.name, field));
        return false;
    }
    // The result of the write is not passed on: the folder exists and can be used, and a failed
    // write has already been warned of.
    if (!configuredButMissing)
        WriteStringToRegistry(VLReg::KeySetup, field, v.name);
    return true;
}

bool TVLEnv::FindAndSetDataPath()
{
    const bool ok = findAndSetFolder(folder(fiData));
    // Set even when the folder could not be created. It must be in place before the project list
    // or the active project is read.
    DefaultProject = {QStringLiteral("default"), sPathData, QString()};
    return ok;
}

bool TVLEnv::FindAndSetSetupPath() { return findAndSetFolder(folder(fiSetup)); }
bool TVLEnv::FindAndSetAsciiPath() { return findAndSetFolder(folder(fiAscii)); }
bool TVLEnv::FindAndSetImportPath() { return findAndSetFolder(folder(fiImport)); }
bool TVLEnv::FindAndSetExportPath() { return findAndSetFolder(folder(fiExport)); }
bool TVLEnv::FindAndSetTempPath() { return findAndSetFolder(folder(fiTemp)); }
bool TVLEnv::FindAndSetStylesPath() { return findAndSetFolder(folder(fiStyles)); }

void TVLEnv::FindAndSetProgramPath()
{
    sPathProgram = QCoreApplication::applicationDirPath();
    AddSlashToPath(sPathProgram);
}

// Call after FindAndSetDataPath, since both fallbacks rest on what that method sets. A usable
// active project then replaces sPathData with its own folder, while DefaultProject keeps the
// earlier one.
void TVLEnv::FindAndSetActiveProject()
{
    ReadActiveProjectFromRegistry();
    // A project without a folder cannot hold data; the plain data folder serves instead.
    if (ActiveProject.sName.isEmpty() || ActiveProject.sPath.isEmpty()) {
        // Changes memory only; sPathData already holds the right folder.
        ActiveProject = DefaultProject;
        return;
    }
    sPathData = ActiveProject.sPath;
    AddSlashToPath(sPathData);
    // The data folder setting is written only when the project's folder had to be created. If that
    // fails, sPathData still names the project's folder and the warning is the only sign.
    if (!QFileInfo(sPathData).isDir()) {
        if (QDir().mkpath(sPathData))
            WriteStringToRegistry(VLReg::KeySetup, sPathData, VLReg::PathToDataDir);
        else
            warn(QStringLiteral("Folder could not be created [Value=%1, Path=%2]").arg(VLReg::PathToDataDir, sPathData));
    }
}

// ---- projects -------------------------------------------------------------------------

std::optional<TVLEnvProjectListItem> TVLEnv::ReadProjectItemFromRegistry(const QString& keyBase, int index) const
{
    const TVLSettings s(projectKey(keyBase, index));
    // Separates a record that is absent from one that exists with empty texts.
    if (!s.Exists())
        return std::nullopt;
    TVLEnvProjectListItem item;
    item.sName = s.ReadString(VLReg::Name, QString());
    item.sPath = s.ReadString(VLReg::Path, QString());
    AddSlashToPath(item.sPath);
    item.sInfo = s.ReadString(VLReg::Info, QString());
    return item;
}

// Record numbers without a key are skipped, so a list position need not equal its record number:
// with a count of 3 and only records 0 and 2 present, they land at 0 and 1.
void TVLEnv::ReadProjectListFromRegistry()
{
    ProjectList.Clear();
    const qint32 count = ReadIntegerFromRegistry(VLReg::KeyProjects, 0, VLReg::NumOfProjects);
    for (qint32 i = 0; i < count; ++i)
        if (const auto item = ReadProjectItemFromRegistry(VLReg::KeyProjectBase, i))
            ProjectList.Add(*item);
    // Nothing was ever stored, so the list offers the default project, which FindAndSetDataPath
    // must have filled before.
    if (count == 0)
        ProjectList.Add(DefaultProject);
}

void TVLEnv::ReadActiveProjectFromRegistry()
{
    if (const auto item = ReadProjectItemFromRegistry(VLReg::KeyProjectBase, -1)) {
        ActiveProject = *item;
        AddSlashToPath(ActiveProject.sPath);
        // The default project follows the current data folder, whatever path its record holds.
        if (ActiveProject.sName == QStringLiteral("default"))
            ActiveProject.sPath = sPathData;
    } else {
        ActiveProject = DefaultProject;
    }
    // Reading also writes: the record is created when absent and takes on the path just chosen for
    // the default project.
    WriteActiveProjectToRegistry();
}

bool TVLEnv::WriteProjectItemToRegistry(const QString& keyBase, const TVLEnvProjectListItem& item, int index)
{
    const QString key = projectKey(keyBase, index);
    bool ok = WriteStringToRegistry(key, item.sName, VLReg::Name);
    // The write stands before "&& ok" on purpose: the other way round, one failure would skip the
    // writes after it. The Save methods below keep the same order.
    ok = WriteStringToRegistry(key, item.sPath, VLReg::Path) && ok;
    ok = WriteStringToRegistry(key, item.sInfo, VLReg::Info) && ok;
    return ok;
}

// Records beyond the new count are not removed. After a shrink from 5 to 3, "_3" and "_4" may
// remain, but the count keeps the reader from reaching them.
bool TVLEnv::WriteProjectListToRegistry()
{
    bool ok = WriteIntegerToRegistry(VLReg::KeyProjects, ProjectList.Count(), VLReg::NumOfProjects);
    for (int i = 0; i < ProjectList.Count(); ++i)
        ok = WriteProjectItemToRegistry(VLReg::KeyProjectBase, ProjectList.Get(i), i) && ok;
    return ok;
}

bool TVLEnv::WriteActiveProjectToRegistry()
{
    return WriteProjectItemToRegistry(VLReg::KeyProjectBase, ActiveProject, -1);
}

// ---- writing --------------------------------------------------------------------------

bool TVLEnv::SaveDataPathToRegistry() { return WriteStringToRegistry(VLReg::KeySetup, sPathData, VLReg::PathToDataDir); }
// These methods write the field as it stands, without checking that the folder exists.
bool TVLEnv::SaveSetupPathToRegistry() { return WriteStringToRegistry(VLReg::KeySetup, sPathSetup, VLReg::PathToSetupDir); }
bool TVLEnv::SaveAsciiPathToRegistry() { return WriteStringToRegistry(VLReg::KeySetup, sPathAscii, VLReg::PathToAsciiDir); }
bool TVLEnv::SaveImportPathToRegistry() { return WriteStringToRegistry(VLReg::KeySetup, sPathImport, VLReg::PathToImportDir); }
bool TVLEnv::SaveExportPathToRegistry() { return WriteStringToRegistry(VLReg::KeySetup, sPathExport, VLReg::PathToExportDir); }
bool TVLEnv::SaveTempPathToRegistry() { return WriteStringToRegistry(VLReg::KeySetup, sPathTemp, VLReg::PathToTempDir); }
bool TVLEnv::SaveStylesPathToRegistry() { return WriteStringToRegistry(VLReg::KeySetup, sPathStyles, VLReg::PathToStylesDir); }

bool TVLEnv::SaveActiveStyleToRegistry()
{
    bool ok = WriteStringToRegistry(VLReg::KeySetup, sStyleFilePath, VLReg::PathToStyleFile);
    return WriteStringToRegistry(VLReg::KeySetup, sStyleName, VLReg::StyleName) && ok;
}

// Changes memory only; SaveActiveStyleToRegistry makes the choice last.
void TVLEnv::SetActiveStyle(const QString& styleName, const QString& styleFile)
{
    sStyleName = styleName;
    sStyleFilePath = styleFile;
}

// Defaults are written like chosen values, so a later change of the table's default no longer
// reaches a user whose paths were saved.
bool TVLEnv::SaveExePathsToRegistry()
{
    bool ok = true;
    for (const ExeValue& e : kExeValues)
        ok = WriteStringToRegistry(VLReg::KeySetup, this->*e.field, e.name) && ok;
    return ok;
}

bool TVLEnv::SaveParametersToRegistry()
{
    bool ok = true;
    for (const IntValue& v : kIntValues)
        ok = WriteIntegerToRegistry(VLReg::KeySetup, this->*v.field, v.name) && ok;
    return ok;
}

// Tries every group even after a failure and returns false if one of them failed. Projects are not
// included; they have their own write methods.
bool TVLEnv::SaveToRegistry()
{
    bool ok = SaveDataPathToRegistry();
    ok = SaveSetupPathToRegistry() && ok;
    ok = SaveAsciiPathToRegistry() && ok;
    ok = SaveImportPathToRegistry() && ok;
    ok = SaveExportPathToRegistry() && ok;
    ok = SaveTempPathToRegistry() && ok;
    ok = SaveStylesPathToRegistry() && ok;
    ok = SaveActiveStyleToRegistry() && ok;
    ok = SaveExePathsToRegistry() && ok;
    ok = SaveParametersToRegistry() && ok;
    return ok;
}

// ---- previous generation --------------------------------------------------------------

bool TVLEnv::IsV7Available() const
{
    // Asks only whether a data folder is recorded, not whether it exists on disk.
    return !ReadStringFromRegistry(VLReg::KeySetupV7, QString(), VLReg::PathData).isEmpty();
}

bool TVLEnv::IsV8Available() const
{
    return !ReadStringFromRegistry(VLReg::KeySetup, QString(), VLReg::PathToDataDir).isEmpty();
}

// Call before the FindAndSet methods: once they have created and recorded a default folder, the
// previous generation's folder is no longer taken over.
void TVLEnv::ConvertFromV7()
{
    // Only a folder the suite has never recorded is taken over: a recorded one that is
    // missing just now (an unmounted share) stays the operator's choice.
    const bool dataRecorded = !ReadStringFromRegistry(VLReg::KeySetup, QString(), VLReg::PathToDataDir).isEmpty();
    // The order matters: the first call fills sPathData when the recorded folder exists, and the
    // old setting is read only when nothing was recorded.
    if (!GetDataPathFromRegistry() && !dataRecorded && GetDataPathV7FromRegistry()) {
        sPathData = sPathDataV7;
        WriteStringToRegistry(VLReg::KeySetup, sPathData, VLReg::PathToDataDir);
    }
    // Decided apart from the data folder, so one of the two can be taken over without the other.
    const bool setupRecorded = !ReadStringFromRegistry(VLReg::KeySetup, QString(), VLReg::PathToSetupDir).isEmpty();
    if (!GetSetupPathFromRegistry() && !setupRecorded && GetSetupPathV7FromRegistry()) {
        sPathSetup = sPathSetupV7;
        WriteStringToRegistry(VLReg::KeySetup, sPathSetup, VLReg::PathToSetupDir);
    }
}

// The result is not promised to exist; a caller must still be ready for a failed start.
QString TVLEnv::ExeFilePath(const QString& storedPath) const
{
    if (storedPath.isEmpty() || QFileInfo(storedPath).isAbsolute())
        return storedPath;
    // Works before FindAndSetProgramPath has run as well.
    QString programDir = sPathProgram.isEmpty() ? QCoreApplication::applicationDirPath() : sPathProgram;
    AddSlashToPath(programDir);
    // Cleaning resolves the dots: "../tools/x" from "/opt/suite/bin/" becomes
    // "/opt/suite/tools/x".
    if (storedPath.contains(u'/'))
        return QDir::cleanPath(programDir + storedPath);
    // The suite's own copy comes first, so a program of the same name on the search path cannot
    // take its place.
    if (QFileInfo(programDir + storedPath).isFile())
        return programDir + storedPath;
    const QString onPath = QStandardPaths::findExecutable(storedPath);
    // Found nowhere, the name is still returned as a full path beside the running program.
    return onPath.isEmpty() ? programDir + storedPath : onPath;
}

// The index is used unchecked, so pass only FolderIndex values. A new folder needs a row here and
// an enum entry at the same position.
const TVLEnv::FolderValue& TVLEnv::folder(int i)
{
    static const TVLEnv::FolderValue table[] = {
        {&TVLEnv::sPathData, VLReg::PathToDataDir, "Data"},
        {&TVLEnv::sPathSetup, VLReg::PathToSetupDir, "Setup"},
        {&TVLEnv::sPathAscii, VLReg::PathToAsciiDir, "Text"},
        {&TVLEnv::sPathImport, VLReg::PathToImportDir, "Import"},
        {&TVLEnv::sPathExport, VLReg::PathToExportDir, "Export"},
        {&TVLEnv::sPathTemp, VLReg::PathToTempDir, "Temp"},
        {&TVLEnv::sPathStyles, VLReg::PathToStylesDir, "Styles"},
    };
    return table[i];
}
