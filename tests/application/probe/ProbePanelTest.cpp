// The device panel of the probe page and its live values: the controls each layout
// builds with their names, places, texts and images, a panel built, cleared and built
// again, the battery label, the value boxes of an inclined well and the well picture.
#include <gtest/gtest.h>

#include <QLabel>
#include <QWidget>
#include <cmath>

#include "ProbeDevicePanel.h"
#include "ProbePanel.h"
#include "ProbeStatusText.h"
#include "ProbeValues.h"
#include "VLDecl.h"
#include "VLFloatFormat.h"
#include "VLRegional.h"
#include "VLTarget.h"

namespace {

// The upper limit 1000 is in tenths, which the channel's name label below shows as "0 .. 100 kPa".
// The module can be chosen because it decides which cell picture is drawn.
void addPrs(TVLTarget& t, quint8 module = 20)
{
    t.InsertSenPrb(module, SENSOR_ID_PRS, 20, 2, 100, 2, 0, 0, 0, 50000, 0, 1000, false);
}

void addTmp(TVLTarget& t, quint8 module = 16)
{
    t.InsertSenPrb(module, SENSOR_ID_TMP, 50, 2, 101, 2, 0, 0, 0, 50000, -200, 800, false);
}

// The last argument marks the channel as belonging to a logger module. The default suits devices
// of type 56, and a probe with an analog input passes false.
void addAI(TVLTarget& t, bool korvan = true)
{
    t.InsertSenPrb(31, SENSOR_ID_ADC_420MA, 152, 2, 102, 2, 0, 0, 0, 20000, 4000, 20000, korvan);
}

// A device without channels, with serial number and firmware version for the header labels.
// Version 4200 is shown as "V4,200". Calling it again clears the channels of the previous device.
TVLTarget& probe(TVLTarget& t, quint8 type = 3, bool alarm = false)
{
    t.Clear();
    t.MAIN.iTypeID = type;
    t.MAIN.iSerialID = 4711;
    t.MAIN.iVersion = 4200;
    t.MAIN.iHW_OPT_1 = alarm ? 0x20 : 0;
    return t;
}

// A missing control gives an empty rectangle, which equals none of the places the tests expect, so
// the comparison fails without a null access.
QRect at(const TProbePanelLayout& l, const QString& name)
{
    const TPanelCtrl* c = l.Find(name);
    return c ? c->Bounds : QRect();
}

QString image(const TProbePanelLayout& l, const QString& name)
{
    const TPanelCtrl* c = l.Find(name);
    return c ? c->Image : QStringLiteral("<none>");
}

}  // namespace

TEST(ProbePanel, WithoutChannelsTheRoundTailFollowsTheLoggerCells)
{
    TVLTarget t;
    // The second argument selects the colour set of the button images: further down 0 gives names
    // ending in "or", 2 in "gn" and 3 in "bl".
    const TProbePanelLayout l = ProbeDrawVLL(probe(t), 1);
    EXPECT_EQ(l.BattTop, 106);
    EXPECT_EQ(l.LoggerTop, 154);
    // The picture is stacked in cells of 48 pixels. The battery starts at 106, the logger at 154,
    // and after its two cells the channels begin at 250. With no channels the tail takes that
    // place.
    EXPECT_EQ(l.FirstSenTop, 250);
    EXPECT_EQ(l.PanelWidth, 220);
    EXPECT_EQ(image(l, QStringLiteral("IMAGE_TAIL")), QStringLiteral("MOD_TAIL_ROUND_WC_UPDATE"));
    EXPECT_EQ(at(l, QStringLiteral("IMAGE_TAIL")), QRect(50, 250, 48, 48));
    EXPECT_EQ(at(l, QStringLiteral("BEVEL_TAIL")).topLeft(), QPoint(82, 250));
    EXPECT_EQ(at(l, QStringLiteral("BEVEL_TAIL")).width(), 848);
    EXPECT_EQ(l.Find(QStringLiteral("TYPE_DL"))->Text, QStringLiteral("VLL30 #4711"));
    EXPECT_EQ(l.Find(QStringLiteral("NAME_DL"))->Text, QStringLiteral("Datenlogger"));
    EXPECT_EQ(l.Find(QStringLiteral("VERSION_DL"))->Text, QStringLiteral("V4,200"));
    // The value boxes belong to channels, so without any none of these names may exist.
    for (const TPanelCtrl& c : l.Controls)
        EXPECT_FALSE(c.Name.startsWith(QLatin1String("PROBE_"))) << qPrintable(c.Name);
}

