// The graph-list routines the logger program and the WDL viewer share, on a graph that
// only remembers its axes: the automatic colours and list, the take-over of the
// logger's list, elements from the logger that name no channel, add, delete and move
// with their enabling, and the graph list file.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <stdexcept>

#include "MultiTestSupport.h"
#include "ProbeGraphListModel.h"
#include "TandorV2GraphDlgRules.h"
#include "TandorV2GraphList.h"
#include "TandorV2GraphPage.h"
#include "TandorV2Main.h"
#include "VLMessageService.h"
#include "VLDecl.h"
#include "VLTarget_WDLV2.h"
#include "VLXMLParser.h"

using namespace TandorV2;

namespace {

// The axes as a list in the graph's order, and the active one; the commands it was given.
class TListGraph : public IGraphPageCtrl {
public:
    // Sensor is borrowed from the target and not owned. Checked is kept apart from the bit in
    // Elem.iOptions, so a test can see whether a change reached the axis as well as the element.
    struct TAxis {
        const TSenWDL* Sensor;
        TVLGraphElemWDL Elem;
        QString Axis, Hint;
        bool Checked = false;
    };
    std::vector<TAxis> Axes;
    int Active = 0;
    // A graph without data starts locked and not initialised, and Clear returns to just this
    // state.
    bool Locked = true, InitDone = false;
    int Updates = 0;

    int AxisCount() const override { return int(Axes.size()); }
    int ActiveAxis() const override { return Active; }
    bool IsInitDone() const override { return InitDone; }
    void Clear() override { Axes.clear(), Active = 0, Locked = true, InitDone = false; }
    void Lock() override { Locked = true; }
    // Unlocking needs at least one axis. Called on an empty graph it locks, even if the graph was
    // open before.
    void CheckAndUnlock() override { Locked = Axes.empty(); }
    void SetNotInitialised() override { InitDone = false; }
    void AddSensor(const TSenWDL* s, const TVLGraphElemWDL& e, const QString& axis, const QString& hint) override
    {
        Axes.push_back({s, e, axis, hint, (e.iOptions & GRAPH_OPT_CHECKED) != 0});
    }
    // Replaces the element and its texts but leaves Sensor and Checked as they were. A new check
    // state has to come through SetSenAsActive.
    void UpdateSensor(int i, const TVLGraphElemWDL& e, const QString& axis, const QString& hint, bool) override
    {
        Axes[size_t(i)].Elem = e, Axes[size_t(i)].Axis = axis, Axes[size_t(i)].Hint = hint;
    }
    // The index must be a valid one. Active is not adjusted, so after a removal it is up to the
    // caller to set it.
    void RemoveSensor(int i) override { Axes.erase(Axes.begin() + i); }
    void SetSenAsActive(int i, bool checked) override { Active = i, Axes[size_t(i)].Checked = checked; }
    void SetSenAsActiveDirect(int i) override { Active = i; }
    void ListUp() override
    {
        // The comma runs the swap with the old Active before it is lowered, so the active axis
        // stays active at its new place. With Active 2, axes a, b, c become a, c, b and Active 1.
        // At 0 nothing happens.
        if (Active > 0)
            std::swap(Axes[size_t(Active)], Axes[size_t(Active - 1)]), --Active;
    }
    void ListDown() override
    {
        // The last axis stays where it is. An empty graph is covered too, as 0 + 1 is not below 0.
        if (Active + 1 < AxisCount())
            std::swap(Axes[size_t(Active)], Axes[size_t(Active + 1)]), ++Active;
    }
    void ShowNewAxis(int i) override { Active = i; }
    void UpdateAxes() override { ++Updates; }
    void Repaint() override {}
    bool BindData(TVLTarget_WDLV2&, TVLFileDTA&, bool first) override
    {
        // Thrown before anything is changed, so a failed bind is not counted and leaves the lock
        // and InitDone as they were.
        if (Throw)
            throw std::runtime_error("file vanished");
        // A first bind alone opens the graph. Later ones only add to the count.
        if (first)
            InitDone = true, Locked = false;
        ++Binds;
        return true;
    }
    void PaintSingleValue(const TValueRecWDLPacked&) override { ++Paints; }
    bool IsLogX() const override { return false; }
    bool IsBlackBG() const override { return false; }
    bool Command(const QString& name) override
    {
        Commands << name;
        return true;
    }
    bool Knows(const QString&) const override { return true; }
    QStringList Commands;
    int Binds = 0, Paints = 0;
    bool Throw = false;
};

// The default options 3 are the lines bit (1) plus the checked bit (2). Unit and mode are left at
// the element's own defaults, so a test that needs them has to set them itself.
TVLGraphElemWDL Elem(int group, int idx, int sub, int color = 0, int line = 1, int dot = 1, int options = 3)
{
    TVLGraphElemWDL e;
    e.iGroup = group, e.iGroupIdx = idx, e.iGroupSubIdx = sub;
    e.iColor = color, e.iLineID = line, e.iDotID = dot, e.iOptions = options;
    return e;
}

// The inputs of the main list in its order.
std::vector<int> OrderOf(const TVLTarget_WDLV2& wdl)
{
    // Reads iGroupIdx alone, so the result identifies elements only while they are from one group.
    // The tests that use it fill the list with analog inputs.
    std::vector<int> out;
    for (const auto& e : wdl.GRAPHIC.MainList())
        out.push_back(e.iGroupIdx);
    return out;
}

// The list works on the other three members, which the tests read directly to see what it did.
// They are declared before it and so are built earlier and destroyed later.
class GraphList : public ::testing::Test {
protected:
    TVLTarget_WDLV2 wdl;
    TListGraph graph;
    TProbeGraphListModel rows;
    TGraphListWDL list{wdl, graph, rows};

