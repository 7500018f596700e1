// Reply layouts of the simulated logger, field by field as the PC reads them, for the
// three firmware generations.
#include <gtest/gtest.h>

#include "LoggerSimDevice.h"
#include "LoggerSimTestUtil.h"
#include "VLTestSupport.h"

using namespace LoggerSim;
using namespace LoggerSimTest;

namespace {

// The GoogleTest fixture holds a new device for each test, so a test may change the model, the
// profile or the probes freely without touching the next one. Tests call the device directly,
// without a network, and read the reply payload by byte offset.
class LoggerSimReplies : public ::testing::Test {
protected:
    void SetUp() override
    {
        TModel& m = dev.Model;
        m.AI[1].Alias = "Pegel Nord";
        m.AI[1].AliasUnit = "cm";
        // Both limits travel as thousandths in the older replies: -0.5 is read back as -500.
        // 0.0625 is exact in binary and gives 62.5, a true tie, so it shows which way the
        // simulator rounds.
        m.AI[1].AliasMin = -0.5;
        m.AI[1].AliasMax = 0.0625;
        // Larger than the 65535 that 16 bits can hold, so replies with 16-bit and 32-bit values
        // can be told apart.
        m.AI[1].Value = 70000;
        m.DI[2].State = true;
        m.DI[3].AliasOn = "AUF";
        m.PB[0].Name = "Brunnen 1";
        // The two levels use different units and different numbers, so a reply that swapped them
        // would fail the tests.
        m.PB[0].ROKUnit = 33;  // mm
        m.PB[0].ROK = 1500;
        m.PB[0].GOKUnit = 34;  // cm
        m.PB[0].GOK = 120;
        m.PB[0].Probe.Sensors[0].ParamUnitID = 32;
        m.PB[0].Probe.Sensors[0].Param1 = 12345;
        m.PB[0].Probe.Sensors[0].Param2 = -77;
    }
    // Uses EXPECT because GoogleTest allows ASSERT only in functions that return void. After a
    // refusal the test therefore runs on with whatever payload came back, which is why callers
    // assert the size before they read at offsets. The command is streamed as int, since a uint8_t
    // would print as a character.
    QByteArray Ask(uint8_t ACommand, const QByteArray& APayload = {})
    {
        const TAnswer a = dev.Answer(ACommand, APayload);
        EXPECT_EQ(a.Kind, TAnswer::TKind::Packet) << int(ACommand);
        EXPECT_EQ(a.Command, ACommand);
        return a.Payload;
    }
    // For commands that may be refused: it returns the kind of answer and, unlike Ask, expects
    // nothing of it.
    TAnswer::TKind Kind(uint8_t ACommand, const QByteArray& APayload = {})
    {
        return dev.Answer(ACommand, APayload).Kind;
    }
    // Replaces the whole profile, so a change to a single profile field has to come after this
    // call. The rest of the model stays as it was.
    void Use(const char* AVersion) { dev.Model.Profile = ProfileForVersion(AVersion); }

    TDevice dev;
};

}  // namespace

// The number is major * 10000 + minor * 100 + patch, so V2.05.03 gives 20503. The rows sit on both
// sides of the two limits: 20999 and 21000 part Channel from Block, 29999 and 30000 part Block
// from Third. Text without digits gives 0 and so lands in the oldest generation.
TEST(LoggerSimProfile, GenerationFollowsTheVersionNumber)
{
    struct Row {
        const char* version;
        int number;
        TGeneration generation;
        int replySize;
        int maxToPC;
    };
    const Row rows[] = {
        {"V2.05.03", 20503, TGeneration::Channel, 83, 1000},
        {"V2.09.99", 20999, TGeneration::Channel, 83, 1000},
        {"V2.10.00", 21000, TGeneration::Block, 84, 4096},
        {"V2.15.00", 21500, TGeneration::Block, 84, 4096},
        {"V2.99.99", 29999, TGeneration::Block, 84, 4096},
        {"V3.00.00", 30000, TGeneration::Third, 84, 4096},
        {"V3.01.07", 30107, TGeneration::Third, 84, 4096},
        {"Vx.yy.zz", 0, TGeneration::Channel, 83, 1000},
        {"", 0, TGeneration::Channel, 83, 1000},
    };
    for (const Row& r : rows) {
        // Names the version in a failure message, as the loop would otherwise hide which row
        // failed.
        SCOPED_TRACE(r.version);
        EXPECT_EQ(VersionNumber(r.version), r.number);
        const TProfile p = ProfileForVersion(r.version);
        EXPECT_EQ(p.Generation, r.generation);
        EXPECT_EQ(p.VersionReplySize, r.replySize);
        EXPECT_EQ(p.MaxWDLtoPCPktSize, r.maxToPC);
    }
}

