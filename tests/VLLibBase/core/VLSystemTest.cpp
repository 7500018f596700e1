/*
 * Tests the system helpers: version texts, the shared documents folder, the lookup of a program
 * for a file extension, and the message routines. Environment variables, settings and files are
 * set up through a test home, while a small script placed first in PATH answers the lookups and a
 * scripted service answers the messages. The tests therefore check both the returned value and
 * what was passed on to the outside.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QStandardPaths>

#include "VLMessageBox.h"
#include "VLSettings.h"
#include "VLSettingsNames.h"
#include "VLSystem.h"
#include "VLTestHome.h"

// A version needs three or four numbers, each at most 65535, or the result is "0" without any
// build part. A missing fourth number counts as build 0, and leading zeros are dropped, so
// "08.01.002" becomes "8.1.2".
TEST(VLSystem, VersionTexts)
{
    struct Row { const char* version; bool withBuild; const char* expected; };
    const Row rows[] = {
        {"8.0.9.1", true, "8.0.9 (Build 1)"}, {"8.0.9.1", false, "8.0.9"}, {"8.0.0", true, "8.0.0 (Build 0)"},
        {"8.0.0", false, "8.0.0"},            {"65535.0.0.65535", true, "65535.0.0 (Build 65535)"},
        {"65536.0.0", false, "0"},            {"8.0", false, "0"},        {"", true, "0"},
        {"8.0.x", false, "0"},                {"08.01.002", false, "8.1.2"},
    };
    for (const Row& r : rows)
        EXPECT_EQ(GetVersionText(QString::fromLatin1(r.version), r.withBuild), QString::fromLatin1(r.expected)) << r.version;
}

TEST(VLSystem, VersionOfTheSuitesProgramsComesFromTheBuild)
{
    EXPECT_EQ(GetVersion(QCoreApplication::applicationFilePath(), true), GetVersionText(QStringLiteral(VL_VERSION_STRING), true));
    EXPECT_EQ(GetVersion(QCoreApplication::applicationFilePath(), false), GetVersionText(QStringLiteral(VL_VERSION_STRING), false));
    // If the version string of the build were malformed, both sides above would be "0" and still
    // agree; this line rules that out.
    EXPECT_NE(GetVersion(QCoreApplication::applicationFilePath(), false), QStringLiteral("0"));
    TVLTestHome home;
    const QString foreign = home.Root() + QStringLiteral("/other.bin");
    TVLTestHome::WriteFile(foreign, "x");
    EXPECT_EQ(GetVersion(foreign, true), QStringLiteral("0"));
    // Lying in the program folder is not enough: a file that does not exist there has no version.
    EXPECT_EQ(GetVersion(QCoreApplication::applicationDirPath() + QStringLiteral("/no-such-program"), true), QStringLiteral("0"));
}

// The steps follow the order of precedence: the environment variable comes first, then the
// setting, then the user's documents folder. A trailing slash in the variable is removed.
TEST(VLSystem, SharedDocumentsFolder)
{
    TVLTestHome home;
    EXPECT_EQ(GetSpecialFolder(CSIDL_COMMON_DOCUMENTS), home.Documents());
    qputenv("VL_DOCUMENTS_DIR", QFile::encodeName(home.Root() + QStringLiteral("/shared/")));
    EXPECT_EQ(GetSpecialFolder(CSIDL_COMMON_DOCUMENTS), home.Root() + QStringLiteral("/shared"));

    // Without the variable, the setting decides, and without that the user's documents.
    qunsetenv("VL_DOCUMENTS_DIR");
    // Has to run before the setting is written, since the setting would hide this last fallback.
    EXPECT_EQ(GetSpecialFolder(CSIDL_COMMON_DOCUMENTS), QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation));
    // The settings object is a temporary and is destroyed at the end of this statement, before the
    // next line reads the value.
    TVLSettings(VLReg::KeySetup).WriteString(VLReg::PathToDocumentsDir, QStringLiteral("/srv/messdaten"));
    EXPECT_EQ(GetSpecialFolder(CSIDL_COMMON_DOCUMENTS), QStringLiteral("/srv/messdaten"));
    EXPECT_EQ(GetSpecialFolder(12345), QString());
}

TEST(VLSystem, OperatingSystemVersion)
{
    // The real number depends on the machine, so the test asks only for a positive one.
    EXPECT_GT(GetOSMajorVersion(), 0);
    EXPECT_TRUE(IsVistaOr7());
}

namespace {
// A stand-in for the desktop's MIME defaults: records its arguments and names a program
// for text files only.
class FakeXdgMime : public ::testing::Test {
protected:
    // The old PATH is read in the initializer, before the body changes it. The home member is
    // declared first and is therefore ready when the script is written into it.
    FakeXdgMime() : oldPath(qgetenv("PATH"))
    {
        const QString script = home.Root() + QStringLiteral("/bin/xdg-mime");
        // The script appends its arguments one per line and looks at the third, the MIME type in
        // "query default type". Plain text gets a program, csv fails with exit code 3, and other
        // types succeed with no output.
        TVLTestHome::WriteFile(script,
                               "#!/bin/sh\n"
                               "printf '%s\\n' \"$@\" >> \"" + QFile::encodeName(argsFile()) + "\"\n"
                               "case \"$3\" in\n"
                               "  text/plain) echo org.example.Editor.desktop ;;\n"
                               "  text/csv) exit 3 ;;\n"
                               "esac\n");
        // Without the execute permission the search through PATH would pass over the script.
        QFile::setPermissions(script, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        // The script's folder goes in front so that it is found first; the old path stays behind
        // it for other programs.
        qputenv("PATH", QFile::encodeName(home.Root() + QStringLiteral("/bin:")) + oldPath);
    }
    // Runs before the members are destroyed, so PATH no longer names the home's folder when home
    // goes away.
    ~FakeXdgMime() override { qputenv("PATH", oldPath); }
    QString argsFile() const { return home.Root() + QStringLiteral("/args"); }

    TVLTestHome home;
    QByteArray oldPath;
};
}  // namespace

// An extension counts as registered only if the query names a program; an empty answer and a
// failed call both give false. Where the expected arguments are empty, the extension has no known
// type or is no plain extension, and the script must not be started at all.
TEST_F(FakeXdgMime, QueryExecutableAsksTheMimeDefaultsWithoutATemporaryFile)
{
    // Other programs may create temporary files meanwhile, so the check at the end looks only at
    // new files whose name starts with "test.".
    const QStringList tempBefore = QDir(QDir::tempPath()).entryList(QDir::Files);
    struct Row { const char* ext; bool registered; const char* asked; };
    const Row rows[] = {
        {"txt", true, "query\ndefault\ntext/plain\n"},
        {"TXT", true, "query\ndefault\ntext/plain\n"},
        {"xlsx", false, "query\ndefault\napplication/vnd.openxmlformats-officedocument.spreadsheetml.sheet\n"},
        {"csv", false, "query\ndefault\ntext/csv\n"},
        {"nosuchextension42", false, ""},
        {"", false, ""},
        {"a/b", false, ""},
        {"txt; rm -rf x", false, ""},
    };
    for (const Row& r : rows) {
        // The script appends, so the record of the previous row has to go first.
        QFile::remove(argsFile());
        EXPECT_EQ(QueryExecutable(QString::fromLatin1(r.ext)), r.registered) << r.ext;
        EXPECT_EQ(TVLTestHome::ReadFile(argsFile()), QByteArray(r.asked)) << r.ext;
    }
    for (const QString& f : QDir(QDir::tempPath()).entryList(QDir::Files))
        EXPECT_TRUE(tempBefore.contains(f) || !f.startsWith(QStringLiteral("test."))) << qPrintable(f);
}

// The answers are handed out in order, whatever buttons were offered: the third call gets mrYes
// although it shows only mbOK. This proves that the routines return the service's result
// unchanged.
TEST(VLSystem, MessageRoutinesReachTheService)
{
    TVLScriptedMessages scripted;
    scripted.Answers = {mrRetry, mrOk, mrYes};
    TVLMessageServiceScope scope(&scripted);
    EXPECT_EQ(VLMessageDlgPosHelp(QStringLiteral("Verbindung verloren"), mtWarning, {mbAbort, mbRetry, mbIgnore}, 17, 40, -1,
                                  QStringLiteral("hilfe.chm")),
              mrRetry);
    EXPECT_EQ(VLMessageDlg(QStringLiteral("Fertig"), mtInformation, {mbOK}, 0), mrOk);
    // In this overload the first text is the instruction and the second the message; the call
    // above has no instruction and leaves it empty.
    EXPECT_EQ(VLMessageDlg(QStringLiteral("Datei-E/A-Fehler"), QStringLiteral("Schreibfehler [101]"), mtError, {mbOK}, 0), mrYes);
    ASSERT_EQ(scripted.Shown.size(), 3);
    const TVLMessageRequest& a = scripted.Shown.at(0);
    EXPECT_EQ(a.Text, QStringLiteral("Verbindung verloren"));
    EXPECT_EQ(a.Type, mtWarning);
    EXPECT_EQ(a.Buttons, (TMsgDlgButtons{mbAbort, mbRetry, mbIgnore}));
    EXPECT_EQ(a.HelpContext, 17);
    EXPECT_EQ(a.X, 40);
    EXPECT_EQ(a.Y, -1);
    EXPECT_EQ(a.HelpFile, QStringLiteral("hilfe.chm"));
    // Without an explicit position the request carries -1.
    EXPECT_EQ(scripted.Shown.at(1).X, -1);
    EXPECT_TRUE(scripted.Shown.at(1).Instruction.isEmpty());
    EXPECT_EQ(scripted.Shown.at(2).Instruction, QStringLiteral("Datei-E/A-Fehler"));
    EXPECT_EQ(scripted.Shown.at(2).Text, QStringLiteral("Schreibfehler [101]"));
}
