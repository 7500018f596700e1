// The WDL viewer's graph element list without a window: the automatic list in the
// curve palette, the list file and its copy, the check against the logger, the edits
// and when they are stored, and the texts of an element.
#include <QFile>

#include "VLGraphDecl.h"
#include "VLString.h"
#include "VLXMLParser.h"
#include "ViewerWDLFixture.h"
#include "ViewerWDLGraphList.h"

namespace {

// Builds an element as a list file could hold it. Inputs have no channel below them and pass -1 as
// sub; the default options of 3 are the joined line plus the tick.
TVLGraphElemWDL elem(int group, int index, int sub, int color = 0x123456, int options = 3)
{
    TVLGraphElemWDL e;
    e.iGroup = group;
    e.iGroupIdx = index;
    e.iGroupSubIdx = sub;
    e.iColor = color;
    e.iLineID = 1;
    e.iDotID = 2;
    e.iOptions = options;
    return e;
}

// Writes one element as the list file has it. Only group, indices and colour come from the
// element; options, unit, mode, dot and line are fixed to match the defaults of elem(). Index is 0
// in each, so the order in the file is what tells elements apart. Leaving out the colour makes an
// incomplete element.
QByteArray elementXml(const TVLGraphElemWDL& e, bool withColor = true)
{
    QByteArray x = "<ELEMENT Index=\"0\"><Group>" + QByteArray::number(e.iGroup) + "</Group><GroupIdx>" +
                   QByteArray::number(e.iGroupIdx) + "</GroupIdx><GroupSubIdx>" + QByteArray::number(e.iGroupSubIdx) +
                   "</GroupSubIdx><Options>3</Options><UnitID>0</UnitID><ModeID>0</ModeID><DotID>2</DotID>"
                   "<LineID>1</LineID>";
    if (withColor)
        x += "<Color>" + QByteArray::number(e.iColor) + "</Color>";
    return x + "</ELEMENT>";
}

}  // namespace

// The layout offers 10 probe channels, 8 analog and 4 digital inputs, 22 in all. The list stops at
// 16, which takes the probe channels and six analog inputs and leaves no room for a digital one.
TEST_F(ViewerWDLTest, TheAutomaticListTakesSixteenRecordedChannelsInPaletteColours)
{
    WriteRecording({{5, 5}, 8, 4});
    auto v = Start();
    v->RebuildElements();
    const std::vector<TVLGraphElemWDL> list = v->WDL.GRAPHIC.MainList();
    ASSERT_EQ(list.size(), 16u);
    const qint32 palette[16] = {0xFF0000, 0x0000C0, 0x008000, 0xC000C0, 0x808080, 0x808000, 0x0080FF, 0x008080,
                                0x00FF00, 0x0000FF, 0xC0C000, 0x00C0FF, 0x800080, 0x00C0C0, 0x00FFFF, 0xC0C0C0};
    for (int i = 0; i < 16; ++i) {
        const TVLGraphElemWDL& e = list[size_t(i)];
        SCOPED_TRACE(i);
        // The colour follows the position in the list, not the kind of channel, so the first
        // analog input at position 10 gets the eleventh colour.
        EXPECT_EQ(e.iColor, palette[i]);
        EXPECT_EQ(e.iLineID, 1);
        EXPECT_EQ(e.iDotID, 1);
        EXPECT_EQ(e.iOptions, GRAPH_OPT_LINES | GRAPH_OPT_CHECKED);
        if (i < 10) {
            EXPECT_EQ(e.iGroup, WDL_GROUP_PB);
            // With five channels on each port, position 7 is port 1, channel 2: 7 / 5 = 1 and 7 %
            // 5 = 2.
            EXPECT_EQ(e.iGroupIdx, i / 5);
            EXPECT_EQ(e.iGroupSubIdx, i % 5);
            // The level channel with its parameters can show the depth below top of casing.
            EXPECT_EQ(e.iModeID, i % 5 == 0 ? MODE_ID_ABSTICH_ROK : MODE_ID_NONE);
            EXPECT_EQ(e.iUnitID, i % 5 == 0 ? UNIT_ID_LVL_M : UNIT_ID_TMP_C);
        } else {
            EXPECT_EQ(e.iGroup, WDL_GROUP_AI);
            // The analog inputs start after the ten probe channels, so position 12 is input 2.
            EXPECT_EQ(e.iGroupIdx, i - 10);
            EXPECT_EQ(e.iGroupSubIdx, -1);
            EXPECT_EQ(e.iModeID, 0);
            EXPECT_EQ(e.iUnitID, 0);
        }
    }
    // The list's rows and the graph's axes follow the main list; the first sets it up.
    EXPECT_EQ(v->GraphListModel.Count(), 16);
    EXPECT_EQ(v->Graph().AxisCount(), 16);
    EXPECT_TRUE(v->Graph().IsInitDone());
    EXPECT_TRUE(Null(*v).GraphMenuAttached);
    // Without its parameters the level channel shows its plain value.
    v->WDL.PB[0].SEN[0].READ.bParamExist = false;
    // The parameter flag was changed in the loaded logger only, so the list has to be rebuilt to
    // pick the mode anew.
    v->RebuildElements();
    EXPECT_EQ(v->Element(0).iModeID, MODE_ID_NONE);
    // Digital inputs follow the analog ones while there is room.
    WriteRecording({{}, 1, 2});
    // A second viewer is started because the recording on disk has changed. With no probe port,
    // one analog and two digital inputs, position 2 is the second digital input.
    auto small = Start();
    small->RebuildElements();
    ASSERT_EQ(small->ElementCount(), 3);
    EXPECT_EQ(small->Element(2).iGroup, WDL_GROUP_DI);
    EXPECT_EQ(small->Element(2).iColor, palette[2]);
}

