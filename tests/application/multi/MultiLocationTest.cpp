// The measuring point and depth reference of a probe port: what the dialog starts from,
// new heights and density in the logger's units, erasing; and both sent to the
// simulated logger through their dialogs (F7, F6) and read back.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QDoubleSpinBox>
#include <QListWidget>
#include <QSpinBox>
#include <QTest>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include "MultiTestSupport.h"
#include "EditValueDlg.h"
#include "TandorV2EditTOCDlg.h"
#include "TandorV2Location.h"
#include "TandorV2LocationHPCDlg.h"
#include "TandorV2Main.h"
#include "TandorV2MainForm.h"
#include "TandorV2OptionsSenSelectDlg.h"
#include "VLExecWDB.h"
#include "VLImageTOC.h"
#include "VLTOCPicture.h"
#include "VLTestImages.h"
#include "VLTestPlace.h"
#include "VLTestTextFit.h"
#include "VLPb_WDLV2.h"
#include "VLTestModalGuard.h"
#include "TxtInputDlg.h"
#include "VLEditComp.h"
#include "VLTestPrint.h"

namespace LS = LoggerSim;
using namespace TandorV2;

// Works on TLocationEdit alone, with neither dialog nor simulator: Begin fills the write block
// from the read block, the setters change the write block in place, and Accept finishes it. The
// order matters, since each expectation builds on the values left by the steps before it.
TEST(MultiLocation, EditsTheWriteBlockInTheLoggersUnits)
{
    TPbWDL p;
    // The start value is deliberately not in the base unit: 12500 cm are 125 m, and Begin must
    // turn them into 1250000 at 10000 steps per metre, replacing the unit as well.
    p.READ.ROK = 12500;  // cm
    p.READ.ROKUnit = 34;
    // Unit 0 marks a height as undefined, so the text for the ground level reads "nicht def."
    // whatever number is stored.
    p.READ.GOKUnit = 0;
    p.READ.Name = "BRUNNEN";
    // The density is kept in thousandths of a kg/m3, so 1000000 shows as 1000,00 kg/m3.
    p.READ.MediaDensity = 1000000;
    TLocationEdit e(p);
    e.Begin();
    EXPECT_EQ(p.WRITE.ROK, 1250000);
    EXPECT_EQ(p.WRITE.ROKUnit, UnitBaseLength);
    EXPECT_EQ(p.WRITE.Name, QByteArray("BRUNNEN"));
    EXPECT_EQ(e.ROKText(), QStringLiteral("125,00 m"));
    EXPECT_EQ(e.GOKText(), QStringLiteral("nicht def."));
    EXPECT_EQ(e.DensityText(), QStringLiteral("1000,00 kg/m3"));
    EXPECT_TRUE(e.CanEditGOK());
    // The ground level starts from the top of casing while it is undefined.
    EXPECT_DOUBLE_EQ(e.GOKMetres(), 125.0);
    EXPECT_FALSE(e.IsChanged);
    // Setting the height that is already there must not count as a change; 125.0 m converts back
    // to the same 1250000.
    e.SetROK(125.0);
    EXPECT_FALSE(e.IsChanged);
    // 12.50 m times 10000 gives 125000, which differs from the stored value and raises IsChanged.
    e.SetROK(12.50);
    EXPECT_TRUE(e.IsChanged);
    EXPECT_EQ(p.WRITE.ROK, 125000);
    e.SetDensity(999.8);
    EXPECT_EQ(p.WRITE.MediaDensity, 999800);
    // The name is reduced to single bytes and cut to 16 characters: the Polish letter has no
    // Latin-1 code and becomes a question mark, the umlaut becomes 0xE4, and the text ends after
    // "feld", the sixteenth character.
    e.Accept(false, QStringLiteral("Pegel \u0141\u00e4ngenfeld-Nord 2"));
    EXPECT_EQ(p.WRITE.Name, QByteArray("Pegel ?\xe4ngenfeld"));

    // With the erase flag set the name passed in is ignored. Heights and units go to 0, which
    // means undefined, while the density is 999800 and not 0.
    e.Accept(true, QStringLiteral("egal"));
    EXPECT_TRUE(p.WRITE.Name.isEmpty());
    EXPECT_EQ(p.WRITE.ROK, 0);
    EXPECT_EQ(p.WRITE.GOK, 0);
    EXPECT_EQ(p.WRITE.ROKUnit, 0);
    EXPECT_EQ(p.WRITE.GOKUnit, 0);
    EXPECT_EQ(p.WRITE.MediaDensity, 999800);
    // The read block is the logger's and stays.
    EXPECT_EQ(p.READ.ROK, 12500);

    // A fresh port has no top of casing. The ground level can then not be edited, and the top of
    // casing reads as 0 metres.
    TPbWDL q;
    TLocationEdit f(q);
    f.Begin();
    EXPECT_FALSE(f.CanEditGOK());
    EXPECT_DOUBLE_EQ(f.ROKMetres(), 0.0);
}