TEST(ProbePanel, TwoChannelsWithAndWithoutTheAlarmOption)
{
    for (bool alarm : {false, true}) {
        TVLTarget t;
        probe(t, 3, alarm);
        addPrs(t);
        addTmp(t);
        const TProbePanelLayout l = ProbeDrawVLL(t, 0);
        // The alarm option adds a column with a button of 32 pixels plus its gap, and the
        // separating lines grow by 40 pixels to run beneath it.
        const int len = alarm ? 888 : 848;
        EXPECT_EQ(at(l, QStringLiteral("BEVEL_VAL_0")), QRect(82, 248, len, 1));
        // The tail follows the last channel: two cells of 48 pixels put it at 250 + 96 = 346.
        EXPECT_EQ(at(l, QStringLiteral("BEVEL_TAIL")), QRect(82, 250 + 96, len, 1));
        // A pressure channel shows four values side by side, 90 pixels wide with a step of 98, so
        // they start at 228, 326, 424 and 522. The mode text stands at the top of the cell and the
        // value 15 pixels below it.
        for (int j = 0; j < 4; ++j) {
            EXPECT_EQ(at(l, QStringLiteral("PROBE_VAL_0_LVL_%1").arg(j)), QRect(228 + 98 * j, 265, 90, 32));
            EXPECT_EQ(at(l, QStringLiteral("PROBE_MODE_0_LVL_%1").arg(j)), QRect(228 + 98 * j, 250, 90, 12));
        }
        EXPECT_EQ(l.Find(QStringLiteral("PROBE_MODE_0_LVL_1"))->Text, QStringLiteral("Abstich ROK"));
        EXPECT_EQ(l.Find(QStringLiteral("PROBE_VAL_0_LVL_0"))->Hint, QStringLiteral("Pegel ueber Sensor"));
        // The unit follows in the next column, 228 + 4 * 98 = 620.
        EXPECT_EQ(at(l, QStringLiteral("PROBE_UNIT_0")), QRect(620, 265, 75, 32));
        // A temperature has one value, placed in the second column, with its unit in the third.
        // Its row is one cell lower: 265 + 48 = 313.
        EXPECT_EQ(at(l, QStringLiteral("PROBE_VAL_1_SEN_1")), QRect(326, 313, 90, 32));
        EXPECT_EQ(at(l, QStringLiteral("PROBE_UNIT_1")), QRect(424, 313, 90, 32));
        EXPECT_EQ(l.Find(QStringLiteral("PROBE_VAL_1_LVL_0")), nullptr);
        const TPanelCtrl* mode0 = l.Find(QStringLiteral("BUTTON_MODE_0"));
        // The buttons carry the name of the action they trigger. For the level channel it is the
        // depth action, for other channels an action ending in the channel index.
        EXPECT_EQ(mode0->Action, QStringLiteral("SetModeTOC"));
        EXPECT_EQ(mode0->Text, QStringLiteral("Abstich"));
        EXPECT_EQ(mode0->Image, QStringLiteral("set-toc-or"));
        EXPECT_EQ(mode0->Bounds, QRect(703, 265, 108, 32));
        const TPanelCtrl* mode1 = l.Find(QStringLiteral("BUTTON_MODE_1"));
        EXPECT_EQ(mode1->Action, QStringLiteral("SetModeREL1"));
        EXPECT_EQ(mode1->Image, QStringLiteral("check-val-or"));
        const TPanelCtrl* opt = l.Find(QStringLiteral("BUTTON_OPTIONS_1"));
        EXPECT_EQ(opt->Action, QStringLiteral("OptionsSen1"));
        EXPECT_EQ(opt->Bounds, QRect(819, 313, 108, 32));
        EXPECT_EQ(opt->Hint, QStringLiteral("Sensor Einstellungen"));
        const TPanelCtrl* al = l.Find(QStringLiteral("PROBE_ALARM_SPDBTN_0"));
        // The button must be absent without the option, not merely disabled, so existence is
        // compared with the flag before anything on it is read.
        EXPECT_EQ(al != nullptr, alarm);
        if (al) {
            EXPECT_EQ(al->Bounds, QRect(935, 265, 32, 32));
            // Image 3 stands for an alarm function that is not active. A fired alarm has image 1,
            // as the value tests show.
            EXPECT_EQ(al->ImageIndex, 3);
            EXPECT_EQ(al->Hint, QStringLiteral("Alarmfunktion nicht aktiv"));
        }
        // Module 20 draws the pressure cell as a logger-type cell.
        EXPECT_EQ(image(l, QStringLiteral("IMAGE_SEN_0")), QStringLiteral("MOD_UPDATE"));
        EXPECT_EQ(image(l, QStringLiteral("IMAGE_TAIL")), QStringLiteral("MOD_TAIL_ROUND_WC_UPDATE"));
    }
}

