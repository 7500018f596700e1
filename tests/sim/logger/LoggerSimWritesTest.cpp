// What the PC writes into the simulated logger comes back from its reads, in the older
// fixed records and in the third generation's content blocks; malformed writes are
// refused and change nothing.
#include <gtest/gtest.h>

#include "LoggerSimDevice.h"
#include "LoggerSimTestUtil.h"

using namespace LoggerSim;
using namespace LoggerSimTest;

namespace {

// Calls the device directly, with no socket or framing between. The test framework builds a new
// fixture for each test, so every test starts with its own device and no write carries over into
// another.
class LoggerSimWrites : public ::testing::Test {
protected:
    TAnswer::TKind Write(uint8_t ACommand, const QByteArray& APayload)
    {
        return dev.Answer(ACommand, APayload).Kind;
    }
    // A wrong kind of answer is reported with the command number, but the test runs on with
    // whatever payload came back.
    QByteArray Read(uint8_t ACommand, const QByteArray& APayload = {})
    {
        const TAnswer a = dev.Answer(ACommand, APayload);
        EXPECT_EQ(a.Kind, TAnswer::TKind::Packet) << int(ACommand);
        return a.Payload;
    }
    TDevice dev;
};

constexpr auto ACK = TAnswer::TKind::Ack;
constexpr auto NAK = TAnswer::TKind::Nak;

}  // namespace

TEST_F(LoggerSimWrites, AnalogAndDigitalOptionRecords)
{
    // Input number at 0, texts at 4 and 20, and two signed 32-bit limits at 28 and 32, which count
    // thousandths.
    const QByteArray ai = TPayload(36)
                              .Put(0, 2)
                              .Put(1, 3)
                              .Put(2, 7)
                              .Put(3, 1)
                              .PutText(4, "Zulauf")
                              .PutText(20, "l/s")
                              .Put(28, uint32_t(-500), 4)
                              .Put(32, 20000, 4);
    EXPECT_EQ(Write(WDCB_SENOPTION_WRITE_AI, ai), ACK);
    EXPECT_EQ(Read(WDCB_SENOPTION_READ_AI, Bytes({2, 0})), ai);  // the same record comes back
    // The record's -500 thousandths arrive in the model as -0.5.
    EXPECT_DOUBLE_EQ(dev.Model.AI[2].AliasMin, -0.5);

    const QByteArray di = TPayload(36).Put(0, 1).PutText(4, "Pumpe").PutText(20, "aus").PutText(28, "an");
    EXPECT_EQ(Write(WDCB_SENOPTION_WRITE_DI, di), ACK);
    EXPECT_EQ(Read(WDCB_SENOPTION_READ_DI, Bytes({1, 0})), di);

    // A copy taken before the refused writes, to compare with afterwards.
    const TModel before = dev.Model;
    // One byte short of the 36-byte record is enough for a refusal.
    EXPECT_EQ(Write(WDCB_SENOPTION_WRITE_AI, ai.left(35)), NAK);
    EXPECT_EQ(Write(WDCB_SENOPTION_WRITE_AI, TPayload(36).Put(0, 9)), NAK);  // no input 9
    EXPECT_EQ(Write(WDCB_SENOPTION_WRITE_DI, di.left(20)), NAK);
    EXPECT_EQ(dev.Model.AI[2].Alias, before.AI[2].Alias);
}

