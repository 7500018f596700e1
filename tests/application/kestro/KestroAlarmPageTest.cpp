// The alarm page of the two-channel probe without a window: thresholds in the level
// mode they were set in (none for relative values), the crossing report with the next
// possible alarm, a quantity without thresholds, a probe without temperature channel,
// and every value in the unit it is labelled with.
#include <gtest/gtest.h>

#include <QDateTime>

#include "KestroAlarmPage.h"
#include "KestroTestSupport.h"
#include "VLDecl.h"
#include "VLFloatFormat.h"
#include "VLString.h"
#include "VLTarget.h"

namespace {

// The entries of one control laid over each other; a default one when there is none.
TProbePageCtrl control(const TProbeAlarmView& v, const QString& name)
{
    TProbePageCtrl c;
    c.Name = name;
    for (const TProbePageCtrl& e : v.Controls)
        if (e.Name == name)
            c.Merge(e);
    return c;
}

QString text(const TProbeAlarmView& v, const char* name)
{
    return control(v, QLatin1String(name)).Text.value_or(QStringLiteral("<unset>"));
}

bool enabled(const TProbeAlarmView& v, const char* action)
{
    for (const auto& [name, on] : v.Actions)
        if (name == QLatin1String(action))
            return on;
    ADD_FAILURE() << action << " not set";
    return false;
}

// Level in cm with two decimals, temperature in degrees; both with a value.
struct TAlarmModel {
    TAlarmModel()
    {
        KestroModel(T, 4100, false);
        for (int i = 0; i < 2; ++i) {
            T.SEN[size_t(i)].READ.OUTPUT.iPrec = 2;
            T.SEN[size_t(i)].iValueDig = 20000;
        }
    }
    TSensorAlarmSet& Prs() { return T.SEN[0].READ.ALARM; }
    TSensorAlarmSet& Tmp() { return T.SEN[1].READ.ALARM; }
    TProbeAlarmView Draw(bool tmpExist = true) { return KestroDrawAlarm(T, true, 0, tmpExist, tmpExist ? 1 : -1); }
    TVLTarget T;
};

QString moment(const QString& label)
{
    return label.mid(3);  // after "am "
}

}  // namespace

// Each level mode puts the thresholds into its own place of the picture; relative
// values have none, so the rows show 0 and the picture draws no line.
TEST(KestroAlarmPage, ThresholdsStandInTheirLevelModeAndRelativeValuesShowZero)
{
    const struct {
        quint8 Mode;
        const char* Low;
        int Slot;  // plain, ROK, GOK, NN; -1 none
    } kRows[] = {{0, "50,00 cm", 0}, {2, "50,00 cm", 1}, {3, "50,00 cm", 2}, {4, "50,00 cm", 3}, {1, "0,00 cm", -1}};
    for (const auto& r : kRows) {
        TAlarmModel m;
        m.Prs().iModeID = r.Mode;
        m.Prs().bIsLowDefined = true;
        m.Prs().iLow = 5000;  // 500 mm
        const TProbeAlarmView v = m.Draw();
        EXPECT_EQ(text(v, "LabelThrLowPrs"), QLatin1String(r.Low)) << int(r.Mode);
        EXPECT_EQ(text(v, "LabelThrLowModePrs"), STR_ModeLongSen(r.Mode, SENSOR_ID_LVL));
        EXPECT_EQ(text(v, "LabelThrActualModePrs"), STR_ModeLongSen(r.Mode, SENSOR_ID_LVL));
        EXPECT_EQ(text(v, "LabelThrHighPrs"), QStringLiteral("nicht definiert"));
        ASSERT_TRUE(v.HasThreshold);
        const TProbeThresholdFields& f = v.Threshold;
        EXPECT_TRUE(f.fIsLowDefined);
        EXPECT_EQ(f.fThrMode, r.Mode);
        const double places[] = {f.fThrLow, f.fThrLowROK, f.fThrLowGOK, f.fThrLowNN};
        for (int i = 0; i < 4; ++i)
            EXPECT_DOUBLE_EQ(places[i], i == r.Slot ? 50.0 : 0.0) << int(r.Mode) << " slot " << i;
    }
}