// Follows one list through its life: copied from the recording, checked against the logger,
// changed in memory, stored by an edit, rebuilt, and read again by a new viewer. Each step builds
// on the order left by the one before.
TEST_F(ViewerWDLTest, TheFirstViewCopiesTheRecordingsListAndWorksOnTheCopy)
{
    WriteRecording({{2}, 2, 2});
    // Another root name, a wrong count, an element without colour, one of a channel the
    // logger lacks: the two good elements are taken.
    const QByteArray file = "<?xml version=\"1.0\"?>\r\n<LISTE Num=\"7\">" + elementXml(elem(1, 1, -1, 111)) +
                            elementXml(elem(2, 0, -1), false) + elementXml(elem(4, 5, 0)) +
                            elementXml(elem(4, 0, 1, 222)) + "</LISTE>\r\n";
    // The layout has one port with channels 0 and 1, so port 5 does not exist while channel 1 of
    // port 0 does. The count of 7 stands against four elements written.
    TVLTestHome::WriteFile(GrpPath, file);
    auto v = Start();
    // The copy is byte for byte, so it still holds the two elements that are refused when the list
    // is loaded.
    EXPECT_EQ(TVLTestHome::ReadFile(GrpMngPath), file);
    ASSERT_EQ(v->ElementCount(), 2);
    EXPECT_EQ(v->Element(0).iColor, 111);
    EXPECT_EQ(v->Element(1).iColor, 222);
    EXPECT_EQ(Null(*v).GraphicsDrawn, 1);
    EXPECT_EQ(v->GraphListModel.Count(), 2);

    // A move or a tick is kept in memory until the next change that writes the list.
    ASSERT_TRUE(v->MoveElement(1, true));
    // After the move the element coloured 222 comes first, so it is the one that loses its tick
    // here.
    v->SetElementShown(0, false);
    EXPECT_EQ(TVLTestHome::ReadFile(GrpMngPath), file);
    // The first element cannot go further up, nor the last of two further down; both calls report
    // false.
    EXPECT_FALSE(v->MoveElement(0, true));
    EXPECT_FALSE(v->MoveElement(1, false));
    // Adding writes the whole list, and with it the move and the tick that were held back until
    // now.
    ASSERT_TRUE(v->AddElement(elem(2, 1, -1, 333)));
    EXPECT_FALSE(v->AddElement(elem(2, 7, -1))) << "an input the logger lacks";
    TVLXMLParser parser;
    QList<TVLGraphElemWDL> stored = ViewerWDLGraphReadXml(parser, GrpMngPath);
    // Two elements taken from the file and one added make three. The refused digital input 7 left
    // no trace.
    ASSERT_EQ(stored.size(), 3);
    EXPECT_EQ(stored[0].iColor, 222);
    // Of the options 3 only the joined line remains, which shows that the unticked state was
    // stored after the move.
    EXPECT_EQ(stored[0].iOptions, GRAPH_OPT_LINES);
    EXPECT_EQ(stored[2].iColor, 333);

    TVLGraphElemWDL edited = stored[1];
    edited.iColor = 444;
    ASSERT_TRUE(v->EditElement(1, edited));
    EXPECT_EQ(ViewerWDLGraphReadXml(parser, GrpMngPath)[1].iColor, 444);
    // This removes the element coloured 222 and leaves 444 and 333, stored at once.
    ASSERT_TRUE(v->DeleteElement(0));
    EXPECT_EQ(ViewerWDLGraphReadXml(parser, GrpMngPath).size(), 2);
    v->RebuildElements();
    // Rebuilding replaces the edited list with the recorded channels: two of the probe, two analog
    // and two digital inputs. It is stored without a further edit.
    EXPECT_EQ(ViewerWDLGraphReadXml(parser, GrpMngPath).size(), 6);
    EXPECT_EQ(TVLTestHome::ReadFile(GrpPath), file) << "the recording's own list is never written";

    // The next start reads the copy, not the recording's list.
    auto again = Start();
    // The recording's own file would give two elements, so six can only come from the copy.
    EXPECT_EQ(again->ElementCount(), 6);
}