TEST(ProbePanel, CellsMoveUpPastChannelsWithoutPictureAndEightChannelsEndAt384)
{
    TVLTarget t;
    probe(t);
    addPrs(t, 16);
    t.InsertSenPrb(31, SENSOR_ID_ADC_420MA, 152, 2, 102, 2, 0, 0, 0, 20000, 4000, 20000, false);
    addTmp(t, 30);
    addTmp(t, 16);
    // Together with the four channels above this makes eight.
    for (int i = 0; i < 4; ++i)
        addTmp(t, 16);
    const TProbePanelLayout l = ProbeDrawVLL(t, 3);
    // The analog input on module 31 has no cell of its own in the device picture, but its name and
    // values keep their row.
    EXPECT_EQ(l.Find(QStringLiteral("IMAGE_SEN_1")), nullptr);
    EXPECT_EQ(l.Find(QStringLiteral("TYPE_SEN_1")), nullptr);
    // The name stays in the row of its channel index, 250 + 48 = 298, while the picture cells are
    // counted separately. That is why the two can get out of step by a row.
    EXPECT_EQ(at(l, QStringLiteral("NAME_SEN_1")), QRect(106, 298, 100, 32));
    // The temperature cell takes the place the analog input left.
    EXPECT_EQ(at(l, QStringLiteral("IMAGE_SEN_2")).top(), 298);
    EXPECT_NE(l.Find(QStringLiteral("TYPE_SEN_2")), nullptr);
    EXPECT_EQ(l.Find(QStringLiteral("TYPE_SEN_3")), nullptr);
    EXPECT_EQ(image(l, QStringLiteral("IMAGE_SEN_0")), QStringLiteral("MOD_SEP"));
    // The end is reckoned from the channel rows and not from the pictures drawn: 8 * 48 = 384,
    // even though fewer cells are visible.
    EXPECT_EQ(at(l, QStringLiteral("BEVEL_TAIL")).top(), 250 + 384);
    EXPECT_EQ(l.Bottom, 250 + 384);
    EXPECT_EQ(l.Find(QStringLiteral("BUTTON_OPTIONS_7"))->Image, QStringLiteral("opt-val-bl"));
    EXPECT_EQ(l.Find(QStringLiteral("NAME_SEN_0"))->Text, QStringLiteral("Relativdruck\r\n0 .. 100 kPa"));
}

TEST(ProbePanel, TheSarvikProbeAndTheInterface)
{
    TVLTarget t;
    probe(t);
    // The additional type number 16 switches the top picture and gives the tail its rectangular
    // shape. The main type stays 3.
    t.MAIN.iTypeIDAdd = 16;
    addTmp(t);
    TProbePanelLayout l = ProbeDrawVLL(t, 1);
    EXPECT_EQ(image(l, QStringLiteral("IMAGE_TOP_2")), QStringLiteral("BUS_TOP"));
    EXPECT_EQ(image(l, QStringLiteral("IMAGE_TAIL")), QStringLiteral("MOD_TAIL_RECT_UPDATE"));
    // The same target is reused as a type 6 device, and the picture must go back to the ordinary
    // top.
    probe(t, 6);
    addPrs(t);
    l = ProbeDrawVLL(t, 1);
    EXPECT_EQ(l.Find(QStringLiteral("NAME_DL"))->Text, QStringLiteral("Interface"));
    EXPECT_EQ(image(l, QStringLiteral("IMAGE_TOP_2")), QStringLiteral("TOP_UPDATE"));
}

