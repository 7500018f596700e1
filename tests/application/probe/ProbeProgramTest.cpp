// Programming a new recording into the simulated probe as an operator does it: F3, the
// clock warning, the wizard's pages, the confirmation, the frames the probe receives,
// the new query and the log; closing waits for the programming; a probe that refuses
// or falls silent is reported and the program goes on.
#include <gtest/gtest.h>

#include <QAction>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QtEndian>

#include "MainUnit.h"
#include "ProbeTestSupport.h"
#include "RecordDlg.h"
#include "RecordWrnDlg.h"
#include "VLEditComp.h"
#include "VLSettings.h"
#include "VLTestModalGuard.h"
#include "VLWarnSystimeDlg.h"

using namespace VLSimProbe;

namespace {

// The requests of a command the probe received, in order.
std::vector<TVLSimRequestRecord> requestsOf(const TVLSimProbe& sim, uint8_t cmd)
{
    std::vector<TVLSimRequestRecord> r;
    for (const TVLSimRequestRecord& q : sim.Requests())
        if (q.iCommand == cmd)
            r.push_back(q);
    return r;
}

QString textAt(const QByteArray& payload, int at, int size)
{
    return QString::fromLatin1(payload.mid(at, size)).section(QChar(u'\0'), 0, 0);
}

// Answers the clock warning with "&Ja".
void warnYes()
{
    VLTest_OnModal<TVLWarnSystimeDlgForm>([](TVLWarnSystimeDlgForm& d) { d.BtnYes->click(); });
}

// A wizard filled as an operator fills it: names F1, P1, R1, a fixed interval of
// `value` in unit `unit` (0 s, 1 min, 2 h), at once, no stop; then the confirmation
// with `confirm` (or "&Programmieren"). Screenshots when `shots`.
void fillWizard(TRecordDlgForm& d, int value, int unit, bool shots,
                const std::function<void(TRecordWrnDlgForm&)>& confirm = nullptr)
{
    const auto shot = [&] {
        if (shots)
            ProbeShot(d, QStringLiteral("wizard_page%1").arg(d.Page()));
    };
    ASSERT_TRUE(ProbeWaitFor([&] { return d.Page() == TRecordDlgForm::PageProject; }));
    QTest::keyClicks(d.EditProject->lineEdit(), QStringLiteral("f1"));
    shot();
    d.BtnNext->click();
    QTest::keyClicks(d.EditName->lineEdit(), QStringLiteral("p1"));
    shot();
    d.BtnNext->click();
    if (d.Page() == TRecordDlgForm::PageSite) {
        shot();
        d.BtnNext->click();
    }
    QTest::keyClicks(d.EditRecName->lineEdit(), QStringLiteral("r1"));
    shot();
    d.BtnNext->click();
    if (d.Page() == TRecordDlgForm::PageChannels) {
        shot();
        d.BtnNext->click();
    }
    ASSERT_EQ(d.Page(), TRecordDlgForm::PageControl);
    d.RadioDelta->setChecked(true);
    shot();
    d.BtnNext->click();
    ASSERT_EQ(d.Page(), TRecordDlgForm::PageDelta);
    d.EditDelta->SetInteger(value);
    d.DeltaUnits->button(unit)->click();
    shot();
    d.BtnNext->click();
    ASSERT_EQ(d.Page(), TRecordDlgForm::PageMemory);
    shot();
    d.BtnNext->click();
    ASSERT_EQ(d.Page(), TRecordDlgForm::PageTimes);
    shot();
    d.BtnNext->click();
    ASSERT_EQ(d.Page(), TRecordDlgForm::PageV7x);
    shot();
    VLTest_OnModal<TRecordWrnDlgForm>([confirm, shots](TRecordWrnDlgForm& c) {
        if (shots)
            ProbeShot(c, QStringLiteral("wizard_confirmation"));
        if (confirm)
            confirm(c);
        c.BtnOK->click();
    });
    d.BtnNext->click();
}

struct TProgramCase {
    const char* Name;
    bool Delta32;      // the probe takes 4-byte intervals
    bool OneDay;       // the program's interval is a day (set behind the wizard)
    int PayloadSize;   // of the program frame
    quint32 Field;     // the interval field as sent
};

class ProbeProgram : public ::testing::TestWithParam<TProgramCase> {};

}  // namespace

