// The channel and settings dialogs of the multi-channel logger program: the median
// filter lengths checked on every close, the target's address, port and serial number,
// the packet size; what OK hands back and Cancel keeps.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QDoubleSpinBox>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>

#include "MultiTestSupport.h"
#include "TandorV2EditSensorDlg.h"
#include "TandorV2FormDialogs.h"
#include "TandorV2Main.h"
#include "TandorV2MainForm.h"
#include "TandorV2OptionChecks.h"
#include "TandorV2OptionsAIDlg.h"
#include "TandorV2OptionsDIDlg.h"
#include "TandorV2OptionsEnv.h"
#include "TandorV2OptionsEnvDlg.h"
#include "TandorV2OptionsTargetDlg.h"
#include "VLMessageService.h"
#include "VLTestModalGuard.h"
#include "VLTestPlace.h"
#include "VLTestTextFit.h"
#include "VLTestPrint.h"
#include "VLColorPickerButton.h"
#include "VLExecWDB.h"
#include "VLSen_WDLV2.h"
#include "VLTarget_WDLV2.h"

using namespace TandorV2;

// These checks are plain functions called without a dialog, so the limits are pinned here once and
// the dialog tests below need just a sample of bad values.
TEST(MultiOptionChecks, RefuseWhatTheLoggerCannotTake)
{
    // The loop runs past both ends of the range. 0 stands for no filter and passes; 1 and 2 are
    // too short, 4 to 14 fail when even, 15 is the longest length taken, and 17 fails although it
    // is odd.
    for (int n = -1; n <= 17; ++n)
        EXPECT_EQ(MedianIsValid(n), n == 0 || (n >= 3 && n <= 15 && n % 2 == 1)) << n;
    const QString ip = QString::fromUtf8(TextBadIP), port = QString::fromUtf8(TextBadPort),
                  serial = QString::fromUtf8(TextBadSerial);
    // Errors holds the expected message texts in the order in which they are reported; an empty
    // list means that the target is accepted.
    struct Row {
        int IP[4];
        int Port, Serial;
        QStringList Errors;
    };
    // The rows sit on the limits: 65535 and 4095 are the last port and serial number accepted,
    // 256, 65536 and 4096 the first refused. Port 1 with serial 4096 yields the serial error
    // alone, which also shows that port 1 is valid.
    const Row rows[] = {
        {{192, 168, 1, 20}, 4040, 0, {}},
        {{192, 168, 1, 256}, 4040, 0, {ip}},
        {{-1, 168, 1, 2}, 4040, 0, {ip}},
        {{192, 168, 1, 2}, 0, 0, {port}},
        {{192, 168, 1, 2}, 65536, 0, {port}},
        {{192, 168, 1, 2}, 65535, 4095, {}},
        {{192, 168, 1, 2}, 1, 4096, {serial}},
        {{192, 168, 1, 256}, 0, 4096, {ip, serial}},  // the port waits for a valid address
    };
    for (const Row& r : rows)
        EXPECT_EQ(TargetErrors(r.IP, r.Port, r.Serial), r.Errors) << r.IP[3] << " " << r.Port << " " << r.Serial;
    // Both limits belong to the range: 128 and 65535 pass, their outer neighbours fail.
    EXPECT_FALSE(PktSizeIsValid(127));
    EXPECT_TRUE(PktSizeIsValid(128));
    EXPECT_TRUE(PktSizeIsValid(65535));
    EXPECT_FALSE(PktSizeIsValid(65536));
}

namespace {

// The order of the members matters. The scope takes the address of boxes, so boxes is declared
// before it and destroyed after it; messages raised during a test land in boxes, where the tests
// read them.
class Options : public ::testing::Test {
protected:
    TVLTestHome home;
    TVLScriptedMessages boxes;
    TVLMessageServiceScope scope{&boxes};
};

}  // namespace

