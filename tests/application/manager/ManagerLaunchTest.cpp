// The launch matrix: every launch action and the viewers start the argv recorder as a
// real process, under the program name it stands in for, with the argument list each
// receiver expects; failed starts are logged and shown; the device table is back as
// it was after every device choice.
#include <gtest/gtest.h>

#include <algorithm>

#include <QAction>
#include <QDir>
#include <QFile>

#include "MainUnit.h"
#include "ManagerTestSupport.h"
#include "ManagerVk.h"
#include "ManagerVkGrid.h"
#include "VLClientDataSet.h"
#include "VLDbsModule.h"
#include "VLMessageService.h"
#include "VLSettings.h"
#include "VLSettingsNames.h"
#include "VLString.h"
#include "VLTestArgv.h"
#include "VLTestHome.h"

namespace {

// One record for the device table. Started() derives the type text and the access type from it, so
// a test that needs other devices only replaces the list.
struct TDev {
    int type;
    int serial;
    int accessPoint;  // 1 the serial port COM3, 2 the TCP/IP access point
};

// SetUp writes the program paths and three recordings, Started() builds the window with two access
// points and the device list, the test calls the launcher, and Starts() reads back what the
// started processes logged. Program paths and devices that a test changes must be in place before
// Started(), while answer and pick are read at each device choice and may change between launches.
class Launch : public ::testing::Test {
protected:
    void SetUp() override
    {
        log = home.Root() + "/argv.log";
        // The started programs inherit this environment, which tells the recorder where to write.
        // TearDown removes the variable so that it does not reach tests run later in the same
        // process.
        qputenv("LIMNEX_ARGV_LOG", QFile::encodeName(log));
        const QString bin = home.Root() + "/bin";
        // Every program of the suite is a stand-in of its own name.
        const std::pair<QLatin1StringView, const char*> programs[] = {
            {VLReg::PathToProbesExeFile, "LimnexVk.Probe"},       {VLReg::PathToKestroExeFile, "LimnexVk.Kestro"},
            {VLReg::PathToWDL_V2_ExeFile, "LimnexVk.TandorV2"},    {VLReg::PathToWDL_V3_ExeFile, "LimnexVk.WDL_V3"},
            {VLReg::PathToConnectExeFile, "LimnexVk.Connect"},   {VLReg::PathToHandheldExeFile, "LimnexVk.Handheld"},
            {VLReg::PathToCalibExeFile, "LimnexVk.Calib"},       {VLReg::PathToDatabaseExeFile, "LimnexVk.DevManager"},
            {VLReg::PathToQdlViewerExeFile, "LimnexVk.Viewer.QDL"}, {VLReg::PathToWdlViewerExeFile, "LimnexVk.Viewer.WDL"},
        };
        TVLSettings setup(VLReg::KeySetup);
        for (const auto& [value, name] : programs)
            setup.WriteString(value, VLTest_ArgvStandIn(bin, QLatin1String(name)));
        root = MakeActiveProject(home.Documents(), "Mein Projekt", "Zwei Worte");
        // The serial numbers are hexadecimal and return in the DEV= names the viewers get: L
        // 0x1267 with number 2 gives AL126702.DEV and P 0x5F0 with number 2 gives AP05F002.DEV,
        // but M 0x123 with number 1 gives AM123001.DEV, three digits for each part instead of four
        // and two.
        WriteTestRecording(root, {'L', 0x1267, 2, "F", "P", "A", 3, 915148800, 60});
        WriteTestRecording(root, {'M', 0x123, 1, "F", "P", "B", 3, 915148800, 60});
        WriteTestRecording(root, {'P', 0x5F0, 2, "F", "P", "C", 3, 915148800, 60});
    }
    void TearDown() override { qunsetenv("LIMNEX_ARGV_LOG"); }