TEST_F(LoggerSimWrites, ProbeSensorOptionsByPart)
{
    // Display part of sensor 1 on port 2.
    EXPECT_EQ(Write(WDCB_SENOPTION_WRITE_PB, TPayload(16).Put(0, 2).Put(1, 1).Put(4, 2).Put(12, 49).Put(14, 8).Put(15, 3)),
              ACK);
    // Each sensor takes 16 bytes in the reply, so sensor 1 starts at byte 16. Within them the
    // display fields keep the offsets they had in the write: 12, 14 and 15.
    QByteArray p = Read(WDCB_SENOPTION_READ_PB, Bytes({2, 0}));
    EXPECT_EQ(U8(p, 16 + 12), 49u);
    EXPECT_EQ(U8(p, 16 + 14), 8u);
    EXPECT_EQ(U8(p, 16 + 15), 3u);

    // Level parameter of the pressure sensor on port 0, then cleared as a new recording does.
    EXPECT_EQ(Write(WDCB_SENOPTION_WRITE_PB, TPayload(16).Put(0, 0).Put(4, 1).Put(6, 32).Put(8, 15000, 4)), ACK);
    // Parameter fields move four bytes forward between write and read: the unit goes from 6 to 2,
    // the value from 8 to 4.
    p = Read(WDCB_SENOPTION_READ_PB, Bytes({0, 0}));
    EXPECT_EQ(U8(p, 2), 32u);
    EXPECT_EQ(I32(p, 4), 15000);
    EXPECT_EQ(U8(p, 12), 36u);  // display part untouched
    // Unit and value are left at zero here, and the write stores those zeros; part 1 again selects
    // the parameter fields.
    EXPECT_EQ(Write(WDCB_SENOPTION_WRITE_PB, TPayload(16).Put(0, 0).Put(4, 1)), ACK);
    p = Read(WDCB_SENOPTION_READ_PB, Bytes({0, 0}));
    EXPECT_EQ(U8(p, 2), 0u);
    EXPECT_EQ(I32(p, 4), 0);

    EXPECT_EQ(Write(WDCB_SENOPTION_WRITE_PB, TPayload(16).Put(0, 1).Put(4, 1)), NAK);           // no probe
    EXPECT_EQ(Write(WDCB_SENOPTION_WRITE_PB, TPayload(16).Put(0, 0).Put(1, 2).Put(4, 1)), NAK); // no sensor 2
    EXPECT_EQ(Write(WDCB_SENOPTION_WRITE_PB, TPayload(16).Put(0, 0).Put(4, 4)), NAK);           // no such part
}