// The handler is registered before Execute, because Execute runs the dialog modally and returns
// once the handler has closed it. Execute gives 1 for OK and 2 for Cancel, and data changes on OK.
TEST_F(Options, FilterLengthIsCheckedOnOKAndOnCancel)
{
    TOptionsAIDlgForm d;
    TOptionsAIData data;
    data.InfoStr = QStringLiteral("Optionen Analogeingang Kanal 2");
    data.Alias = QStringLiteral("Temp");
    data.CanDoMedian = true;
    data.Median = 5;
    VLTest_OnModal<TOptionsAIDlgForm>([&](TOptionsAIDlgForm& f) {
        VLTest_LookAt(f, VLTest_Place().Label, QStringLiteral("options_ai_filled"));
        EXPECT_EQ(f.windowTitle(), data.InfoStr);
        EXPECT_EQ(f.EditMedian->value(), 5);
        EXPECT_TRUE(f.EditMedian->isEnabled());
        // An even length is refused on each of the three ways out: OK, Cancel and Escape. The
        // dialog stays open every time and shows one message, hence the three equal texts below.
        f.EditMedian->setValue(4);
        f.BtnOK->click();
        EXPECT_TRUE(f.isVisible());
        f.BtnCancel->click();
        EXPECT_TRUE(f.isVisible());
        QTest::keyClick(&f, Qt::Key_Escape);
        EXPECT_TRUE(f.isVisible());
        EXPECT_EQ(boxes.ShownTexts(), QStringList(3, QString::fromUtf8(TextMedian)));
        // 7 is odd and within 3 to 15, so this OK closes the dialog. Without a valid length the
        // handler would return with the dialog still open.
        f.EditMedian->setValue(7);
        f.EditAlias->setText(QStringLiteral("Luft"));
        f.BtnOK->click();
    });
    ASSERT_EQ(d.Execute(data), 1);
    EXPECT_EQ(data.Median, 7);
    EXPECT_EQ(data.Alias, QStringLiteral("Luft"));

    // Without the logger's filter option: 0, disabled, and any close goes.
    data.CanDoMedian = false;
    // 4 would be refused if the filter were available. The dialog shows 0 in its place, so Cancel
    // goes through without a message and the count stays at the three from the first run.
    data.Median = 4;
    VLTest_OnModal<TOptionsAIDlgForm>([](TOptionsAIDlgForm& f) {
        EXPECT_EQ(f.EditMedian->value(), 0);
        EXPECT_FALSE(f.EditMedian->isEnabled());
        f.EditAlias->setText(QStringLiteral("anders"));
        f.BtnCancel->click();
    });
    // The alias typed before Cancel is dropped: data still holds the text that the first run
    // stored.
    EXPECT_EQ(d.Execute(data), 2);
    EXPECT_EQ(data.Alias, QStringLiteral("Luft"));
    EXPECT_EQ(boxes.Shown.size(), 3);
}

TEST_F(Options, DigitalInputTexts)
{
    TOptionsDIDlgForm d;
    // The texts follow the title in the order alias, OFF text, ON text; the handler finds "zu" in
    // EditOFF, and "auf" is what the typing below extends.
    TOptionsDIData data{QStringLiteral("Optionen Schalteingang Kanal 1"), QStringLiteral("Tuer"), QStringLiteral("zu"),
                        QStringLiteral("auf")};
    VLTest_OnModal<TOptionsDIDlgForm>([](TOptionsDIDlgForm& f) {
        VLTest_LookAt(f, VLTest_Place().Label, QStringLiteral("options_di_filled"));
        EXPECT_EQ(f.EditOFF->text(), QStringLiteral("zu"));
        // The keys are typed behind the existing "auf", and the field stops taking them at its
        // limit: 3 characters plus "-weit" make 8, and "-offen" is lost.
        QTest::keyClicks(f.EditON, QStringLiteral("-weit-offen"));
        f.BtnOK->click();
    });
    ASSERT_EQ(d.Execute(data), 1);
    EXPECT_EQ(data.AliasON, QStringLiteral("auf-weit"));  // 8 characters
}