// A broken list must not stop the recording from opening: the load succeeds, no message appears,
// and just the elements are missing.
TEST_F(ViewerWDLTest, AListThatDoesNotParseLeavesTheGraphEmpty)
{
    WriteRecording();
    // The text ends inside a closing tag, so even the one element begun is not complete.
    TVLTestHome::WriteFile(GrpPath, "<GRAPHIC Num=\"1\"><ELEMENT><Group>1</Gro");
    auto v = Start();
    EXPECT_EQ(v->LoadResult, kViewerLoadOK);
    EXPECT_EQ(v->ElementCount(), 0);
    EXPECT_TRUE(boxes.Texts.isEmpty());
    // Without records the graph page is hidden and no list is built.
    TVLTestHome::WriteFile(DataPath, QByteArray());
    // The copy left by the first start is removed so that its absence after the next start means
    // none was made, although the recording's list still lies there.
    QFile::remove(GrpMngPath);
    auto empty = Start();
    EXPECT_FALSE(Null(*empty).PageVisible(TViewerPage::Graph));
    EXPECT_FALSE(QFile::exists(GrpMngPath));
}

// The list and axis texts count inputs from 1, while the hint keeps the logger's index from 0.
// Each row holds the four texts expected for one element.
TEST_F(ViewerWDLTest, TheTextsOfAnElementNumberInputsForTheOperator)
{
    WriteRecording({{2}, 2, 1});
    auto v = Start();
    TVLTarget_WDLV2& w = v->WDL;
    const TandorV2::TGraphListWDL& g = v->GraphList();
    struct Row {
        TVLGraphElemWDL Elem;
        QString List, Axis, Hint, Line2;
    };
    // Names of sensors, modes and units are fetched from the same helpers the program has, so the
    // rows check how a text is put together and not the wording of its parts.
    const QString ai = STR_SensorAI(SENSOR_ID_ADC_420MA);
    const QString port = w.GetNameOfPBi8144(0);
    // The level element carries a mode and is named after it; the temperature element has none and
    // is named after its sensor.
    TVLGraphElemWDL level = elem(4, 0, 0);
    level.iModeID = MODE_ID_ABSTICH_ROK;
    level.iUnitID = UNIT_ID_LVL_M;
    TVLGraphElemWDL temp = elem(4, 0, 1);
    temp.iUnitID = UNIT_ID_TMP_C;
    // The second analog input has no alias: the axis and second line fall back to the sensor's
    // name, and the axis to the sensor's unit instead of m3/h. The hint keeps the empty place,
    // hence its two spaces. The last row asks for port 3 of a logger with one port and gets the
    // unknown text with an empty second line.
    const Row rows[] = {
        {elem(1, 0, -1), "Analog-IN[1] ", "Analog-IN[1] Zufluss [m3/h]", "Analog-IN[0] " + ai + ", Zufluss (m3/h)",
         "Zufluss"},
        {elem(1, 1, -1), "Analog-IN[2] ", "Analog-IN[2] " + ai + " [" + STR_Unit(w.AI[1].READ.iUnitID) + "]",
         "Analog-IN[1] " + ai + ",  (m3/h)", ai},
        {elem(2, 0, -1), "Digital-IN[1] ", "Digital-IN[1] Pumpe", "Digital-IN[0] Pumpe (aus/an)", "Pumpe"},
        {level, "Sonde" + port,
         "Sonde" + port + ", " + STR_ModeSen(MODE_ID_ABSTICH_ROK, SENSOR_ID_PRS) + " [" + STR_Unit(UNIT_ID_LVL_M) + "]",
         port + ", " + STR_ModeLongSen(MODE_ID_ABSTICH_ROK, SENSOR_ID_PRS),
         STR_ModeLongSen(MODE_ID_ABSTICH_ROK, SENSOR_ID_PRS)},
        {temp, "Sonde" + port, "Sonde" + port + ", " + STR_Sensor(SENSOR_ID_TMP) + " [" + STR_Unit(UNIT_ID_TMP_C) + "]",
         port + ", " + STR_Sensor(SENSOR_ID_TMP), STR_Sensor(SENSOR_ID_TMP)},
        {elem(4, 3, 0), "unbekannter Sensor", "unbekannter Sensor", "unbekannter Sensor", ""},
    };
    // An empty port name would let the probe rows pass without showing that the port is named at
    // all.
    EXPECT_FALSE(port.isEmpty());
    for (const Row& r : rows) {
        SCOPED_TRACE(r.List.toStdString());
        const TVLGraphElemWDL& e = r.Elem;
        EXPECT_EQ(g.GetGraphicListStr(e.iGroup, e.iGroupIdx, e.iGroupSubIdx), r.List);
        EXPECT_EQ(g.GetGraphicAxisStr(e.iGroup, e.iGroupIdx, e.iGroupSubIdx, e.iUnitID, e.iModeID), r.Axis);
        EXPECT_EQ(g.GetGraphicHintStr(e.iGroup, e.iGroupIdx, e.iGroupSubIdx, e.iUnitID, e.iModeID), r.Hint);
        EXPECT_EQ(g.GetGraphicSecondStr(e), r.Line2);
    }
}