namespace {

// In both forms of the port write: the third generation keeps the heights in mm.
class Location : public ::testing::TestWithParam<const char*> {
protected:
    // Each test starts connected to a simulator of its own, with the first port selected, which is
    // why the tests look at PB[0]. A failed ASSERT here keeps the test body from running.
    void SetUp() override
    {
        ASSERT_TRUE(rig.StartSim());
        rig.Open();
        ASSERT_TRUE(rig.Connect()) << rig.TraceText().toStdString();
        rig.Core().ListBoxPBi8144ItemIndexAct = 0;
    }
    // The parameter is wrapped in a QByteArray so that the text is compared and not the pointer.
    bool Third() const { return QByteArray(GetParam()) == "third"; }
    TMultiRig rig{MultiTestModel(GetParam())};
};

}  // namespace

INSTANTIATE_TEST_SUITE_P(Profiles, Location, ::testing::Values("third", "channel"));

// The handlers for the dialogs are set up before the call that opens them, because each dialog is
// worked while that call is still running. The entries are then followed through the write and the
// read-back.
TEST_P(Location, F7SendsANewTopOfCasingAndCompletesTheGroundLevel)
{
    ASSERT_GT(rig.Core().WDL.NumOfPB(), 0);
    VLTest_OnModal<TLocationHPCDlgForm>([](TLocationHPCDlgForm& f) {
        EXPECT_TRUE(f.windowTitle().startsWith(QStringLiteral("Messstelle ")));
        EXPECT_TRUE(f.RadioData->isChecked());
        VLTest_LookAt(f, VLTest_Place().Label, QStringLiteral("location_filled"));
        // Nested for the same reason: the height dialog opens inside the click on BtnROK, and the
        // label checked after the click already shows what was accepted in it.
        VLTest_OnModal<TEditROKDlgForm>([](TEditROKDlgForm& d) {
            EXPECT_EQ(d.windowTitle(), QStringLiteral("Rohr-Oberkante"));
            VLTest_LookAt(d, VLTest_Place().Label, QStringLiteral("edit_rok_filled"));
            d.Edit->SetFloat(12.50);
            d.BtnOK->click();
        });
        f.BtnROK->click();
        EXPECT_EQ(f.LabelActROK->text(), QStringLiteral("12,50 m"));
        // The ground level becomes available as soon as a top of casing exists.
        EXPECT_TRUE(f.BtnGOK->isEnabled());
        f.EditName->setText(QStringLiteral("PEGEL SUED"));
        f.BtnOK->click();
    });
    ASSERT_TRUE(rig.Core().Execute(QStringLiteral("SetLocation")));
    // Runs the queued jobs up to the read-back, so both the simulator's model and the program's
    // read block are current afterwards. The list is checked for being empty before back() is used
    // on it.
    const std::vector<int> jobs = rig.RunThrough(VLExecWDB::DO_PRBOPTION_READ_PB);
    ASSERT_FALSE(jobs.empty());
    EXPECT_EQ(jobs.back(), VLExecWDB::DO_PRBOPTION_READ_PB) << rig.TraceText().toStdString();
    // The model is held in a local, as port refers into it.
    const LS::TModel m = rig.Sim.Model();
    const LS::TProbePort& port = m.PB[0];
    // The same 12,50 m is 12500 in mm (unit 33) and 125000 in tenths of a mm (unit 32).
    EXPECT_EQ(port.ROK, Third() ? 12500 : 125000);
    EXPECT_EQ(port.ROKUnit, Third() ? 33 : 32);
    // The older logger has no ground level yet, and it is completed from the top of
    // casing; the third generation reports one (0 mm) in any case, which stays.
    EXPECT_EQ(port.GOK, Third() ? 0 : port.ROK);
    EXPECT_EQ(port.GOKUnit, port.ROKUnit);
    EXPECT_EQ(port.Name, QByteArray("PEGEL SUED"));
    // Read back: the same height whatever unit the logger keeps it in.
    EXPECT_EQ(TLocationEdit::HeightText(rig.Core().WDL.PB[0].READ.ROK, rig.Core().WDL.PB[0].READ.ROKUnit),
              QStringLiteral("12,50 m"));
}