// One TOptionsEnv passes through both dialogs in turn. Each handler first provokes the refusals,
// then corrects the values, so that Execute can end with 1 and the stored results can be compared.
TEST_F(Options, TargetAndPacketSize)
{
    TOptionsTargetDlgForm t;
    TOptionsEnv env;
    env.sTargetIP = QStringLiteral("192.168.1.20");
    env.iTargetPort = 4040;
    VLTest_OnModal<TOptionsTargetDlgForm>([&](TOptionsTargetDlgForm& f) {
        VLTest_LookAt(f, VLTest_Place().Label, QStringLiteral("options_target_filled"));
        EXPECT_EQ(f.EditIP[3]->value(), 20);
        EXPECT_EQ(f.TypeIDList->currentIndex(), 0);
        // The spin boxes have to hold values outside the valid range. If they clamped 256 to 255,
        // the check on OK would have nothing to refuse and the message would not appear.
        f.EditIP[3]->setValue(256);
        f.EditSerialID->setValue(4096);
        f.BtnOK->click();
        // One click reports both faults, the address before the serial number, as TargetErrors
        // lists them.
        EXPECT_EQ(boxes.ShownTexts(), (QStringList{QString::fromUtf8(TextBadIP), QString::fromUtf8(TextBadSerial)}));
        f.EditIP[3]->setValue(21);
        f.EditSerialID->setValue(4095);
        // The address is valid again by now, which the port check needs: with a bad address the
        // port would not be reported.
        f.EditPort->setValue(65536);
        f.BtnOK->click();
        EXPECT_EQ(boxes.ShownTexts().back(), QString::fromUtf8(TextBadPort));
        EXPECT_TRUE(f.isVisible());
        f.EditPort->setValue(5050);
        f.TypeIDList->setCurrentIndex(1);
        f.BtnOK->click();
    });
    ASSERT_EQ(t.Execute(env), 1);
    EXPECT_EQ(env.sTargetIP, QStringLiteral("192.168.1.21"));
    EXPECT_EQ(env.iTargetPort, 5050);
    EXPECT_EQ(env.iTargetID, 4095);
    // The second list entry comes back as its type code 58, not as its index 1.
    EXPECT_EQ(env.iTargetType, 58);

    // The messages of the target dialog are removed so that the count below covers the packet
    // sizes alone.
    boxes.Shown.clear();
    TOptionsEnvDlgForm e;
    env.bUseXL = true;
    env.iXLPktsize = 4096;
    VLTest_OnModal<TOptionsEnvDlgForm>([&](TOptionsEnvDlgForm& f) {
        VLTest_LookAt(f, VLTest_Place().Label, QStringLiteral("options_env_filled"));
        EXPECT_EQ(f.Pages->currentIndex(), 0);
        EXPECT_TRUE(f.CheckBoxXL->isChecked());
        // The sizes lie directly below and above the range of 128 to 65535.
        for (int size : {127, 65536}) {
            f.EditPktSize->setValue(size);
            // Leaving the first page before OK makes the jump back visible: a refusal has to bring
            // page 0, with the faulty field, to the front again.
            f.Pages->setCurrentIndex(1);
            f.BtnOK->click();
            EXPECT_TRUE(f.isVisible());
            EXPECT_EQ(f.Pages->currentIndex(), 0);
        }
        EXPECT_EQ(boxes.ShownTexts(), QStringList(2, QString::fromUtf8(TextBadPktSize)));
        f.EditPktSize->setValue(8192);
        f.BtnOK->click();
    });
    ASSERT_EQ(e.Execute(env), 1);
    EXPECT_EQ(env.iXLPktsize, 8192);
}

// The dialog changes the serial number and nothing else. The new number goes into the stored
// options, while the label and the target number of the running program stay as they were.
TEST(MultiOptionsProgram, ASerialOnlyChangeKeepsTheLabel)
{
    TMultiRig rig;
    ASSERT_TRUE(rig.StartSim());
    TMainForm& f = rig.Open();
    auto* label = f.findChild<QLabel*>(QStringLiteral("LabelTargetIP"));
    // findChild returns null when no label has this object name, so the test must stop here before
    // the pointer is used.
    ASSERT_TRUE(label);
    const QString before = label->text();
    const int id = rig.Core().iTargetID;
    // The stored target is the one running (the rig names it on the command line).
    rig.Core().OptEnv.sTargetIP = rig.Core().sTargetIP;
    // Address and port are both made equal to the running target; otherwise OK would store a
    // target that differs in more than its serial number.
    rig.Core().OptEnv.iTargetPort = rig.Core().iTargetPort;
    VLTest_OnModal<TOptionsTargetDlgForm>([](TOptionsTargetDlgForm& d) {
        d.EditSerialID->setValue(77);
        d.BtnOK->click();
    });
    ASSERT_TRUE(rig.Core().Execute(QStringLiteral("OptionsTarget")));
    EXPECT_EQ(label->text(), before);
    EXPECT_EQ(rig.Core().iTargetID, id);
    EXPECT_EQ(rig.Core().OptEnv.iTargetID, 77);
}