    std::unique_ptr<TMainForm> Started(const QStringList& args = {})
    {
        auto f = MakeTestForm(TVLCommandLine(args));
        f->show();
        TVLDbsModul& dbs = f->Core().DBS;
        TVLClientDataSet* ap = dbs.APDataSet;
        ap->First();
        // The new window's table already holds a first access point, so that one is edited and
        // only the TCP/IP one is appended. Their order gives the numbers 1 and 2 that the device
        // list uses.
        ap->Edit();
        ap->FieldByName("AccessCOMPort").SetValue(3);
        ap->Post();
        ap->Append();
        ap->FieldByName("AccessType").SetValue(ACCESSTYPE_IP);
        ap->FieldByName("AccessIP").SetValue("10.0.0.5");
        ap->FieldByName("AccessPort").SetValue(5000);
        ap->Post();
        ap->First();
        TVLClientDataSet* dev = dbs.DEVDataSet;
        // While linked, the table shows only the devices of the current access point. The link is
        // taken off so that emptying and filling work on the whole table, and is set again once
        // all records are posted. With the first access point current, eight of the ten default
        // devices are then visible.
        dev->RemoveMasterLink();
        dev->EmptyDataSet();
        for (const TDev& d : devices) {
            dev->Append();
            dev->FieldByName("TypeID").SetValue(d.type);
            dev->FieldByName("TypeIDStr").SetValue(STR_Type(quint8(d.type)));
            dev->FieldByName("SerialID").SetValue(d.serial);
            dev->FieldByName("AccessPoint").SetValue(d.accessPoint);
            dev->FieldByName("AccessType").SetValue(d.accessPoint == 2 ? ACCESSTYPE_IP : ACCESSTYPE_USB);
            dev->Post();
        }
        dev->SetMasterLink(ap, "Index", "AccessPoint");
        // The device dialog: the device of the serial asked for, as the operator picks it
        // from what the launcher's filter shows.
        f->Core().Launcher.Chooser = [this, dev](const QString& caption, const QString&, const QString&, bool skip,
                                                 TManagerDevChoice& c) {
            // captions grows over the calls, while shown is refilled on each one and so holds only
            // what the latest choice offered.
            captions << caption;
            shown.clear();
            for (dev->First(); !dev->Eof(); dev->Next())
                shown << dev->FieldByName("SerialID").AsInteger();
            // A skip is passed on only where the launcher allows it: with answer at mrYes, a call
            // with skip true returns mrYes and one with skip false returns mrCancel.
            if (answer != mrOk)
                return skip ? answer : mrCancel;
            // pick is looked up among the filtered records only, so a serial the launcher does not
            // offer ends in mrCancel below.
            for (dev->First(); !dev->Eof(); dev->Next())
                if (dev->FieldByName("SerialID").AsInteger() == pick) {
                    c.TypeID = quint8(dev->FieldByName("TypeID").AsInteger());
                    c.SerialID = quint16(pick);
                    c.DevIndex = dev->FieldByName("Index").AsInteger();
                    c.ApIndex = dev->FieldByName("AccessPoint").AsInteger();
                    return mrOk;
                }
            return mrCancel;
        };
        return f;
    }
    // Waits for count starts, then returns the whole log. The count is the total since the test
    // began, not the number of new starts. A failed wait only marks the test as failed and goes
    // on, so callers assert the size before they index the list.
    QList<TVLArgvStart> Starts(int count)
    {
        EXPECT_TRUE(VLTest_WaitForArgvStarts(log, count)) << "starts: " << VLTest_ReadArgvLog(log).size();
        return VLTest_ReadArgvLog(log);
    }
    static QString Name(const TVLArgvStart& s) { return s.Program.section('/', -1); }
    QStringList Project() const { return {"PRJROOT=" + root, "PRJNAME=Mein Projekt", "PRJINFO=Zwei Worte"}; }

    TVLTestHome home;
    TVLScriptedMessages messages;
    // Declared after messages so that it is destroyed first, while the object it points to still
    // exists.
    TVLMessageServiceScope scope{&messages};
    QString log, root;
    // Serials 12 and 20 are on access point 2, the other eight on access point 1. Type 59 occurs
    // on both, so filtering by type and filtering by access point give different lists.
    std::vector<TDev> devices = {{9, 11, 1}, {58, 12, 2}, {59, 13, 1}, {1, 14, 1}, {8, 15, 1}, {56, 16, 1},
                                 {3, 17, 1}, {6, 18, 1},  {57, 19, 1}, {59, 20, 2}};
    int answer = mrOk;
    int pick = 0;
    QStringList captions;
    QList<int> shown;
};

}  // namespace

