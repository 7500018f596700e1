// The two-channel probe's program without a window: its enabling table by recording
// status, battery, alarm option, flags and admin mode; actions kept off from a device
// action to its result; the interval form's and the alarm actions' jobs on the
// channels detected for each quantity; closing refused while the probe is programmed.
#include <gtest/gtest.h>

#include "KestroAddOn.h"
#include "KestroEnabling.h"
#include "KestroTestSupport.h"
#include "KestroVariant.h"
#include "ProbeActionTable.h"
#include "ProbeMain.h"
#include "ProbeResults.h"
#include "ProbeGraphRules.h"
#include "VLExecPBB.h"
#include "VLSettings.h"
#include "VLString.h"
#include "VLTestHome.h"
#include "VLMessageBox.h"
#include "VLMessageService.h"

using namespace VLExecPBB;

namespace {

// One row of the enabling table: the inputs first, then three lists that differ in strength. On
// and Shown each demand one exact state, while Off accepts an action that is hidden as well as one
// that is shown but disabled. An action named in no list is not checked for that row.
struct TEnableCase {
    int Status;
    int Battery;
    bool Alarm;
    int Flags;
    bool Admin;
    // Actions visible and enabled, visible but disabled, and hidden or disabled.
    std::vector<const char*> On, Shown, Off;
};

class KestroEnablingTable : public ::testing::TestWithParam<TEnableCase> {};

TEST_P(KestroEnablingTable, FollowsStatusBatteryAlarmFlagsAndAdmin)
{
    // The rules are run without a program around them: a fresh action table is filled by the
    // variant and handed to the rules, and one EnableConnected call on hand-made inputs decides
    // the states that the loops below read back.
    const TEnableCase& c = GetParam();
    const TKestroVariant v;
    TProbeActionTable table(v.FamilySize);
    v.AddActions(table);
    TKestroEnabling rules(table);
    TProbeEnableInputs in;
    in.RecStatus = c.Status;
    in.Battery = c.Battery;
    in.AlarmOption = c.Alarm;
    in.Flags = c.Flags;
    in.IsAdmin = c.Admin;
    // The same channels serve all rows: two sensors, the level on channel 0, and a calculation
    // defined for channel 0 alone. The status 4 row relies on this when it expects ChangeMode0 on
    // and ChangeMode1 off.
    in.NumOfSen = 2;
    in.PrsExist = true;
    in.PrsSensor = 0;
    in.CalcDefined = [](int i) { return i == 0; };
    rules.EnableConnected(in);
    for (const char* a : c.On)
        EXPECT_TRUE(table.Visible(QLatin1String(a)) && table.Enabled(QLatin1String(a))) << a;
    for (const char* a : c.Shown)
        EXPECT_TRUE(table.Visible(QLatin1String(a)) && !table.Enabled(QLatin1String(a))) << a;
    for (const char* a : c.Off)
        EXPECT_FALSE(table.Visible(QLatin1String(a)) && table.Enabled(QLatin1String(a))) << a;
}

INSTANTIATE_TEST_SUITE_P(
    Rows, KestroEnablingTable,
    ::testing::Values(
        // Running on an empty battery: pause and interval, never erase.
        TEnableCase{5, 0, false, 0, false, {"RecPause", "RecControl", "Refresh", "SetLocation", "OptionsSen1"}, {},
                    {"RecErase", "RecWrite", "RecStart", "RecRead", "RecRTC"}},
        // ... except in admin mode.
        TEnableCase{5, 0, false, 0, true, {"RecErase", "RecPause"}, {}, {}},
        // Programmed with the alarm option: the alarm actions shown but off.
        TEnableCase{2, 50, true, 0, false, {"RecWrite", "RecErase"},
                    {"SetAlarmForPrs", "ActivateAlarmTmp", "EraseAlarmPrs", "SetAlarmPortOptions"},
                    {"RecControl", "SetLocation", "SetModeTOC"}},
        TEnableCase{3, 50, false, 0, false, {"RecWrite"}, {}, {"SetAlarmForPrs", "EraseAlarmTmp"}},
        TEnableCase{2, 0, false, 0, false, {"RecErase"}, {}, {"RecWrite"}},
        // Waiting with flag bit 0: read-out and clock; the level channel 0 has no zero.
        TEnableCase{4, 50, true, 1, false,
                    {"RecRead", "RecRTC", "RecControl", "SetModeTOC", "SetModeREL1", "ChangeMode0", "SetAlarmForTmp"},
                    {}, {"SetModeREL0", "ChangeMode1", "RecPause", "RecStart"}},
        TEnableCase{6, 0, false, 0, false, {"RecErase"}, {}, {"RecStart", "RecControl"}},
        TEnableCase{6, 50, false, 0, false, {"RecStart", "RecControl", "RecErase"}, {}, {"RecPause"}},
        TEnableCase{7, 50, true, 1, false, {"RecControl", "RecRTC"}, {"ActivateAlarmPrs"}, {"RecWrite"}},
        TEnableCase{9, 50, true, 0, false, {"RecErase", "RecWrite"}, {}, {"SetAlarmForPrs", "RecControl"}}),
    [](const ::testing::TestParamInfo<TEnableCase>& i) {
        // gtest needs a unique name of letters, digits and underscores for each row. The row {4,
        // 50, true, 1, false} becomes "Status4Battery50AlarmFlag". Flags contribute just "Flag"
        // when they are not zero, so two rows that differ merely in which flag bits are set would
        // clash.
        return "Status" + std::to_string(i.param.Status) + "Battery" + std::to_string(i.param.Battery) +
               (i.param.Alarm ? "Alarm" : "") + (i.param.Flags ? "Flag" : "") + (i.param.Admin ? "Admin" : "");
    });

// Dialogs that answer OK and remember the channel of the alarm wizard.
struct TOkDialogs : TProbeNullDialogs {
    // Both dialogs return Answer without showing anything. With 1 the action goes on to queue its
    // jobs; with 2, as the interval test sets it, the form counts as declined.
    int RecordControl(TVLTarget&, const TProbeDialogPlace&) override { return Answer; }
    int AlarmThresholds(TVLTarget&, int sensor, int comma, const QString&, bool&) override
    {
        Sensor = sensor;
        Comma = comma;
        return Answer;
    }
    int Answer = 1;
    // -1 is no channel, so a wizard that was never opened cannot be mistaken for one opened on
    // channel 0.
    int Sensor = -1;
    int Comma = -1;
};

// A running probe main with a connected device but no window and no communication: actions fill
// the job queue, nothing works it off, and the tests call the result handlers themselves.
struct TConnected {
    explicit TConnected(bool temperatureFirst = false)
        : M(TVLCommandLine(QStringList{}), std::make_shared<const TKestroVariant>())
    {
        KestroModel(M.QDL, 4100, false);
        // Swapping the two sensors puts the temperature on channel 0 and the level on channel 1.
        // It has to happen before the pressure channel is looked up below, or PrsSensor would
        // still name the old place.
        if (temperatureFirst)
            std::swap(M.QDL.SEN[0], M.QDL.SEN[1]);
        M.QDL.MAIN.iHW_OPT_1 |= 0x20;
        // Status 5 on a charged battery is the running state in which pause, interval and alarm
        // actions are available to the tests.
        M.QDL.STATUS.iRecStatus = 5;
        M.QDL.STATUS.iBattery = 90;
        M.PrsExist = M.QDL.ExistPrsSensor();
        M.PrsSensor = M.QDL.GetPrsSensor();
        M.IsConnected = true;
        M.SetDialogs(&Dialogs);
        // These calls come last because they work on the status, battery and channels set above; a
        // test that changes the model afterwards does not get the actions enabled anew by itself.
        AddOn().Connected();
        M.EnableConnected();
    }
    ~TConnected() { M.SetDialogs(nullptr); }
    // The cast holds because M is built with a TKestroVariant; with another variant its result
    // could not be used.
    TKestroAddOn& AddOn() { return static_cast<TKestroAddOn&>(M.AddOn()); }
    // The waiting jobs in the order they would run, without taking them out. The queue is a ring,
    // so reading starts at OutPtr and wraps: with OutPtr at MAX_EXE_ITEM - 1 and two jobs, the
    // slots read are the last one and then 0.
    std::vector<int> Queued() const
    {
        std::vector<int> jobs;
        for (int i = 0; i < M.Exec.NumOfItem; ++i)
            jobs.push_back(M.Exec.Items[(M.Exec.OutPtr + i) % MAX_EXE_ITEM].What);
        return jobs;
    }

