// The graph list of the probe program without a window: the curves each channel offers
// with their built-in and stored look, the element defaults in the settings, the
// graph-settings file byte for byte and read back, the list routines keeping list box,
// graph axes and elements in step, and what broken or hostile files give.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include "ProbeGraph.h"
#include "ProbeGraphDefaults.h"
#include "ProbeGraphFile.h"
#include "ProbeGraphList.h"
#include "ProbeGraphListModel.h"
#include "ProbeGraphRules.h"
#include "VLDecl.h"
#include "VLSettings.h"
#include "VLString.h"
#include "VLTarget.h"
#include "VLTestHome.h"
#include "VLTestQtMessages.h"
#include "VLXMLParser.h"

namespace {

// Builds small probes in memory and checks which curves the list routines derive from them,
// without a window. A test usually fills the target with build, fills the main list through
// InitGraphic or, with curves read from a file, InitGraphicFromXML, and then compares channel and
// mode pairs. ExpectInStep afterwards compares that main list with the row model and the axes of
// the null graph, so a routine that updates just one of the three is noticed. Stored element
// defaults and settings files are shared through the test home, which a test sets up before it
// writes either. The probe has to be built before the list is filled, since the curves offered
// depend on its channels, units and references.
enum TChannel { Level, Temperature, AIDepth, AIRef, AIPlain, Digital };

// A probe with the channels given, all recorded; the level channel with a depth
// reference, top of casing and ground level.
void build(TVLTarget& t, const QList<TChannel>& channels)
{
    // Channels are appended, so their index is their place in the list given: {Level, Temperature}
    // makes the level channel 0 and the temperature channel 1. The expected pairs in the tests
    // count on this.
    t.Clear();
    t.MAIN.iTypeID = 3;
    for (TChannel c : channels) {
        switch (c) {
        case Level: t.InsertSenPrb(20, SENSOR_ID_LVL, UNIT_ID_LVL_MM10, 2, 100, 2, 0, 0, 0, 50000, 0, 1000, false); break;
        case Temperature: t.InsertSenPrb(16, SENSOR_ID_TMP, 50, 2, 101, 2, 0, 0, 0, 50000, -200, 800, false); break;
        case AIDepth:
        case AIRef:
        case AIPlain:
            t.InsertSenPrb(31, SENSOR_ID_ADC_420MA, 152, 2, 102, 2, 0, 0, 0, 20000, 4000, 20000, true);
            break;
        case Digital: t.InsertSenPrb(31, SENSOR_ID_DIG, 0, 2, 103, 2, 0, 0, 0, 1, 0, 1, true); break;
        }
        // InsertSenPrb has just raised the count, so the new channel is the last one.
        TSensor& s = t.SEN[t.iNumOfSen - 1];
        s.bIsRec = true;
        // A unit set here makes a channel offer more than its plain curve: the temperature gets
        // mode 1 beside mode 0. AIPlain and Digital go without it and offer mode 0 alone.
        if (c == Level || c == Temperature || c == AIDepth || c == AIRef)
            s.READ.CALC.iUnitID[0] = UNIT_ID_LVL_MM;
        // This flag is all that tells AIDepth from AIRef; it turns the second curve of the analog
        // input from mode 1 into mode 2.
        if (c == AIDepth)
            s.READ.OUTPUT.bIsAbstich = true;
    }
    t.READ.INFO.iROKUnit = UNIT_ID_LVL_MM;
    t.READ.INFO.iROK = 123000;
    t.READ.INFO.iGOKUnit = UNIT_ID_LVL_MM;
    t.READ.INFO.iGOK = 122500;
}

// The list routines on a model, a null graph and a list box.
struct TListRig {
    // Members are constructed in declaration order and List is handed the four above it, so it has
    // to stay below them.
    TVLTarget Target;
    TProbeNullGraph Graph;
    TProbeGraphListModel Model;
    TProbeGraphRules Rules;
    TProbeGraphList List{Target, Graph, Model, Rules};
    TVLXMLParser XML;

