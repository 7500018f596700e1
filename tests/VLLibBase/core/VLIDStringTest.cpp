/*
 * Compares the German texts made from logged actions with fixed strings. The fixture builds a
 * target with five channels of different kinds, so a row needs little more than an action code and
 * its parameters to show how names, units, decimals and indexes out of range come out. The
 * functions for logger events are tested without the fixture.
 */
#include <gtest/gtest.h>

#include <string>

#include "VLIDString.h"
#include "VLTarget.h"

namespace {

// Channels: 0 level, 1 analog input named "Brunnen", 2 analog input without a name,
// 3 temperature, 4 absolute pressure.
class VLIDStringTest : public testing::Test {
protected:
    void SetUp() override
    {
        // DENSITY is global and one test changes it. TearDown puts it back, so that the order of
        // the tests does not matter.
        saved = DENSITY;
        auto add = [this](quint8 kind, quint8 unit) {
            t.InsertSenPrb(20, kind, unit, 2, 1, 0, 0, 0, 0, 10000, 0, 10000, false);
        };
        add(32, 32);
        add(224, 152);
        add(225, 152);
        add(48, 48);
        add(17, 32);
        // Channels 2 and 4 get no output unit; rows further down show what is printed then.
        t.SEN[0].READ.OUTPUT.iUnitID = 36;
        t.SEN[0].READ.OUTPUT.iPrec = 2;
        t.SEN[1].READ.ALIAS.sAlias = "Brunnen";
        t.SEN[1].READ.ALIAS.sAliasUnit = "m3/h";
        t.SEN[1].READ.OUTPUT.iUnitID = 153;
        t.SEN[1].READ.OUTPUT.iPrec = 1;
        t.SEN[3].READ.OUTPUT.iUnitID = 51;
        t.SEN[3].READ.OUTPUT.iPrec = 3;
    }
    void TearDown() override { DENSITY = saved; }

    TVLTarget t;
    double saved = 0;
};

}  // namespace

TEST_F(VLIDStringTest, ActionTexts)
{
    struct Row { int action; qint32 p1; quint32 p2; const char* text; };
    // Indexes 5, 8, 99 and -1 lie outside the five channels and give the unknown sensor. Channel 2
    // has no name, so its kind appears with the index plus one. Bit 31 is dropped from intervals
    // and depths: 0x80000E10 leaves 3600, 0x800000FA leaves 250 cm. Start times count seconds from
    // 1 January 1995, so 86400 + 3661 is a day, an hour, a minute and a second later. For action
    // 67 a first parameter of -1 omits the level above the sensor, while 0 prints 0,00m.
    const Row rows[] = {
        {113, 0, 0, "Alarmfunktion gelöscht: Pegel"},
        {114, 1, 0, "Alarmfunktion aktiviert: Brunnen"},
        {115, 2, 0, "Alarmfunktion deaktiviert: Analogeingang 3"},
        {115, 5, 0, "Alarmfunktion deaktiviert: unbekannter Sensor"},
        {113, -1, 0, "Alarmfunktion gelöscht: unbekannter Sensor"},
        {114, 8, 0, "Alarmfunktion aktiviert: unbekannter Sensor"},
        {116, 3, 0, "Alarmfunktion Freigabe durch Anwender [Temperatur]"},
        {117, 0, 0, "Alarmfunktion Freigabe nach Wartezeit [Pegel]"},
        {118, 99, 0, "Alarmfunktion Freigabe nach Grenzwertunterschreitung [unbekannter Sensor]"},
        {120, 0, 0x10, "Unterer GW unterschritten: Pegel"},
        {120, 0, 0x20, "Oberer GW überschritten: Pegel"},
        {122, 250, 0, "Einstellung Alarmausgang: Pulsierend (Dauer: 250ms)"},
        {32, 0, 0x80000E10u, "Intervallsteuerung 3600s ab 01.02.2003 04:05"},
        {32, 0, 43260, "Intervallsteuerung 46800s ab 01.02.2003 04:05"},
        {32, 0, 600, "Intervallsteuerung 600s ab 01.02.2003 04:05"},
        {32, 0, 604800, "Intervallsteuerung 604800s ab 01.02.2003 04:05"},  // too large for a packed word
        {32, 0, 0xFFFF, "Intervallsteuerung 1383300s ab 01.02.2003 04:05"},
        {67, -1, 250, "Abstich RWSp=2,50m eingestellt"},
        {67, -1, 0x800000FAu, "Abstich RWSp=2,50m eingestellt"},
        {67, 9807, 250, "Abstich RWSp=2,50m eingestellt bei PüS=1,00m"},
        {67, 0, 1234, "Abstich RWSp=12,34m eingestellt bei PüS=0,00m"},
        {67, 2000000, 250, "Abstich RWSp=2,50m eingestellt"},  // over 100 m above the sensor
        {16, 86400 + 3661, 0, "Aufzeichnung gestartet ab 02.01.1995, 01:01:01"},
        {48, 0, 0, "Daten ausgelesen ab 01.01.1995, 00:00:00"},
        {19, 0, 0, "unbekannte Aktion ab 01.01.1995, 00:00:00"},
        {66, -1, 0, "Abstich eingestellt ab 01.01.1995, 00:00:00"},  // a time with bit 31 reads as 0
    };
    for (const Row& r : rows)
        EXPECT_EQ(STR_ActionEX(quint8(r.action), r.p1, r.p2, t, QStringLiteral("01.02.2003 04:05")).toStdString(),
                  r.text)
            << r.action << " " << r.p1 << " " << r.p2;
}

