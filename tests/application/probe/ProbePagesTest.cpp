// The recording, measuring-point and alarm pages of the probe program as the drawing
// routines compute them from the device model: state texts and colours, times of a
// device that keeps UTC, counters, control programs (an active index beyond the
// programs included), the measuring point of probes and logger modules, and per
// channel the alarm state, thresholds, release, activation and the threshold picture.
#include <gtest/gtest.h>

#include <QSet>
#include <algorithm>
#include <cmath>

#include "ProbeAlarmPage.h"
#include "ProbePageCtrl.h"
#include "ProbePages.h"
#include "ProbeReadRange.h"
#include "ProbeStatusText.h"
#include "ProbeViewOptions.h"
#include "VLDateTime.h"
#include "VLDecl.h"
#include "VLFloatFormat.h"
#include "VLString.h"
#include "VLTarget.h"
#include "VLTime.h"

namespace {

// Test times are written as calendar fields and converted to the device's counter. The counter
// runs in seconds, which is why the waiting-time test below can add a number of seconds straight
// to the result.
quint32 limn(int y, int mo, int d, int h, int mi, int s = 0)
{
    // The fields are taken as they stand. Whether they mean UTC or local time is decided later by
    // the options of the device under test.
    return TIME_GetLimnTime(EncodeDateTime(y, mo, d, h, mi, s));
}

// Builds the common starting point of these tests: a device in the given recording state with a
// single relative pressure channel in SEN[0]. The reference comes back so that a caller can set a
// further field in the same statement.
TVLTarget& probe(TVLTarget& t, int state, quint8 type = 3)
{
    // Clearing first lets a test call this again on the same target, and channels or flags from
    // its earlier part do not leak into the later one.
    t.Clear();
    t.MAIN.iTypeID = type;
    // Bit 0x20 is the alarm option of the hardware. The alarm page tests below build on this same
    // device.
    t.MAIN.iHW_OPT_1 = 0x20;
    t.STATUS.iRecStatus = quint8(state);
    // The raw range 0 .. 50000 stands for 0 .. 100000 in steps of 0.1 mm, so 10 m in full. Raw
    // 20000 is therefore 40000 steps, or 4 m.
    t.InsertSenPrb(20, SENSOR_ID_PRS, UNIT_ID_LVL_MM10, 2, 100, 2, 0, 0, 0, 50000, 0, 100000, false);
    t.READ.iNumOfCtrl = 1;
    t.READ.iActiveCtrl = 0;
    t.READ.sName = "Brunnen 7";
    // The device clock stands at 10:00 without any shift. Only the test that sets the UTC option
    // expects a different hour on the page.
    t.Time.iActual = limn(2024, 6, 1, 10, 0);
    return t;
}

QString text(const TProbePageCtrls& c, const char* name)
{
    const TProbePageCtrl* p = PageFind(c, QLatin1String(name));
    return p && p->Text ? *p->Text : QStringLiteral("<none>");
}

// The fallback 0xDEADBE is none of the colours the tests expect, so a missing entry or an unset
// colour fails the comparison instead of dereferencing nothing.
QRgb font(const TProbePageCtrls& c, const char* name)
{
    const TProbePageCtrl* p = PageFind(c, QLatin1String(name));
    return p && p->FontColor ? *p->FontColor : 0xDEADBE;
}

// Every entry of a name laid over each other, as the window sets them one after another.
TProbePageCtrl merged(const TProbePageCtrls& c, const QString& name)
{
    // With no matching entry the result holds just the name and its other fields stay unset.
    // Callers that dereference Text or Visible thus rely on at least one entry having set it.
    TProbePageCtrl m;
    m.Name = name;
    for (const TProbePageCtrl& e : c)
        if (e.Name == name)
            m.Merge(e);
    return m;
}

}  // namespace

// ---------------------------------------------------------------------- status and data

TEST(ProbePages, AWaitingRecordingOverDataStartsWithANewIntervalInBlueOnBothLabels)
{
    TVLTarget t;
    // State 4 is waiting for the start and flag 0x01 says that the memory already holds data. The
    // two together give the special text; the second half of the test drops the flag and keeps the
    // state.
    probe(t, 4).STATUS.iFlags = 0x01;
    const TProbePageCtrls page = ProbeDrawStatusPage(t, false);
    EXPECT_EQ(text(page, "LabelStatus"), QStringLiteral("Start mit neuem Messtakt"));
    EXPECT_EQ(font(page, "LabelStatus"), 0x0000FFu);
    // The page and the side panel are computed by two separate routines, so text and colour are
    // checked in both to keep them from drifting apart.
    const std::vector<TPanelLabel> panel = ProbeDrawStatusLabels(t, true);
    EXPECT_EQ(panel[0].Text, QStringLiteral("Start mit neuem Messtakt"));
    EXPECT_EQ(panel[0].FontColor, 0x0000FFu);
    // Without data it waits plainly; the admin labels come only in admin mode.
    t.STATUS.iFlags = 0;
    EXPECT_EQ(text(ProbeDrawStatusPage(t, false), "LabelStatus"), QStringLiteral("Warten auf Start"));
    EXPECT_EQ(PageFind(ProbeDrawStatusPage(t, false), QStringLiteral("LabelAdminRecStatus")), nullptr);
    // The label shows the state as eight binary digits: 4 becomes 00000100. The flags are zero at
    // this point, so the single set bit can come from the state alone.
    EXPECT_EQ(text(ProbeDrawStatusPage(t, true), "LabelAdminRecStatus"), QStringLiteral("00000100"));
}

