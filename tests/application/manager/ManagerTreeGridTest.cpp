// The recording list, the three tree views and the grid on one fixture project: two
// devices whose serials sort as text, a recording name on two devices, a point of the
// same name in two fields, record times that show nothing, a device file too short to
// name anything, one without data and one with an empty data file.
#include <gtest/gtest.h>

#include <QAction>
#include <QDir>
#include <QLabel>
#include <QTableView>
#include <QTreeView>
#include <functional>

#include "MainStatusPanel.h"
#include "MainUnit.h"
#include "ManagerTestSupport.h"
#include "ManagerVk.h"
#include "ManagerVkArtwork.h"
#include "ManagerVkGrid.h"
#include "ManagerVkTreeModel.h"
#include "VLFileIO.h"
#include "VLMessageService.h"
#include "VLTestHome.h"

namespace {

// Record times count seconds from 01.01.1995: 915148800 / 86400 is 10592 days, which reaches
// 01.01.2024. The time cells expected further down depend on this value.
constexpr quint32 T0 = 915148800;  // 01.01.2024 00:00

// The rows are built once and shared by both fixtures below. Expected trees, cell texts, row
// counts and sort orders are written out by hand from these seven rows, so changing a row or
// adding one means changing those expectations too.
const std::vector<TTestRecording>& Fixture()
{
    // The values fill TTestRecording by position, up to DevSize, RecSizeWithT and EmptyDataFile in
    // the last two rows. A new member in the middle of that struct would shift every value after
    // it.
    static const std::vector<TTestRecording> rows = {
        {'L', 20, 1, "NORD", "GWM 1", "FRUEHJAHR", 10, T0, 600},
        {'L', 100, 1, "NORD", "GWM 2", "FRUEHJAHR", 30, T0 + 60, 600},
        {'P', 3000, 2, "SUED", "GWM 1", "HERBST", 20, T0 + 120, 600},
        {'U', 5, 1, "SUED", "P5", "DAUER", 1, 0, 0},                 // the only time is 0
        {'M', 0x123, 1, "NORD", "STATION", "HERBST", 3, 0x7FFFFFFF, 0},  // and 7FFFFFFF
        {'L', 20, 2, "", "", "", 0, 0, 0, 100},                      // under 160 bytes, no data
        {'B', 9, 1, "SUED", "BR", "X", 0, 0, 0, 256, 8, true},       // an empty data file
    };
    return rows;
}

// Writes a node and, by recursion, its children in their stored order, one line each with two
// spaces of indent per level. Order, nesting, text and kind of a whole tree can so be compared as
// one string.
QString dump(const TManagerTreeNode& n, int depth = 0)
{
    QString s = QString(depth * 2, u' ') + n.Text + QStringLiteral(" [%1]\n").arg(n.Kind());
    for (const auto& c : n.Children)
        s += dump(*c, depth + 1);
    return s;
}

// Follows the texts down from the roots, one level per path entry. A text that is not found ends
// the walk with nullptr, and so does an empty path. The tree keeps ownership of the node, so the
// pointer is good only as long as that tree is not rebuilt.
const TManagerTreeNode* find(const TManagerTree& tree, const QStringList& path)
{
    const std::vector<std::unique_ptr<TManagerTreeNode>>* level = &tree.Roots;
    const TManagerTreeNode* node = nullptr;
    for (const QString& text : path) {
        node = nullptr;
        // There is no break, so among siblings of equal text the last would win; the tree test
        // expects each name once per level, which makes the choice unique.
        for (const auto& c : *level)
            if (c->Text == text)
                node = c.get();
        if (!node)
            return nullptr;
        level = &node->Children;
    }
    return node;
}

// "VLL #20/1" for each recording of a list.
QStringList names(const TVLFileListVk& list)
{
    QStringList s;
    // Device and recording number together are needed to tell the fixture's rows apart, since
    // device VLL #20 has two recordings.
    for (const TVLFileListItemVk* i : list)
        s << GridCellText(*i, 1) + u'/' + GridCellText(*i, 2);
    return s;
}

// Tests the list and the tree on the core alone, without a window. Members are constructed in
// order of declaration, so the test home exists before core and is destroyed after it.
class TreeGrid : public ::testing::Test {
protected:
    // The order matters: the files must be on disk and the project path set before the scan, and
    // the scan comes before the tree. As core is constructed before SetUp makes the project, path
    // and name are put into its ENV by hand.
    void SetUp() override
    {
        root = MakeActiveProject(home.Documents(), "Fixture");
        for (const TTestRecording& r : Fixture())
            WriteTestRecording(root, r);
        core.ENV.ActiveProject.sPath = root;
        core.ENV.ActiveProject.sName = "Fixture";
        core.CreateListOfAllFiles();
        core.CreateTree();
    }
    TVLTestHome home;
    QString root;
    TManagerVk core{TVLCommandLine()};
};

}  // namespace

