// The QDL viewer's graph page as the hydrologist uses it: the curve list drawn with a
// sample of each curve, clicks and double clicks in it, the element dialog and the
// defaults it stores, the list moved by its actions, and the two tool bars on the page.
#include <QAbstractButton>
#include <QButtonGroup>
#include <QLabel>
#include <QCheckBox>
#include <QCoreApplication>
#include <QListView>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QToolBar>

#include "GraphEditDlg.h"
#include "MainUnit.h"
#include "ProbeGraphDefaults.h"
#include "ProbeGraphFile.h"
#include "ProbeGraphItemDelegate.h"
#include "ProbeToolBars.h"
#include "VLDecl.h"
#include "VLTestImages.h"
#include "VLTestModalGuard.h"
#include "ViewerMenus.h"
#include "ViewerQDLFixture.h"

namespace {

class ViewerQDLGraphPageTest : public ViewerQDLTest {
protected:
    const QString GrpMngPath = Folder + QStringLiteral("GP123401_MNG.XML");
    const QString GrpPath = Folder + QStringLiteral("GP123401.XML");

    std::unique_ptr<TMainForm> Window()
    {
        auto w = std::make_unique<TMainForm>(
            std::make_unique<TViewerQDL>(TVLCommandLine(QStringList{"PRJROOT=" + Root, "DEV=" + Name})));
        w->resize(1000, 700);
        w->show();
        w->Pages()->setCurrentIndex(int(TViewerPage::Graph));
        QCoreApplication::processEvents();
        return w;
    }
    static QPoint RowPoint(QListView* list, int row, int x)
    {
        const QRect r = list->visualRect(list->model()->index(row, 0));
        return {r.left() + x, r.center().y()};
    }
    static QStringList Names(QToolBar* bar)
    {
        QStringList n;
        for (QAction* a : bar->actions())
            n << a->objectName();
        return n;
    }
    // Pixels of the picture in the colour (0x00BBGGRR).
    static int PixelsOf(const QImage& image, qint32 color)
    {
        const QRgb want = qRgb(color & 0xFF, (color >> 8) & 0xFF, (color >> 16) & 0xFF);
        int n = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                n += (image.pixel(x, y) & 0xFFFFFF) == (want & 0xFFFFFF) ? 1 : 0;
        return n;
    }
};

}  // namespace

TEST_F(ViewerQDLGraphPageTest, TheListDrawsEachCurveInItsColourBesideTheGraphUnderTheirBars)
{
    WriteRecording(3, 48);
    auto w = Window();
    const QList<TVLGraphElemVLL>& main = w->Core().QDL.GRAPHIC.MainList();
    ASSERT_EQ(main.size(), 3);
    QListView* list = w->ListBoxGrp();
    EXPECT_EQ(list->itemDelegate(), static_cast<QAbstractItemDelegate*>(w->GraphItemDelegate()));
    EXPECT_EQ(list->visualRect(list->model()->index(0, 0)).height(), 60);
    // Level in blue, temperature in red: each row carries a sample in its curve's colour.
    const QImage rows = list->viewport()->grab().toImage();
    EXPECT_GT(PixelsOf(rows, main[0].iColor), 40) << "level sample";
    EXPECT_GT(PixelsOf(rows, main[1].iColor), 40) << "temperature sample";
    VLTest_SaveArtefact(VLTest_Render(*w), "viewer_qdl_graph_list");

    // The bars stand on the page above their parts, with the buttons both programs use.
    QToolBar* graphBar = w->GraphToolBar();
    QToolBar* listBar = w->GraphListToolBar();
    EXPECT_TRUE(w->Page(TViewerPage::Graph)->isAncestorOf(graphBar));
    EXPECT_TRUE(w->Page(TViewerPage::Graph)->isAncestorOf(listBar));
    EXPECT_TRUE(graphBar->isVisible());
    EXPECT_TRUE(listBar->isVisible());
    EXPECT_EQ(Names(graphBar), ViewerGraphToolBarButtons("GraphScollEndY"));
    EXPECT_EQ(Names(listBar), ProbeGraphListToolBarButtons());
    EXPECT_LT(listBar->geometry().bottom(), list->geometry().top());
    EXPECT_EQ(graphBar->iconSize(), QSize(32, 32)) << "the suite's default size 2";
    for (QAction* a : graphBar->actions() + listBar->actions())
        EXPECT_FALSE(a->icon().isNull()) << a->objectName().toStdString();
    EXPECT_EQ(w->Action("GraphEdit")->text(), "Grafik b&earbeiten");

    // The toggle button follows the shared axis.
    w->Action("GraphAllInOne")->trigger();
    EXPECT_TRUE(w->Action("GraphAllInOne")->isChecked());
    EXPECT_TRUE(w->Core().Actions.State("GraphAllInOne").Checked);
    w->Action("GraphAllInOne")->trigger();
    EXPECT_FALSE(w->Action("GraphAllInOne")->isChecked());
}