TEST(ProbePages, AnInterfaceModuleSaysSo)
{
    TVLTarget t;
    // The third argument is the device type. Type 6 replaces the usual three labels with the
    // interface wording, although the recording state is 2.
    probe(t, 2, 6);
    const std::vector<TPanelLabel> l = ProbeDrawStatusLabels(t, true);
    EXPECT_EQ(l[0].Text, QStringLiteral("Interface Modul"));
    EXPECT_EQ(l[0].FontColor, 0x0000FFu);
    // The font size is part of the label's description and is checked on the first label, next to
    // its text and colour.
    EXPECT_EQ(l[0].FontSize, 9);
    EXPECT_EQ(l[1].Text, QStringLiteral("(keine Aufzeichnung möglich!)"));
    EXPECT_EQ(l[1].FontColor, 0xFF0000u);
    EXPECT_EQ(l[2].Text, QStringLiteral("Aktueller Messwert"));
    EXPECT_EQ(l[2].FontColor, 0x008000u);
}

TEST(ProbePages, AUTCDeviceShowsLocalTimesAndNoCompatibilityMode)
{
    TVLTarget t;
    probe(t, 5).STATUS.iFlags = 0x01;
    // Option bit 0x04 marks a device whose clock keeps UTC. It drives both the shift of the
    // displayed times and the answer in LabelV7x.
    t.READ.iOptions = 0x04;
    // One stored time lies in winter and the other in summer, so a fixed offset cannot satisfy
    // both: 08:00 becomes 09:00 and 09:30 becomes 11:30.
    t.Time.iFirst = limn(2024, 1, 15, 8, 0);
    t.Time.iLast = limn(2024, 6, 1, 9, 30);
    // Berlin is one hour ahead of UTC in winter and two in summer.
    EXPECT_EQ(text(ProbeDrawStatusPage(t, false), "LabelSystime"), QStringLiteral("01.06.2024, 12:00:00"));
    // The clock appears on two labels of the page, and both must get the shifted time.
    EXPECT_EQ(text(ProbeDrawStatusPage(t, false), "LabelSysTimeCtrl"), QStringLiteral("01.06.2024, 12:00:00"));
    const TProbePageCtrls data = ProbeDrawDataInfo(t);
    EXPECT_EQ(text(data, "LabelTimeFirst"), QStringLiteral("15.01.2024, 09:00:00"));
    EXPECT_EQ(text(data, "LabelTimeLast"), QStringLiteral("01.06.2024, 11:30:00"));
    EXPECT_EQ(text(data, "LabelV7x"), QStringLiteral("NEIN"));
    // With the bit gone the same stored number is shown unshifted, 08:00 instead of 09:00, and the
    // compatibility label turns to JA.
    t.READ.iOptions = 0;
    EXPECT_EQ(text(ProbeDrawDataInfo(t), "LabelV7x"), QStringLiteral("JA"));
    EXPECT_EQ(text(ProbeDrawDataInfo(t), "LabelTimeFirst"), QStringLiteral("15.01.2024, 08:00:00"));
}

// One case of the data block. Flags and Options go into the device as they are, while Times tells
// whether the first time and the record index are expected to show or to be blank. Name becomes
// part of the test's name, so it must be unique and may hold only letters, digits and underscores.
struct TDataRow {
    const char* Name;
    int State;
    quint8 Flags;
    quint32 Options;
    const char* MemType;
    const char* Free;
    bool Times;
};

class ProbeDataInfoRows : public ::testing::TestWithParam<TDataRow> {};