TEST_F(LoggerSimReplies, EachGenerationServesItsCommands)
{
    struct Row {
        uint8_t cmd;
        QByteArray payload;
        bool channel, block, third;
    };
    // Payloads must be well formed for the commands that are served: a missing channel byte or a
    // channel out of range is also answered with Nak and would look like an unknown command.
    const Row rows[] = {
        {WDCB_STATUS_WDL, {}, true, true, true},
        {WDCB_SENDATA_AI, Bytes({0, 0}), true, true, true},
        {WDCB_XL_AI, {}, false, true, true},
        {WDCB_SENVALUE_ALL, {}, false, true, true},
        {WDCB_KRV_READ_AI, Bytes({1, 0, 0, 0, 127, 0, 0, 0}), false, false, true},
        {WDCB_KRV_STATUS, Bytes({3, 0, 0, 0}), false, false, true},
        {4, {}, false, false, false},    // name id: never sent, refused
        {193, Bytes({1, 2, 3, 4}), false, false, false},
    };
    for (const char* v : {"V2.05.03", "V2.15.00", "V3.01.07"}) {
        Use(v);
        for (const Row& r : rows) {
            SCOPED_TRACE(std::string(v) + " cmd " + std::to_string(r.cmd));
            // Reads the generation from the characters: v[1] is the major digit, v[3] the first
            // minor digit. "V2.15.00" has '1' there and counts as block, "V2.05.03" has '0' and
            // counts as channel. This fits the three versions of this loop only; another version
            // such as V2.20 would need a different test.
            const bool served = v[1] == '3' ? r.third : v[3] == '1' ? r.block : r.channel;
            EXPECT_EQ(Kind(r.cmd, r.payload), served ? TAnswer::TKind::Packet : TAnswer::TKind::Nak);
        }
    }
}

TEST_F(LoggerSimReplies, IdentityTravelsInPayloadAndHeader)
{
    dev.Model.SerialID = 4711;
    const QByteArray p = Ask(WDCB_GET_ID);
    ASSERT_EQ(p.size(), 24);
    // The 64-bit id 0x0123456789ABCDEF comes with its low half first, followed by 16 bytes of
    // name: 4 + 4 + 16 = 24.
    EXPECT_EQ(U32(p, 0), 0x89ABCDEFu);
    EXPECT_EQ(U32(p, 4), 0x01234567u);
    EXPECT_EQ(Text(p, 8, 16), "WDL-SIM");
    // Ask returns the payload alone, so the answer is made again and encoded to get at the header.
    const QByteArray f = dev.Encode(dev.Answer(WDCB_GET_ID));
    // The type id fills the upper six bits of this 16-bit word; the shift by 10 drops the lower
    // bits, which are not compared.
    EXPECT_EQ(U16(f, 2) >> 10, 58u);  // type id
    EXPECT_EQ(U16(f, 4), 4711u);      // serial id
}