// The actions depend on three things checked in turn: the group switch, how full the element list
// is, and whether a data file was opened.
TEST_F(ViewerWDLTest, TheGraphActionsAreEnabledAndDisabledAsAGroup)
{
    const QStringList all = {"GraphAllInOne",   "GraphZoomAll",    "GraphZoomUndo",   "GraphZoomAllX",
                             "GraphZoomOutX",   "GraphZoomInX",    "GraphScrollHomeX", "GraphScrollEndX",
                             "GraphZoomAllY",   "GraphZoomOutY",   "GraphZoomInY",    "GraphScrollHomeY",
                             "GraphScrollEndY", "GraphNew",        "GraphEdit",       "GraphDelete",
                             "GraphScan",       "GraphListUp",     "GraphListDown",   "GraphInvertColor",
                             "GraphLogX"};
    // Collects the names from the action definitions by their prefix, so a new action beginning
    // with Graph fails this test until it is added to the list above. Sorting makes the result
    // independent of the order of definition.
    const auto enabled = [](TViewerWDL& v) {
        QStringList on;
        for (const TProbeActionDef& d : v.Actions.Definitions())
            if (d.Name.startsWith("Graph") && v.Actions.State(d.Name).Enabled)
                on << d.Name;
        on.sort();
        return on;
    };
    WriteRecording({{2}, 1, 1});
    auto v = Start();
    // Only the number is compared here; the names are checked below. Even GraphDelete is on at
    // this point, although the list is still empty.
    EXPECT_EQ(enabled(*v).size(), all.size()) << "all enabled when the window opens";
    v->DisableGraphActions();
    EXPECT_TRUE(enabled(*v).isEmpty());
    // Switching the group on again looks at the list, so GraphDelete stays off until there is an
    // element.
    v->EnableGraphActions();
    QStringList expected = all;
    expected.removeOne("GraphDelete");
    expected.sort();
    EXPECT_EQ(enabled(*v), expected) << "nothing to delete in an empty list";
    v->RebuildElements();
    EXPECT_TRUE(v->Actions.State("GraphDelete").Enabled);
    // The rebuilt list has four elements, two probe channels and two inputs. Copies of the first
    // fill it up to 16, so the same channel may appear more than once.
    while (v->ElementCount() < 16)
        ASSERT_TRUE(v->AddElement(v->Element(0)));
    EXPECT_FALSE(v->Actions.State("GraphNew").Enabled) << "the list is full";
    // A seventeenth element is refused by the call itself, not just by the disabled action.
    EXPECT_FALSE(v->AddElement(v->Element(0)));
    ASSERT_TRUE(v->DeleteElement(15));
    EXPECT_TRUE(v->Actions.State("GraphNew").Enabled);

    // Without an opened data file the group stays off.
    QFile::remove(DataPath);
    auto missing = Start();
    // The call asks for the group to be switched on, yet without a data file it has no effect.
    missing->EnableGraphActions();
    EXPECT_TRUE(enabled(*missing).isEmpty());
}