TEST_P(ProbeDataInfoRows, MemoryCountersAndTimes)
{
    // The counters below are the same in each row. Differences between the rows thus come from
    // state, flags and options alone.
    const TDataRow& r = GetParam();
    TVLTarget t;
    probe(t, r.State).STATUS.iFlags = r.Flags;
    t.READ.iOptions = r.Options;
    t.READ.iNumOfRec = 1234;
    t.READ.iFreeOfRec = 56789;
    t.READ.iRecCount = 7;
    // The user mark packs two characters into 16 bits with the first in the low byte: 65 + 256 *
    // 66 = 16961 reads as "AB". Swapping the bytes would show "BA".
    t.READ.iUser = quint16('A' + 256 * 'B');
    // The first time is set even for the row without data. Its blank label therefore follows from
    // the cleared data flag and not from a missing time.
    t.Time.iFirst = limn(2024, 5, 1, 0, 0);
    const TProbePageCtrls c = ProbeDrawDataInfo(t);
    if (r.State < 2) {
        EXPECT_TRUE(c.empty());
        return;
    }
    EXPECT_EQ(text(c, "LabelUser"), QStringLiteral("AB"));
    EXPECT_EQ(text(c, "LabelMemType"), QString::fromUtf8(r.MemType));
    EXPECT_EQ(text(c, "LabelFree"), QString::fromUtf8(r.Free));
    EXPECT_EQ(text(c, "LabelNumOfRec"), QStringLiteral("1234"));
    EXPECT_EQ(text(c, "LabelFreeOfRec"), QStringLiteral("56789"));
    // In the row without data both labels must be present and empty, so that values from an
    // earlier device do not remain on the window.
    EXPECT_EQ(text(c, "LabelTimeFirst"), r.Times ? QStringLiteral("01.05.2024, 00:00:00") : QString());
    EXPECT_EQ(text(c, "LabelRecIndex"), r.Times ? QStringLiteral("7") : QString());
    // The colour must be given explicitly: an entry without one would come back as 0xDEADBE. This
    // undoes the grey that the labels may have from a running action.
    EXPECT_EQ(font(c, "LabelNumOfRec"), 0x000000u);
}