TEST_F(LoggerSimReplies, VersionReplyIs83BytesOnOlderFirmwareAnd84Later)
{
    Use("V2.05.03");
    QByteArray p = Ask(WDCB_VERSION);
    ASSERT_EQ(p.size(), 83);
    EXPECT_EQ(Text(p, 0, 8), "V2.05.03");
    EXPECT_EQ(U8(p, 8), 4u);
    EXPECT_EQ(U8(p, 9), 4u);
    EXPECT_EQ(U8(p, 10), 4u);
    // Bytes 13 to 82, the whole rest of the short reply: 13 + 70 = 83. Comparing the full run also
    // catches a stray byte between the fields.
    EXPECT_EQ(p.mid(13), QByteArray(70, '\0'));  // no packet sizes, no folders

    Use("V2.15.00");
    p = Ask(WDCB_VERSION);
    ASSERT_EQ(p.size(), 84);
    EXPECT_EQ(Text(p, 0, 8), "V2.15.00");
    EXPECT_EQ(U16(p, 24), 1000u);
    EXPECT_EQ(U16(p, 26), 4096u);
    EXPECT_EQ(Text(p, 28, 16), "\\CompactFlash\\");
    EXPECT_EQ(Text(p, 44, 8), "wdl\\");
    EXPECT_EQ(Text(p, 52, 8), "bin\\");
    EXPECT_EQ(Text(p, 60, 8), "rec\\");
    EXPECT_EQ(Text(p, 68, 8), "log\\");
    EXPECT_EQ(Text(p, 76, 8), "usr\\");

    // Set after Use, which would put the size back to 84. Reply size and generation are separate
    // settings of the profile.
    dev.Model.Profile.VersionReplySize = 83;  // a block logger that answers short
    EXPECT_EQ(Ask(WDCB_VERSION).size(), 83);
}

TEST_F(LoggerSimReplies, StatusModemAndRecordingSummary)
{
    dev.Model.ErrStatus = 9;
    dev.Model.SetCtrlChanged(true);
    // One flag is set and the other clear, so bytes 4 and 5 of the reply cannot be exchanged
    // unnoticed.
    dev.Model.Modem = TModem{"1234", true, false};
    QByteArray p = Ask(WDCB_STATUS_WDL);
    ASSERT_EQ(p.size(), 8);
    EXPECT_EQ(U8(p, 0), uint32_t(WDDB_REC_ERASED));
    EXPECT_EQ(U8(p, 1), 9u);
    EXPECT_EQ(U8(p, 2), 2u);  // bit 1: control programs changed
    EXPECT_EQ(U32(p, 4), 920368800u);
    p = Ask(WDCB_MODEM_READ);
    EXPECT_EQ(Text(p, 0, 4), "1234");
    EXPECT_EQ(U8(p, 4), 1u);
    EXPECT_EQ(U8(p, 5), 0u);
    // Without a recording the summary is refused.
    EXPECT_EQ(Kind(WDCB_STATUS_REC), TAnswer::TKind::Nak);
}