    // Declared before M so that it is built first and destroyed last, since M is given its
    // address.
    TOkDialogs Dialogs;
    TProbeMain M;
};

}  // namespace

TEST(KestroRules, AValueStatusBeforeTheAlarmWriteEndsEnablesNothing)
{
    TConnected c;
    // Checked first, because finding the action disabled later proves something only if it was
    // enabled before.
    ASSERT_TRUE(c.M.Actions.Enabled(QStringLiteral("RecPause")));
    ASSERT_TRUE(c.M.Execute(QStringLiteral("SetAlarmForPrs")));
    EXPECT_EQ(c.Queued(), (std::vector<int>{DO_WAKEUP, DO_WAKEUP, DO_ALARM_WRITE, DO_ALARM_READ, DO_VALUE}));
    EXPECT_TRUE(c.M.KeepDisabled);
    // A value status arrives while the alarm jobs are still under way. It would normally enable
    // the actions for the new status, but KeepDisabled holds them off.
    c.M.Results().ValuePBStatus();
    for (const char* a : {"RecPause", "RecControl", "Refresh", "EndProgram", "SetAlarmForPrs"})
        EXPECT_FALSE(c.M.Actions.Enabled(QLatin1String(a))) << a;
    // The alarm read's result ends it; the next status enables again.
    c.M.Results().ReadAlarmPBActionOK();
    c.M.Results().ValuePBStatus();
    EXPECT_TRUE(c.M.Actions.Enabled(QStringLiteral("RecPause")));
}