    // ports probe ports of perPort recorded channels each (channel 0 sensor id first,
    // the rest temperature), ai analog and di digital inputs, all recorded.
    void Logger(int ports, int perPort, int ai, int di, int firstId = SENSOR_ID_TMP)
    {
        // The counts decide which channels exist. An element with an index at or beyond its count
        // is treated as naming no channel, even though the arrays have room for it.
        wdl.MAIN.iNumOfPB = ports;
        wdl.MAIN.iNumOfAI = ai;
        wdl.MAIN.iNumOfDI = di;
        for (int p = 0; p < ports; ++p) {
            TPbWDL& pb = wdl.PB[size_t(p)];
            pb.iTypeID = 20;
            pb.NumOfSen = perPort;
            for (int c = 0; c < perPort; ++c) {
                TSenWDL& s = pb.SEN[size_t(c)];
                s.Init(20, c == 0 ? firstId : SENSOR_ID_TMP, 32, 65000, 0, 100000, WDL_GROUP_PB, p, c, -1);
                // A different unit for each channel shows whether the unit was copied from the
                // right one. Channel 2 has 38.
                s.READ.iUnitID = 36 + c;
                s.IsRec = true;
            }
        }
        for (int i = 0; i < ai; ++i) {
            // Inputs have no channels below them, so the sub-index is -1, which is also what an
            // element naming an input carries.
            wdl.AI[size_t(i)].Init(1, 1, 0, 65000, 0, 20000, WDL_GROUP_AI, i, -1, -1);
            wdl.AI[size_t(i)].IsRec = true;
        }
        for (int i = 0; i < di; ++i) {
            wdl.DI[size_t(i)].Init(2, 1, 0, 1, 0, 1, WDL_GROUP_DI, i, -1, -1);
            wdl.DI[size_t(i)].IsRec = true;
        }
    }
    void Fill(int n)
    {
        // Counting starts at 0 on every call, so Fill(1) after Fill(15) adds input 0 a second
        // time. The list takes such a duplicate as an element of its own.
        for (int i = 0; i < n; ++i)
            list.AddToGraphicList(Elem(WDL_GROUP_AI, i, -1, GetGrpAutoColorIdx(i)), true);
    }
    std::vector<int> Order() const { return OrderOf(wdl); }
};

TEST(GraphColors, PaletteOfSixteenThenBlack)
{
    const std::pair<int, std::array<int, 3>> rows[] = {
        {0, {0, 0, 255}},      {1, {192, 0, 0}},      {2, {0, 128, 0}},     {3, {192, 0, 192}},
        {4, {128, 128, 128}},  {5, {0, 128, 128}},    {6, {255, 128, 0}},   {7, {128, 128, 0}},
        {8, {0, 255, 0}},      {9, {255, 0, 0}},      {10, {0, 192, 192}},  {11, {255, 192, 0}},
        {12, {128, 0, 128}},   {13, {192, 192, 0}},   {14, {255, 255, 0}},  {15, {192, 192, 192}}};
    // The rows hold red, green and blue, and the colour number has red in its lowest byte. Row 0
    // with {0, 0, 255} is therefore 255 << 16 = 0xFF0000, which is blue.
    for (const auto& [i, c] : rows)
        EXPECT_EQ(GetGrpAutoColorIdx(i), c[0] | (c[1] << 8) | (c[2] << 16)) << i;
    EXPECT_EQ(GetGrpAutoColorIdx(0), 0xFF0000);
    // Indexes on both sides of 0 to 15 give black and do not start the palette over.
    for (int i : {-1, 16, 1000})
        EXPECT_EQ(GetGrpAutoColorIdx(i), 0) << i;
}

TEST_F(GraphList, AutomaticListTakesTheFirstSixteenRecordedChannels)
{
    // Two ports of five channels, four analog and four digital inputs make 18 recorded channels.
    // The first 16 are 10 + 4 + 2, so the last two digital inputs find no place.
    Logger(2, 5, 4, 4);
    list.CreateGraphicList();
    const auto& m = wdl.GRAPHIC.MainList();
    ASSERT_EQ(m.size(), 16u);
    for (int k = 0; k < 16; ++k) {
        EXPECT_EQ(m[size_t(k)].iColor, GetGrpAutoColorIdx(k)) << k;
        EXPECT_EQ(m[size_t(k)].iLineID, 1);
        EXPECT_EQ(m[size_t(k)].iDotID, 1);
        EXPECT_EQ(m[size_t(k)].iOptions, 3);
    }
    // The ports are walked one after the other with their channels inside. Place 7 is port 1,
    // channel 2, and its unit is 38.
    for (int k = 0; k < 10; ++k) {
        EXPECT_EQ(m[size_t(k)].iGroup, WDL_GROUP_PB);
        EXPECT_EQ(m[size_t(k)].iGroupIdx, k / 5);
        EXPECT_EQ(m[size_t(k)].iGroupSubIdx, k % 5);
        EXPECT_EQ(m[size_t(k)].iUnitID, 36 + k % 5);
    }
    for (int k = 10; k < 14; ++k)
        EXPECT_EQ(std::make_tuple(m[size_t(k)].iGroup, m[size_t(k)].iGroupIdx, m[size_t(k)].iGroupSubIdx,
                                  m[size_t(k)].iUnitID),
                  std::make_tuple(WDL_GROUP_AI, k - 10, -1, 0));
    EXPECT_EQ(m[14].iGroup, WDL_GROUP_DI);
    EXPECT_EQ(m[14].iGroupIdx, 0);
    EXPECT_EQ(m[15].iGroupIdx, 1);
    EXPECT_EQ(graph.AxisCount(), 16);
    EXPECT_EQ(rows.Count(), 16);
    // Sixteen is also the limit for adding by hand, so after a full scan an element has to be
    // deleted before a new one fits.
    EXPECT_FALSE(list.CanNew());
    EXPECT_TRUE(list.CanDelete());

    // A new scan starts from an empty list.
    list.CreateGraphicList();
    EXPECT_EQ(wdl.GRAPHIC.GetNumOfItems(), 16);
    // The graph has to be emptied together with the list, or the second scan would leave 32 axes
    // beside 16 elements.
    EXPECT_EQ(graph.AxisCount(), 16);
}

TEST_F(GraphList, LevelChannelModeByItsCasingReference)
{
    struct TRow {
        int SensorID;
        bool Reference;
        int Mode;
    };
    // The reference turns the mode to 2 for a pressure and for a level channel. An absolute
    // pressure channel stays at 0 even with the reference present.
    for (const TRow& r : {TRow{SENSOR_ID_PRS, true, 2}, TRow{SENSOR_ID_PRS, false, 0},
                          TRow{SENSOR_ID_LVL, true, 2}, TRow{SENSOR_ID_PRS_ABS, true, 0}}) {
        // Fresh objects for each row, so no element or mode of the row before can stand in for the
        // result.
        TVLTarget_WDLV2 t;
        TListGraph g;
        TProbeGraphListModel l;
        TGraphListWDL gl(t, g, l);
        t.MAIN.iNumOfPB = 1;
        t.PB[0].iTypeID = 20;
        t.PB[0].NumOfSen = 1;
        t.PB[0].SEN[0].Init(20, r.SensorID, 32, 65000, 0, 100000, WDL_GROUP_PB, 0, 0, -1);
        t.PB[0].SEN[0].IsRec = true;
        t.PB[0].SEN[0].READ.bParamExist = r.Reference;
        gl.CreateGraphicList();
        ASSERT_EQ(t.GRAPHIC.GetNumOfItems(), 1);
        EXPECT_EQ(t.GRAPHIC.MainList()[0].iModeID, r.Mode) << r.SensorID << ' ' << r.Reference;
    }
}

TEST_F(GraphList, TakeOverKeepsExistingRecordedChannelsOnce)
{
    // The port has channels 0 to 2 and there are two inputs of each kind. Of the eight received
    // elements only the first and the sixth name a recorded channel.
    Logger(1, 3, 2, 2);
    // This input exists but is not recorded, which tells the check of IsRec apart from the check
    // of the range.
    wdl.AI[1].IsRec = false;
    const TVLGraphElemWDL in[] = {
        Elem(WDL_GROUP_PB, 0, 2),  Elem(WDL_GROUP_AI, 1, -1),  // not recorded
        Elem(WDL_GROUP_PB, 0, 3),                              // beyond the port's channels
        Elem(WDL_GROUP_PB, 5, 0),                              // beyond the ports
        Elem(3, 0, 0),                                         // no such group
        Elem(WDL_GROUP_DI, 1, -1), Elem(WDL_GROUP_DI, 40, -1), Elem(WDL_GROUP_AI, -1, -1)};
    // Received elements wait in a list of their own until CheckAndCopyList sorts them out. The
    // main list is not touched before that.
    for (const auto& e : in)
        wdl.GRAPHIC.AddToInitList(e);
    // True although six elements were dropped, so the result does not say that the whole list was
    // taken.
    EXPECT_TRUE(list.CheckAndCopyList());
    ASSERT_EQ(wdl.GRAPHIC.GetNumOfItems(), 2);
    EXPECT_EQ(wdl.GRAPHIC.MainList()[0], in[0]);
    EXPECT_EQ(wdl.GRAPHIC.MainList()[1], in[5]);
    // The take-over empties the received list. That is how a later call knows that nothing new has
    // come.
    EXPECT_TRUE(wdl.GRAPHIC.InitList().empty());

    // A later call with nothing received keeps the operator's list.
    list.InitGraphicListBox();
    // Two elements were taken over and this adds a third. Three rows afterwards show that the list
    // box call built the first two and lost none.
    list.AddToGraphicList(Elem(WDL_GROUP_AI, 0, -1), true);
    EXPECT_EQ(wdl.GRAPHIC.GetNumOfItems(), 3);
    EXPECT_EQ(rows.Count(), 3);
}

TEST_F(GraphList, ElementFromTheLoggerIsDrawnWithinTheTables)
{
    Logger(1, 1, 1, 0);
    // Width and symbol are each tried at 0, at the first number beyond its table (8 and 11) and
    // below zero.
    const TVLGraphElemWDL bad[] = {Elem(WDL_GROUP_AI, 0, -1, 0, 0, 0), Elem(WDL_GROUP_AI, 0, -1, 0, 8, 11),
                                   Elem(WDL_GROUP_AI, 0, -1, 0, -3, -1)};
    for (const auto& e : bad)
        list.AddToGraphicList(e, true);
    ASSERT_EQ(graph.AxisCount(), 3);
    // The graph gets a corrected copy in which each number outside its table is 1, so drawing can
    // use both as table indexes.
    for (const auto& a : graph.Axes) {
        EXPECT_EQ(a.Elem.iDotID, 1);
        EXPECT_EQ(a.Elem.iLineID, 1);
    }
    // The main list keeps what the logger sent; it goes back unchanged.
    EXPECT_EQ(wdl.GRAPHIC.MainList()[1].iLineID, 8);
}

TEST_F(GraphList, TextsOfTheThreeGroupsAndOfAMissingChannel)
{
    Logger(1, 2, 2, 1, SENSOR_ID_PRS);
    wdl.AI[1].READ.sAlias = "Durchfluss";
    wdl.AI[1].READ.sAliasUnit = "l/s";
    wdl.DI[0].READ.sAlias = "Pumpe";
    wdl.DI[0].READ.sAliasOFF = "aus";
    wdl.DI[0].READ.sAliasON = "ein";
    EXPECT_EQ(list.GetGraphicListStr(WDL_GROUP_AI, 1, -1), "Analog-IN[2] ");
    EXPECT_EQ(list.GetGraphicAxisStr(WDL_GROUP_AI, 1, -1, 0, 0), "Analog-IN[2] Durchfluss [l/s]");
    // The hint counts inputs from 0, while the list and axis texts count from 1. Index 1 is
    // therefore [1] here and [2] above.
    EXPECT_EQ(list.GetGraphicHintStr(WDL_GROUP_AI, 1, -1, 0, 0).left(13), "Analog-IN[1] ");
    EXPECT_TRUE(list.GetGraphicHintStr(WDL_GROUP_AI, 1, -1, 0, 0).endsWith(", Durchfluss (l/s)"));
    EXPECT_EQ(list.GetGraphicListStr(WDL_GROUP_DI, 0, -1), "Digital-IN[1] ");
    EXPECT_EQ(list.GetGraphicAxisStr(WDL_GROUP_DI, 0, -1, 0, 0), "Digital-IN[1] Pumpe");
    EXPECT_EQ(list.GetGraphicHintStr(WDL_GROUP_DI, 0, -1, 0, 0), "Digital-IN[0] Pumpe (aus/ein)");
    EXPECT_EQ(list.GetGraphicListStr(WDL_GROUP_PB, 0, 0), "Sonde" + wdl.GetNameOfPBi8144(0));
    EXPECT_TRUE(list.GetGraphicAxisStr(WDL_GROUP_PB, 0, 0, 36, 0).startsWith("Sonde" + wdl.GetNameOfPBi8144(0) + ", "));
    EXPECT_EQ(list.GetGraphicSecondStr(Elem(WDL_GROUP_DI, 0, -1)), "Pumpe");
    // Port 0 has channels 0 and 1 and there are two analog inputs, so index 2 is the first one too
    // many in both. Group 9 does not exist. Each text routine must find this out before it reads a
    // channel.
    for (const auto& e : {Elem(WDL_GROUP_PB, 0, 2), Elem(WDL_GROUP_AI, 2, -1), Elem(9, 0, 0)}) {
        EXPECT_EQ(list.GetGraphicListStr(e.iGroup, e.iGroupIdx, e.iGroupSubIdx), "unbekannter Sensor");
        EXPECT_EQ(list.GetGraphicAxisStr(e.iGroup, e.iGroupIdx, e.iGroupSubIdx, 0, 0), "unbekannter Sensor");
        EXPECT_EQ(list.GetGraphicHintStr(e.iGroup, e.iGroupIdx, e.iGroupSubIdx, 0, 0), "unbekannter Sensor");
    }
}

TEST_F(GraphList, NewAndDeleteFollowTheCount)
{
    Logger(0, 0, 16, 0);
    Fill(15);
    EXPECT_TRUE(list.CanNew());
    // The sixteenth element closes the list for new ones.
    Fill(1);
    EXPECT_FALSE(list.CanNew());
    rows.SetItemIndex(4);
    list.RemoveFromGraphicList(4);
    EXPECT_TRUE(list.CanNew());
    EXPECT_EQ(graph.AxisCount(), 15);
    EXPECT_EQ(rows.Count(), 15);
    // After a removal the selection goes to the first line and not to the neighbour, in the rows
    // as well as in the graph.
    EXPECT_EQ(rows.ItemIndex(), 0);
    EXPECT_EQ(graph.Active, 0);
    while (list.CanDelete())
        list.RemoveFromGraphicList(0);
    EXPECT_TRUE(graph.Locked);
    EXPECT_FALSE(graph.IsInitDone());
    EXPECT_EQ(graph.AxisCount(), 0);
    list.RemoveFromGraphicList(0);  // nothing left: nothing happens
}

TEST_F(GraphList, MovesKeepListGraphAndModelInStep)
{
    Logger(0, 0, 4, 0);
    Fill(4);
    struct TRow {
        int Selected;
        bool Up;
        bool Moves;
        std::vector<int> Order;
    };
    const TRow table[] = {{0, true, false, {0, 1, 2, 3}},
                          {3, false, false, {0, 1, 2, 3}},
                          {1, true, true, {1, 0, 2, 3}},
                          {2, false, true, {0, 1, 3, 2}},
                          {-1, true, false, {0, 1, 2, 3}}};
    for (const TRow& r : table) {
        TVLTarget_WDLV2 t;
        TListGraph g;
        TProbeGraphListModel l;
        TGraphListWDL gl(t, g, l);
        t.MAIN.iNumOfAI = 4;
        for (int i = 0; i < 4; ++i)
            t.AI[size_t(i)].Init(1, 1, 0, 65000, 0, 20000, WDL_GROUP_AI, i, -1, -1);
        for (int i = 0; i < 4; ++i)
            gl.AddToGraphicList(Elem(WDL_GROUP_AI, i, -1), true);
        l.SetChecked(r.Selected < 0 ? 0 : r.Selected, false);
        l.SetItemIndex(r.Selected);
        // Taken after the row was unchecked. A refused move must leave the elements as they are
        // and not even carry the check state over.
        const auto before = t.GRAPHIC.MainList();
        EXPECT_EQ(r.Up ? gl.GraphListUpExecute() : gl.GraphListDownExecute(), r.Moves) << r.Selected;
        std::vector<int> order;
        for (const auto& e : t.GRAPHIC.MainList())
            order.push_back(e.iGroupIdx);
        EXPECT_EQ(order, r.Order) << r.Selected;
        for (int i = 0; i < 4; ++i) {
            EXPECT_EQ(g.Axes[size_t(i)].Elem.iGroupIdx, r.Order[size_t(i)]);
            // The row text is compared with the text made from the element now at that place, so a
            // row that kept its old text is noticed.
            EXPECT_EQ(l.Text(i), gl.ListRowText(t.GRAPHIC.MainList()[size_t(i)]));
        }
        if (!r.Moves) {
            EXPECT_EQ(t.GRAPHIC.MainList(), before);
            EXPECT_EQ(g.Updates, 0);
            continue;
        }
        const int to = r.Selected + (r.Up ? -1 : 1);
        EXPECT_EQ(l.ItemIndex(), to);
        EXPECT_EQ(g.Active, to);
        // The unchecked line's state went into the moved element and its axis.
        EXPECT_EQ(t.GRAPHIC.MainList()[size_t(to)].iOptions & GRAPH_OPT_CHECKED, 0);
        EXPECT_FALSE(g.Axes[size_t(to)].Checked);
        // One move may refresh the axes once only, though it changes order, selection and check
        // state.
        EXPECT_EQ(g.Updates, 1);
    }
}

TEST_F(GraphList, EditReplacesTheElementEverywhere)
{
    Logger(0, 0, 2, 0);
    Fill(2);
    TVLGraphElemWDL e = wdl.GRAPHIC.MainList()[1];
    e.iColor = 0x123456;
    e.iLineID = 4;
    // Option 1 keeps the lines bit and drops the checked bit, so the row must come out unchecked.
    e.iOptions = 1;
    EXPECT_TRUE(list.ReplaceElement(1, e));
    EXPECT_EQ(wdl.GRAPHIC.MainList()[1], e);
    EXPECT_EQ(graph.Axes[1].Elem.iColor, 0x123456);
    EXPECT_FALSE(rows.Checked(1));
    // With two elements the valid indexes are 0 and 1. Others are refused with false and change
    // nothing.
    EXPECT_FALSE(list.ReplaceElement(2, e));
    EXPECT_FALSE(list.ReplaceElement(-1, e));
}

TEST(GraphListFile, ThreeElementsAsTheGoldenFile)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("G1001002.JSON");
    std::vector<TVLGraphElemWDL> elems(3);
    // The values stand as group, index, sub-index, mode, unit, colour, width, symbol and options.
    // The file has another order, with options fourth and colour last. Elements 1 and 2 have
    // different width and symbol numbers, so a mix-up of the two shows.
    elems[0] = {WDL_GROUP_PB, 0, 1, 2, 36, 0xFF0000, 1, 1, 3};
    elems[1] = {WDL_GROUP_AI, 3, -1, 0, 0, 0xC0, 2, 4, 7};
    elems[2] = {WDL_GROUP_DI, 1, -1, 0, 0, 0x8000, 7, 10, 2};
    TVLXMLParser xml;
    ASSERT_TRUE(SaveGrpToXml(xml, path, elems));
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // The parser's layout with line breaks on: two blanks a level, every text on its own line.
    auto child = [](const char* name, const char* text) {
        // The lines end with carriage return and line feed, and the file is compared byte by byte,
        // so indentation, order and line ends are all fixed here. Colours are decimal, 0xFF0000 as
        // 16711680.
        return QByteArray("      <") + name + ">\r\n        " + text + "\r\n      </" + name + ">\r\n";
    };
    auto element = [&](const char* index, const std::array<const char*, 9>& v) {
        QByteArray out = QByteArray("    <ELEMENT Index=\"") + index + "\">\r\n";
        const char* names[] = {"Group", "GroupIdx", "GroupSubIdx", "Options", "UnitID",
                               "ModeID", "DotID", "LineID", "Color"};
        for (int i = 0; i < 9; ++i)
            out += child(names[i], v[size_t(i)]);
        return out + "    </ELEMENT>\r\n";
    };
    const QByteArray golden = "<?xml version=\"1.0\" encoding=\"ISO8859-1\" ?>\r\n"
                              "  <GRAPHIC Num=\"3\">\r\n" +
                              element("0", {"4", "0", "1", "3", "36", "2", "1", "1", "16711680"}) +
                              element("1", {"1", "3", "-1", "7", "0", "0", "4", "2", "192"}) +
                              element("2", {"2", "1", "-1", "2", "0", "0", "10", "7", "32768"}) +
                              "  </GRAPHIC>\r\n";
    EXPECT_EQ(f.readAll(), golden);
    f.close();