TEST_F(LoggerSimReplies, AnalogAndDigitalInputs)
{
    dev.Model.Rec.MaskAI = 0b0110;
    // The record layout is calculated from the model and stored in it, so it has to be calculated
    // again after the recording mask changes. The offset checked below depends on it.
    dev.Model.Layout = ComputeLayout(dev.Model);
    QByteArray p = Ask(WDCB_SENDATA_AI, Bytes({2, 0}));
    ASSERT_EQ(p.size(), 18);
    EXPECT_EQ(U8(p, 1), 224u);
    EXPECT_EQ(U8(p, 2), 153u);
    // The offset is 6 because the time takes 4 bytes and input 1 takes 2. Input 0 is not in the
    // mask 0b0110 and takes no room.
    EXPECT_EQ(U16(p, 4), 6u);  // second recorded input: after the time and input 1
    // The three numbers describe the scale: 20000 digits stand for the range 0 to 20, so 4000
    // digits are 4 mA.
    EXPECT_EQ(I32(p, 6), 20000);
    EXPECT_EQ(I32(p, 10), 0);
    EXPECT_EQ(I32(p, 14), 20);
    EXPECT_EQ(U16(Ask(WDCB_SENDATA_AI, Bytes({0, 0})), 4), 0xFFFFu);  // not recorded

    p = Ask(WDCB_SENOPTION_READ_AI, Bytes({1, 0}));
    ASSERT_EQ(p.size(), 36);
    EXPECT_EQ(Text(p, 4, 16), "Pegel Nord");
    EXPECT_EQ(Text(p, 20, 8), "cm");
    EXPECT_EQ(I32(p, 28), -500);
    // Rounding half up would give 63 here.
    EXPECT_EQ(I32(p, 32), 62);  // 62.5 to the even neighbour

    p = Ask(WDCB_SENVALUE_AI);
    // Four inputs of 4 bytes each, without a header, so input 1 starts at offset 4.
    ASSERT_EQ(p.size(), 16);
    EXPECT_EQ(I32(p, 4), 70000);  // 32 bits: more than a record can hold

    EXPECT_EQ(U8(Ask(WDCB_SENDATA_DI, Bytes({1, 0})), 1), 240u);
    EXPECT_EQ(Text(Ask(WDCB_SENOPTION_READ_DI, Bytes({3, 0})), 28, 8), "AUF");
    // Input n is bit n of the state word; SetUp switched on input 2 alone.
    EXPECT_EQ(U32(Ask(WDCB_SENVALUE_DI), 0), 0b0100u);

    // The model has four inputs of both sorts, so index 4 is the first one past the end.
    for (uint8_t cmd : {WDCB_SENDATA_AI, WDCB_SENOPTION_READ_AI, WDCB_SENDATA_DI, WDCB_SENOPTION_READ_DI}) {
        EXPECT_EQ(Kind(cmd, Bytes({4, 0})), TAnswer::TKind::Nak) << int(cmd);  // no such input
        EXPECT_EQ(Kind(cmd), TAnswer::TKind::Nak) << int(cmd);                 // no channel byte
    }
}

// Ports 0 and 2 carry a probe, ports 1 and 3 are empty. Requests about the probe are refused on an
// empty port, while the settings of the port itself can still be read.
TEST_F(LoggerSimReplies, ProbePortsRefuseWithoutAProbe)
{
    QByteArray p = Ask(WDCB_STATUS_PB, Bytes({2, 0}));
    ASSERT_EQ(p.size(), 8);
    EXPECT_EQ(U8(p, 1), 3u);
    EXPECT_EQ(U8(p, 2), 21u);
    EXPECT_EQ(U16(p, 4), 1002u);
    for (uint8_t cmd : {WDCB_STATUS_PB, WDCB_SENDATA_PB, WDCB_SENOPTION_READ_PB, WDCB_SENVALUE_PB})
        EXPECT_EQ(Kind(cmd, Bytes({1, 0})), TAnswer::TKind::Nak) << int(cmd);
    // The port's own settings exist with or without a probe.
    p = Ask(WDCB_PRBOPTION_READ_PB, Bytes({1, 0}));
    ASSERT_EQ(p.size(), 32);
    EXPECT_EQ(I32(p, 12), 999800);

    p = Ask(WDCB_PRBOPTION_READ_PB, Bytes({0, 0}));
    // This reply puts GOK before ROK, in the units and in the values: cm and 120 first, then mm
    // and 1500. The numbers are sent as stored, without conversion. The third generation uses the
    // opposite order and sends metres.
    EXPECT_EQ(U8(p, 2), 34u);
    EXPECT_EQ(U8(p, 3), 33u);
    EXPECT_EQ(I32(p, 4), 120);
    EXPECT_EQ(I32(p, 8), 1500);
    EXPECT_EQ(Text(p, 16, 16), "Brunnen 1");

    p = Ask(WDCB_STATUS_PB_ALL);
    // Eight entries of 8 bytes. An empty port keeps its entry, with type 0, so port n is found at
    // 8 * n whatever is plugged in.
    ASSERT_EQ(p.size(), 64);
    EXPECT_EQ(U8(p, 8 * 0 + 2), 20u);
    EXPECT_EQ(U16(p, 8 * 0 + 4), 1001u);
    EXPECT_EQ(U8(p, 8 * 1 + 2), 0u);
    EXPECT_EQ(U16(p, 8 * 2 + 4), 1002u);
}

