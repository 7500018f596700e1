// The operator's device actions of the probe program against the simulated probe, each
// answered with OK, No and Cancel: the jobs it queues, the frames the probe receives,
// the status text, and the polling that goes on afterwards in every case; the clock
// adjustment with a probe that is behind, closed early or pulled; the conversions after
// a read-out.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDirIterator>
#include <QFileInfo>
#include <QPlainTextEdit>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QtEndian>
#include <algorithm>
#include <optional>

#include "AdjustRtcDlg.h"
#include "AlarmPortOptionsDlg.h"
#include "ControlDlg.h"
#include "EditMPDataDlg.h"
#include "EditValueDlg.h"
#include "MainUnit.h"
#include "ModeSenSelectDlg.h"
#include "ProbeSiteEdits.h"
#include "OptionsEnv.h"
#include "VLCnvProgressDlg.h"
#include "VLOptCnvTxtQDL.h"
#include "ProbeConvert.h"
#include "ProbeTestSupport.h"
#include "ReadOptionsDlg.h"
#include "VLDateTime.h"
#include "VLTestHome.h"
#include "VLTime.h"
#include "SetSensorThrDlg.h"
#include "StartDlg.h"
#include "TxtInputDlg.h"
#include "VLEditComp.h"
#include "VLEditRELBox.h"
#include "VLEditTOCBox.h"
#include "VLExecPBB.h"
#include "VLSimProbePresets.h"
#include "VLTestProbeSim.h"
#include "VLTestModalGuard.h"
#include "VLWarnSystimeDlg.h"
#include "VLWarnTOCBox.h"

using namespace VLSimProbe;
using namespace VLExecPBB;