TEST(KestroRules, TheIntervalFormQueuesTheControlJobAndTheControlDataWithTheNextValues)
{
    TConnected c;
    c.Dialogs.Answer = 2;
    ASSERT_TRUE(c.M.Execute(QStringLiteral("RecControl")));
    // A declined form must leave nothing behind: no job, no lock on the queue and no pending
    // control update.
    EXPECT_TRUE(c.Queued().empty());
    EXPECT_FALSE(c.M.Exec.IsLocked);
    EXPECT_FALSE(c.M.ValuePB.DoCtrlUpdate);

    c.Dialogs.Answer = 1;
    ASSERT_TRUE(c.M.Execute(QStringLiteral("RecControl")));
    EXPECT_EQ(c.Queued(), (std::vector<int>{DO_WAKEUP, DO_WAKEUP, DO_CONTROL, DO_VALUE}));
    // DoCtrlUpdate makes the following value read fetch the control data too, so no separate job
    // for it appears in the queue.
    EXPECT_TRUE(c.M.ValuePB.DoCtrlUpdate);
    EXPECT_FALSE(c.M.Actions.Enabled(QStringLiteral("RecControl")));
}

TEST(KestroRules, AlarmActionsUseTheDetectedChannelOfEachQuantity)
{
    for (bool temperatureFirst : {false, true}) {
        TConnected c(temperatureFirst);
        // The two quantities share channels 0 and 1, so the temperature is always on 1 - level:
        // channel 1 in the first pass, channel 0 in the second.
        const int level = temperatureFirst ? 1 : 0;
        EXPECT_TRUE(c.AddOn().TmpExist);
        EXPECT_EQ(c.AddOn().TmpSensor, 1 - level);
        ASSERT_TRUE(c.M.Execute(QStringLiteral("SetAlarmForPrs")));
        EXPECT_EQ(c.Dialogs.Sensor, level);
        EXPECT_EQ(c.Dialogs.Comma, c.M.ValueOptions.CommaPrs);
        // Nothing executes the queued jobs here, so the queue is emptied and unlocked by hand
        // before the next action is started.
        c.M.Exec.Clear();
        c.M.Exec.UnLock();
        ASSERT_TRUE(c.M.Execute(QStringLiteral("SetAlarmForTmp")));
        EXPECT_EQ(c.Dialogs.Sensor, 1 - level);
        c.M.Exec.Clear();
        c.M.Exec.UnLock();
        TVLScriptedMessages boxes;
        boxes.Answers = {mrYes};
        TVLMessageServiceScope scope(&boxes);
        ASSERT_TRUE(c.M.Execute(QStringLiteral("EraseAlarmPrs")));
        ASSERT_EQ(c.M.Exec.NumOfItem, 5);
        // The five jobs begin with two wake-ups, which puts the reset at offset 2 from OutPtr. Its
        // first parameter is the channel to erase, and it has to follow the swap.
        const TVLExecItem& reset = c.M.Exec.Items[(c.M.Exec.OutPtr + 2) % MAX_EXE_ITEM];
        EXPECT_EQ(reset.What, DO_ALARM_RESET);
        EXPECT_EQ(reset.Param1, level);
        // A fatal check, because first() must not be called on an empty list.
        ASSERT_EQ(boxes.ShownTexts().size(), 1);
        EXPECT_EQ(boxes.ShownTexts().first(), QString::fromUtf8("Alarmfunktion für Pegelmessung löschen ?"));
    }
}

