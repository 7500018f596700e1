// The two-channel probe's alarm threshold wizard, handed a quantity and a channel: the
// temperature starts on the thresholds and takes negative ones, the level refuses them,
// waiting times, rounding into the base unit, the unit taken from the display, the
// reference quantities a depth reference opens, and the settings under the program's
// key.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

#include "KestroSetSensorThrDlg.h"
#include "KestroTestSupport.h"
#include "VLDecl.h"
#include "VLEditComp.h"
#include "VLSettings.h"
#include "VLString.h"
#include "VLTestModalGuard.h"

namespace {

// The base is built before Form, so Owner exists when it becomes the form's parent, and Form is
// destroyed before Owner and is not deleted a second time.
struct TThrRig : TKestroRig {
    TThrRig() : Form(&Owner) { KestroModel(Target, 4100, false); }
    // Runs the wizard modally with two decimals. senID 48 is the temperature and 32 the level,
    // while senIndex is the channel it sits on. The result is 1 after programming and 2 after
    // cancelling.
    int Run(int senID, int senIndex) { return Form.Execute(Target, senID, senIndex, 2, Place.SettingsKey); }
    TKestroSetSensorThrDlgForm Form;
};

}  // namespace

TEST(KestroThresholds, TemperatureStartsOnTheThresholdsTakesNegativeOnesAndCannotGoBackFurther)
{
    TThrRig rig;
    // The handler is registered before Run, which does not return until the dialog closes. An
    // ASSERT in it leaves the lambda alone, so the result of Run is asserted separately.
    VLTest_OnModal<TKestroSetSensorThrDlgForm>([&](TKestroSetSensorThrDlgForm& d) {
        EXPECT_EQ(d.windowTitle(), QStringLiteral("Alarmfunktion ") + STR_Sensor(48));
        EXPECT_EQ(d.Page(), TSetSensorThrDlgForm::PageThresholds);
        EXPECT_FALSE(d.BtnPrev->isEnabled());
        EXPECT_FALSE(d.BtnNext->isEnabled());
        EXPECT_EQ(d.LabelUnitHigh->text(), STR_Unit(UNIT_ID_TMP_C));
        d.CheckBoxHigh->click();
        d.CheckBoxLow->click();
        KestroType(d.EditHigh, QStringLiteral("-1,5"));
        KestroType(d.EditLow, QStringLiteral("-4"));
        d.BtnNext->click();
        ASSERT_EQ(d.Page(), TSetSensorThrDlgForm::PageRelease);
        EXPECT_TRUE(rig.Errors().isEmpty());
        EXPECT_EQ(d.LabelThrHighMode->text(), STR_Sensor(48));
        EXPECT_EQ(d.LabelThrHigh->text(), QStringLiteral("-1,50 ") + STR_Unit(UNIT_ID_TMP_C));
        d.BtnPrev->click();
        EXPECT_EQ(d.Page(), TSetSensorThrDlgForm::PageThresholds);
        // The temperature has no choice of reference quantity, so the thresholds are its first
        // page and going back ends here, also after a return from a later page.
        EXPECT_FALSE(d.BtnPrev->isEnabled());
        EXPECT_TRUE(d.BtnNext->isEnabled());
        // The first click leads from the thresholds to the release page, the second to the
        // summary.
        d.BtnNext->click();
        d.BtnNext->click();
        ASSERT_EQ(d.Page(), TSetSensorThrDlgForm::PageSummary);
        d.BtnProgram->click();
    });
    ASSERT_EQ(rig.Run(48, 1), 1);
    const TSensorAlarmSet& w = rig.Target.SEN[1].WRITE.ALARM;
    EXPECT_EQ(w.iUnitID, UNIT_ID_TMP_C);
    EXPECT_TRUE(w.bIsHighDefined && w.bIsLowDefined);
    // Thresholds are written in the channel's base unit of a thousandth of a degree, so -1,5
    // becomes -1500 and -4 becomes -4000, while iUnitID keeps the displayed unit.
    EXPECT_EQ(w.iHigh, -1500);
    EXPECT_EQ(w.iLow, -4000);
}

TEST(KestroThresholds, NegativeLevelsAreRefusedZeroIsTaken)
{
    TThrRig rig;
    VLTest_OnModal<TKestroSetSensorThrDlgForm>([&](TKestroSetSensorThrDlgForm& d) {
        // Unlike the temperature, the level opens on the page that chooses the reference quantity.
        ASSERT_EQ(d.Page(), TSetSensorThrDlgForm::PageMode);
        d.BtnNext->click();
        ASSERT_EQ(d.Page(), TSetSensorThrDlgForm::PageThresholds);
        EXPECT_EQ(d.LabelModeLow->text(), STR_ModeLongSen(0, 32) + QStringLiteral(" kleiner als"));
        d.CheckBoxLow->click();
        KestroType(d.EditLow, QStringLiteral("-0,5"));
        d.BtnNext->click();
        EXPECT_EQ(d.Page(), TSetSensorThrDlgForm::PageThresholds);
        // value(0) gives an empty string when no box was shown, so a missing refusal fails the
        // comparison instead of reading past the list.
        EXPECT_EQ(rig.Errors().value(0), Utf8(" Bei Pegelmessung sind keine negativen Grenzwerte möglich"));
        KestroType(d.EditLow, QStringLiteral("0"));
        d.BtnNext->click();
        EXPECT_EQ(d.Page(), TSetSensorThrDlgForm::PageRelease);
        // Still the one box from the negative value: zero is the lowest level accepted and passes
        // without a message.
        EXPECT_EQ(rig.Errors().size(), 1);
        d.done(2);
    });
    EXPECT_EQ(rig.Run(32, 0), 2);
}