TEST_P(Location, EraseLeavesNoNameAndTheDensityOfWater)
{
    VLTest_OnModal<TLocationHPCDlgForm>([](TLocationHPCDlgForm& f) {
        // Erasing leaves nothing to enter, so the group of data fields is disabled.
        f.RadioErase->setChecked(true);
        EXPECT_FALSE(f.GroupData->isEnabled());
        f.BtnOK->click();
    });
    ASSERT_TRUE(rig.Core().Execute(QStringLiteral("SetLocation")));
    rig.RunThrough(VLExecWDB::DO_PRBOPTION_READ_PB);
    const LS::TModel m = rig.Sim.Model();
    const LS::TProbePort& port = m.PB[0];
    EXPECT_TRUE(port.Name.isEmpty());
    EXPECT_EQ(port.ROK, 0);
    EXPECT_EQ(port.GOK, 0);
    // The third generation keeps its mm unit even for an erased height; the other form stores unit
    // 0, undefined.
    EXPECT_EQ(port.ROKUnit, Third() ? 33 : 0);
    EXPECT_EQ(port.MediaDensity, 999800);
}

TEST_P(Location, CancelKeepsTheWriteBlockAndQueuesNothing)
{
    TPbWDL& pb = rig.Core().WDL.PB[0];
    // A marker that differs from anything the dialog would write. Erase is chosen before Cancel,
    // so a dialog that wrote in spite of Cancel would clear it.
    pb.WRITE.Name = "VORHER";
    VLTest_OnModal<TLocationHPCDlgForm>([](TLocationHPCDlgForm& f) {
        f.RadioErase->setChecked(true);
        f.BtnCancel->click();
    });
    ASSERT_TRUE(rig.Core().Execute(QStringLiteral("SetLocation")));
    EXPECT_EQ(pb.WRITE.Name, QByteArray("VORHER"));
    EXPECT_FALSE(rig.Core().QueueHolds(VLExecWDB::DO_PRBOPTION_WRITE_PB));
}

TEST_P(Location, F6SendsTheDepthReferenceInTheBaseUnit)
{
    VLTest_OnModal<TEditTOCDlgForm>([](TEditTOCDlgForm& f) {
        EXPECT_FALSE(VLTest_SaveArtefact(VLTest_Render(f), QStringLiteral("edit_toc")).isEmpty());
        EXPECT_TRUE(VLTest_TextsFit(f, VLTest_Place().Label + u'/' + QStringLiteral("edit_toc")));
        // The picture of the measurement stands beside the texts, as tall as the dialog.
        ASSERT_TRUE(f.ImageTOC->isVisible());
        EXPECT_EQ(f.ImageTOC->width(), TOC_PICTURE_WIDTH);
        EXPECT_GE(f.ImageTOC->height(), 300);
        // The picture must end before the first text begins, so that the two never overlap.
        EXPECT_LT(f.ImageTOC->geometry().right(), f.LabelText1->geometry().left());
        EXPECT_EQ(f.LabelKN->text(), QStringLiteral("Kanal 1"));
        EXPECT_TRUE(f.RadioTOC->isChecked());
        EXPECT_TRUE(f.EditTOC->isEnabled());
        // Switching to erase and back shows that the input field follows the choice. The value is
        // entered only after the depth reference is selected again.
        f.RadioErase->setChecked(true);
        EXPECT_FALSE(f.EditTOC->isEnabled());
        f.RadioTOC->setChecked(true);
        f.EditTOC->setValue(1.234);
        f.BtnOK->click();
    });
    ASSERT_TRUE(rig.Core().Execute(QStringLiteral("SetModeTOC")));
    TPbWDL& pb = rig.Core().WDL.PB[0];
    const int prs = pb.GetPrsSensor();
    // A negative index means the port has no channel that takes a depth reference. Nothing may be
    // queued then, and going on would index the channels with -1.
    if (prs < 0) {
        EXPECT_FALSE(rig.Core().QueueHolds(VLExecWDB::DO_SENOPTIONPAR_WRITE_PB));
        return;
    }
    EXPECT_EQ(pb.SEN[size_t(prs)].WRITE.iParamUnitID, 32);
    // 1.234 m times 10000 gives 12340. It is checked in the write block before the jobs run and in
    // the read block after them, which proves the round trip through the simulator.
    EXPECT_DOUBLE_EQ(pb.SEN[size_t(prs)].WRITE.dParam1, 12340);
    const std::vector<int> jobs = rig.RunThrough(VLExecWDB::DO_SENOPTION_READ_PB);
    ASSERT_FALSE(jobs.empty());
    EXPECT_EQ(jobs.back(), VLExecWDB::DO_SENOPTION_READ_PB) << rig.TraceText().toStdString();
    EXPECT_DOUBLE_EQ(pb.SEN[size_t(prs)].READ.dParam1, 12340);
    EXPECT_EQ(pb.SEN[size_t(prs)].READ.iParamUnitID, 32);
}