// Compares the complete tree, so a missing, extra, misplaced or differently sorted node fails
// here. Serials are shown in decimal: the fixture's 0x123 appears as #291. The same name has
// different kinds by place, such as FRUEHJAHR with 30 below a device and 29 below a point.
TEST_F(TreeGrid, TheThreeViewsOfTheFixture)
{
    QString all;
    for (const auto& r : core.Tree.Roots)
        all += dump(*r);
    // Serials sort as text (100 before 20); the short device file is listed under its
    // family and device only; every name appears once per level.
    EXPECT_EQ(all.toStdString(),
              "Datenlogger [17]\n"
              "  VLL Sonden [32]\n"
              "    VLL #100 [33]\n"
              "      FRUEHJAHR [30]\n"
              "    VLL #20 [33]\n"
              "      FRUEHJAHR [30]\n"
              "  VLP Sonden [36]\n"
              "    VLP #3000 [37]\n"
              "      HERBST [30]\n"
              "  KESTRO Sonden [40]\n"
              "    KESTRO #9 [41]\n"
              "      X [30]\n"
              "  KORVAN Geräte [48]\n"
              "    KORVAN #5 [49]\n"
              "      DAUER [30]\n"
              "  WDL Geräte [52]\n"
              "    WDL #291 [53]\n"
              "      HERBST [30]\n"
              "Messfelder [20]\n"
              "  NORD [21]\n"
              "    GWM 1 [25]\n"
              "      FRUEHJAHR [29]\n"
              "    GWM 2 [25]\n"
              "      FRUEHJAHR [29]\n"
              "    STATION [25]\n"
              "      HERBST [29]\n"
              "  SUED [21]\n"
              "    BR [25]\n"
              "      X [29]\n"
              "    GWM 1 [25]\n"
              "      HERBST [29]\n"
              "    P5 [25]\n"
              "      DAUER [29]\n"
              "Aufzeichnungen [28]\n"
              "  DAUER [29]\n"
              "    P5 [26]\n"
              "  FRUEHJAHR [29]\n"
              "    GWM 1 [26]\n"
              "    GWM 2 [26]\n"
              "  HERBST [29]\n"
              "    GWM 1 [26]\n"
              "    STATION [26]\n"
              "  X [29]\n"
              "    BR [26]\n");
    // Compares addresses: the default node has to be the first root itself, not merely one with
    // the same text.
    EXPECT_EQ(core.Tree.DefaultNode, core.Tree.Roots[0].get());
}