TEST(ProbePanel, TheLoggerModuleLayout)
{
    TVLTarget t;
    probe(t, 56, true);
    addAI(t);
    addAI(t);
    // The second channel is set to show depth to water. Its mode text and button must differ from
    // those of the first, which is otherwise built the same.
    t.SEN[1].READ.OUTPUT.bIsAbstich = true;
    // This entry point picks the layout by device type. For type 56 the Korvan mark is set, and
    // the rest of the test depends on it.
    const TProbePanelLayout l = ProbeDrawConnectedDevice(t, 2);
    ASSERT_TRUE(l.Korvan);
    EXPECT_EQ(l.PanelWidth, 258);
    EXPECT_EQ(l.FirstSenTop, 82);
    EXPECT_EQ(image(l, QStringLiteral("IMAGE_KDL_LOGGER_2")), QStringLiteral("KDL_LOG"));
    // Each channel has a cell of 48 pixels made of two halves. The lower half of the second
    // channel starts at 82 + 48 + 24 = 154.
    EXPECT_EQ(at(l, QStringLiteral("IMAGE_KDL_SENB_1")), QRect(50, 82 + 48 + 24, 96, 24));
    EXPECT_EQ(at(l, QStringLiteral("NAME_SEN_1")), QRect(154, 130, 100, 32));
    EXPECT_EQ(at(l, QStringLiteral("LABEL_REC_STATUS")).topLeft(), QPoint(258, 10));
    // The module has no battery label, so the lookup must find nothing.
    EXPECT_EQ(l.Find(QStringLiteral("LABEL_VAL_BATT")), nullptr);
    EXPECT_EQ(at(l, QStringLiteral("BEVEL_VAL_0")), QRect(144, 81, 660, 1));
    // The lines lie one pixel above the edge they mark: 81 over the first channel and 82 + 96 - 1
    // = 177 under the second.
    EXPECT_EQ(at(l, QStringLiteral("BEVEL_TAIL")), QRect(144, 82 + 96 - 1, 660, 1));
    // The columns keep the step of 98 but start at the panel's width of 258, so the value is at
    // 356 and the unit at 454.
    EXPECT_EQ(at(l, QStringLiteral("PROBE_VAL_1_SEN_1")), QRect(356, 145, 90, 32));
    EXPECT_EQ(at(l, QStringLiteral("PROBE_UNIT_0")), QRect(454, 97, 75, 32));
    EXPECT_EQ(l.Find(QStringLiteral("PROBE_MODE_1_SEN_1"))->Text, QStringLiteral("Abstich"));
    EXPECT_EQ(l.Find(QStringLiteral("PROBE_MODE_0_SEN_1"))->Text, QStringLiteral("Normierter Wert"));
    const TPanelCtrl* m0 = l.Find(QStringLiteral("BUTTON_MODE_0"));
    EXPECT_EQ(m0->ImageIndex, 11);
    EXPECT_EQ(m0->Image, QStringLiteral("check-val-gn"));
    // The image index follows the mode of the channel: 11 for the normal value and 86 for depth to
    // water.
    EXPECT_EQ(l.Find(QStringLiteral("BUTTON_MODE_1"))->ImageIndex, 86);
    EXPECT_EQ(l.Find(QStringLiteral("BUTTON_MODE_1"))->Text, QStringLiteral("Abstich"));
    EXPECT_EQ(l.Find(QStringLiteral("BUTTON_OPTIONS_0"))->ImageIndex, 59);
    EXPECT_EQ(at(l, QStringLiteral("BUTTON_OPTIONS_0")), QRect(653, 97, 108, 32));
    // Two gaps of 8 pixels fix the columns on the right: the options button ends at 653 + 108 =
    // 761, and the alarm button starts at 769.
    EXPECT_EQ(at(l, QStringLiteral("PROBE_ALARM_SPDBTN_1")), QRect(769, 145, 32, 32));
}

TEST(ProbePanel, BuildClearAndBuildAgainKeepEveryNameOnce)
{
    QWidget page;
    // The picture is itself a child of the page. It belongs to the test and not to the panel, so
    // clearing must leave it alone.
    auto* picture = new QWidget(&page);
    TProbeDevicePanel panel(picture, &page, nullptr);
    // Switching from probe to logger module and back lets two different layouts follow each other,
    // many of whose control names are the same.
    for (bool korvan : {false, true, false}) {
        TVLTarget t;
        probe(t, korvan ? 56 : 3, true);
        for (int i = 0; i < 8; ++i)
            korvan ? addAI(t) : addTmp(t);
        const TProbePanelLayout l = ProbeDrawConnectedDevice(t, 1);
        // The first round clears a panel that was never built, which must work too.
        panel.Clear();
        panel.Build(l);
        for (const TPanelCtrl& c : l.Controls) {
            // Controls are spread over two parents. Looking in the right one also checks that the
            // layout's owner was respected.
            QWidget* owner = c.Owner == TPanelOwner::PanelProbe ? picture : &page;
            // Zero would mean a control that was not created, two a leftover from the round
            // before. No event loop runs in between, so controls whose deletion was merely queued
            // would still be counted.
            EXPECT_EQ(owner->findChildren<QWidget*>(c.Name, Qt::FindDirectChildrenOnly).size(), 1) << qPrintable(c.Name);
        }
    }
    panel.Clear();
    EXPECT_TRUE(picture->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly).isEmpty());
    // The one child left on the page is the picture widget.
    EXPECT_EQ(page.findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly).size(), 1);
}

