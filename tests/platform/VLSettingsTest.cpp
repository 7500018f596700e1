/*
 * Checks the settings store, which keeps values under registry-style keys in a user's file laid
 * over a machine-wide one. Fixture tests work in a test home, go through TVLSettings objects for
 * one key, and compare what the reads return with the text of the files and the collected trace
 * lines. To see how two programs share the file, runPeer starts this same executable again,
 * restricted to the disabled Peer test. Action and value go to that process in environment
 * variables, and a value it reads comes back on its standard output.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QProcess>

#include "VLSettings.h"
#include "VLSettingsNames.h"
#include "VLStdPaths.h"
#include "VLTestHome.h"

namespace {
// The fixture tests and the peer process open this same key, so a value written by one can be
// found by the other.
const QString kKey = QStringLiteral("SOFTWARE\\VELMORA\\LIMNEX_VK\\SETUP");

// Collects what the store reports while the fixture lives.
class SettingsTest : public ::testing::Test {
protected:
    SettingsTest()
    {
        // The sink captures this fixture, so it must be taken out again before the fixture goes.
        // The destructor does so in its body, which runs while the list is still alive.
        VLSetSettingsTraceSink([this](const QString& line) { traced.append(line); });
    }
    ~SettingsTest() override { VLSetSettingsTraceSink(nullptr); }

    TVLTestHome home;
    QStringList traced;
};
}  // namespace

TEST(VLSettingsKeys, RegistryPathsMapToGroups)
{
    struct Row { const char* key; const char* group; };
    // The first two key parts are dropped in any case of letters, and backslashes at either end
    // are ignored. Under another second part, as in the last row, SOFTWARE stays in the group.
    const Row rows[] = {
        {"SOFTWARE\\VELMORA\\LIMNEX_VK\\SETUP", "LIMNEX_VK/SETUP"},
        {"SOFTWARE\\VELMORA\\LIMNEX_VK\\SETUP\\PROJECTS\\PROJECT_0", "LIMNEX_VK/SETUP/PROJECTS/PROJECT_0"},
        {"SOFTWARE\\VELMORA\\LIMNEX\\SETUP", "LIMNEX/SETUP"},
        {"Software\\Velmora\\LIMNEX_VK\\PROBE", "LIMNEX_VK/PROBE"},  // the hive's key names have any case
        {"SOFTWARE\\VELMORA\\LIMNEX_VK\\SETUP\\", "LIMNEX_VK/SETUP"},
        {"\\SOFTWARE\\OTHER\\KEY", "SOFTWARE/OTHER/KEY"},
    };
    for (const Row& r : rows)
        EXPECT_EQ(TVLSettings::GroupOfKey(QString::fromLatin1(r.key)), QString::fromLatin1(r.group)) << r.key;
}

TEST_F(SettingsTest, FilesLieWhereTheDesktopKeepsThem)
{
    EXPECT_EQ(VLSettingsUserFile(), home.SettingsFile());
    EXPECT_EQ(VLSettingsSystemFile(), home.SystemSettingsFile());
    // With the variable gone the XDG default /etc/xdg applies, so the expected path is written out
    // instead of being asked from home.
    qunsetenv("XDG_CONFIG_DIRS");
    EXPECT_EQ(VLSettingsSystemFile(), QStringLiteral("/etc/xdg/Velmora/LimnexVk.conf"));
}

TEST_F(SettingsTest, ValuesRoundTripAndNumbersAreStoredAsNumbers)
{
    TVLSettings s(kKey);
    // Nothing has been written yet, so the key does not exist and each read hands back the default
    // it was given.
    EXPECT_FALSE(s.Exists());
    EXPECT_FALSE(s.ValueExists(QStringLiteral("ColorGroup")));
    EXPECT_EQ(s.ReadInteger(QStringLiteral("ColorGroup"), 1), 1);
    EXPECT_EQ(s.ReadString(QStringLiteral("PathToDataDir"), QStringLiteral("x")), QStringLiteral("x"));

    ASSERT_TRUE(s.WriteInteger(QStringLiteral("ColorGroup"), -5));
    ASSERT_TRUE(s.WriteBool(QStringLiteral("Validate"), true));
    ASSERT_TRUE(s.WriteString(QStringLiteral("PathToDataDir"), QString::fromUtf8("/srv/Müller, Brunnen/Data/")));
    ASSERT_TRUE(s.WriteString(QStringLiteral("Plain"), QStringLiteral("42")));

    EXPECT_TRUE(s.Exists());
    EXPECT_EQ(s.ReadInteger(QStringLiteral("ColorGroup"), 1), -5);
    EXPECT_TRUE(s.ReadBool(QStringLiteral("Validate"), false));
    EXPECT_EQ(s.ReadString(QStringLiteral("PathToDataDir"), QString()), QString::fromUtf8("/srv/Müller, Brunnen/Data/"));
    EXPECT_EQ(s.ReadString(QStringLiteral("Plain"), QString()), QStringLiteral("42"));  // a number text is text too
    EXPECT_TRUE(traced.isEmpty());

    // The reads above could agree with the writes by a shared mistake, so the stored text is
    // checked too: the number stands unquoted and true is stored as 1.
    const QByteArray file = TVLTestHome::ReadFile(home.SettingsFile());
    EXPECT_TRUE(file.contains("ColorGroup=-5")) << file.constData();
    EXPECT_TRUE(file.contains("Validate=1")) << file.constData();
}

TEST_F(SettingsTest, ValueOfTheWrongTypeReadsAsAbsentAndIsTraced)
{
    // Hand-edited or foreign values: what a number read cannot use, and what a text read
    // cannot use (a list or a binary value), are absent, and the trace says so.
    TVLTestHome::WriteFile(home.SettingsFile(),
                           "[LIMNEX_VK]\n"
                           "SETUP\\ColorGroup=abc\n"
                           "SETUP\\Huge=99999999999\n"
                           "SETUP\\Flag=yes\n"
                           "SETUP\\List=a, b\n"
                           "SETUP\\Bytes=@ByteArray(xyz)\n"
                           "SETUP\\Good=7\n");
    TVLSettings s(kKey);
    // A value of the wrong type still exists; only a typed read treats it as absent.
    EXPECT_TRUE(s.ValueExists(QStringLiteral("ColorGroup")));

    struct Row { const char* name; char kind; const char* expected; };
    // The expected column is the default passed below, except for Good. Huge consists of digits
    // only, but 99999999999 is beyond the 32-bit maximum of 2147483647, so it reads as 1. The
    // comma makes List a list of two texts, which a text read does not join again.
    const Row rows[] = {
        {"ColorGroup", 'i', "1"}, {"Huge", 'i', "1"},     {"Flag", 'b', "0"},
        {"List", 's', "def"},     {"Bytes", 's', "def"}, {"Good", 'i', "7"},
    };
    for (const Row& r : rows) {
        // Emptied for each row, so that the one line counted below belongs to this read.
        traced.clear();
        const QString name = QString::fromLatin1(r.name);
        QString got;
        if (r.kind == 'i')
            got = QString::number(s.ReadInteger(name, 1));
        else if (r.kind == 'b')
            got = QString::number(s.ReadBool(name, false));
        else
            got = s.ReadString(name, QStringLiteral("def"));
        EXPECT_EQ(got, QString::fromLatin1(r.expected)) << r.name;
        // Wrapped in QByteArray to compare the characters; two bare char pointers would compare
        // addresses.
        if (QByteArray(r.name) == "Good") {
            EXPECT_TRUE(traced.isEmpty());
        } else {
            ASSERT_EQ(traced.size(), 1) << r.name;
            EXPECT_TRUE(traced.first().startsWith(QStringLiteral("Settings value of wrong type read as absent [Key=")));
            EXPECT_TRUE(traced.first().contains(QStringLiteral("Name=") + name)) << qPrintable(traced.first());
        }
    }
}

TEST_F(SettingsTest, MachineWideFileLiesBeneathTheUsersFile)
{
    TVLTestHome::WriteFile(home.SystemSettingsFile(), "[LIMNEX_VK]\nSETUP\\ColorGroup=3\nSETUP\\StyleName=Site\n");
    TVLSettings s(kKey);
    EXPECT_TRUE(s.Exists());
    EXPECT_EQ(s.ReadInteger(QStringLiteral("ColorGroup"), 1), 3);
    // The write lands in the user's file and from then on hides the machine-wide 3. StyleName is
    // not in the user's file and still shows through from beneath.
    ASSERT_TRUE(s.WriteInteger(QStringLiteral("ColorGroup"), 4));
    EXPECT_EQ(s.ReadInteger(QStringLiteral("ColorGroup"), 1), 4);
    EXPECT_EQ(s.ReadString(QStringLiteral("StyleName"), QString()), QStringLiteral("Site"));
    // The machine-wide file is never written.
    EXPECT_EQ(TVLTestHome::ReadFile(home.SystemSettingsFile()), QByteArray("[LIMNEX_VK]\nSETUP\\ColorGroup=3\nSETUP\\StyleName=Site\n"));
}

TEST_F(SettingsTest, WritingWhatIsStoredLeavesTheFileUntouched)
{
    TVLSettings s(kKey);
    ASSERT_TRUE(s.WriteString(QStringLiteral("PathToDataDir"), QStringLiteral("/data/")));
    const QByteArray before = TVLTestHome::ReadFile(home.SettingsFile());
    // A rewrite with the same bytes would pass the content check, so the file's times are compared
    // as well.
    const QDateTime stamp = QFileInfo(home.SettingsFile()).lastModified();
    // Despite its name this holds the time of the last metadata change in milliseconds, not an
    // inode number.
    const qint64 inode = QFileInfo(home.SettingsFile()).fileTime(QFileDevice::FileMetadataChangeTime).toMSecsSinceEpoch();
    ASSERT_TRUE(s.WriteString(QStringLiteral("PathToDataDir"), QStringLiteral("/data/")));
    EXPECT_EQ(TVLTestHome::ReadFile(home.SettingsFile()), before);
    EXPECT_EQ(QFileInfo(home.SettingsFile()).lastModified(), stamp);
    EXPECT_EQ(QFileInfo(home.SettingsFile()).fileTime(QFileDevice::FileMetadataChangeTime).toMSecsSinceEpoch(), inode);
}

TEST_F(SettingsTest, FailedWriteIsReported)
{
    // A folder where the settings file should be: nothing can be written there.
    QDir().mkpath(home.SettingsFile());
    // The object can be created although the file cannot be written; the failure shows in the
    // result of each write.
    TVLSettings s(kKey);
    EXPECT_FALSE(s.WriteString(QStringLiteral("PathToDataDir"), QStringLiteral("/data/")));
    EXPECT_FALSE(s.WriteInteger(QStringLiteral("ColorGroup"), 2));
    // Asked again with the same values, the store still has not got them.
    EXPECT_FALSE(s.WriteString(QStringLiteral("PathToDataDir"), QStringLiteral("/data/")));
    // A new object for the same key must fail as well. If the refused 2 had stayed in memory, the
    // store could take it for a value already stored and report success without writing.
    EXPECT_FALSE(TVLSettings(kKey).WriteInteger(QStringLiteral("ColorGroup"), 2));
}

// ---- a second program ------------------------------------------------------------------

namespace {
// Runs this test program again as a second process that writes or reads one value.
QString runPeer(const TVLTestHome& home, const QString& action, const QString& value = QString())
{
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // Handed over under a name of its own; the peer copies it to XDG_CONFIG_HOME before it opens
    // the store.
    env.insert(QStringLiteral("VL_PEER_CONFIG_HOME"), home.ConfigHome());
    env.insert(QStringLiteral("VL_PEER_ACTION"), action);
    env.insert(QStringLiteral("VL_PEER_VALUE"), value);
    p.setProcessEnvironment(env);
    // The filter picks the Peer test alone. Its DISABLED_ prefix keeps it out of ordinary runs, so
    // the second flag is needed to run it here.
    p.start(QCoreApplication::applicationFilePath(),
            {QStringLiteral("--gtest_filter=VLSettingsPeer.DISABLED_Peer"), QStringLiteral("--gtest_also_run_disabled_tests")});
    // EXPECT rather than ASSERT, because a fatal assertion returns without a value and cannot be
    // used in a function that returns a QString.
    EXPECT_TRUE(p.waitForFinished(60000));
    EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().constData();
    // The test framework prints its own lines to the same stream, so the value is found by its
    // marker. A write prints no marker and gives a null string.
    const QString out = QString::fromUtf8(p.readAllStandardOutput());
    const qsizetype at = out.indexOf(QStringLiteral("PEER-VALUE=<"));
    if (at < 0)
        return QString();
    // The marker PEER-VALUE=< is 12 characters long. The value ends at the first closing bracket,
    // so a value passed this way must not contain one.
    const qsizetype start = at + 12;
    return out.mid(start, out.indexOf(u'>', start) - start);
}
}  // namespace

TEST(VLSettingsPeer, DISABLED_Peer)
{
    // This comes before the store object is created, so that the peer works on the caller's files
    // and not on those of the real user.
    qputenv("XDG_CONFIG_HOME", qgetenv("VL_PEER_CONFIG_HOME"));
    TVLSettings s(kKey);
    if (qgetenv("VL_PEER_ACTION") == "write")
        ASSERT_TRUE(s.WriteString(QStringLiteral("PeerValue"), qEnvironmentVariable("VL_PEER_VALUE")));
    else
        printf("PEER-VALUE=<%s>\n", qPrintable(s.ReadString(QStringLiteral("PeerValue"), QStringLiteral("none"))));
}

TEST_F(SettingsTest, ValueWrittenByOneProgramIsReadByAnotherAtOnce)
{
    TVLSettings s(kKey);
    // Read once first, so that a stale copy in this process would show.
    EXPECT_EQ(s.ReadString(QStringLiteral("PeerValue"), QStringLiteral("none")), QStringLiteral("none"));
    runPeer(home, QStringLiteral("write"), QStringLiteral("from-peer"));
    // The same object is asked again without being reopened, so a store made without the look flag
    // has to notice a change made by another process.
    EXPECT_EQ(s.ReadString(QStringLiteral("PeerValue"), QStringLiteral("none")), QStringLiteral("from-peer"));

    // Now the other way round: the write must be in the file when it returns, as the peer is
    // started right after it.
    ASSERT_TRUE(s.WriteString(QStringLiteral("PeerValue"), QStringLiteral("from-test")));
    EXPECT_EQ(runPeer(home, QStringLiteral("read")), QStringLiteral("from-test"));
    runPeer(home, QStringLiteral("write"), QStringLiteral("again"));
    EXPECT_EQ(s.ReadString(QStringLiteral("PeerValue"), QString()), QStringLiteral("again"));
}

// A record of values read in one look reads as value by value does (the user's file over
// the machine's, a wrong type absent and traced), from the files as they were at its
// first read; what it writes itself it reads back, from a new look.
TEST_F(SettingsTest, OneLookReadsTheFilesAsTheyWereAtItsFirstRead)
{
    TVLTestHome::WriteFile(home.SystemSettingsFile(), "[LIMNEX_VK]\nSETUP\\ColorGroup=3\nSETUP\\StyleName=Site\n");
    TVLTestHome::WriteFile(home.SettingsFile(), "[LIMNEX_VK]\nSETUP\\ColorGroup=5\nSETUP\\List=a, b\n");
    const QString none = QStringLiteral("none");
    // The second argument asks for one look: the files are taken in at the first read below and
    // later reads are served from that state.
    TVLSettings look(kKey, true);
    EXPECT_EQ(look.ReadInteger(QStringLiteral("ColorGroup"), 1), 5);
    EXPECT_EQ(look.ReadString(QStringLiteral("StyleName"), QString()), QStringLiteral("Site"));
    EXPECT_EQ(look.ReadString(QStringLiteral("List"), QStringLiteral("def")), QStringLiteral("def"));
    // The one line comes from List, whose comma makes it a list; the other two reads found usable
    // values.
    EXPECT_EQ(traced.size(), 1);
    EXPECT_FALSE(look.ValueExists(QStringLiteral("PeerValue")));
    runPeer(home, QStringLiteral("write"), QStringLiteral("from-peer"));
    // The peer's value is in the file by now, but this look began before it was written. A new
    // object, next line, finds it.
    EXPECT_EQ(look.ReadString(QStringLiteral("PeerValue"), none), none);
    EXPECT_EQ(TVLSettings(kKey, true).ReadString(QStringLiteral("PeerValue"), none), QStringLiteral("from-peer"));
    // Writing ends the old look. The reads after it see the object's own 6 and also the peer's
    // value, which shows that the write did not put the older state back over the file.
    ASSERT_TRUE(look.WriteInteger(QStringLiteral("ColorGroup"), 6));
    EXPECT_EQ(look.ReadInteger(QStringLiteral("ColorGroup"), 1), 6);
    EXPECT_EQ(look.ReadString(QStringLiteral("PeerValue"), none), QStringLiteral("from-peer"));
}