namespace {

// The three ways a run can end. What No and Cancel do in detail differs from row to row: Escape or
// a cancel button in a dialog, or a scripted box answer.
enum TAnswer { aOK, aNo, aCancel };

// A queued job: code, start step, delay, first parameter.
struct TJob {
    // The defaults let a row write {DO_VALUE} for a job whose other three numbers are 0. They are
    // compared too, so an unexpected step, delay or parameter fails the row.
    int What, StartAt = 0, Delay = 0, Param1 = 0;
    bool operator==(const TJob&) const = default;
};

// Copies the waiting jobs in the order they will run, without taking them out. The queue is a
// ring: with OutPtr on the last slot, the first job is read there and the second from slot 0.
std::vector<TJob> queued(TMainForm& w)
{
    const TVLExecPBB& e = w.Core().Exec;
    std::vector<TJob> jobs;
    for (int i = 0; i < e.NumOfItem; ++i) {
        const TVLExecItem& it = e.Items[(e.OutPtr + i) % MAX_EXE_ITEM];
        jobs.push_back({it.What, it.StartAt, it.Delay, it.Param1});
    }
    return jobs;
}

// Makes a mismatch readable: a job with only its first parameter set to 3 appears as its code
// followed by "(0,0,3)".
std::string jobsText(const std::vector<TJob>& jobs)
{
    std::string s;
    for (const TJob& j : jobs)
        s += std::to_string(j.What) + "(" + std::to_string(j.StartAt) + "," + std::to_string(j.Delay) + "," +
             std::to_string(j.Param1) + ") ";
    return s;
}

// Typed as an operator types: into the focused field of the active dialog.
void typeInto(QLineEdit* edit, const QString& text)
{
    // The window is activated before the field gets the focus, and the old text is cleared so that
    // the typed text replaces it. Key clicks pass through the field's validator and input
    // handling, which setText would bypass.
    QApplication::setActiveWindow(edit->window());
    edit->setFocus();
    edit->selectAll();
    edit->clear();
    QTest::keyClicks(edit, text);
}

// The dialog of a row answered: OK as the row says, No with Escape, Cancel with its
// cancel button.
template <class T>
void answerDialog(TAnswer a, std::function<void(T&)> ok, std::function<void(T&)> cancel,
                  TVLTestModalEnd end = TVLTestModalEnd::MustClose)
{
    // This only registers the handler; the dialog appears later, inside trigger(), which blocks
    // until it closes. The functions are therefore captured by copy, as the parameters are gone by
    // the time the handler runs.
    VLTest_OnModal<T>(
        [a, ok, cancel](T& d) {
            // The picture is taken on OK alone, which gives one per dialog class and row instead
            // of one for each answer.
            if (a == aOK) {
                ProbeShot(d, QStringLiteral("action_%1").arg(QLatin1String(d.metaObject()->className())));
                ok(d);
            }
            else if (a == aNo)
                QTest::keyClick(&d, Qt::Key_Escape);
            else
                cancel(d);
        },
        end);
}

// The depth entry is two dialogs in a row, a warning and then the input box. No stops at the
// warning; Cancel accepts the warning and cancels the input box, so both exits are covered.
void depthDialogs(TAnswer a, const QString& metres)
{
    // No is turned into Cancel here, so the warning is left by its button and not by Escape.
    answerDialog<TVLWarnTOCBoxForm>(a == aNo ? aCancel : aOK, [](TVLWarnTOCBoxForm& d) { d.BtnOK->click(); },
                                    [](TVLWarnTOCBoxForm& d) { d.BtnCancel->click(); });
    if (a == aNo)
        return;
    answerDialog<TVLEditTOCBoxForm>(
        a, [metres](TVLEditTOCBoxForm& d) {
            typeInto(d.EditTOC, metres);
            d.btnOK->click();
        },
        [](TVLEditTOCBoxForm& d) { d.btnCancel->click(); });
}

// One device action with its script and its expected results. Rows are filled by position, so a
// row that sets a later field has to spell out the ones before it.
struct TRow {
    const char* Name;
    const char* Action;
    // Set in the simulated probe before the program connects, because the recording state decides
    // which actions are enabled.
    int RecStatus;  // the probe's recording: 5 running, 6 suspended
    // Registers the answers (dialogs, boxes) of one run.
    std::function<void(TProbeRig&, TAnswer)> Answer;
    // The complete queue right after the action, in order; one extra or missing job fails the row.
    std::vector<TJob> JobsOK;
    // Jobs after No and Cancel; none: the queue is left as it was.
    std::optional<std::vector<TJob>> JobsNo = std::vector<TJob>{{DO_VALUE}};
    // Command codes that have to reach the probe at least once after OK. Their order among each
    // other is not checked.
    std::vector<uint8_t> FramesOK;
    // An empty text means that the status line is not checked for this row.
    QString StatusOK;
    // What else OK leaves (model, frames).
    std::function<void(TProbeRig&, TMainForm&)> CheckOK;
};

// Names the usual outcome of No and Cancel, a queue holding nothing but the polling job, so that
// it stands out in the table from std::nullopt, which means unchanged.
std::optional<std::vector<TJob>> kPoll()
{
    return std::vector<TJob>{{DO_VALUE}};
}

// GoogleTest prints a parameter with this operator, so a failure shows the row's name instead of
// its raw bytes.
std::ostream& operator<<(std::ostream& o, const TRow& r)
{
    return o << r.Name;
}

// A probe with pressure, temperature, an analog input and a second temperature whose
// upper alarm is on, recording every minute.
TVLSimProbeState tableState()
{
    TVLSimProbeState s = ProbeTestState();
    s.SEN.clear();
    int i = 0;
    // The position in this list becomes the channel's index. The rows rely on it: SetModeREL2
    // works on "ai05" at index 2, and the actions ending in SN3 on the second "tmp" at index 3.
    for (const char* c : {"prs", "tmp", "ai05", "tmp"})
        s.SEN.push_back(*VLSimProbe_Channel(QLatin1String(c), i++));
    // The test asserts after connecting that these settings are read back as an enabled upper
    // alarm; ActivateAlarmSN3 needs that to offer switching it off.
    s.SEN[3].ALARM.iOptions = 0x02 | 0x08;
    s.SEN[3].ALARM.iHigh = 30000;
    return s;
}

const std::vector<TRow>& rows()
{
    // Built once on the first call and kept for the life of the program, so the returned reference
    // stays valid.
    static const std::vector<TRow> r = {
        {"RecErase", "RecErase", 6,
         [](TProbeRig& rig, TAnswer a) {
             // Erasing asks twice. OK needs two times Yes, No stops at the first question, and
             // Cancel says Yes first and backs out at the second.
             rig.Boxes.Answers = a == aOK ? QList<int>{mrYes, mrYes} : a == aNo ? QList<int>{mrNo} : QList<int>{mrYes, mrCancel};
         },
         {{DO_WAKEUP}, {DO_REC_ERASE}, {DO_WAKEUP}, {DO_WAKEUP}, {DO_QUERY}}, kPoll(), {106},
         QStringLiteral("Aufzeichnung und Daten werden gelöscht, bitte warten ..."), nullptr},
        {"RecStart", "RecStart", 6,
         [](TProbeRig&, TAnswer a) {
             answerDialog<TStartDlgForm>(a, [](TStartDlgForm& d) {
                 EXPECT_TRUE(d.RadioStartNow->isChecked());
                 d.BtnOK->click();
             }, [](TStartDlgForm& d) { d.BtnCancel->click(); });
         },
         {{DO_WAKEUP}, {DO_WAKEUP}, {DO_REC_START, 0}, {DO_VALUE}}, kPoll(), {104}, QString(), nullptr},
        {"RecPause", "RecPause", 5,
         [](TProbeRig& rig, TAnswer a) { rig.Boxes.Answers = {a == aOK ? mrYes : a == aNo ? mrNo : mrCancel}; },
         {{DO_WAKEUP}, {DO_WAKEUP}, {DO_REC_SUSPEND}}, kPoll(), {105}, QString(), nullptr},
        {"RecControlNew", "RecControlNew", 5,
         [](TProbeRig& rig, TAnswer a) {
             // The confirming box follows the dialog's OK, so an answer is scripted for that case
             // alone.
             if (a == aOK)
                 rig.Boxes.Answers = {mrYes};
             answerDialog<TControlDlgForm>(a, [](TControlDlgForm& d) {
                 d.BtnNext->click();
                 // The interval offered is 5 minutes; the probe has to end up with a DELTA of 5 *
                 // 60 = 300 seconds, which the row checks afterwards.
                 EXPECT_EQ(d.EditDelta->text(), QStringLiteral("5"));
                 d.BtnNext->click();
                 d.BtnNext->click();
                 d.BtnOK->click();
             }, [](TControlDlgForm& d) { d.BtnCancel->click(); });
         },
         {{DO_CONTROL}, {DO_QUERY}}, kPoll(), {99}, QString(),
         [](TProbeRig& rig, TMainForm&) { EXPECT_EQ(rig.Sim.State().CTRL.back().DELTA, 300u); }},
        {"RecControlErase", "RecControlErase", 5,
         [](TProbeRig& rig, TAnswer a) { rig.Boxes.Answers = {a == aOK ? mrYes : a == aNo ? mrNo : mrCancel}; },
         {{DO_WAKEUP}, {DO_CONTROL_CLEAR}}, kPoll(), {100}, QString(), nullptr},
        {"SetModeTOC", "SetModeTOC", 5, [](TProbeRig&, TAnswer a) { depthDialogs(a, QStringLiteral("1,234")); },
         {{DO_WAKEUP}, {DO_WAKEUP}, {DO_VALUE}, {DO_CALC_WRITE, 0, 1234}, {DO_CALC_READ, 0, 0}}, kPoll(),
         {58, 57}, QStringLiteral("Abstichwerte werden gespeichert .."), nullptr},
        {"SetLocation", "SetLocation", 5,
         [](TProbeRig&, TAnswer a) {
             // This dialog is opened by the BtnROKInput click inside the next handler. It has to
             // be registered before then, as that click blocks until the inner dialog is closed.
             if (a == aOK)
                 VLTest_OnModal<TEditROKDlgForm>([](TEditROKDlgForm& d) {
                     typeInto(d.Edit, QStringLiteral("100,5"));
                     ProbeShot(d, QStringLiteral("action_edit_rok"));
                     d.BtnOK->click();
                 });
             answerDialog<TEditMPDataDlgForm>(a, [](TEditMPDataDlgForm& d) {
                 d.Site->BtnROKInput->click();
                 d.BtnNext->click();
                 d.BtnNext->click();
                 d.BtnOK->click();
             }, [](TEditMPDataDlgForm& d) { d.BtnCancel->click(); });
         },
         {{DO_WAKEUP}, {DO_WAKEUP}, {DO_RECINFO_WRITE}, {DO_RECINFO_READ}}, kPoll(), {113, 112},
         QStringLiteral("Daten der Messstelle werden gespeichert .."),
         [](TProbeRig& rig, TMainForm&) {
             EXPECT_EQ(rig.Sim.State().INFO.iROKUnit, 32);
             // The typed 100,5 is stored in ten-thousandths: 100.5 * 10000 = 1005000.
             EXPECT_EQ(rig.Sim.State().INFO.iROK, 1005000);
         }},
        {"SetModeRELOfAnAnalogInput", "SetModeREL2", 5,
         [](TProbeRig&, TAnswer a) {
             answerDialog<TVLEditRELBoxForm>(a, [](TVLEditRELBoxForm& d) {
                 typeInto(d.EditREL, QStringLiteral("2,5"));
                 d.BtnOK->click();
             }, [](TVLEditRELBoxForm& d) { d.BtnCancel->click(); });
         },
         {{DO_WRITE_SENOPT}, {DO_READ_SENOPT}}, kPoll(), {58}, QStringLiteral("Einstellungen werden gespeichert .."),
         [](TProbeRig& rig, TMainForm& w) {
             const TSensorCalcSet& c = w.Core().QDL.SEN[2].WRITE.CALC;
             // The typed 2,5 is kept in thousandths, hence 2500. The second parameter and its unit
             // have to stay 0, so the entry must not spill into the neighbouring slot.
             EXPECT_EQ(c.iParam[0], 2500);
             EXPECT_EQ(c.iUnitID[0], 4);
             EXPECT_EQ(c.iParam[1], 0);
             EXPECT_EQ(c.iUnitID[1], 0);
             (void)rig;
         }},
        {"ModeSenGlobal", "ModeSenGlobal", 5,
         [](TProbeRig&, TAnswer a) {
             // BtnTOC opens the depth dialogs, and both the OK and the Cancel handler click it.
             // They are confirmed in both cases, since Cancel is meant for the outer dialog; No
             // leaves by Escape before they could appear.
             if (a != aNo)
                 depthDialogs(aOK, QStringLiteral("1,2345"));
             answerDialog<TModeSenSelectDlgForm>(a, [](TModeSenSelectDlgForm& d) {
                 EXPECT_TRUE(d.BtnTOC->isEnabled());
                 EXPECT_FALSE(d.BtnRel->isEnabled());
                 d.BtnTOC->click();
                 d.BtnOK->click();
             }, [](TModeSenSelectDlgForm& d) {
                 d.BtnTOC->click();
                 d.BtnCancel->click();
             });
         },
         {{DO_WAKEUP}, {DO_WAKEUP}, {DO_WRITE_SENOPT}, {DO_READ_SENOPT}}, kPoll(), {58},
         QStringLiteral("Einstellungen werden gespeichert .."),
         [](TProbeRig&, TMainForm& w) {
             const TSensorCalcSet& c = w.Core().QDL.SEN[0].WRITE.CALC;
             // 1,2345 was typed, and 1234 is expected: the fourth decimal is dropped, while
             // rounding 1234.5 up would give 1235.
             EXPECT_EQ(c.iParam[0], 1234);
             EXPECT_EQ(c.iUnitID[0], 33);
         }},
        {"WriteTxt", "WriteTxt", 5,
         [](TProbeRig&, TAnswer a) {
             answerDialog<TTxtInputDlgForm>(a, [](TTxtInputDlgForm& d) {
                 typeInto(d.EditTxt, QStringLiteral("Pumpe an"));
                 d.BtnOK->click();
             }, [](TTxtInputDlgForm& d) { d.BtnCancel->click(); });
         },
         {{DO_WAKEUP}, {DO_WAKEUP}, {DO_USERTEXT}, {DO_VALUE}}, kPoll(), {162}, QString(),
         [](TProbeRig& rig, TMainForm&) { EXPECT_TRUE(rig.LogHas(QStringLiteral("Text saved in probe [Pumpe an]"))); }},
        {"SetAlarmForSN0", "SetAlarmForSN0", 5,
         [](TProbeRig& rig, TAnswer a) {
             // Here the box belongs to leaving the dialog without programming, the reverse of
             // RecControlNew, so Yes is scripted for No and Cancel.
             if (a != aOK)
                 rig.Boxes.Answers = {mrYes};
             answerDialog<TSetSensorThrDlgForm>(a, [](TSetSensorThrDlgForm& d) {
                 d.BtnNext->click();
                 d.CheckBoxHigh->click();
                 // A threshold of 2 has to arrive in the probe as iHigh 20000, that is in
                 // ten-thousandths.
                 typeInto(d.EditHigh, QStringLiteral("2"));
                 d.BtnNext->click();
                 d.BtnNext->click();
                 d.BtnProgram->click();
             }, [](TSetSensorThrDlgForm& d) { d.BtnCancel->click(); });
         },
         {{DO_WAKEUP}, {DO_WAKEUP}, {DO_ALARM_WRITE}, {DO_ALARM_READ}, {DO_VALUE}}, kPoll(), {177},
         QStringLiteral(" Einstellungen der Alarmfunktion werden gespeichert .."),
         [](TProbeRig& rig, TMainForm&) { EXPECT_EQ(rig.Sim.State().SEN[0].ALARM.iHigh, 20000); }},
        {"ActivateAlarmSN3", "ActivateAlarmSN3", 5,
         [](TProbeRig& rig, TAnswer a) { rig.Boxes.Answers = {a == aOK ? mrYes : a == aNo ? mrNo : mrCancel}; },
         {{DO_WAKEUP}, {DO_WAKEUP}, {DO_ALARM_OFF, 0, 0, 3}, {DO_ALARM_READ}, {DO_VALUE}}, kPoll(), {180},
         QString(),
         [](TProbeRig& rig, TMainForm&) {
             // The action switches both ways. As the alarm of this channel is on, it has to ask
             // about deactivating and queue DO_ALARM_OFF.
             EXPECT_EQ(rig.Boxes.Shown.last().Text, QStringLiteral("Alarmfunktion für Pegelmessung deaktivieren ?"));
         }},
        {"EraseAlarmSN3", "EraseAlarmSN3", 5,
         [](TProbeRig& rig, TAnswer a) { rig.Boxes.Answers = {a == aOK ? mrYes : a == aNo ? mrNo : mrCancel}; },
         {{DO_WAKEUP}, {DO_WAKEUP}, {DO_ALARM_RESET, 0, 0, 3}, {DO_ALARM_READ}, {DO_VALUE}}, std::nullopt, {181},
         QString(),
         [](TProbeRig& rig, TMainForm&) {
             // The text counts sensors from 1 while the job's parameter counts from 0, so
             // parameter 3 appears as sensor 4. This row has no JobsNo: declining leaves the queue
             // exactly as it was.
             EXPECT_EQ(rig.Boxes.Shown.last().Text, QStringLiteral("Alarmfunktion von Sensor 4 löschen ?"));
         }},
        {"SetAlarmPortOptions", "SetAlarmPortOptions", 5,
         [](TProbeRig& rig, TAnswer a) {
             // The box comes after the dialog's OK, so the other two answers need no script.
             if (a == aOK)
                 rig.Boxes.Answers = {mrYes};
             answerDialog<TAlarmPortOptionsDlgForm>(a, [](TAlarmPortOptionsDlgForm& d) {
                 d.RadioBtnAlarmPulse->click();
                 typeInto(d.EditAlarmPulseLen, QStringLiteral("3000"));
                 d.BtnOK->click();
             }, [](TAlarmPortOptionsDlgForm& d) { d.BtnCancel->click(); });
         },
         {{DO_WAKEUP}, {DO_WAKEUP}, {DO_ALARM_PRESET}, {DO_ALARM_READ}, {DO_VALUE}}, kPoll(), {183}, QString(),
         [](TProbeRig& rig, TMainForm&) { EXPECT_EQ(rig.Sim.State().iPulseWidth, 3000u); }},
        {"RecRTC", "RecRTC", 5,
         [](TProbeRig&, TAnswer a) {
             answerDialog<TVLWarnSystimeDlgForm>(a, [](TVLWarnSystimeDlgForm& d) { d.BtnYes->click(); },
                                                 [](TVLWarnSystimeDlgForm& d) { d.BtnCancel->click(); });
             // The adjustment dialog follows only when the warning is answered with Yes; a handler
             // registered for the other answers would wait for a dialog that does not come.
             if (a == aOK)
                 VLTest_OnModal<TAdjustRtcDlgForm>(
                     [](TAdjustRtcDlgForm& d) {
                         // The button stays disabled while the adjustment runs, so the handler
                         // waits inside the open dialog. A failed ASSERT in here leaves the
                         // handler, not the test.
                         ASSERT_TRUE(ProbeWaitFor([&] { return d.BtnOK->isEnabled(); }, 60000));
                         d.BtnOK->click();
                     },
                     TVLTestModalEnd::MayStayOpen);
         },
         {{DO_RTC}, {DO_QUERY}}, kPoll(), {106, 97, 99, 104}, QString(), nullptr},
    };
    return r;
}

// Each row becomes a test of its own, with its own probe and window; the three answers of a row
// share them.
class ProbeActions : public ::testing::TestWithParam<TRow> {};

}  // namespace