namespace {

// Builds the editor's input for one channel of port 0. Sensor points into W, so the target must
// outlive the choice and its channels must not move. Mode, precision and unit are left at their
// defaults.
TElementChoice ProbeChoice(TVLTarget_WDLV2& W, int AChannel)
{
    TElementChoice c;
    c.SelectedGroup = WDL_GROUP_PB;
    c.SelectedIdx = 0;
    c.SelectedSubIdx = AChannel;
    c.Sensor = &W.PB[0].SEN[size_t(AChannel)];
    c.SelectedTitle = QStringLiteral("Pegel");
    // Six different greys, 0x101010 up to 0x606060, so that a colour returned in the wrong place
    // shows up.
    for (int i = 0; i < 6; ++i)
        c.SelectedCol[i] = 0x101010 * (i + 1);
    return c;
}

// Collects the entries in list order, so one comparison covers their number, order and wording. An
// empty box gives an empty list.
QStringList Items(const QComboBox* ABox)
{
    QStringList out;
    for (int i = 0; i < ABox->count(); ++i)
        out << ABox->itemText(i);
    return out;
}

}  // namespace

TEST(MultiOptionsProgram, ElementEditorOffersTheModesTheChannelCanShow)
{
    TMultiRig rig;
    ASSERT_TRUE(rig.StartSim());
    rig.Open();
    ASSERT_TRUE(rig.Connect()) << rig.TraceText().toStdString();
    TVLTarget_WDLV2& w = rig.Core().WDL;
    TPbWDL& port = w.PB[0];
    // The index is negative when the port has no pressure channel; the check below stops the test
    // before it is used as an array index.
    const int prs = port.GetPrsSensor();
    ASSERT_GE(prs, 0);
    // There is no break, so this ends up as the last channel that measures no pressure, or stays
    // -1 if there is none.
    int other = -1;
    for (int c = 0; c < port.UsedSen(); ++c)
        if (!port.SEN[size_t(c)].IsPrsSensor())
            other = c;
    ASSERT_GE(other, 0);
    // The same dialog object serves all the runs below. Its mode list therefore has to be filled
    // anew by each Execute: empty first, then one entry, then four.
    TEditSensorDlgForm& d = *rig.Form().FormDialogs().EditSensorDlg;

    // A channel that measures no pressure: no modes.
    TElementChoice t = ProbeChoice(w, other);
    VLTest_OnModal<TEditSensorDlgForm>([](TEditSensorDlgForm& f) {
        VLTest_LookAt(f, VLTest_Place().Label, QStringLiteral("edit_sensor_filled"));
        EXPECT_EQ(f.ComboMode->count(), 0);
        EXPECT_FALSE(f.ComboMode->isEnabled());
        EXPECT_EQ(f.LabelHead->text(), QStringLiteral("Sonde (i8144) Sensoroptionen"));
        f.BtnOK->click();
    });
    ASSERT_EQ(d.Execute(w, t), 1);
    EXPECT_EQ(t.SelectedMode, 0);

    // A level channel without its reference: only the level above the sensor.
    port.SEN[size_t(prs)].READ.bParamExist = false;
    TElementChoice l = ProbeChoice(w, prs);
    VLTest_OnModal<TEditSensorDlgForm>([](TEditSensorDlgForm& f) {
        EXPECT_EQ(Items(f.ComboMode), QStringList{QStringLiteral("Pegel über Sensor")});
        f.BtnCancel->click();
    });
    EXPECT_EQ(d.Execute(w, l), 2);

    // With reference, top of casing and ground: all four, each mode back as its code.
    port.SEN[size_t(prs)].READ.bParamExist = true;
    // Unit 32 is the tenth of a millimetre, so 125000 is 12.5 m for the casing top and 120000 is
    // 12 m for the ground. They go straight into the read side, with no request to the logger.
    port.SEN[size_t(prs)].READ.iParamUnitID = 32;
    port.SEN[size_t(prs)].READ.dParam1 = 12340;
    port.READ.ROKUnit = port.READ.GOKUnit = 32;
    port.READ.ROK = 125000;
    port.READ.GOK = 120000;
    const int codes[] = {0, 2, 3, 4};
    for (int line = 0; line < 4; ++line) {
        TElementChoice c = ProbeChoice(w, prs);
        VLTest_OnModal<TEditSensorDlgForm>([line](TEditSensorDlgForm& f) {
            EXPECT_EQ(Items(f.ComboMode), (QStringList{QStringLiteral("Pegel über Sensor"), QStringLiteral("Abstich über ROK"),
                                                       QStringLiteral("Abstich über GOK"), QStringLiteral("Pegel über NN")}));
            EXPECT_EQ(f.EditName->text(), QStringLiteral("Pegel"));
            f.ComboMode->setCurrentIndex(line);
            f.EditName->setText(QStringLiteral("Abstich"));
            f.EditPrec->setValue(3);
            // Just the fifth colour is changed. The sixth must still be 0x606060 afterwards, the
            // value ProbeChoice gave it.
            f.Pickers[4]->SetSelectionColor(0x0000FF);
            f.BtnOK->click();
        });
        ASSERT_EQ(d.Execute(w, c), 1);
        EXPECT_EQ(c.SelectedMode, codes[line]);
        EXPECT_EQ(c.SelectedTitle, QStringLiteral("Abstich"));
        EXPECT_EQ(c.SelectedPrec, 3);
        EXPECT_EQ(c.SelectedCol[4], 0x0000FF);
        EXPECT_EQ(c.SelectedCol[5], 0x606060);
        // ProbeChoice sets no unit, but after OK the choice must carry one.
        EXPECT_NE(c.SelectedUnitID, 0);
    }
}