TEST_P(ProbeProgram, F3ProgramsTheProbeAndTheNewQueryShowsItRecording)
{
    const TProgramCase& c = GetParam();
    TVLSimProbeState s = ProbeTestState();
    if (c.Delta32)
        s.iHW_OPT_2 |= 0x10;
    TProbeRig rig(s);
    ASSERT_TRUE(rig.StartSim(0));
    ASSERT_TRUE(rig.OpenPolling());
    TMainForm& w = rig.Form();
    // The caption as the program gives it, nothing appended.
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Limnex Vk Multi-Sonden / KDL  V " VL_VERSION_STRING));
    rig.Sim.ClearRequests();

    warnYes();
    const bool shots = !c.Delta32 && !c.OneDay;
    VLTest_OnModal<TRecordDlgForm>([&](TRecordDlgForm& d) {
        fillWizard(d, 12, 2, shots, [&](TRecordWrnDlgForm& confirm) {
            EXPECT_EQ(confirm.LabelTSName->text(), QStringLiteral("F1"));
            EXPECT_EQ(confirm.LabelCtrl->text(), QStringLiteral("12 Std. "));
            EXPECT_EQ(confirm.LabelStart->text(), QStringLiteral("sofort"));
            EXPECT_EQ(confirm.LabelStop->text(), QStringLiteral("unbegrenzt"));
            EXPECT_EQ(confirm.LabelV7x->text(), QStringLiteral("JA"));
            // The wizard refuses more than 12 hours; a day stands for what a program
            // may hold beyond that.
            if (c.OneDay)
                w.Core().QDL.WRITE.CTRL[0].DELTA = 86400;
        });
    });
    QAction* f3 = w.Action(QStringLiteral("RecWrite"));
    EXPECT_EQ(f3->shortcut(), QKeySequence(Qt::Key_F3));
    f3->trigger();

    // Until the probe is programmed and asked again, the window stays.
    ASSERT_TRUE(w.Core().IsActionPending());
    w.close();
    EXPECT_TRUE(w.isVisible());
    EXPECT_EQ(w.StatusLabel(TProbeStatusLabel::Text)->text(), QStringLiteral("Datenlogger wird programmiert, bitte warten ..."));
    ASSERT_TRUE(ProbeWaitFor([&] { return rig.LogHas(QStringLiteral("Programmed for recording")); }, 30000))
        << qPrintable(rig.LogText());
    ASSERT_TRUE(ProbeWaitFor([&] { return !w.Core().IsActionPending() && w.Core().QueueHolds(2); }, 30000));
    EXPECT_TRUE(rig.LogHas(QStringLiteral("Programmed for recording [F1/P1/")));
    const int status = w.Core().QDL.STATUS.iRecStatus;
    EXPECT_TRUE(status == 4 || status == 5) << status;
    EXPECT_TRUE(rig.Messages().isEmpty()) << qPrintable(rig.Messages().join(u'|'));

    const auto setup = requestsOf(rig.Sim, 97);
    const auto program = requestsOf(rig.Sim, 99);
    const auto site = requestsOf(rig.Sim, 113);
    ASSERT_EQ(setup.size(), 1u);
    ASSERT_EQ(program.size(), 1u);
    ASSERT_EQ(site.size(), 1u);
    EXPECT_LT(setup[0].iSeq, program[0].iSeq);
    EXPECT_LT(program[0].iSeq, site[0].iSeq);
    ASSERT_EQ(program[0].Payload.size(), c.PayloadSize);
    const quint32 field = c.PayloadSize == 32 ? qFromLittleEndian<quint32>(program[0].Payload.constData() + 28)
                                              : qFromLittleEndian<quint16>(program[0].Payload.constData() + 28);
    EXPECT_EQ(field, c.Field);
    EXPECT_EQ(textAt(site[0].Payload, 16, 28), QStringLiteral("F1"));
    EXPECT_EQ(textAt(site[0].Payload, 48, 28), QStringLiteral("P1"));
    // The density goes as 999800 g/m³, not one less.
    EXPECT_EQ(qFromLittleEndian<quint32>(site[0].Payload.constData() + 12), 999800u);
    const TVLSimProbeState after = rig.Sim.State();
    EXPECT_EQ(after.sRecName.left(2), QByteArray("R1"));
    EXPECT_EQ(after.INFO.sTSName.left(2), QByteArray("F1"));

    // The settings remember the names and the interval for the next recording.
    const TVLSettings key(QStringLiteral("SOFTWARE\\VELMORA\\LIMNEX_VK\\PROBE"));
    EXPECT_EQ(key.ReadString(QStringLiteral("RecWriteProject"), QString()), QStringLiteral("F1"));
    EXPECT_EQ(key.ReadInteger(QStringLiteral("CtrlDelta"), 0), 12);
    EXPECT_EQ(key.ReadInteger(QStringLiteral("CtrlDeltaUnit"), 0), 2);
    rig.Close();
    EXPECT_TRUE(rig.LogHas(QStringLiteral("Program closed")));
}