    // Written again whole: one element less, nothing of the old one left.
    elems.pop_back();
    // The parser object is the one from the first save, so elements left in it from then would
    // turn up in this file.
    ASSERT_TRUE(SaveGrpToXml(xml, path, elems));
    QFile g(path);
    ASSERT_TRUE(g.open(QIODevice::ReadOnly));
    const QByteArray two = g.readAll();
    EXPECT_TRUE(two.contains("<GRAPHIC Num=\"2\">"));
    EXPECT_FALSE(two.contains("Index=\"2\""));
}

TEST(GraphListFile, UnwritableFileKeepsTheOldOne)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("G1001002.JSON");
    std::vector<TVLGraphElemWDL> elems(1);
    TVLXMLParser xml;
    // A missing folder is not created. The save just returns false.
    EXPECT_FALSE(SaveGrpToXml(xml, dir.filePath("missing/G1001002.JSON"), elems));
    EXPECT_FALSE(SaveGrpToXml(xml, QString(), elems));
    ASSERT_TRUE(SaveGrpToXml(xml, path, elems));
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray old = f.readAll();
    f.close();
    // Without the write right on the folder no new file can be made in it, while the existing file
    // keeps its own rights.
    QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::ExeOwner);
    // Two elements instead of one, so the new content would differ from the old and a kept file
    // can be told from a replaced one.
    elems.resize(2);
    const bool written = SaveGrpToXml(xml, path, elems);
    // Given back before any way out of the test, as the temporary folder cannot be removed with
    // its files otherwise.
    QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    if (written)
        GTEST_SKIP() << "the folder stays writable (running as root)";
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), old);
}