namespace {

// The analog and digital input settings through their dialogs to the simulated logger,
// in both write forms: the channel write of the older loggers and the third
// generation's content write.
class InputWrites : public ::testing::TestWithParam<const char*> {
protected:
    // A failed ASSERT in SetUp keeps the test body from running. Two inputs of each kind are
    // required because the tests below address the second one by index 1.
    void SetUp() override
    {
        ASSERT_TRUE(rig.StartSim());
        rig.Open();
        ASSERT_TRUE(rig.Connect()) << rig.TraceText().toStdString();
        ASSERT_GE(rig.Core().WDL.NumOfAI(), 2);
        ASSERT_GE(rig.Core().WDL.NumOfDI(), 2);
    }
    // The parameter is a C string. Wrapping it in a QByteArray compares the characters, where ==
    // on two char pointers would compare addresses.
    bool Third() const { return QByteArray(GetParam()) == "third"; }
    QList<QByteArray> Sent(int ACommand) const { return rig.Sent(ACommand); }
    // An analog input's settings in one line: the logger's, the read side's and the
    // expected ones compare as a whole and show where they differ.
    static std::string AISettings(const QByteArray& AAlias, const QByteArray& AUnit, double AMin, double AMax,
                                  int APrec, int AMedian)
    {
        // The texts are shown in hex so that bytes such as FC and stray zeros can be seen. The
        // numbers are formatted with six significant digits, enough for the values used here.
        return (AAlias.toHex(' ') + " | " + AUnit.toHex(' ') + " | " + QByteArray::number(AMin) + " .. " +
                QByteArray::number(AMax) + " | " + QByteArray::number(APrec) + " | " + QByteArray::number(AMedian))
            .toStdString();
    }
    // A text in its field of the request: Windows-1252, padded with zeros.
    static QByteArray Field(const QByteArray& AText, int ALen) { return AText + QByteArray(ALen - AText.size(), '\0'); }
    // Low byte first, with the sign in two's complement: -1500 is FFFFFA24 and becomes 24 FA FF
    // FF. The cast to unsigned comes before the shift so that a negative value moves as a plain
    // bit pattern.
    static QByteArray Int32LE(qint32 AValue)
    {
        QByteArray b(4, '\0');
        for (int i = 0; i < 4; ++i)
            b[i] = char((quint32(AValue) >> (8 * i)) & 0xFF);
        return b;
    }
    // GoogleTest sets the parameter before it constructs the fixture, so GetParam can already
    // choose the simulated model here.
    TMultiRig rig{MultiTestModel(GetParam())};
};

}  // namespace

