// The probe ports in the window against the simulated logger: the page "Sond&en" and
// the overview's probe panels as pictures checked at their controls, a probe exchanged
// or taken off while connected, and the port list's clicks.
#include <gtest/gtest.h>

#include <QAction>
#include <QCoreApplication>
#include <QLabel>
#include <QListWidget>

#include "MultiTestSupport.h"
#include "TandorV2Draw.h"
#include "TandorV2DrawPB.h"
#include "TandorV2Main.h"
#include "TandorV2MainForm.h"
#include "TandorV2PortsPage.h"
#include "TandorV2RunControls.h"
#include "VLExecWDB.h"
#include "VLGroundWater.h"
#include "VLString.h"
#include "VLTestImages.h"
#include "VLTestPlace.h"
#include "VLTestTextFit.h"

namespace LS = LoggerSim;
using namespace TandorV2;

namespace {

LS::TProbeSensor Voltage()
{
    LS::TProbeSensor s;
    s.TypeID = 30;
    s.SensorID = 208;
    s.UnitID = 145;
    s.Digits = 50000;
    s.RangeMax = 5000;
    s.ViewUnitID = 145;
    s.ViewLen = 6;
    s.ViewPrec = 0;
    s.Value = 25000;
    return s;
}

// Port 0: pressure probe of type 20 with a temperature and a voltage module of type 30;
// 1: type 21 with pressure, temperature and conductivity; 2: a type 9 probe; 3: an
// interface (type 6); 4: nothing.
LS::TModel PortsModel()
{
    LS::TModel m = MultiTestModel("channel");
    m.PB.resize(5);
    m.PB[0].Probe = LS::MakeProbe(20, 1001, 2);
    m.PB[0].Probe.Sensors[1].TypeID = 30;
    m.PB[0].Probe.Sensors.push_back(Voltage());
    m.PB[0].Name = "BRUNNEN 1";
    m.PB[1].Probe = LS::MakeProbe(21, 1002, 3);
    m.PB[2].Probe = LS::MakeProbe(9, 1003, 1);
    m.PB[2].Probe.Battery = 60;
    m.PB[3].Probe = LS::MakeProbe(6, 1004, 1);
    m.Layout = LS::ComputeLayout(m);
    return m;
}

void Settle()
{
    for (int i = 0; i < 3; ++i) {
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
    }
}

void Shot(QWidget& AWindow, const QString& AName)
{
    Settle();
    EXPECT_FALSE(VLTest_SaveArtefact(VLTest_Render(AWindow), AName).isEmpty());
    EXPECT_TRUE(VLTest_TextsFit(AWindow, VLTest_Place().Label + u'/' + AName));
}

QWidget* OnPicture(TMainForm& AForm, TOwner AOwner, const char* AName)
{
    return AForm.Controls().Find(TDrawPB::OnOwner(AOwner, QLatin1String(AName)));
}

QString Caption(QWidget* AWidget)
{
    auto* l = qobject_cast<QLabel*>(AWidget);
    return l ? l->text() : QStringLiteral("<missing>");
}

QString Caption(TMainForm& AForm, const QString& AName)
{
    return Caption(AForm.Controls().Find(AName));
}

// The next poll as the pump runs it: the value poll first, which meets the exchanged
// probe before the status poll notices it; runs jobs until the status poll has ended.
// The session stays, no box.
void Poll(TMultiRig& ARig)
{
    TMain& c = ARig.Core();
    ASSERT_TRUE(MultiWaitFor([&] { return !c.ExecWD.IsPending && !c.Link.Busy(); }));
    c.ExecWD.Flush();
    c.ExecWD.Insert(VLExecWDB::DO_VALUE);
    const std::vector<int> jobs = ARig.RunThrough(VLExecWDB::DO_STATUS);
    QStringList codes;
    for (int j : jobs)
        codes << QString::number(j);
    ASSERT_EQ(jobs, (std::vector<int>{VLExecWDB::DO_VALUE, VLExecWDB::DO_STATUS}))
        << codes.join(u',').toStdString() << ARig.Messages().join(u'|').toStdString();
    ASSERT_TRUE(c.IsConnected);
    ASSERT_TRUE(ARig.Messages().isEmpty()) << ARig.Messages().join(u'|').toStdString();
}

TEST(PortsWindow, PageAndOverviewOfFiveProbePorts)
{
    TMultiRig rig(PortsModel());
    ASSERT_TRUE(rig.StartSim());
    TMainForm& f = rig.Open();
    f.resize(1200, 900);
    ASSERT_TRUE(rig.Connect()) << rig.TraceText().toStdString();
    TMain& c = rig.Core();
    ASSERT_EQ(c.WDL.NumOfPB(), 5);
    TPortsPage* page = f.PortsPage();
    ASSERT_EQ(page->List()->count(), 5);
    EXPECT_EQ(page->List()->currentRow(), 0);

    // The chain of port 0 on the picture panel, under the names of the scheme.
    QWidget* picture = page->Picture();
    EXPECT_EQ(picture->objectName(), QStringLiteral("PanelPBi8144"));
    for (const char* name :
         {"IMAGE_TOP_1", "IMAGE_TOP_2", "IMAGE_BATT", "IMAGE_DL_1", "IMAGE_DL_2", "IMAGE_SEN_0", "IMAGE_SEN_1",
          "IMAGE_SEN_2", "IMAGE_TAIL", "TYPE_DL", "NAME_BATT", "NAME_DL", "TYPE_SEN_1", "TYPE_SEN_2", "NAME_SEN_2"}) {
        QWidget* w = picture->findChild<QWidget*>(QLatin1String(name), Qt::FindDirectChildrenOnly);
        ASSERT_TRUE(w) << name;
        EXPECT_EQ(w, OnPicture(f, TOwner::PanelPBi8144, name)) << name;
    }
    EXPECT_EQ(OnPicture(f, TOwner::PanelPBi8144, "IMAGE_SEN_2")->geometry(), QRect(50, 346, 48, 48));
    EXPECT_EQ(OnPicture(f, TOwner::PanelPBi8144, "IMAGE_TAIL")->y(), 394);
    EXPECT_FALSE(qobject_cast<QLabel*>(OnPicture(f, TOwner::PanelPBi8144, "IMAGE_SEN_0"))->pixmap().isNull());
    EXPECT_EQ(Caption(OnPicture(f, TOwner::PanelPBi8144, "TYPE_DL")), STR_Type(20) + QStringLiteral(" #1001"));
    EXPECT_TRUE(Caption(OnPicture(f, TOwner::PanelPBi8144, "NAME_SEN_2")).startsWith(STR_Sensor(208) + u'\n'));
    EXPECT_EQ(picture->width(), 230);

    const QString pre = TDrawPB::PagePrefix();
    EXPECT_EQ(Caption(f, QStringLiteral("PROBE_VAL_0_LVL_0_") + pre), QStringLiteral("4,92 m"));
    EXPECT_EQ(Caption(f, QStringLiteral("PROBE_VAL_0_LVL_1_") + pre), QStringLiteral("-"));
    EXPECT_FALSE(Caption(f, QStringLiteral("PROBE_VAL_2_SEN_0_") + pre).isEmpty());
    EXPECT_EQ(Caption(f, QStringLiteral("LABEL_VAL_BATT_") + pre), QStringLiteral("3,6V = 90%"));
    EXPECT_EQ(f.findChild<QLabel*>(QStringLiteral("LabelPBi8144Name"))->text(), QStringLiteral("BRUNNEN 1"));
    EXPECT_EQ(f.findChild<QLabel*>(QStringLiteral("LabelPBi8144Abstich"))->text(), QStringLiteral("nicht definiert"));
    EXPECT_EQ(f.findChild<QLabel*>(QStringLiteral("LabelPBi8144Density"))->text(), QStringLiteral("999,80 kg/m3"));
    EXPECT_FALSE(page->Water()->isHidden());
    EXPECT_TRUE(page->WaterText()->text().isEmpty());
    f.SetActiveTab(TTab::PBi8144);
    Shot(f, QStringLiteral("sonden"));

    // The overview's four panels, port 0..3.
    for (int n = 0; n < 4; ++n) {
        QWidget* body = f.Controls().Owner(TDrawPB::AutoOwner(n));
        ASSERT_TRUE(body);
        EXPECT_EQ(body->objectName(), QStringLiteral("PanelAutoPB%1Main").arg(n));
        EXPECT_TRUE(body->findChild<QWidget*>(QStringLiteral("IMAGE_TOP_1"), Qt::FindDirectChildrenOnly)) << n;
        EXPECT_FALSE(body->findChild<QWidget*>(QStringLiteral("NAME_BATT"), Qt::FindDirectChildrenOnly)) << n;
        const QString value = Caption(f, QStringLiteral("PROBE_VAL_") + TDrawPB::AutoPrefix(n) + u'0');
        EXPECT_FALSE(value.isEmpty()) << n;
        EXPECT_NE(value, QStringLiteral("<missing>")) << n;
        EXPECT_TRUE(f.Controls().Find(QStringLiteral("PROBE_VAL_ROK_") + TDrawPB::AutoPrefix(n))) << n;
        EXPECT_EQ(f.findChild<QLabel*>(QStringLiteral("LabelAutoPB%1_GOK").arg(n))->text(), QStringLiteral("n.def."));
    }
    EXPECT_EQ(f.findChild<QLabel*>(QStringLiteral("LabelAutoPB0_Name"))->text(), QStringLiteral("BRUNNEN 1"));
    EXPECT_TRUE(f.Controls().Find(QStringLiteral("PROBE_VAL_PBAUTO_1_2")));
    f.SetActiveTab(TTab::HPC);
    Shot(f, QStringLiteral("uebersicht_sonden"));

    // The type 9 probe reports its charge in percent; the interface has no battery.
    page->List()->setCurrentRow(2);
    EXPECT_EQ(c.ListBoxPBi8144ItemIndexAct, 2);
    EXPECT_EQ(Caption(f, QStringLiteral("LABEL_VAL_BATT_") + pre), QStringLiteral("46%"));
    page->List()->setCurrentRow(3);
    EXPECT_EQ(Caption(OnPicture(f, TOwner::PanelPBi8144, "NAME_DL")), QStringLiteral("Interface"));
    EXPECT_FALSE(f.Controls().Find(QStringLiteral("LABEL_VAL_BATT_") + pre));
    EXPECT_TRUE(f.Action(QStringLiteral("SetModeTOC"))->isEnabled());
    c.EnableConnected();
    EXPECT_TRUE(f.Action(QStringLiteral("SetModeTOC"))->isEnabled());

    // The empty port: nothing drawn, both actions off.
    page->List()->setCurrentRow(4);
    EXPECT_FALSE(OnPicture(f, TOwner::PanelPBi8144, "IMAGE_TOP_1"));
    EXPECT_FALSE(f.Controls().Find(QStringLiteral("PROBE_VAL_0_LVL_0_") + pre));
    EXPECT_FALSE(f.Action(QStringLiteral("SetModeTOC"))->isEnabled());
    EXPECT_FALSE(f.Action(QStringLiteral("OptionsSenSelectPB"))->isEnabled());
    c.EnableConnected();
    EXPECT_FALSE(f.Action(QStringLiteral("SetModeTOC"))->isEnabled());
    EXPECT_TRUE(page->Water()->isHidden());
    f.SetActiveTab(TTab::PBi8144);
    Shot(f, QStringLiteral("sonden_leer"));
    EXPECT_TRUE(rig.Messages().isEmpty()) << rig.Messages().join(u'|').toStdString();
}

TEST(PortsWindow, AProbeExchangedOrTakenOffWhileConnected)
{
    TMultiRig rig(PortsModel());
    ASSERT_TRUE(rig.StartSim());
    TMainForm& f = rig.Open({QStringLiteral("TRACE=8")});
    ASSERT_TRUE(rig.Connect()) << rig.TraceText().toStdString();
    TMain& c = rig.Core();
    TDrawPB& pb = c.Draw().PB;
    QListWidget* list = f.PortsPage()->List();
    const int built = pb.PageBuilds();

    // A click on the line shown builds nothing.
    list->setCurrentRow(-1);
    c.Draw().SelectPort(0);
    EXPECT_EQ(pb.PageBuilds(), built);

    // Another port: its list line and its overview panel.
    const QString line1 = list->item(1)->text();
    rig.Sim.ExchangeProbe(1, LS::MakeProbe(20, 2002, 1));
    Poll(rig);
    EXPECT_TRUE(rig.TraceText().contains(QStringLiteral("Probe values of port 1 do not fit its sensors")));
    EXPECT_TRUE(rig.TraceText().contains(QStringLiteral("1 probe values for 3 sensors of port 1, nothing stored")));
    EXPECT_EQ(pb.PageBuilds(), built);
    EXPECT_EQ(c.WDL.PB[1].iSerialID, 2002);
    EXPECT_EQ(list->item(1)->text(), c.WDL.GetFullNameOfPBi8144(1));
    EXPECT_NE(list->item(1)->text(), line1);
    EXPECT_TRUE(f.Controls().Find(QStringLiteral("PROBE_VAL_PBAUTO_1_0")));
    EXPECT_FALSE(f.Controls().Find(QStringLiteral("PROBE_VAL_PBAUTO_1_1")));
    EXPECT_EQ(Caption(OnPicture(f, TOwner::PanelPBi8144, "TYPE_DL")), STR_Type(20) + QStringLiteral(" #1001"));

    // The selected port: page and line anew.
    rig.Sim.ExchangeProbe(0, LS::MakeProbe(21, 3003, 3));
    Poll(rig);
    EXPECT_EQ(pb.PageBuilds(), built + 1);
    EXPECT_EQ(Caption(OnPicture(f, TOwner::PanelPBi8144, "TYPE_DL")), STR_Type(21) + QStringLiteral(" #3003"));
    EXPECT_EQ(OnPicture(f, TOwner::PanelPBi8144, "IMAGE_SEN_2")->objectName(), QStringLiteral("IMAGE_SEN_2"));
    EXPECT_EQ(list->item(0)->text(), c.WDL.GetFullNameOfPBi8144(0));
    EXPECT_EQ(list->currentRow(), 0);

    // Taken off: no picture, no values, the actions off; the overview panel is empty.
    rig.Sim.RemoveProbe(0);
    Poll(rig);
    EXPECT_EQ(pb.PageBuilds(), built + 2);
    EXPECT_EQ(c.WDL.PB[0].UsedSen(), 0);
    EXPECT_FALSE(OnPicture(f, TOwner::PanelPBi8144, "IMAGE_TOP_1"));
    EXPECT_FALSE(f.Controls().Find(QStringLiteral("PROBE_VAL_0_LVL_0_PBI8144_")));
    EXPECT_FALSE(f.Controls().Find(QStringLiteral("PROBE_VAL_PBAUTO_0_0")));
    EXPECT_FALSE(OnPicture(f, TOwner::PanelAutoPB0, "IMAGE_TOP_1"));
    EXPECT_FALSE(f.Action(QStringLiteral("SetModeTOC"))->isEnabled());
    // The general enabling pass keeps to the selected port's rule.
    c.EnableConnected();
    EXPECT_FALSE(f.Action(QStringLiteral("SetModeTOC"))->isEnabled());
    EXPECT_TRUE(f.Action(QStringLiteral("SetLocation"))->isEnabled());

    // A probe of more sensors than the one it replaces: a longer reply, read again too.
    rig.Sim.ExchangeProbe(2, LS::MakeProbe(21, 4004, 3));
    Poll(rig);
    EXPECT_TRUE(rig.TraceText().contains(QStringLiteral("3 probe values for 1 sensors of port 2, nothing stored")));
    EXPECT_EQ(c.WDL.PB[2].iSerialID, 4004);
    EXPECT_EQ(c.WDL.PB[2].UsedSen(), 3);
    EXPECT_TRUE(f.Controls().Find(QStringLiteral("PROBE_VAL_PBAUTO_2_2")));

    // Values keep coming for the other panels.
    rig.RunThrough(VLExecWDB::DO_VALUE);
    EXPECT_FALSE(Caption(f, QStringLiteral("PROBE_VAL_PBAUTO_2_0")).isEmpty());

    // A change reported for a port the logger cannot have is traced and changes nothing.
    const int before = pb.PageBuilds();
    for (int port : {8, -3})
        c.Draw().PortChanged(port);
    EXPECT_EQ(pb.PageBuilds(), before);
    EXPECT_TRUE(rig.TraceText().contains(QStringLiteral("Probe port 8 changed: no such port, ignored")));

    // Disconnected: the page is cleared.
    c.ConnectOFF(false);
    EXPECT_EQ(list->count(), 0);
    EXPECT_FALSE(f.Controls().Find(QStringLiteral("PROBE_VAL_PBAUTO_2_0")));
}

}  // namespace
