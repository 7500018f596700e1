/*
 * Tests how a WDL logger model is saved to a device file and read back. Fixture fills a model with
 * digital inputs, analog inputs and probe ports, and the tests save it to a temporary directory,
 * then compare the bytes, the fields read back, or both. The file has 160 leading bytes, then
 * 48-byte port blocks, then 64-byte channel blocks for digital, analog and probe channels in that
 * order; the expected offsets follow from the counts. Later tests damage a good file or make
 * writing fail, and check that the model stays within its array limits and that an old file
 * survives.
 */
#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <memory>
#include <random>

#include "VLDecl.h"
#include "VLFileFixture.h"
#include "VLFiles_WDLV2.h"
#include "VLTarget_WDLV2.h"
#include "VLTestSupport.h"

using vlfiletest::readFile;
using vlfiletest::writeFile;

namespace {

uint32_t rd32(const QByteArray& b, int at)
{
    return vlfiletest::rd32(b, at);
}

// Signed view of the same four bytes, needed for fields that can be negative, such as a ROK of
// -2345.
int rdI32(const QByteArray& b, int at)
{
    return int32_t(rd32(b, at));
}

// The low byte comes first. The casts keep a char of 0x80 or more from being sign-extended, so FF
// FF gives 65535 and not -1.
int rd16(const QByteArray& b, int at)
{
    return uint8_t(b.at(at)) | uint8_t(b.at(at + 1)) << 8;
}

// A model together with the device-file component it saves through.
struct TLogger {
    // The model refers to File by address, so a copied TLogger would still save through the
    // original's component. File is declared before W and is therefore destroyed after it.
    TLogger() { W.SetFileDEV(&File); }
    TVLFileDEV_WDLV2 File;
    TVLTarget_WDLV2 W;
};

// On the heap the object keeps its address when the pointer is handed on, so the link from W to
// File stays valid.
std::unique_ptr<TLogger> MakeLogger()
{
    return std::make_unique<TLogger>();
}

// 4 digital inputs (3 recorded), 3 analog inputs (2 recorded), ports 0 (2 channels),
// 1 (none) and 2 (3 channels, not recorded).
void Fixture(TVLTarget_WDLV2& w)
{
    w.MAIN.iTypeID = TYPE_ID_WDL00;
    w.MAIN.iSerialID = 0x1A2;
    w.MAIN.sNameID = "WDL-0418";
    w.MAIN.iNumOfDI = 4;
    w.MAIN.iNumOfAI = 3;
    w.MAIN.iNumOfPB = 3;
    // The lowest bit is input 0, so this records digital inputs 0, 1 and 3; the masks below record
    // analog inputs 0 and 2 and port 0.
    w.READ.iMaskDI = 0b1011;
    w.READ.iMaskAI = 0b101;
    w.READ.iMaskPB = 0b001;
    w.READ.TS_Name = "BRUNNENFELD NORD";
    w.READ.MP_Name = "GWM 12";
    w.READ.Name = "LOGGER A";

    const char* diNames[] = {"Pumpe", "Tor", "Alarm", "Reserve"};
    for (int i = 0; i < 4; ++i) {
        TSenWDL& s = w.DI[size_t(i)];
        // The last argument is the byte offset within a record. Inputs 0 and 1 share the word at
        // 4, right behind the time. The others get -1, input 3 too although it is recorded, so
        // that the stored form of a missing offset can be checked.
        s.Init(TYPE_ID_WDL00, SENSOR_ID_DIG, 0, 1, 0, 1, WDL_GROUP_DI, i, 0, i < 2 ? 4 : -1);
        s.READ.sAlias = diNames[i];
        s.READ.sAliasOFF = "aus";
        s.READ.sAliasON = "ein";
    }
    struct Ai {
        int kind, unit, digits, lo, hi;
        double aliasMin, aliasMax, one;
        const char* alias;
        const char* aliasUnit;
    };
    const Ai ais[] = {
        {SENSOR_ID_ADC_420MA, UNIT_ID_AMP_MA, 20000, 4, 20, 4.0, 20.0, 1.25, "Durchfluss", "m3/h"},
        {SENSOR_ID_ADC_020MA, UNIT_ID_AMP_MA, 20000, 0, 20, 0, 20.0, 0, "", ""},
        {SENSOR_ID_ADC_05V, UNIT_ID_VLT_V, 10000, 0, 10, -1.5, 8.25, -0.5, "Druck", "bar"},
    };
    for (int i = 0; i < 3; ++i) {
        TSenWDL& s = w.AI[size_t(i)];
        // Analog inputs 0 and 2 take bytes 6 and 8, behind the digital word; input 1 is not
        // recorded and has no offset.
        s.Init(TYPE_ID_WDL00, ais[i].kind, ais[i].unit, ais[i].digits, ais[i].lo, ais[i].hi, WDL_GROUP_AI, i, 0,
               i == 0 ? 6 : i == 2 ? 8 : -1);
        // The alias range is separate from the electrical range passed to Init: input 2 measures 0
        // to 10 V but shows -1.5 to 8.25 bar.
        s.READ.dRangeMin = ais[i].aliasMin;
        s.READ.dRangeMax = ais[i].aliasMax;
        s.READ.dParam1 = ais[i].one;
        s.READ.sAlias = ais[i].alias;
        s.READ.sAliasUnit = ais[i].aliasUnit;
        // Length and decimals differ from input to input, so blocks that were swapped or read at
        // the wrong offset would be noticed.
        s.READ.iLen = 6 + i;
        s.READ.iPrec = i;
    }
    // Fills one probe port with n channels. The values vary with the channel number, for example
    // range maxima from 100000 upwards, so that a channel read from the wrong block is recognised.
    auto port = [&w](int p, uint16_t serial, int n, const char* name) {
        TPbWDL& pb = w.PB[size_t(p)];
        pb.iTypeID = TYPE_ID_VLP10;
        pb.iSerialID = serial;
        pb.NumOfSen = n;
        pb.READ.Name = name;
        // The unit is metres while the height next to it is already in the base unit. The file
        // names the base unit, so reading gives UNIT_ID_LVL_MM10 and not metres.
        pb.READ.GOKUnit = UNIT_ID_LVL_M;
        pb.READ.GOKInBaseUnit = 123456;
        pb.READ.ROKUnit = UNIT_ID_LVL_MM10;
        pb.READ.ROKInBaseUnit = -2345;
        pb.READ.MediaDensity = 1000500;
        const int kinds[] = {SENSOR_ID_LVL, SENSOR_ID_TMP, SENSOR_ID_CND};
        const int units[] = {UNIT_ID_LVL_MM10, UNIT_ID_TMP_C1000, UNIT_ID_CND_NS};
        for (int c = 0; c < n; ++c) {
            TSenWDL& s = pb.SEN[size_t(c)];
            s.Init(TYPE_ID_VLP10, kinds[c], units[c], 65000, -500, 100000 + c, WDL_GROUP_PB, p, c, 10 + 2 * c);
            s.READ.dParam1 = 1000.5 + c;
            s.READ.dParam2 = 20000.125;
            // Channel 1 gets no parameter unit, which on reading means that it has no parameters.
            s.READ.iParamUnitID = c == 1 ? 0 : UNIT_ID_LVL_M;
            s.READ.iUnitID = units[c] + 3;
            s.READ.iLen = 7;
            s.READ.iPrec = 3;
            s.READ.sAlias = QByteArray("Kanal ") + char('A' + c);
        }
    };
    port(0, 1234, 2, "Pegel West");
    port(2, 4321, 3, "Pegel Ost");
    // Comes last because status and positions depend on the counts and masks set above.
    w.AssignRecStatusToSen();
    w.AssignValueOfsToSen();
}

// Gives each test its own empty directory. SavedFixture returns the bytes and also leaves the file
// at fPath, where several tests read it without using the result.
class VLTargetWDLFile : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(fDir.isValid());
        fPath = fDir.filePath("AM1A2003.DEV");
    }

    // The fixture saved: the file's bytes.
    QByteArray SavedFixture()
    {
        auto l = MakeLogger();
        Fixture(l->W);
        l->File.SetPath(fPath);
        // This has to be an EXPECT: a fatal assertion returns without a value and so cannot be
        // used in a function that returns the bytes.
        EXPECT_TRUE(l->W.SaveToFile());
        return readFile(fPath);
    }

    QTemporaryDir fDir;
    QString fPath;
};

}  // namespace