// The page on a session without a window: the actions, the keys, the list file.
class GraphPage : public ::testing::Test {
protected:
    void SetUp() override
    {
        core = std::make_unique<TMain>(TVLCommandLine(QStringList{}), tickers.Factory());
        core->SetView(&view);
        core->SetDialogs(&dialogs);
        // The page works on the session, so the session has to exist first. The session in turn
        // gets a plain pointer to the page.
        page = std::make_unique<TGraphPage>(*core, graph, rows);
        core->SetGraph(page.get());
        TVLTarget_WDLV2& w = core->WDL;
        w.MAIN.iNumOfAI = 3;
        for (int i = 0; i < 3; ++i) {
            w.AI[size_t(i)].Init(1, 1, 0, 65000, 0, 20000, WDL_GROUP_AI, i, -1, -1);
            w.AI[size_t(i)].IsRec = true;
        }
        view.SetTabVisible(TTab::Graph, true);
        view.SetActiveTab(TTab::Graph);
        // No logger is connected here, so the actions are enabled by hand for Execute and the keys
        // to reach the page.
        for (const char* a : {"GraphListUp", "GraphListDown", "GraphNew", "GraphEdit", "GraphDelete", "GraphScan"})
            core->Actions.SetEnabled(QLatin1String(a), true);
    }
    // Members are destroyed in reverse order, the page before the session. The session must let go
    // of its pointer first or it would keep one to a destroyed page.
    void TearDown() override { core->SetGraph(nullptr); }
    void Answer(int AAnswer) { boxes.Answers = {AAnswer}; }
    std::vector<int> Order() const { return OrderOf(core->WDL); }