// One battery level with the label text and colour it must give. The text is kept as UTF-8 and
// converted when compared.
struct TBatteryRow {
    int Percent;
    const char* Text;
    QRgb Color;
};

class ProbeBatteryRows : public ::testing::TestWithParam<TBatteryRow> {};

TEST_P(ProbeBatteryRows, TextAndColour)
{
    TVLTarget t;
    probe(t);
    // The percentage is handed in ready made, so this test is independent of how it is derived
    // from the reading.
    const TProbeValueView v = ProbeDrawValue(t, GetParam().Percent);
    EXPECT_TRUE(v.BattVisible);
    EXPECT_EQ(v.Batt.Text, QString::fromUtf8(GetParam().Text));
    EXPECT_EQ(v.Batt.Color, GetParam().Color);
}

// The levels sit at the edges of the steps: 10 still warns but in black, 90 is a bare black
// number, and 91 is already green.
INSTANTIATE_TEST_SUITE_P(Levels, ProbeBatteryRows,
                         ::testing::Values(TBatteryRow{0, " Batterie leer ! [0%]", 0xFF0000},
                                           TBatteryRow{5, " Batterie fast leer ! [5%]", 0xFF0000},
                                           TBatteryRow{10, " Batterie schwach ! [10%]", 0x000000},
                                           TBatteryRow{90, "90%", 0x000000}, TBatteryRow{91, "91%", 0x008000}));

TEST(ProbeValues, TheBatteryPercentageAndTheInterfaceWithoutBattery)
{
    EXPECT_EQ(ProbeBatteryStatus(0), 0);
    // The scale does not begin at zero: a reading of 26 still counts as empty. 95 giving 93 fits a
    // straight line from 26 to 100, since 69 / 74 is 0.932.
    EXPECT_EQ(ProbeBatteryStatus(26), 0);
    EXPECT_EQ(ProbeBatteryStatus(100), 100);
    EXPECT_EQ(ProbeBatteryStatus(95), 93);
    TVLTarget t;
    probe(t, 6);
    // An interface has no battery, so the label is hidden even though a percentage of 50 is passed
    // in.
    EXPECT_FALSE(ProbeDrawValue(t, 50).BattVisible);
}

namespace {

// A level channel in mm (0 .. 10 m) shown in m, with a depth-to-water reference, top
// of casing and ground level, at raw 25000 (5 m) and an inclination.
void inclinedWell(TVLTarget& t, double degrees)
{
    probe(t);
    t.InsertSenPrb(33, SENSOR_ID_LVL, UNIT_ID_LVL_MM, 2, 100, 2, 0, 0, 0, 50000, 0, 10000, false);
    TSensor& s = t.SEN[0];
    s.READ.CALC.iUnitID[0] = UNIT_ID_LVL_MM;
    // In steps of 0.1 mm these are 2 m and 3 m. Their sum places the top of the well 5 m above the
    // sensor, exactly the level at raw 25000.
    s.READ.PARAM.InitONEandTWO(20000, 30000);
    t.READ.INFO.iROKUnit = UNIT_ID_LVL_MM;
    t.READ.INFO.iGOKUnit = UNIT_ID_LVL_MM;
    // Both heights are in mm, so the casing is at 1000 m and the ground 10 m lower at 990 m.
    t.AssignROKandGOK(1000000, 990000);
    // The angle is kept in three places: as hundredths, as a floating value and through
    // AssignAngle. All get the same number so that no routine sees another inclination.
    t.READ.INFO.iAngle = int(degrees * 100);
    t.READ.INFO.dAngle = degrees;
    t.AssignAngle(degrees);
    s.READ.OUTPUT.iUnitID = UNIT_ID_LVL_M;
    // Four decimals keep the rounding of the displayed text small enough for the tolerances used
    // when the tests read the numbers back.
    s.READ.OUTPUT.iPrec = 4;
    s.iValueDig = 25000;
    t.ConvertSensorPARAMToOUTPUT();
}

double number(const TProbeValueView& v, int j)
{
    return QString(v.Value(QStringLiteral("PROBE_VAL_0_LVL_%1").arg(j))->Text).replace(u',', u'.').toDouble();
}

}  // namespace