TEST_P(ProbeActions, OkNoAndCancelQueueTheirJobsAndPollingGoesOn)
{
    const TRow& row = GetParam();
    TProbeRig rig(tableState());
    // Gives the probe 50 records 60 s apart before it is started.
    ASSERT_TRUE(rig.Sim.With([&](TVLSimProbeDevice& d) { return d.PreGenerate(50, 60); }));
    // Has to happen before the program connects, since it learns the recording state from its
    // first query.
    if (row.RecStatus == 6)
        rig.Sim.With([](TVLSimProbeDevice& d) { d.State().iRecStatus = VLSimProbe::PBDB_REC_SUSPENDED; });
    ASSERT_TRUE(rig.StartSim(0));
    ASSERT_TRUE(rig.OpenPolling());
    TMainForm& w = rig.Form();
    // The upper alarm of the fourth channel was read with the query.
    ASSERT_TRUE(w.Core().QDL.SEN[3].READ.ALARM.bIsHighEnabled);

    // OK comes last because it changes the probe, for example by erasing it or switching an alarm
    // off. Cancel and No leave it alone, so each answer still finds the action enabled.
    for (TAnswer a : {aCancel, aNo, aOK}) {
        SCOPED_TRACE(a == aOK ? "OK" : a == aNo ? "No" : "Cancel");
        // Starts each answer from rest, with nothing pending and the polling job queued. Jobs left
        // from the previous answer would otherwise show up in the comparison.
        ASSERT_TRUE(ProbeWaitFor([&] { return !w.Core().IsActionPending() && w.Core().QueueHolds(DO_VALUE); }, 30000));
        // Cleared after the wait, so that the frames counted below belong to this answer.
        rig.Sim.ClearRequests();
        // The answers have to be in place before trigger(), which runs the dialogs and boxes
        // before it returns.
        row.Answer(rig, a);
        QAction* action = w.Action(QLatin1String(row.Action));
        ASSERT_NE(action, nullptr);
        ASSERT_TRUE(action->isEnabled() && action->isVisible());
        // Kept for rows without JobsNo, where declining has to leave precisely this queue.
        const auto before = queued(w);
        action->trigger();
        // Read straight after trigger() returns, before the event loop gets another turn to work
        // off the new jobs.
        const auto jobs = queued(w);
        if (a == aOK) {
            EXPECT_EQ(jobs, row.JobsOK) << jobsText(jobs);
            if (!row.StatusOK.isEmpty()) {
                // Checked at once too, because the jobs that run later may put another text in its
                // place.
                EXPECT_EQ(w.StatusLabel(TProbeStatusLabel::Text)->text(), row.StatusOK);
            }
            for (uint8_t cmd : row.FramesOK)
                EXPECT_TRUE(ProbeWaitFor([&] { return VLTest_Requests(rig.Sim, cmd) > 0; }, 60000))
                    << "command " << int(cmd);
            // CheckOK looks at the probe's state and at values read back from it, so the queued
            // jobs have to be finished first.
            ASSERT_TRUE(ProbeWaitFor([&] { return !w.Core().IsActionPending() && w.Core().QueueHolds(DO_VALUE); },
                                     60000));
            if (row.CheckOK)
                row.CheckOK(rig, w);
        } else if (row.JobsNo) {
            EXPECT_EQ(jobs, *row.JobsNo) << jobsText(jobs);
        } else {
            EXPECT_EQ(jobs, before) << jobsText(jobs);
        }
        // Values come in again and the program stays connected.
        const int requests = rig.Sim.Counters().iRequests;
        // At least five further requests are needed, so that one last frame of the action itself
        // can't pass for resumed polling.
        ASSERT_TRUE(ProbeWaitFor([&] { return rig.Sim.Counters().iRequests > requests + 4; }, 30000));
        EXPECT_TRUE(w.Core().IsConnected);
    }
}