// A node selects by its whole path, not by its own text alone. FRUEHJAHR below VLL #20 gives one
// recording, while FRUEHJAHR below Aufzeichnungen gives those of VLL #20 and VLL #100.
TEST_F(TreeGrid, EachNodeStandsForItsRecordings)
{
    struct Row {
        QStringList path;
        QStringList recordings;
    };
    // The order of the recordings is compared as well. It differs from the tree's text order: VLL
    // #20 comes before VLL #100 here, the other way round in the tree.
    const Row rows[] = {
        {{"Datenlogger"}, {"VLL #20/1", "VLL #20/2", "VLL #100/1", "VLP #3000/2", "KESTRO #9/1", "KORVAN #5/1", "WDL #291/1"}},
        {{"Datenlogger", "VLL Sonden"}, {"VLL #20/1", "VLL #20/2", "VLL #100/1"}},
        {{"Datenlogger", "VLL Sonden", "VLL #20"}, {"VLL #20/1", "VLL #20/2"}},
        // A recording name of two devices: below a device only that device's recording.
        {{"Datenlogger", "VLL Sonden", "VLL #20", "FRUEHJAHR"}, {"VLL #20/1"}},
        {{"Aufzeichnungen", "FRUEHJAHR"}, {"VLL #20/1", "VLL #100/1"}},
        {{"Aufzeichnungen", "HERBST", "STATION"}, {"WDL #291/1"}},
        // A point of the same name in another field stays in its own field.
        {{"Messfelder", "NORD", "GWM 1"}, {"VLL #20/1"}},
        {{"Messfelder", "SUED", "GWM 1"}, {"VLP #3000/2"}},
        {{"Messfelder", "SUED", "GWM 1", "HERBST"}, {"VLP #3000/2"}},
        {{"Messfelder", "SUED"}, {"VLP #3000/2", "KESTRO #9/1", "KORVAN #5/1"}},
        {{"Messfelder"}, {"VLL #20/1", "VLL #20/2", "VLL #100/1", "VLP #3000/2", "KESTRO #9/1", "KORVAN #5/1", "WDL #291/1"}},
    };
    for (const Row& r : rows) {
        const TManagerTreeNode* node = find(core.Tree, r.path);
        // Stops the test at a path that is not in the tree; going on would pass nullptr, which is
        // a valid argument with a meaning of its own, as the end of this test shows.
        ASSERT_TRUE(node) << r.path.join('/').toStdString();
        TVLFileListVk view;
        TreeNodesToList(node, core.ListOfAll, view);
        EXPECT_EQ(names(view), r.recordings) << r.path.join('/').toStdString();
    }
    // The list starts with one entry so that the check proves clearing: without a node the result
    // must be empty, not left as it was.
    TVLFileListVk view{core.ListOfAll.first()};
    TreeNodesToList(nullptr, core.ListOfAll, view);
    EXPECT_TRUE(view.isEmpty());
}

TEST_F(TreeGrid, CellsOfTheRecordingsThatHaveLittleToShow)
{
    // The map only borrows the items of ListOfAll; a new scan during the test could leave its
    // pointers dangling.
    std::map<QString, const TVLFileListItemVk*> byName;
    for (const TVLFileListItemVk* i : core.ListOfAll)
        byName[GridCellText(*i, 1) + u'/' + GridCellText(*i, 2)] = i;
    // Joins the cells from column 1 on, as column 0 holds the check box. A name missing from the
    // map makes at() throw, which fails the test instead of comparing an empty row.
    auto row = [&](const char* name) {
        QStringList cells;
        for (int c = 1; c < GRID_COL_COUNT; ++c)
            cells << GridCellText(*byName.at(QString::fromUtf8(name)), c);
        return cells.join('|').toStdString();
    };
    // The last time is the first plus nine steps for ten records: 9 * 600 s = 5400 s, which is
    // 01:30:00.
    EXPECT_EQ(row("VLL #20/1"), "VLL #20|1|NORD|GWM 1|FRUEHJAHR|10|01.01.2024, 00:00:00|01.01.2024, 01:30:00");
    // The record is still counted although its time is not shown, so an empty time cell does not
    // mean a recording without data.
    EXPECT_EQ(row("KORVAN #5/1"), "KORVAN #5|1|SUED|P5|DAUER|1||");     // time 0
    EXPECT_EQ(row("WDL #291/1"), "WDL #291|1|NORD|STATION|HERBST|3||");  // time 7FFFFFFF
    EXPECT_EQ(row("VLL #20/2"), "VLL #20|2||||0||");                    // short, no data
    // The names come through although there are no records: field, point and name do not depend on
    // the data file having content.
    EXPECT_EQ(row("KESTRO #9/1"), "KESTRO #9|1|SUED|BR|X|0||");         // empty data file
}

// One unreadable folder must cost only its own recordings, not the whole scan. The list is made a
// second time here, with the fault in place.
TEST_F(TreeGrid, AFolderThatCannotBeListedIsTracedAndSkipped)
{
    // Serial 100 is 0x64, so this is the folder of VLL #100.
    const QString blocked = root + "L/L0064";
    // Only listing this one folder fails, with EACCES; 0 lets every other operation through.
    // cleanPath drops a trailing slash, so the comparison holds whichever way the path is handed
    // over.
    TVLFileFaultScope fault([&](TVLFileOp op, const QString& path) {
        return op == TVLFileOp::List && QDir::cleanPath(path) == blocked ? EACCES : 0;
    });
    // The trace needs its folder and level before the scan, since the message is written during
    // it.
    core.Trace.Directory = home.Root();
    core.Trace.TraceLevel = 1;
    core.CreateListOfAllFiles();
    // Seven fixture recordings less the single one of VLL #100.
    EXPECT_EQ(core.ListOfAll.size(), 6);
    const QByteArray trace = TVLTestHome::ReadFile(core.Trace.GetFullPath());
    EXPECT_TRUE(trace.contains("cannot list folder")) << trace.constData();
    EXPECT_TRUE(trace.contains("L0064"));
}