    const QList<TVLGraphElemVLL>& Main() const { return Target.GRAPHIC.MainList(); }
    // Main list, list rows and graph axes name the same curves in the same order.
    void ExpectInStep() const
    {
        // A failed ASSERT leaves just this helper, not the calling test. Both sizes are checked
        // first because the loop indexes rows and axes by the main list's length.
        ASSERT_EQ(Model.Count(), Main().size());
        ASSERT_EQ(Graph.Axes.size(), Main().size());
        for (int k = 0; k < Main().size(); ++k) {
            EXPECT_EQ(Graph.Axes.at(k).ModeID, Main().at(k).iModeID) << k;
            // Compares addresses, not contents: the axis has to point at the channel entry inside
            // this rig's own target.
            EXPECT_EQ(Graph.Axes.at(k).Sensor, &Target.SEN[size_t(Main().at(k).iSensorIdx)]) << k;
            EXPECT_EQ(Model.Checked(k), bool(Main().at(k).iOptions & GRP_OPT_SHOWN)) << k;
        }
    }
};

// Reduces elements to channel and mode, the pair that identifies a curve, so that order and
// selection can be compared without regard to colour or line style.
QList<std::pair<int, int>> curves(const QList<TVLGraphElemVLL>& list)
{
    QList<std::pair<int, int>> c;
    for (const TVLGraphElemVLL& e : list)
        c.append({e.iSensorIdx, e.iModeID});
    return c;
}

// Red sits in the lowest byte of a colour, so the default 0xFF0000 is blue. Options 3 includes the
// shown bit, which has the value 2.
TVLGraphElemVLL elem(int sensor, int mode, int color = 0xFF0000, int options = 3)
{
    TVLGraphElemVLL e;
    e.iSensorIdx = sensor;
    e.iModeID = quint8(mode);
    e.iUnitID = 36;
    e.iColor = color;
    e.iLineID = 1;
    e.iDotID = 2;
    e.iOptions = options;
    return e;
}

// Creates the folder but not the file, so the caller decides what, if anything, lies at the path.
QString tempFile(const TVLTestHome& home, const char* name)
{
    QDir().mkpath(home.Documents());
    return home.Documents() + u'/' + QLatin1String(name);
}

}  // namespace

// ---------------------------------------------------------------------- candidates and defaults

struct TCandidateRow {
    // Becomes part of the test's name, so it may hold letters, digits and underscores and has to
    // differ between rows.
    const char* Name;
    QList<TChannel> Channels;
    QList<std::pair<int, int>> Curves;  // channel, mode
    qint32 Color;                       // of the first curve
    quint8 Unit;                        // of the first curve
};

class ProbeGraphCandidates : public ::testing::TestWithParam<TCandidateRow> {};

TEST_P(ProbeGraphCandidates, FreshListWithBuiltInLook)
{
    TVLTestHome home;
    TListRig r;
    build(r.Target, GetParam().Channels);
    r.List.InitGraphic();
    EXPECT_EQ(curves(r.Main()), GetParam().Curves);
    ASSERT_FALSE(r.Main().isEmpty());
    for (const TVLGraphElemVLL& e : r.Main()) {
        EXPECT_EQ(e.iLineID, 1);
        EXPECT_EQ(e.iDotID, 2);
        EXPECT_EQ(e.iOptions, 3);
    }
    // Holds as long as no complete default set is stored for this kind and mode; CompleteElem
    // would take a stored one instead of the built-in look.
    EXPECT_EQ(r.Main().first().iColor, GetParam().Color);
    EXPECT_EQ(r.Main().first().iUnitID, GetParam().Unit);
    r.ExpectInStep();
    // Filling the list leaves its first row selected.
    EXPECT_EQ(r.Model.ItemIndex(), 0);
    // No data file: the graph is locked and not started.
    EXPECT_TRUE(r.Graph.Locked);
    EXPECT_FALSE(r.Graph.InitDone);
}