TEST(KestroThresholds, WaitingTimesOpenInTheirLargestExactUnit)
{
    struct TRow {
        qint32 Seconds;
        const char* Value;
        const char* Unit;
    };
    // A unit is used when it divides the seconds without a remainder, the largest first. 5400 s is
    // 1.5 hours and therefore opens as 90 minutes, 7200 s is 2 hours but no whole day, 172800 s is
    // 2 days, and 0 fits every unit and so opens in days.
    for (const TRow& r : {TRow{0, "0", "Tage"}, TRow{5400, "90", "Minuten"}, TRow{7200, "2", "Stunden"},
                          TRow{172800, "2", "Tage"}}) {
        SCOPED_TRACE(r.Seconds);
        TThrRig rig;
        // The page is filled from the alarm set read from the device, not from the one to be
        // written.
        rig.Target.SEN[0].READ.ALARM.iRepTime = r.Seconds;
        VLTest_OnModal<TKestroSetSensorThrDlgForm>([&](TKestroSetSensorThrDlgForm& d) {
            EXPECT_EQ(d.EditTimeDelta->text(), QString::fromLatin1(r.Value));
            EXPECT_EQ(d.ComboTimeUnit->currentText(), QString::fromLatin1(r.Unit));
            d.done(2);
        });
        EXPECT_EQ(rig.Run(32, 0), 2);
    }
}

TEST(KestroThresholds, HalfwayThresholdsRoundToEvenAndTheDisplayUnitIsWrittenWithThem)
{
    TThrRig rig;
    // The level shown in the base unit itself, so 2,5 and 3,5 are halfway values.
    rig.Target.SEN[0].READ.OUTPUT.iUnitID = UNIT_ID_LVL_MM10;
    // Both alarm sets start in metres, a unit other than the displayed one, so the result shows
    // which of them the wizard writes.
    rig.Target.SEN[0].READ.ALARM.iUnitID = UNIT_ID_LVL_M;
    rig.Target.SEN[0].WRITE.ALARM.iUnitID = UNIT_ID_LVL_M;
    // Marks left in the write set: the mode and the repeat time must be overwritten, the repeat
    // options and the status must survive.
    rig.Target.SEN[0].WRITE.ALARM.iModeID = 4;
    rig.Target.SEN[0].WRITE.ALARM.iRepTime = 99;
    rig.Target.SEN[0].WRITE.ALARM.iRepOptions = 7;
    rig.Target.SEN[0].WRITE.ALARM.Status = 0x30;
    // Copies taken before the wizard runs; the differences at the end are measured against them.
    const TSensorAlarmSet write0 = rig.Target.SEN[0].WRITE.ALARM, write1 = rig.Target.SEN[1].WRITE.ALARM;
    const TSensorAlarmSet read0 = rig.Target.SEN[0].READ.ALARM;
    const TTargetData record = rig.Target.WRITE;
    VLTest_OnModal<TKestroSetSensorThrDlgForm>([&](TKestroSetSensorThrDlgForm& d) {
        d.BtnNext->click();
        d.CheckBoxHigh->click();
        d.CheckBoxLow->click();
        KestroType(d.EditLow, QStringLiteral("2,5"));
        KestroType(d.EditHigh, QStringLiteral("3,5"));
        d.BtnNext->click();
        ASSERT_EQ(d.Page(), TSetSensorThrDlgForm::PageRelease);
        d.RadioRepValue->click();
        KestroType(d.EditDelta, QStringLiteral("1,5"));
        d.BtnNext->click();
        d.CheckBoxActivate->setChecked(true);
        d.BtnProgram->click();
    });
    ASSERT_EQ(rig.Run(32, 0), 1);
    const TSensorAlarmSet& w = rig.Target.SEN[0].WRITE.ALARM;
    // Halves go to the even neighbour: 2,5 gives 2, 3,5 gives 4 and the repeat value 1,5 gives 2.
    // Rounding halves up would turn the low threshold into 3, so this is the value that tells the
    // two apart.
    EXPECT_EQ(w.iLow, 2);
    EXPECT_EQ(w.iHigh, 4);
    EXPECT_EQ(w.iRepValue, 2);
    EXPECT_EQ(w.iUnitID, UNIT_ID_LVL_MM10);
    EXPECT_EQ(w.iModeID, 0);
    EXPECT_EQ(w.iOptions, 0x03);
    EXPECT_EQ(w.iRepMode, 2);
    // Repeating by value was chosen, so the old time of 99 is set to 0 rather than left beside the
    // new repeat value.
    EXPECT_EQ(w.iRepTime, 0);
    // Only the named fields of the set change; repeat options and status stay.
    EXPECT_EQ(KestroAlarmDiff(write0, w),
              QStringList({"iUnitID", "iModeID", "iOptions", "iLow", "iHigh", "bIsLowDefined", "bIsHighDefined",
                           "bIsLowEnabled", "bIsHighEnabled", "iRepMode", "iRepTime", "iRepValue"}));
    // Nothing outside the chosen channel's write set may move: the other channel, the write record
    // and the alarm set read from the device stay as copied.
    EXPECT_TRUE(KestroAlarmDiff(write1, rig.Target.SEN[1].WRITE.ALARM).isEmpty());
    EXPECT_TRUE(KestroRecordDiff(record, rig.Target.WRITE).isEmpty());
    EXPECT_TRUE(KestroAlarmDiff(read0, rig.Target.SEN[0].READ.ALARM).isEmpty());
}

