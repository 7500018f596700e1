// The probe ports as the library draws them into a window that only remembers: the
// device-chain picture, the value lines per channel and display mode, the battery label,
// the header texts, the well picture and the overview's probe panels; bad ports and
// channels, and what a changed port or a click on the list rebuilds.
#include <gtest/gtest.h>

#include <memory>

#include "MultiTestSupport.h"
#include "TandorV2Draw.h"
#include "TandorV2DrawPB.h"
#include "TandorV2Main.h"
#include "VLDecl.h"
#include "VLRegional.h"
#include "VLString.h"

using namespace TandorV2;

namespace {

// Lengths are kept in tenths of a millimetre, so the default range of 100000 is 10 m, and they are
// displayed in metres.
constexpr int UnitTenthMM = 32, UnitMetre = 36;

// The core is declared last and so destroyed first, while the view, the dialogs and the tickers it
// was given still exist. SetUp builds the ports directly in the model, without a logger.
class Ports : public ::testing::Test {
protected:
    void SetUp() override
    {
        core = std::make_unique<TMain>(TVLCommandLine(QStringList{}), tickers.Factory());
        // View and dialogs are set before FormShow, so the core has them from the start of its
        // work.
        core->SetView(&view);
        core->SetDialogs(&dialogs);
        core->FormShow();
        core->WDL.MAIN.iNumOfPB = 5;
        // Port 0: a pressure probe with a temperature and a voltage module of type 30.
        Probe(0, 20, 1001);
        Sensor(0, 0, 20, SENSOR_ID_PRS);
        Sensor(0, 1, 30, SENSOR_ID_TMP, 48, 1000);
        Sensor(0, 2, 30, SENSOR_ID_VLT, 80, 5000);
        // Port 1: a conductivity probe of type 21 ending in its pressure channel.
        Probe(1, 21, 1002);
        Sensor(1, 0, 21, SENSOR_ID_CND, 64, 2000);
        Sensor(1, 1, 21, SENSOR_ID_PRS);
        // Port 2: a probe that reports its charge in percent.
        Probe(2, 9, 1003);
        Sensor(2, 0, 9, SENSOR_ID_LVL);
        // Port 3: an interface with a pH channel; port 4 stays empty.
        Probe(3, 6, 1004);
        Sensor(3, 0, 6, SENSOR_ID_PHV, 80, 140);
    }
    TPbWDL& P(int APort) { return core->WDL.PB[size_t(APort)]; }
    // The battery starts at 90 percent and 36 tenths of a volt, shown as 3,6V. The name carries
    // the port number so that the header tests can tell the ports apart.
    void Probe(int APort, int AType, int ASerial)
    {
        TPbWDL& p = P(APort);
        p.iTypeID = uint8_t(AType);
        p.iSerialID = uint16_t(ASerial);
        p.Battery = 90;
        p.BatteryVolt = 36;
        p.READ.Name = "PEGEL " + QByteArray::number(APort);
    }
    // Adds a channel and raises the channel count to include it; qMax keeps a count that is
    // already higher. The digital value 32500 is half of the full scale of 65000, so a 10 m range
    // reads 5 m.
    TSenWDL& Sensor(int APort, int AIndex, int AType, int ASensor, int AUnit = UnitTenthMM, int ARangeMax = 100000)
    {
        TPbWDL& p = P(APort);
        p.NumOfSen = qMax(p.NumOfSen, AIndex + 1);
        TSenWDL& s = p.SEN[size_t(AIndex)];
        s.Init(AType, ASensor, AUnit, 65000, 0, ARangeMax, WDL_GROUP_PB, APort, AIndex, -1);
        // The factor is derived from the scale and range that Init has just stored, so it has to
        // come second.
        s.CalcFactor();
        s.READ.iUnitID = AUnit == UnitTenthMM ? UnitMetre : AUnit;
        s.READ.iLen = 7;
        s.READ.iPrec = 2;
        s.ValueDig = 32500;
        // The port remembers its pressure channel. With several of them, the one added last would
        // win.
        if (s.IsPrsSensor()) {
            p.PrsExist = true;
            p.PrsSenIdx = AIndex;
        }
        return s;
    }
    // Casing top and its depth references on the pressure channel, ground and casing
    // heights on the port.
    void References(int APort, int AChannel)
    {
        // The two parameters are 2 m and 0,5 m. The heights are given in millimetres and again in
        // the base unit of tenths, 12345 mm being 123450, and the two forms have to agree.
        TSenWDL& s = P(APort).SEN[size_t(AChannel)];
        s.READ.bParamExist = true;
        s.READ.dParam1 = 20000;  // 2 m
        s.READ.dParam2 = 5000;
        TPbWDLParam& r = P(APort).READ;
        r.ROK = 12345;  // mm
        r.ROKUnit = 33;
        r.ROKInBaseUnit = 123450;
        r.GOK = 12000;
        r.GOKUnit = 33;
        r.GOKInBaseUnit = 120000;
    }
    const TRunControl* C(const QString& AName) const { return view.Control(AName); }
    // Finds a control of the port page by its short name. The result is null when nothing of that
    // name is drawn, which the tests use to show that something is absent.
    const TRunControl* OnPage(const char* AName) const
    {
        return C(TDrawPB::OnOwner(TOwner::PanelPBi8144, QLatin1String(AName)));
    }
    // A missing control gives a text that no label shows, so a comparison fails with a readable
    // message where a null pointer would crash the test.
    QString Text(const QString& AName) const
    {
        const TRunControl* c = C(AName);
        return c ? c->Caption : QStringLiteral("<missing>");
    }
    TDrawPB& PB() { return core->Draw().PB; }

