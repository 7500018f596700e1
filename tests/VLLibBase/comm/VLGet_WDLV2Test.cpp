/*
 * Checks each decoder against payloads written byte by byte, so that every offset and limit is
 * visible in the test. TPayload places fields at offsets, WDLReply wraps the bytes into a reply
 * packet, and the decoder writes into a target model or an output structure. Tests of refused
 * replies start from a filled model and compare its fingerprint before and after, because a
 * refusal must leave nothing half written. Three local helpers build the longer payloads for
 * version, sensor list and desktop tab.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "VLDecl.h"
#include "VLGet_WDLV2.h"
#include "VLMake_WDLV2.h"
#include "VLTestSupport.h"
#include "WDLReplySupport.h"

namespace {

// Builds a version reply of any length from 11 bytes up, the last byte needed being the port count
// at offset 10. Later fields are written only where the chosen length has room for them.
QByteArray Version(const char* text, int size, int ai, int di, int pb, int ao = 0, int dout = 0)
{
    TPayload p(size);
    p.Text(0, text).U8(8, quint8(ai)).U8(9, quint8(di)).U8(10, quint8(pb));
    if (size > 12)
        p.U8(11, quint8(ao)).U8(12, quint8(dout));
    // The last folder starts at 76 and its eight bytes end at 84, so an 83 byte reply falls one
    // byte short of it. All sizes and folders are left out together in that case.
    if (size > 83) {
        p.U16(24, 1500).U16(26, 4096).Text(28, "\\SD\\").Text(44, "ROOT\\").Text(52, "BIN\\").Text(60, "REC\\");
        p.Text(68, "LOG\\").Text(76, "USR\\");
    }
    return p.Bytes();
}

// A probe port with n sensors as the sensor list reply carries it.
QByteArray SensorList(int n, int entries)
{
    // The number of sensors announced and the number of entries present are separate, so a list
    // can promise more than it brings: SensorList(3, 2) announces three but has only 2 + 2 * 18 =
    // 38 bytes.
    TPayload p(2 + 18 * entries);
    p.U8(1, quint8(n));
    for (int k = 0; k < entries; ++k) {
        const int at = 2 + 18 * k;
        // An entry has the same 18 byte layout as the reply for an analog input. Entry 1, for
        // example, has sensor 48, byte offset 10 + 2 = 12 and lower range -100, so mixing up two
        // entries would show.
        p.U8(at, 9).U8(at + 1, k == 0 ? 16 : 48).U8(at + 2, k == 0 ? 16 : 48).U16(at + 4, 10 + 2 * k);
        p.I32(at + 6, 65000).I32(at + 10, -100 * k).I32(at + 14, 100000);
    }
    return p.Bytes();
}

QByteArray DesktopTab()
{
    // A tab is 24 elements of 24 bytes, 576 in all. Element 0 addresses analog input 31 and
    // element 5 sensor 7 of port 7, the highest addresses that are accepted. The other elements
    // have group 0 and count as empty.
    TPayload p(24 * 24);
    p.U8(0, WDL_GROUP_AI).U8(1, 31).U16(4, 10).U16(6, 20).U8(8, 7).U8(9, 2).U8(10, 36).U8(11, 1).Text(12, "PEGEL");
    p.U8(24 * 5, WDL_GROUP_PB).U8(24 * 5 + 1, 7).U8(24 * 5 + 2, 7);
    // An empty slot may hold anything in its address bytes.
    p.U8(24 * 6 + 1, 200).U8(24 * 6 + 2, 200);
    return p.Bytes();
}

}  // namespace

// ---- Identity and status ----

TEST(VLGet_WDLV2, Identity)
{
    auto t = WDLModel();
    // The type 58 and serial number 4711 are given to the packet and not to the payload, so
    // GetWDBId has to take them from there. The eight bytes of the 64 bit number all differ, which
    // would expose a wrong byte order.
    auto r = WDLReply(WDCB_GET_ID, TPayload(24).I64(0, 0x0102030405060708).Text(8, "WDL-NORD").Bytes(), 58, 4711);
    ASSERT_TRUE(GetWDBId(*r, *t));
    EXPECT_EQ(t->MAIN.iTypeID, 58);
    EXPECT_EQ(t->MAIN.iSerialID, 4711);
    EXPECT_EQ(t->MAIN.i64WinConID, 0x0102030405060708);
    EXPECT_EQ(t->MAIN.sNameID, "WDL-NORD");
}

// The capabilities follow the firmware version; only replies longer than 83 bytes carry
// the packet sizes and folders, otherwise the defaults stay.
TEST(VLGet_WDLV2, VersionFlagsAndLength)
{
    // One case: version and length, then the flags, the output counts and whether the sizes and
    // folders are taken from the reply.
    struct Row {
        const char* version;
        int size;
        bool xl, fsp, v3;
        int ao, dout;
        bool sizes;
    };
    // Versions stand in pairs on both sides of a threshold: 2.09.99 and 2.10.00 for XL, 2.14.99
    // and 2.15.00 for FSP, 2.99.99 and 3.00.00 for the third generation. The lengths 11 and 13 are
    // the shortest accepted replies without and with output counts.
    const Row rows[] = {
        {"V2.09.99", 83, false, false, false, 0, 0, false}, {"V2.10.00", 83, true, false, false, 0, 0, false},
        {"V2.14.99", 83, true, false, false, 0, 0, false},  {"V2.15.00", 83, true, true, false, 0, 0, false},
        {"V2.15.00", 84, true, true, false, 0, 0, true},    {"V2.99.99", 84, true, true, false, 0, 0, true},
        {"V3.00.00", 83, true, true, true, 2, 4, false},    {"V3.00.00", 84, true, true, true, 2, 4, true},
        {"V2.15.00", 11, true, true, false, 0, 0, false},   {"V3.01.07", 13, true, true, true, 2, 4, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(std::string(row.version) + " of " + std::to_string(row.size) + " bytes");
        auto t = WDLModel();
        // Every reply is built with 2 and 4 outputs, but they are expected only for the third
        // generation; older versions must leave both counts at 0.
        auto r = WDLReply(WDCB_VERSION, Version(row.version, row.size, 32, 16, 8, 2, 4));
        ASSERT_TRUE(GetWDBVersion(*r, *t));
        const TMainWDL& m = t->MAIN;
        EXPECT_EQ(m.sVersion, row.version);
        EXPECT_EQ(m.bCanDoXL, row.xl);
        EXPECT_EQ(m.bCanDoFSP, row.fsp);
        EXPECT_EQ(m.bV3xx, row.v3);
        EXPECT_EQ(m.bCanDoAO, row.v3);
        EXPECT_EQ(m.bCanDoDO, row.v3);
        EXPECT_EQ(m.iNumOfAI, 32);
        EXPECT_EQ(m.iNumOfDI, 16);
        EXPECT_EQ(m.iNumOfPB, 8);
        EXPECT_EQ(m.iNumOfAO, row.ao);
        EXPECT_EQ(m.iNumOfDO, row.dout);
        // Without sizes in the reply both packet limits stay at 1000 and the folders at their
        // default names.
        EXPECT_EQ(m.iMaxPCtoWDLPktSize, row.sizes ? 1500 : 1000);
        EXPECT_EQ(m.iMaxWDLtoPCPktSize, row.sizes ? 4096 : 1000);
        EXPECT_EQ(m.sFLASH, row.sizes ? "\\SD\\" : "\\CompactFlash\\");
        EXPECT_EQ(m.sROOT, row.sizes ? "ROOT\\" : "wdl\\");
        EXPECT_EQ(m.sUSR, row.sizes ? "USR\\" : "usr\\");
    }
}

// Channel counts index the model's channels: beyond the family's they are refused and
// the model stays as it was.
TEST(VLGet_WDLV2, VersionCountsBeyondTheFamily)
{
    struct Row {
        int ai, di, pb;
        bool ok;
    };
    // 32, 32 and 8 are the largest counts accepted. The next three rows each exceed one limit by
    // one while the other counts are 0, so each limit is tested on its own.
    const Row rows[] = {
        {32, 32, 8, true}, {33, 0, 0, false}, {0, 33, 0, false}, {0, 0, 9, false}, {255, 255, 255, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(std::to_string(row.ai) + "/" + std::to_string(row.di) + "/" + std::to_string(row.pb));
        auto t = WDLFilledModel();
        const std::string before = WDLFingerprint(*t);
        auto reply = WDLReply(WDCB_VERSION, Version("V3.00.00", 84, row.ai, row.di, row.pb));
        // The result converts to bool, and for a refused reply Why has to hold a text.
        const TWDBReply res = GetWDBVersion(*reply, *t);
        EXPECT_EQ(bool(res), row.ok);
        if (!row.ok) {
            EXPECT_EQ(WDLFingerprint(*t), before);
            EXPECT_STRNE(res.Why, "");
        }
    }
}

TEST(VLGet_WDLV2, VersionOfTheThirdGenerationNeedsTheOutputCounts)
{
    auto t = WDLFilledModel();
    const std::string before = WDLFingerprint(*t);
    // Twelve bytes end before the second output count at offset 12. An older version is accepted
    // with 11 bytes, so it is the version that raises the required length to 13.
    EXPECT_FALSE(GetWDBVersion(*WDLReply(WDCB_VERSION, Version("V3.00.00", 12, 1, 1, 1)), *t));
    EXPECT_EQ(WDLFingerprint(*t), before);
}

TEST(VLGet_WDLV2, StatusAndRecordingSummary)
{
    auto t = WDLModel();
    ASSERT_TRUE(GetWDBOSVersion(*WDLReply(WDCB_OS_VERSION, TPayload(32).Text(0, "V5.00.01").Bytes()), *t));
    EXPECT_EQ(t->MAIN.sOSVersion, "V5.00.01");
    // The first four bytes are single status fields. The 32 bit number behind them is the logger's
    // clock and goes to TIME, not to STATUS.
    ASSERT_TRUE(GetWDBStatusWDL(
        *WDLReply(WDCB_STATUS_WDL, TPayload(8).U8(0, 5).U8(1, 2).U8(2, 3).U8(3, 4).I32(4, 900000000).Bytes()), *t));
    EXPECT_EQ(t->STATUS.iRecStatus, 5);
    EXPECT_EQ(t->STATUS.iErrStatus, 2);
    EXPECT_EQ(t->STATUS.iFlags, 3);
    EXPECT_EQ(t->STATUS.iOptions, 4);
    EXPECT_EQ(t->TIME.Actual, 900000000);
    // One reply feeds two parts of the model: the number of records goes to READ, the three times
    // go to TIME.
    ASSERT_TRUE(GetWDBStatusRec(
        *WDLReply(WDCB_STATUS_REC, TPayload(16).I32(0, 123).I32(4, 10).I32(8, 20).I32(12, 30).Bytes()), *t));
    EXPECT_EQ(t->READ.iNumOfRec, 123);
    EXPECT_EQ(t->TIME.First, 10);
    EXPECT_EQ(t->TIME.Last, 20);
    EXPECT_EQ(t->TIME.Next, 30);
}

// The PIN arrives in clear; it goes into the model's secret holder, and a trace of the
// exchange shows neither it nor the checksum over it.
TEST(VLGet_WDLV2, ModemPinStaysOutOfTraces)
{
    auto t = WDLModel();
    auto r = WDLReply(WDCB_MODEM_READ, TPayload(6).Text(0, "8642").U8(4, 1).U8(5, 1).Bytes());
    ASSERT_TRUE(GetWDBModem(*r, *t));
    EXPECT_EQ(t->MODEM.sPIN.RevealForPacket(), "8642");
    // The holder has two ways out: RevealForPacket gives the digits, Masked gives one star for
    // each.
    EXPECT_EQ(t->MODEM.sPIN.Masked(), QStringLiteral("****"));
    EXPECT_TRUE(t->MODEM.bUseModem);
    EXPECT_TRUE(t->MODEM.bUsePIN);

    // The ASCII codes of the digits 8642, in the form the trace would print them.
    const std::string pinHex = "38 36 34 32";
    const QString replyTrace = WDB_PktTraceText(*r, WDCB_MODEM_READ);
    // The start byte, command, length and end byte stay readable. The seven masked places are the
    // six payload bytes and the checksum.
    EXPECT_EQ(replyTrace, QStringLiteral("02 C0 06 00 00 00 ** ** ** ** ** ** ** 03"));
    EXPECT_FALSE(replyTrace.contains(QString::fromStdString(pinHex)));

    // A reply that does not name its command is still hidden by the request it answers.
    auto unnamed = WDLReply(0, TPayload(6).Text(0, "8642").Bytes());
    EXPECT_FALSE(WDB_PktTraceText(*unnamed, WDCB_MODEM_READ).contains(QStringLiteral("38")));
    // So is a request that carries the PIN.
    auto write = WDLReply(WDCB_MODEM_WRITE, TPayload(6).Text(0, "8642").Bytes());
    EXPECT_FALSE(WDB_PktTraceText(*write, WDCB_MODEM_WRITE).contains(QStringLiteral("38")));
    // Other exchanges are shown whole.
    auto status = WDLReply(WDCB_STATUS_WDL, TPayload(2).U8(0, 0x38).Bytes());
    EXPECT_EQ(WDB_PktTraceText(*status, WDCB_STATUS_WDL), QStringLiteral("02 10 02 00 00 00 38 00 B3 03"));
}

// ---- Channels ----

TEST(VLGet_WDLV2, AnalogAndDigitalInputs)
{
    // No version reply is decoded here, so the channel counts are set by hand. They decide how
    // much a value reply has to hold: two analog inputs need 8 bytes.
    auto t = WDLModel();
    t->MAIN.iNumOfAI = 2;
    t->MAIN.iNumOfDI = 3;
    const QByteArray data = TPayload(18).U8(1, 224).U8(2, 153).U16(4, 6).I32(6, 20000).I32(10, 0).I32(14, 20).Bytes();
    ASSERT_TRUE(GetWDBSenDataAI(*WDLReply(WDCB_SENDATA_AI, data), *t, 1));
    const TSenWDL& a = t->AI[1];
    EXPECT_EQ(a.SensorID, 224);
    EXPECT_EQ(a.UnitID, 153);
    EXPECT_EQ(a.ByteOffset, 6);
    EXPECT_EQ(a.Digits, 20000);
    EXPECT_EQ(a.RangeMax, 20);
    EXPECT_EQ(a.Group, WDL_GROUP_AI);
    EXPECT_EQ(a.GroupIdx, 1);
    // The factor is the digit span over the range span: 20000 / (20 - 0) = 1000.
    EXPECT_DOUBLE_EQ(a.FactorBase2Dig, 1000.0);

    TPayload option(36);
    // The two range limits travel as thousandths: -500 becomes -0.5 and 62 becomes 0.062. No byte
    // of this payload is 10, yet iLen is expected as 10, so the length is not copied from the
    // reply.
    option.U8(1, 3).U8(2, 4).U8(3, 1).Text(4, "PUMPE").Text(20, "m3/h").I32(28, -500).I32(32, 62);
    ASSERT_TRUE(GetWDBSenOptionAI(*WDLReply(WDCB_SENOPTION_READ_AI, option.Bytes()), *t, 1));
    EXPECT_EQ(a.READ.iMedian, 3);
    EXPECT_EQ(a.READ.iPrec, 1);
    EXPECT_EQ(a.READ.iLen, 10);
    EXPECT_EQ(a.READ.sAlias, "PUMPE");
    EXPECT_EQ(a.READ.sAliasUnit, "m3/h");
    EXPECT_DOUBLE_EQ(a.READ.dRangeMin, -0.5);
    EXPECT_DOUBLE_EQ(a.READ.dRangeMax, 0.062);

    auto values = WDLReply(WDCB_SENVALUE_AI, TPayload(8).I32(0, 70000).I32(4, 12).Bytes());
    ASSERT_TRUE(GetWDBSenValueAI(*values, *t, TWDBValueRule::Whole));
    EXPECT_EQ(t->AI[0].ValueDig, 70000);
    // Decoding the same packet under the other rule overwrites the first result: 70000 - 65536 =
    // 4464. A value such as 12, which fits into 16 bits, is the same under both rules.
    ASSERT_TRUE(GetWDBSenValueAI(*values, *t, TWDBValueRule::Low16));
    EXPECT_EQ(t->AI[0].ValueDig, 4464);
    EXPECT_EQ(t->AI[1].ValueDig, 12);

    ASSERT_TRUE(GetWDBSenDataDI(*WDLReply(WDCB_SENDATA_DI, TPayload(6).U8(1, 240).U16(4, 4).Bytes()), *t, 2));
    EXPECT_EQ(t->DI[2].SensorID, 240);
    EXPECT_EQ(t->DI[2].ByteOffset, 4);
    EXPECT_EQ(t->DI[2].Group, WDL_GROUP_DI);
    EXPECT_EQ(t->DI[2].GroupIdx, 2);
    const QByteArray texts = TPayload(36).Text(4, "TUER").Text(20, "ZU").Text(28, "OFFEN").Bytes();
    ASSERT_TRUE(GetWDBSenOptionDI(*WDLReply(WDCB_SENOPTION_READ_DI, texts), *t, 2));
    EXPECT_EQ(t->DI[2].READ.sAlias, "TUER");
    EXPECT_EQ(t->DI[2].READ.sAliasOFF, "ZU");
    EXPECT_EQ(t->DI[2].READ.sAliasON, "OFFEN");
    // Each input is one bit, counted from the lowest: 0b101 means inputs 0 and 2 are on. The word
    // itself is kept in STATUS as well.
    ASSERT_TRUE(GetWDBSenValueDI(*WDLReply(WDCB_SENVALUE_DI, TPayload(4).U32(0, 0b101).Bytes()), *t));
    EXPECT_EQ(t->STATUS.iValueDI, 0b101u);
    EXPECT_EQ(t->DI[0].ValueDig, 1);
    EXPECT_EQ(t->DI[1].ValueDig, 0);
    EXPECT_EQ(t->DI[2].ValueDig, 1);
}

TEST(VLGet_WDLV2, ChannelOutsideTheLoggerIsRefused)
{
    auto t = WDLFilledModel();
    const std::string before = WDLFingerprint(*t);
    // Index 32 is one past the last channel or program and 8 one past the last port or tab. The
    // index comes from the caller and not from the reply, so each decoder has to check it before
    // it touches an array.
    auto r = WDLReply(WDCB_SENDATA_AI, QByteArray(64, '\1'));
    EXPECT_FALSE(GetWDBSenDataAI(*r, *t, 32));
    EXPECT_FALSE(GetWDBSenDataAI(*r, *t, -1));
    EXPECT_FALSE(GetWDBSenOptionDI(*r, *t, 32));
    EXPECT_FALSE(GetWDBStatusPB(*r, *t, 8));
    EXPECT_FALSE(GetWDBCtrl(*r, *t, 32));
    EXPECT_FALSE(GetWDBDesktop(*r, *t, 8));
    EXPECT_FALSE(GetWDBKrvReadAI(*r, *t, 32));
    EXPECT_EQ(WDLFingerprint(*t), before);
}

// ---- Probe ports ----

TEST(VLGet_WDLV2, ProbePort)
{
    auto t = WDLModel();
    t->MAIN.iNumOfPB = 2;
    // The two unit bytes belong to different references: offset 2 to GOK, offset 3 to ROK.
    // Different units are used so that a swap would change both converted values.
    TPayload port(32);
    port.U8(2, 33).U8(3, 34).I32(4, 1500).I32(8, 250).I32(12, 999000).Text(16, "BRUNNEN");
    ASSERT_TRUE(GetWDBPrbOptionPB(*WDLReply(WDCB_PRBOPTION_READ_PB, port.Bytes()), *t, 1));
    TPbWDL& p = t->PB[1];
    EXPECT_EQ(p.READ.GOKUnit, 33);
    EXPECT_EQ(p.READ.ROKUnit, 34);
    EXPECT_DOUBLE_EQ(p.READ.GOKInBaseUnit, 15000.0);  // mm -> 0.1 mm
    EXPECT_DOUBLE_EQ(p.READ.ROKInBaseUnit, 25000.0);  // cm -> 0.1 mm
    EXPECT_EQ(p.READ.MediaDensity, 999000);
    EXPECT_EQ(p.READ.Name, "BRUNNEN");

    ASSERT_TRUE(GetWDBStatusPB(
        *WDLReply(WDCB_STATUS_PB, TPayload(8).U8(1, 2).U8(2, 9).U16(4, 1234).U8(6, 36).U8(7, 80).Bytes()), *t, 1));
    EXPECT_EQ(p.NumOfSen, 2);
    EXPECT_EQ(p.iTypeID, 9);
    EXPECT_EQ(p.iSerialID, 1234);
    EXPECT_EQ(p.BatteryVolt, 36);
    EXPECT_EQ(p.Battery, 80);

    // The list also sets each sensor's own address: port 1 becomes GroupIdx, the position in the
    // list GroupSubIdx.
    ASSERT_TRUE(GetWDBSenDataPB(*WDLReply(WDCB_SENDATA_PB, SensorList(2, 2)), *t, 1));
    EXPECT_EQ(p.SEN[0].SensorID, 16);
    EXPECT_EQ(p.SEN[1].SensorID, 48);
    EXPECT_EQ(p.SEN[1].RangeMin, -100);
    EXPECT_EQ(p.SEN[1].ByteOffset, 12);
    EXPECT_EQ(p.SEN[1].Group, WDL_GROUP_PB);
    EXPECT_EQ(p.SEN[1].GroupIdx, 1);
    EXPECT_EQ(p.SEN[1].GroupSubIdx, 1);
    EXPECT_EQ(p.SEN[1].iTypeID, 9);

    // Level parameter on sensor 0, display part on sensor 1; the port's ground reference is
    // undefined, so the configuration query copies only the casing reference.
    p.READ.GOKUnit = 0;
    // 999 is a leftover that no reply contains. Under DefinedOnly the sensor's dGOK must stay 0,
    // and under Always it must become 999, so one number tells the two rules apart.
    p.READ.GOKInBaseUnit = 999;
    const QByteArray options =
        TPayload(32).U8(0, 1).U8(2, 33).I32(4, 120).I32(8, -30).U8(16, 2).U8(28, 36).U8(30, 6).U8(31, 3).Bytes();
    ASSERT_TRUE(GetWDBSenOptionPB(*WDLReply(WDCB_SENOPTION_READ_PB, options), *t, 1, TWDBRefCopy::DefinedOnly));
    EXPECT_EQ(p.SEN[0].READ.iParamUnitID, 33);
    EXPECT_DOUBLE_EQ(p.SEN[0].READ.dParam1, 120);
    EXPECT_DOUBLE_EQ(p.SEN[0].READ.dParam2, -30);
    EXPECT_TRUE(p.SEN[0].READ.bParamExist);
    // This is the ROK converted when the port's options were decoded, 250 cm in tenths of a
    // millimetre. The port reply therefore has to be decoded before the sensor options.
    EXPECT_DOUBLE_EQ(p.SEN[0].READ.dROK, 25000.0);
    EXPECT_DOUBLE_EQ(p.SEN[0].READ.dGOK, 0.0);
    EXPECT_EQ(p.SEN[1].READ.iUnitID, 36);
    // The length byte is 6 but 10 is expected, as for the analog input. The precision next to it
    // is taken as sent.
    EXPECT_EQ(p.SEN[1].READ.iLen, 10);
    EXPECT_EQ(p.SEN[1].READ.iPrec, 3);
    EXPECT_FALSE(p.SEN[1].READ.bParamExist);
    ASSERT_TRUE(GetWDBSenOptionPB(*WDLReply(WDCB_SENOPTION_READ_PB, options), *t, 1, TWDBRefCopy::Always));
    EXPECT_DOUBLE_EQ(p.SEN[0].READ.dGOK, 999.0);

    auto values = WDLReply(WDCB_SENVALUE_PB, TPayload(8).I32(0, 70000).I32(4, 65535).Bytes());
    // Limit16 caps a value that is too large, so 70000 becomes 65535, while Low16 cuts it to 4464.
    // The second sensor is exactly at the limit and must pass unchanged.
    ASSERT_TRUE(GetWDBSenValuePB(*values, *t, 1, TWDBValueRule::Limit16));
    EXPECT_EQ(p.SEN[0].ValueDig, 65535);
    EXPECT_EQ(p.SEN[1].ValueDig, 65535);
    ASSERT_TRUE(GetWDBSenValuePB(*values, *t, 1, TWDBValueRule::Low16));
    EXPECT_EQ(p.SEN[0].ValueDig, 4464);
}

// A sensor list of a port with anything but 1 to 8 sensors initialises no sensor.
TEST(VLGet_WDLV2, SensorListOfNineSensors)
{
    // Nine entries are present each time, so the reply is never short for the counts 0 and 9. It
    // is accepted, but the fingerprint shows that nothing was stored.
    for (int n : {0, 9, 255}) {
        SCOPED_TRACE(n);
        auto t = WDLFilledModel();
        const std::string before = WDLFingerprint(*t);
        EXPECT_TRUE(GetWDBSenDataPB(*WDLReply(WDCB_SENDATA_PB, SensorList(n, 9)), *t, 0));
        EXPECT_EQ(WDLFingerprint(*t), before);
    }
    auto t = WDLFilledModel();
    const std::string before = WDLFingerprint(*t);
    // A permitted count is checked against the length: three sensors need 2 + 3 * 18 = 56 bytes
    // and only 38 are there. This reply is refused, unlike the ones above.
    EXPECT_FALSE(GetWDBSenDataPB(*WDLReply(WDCB_SENDATA_PB, SensorList(3, 2)), *t, 0));
    EXPECT_EQ(WDLFingerprint(*t), before);
}

// A probe of more sensors than a port holds is read as the port without its sensors:
// the probe's identity is stored, the port's sensor count stays, and the reply is taken
// with a note for the trace (refusing it would make the whole query fail).
TEST(VLGet_WDLV2, PortStatusOfMoreThanEightSensors)
{
    auto t = WDLFilledModel();
    // The count is saved beforehand, because the expectation is that it stays as it was and not
    // that it takes a certain value.
    const int sensors = t->PB[0].NumOfSen;
    const TWDBReply r =
        GetWDBStatusPB(*WDLReply(WDCB_STATUS_PB, TPayload(8).U8(1, 9).U8(2, 20).U16(4, 4321).Bytes()), *t, 0);
    EXPECT_TRUE(r);
    EXPECT_STREQ(r.Note, WDBReply::SENSORS_LEFT_ALONE);
    EXPECT_EQ(t->PB[0].NumOfSen, sensors);
    EXPECT_EQ(t->PB[0].iTypeID, 20);
    EXPECT_EQ(t->PB[0].iSerialID, 4321);
    // Eight is the largest count a port can take: it is stored, and no note is left.
    const TWDBReply eight = GetWDBStatusPB(*WDLReply(WDCB_STATUS_PB, TPayload(8).U8(1, 8).Bytes()), *t, 0);
    EXPECT_TRUE(eight);
    EXPECT_STREQ(eight.Note, "");
    EXPECT_EQ(t->PB[0].NumOfSen, 8);
}

TEST(VLGet_WDLV2, ProbeIdsOfAllPorts)
{
    // Eight bytes per port, with type and serial number different for each so that a wrong step
    // between ports would show. The result goes into a structure of its own and not into the
    // model.
    TPayload p(64);
    for (int i = 0; i < 8; ++i)
        p.U8(8 * i + 2, quint8(i + 1)).U16(8 * i + 4, quint16(1000 * i));
    TWDBProbeIds ids;
    ASSERT_TRUE(GetWDBStatusPBAll(*WDLReply(WDCB_STATUS_PB_ALL, p.Bytes()), ids));
    EXPECT_EQ(ids.TypeID[7], 8);
    EXPECT_EQ(ids.SerialID[7], 7000);
    EXPECT_EQ(ids.TypeID[0], 1);
    TWDBProbeIds untouched;
    // The last serial number occupies bytes 60 and 61, so 61 bytes cut it in half. The whole reply
    // is refused, and even port 0, which arrived complete, must not be stored.
    EXPECT_FALSE(GetWDBStatusPBAll(*WDLReply(WDCB_STATUS_PB_ALL, p.Bytes().left(61)), untouched));
    EXPECT_EQ(untouched.TypeID[0], 0);
}

// The input word is 16 bits for up to 16 digital inputs and 32 above.
TEST(VLGet_WDLV2, ValuesOfAllChannels)
{
    // 16 and 17 lie on both sides of the change in width. With 0 inputs there is no input word at
    // all and the analog values start at offset 0.
    for (int di : {0, 16, 17}) {
        SCOPED_TRACE(di);
        auto t = WDLModel();
        t->MAIN.iNumOfDI = di;
        t->MAIN.iNumOfAI = 2;
        t->MAIN.iNumOfPB = 2;
        t->PB[0].NumOfSen = 0;
        t->PB[1].NumOfSen = 2;
        const int w = di == 0 ? 0 : (di <= 16 ? 2 : 4);
        TPayload p(w + 4 + 4);
        if (w >= 2)
            p.U16(0, 0x8001);
        if (w == 4)
            p.U16(2, 0x0001);
        // The values follow without gaps: two analog inputs, then the sensors. Port 0 has no
        // sensors and takes no space, so 300 belongs to the first sensor of port 1.
        p.U16(w, 100).U16(w + 2, 200).U16(w + 4, 300).U16(w + 6, 65535);
        ASSERT_TRUE(GetWDBSenValueAll(*WDLReply(WDCB_SENVALUE_ALL, p.Bytes()), *t));
        EXPECT_EQ(t->STATUS.iValueDI, w == 0 ? 0u : (w == 2 ? 0x8001u : 0x18001u));
        if (di) {
            EXPECT_EQ(t->DI[15].ValueDig, 1);
        }
        if (di == 17) {
            EXPECT_EQ(t->DI[16].ValueDig, 1);
        }
        EXPECT_EQ(t->AI[1].ValueDig, 200);
        EXPECT_EQ(t->PB[1].SEN[0].ValueDig, 300);
        EXPECT_EQ(t->PB[1].SEN[1].ValueDig, 65535);
        // One byte less leaves the last sensor value incomplete, and the reply is refused.
        EXPECT_FALSE(GetWDBSenValueAll(*WDLReply(WDCB_SENVALUE_ALL, p.Bytes().chopped(1)), *t));
    }
}

// A probe of nine sensors has its nine values in the reply, though the port holds none
// of them: the values of the ports after it are read in their place.
TEST(VLGet_WDLV2, ValuesOfAllChannelsBehindAProbeOfNineSensors)
{
    auto t = WDLModel();
    t->MAIN.iNumOfPB = 3;
    // Two counts are kept for each port: NumOfSen is what the port holds, NumOfSenReported what
    // the probe sends. Port 1 holds none but reports nine, and the second count has to steer the
    // reading position.
    t->PB[0].NumOfSen = t->PB[0].NumOfSenReported = 3;
    t->PB[1].NumOfSenReported = 9;
    t->PB[2].NumOfSen = t->PB[2].NumOfSenReported = 2;
    TPayload p(2 * (3 + 9 + 2));
    for (int k = 0; k < 14; ++k)
        p.U16(2 * k, quint32(1000 + k));
    ASSERT_TRUE(GetWDBSenValueAll(*WDLReply(WDCB_SENVALUE_ALL, p.Bytes()), *t));
    EXPECT_EQ(t->PB[0].SEN[2].ValueDig, 1002);
    // Port 2 starts behind 3 + 9 = 12 values, hence 1012. Skipping port 1 by its own count of 0
    // would have given 1003.
    EXPECT_EQ(t->PB[2].SEN[0].ValueDig, 1012);
    EXPECT_EQ(t->PB[2].SEN[1].ValueDig, 1013);
    EXPECT_EQ(t->PB[1].NumOfSen, 0);
    EXPECT_FALSE(GetWDBSenValueAll(*WDLReply(WDCB_SENVALUE_ALL, p.Bytes().chopped(2)), *t));
}

// ---- Recording ----

TEST(VLGet_WDLV2, RecordProgram)
{
    // The first two fields are the bytes as sent, the other two what the model is expected to
    // hold.
    struct Row {
        quint8 active, maxCtrl;
        int iActive, iMax;
    };
    // 255 means that no program is active and becomes -1; a maximum of 0 becomes 16. The other
    // rows use the lowest and highest ordinary values, which pass unchanged.
    const Row rows[] = {{255, 0, -1, 16}, {0, 1, 0, 1}, {31, 32, 31, 32}};
    for (const Row& row : rows) {
        auto t = WDLModel();
        t->MAIN.iNumOfAI = 4;
        t->MAIN.iNumOfDI = 2;
        ASSERT_TRUE(GetWDBRecData(*WDLReply(WDCB_RECDATA_READ, WDLRecordProgram(2, row.active, row.maxCtrl)), *t));
        const TRecordWDL& d = t->READ;
        EXPECT_EQ(d.iActiveCtrl, row.iActive);
        EXPECT_EQ(d.MaxCtrl, row.iMax);
        EXPECT_EQ(d.User, 0x4241u);
        EXPECT_EQ(d.iOptions, 4u);
        EXPECT_EQ(d.iNumOfCtrl, 2);
        EXPECT_EQ(d.iRecSizeWithT, 12);
        EXPECT_EQ(d.iRecCounter, 77);
        EXPECT_EQ(d.iMaskDI, 3u);
        EXPECT_EQ(d.iMaskAI, 5u);
        EXPECT_EQ(d.Name, "MESSUNG");
        // The recording flags follow the masks at once.
        EXPECT_TRUE(t->AI[2].IsRec);
        EXPECT_FALSE(t->AI[1].IsRec);
        EXPECT_TRUE(t->DI[1].IsRec);
    }
}

TEST(VLGet_WDLV2, RecordProgramCountsOnly)
{
    auto t = WDLFilledModel();
    t->READ.Name = "KEEP";
    // The first 11 bytes of the record program are enough for this decoder. The name set above has
    // to stay, as only the counts are written.
    ASSERT_TRUE(GetWDBRecDataCounts(*WDLReply(WDCB_RECDATA_READ, WDLRecordProgram(3, 255, 0).left(11)), *t));
    EXPECT_EQ(t->READ.iNumOfCtrl, 3);
    EXPECT_EQ(t->READ.iActiveCtrl, -1);
    EXPECT_EQ(t->READ.MaxCtrl, 16);
    EXPECT_EQ(t->READ.Name, "KEEP");
}

TEST(VLGet_WDLV2, RecordProgramCountsBeyondThePrograms)
{
    // 33 programs are one too many, and an active program of 32 or 254 lies outside 0 to 31
    // without being the 255 that stands for none.
    const QByteArray rows[] = {WDLRecordProgram(33, 0, 0), WDLRecordProgram(2, 32, 0), WDLRecordProgram(2, 254, 0)};
    for (const QByteArray& bytes : rows) {
        auto t = WDLFilledModel();
        const std::string before = WDLFingerprint(*t);
        EXPECT_FALSE(GetWDBRecData(*WDLReply(WDCB_RECDATA_READ, bytes), *t));
        EXPECT_FALSE(GetWDBRecDataCounts(*WDLReply(WDCB_RECDATA_READ, bytes), *t));
        // Repeats the count and active program of the row at offsets 20 and 21 of the summary. It
        // is made long enough for 33 programs, so a refusal comes from the numbers and not from
        // the length.
        const QByteArray summary = TPayload(124 + 94 * 33).U8(20, quint8(bytes[4])).U8(21, quint8(bytes[5])).Bytes();
        EXPECT_FALSE(GetWDBXlRec(*WDLReply(WDCB_XL_REC, summary), *t));
        EXPECT_EQ(WDLFingerprint(*t), before);
    }
}

TEST(VLGet_WDLV2, ControlPrograms)
{
    auto t = WDLModel();
    // The first argument of WDLCtrlRecord selects the kind of program, which arrives as iOptions.
    // Kind 1 has a single interval, kind 2 a table of up to 16 items.
    ASSERT_TRUE(GetWDBCtrl(*WDLReply(WDCB_RECDATA_CTRL_READ, WDLCtrlRecord(1).Bytes()), *t, 0));
    const TControlWDL& c0 = t->READ.CTRL[0];
    EXPECT_EQ(c0.iOptions, 1);
    EXPECT_EQ(c0.User, 0x4241);
    EXPECT_EQ(c0.Start, 1000);
    EXPECT_EQ(c0.Stop, 2000);
    EXPECT_EQ(c0.Name, "PROG");
    EXPECT_EQ(c0.DELTA, 900);

    // Uses both upper limits together: the last program, 31, with a full table of 16 items.
    ASSERT_TRUE(GetWDBCtrl(*WDLReply(WDCB_RECDATA_CTRL_READ, WDLCtrlRecord(2, 16).Bytes()), *t, 31));
    const TControlWDL& c31 = t->READ.CTRL[31];
    EXPECT_EQ(c31.iOptions, 2);
    EXPECT_EQ(c31.TABLE.iOptions, 1u);
    EXPECT_EQ(c31.TABLE.NumOfItem, 16);
    EXPECT_EQ(c31.TABLE.Item[15].ui32Count, 16u);
    // As received: the packed form.
    EXPECT_EQ(c31.TABLE.Item[15].ui32Delta, 43215u);

    // A shorter table clears the items it does not have.
    ASSERT_TRUE(GetWDBCtrl(*WDLReply(WDCB_RECDATA_CTRL_READ, WDLCtrlRecord(2, 1).Bytes()), *t, 31));
    EXPECT_EQ(c31.TABLE.NumOfItem, 1);
    EXPECT_EQ(c31.TABLE.Item[1].ui32Count, 0u);

    ASSERT_TRUE(GetWDBCtrl(*WDLReply(WDCB_RECDATA_CTRL_READ, WDLCtrlRecord(3).Bytes()), *t, 2));
    EXPECT_EQ(t->READ.CTRL[2].iOptions, 3);
}

TEST(VLGet_WDLV2, ControlProgramsThatDoNotFit)
{
    // Offset 29 is the item count of the table. Four more bytes are written at 94, behind the
    // sixteenth item, so that the count of 17 itself is the reason for the refusal.
    TPayload seventeen = WDLCtrlRecord(2, 16);
    seventeen.U8(29, 17).U32(94, 0);
    // The other three are cut short, one for each kind of program; the table of three items lacks
    // only its last byte.
    const QByteArray rows[] = {seventeen.Bytes(), WDLCtrlRecord(2, 3).Bytes().chopped(1),
                               WDLCtrlRecord(1).Bytes().left(31), WDLCtrlRecord(3).Bytes().left(27)};
    for (const QByteArray& bytes : rows) {
        auto t = WDLFilledModel();
        const std::string before = WDLFingerprint(*t);
        EXPECT_FALSE(GetWDBCtrl(*WDLReply(WDCB_RECDATA_CTRL_READ, bytes), *t, 0));
        EXPECT_EQ(WDLFingerprint(*t), before);
    }
}

TEST(VLGet_WDLV2, RecordingSummaryBlock)
{
    auto t = WDLModel();
    t->MAIN.iNumOfAI = 1;
    // A head of 124 bytes is followed by slots of 94 bytes, the size of a program with a full
    // table. Every program takes a whole slot whatever its kind, so the second starts at 218.
    TPayload p(124 + 2 * 94);
    // The first 16 bytes are laid out like the recording status reply: number of records, then
    // first, last and next time.
    p.I32(0, 50).I32(4, 1).I32(8, 2).I32(12, 3).U16(16, 0x4241).U8(18, 4).U8(20, 2).U8(21, 1).U16(22, 10).U16(24, 9);
    p.U8(26, 0).U32(28, 0).U32(32, 1).U32(36, 0).Text(44, "NAME").Text(60, "SITE").Text(92, "POINT");
    TPayload c1 = WDLCtrlRecord(1);
    TPayload c2 = WDLCtrlRecord(2, 16);
    p.Text(124, c1.Bytes()).Text(124 + 94, c2.Bytes());
    ASSERT_TRUE(GetWDBXlRec(*WDLReply(WDCB_XL_REC, p.Bytes()), *t));
    EXPECT_EQ(t->READ.iNumOfRec, 50);
    EXPECT_EQ(t->TIME.First, 1);
    EXPECT_EQ(t->TIME.Next, 3);
    EXPECT_EQ(t->READ.User, 0x4241u);
    EXPECT_EQ(t->READ.iNumOfCtrl, 2);
    EXPECT_EQ(t->READ.iActiveCtrl, 1);
    EXPECT_EQ(t->READ.MaxCtrl, 16);
    EXPECT_EQ(t->READ.Name, "NAME");
    EXPECT_EQ(t->READ.TS_Name, "SITE");
    EXPECT_EQ(t->READ.MP_Name, "POINT");
    EXPECT_TRUE(t->AI[0].IsRec);
    EXPECT_EQ(t->READ.CTRL[0].DELTA, 900);
    EXPECT_EQ(t->READ.CTRL[1].TABLE.NumOfItem, 16);
    auto short1 = WDLFilledModel();
    const std::string before = WDLFingerprint(*short1);
    // Only the last byte of the second program is absent, but the head and the first program must
    // not be stored either.
    EXPECT_FALSE(GetWDBXlRec(*WDLReply(WDCB_XL_REC, p.Bytes().chopped(1)), *short1));
    EXPECT_EQ(WDLFingerprint(*short1), before);
}

TEST(VLGet_WDLV2, SiteTexts)
{
    auto t = WDLModel();
    // The first text is 28 characters long and has to arrive whole, without running into the
    // second one at offset 32.
    ASSERT_TRUE(GetWDBRecInfo(
        *WDLReply(WDCB_RECINFO_READ, TPayload(60).Text(0, "ABCDEFGHIJKLMNOPQRSTUVWXYZ01").Text(32, "MP").Bytes()), *t));
    EXPECT_EQ(t->READ.TS_Name, "ABCDEFGHIJKLMNOPQRSTUVWXYZ01");
    EXPECT_EQ(t->READ.MP_Name, "MP");
}

// ---- Overview and graph settings ----

TEST(VLGet_WDLV2, GraphList)
{
    auto t = WDLModel();
    // An entry takes 12 bytes, so there are two entries and five bytes left over, which are
    // ignored. The second entry starts at 12, where its group 4 is written.
    TPayload p(24 + 5);
    p.U8(0, 1).U8(1, 2).U8(2, 255).U32(8, 0xFF).U8(12, 4).U8(13, 1).U8(14, 0);
    ASSERT_TRUE(GetWDBGraphic(*WDLReply(WDCB_GRAPHIC_READ, p.Bytes()), *t));
    ASSERT_EQ(t->GRAPHIC.InitList().size(), 2u);
    EXPECT_EQ(t->GRAPHIC.InitList()[1].iGroup, 4);
}

TEST(VLGet_WDLV2, DesktopTabs)
{
    auto t = WDLModel();
    // Eight visibility bytes come first, then eight names of 24 bytes: 8 + 8 * 24 = 200. Tab 7 is
    // the last one, and its name starts at 176.
    TPayload main(200);
    // The first byte of the name is replaced below by 0xDC, the single byte for Ü. What follows it
    // depends on how the literal is encoded, so only the start of that name is compared.
    main.U8(0, 1).U8(7, 1).Text(8, "Übersicht").Text(8 + 24 * 7, "Pegel");
    // The text travels in the 8-bit code page.
    main.U8(8, 0xDC);
    ASSERT_TRUE(GetWDBDesktopMain(*WDLReply(WDCB_DESKTOPMAIN_READ, main.Bytes()), *t));
    EXPECT_TRUE(t->DESK.Tabs[0].IsVisible);
    EXPECT_FALSE(t->DESK.Tabs[1].IsVisible);
    EXPECT_TRUE(t->DESK.Tabs[7].IsVisible);
    EXPECT_EQ(t->DESK.Tabs[7].Name, QStringLiteral("Pegel"));
    EXPECT_TRUE(t->DESK.Tabs[0].Name.startsWith(QStringLiteral("Ü")));

    // Element 3 is marked as occupied beforehand. The reply has nothing there, so decoding has to
    // clear the mark instead of only adding elements.
    t->DESK.Tabs[2].Items[3].Group = 2;
    t->DESK.Tabs[2].Items[3].Reserved = true;
    ASSERT_TRUE(GetWDBDesktop(*WDLReply(WDCB_DESKTOP_READ, DesktopTab()), *t, 2));
    const TVLDesktopTabs& tab = t->DESK.Tabs[2];
    // Elements 0 and 5 are counted although the slots between them are empty; each keeps its own
    // position in the tab.
    EXPECT_EQ(tab.NumOfItems, 2);
    const TVLDesktopElem& e = tab.Items[0];
    EXPECT_EQ(e.Group, WDL_GROUP_AI);
    EXPECT_EQ(e.GroupIdx, 31);
    EXPECT_EQ(e.Top, 10);
    EXPECT_EQ(e.Left, 20);
    EXPECT_EQ(e.Len, 7);
    EXPECT_EQ(e.Prec, 2);
    EXPECT_EQ(e.UnitID, 36);
    EXPECT_EQ(e.ModeID, 1);
    EXPECT_EQ(e.Header, QStringLiteral("PEGEL"));
    EXPECT_TRUE(e.Reserved);
    // The decoder stores the address only and leaves the pointer to the sensor unset.
    EXPECT_EQ(e.Sensor, nullptr);
    EXPECT_FALSE(tab.Items[3].Reserved);
    EXPECT_TRUE(tab.Items[5].Reserved);
    EXPECT_FALSE(tab.Items[6].Reserved);
    // The colours come from the cleared tab.
    EXPECT_EQ(e.ColorBG, 0x80FF);
}

// An element must address a channel the family has before anything looks its sensor up.
TEST(VLGet_WDLV2, DesktopElementsOutsideTheChannels)
{
    struct Row {
        const char* name;
        quint8 group, index, sub;
    };
    // Each row breaks one part of the address: the group, the channel index or the sensor index.
    // The indexes 32 and 8 are the first ones outside their range.
    const Row rows[] = {{"unknown group", 3, 0, 0},
                        {"analog input 32", WDL_GROUP_AI, 32, 0},
                        {"digital input 40", WDL_GROUP_DI, 40, 0},
                        {"port 8", WDL_GROUP_PB, 8, 0},
                        {"sensor 8", WDL_GROUP_PB, 0, 8},
                        {"group 255", 255, 0, 0}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        TPayload p(576);
        // The first 23 elements are those of the valid tab and only the last one is bad. A decoder
        // that stored elements while checking them would change the fingerprint before it reached
        // the fault.
        p.Text(0, DesktopTab());
        p.U8(24 * 23, row.group).U8(24 * 23 + 1, row.index).U8(24 * 23 + 2, row.sub);
        auto t = WDLFilledModel();
        const std::string before = WDLFingerprint(*t);
        EXPECT_FALSE(GetWDBDesktop(*WDLReply(WDCB_DESKTOP_READ, p.Bytes()), *t, 3));
        EXPECT_EQ(WDLFingerprint(*t), before);
    }
}

// As many elements as whole entries arrived, up to the 24 of a tab.
TEST(VLGet_WDLV2, DesktopColours)
{
    struct Row {
        int size;
        bool ok;
        int set;
    };
    // Whole elements are size / 24: 50 gives 2 and 599 gives 24 with 23 bytes left over. 600 would
    // be a 25th element, which a tab does not have, so it is refused instead of being cut to 24.
    const Row rows[] = {{50, true, 2}, {0, true, 0}, {23, true, 0}, {576, true, 24}, {599, true, 24}, {600, false, 0}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.size);
        TPayload p(row.size);
        // Each colour gets its own number, element times 1000 plus position, so the sixth colour
        // of element 2 is 2005.
        for (int e = 0; e < row.size / 24; ++e)
            for (int c = 0; c < 6; ++c)
                p.I32(24 * e + 4 * c, 1000 * e + c);
        auto t = WDLFilledModel();
        const std::string before = WDLFingerprint(*t);
        EXPECT_EQ(bool(GetWDBDesktopColor(*WDLReply(WDCB_DESKTOP_COLOR_READ, p.Bytes()), *t, 1)), row.ok);
        const auto& items = t->DESK.Tabs[1].Items;
        for (int e = 0; e < 24; ++e) {
            SCOPED_TRACE(e);
            if (e < row.set) {
                EXPECT_EQ(items[size_t(e)].ColorBG, 1000 * e);
                EXPECT_EQ(items[size_t(e)].ColorHeader, 1000 * e + 5);
            } else {
                EXPECT_EQ(items[size_t(e)].ColorBG, e == 1 ? 0 : 0);
            }
        }
        if (!row.ok) {
            EXPECT_EQ(WDLFingerprint(*t), before);
        }
    }
}

// ---- Data and files ----

TEST(VLGet_WDLV2, RecordRuns)
{
    struct Row {
        int size, recSize;
        bool ok;
        quint32 count, rest;
    };
    // 970 bytes hold 40 records of 24 and leave 10. Refused are a reply without one whole record,
    // a record size of 0 or below, and a size of 3, which cannot hold the four byte time.
    const Row rows[] = {{960, 24, true, 40, 0}, {970, 24, true, 40, 10}, {24, 24, true, 1, 0},
                        {23, 24, false, 0, 0},  {0, 24, false, 0, 0},    {100, 0, false, 0, 0},
                        {100, 3, false, 0, 0},  {100, -24, false, 0, 0}};
    for (const Row& row : rows) {
        SCOPED_TRACE(std::to_string(row.size) + "/" + std::to_string(row.recSize));
        TPayload p(row.size);
        // The size is tested first, because with a record size of 0 the second condition would
        // hold for ever.
        for (int i = 0; row.recSize >= 4 && (i + 1) * row.recSize <= row.size; ++i)
            p.U32(i * row.recSize, 0x80000000u | quint32(1000 + i));
        TWDBRecordRun run;
        EXPECT_EQ(bool(GetWDBDataRecords(*WDLReply(WDCB_DATA_DTA_READ, p.Bytes()), row.recSize, run)), row.ok);
        if (row.ok) {
            EXPECT_EQ(run.Count, row.count);
            EXPECT_EQ(run.Bytes, row.count * quint32(row.recSize));
            EXPECT_EQ(run.Rest, row.rest);
            // The times are sent with their top bit set and are expected without it. For 40
            // records the last is 1000 + 39 = 1039.
            EXPECT_EQ(run.LastTime, 1000 + row.count - 1);
        }
    }
    TWDBRecordRun items;
    // Log items have a fixed size of 32 bytes, so 64 bytes are two items and the last time is at
    // offset 32. With 31 bytes there is no whole item.
    ASSERT_TRUE(GetWDBLogItems(*WDLReply(WDCB_DATA_LOG_READ, TPayload(64).U32(32, 5).Bytes()), items));
    EXPECT_EQ(items.Count, 2u);
    EXPECT_EQ(items.LastTime, 5u);
    EXPECT_FALSE(GetWDBLogItems(*WDLReply(WDCB_DATA_LOG_READ, QByteArray(31, '\0')), items));

    TWDBLogInfo info;
    // As with the records, the top bit is dropped from both times: 0x80000010 becomes 0x10. The
    // number in front is taken as it is.
    ASSERT_TRUE(GetWDBDataLogInfo(
        *WDLReply(WDCB_DATA_LOG_INFO, TPayload(12).I32(0, 3).U32(4, 0x80000010).U32(8, 0x80000020).Bytes()), info));
    EXPECT_EQ(info.Num, 3);
    EXPECT_EQ(info.First, 0x10u);
    EXPECT_EQ(info.Last, 0x20u);
}

TEST(VLGet_WDLV2, Files)
{
    // Both start at 9, a value that is in none of the replies, so the first success has to
    // overwrite them.
    quint16 handle = 9;
    qint32 size = 9;
    ASSERT_TRUE(
        GetWDBFileReadInit(*WDLReply(WDCB_FILE_READ_INIT, TPayload(8).U16(0, 3).I32(4, 1200).Bytes()), handle, size));
    EXPECT_EQ(handle, 3);
    EXPECT_EQ(size, 1200);
    // A negative file size is refused even though the handle before it is readable. The handle 4
    // must not be handed out, so both variables still have the 3 and 1200 of the last accepted
    // reply.
    EXPECT_FALSE(
        GetWDBFileReadInit(*WDLReply(WDCB_FILE_READ_INIT, TPayload(8).U16(0, 4).I32(4, -1).Bytes()), handle, size));
    EXPECT_FALSE(GetWDBFileReadInit(*WDLReply(WDCB_FILE_READ_INIT, TPayload(7).Bytes()), handle, size));
    EXPECT_EQ(handle, 3);
    EXPECT_EQ(size, 1200);

    const QByteArray bytes(1500, 'x');
    // The payload is file content from its first byte, with no header to skip, so all 1500 bytes
    // come back. An empty payload gives an empty result.
    auto r = WDLReply(WDCB_FILE_READ_BYTES, bytes);
    EXPECT_EQ(GetWDBFileBytes(*r), QByteArrayView(bytes));
    EXPECT_TRUE(GetWDBFileBytes(*WDLReply(WDCB_FILE_READ_BYTES, QByteArray())).isEmpty());
}