TEST_P(Location, ProbeChannelDisplaySettingsAreSentAndReadBack)
{
    TPbWDL& pb = rig.Core().WDL.PB[0];
    // The test changes the second channel, so the port needs at least two.
    ASSERT_GT(pb.UsedSen(), 1);
    int unit = 0;
    VLTest_OnModal<TOptionsSenSelectDlgForm>([&](TOptionsSenSelectDlgForm& f) {
        EXPECT_EQ(f.ListOfSen->count(), pb.UsedSen());
        EXPECT_EQ(f.ListOfSen->currentRow(), 0);
        VLTest_LookAt(f, VLTest_Place().Label, QStringLiteral("sensor_select_filled"));
        f.ListOfSen->setCurrentRow(1);
        VLTest_OnModal<TOptionsSenDlgForm>([&](TOptionsSenDlgForm& d) {
            ASSERT_GT(d.ComboBoxUnit->count(), 0);
            VLTest_LookAt(d, VLTest_Place().Label, QStringLiteral("sensor_options_filled"));
            d.ComboBoxUnit->setCurrentIndex(d.ComboBoxUnit->count() - 1);
            d.EditPrec->setValue(3);
            d.BtnOK->click();
        });
        // Returns once the inner dialog is closed; the selection dialog must still be open after
        // it.
        f.BtnOptionsClick();
        EXPECT_TRUE(f.isVisible());
        // Which unit the last list entry stands for depends on the channel, so the accepted one is
        // noted here and compared with what the logger reports.
        unit = pb.SEN[1].WRITE.iUnitID;
        f.BtnClose->click();
    });
    ASSERT_TRUE(rig.Core().Execute(QStringLiteral("OptionsSenSelectPB")));
    EXPECT_EQ(pb.SEN[1].WRITE.iPrec, 3);
    const std::vector<int> jobs = rig.RunThrough(VLExecWDB::DO_SENOPTION_READ_PB);
    ASSERT_FALSE(jobs.empty());
    EXPECT_EQ(jobs.back(), VLExecWDB::DO_SENOPTION_READ_PB) << rig.TraceText().toStdString();
    EXPECT_EQ(pb.SEN[1].READ.iPrec, 3);
    EXPECT_EQ(pb.SEN[1].READ.iUnitID, unit);
}

TEST_P(Location, AProtocolEntryArrivesCutTo24Characters)
{
    VLTest_OnModal<TTxtInputDlgForm>([](TTxtInputDlgForm& f) {
        // The probe program's dialog, with this program's explanation.
        EXPECT_EQ(f.windowTitle(), QStringLiteral("Protokolleintrag"));
        EXPECT_TRUE(f.LabelText->text().contains(QStringLiteral("im Protokoll der Aufzeichnung")));
        // Types 28 characters. The first 24 end with the blank after "Brunnen", so the "3 ok" is
        // lost.
        QTest::keyClicks(f.EditTxt, QStringLiteral("Pumpe aus 10:15 Brunnen 3 ok"));
        f.BtnOK->click();
    });
    ASSERT_TRUE(rig.Core().Execute(QStringLiteral("WriteTxt")));
    rig.RunThrough(VLExecWDB::DO_USERTEXT);
    const QList<QByteArray> sent = rig.Sent(LS::WDCB_REP_USRTXT_WRITE);
    ASSERT_EQ(sent.size(), 1);
    const QByteArray& payload = sent[0];
    EXPECT_TRUE(payload.contains("Pumpe aus 10:15 Brunnen "));
    EXPECT_FALSE(payload.contains("Brunnen 3"));

    // The entry is offered again; Cancel sends nothing.
    VLTest_OnModal<TTxtInputDlgForm>([](TTxtInputDlgForm& f) {
        EXPECT_EQ(f.EditTxt->text(), QStringLiteral("Pumpe aus 10:15 Brunnen "));
        f.BtnCancel->click();
    });
    ASSERT_TRUE(rig.Core().Execute(QStringLiteral("WriteTxt")));
    EXPECT_FALSE(rig.Core().QueueHolds(VLExecWDB::DO_USERTEXT));
    // Still one request, the one from the first entry.
    EXPECT_EQ(rig.Sim.RequestCount(LS::WDCB_REP_USRTXT_WRITE), 1);
}