// The function uses the row's name as the test's name. GoogleTest needs these to be unique and
// made of letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(, ProbeActions, ::testing::ValuesIn(rows()),
                         [](const auto& info) { return std::string(info.param.Name); });

namespace {

// The main data files below a folder.
QStringList dataFiles(const QString& root)
{
    QStringList found;
    QDirIterator it(root, {QStringLiteral("*.QDL")}, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext())
        found << it.next();
    return found;
}

// The times of the records (not the event markers) of a data file of 8-byte records.
std::vector<quint32> recordTimes(const QByteArray& data)
{
    // Each record starts with a little-endian 32-bit time; entries with the top bit set are the
    // event markers and are skipped. An incomplete rest is ignored: 20 bytes give the records at 0
    // and 8, as 16 + 8 exceeds 20.
    std::vector<quint32> times;
    for (qsizetype at = 0; at + 8 <= data.size(); at += 8) {
        const quint32 t = qFromLittleEndian<quint32>(data.constData() + at);
        if (!(t & 0x80000000u)) {
            times.push_back(t);
        }
    }
    return times;
}

}  // namespace

TEST(ProbeClock, AProbeTwelveSecondsBehindIsReadErasedSetAndRecordsAgain)
{
    TVLSimProbeState s = ProbeTestState();
    // The lag of 12 s is set before the start, so the program sees it from the first connection
    // on.
    s.iClock = TIME_GetLimnTime(Now()) - 12;
    TProbeRig rig(s);
    ASSERT_TRUE(rig.Sim.With([&](TVLSimProbeDevice& d) { return d.PreGenerate(500, 60); }));
    ASSERT_TRUE(rig.StartSim(0));
    ASSERT_TRUE(rig.OpenPolling());
    TMainForm& w = rig.Form();
    // Taken before the action, because the adjustment erases the probe's memory.
    const QByteArray before = ProbeExpectedData(rig.Sim, 8);
    // 500 records take 4000 bytes; more than that shows that event markers are in the memory as
    // well, which recordTimes has to filter out.
    ASSERT_GT(before.size(), 500 * 8);

    VLTest_OnModal<TVLWarnSystimeDlgForm>([](TVLWarnSystimeDlgForm& d) { d.BtnYes->click(); });
    QString memo;
    VLTest_OnModal<TAdjustRtcDlgForm>(
        [&](TAdjustRtcDlgForm& d) {
            EXPECT_EQ(d.windowTitle(), QStringLiteral("RTC Anpassung"));
            // The dialog can't be confirmed before the adjustment has ended, so the enabled button
            // serves as the signal to go on.
            EXPECT_FALSE(d.BtnOK->isEnabled());
            ASSERT_TRUE(ProbeWaitFor([&] { return d.BtnOK->isEnabled(); }, 60000));
            memo = d.MemoLog->toPlainText();
            ProbeShot(d, QStringLiteral("clock_dialog"));
            d.BtnOK->click();
        },
        TVLTestModalEnd::MayStayOpen);
    QAction* rtc = w.Action(QStringLiteral("RecRTC"));
    ASSERT_TRUE(rtc->isEnabled());
    rtc->trigger();
    ASSERT_TRUE(ProbeWaitFor([&] { return !w.Core().IsActionPending() && w.Core().QueueHolds(DO_VALUE); }, 60000));

    // The action's texts and a dot per block of data read.
    EXPECT_FALSE(memo.isEmpty());
    // Three dots mean at least three blocks, so the data was read in several steps before the
    // erase.
    EXPECT_GE(memo.count(u'.'), 3) << qPrintable(memo);
    EXPECT_TRUE(rig.Messages().contains(QStringLiteral("Die RTC Anpassung wurde erfolgreich beendet.\r\n"
                                                       "Bitte kontrollieren Sie nun Abstich und stellen diesen\r\n"
                                                       "bei Bedarf neu ein.")))
        << qPrintable(rig.Messages().join(u'|'));
    EXPECT_GE(VLTest_Requests(rig.Sim, 106), 1);
    // The probe keeps the computer's time and records again.
    const TVLSimProbeState after = rig.Sim.State();
    EXPECT_EQ(after.iRecStatus, VLSimProbe::PBDB_REC_RUNNING);
    // Two seconds allow for the running time of the test and are far below the lag of 12 s, so an
    // uncorrected clock still fails.
    EXPECT_LE(qAbs(qint64(after.iClock) - qint64(TIME_GetLimnTime(Now()))), 2);
    EXPECT_EQ(w.Core().QDL.STATUS.iRecStatus, 5);

    // Every record the probe held before the erase is in the recording once.
    const QStringList files = dataFiles(rig.Home.Documents());
    // The read-out has to end up in one file; a second one would mean that the recording was split
    // or written twice.
    ASSERT_EQ(files.size(), 1) << qPrintable(files.join(u'|'));
    const std::vector<quint32> had = recordTimes(before), kept = recordTimes(TVLTestHome::ReadFile(files[0]));
    EXPECT_EQ(had.size(), 500u);
    // Comparing whole lists finds lost, repeated and reordered records alike.
    EXPECT_EQ(kept, had);
    // The probe records on from its new time.
    rig.Sim.AdvanceClock(600);
    // The 600 s the clock was moved on hold ten intervals of 60 s. Nine records are enough below,
    // as the first interval may not start on the new time exactly.
    const std::vector<quint32> fresh = recordTimes(ProbeExpectedData(rig.Sim, 8));
    ASSERT_GE(fresh.size(), 9u);
    // The first new record has to lie behind the last old one, so the adjustment must not make
    // times overlap.
    EXPECT_GT(fresh.front(), had.back());
}