INSTANTIATE_TEST_SUITE_P(, ProbeProgram,
                         ::testing::Values(TProgramCase{"TwelveHoursPacked", false, false, 30, 43200},
                                           TProgramCase{"ADayPacked", false, true, 30, 43920},
                                           TProgramCase{"ADayIn32Bits", true, true, 32, 86400}),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST(ProbeProgramFaults, AProbeThatRefusesOrFallsSilentIsReportedAndClosingIsAllowedAgain)
{
    for (EFault fault : {EFault::Nak, EFault::IgnoreRequest}) {
        SCOPED_TRACE(qPrintable(FaultName(fault)));
        TProbeRig rig;
        ASSERT_TRUE(rig.StartSim(0));
        ASSERT_TRUE(rig.OpenPolling());
        TMainForm& w = rig.Form();
        rig.Sim.AddFault(TVLSimFault::Make(fault, 99, -1));
        warnYes();
        VLTest_OnModal<TRecordDlgForm>([](TRecordDlgForm& d) { fillWizard(d, 10, 1, false); });
        w.Action(QStringLiteral("RecWrite"))->trigger();
        ASSERT_TRUE(ProbeWaitFor([&] { return rig.Messages().contains(QStringLiteral(
                                               "Die Programmierung konnte nicht durchgeführt werden !")); },
                                 60000))
            << qPrintable(rig.Messages().join(u'|'));
        EXPECT_TRUE(rig.LogHas(QStringLiteral("ERR Programming failed")));
        EXPECT_FALSE(w.findChild<QLabel*>(QStringLiteral("PanelAttention"))->isVisible());
        // The query after the programming reconnects the probe, which polls again.
        rig.Sim.ClearFaults();
        ASSERT_TRUE(ProbeWaitFor([&] { return !w.Core().IsActionPending() && w.Core().QueueHolds(2); }, 30000));
        EXPECT_TRUE(w.Core().IsConnected);
        EXPECT_TRUE(w.Core().FormCloseQuery());
    }
}

TEST(ProbeProgramFaults, ALostProbeAfterAFailedProgrammingIsReportedByTheQuery)
{
    TProbeRig rig;
    ASSERT_TRUE(rig.StartSim(0));
    ASSERT_TRUE(rig.OpenPolling());
    TMainForm& w = rig.Form();
    rig.Sim.AddFault(TVLSimFault::Make(EFault::IgnoreRequest, -1, -1));
    warnYes();
    VLTest_OnModal<TRecordDlgForm>([](TRecordDlgForm& d) { fillWizard(d, 10, 1, false); });
    w.Action(QStringLiteral("RecWrite"))->trigger();
    ASSERT_TRUE(ProbeWaitFor([&] { return !w.Core().IsConnected; }, 90000)) << qPrintable(rig.Messages().join(u'|'));
    EXPECT_TRUE(rig.Messages().contains(QStringLiteral("Die Programmierung konnte nicht durchgeführt werden !")));
    EXPECT_TRUE(rig.Messages().last().startsWith(QStringLiteral("Es konnte keine Verbindung hergestellt werden")));
    EXPECT_FALSE(w.Core().IsActionPending());
}