TEST_F(LoggerSimReplies, ProbeSensorsOfAPort)
{
    QByteArray p = Ask(WDCB_SENDATA_PB, Bytes({0, 0}));
    // A 2-byte head with the sensor count, then 18 bytes for each sensor: 2 + 36 = 38.
    ASSERT_EQ(p.size(), 2 + 18 * 2);
    EXPECT_EQ(U8(p, 1), 2u);
    EXPECT_EQ(U8(p, 2 + 0), 20u);        // type
    EXPECT_EQ(U8(p, 2 + 1), 16u);        // pressure
    EXPECT_EQ(U8(p, 2 + 18 + 1), 48u);   // temperature
    // Offset 10 holds the lower end of the range, as in the reply for an analog input. It is below
    // zero for the temperature, so the field has to be read as signed.
    EXPECT_EQ(I32(p, 2 + 18 + 10), -5000);

    p = Ask(WDCB_SENOPTION_READ_PB, Bytes({0, 0}));
    // Two sensors of 16 bytes each, with no head, so the second sensor starts at 16.
    ASSERT_EQ(p.size(), 32);
    EXPECT_EQ(U8(p, 0), 3u);
    EXPECT_EQ(U8(p, 2), 32u);
    EXPECT_EQ(I32(p, 4), 12345);
    EXPECT_EQ(I32(p, 8), -77);
    EXPECT_EQ(U8(p, 12), 36u);
    EXPECT_EQ(U8(p, 16 + 2), 0u);  // the second sensor has no parameter

    dev.Model.PB[0].Probe.Sensors[1].Value = 70000;
    p = Ask(WDCB_SENVALUE_PB, Bytes({0, 0}));
    ASSERT_EQ(p.size(), 8);
    // Single-port values keep all 32 bits; the reply for all channels at once limits the same
    // number to 65535.
    EXPECT_EQ(I32(p, 4), 70000);

    // A probe that reports an impossible sensor count still lays out what it has.
    dev.Model.PB[0].Probe = MakeProbe(20, 9, 9);
    p = Ask(WDCB_SENDATA_PB, Bytes({0, 0}));
    EXPECT_EQ(U8(p, 1), 9u);
    // The count byte and the length must agree, as a reader steps through the reply by the count:
    // 2 + 18 * 9 = 164 bytes.
    EXPECT_EQ(p.size(), 2 + 18 * 9);
}

TEST_F(LoggerSimReplies, ValuesOfAllChannelsAtOnce)
{
    Use("V2.15.00");
    dev.Model.AI[1].Value = 70000;
    QByteArray p = Ask(WDCB_SENVALUE_ALL);
    // 4 inputs: u16 states, 4 analog values, 2 + 3 probe values.
    ASSERT_EQ(p.size(), 2 + 2 * 4 + 2 * 5);
    EXPECT_EQ(U16(p, 0), 0b0100u);
    EXPECT_EQ(U16(p, 2), 4000u);
    // 70000 is limited to the largest 16-bit value; cutting off the upper bits would have given
    // 4464.
    EXPECT_EQ(U16(p, 4), 65535u);
    EXPECT_EQ(U16(p, 10), 32000u);

    // Twenty states no longer fit into 16 bits. The state field grows to 4 bytes and the values
    // behind it move up by 2. Input 2 keeps its state through the resize, so two bits are
    // expected.
    dev.Model.DI.resize(20);
    dev.Model.DI[17].State = true;
    p = Ask(WDCB_SENVALUE_ALL);
    ASSERT_EQ(p.size(), 4 + 2 * 4 + 2 * 5);
    EXPECT_EQ(U32(p, 0), (1u << 17) | (1u << 2));
}

