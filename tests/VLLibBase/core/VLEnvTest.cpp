/*
 * Checks how TVLEnv finds its folders, projects, program paths and parameters, and what it writes
 * back to the settings. The tests put values into the settings file of a test home, let an
 * environment read them, then compare its fields, the stored values and the folders on disk. A
 * second TVLEnv often stands for the next program run, since the two share nothing but the
 * settings and the disk. FindAndSetDataPath has to come before the project calls, because it also
 * fills DefaultProject, which they fall back on.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

#include "VLEnv.h"
#include "VLSettings.h"
#include "VLSettingsNames.h"
#include "VLTestHome.h"
#include "VLTrace.h"

namespace {
// GoogleTest builds a new fixture for each test, so each one gets its own TVLTestHome. Tests that
// loop over rows share one home between the rows and must reset what an earlier row stored.
class EnvTest : public ::testing::Test {
protected:
    QString docs(const QString& rest) const { return home.Documents() + QStringLiteral("/Velmora/") + rest; }
    // The fallback text lets a test tell a value that was never written from one that was stored
    // empty.
    static QString setupValue(const QString& name) { return TVLSettings(VLReg::KeySetup).ReadString(name, QStringLiteral("<none>")); }
    // ASSERT_TRUE needs a function returning void. On failure it leaves this helper, not the
    // calling test.
    static void setSetup(const QString& name, const QString& value) { ASSERT_TRUE(TVLSettings(VLReg::KeySetup).WriteString(name, value)); }
    // Creates the folder and returns its path with a trailing slash, the form in which TVLEnv
    // keeps folders. Tests that need the form without it chop the last character.
    QString mkdir(const QString& rel) const
    {
        const QString p = home.Root() + u'/' + rel + u'/';
        QDir().mkpath(p);
        return p;
    }

    TVLTestHome home;
};

using FindAndSet = bool (TVLEnv::*)();
// Member pointers let one loop run the same checks on each folder: find is the method to call,
// field the path it fills, value the name in the settings and folder the directory expected below
// Documents/Velmora.
struct FolderRow {
    FindAndSet find;
    QString TVLEnv::*field;
    const char* value;
    const char* folder;
};
const FolderRow kFolders[] = {
    {&TVLEnv::FindAndSetDataPath, &TVLEnv::sPathData, "PathToDataDir", "Data"},
    {&TVLEnv::FindAndSetSetupPath, &TVLEnv::sPathSetup, "PathToSetupDir", "Setup"},
    {&TVLEnv::FindAndSetAsciiPath, &TVLEnv::sPathAscii, "PathToAsciiDir", "Text"},
    {&TVLEnv::FindAndSetImportPath, &TVLEnv::sPathImport, "PathToImportDir", "Import"},
    {&TVLEnv::FindAndSetExportPath, &TVLEnv::sPathExport, "PathToExportDir", "Export"},
    {&TVLEnv::FindAndSetTempPath, &TVLEnv::sPathTemp, "PathToTempDir", "Temp"},
    {&TVLEnv::FindAndSetStylesPath, &TVLEnv::sPathStyles, "PathToStylesDir", "Styles"},
};
}  // namespace

TEST_F(EnvTest, EmptyStoreGivesTheDefaultTreeRecordedOnce)
{
    for (const FolderRow& r : kFolders) {
        // A new environment per row, so no folder can profit from a search made for another one.
        TVLEnv env;
        ASSERT_TRUE((env.*r.find)()) << r.value;
        const QString expected = docs(QString::fromLatin1(r.folder) + u'/');
        EXPECT_EQ(env.*r.field, expected) << r.value;
        EXPECT_TRUE(QFileInfo(expected).isDir()) << r.value;
        // The folder did not exist before, so it is created and also recorded.
        // ExistingDefaultFolderIsNotWrittenBack covers the opposite case.
        EXPECT_EQ(setupValue(QString::fromLatin1(r.value)), expected) << r.value;
    }
}

TEST_F(EnvTest, SecondFindAndSetDataPathLeavesTheSettingsFileByteIdentical)
{
    TVLEnv first;
    ASSERT_TRUE(first.FindAndSetDataPath());
    const QByteArray before = TVLTestHome::ReadFile(home.SettingsFile());
    ASSERT_FALSE(before.isEmpty());
    // Rewriting the file with equal content would leave the bytes the same but move the time, so
    // both are compared.
    const QDateTime stamp = QFileInfo(home.SettingsFile()).lastModified();

    TVLEnv second;
    ASSERT_TRUE(second.FindAndSetDataPath());
    EXPECT_EQ(second.sPathData, first.sPathData);
    EXPECT_EQ(TVLTestHome::ReadFile(home.SettingsFile()), before);
    EXPECT_EQ(QFileInfo(home.SettingsFile()).lastModified(), stamp);
    // Finding the data folder also sets up the default project, with the name "default", the data
    // path and no info.
    EXPECT_EQ(second.DefaultProject, (TVLEnvProjectListItem{QStringLiteral("default"), second.sPathData, QString()}));
}

TEST_F(EnvTest, ExistingDefaultFolderIsNotWrittenBack)
{
    // With the default folder already on disk, the search succeeds without recording anything, so
    // the setting stays absent.
    QDir().mkpath(docs(QStringLiteral("Setup")));
    TVLEnv env;
    ASSERT_TRUE(env.FindAndSetSetupPath());
    EXPECT_EQ(env.sPathSetup, docs(QStringLiteral("Setup/")));
    EXPECT_EQ(setupValue(VLReg::PathToSetupDir), QStringLiteral("<none>"));
}

TEST_F(EnvTest, ConfiguredFolderIsUsedWithATrailingSlash)
{
    const QString data = mkdir(QStringLiteral("elsewhere/data"));
    // Stored without the slash: the environment adds it to its own field, but the stored text must
    // stay exactly as it was.
    QString stored = data;
    stored.chop(1);
    setSetup(VLReg::PathToDataDir, stored);
    TVLEnv env;
    ASSERT_TRUE(env.GetDataPathFromRegistry());
    EXPECT_EQ(env.sPathData, data);
    ASSERT_TRUE(env.FindAndSetDataPath());
    EXPECT_EQ(env.sPathData, data);
    EXPECT_EQ(setupValue(VLReg::PathToDataDir), stored);
}

TEST_F(EnvTest, MissingConfiguredFolderServesTheDefaultForThisRunOnly)
{
    // An unmounted share: the operator's folder must survive the run that could not see it.
    const QString share = home.Root() + QStringLiteral("/mnt/share/Data/");
    setSetup(VLReg::PathToDataDir, share);
    TVLEnv env;
    // A folder that is configured but absent makes the plain read fail; FindAndSetDataPath then
    // falls back to the default folder.
    EXPECT_FALSE(env.GetDataPathFromRegistry());
    ASSERT_TRUE(env.FindAndSetDataPath());
    EXPECT_EQ(env.sPathData, docs(QStringLiteral("Data/")));
    EXPECT_TRUE(QFileInfo(env.sPathData).isDir());
    // The missing share must not be created either, as an empty folder in its place would look
    // like the real one on the next run.
    EXPECT_FALSE(QFileInfo::exists(share));
    EXPECT_EQ(setupValue(VLReg::PathToDataDir), share);
    // Both calls above met the missing folder, yet one warning is kept, not two.
    ASSERT_EQ(env.PendingWarnings().size(), 1);
    EXPECT_TRUE(env.PendingWarnings().first().contains(share));

    // The kept warning reaches the log once there is one.
    TVLLog log;
    log.Directory = home.Root();
    log.FileName = QStringLiteral("env.log");
    log.Application = QStringLiteral("LimnexVk.Probe");
    log.Options.svWarningStr = QStringLiteral("WRN");
    // Without a log, warnings wait in PendingWarnings. SetLog writes them out and empties the
    // list, so the log's directory, name and options have to be set before this call.
    env.SetLog(&log);
    EXPECT_TRUE(env.PendingWarnings().isEmpty());
    const QByteArray logged = TVLTestHome::ReadFile(log.GetFullPath());
    EXPECT_TRUE(logged.contains(" LimnexVk.Probe WRN Configured folder not found, default used for this run [Value=PathToDataDir, Path="))
        << logged.constData();

    // Once the share is back, it is used again.
    QDir().mkpath(share);
    TVLEnv later;
    ASSERT_TRUE(later.FindAndSetDataPath());
    EXPECT_EQ(later.sPathData, share);
}

TEST_F(EnvTest, CheckPath)
{
    const QString there = mkdir(QStringLiteral("there"));
    QString noSlash = there;
    noSlash.chop(1);
    struct Row { QString in; QString out; };
    // An existing folder comes back with a trailing slash, whether or not it had one; an empty
    // path and a missing folder both give an empty string.
    const Row rows[] = {{QString(), QString()}, {there, there}, {noSlash, there}, {home.Root() + QStringLiteral("/gone"), QString()}};
    for (const Row& r : rows)
        EXPECT_EQ(TVLEnv::CheckPath(r.in), r.out) << qPrintable(r.in);
}

TEST_F(EnvTest, ProjectListSkipsMissingKeys)
{
    TVLSettings(VLReg::KeyProjects).WriteInteger(VLReg::NumOfProjects, 3);
    // The count says 3, but entry 1 is left out. The reader must go on past the gap, so P2 ends up
    // at list index 1.
    for (int i : {0, 2}) {
        TVLSettings p(QString(VLReg::KeyProjectBase) + u'_' + QString::number(i));
        p.WriteString(VLReg::Name, QStringLiteral("P%1").arg(i));
        p.WriteString(VLReg::Path, QStringLiteral("/proj/p%1").arg(i));
        p.WriteString(VLReg::Info, QString::fromUtf8("Brunnen Süd"));
    }
    TVLEnv env;
    env.ReadProjectListFromRegistry();
    ASSERT_EQ(env.ProjectList.Count(), 2);
    // The path was stored as /proj/p0; the slash is added on reading.
    EXPECT_EQ(env.ProjectList.Get(0), (TVLEnvProjectListItem{QStringLiteral("P0"), QStringLiteral("/proj/p0/"), QString::fromUtf8("Brunnen Süd")}));
    EXPECT_EQ(env.ProjectList.Get(1).sName, QStringLiteral("P2"));
    EXPECT_FALSE(env.ReadProjectItemFromRegistry(VLReg::KeyProjectBase, 1).has_value());
}

TEST_F(EnvTest, NoProjectsGiveTheDefaultProject)
{
    TVLEnv env;
    ASSERT_TRUE(env.FindAndSetDataPath());
    env.ReadProjectListFromRegistry();
    // With no project stored, the list is not left empty but holds the default project as its one
    // entry.
    ASSERT_EQ(env.ProjectList.Count(), 1);
    EXPECT_EQ(env.ProjectList.Get(0), env.DefaultProject);
}

TEST_F(EnvTest, ProjectListWritesCountAndEntriesAndLeavesFormerKeys)
{
    TVLEnv env;
    for (int i = 0; i < 3; ++i)
        env.ProjectList.Add({QStringLiteral("P%1").arg(i), QStringLiteral("/p%1/").arg(i), QString()});
    ASSERT_TRUE(env.WriteProjectListToRegistry());
    // The second write stores a count of 1 over the earlier 3. Entries 1 and 2 are not deleted;
    // the reader ignores them because it stops at the count.
    env.ProjectList.Clear();
    env.ProjectList.Add({QStringLiteral("Only"), QStringLiteral("/only/"), QStringLiteral("i")});
    ASSERT_TRUE(env.WriteProjectListToRegistry());

    TVLEnv reader;
    reader.ReadProjectListFromRegistry();
    ASSERT_EQ(reader.ProjectList.Count(), 1);
    EXPECT_EQ(reader.ProjectList.Get(0).sName, QStringLiteral("Only"));
    EXPECT_TRUE(reader.ReadProjectItemFromRegistry(VLReg::KeyProjectBase, 2).has_value());
}

TEST_F(EnvTest, ActiveProjectNamedDefaultFollowsTheDataFolder)
{
    const QString active = QString(VLReg::KeyProjectBase) + QStringLiteral("_ACTIVE");
    TVLSettings(active).WriteString(VLReg::Name, QStringLiteral("default"));
    // The stored path is out of date on purpose. For a project named "default" the data folder
    // wins, and the corrected path is written back to the settings.
    TVLSettings(active).WriteString(VLReg::Path, QStringLiteral("/old/place"));
    TVLEnv env;
    ASSERT_TRUE(env.FindAndSetDataPath());
    env.ReadActiveProjectFromRegistry();
    EXPECT_EQ(env.ActiveProject.sPath, env.sPathData);
    EXPECT_EQ(TVLSettings(active).ReadString(VLReg::Path, QString()), env.sPathData);
}

TEST_F(EnvTest, NoActiveProjectKeyGivesTheDefaultProjectWrittenBack)
{
    TVLEnv env;
    ASSERT_TRUE(env.FindAndSetDataPath());
    env.FindAndSetActiveProject();
    EXPECT_EQ(env.ActiveProject, env.DefaultProject);
    // Index -1 stands for the active project instead of a numbered entry.
    const auto stored = env.ReadProjectItemFromRegistry(VLReg::KeyProjectBase, -1);
    ASSERT_TRUE(stored.has_value());
    EXPECT_EQ(*stored, env.DefaultProject);
}

TEST_F(EnvTest, ActiveProjectMovesTheDataFolderAndCreatesIt)
{
    const QString project = home.Root() + QStringLiteral("/projects/Brunnen");
    const QString active = QString(VLReg::KeyProjectBase) + QStringLiteral("_ACTIVE");
    TVLSettings(active).WriteString(VLReg::Name, QStringLiteral("Brunnen"));
    TVLSettings(active).WriteString(VLReg::Path, project);
    TVLEnv env;
    // Must run first: it sets DefaultProject to the folder below Documents, which the last check
    // expects unchanged after the active project has moved sPathData.
    ASSERT_TRUE(env.FindAndSetDataPath());
    // The project folder does not exist yet. This call creates it, makes it the data folder with a
    // slash added, and records it as the configured data path.
    env.FindAndSetActiveProject();
    EXPECT_EQ(env.sPathData, project + u'/');
    EXPECT_TRUE(QFileInfo(project).isDir());
    EXPECT_EQ(setupValue(VLReg::PathToDataDir), project + u'/');
    EXPECT_EQ(env.DefaultProject.sPath, docs(QStringLiteral("Data/")));
}

TEST_F(EnvTest, PreviousGenerationIsTakenOverOnlyWhereNothingIsRecorded)
{
    const QString v7data = mkdir(QStringLiteral("v7/data"));
    const QString v7setup = mkdir(QStringLiteral("v7/setup"));
    TVLSettings v7(VLReg::KeySetupV7);
    v7.WriteString(VLReg::PathData, v7data);
    v7.WriteString(VLReg::PathSetup, v7setup);

    struct Row { const char* name; QString data; QString expectedData; QString expectedStored; };
    const QString current = mkdir(QStringLiteral("v8/data"));
    const QString unmounted = home.Root() + QStringLiteral("/mnt/gone/");
    // The older path is taken over just in the first row. In the last row the recorded folder is
    // missing, so the data path stays empty and the record is kept, because a folder that cannot
    // be seen now still counts as recorded.
    const Row rows[] = {
        {"nothing recorded", QString(), v7data, v7data},
        {"both generations recorded", current, current, current},
        {"recorded but missing now", unmounted, QString(), unmounted},
    };
    for (const Row& r : rows) {
        TVLSettings setup(VLReg::KeySetup);
        // Overwrites what the conversion of the row before has stored. The setup path is emptied
        // in each row, so it is taken over from the older settings whatever happens to the data
        // path.
        setup.WriteString(VLReg::PathToDataDir, r.data);
        setup.WriteString(VLReg::PathToSetupDir, QString());
        TVLEnv env;
        EXPECT_TRUE(env.IsV7Available());
        EXPECT_EQ(env.IsV8Available(), !r.data.isEmpty()) << r.name;
        env.ConvertFromV7();
        EXPECT_EQ(env.sPathData, r.expectedData) << r.name;
        EXPECT_EQ(setupValue(VLReg::PathToDataDir), r.expectedStored) << r.name;
        EXPECT_EQ(env.sPathSetup, v7setup) << r.name;
    }
}

TEST_F(EnvTest, ClearAndRegistryDefaultsOfTheParameters)
{
    TVLEnv env;
    // A field has two defaults: cleared is the value in a new TVLEnv, read the one used when the
    // settings hold nothing. They differ for iGraphToolBarPos and iGraphListBarPos, which go from
    // 0 to 1.
    struct Row { qint32 TVLEnv::*field; qint32 cleared; qint32 read; };
    const Row rows[] = {
        {&TVLEnv::iColorGroup, 1, 1},       {&TVLEnv::iMainToolBarSize, 2, 2}, {&TVLEnv::iGraphToolBarSize, 2, 2},
        {&TVLEnv::iGraphListBarSize, 2, 2}, {&TVLEnv::iMainToolBarPos, 1, 1},  {&TVLEnv::iGraphToolBarPos, 0, 1},
        {&TVLEnv::iGraphListBarPos, 0, 1},
    };
    for (const Row& r : rows)
        EXPECT_EQ(env.*r.field, r.cleared);
    env.GetParametersFromRegistry();
    for (const Row& r : rows)
        EXPECT_EQ(env.*r.field, r.read);
}

TEST_F(EnvTest, ParameterOfTheWrongTypeReadsAsItsDefault)
{
    // The file is written as raw text, to get a word where a number belongs. ColorGroup then falls
    // back to 1, while the valid MainToolBarSize next to it is still read as 3.
    TVLTestHome::WriteFile(home.SettingsFile(), "[LIMNEX_VK]\nSETUP\\ColorGroup=rot\nSETUP\\MainToolBarSize=3\n");
    QStringList traced;
    VLSetSettingsTraceSink([&](const QString& l) { traced.append(l); });
    TVLEnv env;
    env.GetParametersFromRegistry();
    // The sink holds a reference to the local list, so it must be removed before the test ends; a
    // later trace would otherwise write into a destroyed object.
    VLSetSettingsTraceSink(nullptr);
    EXPECT_EQ(env.iColorGroup, 1);
    EXPECT_EQ(env.iMainToolBarSize, 3);
    ASSERT_EQ(traced.size(), 1);
    EXPECT_TRUE(traced.first().contains(QStringLiteral("Name=ColorGroup")));
}

TEST_F(EnvTest, ProgramPathsAreBareNamesBesideTheProgram)
{
    TVLEnv env;
    EXPECT_EQ(env.sPathExeDatabase, QStringLiteral("LimnexVk.DevManager"));
    EXPECT_EQ(env.sPathExeProbes, QStringLiteral("LimnexVk.Probe"));
    EXPECT_EQ(env.sPathExeWDLV2, QStringLiteral("LimnexVk.TandorV2"));  // the program the build makes
    EXPECT_EQ(env.sPathExeWdlViewer, QStringLiteral("LimnexVk.Viewer.WDL"));
    setSetup(VLReg::PathToKestroExeFile, QStringLiteral("/opt/nowhere/kestro"));
    env.GetExePathsFromRegistry();
    EXPECT_EQ(env.sPathExeKestro, QStringLiteral("/opt/nowhere/kestro"));  // not checked against the disk
    // The settings hold a value for one program only; the others keep their built-in names.
    EXPECT_EQ(env.sPathExeCalib, QStringLiteral("LimnexVk.Calib"));

    // Fills sPathProgram, the folder that ExeFilePath puts in front of relative names. Absolute
    // paths pass unchanged, and "sub/../tool" is reduced to "tool" before the result is returned.
    env.FindAndSetProgramPath();
    EXPECT_EQ(env.sPathProgram, QCoreApplication::applicationDirPath() + u'/');
    EXPECT_EQ(env.ExeFilePath(QStringLiteral("LimnexVk.Probe")), env.sPathProgram + QStringLiteral("LimnexVk.Probe"));
    EXPECT_EQ(env.ExeFilePath(QStringLiteral("/opt/x")), QStringLiteral("/opt/x"));
    EXPECT_EQ(env.ExeFilePath(QStringLiteral("sub/../tool")), env.sPathProgram + QStringLiteral("tool"));
    const QString self = QFileInfo(QCoreApplication::applicationFilePath()).fileName();
    EXPECT_EQ(env.ExeFilePath(self), QCoreApplication::applicationFilePath());
}

TEST_F(EnvTest, SaveToRegistryIsReadBackByAnotherEnvironment)
{
    TVLEnv env;
    // The folders are really created, because reading back a folder that does not exist returns
    // false, as the test with the missing share shows.
    env.sPathData = mkdir(QStringLiteral("a/data"));
    env.sPathSetup = mkdir(QStringLiteral("a/setup"));
    env.sPathAscii = mkdir(QStringLiteral("a/text"));
    env.sPathImport = mkdir(QStringLiteral("a/import"));
    env.sPathExport = mkdir(QStringLiteral("a/export"));
    env.sPathTemp = mkdir(QStringLiteral("a/temp"));
    env.sPathStyles = mkdir(QStringLiteral("a/styles"));
    // The style file itself is never created, so reading the style back shows that its path is not
    // checked against the disk.
    env.SetActiveStyle(QStringLiteral("Carbon"), env.sPathStyles + QStringLiteral("carbon.vsf"));
    env.sPathExeTextEditor = QStringLiteral("kate");
    // Both numbers differ from the default of 1, so a value that was not saved cannot pass by
    // chance.
    env.iColorGroup = 4;
    env.iGraphListBarPos = 3;
    ASSERT_TRUE(env.SaveToRegistry());

    TVLEnv back;
    EXPECT_TRUE(back.GetDataPathFromRegistry());
    EXPECT_TRUE(back.GetSetupPathFromRegistry());
    EXPECT_TRUE(back.GetAsciiPathFromRegistry());
    EXPECT_TRUE(back.GetImportPathFromRegistry());
    EXPECT_TRUE(back.GetExportPathFromRegistry());
    EXPECT_TRUE(back.GetTempPathFromRegistry());
    EXPECT_TRUE(back.GetStylesPathFromRegistry());
    EXPECT_TRUE(back.GetActiveStyleFromRegistry());
    back.GetExePathsFromRegistry();
    back.GetParametersFromRegistry();
    EXPECT_EQ(back.sPathData, env.sPathData);
    EXPECT_EQ(back.sPathStyles, env.sPathStyles);
    EXPECT_EQ(back.sStyleName, QStringLiteral("Carbon"));
    EXPECT_EQ(back.sStyleFilePath, env.sStyleFilePath);
    EXPECT_EQ(back.sPathExeTextEditor, QStringLiteral("kate"));
    EXPECT_EQ(back.iColorGroup, 4);
    EXPECT_EQ(back.iGraphListBarPos, 3);
}

TEST_F(EnvTest, ActiveStyleNeedsBothValues)
{
    TVLEnv env;
    EXPECT_FALSE(env.GetActiveStyleFromRegistry());
    setSetup(VLReg::PathToStyleFile, QStringLiteral("/s/carbon.vsf"));
    // A style path without a name is not enough; the read succeeds once both values are stored.
    EXPECT_FALSE(env.GetActiveStyleFromRegistry());
    setSetup(VLReg::StyleName, QStringLiteral("Carbon"));
    EXPECT_TRUE(env.GetActiveStyleFromRegistry());
}

TEST_F(EnvTest, FailedSettingsWriteIsReportedAndWarned)
{
    // A directory at the place of the settings file makes the write fail. The failure has to show
    // twice: in the return value and as a kept warning, since no log is set.
    QDir().mkpath(home.SettingsFile());
    TVLEnv env;
    EXPECT_FALSE(env.WriteStringToRegistry(VLReg::KeySetup, QStringLiteral("x"), VLReg::StyleName));
    ASSERT_EQ(env.PendingWarnings().size(), 1);
    EXPECT_TRUE(env.PendingWarnings().first().startsWith(QStringLiteral("Settings could not be written")));
}