    TVLScriptedMessages boxes;
    // Declared after boxes and so destroyed before it, which keeps the message service from
    // pointing at a box list that is gone.
    TVLMessageServiceScope scope{&boxes};
    TTickerBank tickers;
    TNullView view;
    TScriptedDialogs dialogs;
    TListGraph graph;
    TProbeGraphListModel rows;
    std::unique_ptr<TMain> core;
    std::unique_ptr<TGraphPage> page;
};

TEST_F(GraphPage, ScanAndDeleteOnlyOnYes)
{
    Answer(mrNo);
    core->Execute("GraphScan");
    EXPECT_EQ(core->WDL.GRAPHIC.GetNumOfItems(), 0);
    EXPECT_FALSE(core->IsGrpListChanged);
    Answer(mrYes);
    core->Execute("GraphScan");
    EXPECT_TRUE(boxes.ShownTexts().last().startsWith(QString::fromUtf8("Die Grafikliste wird gelöscht")));
    EXPECT_EQ(core->WDL.GRAPHIC.GetNumOfItems(), 3);
    EXPECT_TRUE(core->IsGrpListChanged);

    // Cleared after the scan, so that the flag at the end can only come from the deletion.
    core->IsGrpListChanged = false;
    rows.SetItemIndex(1);
    Answer(mrCancel);
    core->Execute("GraphDelete");
    EXPECT_EQ(core->WDL.GRAPHIC.GetNumOfItems(), 3);
    Answer(mrYes);
    core->Execute("GraphDelete");
    EXPECT_EQ(boxes.ShownTexts().last(), "Sensor aus Grafikliste entfernen ?");
    EXPECT_EQ(Order(), (std::vector<int>{0, 2}));
    EXPECT_TRUE(core->IsGrpListChanged);
}