TEST_F(LoggerSimReplies, BlockRepliesHoldTheChannelRepliesEndToEnd)
{
    Use("V2.15.00");
    QByteArray p = Ask(WDCB_XL_AI);
    // An entry joins the three single replies: 18 bytes of data, 36 of options and 4 of value make
    // 58. An offset in the options reply is found here at 18 more, so the alias moves from 4 to
    // 22.
    ASSERT_EQ(p.size(), 2 + 58 * 4);
    EXPECT_EQ(U8(p, 0), 4u);
    const int e1 = 2 + 58;
    EXPECT_EQ(U8(p, e1 + 1), 224u);
    EXPECT_EQ(Text(p, e1 + 22, 16), "Pegel Nord");
    EXPECT_EQ(Text(p, e1 + 38, 8), "cm");
    EXPECT_EQ(I32(p, e1 + 46), -500);
    EXPECT_EQ(I32(p, e1 + 50), 62);
    EXPECT_EQ(I32(p, e1 + 54), 70000);

    p = Ask(WDCB_XL_DI);
    // Each entry is 2 bytes of data and 36 of options. The states follow once, as one word behind
    // the last entry.
    ASSERT_EQ(p.size(), 2 + 38 * 4 + 4);
    EXPECT_EQ(U8(p, 2 + 38 * 3 + 1), 240u);
    EXPECT_EQ(Text(p, 2 + 38 * 3 + 30, 8), "AUF");
    EXPECT_EQ(U32(p, p.size() - 4), 0b0100u);

    p = Ask(WDCB_XL_PB);
    EXPECT_EQ(U8(p, 0), 4u);
    // Port 0: block and 2 sensors; port 1 empty; port 2: block and 3 sensors; port 3 empty.
    ASSERT_EQ(p.size(), 2 + 38 * 4 + 40 * 5);
    EXPECT_EQ(I32(p, 2 + 8), 1500);
    EXPECT_EQ(Text(p, 2 + 16, 16), "Brunnen 1");
    EXPECT_EQ(U8(p, 2 + 32), 2u);
    EXPECT_EQ(U16(p, 2 + 34), 1001u);
    const int s0 = 2 + 38;
    EXPECT_EQ(U8(p, s0 + 2), 20u);
    EXPECT_EQ(U8(p, s0 + 3), 16u);
    EXPECT_EQ(U8(p, s0 + 20), 3u);
    EXPECT_EQ(U8(p, s0 + 22), 32u);
    EXPECT_EQ(I32(p, s0 + 24), 12345);
    EXPECT_EQ(U32(p, s0 + 36), 32000u);
    // Blocks have no fixed position: each port starts where the sensors of the one before it end.
    // Here s0 is 40, port 1 starts at 40 + 80 = 120 and port 2 at 120 + 38 = 158.
    const int port1 = s0 + 2 * 40;
    EXPECT_EQ(U8(p, port1 + 32), 0u);
    const int port2 = port1 + 38;
    EXPECT_EQ(U8(p, port2 + 32), 3u);
    EXPECT_EQ(U16(p, port2 + 34), 1002u);
}