TEST(KestroAlarmPage, ALowCrossingWithAnHoursWaitShowsWhenTheNextAlarmMayCome)
{
    TAlarmModel m;
    TSensorAlarmSet& a = m.Prs();
    a.bIsLowDefined = true;
    a.iLow = 5000;
    a.bIsLowEnabled = true;
    a.iRepMode = 1;
    a.iRepTime = 3600;
    a.Status = 0x10;
    a.StatusTime = 928584000u;
    const TProbeAlarmView v = m.Draw();
    EXPECT_EQ(control(v, QStringLiteral("PanelThrStatusPrs")).Visible, true);
    EXPECT_EQ(text(v, "LabelThrStatusPrs"), QStringLiteral("Unterer Grenzwert wurde unterschritten"));
    EXPECT_EQ(text(v, "LabelThrStatusPrs2"), QStringLiteral("am ") + ProbeAlarmTime(a.StatusTime));
    EXPECT_EQ(text(v, "LabelThrBtnModePrs"), QString::fromUtf8("Nächste mögliche Alarmmeldung"));
    const QString format = QStringLiteral("dd.MM.yyyy, hh:mm:ss");
    const QDateTime crossed = QDateTime::fromString(moment(text(v, "LabelThrStatusPrs2")), format);
    const QDateTime next = QDateTime::fromString(moment(text(v, "LabelThrBtnModePrs2")), format);
    ASSERT_TRUE(crossed.isValid() && next.isValid()) << qPrintable(text(v, "LabelThrBtnModePrs2"));
    EXPECT_EQ(crossed.secsTo(next), 3600);
    EXPECT_EQ(text(v, "LabelThrModePrs3"), QStringLiteral("Automatische Freigabe nach Wartezeit"));
    EXPECT_TRUE(text(v, "LabelThrModePrs4").startsWith(QStringLiteral("von 1 "))) << qPrintable(text(v, "LabelThrModePrs4"));
    EXPECT_EQ(text(v, "PanelThrActivatePrs"), QStringLiteral("Alarmfunktion aktiv"));
    EXPECT_EQ(text(v, "BtnThrActivatePrs"), QStringLiteral("Dea&ktivieren"));
    EXPECT_TRUE(enabled(v, "ActivateAlarmPrs"));
    EXPECT_TRUE(enabled(v, "EraseAlarmPrs"));
    // The other quantity has not crossed anything.
    EXPECT_EQ(control(v, QStringLiteral("PanelThrStatusTmp")).Visible, false);
}

TEST(KestroAlarmPage, AQuantityWithoutThresholdsOffersOnlyProgramming)
{
    TAlarmModel m;
    m.Tmp().bIsHighDefined = true;
    m.Tmp().iHigh = 25000;
    const TProbeAlarmView v = m.Draw();
    EXPECT_EQ(control(v, QStringLiteral("LabelThrHeaderPrs")).Visible, true);
    EXPECT_FALSE(enabled(v, "ActivateAlarmPrs"));
    EXPECT_FALSE(enabled(v, "EraseAlarmPrs"));
    EXPECT_EQ(text(v, "LabelThrHighPrs"), QStringLiteral("nicht definiert"));
    EXPECT_EQ(text(v, "LabelThrLowPrs"), QStringLiteral("nicht definiert"));
    EXPECT_EQ(text(v, "PanelThrActivatePrs"), QString());
    // The temperature has its upper threshold: its page works.
    EXPECT_EQ(control(v, QStringLiteral("LabelThrHeaderTmp")).Visible, false);
    EXPECT_TRUE(enabled(v, "ActivateAlarmTmp"));
    EXPECT_TRUE(enabled(v, "EraseAlarmTmp"));
    EXPECT_EQ(text(v, "PanelThrActivateTmp"), QStringLiteral("Alarmfunktion nicht aktiv"));
    EXPECT_EQ(text(v, "LabelThrActualMode"), QStringLiteral("Temperatur"));
    EXPECT_EQ(text(v, "LabelThrHighModeTmp"), QStringLiteral("Temperatur"));
}