// The level channel offers modes 0, 2, 3 and 4 because build sets both top of casing and ground
// level. The analog row shows three inputs of the same kind side by side: mode 2 with the depth
// flag, mode 1 with a reference unit alone, and just mode 0 with neither.
INSTANTIATE_TEST_SUITE_P(
    Rows, ProbeGraphCandidates,
    ::testing::Values(TCandidateRow{"level_with_references", {Level}, {{0, 0}, {0, 2}, {0, 3}, {0, 4}}, 0xFF0000, 36},
                      TCandidateRow{"temperature_with_reference", {Temperature}, {{0, 0}, {0, 1}}, 0x0000FF, 51},
                      TCandidateRow{"analog_depth_and_reference",
                                    {AIDepth, AIRef, AIPlain},
                                    {{0, 0}, {0, 2}, {1, 0}, {1, 1}, {2, 0}},
                                    0x008000,
                                    153},
                      TCandidateRow{"digital_input", {Digital}, {{0, 0}}, 0x000080, 0}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST(ProbeGraphCandidates, UnrecordedChannelsOfferNothingAndAnalogCurvesHeldAreLeftOut)
{
    TVLTestHome home;
    TListRig r;
    build(r.Target, {Level, AIDepth});
    r.Target.SEN[0].bIsRec = false;
    EXPECT_TRUE(r.Rules.Candidates(r.Target, 0).isEmpty());
    // An index past the last channel or below zero gives an empty list, so callers need no range
    // check of their own.
    EXPECT_TRUE(r.Rules.Candidates(r.Target, 9).isEmpty());
    EXPECT_TRUE(r.Rules.Candidates(r.Target, -1).isEmpty());
    // The skip rule keeps a fresh list from offering an analog input's depth curve twice.
    EXPECT_FALSE(r.Rules.SkipOnInit(r.Target, 1, 2));
    // The answer of SkipOnInit depends on what the main list holds: the same question was answered
    // with false before this curve was added, while mode 0 stays allowed.
    r.Target.GRAPHIC.AddToMainList(elem(1, 2));
    EXPECT_TRUE(r.Rules.SkipOnInit(r.Target, 1, 2));
    EXPECT_FALSE(r.Rules.SkipOnInit(r.Target, 1, 0));
    // A graph that has its axes keeps its list: the candidates wait in the init list.
    r.Graph.Axes.append(TProbeGraphAxis{});
    r.List.InitGraphic();
    // Channel 0 is not recorded and adds nothing. Channel 1 would offer modes 0 and 2, but mode 2
    // is already in the main list and is skipped, which leaves {1, 0}.
    EXPECT_EQ(curves(r.Target.GRAPHIC.InitList()), (QList<std::pair<int, int>>{{1, 0}}));
}

TEST(ProbeGraphDefaults, StoredDefaultsByKindAndMode)
{
    TVLTestHome home;
    // The prefix is the sensor type as two upper-case hex digits, then the mode and an underscore:
    // 17 is 0x11, so mode 4 gives 114_, and 224 is 0xE0, so mode 1 gives E01_.
    EXPECT_EQ(GraphElemRegPrefix(17, 4), QStringLiteral("114_"));
    EXPECT_EQ(GraphElemRegPrefix(16, 2), QStringLiteral("102_"));
    EXPECT_EQ(GraphElemRegPrefix(224, 1), QStringLiteral("E01_"));
    TVLGraphElemVLL e = elem(0, 4, 0x00FF00, 7);
    e.iDotID = 7;
    e.iLineID = 3;
    ASSERT_TRUE(SaveGraphElemToRegistry(17, 4, e));
    const TVLSettings s{QString(KeySetupGrp)};
    EXPECT_EQ(s.ReadInteger(QStringLiteral("114_UnitID"), -1), 36);
    EXPECT_EQ(s.ReadInteger(QStringLiteral("114_ColorID"), -1), 0x00FF00);
    EXPECT_EQ(s.ReadInteger(QStringLiteral("114_LineID"), -1), 3);
    EXPECT_EQ(s.ReadInteger(QStringLiteral("114_DotID"), -1), 7);
    // The shown bit is the element's, not the kind's.
    EXPECT_EQ(s.ReadInteger(QStringLiteral("114_Options"), -1), 5);

    TVLGraphElemVLL read;
    // A channel index set beforehand shows that loading leaves it alone: defaults belong to a kind
    // and mode, not to a channel. The mode does get set, from the argument.
    read.iSensorIdx = 5;
    ASSERT_TRUE(LoadGraphElemFromRegistry(17, 4, read));
    EXPECT_EQ(read.iSensorIdx, 5);
    EXPECT_EQ(read.iModeID, 4);
    EXPECT_EQ(read.iColor, 0x00FF00);
    EXPECT_EQ(read.iDotID, 7);
    EXPECT_EQ(read.iOptions, 5);
    // Nothing is stored for mode 3. A failed load has to leave the element exactly as it was,
    // since the caller goes on using it.
    TVLGraphElemVLL none = elem(1, 0);
    EXPECT_FALSE(LoadGraphElemFromRegistry(17, 3, none));
    EXPECT_EQ(none, elem(1, 0));
}

TEST(ProbeGraphDefaults, AnIncompleteOrMistypedSetIsNoDefault)
{
    TVLTestHome home;
    TListRig r;
    build(r.Target, {Temperature});
    TVLSettings s{QString(KeySetupGrp)};
    // Four of the five values a set consists of; the options are missing. 300_ stands for type 48,
    // which is 0x30, and mode 0.
    for (const char* f : {"300_UnitID", "300_ColorID", "300_LineID", "300_DotID"})
        s.WriteInteger(QLatin1String(f), 4);
    TVLGraphElemVLL e = elem(0, 0);
    EXPECT_FALSE(LoadGraphElemFromRegistry(48, 0, e));
    EXPECT_EQ(e, elem(0, 0));
    // With the set incomplete the new curve takes the built-in red, not the stored colour 4, so
    // stored and built-in values are not mixed.
    EXPECT_EQ(r.List.CompleteElem(0, 0).iColor, 0x0000FF);
    // The fifth value is now present but is text where a number is expected, which has to count
    // the same as a missing one.
    s.WriteString(QStringLiteral("300_Options"), QStringLiteral("abc"));
    {
        // The block ends the expectation before the set is completed, so the warning is awaited
        // for this one load.
        TVLTestExpectQtMessage expect(QStringLiteral("wrong type read as absent.*300_Options"));
        EXPECT_FALSE(LoadGraphElemFromRegistry(48, 0, e));
    }
    // Replaces the text by a number and so completes the set. Options 1 lack the shown bit;
    // CompleteElem adds it, and 1 + 2 gives the 3 expected below.
    s.WriteInteger(QStringLiteral("300_Options"), 1);
    ASSERT_TRUE(LoadGraphElemFromRegistry(48, 0, e));
    // A complete set is taken for the new curve, shown.
    const TVLGraphElemVLL c = r.List.CompleteElem(0, 0);
    EXPECT_EQ(c.iColor, 4);
    EXPECT_EQ(c.iOptions, 3);
    EXPECT_EQ(c.iSensorIdx, 0);
}

// ---------------------------------------------------------------------- the settings file

TEST(ProbeGraphFile, WrittenByteForByteAndReadBack)
{
    TVLTestHome home;
    const QString path = tempFile(home, "GA0B1C01.XML");
    TVLXMLParser xml;
    // The second colour is negative to show that colours are written as signed decimals and come
    // back unchanged.
    const QList<TVLGraphElemVLL> list{elem(0, 2, 0xFF0000, 3), elem(1, 0, -16777201, 1)};
    ASSERT_TRUE(ProbeGraphSaveToXml(xml, path, list));
    // Every byte counts here: CRLF line ends, two spaces per level, each value on a line of its
    // own and the order of the children. Num is the number of elements. The reader accepts other
    // orders, as the next test shows, but the writer has to keep this one.
    const QByteArray expected = "<?xml version=\"1.0\" encoding=\"ISO8859-1\" ?>\r\n"
                                "  <GRAPHIC Num=\"2\">\r\n"
                                "    <ELEMENT Index=\"0\">\r\n"
                                "      <SensorIdx>\r\n        0\r\n      </SensorIdx>\r\n"
                                "      <Options>\r\n        3\r\n      </Options>\r\n"
                                "      <UnitID>\r\n        36\r\n      </UnitID>\r\n"
                                "      <ModeID>\r\n        2\r\n      </ModeID>\r\n"
                                "      <DotID>\r\n        2\r\n      </DotID>\r\n"
                                "      <LineID>\r\n        1\r\n      </LineID>\r\n"
                                "      <Color>\r\n        16711680\r\n      </Color>\r\n"
                                "    </ELEMENT>\r\n"
                                "    <ELEMENT Index=\"1\">\r\n"
                                "      <SensorIdx>\r\n        1\r\n      </SensorIdx>\r\n"
                                "      <Options>\r\n        1\r\n      </Options>\r\n"
                                "      <UnitID>\r\n        36\r\n      </UnitID>\r\n"
                                "      <ModeID>\r\n        0\r\n      </ModeID>\r\n"
                                "      <DotID>\r\n        2\r\n      </DotID>\r\n"
                                "      <LineID>\r\n        1\r\n      </LineID>\r\n"
                                "      <Color>\r\n        -16777201\r\n      </Color>\r\n"
                                "    </ELEMENT>\r\n"
                                "  </GRAPHIC>\r\n";
    EXPECT_EQ(TVLTestHome::ReadFile(path), expected);
    EXPECT_EQ(ProbeGraphReadXml(xml, path), list);
}

TEST(ProbeGraphFile, ChildrenInAnyOrderAndAnyRootChildName)
{
    TVLTestHome home;
    const QString path = tempFile(home, "G.XML");
    // Num claims seven curves where two follow, so the count is not relied on. The blanks around
    // the 6 are dropped before it is converted, and mode 256 is one more than a byte can hold.
    TVLTestHome::WriteFile(path, "<?xml version=\"1.0\"?><GRAPHIC Num=\"7\">"
                                 "<CURVE><Color>255</Color><LineID>4</LineID><ModeID>1</ModeID><DotID>9</DotID>"
                                 "<UnitID>51</UnitID><Options> 6 </Options><SensorIdx>1</SensorIdx></CURVE>"
                                 "<ELEMENT><SensorIdx>0</SensorIdx><ModeID>256</ModeID><UnitID>36</UnitID>"
                                 "<Color>1</Color><LineID>1</LineID><DotID>1</DotID><Options>1</Options></ELEMENT>"
                                 "</GRAPHIC>");
    TVLXMLParser xml;
    const QList<TVLGraphElemVLL> read = ProbeGraphReadXml(xml, path);
    ASSERT_EQ(read.size(), 2);
    TVLGraphElemVLL first;
    first.iSensorIdx = 1;
    first.iModeID = 1;
    first.iUnitID = 51;
    first.iColor = 255;
    first.iLineID = 4;
    first.iDotID = 9;
    first.iOptions = 6;
    EXPECT_EQ(read.at(0), first);
    // Byte fields keep the low 8 bits.
    EXPECT_EQ(read.at(1).iModeID, 0);
}

TEST(ProbeGraphFile, ABadColourLosesItsElementAndTheNextWriteLeavesItOut)
{
    TVLTestHome home;
    const QString path = tempFile(home, "G.XML");
    TListRig r;
    build(r.Target, {Level, Temperature});
    ASSERT_TRUE(ProbeGraphSaveToXml(r.XML, path, {elem(0, 0), elem(1, 0), elem(0, 2)}));
    QByteArray bytes = TVLTestHome::ReadFile(path);
    // All three elements have the same colour, so the search starts at the second element and goes
    // on from its Color tag; a plain search would hit the first curve. The eight digits of
    // 16711680 are then replaced by text.
    const int second = bytes.indexOf("<ELEMENT Index=\"1\">");
    const int color = bytes.indexOf("16711680", bytes.indexOf("<Color>", second));
    bytes.replace(color, 8, "abc");
    TVLTestHome::WriteFile(path, bytes);

    r.List.InitGraphicFromXML(ProbeGraphReadXml(r.XML, path));
    // The file's two good curves first, then what the device offers besides.
    EXPECT_EQ(curves(r.Main()), (QList<std::pair<int, int>>{{0, 0}, {0, 2}, {0, 3}, {0, 4}, {1, 1}}));
    r.ExpectInStep();
    ASSERT_TRUE(r.List.GraphicSaveToXml(r.XML, path));
    EXPECT_FALSE(TVLTestHome::ReadFile(path).contains("abc"));
    // The appended curves are saved as well, so the file afterwards holds the whole list and not
    // just the two curves that were readable.
    EXPECT_EQ(curves(ProbeGraphReadXml(r.XML, path)), curves(r.Main()));
}

struct TBadFileRow {
    const char* Name;
    // A byte array and not a C string, as one row contains a zero byte.
    QByteArray Bytes;
    QList<std::pair<int, int>> Curves;
};

class ProbeGraphBadFiles : public ::testing::TestWithParam<TBadFileRow> {};

// Writes one plain curve per channel number, in the order given, and runs through the whole list
// again for each repeat. The numbers are not checked, so channels that no device has can be
// written too.
QByteArray elements(std::initializer_list<int> sensors, int repeat = 1)
{
    QByteArray b = "<?xml version=\"1.0\"?>\r\n<GRAPHIC>";
    for (int n = 0; n < repeat; ++n)
        for (int s : sensors)
            b += "<ELEMENT><SensorIdx>" + QByteArray::number(s) +
                 "</SensorIdx><ModeID>0</ModeID><UnitID>36</UnitID><Color>1</Color><LineID>1</LineID>"
                 "<DotID>2</DotID><Options>1</Options></ELEMENT>";
    return b + "</GRAPHIC>";
}

TEST_P(ProbeGraphBadFiles, GiveTheValidCurvesOrTheDefaults)
{
    TVLTestHome home;
    const QString path = tempFile(home, "G.XML");
    TVLTestHome::WriteFile(path, GetParam().Bytes);
    TListRig r;
    build(r.Target, {Level, Temperature});
    // Without a unit the temperature no longer offers mode 1, so the expected lists end with or
    // contain {1, 0} alone for channel 1.
    r.Target.SEN[1].READ.CALC.iUnitID[0] = 0;
    const QList<TVLGraphElemVLL> read = ProbeGraphReadXml(r.XML, path);
    // A file that names no curve of this device is as good as none.
    if (ProbeGraphHasCurveOf(r.Target, read))
        r.List.InitGraphicFromXML(read);
    else
        r.List.InitGraphic();
    EXPECT_EQ(curves(r.Main()), GetParam().Curves);
    r.ExpectInStep();
}

// What InitGraphic gives for a level and a temperature channel once the temperature's unit is
// cleared.
const QList<std::pair<int, int>> kDefaults{{0, 0}, {0, 2}, {0, 3}, {0, 4}, {1, 0}};

// The truncated row is cut at 150 bytes, inside the first element and before its options, so no
// curve is complete. The length 16 keeps the zero byte from ending the text. 3000 repeats of two
// curves make 6000 elements, yet each curve is listed once, in the file's order. Of the channels
// -1, 9, 2147483647 and 1 just the last exists; {0, 0} is missing there because plain curves are
// not added to those of a file.
INSTANTIATE_TEST_SUITE_P(
    Rows, ProbeGraphBadFiles,
    ::testing::Values(TBadFileRow{"truncated", elements({1, 0}).left(150), kDefaults},
                      TBadFileRow{"not_xml", QByteArray("\x00\x01 kein XML <<>>", 16), kDefaults},
                      TBadFileRow{"empty", QByteArray(), kDefaults},
                      TBadFileRow{"thousands_of_elements", elements({1, 0}, 3000),
                                  {{1, 0}, {0, 0}, {0, 2}, {0, 3}, {0, 4}}},
                      TBadFileRow{"channels_outside", elements({-1, 9, 2147483647, 1}), {{1, 0}, {0, 2}, {0, 3}, {0, 4}}},
                      TBadFileRow{"only_channels_outside", elements({-1, 9, 2147483647, 8}), kDefaults}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST(ProbeGraphFile, AFileThatCannotBeWrittenKeepsTheOldOne)
{
    TVLTestHome home;
    TVLXMLParser xml;
    // An empty path is reported as a failure through the return value.
    EXPECT_FALSE(ProbeGraphSaveToXml(xml, QString(), {elem(0, 0)}));
    const QString folder = tempFile(home, "G.XML");
    QDir().mkpath(folder);  // a folder where the file should be
    EXPECT_FALSE(ProbeGraphSaveToXml(xml, folder, {elem(0, 0)}));
    EXPECT_TRUE(QFileInfo(folder).isDir());
}

// ---------------------------------------------------------------------- list routines

TEST(ProbeGraphListRoutines, MovesShowsAndEditsKeepListGraphAndElementsInStep)
{
    TVLTestHome home;
    TListRig r;
    build(r.Target, {Level, Temperature});
    r.List.InitGraphic();
    // Four curves of the level channel and two of the temperature.
    ASSERT_EQ(r.Main().size(), 6);

    // At either end a move returns false and leaves the order as it was; the selection does not
    // wrap round.
    r.Model.SetItemIndex(0);
    EXPECT_FALSE(r.List.GraphicListUp());
    r.Model.SetItemIndex(5);
    EXPECT_FALSE(r.List.GraphicListDown());
    EXPECT_EQ(curves(r.Main()), (QList<std::pair<int, int>>{{0, 0}, {0, 2}, {0, 3}, {0, 4}, {1, 0}, {1, 1}}));

    // Row 4 is the plain temperature curve. Moving it up swaps it with {0, 4}, and both the
    // selection and the graph's active axis follow the curve to row 3.
    r.Model.SetItemIndex(4);
    ASSERT_TRUE(r.List.GraphicListUp());
    EXPECT_EQ(r.Model.ItemIndex(), 3);
    EXPECT_EQ(r.Graph.Active, 3);
    EXPECT_EQ(curves(r.Main()), (QList<std::pair<int, int>>{{0, 0}, {0, 2}, {0, 3}, {1, 0}, {0, 4}, {1, 1}}));
    EXPECT_EQ(r.Model.Text(3), QStringLiteral("Temperatur"));
    r.ExpectInStep();

    r.Model.SetChecked(3, false);
    // No window delivers a click here, so the handler is called directly; row 3 is still selected
    // from the move.
    r.List.ListBoxGrpClick();
    EXPECT_EQ(r.Main().at(3).iOptions & GRP_OPT_SHOWN, 0);
    EXPECT_FALSE(r.Graph.Checked.at(3));

    // A copy, so the main list changes through ApplyEdit and not while the fields are being set.
    TVLGraphElemVLL edited = r.Main().at(3);
    edited.iColor = 0x123456;
    edited.iUnitID = 52;
    edited.iSensorIdx = 7;  // the dialog cannot move a curve to another channel
    // The last argument also stores the look as the default of this kind and mode, which is read
    // back below.
    r.List.ApplyEdit(3, edited, true);
    EXPECT_EQ(r.Main().at(3).iColor, 0x123456);
    EXPECT_EQ(r.Main().at(3).iSensorIdx, 1);
    EXPECT_EQ(r.Graph.Axes.at(3).Color, 0x123456);
    // The two blanks before the bracket belong to the format: name, slash, text of the mode, unit.
    // A plain curve has nothing between them, whereas a mode with a text gives Pegel / Abstich
    // bzgl. ROK [m].
    EXPECT_EQ(r.Graph.Axes.at(3).Axis, QStringLiteral("Temperatur /  [") + STR_Unit(52) + u']');
    TVLGraphElemVLL stored;
    ASSERT_TRUE(LoadGraphElemFromRegistry(SENSOR_ID_TMP, 0, stored));
    EXPECT_EQ(stored.iColor, 0x123456);

    r.List.ClearGraphicList();
    EXPECT_TRUE(r.Main().isEmpty());
    EXPECT_EQ(r.Model.Count(), 0);
    EXPECT_TRUE(r.Graph.Axes.isEmpty());
    // Clearing also takes back the graph's started state, so it has to be initialised again for a
    // new list.
    EXPECT_FALSE(r.Graph.InitDone);
}

TEST(ProbeGraphListRoutines, TextsOfInputsAndOfMissingChannels)
{
    TListRig r;
    // The order fixes the numbers in the texts, which count channels from 1: the digital input at
    // index 1 is called Digital-IN[2].
    build(r.Target, {AIPlain, Digital, Level});
    r.Target.SEN[0].READ.ALIAS.sAlias = "Pumpe";
    r.Target.SEN[0].READ.ALIAS.sAliasUnit = "l/s";
    const TProbeGraphRules& x = r.Rules;
    EXPECT_EQ(x.GetGraphicListStr(0, 0, &r.Target.SEN[0]), QStringLiteral("Pumpe AIN[1]"));
    // The alias unit takes precedence over the unit passed in: 36 would read m, as for the level
    // below, but l/s is shown.
    EXPECT_EQ(x.GetGraphicAxisStr(0, &r.Target.SEN[0], 36, 0), QStringLiteral("Analog-IN[1] Pumpe [l/s]"));
    EXPECT_EQ(x.GetGraphicListStr(1, 0, &r.Target.SEN[1]), QStringLiteral("Digital-IN[2] Digitaleingang"));
    EXPECT_EQ(x.GetGraphicAxisStr(1, &r.Target.SEN[1], 0, 0), QStringLiteral("Digital-IN[2] Digitaleingang"));
    EXPECT_EQ(x.GetGraphicHintStr(2, &r.Target.SEN[2], 36, 2), QStringLiteral("Abstich bzgl. ROK"));
    EXPECT_EQ(x.GetGraphicAxisStr(2, &r.Target.SEN[2], 36, 2), QStringLiteral("Pegel / Abstich bzgl. ROK [m]"));
    // With three channels, 3 is the first index out of range. SensorOf answers null for such an
    // index, and the list text accepts that null and returns a fixed wording.
    for (int bad : {-1, 3, 9, 2147483647}) {
        EXPECT_EQ(r.List.SensorOf(bad), nullptr) << bad;
        EXPECT_EQ(x.GetGraphicListStr(bad, 0, r.List.SensorOf(bad)), QStringLiteral("unbekannter Sensor"));
    }
    // An element of a channel the device lacks never reaches list or graph.
    r.List.AddItemToListBoxAndGrp(elem(9, 0));
    // The list is still empty, so neither row 0 nor channel 9 exists; the edit has to be dropped
    // without adding a row or an axis.
    r.List.ApplyEdit(0, elem(9, 0), true);
    EXPECT_EQ(r.Model.Count(), 0);
    EXPECT_TRUE(r.Graph.Axes.isEmpty());
}