TEST(ProbeAutoConvert, TheExportsRunInTheirOrderAndTheTransferFormatNeedsADepthReference)
{
    TOptionsEnv o;
    o.bAutoConvert = true;
    o.bCnvTxt = o.bCnvLmx = o.bCnvUsr = o.bCnvHpc = true;
    using K = TProbeConvertKind;
    // The result's order is part of the check. Without a depth reference, the second argument, Lmx
    // alone drops out and the others keep their places.
    EXPECT_EQ(ProbeAutoConversions(o, true), (std::vector<K>{K::Txt, K::Lmx, K::Usr, K::Hpc}));
    EXPECT_EQ(ProbeAutoConversions(o, false), (std::vector<K>{K::Txt, K::Usr, K::Hpc}));
    o.bAutoConvert = false;
    // bAutoConvert overrules the single switches, which are still on here.
    EXPECT_TRUE(ProbeAutoConversions(o, true).empty());
}

TEST(ProbeAutoConvert, AReadOutLeavesTheTextExportWithoutAQuestion)
{
    TProbeRig rig;
    ASSERT_TRUE(rig.Sim.With([&](TVLSimProbeDevice& d) { return d.PreGenerate(200, 60); }));
    ASSERT_TRUE(rig.StartSim(0));
    ASSERT_TRUE(rig.OpenPolling());
    TMainForm& w = rig.Form();
    const QString exportDir = rig.Home.Documents() + QStringLiteral("/Ausgabe/");
    ASSERT_TRUE(QDir().mkpath(exportDir));
    TVLOptCnvTxtQDL txt;
    SetDefaults(txt);
    txt.Path = exportDir;
    // The export's options go to the registry before the read-out starts, so the conversion finds
    // its target folder without asking for it.
    SaveToRegistry(ProbeConvertKey(TProbeConvertKind::Txt), txt);
    w.Core().OptEnv.bAutoConvert = true;
    w.Core().OptEnv.bCnvTxt = true;
    w.Core().OptEnv.bCnvLmx = false;
    // States the precondition: this probe has no depth reference, and the text export has to run
    // all the same.
    ASSERT_FALSE(w.Core().QDL.IsTOCDefined());

    VLTest_OnModal<TReadOptionsDlgForm>([](TReadOptionsDlgForm& d) {
        d.RAllData->setChecked(true);
        d.OKButton->click();
    });
    // The export runs in its progress dialog, which closes by itself.
    QString shownDst;
    // The handler keeps waiting until the dialog hides itself and then takes the path, so the
    // comparison below uses the finished export.
    VLTest_OnModal<TVLCnvProgressDlg>([&](TVLCnvProgressDlg& d) {
        ProbeWaitFor([&] { return !d.isVisible(); }, 30000);
        shownDst = d.GetActiveDstPath();
    }, TVLTestModalEnd::MayStayOpen);
    w.Action(QStringLiteral("RecRead"))->trigger();
    // Waits for the read-out's log entry first and then for the queue to come to rest, so the
    // folder is not listed too early.
    ASSERT_TRUE(ProbeWaitFor([&] { return rig.LogHas(QStringLiteral("Read data")); }, 60000));
    ASSERT_TRUE(ProbeWaitFor([&] { return !w.Core().IsActionPending() && w.Core().QueueHolds(DO_VALUE); }, 60000));

    QStringList exports;
    for (const QString& f : QDir(exportDir).entryList(QDir::Files))
        exports << exportDir + f;
    ASSERT_EQ(exports.size(), 1) << qPrintable(exports.join(u'|'));
    EXPECT_EQ(QFileInfo(exports[0]).absoluteFilePath(), QFileInfo(shownDst).absoluteFilePath());
    // More than 200 line ends for 200 records: one line per record and at least one besides.
    EXPECT_GT(TVLTestHome::ReadFile(exports[0]).count('\n'), 200);
    // The read-out's own report is the only box.
    EXPECT_EQ(rig.Messages().size(), 1) << qPrintable(rig.Messages().join(u'|'));
}