TEST_F(GraphPage, NewAndEditThroughTheirDialogs)
{
    TVLGraphElemWDL chosen = Elem(WDL_GROUP_AI, 2, -1, 0xFF, 1, 1, 3);
    // Stands in for the selection dialog. It fills the element it is handed and returns 1 for OK,
    // on which the page takes the element into the list.
    page->OnSelectGraph = [&](TVLTarget_WDLV2&, TVLGraphElemWDL& e) {
        // The graph keys are off while the dialog is open, so a key meant for the dialog cannot
        // move or uncheck a line behind it. They are back once the action has ended.
        EXPECT_EQ(view.Keys, TKeySet::None);
        e = chosen;
        return 1;
    };
    core->Execute("GraphNew");
    ASSERT_EQ(core->WDL.GRAPHIC.GetNumOfItems(), 1);
    EXPECT_EQ(core->WDL.GRAPHIC.MainList()[0], chosen);
    EXPECT_TRUE(core->IsGrpListChanged);
    EXPECT_EQ(view.Keys, TKeySet::Graph);
    page->OnEditGraph = [&](TVLTarget_WDLV2&, TVLGraphElemWDL& e) {
        // The edit dialog starts from the element of the selected line and not from a blank one.
        EXPECT_EQ(e, chosen);
        e.iLineID = 5;
        return 1;
    };
    rows.SetItemIndex(0);
    core->Execute("GraphEdit");
    EXPECT_EQ(core->WDL.GRAPHIC.MainList()[0].iLineID, 5);
    EXPECT_EQ(graph.Axes[0].Elem.iLineID, 5);
}