INSTANTIATE_TEST_SUITE_P(Profiles, InputWrites, ::testing::Values("channel", "third"));

TEST_P(InputWrites, AnalogInputArrivesByteExactAndReadsBack)
{
    TVLTarget_WDLV2& w = rig.Core().WDL;
    // The logger offers the median filter.
    w.STATUS.iOptions |= 1;
    // The command works on the current row of the grid: row 1 is channel 2 in the title and index
    // 1 in the request.
    rig.Form().GridAI()->setCurrentCell(1, 0);
    VLTest_OnModal<TOptionsAIDlgForm>([](TOptionsAIDlgForm& f) {
        EXPECT_EQ(f.windowTitle(), QStringLiteral("Optionen Analogeingang Kanal 2"));
        EXPECT_TRUE(f.EditMedian->isEnabled());
        // Longer than its field: the field takes 16 characters.
        f.EditAlias->setText(QStringLiteral("Brunnen S\u00fcd Nord-Ost"));
        f.EditAliasUnit->setText(QStringLiteral("m \u00fc. NN"));
        f.EditMin->setValue(-1.5);
        f.EditMax->setValue(20.25);
        f.EditComma->setValue(3);
        f.EditMedian->setValue(5);
        f.BtnOK->click();
    });
    ASSERT_TRUE(rig.Core().Execute(QStringLiteral("OptionsAI")));
    // Taken before the jobs run, since the read-back refreshes READ. The dialog handler does not
    // touch this length; the request has to carry it along unchanged.
    const int len = w.AI[1].READ.iLen;
    const std::vector<int> jobs = rig.RunThrough(VLExecWDB::DO_SENOPTION_READ_AI);
    ASSERT_FALSE(jobs.empty());
    EXPECT_EQ(jobs.back(), VLExecWDB::DO_SENOPTION_READ_AI) << rig.TraceText().toStdString();
    // The literal is split because the "d" would otherwise be read as another hex digit of the
    // escape. It has 17 characters, and the length 16 drops the hyphen, which leaves the text cut
    // to its field.
    const QByteArray alias("Brunnen S\xfc" "d Nord-", 16), unit("m \xfc. NN");
    if (Third()) {
        EXPECT_EQ(Sent(LoggerSim::WDCB_KRV_WRITE_AI).size(), 1);
    } else {
        const QList<QByteArray> sent = Sent(LoggerSim::WDCB_SENOPTION_WRITE_AI);
        ASSERT_EQ(sent.size(), 1);
        // The request is 36 bytes: index 1, median 5, length, 3 decimals, 16 bytes alias, 8 bytes
        // unit and two 32-bit limits. -1.5 and 20.25 travel as thousandths, -1500 and 20250.
        const QByteArray expected = QByteArray("\x01\x05", 2) + char(len) + char(3) + Field(alias, 16) +
                                    Field(unit, 8) + Int32LE(-1500) + Int32LE(20250);
        EXPECT_EQ(sent[0].toHex(' ').toStdString(), expected.toHex(' ').toStdString());
    }
    const std::string expected = AISettings(alias, unit, -1.5, 20.25, 3, 5);
    const LoggerSim::TAnalogInput a = rig.Sim.Model().AI[1];
    EXPECT_EQ(AISettings(a.Alias, a.AliasUnit, a.AliasMin, a.AliasMax, a.Prec, a.Median), expected);
    // The other input is left alone.
    EXPECT_TRUE(rig.Sim.Model().AI[0].Alias != alias);
    // Read back into the model's read side.
    const TSenWDLParam& r = w.AI[1].READ;
    EXPECT_EQ(AISettings(r.sAlias, r.sAliasUnit, r.dRangeMin, r.dRangeMax, r.iPrec, r.iMedian), expected);
    EXPECT_FALSE(rig.Core().IsNewCmdPending);
}