TEST(ProbeClock, TheCloseBoxOnceTheProbeIsErasedWaitsUntilItRecordsAgain)
{
    TVLSimProbeState s = ProbeTestState();
    s.iClock = TIME_GetLimnTime(Now()) - 12;
    TProbeRig rig(s);
    ASSERT_TRUE(rig.Sim.With([&](TVLSimProbeDevice& d) { return d.PreGenerate(100, 60); }));
    ASSERT_TRUE(rig.StartSim(0));
    ASSERT_TRUE(rig.OpenPolling());
    TMainForm& w = rig.Form();

    VLTest_OnModal<TVLWarnSystimeDlgForm>([](TVLWarnSystimeDlgForm& d) { d.BtnYes->click(); });
    bool stayed = false;
    VLTest_OnModal<TAdjustRtcDlgForm>(
        [&](TAdjustRtcDlgForm& d) {
            // Erased and being programmed again: closing now would leave it idle.
            ASSERT_TRUE(ProbeWaitFor([&] { return VLTest_Requests(rig.Sim, 97) > 0; }, 60000));
            // close() returns at once when the dialog refuses, so its visibility right afterwards
            // tells whether it stayed. The flag is checked after the action has ended.
            d.close();
            stayed = d.isVisible();
        },
        TVLTestModalEnd::MayStayOpen);
    w.Action(QStringLiteral("RecRTC"))->trigger();
    ASSERT_TRUE(ProbeWaitFor([&] { return !w.Core().IsActionPending() && w.Core().QueueHolds(DO_VALUE); }, 60000));
    EXPECT_TRUE(stayed);
    // The start command has to be sent in spite of the attempt to close, otherwise the probe would
    // stay erased and idle.
    EXPECT_GE(VLTest_Requests(rig.Sim, 104), 1);
    EXPECT_EQ(rig.Sim.State().iRecStatus, VLSimProbe::PBDB_REC_RUNNING);
    EXPECT_EQ(w.Core().QDL.STATUS.iRecStatus, 5);
}

