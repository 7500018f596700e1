/*
 * Builds reply payloads byte by byte and checks what the GetWDBKrv decoders store from them in a
 * logger model. A reply opens with a head that says which channels and which kinds of block
 * follow. The blocks then stand back to back without offsets, so the running position in a test
 * has to advance by the full size of each block, including bytes it leaves unwritten. Each test
 * also feeds a payload cut by one byte, which must be refused.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "VLDecl.h"
#include "VLGet_WDLV2.h"
#include "WDLReplySupport.h"

TEST(VLGetKrv_WDLV2, ThirdGenerationAnalogInputs)
{
    auto t = WDLModel();
    t->MAIN.iNumOfAI = 3;
    // Inputs 0 and 2 of three, all seven blocks; input 3 is named in the mask but the
    // logger has no such input.
    TPayload p(8);
    p.U32(0, 0b1101).U8(4, WDBB_SENSOR_ALL);
    int at = 8;
    // One input takes 20 + 44 + 4 + 8 + 12 + 12 + 4 = 104 bytes, so the payload is 8 + 2 * 104 =
    // 216 bytes long. Input 2 follows input 0 directly, as input 1 is not in the mask and takes no
    // room.
    for (int i : {0, 2}) {
        p.U8(at + 1, 225).U8(at + 2, 153).U8(at + 3, 7).U16(at + 4, quint16(4 + 2 * i)).I32(at + 8, 20000);
        p.Single(at + 12, 4.5f).Single(at + 16, 19.5f);
        at += 20;
        p.U8(at, 0xFF).Text(at + 4, "ZULAUF").Text(at + 20, "l/s").Single(at + 28, 0.25f).Single(at + 32, 100.0f);
        at += 44;
        p.U8(at, 9);
        at += 4;
        p.U8(at, 8).U8(at + 1, 2);
        // The two 12-byte blocks behind the view block stay unwritten but must be counted, or the
        // raw value would land inside them.
        at += 8 + 12 + 12;
        p.U32(at, quint32(500 + i));
        at += 4;
    }
    ASSERT_TRUE(GetWDBKrvReadAIAll(*WDLReply(WDCB_KRV_READ_AI, p.Bytes()), *t));
    const TSenWDL& a = t->AI[2];
    EXPECT_EQ(a.SensorID, 225);
    EXPECT_EQ(a.ui8UserRights, 7);
    EXPECT_EQ(a.ByteOffset, 8);
    EXPECT_EQ(a.RangeMin, 4);   // 4.5 to the even neighbour
    EXPECT_EQ(a.RangeMax, 20);  // 19.5 likewise
    EXPECT_EQ(a.Group, WDL_GROUP_AI);
    EXPECT_EQ(a.GroupIdx, 2);
    EXPECT_EQ(a.READ.sAlias, "ZULAUF");
    EXPECT_DOUBLE_EQ(a.READ.dRangeMin, 0.25);
    EXPECT_EQ(a.READ.iMedian, 9);
    EXPECT_EQ(a.READ.iLen, 8);
    EXPECT_EQ(a.READ.iPrec, 2);
    EXPECT_EQ(a.ValueDig, 502);
    EXPECT_EQ(t->AI[1].SensorID, 0);
    EXPECT_EQ(t->AI[0].ValueDig, 500);

    // A filled model makes a partial store visible. The missing byte belongs to the very last
    // value, so a decoder that stored while reading would have changed the model by then.
    auto before = WDLFilledModel();
    before->MAIN.iNumOfAI = 3;
    const std::string fp = WDLFingerprint(*before);
    EXPECT_FALSE(GetWDBKrvReadAIAll(*WDLReply(WDCB_KRV_READ_AI, p.Bytes().chopped(1)), *before));
    EXPECT_EQ(WDLFingerprint(*before), fp);
}

TEST(VLGetKrv_WDLV2, ThirdGenerationDigitalInputs)
{
    auto t = WDLModel();
    t->MAIN.iNumOfDI = 2;
    // The head has 12 bytes here: input mask, block mask and the states, one bit per input. Only 8
    // bytes of identity and 36 of alias follow for each input, because the raw value comes from
    // its state bit: 0b10 gives input 0 the value 0 and input 1 the value 1.
    TPayload p(12 + 2 * (8 + 36));
    p.U32(0, 0b11).U8(4, WDBB_SENSOR_BASIC | WDBB_SENSOR_ALIAS | WDBB_SENSOR_VALUE).U32(8, 0b10);
    for (int i = 0; i < 2; ++i) {
        const int at = 12 + 44 * i;
        p.U8(at + 1, 240).U8(at + 3, 1).U16(at + 4, 4);
        p.Text(at + 8 + 4, "TOR").Text(at + 8 + 20, "ZU").Text(at + 8 + 28, "AUF");
    }
    ASSERT_TRUE(GetWDBKrvReadDIAll(*WDLReply(WDCB_KRV_READ_DI, p.Bytes()), *t));
    EXPECT_EQ(t->DI[1].SensorID, 240);
    EXPECT_EQ(t->DI[1].Group, WDL_GROUP_DI);
    EXPECT_EQ(t->DI[1].GroupIdx, 1);
    EXPECT_EQ(t->DI[1].READ.sAliasON, "AUF");
    EXPECT_EQ(t->DI[0].ValueDig, 0);
    EXPECT_EQ(t->DI[1].ValueDig, 1);
    EXPECT_FALSE(GetWDBKrvReadDIAll(*WDLReply(WDCB_KRV_READ_DI, p.Bytes().chopped(1)), *t));
}

// The single-channel reads take no identity block; the digital one carries the states
// of all inputs.
TEST(VLGetKrv_WDLV2, ThirdGenerationSingleChannel)
{
    auto t = WDLModel();
    t->MAIN.iNumOfAI = 4;
    t->MAIN.iNumOfDI = 3;
    const quint8 demandAI = WDBB_SENSOR_ALIAS | WDBB_SENSOR_MEDIAN | WDBB_SENSOR_VIEW | WDBB_SENSOR_VALUE;
    // Behind the 4-byte head the blocks start at 4 (alias), 48 (median), 52 (view) and 60 (value).
    TPayload a(4 + 44 + 4 + 8 + 4);
    a.U8(0, 3).U8(1, demandAI).Text(8, "Q").Single(32, -1.5f).Single(36, 1.5f).U8(48, 4).U8(52, 5).U8(53, 1);
    a.U32(60, 4242);
    ASSERT_TRUE(GetWDBKrvReadAI(*WDLReply(WDCB_KRV_READ_AI, a.Bytes()), *t, 3));
    EXPECT_EQ(t->AI[3].READ.sAlias, "Q");
    EXPECT_DOUBLE_EQ(t->AI[3].READ.dRangeMin, -1.5);
    EXPECT_EQ(t->AI[3].READ.iMedian, 4);
    EXPECT_EQ(t->AI[3].READ.iLen, 5);
    EXPECT_EQ(t->AI[3].READ.iPrec, 1);
    EXPECT_EQ(t->AI[3].ValueDig, 4242);
    EXPECT_EQ(t->AI[3].SensorID, 0);

    // The value bit puts the state word at 4 and moves the alias block to 8. 0b101 switches inputs
    // 0 and 2 on although the call reads input 1.
    TPayload d(8 + 36);
    d.U8(0, 1).U8(1, WDBB_SENSOR_ALIAS | WDBB_SENSOR_VALUE).U32(4, 0b101);
    d.Text(12, "PUMPE").Text(28, "AUS").Text(36, "EIN");
    ASSERT_TRUE(GetWDBKrvReadDI(*WDLReply(WDCB_KRV_READ_DI, d.Bytes()), *t, 1));
    EXPECT_EQ(t->DI[1].READ.sAlias, "PUMPE");
    EXPECT_EQ(t->DI[1].READ.sAliasOFF, "AUS");
    EXPECT_EQ(t->DI[1].READ.sAliasON, "EIN");
    EXPECT_EQ(t->STATUS.iValueDI, 0b101u);
    EXPECT_EQ(t->DI[0].ValueDig, 1);
    EXPECT_EQ(t->DI[1].ValueDig, 0);
    EXPECT_EQ(t->DI[2].ValueDig, 1);

    // Without the value bit there is no state word and the alias block starts at 4. The states
    // from the reply before must survive.
    TPayload noStates(4 + 36);
    noStates.U8(1, WDBB_SENSOR_ALIAS).Text(8, "LEER");
    ASSERT_TRUE(GetWDBKrvReadDI(*WDLReply(WDCB_KRV_READ_DI, noStates.Bytes()), *t, 0));
    EXPECT_EQ(t->DI[0].READ.sAlias, "LEER");
    EXPECT_EQ(t->STATUS.iValueDI, 0b101u);
    EXPECT_FALSE(GetWDBKrvReadDI(*WDLReply(WDCB_KRV_READ_DI, noStates.Bytes().chopped(1)), *t, 0));
}

namespace {

// A port head and, with the alias bit, the port block.
void PortHead(TPayload& p, int& at, int sensors, quint8 content)
{
    p.U8(at + 1, quint8(sensors)).U8(at + 2, 9).U16(at + 4, 3003);
    at += 8;
    if (content & WDBB_SENSOR_ALIAS) {
        p.U8(at, 0xFF).Text(at + 4, "NORD").Single(at + 20, 1.25f).Single(at + 24, 0.5f).Single(at + 28, 999.8f);
        // The payload reaches only as far as the last byte written, so this zero stretches it over
        // the whole 36-byte block.
        p.U32(at + 32, 0);
        at += 36;
    }
}

}  // namespace

TEST(VLGetKrv_WDLV2, ThirdGenerationProbePorts)
{
    auto t = WDLModel();
    t->MAIN.iNumOfPB = 4;
    t->PB[0].iSerialID = 17;
    t->PB[0].NumOfSen = 1;
    // A leftover that the decoder has to clear, even though the reply brings nothing for port 0.
    t->PB[0].ui8ChangeMask = 5;
    const quint8 content = WDBB_SENSOR_LIMNEX_ALL;
    TPayload p(8);
    // Port 0 asked for nothing, port 1 has two sensors, port 2 lost its probe, port 3 is
    // not asked either.
    p.U8(0, 0).U8(1, content).U8(2, WDBB_SENSOR_ALIAS).U8(3, 0);
    int at = 8;
    PortHead(p, at, 2, content);
    // One sensor takes 20 + 8 + 12 + 12 + 4 = 56 bytes; this content mask brings no median block.
    for (int k = 0; k < 2; ++k) {
        p.U8(at, 9).U8(at + 1, k ? 48 : 16).U8(at + 2, k ? 48 : 16).U8(at + 3, 3).U16(at + 4, quint16(6 + 2 * k));
        p.I32(at + 8, 65000).Single(at + 12, -2.5f).Single(at + 16, 10000.0f);
        at += 20;
        p.U8(at, 7).U8(at + 1, 3).U8(at + 2, 33).U8(at + 3, 2);
        at += 8 + 12;
        // Byte 2 decides whether the parameters count: 33 sets bParamExist for sensor 0, while 0
        // leaves it off for sensor 1 although the same two numbers follow.
        p.U8(at + 2, k ? 0 : 33).Single(at + 4, 12.5f).Single(at + 8, 2.0f);
        at += 12;
        p.U32(at, quint32(900 + k));
        at += 4;
    }
    PortHead(p, at, 0, WDBB_SENSOR_ALIAS);
    ASSERT_TRUE(GetWDBKrvReadPB(*WDLReply(WDCB_KRV_READ_PB, p.Bytes()), *t));

    EXPECT_EQ(t->PB[0].iSerialID, 17);
    EXPECT_EQ(t->PB[0].NumOfSen, 1);
    EXPECT_EQ(t->PB[0].ui8ChangeMask, 0);

    const TPbWDL& p1 = t->PB[1];
    EXPECT_EQ(p1.NumOfSen, 2);
    EXPECT_EQ(p1.iTypeID, 9);
    EXPECT_EQ(p1.iSerialID, 3003);
    EXPECT_EQ(p1.READ.Name, "NORD");
    EXPECT_EQ(p1.READ.ROKUnit, UNIT_ID_LVL_MM);
    // The floats are stored as integers scaled by 1000: 1.25 becomes 1250 and the density 999.8
    // becomes 999800. The base unit is ten times finer, so 1250 turns into 12500, which the
    // sensors receive as dROK.
    EXPECT_EQ(p1.READ.ROK, 1250);
    EXPECT_EQ(p1.READ.GOK, 500);
    EXPECT_EQ(p1.READ.MediaDensity, 999800);
    EXPECT_DOUBLE_EQ(p1.READ.ROKInBaseUnit, 12500.0);
    EXPECT_EQ(p1.ui8ChangeMask, WDBB_SENSOR_ALIAS);
    EXPECT_EQ(t->CHANGES.ui8MaskCLR_PB[1], WDBB_SENSOR_ALIAS);
    const TSenWDL& s0 = p1.SEN[0];
    EXPECT_EQ(s0.SensorID, 16);
    EXPECT_EQ(s0.ui8UserRights, 3);
    EXPECT_EQ(s0.RangeMin, -2);  // -2.5 to the even neighbour
    EXPECT_EQ(s0.RangeMax, 10000);
    EXPECT_EQ(s0.Group, WDL_GROUP_PB);
    EXPECT_EQ(s0.GroupIdx, 1);
    EXPECT_EQ(s0.READ.iLen, 7);
    EXPECT_EQ(s0.READ.iUnitID, 33);
    EXPECT_EQ(s0.READ.iModeID, 2);
    EXPECT_TRUE(s0.READ.bParamExist);
    EXPECT_DOUBLE_EQ(s0.READ.dParam1, 12.5);
    EXPECT_DOUBLE_EQ(s0.READ.dROK, 12500.0);
    EXPECT_DOUBLE_EQ(s0.READ.dGOK, 5000.0);
    EXPECT_FALSE(p1.SEN[1].READ.bParamExist);
    EXPECT_EQ(p1.SEN[1].GroupSubIdx, 1);
    EXPECT_EQ(p1.SEN[1].ValueDig, 901);

    const TPbWDL& p2 = t->PB[2];
    // A head with no sensors marks the probe as removed, yet its alias block is still read, so
    // both bits appear in the change mask.
    EXPECT_TRUE(p2.IsRemoved());
    EXPECT_EQ(p2.NumOfSen, 0);
    EXPECT_EQ(p2.READ.Name, "NORD");
    EXPECT_EQ(p2.ui8ChangeMask, WDL_PB_REMOVED | WDBB_SENSOR_ALIAS);

    auto m = WDLFilledModel();
    m->MAIN.iNumOfPB = 4;
    const std::string before = WDLFingerprint(*m);
    EXPECT_FALSE(GetWDBKrvReadPB(*WDLReply(WDCB_KRV_READ_PB, p.Bytes().chopped(1)), *m));
    EXPECT_EQ(WDLFingerprint(*m), before);
    // A probe of nine sensors is more than a port holds: its head alone, no sensor
    // block follows; the port keeps the probe's identity without its sensors, and the
    // next port is read behind it.
    TPayload nine(8);
    // Port 0 ends with its 8-byte head, so port 1 starts at 16 and its sensor block at 24. A
    // decoder that expected nine sensor blocks first would run out of payload.
    nine.U8(0, WDBB_SENSOR_BASIC).U8(1, WDBB_SENSOR_BASIC);
    at = 8;
    nine.U8(at + 1, 9).U8(at + 2, 20).U16(at + 4, 4321);
    at += 8;
    nine.U8(at + 1, 1).U8(at + 2, 21).U16(at + 4, 1234);
    at += 8;
    nine.U8(at, 21).U8(at + 1, 48).U8(at + 2, 48).U16(at + 4, 6).I32(at + 8, 65000);
    nine.Single(at + 12, 0.0f).Single(at + 16, 100.0f);
    const TWDBReply r = GetWDBKrvReadPB(*WDLReply(WDCB_KRV_READ_PB, nine.Bytes()), *m);
    ASSERT_TRUE(r);
    EXPECT_STREQ(r.Note, WDBReply::SENSORS_LEFT_ALONE);
    EXPECT_EQ(m->PB[0].NumOfSen, 0);
    EXPECT_EQ(m->PB[0].NumOfSenReported, 9);
    EXPECT_EQ(m->PB[0].iTypeID, 20);
    EXPECT_EQ(m->PB[0].iSerialID, 4321);
    EXPECT_EQ(m->PB[1].NumOfSen, 1);
    EXPECT_EQ(m->PB[1].iSerialID, 1234);
    EXPECT_EQ(m->PB[1].SEN[0].SensorID, 48);
    EXPECT_FALSE(GetWDBKrvReadPB(*WDLReply(WDCB_KRV_READ_PB, nine.Bytes().chopped(1)), *m));
}

TEST(VLGetKrv_WDLV2, ThirdGenerationStatus)
{
    auto t = WDLModel();
    // The 3 selects both blocks: 12 bytes of status at 4 and 32 bytes of recording data at 16.
    TPayload p(4 + 12 + 32);
    p.U8(0, 3).U8(4, 5).U8(5, 1).U8(6, 2).U8(7, 4).I32(8, 777);
    p.U32(16, 10).U32(20, 11).U32(24, 12).U32(28, 13).U32(32, 14);
    ASSERT_TRUE(GetWDBKrvStatus(*WDLReply(WDCB_KRV_STATUS, p.Bytes()), *t));
    EXPECT_EQ(t->STATUS.iRecStatus, 5);
    EXPECT_EQ(t->STATUS.iFlags, 2);
    EXPECT_EQ(t->TIME.Actual, 777);
    EXPECT_EQ(t->READ.iNumOfRec, 10);
    EXPECT_EQ(t->TIME.Next, 13);
    EXPECT_EQ(t->READ.iNumOfLog, 14);

    // With the recording bit alone, its block moves up to 4, and iRecStatus keeps the 5 from the
    // reply before.
    TPayload recOnly(4 + 32);
    recOnly.U8(0, WDBB_STATUS_REC).U32(4, 99);
    ASSERT_TRUE(GetWDBKrvStatus(*WDLReply(WDCB_KRV_STATUS, recOnly.Bytes()), *t));
    EXPECT_EQ(t->READ.iNumOfRec, 99);
    EXPECT_EQ(t->STATUS.iRecStatus, 5);
    EXPECT_FALSE(GetWDBKrvStatus(*WDLReply(WDCB_KRV_STATUS, p.Bytes().chopped(1)), *t));
}

TEST(VLGetKrv_WDLV2, ThirdGenerationValues)
{
    auto t = WDLModel();
    t->MAIN.iNumOfAI = 2;
    t->MAIN.iNumOfDI = 2;
    t->MAIN.iNumOfPB = 2;
    TPayload p(16);
    p.U8(0, 7);
    int at = 16;
    // Analog input 0 with the raw and a further kind, input 1 with the raw value only.
    p.U8(at + 1, WDBB_VALUE_DIGITAL | WDBB_VALUE_NORMAL).U32(at + 4, 1111).Single(at + 8, 3.5f);
    // An input takes 4 bytes plus 4 for each kind of value, so 12 here and 8 for input 1. A fixed
    // step would misplace all that follows.
    at += 12;
    p.U8(at + 1, WDBB_VALUE_DIGITAL).U32(at + 4, 2222);
    at += 8;
    p.U32(at, 0b10);
    at += 4;
    // The port head takes its 8 bytes even when no sensor follows.
    p.U8(at + 1, 0);  // port 0 without probe
    at += 8;
    p.U8(at + 1, 1);
    at += 8;
    p.U8(at + 1, WDBB_VALUE_BASIC | WDBB_VALUE_DIGITAL).U32(at + 4, 3333).U32(at + 8, 0);
    at += 12;
    // Checks the test's own arithmetic: 16 + 12 + 8 + 4 + 8 + 8 + 12 = 68.
    ASSERT_EQ(p.Size(), at);
    ASSERT_TRUE(GetWDBKrvValue(*WDLReply(WDCB_KRV_VALUE, p.Bytes()), *t));
    EXPECT_EQ(t->AI[0].ValueDig, 1111);
    EXPECT_EQ(t->AI[1].ValueDig, 2222);
    EXPECT_EQ(t->STATUS.iValueDI, 0b10u);
    EXPECT_EQ(t->DI[1].ValueDig, 1);
    EXPECT_EQ(t->PB[1].SEN[0].ValueDig, 3333);
    EXPECT_FALSE(GetWDBKrvValue(*WDLReply(WDCB_KRV_VALUE, p.Bytes().chopped(1)), *t));
    // Nothing follows this port head with its nine sensors. The reply is refused, not taken with a
    // note as in GetWDBKrvReadPB.
    TPayload nine(16 + 8);
    nine.U8(0, WDBB_VALUES_PB).U8(17, 9);
    EXPECT_FALSE(GetWDBKrvValue(*WDLReply(WDCB_KRV_VALUE, nine.Bytes()), *t));
}