TEST_P(InputWrites, WithoutTheFilterOptionTheLengthSentIsZero)
{
    TVLTarget_WDLV2& w = rig.Core().WDL;
    // Clears the lowest bit, the filter option, and leaves the other options as reported.
    w.STATUS.iOptions &= ~1;
    // The simulator and the read side both start with 7, so a 0 on both at the end can come from
    // nothing but the write and the read-back.
    rig.Sim.Edit([](LoggerSim::TModel& m) { m.AI[0].Median = 7; });
    w.AI[0].READ.iMedian = 7;
    rig.Form().GridAI()->setCurrentCell(0, 0);
    VLTest_OnModal<TOptionsAIDlgForm>([](TOptionsAIDlgForm& f) {
        EXPECT_FALSE(f.EditMedian->isEnabled());
        EXPECT_EQ(f.EditMedian->value(), 0);
        f.BtnOK->click();
    });
    ASSERT_TRUE(rig.Core().Execute(QStringLiteral("OptionsAI")));
    rig.RunThrough(VLExecWDB::DO_SENOPTION_READ_AI);
    if (!Third()) {
        const QList<QByteArray> sent = Sent(LoggerSim::WDCB_SENOPTION_WRITE_AI);
        ASSERT_EQ(sent.size(), 1);
        // The bytes are the input's index 0 and the filter length 0. The explicit size is needed
        // because a C string would end at the first zero.
        EXPECT_EQ(sent[0].left(2), QByteArray("\x00\x00", 2));
    }
    EXPECT_EQ(rig.Sim.Model().AI[0].Median, 0);
    EXPECT_EQ(w.AI[0].READ.iMedian, 0);
}

TEST_P(InputWrites, DigitalInputTextsArriveByteExactAndReadBack)
{
    TVLTarget_WDLV2& w = rig.Core().WDL;
    rig.Form().GridDI()->setCurrentCell(1, 0);
    VLTest_OnModal<TOptionsDIDlgForm>([](TOptionsDIDlgForm& f) {
        EXPECT_EQ(f.windowTitle(), QStringLiteral("Optionen Schalteingang Kanal 2"));
        f.EditAlias->setText(QStringLiteral("T\u00fcr Schacht"));
        f.EditOFF->setText(QStringLiteral("zu"));
        // The Euro sign has its place in Windows-1252; a letter outside it becomes "?".
        f.EditON->setText(QStringLiteral("offen \u20ac\u0141"));
        f.BtnOK->click();
    });
    ASSERT_TRUE(rig.Core().Execute(QStringLiteral("OptionsDI")));
    const std::vector<int> jobs = rig.RunThrough(VLExecWDB::DO_SENOPTION_READ_DI);
    ASSERT_FALSE(jobs.empty());
    EXPECT_EQ(jobs.back(), VLExecWDB::DO_SENOPTION_READ_DI) << rig.TraceText().toStdString();
    // "offen ", the Euro sign as 80 and the "?" make exactly 8 bytes, so the ON text fills its
    // field without a closing zero.
    const QByteArray alias("T\xfcr Schacht"), off("zu"), on("offen \x80?");
    if (Third()) {
        EXPECT_EQ(Sent(LoggerSim::WDCB_KRV_WRITE_DI).size(), 1);
    } else {
        const QList<QByteArray> sent = Sent(LoggerSim::WDCB_SENOPTION_WRITE_DI);
        ASSERT_EQ(sent.size(), 1);
        // Index 1 and three zero bytes, then the alias in 16 bytes and the OFF and ON texts in 8
        // each, again 36 bytes in all.
        const QByteArray expected = QByteArray("\x01\x00\x00\x00", 4) + Field(alias, 16) + Field(off, 8) + Field(on, 8);
        EXPECT_EQ(sent[0].toHex(' ').toStdString(), expected.toHex(' ').toStdString());
    }
    const LoggerSim::TDigitalInput d = rig.Sim.Model().DI[1];
    EXPECT_EQ(d.Alias, alias);
    EXPECT_EQ(d.AliasOff, off);
    EXPECT_EQ(d.AliasOn, on);
    const TSenWDLParam& r = w.DI[1].READ;
    EXPECT_EQ(r.sAlias, alias);
    EXPECT_EQ(r.sAliasOFF, off);
    EXPECT_EQ(r.sAliasON, on);
    EXPECT_FALSE(rig.Core().IsNewCmdPending);
}