TEST(ProbeClock, APulledProbeLeavesWhatWasReadInTheRecording)
{
    TVLSimProbeState s = ProbeTestState();
    s.iClock = TIME_GetLimnTime(Now()) - 12;
    TVLSimProbeConfig config = ProbeTestConfig();
    // Small replies stretch the read-out: 2000 records at 8 per reply need at least 250 replies,
    // which leaves time to pull the probe in the middle.
    config.iMaxRecordsPerReply = 8;
    TProbeRig rig(s, config);
    ASSERT_TRUE(rig.Sim.With([&](TVLSimProbeDevice& d) { return d.PreGenerate(2000, 60); }));
    ASSERT_TRUE(rig.StartSim(0));
    ASSERT_TRUE(rig.OpenPolling());
    TMainForm& w = rig.Form();
    QByteArray memory;
    VLTest_OnModal<TVLWarnSystimeDlgForm>([](TVLWarnSystimeDlgForm& d) { d.BtnYes->click(); });
    VLTest_OnModal<TAdjustRtcDlgForm>(
        [&](TAdjustRtcDlgForm& d) {
            // With a dot per block and up to 8 records in each, 60 dots stand for about 480
            // entries, event markers included. That is why more than 400 records are expected in
            // the file.
            ASSERT_TRUE(ProbeWaitFor([&] { return d.MemoLog->toPlainText().count(u'.') >= 60; }, 60000));
            // Copied before the stop, as the reference for what the probe held.
            memory = ProbeExpectedData(rig.Sim, 8);
            rig.Sim.Stop();
        },
        TVLTestModalEnd::MayStayOpen);
    w.Action(QStringLiteral("RecRTC"))->trigger();
    // Unlike the other tests, this one does not wait for the polling job, since there is no probe
    // left to poll.
    ASSERT_TRUE(ProbeWaitFor([&] { return rig.LogHas(QStringLiteral("Read data")) && !w.Core().IsActionPending(); },
                             90000))
        << qPrintable(rig.LogText());
    // Nothing was erased; what came before the pull is in the recording.
    EXPECT_EQ(VLTest_Requests(rig.Sim, 106), 0);
    const QStringList files = dataFiles(rig.Home.Documents());
    ASSERT_EQ(files.size(), 1);
    const std::vector<quint32> part = recordTimes(TVLTestHome::ReadFile(files[0]));
    const std::vector<quint32> held = recordTimes(memory);
    ASSERT_GT(part.size(), 400u);
    // The comparison below walks the probe's list by the length of the file's list, so this one
    // must not be longer. It checks for an unbroken beginning, without gaps or repeats.
    ASSERT_LE(part.size(), held.size());
    EXPECT_TRUE(std::equal(part.begin(), part.end(), held.begin()));
}