TEST(ProbeValues, ThirtyDegreesDivideTheLevelAndTheDepthsButNotTheSeaLevel)
{
    // Two wells that differ in nothing but the angle. The flat one serves as the reference for the
    // tilted one.
    TVLTarget flat, tilted;
    inclinedWell(flat, 0);
    inclinedWell(tilted, 30);
    const TProbeValueView a = ProbeDrawValue(flat, 50);
    const TProbeValueView b = ProbeDrawValue(tilted, 50);
    const double c = std::cos(30 * M_PI / 180);
    EXPECT_NEAR(number(a, 0), 5.0, 1e-4);
    // The cosine is 0.866, so 5 m along the flat well becomes 5.7735 m. The tolerance is wider
    // than for the plain value because both texts are rounded to four decimals and the division
    // enlarges one of the errors.
    for (int j : {0, 1, 2})
        EXPECT_NEAR(number(b, j), number(a, j) / c, 2e-4) << j;
    // The fourth box is the height above sea level, which must not change with the tube's
    // inclination.
    EXPECT_NEAR(number(b, 3), number(a, 3), 1e-4);
    EXPECT_EQ(b.Value(QStringLiteral("PROBE_VAL_0_LVL_0"))->Color, 0xFFFFFFu);
}

TEST(ProbeValues, UnderTheLocaleCTheValuesHaveTheGermanDecimalComma)
{
    // The multi-channel program's values have it too (its tests check the same).
    const TVLFormatSettings former = VLFormatSettings();
    VLSetFormatSettings(TVLFormatSettings::OfUser(QLocale::c()));
    TVLTarget t;
    inclinedWell(t, 0);
    const TProbeValueView v = ProbeDrawValue(t, 50);
    // The C locale itself uses a point, so the comma proves that the values do not take their
    // separator from the user's locale.
    EXPECT_EQ(v.Value(QStringLiteral("PROBE_VAL_0_LVL_0"))->Text, QStringLiteral("5,0000"));
    VLSetFormatSettings(TVLFormatSettings::OfUser(QLocale(QLocale::German, QLocale::Germany)));
    EXPECT_EQ(ProbeDrawValue(t, 50).Value(QStringLiteral("PROBE_VAL_0_LVL_0"))->Text, QStringLiteral("5,0000"));
    VLSetFormatSettings(former);
}

TEST(ProbeValues, AFiredAlarmTurnsTheBoxesYellowAndAnErrorShowsError)
{
    TVLTarget t;
    inclinedWell(t, 0);
    t.MAIN.iHW_OPT_1 = 0x20;
    // The fired bit is enough for the colour; no threshold is defined on this channel.
    t.SEN[0].READ.ALARM.Status = 0x20;
    TProbeValueView v = ProbeDrawValue(t, 50);
    for (int j = 0; j < 4; ++j)
        EXPECT_EQ(v.Value(QStringLiteral("PROBE_VAL_0_LVL_%1").arg(j))->Color, 0xFFFF00u);
    // The size is asserted because the next lines index the first element.
    ASSERT_EQ(v.Alarms.size(), 1u);
    EXPECT_EQ(v.Alarms[0].ImageIndex, 1);
    EXPECT_EQ(v.Alarms[0].Hint, QStringLiteral("Grenzwert über-/unterschritten, Alarm ausgelöst"));
    // The alarm stays set while the reading becomes invalid, and the text must then be ERROR and
    // not a number.
    t.SEN[0].iValueDig = 65520;
    v = ProbeDrawValue(t, 50);
    EXPECT_EQ(v.Value(QStringLiteral("PROBE_VAL_0_LVL_0"))->Text, QStringLiteral("ERROR"));
}