TEST_F(Launch, ExeBusStartsTheProgramOfTheDeviceType)
{
    auto f = Started({"ADMIN=true", "TRACE=2"});
    struct Row {
        int serial;
        const char* program;
        const char* type;
    };
    const Row rows[] = {{11, "LimnexVk.Kestro", "VLP10"}, {13, "LimnexVk.WDL_V3", "WDL01"},
                        {14, "LimnexVk.Probe", "VLL10"},  {15, "LimnexVk.Probe", "VLP00"},
                        {16, "LimnexVk.Probe", "KRV10"},  {17, "LimnexVk.Probe", "VLL30"},
                        {18, "LimnexVk.Probe", "VLI00"},  {19, "LimnexVk.Probe", "KRV30"}};
    for (const Row& r : rows) {
        pick = r.serial;
        EXPECT_TRUE(f->Core().Launcher.ExeBUSExecute()) << r.serial;
    }
    // Only the devices on a local port are offered.
    EXPECT_EQ(shown, QList<int>({11, 13, 14, 15, 16, 17, 18, 19}));
    EXPECT_EQ(captions.first(), QString::fromUtf8("Sonde/Datenlogger auswählen"));
    const QList<TVLArgvStart> starts = Starts(int(std::size(rows)));
    ASSERT_EQ(starts.size(), int(std::size(rows)));
    // The programs run side by side, so the recorder's log holds them in the order they
    // came up, not the order they were started: find each by its device.
    for (const Row& r : rows) {
        const QString id = QStringLiteral("ID=%1").arg(r.serial);
        const auto s = std::find_if(starts.begin(), starts.end(),
                                    [&](const TVLArgvStart& x) { return !x.Args.isEmpty() && x.Args[0] == id; });
        ASSERT_NE(s, starts.end()) << r.serial;
        EXPECT_EQ(std::count_if(starts.begin(), starts.end(),
                                [&](const TVLArgvStart& x) { return !x.Args.isEmpty() && x.Args[0] == id; }),
                  1)
            << r.serial;
        EXPECT_EQ(Name(*s), r.program);
        const QStringList& a = s->Args;
        // Nine is four device arguments, the two command line keys and the three project
        // arguments. The reads by index below rely on it.
        ASSERT_EQ(a.size(), 9) << a.join(' ').toStdString();
        EXPECT_EQ(a[1], QStringLiteral("TYPE=") + r.type);
        EXPECT_TRUE(a[2].startsWith("DEVINDEX="));
        EXPECT_EQ(a[3], "APINDEX=1");
        // ADMIN arrives in capitals although the window was started with ADMIN=true: the bus
        // launch writes the key anew, while the service tools get the text as it was given.
        EXPECT_EQ(a.mid(4, 2), QStringList({"ADMIN=TRUE", "TRACE=2"}));
        EXPECT_EQ(a.mid(6), Project());
    }
}

TEST_F(Launch, TheMultiChannelLoggerTypeStartsItsProgramWithItsTypeText)
{
    // In the default list this device is on the TCP/IP access point, which the bus launch does not
    // offer, so here it is put on access point 1.
    devices = {{58, 12, 1}};
    auto f = Started();
    pick = 12;
    ASSERT_TRUE(f->Core().Launcher.ExeBUSExecute());
    const QList<TVLArgvStart> s = Starts(1);
    ASSERT_EQ(s.size(), 1);
    EXPECT_EQ(Name(s[0]), "LimnexVk.TandorV2");
    EXPECT_EQ(s[0].Args.mid(0, 2), QStringList({"ID=12", "TYPE=WDL00"}));
    EXPECT_EQ(s[0].Args.mid(4), Project());  // no admin, no trace key
}