TEST_F(ViewerQDLGraphPageTest, AClickTakesTheTickAndADoubleClickEditsTheCurve)
{
    WriteRecording(2, 24);
    auto w = Window();
    QListView* list = w->ListBoxGrp();
    const QList<TVLGraphElemVLL>& main = w->Core().QDL.GRAPHIC.MainList();
    ASSERT_EQ(main.size(), 2);
    const QByteArray copy = TVLTestHome::ReadFile(GrpMngPath);
    ASSERT_FALSE(copy.isEmpty());

    // A click on the check box hides the curve; the copy waits for the next write.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, RowPoint(list, 1, 8));
    EXPECT_EQ(w->Core().Graph.Model().ItemIndex(), 1);
    EXPECT_FALSE(main[1].iOptions & GRP_OPT_SHOWN);
    EXPECT_EQ(TVLTestHome::ReadFile(GrpMngPath), copy);

    // A double click on the level curve: "Pixel" without lines, kept as the default.
    const TVLGraphElemVLL before = main[0];
    VLTest_OnModal<TGraphEditDlgForm>([](TGraphEditDlgForm& d) {
        EXPECT_EQ(d.LabelSensor->text(), "Pegel");
        d.GroupDots->button(0)->click();
        d.CheckBoxLines->setChecked(false);
        d.CheckBoxBigSym->setChecked(true);
        d.CheckBoxAsDefault->setChecked(true);
        d.OKButton->click();
    });
    // The list view's double-click signal as a double click on the row gives it.
    emit list->doubleClicked(list->model()->index(0, 0));
    EXPECT_EQ(w->Core().Graph.Model().ItemIndex(), 0);
    EXPECT_EQ(main[0].iDotID, 1);
    EXPECT_EQ(main[0].iOptions, GRP_OPT_LINES | GRP_OPT_SHOWN | GRP_OPT_BIGSYM) << "a pixel is always joined";
    EXPECT_EQ(main[0].iSensorIdx, before.iSensorIdx);
    // Written to the copy at once, with the tick taken before; the recording's own file
    // is never written.
    const QList<TVLGraphElemVLL> file = ProbeGraphReadXml(w->Core().XML, GrpMngPath);
    ASSERT_EQ(file.size(), 2);
    EXPECT_EQ(file[0], main[0]);
    EXPECT_FALSE(file[1].iOptions & GRP_OPT_SHOWN);
    EXPECT_FALSE(QFile::exists(GrpPath));
    // The default of level curves in mode 0 ("200_"), without the shown bit.
    EXPECT_EQ(GraphElemRegPrefix(SENSOR_ID_LVL, 0), "200_");
    TVLGraphElemVLL stored;
    ASSERT_TRUE(LoadGraphElemFromRegistry(SENSOR_ID_LVL, 0, stored));
    EXPECT_EQ(stored.iDotID, 1);
    EXPECT_EQ(stored.iOptions, GRP_OPT_LINES | GRP_OPT_BIGSYM);

    // The edit action works on the marked row as the double click does; Cancel changes
    // nothing.
    const QByteArray edited = TVLTestHome::ReadFile(GrpMngPath);
    VLTest_OnModal<TGraphEditDlgForm>([](TGraphEditDlgForm& d) {
        EXPECT_EQ(d.LabelSensor->text(), "Temperatur");
        d.GroupDots->button(4)->click();
        d.CancelButton->click();
    });
    w->Core().Graph.Model().SetItemIndex(1);
    w->Action("GraphEdit")->trigger();
    EXPECT_EQ(main[1].iDotID, 2);
    EXPECT_EQ(TVLTestHome::ReadFile(GrpMngPath), edited);
}

TEST_F(ViewerQDLGraphPageTest, TheListActionsMoveTheMarkedCurveAndWriteTheCopy)
{
    WriteRecording(2, 24);
    auto w = Window();
    const QList<TVLGraphElemVLL>& main = w->Core().QDL.GRAPHIC.MainList();
    ASSERT_EQ(main.size(), 2);
    const int first = main[0].iSensorIdx;
    // Without a marked row nothing moves and nothing is written.
    w->Core().Graph.Model().SetItemIndex(-1);
    const QByteArray copy = TVLTestHome::ReadFile(GrpMngPath);
    w->Action("GraphListDown")->trigger();
    EXPECT_EQ(main[0].iSensorIdx, first);
    EXPECT_EQ(TVLTestHome::ReadFile(GrpMngPath), copy);

    w->Core().Graph.Model().SetItemIndex(0);
    w->Core().Graph.Model().SetChecked(0, false);
    w->Action("GraphListDown")->trigger();
    EXPECT_EQ(main[1].iSensorIdx, first);
    EXPECT_EQ(w->Core().Graph.Model().ItemIndex(), 1) << "the moved row stays marked";
    EXPECT_FALSE(main[1].iOptions & GRP_OPT_SHOWN) << "its tick taken";
    EXPECT_EQ(ProbeGraphReadXml(w->Core().XML, GrpMngPath), main);
    w->Action("GraphListUp")->trigger();
    EXPECT_EQ(main[0].iSensorIdx, first);
    EXPECT_EQ(ProbeGraphReadXml(w->Core().XML, GrpMngPath), main);
}

TEST_F(ViewerQDLTest, WithoutAMarkedCurveTheElementDialogStaysClosed)
{
    WriteRecording();
    auto v = Start();
    int asked = 0;
    Null(*v).OnGraphEdit = [&asked](TVLGraphElemVLL&, bool&) { return ++asked, VLPrb::ResultOK; };
    v->Graph.Model().SetItemIndex(-1);
    v->Execute("GraphEdit");
    v->GraphListDblClick(7);
    EXPECT_EQ(asked, 0);
    v->GraphListDblClick(1);
    EXPECT_EQ(asked, 1);
}