// A clock correction that may not erase (a NAK in the middle of the memory ended the
// read-out early) says why and that the clock stays as it was, and logs it: the closed
// dialog is no corrected clock.
TEST(ProbeClock, ARefusedCorrectionSaysWhyAndLeavesTheProbeAsItWas)
{
    TVLSimProbeState s = ProbeTestState();
    s.iClock = TIME_GetLimnTime(Now()) - 12;
    TProbeRig rig(s);
    ASSERT_TRUE(rig.Sim.With([&](TVLSimProbeDevice& d) { return d.PreGenerate(500, 60); }));
    ASSERT_TRUE(rig.StartSim(0));
    ASSERT_TRUE(rig.OpenPolling());
    TMainForm& w = rig.Form();
    // The count before the action; the same number at the end shows that nothing was erased.
    const int records = rig.Sim.With([](TVLSimProbeDevice& d) { return d.Memory().NumRecords(); });

    TVLSimFault nak = TVLSimFault::Make(EFault::Nak, 132, 1);  // a data request
    // Three data requests pass and the fourth is refused, so the read-out has already stored
    // something when it breaks off.
    nak.iSkip = 3;  // behind the log entries of the start and the first packet of records
    rig.Sim.AddFault(nak);
    VLTest_OnModal<TVLWarnSystimeDlgForm>([](TVLWarnSystimeDlgForm& d) { d.BtnYes->click(); });
    QString memo;
    VLTest_OnModal<TAdjustRtcDlgForm>(
        [&](TAdjustRtcDlgForm& d) {
            // The dialog closes by itself after a refusal, so the handler waits for that instead
            // of for the OK button.
            ProbeWaitFor([&] { return !d.isVisible(); }, 60000);
            memo = d.MemoLog->toPlainText();
        },
        TVLTestModalEnd::MayStayOpen);
    w.Action(QStringLiteral("RecRTC"))->trigger();
    ASSERT_TRUE(ProbeWaitFor([&] { return !w.Core().IsActionPending() && w.Core().QueueHolds(DO_VALUE); }, 60000));

    const QString box = QString::fromUtf8(
        "Die Daten wurden nicht vollständig ausgelesen, die Sonde wird nicht gelöscht.\r\n\r\n"
        "Die RTC Anpassung wurde nicht durchgeführt, die Uhr der Sonde wurde nicht verändert.");
    EXPECT_TRUE(rig.Messages().contains(box)) << qPrintable(rig.Messages().join(u'|'));
    // The refusal must not be followed by the success text as well.
    for (const QString& m : rig.Messages())
        EXPECT_FALSE(m.startsWith(QStringLiteral("Die RTC Anpassung wurde erfolgreich beendet."))) << qPrintable(m);
    EXPECT_TRUE(rig.LogHas(QStringLiteral("RTC adjustment refused: probe not erased, its clock not changed")))
        << qPrintable(rig.LogText());
    EXPECT_EQ(VLTest_Requests(rig.Sim, 106), 0);
    EXPECT_EQ(rig.Sim.With([](TVLSimProbeDevice& d) { return d.Memory().NumRecords(); }), records);
    // The probe's clock kept running with its lag: its time plus the 12 s has to match the
    // computer's within 2 s. A corrected clock would be 12 s off here.
    EXPECT_LE(qAbs(qint64(rig.Sim.State().iClock) + 12 - qint64(TIME_GetLimnTime(Now()))), 2);
}