TEST(KestroThresholds, ADepthReferenceOpensTheOtherReferenceQuantities)
{
    struct TRow {
        bool TOC, ROK, GOK;
        bool WantROK, WantNN, WantGOK;
    };
    // Without the depth reference nothing opens, even with both heights known. With it, ROK opens
    // alone, a known ROK height adds NN, and a known GOK height beside it adds GOK.
    for (const TRow& r : {TRow{false, true, true, false, false, false}, TRow{true, false, false, true, false, false},
                          TRow{true, true, false, true, true, false}, TRow{true, true, true, true, true, true}}) {
        // The flags print as digits, so a failure in the first row is traced as "011".
        SCOPED_TRACE(QStringLiteral("%1%2%3").arg(r.TOC).arg(r.ROK).arg(r.GOK).toStdString());
        TThrRig rig;
        // A reference counts as defined through its unit, so setting the unit is enough and the
        // heights themselves can stay zero.
        if (r.TOC)
            rig.Target.SEN[0].READ.CALC.iUnitID[0] = UNIT_ID_LVL_M;
        if (r.ROK)
            rig.Target.READ.INFO.iROKUnit = UNIT_ID_LVL_MM10;
        if (r.GOK)
            rig.Target.READ.INFO.iGOKUnit = UNIT_ID_LVL_MM10;
        VLTest_OnModal<TKestroSetSensorThrDlgForm>([&](TKestroSetSensorThrDlgForm& d) {
            EXPECT_TRUE(d.RadioButtonLvl->isEnabled() && d.RadioButtonLvl->isChecked());
            EXPECT_EQ(d.RadioButtonLvl->text(), Utf8("Pegel über Sensor"));
            EXPECT_EQ(d.RadioButtonROK->isEnabled(), r.WantROK);
            EXPECT_EQ(d.RadioButtonNN->isEnabled(), r.WantNN);
            EXPECT_EQ(d.RadioButtonGOK->isEnabled(), r.WantGOK);
            d.done(2);
        });
        EXPECT_EQ(rig.Run(32, 0), 2);
    }
}

TEST(KestroThresholds, TheActivationChoiceIsKeptUnderTheProgramsKeyOnlyWhenProgrammed)
{
    TThrRig rig;
    const TSensorAlarmSet before = rig.Target.SEN[1].WRITE.ALARM;
    VLTest_OnModal<TKestroSetSensorThrDlgForm>([&](TKestroSetSensorThrDlgForm& d) {
        d.CheckBoxHigh->click();
        d.BtnNext->click();
        d.BtnNext->click();
        // Cancelling after an entry asks for confirmation; the scripted yes has to be in place
        // before the click.
        rig.Boxes.Answers = {mrYes};
        d.BtnCancel->click();
    });
    EXPECT_EQ(rig.Run(48, 1), 2);
    EXPECT_TRUE(KestroAlarmDiff(before, rig.Target.SEN[1].WRITE.ALARM).isEmpty());
    // The cancelled run must leave no trace, neither in the write set nor in the settings. The
    // second run then starts from the same state.
    EXPECT_FALSE(TKestroRig::KeyHasValues(kKestroKey));

    VLTest_OnModal<TKestroSetSensorThrDlgForm>([&](TKestroSetSensorThrDlgForm& d) {
        d.CheckBoxHigh->click();
        d.BtnNext->click();
        d.BtnNext->click();
        d.CheckBoxActivate->setChecked(false);
        d.BtnProgram->click();
    });
    ASSERT_EQ(rig.Run(48, 1), 1);
    EXPECT_FALSE(rig.Form.bActivate);
    EXPECT_TRUE(TVLSettings(kKestroKey).ValueExists(QStringLiteral("AlarmActivateAfterProg")));
    // The fallback is true, so false can come from nothing but the stored value.
    EXPECT_FALSE(TVLSettings(kKestroKey).ReadBool(QStringLiteral("AlarmActivateAfterProg"), true));
    EXPECT_FALSE(TKestroRig::KeyHasValues(kProbeKey));
}