TEST(KestroRules, ClosingIsRefusedWhileTheProbeIsProgrammed)
{
    TConnected c;
    EXPECT_TRUE(c.M.FormCloseQuery());
    c.M.fActionPending = true;
    EXPECT_FALSE(c.M.FormCloseQuery());
    c.M.fActionPending = false;
    // A waiting job refuses closing by itself, even with no action pending.
    c.M.Exec.Insert(DO_RECORD);
    EXPECT_FALSE(c.M.FormCloseQuery());
}

TEST(KestroRules, WithoutAPressureChannelTheTableModesDoNothing)
{
    TConnected c;
    c.M.PrsExist = false;
    for (const char* a : {"TableSelectPuS", "TableSelectROK", "TableSelectGOK", "TableSelectNN"})
        EXPECT_TRUE(c.M.Execute(QLatin1String(a)));
    // Execute still returns true for these modes, so the action counts as handled although no job
    // results from it.
    EXPECT_TRUE(c.Queued().empty());
}

TEST(KestroRules, GraphCandidatesOfRecordedChannelsAndTheirTexts)
{
    const TKestroVariant v;
    const IProbeGraphRules& rules = v.GraphRules();
    TVLTarget t;
    KestroModel(t, 4100, false);
    t.SEN[0].bIsRec = true;
    t.SEN[1].bIsRec = true;
    // While both channels are recorded, each gets the single candidate 0. Channel 1 loses it once
    // its recording flag is cleared, and channel 2 lies beyond the two channels and has none.
    EXPECT_EQ(rules.Candidates(t, 0), (QList<quint8>{0}));
    EXPECT_EQ(rules.Candidates(t, 1), (QList<quint8>{0}));
    t.SEN[1].bIsRec = false;
    EXPECT_TRUE(rules.Candidates(t, 1).isEmpty());
    EXPECT_TRUE(rules.Candidates(t, 2).isEmpty());
    EXPECT_FALSE(rules.SkipOnInit(t, 0, 2));
    EXPECT_EQ(rules.GetGraphicAxisStr(1, &t.SEN[1], 51, 0),
              STR_Sensor(48) + QStringLiteral(" / ") + STR_ModeLongSen(0, 48) + QStringLiteral(" [") + STR_Unit(51) + u']');
    // Index 3 is no channel of this probe and comes with a null sensor, so the text has to be
    // chosen without looking into the sensor.
    EXPECT_EQ(rules.GetGraphicListStr(3, 0, nullptr), QStringLiteral("unbekannter Sensor"));
    EXPECT_EQ(rules.GetGraphicAxisStr(3, nullptr, 51, 0), QStringLiteral("unbekannter Sensor"));
}

TEST(KestroRules, OptionsKeepNoReadIntervalAndTheValueOptionsDefaultToMetresAndDegrees)
{
    TVLTestHome home;
    TVLSettings(kKestroKey).WriteInteger(QStringLiteral("ReadInterval"), 5);
    TProbeMain m(TVLCommandLine(QStringList{}), std::make_shared<const TKestroVariant>());
    m.OptEnv.LoadFromRegistry(kKestroKey, QStringLiteral("SOFTWARE\\VELMORA\\LIMNEX_VK\\SETUP"));
    EXPECT_NE(m.OptEnv.iReadInterval, 5);
    m.ValueOptions.LoadFromRegistry(kKestroKey);
    // No value options were stored under the private key, so what is loaded here are the defaults.
    EXPECT_EQ(m.ValueOptions.UnitPrs, 36);
    EXPECT_EQ(m.ValueOptions.CommaPrs, 2);
    EXPECT_EQ(m.ValueOptions.UnitTmp, 51);
    EXPECT_EQ(m.ValueOptions.CommaTmp, 2);
    // Saving leaves the stray value as it was, and nothing goes under the probe program's key.
    ASSERT_TRUE(m.OptEnv.SaveToRegistry(kKestroKey, QStringLiteral("SOFTWARE\\VELMORA\\LIMNEX_VK\\SETUP")));
    // The fallback 0 differs from 5, so reading 5 shows that the entry is still there and
    // unchanged.
    EXPECT_EQ(TVLSettings(kKestroKey).ReadInteger(QStringLiteral("ReadInterval"), 0), 5);
    EXPECT_FALSE(TKestroRig::KeyHasValues(kProbeKey));
}