TEST_F(GraphPage, KeysOfTheGraphPage)
{
    for (int i = 0; i < 3; ++i)
        page->GraphList().AddToGraphicList(Elem(WDL_GROUP_AI, i, -1), true);
    // Adding through the list directly is only preparation. The flag is cleared so that it shows
    // the effect of the keys.
    core->IsGrpListChanged = false;
    core->HotKeyPressed("Shift+Left");
    core->HotKeyPressed("Home");
    core->HotKeyPressed("Shift+End");
    EXPECT_EQ(graph.Commands, (QStringList{"ScrollLeft", "ScrollHomeX", "ScrollEndY"}));
    rows.SetItemIndex(2);
    core->HotKeyPressed("Alt+Up");
    EXPECT_EQ(Order(), (std::vector<int>{0, 2, 1}));
    EXPECT_EQ(rows.ItemIndex(), 1);
    EXPECT_TRUE(core->IsGrpListChanged);
    core->HotKeyPressed("Ctrl+Space");
    // One key changes the row, the option bit of the element and the axis. All three are checked
    // because each holds its own copy of the state.
    EXPECT_FALSE(rows.Checked(1));
    EXPECT_EQ(core->WDL.GRAPHIC.MainList()[1].iOptions & GRAPH_OPT_CHECKED, 0);
    EXPECT_FALSE(graph.Axes[1].Checked);
    core->HotKeyPressed("Ctrl+Down");
    EXPECT_EQ(rows.ItemIndex(), 2);
    EXPECT_EQ(graph.Active, 2);
    core->HotKeyPressed("Ctrl+Down");  // the last line stays
    EXPECT_EQ(rows.ItemIndex(), 2);

    // On another page the graph keys do nothing.
    view.SetActiveTab(TTab::Table);
    core->HotKeyPressed("Shift+Left");
    core->HotKeyPressed("Alt+Down");
    EXPECT_EQ(graph.Commands.size(), 3);
    EXPECT_EQ(Order(), (std::vector<int>{0, 2, 1}));
}

TEST_F(GraphPage, WithoutDataTheGraphStaysLockedAndTheLoggerListIsTakenOnce)
{
    core->WDL.GRAPHIC.AddToInitList(Elem(WDL_GROUP_AI, 1, -1));
    // With three inputs, index 7 names none and is dropped in the take-over.
    core->WDL.GRAPHIC.AddToInitList(Elem(WDL_GROUP_AI, 7, -1));
    // False because there is no data to draw. The graph is not even asked to bind, yet the list is
    // taken over and shown.
    EXPECT_FALSE(page->InitGraphic());
    EXPECT_TRUE(graph.Locked);
    EXPECT_EQ(graph.Binds, 0);
    ASSERT_EQ(core->WDL.GRAPHIC.GetNumOfItems(), 1);
    EXPECT_EQ(rows.Count(), 1);
    EXPECT_TRUE(core->WDL.GRAPHIC.InitList().empty());
    // A value poll draws nothing into a graph that was never set up.
    page->PaintSingleValue(TValueRecWDLPacked{});
    EXPECT_EQ(graph.Paints, 0);
}