TEST_F(LoggerSimReplies, ThirdGenerationChannelReads)
{
    Use("V3.01.07");
    // All four analog inputs, every block.
    QByteArray p = Ask(WDCB_KRV_READ_AI, Bytes({0x0F, 0, 0, 0, 127, 0, 0, 0}));
    // One summand for each of the seven bits in 127, in bit order: identity, alias, median, view,
    // two blocks of 12 bytes and the value. That makes 104 bytes an input.
    const int per = 20 + 44 + 4 + 8 + 12 + 12 + 4;
    ASSERT_EQ(p.size(), 8 + per * 4);
    EXPECT_EQ(U32(p, 0), 0x0Fu);
    EXPECT_EQ(U8(p, 4), 127u);
    const int c1 = 8 + per;
    EXPECT_EQ(U8(p, c1 + 1), 224u);
    EXPECT_EQ(F32(p, c1 + 16), 20.0f);
    EXPECT_EQ(Text(p, c1 + 20 + 4, 16), "Pegel Nord");
    EXPECT_FLOAT_EQ(F32(p, c1 + 20 + 28), -0.5f);
    EXPECT_EQ(U32(p, c1 + per - 4), 70000u);

    // One input by its index: alias, median, view and value.
    p = Ask(WDCB_KRV_READ_AI, Bytes({1, 0, 0, 0, 78, 0, 0, 0}));
    ASSERT_EQ(p.size(), 4 + 44 + 4 + 8 + 4);
    EXPECT_EQ(U8(p, 0), 1u);
    EXPECT_EQ(U8(p, 1), 78u);
    EXPECT_EQ(Text(p, 4 + 4, 16), "Pegel Nord");
    EXPECT_EQ(U8(p, 4 + 44 + 4), 6u);  // display length
    EXPECT_EQ(U32(p, p.size() - 4), 70000u);
    EXPECT_EQ(Kind(WDCB_KRV_READ_AI, Bytes({4, 0, 0, 0, 78, 0, 0, 0})), TAnswer::TKind::Nak);

    // Digital inputs keep identity, names and states only.
    p = Ask(WDCB_KRV_READ_DI, Bytes({0x0F, 0, 0, 0, 127, 0, 0, 0}));
    // The reply names the blocks it really holds: of the requested 127 only 64 + 2 + 1 = 67
    // remain. A reader has to take the layout from this byte, not from its request.
    EXPECT_EQ(U8(p, 4), 67u);
    EXPECT_EQ(U32(p, 8), 0b0100u);
    // The 8-byte head and one state word for all inputs come first, then 8 bytes of identity and
    // 36 of names for each input.
    ASSERT_EQ(p.size(), 12 + (8 + 36) * 4);
    EXPECT_EQ(Text(p, 12 + 44 * 3 + 8 + 28, 8), "AUF");
    p = Ask(WDCB_KRV_READ_DI, Bytes({3, 0, 0, 0, 66, 0, 0, 0}));
    ASSERT_EQ(p.size(), 4 + 4 + 36);
    EXPECT_EQ(U32(p, 4), 0b0100u);
    EXPECT_EQ(Text(p, 8 + 28, 8), "AUF");
}

TEST_F(LoggerSimReplies, ThirdGenerationProbeRead)
{
    Use("V3.01.07");
    dev.Model.PB[3].Name = "Leer";
    // Port 0 everything but the median, port 1 (no probe) and 3 the alias only, port 2 nothing.
    QByteArray p = Ask(WDCB_KRV_READ_PB, Bytes({123 | 128, 2, 0, 2, 0, 0, 0, 0}));
    EXPECT_EQ(VLTest_Hex(p.left(8)), "7B 02 00 02 00 00 00 00");
    int at = 8;
    EXPECT_EQ(U8(p, at + 1), 2u);
    EXPECT_EQ(U16(p, at + 4), 1001u);
    at += 8;
    EXPECT_EQ(Text(p, at + 4, 16), "Brunnen 1");
    EXPECT_FLOAT_EQ(F32(p, at + 20), 1.5f);   // 1500 mm
    EXPECT_FLOAT_EQ(F32(p, at + 24), 1.2f);   // 120 cm
    EXPECT_FLOAT_EQ(F32(p, at + 28), 999.8f);
    at += 36;
    // The analog input's blocks without alias and median, as the alias belongs to the port here:
    // 104 - 44 - 4 = 56.
    const int perSensor = 20 + 8 + 12 + 12 + 4;
    EXPECT_EQ(U8(p, at + 1), 16u);
    EXPECT_EQ(U8(p, at + 20 + 2), 36u);           // view unit
    EXPECT_EQ(U8(p, at + 20 + 8 + 12 + 2), 32u);  // parameter unit
    EXPECT_FLOAT_EQ(F32(p, at + 20 + 8 + 12 + 4), 12345.0f);
    at += 2 * perSensor;
    EXPECT_EQ(U8(p, at + 1), 0u);  // port 1: no sensors, only its alias block
    // Port 2 asked for nothing and takes no bytes, so port 3 follows port 1 directly. Its first
    // byte, the port index, is what tells them apart.
    at += 8 + 36;
    EXPECT_EQ(U8(p, at + 0), 3u);
    EXPECT_EQ(Text(p, at + 8 + 4, 16), "Leer");
    EXPECT_EQ(p.size(), at + 8 + 36);
}