TEST(KestroAlarmPage, TheTabsFollowTheChannelsOfTheProbe)
{
    TAlarmModel m;
    TProbeAlarmView v = m.Draw();
    EXPECT_EQ(control(v, QStringLiteral("TabSheetAlarmPrs")).Visible, true);
    EXPECT_EQ(text(v, "TabSheetAlarmPrs"), QStringLiteral("&1-") + STR_Sensor(SENSOR_ID_LVL));
    EXPECT_EQ(control(v, QStringLiteral("TabSheetAlarmTmp")).Visible, true);
    EXPECT_EQ(text(v, "TabSheetAlarmTmp"), QStringLiteral("&2-") + STR_Sensor(SENSOR_ID_TMP));

    m.T.iNumOfSen = 1;
    v = m.Draw(false);
    EXPECT_EQ(control(v, QStringLiteral("TabSheetAlarmTmp")).Visible, false);
    EXPECT_EQ(control(v, QStringLiteral("TabSheetAlarmPrs")).Visible, true);
    for (const auto& [name, on] : v.Actions)
        EXPECT_FALSE(name.endsWith(QStringLiteral("Tmp"))) << qPrintable(name);
    EXPECT_EQ(text(v, "LabelAlarmPortOption"), QStringLiteral("Impuls mit Pulsdauer %1 ms").arg(m.T.READ.ALARM.PulseWidth));
}

// The probe reports its thresholds with a unit of its own; the page shows them, the
// margin and the value in the display unit and labels them so.
TEST(KestroAlarmPage, ValuesThresholdsAndMarginAreInTheUnitTheyAreLabelledWith)
{
    TAlarmModel m;
    m.Prs().iUnitID = UNIT_ID_LVL_M;
    m.Prs().bIsHighDefined = true;
    m.Prs().iHigh = 5000;
    m.Prs().iRepMode = 2;
    m.Prs().iRepValue = 100;  // 10 mm
    m.Tmp().iUnitID = UNIT_ID_TMP_K;
    m.Tmp().bIsLowDefined = true;
    m.Tmp().iLow = 25000;  // 25 degrees
    m.Tmp().iRepMode = 2;
    m.Tmp().iRepValue = 500;
    const TProbeAlarmView v = m.Draw();
    EXPECT_EQ(m.Prs().iUnitID, UNIT_ID_LVL_CM);
    EXPECT_EQ(m.Tmp().iUnitID, UNIT_ID_TMP_C);
    EXPECT_EQ(text(v, "LabelThrHighPrs"), QStringLiteral("50,00 cm"));
    EXPECT_EQ(text(v, "LabelThrModePrs4"), QStringLiteral("unterschreitung um 1,00 cm"));
    EXPECT_TRUE(text(v, "LabelThrActualPrs").endsWith(QStringLiteral(" cm"))) << qPrintable(text(v, "LabelThrActualPrs"));
    const QString celsius = u' ' + STR_Unit(UNIT_ID_TMP_C);
    EXPECT_EQ(text(v, "LabelThrLowTmp"), QStringLiteral("25,00") + celsius);
    EXPECT_EQ(text(v, "LabelThrModeTmp4"), QStringLiteral("unterschreitung um 0,50") + celsius);
    EXPECT_TRUE(text(v, "LabelThrActualTmp").endsWith(celsius));
    EXPECT_DOUBLE_EQ(v.Threshold.fThrHigh, 50.0);

    // Without a value the current value stays as it was and the picture is in error.
    m.T.SEN[0].iValueDig = 65520;
    const TProbeAlarmView none = m.Draw();
    EXPECT_FALSE(control(none, QStringLiteral("LabelThrActualPrs")).Text.has_value());
    EXPECT_TRUE(none.Threshold.Well.fIsError);
    EXPECT_EQ(text(none, "LabelThrHighPrs"), QStringLiteral("50,00 cm"));
}