TEST_F(LoggerSimWrites, PortOptionsAndTheirThirdGenerationForm)
{
    const QByteArray w = TPayload(34)
                             .Put(0, 1)
                             .Put(2, 0x4142, 2)
                             .Put(4, 36)
                             .Put(5, 34)
                             .Put(6, 12, 4)
                             .Put(10, 250, 4)
                             .Put(14, 1002000, 4)
                             .PutText(18, "Messstelle 7");
    EXPECT_EQ(Write(WDCB_PRBOPTION_WRITE_PB, w), ACK);
    // The reply lacks the two bytes at offset 2 of the write, so each later field is read two
    // bytes earlier: the unit at 2 instead of 4, the name at 16 instead of 18.
    QByteArray p = Read(WDCB_PRBOPTION_READ_PB, Bytes({1, 0}));
    EXPECT_EQ(U8(p, 2), 36u);
    EXPECT_EQ(U8(p, 3), 34u);
    EXPECT_EQ(I32(p, 4), 12);
    EXPECT_EQ(I32(p, 8), 250);
    EXPECT_EQ(I32(p, 12), 1002000);
    EXPECT_EQ(Text(p, 16, 16), "Messstelle 7");

    // Only the profile is replaced; the model keeps the port options written above.
    dev.Model.Profile = ProfileForVersion("V3.01.07");
    // The port block of the third generation: references in metres, density in kg/m3.
    const QByteArray krv = TPayload(40)
                               .Put(0, 1)
                               .Put(1, 2)
                               .Put(3, 255)
                               .Put(4, 255)
                               .PutText(8, "Neu")
                               .PutF(24, 2.5f)
                               .PutF(28, 0.75f)
                               .PutF(32, 999.8f);
    EXPECT_EQ(Write(WDCB_KRV_WRITE_PB, krv), ACK);
    EXPECT_EQ(dev.Model.PB[1].ROKUnit, 33);
    // The model counts in thousandths: 2.5 becomes 2500, and the density 999.8 becomes 999800.
    EXPECT_EQ(dev.Model.PB[1].ROK, 2500);
    EXPECT_EQ(dev.Model.PB[1].GOK, 750);
    EXPECT_EQ(dev.Model.PB[1].MediaDensity, 999800);
    // The port block starts at byte 4 of the write but at byte 16 of this reply, so the float
    // written at 24 is read at 36.
    p = Read(WDCB_KRV_READ_PB, Bytes({0, 2, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(Text(p, 8 + 8 + 4, 16), "Neu");
    EXPECT_FLOAT_EQ(F32(p, 8 + 8 + 20), 2.5f);
    EXPECT_FLOAT_EQ(F32(p, 8 + 8 + 24), 0.75f);

    // Only the alias fields whose bits are set change.
    EXPECT_EQ(Write(WDCB_KRV_WRITE_PB, TPayload(40).Put(0, 1).Put(1, 2).Put(3, 255).Put(4, 1).PutText(8, "Nur Name")),
              ACK);
    EXPECT_EQ(dev.Model.PB[1].Name, "Nur Name");
    // The payload holds 0.0 in this field, so 2500 survives only because its bit in byte 4 is
    // clear.
    EXPECT_EQ(dev.Model.PB[1].ROK, 2500);
}

TEST_F(LoggerSimWrites, ThirdGenerationChannelBlocks)
{
    dev.Model.Profile = ProfileForVersion("V3.01.07");
    // Analog input 3: alias, median and view, no user text: 4 + 44 + 4 + 8 = 60 bytes.
    const QByteArray ai = TPayload(60)
                              .Put(0, 3)
                              .Put(1, 14)
                              .Put(4, 255)
                              .PutText(8, "Druck")
                              .PutText(24, "bar")
                              .PutF(32, 0.0f)
                              .PutF(36, 2.5f)
                              .Put(48, 5)
                              .Put(52, 9)
                              .Put(53, 4);
    EXPECT_EQ(Write(WDCB_KRV_WRITE_AI, ai), ACK);
    // The blocks lie in the reply as in the write: four leading bytes, 44 of alias, 4 of median,
    // then the view at 52.
    QByteArray p = Read(WDCB_KRV_READ_AI, Bytes({3, 0, 0, 0, 78, 0, 0, 0}));
    EXPECT_EQ(Text(p, 4 + 4, 16), "Druck");
    EXPECT_EQ(Text(p, 4 + 20, 8), "bar");
    EXPECT_FLOAT_EQ(F32(p, 4 + 32), 2.5f);
    EXPECT_EQ(U8(p, 4 + 44), 5u);
    EXPECT_EQ(U8(p, 4 + 48), 9u);
    EXPECT_EQ(U8(p, 4 + 49), 4u);
    // The older read sees the same settings.
    p = Read(WDCB_SENOPTION_READ_AI, Bytes({3, 0}));
    EXPECT_EQ(Text(p, 4, 16), "Druck");
    // The 2.5 written as a float reads as 2500 thousandths in the older record.
    EXPECT_EQ(I32(p, 32), 2500);

    // With a user text the blocks start 8 bytes later.
    const QByteArray withText = TPayload(12 + 4).Put(0, 0).Put(1, 4).Put(2, 1).PutText(4, "OPERATOR").Put(12, 7);
    EXPECT_EQ(Write(WDCB_KRV_WRITE_AI, withText), ACK);
    // Content 4 announces the median alone. It would stand at byte 4, but the eight characters of
    // user text push it to 12.
    EXPECT_EQ(dev.Model.AI[0].Median, 7);

    const QByteArray di = TPayload(40).Put(0, 2).Put(1, 2).Put(4, 255).PutText(8, "Tuer").PutText(24, "zu").PutText(32, "offen");
    EXPECT_EQ(Write(WDCB_KRV_WRITE_DI, di), ACK);
    // The alias block starts at byte 8 of this reply, four later than for the analog input, so the
    // text written at 32 is read at 36.
    p = Read(WDCB_KRV_READ_DI, Bytes({2, 0, 0, 0, 66, 0, 0, 0}));
    EXPECT_EQ(Text(p, 8 + 4, 16), "Tuer");
    EXPECT_EQ(Text(p, 8 + 28, 8), "offen");

    // A write whose payload lacks a block its content announces is refused untouched.
    EXPECT_EQ(Write(WDCB_KRV_WRITE_AI, ai.left(59)), NAK);
    // The length is right for content 14, so the input number alone causes the refusal.
    EXPECT_EQ(Write(WDCB_KRV_WRITE_AI, TPayload(60).Put(0, 4).Put(1, 14)), NAK);  // no input 4
    EXPECT_EQ(dev.Model.AI[3].Alias, "Druck");

    // Probe sensor display settings (the program's view write) and the parameter block.
    EXPECT_EQ(Write(WDCB_KRV_WRITE_PB, TPayload(12).Put(0, 2).Put(1, 8).Put(3, 1).Put(4, 9).Put(5, 1).Put(6, 50).Put(7, 2)),
              ACK);
    // Byte 3 of the write chose sensor 1; byte 0 chose port 2.
    const TProbeSensor& s = dev.Model.PB[2].Probe.Sensors[1];
    EXPECT_EQ(s.ViewLen, 9);
    EXPECT_EQ(s.ViewUnitID, 50);
    EXPECT_EQ(s.ViewMode, 2);
    EXPECT_EQ(Write(WDCB_KRV_WRITE_PB, TPayload(16).Put(0, 0).Put(1, 32).Put(3, 0).Put(6, 32).PutF(8, 100.0f).PutF(12, 5.0f)),
              ACK);
    EXPECT_EQ(dev.Model.PB[0].Probe.Sensors[0].ParamUnitID, 32);
    // Parameters are kept as given, 5.0 and not 5000, unlike the port's references.
    EXPECT_DOUBLE_EQ(dev.Model.PB[0].Probe.Sensors[0].Param2, 5.0);
    EXPECT_EQ(Write(WDCB_KRV_WRITE_PB, TPayload(12).Put(0, 1).Put(1, 8).Put(3, 0)), NAK);  // port 1 has no probe
    // In byte 3, 255 stands for the port itself, as in the port block write, and a port has no
    // view settings.
    EXPECT_EQ(Write(WDCB_KRV_WRITE_PB, TPayload(12).Put(0, 0).Put(1, 8).Put(3, 255)), NAK); // view of the port
}

TEST_F(LoggerSimWrites, OverviewPagesAndGraphList)
{
    // Two leading bytes, then 24 records of 24 bytes: 2 + 576 = 578. Record 23 is the last and
    // starts at 554, so a text in it shows that the page is kept to its end.
    TPayload page(578);
    page.Put(0, 5).Put(2 + 24 * 23, 4).PutText(2 + 24 * 23 + 12, "Letztes");
    EXPECT_EQ(Write(WDCB_DESKTOP_WRITE, page), ACK);
    QByteArray p = Read(WDCB_DESKTOP_READ, Bytes({5, 0}));
    // The reply leaves out the two leading bytes that carry the page number.
    EXPECT_EQ(p, QByteArray(page).mid(2));
    TPayload colors(578);
    colors.Put(0, 5).Put(2 + 24 * 1, 0x00FF8040, 4);
    EXPECT_EQ(Write(WDCB_DESKTOP_COLOR_WRITE, colors), ACK);
    // Record 1 starts at 2 + 24 = 26 in the write and at 24 in the reply, which again has no
    // leading bytes.
    EXPECT_EQ(U32(Read(WDCB_DESKTOP_COLOR_READ, Bytes({5, 0})), 24), 0x00FF8040u);
    EXPECT_EQ(Write(WDCB_DESKTOP_WRITE, QByteArray(page).left(100)), NAK);
    // The length is right, so page number 8 is what gets refused.
    EXPECT_EQ(Write(WDCB_DESKTOP_WRITE, TPayload(578).Put(0, 8)), NAK);

    TPayload main(200);
    main.Put(0, 1).Put(1, 1).PutText(8 + 24, "Zweite Seite");
    EXPECT_EQ(Write(WDCB_DESKTOPMAIN_WRITE, main), ACK);
    // Here the reply is the whole 200-byte record, leading bytes included.
    EXPECT_EQ(Read(WDCB_DESKTOPMAIN_READ), QByteArray(main));

    // An empty payload is a valid write that empties the list; the read after it must still answer
    // with a packet, though an empty one.
    EXPECT_EQ(Write(WDCB_GRAPHIC_WRITE, {}), ACK);
    EXPECT_EQ(Read(WDCB_GRAPHIC_READ), QByteArray());
    const QByteArray g = Bytes({4, 0, 1, 0, 36, 2, 1, 1, 0x40, 0x80, 0xFF, 0});
    EXPECT_EQ(Write(WDCB_GRAPHIC_WRITE, g), ACK);
    // The list comes back byte for byte, so the length of the reply follows what was written.
    EXPECT_EQ(Read(WDCB_GRAPHIC_READ), g);
}