TEST_F(LoggerSimReplies, ThirdGenerationStatusAndValues)
{
    Use("V3.01.07");
    QByteArray p = Ask(WDCB_KRV_STATUS, Bytes({3, 0, 0, 0}));
    ASSERT_EQ(p.size(), 4 + 12 + 32);
    EXPECT_EQ(U8(p, 0), 3u);
    EXPECT_EQ(U8(p, 4), uint32_t(WDDB_REC_ERASED));
    EXPECT_EQ(U32(p, 8), 920368800u);
    // Change and diagnostics blocks are not kept: the reply says so.
    p = Ask(WDCB_KRV_STATUS, Bytes({7, 5, 0, 0}));
    EXPECT_EQ(U8(p, 0), 3u);
    EXPECT_EQ(U8(p, 1), 5u);

    // The 7 asks for analog inputs, digital inputs and probes together. The 1s that follow choose
    // the digital value alone, so an analog entry is 4 bytes of head and 4 of value behind a
    // 16-byte reply head.
    p = Ask(WDCB_KRV_VALUE, Bytes({7, 0, 1, 1, 1, 0, 0, 0}));
    EXPECT_EQ(U8(p, 0), 7u);
    int at = 16;
    EXPECT_EQ(U8(p, at + 1), 1u);
    EXPECT_EQ(U32(p, at + 4), 4000u);
    at += 8 * 4;
    EXPECT_EQ(U32(p, at), 0b0100u);
    at += 4;
    EXPECT_EQ(U8(p, at + 1), 2u);  // port 0: two entries
    EXPECT_EQ(U32(p, at + 8 + 4), 32000u);
    at += 8 + 2 * 8;
    EXPECT_EQ(U8(p, at + 1), 0u);  // port 1: none
    // Other value kinds follow the digital value, one 4-byte value per kind bit.
    p = Ask(WDCB_KRV_VALUE, Bytes({1, 0, 3, 0, 0, 0, 0, 0}));
    // Two kind bits are set, so an entry grows from 8 to 12 bytes and the second value sits at
    // offset 8.
    EXPECT_EQ(p.size(), 16 + 4 * 12);
    EXPECT_FLOAT_EQ(F32(p, 16 + 8), 4.0f);  // 4000 of 20000 digits over 0..20 mA
}

TEST_F(LoggerSimReplies, OverviewAndGraphSettings)
{
    QByteArray p = Ask(WDCB_DESKTOP_READ, Bytes({0, 0}));
    ASSERT_EQ(p.size(), 576);
    EXPECT_EQ(U8(p, 0), 1u);
    EXPECT_EQ(Text(p, 12, 12), "AI 1");
    EXPECT_EQ(Ask(WDCB_DESKTOP_COLOR_READ, Bytes({7, 0})).size(), 576);
    EXPECT_EQ(Kind(WDCB_DESKTOP_READ, Bytes({8, 0})), TAnswer::TKind::Nak);
    // An empty page is refused in the same way as page 8, which lies past the last one.
    dev.Model.Desktop[3].clear();  // a page the logger does not have
    EXPECT_EQ(Kind(WDCB_DESKTOP_READ, Bytes({3, 0})), TAnswer::TKind::Nak);
    p = Ask(WDCB_DESKTOPMAIN_READ);
    ASSERT_EQ(p.size(), 200);
    // The literal is split because a hex escape takes in every hex digit that follows; unsplit,
    // the b and e would become part of the escape.
    EXPECT_EQ(Text(p, 8, 24), "\xDC" "bersicht");
    EXPECT_EQ(Ask(WDCB_GRAPHIC_READ).size() % 12, 0);
}
