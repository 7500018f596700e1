#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "VLDecl.h"
#include "VLGet_WDLV2.h"
#include "VLMake_WDLV2.h"
#include "VLTestSupport.h"
#include "WDLReplySupport.h"

namespace {

// The model is a few hundred kilobytes; keep it off the stack.
std::unique_ptr<TVLTarget_WDLV2> Model()
{
    return std::make_unique<TVLTarget_WDLV2>();
}

std::unique_ptr<TVLTarget_WDLV2> FilledModel()
{
    auto t = Model();
    WDLFillModel(*t);
    return t;
}

QByteArray Version(const char* text, int size, int ai, int di, int pb, int ao = 0, int dout = 0)
{
    TPayload p(size);
    p.Text(0, text).U8(8, quint8(ai)).U8(9, quint8(di)).U8(10, quint8(pb));
    if (size > 12)
        p.U8(11, quint8(ao)).U8(12, quint8(dout));
    if (size > 83) {
        p.U16(24, 1500).U16(26, 4096).Text(28, "\\SD\\").Text(44, "ROOT\\").Text(52, "BIN\\").Text(60, "REC\\");
        p.Text(68, "LOG\\").Text(76, "USR\\");
    }
    return p.Bytes();
}

// A probe port with n sensors as the sensor list reply carries it.
QByteArray SensorList(int n, int entries)
{
    TPayload p(2 + 18 * entries);
    p.U8(1, quint8(n));
    for (int k = 0; k < entries; ++k) {
        const int at = 2 + 18 * k;
        p.U8(at, 9).U8(at + 1, k == 0 ? 16 : 48).U8(at + 2, k == 0 ? 16 : 48).U16(at + 4, 10 + 2 * k);
        p.I32(at + 6, 65000).I32(at + 10, -100 * k).I32(at + 14, 100000);
    }
    return p.Bytes();
}

QByteArray RecordProgram(quint8 numOfCtrl, quint8 active, quint8 maxCtrl)
{
    TPayload p(44);
    p.U16(0, 0x4241).U8(2, 4).U8(4, numOfCtrl).U8(5, active).U16(6, 12).U16(8, 77).U8(10, maxCtrl);
    p.U32(12, 0x3).U32(16, 0x5).U32(20, 0x1).Text(28, "MESSUNG");
    return p.Bytes();
}

// A control program record at 0 of kind 1 or 2.
TPayload CtrlRecord(quint8 kind, int items = 0)
{
    TPayload p(kind == 1 ? 32 : (kind == 2 ? 30 + 4 * items : 28));
    p.U8(0, kind).U16(2, 0x4241).I32(4, 1000).I32(8, 2000).Text(12, "PROG");
    if (kind == 1)
        p.I32(28, 900);
    if (kind == 2) {
        p.U8(28, 1).U8(29, quint8(items));
        for (int i = 0; i < items; ++i)
            p.U16(30 + 4 * i, quint16(i + 1)).U16(32 + 4 * i, quint16(43200 + i));
    }
    return p;
}

QByteArray DesktopTab()
{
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
    auto t = Model();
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
    struct Row {
        const char* version;
        int size;
        bool xl, fsp, v3;
        int ao, dout;
        bool sizes;
    };
    const Row rows[] = {
        {"V2.09.99", 83, false, false, false, 0, 0, false}, {"V2.10.00", 83, true, false, false, 0, 0, false},
        {"V2.14.99", 83, true, false, false, 0, 0, false},  {"V2.15.00", 83, true, true, false, 0, 0, false},
        {"V2.15.00", 84, true, true, false, 0, 0, true},    {"V2.99.99", 84, true, true, false, 0, 0, true},
        {"V3.00.00", 83, true, true, true, 2, 4, false},    {"V3.00.00", 84, true, true, true, 2, 4, true},
        {"V2.15.00", 11, true, true, false, 0, 0, false},   {"V3.01.07", 13, true, true, true, 2, 4, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(std::string(row.version) + " of " + std::to_string(row.size) + " bytes");
        auto t = Model();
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
    const Row rows[] = {{32, 32, 8, true}, {33, 0, 0, false}, {0, 33, 0, false}, {0, 0, 9, false}, {255, 255, 255, false}};
    for (const Row& row : rows) {
        SCOPED_TRACE(std::to_string(row.ai) + "/" + std::to_string(row.di) + "/" + std::to_string(row.pb));
        auto t = FilledModel();
        const std::string before = WDLFingerprint(*t);
        const TWDBReply res = GetWDBVersion(*WDLReply(WDCB_VERSION, Version("V3.00.00", 84, row.ai, row.di, row.pb)), *t);
        EXPECT_EQ(bool(res), row.ok);
        if (!row.ok) {
            EXPECT_EQ(WDLFingerprint(*t), before);
            EXPECT_STRNE(res.Why, "");
        }
    }
}

TEST(VLGet_WDLV2, VersionOfTheThirdGenerationNeedsTheOutputCounts)
{
    auto t = FilledModel();
    const std::string before = WDLFingerprint(*t);
    EXPECT_FALSE(GetWDBVersion(*WDLReply(WDCB_VERSION, Version("V3.00.00", 12, 1, 1, 1)), *t));
    EXPECT_EQ(WDLFingerprint(*t), before);
}

TEST(VLGet_WDLV2, StatusAndRecordingSummary)
{
    auto t = Model();
    ASSERT_TRUE(GetWDBOSVersion(*WDLReply(WDCB_OS_VERSION, TPayload(32).Text(0, "V5.00.01").Bytes()), *t));
    EXPECT_EQ(t->MAIN.sOSVersion, "V5.00.01");
    ASSERT_TRUE(GetWDBStatusWDL(
        *WDLReply(WDCB_STATUS_WDL, TPayload(8).U8(0, 5).U8(1, 2).U8(2, 3).U8(3, 4).I32(4, 900000000).Bytes()), *t));
    EXPECT_EQ(t->STATUS.iRecStatus, 5);
    EXPECT_EQ(t->STATUS.iErrStatus, 2);
    EXPECT_EQ(t->STATUS.iFlags, 3);
    EXPECT_EQ(t->STATUS.iOptions, 4);
    EXPECT_EQ(t->TIME.Actual, 900000000);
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
    auto t = Model();
    auto r = WDLReply(WDCB_MODEM_READ, TPayload(6).Text(0, "8642").U8(4, 1).U8(5, 1).Bytes());
    ASSERT_TRUE(GetWDBModem(*r, *t));
    EXPECT_EQ(t->MODEM.sPIN.RevealForPacket(), "8642");
    EXPECT_EQ(t->MODEM.sPIN.Masked(), QStringLiteral("****"));
    EXPECT_TRUE(t->MODEM.bUseModem);
    EXPECT_TRUE(t->MODEM.bUsePIN);

    const std::string pinHex = "38 36 34 32";
    const QString replyTrace = WDB_PktTraceText(*r, WDCB_MODEM_READ);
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
    auto t = Model();
    t->MAIN.iNumOfAI = 2;
    t->MAIN.iNumOfDI = 3;
    ASSERT_TRUE(GetWDBSenDataAI(*WDLReply(WDCB_SENDATA_AI,
                                          TPayload(18).U8(1, 224).U8(2, 153).U16(4, 6).I32(6, 20000).I32(10, 0).I32(14, 20).Bytes()),
                                *t, 1));
    const TSenWDL& a = t->AI[1];
    EXPECT_EQ(a.SensorID, 224);
    EXPECT_EQ(a.UnitID, 153);
    EXPECT_EQ(a.ByteOffset, 6);
    EXPECT_EQ(a.Digits, 20000);
    EXPECT_EQ(a.RangeMax, 20);
    EXPECT_EQ(a.Group, WDL_GROUP_AI);
    EXPECT_EQ(a.GroupIdx, 1);
    EXPECT_DOUBLE_EQ(a.FactorBase2Dig, 1000.0);

    ASSERT_TRUE(GetWDBSenOptionAI(
        *WDLReply(WDCB_SENOPTION_READ_AI, TPayload(36).U8(1, 3).U8(2, 4).U8(3, 1).Text(4, "PUMPE").Text(20, "m3/h")
                                              .I32(28, -500).I32(32, 62).Bytes()),
        *t, 1));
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
    ASSERT_TRUE(GetWDBSenValueAI(*values, *t, TWDBValueRule::Low16));
    EXPECT_EQ(t->AI[0].ValueDig, 4464);
    EXPECT_EQ(t->AI[1].ValueDig, 12);

    ASSERT_TRUE(GetWDBSenDataDI(*WDLReply(WDCB_SENDATA_DI, TPayload(6).U8(1, 240).U16(4, 4).Bytes()), *t, 2));
    EXPECT_EQ(t->DI[2].SensorID, 240);
    EXPECT_EQ(t->DI[2].ByteOffset, 4);
    EXPECT_EQ(t->DI[2].Group, WDL_GROUP_DI);
    EXPECT_EQ(t->DI[2].GroupIdx, 2);
    ASSERT_TRUE(GetWDBSenOptionDI(
        *WDLReply(WDCB_SENOPTION_READ_DI, TPayload(36).Text(4, "TUER").Text(20, "ZU").Text(28, "OFFEN").Bytes()), *t, 2));
    EXPECT_EQ(t->DI[2].READ.sAlias, "TUER");
    EXPECT_EQ(t->DI[2].READ.sAliasOFF, "ZU");
    EXPECT_EQ(t->DI[2].READ.sAliasON, "OFFEN");
    ASSERT_TRUE(GetWDBSenValueDI(*WDLReply(WDCB_SENVALUE_DI, TPayload(4).U32(0, 0b101).Bytes()), *t));
    EXPECT_EQ(t->STATUS.iValueDI, 0b101u);
    EXPECT_EQ(t->DI[0].ValueDig, 1);
    EXPECT_EQ(t->DI[1].ValueDig, 0);
    EXPECT_EQ(t->DI[2].ValueDig, 1);
}

TEST(VLGet_WDLV2, ChannelOutsideTheLoggerIsRefused)
{
    auto t = FilledModel();
    const std::string before = WDLFingerprint(*t);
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
    auto t = Model();
    t->MAIN.iNumOfPB = 2;
    ASSERT_TRUE(GetWDBPrbOptionPB(
        *WDLReply(WDCB_PRBOPTION_READ_PB, TPayload(32).U8(2, 33).U8(3, 34).I32(4, 1500).I32(8, 250).I32(12, 999000)
                                              .Text(16, "BRUNNEN").Bytes()),
        *t, 1));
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
    p.READ.GOKInBaseUnit = 999;
    const QByteArray options =
        TPayload(32).U8(0, 1).U8(2, 33).I32(4, 120).I32(8, -30).U8(16, 2).U8(28, 36).U8(30, 6).U8(31, 3).Bytes();
    ASSERT_TRUE(GetWDBSenOptionPB(*WDLReply(WDCB_SENOPTION_READ_PB, options), *t, 1, TWDBRefCopy::DefinedOnly));
    EXPECT_EQ(p.SEN[0].READ.iParamUnitID, 33);
    EXPECT_DOUBLE_EQ(p.SEN[0].READ.dParam1, 120);
    EXPECT_DOUBLE_EQ(p.SEN[0].READ.dParam2, -30);
    EXPECT_TRUE(p.SEN[0].READ.bParamExist);
    EXPECT_DOUBLE_EQ(p.SEN[0].READ.dROK, 25000.0);
    EXPECT_DOUBLE_EQ(p.SEN[0].READ.dGOK, 0.0);
    EXPECT_EQ(p.SEN[1].READ.iUnitID, 36);
    EXPECT_EQ(p.SEN[1].READ.iLen, 10);
    EXPECT_EQ(p.SEN[1].READ.iPrec, 3);
    EXPECT_FALSE(p.SEN[1].READ.bParamExist);
    ASSERT_TRUE(GetWDBSenOptionPB(*WDLReply(WDCB_SENOPTION_READ_PB, options), *t, 1, TWDBRefCopy::Always));
    EXPECT_DOUBLE_EQ(p.SEN[0].READ.dGOK, 999.0);

    auto values = WDLReply(WDCB_SENVALUE_PB, TPayload(8).I32(0, 70000).I32(4, 65535).Bytes());
    ASSERT_TRUE(GetWDBSenValuePB(*values, *t, 1, TWDBValueRule::Limit16));
    EXPECT_EQ(p.SEN[0].ValueDig, 65535);
    EXPECT_EQ(p.SEN[1].ValueDig, 65535);
    ASSERT_TRUE(GetWDBSenValuePB(*values, *t, 1, TWDBValueRule::Low16));
    EXPECT_EQ(p.SEN[0].ValueDig, 4464);
}

// A sensor list of a port with anything but 1 to 8 sensors initialises no sensor.
TEST(VLGet_WDLV2, SensorListOfNineSensors)
{
    for (int n : {0, 9, 255}) {
        SCOPED_TRACE(n);
        auto t = FilledModel();
        const std::string before = WDLFingerprint(*t);
        EXPECT_TRUE(GetWDBSenDataPB(*WDLReply(WDCB_SENDATA_PB, SensorList(n, 9)), *t, 0));
        EXPECT_EQ(WDLFingerprint(*t), before);
    }
    auto t = FilledModel();
    const std::string before = WDLFingerprint(*t);
    EXPECT_FALSE(GetWDBSenDataPB(*WDLReply(WDCB_SENDATA_PB, SensorList(3, 2)), *t, 0));
    EXPECT_EQ(WDLFingerprint(*t), before);
}

TEST(VLGet_WDLV2, PortStatusOfMoreThanEightSensors)
{
    auto t = FilledModel();
    const std::string before = WDLFingerprint(*t);
    EXPECT_FALSE(GetWDBStatusPB(*WDLReply(WDCB_STATUS_PB, TPayload(8).U8(1, 9).U8(2, 9).Bytes()), *t, 0));
    EXPECT_EQ(WDLFingerprint(*t), before);
    EXPECT_TRUE(GetWDBStatusPB(*WDLReply(WDCB_STATUS_PB, TPayload(8).U8(1, 8).Bytes()), *t, 0));
}

TEST(VLGet_WDLV2, ProbeIdsOfAllPorts)
{
    TPayload p(64);
    for (int i = 0; i < 8; ++i)
        p.U8(8 * i + 2, quint8(i + 1)).U16(8 * i + 4, quint16(1000 * i));
    TWDBProbeIds ids;
    ASSERT_TRUE(GetWDBStatusPBAll(*WDLReply(WDCB_STATUS_PB_ALL, p.Bytes()), ids));
    EXPECT_EQ(ids.TypeID[7], 8);
    EXPECT_EQ(ids.SerialID[7], 7000);
    EXPECT_EQ(ids.TypeID[0], 1);
    TWDBProbeIds untouched;
    EXPECT_FALSE(GetWDBStatusPBAll(*WDLReply(WDCB_STATUS_PB_ALL, p.Bytes().left(61)), untouched));
    EXPECT_EQ(untouched.TypeID[0], 0);
}

// The input word is 16 bits for up to 16 digital inputs and 32 above.
TEST(VLGet_WDLV2, ValuesOfAllChannels)
{
    for (int di : {0, 16, 17}) {
        SCOPED_TRACE(di);
        auto t = Model();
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
        EXPECT_FALSE(GetWDBSenValueAll(*WDLReply(WDCB_SENVALUE_ALL, p.Bytes().chopped(1)), *t));
    }
}

// ---- Recording ----

TEST(VLGet_WDLV2, RecordProgram)
{
    struct Row {
        quint8 active, maxCtrl;
        int iActive, iMax;
    };
    const Row rows[] = {{255, 0, -1, 16}, {0, 1, 0, 1}, {31, 32, 31, 32}};
    for (const Row& row : rows) {
        auto t = Model();
        t->MAIN.iNumOfAI = 4;
        t->MAIN.iNumOfDI = 2;
        ASSERT_TRUE(GetWDBRecData(*WDLReply(WDCB_RECDATA_READ, RecordProgram(2, row.active, row.maxCtrl)), *t));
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
    auto t = FilledModel();
    t->READ.Name = "KEEP";
    ASSERT_TRUE(GetWDBRecDataCounts(*WDLReply(WDCB_RECDATA_READ, RecordProgram(3, 255, 0).left(11)), *t));
    EXPECT_EQ(t->READ.iNumOfCtrl, 3);
    EXPECT_EQ(t->READ.iActiveCtrl, -1);
    EXPECT_EQ(t->READ.MaxCtrl, 16);
    EXPECT_EQ(t->READ.Name, "KEEP");
}

TEST(VLGet_WDLV2, RecordProgramCountsBeyondThePrograms)
{
    const QByteArray rows[] = {RecordProgram(33, 0, 0), RecordProgram(2, 32, 0), RecordProgram(2, 254, 0)};
    for (const QByteArray& bytes : rows) {
        auto t = FilledModel();
        const std::string before = WDLFingerprint(*t);
        EXPECT_FALSE(GetWDBRecData(*WDLReply(WDCB_RECDATA_READ, bytes), *t));
        EXPECT_FALSE(GetWDBRecDataCounts(*WDLReply(WDCB_RECDATA_READ, bytes), *t));
        EXPECT_FALSE(GetWDBXlRec(*WDLReply(WDCB_XL_REC, TPayload(124 + 94 * 33).U8(20, quint8(bytes[4])).U8(21, quint8(bytes[5])).Bytes()), *t));
        EXPECT_EQ(WDLFingerprint(*t), before);
    }
}

TEST(VLGet_WDLV2, ControlPrograms)
{
    auto t = Model();
    ASSERT_TRUE(GetWDBCtrl(*WDLReply(WDCB_RECDATA_CTRL_READ, CtrlRecord(1).Bytes()), *t, 0));
    const TControlWDL& c0 = t->READ.CTRL[0];
    EXPECT_EQ(c0.iOptions, 1);
    EXPECT_EQ(c0.User, 0x4241);
    EXPECT_EQ(c0.Start, 1000);
    EXPECT_EQ(c0.Stop, 2000);
    EXPECT_EQ(c0.Name, "PROG");
    EXPECT_EQ(c0.DELTA, 900);

    ASSERT_TRUE(GetWDBCtrl(*WDLReply(WDCB_RECDATA_CTRL_READ, CtrlRecord(2, 16).Bytes()), *t, 31));
    const TControlWDL& c31 = t->READ.CTRL[31];
    EXPECT_EQ(c31.iOptions, 2);
    EXPECT_EQ(c31.TABLE.iOptions, 1u);
    EXPECT_EQ(c31.TABLE.NumOfItem, 16);
    EXPECT_EQ(c31.TABLE.Item[15].ui32Count, 16u);
    // As received: the packed form.
    EXPECT_EQ(c31.TABLE.Item[15].ui32Delta, 43215u);

    // A shorter table clears the items it does not have.
    ASSERT_TRUE(GetWDBCtrl(*WDLReply(WDCB_RECDATA_CTRL_READ, CtrlRecord(2, 1).Bytes()), *t, 31));
    EXPECT_EQ(c31.TABLE.NumOfItem, 1);
    EXPECT_EQ(c31.TABLE.Item[1].ui32Count, 0u);

    ASSERT_TRUE(GetWDBCtrl(*WDLReply(WDCB_RECDATA_CTRL_READ, CtrlRecord(3).Bytes()), *t, 2));
    EXPECT_EQ(t->READ.CTRL[2].iOptions, 3);
}

TEST(VLGet_WDLV2, ControlProgramsThatDoNotFit)
{
    TPayload seventeen = CtrlRecord(2, 16);
    seventeen.U8(29, 17).U32(94, 0);
    const QByteArray rows[] = {seventeen.Bytes(), CtrlRecord(2, 3).Bytes().chopped(1), CtrlRecord(1).Bytes().left(31),
                               CtrlRecord(3).Bytes().left(27)};
    for (const QByteArray& bytes : rows) {
        auto t = FilledModel();
        const std::string before = WDLFingerprint(*t);
        EXPECT_FALSE(GetWDBCtrl(*WDLReply(WDCB_RECDATA_CTRL_READ, bytes), *t, 0));
        EXPECT_EQ(WDLFingerprint(*t), before);
    }
}

TEST(VLGet_WDLV2, RecordingSummaryBlock)
{
    auto t = Model();
    t->MAIN.iNumOfAI = 1;
    TPayload p(124 + 2 * 94);
    p.I32(0, 50).I32(4, 1).I32(8, 2).I32(12, 3).U16(16, 0x4241).U8(18, 4).U8(20, 2).U8(21, 1).U16(22, 10).U16(24, 9);
    p.U8(26, 0).U32(28, 0).U32(32, 1).U32(36, 0).Text(44, "NAME").Text(60, "SITE").Text(92, "POINT");
    TPayload c1 = CtrlRecord(1);
    TPayload c2 = CtrlRecord(2, 16);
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
    auto short1 = FilledModel();
    const std::string before = WDLFingerprint(*short1);
    EXPECT_FALSE(GetWDBXlRec(*WDLReply(WDCB_XL_REC, p.Bytes().chopped(1)), *short1));
    EXPECT_EQ(WDLFingerprint(*short1), before);
}

TEST(VLGet_WDLV2, SiteTexts)
{
    auto t = Model();
    ASSERT_TRUE(GetWDBRecInfo(
        *WDLReply(WDCB_RECINFO_READ, TPayload(60).Text(0, "ABCDEFGHIJKLMNOPQRSTUVWXYZ01").Text(32, "MP").Bytes()), *t));
    EXPECT_EQ(t->READ.TS_Name, "ABCDEFGHIJKLMNOPQRSTUVWXYZ01");
    EXPECT_EQ(t->READ.MP_Name, "MP");
}

// ---- Overview and graph settings ----

TEST(VLGet_WDLV2, GraphList)
{
    auto t = Model();
    TPayload p(24 + 5);
    p.U8(0, 1).U8(1, 2).U8(2, 255).U32(8, 0xFF).U8(12, 4).U8(13, 1).U8(14, 0);
    ASSERT_TRUE(GetWDBGraphic(*WDLReply(WDCB_GRAPHIC_READ, p.Bytes()), *t));
    ASSERT_EQ(t->GRAPHIC.InitList().size(), 2u);
    EXPECT_EQ(t->GRAPHIC.InitList()[1].iGroup, 4);
}

TEST(VLGet_WDLV2, DesktopTabs)
{
    auto t = Model();
    TPayload main(200);
    main.U8(0, 1).U8(7, 1).Text(8, "Übersicht").Text(8 + 24 * 7, "Pegel");
    // The text travels in the 8-bit code page.
    main.U8(8, 0xDC);
    ASSERT_TRUE(GetWDBDesktopMain(*WDLReply(WDCB_DESKTOPMAIN_READ, main.Bytes()), *t));
    EXPECT_TRUE(t->DESK.Tabs[0].IsVisible);
    EXPECT_FALSE(t->DESK.Tabs[1].IsVisible);
    EXPECT_TRUE(t->DESK.Tabs[7].IsVisible);
    EXPECT_EQ(t->DESK.Tabs[7].Name, QStringLiteral("Pegel"));
    EXPECT_TRUE(t->DESK.Tabs[0].Name.startsWith(QStringLiteral("Ü")));

    t->DESK.Tabs[2].Items[3].Group = 2;
    t->DESK.Tabs[2].Items[3].Reserved = true;
    ASSERT_TRUE(GetWDBDesktop(*WDLReply(WDCB_DESKTOP_READ, DesktopTab()), *t, 2));
    const TVLDesktopTabs& tab = t->DESK.Tabs[2];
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
    const Row rows[] = {{"unknown group", 3, 0, 0},          {"analog input 32", WDL_GROUP_AI, 32, 0},
                        {"digital input 40", WDL_GROUP_DI, 40, 0}, {"port 8", WDL_GROUP_PB, 8, 0},
                        {"sensor 8", WDL_GROUP_PB, 0, 8},      {"group 255", 255, 0, 0}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        TPayload p(576);
        p.Text(0, DesktopTab());
        p.U8(24 * 23, row.group).U8(24 * 23 + 1, row.index).U8(24 * 23 + 2, row.sub);
        auto t = FilledModel();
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
    const Row rows[] = {{50, true, 2}, {0, true, 0}, {23, true, 0}, {576, true, 24}, {599, true, 24}, {600, false, 0}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.size);
        TPayload p(row.size);
        for (int e = 0; e < row.size / 24; ++e)
            for (int c = 0; c < 6; ++c)
                p.I32(24 * e + 4 * c, 1000 * e + c);
        auto t = FilledModel();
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

// ---- Block replies ----

TEST(VLGet_WDLV2, BlockOfAnalogInputs)
{
    auto t = Model();
    t->MAIN.iNumOfAI = 2;
    TPayload p(2 + 58 * 3);
    p.U8(0, 3);
    for (int i = 0; i < 3; ++i) {
        const int at = 2 + 58 * i;
        p.U8(at + 1, 224).U8(at + 2, 153).U16(at + 4, quint16(4 + 2 * i)).I32(at + 6, 20000).I32(at + 14, 20);
        p.U8(at + 19, 5).U8(at + 21, 1).Text(at + 22, "AI").Text(at + 38, "mA").I32(at + 46, 4000).I32(at + 50, 20000);
        p.I32(at + 54, 777 + i);
    }
    ASSERT_TRUE(GetWDBXlAI(*WDLReply(WDCB_XL_AI, p.Bytes()), *t));
    EXPECT_EQ(t->AI[1].ByteOffset, 6);
    EXPECT_EQ(t->AI[1].Group, WDL_GROUP_AI);
    EXPECT_EQ(t->AI[1].READ.iMedian, 5);
    EXPECT_EQ(t->AI[1].READ.iLen, 10);
    EXPECT_DOUBLE_EQ(t->AI[1].READ.dRangeMin, 4.0);
    EXPECT_EQ(t->AI[1].ValueDig, 778);
    // Announced beyond the model's inputs: not read.
    EXPECT_EQ(t->AI[2].SensorID, 0);
    // Entries up to the model's count must be there.
    EXPECT_FALSE(GetWDBXlAI(*WDLReply(WDCB_XL_AI, p.Bytes().left(2 + 58 * 2 - 1)), *t));
}

TEST(VLGet_WDLV2, BlockOfDigitalInputs)
{
    auto t = Model();
    t->MAIN.iNumOfDI = 3;
    TPayload p(2 + 38 * 3 + 4);
    p.U8(0, 3);
    for (int i = 0; i < 3; ++i)
        p.U8(2 + 38 * i + 1, 240).U16(2 + 38 * i + 4, quint16(4)).Text(2 + 38 * i + 6, "DI").Text(2 + 38 * i + 30, "AN");
    p.U32(2 + 38 * 3, 0b110);
    ASSERT_TRUE(GetWDBXlDI(*WDLReply(WDCB_XL_DI, p.Bytes()), *t));
    EXPECT_EQ(t->DI[2].SensorID, 240);
    EXPECT_EQ(t->DI[2].Group, WDL_GROUP_DI);
    EXPECT_EQ(t->DI[2].READ.sAliasON, "AN");
    EXPECT_EQ(t->DI[0].ValueDig, 0);
    EXPECT_EQ(t->DI[1].ValueDig, 1);
    EXPECT_EQ(t->DI[2].ValueDig, 1);
    EXPECT_FALSE(GetWDBXlDI(*WDLReply(WDCB_XL_DI, p.Bytes().chopped(1)), *t));
}

namespace {

// A probe-port block reply: per port its block and its sensor entries.
TPayload PortBlocks(std::initializer_list<int> sensorsPerPort)
{
    TPayload p(2);
    p.U8(0, quint8(sensorsPerPort.size()));
    int at = 2;
    int port = 0;
    for (int n : sensorsPerPort) {
        p.U8(at + 2, 0).U8(at + 3, 33).I32(at + 8, 1200).I32(at + 12, 999800).Text(at + 16, "P");
        p.U8(at + 32, quint8(n)).U8(at + 33, 9).U16(at + 34, quint16(100 + port)).U8(at + 36, 36).U8(at + 37, 90);
        at += 38;
        for (int k = 0; k < n && k < 8; ++k, at += 40) {
            p.U8(at + 2, 9).U8(at + 3, 16).U8(at + 4, 16).U16(at + 6, quint16(6 + 2 * k)).I32(at + 8, 65000);
            p.I32(at + 16, 100000).U8(at + 20, 3).U8(at + 22, 33).I32(at + 24, 50).I32(at + 28, 60);
            p.U8(at + 32, 36).U8(at + 35, 3).U32(at + 36, 1234);
        }
        ++port;
    }
    return p;
}

}  // namespace

TEST(VLGet_WDLV2, BlockOfProbePorts)
{
    auto t = Model();
    t->MAIN.iNumOfPB = 2;
    t->PB[1].SEN[0].SensorID = 48;
    ASSERT_TRUE(GetWDBXlPB(*WDLReply(WDCB_XL_PB, PortBlocks({0, 2, 1}).Bytes()), *t));
    EXPECT_EQ(t->PB[0].NumOfSen, 0);
    EXPECT_EQ(t->PB[0].iSerialID, 100);
    const TPbWDL& p = t->PB[1];
    EXPECT_EQ(p.NumOfSen, 2);
    EXPECT_EQ(p.iTypeID, 9);
    EXPECT_EQ(p.iSerialID, 101);
    EXPECT_EQ(p.Battery, 90);
    EXPECT_EQ(p.READ.ROKUnit, 33);
    EXPECT_DOUBLE_EQ(p.READ.ROKInBaseUnit, 12000.0);
    EXPECT_EQ(p.SEN[1].SensorID, 16);
    EXPECT_EQ(p.SEN[1].ByteOffset, 8);
    EXPECT_EQ(p.SEN[1].GroupSubIdx, 1);
    EXPECT_TRUE(p.SEN[1].READ.bParamExist);
    EXPECT_DOUBLE_EQ(p.SEN[1].READ.dROK, 12000.0);
    EXPECT_EQ(p.SEN[1].READ.iUnitID, 36);
    EXPECT_EQ(p.SEN[1].READ.iPrec, 3);
    EXPECT_EQ(p.SEN[1].ValueDig, 1234);
    // The third block lies beyond the model's ports.
    EXPECT_EQ(t->PB[2].NumOfSen, 0);
}

TEST(VLGet_WDLV2, BlockOfProbePortsThatDoesNotFit)
{
    const QByteArray rows[] = {PortBlocks({9}).Bytes(), PortBlocks({0, 2}).Bytes().chopped(1),
                               PortBlocks({1}).Bytes().left(2 + 38 - 1), QByteArray()};
    for (const QByteArray& bytes : rows) {
        auto t = FilledModel();
        const std::string before = WDLFingerprint(*t);
        EXPECT_FALSE(GetWDBXlPB(*WDLReply(WDCB_XL_PB, bytes), *t));
        EXPECT_EQ(WDLFingerprint(*t), before);
    }
}

// ---- Third generation ----

TEST(VLGet_WDLV2, ThirdGenerationAnalogInputs)
{
    auto t = Model();
    t->MAIN.iNumOfAI = 3;
    // Inputs 0 and 2 of three, all seven blocks; input 3 is named in the mask but the
    // logger has no such input.
    TPayload p(8);
    p.U32(0, 0b1101).U8(4, WDBB_SENSOR_ALL);
    int at = 8;
    for (int i : {0, 2}) {
        p.U8(at + 1, 225).U8(at + 2, 153).U8(at + 3, 7).U16(at + 4, quint16(4 + 2 * i)).I32(at + 8, 20000);
        p.Single(at + 12, 4.5f).Single(at + 16, 19.5f);
        at += 20;
        p.U8(at, 0xFF).Text(at + 4, "ZULAUF").Text(at + 20, "l/s").Single(at + 28, 0.25f).Single(at + 32, 100.0f);
        at += 44;
        p.U8(at, 9);
        at += 4;
        p.U8(at, 8).U8(at + 1, 2);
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

    auto before = FilledModel();
    before->MAIN.iNumOfAI = 3;
    const std::string fp = WDLFingerprint(*before);
    EXPECT_FALSE(GetWDBKrvReadAIAll(*WDLReply(WDCB_KRV_READ_AI, p.Bytes().chopped(1)), *before));
    EXPECT_EQ(WDLFingerprint(*before), fp);
}

TEST(VLGet_WDLV2, ThirdGenerationDigitalInputs)
{
    auto t = Model();
    t->MAIN.iNumOfDI = 2;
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
TEST(VLGet_WDLV2, ThirdGenerationSingleChannel)
{
    auto t = Model();
    t->MAIN.iNumOfAI = 4;
    t->MAIN.iNumOfDI = 3;
    const quint8 demandAI = WDBB_SENSOR_ALIAS | WDBB_SENSOR_MEDIAN | WDBB_SENSOR_VIEW | WDBB_SENSOR_VALUE;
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

    TPayload d(8 + 36);
    d.U8(0, 1).U8(1, WDBB_SENSOR_ALIAS | WDBB_SENSOR_VALUE).U32(4, 0b101).Text(12, "PUMPE").Text(28, "AUS").Text(36, "EIN");
    ASSERT_TRUE(GetWDBKrvReadDI(*WDLReply(WDCB_KRV_READ_DI, d.Bytes()), *t, 1));
    EXPECT_EQ(t->DI[1].READ.sAlias, "PUMPE");
    EXPECT_EQ(t->DI[1].READ.sAliasOFF, "AUS");
    EXPECT_EQ(t->DI[1].READ.sAliasON, "EIN");
    EXPECT_EQ(t->STATUS.iValueDI, 0b101u);
    EXPECT_EQ(t->DI[0].ValueDig, 1);
    EXPECT_EQ(t->DI[1].ValueDig, 0);
    EXPECT_EQ(t->DI[2].ValueDig, 1);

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
        p.U32(at + 32, 0);
        at += 36;
    }
}

}  // namespace

TEST(VLGet_WDLV2, ThirdGenerationProbePorts)
{
    auto t = Model();
    t->MAIN.iNumOfPB = 4;
    t->PB[0].iSerialID = 17;
    t->PB[0].NumOfSen = 1;
    t->PB[0].ui8ChangeMask = 5;
    const quint8 content = WDBB_SENSOR_LIMNEX_ALL;
    TPayload p(8);
    // Port 0 asked for nothing, port 1 has two sensors, port 2 lost its probe, port 3 is
    // not asked either.
    p.U8(0, 0).U8(1, content).U8(2, WDBB_SENSOR_ALIAS).U8(3, 0);
    int at = 8;
    PortHead(p, at, 2, content);
    for (int k = 0; k < 2; ++k) {
        p.U8(at, 9).U8(at + 1, k ? 48 : 16).U8(at + 2, k ? 48 : 16).U8(at + 3, 3).U16(at + 4, quint16(6 + 2 * k));
        p.I32(at + 8, 65000).Single(at + 12, -2.5f).Single(at + 16, 10000.0f);
        at += 20;
        p.U8(at, 7).U8(at + 1, 3).U8(at + 2, 33).U8(at + 3, 2);
        at += 8 + 12;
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
    EXPECT_TRUE(p2.IsRemoved());
    EXPECT_EQ(p2.NumOfSen, 0);
    EXPECT_EQ(p2.READ.Name, "NORD");
    EXPECT_EQ(p2.ui8ChangeMask, WDL_PB_REMOVED | WDBB_SENSOR_ALIAS);

    auto m = FilledModel();
    m->MAIN.iNumOfPB = 4;
    const std::string before = WDLFingerprint(*m);
    EXPECT_FALSE(GetWDBKrvReadPB(*WDLReply(WDCB_KRV_READ_PB, p.Bytes().chopped(1)), *m));
    EXPECT_EQ(WDLFingerprint(*m), before);
    TPayload nine(8 + 8);
    nine.U8(0, WDBB_SENSOR_BASIC).U8(9, 9);
    EXPECT_FALSE(GetWDBKrvReadPB(*WDLReply(WDCB_KRV_READ_PB, nine.Bytes()), *m));
    EXPECT_EQ(WDLFingerprint(*m), before);
}

TEST(VLGet_WDLV2, ThirdGenerationStatus)
{
    auto t = Model();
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

    TPayload recOnly(4 + 32);
    recOnly.U8(0, WDBB_STATUS_REC).U32(4, 99);
    ASSERT_TRUE(GetWDBKrvStatus(*WDLReply(WDCB_KRV_STATUS, recOnly.Bytes()), *t));
    EXPECT_EQ(t->READ.iNumOfRec, 99);
    EXPECT_EQ(t->STATUS.iRecStatus, 5);
    EXPECT_FALSE(GetWDBKrvStatus(*WDLReply(WDCB_KRV_STATUS, p.Bytes().chopped(1)), *t));
}

TEST(VLGet_WDLV2, ThirdGenerationValues)
{
    auto t = Model();
    t->MAIN.iNumOfAI = 2;
    t->MAIN.iNumOfDI = 2;
    t->MAIN.iNumOfPB = 2;
    TPayload p(16);
    p.U8(0, 7);
    int at = 16;
    // Analog input 0 with the raw and a further kind, input 1 with the raw value only.
    p.U8(at + 1, WDBB_VALUE_DIGITAL | WDBB_VALUE_NORMAL).U32(at + 4, 1111).Single(at + 8, 3.5f);
    at += 12;
    p.U8(at + 1, WDBB_VALUE_DIGITAL).U32(at + 4, 2222);
    at += 8;
    p.U32(at, 0b10);
    at += 4;
    p.U8(at + 1, 0);  // port 0 without probe
    at += 8;
    p.U8(at + 1, 1);
    at += 8;
    p.U8(at + 1, WDBB_VALUE_BASIC | WDBB_VALUE_DIGITAL).U32(at + 4, 3333).U32(at + 8, 0);
    at += 12;
    ASSERT_EQ(p.Size(), at);
    ASSERT_TRUE(GetWDBKrvValue(*WDLReply(WDCB_KRV_VALUE, p.Bytes()), *t));
    EXPECT_EQ(t->AI[0].ValueDig, 1111);
    EXPECT_EQ(t->AI[1].ValueDig, 2222);
    EXPECT_EQ(t->STATUS.iValueDI, 0b10u);
    EXPECT_EQ(t->DI[1].ValueDig, 1);
    EXPECT_EQ(t->PB[1].SEN[0].ValueDig, 3333);
    EXPECT_FALSE(GetWDBKrvValue(*WDLReply(WDCB_KRV_VALUE, p.Bytes().chopped(1)), *t));
    TPayload nine(16 + 8);
    nine.U8(0, WDBB_VALUES_PB).U8(17, 9);
    EXPECT_FALSE(GetWDBKrvValue(*WDLReply(WDCB_KRV_VALUE, nine.Bytes()), *t));
}

// ---- Data and files ----

TEST(VLGet_WDLV2, RecordRuns)
{
    struct Row {
        int size, recSize;
        bool ok;
        quint32 count, rest;
    };
    const Row rows[] = {{960, 24, true, 40, 0}, {970, 24, true, 40, 10}, {24, 24, true, 1, 0},
                        {23, 24, false, 0, 0},  {0, 24, false, 0, 0},    {100, 0, false, 0, 0},
                        {100, 3, false, 0, 0},  {100, -24, false, 0, 0}};
    for (const Row& row : rows) {
        SCOPED_TRACE(std::to_string(row.size) + "/" + std::to_string(row.recSize));
        TPayload p(row.size);
        for (int i = 0; row.recSize >= 4 && (i + 1) * row.recSize <= row.size; ++i)
            p.U32(i * row.recSize, 0x80000000u | quint32(1000 + i));
        TWDBRecordRun run;
        EXPECT_EQ(bool(GetWDBDataRecords(*WDLReply(WDCB_DATA_DTA_READ, p.Bytes()), row.recSize, run)), row.ok);
        if (row.ok) {
            EXPECT_EQ(run.Count, row.count);
            EXPECT_EQ(run.Bytes, row.count * quint32(row.recSize));
            EXPECT_EQ(run.Rest, row.rest);
            EXPECT_EQ(run.LastTime, 1000 + row.count - 1);
        }
    }
    TWDBRecordRun items;
    ASSERT_TRUE(GetWDBLogItems(*WDLReply(WDCB_DATA_LOG_READ, TPayload(64).U32(32, 5).Bytes()), items));
    EXPECT_EQ(items.Count, 2u);
    EXPECT_EQ(items.LastTime, 5u);
    EXPECT_FALSE(GetWDBLogItems(*WDLReply(WDCB_DATA_LOG_READ, QByteArray(31, '\0')), items));

    TWDBLogInfo info;
    ASSERT_TRUE(GetWDBDataLogInfo(
        *WDLReply(WDCB_DATA_LOG_INFO, TPayload(12).I32(0, 3).U32(4, 0x80000010).U32(8, 0x80000020).Bytes()), info));
    EXPECT_EQ(info.Num, 3);
    EXPECT_EQ(info.First, 0x10u);
    EXPECT_EQ(info.Last, 0x20u);
}

TEST(VLGet_WDLV2, Files)
{
    quint16 handle = 9;
    qint32 size = 9;
    ASSERT_TRUE(GetWDBFileReadInit(*WDLReply(WDCB_FILE_READ_INIT, TPayload(8).U16(0, 3).I32(4, 1200).Bytes()), handle, size));
    EXPECT_EQ(handle, 3);
    EXPECT_EQ(size, 1200);
    EXPECT_FALSE(GetWDBFileReadInit(*WDLReply(WDCB_FILE_READ_INIT, TPayload(8).U16(0, 4).I32(4, -1).Bytes()), handle, size));
    EXPECT_FALSE(GetWDBFileReadInit(*WDLReply(WDCB_FILE_READ_INIT, TPayload(7).Bytes()), handle, size));
    EXPECT_EQ(handle, 3);
    EXPECT_EQ(size, 1200);

    const QByteArray bytes(1500, 'x');
    auto r = WDLReply(WDCB_FILE_READ_BYTES, bytes);
    EXPECT_EQ(GetWDBFileBytes(*r), QByteArrayView(bytes));
    EXPECT_TRUE(GetWDBFileBytes(*WDLReply(WDCB_FILE_READ_BYTES, QByteArray())).isEmpty());
}