// Among these kinds only 17 and 26 have different pictures for collapsed and expanded. An unknown
// kind such as 99 gets an empty name instead of some default picture.
TEST(ManagerTree, PicturesByKindFoundWithoutRegardToCase)
{
    struct Row {
        int kind;
        const char* collapsed;
        const char* expanded;
    };
    const Row rows[] = {
        {17, "VERZEICHNISSECLOSE_16x16", "VERZEICHNISSE_16x16"}, {21, "MESSFELD_16x16", "MESSFELD_16x16"},
        {26, "MESSSTELLECLOSE_16x16", "MESSSTELLE_16x16"},       {30, "MESSUNG_16x16", "MESSUNG_16x16"},
        {40, "PROBE_KES_16x16", "PROBE_KES_16x16"},              {49, "DATALOGGER-KRV_16x16", "DATALOGGER-KRV_16x16"},
        {53, "DATALOGGER_16x16", "DATALOGGER_16x16"},            {99, "", ""},
    };
    TVLPictureStore store;
    AddTreePictures(store);
    for (const Row& r : rows) {
        EXPECT_EQ(GetIconNameOfNode(r.kind, true), r.collapsed);
        EXPECT_EQ(GetIconNameOfNode(r.kind, false), r.expanded);
        // An empty name stands for no picture, so there is nothing to look up in the store.
        if (*r.collapsed) {
            EXPECT_FALSE(store.Find(r.collapsed).isNull()) << r.collapsed;  // the store spells 16X16
        }
    }
    // With the third argument set, the name comes without its size suffix.
    EXPECT_EQ(GetIconNameOfNode(33, true, true), "PROBE_VLL");
    EXPECT_TRUE(store.Find("no such picture").isNull());
}

// ---------------------------------------------------------------- the window's grid

namespace {
// Runs the same recordings through a real main window. form is declared last and so destroyed
// first, while the test home and the scripted message service are still there.
class Grid : public ::testing::Test {
protected:
    void SetUp() override
    {
        root = MakeActiveProject(home.Documents(), "Fixture");
        for (const TTestRecording& r : Fixture())
            WriteTestRecording(root, r);
        // The window is made only after the project is active and its files are written;
        // RefreshExecute then fills tree and grid.
        form = MakeTestForm(TVLCommandLine());
        form->show();
        form->RefreshExecute();
    }
    int rows() const { return form->GridModel->rowCount(); }
    QStringList column(int c) const
    {
        QStringList s;
        for (int r = 0; r < rows(); ++r)
            s << form->GridModel->index(r, c).data().toString();
        return s;
    }
    // Sets the box through the model, as a view's check box would. Rows count from 0 without the
    // caption, whereas row 0 in GRIDClickCell is the caption.
    void check(int row, bool on)
    {
        form->GridModel->setData(form->GridModel->index(row, 0), on ? Qt::Checked : Qt::Unchecked, Qt::CheckStateRole);
    }
    bool enabled(const char* action) const { return form->Action(QLatin1String(action))->isEnabled(); }

    TVLTestHome home;
    TVLScriptedMessages messages;
    TVLMessageServiceScope scope{&messages};
    QString root;
    std::unique_ptr<TMainForm> form;
};
}  // namespace