// Flag 1 brings the times, and option bit 0x01 switches the memory type to the ring and with it
// the wording of the free-memory label. The last row has the ring bit without the data flag, so
// the two are seen to act independently.
INSTANTIATE_TEST_SUITE_P(Rows, ProbeDataInfoRows,
                         ::testing::Values(TDataRow{"not_programmed", 1, 0, 0, "", "", false},
                                           TDataRow{"standard_with_data", 5, 1, 0, "Standard", "noch frei maximal", true},
                                           TDataRow{"ring_without_data", 4, 0, 1, "Ringspeicher", "Ringgrösse", false}),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST(ProbePages, TheGreyLabelsWhileAnActionRuns)
{
    // The routine takes no device: the grey state is the same whatever is connected.
    const TProbePageCtrls c = ProbeHideStatusPage();
    // The count guards against a label being dropped from the list or added to it, which the
    // colour loop alone would not notice.
    EXPECT_EQ(c.size(), 9u);
    for (const TProbePageCtrl& l : c)
        EXPECT_EQ(*l.FontColor, 0x808080u) << qPrintable(l.Name);
}

// ---------------------------------------------------------------------- control programs

struct TCtrlRow {
    // One case of the control time. Next is the time of the next measurement with 0 for none, Stop
    // is the end of program 0 with 0x7FFFFFFF for no end, and Active is a zero-based program index
    // where 255 means that none is active.
    const char* Name;
    int State;
    int Active;
    quint32 Next;
    quint32 Stop;
    const char* Label;  // LabelControlTime after both routines
};

class ProbeControlRows : public ::testing::TestWithParam<TCtrlRow> {};

TEST_P(ProbeControlRows, TheTimeOfTheActiveProgram)
{
    // Times are given to program 0 alone. Rows with another index must therefore end in "nicht
    // definiert" without borrowing its start or stop.
    const TCtrlRow& r = GetParam();
    TVLTarget t;
    probe(t, r.State);
    t.READ.iActiveCtrl = quint16(r.Active);
    t.Time.iNext = r.Next;
    // Every row has this start time, but it may appear only while the device waits in state 4. A
    // running device shows its end or its next measurement instead.
    t.READ.CTRL[0].Start = limn(2024, 5, 2, 6, 0);
    t.READ.CTRL[0].Stop = r.Stop;
    // Both routines can write LabelControlTime. The data entries are appended after the control
    // entries because merged() applies them in list order, which gives the data routine the last
    // word.
    TProbePageCtrls c = ProbeDrawControl(t);
    const TProbePageCtrls data = ProbeDrawDataInfo(t);
    c.insert(c.end(), data.begin(), data.end());
    EXPECT_EQ(*merged(c, QStringLiteral("LabelControlTime")).Text, QString::fromUtf8(r.Label));
}

// The rows also fix the order of precedence. A next measurement wins over the end of the program
// in state 5, state 6 shows "nach Start .." even with a next time, and an index without a program
// wins over both. Index 40 is the first one past the valid 0 .. 39.
INSTANTIATE_TEST_SUITE_P(
    Rows, ProbeControlRows,
    ::testing::Values(TCtrlRow{"running_without_end", 5, 0, 0, 0x7FFFFFFF, "unbegrenzt"},
                      TCtrlRow{"running_until", 5, 0, 0, limn(2024, 7, 1, 0, 0), "01.07.2024, 00:00:00"},
                      TCtrlRow{"waiting_for_start", 4, 0, 0, 0x7FFFFFFF, "02.05.2024, 06:00:00"},
                      TCtrlRow{"next_measurement", 5, 0, limn(2024, 6, 1, 10, 1), 0x7FFFFFFF, "01.06.2024, 10:01:00"},
                      TCtrlRow{"suspended_with_next", 6, 0, limn(2024, 6, 1, 10, 1), 0x7FFFFFFF, "nach Start .."},
                      TCtrlRow{"none_active", 5, 255, 0, 0x7FFFFFFF, "nicht definiert"},
                      // An index beyond the 40 programs (a damaged device file) names none.
                      TCtrlRow{"index_beyond_the_programs", 5, 40, 0, 0x7FFFFFFF, "nicht definiert"},
                      TCtrlRow{"index_254_with_next", 5, 254, limn(2024, 6, 1, 10, 1), 0x7FFFFFFF, "nicht definiert"}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST(ProbePages, TitlesGridRowsAndTheChannelMask)
{
    TVLTarget t;
    probe(t, 2);
    t.InsertSenPrb(16, SENSOR_ID_TMP, 50, 2, 101, 2, 0, 0, 0, 50000, -200, 800, false);
    // Just the second channel is marked as recorded, so the check list must come out as false,
    // true and in the order of the channels.
    t.SEN[1].bIsRec = true;
    t.READ.iNumOfCtrl = 60000;  // more than the programs a device holds
    const TProbePageCtrls c = ProbeDrawControl(t);
    // The device claims 60000 programs, but the grid stops at 42 rows: the 40 programs a device
    // can hold plus two more. Without that limit a damaged count would blow up the grid and lead
    // to reads past the program table.
    EXPECT_EQ(PageFind(c, QStringLiteral("GridCTRL"))->Rows, 42);
    EXPECT_EQ(text(c, "LabelRecName"), QStringLiteral("Brunnen 7"));
    EXPECT_EQ(text(c, "LabelRecName2"), QStringLiteral("Brunnen 7"));
    const TProbePageCtrl* mask = PageFind(c, QStringLiteral("ListBoxSenMask"));
    // An ASSERT is used here since the lines after it dereference both the entry and its item
    // list.
    ASSERT_TRUE(mask && mask->Items);
    EXPECT_EQ(*mask->Items, (QStringList{QStringLiteral("Relativdruck"), QStringLiteral("Temperatur")}));
    EXPECT_EQ(mask->Checks, (QList<bool>{false, true}));
    // Starting over in state 1 clears the target. The name must then be set to empty, whereas the
    // channel mask is left out entirely.
    probe(t, 1);
    EXPECT_EQ(text(ProbeDrawControl(t), "LabelRecName"), QString());
    EXPECT_EQ(PageFind(ProbeDrawControl(t), QStringLiteral("ListBoxSenMask")), nullptr);
}

// ---------------------------------------------------------------------- measuring point

TEST(ProbePages, TheMeasuringPointOfAProbe)
{
    TVLTarget t;
    probe(t, 4);
    t.READ.INFO.sTSName = "Feld Nord";
    t.READ.INFO.sMPName = "Pegel 3";
    t.READ.INFO.iROKUnit = UNIT_ID_LVL_MM;
    // The casing height is kept in the unit set above it, here mm: 123456 mm is 123.456 m and is
    // shown rounded as 123,46 m.
    t.READ.INFO.iROK = 123456;
    // The inclination is stored twice, as whole hundredths of a degree and as a floating value, so
    // 150 and 1.5 belong together and a caller must keep them in step.
    t.READ.INFO.iAngle = 150;
    t.READ.INFO.dAngle = 1.5;
    TSensor& s = t.SEN[0];
    // A unit other than 0 in the first slot marks the depth reference as defined. The two
    // parameters below are read only in that case, as the second half of the test shows by zeroing
    // the unit.
    s.READ.CALC.iUnitID[0] = UNIT_ID_LVL_MM;
    s.READ.PARAM.dParamONEbase = 12500;  // 0.1 mm
    // In steps of 0.1 mm the two parameters are 1.25 m and 3.00 m, the figures that appear in the
    // reference text.
    s.READ.PARAM.dParamTWObase = 30000;
    const TProbePageCtrls c = ProbeDrawLocation(t);
    EXPECT_EQ(text(c, "LabelTSName"), QStringLiteral("Feld Nord"));
    EXPECT_EQ(text(c, "LabelMPName"), QStringLiteral("Pegel 3"));
    // The test sets no density, so this is the value that stays after clearing the device and
    // inserting the channel.
    EXPECT_EQ(text(c, "LabelMPDensity"), QStringLiteral("999,80 kg/m3"));
    EXPECT_EQ(text(c, "LabelIsTOCDefined"), QStringLiteral("definiert mit RWSp=1,25m bei PüS=3,00m"));
    EXPECT_EQ(text(c, "LabelMPAngle"), QStringLiteral("1,50 Grad"));
    EXPECT_EQ(font(c, "LabelMPAngle"), 0xFF0000u);
    EXPECT_EQ(text(c, "LabelROK"), QStringLiteral("123,46 m"));
    // No unit was given for the ground level, and so it counts as undefined although the casing
    // height next to it is set.
    EXPECT_EQ(text(c, "LabelGOK"), QStringLiteral("nicht definiert"));
    EXPECT_TRUE(*PageFind(c, QStringLiteral("CheckBoxTOCSection"))->Visible);
    s.READ.CALC.iUnitID[0] = 0;
    // Only the whole-number angle is reset and dAngle keeps its 1.5. The colour turning black
    // shows that iAngle decides whether the well counts as inclined.
    t.READ.INFO.iAngle = 0;
    EXPECT_EQ(text(ProbeDrawLocation(t), "LabelIsTOCDefined"), QStringLiteral("nicht definiert"));
    EXPECT_EQ(font(ProbeDrawLocation(t), "LabelMPAngle"), 0x000000u);
    // Before a recording is programmed only the point's name goes.
    probe(t, 1);
    const TProbePageCtrls early = ProbeDrawLocation(t);
    // The size must be certain before the entry is looked at: exactly one label, and that one
    // emptied.
    ASSERT_EQ(early.size(), 1u);
    EXPECT_EQ(text(early, "LabelMPName"), QString());
}

TEST(ProbePages, ALoggerModuleHasNoDepthDensityOrInclination)
{
    TVLTarget t;
    // Type 56 is the logger module. It gets the same pressure channel as the probe, so the dashes
    // come from the device type and not from the kind of channel.
    probe(t, 4, 56);
    const TProbePageCtrls c = ProbeDrawLocation(t);
    for (const char* n : {"LabelIsTOCDefined", "LabelMPAngle", "LabelMPDensity"})
        EXPECT_EQ(text(c, n), QStringLiteral("-")) << n;
    // The controls for the depth reference are hidden explicitly. Leaving them out of the list
    // would keep them visible after a probe had been shown before.
    EXPECT_FALSE(*PageFind(c, QStringLiteral("CheckBoxTOCSection"))->Visible);
    EXPECT_FALSE(*PageFind(c, QStringLiteral("LabelTOCInfotext"))->Visible);
}

// ---------------------------------------------------------------------- alarm page

namespace {

// Holds what the alarm page is computed from, so that a test can change one part and draw again.
// Names put into Missing are reported as not existing on the window, which lets a test simulate an
// incomplete sub page.
struct TAlarmRig {
    TVLTarget T;
    TProbeValueOptions Options;
    QSet<QString> Missing;
    // Drawing is not free of side effects: it gets the target itself and brings the alarm unit of
    // the channels into line with their display unit.
    TProbeAlarmView Draw()
    {
        return ProbeDrawAlarm(
            T, Options, 0, true, [this](const QString& n) { return !Missing.contains(n); },
            [](const QString&) { return true; });
    }
};

// Pressure, temperature and a current input with an alias range.
void threeChannels(TVLTarget& t)
{
    // State 5 is a running recording. Since the target is cleared here, a test must set its alarm
    // fields after this call.
    probe(t, 5);
    t.SEN[0].READ.OUTPUT.iUnitID = UNIT_ID_LVL_M;
    // Raw 20000 of 50000 over a range of 10 m gives a level of 4 m, which the picture test further
    // down relies on.
    t.SEN[0].iValueDig = 20000;
    t.InsertSenPrb(16, SENSOR_ID_TMP, 50, 2, 101, 2, 0, 0, 0, 50000, -200, 800, false);
    t.SEN[1].READ.OUTPUT.iUnitID = 51;
    t.SEN[1].iValueDig = 30000;
    t.InsertSenPrb(31, SENSOR_ID_ADC_420MA, 152, 2, 102, 2, 0, 0, 0, 20000, 4000, 20000, false);
    // The alias maps the input's range to 0 .. 100 %, so its thresholds and values are shown in
    // percent and not as a current.
    t.SEN[2].READ.ALIAS.dAliasMin = 0;
    t.SEN[2].READ.ALIAS.dAliasMax = 100;
    t.SEN[2].READ.ALIAS.sAliasUnit = "%";
    t.SEN[2].iValueDig = 10000;
}

}  // namespace

TEST(ProbeAlarmPage, ThreeChannelsThreeTabsAndTheOptions)
{
    TAlarmRig r;
    threeChannels(r.T);
    const TProbeAlarmView v = r.Draw();
    EXPECT_FALSE(v.AlarmBar);
    // The ampersand makes the digit after it the keyboard shortcut. The digit is the channel index
    // plus one, so channel 0 is reached with 1.
    EXPECT_EQ(text(v.Controls, "TabAlarmSN0"), QStringLiteral("Relativdruck &1"));
    EXPECT_EQ(text(v.Controls, "TabAlarmSN1"), QStringLiteral("Temperatur &2"));
    EXPECT_EQ(text(v.Controls, "TabAlarmSN2"), QStringLiteral("Analogeingang &3"));
    // There are eight tab places whatever the device has. The unused ones must be hidden
    // explicitly, and merged() is used because a tab may have more than one entry.
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(*merged(v.Controls, QStringLiteral("TabAlarmSN%1").arg(i)).Visible, i < 3) << i;
    EXPECT_EQ(text(v.Controls, "TabAlarmOptions"), QStringLiteral("&Optionen Alarm"));
    EXPECT_EQ(text(v.Controls, "LabelAlarmPortOption"), QStringLiteral("Impuls mit Pulsdauer 6000 ms"));
    // Mode 0, left by clearing the device, gives the pulse text, and mode 1 the permanent one. The
    // view v was drawn before this change and still describes the first mode in the checks below.
    r.T.READ.ALARM.Mode = 1;
    EXPECT_EQ(text(r.Draw().Controls, "LabelAlarmPortOption"), QStringLiteral("Permanent gesetzt während Alarmzustand"));
    // Without thresholds: nothing to activate or erase.
    EXPECT_EQ(text(v.Controls, "SN1LabelThrHigh"), QStringLiteral("nicht definiert"));
    EXPECT_EQ(text(v.Controls, "SN1LabelThrLow"), QStringLiteral("nicht definiert"));
    // The header and the status panel exclude each other: without a fired alarm the header shows,
    // and in the fired case tested next the two are swapped.
    EXPECT_TRUE(*merged(v.Controls, QStringLiteral("SN1LabelThrHeader")).Visible);
    EXPECT_FALSE(*merged(v.Controls, QStringLiteral("SN1PanelThrStatus")).Visible);
    // With no threshold defined on any channel, every action in the list must be disabled.
    for (const auto& [name, on] : v.Actions)
        EXPECT_FALSE(on) << qPrintable(name);
    // The alarm unit follows the display unit.
    EXPECT_EQ(r.T.SEN[0].READ.ALARM.iUnitID, UNIT_ID_LVL_M);
}

TEST(ProbeAlarmPage, AFiredHighThresholdWithManualRelease)
{
    TAlarmRig r;
    threeChannels(r.T);
    TSensorAlarmSet& a = r.T.SEN[0].READ.ALARM;
    // Defined and enabled are separate flags. A threshold can exist while its alarm function is
    // switched off, which the last part of this test uses.
    a.bIsHighDefined = a.bIsHighEnabled = true;
    // 25000 steps of 0.1 mm are 2.5 m, shown as "2,50 m" since the channel's display unit is m and
    // the default options give two decimals.
    a.iHigh = 25000;  // 0.1 mm
    // Status bit 0x20 reports the upper threshold as fired; the lower one has bit 0x10. The time
    // beside it is shown down to the second.
    a.Status = 0x20;
    a.StatusTime = limn(2024, 5, 31, 23, 15, 7);
    // The release mode is 0 for manual activation, 1 for a waiting time and 2 for a margin around
    // the threshold. The following tests cover the other two.
    a.iRepMode = 0;
    const TProbeAlarmView v = r.Draw();
    EXPECT_TRUE(v.AlarmBar);
    EXPECT_TRUE(*merged(v.Controls, QStringLiteral("SN0PanelThrStatus")).Visible);
    EXPECT_EQ(text(v.Controls, "SN0LabelThrStatus"), QStringLiteral("Oberer Grenzwert wurde überschritten"));
    EXPECT_EQ(text(v.Controls, "SN0LabelThrStatus2"), QStringLiteral("am 31.05.2024, 23:15:07"));
    EXPECT_EQ(text(v.Controls, "SN0LabelThrBtnMode"), QStringLiteral("Freigabe durch manuelle Aktivierung"));
    EXPECT_EQ(text(v.Controls, "SN0LabelThrHigh"), QStringLiteral("2,50 m"));
    EXPECT_EQ(text(v.Controls, "SN0LabelThrHighMode"), QStringLiteral("Pegel ueber Sensor"));
    EXPECT_EQ(text(v.Controls, "SN0PanelThrActivate"), QStringLiteral("Alarmfunktion aktiv"));
    EXPECT_EQ(font(v.Controls, "SN0PanelThrActivate"), 0x008000u);
    EXPECT_EQ(text(v.Controls, "SN0BtnThrActivate"), QStringLiteral("Dea&ktivieren"));
    EXPECT_FALSE(*merged(v.Controls, QStringLiteral("SN0LabelThrHeader")).Visible);
    // The list holds pairs of action name and enabled state, and the order does not matter here. A
    // count other than 0 passes.
    EXPECT_TRUE(std::count(v.Actions.begin(), v.Actions.end(), std::pair<QString, bool>{"ActivateAlarmSN0", true}));
    EXPECT_TRUE(std::count(v.Actions.begin(), v.Actions.end(), std::pair<QString, bool>{"EraseAlarmSN0", true}));
    // Disabling keeps the threshold defined. The text, colour and caption change over, but the
    // button has to stay usable, or the alarm could not be switched on again.
    a.bIsHighEnabled = false;
    const TProbeAlarmView off = r.Draw();
    EXPECT_EQ(text(off.Controls, "SN0PanelThrActivate"), QStringLiteral("Alarmfunktion nicht aktiv"));
    EXPECT_EQ(font(off.Controls, "SN0PanelThrActivate"), 0xFF0000u);
    EXPECT_EQ(text(off.Controls, "SN0BtnThrActivate"), QStringLiteral("A&ktivieren"));
    EXPECT_TRUE(std::count(off.Actions.begin(), off.Actions.end(), std::pair<QString, bool>{"ActivateAlarmSN0", true}));
}

// One waiting time in seconds with the text expected for it. Text is a QString and not a plain
// literal because it includes the unit name looked up with STR_Unit.
struct TReleaseRow {
    const char* Name;
    int Seconds;
    QString Text;
};

class ProbeAlarmWaiting : public ::testing::TestWithParam<TReleaseRow> {};

TEST_P(ProbeAlarmWaiting, TheWaitingTimeInItsLargestWholeUnit)
{
    TAlarmRig r;
    threeChannels(r.T);
    TSensorAlarmSet& a = r.T.SEN[1].READ.ALARM;
    // The threshold is defined but not enabled. The fired state and the release text must show
    // regardless, as they describe what has already happened.
    a.bIsLowDefined = true;
    a.iRepMode = 1;
    a.iRepTime = GetParam().Seconds;
    a.Status = 0x10;
    a.StatusTime = limn(2024, 6, 1, 8, 0);
    const TProbeAlarmView v = r.Draw();
    EXPECT_EQ(text(v.Controls, "SN1LabelThrMode3"), QStringLiteral("Automatische Freigabe nach Wartezeit"));
    EXPECT_EQ(text(v.Controls, "SN1LabelThrMode4"), GetParam().Text);
    EXPECT_EQ(text(v.Controls, "SN1LabelThrStatus"), QStringLiteral("Unterer Grenzwert wurde unterschritten"));
    EXPECT_EQ(text(v.Controls, "SN1LabelThrBtnMode"), QStringLiteral("Nächste mögliche Alarmmeldung"));
    // The next possible alarm is the fired time plus the waiting time: 7200 seconds after 08:00:00
    // is 10:00:00, and 90 seconds after it is 08:01:30.
    EXPECT_EQ(text(v.Controls, "SN1LabelThrBtnMode2"),
              QStringLiteral("am ") + ProbeTimeText(limn(2024, 6, 1, 8, 0) + quint32(GetParam().Seconds), false));
}

// A unit is taken only if it divides the time without remainder. 7200 seconds give 2 hours and
// 259200 give 3 days, but 90 seconds are one and a half minutes and so stay in seconds.
INSTANTIATE_TEST_SUITE_P(Rows, ProbeAlarmWaiting,
                         ::testing::Values(TReleaseRow{"two_hours", 7200, QStringLiteral("von 2 ") + STR_Unit(247)},
                                           TReleaseRow{"ninety_seconds", 90, QStringLiteral("von 90 ") + STR_Unit(245)},
                                           TReleaseRow{"three_days", 3 * 86400, QStringLiteral("von 3 ") + STR_Unit(248)}),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST(ProbeAlarmPage, AnalogThresholdsInTheAliasRangeAndMarginsWithTheKindsDecimals)
{
    TAlarmRig r;
    threeChannels(r.T);
    // The numbers of decimals differ from one another on purpose. Mixing up the options of the two
    // kinds would give "25,000 %" or a margin with a single decimal.
    r.Options.CommaAmp = 1;
    r.Options.CommaTmp = 3;
    TSensor& ai = r.T.SEN[2];
    ai.READ.ALARM.bIsLowDefined = ai.READ.ALARM.bIsHighDefined = true;
    // A quarter and three quarters of the range, in the channel's base unit.
    const double span = ai.SensorValToBaseVal(ai.iSensorUnitID, ai.iRangeMax) - ai.SensorValToBaseVal(ai.iSensorUnitID, ai.iRangeMin);
    const double lo = ai.SensorValToBaseVal(ai.iSensorUnitID, ai.iRangeMin);
    // Thresholds are stored as whole base units, hence the rounding. Computing them through the
    // channel's own conversion avoids fixing the base unit of a current input in the test.
    ai.READ.ALARM.iLow = qint32(std::lround(lo + span / 4));
    ai.READ.ALARM.iHigh = qint32(std::lround(lo + 3 * span / 4));
    TSensor& tmp = r.T.SEN[1];
    tmp.READ.ALARM.bIsHighDefined = true;
    // Mode 2 releases the alarm once the value has gone back by iRepValue. As the upper threshold
    // has fired, the text speaks of falling below it by that margin.
    tmp.READ.ALARM.iRepMode = 2;
    tmp.READ.ALARM.iRepValue = 5;
    tmp.READ.ALARM.Status = 0x20;
    const TProbeAlarmView v = r.Draw();
    EXPECT_EQ(text(v.Controls, "SN2LabelThrLow"), QStringLiteral("25,0 %"));
    EXPECT_EQ(text(v.Controls, "SN2LabelThrHigh"), QStringLiteral("75,0 %"));
    EXPECT_TRUE(text(v.Controls, "SN2LabelThrActual").endsWith(QStringLiteral(" %")));
    // The margin is a difference stored in base units. It is converted to the display unit 51 and
    // printed with the three decimals set for temperature.
    const QString margin = QStringLiteral("unterschreitung um ") +
                           FloatToStrF(tmp.BaseValToUnitVal(51, 5), ffFixed, 10, 3) + u' ' + STR_Unit(51);
    EXPECT_EQ(text(v.Controls, "SN1LabelThrBtnMode2"), margin);
    EXPECT_EQ(text(v.Controls, "SN1LabelThrMode4"), margin);
    EXPECT_EQ(text(v.Controls, "SN1LabelThrMode3"), QStringLiteral("Automatische Freigabe nach Grenzwert-"));
    // Counts the decimals independently of how the expected text was built: the part after the
    // comma and before the next blank must have three digits.
    EXPECT_EQ(margin.section(u',', 1).section(u' ', 0, 0).size(), 3);
}

TEST(ProbeAlarmPage, ASubPageWithoutItsControlsSaysErrorAndAnInvalidValueToo)
{
    TAlarmRig r;
    threeChannels(r.T);
    // A single missing control is enough. The tab shows ERROR and the sub page gets no entries, so
    // nothing is sent to a page that is only half there.
    r.Missing.insert(QStringLiteral("SN1LabelThrMode4"));
    // Raw 65520 lies far beyond the channel's range of 0 .. 50000 and is treated as an invalid
    // reading, not as a very high level.
    r.T.SEN[0].iValueDig = 65520;
    const TProbeAlarmView v = r.Draw();
    EXPECT_EQ(text(v.Controls, "TabAlarmSN1"), QStringLiteral("ERROR"));
    EXPECT_EQ(PageFind(v.Controls, QStringLiteral("SN1LabelThrHigh")), nullptr);
    EXPECT_EQ(text(v.Controls, "SN0LabelThrActual"), QStringLiteral("ERROR"));
    // The picture is still delivered in the error case and carries the error mark itself, so the
    // window can draw that state.
    EXPECT_TRUE(v.HasThreshold);
    EXPECT_TRUE(v.Threshold.Well.fIsError);
}

TEST(ProbeAlarmPage, TheThresholdPictureInOneUnit)
{
    TAlarmRig r;
    threeChannels(r.T);
    TSensor& p = r.T.SEN[0];
    p.READ.OUTPUT.iUnitID = UNIT_ID_LVL_CM;
    p.READ.ALARM.bIsLowDefined = p.READ.ALARM.bIsLowEnabled = true;
    p.READ.ALARM.iLow = 5000;  // 0.1 mm: 50 cm
    // The inclination of 30 degrees is set solely to prove that it has no effect here: the level
    // must stay at 400 cm and not become 400 / cos 30 = 461.9 cm.
    r.T.READ.INFO.iAngle = 3000;
    r.T.READ.INFO.dAngle = 30;
    r.Options.CommaPrs = 1;
    const TProbeAlarmView v = r.Draw();
    ASSERT_TRUE(v.HasThreshold);
    const TProbeThresholdFields& f = v.Threshold;
    // Without a depth reference the tube's scale is 1.5 times the range, in the unit
    // the value is shown in.
    const double value = p.BaseValToUnitVal(UNIT_ID_LVL_CM, p.SensorValToBaseVal(p.iSensorUnitID, p.DigitValToSensorVal(20000)));
    // The range of 10 m times 1.5 is 15 m, so the scale ends at 1500 cm. Scale, value and
    // threshold must share one unit or the marks would sit at wrong heights.
    EXPECT_DOUBLE_EQ(f.Well.fMaxValue,
                     p.BaseValToUnitVal(UNIT_ID_LVL_CM, 1.5 * p.SensorValToBaseVal(p.iSensorUnitID, p.iRangeMax)));
    EXPECT_EQ(f.Well.fUnitID, UNIT_ID_LVL_CM);
    // The picture takes its decimals from the pressure option set above and not from the default.
    EXPECT_EQ(f.Well.fComma, 1);
    // The probe compares uncorrected values with its thresholds.
    EXPECT_DOUBLE_EQ(f.Well.fValue, value);
    EXPECT_TRUE(f.fIsLowDefined);
    EXPECT_DOUBLE_EQ(f.fThrLow, 50.0);
    EXPECT_EQ(f.fThrMode, 0);
}