// Saving what was read has to give the same bytes. This shows that reading keeps what the writer
// stores, and that the file name, which differs, is not part of the contents.
TEST_F(VLTargetWDLFile, WrittenReadAndWrittenAgainIsByteIdentical)
{
    const QByteArray first = SavedFixture();
    // 160 + 144 + 768 = 1072 bytes. Port 1 has no channels but still takes a port block, while
    // only the 2 + 3 channels of ports 0 and 2 take channel blocks.
    ASSERT_EQ(first.size(), 160 + 3 * 48 + (4 + 3 + 5) * 64);

    auto back = MakeLogger();
    ASSERT_TRUE(back->W.ReadFromFile(fPath));
    const QString again = fDir.filePath("AM1A2004.DEV");
    back->File.SetPath(again);
    ASSERT_TRUE(back->W.SaveToFile());
    EXPECT_EQ(VLTest_Hex(readFile(again)), VLTest_Hex(first));

    // what came back
    const TVLTarget_WDLV2& w = back->W;
    EXPECT_EQ(w.MAIN.iTypeID, TYPE_ID_WDL00);
    EXPECT_EQ(w.MAIN.iSerialID, 0x1A2);
    // The fixture sets no counter; 3 is the number at the end of the name AM1A2003.DEV, just as
    // 1A2 in it matches the serial.
    EXPECT_EQ(w.READ.iRecCounter, 3);
    // Time 4, one word for the digital inputs together, two analog inputs at 2 bytes each and port
    // 0's two channels at 2 bytes each: 14.
    EXPECT_EQ(w.READ.iRecSizeWithT, 4 + 2 + 4 + 4);
    EXPECT_EQ(w.MAIN.sNameID, AnsiString("WDL-0418"));
    EXPECT_EQ(w.READ.TS_Name, AnsiString("BRUNNENFELD NORD"));
    EXPECT_EQ(w.DI[1].READ.sAlias, AnsiString("Tor"));
    EXPECT_EQ(w.DI[1].Group, WDL_GROUP_DI);
    EXPECT_EQ(w.DI[1].GroupIdx, 1);
    EXPECT_EQ(w.DI[1].ByteOffset, 4);
    EXPECT_EQ(w.DI[3].ByteOffset, -1);
    // The record status follows the mask, not the byte offset: input 3 has offset -1 but its bit
    // is set in 0b1011.
    EXPECT_TRUE(w.DI[3].IsRec);
    EXPECT_FALSE(w.DI[2].IsRec);
    EXPECT_DOUBLE_EQ(w.AI[2].READ.dRangeMin, -1.5);
    EXPECT_DOUBLE_EQ(w.AI[2].READ.dRangeMax, 8.25);
    EXPECT_DOUBLE_EQ(w.AI[0].READ.dParam1, 1.25);
    EXPECT_EQ(w.AI[0].READ.sAliasUnit, AnsiString("m3/h"));
    // The range of 4 to 20 mA spans 16 over 20000 digits, so one digit is worth 0.0008 mA.
    EXPECT_DOUBLE_EQ(w.AI[0].FactorDig2Base, 16.0 / 20000);
    // Positions count values, not bytes. The digital inputs together take position 0, analog
    // inputs 0 and 2 take 1 and 2, and port 0's channels 3 and 4.
    EXPECT_EQ(w.AI[2].ValueOffset.Get(), 2);
    EXPECT_EQ(w.PB[2].NumOfSen, 3);
    EXPECT_EQ(w.PB[2].SEN[2].SensorID, SENSOR_ID_CND);
    EXPECT_EQ(w.PB[2].SEN[2].GroupIdx, 2);
    EXPECT_EQ(w.PB[2].SEN[2].GroupSubIdx, 2);
    EXPECT_EQ(w.PB[2].SEN[2].RangeMax, 100002);
    EXPECT_DOUBLE_EQ(w.PB[2].SEN[0].READ.dParam2, 20000.125);
    // The heights belong to the port, and reading copies them into its channels.
    EXPECT_DOUBLE_EQ(w.PB[2].SEN[0].READ.dROK, -2345);
    EXPECT_DOUBLE_EQ(w.PB[2].SEN[0].READ.dGOK, 123456);
    EXPECT_TRUE(w.PB[0].IsRec);
    EXPECT_FALSE(w.PB[2].IsRec);
    EXPECT_EQ(w.PB[0].SEN[1].ValueOffset.Get(), 4);
    EXPECT_EQ(w.PB[0].READ.MediaDensity, 1000500);
}