// The count must follow the real state of the rows, not the number of clicks or calls: repeated
// checks of one row count once, and unchecking an unchecked row must not take it below zero.
TEST_F(Grid, CheckAllInTheCaptionAndTheCountComeFromTheRows)
{
    ASSERT_EQ(rows(), 7);
    EXPECT_EQ(form->GridModel->headerData(0, Qt::Horizontal, Qt::CheckStateRole).toInt(), Qt::Unchecked);
    // A click on the caption's box checks all rows; with all of them checked, the next click
    // clears them.
    form->GRIDClickCell(0, 0);
    EXPECT_EQ(form->iActualNumOfCheckedRows(), 7);
    EXPECT_EQ(form->GridModel->headerData(0, Qt::Horizontal, Qt::CheckStateRole).toInt(), Qt::Checked);
    form->GRIDClickCell(0, 0);
    EXPECT_EQ(form->iActualNumOfCheckedRows(), 0);
    // Unchecking a row that is not checked, or checking one twice, changes nothing.
    check(3, false);
    EXPECT_EQ(form->iActualNumOfCheckedRows(), 0);
    check(3, true);
    check(3, true);
    EXPECT_EQ(form->iActualNumOfCheckedRows(), 1);
    // A checked row is tinted in its other columns too; an unchecked one returns no colour, which
    // leaves the view's own background.
    EXPECT_EQ(form->GridModel->index(3, 1).data(Qt::BackgroundRole).value<QColor>(), QColor(165, 185, 209));
    EXPECT_FALSE(form->GridModel->index(2, 1).data(Qt::BackgroundRole).isValid());
    // Only the check box can be changed.
    EXPECT_FALSE(form->GridModel->setData(form->GridModel->index(3, 2), "x", Qt::EditRole));
    EXPECT_TRUE(form->GridModel->flags(form->GridModel->index(3, 0)) & Qt::ItemIsUserCheckable);
    EXPECT_FALSE(form->GridModel->flags(form->GridModel->index(3, 1)) & Qt::ItemIsUserCheckable);
}

// Checking a row does not switch the actions itself. The timers read the state when they fire, and
// since the tickers are manual, nothing changes before Fire().
TEST_F(Grid, ActionsFollowTheChecksOnTheNextTickOfTheirTimer)
{
    TVLManualTicker& actionCheck = Ticker(form->ActionCheckTimer.get());
    TVLManualTicker& status = Ticker(form->StatusTimer.get());
    EXPECT_EQ(actionCheck.Interval(), 250);
    EXPECT_EQ(status.Interval(), 333);
    EXPECT_EQ(Ticker(form->AdminTimer.get()).Interval(), 500);
    for (const char* a : {"OpenViewerN", "EraseN", "ConvertN", "ExportData"})
        EXPECT_FALSE(enabled(a)) << a;
    check(0, true);
    check(2, true);
    check(4, true);
    EXPECT_FALSE(enabled("OpenViewerN"));  // not before the tick
    ASSERT_TRUE(actionCheck.Fire());
    for (const char* a : {"OpenViewerN", "EraseN", "ConvertN", "ExportData"})
        EXPECT_TRUE(enabled(a)) << a;
    ASSERT_TRUE(status.Fire());
    // Rows 0, 2 and 4 are checked, hence three.
    EXPECT_EQ(form->StatusPanel->LabelStatusNumSelected->text(), "3 gewählt");
    // With three of seven rows checked the first click checks the rest, and the second clears them
    // all. A single click would leave seven checked.
    form->GRIDClickCell(0, 0);
    form->GRIDClickCell(0, 0);
    actionCheck.Fire();
    status.Fire();
    EXPECT_FALSE(enabled("ExportData"));
    EXPECT_EQ(form->StatusPanel->LabelStatusNumSelected->text(), "");
}

// Checks and pop-up position belong to rows, and a refill can put another recording in the same
// row. Keeping them would let an action work on a recording the user did not choose.
TEST_F(Grid, EveryRefillClearsTheChecksAndThePopUpRow)
{
    // The three ways to refill: sorting by a caption click, selecting another tree node, and
    // refreshing.
    const std::vector<std::function<void()>> refills = {
        [&] { form->GRIDClickCell(0, 6); },
        [&] { form->TREEAfterSelectNode(form->TreeModel->index(1, 0)); },
        [&] { form->RefreshExecute(); },
    };
    for (size_t k = 0; k < refills.size(); ++k) {
        // Each round starts from the first root, which lists all recordings, so that rows 1 and 2
        // exist whatever the round before left in the grid.
        form->TREEAfterSelectNode(form->TreeModel->index(0, 0));
        check(1, true);
        form->GRIDRightClickCell(2, 3);
        EXPECT_EQ(form->iActualRow, 2);
        refills[k]();
        EXPECT_EQ(form->iActualNumOfCheckedRows(), 0) << k;
        // -1 means that no cell is chosen for the pop-up menu.
        EXPECT_EQ(form->iActualRow, -1) << k;
        EXPECT_EQ(form->iActualCol, -1) << k;
    }
}

