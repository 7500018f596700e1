// The rules of the multi-channel logger program as tables: the command line, the
// program settings, the enabling of the actions, the battery of a VLP10 probe, the tail
// of the trace, the fixed columns of the value table and the view options.
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>
#include <ostream>

#include "ProbeActionTable.h"
#include "TandorV2Actions.h"
#include "TandorV2Decl.h"
#include "TandorV2Enabling.h"
#include "TandorV2OptionsEnv.h"
#include "TandorV2Params.h"
#include "TandorV2Tail.h"
#include "TandorV2ViewOptions.h"
#include "VLCommandLine.h"
#include "VLPad_WDLV2.h"
#include "VLPb_WDLV2.h"
#include "VLSettings.h"
#include "VLSettingsNames.h"
#include "VLTestHome.h"

using namespace TandorV2;

namespace {

// ---------------------------------------------------------------------- command line

struct TArgsRow {
    // Doubles as the last part of the test name, so it has to be unique in the table and made of
    // letters, digits and underscores only, as GoogleTest requires.
    const char* Name;
    QStringList Args;
    // The complete result, not just the field under test. An ignored key is proven by the result
    // being equal to a fresh TParams.
    TParams Expected;
};

// Shown by name in the test list.
void PrintTo(const TArgsRow& ARow, std::ostream* AOut)
{
    *AOut << ARow.Name;
}

// Starts from the defaults and lets the row change only what its arguments should change. A row
// therefore also checks that the fields it does not mention stay untouched.
TParams P(std::function<void(TParams&)> AEdit)
{
    TParams p;
    AEdit(p);
    return p;
}

class CommandLine : public ::testing::TestWithParam<TArgsRow> {};

// Reads the row's arguments into a fresh TParams and compares field by field, so that a failure
// names the field and not just the row.
TEST_P(CommandLine, ReadsEachKeyAsTheTableSays)
{
    TParams p;
    GetCommandLineParams(TVLCommandLine(GetParam().Args), p);
    const TParams& e = GetParam().Expected;
    EXPECT_EQ(p.bIsAdmin, e.bIsAdmin);
    EXPECT_EQ(p.TraceLevel, e.TraceLevel);
    EXPECT_EQ(p.iTargetID, e.iTargetID);
    EXPECT_EQ(p.iTargetType, e.iTargetType);
    EXPECT_EQ(p.sTargetIP, e.sTargetIP);
    EXPECT_EQ(p.iTargetPort, e.iTargetPort);
    EXPECT_EQ(p.sPrjPath, e.sPrjPath);
    EXPECT_EQ(p.sPrjName, e.sPrjName);
    EXPECT_EQ(p.sPrjInfo, e.sPrjInfo);
    EXPECT_EQ(p.iIndexDEV, e.iIndexDEV);
    EXPECT_EQ(p.iIndexAP, e.iIndexAP);
    // IsLocal() is a method, not a stored field, so it is compared on its own.
    EXPECT_EQ(p.IsLocal(), e.IsLocal());
}

// Rejected values are expected to leave the default in place rather than be clamped or reported:
// TRACE=17 does not become 16, and ID=12a does not become 12. Rows that combine different keys
// also check that one key does not disturb the other, as in IndexZeroIgnored, where DEVINDEX=0 is
// dropped while APINDEX=2 counts.
const TArgsRow kArgs[] = {
    {"Nothing", {}, TParams{}},
    {"AdminAnyCase", {"admin=True"}, P([](TParams& p) { p.bIsAdmin = true; })},
    {"AdminOtherValue", {"ADMIN=TRUE", "ADMIN=YES"}, TParams{}},
    {"TraceInRange", {"TRACE=8"}, P([](TParams& p) { p.TraceLevel = 8; })},
    {"TraceZeroAndSeventeenIgnored", {"TRACE=0", "TRACE=17"}, TParams{}},
    {"IdOutOfRangeIgnored", {"ID=70000"}, TParams{}},
    {"IdNotANumberIgnored", {"ID=12a"}, TParams{}},
    {"TypeModelTextIgnored", {"TYPE=WDL00"}, TParams{}},
    {"TypeCode", {"TYPE=58"}, P([](TParams& p) { p.iTargetType = 58; })},
    {"IpTakenAsTyped", {"IP=logger.local"}, P([](TParams& p) { p.sTargetIP = "logger.local"; })},
    {"PortZeroAndTooBigIgnored", {"PORT=0", "PORT=65536"}, TParams{}},
    {"ProjectFolderKeepsItsCase", {"PRJROOT=/data/Brunnen"}, P([](TParams& p) { p.sPrjPath = "/data/Brunnen/"; })},
    {"ProjectNameUpperCased",
     {"PRJNAME=Brunnen 3", "PRJINFO=\"am Weg\""},
     P([](TParams& p) {
         // Both texts are upper-cased, and the quotes around PRJINFO are removed: "am Weg" in
         // quotes becomes AM WEG.
         p.sPrjName = "BRUNNEN 3";
         p.sPrjInfo = "AM WEG";
     })},
    {"IndexZeroIgnored", {"DEVINDEX=0", "APINDEX=2"}, P([](TParams& p) { p.iIndexAP = 2; })},
    // What the manager passes for a WDL00 on a TCP/IP access point.
    {"ManagerLine",
     {"ID=4711", "TYPE=WDL00", "DEVINDEX=3", "APINDEX=2", "IP=10.0.0.5", "PORT=5000", "TRACE=4",
      "PRJROOT=/home/Hydro/Projekte/Brunnen Süd", "PRJNAME=\"Brunnen Süd\"", "PRJINFO=\"Zwei Worte\""},
     P([](TParams& p) {
         // iTargetType is missing from this edit on purpose: TYPE=WDL00 is model text, not a code,
         // so the type keeps its default even in a full line.
         p.iTargetID = 4711;
         p.iIndexDEV = 3;
         p.iIndexAP = 2;
         p.sTargetIP = "10.0.0.5";
         p.iTargetPort = 5000;
         p.TraceLevel = 4;
         // The folder gains a closing slash but keeps its case, because upper-casing it would name
         // another folder on a case-sensitive file system.
         p.sPrjPath = QString::fromUtf8("/home/Hydro/Projekte/Brunnen Süd/");
         // Upper-casing has to cover letters beyond ASCII as well: ü becomes Ü.
         p.sPrjName = QString::fromUtf8("BRUNNEN SÜD");
         p.sPrjInfo = "ZWEI WORTE";
     })},
};

// Uses the row's name in place of the running index, which gives test names such as
// Rows/CommandLine.ReadsEachKeyAsTheTableSays/TypeCode.
INSTANTIATE_TEST_SUITE_P(Rows, CommandLine, ::testing::ValuesIn(kArgs),
                         [](const auto& info) { return std::string(info.param.Name); });

// ---------------------------------------------------------------------- settings

TEST(Settings, RoundTripWithoutWritingTheOperatorsIdentity)
{
    // Declared first, so it is destroyed last and outlives the settings objects below.
    TVLTestHome home;
    TOptionsEnv o;
    // Nothing has been loaded yet, so these are the values set on construction. Most values saved
    // further down differ from them, otherwise a load that did nothing could pass.
    EXPECT_EQ(o.sTargetIP, QStringLiteral("127.0.0.0"));
    EXPECT_EQ(o.iTargetPort, 4040);
    EXPECT_EQ(o.iXLPktsize, 4096);
    EXPECT_TRUE(o.bAutoRead);
    EXPECT_EQ(o.sUserID, QStringLiteral("##"));

    // The operator's identity lives under the setup key, apart from the program's own key. The
    // test puts HB there and later expects to find it unchanged.
    TVLSettings setup(VLReg::KeySetup);
    setup.WriteString(VLReg::UserID, QStringLiteral("HB"));
    setup.WriteString(VLReg::UserName, QStringLiteral("Hanna Brunner"));
    o.sTargetIP = QStringLiteral("192.168.4.20");
    o.iTargetPort = 10001;
    o.iTargetID = 815;
    o.iTargetType = 58;
    o.bAutoRead = false;
    o.bUseXL = true;
    o.iXLPktsize = 2048;
    o.bShowInfo = true;
    o.PBModesHPC = {1, 2, 3, 4};
    // A marker that must not reach the settings: if saving wrote the user, XX would turn up under
    // the program key or replace HB under the setup key.
    o.sUserID = QStringLiteral("XX");
    ASSERT_TRUE(o.SaveToRegistry(QString(KeyTandorV2)));
    // The braces matter: with round brackets this line would declare a function taking a QString
    // instead of creating an object.
    const TVLSettings prog{QString(KeyTandorV2)};
    EXPECT_FALSE(prog.ValueExists(VLReg::UserID));
    EXPECT_FALSE(prog.ValueExists(VLReg::UserName));
    EXPECT_EQ(TVLSettings(VLReg::KeySetup).ReadString(VLReg::UserID, QString()), QStringLiteral("HB"));

    // A new object, so a matching value must come from the settings and not from what o still
    // holds in memory.
    TOptionsEnv back;
    back.LoadFromRegistry(QString(KeyTandorV2), VLReg::KeySetup);
    EXPECT_EQ(back.sTargetIP, o.sTargetIP);
    EXPECT_EQ(back.iTargetPort, 10001);
    EXPECT_EQ(back.iTargetID, 815);
    EXPECT_EQ(back.iTargetType, 58);
    EXPECT_FALSE(back.bAutoRead);
    EXPECT_TRUE(back.bUseXL);
    EXPECT_EQ(back.iXLPktsize, 2048);
    EXPECT_TRUE(back.bShowInfo);
    EXPECT_EQ(back.PBModesHPC, (std::array<uint8_t, 4>{1, 2, 3, 4}));
    // Comes from the setup key given as second argument, which is why it is HB and not the XX held
    // by o when it was saved.
    EXPECT_EQ(back.sUserID, QStringLiteral("HB"));
    EXPECT_EQ(back.sUserName, QStringLiteral("Hanna Brunner"));
}

TEST(Settings, TheXLPacketSizeIsHeldWithinItsBounds)
{
    TOptionsEnv o;
    // Columns are setting, limit and expected size. A setting of 0 gives 1024, 50 is raised to
    // 128, and 4096 is cut to the limit of 1000. 70000 stops at 65535 although the limit of 100000
    // would allow more. A limit of 0 does not restrict, so 2048 stays, and 300 lies within the
    // bounds and passes unchanged.
    const std::tuple<int, int, int> rows[] = {{0, 4096, 1024},   {50, 4096, 128},   {4096, 1000, 1000},
                                              {70000, 100000, 65535}, {2048, 0, 2048}, {300, 4096, 300}};
    for (const auto& [setting, limit, expected] : rows) {
        o.iXLPktsize = setting;
        EXPECT_EQ(o.XLPktSize(limit), expected) << setting << " " << limit;
    }
}

TEST(Settings, ValueOptionsWriteTheirEightValuesAndReadTwoMore)
{
    TVLTestHome home;
    TVLSettings prog{QString(KeyTandorV2)};
    // Stored by hand, because ViewUnitAmp is not among the eight names checked after saving. It
    // shows that loading reads the value all the same.
    prog.WriteInteger(QStringLiteral("ViewUnitAmp"), 153);
    TValueOptions v;
    v.LoadFromRegistry(QString(KeyTandorV2));
    EXPECT_EQ(v.UnitAmp, 153);
    // Not stored at this point, so loading has to leave the starting values in place: 36 here and
    // 0 for the next one.
    EXPECT_EQ(v.UnitPrs, 36);
    EXPECT_EQ(v.CommaCnd, 0);
    v.UnitTmp = 52;
    ASSERT_TRUE(v.SaveToRegistry(QString(KeyTandorV2)));
    // Checked by literal name, since settings already stored by users are found again only if
    // these names stay the same.
    for (const char* name : {"ViewUnitPrs", "ViewCommaPrs", "ViewUnitTmp", "ViewCommaTmp", "ViewUnitCnd",
                             "ViewCommaCnd", "ViewUnitPhv", "ViewCommaPhv"})
        EXPECT_TRUE(prog.ValueExists(QLatin1String(name))) << name;
    // The reverse check: saving must not create an entry for the voltage unit.
    EXPECT_FALSE(prog.ValueExists(QStringLiteral("ViewUnitVlt")));
    TValueOptions back;
    back.LoadFromRegistry(QString(KeyTandorV2));
    EXPECT_EQ(back.UnitTmp, 52);
}

// ---------------------------------------------------------------------- enabling

struct TStatusRow {
    // An action listed in neither Shown nor Hidden is not judged by the row. RecStart is left out
    // for status 6 because there it also depends on a control program, which the test checks
    // separately.
    int Status;
    QStringList Shown;   // visible and enabled
    QStringList Hidden;  // not visible
    // The caption expected without the service view. nullptr skips the check, as for status 5,
    // whose row does not list RecErase as shown.
    const char* EraseCaption;
};

// Status 99 lies outside the known range 0 to 7 and has to behave like status 0, so an unexpected
// number from the logger still leaves a usable set of actions.
const TStatusRow kStatusRows[] = {
    {0, {"RecWrite", "RecErase"}, {}, "&Reset"},
    {1, {"RecWrite", "RecErase"}, {}, "&Reset"},
    {2, {"RecWrite", "RecErase"}, {"RecPause", "RecStart", "RecControlNew", "RecControlErase", "WriteTxt"}, "&Löschen"},
    {3, {"RecWrite", "RecErase"}, {"RecPause", "RecStart", "RecControlNew", "RecControlErase", "WriteTxt"}, "&Löschen"},
    {4, {"RecControlNew", "RecControlErase", "RecErase", "WriteTxt"}, {"RecWrite", "RecPause", "RecStart"}, "&Löschen"},
    {5, {"RecPause", "RecControlNew", "RecControlErase", "WriteTxt"}, {"RecWrite", "RecStart"}, nullptr},
    {6, {"RecControlNew", "RecControlErase", "RecErase", "WriteTxt"}, {"RecWrite", "RecPause"}, "&Löschen"},
    {7, {"RecErase", "WriteTxt"}, {"RecWrite", "RecPause", "RecStart", "RecControlNew", "RecControlErase"}, "&Löschen"},
    {99, {"RecWrite", "RecErase"}, {}, "&Reset"},
};

// Runs the 9 status rows against both values of flags, service view, control job and busy state, 9
// * 16 = 144 combinations. The trace message names the combination, since the nested loops would
// otherwise hide which one failed.
TEST(Enabling, ByStatusFlagsServiceViewControlJobsAndBusyState)
{
    for (const TStatusRow& row : kStatusRows)
        for (int flags : {0, 1})
            for (bool admin : {false, true})
                for (int ctrl : {0, 1})
                    for (bool busy : {false, true}) {
                        SCOPED_TRACE(testing::Message() << "status " << row.Status << " flags " << flags << " admin "
                                                        << admin << " ctrl " << ctrl << " busy " << busy);
                        // A new table for each combination, brought into the unconnected and then
                        // the disabled state. What is visible and enabled afterwards can then not
                        // be left over from the combination before.
                        TProbeActionTable t = MakeActionTable();
                        TEnabling e(t);
                        e.EnableUnConnected();
                        e.DisableAll();
                        // A copy taken before the call, needed to prove that a busy pass changes
                        // nothing.
                        const TProbeActionTable before = t;
                        TEnableInputs in;
                        in.RecStatus = row.Status;
                        in.Flags = flags;
                        in.IsAdmin = admin;
                        in.NumOfCtrl = ctrl;
                        // An index into the control programs: 0 is the only valid one when there
                        // is one program, and -1 stands for no active program.
                        in.ActiveCtrl = ctrl ? 0 : -1;
                        in.NumOfAI = 2;
                        in.KeepDisabled = busy;
                        // While busy, the pass is refused with false and the table must stay
                        // exactly as it was. The remaining checks apply only to a pass that was
                        // carried out.
                        EXPECT_EQ(e.EnableConnected(in), !busy);
                        if (busy) {
                            for (const TProbeActionDef& d : t.Definitions())
                                EXPECT_EQ(t.State(d.Name), before.State(d.Name)) << d.Name.toStdString();
                            continue;
                        }
                        for (const QString& a : row.Shown) {
                            if (a == QLatin1String("RecErase") && row.Status == 5 && !admin)
                                continue;
                            EXPECT_TRUE(t.Visible(a) && t.Enabled(a)) << a.toStdString();
                        }
                        for (const QString& a : row.Hidden)
                            EXPECT_FALSE(t.Visible(a)) << a.toStdString();
                        // Checked for every row, not just status 6: resuming is offered only in
                        // that status and only with a control program, so both conditions are
                        // needed.
                        EXPECT_EQ(t.Visible("RecStart") && t.Enabled("RecStart"), row.Status == 6 && ctrl > 0);
                        // Reading records and the options tab depend on the flags alone, whatever
                        // the status or service view.
                        EXPECT_EQ(t.Visible("RecRead") && t.Enabled("RecRead"), flags == 1);
                        EXPECT_EQ(t.Visible("OptionsTab"), flags == 1);
                        // The service view overrides the row: erasing is offered in every status,
                        // including 5, and the caption is the erase text even where the row says
                        // &Reset.
                        if (admin) {
                            EXPECT_TRUE(t.Visible("RecErase") && t.Enabled("RecErase"));
                            EXPECT_EQ(t.State("RecErase").Caption, QString::fromUtf8("&Löschen"));
                        } else if (row.EraseCaption) {
                            EXPECT_EQ(t.State("RecErase").Caption, QString::fromUtf8(row.EraseCaption));
                        }
                        // Connect has to stay enabled while connected, whereas the program
                        // settings in OptionsEnv are locked.
                        EXPECT_TRUE(t.Enabled("Connect"));
                        EXPECT_FALSE(t.Enabled("OptionsEnv"));
                        // The inputs report two analog channels and set no digital ones, so only
                        // the analog options are offered.
                        EXPECT_TRUE(t.Enabled("OptionsAI"));
                        EXPECT_FALSE(t.Enabled("OptionsDI"));
                        for (const QString& a : OverviewActions())
                            EXPECT_TRUE(t.Visible(a) && t.Enabled(a)) << a.toStdString();
                    }
}

// Follows the two preparing calls one after the other: first the state without a logger, then the
// busy state laid over it.
TEST(Enabling, UnconnectedAndBusyStates)
{
    TProbeActionTable t = MakeActionTable();
    TEnabling e(t);
    e.EnableUnConnected();
    for (const char* a : {"RecWrite", "RecPause", "RecErase", "RecRead", "RecStart", "RecControlNew", "RecControlErase",
                          "WriteTxt", "SetModeTOC", "SetLocation", "TabMainNew", "TabMainSave"})
        EXPECT_FALSE(t.Visible(a)) << a;
    for (const char* a : {"Connect", "OptionsEnv", "OptionsVal", "OptionsTarget"})
        EXPECT_TRUE(t.Visible(a) && t.Enabled(a)) << a;
    EXPECT_FALSE(t.Visible("OptionsTab"));
    EXPECT_FALSE(t.Visible(kMenuRecordName));
    EXPECT_FALSE(t.Visible(kMenuGraphName));
    // Takes away what the unconnected state had enabled, Connect included, and must not make a
    // hidden action visible again.
    e.DisableAll();
    EXPECT_FALSE(t.Enabled("Connect"));
    EXPECT_FALSE(t.Visible("RecControlErase"));
}

// The same table serves all the rows. The first row offers resuming, so the second also proves
// that an earlier offer is withdrawn.
TEST(Enabling, StatusSixWithAnActiveProgramOutsideTheTableOffersNoResume)
{
    TProbeActionTable t = MakeActionTable();
    TEnabling e(t);
    TEnableInputs in;
    in.RecStatus = 6;
    // Columns are count, active index and whether resuming is offered. With 2 programs the valid
    // indexes are 0 and 1, so 1 is accepted, while 2, 255 and -1 are refused. With no programs
    // even index 0 is outside the table.
    for (const auto& [count, active, offered] : {std::tuple{2, 1, true}, std::tuple{2, 2, false},
                                                 std::tuple{2, 255, false}, std::tuple{0, 0, false},
                                                 std::tuple{2, -1, false}}) {
        in.NumOfCtrl = count;
        in.ActiveCtrl = active;
        e.EnableConnected(in);
        EXPECT_EQ(t.Visible("RecStart") && t.Enabled("RecStart"), offered) << count << " " << active;
    }
}

TEST(Enabling, TheTopOfCasingActionFollowsTheSelectedPortAtEveryPass)
{
    TProbeActionTable t = MakeActionTable();
    TEnabling e(t);
    TEnableInputs in;
    for (int status : {0, 2, 5, 7})
        for (bool sensors : {true, false, true}) {
            SCOPED_TRACE(testing::Message() << "status " << status << " sensors " << sensors);
            in.RecStatus = status;
            in.PortHasSensors = sensors;
            // Set to the opposite of the expected result, so that a pass which leaves the action
            // alone fails instead of passing by chance.
            t.SetEnabled(QStringLiteral("SetModeTOC"), !sensors);
            ASSERT_TRUE(e.EnableConnected(in));
            EXPECT_TRUE(t.Visible("SetModeTOC"));
            EXPECT_EQ(t.Enabled("SetModeTOC"), sensors);
            EXPECT_TRUE(t.Visible("SetLocation") && t.Enabled("SetLocation"));
        }
}

TEST(Enabling, GraphActionsFollowDataListAndTimeAxis)
{
    TProbeActionTable t = MakeActionTable();
    TEnabling e(t);
    TEnableInputs in;
    // Without main data the graph actions are disabled as a group, before list length or time axis
    // matter.
    in.MainDataReady = false;
    e.EnableGraphActions(in);
    for (const QString& a : GraphActions())
        EXPECT_FALSE(t.Enabled(a)) << a.toStdString();
    in.MainDataReady = true;
    // 16 graphs fill the list: no further one can be added, but deleting and zooming stay
    // possible.
    in.GraphListCount = 16;
    e.EnableGraphActions(in);
    EXPECT_FALSE(t.Enabled("GraphNew"));
    EXPECT_TRUE(t.Enabled("GraphDelete"));
    EXPECT_TRUE(t.Enabled("GraphZoomAllX"));
    // The opposite end: an empty list allows adding and leaves nothing to delete.
    in.GraphListCount = 0;
    // A logarithmic time axis blocks the listed zoom and scroll actions even though the data is
    // ready. The action itself must show as checked.
    in.LogX = true;
    e.EnableGraphActions(in);
    EXPECT_TRUE(t.Enabled("GraphNew"));
    EXPECT_FALSE(t.Enabled("GraphDelete"));
    EXPECT_TRUE(t.Checked("GraphLogX"));
    for (const char* a : {"GraphZoomAllX", "GraphZoomAll", "GraphScrollHomeX", "GraphScrollEndX", "GraphZoomLast"})
        EXPECT_FALSE(t.Enabled(a)) << a;
}

TEST(Battery, VLP10PercentFromTheReportedValue)
{
    // Pairs of reported value and percentage, chosen at the edges. Up to 26 counts as empty and 27
    // gives the first percent. At the top the result jumps from 96 for 97 to 100 for 98, so a full
    // battery is shown before the value reaches 100.
    const std::pair<int, int> rows[] = {{25, 0}, {26, 0}, {27, 1}, {50, 32}, {97, 96}, {98, 100}, {100, 100}};
    TPbWDL port;
    for (const auto& [battery, percent] : rows) {
        port.Battery = battery;
        EXPECT_EQ(GetBatteryStatusVLP10(port), percent) << battery;
    }
}

// ---------------------------------------------------------------------- tail

TEST(Tail, TheLastLinesOfAFileWhateverItsLength)
{
    // The folder and its files are removed when this object goes out of scope, also after a failed
    // ASSERT.
    QTemporaryDir dir;
    const QString three = dir.filePath("three.trc");
    const QString many = dir.filePath("many.trc");
    QFile f(three);
    // Opened without the Text flag, so the line ends reach the disk exactly as written on any
    // platform.
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("eins\r\nzwei\r\ndrei\r\n");
    // Closing flushes the buffer. Tail opens the file by its name and would otherwise miss lines.
    f.close();
    QFile g(many);
    ASSERT_TRUE(g.open(QIODevice::WriteOnly));
    QByteArray all;
    // Builds 500 lines, 5892 bytes in total. The byte E4 is ä in Latin-1 and not valid UTF-8 here,
    // so the comparisons also check how the text is decoded.
    for (int i = 1; i <= 500; ++i)
        all += "Zeile " + QByteArray::number(i) + " \xE4\n";
    g.write(all);
    g.close();
    EXPECT_EQ(Tail(three, 0), QString());
    // The file ends in a line break, and that break must not count as an empty last line: one line
    // means drei together with its own CR LF.
    EXPECT_EQ(Tail(three, 1), QStringLiteral("drei\r\n"));
    EXPECT_EQ(Tail(three, 3), QStringLiteral("eins\r\nzwei\r\ndrei\r\n"));
    // Asking for more lines than there are returns the whole file, not an error.
    EXPECT_EQ(Tail(three, 10), QStringLiteral("eins\r\nzwei\r\ndrei\r\n"));
    const QString ten = Tail(many, 10);
    // The last 10 of 500 lines begin at 500 - 10 + 1 = 491.
    EXPECT_TRUE(ten.startsWith(QString::fromUtf8("Zeile 491 ä\n"))) << ten.toStdString();
    EXPECT_EQ(ten.count(u'\n'), 10);
    // Exactly the number of lines and one more have to give the same complete text, which catches
    // an error of one at the start of the file.
    EXPECT_EQ(Tail(many, 500).toLatin1(), all);
    EXPECT_EQ(Tail(many, 501).toLatin1(), all);
    // A missing file gives an empty text, the same answer as a request for 0 lines.
    EXPECT_EQ(Tail(dir.filePath("missing"), 3), QString());
}

// ---------------------------------------------------------------------- table columns

TEST(TableOptions, FixedColumnsInTheirOrder)
{
    TVLPad_WDLV2 pad;
    TProbeTableOptions o = InitialTableOptions();
    OptionsToPad(o, pad);
    ASSERT_EQ(pad.NumOfItem, 3);
    EXPECT_EQ(pad.Items[0].What, PAD_WDL_INDEX);
    EXPECT_EQ(pad.Items[1].What, PAD_WDL_DATE);
    EXPECT_EQ(pad.Items[2].What, PAD_WDL_TIME);

    // Uses the same pad again, so it also proves that OptionsToPad starts its count anew and does
    // not append to the columns from the call before.
    o.InsIndex = o.InsDate = o.InsTime = false;
    OptionsToPad(o, pad);
    EXPECT_EQ(pad.NumOfItem, 0);

    // The two optional time columns follow the three standard ones, so they take indexes 3 and 4.
    o = InitialTableOptions();
    o.InsTimeDiff = o.InsTimeOffs = true;
    // The option holds a choice, which the pad turns into a unit number: choice 2 becomes 247
    // here, and choice 1 below becomes 246.
    o.UnitTimeDiff = 2;
    o.DigitsTimeDiff = 1;
    o.UnitTimeOffs = 1;
    o.DigitsTimeOffs = 3;
    OptionsToPad(o, pad);
    ASSERT_EQ(pad.NumOfItem, 5);
    EXPECT_EQ(pad.Items[3].What, PAD_WDL_TDIFF);
    EXPECT_EQ(pad.Items[3].UnitID, 247);
    EXPECT_EQ(pad.Items[3].Prec, 1);
    EXPECT_EQ(pad.Items[4].What, PAD_WDL_TOFFSET);
    EXPECT_EQ(pad.Items[4].UnitID, 246);
    EXPECT_EQ(pad.Items[4].Prec, 3);
    for (int i = 0; i < pad.NumOfItem; ++i)
        EXPECT_EQ(pad.Items[size_t(i)].Alignment, saLeft);
}

TEST(TableOptions, StoredOptionsReplaceTheStartingStateOnlyWhereStored)
{
    TVLTestHome home;
    TVLSettings prog{QString(KeyTandorV2)};
    // The only entry stored. Index and date are missing from the settings and must keep the true
    // from InitialTableOptions, while the time column is switched off.
    prog.WriteBool(QStringLiteral("TableDTAInsTime"), false);
    TProbeTableOptions o = InitialTableOptions();
    o.LoadFromRegistry(QString(KeyTandorV2));
    EXPECT_TRUE(o.InsIndex);
    EXPECT_TRUE(o.InsDate);
    EXPECT_FALSE(o.InsTime);
}

}  // namespace