// Checks the saved bytes one field at a time. The round trip alone would not notice a field that
// is written and read at the same wrong place.
TEST_F(VLTargetWDLFile, BlockLayout)
{
    const QByteArray f = SavedFixture();
    auto w = std::make_unique<TVLTarget_WDLV2>();
    Fixture(*w);
    // With 3 ports, 4 digital and 3 analog inputs these come to 160, 304, 560 and 752.
    const int pbOfs = 160, diOfs = 160 + 3 * 48, aiOfs = diOfs + 4 * 64, senPbOfs = aiOfs + 3 * 64;
    EXPECT_EQ(w->CalcDEVOffsetSenDI(), diOfs);
    EXPECT_EQ(w->CalcOffsetSenAI(), aiOfs);
    EXPECT_EQ(w->CalcOffsetSenPB(), senPbOfs);
    // Port 1 has no channels, so port 2's blocks follow directly on the two of port 0: 752 + 128 =
    // 880.
    EXPECT_EQ(w->CalcOffsetOfSenOfPB(2), senPbOfs + 2 * 64);

    struct Row {
        int at, width;
        int64_t value;
        const char* what;
    };
    // The running index counts across the groups: digital inputs have 0 to 3, analog 4 to 6, port
    // 0 has 7 and 8 and port 2 has 9 to 11, so channel 1 of port 2 is 10. Fractions are stored as
    // integers times 1000, -1.5 as -1500.
    const Row rows[] = {
        // header
        {8, 2, 14, "record size with time"},
        {10, 2, 12, "channels"},
        {16, 1, TYPE_ID_WDL00, "type"},
        {18, 2, 0x1A2, "serial"},
        {20, 2, pbOfs, "port blocks"},
        {24, 2, diOfs, "digital blocks"},
        {26, 2, aiOfs, "analog blocks"},
        {28, 2, senPbOfs, "probe channel blocks"},
        // MAIN
        {32, 1, 4, "digital inputs"},
        {33, 1, 3, "analog inputs"},
        {34, 1, 3, "ports"},
        {64, 4, 0b1011, "DI mask"},
        {68, 4, 0b101, "AI mask"},
        {72, 4, 0b001, "PB mask"},
        // port 0
        {pbOfs + 0, 1, 0, "port index"},
        {pbOfs + 1, 1, TYPE_ID_VLP10, "probe type"},
        {pbOfs + 2, 2, 1234, "probe serial"},
        {pbOfs + 4, 2, 2, "port channels"},
        {pbOfs + 6, 2, senPbOfs, "first channel block"},
        {pbOfs + 32, 4, 123456, "GOK"},
        {pbOfs + 36, 4, -2345, "ROK"},
        {pbOfs + 40, 1, UNIT_ID_LVL_MM10, "base unit of GOK (m)"},
        {pbOfs + 41, 1, UNIT_ID_LVL_MM10, "base unit of ROK"},
        {pbOfs + 44, 4, 1000500, "density"},
        // port 2 finds its channels behind port 0's
        {pbOfs + 96 + 0, 1, 2, "port index"},
        {pbOfs + 96 + 6, 2, senPbOfs + 128, "first channel block of port 2"},
        // digital input 1
        {diOfs + 64 + 0, 1, 1, "input number"},
        {diOfs + 64 + 1, 1, SENSOR_ID_DIG, "kind"},
        {diOfs + 64 + 4, 2, 1, "running index"},
        {diOfs + 64 + 6, 2, 4, "byte offset"},
        {diOfs + 3 * 64 + 6, 2, 0xFFFF, "no byte offset"},
        {diOfs + 64 + 12, 4, 1, "digits"},
        // analog input 0: alias range 4.0 .. 20.0
        {aiOfs + 2, 1, UNIT_ID_AMP_MA, "unit"},
        {aiOfs + 4, 2, 4, "running index"},
        {aiOfs + 12, 4, 20000, "digits"},
        {aiOfs + 16, 4, 4, "range minimum"},
        {aiOfs + 20, 4, 20, "range maximum"},
        {aiOfs + 24, 4, 1250, "ONE x 1000"},
        {aiOfs + 28, 4, 4000, "alias minimum x 1000"},
        {aiOfs + 32, 4, 20000, "alias maximum x 1000"},
        {aiOfs + 36, 1, 6, "length"},
        {aiOfs + 128 + 28, 4, -1500, "negative alias minimum"},
        {aiOfs + 128 + 32, 4, 8250, "alias maximum"},
        // probe channels: port 0, then port 2
        {senPbOfs + 0, 1, 0, "channel index"},
        {senPbOfs + 4, 2, 7, "running index"},
        {senPbOfs + 64 * 3 + 0, 1, 1, "channel 1 of port 2"},
        {senPbOfs + 64 * 3 + 4, 2, 10, "running index"},
        {senPbOfs + 64 * 3 + 32, 1, 0, "no parameters"},
        {senPbOfs + 24, 4, 1000500, "ONE x 1000"},
        {senPbOfs + 28, 4, 20000125, "TWO x 1000"},
        {senPbOfs + 32, 1, UNIT_ID_LVL_M, "parameter unit"},
        {senPbOfs + 33, 1, UNIT_ID_LVL_M, "parameter unit again"},
        {senPbOfs + 34, 1, UNIT_ID_LVL_MM10 + 3, "display unit"},
        {senPbOfs + 37, 1, 3, "decimals"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(testing::Message() << r.what << " at " << r.at);
        // Fatal on purpose: a file that is too short ends the test here, before the bytes are
        // accessed.
        ASSERT_LE(r.at + r.width, f.size());
        // One- and two-byte fields are compared unsigned and four-byte fields signed, so a missing
        // byte offset appears as 0xFFFF while a negative alias minimum stays negative.
        const int64_t v = r.width == 1 ? uint8_t(f.at(r.at)) : r.width == 2 ? rd16(f, r.at) : rdI32(f, r.at);
        EXPECT_EQ(v, r.value);
    }
    EXPECT_EQ(f.mid(0, 6), QByteArray("WDL100"));
    // Names lie in fields of fixed width and are padded with zeros: 8 characters and 8 zeros here.
    EXPECT_EQ(f.mid(48, 16), QByteArray("WDL-0418").leftJustified(16, '\0'));
    // The block of a port without channels is zero throughout, so not even its port index 1 is
    // stored.
    EXPECT_EQ(f.mid(pbOfs + 48, 48), QByteArray(48, '\0'));  // port 1 has no channels
    EXPECT_EQ(f.mid(diOfs + 16, 8), QByteArray("aus").leftJustified(8, '\0'));
    EXPECT_EQ(f.mid(diOfs + 24, 8), QByteArray("ein").leftJustified(8, '\0'));
    EXPECT_EQ(f.mid(diOfs + 48, 16), QByteArray("Pumpe").leftJustified(16, '\0'));
}

// Reading is not a plain mirror of saving: station and logger names come back in upper case,
// height units as the base unit, and the parameter flag is derived from the parameter unit.
TEST_F(VLTargetWDLFile, ReadingTakesUpperCaseNamesBaseUnitsAndTheParameterFlag)
{
    auto l = MakeLogger();
    Fixture(l->W);
    l->W.READ.TS_Name = "feld";
    l->W.READ.Name = "gr\xFC" "n";  // Windows-1252 u-umlaut
    l->W.PB[0].READ.GOKUnit = UNIT_ID_LVL_CM;
    // The height itself stays at -2345 in the model, so the 0 expected after reading shows that
    // the missing unit decides.
    l->W.PB[0].READ.ROKUnit = 0;
    l->W.MAIN.sNameID = "id-lower";
    l->W.READ.TS_Name += QByteArray(40, 'x');  // longer than its field
    l->File.SetPath(fPath);
    ASSERT_TRUE(l->W.SaveToFile());

    auto back = MakeLogger();
    ASSERT_TRUE(back->W.ReadFromFile(fPath));
    // The name has 4 + 40 characters and its field holds 28, so 24 of the x remain.
    EXPECT_EQ(back->W.READ.TS_Name, AnsiString("FELD") + QByteArray(24, 'X'));
    // Upper-casing has to cover Windows-1252 letters as well as ASCII: byte FC becomes DC.
    EXPECT_EQ(back->W.READ.Name, AnsiString("GR\xDCN"));
    // The device's own name, unlike the station and logger names, keeps its case.
    EXPECT_EQ(back->W.MAIN.sNameID, AnsiString("id-lower"));
    EXPECT_EQ(back->W.PB[0].READ.GOKUnit, UNIT_ID_LVL_MM10);
    EXPECT_EQ(back->W.PB[0].READ.ROKUnit, 0);
    EXPECT_FALSE(back->W.PB[0].IsROKDefined());
    EXPECT_DOUBLE_EQ(back->W.PB[0].SEN[0].READ.dROK, 0);  // ROK not defined: not taken
    // The unit alone decides: channel 0 has a parameter unit, while channel 1 has the unit 0
    // although its parameters are filled in.
    EXPECT_TRUE(back->W.PB[2].SEN[0].READ.bParamExist);
    EXPECT_FALSE(back->W.PB[2].SEN[1].READ.bParamExist);
    // the header's option byte is 0: no UTC recording
    EXPECT_FALSE(back->W.IsUTC());
}

// The first channel block of a port depends on the channels of the ports before it. With none on
// port 0, port 1 has to start exactly where the probe channel blocks begin.
TEST_F(VLTargetWDLFile, PortWithoutChannelsLeavesTheNextPortsChannelsAtTheProbeOffset)
{
    auto l = MakeLogger();
    Fixture(l->W);
    l->W.PB[0].NumOfSen = 0;
    l->W.MAIN.iNumOfPB = 2;
    l->W.PB[1].NumOfSen = 3;
    for (int c = 0; c < 3; ++c)
        l->W.PB[1].SEN[size_t(c)].Init(TYPE_ID_VLP10, SENSOR_ID_TMP, UNIT_ID_TMP_C1000, 100, 0, 50 + c, WDL_GROUP_PB,
                                       1, c, -1);
    l->File.SetPath(fPath);
    ASSERT_TRUE(l->W.SaveToFile());
    const QByteArray f = readFile(fPath);
    // 160 + 96 + 256 + 192 = 704, with two port blocks this time.
    const int senPbOfs = 160 + 2 * 48 + 4 * 64 + 3 * 64;
    EXPECT_EQ(rd16(f, 160 + 48 + 6), senPbOfs);

    auto back = MakeLogger();
    ASSERT_TRUE(back->W.ReadFromFile(fPath));
    EXPECT_EQ(back->W.PB[0].NumOfSen, 0);
    ASSERT_EQ(back->W.PB[1].NumOfSen, 3);
    for (int c = 0; c < 3; ++c)
        EXPECT_EQ(back->W.PB[1].SEN[size_t(c)].RangeMax, 50 + c);
}

// The limits are 32 digital inputs, 32 analog inputs, 8 ports and 8 channels per port. The rows
// try the first value beyond each limit and the largest value that a byte or word can hold.
TEST_F(VLTargetWDLFile, CountsBeyondTheFamilyAreRefused)
{
    const QByteArray good = SavedFixture();
    struct Row {
        int at;
        int value;  // written as a byte, or as a word at a port block's channel count
        bool word;
        const char* what;
    };
    const Row rows[] = {
        {32, 33, false, "33 digital inputs"},
        {33, 33, false, "33 analog inputs"},
        {34, 9, false, "9 ports"},
        {34, 255, false, "255 ports"},
        {160 + 4, 9, true, "9 channels on port 0"},
        {160 + 96 + 4, 0xFFFF, true, "65535 channels on port 2"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        QByteArray bad = good;
        // The low byte goes first. A word also needs its high byte replaced, otherwise 65535 would
        // be stored as 255.
        bad[r.at] = char(r.value & 0xFF);
        if (r.word)
            bad[r.at + 1] = char(r.value >> 8);
        const QString path = fDir.filePath("AM1A2009.DEV");
        ASSERT_TRUE(writeFile(path, bad));
        auto l = MakeLogger();
        Fixture(l->W);
        EXPECT_FALSE(l->W.ReadFromFile(path));
        // The counts have to be in range after a refused file too, because they are used to walk
        // arrays of fixed size.
        EXPECT_LE(l->W.MAIN.iNumOfDI, 32);
        EXPECT_LE(l->W.MAIN.iNumOfAI, 32);
        EXPECT_LE(l->W.MAIN.iNumOfPB, 8);
        for (const TPbWDL& pb : l->W.PB)
            EXPECT_LE(pb.NumOfSen, 8);
    }
}

// Damages a good file in one way per row, down to a single byte missing at the end, and expects
// reading to fail although the model was filled beforehand.
TEST_F(VLTargetWDLFile, InvalidFilesAndMissingComponent)
{
    const QByteArray good = SavedFixture();
    struct Row {
        QByteArray bytes;
        const char* what;
    };
    QByteArray magic = good;
    magic[0] = 'Q';
    QByteArray version = good;
    // Turns the leading WDL100 into WDL000 and leaves the letters intact, so the digits have to be
    // checked too.
    version[3] = '0';
    const Row rows[] = {
        {QByteArray(), "empty"},
        {good.left(143), "143 bytes"},
        {magic, "wrong magic"},
        {version, "version 000"},
        {good.left(good.size() - 1), "last block cut"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        const QString path = fDir.filePath("AM1A200A.DEV");
        ASSERT_TRUE(writeFile(path, r.bytes));
        auto l = MakeLogger();
        Fixture(l->W);
        EXPECT_FALSE(l->W.ReadFromFile(path));
    }
    // A model without a device-file component can neither read nor save, even though a valid file
    // lies at fPath. Both calls have to report that by returning false.
    TVLTarget_WDLV2 alone;
    EXPECT_FALSE(alone.ReadFromFile(fPath));
    EXPECT_FALSE(alone.SaveToFile());
}

// The file describes 3 analog inputs and 3 ports, so entries 10 and 5 lie behind its counts.
// Reading has to clear them as well, but must leave the WRITE side with the user's edits alone.
TEST_F(VLTargetWDLFile, ReadingReplacesWhatAnEarlierFileLeft)
{
    SavedFixture();
    auto l = MakeLogger();
    Fixture(l->W);
    l->W.AI[10].SensorID = SENSOR_ID_ADC_05V;
    l->W.AI[10].READ.sAlias = "stale";
    l->W.AI[10].WRITE.sAlias = "edited";
    l->W.PB[5].NumOfSen = 4;
    ASSERT_TRUE(l->W.ReadFromFile(fPath));
    EXPECT_EQ(l->W.AI[10].SensorID, 0);
    EXPECT_TRUE(l->W.AI[10].READ.sAlias.isEmpty());
    EXPECT_EQ(l->W.AI[10].WRITE.sAlias, AnsiString("edited"));
    EXPECT_EQ(l->W.PB[5].NumOfSen, 0);
}

// One model reads two files in a row. If heights were only copied when their unit is defined,
// without a reset first, the second file would leave -2345 and 123456 from the first in the
// channels.
TEST_F(VLTargetWDLFile, WellHeightsOfAnEarlierFileDoNotOutliveIt)
{
    SavedFixture();  // port 2 with top of casing and ground level
    auto l = MakeLogger();
    ASSERT_TRUE(l->W.ReadFromFile(fPath));
    ASSERT_DOUBLE_EQ(l->W.PB[2].SEN[0].READ.dROK, -2345);
    ASSERT_DOUBLE_EQ(l->W.PB[2].SEN[0].READ.dGOK, 123456);

    // the next recording of the same port has neither
    auto other = MakeLogger();
    Fixture(other->W);
    other->W.PB[2].READ.ROKUnit = 0;
    other->W.PB[2].READ.GOKUnit = 0;
    const QString next = fDir.filePath("AM1A2004.DEV");
    other->File.SetPath(next);
    ASSERT_TRUE(other->W.SaveToFile());

    ASSERT_TRUE(l->W.ReadFromFile(next));
    EXPECT_FALSE(l->W.PB[2].IsROKDefined());
    for (int c = 0; c < 3; ++c) {
        EXPECT_DOUBLE_EQ(l->W.PB[2].SEN[size_t(c)].READ.dROK, 0) << c;
        EXPECT_DOUBLE_EQ(l->W.PB[2].SEN[size_t(c)].READ.dGOK, 0) << c;
    }
}

TEST_F(VLTargetWDLFile, FailedSaveKeepsTheOldFile)
{
    const QByteArray first = SavedFixture();
    auto l = MakeLogger();
    Fixture(l->W);
    // Makes the new contents differ from the saved ones, so that a replaced file would be noticed.
    l->W.MAIN.iNumOfAI = 1;
    l->File.SetPath(fPath);
    {
        // A non-zero result makes the operation fail, so only writes are hit. The scope ends
        // before the file is read back, and the comparison itself runs without faults.
        TVLFileFaultScope faults([](TVLFileOp op, const QString&) { return op == TVLFileOp::Write ? 28 : 0; });
        EXPECT_FALSE(l->W.SaveToFile());
    }
    EXPECT_EQ(readFile(fPath), first);
}

// The same model goes through all the damaged files, so whatever one of them leaves behind is
// still there when the next is read.
TEST_F(VLTargetWDLFile, TruncatedAndRandomFilesNeverReachPastTheArrays)
{
    const QByteArray good = SavedFixture();
    const QString path = fDir.filePath("AM1A200B.DEV");
    auto l = MakeLogger();
    // Whatever a file made the model hold, its own operations stay inside it.
    auto exercise = [&l]() {
        TVLTarget_WDLV2& w = l->W;
        w.CalcRecSize();
        w.CalcNumOfSen();
        TValueRecWDLPacked packed;
        w.ActualToValueRecPacked(packed);
        TValueRecWDL rec;
        const QByteArray r(300, '\x5A');
        // The length follows the model's current counts: the time plus the record size that the
        // model itself computes.
        w.ByteArrToValueRec(QByteArrayView(r.constData(), 4 + w.CalcRecSize()), rec);
        // Runs to the array limits instead of the counts that were read, so unused ports and
        // channels have to cope with the calls too.
        for (int p = 0; p < WDL_MAX_PB; ++p)
            for (int c = 0; c < WDL_MAX_SEN_PB; ++c) {
                w.PB[size_t(p)].GetNextModeID(c, 2);
                w.PB[size_t(p)].SEN[size_t(c)].GetValueStr(1999);
            }
        for (TSenWDL& s : w.AI)
            s.GetValueStr(100);
    };

    // The step of 19 shares no factor with the block sizes 48 and 64, so the cuts fall at changing
    // places inside the blocks. The last length is 1064 of 1072 bytes, so the file is never
    // complete.
    for (int len = 0; len <= good.size(); len += 19) {
        ASSERT_TRUE(writeFile(path, good.left(len)));
        // The result is ignored here: what matters is that the model can still be used after a
        // failed read.
        l->W.ReadFromFile(path);
        exercise();
    }

    std::mt19937 rng(2024);
    for (int round = 0; round < 120; ++round) {
        // Each round damages a fresh copy, so the changes do not pile up and the file stays close
        // to a valid one.
        QByteArray bad = good;
        const int flips = 1 + int(rng() % 12);
        for (int i = 0; i < flips; ++i) {
            // mostly in the header, MAIN and port blocks, where the counts and offsets lie
            const int at = rng() % 2 ? int(rng() % 304) : int(rng() % uint32_t(bad.size()));
            bad[at] = char(rng());
        }
        // Every tenth round also cuts the file at a random length, which combines changed counts
        // with missing blocks.
        if (round % 10 == 0)
            bad.truncate(int(rng() % uint32_t(bad.size())));
        ASSERT_TRUE(writeFile(path, bad));
        if (l->W.ReadFromFile(path)) {
            EXPECT_LE(l->W.MAIN.iNumOfDI, 32);
            EXPECT_LE(l->W.MAIN.iNumOfAI, 32);
            EXPECT_LE(l->W.MAIN.iNumOfPB, 8);
        }
        // Runs whether or not the file was accepted, since a refused file can have changed the
        // model as well.
        exercise();
        l->File.SetPath(fDir.filePath("AM1A200C.DEV"));
        // Saving has to succeed after each round, so even a refused file must leave the model in a
        // state that can be written.
        EXPECT_TRUE(l->W.SaveToFile());
    }
}