TEST_F(Grid, ACaptionClickSortsUpThenDownAndEqualKeysKeepTheirOrder)
{
    form->GRIDClickCell(0, 6);
    // Record counts sort as numbers; as text, 10 and 20 would come before 3.
    EXPECT_EQ(column(6), QStringList({"0", "0", "1", "3", "10", "20", "30"}));
    form->GRIDClickCell(0, 6);
    EXPECT_EQ(column(6), QStringList({"30", "20", "10", "3", "1", "0", "0"}));
    // Sorted by field next, the records stay descending within each field.
    form->GRIDClickCell(0, 3);
    // A click on another column starts ascending again, and the empty field comes first.
    EXPECT_EQ(column(3), QStringList({"", "NORD", "NORD", "NORD", "SUED", "SUED", "SUED"}));
    // Shows that the sort is stable: within NORD the counts stay 30, 10, 3 and within SUED 20, 1,
    // 0, as the descending sort before left them.
    EXPECT_EQ(column(6), QStringList({"0", "30", "10", "3", "20", "1", "0"}));
    // The device column sorts as text: 100 before 20.
    form->GRIDClickCell(0, 1);
    EXPECT_EQ(column(1).mid(0, 4), QStringList({"KESTRO #9", "KORVAN #5", "VLL #100", "VLL #20"}));
}

// The three roots stay without children, and neither the caption's check box nor the action timer
// may trip over zero rows.
TEST_F(Grid, AProjectWithoutRecordingsShowsTheRootsAndNoRow)
{
    const QString empty = MakeActiveProject(home.Documents(), "Leer");
    // The running window is moved to the other project by its path; the change shows only after
    // RefreshExecute.
    form->Core().ENV.ActiveProject.sPath = empty;
    form->RefreshExecute();
    EXPECT_EQ(form->TreeModel->rowCount(), 3);
    for (int r = 0; r < 3; ++r)
        EXPECT_EQ(form->TreeModel->rowCount(form->TreeModel->index(r, 0)), 0);
    EXPECT_EQ(form->GridModel->rowCount(), 0);
    form->GRIDClickCell(0, 0);
    EXPECT_EQ(form->iActualNumOfCheckedRows(), 0);
    Ticker(form->ActionCheckTimer.get()).Fire();
    EXPECT_FALSE(enabled("OpenViewerN"));
}

TEST_F(Grid, AKorvanOnlyProjectShowsItsFamilyWithTheLoggerPicture)
{
    const QString korvan = MakeActiveProject(home.Documents(), "Korvan");
    WriteTestRecording(korvan, {'U', 7, 1, "F", "P", "R", 2, T0, 60});
    form->Core().ENV.ActiveProject.sPath = korvan;
    form->RefreshExecute();
    const QModelIndex devices = form->TreeModel->index(0, 0);
    ASSERT_EQ(form->TreeModel->rowCount(devices), 1);
    const QModelIndex family = form->TreeModel->index(0, 0, devices);
    EXPECT_EQ(family.data().toString(), QString::fromUtf8("KORVAN Geräte"));
    // Equal cache keys mean the very picture held in the store, not just one that looks alike. The
    // spelling 16X16 also relies on the look-up ignoring case.
    const qint64 picture = form->TreePictureContainer.Find("DATALOGGER-KRV_16X16").cacheKey();
    EXPECT_EQ(family.data(Qt::DecorationRole).value<QIcon>().cacheKey(), picture);
    // Expanding changes the picture of a folder node such as the root below, but a family keeps
    // its device picture.
    form->TREE->expand(family);
    EXPECT_EQ(family.data(Qt::DecorationRole).value<QIcon>().cacheKey(), picture);
    form->TREE->expand(devices);
    EXPECT_EQ(devices.data(Qt::DecorationRole).value<QIcon>().cacheKey(),
              form->TreePictureContainer.Find("VERZEICHNISSE_16x16").cacheKey());
}