// The level above the sensor is the water column of this device's own medium.
TEST_F(VLIDStringTest, DepthToWaterUsesTheDensityOfTheDevice)
{
    // With this value the level would come out near 1,70 m. The device's own density gives 20000 /
    // 9807 = 2,04 at first, and 1,99 after a further division by 1.025.
    DENSITY = 1200000;  // read last, elsewhere
    EXPECT_EQ(STR_ActionEX(67, 20000, 250, t, QString()).toStdString(),
              "Abstich RWSp=2,50m eingestellt bei PüS=2,04m");
    t.READ.INFO.iMediaDensity = 1025000;
    EXPECT_EQ(STR_ActionEX(67, 20000, 250, t, QString()).toStdString(),
              "Abstich RWSp=2,50m eingestellt bei PüS=1,99m");
}

TEST_F(VLIDStringTest, ControlValues)
{
    struct Row { int index; int unit; quint32 value; const char* text; };
    // The unit passed in sets the scale of the value: 15000 in unit 32 is 1,50 m, 1234 in unit 33
    // is 1,23 m. The channel's iUnitID and iPrec choose the printed unit and decimals. An index
    // outside the channels gives an empty text.
    const Row rows[] = {
        {0, 32, 15000, "Kontrollwert Pegel: 1,50 m"},
        {0, 33, 1234, "Kontrollwert Pegel: 1,23 m"},
        {1, 152, 12000, "Kontrollwert Brunnen: 12,0 m3/h"},
        {2, 152, 12000, "Kontrollwert Analogeingang: 0,00 "},  // display unit 0: no conversion
        {3, 51, 21, "Kontrollwert Temperatur: 21,000 C"},
        {5, 32, 1, ""},
        {-1, 32, 1, ""},
    };
    for (const Row& r : rows)
        EXPECT_EQ(STR_ActionCVal(0, r.index, r.unit, r.value, t).toStdString(), r.text) << r.index;
}

TEST_F(VLIDStringTest, ParameterBlocks)
{
    struct Row { int action; quint8 data[16]; const char* text; };
    // Byte 0 is the channel, byte 1 tells the upper limit (1) from the lower (0), byte 2 picks the
    // wording before the equals sign, and bytes 4 to 7 hold a signed value, low byte first. 98 3A
    // is 15000, printed as 1,50 for the level; 30 F8 FF FF is -2000, printed as -2,00. Channel 4
    // has no output unit, so its 15000 stays unconverted. Two decimals appear whatever iPrec says:
    // channel 3, set to three, gives 20,00.
    const Row rows[] = {
        {112, {0, 1, 2, 0, 0x98, 0x3A, 0, 0}, "Alarmfunktion eingestellt: oberer GW  Abstich ROK=1,50 "},
        {112, {0, 0, 0, 0, 0x98, 0x3A, 0, 0}, "Alarmfunktion eingestellt: unterer GW  =1,50 "},
        {112, {3, 2, 1, 0, 0x20, 0x4E, 0, 0}, "Alarmfunktion eingestellt: unterer GW  normiert=20,00 "},
        {112, {4, 1, 0, 0, 0x98, 0x3A, 0, 0}, "Alarmfunktion eingestellt: oberer GW  =15000,00 "},
        {112, {1, 1, 0, 0, 0x30, 0xF8, 0xFF, 0xFF}, "Alarmfunktion eingestellt: oberer GW  =-2,00 "},
        {112, {5, 1, 0, 0, 1, 0, 0, 0}, "Alarmfunktion eingestellt: unbekannter Sensor"},
        {112, {255, 1, 0, 0, 1, 0, 0, 0}, "Alarmfunktion eingestellt: unbekannter Sensor"},
        {226, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 0xFE, 0xFF},
         "DBG: 00010203 04050607 08090A0B 0C0DFEFF "},
        {113, {0}, ""},
    };
    for (const Row& r : rows)
        EXPECT_EQ(STR_ActionARR(r.action, r.data, t, QString()).toStdString(), r.text) << r.action;
}

TEST(VLIDString, LoggerEvents)
{
    const QString at = QStringLiteral("01.02.2003 04:05");
    // Action 32 has a text only in STR_ActionWDL_L and 33 only in STR_ActionWDL_XL; swapped, both
    // give "unbekannt".
    EXPECT_EQ(STR_ActionWDL_L(32, 1, 60, nullptr, at).toStdString(), "Messtakt 60s ab 01.02.2003 04:05");
    EXPECT_EQ(STR_ActionWDL_L(33, 1, 60, nullptr, at).toStdString(), "unbekannt");
    EXPECT_EQ(STR_ActionWDL_XL(33, 1, 2, 3, QStringLiteral("Pumpversuch"), nullptr, at).toStdString(),
              "Messtabelle [Pumpversuch] ab 01.02.2003 04:05");
    EXPECT_EQ(STR_ActionWDL_XL(32, 1, 2, 3, QStringLiteral("x"), nullptr, at).toStdString(), "unbekannt");
}
