/*
 * Checks the logger requests of the WDL V2 protocol as bytes, with no logger or line involved.
 * Builder calls write a request into a packet, and the finished frame is compared as hex text with
 * one assembled here from the command number and the payload. The first half passes plain
 * arguments, the second half takes aliases, ranges and references from a filled target model.
 * Further tests look at payload sizes, header fields and refusals. A refused request returns false
 * and leaves iSizeMax at 0, so a reused packet does not keep the frame built before.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <memory>
#include <string>

#include "VLDecl.h"
#include "VLMake_WDLV2.h"
#include "VLTarget_WDLV2.h"
#include "VLTestSupport.h"

namespace {

// Start byte and checksum switch belong to the packet and are set before a request is built.
// ExpectedFrame relies on both, since it puts STX first and appends a checksum. Type and serial
// are left alone here, and the expected frames take them as 0.
std::unique_ptr<TVLPktOUT> MakeSendPkt()
{
    auto p = std::make_unique<TVLPktOUT>();
    p->SetSTXByte(STX);
    p->SetUseChecksum(true);
    return p;
}

// iSizeMax is the length of the whole frame, whereas iSizeUse counts the payload alone.
std::string Frame(const TVLPktOUT& p)
{
    return VLTest_Hex(p.Data, p.iSizeMax);
}

// The frame a request of this command and payload must have, normal form, type and
// serial 0; the checksum is worked out here on its own.
std::string ExpectedFrame(quint8 cmd, const char* payloadHex)
{
    const QByteArray payload = VLTest_FromHex(payloadHex);
    QByteArray f;
    f.append(char(STX));
    f.append(char(cmd));
    // The length is ten bits wide, low byte first, with its upper two bits at the low end of the
    // next byte. A payload of 40 bytes gives 28 00, and 1023 is the largest this form can express.
    // The other six bits of the second byte hold the packet type, 0 here.
    f.append(char(payload.size() & 0xFF));
    f.append(char((payload.size() >> 8) & 0x03));
    f.append(2, '\0');
    f.append(payload);
    // Sums what is in the frame so far, so start byte, header and payload count and the end byte
    // does not.
    unsigned sum = 0;
    for (char c : f)
        sum += uint8_t(c);
    // The inverted sum with its top bit forced on is 80 hex or more, so it cannot be mistaken for
    // STX or ETX. For the version request the sum is 2 + 12 = 14 (0E), which inverts to F1 and has
    // the top bit set already.
    f.append(char(uint8_t(~sum) | 0x80));
    f.append(char(ETX));
    return VLTest_Hex(f);
}

// The trailing space lets the next bytes be appended to the text directly.
std::string Zeros(int n)
{
    std::string s;
    for (int i = 0; i < n; ++i)
        s += "00 ";
    return s;
}

// NumOfItem doubles as the write index and has to start at 0 in a fresh TCtrlTab. The list length
// is not checked here, so keep it within MAX_CTRL_TAB_ITEM.
TCtrlTab Table(std::initializer_list<TVLCtrlTableItem> items, quint32 options = 0)
{
    TCtrlTab t;
    t.iOptions = options;
    for (const TVLCtrlTableItem& item : items)
        t.Item[t.NumOfItem++] = item;
    return t;
}

// The builder is a std::function because the model tests capture their target and request array by
// reference, which a plain function pointer cannot do. The payload is an owned string, as many
// rows join theirs with Zeros at run time.
struct Row {
    const char* name;
    std::function<void(TVLPktOUT&)> build;
    quint8 cmd;
    std::string payload;
};

// Every row's request builds the frame of its command and payload, whole.
template <std::size_t N>
void ExpectFrames(const Row (&rows)[N])
{
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // A new packet per row keeps type, size and leftover bytes of one request out of the next.
        auto p = MakeSendPkt();
        row.build(*p);
        EXPECT_EQ(Frame(*p), ExpectedFrame(row.cmd, row.payload.c_str()));
        EXPECT_FALSE(p->IsShort());
    }
}

}  // namespace

// Every request byte for byte: header, payload, checksum and end byte.
TEST(VLMake_WDLV2, RequestFrames)
{
    // Command numbers are plain literals, so a changed command constant shows up as a failing row.
    // The analog option rows pin the scaling by 1000 and the rounding of halves to even: 0.0625
    // becomes 62.5 and goes out as 62 (3E), 0.1875 becomes 187.5 and goes out as 188 (BC). A value
    // that is not a number, or 1e300, goes out as 0.
    const Row rows[] = {
        {"Cmd version", [](TVLPktOUT& p) { MakeWDBCmd(p, WDCB_VERSION); }, 12, ""},
        {"Cmd get id", [](TVLPktOUT& p) { MakeWDBCmd(p, WDCB_GET_ID); }, 0, ""},
        {"Channel request", [](TVLPktOUT& p) { MakeWDBCmdParamChn(p, WDCB_SENDATA_AI, 31); }, 32, "1F 00"},
        {"Ctrl read", [](TVLPktOUT& p) { MakeWDBCtrlRead(p, 5); }, 98, "05 00"},
        {"Desktop read", [](TVLPktOUT& p) { MakeWDBDesktopRead(p, 7); }, 208, "07 00"},
        {"Desktop colour read", [](TVLPktOUT& p) { MakeWDBDesktopColorRead(p, 2); }, 210, "02 00"},
        {"Rec suspend", [](TVLPktOUT& p) { MakeWDBRecSuspend(p, 0x4241); }, 105, "41 42"},
        {"Data set id", [](TVLPktOUT& p) { MakeWDBDataSetID(p, 0x2020); }, 130, "20 20"},
        {"Rec start now", [](TVLPktOUT& p) { MakeWDBRecStart(p, 0x4241, 0); }, 104, "41 42 00 00 00 00"},
        {"Rec start at", [](TVLPktOUT& p) { MakeWDBRecStart(p, 1, -2); }, 104, "01 00 FE FF FF FF"},
        {"Read data", [](TVLPktOUT& p) { MakeWDBReadDTA(p, 0x01020304, 1000); }, 132, "04 03 02 01 E8 03"},
        {"Read log", [](TVLPktOUT& p) { MakeWDBReadLOG(p, 5, 0xFFFF); }, 136, "05 00 00 00 FF FF"},
        {"File read init", [](TVLPktOUT& p) { ASSERT_TRUE(MakeWDBFileReadInit(p, "\\CompactFlash\\wdl.log", 512)); },
         80, "00 02 5C 43 6F 6D 70 61 63 74 46 6C 61 73 68 5C 77 64 6C 2E 6C 6F 67"},
        {"File read init empty path", [](TVLPktOUT& p) { ASSERT_TRUE(MakeWDBFileReadInit(p, "", 0x1234)); }, 80,
         "34 12"},
        {"File read bytes", [](TVLPktOUT& p) { MakeWDBFileReadBytesXL(p, 0xBEEF, 0x00010200); }, 82,
         "EF BE 00 00 00 02 01 00"},
        {"File read done", [](TVLPktOUT& p) { MakeWDBFileReadDone(p, 7); }, 81, "07 00 00 00"},
        {"File erase", [](TVLPktOUT& p) { ASSERT_TRUE(MakeWDBFileErase(p, "\\a.b")); }, 83, "5C 61 2E 62"},
        {"Rec info write", [](TVLPktOUT& p) { MakeWDBRecInfoWrite(p, "BRUNNEN", "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123"); },
         113,
         "42 52 55 4E 4E 45 4E " + Zeros(25) +
             "41 42 43 44 45 46 47 48 49 4A 4B 4C 4D 4E 4F 50 51 52 53 54 55 56 57 58 59 5A 30 31 00 00 00 00"},
        {"Report text 30 characters", [](TVLPktOUT& p) { MakeWDBRepText(p, 0x4241, "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123"); },
         144, "41 42 41 42 43 44 45 46 47 48 49 4A 4B 4C 4D 4E 4F 50 51 52 53 54 55 56 57 58"},
        {"Report text 3 characters", [](TVLPktOUT& p) { MakeWDBRepText(p, 0x2041, "Hi!"); }, 144,
         "41 20 48 69 21 " + Zeros(21)},
        {"Record program",
         [](TVLPktOUT& p) {
             // The four 32-bit arguments follow at offsets 4, 8, 12 and 16, low byte first, then
             // four zero bytes. The name field at offset 24 holds 16 characters, so the 18 given
             // here end at P.
             MakeWDBRecord(p, 0x4241, 0x04, 0x11223344, 0x0000000F, 0x80000001, 0x00000003, "ABCDEFGHIJKLMNOPQR");
         },
         97,
         "41 42 04 00 44 33 22 11 0F 00 00 00 01 00 00 80 03 00 00 00 00 00 00 00 "
         "41 42 43 44 45 46 47 48 49 4A 4B 4C 4D 4E 4F 50"},
        {"Ctrl delta",
         [](TVLPktOUT& p) { MakeWDBCtrlDelta(p, "PRG1", 0x4241, 1000, 0x7FFFFFFF, WDDB_OPT_DELTA, 3600); }, 99,
         "01 00 41 42 E8 03 00 00 FF FF FF 7F 50 52 47 31 " + Zeros(12) + "10 0E 00 00"},
        {"Ctrl table, interval above 12 hours packed",
         [](TVLPktOUT& p) {
             // Intervals up to 43200 seconds go out as they are (C0 A8). Longer ones are sent as
             // 43200 plus the minutes beyond 12 hours: 86400 gives 43200 + 720 = 43920, which is
             // 90 AB. Of the options 0x101 the low byte alone is carried, at offset 28, with the
             // item count behind it.
             ASSERT_TRUE(MakeWDBCtrlTable(p, "TAB", 0x4241, 10, 20, WDDB_OPT_TABLE,
                                          Table({{10, 60}, {65535, 43200}, {2, 86400}}, 0x101)));
         },
         99, "02 00 41 42 0A 00 00 00 14 00 00 00 54 41 42 " + Zeros(13) + "01 03 0A 00 3C 00 FF FF C0 A8 02 00 90 AB"},
        {"Ctrl table without items",
         [](TVLPktOUT& p) { ASSERT_TRUE(MakeWDBCtrlTable(p, "", 1, 0, 0, WDDB_OPT_TABLE, Table({}))); }, 99,
         "02 00 01 00 " + Zeros(26)},
        {"Analog option halves to even",
         [](TVLPktOUT& p) { MakeWDBSenOptionWriteAI(p, 3, "PUMPE", "m3/h", -0.5, 0.0625, 7, 2, 5); }, 49,
         "03 05 07 02 50 55 4D 50 45 " + Zeros(11) + "6D 33 2F 68 00 00 00 00 0C FE FF FF 3E 00 00 00"},
        {"Analog option halves to the even neighbour",
         [](TVLPktOUT& p) { MakeWDBSenOptionWriteAI(p, 0, "", "ABCDEFGHIJ", -0.0625, 0.1875, 0, 0, 0); }, 49,
         "00 00 00 00 " + Zeros(16) + "41 42 43 44 45 46 47 48 C2 FF FF FF BC 00 00 00"},
        {"Analog option not a number",
         [](TVLPktOUT& p) { MakeWDBSenOptionWriteAI(p, 1, "", "", std::nan(""), 1e300, 0, 0, 0); }, 49,
         "01 " + Zeros(35)},
        {"Digital option", [](TVLPktOUT& p) { MakeWDBSenOptionWriteDI(p, 31, "TUER", "ZU", "OFFEN-XYZ"); }, 51,
         "1F 00 00 00 54 55 45 52 " + Zeros(12) + "5A 55 00 00 00 00 00 00 4F 46 46 45 4E 2D 58 59"},
        {"Probe sensor option",
         [](TVLPktOUT& p) {
             // Negative values travel as 32-bit two's complement, low byte first: -1234 is
             // FFFFFB2E and appears as 2E FB FF FF.
             MakeWDBSenOptionsWriteI8144(p, 7, 2, 0x4241, WDBB_PARAM_NORM_DEFINED, 33, -1234, 36, 7, 3);
         },
         53, "07 02 41 42 01 00 21 00 2E FB FF FF 24 00 07 03"},
        {"Probe port option",
         [](TVLPktOUT& p) {
             // The fields are packed without padding, so the 32-bit values start at offsets 6, 10
             // and 14. A struct with natural alignment would not match this layout. The name is
             // cut to 16 characters.
             MakeWDBPRBOptionWriteI8144(p, 1, 0x4241, 33, 34, 1500, -20, 999800, "BRUNNEN NORD 12345");
         },
         65,
         "01 00 41 42 21 22 DC 05 00 00 EC FF FF FF 78 41 0F 00 "
         "42 52 55 4E 4E 45 4E 20 4E 4F 52 44 20 31 32 33"},
        {"Krv read mask", [](TVLPktOUT& p) { MakeWDBKrvCmd(p, WDCB_KRV_READ_AI, 0x0000FFFF, 127); }, 160,
         "FF FF 00 00 7F 00 00 00"},
        {"Krv read one channel", [](TVLPktOUT& p) { MakeWDBKrvCmd(p, WDCB_KRV_READ_DI, 5, 66); }, 162,
         "05 00 00 00 42 00 00 00"},
        {"Krv alias of port 3", [](TVLPktOUT& p) { ASSERT_TRUE(MakeKrvReadPBAlias(p, 3)); }, 164,
         "00 00 00 02 00 00 00 00"},
        {"Krv alias of port 7", [](TVLPktOUT& p) { ASSERT_TRUE(MakeKrvReadPBAlias(p, 7)); }, 164,
         "00 00 00 00 00 00 00 02"},
        {"Krv value", [](TVLPktOUT& p) { MakeWDBKrvValue(p, 7, 1, 1, 1, 0, 0); }, 178, "07 00 01 01 01 00 00 00"},
        {"Krv value all arguments", [](TVLPktOUT& p) { MakeWDBKrvValue(p, 1, 2, 3, 4, 5, 6); }, 178,
         "01 00 02 03 04 05 06 00"},
        {"Krv status main and rec", [](TVLPktOUT& p) { MakeWDBKrvStatus(p, 3, 0); }, 176, "03 00 00 00"},
        {"Krv status changes of two groups", [](TVLPktOUT& p) { MakeWDBKrvStatus(p, 7, 5); }, 176,
         "07 05 " + Zeros(18)},
        {"Krv status mask without changes", [](TVLPktOUT& p) { MakeWDBKrvStatus(p, 3, 31); }, 176, "03 1F 00 00"},
        {"Krv status all five groups", [](TVLPktOUT& p) { MakeWDBKrvStatus(p, 4, 0xFF); }, 176, "04 FF " + Zeros(42)},
        {"Krv write view", [](TVLPktOUT& p) { MakeKrvWritePB_VIEW(p, 2, 1, 7, 3, 36); }, 165,
         "02 08 00 01 07 03 24 00 00 00 00 00"},
    };
    ExpectFrames(rows);
}

// The sizes the logger relies on to find the fields.
TEST(VLMake_WDLV2, PayloadSizes)
{
    auto p = MakeSendPkt();
    // The text field is 24 characters wide behind a 2-byte id, which makes 26 whatever the text
    // length. The empty text that follows is padded to the same size.
    MakeWDBRepText(*p, 1, "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123");
    EXPECT_EQ(p->iSizeUse, 26u);
    MakeWDBRepText(*p, 1, "");
    EXPECT_EQ(p->iSizeUse, 26u);
    MakeWDBKrvStatus(*p, 3, 0);
    EXPECT_EQ(p->iSizeUse, 4u);
    // Mask 5 names two groups of 8 bytes each behind the 4-byte head: 4 + 2 * 8 = 20. With all
    // five groups the same sum gives 44.
    MakeWDBKrvStatus(*p, 7, 5);
    EXPECT_EQ(p->iSizeUse, 20u);
    // 4 leading bytes, 16 for the name, 8 for the unit and two 32-bit range values make 36.
    MakeWDBSenOptionWriteAI(*p, 0, "", "", 0, 0, 0, 0, 0);
    EXPECT_EQ(p->iSizeUse, 36u);
}

// The header carries the packet's type and serial as set when the request is built.
TEST(VLMake_WDLV2, HeaderIdentity)
{
    auto p = MakeSendPkt();
    p->SetTypeID(5);
    p->SetSerialID(0x1234);
    MakeWDBKrvStatus(*p, 3, 0);
    // Byte 3 shares its bits between type and length: type 5 shifted left by two is 14 hex, and
    // the two upper length bits are 0 for a payload of 4. The serial follows low byte first.
    EXPECT_EQ(VLTest_Hex(p->Data, 6), "02 B0 04 14 34 12");
}

// A path longer than any packet cannot be requested; a path beyond the normal framing
// goes in the long one.
TEST(VLMake_WDLV2, FilePaths)
{
    auto p = MakeSendPkt();
    const AnsiString longPath(2000, 'x');
    // 2000 characters plus the 2-byte block size are 2002 bytes, more than the ten-bit length of
    // the normal header can state.
    ASSERT_TRUE(MakeWDBFileReadInit(*p, longPath, 512));
    EXPECT_TRUE(p->bIsXL);
    EXPECT_EQ(p->iSizeUse, 2002u);
    EXPECT_EQ(p->GetAnsiString(2, 2000), longPath);

    // One byte below the limit tells the two requests apart. The read request adds its 2-byte
    // block size and ends one byte over the limit, while the erase request carries the path alone
    // and still fits.
    const AnsiString tooLong(int(VL_PKT_MAX_PAYLOAD) - 1, 'x');
    EXPECT_FALSE(MakeWDBFileReadInit(*p, tooLong, 512));
    EXPECT_EQ(p->iSizeMax, 0u);
    EXPECT_TRUE(MakeWDBFileErase(*p, tooLong));
    EXPECT_FALSE(MakeWDBFileErase(*p, AnsiString(int(VL_PKT_MAX_PAYLOAD) + 1, 'x')));
    EXPECT_EQ(p->iSizeMax, 0u);
}

TEST(VLMake_WDLV2, AliasReadOutsideThePorts)
{
    auto p = MakeSendPkt();
    // A valid request is built first, so the size of 0 below proves that the refusal cleared it.
    // Ports run from 0 to 7, one payload byte each.
    MakeWDBCmd(*p, WDCB_VERSION);
    EXPECT_FALSE(MakeKrvReadPBAlias(*p, 8));
    EXPECT_EQ(p->iSizeMax, 0u);
}

TEST(VLMake_WDLV2, TableOfSixteenItems)
{
    TCtrlTab t;
    t.NumOfItem = MAX_CTRL_TAB_ITEM;
    for (int i = 0; i < MAX_CTRL_TAB_ITEM; ++i)
        t.Item[i] = {quint32(i + 1), quint32(60 * (i + 1))};
    auto p = MakeSendPkt();
    ASSERT_TRUE(MakeWDBCtrlTable(*p, "T16", 1, 0, 0, WDDB_OPT_TABLE, t));
    // 30 bytes come before the items and each item takes 4: 30 + 4 * 16 = 94. The last item
    // therefore starts at 30 + 4 * 15 = 90, with its count of 16 and its interval of 960 seconds.
    EXPECT_EQ(p->iSizeUse, 94u);
    EXPECT_FALSE(p->bIsXL);
    EXPECT_EQ(p->GetUInt8(29), 16);
    EXPECT_EQ(p->GetUInt16(90), 16);
    EXPECT_EQ(p->GetUInt16(92), 960);
}

// A table the request cannot carry as programmed is refused, not sent shortened,
// wrapped or with a different interval.
TEST(VLMake_WDLV2, TablesThatDoNotFitAreRefused)
{
    // The limit is a rule of its own and not an overflow: 14 days pack to 43200 + 19440 = 62640,
    // and one minute more would still fit in 16 bits.
    const quint32 fourteenDays = 14 * 86400;
    struct Case {
        const char* name;
        TCtrlTab table;
        bool built;
    };
    // Only the count is set, without filling any items, since a count outside the range is refused
    // on its own.
    TCtrlTab seventeen;
    seventeen.NumOfItem = 17;
    TCtrlTab negative;
    negative.NumOfItem = -1;
    const Case cases[] = {
        {"count 65535", Table({{65535, 1}}), true},
        {"count 65536", Table({{65536, 1}}), false},
        {"14 days", Table({{1, fourteenDays}}), true},
        {"14 days and a minute", Table({{1, fourteenDays + 60}}), false},
        {"17 items", seventeen, false},
        {"negative count of items", negative, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto p = MakeSendPkt();
        EXPECT_EQ(MakeWDBCtrlTable(*p, "X", 1, 0, 0, WDDB_OPT_TABLE, c.table), c.built);
        EXPECT_EQ(p->iSizeMax != 0, c.built);
    }
}

// ---- Requests built from the logger model ----

namespace {

// Entries sit at AI 3, DI 1 and port 2 instead of index 0, so a builder that ignores its index
// would send empty fields and fail. Tests that need other values change their own copy.
std::unique_ptr<TVLTarget_WDLV2> WriteModel()
{
    auto t = std::make_unique<TVLTarget_WDLV2>();
    t->MAIN.iNumOfPB = 3;
    TSenWDLParam& a = t->AI[3].WRITE;
    a.sAlias = "ZULAUF";
    a.sAliasUnit = "l/s";
    a.dRangeMin = -0.5;
    a.dRangeMax = 100.0;
    a.iMedian = 5;
    a.iLen = 7;
    a.iPrec = 2;
    TSenWDLParam& d = t->DI[1].WRITE;
    d.sAlias = "TOR";
    d.sAliasOFF = "ZU";
    d.sAliasON = "AUF";
    TPbWDL& p = t->PB[2];
    p.WRITE.Name = "NORD";
    // As the third generation reads them: millimetres, and the base values beside.
    p.WRITE.ROKUnit = UNIT_ID_LVL_MM;
    p.WRITE.ROK = 1250;
    p.WRITE.ROKInBaseUnit = 12500;  // 0.1 mm
    p.WRITE.GOKUnit = UNIT_ID_LVL_MM;
    p.WRITE.GOK = 500;
    p.WRITE.GOKInBaseUnit = 5000;
    // Goes out as the single 999.8 (33 F3 79 44) in the port block, the stored number divided by
    // 1000.
    p.WRITE.MediaDensity = 999800;
    TSenWDLParam& s = p.SEN[1].WRITE;
    s.iLen = 8;
    s.iPrec = 3;
    s.iUnitID = 36;
    s.iModeID = 2;
    return t;
}

}  // namespace

TEST(VLMake_WDLV2, RequestFramesFromTheModel)
{
    const auto t = WriteModel();
    // The first entry has its top bit set and the third is FF, so the rows show the mask 7F at
    // work: FB becomes 7B and FF becomes 7F. The model has three ports, so the entries from 4 on
    // must come out as 0.
    const std::array<quint8, 8> request{0x80 | 123, 2, 0xFF, 4, 5, 6, 7, 8};
    // The second payload byte names the blocks that are really carried. For the port block the
    // request 7F shrinks to 22, and parameter with basic shrinks to 20. In the analog write a user
    // text sets the third byte to 01 and is cut to 8 characters.
    const Row rows[] = {
        {"Probe read, all blocks", [&](TVLPktOUT& p) { MakeKrvReadPB(p, *t, true, request); }, 164,
         "7B 7B 7B 00 00 00 00 00"},
        {"Probe read, as asked without the top bit", [&](TVLPktOUT& p) { MakeKrvReadPB(p, *t, false, request); }, 164,
         "7B 02 7F 00 00 00 00 00"},
        {"Analog write, alias, median and view",
         [&](TVLPktOUT& p) { ASSERT_TRUE(MakeWDBKrvWriteAI(p, 3, 14, "", *t)); }, 161,
         "03 0E 00 00 FF 00 00 00 5A 55 4C 41 55 46 " + Zeros(10) + "6C 2F 73 00 00 00 00 00 00 00 00 BF 00 00 C8 42 " +
             Zeros(8) + "05 00 00 00 07 02 00 00 00 00 00 00"},
        {"Analog write with a user text and limits",
         [&](TVLPktOUT& p) { ASSERT_TRUE(MakeWDBKrvWriteAI(p, 0, 16 | 32, "ABCDEFGHIJ", *t)); }, 161,
         "00 30 01 00 41 42 43 44 45 46 47 48 " + Zeros(24)},
        {"Digital write, alias", [&](TVLPktOUT& p) { ASSERT_TRUE(MakeWDBKrvWriteDI(p, 1, 2, "", *t)); }, 163,
         "01 02 00 00 FF 00 00 00 54 4F 52 " + Zeros(13) + "5A 55 00 00 00 00 00 00 41 55 46 00 00 00 00 00"},
        {"Digital write, nothing", [&](TVLPktOUT& p) { ASSERT_TRUE(MakeWDBKrvWriteDI(p, 1, 0, "", *t)); }, 163,
         "01 00 00 00"},
        // The references go out in metres from their base values (1.25 m, 0.5 m); the
        // view named beside the alias is left out of this request's content.
        {"Probe write, port block", [&](TVLPktOUT& p) { ASSERT_TRUE(MakeWDBKrvWritePB(p, 2, 255, 0x7F, "XX", *t)); },
         165, "02 22 00 FF FF 00 00 00 4E 4F 52 44 " + Zeros(12) + "00 00 A0 3F 00 00 00 3F 33 F3 79 44 00 00 00 00"},
        {"Probe write, view of sensor 1",
         [&](TVLPktOUT& p) { ASSERT_TRUE(MakeWDBKrvWritePB(p, 2, 1, WDBB_SENSOR_VIEW, "", *t)); }, 165,
         "02 08 00 01 08 03 24 02 00 00 00 00"},
        {"Probe write, view and parameter",
         [&](TVLPktOUT& p) { ASSERT_TRUE(MakeWDBKrvWritePB(p, 2, 1, WDBB_SENSOR_VIEW | WDBB_SENSOR_PARAM, "", *t)); },
         165, "02 28 00 01 08 03 24 02 " + Zeros(16)},
        {"Probe write, parameter only",
         [&](TVLPktOUT& p) { ASSERT_TRUE(MakeWDBKrvWritePB(p, 2, 1, WDBB_SENSOR_PARAM | WDBB_SENSOR_BASIC, "", *t)); },
         165, "02 20 00 01 " + Zeros(12)},
    };
    ExpectFrames(rows);
}

// An alias and a view to write: two requests, each naming only the block it carries.
TEST(VLMake_WDLV2, AliasAndViewOfAProbePortGoInTwoRequests)
{
    const auto t = WriteModel();
    auto p = MakeSendPkt();
    const quint8 both = WDBB_SENSOR_ALIAS | WDBB_SENSOR_VIEW;
    ASSERT_TRUE(MakeWDBKrvWritePB(*p, 2, 1, both, "", *t));
    EXPECT_EQ(p->GetByte(1), WDBB_SENSOR_ALIAS);
    EXPECT_EQ(p->iSizeUse, 40u);
    // A sender repeats the call with what is left until 0 comes back. Here 0A goes out as 02, then
    // as 08, and then nothing remains.
    const quint8 left = WDB_KrvWritePBLeft(both);
    EXPECT_EQ(left, WDBB_SENSOR_VIEW);
    ASSERT_TRUE(MakeWDBKrvWritePB(*p, 2, 1, left, "", *t));
    EXPECT_EQ(VLTest_Hex(p->Data + p->iOffset, p->iSizeUse), "02 08 00 01 08 03 24 02 00 00 00 00");
    EXPECT_EQ(WDB_KrvWritePBLeft(left), 0);
    EXPECT_EQ(WDB_KrvWritePBLeft(WDBB_SENSOR_ALIAS), 0);
}

// Writing analog input 3 with content 14 and no user text: 4 + 44 + 4 + 8 bytes.
TEST(VLMake_WDLV2, AnalogInputWriteOf60Bytes)
{
    const auto t = WriteModel();
    auto p = MakeSendPkt();
    ASSERT_TRUE(MakeWDBKrvWriteAI(*p, 3, 14, "", *t));
    EXPECT_EQ(p->iSizeUse, 60u);
    EXPECT_EQ(VLTest_Hex(p->Data + p->iOffset, 4), "03 0E 00 00");
}

TEST(VLMake_WDLV2, ChannelWritesOutsideTheLogger)
{
    const auto t = WriteModel();
    auto p = MakeSendPkt();
    // Channels run from 0 to 31 and ports from 0 to 7, so 32 and 8 are the first values outside.
    EXPECT_FALSE(MakeWDBKrvWriteAI(*p, 32, 14, "", *t));
    EXPECT_FALSE(MakeWDBKrvWriteDI(*p, 32, 2, "", *t));
    EXPECT_FALSE(MakeWDBKrvWritePB(*p, 8, 255, 2, "", *t));
    // Sensor 255 stands for the port itself, which has no view, and 8 is one past the last sensor.
    EXPECT_FALSE(MakeWDBKrvWritePB(*p, 0, 255, WDBB_SENSOR_VIEW, "", *t));
    EXPECT_FALSE(MakeWDBKrvWritePB(*p, 0, 8, WDBB_SENSOR_VIEW, "", *t));
    EXPECT_EQ(p->iSizeMax, 0u);
    // The port block needs no sensor.
    EXPECT_TRUE(MakeWDBKrvWritePB(*p, 0, 255, WDBB_SENSOR_ALIAS, "", *t));
}

// A range a single cannot hold goes out as the single's largest value, not as whatever
// the conversion makes of it.
TEST(VLMake_WDLV2, AnalogRangeBeyondASingle)
{
    auto t = WriteModel();
    t->AI[0].WRITE.dRangeMin = -1e300;
    t->AI[0].WRITE.dRangeMax = std::nan("");
    auto p = MakeSendPkt();
    ASSERT_TRUE(MakeWDBKrvWriteAI(*p, 0, WDBB_SENSOR_ALIAS, "", *t));
    // The request head takes 4 bytes. Within the alias block, 4 bytes, the 16-byte alias and the
    // 8-byte unit come first, which puts the lower limit at 28 and the upper one at 32. A limit
    // that is not a number goes out as 0.
    EXPECT_EQ(p->GetSingle(4 + 28), -std::numeric_limits<float>::max());
    EXPECT_EQ(p->GetSingle(4 + 32), 0.0f);
}