TEST_F(Launch, ExeWdlChosenOverIpOrSerialPortOrSkipped)
{
    auto f = Started({"TRACE=4"});
    pick = 12;  // WDL00 over TCP/IP
    ASSERT_TRUE(f->Core().Launcher.ExeWDL_V2Execute());
    EXPECT_EQ(shown, QList<int>({13, 12, 20}));  // WDL00 and WDL01 of every access point
    EXPECT_EQ(captions.last(), QString::fromUtf8("WDL auswählen"));
    pick = 13;  // WDL01 on COM3
    ASSERT_TRUE(f->Core().Launcher.ExeWDL_V2Execute());
    // mrYes gets through the scripted dialog only if the launcher called it with skip allowed, so
    // success here also shows that this launch offers to go on without a device.
    answer = mrYes;  // "Weiter ohne Auswahl"
    ASSERT_TRUE(f->Core().Launcher.ExeWDL_V2Execute());
    answer = mrCancel;
    EXPECT_FALSE(f->Core().Launcher.ExeWDL_V2Execute());
    const QList<TVLArgvStart> s = Starts(3);
    ASSERT_EQ(s.size(), 3);
    for (const TVLArgvStart& start : s)
        EXPECT_EQ(Name(start), "LimnexVk.TandorV2");
    EXPECT_EQ(s[0].Args.mid(0, 2), QStringList({"ID=12", "TYPE=WDL00"}));
    // The connection starts at index 4, behind the device arguments: two keys for TCP/IP, the bare
    // port name for a serial port.
    EXPECT_EQ(s[0].Args.mid(4), QStringList({"IP=10.0.0.5", "PORT=5000", "TRACE=4"}) + Project());
    EXPECT_EQ(s[1].Args.mid(4), QStringList({"COM3", "TRACE=4"}) + Project());
    EXPECT_EQ(s[2].Args, QStringList({"TRACE=4"}) + Project());
    const QByteArray trace = TVLTestHome::ReadFile(f->Core().Trace.GetFullPath());
    EXPECT_EQ(trace.count(QFile::encodeName(f->Core().Paths.sExeForWDL_V2) + " started"), 3);
}

TEST_F(Launch, TheDeviceTableIsRestoredAfterOkAndCancel)
{
    auto f = Started();
    TVLClientDataSet* dev = f->Core().DBS.DEVDataSet;
    TVLClientDataSet* ap = f->Core().DBS.APDataSet;
    const int linked = dev->RecordCount();  // the devices of the first access point
    for (int a : {mrOk, mrCancel}) {
        answer = a;
        pick = 11;
        f->Core().Launcher.ExeBUSExecute();
        EXPECT_FALSE(dev->Filtered()) << a;
        EXPECT_EQ(dev->MasterDataSet(), ap) << a;
        EXPECT_EQ(dev->RecordCount(), linked) << a;
        // Serial 11 is of type 9, which the WDL choice does not show, so the scripted dialog
        // returns mrCancel here even in the mrOk pass. That is why the whole test starts one
        // program and not two.
        f->Core().Launcher.ExeWDL_V2Execute();
        EXPECT_FALSE(dev->Filtered()) << a;
        EXPECT_EQ(dev->MasterDataSet(), ap) << a;
    }
    EXPECT_EQ(linked, 8);
    // The one program started (on OK) has written its start before the test ends.
    EXPECT_EQ(Starts(1).size(), 1);
}

TEST_F(Launch, ServiceToolsGetTheOwnArgumentsThenTheProject)
{
    auto f = Started({"ADMIN=true", "TRACE=2"});
    TManagerLauncher& l = f->Core().Launcher;
    ASSERT_TRUE(l.ExeConnectExecute());
    ASSERT_TRUE(l.ExeHandheldExecute());
    ASSERT_TRUE(l.ExeCalibExecute());
    ASSERT_TRUE(l.ExeDatabaseExecute());
    // Opening a viewer in between leaves the own arguments as they were.
    l.OpenViewer(*f->Core().ListOfAll.first());
    ASSERT_TRUE(l.ExeCalibExecute());
    const QList<TVLArgvStart> s = Starts(6);
    ASSERT_EQ(s.size(), 6);
    const QStringList own = {"ADMIN=true", "TRACE=2"};
    EXPECT_EQ(Name(s[0]), "LimnexVk.Connect");
    EXPECT_EQ(s[0].Args, own + Project());
    EXPECT_EQ(Name(s[1]), "LimnexVk.Handheld");
    EXPECT_EQ(s[1].Args, own + Project());
    EXPECT_EQ(Name(s[2]), "LimnexVk.Calib");
    EXPECT_EQ(s[2].Args, own + Project());
    EXPECT_EQ(Name(s[3]), "LimnexVk.DevManager");
    EXPECT_EQ(s[3].Args, own);
    // Index 4 is the viewer's start. This is the second Calib start, which must match the first at
    // index 2.
    EXPECT_EQ(s[5].Args, own + Project());
    // A project folder with a blank arrives as one argument.
    EXPECT_EQ(s[0].Args[2], "PRJROOT=" + root);
    EXPECT_TRUE(root.contains(' '));
}