TEST(ProbeValues, TheWellPictureDryAndWithoutValidValue)
{
    TVLTarget t;
    inclinedWell(t, 0);
    // Raw 4 is 0.8 mm of water. The probe counts as dry although the value is not exactly zero.
    t.SEN[0].iValueDig = 4;
    TProbeWaterView w = ProbeDrawWater(t, true, 0);
    EXPECT_TRUE(w.Visible);
    EXPECT_FALSE(w.Fields.fIsInWater);
    EXPECT_TRUE(w.SetPanelText);
    EXPECT_EQ(w.PanelText, QStringLiteral("Sonde ist trockengefallen !"));
    // The reference puts the top of the well at ONE + TWO = 5 m above the sensor.
    t.SEN[0].iValueDig = 25000;
    w = ProbeDrawWater(t, true, 0);
    EXPECT_TRUE(w.Fields.fIsInWater);
    EXPECT_NEAR(w.Fields.fValue, 5.0, 1e-6);
    EXPECT_NEAR(w.Fields.fMaxValue, 5.0, 1e-6);
    // The level reaches the top of the well exactly, 5 m against 5 m, and equality already counts
    // as flooded.
    EXPECT_EQ(w.PanelText, QStringLiteral("Sonde ist überflutet !"));
    // Raw 20000 is 4 m, between dry and flooded. The text must be empty so that the earlier
    // warning disappears.
    t.SEN[0].iValueDig = 20000;
    w = ProbeDrawWater(t, true, 0);
    EXPECT_TRUE(w.PanelText.isEmpty());
    t.SEN[0].iValueDig = 65520;
    w = ProbeDrawWater(t, true, 0);
    EXPECT_TRUE(w.Fields.fIsError);
    // With an invalid reading neither message can be justified, so the panel text is not touched.
    EXPECT_FALSE(w.SetPanelText);
    // The index -1 stands for no channel to draw, and the picture is then hidden.
    EXPECT_FALSE(ProbeDrawWater(t, false, -1).Visible);
}

TEST(ProbeValues, WithoutReferenceTheFloodLimitIsInTheUnitOfTheValue)
{
    TVLTarget t;
    probe(t);
    // The same channel as in the inclined well, but without reference parameters, so the scale has
    // to be derived from the measuring range.
    t.InsertSenPrb(33, SENSOR_ID_LVL, UNIT_ID_LVL_MM, 2, 100, 2, 0, 0, 0, 50000, 0, 10000, false);
    t.SEN[0].READ.OUTPUT.iUnitID = UNIT_ID_LVL_M;
    t.SEN[0].iValueDig = 25000;
    const TProbeWaterView w = ProbeDrawWater(t, true, 0);
    // One and a half times the 10 m of the range, in m like the 5 m it is compared with.
    EXPECT_NEAR(w.Fields.fMaxValue, 15.0, 1e-9);
    // The calculated limit must not be passed off as a real reference: the mark for the top of
    // casing stays off.
    EXPECT_FALSE(w.Fields.fIsTOCDefined);
}

TEST(ProbeStatus, TheThreeLabelsOfTheLogger)
{
    TVLTarget t;
    probe(t);
    addTmp(t);
    t.STATUS.iRecStatus = 4;
    t.STATUS.iFlags = 1;
    // The second argument changes the third label. With false it says that no data has been read
    // out, and with true the error bit set below can show.
    std::vector<TPanelLabel> l = ProbeDrawStatusLabels(t, false);
    EXPECT_EQ(l[0].Text, QStringLiteral("Start mit neuem Messtakt"));
    EXPECT_EQ(l[0].FontColor, 0x0000FFu);
    EXPECT_EQ(l[1].Text, QStringLiteral("enthält Daten"));
    EXPECT_EQ(l[2].Text, QStringLiteral("Keine Daten ausgelesen"));
    // Error bit 0x10 reports a changed probe and takes the place of the read-out text.
    t.STATUS.iErrStatus = 0x10;
    EXPECT_EQ(ProbeDrawStatusLabels(t, true)[2].Text, QStringLiteral("Sonde geändert"));
    // Building the device anew drops the state, the data flag and the error bit. The three labels
    // then follow from the interface type alone.
    probe(t, 6);
    addTmp(t);
    l = ProbeDrawStatusLabels(t, true);
    EXPECT_EQ(l[0].Text, QStringLiteral("Interface Modul"));
    EXPECT_EQ(l[1].Text, QStringLiteral("(keine Aufzeichnung möglich!)"));
    EXPECT_EQ(l[2].Text, QStringLiteral("Aktueller Messwert"));
    EXPECT_EQ(l[2].FontColor, 0x008000u);
}