TEST_F(GraphPage, TheListFileGoesBesideTheRecordingAndAFailureIsReported)
{
    QTemporaryDir dir;
    page->GraphList().AddToGraphicList(Elem(WDL_GROUP_AI, 0, -1), true);
    core->Files.sRootPathGRP = dir.filePath("G1001002.JSON");
    // Called through the session, which hands it to the page set in SetUp. The page takes the path
    // from Files.sRootPathGRP.
    EXPECT_TRUE(core->Graph().SaveGrpToXml());
    EXPECT_TRUE(QFile::exists(core->Files.sRootPathGRP));
    core->Files.sRootPathGRP = dir.filePath("missing/G1001002.JSON");
    EXPECT_FALSE(core->Graph().SaveGrpToXml());
}

}  // namespace

namespace {

using namespace TandorV2;

TEST(GraphDialogs, WidthSymbolAndLinesThroughNewAndEdit)
{
    struct TRow {
        int WidthLine, SymbolLine;
        bool Lines;
        int LineID, DotID, Options;
    };
    // Selection dialog on OK: width line + 1, symbol line + 1, lines forced for pixels.
    for (const TRow& r : {TRow{0, 0, false, 1, 1, 3}, TRow{0, 1, false, 1, 2, 2}, TRow{6, 5, true, 7, 6, 3}}) {
        TGraphDlgValues v;
        v.WidthLine = r.WidthLine, v.SymbolLine = r.SymbolLine, v.Lines = r.Lines, v.Color = 0x80;
        TVLGraphElemWDL e;
        SelectGraphApply(v, nullptr, e);
        EXPECT_EQ(std::make_tuple(e.iLineID, e.iDotID, e.iOptions, e.iColor),
                  std::make_tuple(r.LineID, r.DotID, r.Options, 0x80))
            << r.WidthLine << ' ' << r.SymbolLine;
    }
    // The thinnest new element keeps width 1 through the edit dialog.
    TGraphDlgValues v;
    TVLGraphElemWDL e;
    SelectGraphApply(v, nullptr, e);
    ASSERT_EQ(e.iLineID, 1);
    TGraphDlgValues shown = EditGraphShow(e, nullptr);
    EXPECT_EQ(shown.WidthLine, 1);
    EditGraphApply(shown, nullptr, e);
    EXPECT_EQ(e.iLineID, 1);
    // Edit: symbol line 0 joins the points, bit 1 stays, big symbols by their check.
    e.iOptions = GRAPH_OPT_CHECKED;
    shown.SymbolLine = 0, shown.Lines = false, shown.BigSymbols = true;
    EditGraphApply(shown, nullptr, e);
    EXPECT_EQ(e.iOptions, GRAPH_OPT_LINES | GRAPH_OPT_CHECKED | GRAPH_OPT_BIGSYM);
    e.iOptions = 0;
    shown.SymbolLine = 9, shown.BigSymbols = false;
    EditGraphApply(shown, nullptr, e);
    // With a real symbol and both boxes off no bit is set. The checked bit is kept when present
    // but never added here.
    EXPECT_EQ(e.iOptions, 0);
    EXPECT_EQ(e.iDotID, 10);
    // Symbols and widths from the logger outside the lists open on a line that exists.
    e.iDotID = 42, e.iLineID = 9;
    // Symbol 42 opens on the first line, while width 9 opens on the last one, 6.
    shown = EditGraphShow(e, nullptr);
    EXPECT_EQ(shown.SymbolLine, 0);
    EXPECT_EQ(shown.WidthLine, 6);
}

TEST(GraphDialogs, ModeLinesFollowTheReferences)
{
    TPbWDL p;
    p.iTypeID = 20;
    p.NumOfSen = 2;
    p.SEN[0].Init(20, SENSOR_ID_PRS, 32, 65000, 0, 100000, WDL_GROUP_PB, 0, 0, -1);
    p.SEN[1].Init(20, SENSOR_ID_TMP, 48, 65000, 0, 1000, WDL_GROUP_PB, 0, 1, -1);
    EXPECT_EQ(GraphModeLines(p, 0), QStringList{QString::fromUtf8("Pegel über Sensor")});
    // The reference adds a second way to show the pressure channel. The temperature channel has no
    // mode lines at all, and index 7, beyond the port's two channels, gives an empty list as well.
    p.SEN[0].READ.bParamExist = true;
    EXPECT_EQ(GraphModeLines(p, 0).size(), 2);
    EXPECT_TRUE(GraphModeLines(p, 1).isEmpty());
    EXPECT_TRUE(GraphModeLines(p, 7).isEmpty());
    // Going from line to mode and back must return the same line for all four, or the dialog would
    // open on another mode than the one chosen.
    for (int line = 0; line < 4; ++line)
        EXPECT_EQ(GraphLineOfMode(GraphModeOfLine(line)), line);
    EXPECT_EQ(GraphModeOfLine(1), MODE_ID_ABSTICH_ROK);
    EXPECT_EQ(GraphModeOfLine(9), MODE_ID_NONE);
    EXPECT_EQ(GraphLineOfMode(77), 0);
}

}  // namespace