TEST_F(Launch, ThreeCheckedRowsStartTheirViewersInGridOrder)
{
    auto f = Started();
    f->RefreshExecute();
    ASSERT_EQ(f->GridModel->rowCount(), 3);  // L, P, M in scan order
    // A click on cell (0, 0) checks all three rows. Recordings are counted from row 1 in the calls
    // below, so row 3 is M, row 2 is P and row 4 does not exist.
    f->GRIDClickCell(0, 0);
    f->OpenViewerNExecute();
    const QList<TVLArgvStart> s = Starts(3);
    ASSERT_EQ(s.size(), 3);
    EXPECT_EQ(Name(s[0]), "LimnexVk.Viewer.QDL");
    EXPECT_EQ(s[0].Args, Project() << "DEV=AL126702.DEV");
    EXPECT_EQ(Name(s[1]), "LimnexVk.Viewer.QDL");
    EXPECT_EQ(s[1].Args.last(), "DEV=AP05F002.DEV");
    EXPECT_EQ(Name(s[2]), "LimnexVk.Viewer.WDL");
    EXPECT_EQ(s[2].Args.last(), "DEV=AM123001.DEV");
    // The row under the pop-up menu and a double click open one recording each.
    f->GRIDRightClickCell(3, 4);
    f->OpenViewerExecute();
    f->OpenFromAdvGrid(2);
    f->OpenFromAdvGrid(4);  // no such row
    const QList<TVLArgvStart> more = Starts(5);
    ASSERT_EQ(more.size(), 5);
    EXPECT_EQ(more[3].Args.last(), "DEV=AM123001.DEV");
    EXPECT_EQ(more[4].Args.last(), "DEV=AP05F002.DEV");
}

TEST_F(Launch, AFailedStartIsLoggedWithItsCodeAndShown)
{
    // An empty text file without execute permission: the path exists, yet the start fails with
    // code 13, permission denied. The missing path further down gives code 2, no such file.
    QFile text(home.Root() + "/notes.txt");
    ASSERT_TRUE(text.open(QIODevice::WriteOnly));
    text.close();
    TVLSettings setup(VLReg::KeySetup);
    setup.WriteString(VLReg::PathToCalibExeFile, home.Root() + "/notes.txt");
    setup.WriteString(VLReg::PathToHandheldExeFile, home.Root() + "/missing");
    setup.WriteString(VLReg::PathToWdlViewerExeFile, home.Root() + "/gone");
    auto f = Started();
    TManagerLauncher& l = f->Core().Launcher;
    EXPECT_FALSE(l.ExeCalibExecute());
    // Calling the method directly goes past the action, which is disabled for this path, so the
    // failed start itself can be tested.
    EXPECT_FALSE(l.ExeHandheldExecute());
    EXPECT_FALSE(l.OpenViewer(*f->Core().ListOfAll.last()));
    ASSERT_EQ(messages.Shown.size(), 3);
    EXPECT_EQ(messages.Shown[0].Text, "Programm " + home.Root() + "/notes.txt kann nicht gestartet werden");
    EXPECT_EQ(messages.Shown[2].Text, "Programm " + home.Root() + "/gone kann nicht gestartet werden");
    const QString logText = QString::fromLatin1(TVLTestHome::ReadFile(f->Core().LOG.GetFullPath()));
    EXPECT_TRUE(logText.contains("ERROR: Error starting " + home.Root() + "/notes.txt [ErrorCode=13]"));
    EXPECT_TRUE(logText.contains("ERROR: Error starting " + home.Root() + "/missing [ErrorCode=2]"));
    EXPECT_FALSE(logText.contains("gone"));  // a viewer's failure is shown only
    // The availability check saw the missing files at start.
    EXPECT_FALSE(f->Action("ExeHandheld")->isEnabled());
    EXPECT_TRUE(f->Action("ExeCalib")->isEnabled());  // the file exists
}

TEST_F(Launch, WithoutTheConnectionProgramTheBusLaunchIsDisabled)
{
    // The device programs stay in place and only the connection program's path is broken, so a
    // disabled ExeBUS shows that the bus launch depends on it.
    TVLSettings(VLReg::KeySetup).WriteString(VLReg::PathToConnectExeFile, home.Root() + "/none");
    auto f = Started();
    EXPECT_FALSE(f->Action("ExeBUS")->isEnabled());
    EXPECT_FALSE(f->Action("ExeConnect")->isEnabled());
    EXPECT_TRUE(f->Action("ExeDatabase")->isEnabled());
    EXPECT_TRUE(f->Action("ExeWDL_V2")->isEnabled());
}