    TVLTestHome home;
    TTickerBank tickers;
    TNullView view;
    TScriptedDialogs dialogs;
    TVLScriptedMessages boxes;
    TVLMessageServiceScope scope{&boxes};
    std::unique_ptr<TMain> core;
};

TEST_F(Ports, ChainPictureRowsImagesAndLabels)
{
    core->Draw().DrawPortList();
    // The empty port 4 is counted in the list as well; the number comes from the reported port
    // count, not from the probes found.
    EXPECT_EQ(view.PortList.size(), 5);
    EXPECT_EQ(view.PortSelected, 0);
    struct TRow {
        const char* Name;
        int Y;
        const char* Image;
    };
    // Chain at (10, 10): images at x 50, one row of 48 per drawn sensor from y 250.
    for (const TRow& r :
         {TRow{"IMAGE_TOP_1", 10, "CABLE"}, TRow{"IMAGE_TOP_2", 58, "TOP_UPDATE"}, TRow{"IMAGE_BATT", 106, "MOD_SEP"},
          TRow{"IMAGE_DL_1", 154, "MOD_UPDATE"}, TRow{"IMAGE_DL_2", 202, "MOD_SEP"},
          TRow{"IMAGE_SEN_0", 250, "MOD_UPDATE"}, TRow{"IMAGE_SEN_1", 298, "MOD_SEP"},
          TRow{"IMAGE_SEN_2", 346, "MOD_SEP"}, TRow{"IMAGE_TAIL", 394, "MOD_TAIL_RECT_UPDATE"}}) {
        const TRunControl* c = OnPage(r.Name);
        ASSERT_TRUE(c) << r.Name;
        // The rows follow one another every 48 pixels from y 10. The first sensor is the sixth
        // row, 10 + 5 * 48 = 250, and the tail sits below the three sensors at 250 + 3 * 48 = 394.
        EXPECT_EQ(c->Kind, TRunControl::Image);
        EXPECT_EQ(c->Geometry, QRect(50, r.Y, 48, 48)) << r.Name;
        EXPECT_EQ(c->ImageName, QLatin1String(r.Image)) << r.Name;
    }
    struct TLabel {
        const char* Name;
        QRect Geometry;
        QString Caption;
    };
    // The expected captions use the library's own texts and the channel's own range, so this part
    // tests which text stands where and not its wording.
    const TSenWDL& prs = P(0).SEN[0];
    for (const TLabel& l :
         {TLabel{"TYPE_DL", {10, 156, 40, 32}, STR_Type(20) + QStringLiteral(" #1001")},
          TLabel{"NAME_BATT", {106, 106, 80, 32}, QStringLiteral("Batterie")},
          TLabel{"NAME_DL", {106, 154, 80, 32}, QStringLiteral("Datenlogger")},
          TLabel{"TYPE_SEN_0", {10, 250, 40, 32}, STR_Type(20)}, TLabel{"TYPE_SEN_1", {10, 298, 40, 32}, STR_Type(30)},
          TLabel{
              "NAME_SEN_0", {106, 250, 100, 32}, STR_Sensor(SENSOR_ID_PRS) + QStringLiteral("\r\n") + prs.RangeStr()},
          TLabel{"NAME_SEN_2",
                 {106, 346, 100, 32},
                 STR_Sensor(SENSOR_ID_VLT) + QStringLiteral("\r\n") + P(0).SEN[2].RangeStr()}}) {
        const TRunControl* c = OnPage(l.Name);
        ASSERT_TRUE(c) << l.Name;
        EXPECT_EQ(c->Geometry, l.Geometry) << l.Name;
        EXPECT_EQ(c->Caption, l.Caption) << l.Name;
        EXPECT_EQ(c->FontName, QStringLiteral("Segoe UI"));
        EXPECT_EQ(c->Back, clSilver);
    }

    // The overview's picture of the same port: no labels, at x -30 + 40.
    const TRunControl* top = C(TDrawPB::OnOwner(TOwner::PanelAutoPB0, QStringLiteral("IMAGE_TOP_1")));
    ASSERT_TRUE(top);
    EXPECT_EQ(top->Geometry.x(), 10);
    EXPECT_FALSE(C(TDrawPB::OnOwner(TOwner::PanelAutoPB0, QStringLiteral("NAME_BATT"))));
}

TEST_F(Ports, TheOtherProbesOfTheChain)
{
    // With an alias set, the label shows the alias in place of the sensor's name and range.
    P(1).SEN[0].READ.sAlias = "Leitf. oben";
    core->Draw().DrawPortList();
    core->Draw().SelectPort(1);
    EXPECT_EQ(OnPage("IMAGE_SEN_0")->ImageName, QStringLiteral("MOD_CND_WTW_UPDATE"));
    EXPECT_EQ(OnPage("IMAGE_SEN_1")->ImageName, QStringLiteral("MOD_UPDATE"));
    // The last channel is of type 21: a square tail.
    EXPECT_EQ(OnPage("IMAGE_TAIL")->ImageName, QStringLiteral("MOD_TAIL_RECT_UPDATE"));
    EXPECT_EQ(OnPage("NAME_SEN_0")->Caption, QStringLiteral("Leitf. oben"));
    // Port 0 was drawn first and has three sensor rows. Port 1 has two, so the third image must
    // have been removed when the page changed.
    EXPECT_FALSE(OnPage("IMAGE_SEN_2"));

    core->Draw().SelectPort(2);
    EXPECT_EQ(OnPage("IMAGE_SEN_0")->ImageName, QStringLiteral("MOD_SEP"));
    // The battery label exists for this probe; the next port, an interface, has to remove it
    // again.
    EXPECT_TRUE(C(QStringLiteral("LABEL_VAL_BATT_PBI8144_")));

    core->Draw().SelectPort(3);
    EXPECT_EQ(OnPage("NAME_DL")->Caption, QStringLiteral("Interface"));
    EXPECT_EQ(OnPage("IMAGE_SEN_0")->ImageName, QStringLiteral("MOD_PHV_UPDATE"));
    EXPECT_EQ(OnPage("IMAGE_TAIL")->ImageName, QStringLiteral("MOD_TAIL_ROUND_WC_UPDATE"));
    // An interface has no battery of its own.
    EXPECT_FALSE(C(QStringLiteral("LABEL_VAL_BATT_PBI8144_")));
    EXPECT_TRUE(core->Actions.Enabled(QStringLiteral("SetModeTOC")));

    // The empty port: no picture, no values, both actions off.
    core->Draw().SelectPort(4);
    EXPECT_FALSE(OnPage("IMAGE_TOP_1"));
    EXPECT_FALSE(C(QStringLiteral("PROBE_VAL_0_SEN_0_PBI8144_")));
    EXPECT_FALSE(core->Actions.Enabled(QStringLiteral("SetModeTOC")));
    EXPECT_FALSE(core->Actions.Enabled(QStringLiteral("OptionsSenSelectPB")));
    EXPECT_FALSE(view.PortWater.Visible);
    // An empty port can still be selected, although there is nothing to draw for it.
    EXPECT_EQ(view.PortSelected, 4);
}

TEST_F(Ports, ValueLinesPerModeWithTheirHints)
{
    References(0, 0);
    // Marks the temperature channel's normalisation as present, which gives its second line a
    // value. The voltage channel is left without one and shows a dash further down.
    P(0).SEN[1].READ.bParamExist = true;
    core->Draw().DrawPortList();
    const QString pre = TDrawPB::PagePrefix();
    struct TLine {
        QString Name;
        int Mode;
        int Y;
    };
    const int top = TDrawPB::HeaderHeight;
    // The pressure channel takes four lines with the modes 0, 2, 3 and 4, the temperature channel
    // two with 0 and 1. The lines lie 48 apart, so the temperature starts at 4 * 48 = 192 below
    // the top.
    std::vector<TLine> lines{{"PROBE_VAL_0_LVL_0_", 0, top},       {"PROBE_VAL_0_LVL_1_", 2, top + 48},
                             {"PROBE_VAL_0_LVL_2_", 3, top + 96},  {"PROBE_VAL_0_LVL_3_", 4, top + 144},
                             {"PROBE_VAL_1_SEN_0_", 0, top + 192}, {"PROBE_VAL_1_SEN_1_", 1, top + 240}};
    for (const TLine& l : lines) {
        const TRunControl* c = C(l.Name + pre);
        ASSERT_TRUE(c) << l.Name.toStdString();
        // Names with LVL belong to the pressure channel, channel 0; the others in this list belong
        // to channel 1.
        const TSenWDL& s = P(0).SEN[l.Name.contains(QStringLiteral("_LVL_")) ? 0 : 1];
        EXPECT_EQ(c->Geometry, QRect(241, l.Y + 15, 120, 32));
        EXPECT_EQ(c->Hint, STR_ModeLongSen(quint8(l.Mode), quint8(s.SensorID)));
        EXPECT_EQ(c->FontSize, 18);
        // The expected text runs through the model's own conversion. The fixed "5,00 m" after the
        // loop pins the scale itself: 32500 of 65000 on a 10 m range.
        const QString text = TDraw::ValueText(s.DigVal2EndVal(l.Mode, s.READ.iUnitID, s.ValueDig), 7, 2) + u' ' +
                             STR_Unit(quint8(s.READ.iUnitID));
        EXPECT_EQ(c->Caption, text) << l.Name.toStdString();
    }
    EXPECT_EQ(Text(QStringLiteral("PROBE_VAL_0_LVL_0_") + pre), QStringLiteral("5,00 m"));
    // The pressure lines have no mode label, the others one with the long text.
    EXPECT_FALSE(C(QStringLiteral("PROBE_MODE_0_SEN_0_") + pre));
    EXPECT_EQ(Text(QStringLiteral("PROBE_MODE_1_SEN_1_") + pre), STR_ModeLongSen(1, SENSOR_ID_TMP));
    EXPECT_EQ(C(QStringLiteral("PROBE_MODE_1_SEN_1_") + pre)->Geometry, QRect(241, top + 240, 120, 12));
    // Voltage: no normalisation defined.
    EXPECT_EQ(Text(QStringLiteral("PROBE_VAL_2_SEN_1_") + pre), QStringLiteral("-"));
    EXPECT_EQ(Text(QStringLiteral("LABEL_VAL_BATT_") + pre), QStringLiteral("3,6V = 90%"));
    EXPECT_EQ(C(QStringLiteral("LABEL_VAL_BATT_") + pre)->Geometry, QRect(228, top + 106, 120, 16));
}

TEST_F(Ports, WithoutCasingTopThreeDashesAndAnEmptyOverviewLine)
{
    core->Draw().DrawPortList();
    const QString pre = TDrawPB::PagePrefix();
    EXPECT_EQ(Text(QStringLiteral("PROBE_VAL_0_LVL_0_") + pre), QStringLiteral("5,00 m"));
    // These three modes need the casing top, the ground or the reference depth, and none of them
    // is set here. The level above the sensor needs no reference and still shows its value.
    for (int z = 1; z < 4; ++z)
        EXPECT_EQ(Text(QStringLiteral("PROBE_VAL_0_LVL_%1_").arg(z) + pre), QStringLiteral("-")) << z;
    const QString auto0 = TDrawPB::AutoPrefix(0);
    EXPECT_EQ(Text(QStringLiteral("PROBE_VAL_") + auto0 + u'0'), QStringLiteral("5,00 m"));
    EXPECT_EQ(Text(QStringLiteral("PROBE_VAL_ROK_") + auto0), QString());
    EXPECT_EQ(Text(QStringLiteral("PROBE_MODE_ROK_") + auto0), STR_ModeLongSen(2, SENSOR_ID_PRS));
    EXPECT_EQ(Text(QStringLiteral("PROBE_MODE_") + auto0 + u'1'), STR_Sensor(SENSOR_ID_TMP));
    // Overview panel 4 does not exist; ports 0..3 have panels, the empty port none.
    EXPECT_TRUE(C(QStringLiteral("PROBE_VAL_") + TDrawPB::AutoPrefix(3) + u'0'));
    // The line lies 2 pixels above the second row: 250 + 48 - 2 = 296. Its width follows the
    // window, less 72.
    EXPECT_EQ(C(QStringLiteral("BEVEL_VAL_") + auto0 + u'1')->Geometry,
              QRect(83, 250 + 48 - 2, view.WindowGeometry().width() - 72, 1));

    References(0, 0);
    // Redrawing the values is enough to pick up the new references; the page and its controls are
    // not built again.
    core->Draw().DrawPortValues();
    EXPECT_NE(Text(QStringLiteral("PROBE_VAL_0_LVL_1_") + pre), QStringLiteral("-"));
    EXPECT_FALSE(Text(QStringLiteral("PROBE_VAL_ROK_") + auto0).isEmpty());
}

TEST_F(Ports, ErrorDigitsAreNoReading)
{
    References(0, 0);
    core->Draw().DrawPortList();
    // 65520 is the lowest error code and 65535 the highest 16-bit value; 65519, tried at the end,
    // is the last one taken as a reading.
    P(0).SEN[0].ValueDig = 65520;
    P(0).SEN[1].ValueDig = 65535;
    core->Draw().DrawPortValues();
    const QString pre = TDrawPB::PagePrefix();
    for (int z = 0; z < 4; ++z)
        EXPECT_EQ(Text(QStringLiteral("PROBE_VAL_0_LVL_%1_").arg(z) + pre), QStringLiteral("ERROR")) << z;
    EXPECT_EQ(Text(QStringLiteral("PROBE_VAL_1_SEN_0_") + pre), QStringLiteral("ERROR"));
    // This line needs a normalisation, which channel 1 does not have in this test, so the dash
    // takes precedence over the error.
    EXPECT_EQ(Text(QStringLiteral("PROBE_VAL_1_SEN_1_") + pre), QStringLiteral("-"));
    const QString auto0 = TDrawPB::AutoPrefix(0);
    EXPECT_EQ(Text(QStringLiteral("PROBE_VAL_") + auto0 + u'0'), QStringLiteral("ERROR"));
    EXPECT_EQ(Text(QStringLiteral("PROBE_VAL_ROK_") + auto0), QStringLiteral("ERROR"));
    EXPECT_TRUE(view.PortWater.Visible);
    EXPECT_TRUE(view.PortWater.Props.IsError);
    // The error state must go away with the next good value, in the text and in the well picture
    // alike.
    P(0).SEN[0].ValueDig = 65519;
    core->Draw().DrawPortValues();
    EXPECT_NE(Text(QStringLiteral("PROBE_VAL_0_LVL_0_") + pre), QStringLiteral("ERROR"));
    EXPECT_FALSE(view.PortWater.Props.IsError);
}

TEST(PortBattery, PercentOfTheType9Probe)
{
    struct TRow {
        int Percent;
        const char* Text;
        TColor Back, Font;
    };
    // The rows lie on both sides of each limit: 0 is empty, 1 to 5 nearly empty, 6 to 10 weak, 11
    // to 90 normal, and from 91 the text turns green.
    for (const TRow& r :
         {TRow{0, " Batterie leer ! [0%]", clRed, clWhite}, TRow{1, " Batterie fast leer ! [1%]", clRed, clWhite},
          TRow{5, " Batterie fast leer ! [5%]", clRed, clWhite}, TRow{6, " Batterie schwach ! [6%]", clYellow, clBlack},
          TRow{10, " Batterie schwach ! [10%]", clYellow, clBlack}, TRow{11, "11%", clBtnFace, clBlack},
          TRow{90, "90%", clBtnFace, clBlack}, TRow{91, "91%", clBtnFace, clGreen}}) {
        const TDrawPB::TBatteryLook b = TDrawPB::BatteryLookVLP10(r.Percent);
        EXPECT_TRUE(b.Set);
        EXPECT_EQ(b.Text, QString::fromUtf8(r.Text)) << r.Percent;
        EXPECT_EQ(b.Back, r.Back) << r.Percent;
        EXPECT_EQ(b.Font, r.Font) << r.Percent;
    }
}

TEST(PortBattery, VoltsAndPercentOfTheOtherTypes)
{
    // Set tells whether there is a battery to show at all. It is false for the interface of type
    // 6, whose text stays empty whatever the battery fields hold.
    struct TRow {
        int Type, Battery, Volt;
        const char* Text;
        TColor Back, Font;
        bool Set;
    };
    for (const TRow& r :
         {TRow{20, 29, 30, "3,0V = 29%", clRed, clWhite, true},
          TRow{20, 30, 31, "3,1V = 30%", clBtnFace, clBlack, true},
          TRow{21, 90, 36, "3,6V = 90%", clBtnFace, clBlack, true},
          TRow{21, 91, 36, "3,6V = 91%", clBtnFace, clGreen, true},
          // Out of range as reported: the texts as computed.
          TRow{20, 150, 0, "0,0V = 150%", clBtnFace, clGreen, true}, TRow{6, 10, 36, "", clBtnFace, clBlack, false}}) {
        // A fresh port for each row, so nothing from the row before can influence the look.
        TPbWDL p;
        p.iTypeID = uint8_t(r.Type);
        p.Battery = r.Battery;
        p.BatteryVolt = r.Volt;
        const TDrawPB::TBatteryLook b = TDrawPB::BatteryLook(p);
        EXPECT_EQ(b.Set, r.Set) << r.Battery;
        EXPECT_EQ(b.Text, QLatin1String(r.Text)) << r.Battery;
        EXPECT_EQ(b.Back, r.Back) << r.Battery;
        EXPECT_EQ(b.Font, r.Font) << r.Battery;
    }
    // For type 9 the reported value is converted before it is shown: 93 appears as 91%, and the
    // voltage does not enter the text.
    TPbWDL p;
    p.iTypeID = 9;
    p.Battery = 93;
    EXPECT_EQ(TDrawPB::BatteryLook(p).Text, QStringLiteral("91%"));
}

TEST_F(Ports, HeaderTextsWithTheRegionalSeparator)
{
    core->Draw().DrawPortList();
    // Entry 0 is the header of the port page; the overview panels follow, shifted by one, so entry
    // 3 belongs to port 2. Undefined heights use a shorter text on the panels.
    EXPECT_EQ(view.PortHeaders[0].Name, QStringLiteral("PEGEL 0"));
    EXPECT_EQ(view.PortHeaders[0].Abstich, QStringLiteral("nicht definiert"));
    EXPECT_EQ(view.PortHeaders[0].GOK, QStringLiteral("nicht definiert"));
    EXPECT_EQ(view.PortHeaders[0].ROK, QStringLiteral("nicht definiert"));
    EXPECT_EQ(view.PortHeaders[0].Density, QStringLiteral("999,80 kg/m3"));
    EXPECT_EQ(view.PortHeaders[1].GOK, QStringLiteral("n.def."));
    EXPECT_EQ(view.PortHeaders[1].Abstich, QStringLiteral("nicht definiert"));
    EXPECT_EQ(view.PortHeaders[3].Name, QStringLiteral("PEGEL 2"));

    References(0, 0);
    // The density is given in thousandths: 1012345 is 1012,345 and is shown with two decimals as
    // 1012,35.
    P(0).READ.MediaDensity = 1012345;
    // Port 0 is the selected one, so a single call has to refresh the page header and the panel
    // header together.
    core->Draw().PortChanged(0);
    const TPortHeaderView& h = view.PortHeaders[0];
    EXPECT_EQ(h.Abstich, QStringLiteral("RWSp=2,00m PüS=0,50m"));
    EXPECT_EQ(h.ROK, QStringLiteral("12,35 m"));
    EXPECT_EQ(h.GOK, QStringLiteral("12,00 m"));
    EXPECT_EQ(h.Density, QStringLiteral("1012,35 kg/m3"));
    EXPECT_EQ(view.PortHeaders[1].ROK, QStringLiteral("12,35 m"));
    EXPECT_EQ(view.PortHeaders[1].Abstich, QStringLiteral("RWSp=2,00m PüS=0,50m"));
}

TEST(PortValues, UnderTheLocaleCTheValuesHaveTheGermanDecimalComma)
{
    // As in the probe program (its tests check the same).
    const TVLFormatSettings former = VLFormatSettings();
    VLSetFormatSettings(TVLFormatSettings::OfUser(QLocale::c()));
    // The last two arguments are the field length and the number of decimals. The comma must
    // appear even though the C locale uses a point.
    EXPECT_EQ(TDraw::ValueText(5.0, 10, 4), QStringLiteral("5,0000"));
    EXPECT_EQ(TDraw::ValueText(14.8249, 7, 2), QStringLiteral("14,82"));
    VLSetFormatSettings(TVLFormatSettings::OfUser(QLocale(QLocale::German, QLocale::Germany)));
    EXPECT_EQ(TDraw::ValueText(14.8249, 7, 2), QStringLiteral("14,82"));
    VLSetFormatSettings(former);
}

TEST_F(Ports, WellPictureDryErrorAndFlooded)
{
    core->Draw().DrawPortList();
    // A reference to the view's own state, so it shows the result of each redraw below without
    // being fetched again.
    const TPortWaterView& w = view.PortWater;
    EXPECT_TRUE(w.Visible);
    EXPECT_TRUE(w.Props.ExistPrs);
    EXPECT_TRUE(w.Message.isEmpty());
    EXPECT_DOUBLE_EQ(w.Props.Value, 5.0);
    // No casing top: the range maximum of 10 m and a half, in the display unit.
    EXPECT_DOUBLE_EQ(w.Props.MaxValue, 15.0);

    References(0, 0);
    // 4 of 65000 on a 10 m range is about 0,6 mm of water, which counts as dry.
    P(0).SEN[0].ValueDig = 4;
    core->Draw().DrawPortValues();
    EXPECT_EQ(w.Message, QStringLiteral("Sonde ist trockengefallen !"));
    EXPECT_FALSE(w.Props.IsInWater);
    EXPECT_TRUE(w.Props.IsTOCDefined);
    EXPECT_EQ(w.Props.ROK, 123450);
    EXPECT_EQ(w.Props.GOK, 120000);

    P(0).SEN[0].ValueDig = 65520;
    core->Draw().DrawPortValues();
    EXPECT_TRUE(w.Props.IsError);

    // 2,5 m of casing and references: flooded at a level of 2,5 m and above, whatever
    // unit the channel shows.
    for (int unit : {UnitMetre, UnitTenthMM, 34}) {
        // The same depth is tried in several display units. Level and limit have to be converted
        // alike, or the flooded message would depend on the unit chosen.
        P(0).SEN[0].READ.iUnitID = unit;
        P(0).SEN[0].ValueDig = 16250;  // 2,5 m
        core->Draw().DrawPortValues();
        EXPECT_EQ(w.Message, QStringLiteral("Sonde ist überflutet !")) << unit;
        // 16000 of 65000 is about 2,46 m, just below the limit of 2 m + 0,5 m, so the message has
        // to disappear again.
        P(0).SEN[0].ValueDig = 16000;
        core->Draw().DrawPortValues();
        EXPECT_TRUE(w.Message.isEmpty()) << unit;
        EXPECT_LT(w.Props.Value, w.Props.MaxValue) << unit;
    }
    // The port still claims a pressure channel at index 0, as SetUp left it. The picture must look
    // at the channel's kind itself and hide when it no longer measures pressure.
    P(0).SEN[0].SensorID = SENSOR_ID_TMP;
    core->Draw().DrawPortValues();
    EXPECT_FALSE(w.Visible);
    EXPECT_FALSE(w.Props.ExistPrs);
}

TEST_F(Ports, BadChannelsAndPortsIndexNothingPastTheModel)
{
    // The reported count is larger than the channel array. Sensor keeps the higher count, so 12
    // stays in force while the remaining channels are filled in.
    P(0).NumOfSen = 12;
    for (int i = 3; i < WDL_MAX_SEN_PB; ++i)
        Sensor(0, i, 30, SENSOR_ID_TMP, 48, 1000);
    P(0).NumOfSen = 12;
    P(0).SEN[3].SensorID = 99;  // unknown kind
    core->Draw().DrawPortList();
    for (int i = 0; i < WDL_MAX_SEN_PB; ++i)
        EXPECT_TRUE(C(QStringLiteral("PROBE_VAL_%1_").arg(i) + (i == 0 ? "LVL_0_" : "SEN_0_") + TDrawPB::PagePrefix()))
            << i;
    // A channel of unknown kind gets no image and takes no row in the chain, but its name label
    // and its value line are still there.
    EXPECT_FALSE(OnPage("IMAGE_SEN_3"));
    EXPECT_TRUE(OnPage("NAME_SEN_3"));
    // Seven of the eight channels drawn: the tail under the seventh row.
    EXPECT_EQ(OnPage("IMAGE_TAIL")->Geometry.y(), 250 + 7 * 48);
    // A pressure channel index past the probe is taken from the channels anew.
    P(0).PrsSenIdx = 11;
    core->Draw().DrawPortValues();
    EXPECT_TRUE(view.PortWater.Visible);
    // The corrected index is written back to the port, not just used for this one drawing.
    EXPECT_EQ(P(0).PrsSenIdx, 0);

    // The counter of page builds shows whether a call rebuilt the page; it must not move for the
    // ports tried below.
    const int builds = PB().PageBuilds();
    // The logger now claims 12 ports, so 8 and 11 lie below the reported count and are still
    // outside the model. A check against the count alone would let them through.
    core->WDL.MAIN.iNumOfPB = 12;
    for (int port : {-1, 8, 11, 200})
        core->Draw().PortChanged(port);
    EXPECT_EQ(PB().PageBuilds(), builds);
    core->Draw().SelectPort(9);
    EXPECT_EQ(PB().PageBuilds(), builds);
}

TEST_F(Ports, ClickAndChangeRebuildWhatTheyTouch)
{
    core->Draw().DrawPortList();
    EXPECT_EQ(PB().PageBuilds(), 1);
    // Selecting the port that is already shown does not build its page again.
    core->Draw().SelectPort(0);
    EXPECT_EQ(PB().PageBuilds(), 1);
    core->Draw().SelectPort(2);
    EXPECT_EQ(PB().PageBuilds(), 2);
    EXPECT_EQ(core->ListBoxPBi8144ItemIndexAct, 2);
    // Another port changed: only its list line and its overview panel.
    P(0).NumOfSen = 0;
    core->Draw().PortChanged(0);
    EXPECT_EQ(PB().PageBuilds(), 2);
    // Port 0 has lost its channels, so its panel is emptied, while the page of the selected port 2
    // keeps its picture.
    EXPECT_FALSE(C(QStringLiteral("PROBE_VAL_") + TDrawPB::AutoPrefix(0) + u'0'));
    EXPECT_FALSE(C(TDrawPB::OnOwner(TOwner::PanelAutoPB0, QStringLiteral("IMAGE_TOP_1"))));
    EXPECT_TRUE(OnPage("IMAGE_TOP_1"));
    // The selected port changed.
    core->Draw().PortChanged(2);
    EXPECT_EQ(PB().PageBuilds(), 3);
    // Disconnected: the page is empty.
    core->Draw().ClearPorts();
    EXPECT_FALSE(OnPage("IMAGE_TOP_1"));
    EXPECT_FALSE(C(QStringLiteral("LABEL_VAL_BATT_PBI8144_")));
    EXPECT_TRUE(view.PortList.isEmpty());
}

}  // namespace
