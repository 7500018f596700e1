// The serial transport on a pseudo-terminal: frames from the packet buffer, the
// wake-up burst and its timing, notifications, and the speed and text tables.
#include <gtest/gtest.h>

#include <QByteArray>
#include <chrono>
#include <vector>

#include "CommPosix.h"
#include "CommTestSupport.h"
#include "VLComm.h"
#include "VLPkt.h"
#include "VLTestSupport.h"

namespace {

// The transport works on the slave side of a pseudo-terminal while the test reads and writes the
// other side. SetUp leaves the port closed, so a test can still set a timeout or check the closed
// state. The two counters tell the send notification from the wake-up one.
class VLCommPty : public ::testing::Test
{
protected:
    void SetUp() override
    {
        comm.SetDeviceName(pty.SlavePath());
        comm.OnSend = [this](QObject* s) {
            EXPECT_EQ(s, &comm);
            ++sends;
        };
        comm.OnWakeUp = [this](QObject*) { ++wakeUps; };
        pkt.SetUseChecksum(true);
        pkt.SetSTXByte(2);
    }

    // The probe request with command 0x10 and no payload.
    void BuildStatusRequest()
    {
        // A failed ASSERT leaves only this helper and not the calling test, which then goes on
        // with an incomplete packet.
        ASSERT_TRUE(pkt.CreatePkt(0));
        pkt.InsertCommand(0x10);
        pkt.InsertCheckSum();
    }

    TestPty pty;
    TVLComm comm;
    TVLPktOUT pkt;
    int sends = 0;
    int wakeUps = 0;
};

} // namespace

TEST_F(VLCommPty, SendWritesTheFrameAndTheTrailerBytesAsked)
{
    comm.Open();
    BuildStatusRequest();
    ASSERT_EQ(pkt.iSizeMax, 8u);
    // Set by hand, so that the check after the send shows that Send clears it.
    comm.IsWakeUp = true;
    EXPECT_EQ(comm.Send(pkt.Data, int(pkt.iSizeMax)), 8);
    // The start byte 02, the command 10, four zero header bytes for a request without payload or
    // ids, the checksum and the end byte 03.
    EXPECT_EQ(VLTest_Hex(pty.Read(8)), "02 10 00 00 00 00 ED 03");
    EXPECT_EQ(sends, 1);
    EXPECT_FALSE(comm.IsWakeUp);

    // With a delay of two the two 0xFF bytes behind the frame go out as well.
    comm.SetTxEmptyDelay(2);
    // The trailer bytes count in the result: 8 + 2 = 10.
    EXPECT_EQ(comm.Send(pkt.Data, int(pkt.iSizeMax)), 10);
    EXPECT_EQ(VLTest_Hex(pty.Read(10)), "02 10 00 00 00 00 ED 03 FF FF");
    EXPECT_EQ(sends, 2);
    EXPECT_EQ(pty.Queued(), 0);
}

TEST_F(VLCommPty, TheEngineSendsThroughTheTransportInterface)
{
    TVLTransport& line = comm.Transport();
    line.Open();
    BuildStatusRequest();
    EXPECT_EQ(line.Send(pkt.Data, int(pkt.iSizeMax)), 8);
    EXPECT_EQ(VLTest_Hex(pty.Read(8)), "02 10 00 00 00 00 ED 03");
    EXPECT_EQ(line.WriteByte(0x06), 1);
    EXPECT_EQ(VLTest_Hex(pty.Read(1)), "06");
    // Only Send raised the notification; WriteByte through the interface raises none.
    EXPECT_EQ(sends, 1);
    // The name of the slave device differs from run to run, so only its beginning is compared.
    EXPECT_EQ(line.GetConfigStr().left(5), "/dev/");

    // A speed change as the engine makes it: close, set, open.
    EXPECT_EQ(line.BaudRate(), 9600);
    line.Close();
    line.SetBaudRate(line.BaudRateOfIndex(3));
    line.Open();
    EXPECT_EQ(comm.BaudRate(), br57600);
    int rate = 0;
    // Asks the terminal itself for its speed, since the property alone would not show that the new
    // rate reached the device.
    ASSERT_EQ(CommPosix::GetSpeed(pty.Master(), rate), 0);
    EXPECT_EQ(rate, 57600);
    EXPECT_EQ(line.BaudRate(), 57600);

    // Faults of the line are the exception the engine catches.
    line.Close();
    // With the port closed, each of the three ways of writing throws rather than returning an
    // error count.
    EXPECT_THROW(line.Send(pkt.Data, int(pkt.iSizeMax)), ECommError);
    EXPECT_THROW(line.WakeUp(pkt.Data, 4), ECommError);
    EXPECT_THROW(line.WriteByte(0), ECommError);
    comm.SetDeviceName("/nonexistent/ttyUSB9");
    EXPECT_THROW(line.Open(), ECommError);
}

TEST_F(VLCommPty, WakeUpReturnsOnceTheBurstCanHaveLeftTheWire)
{
    struct Row {
        TBaudrate baud;
        int size;
        // For example, 100 bytes at 9600 are 1000 bit times, or 104167 microseconds.
        long long wireUs;  // ten bit times per byte
    };
    const Row rows[] = {
        {br9600, 100, 104167},
        {br115200, 400, 34722},
        {br57600, 100, 17361},
    };
    comm.Open();
    for (const Row& r : rows) {
        SCOPED_TRACE(r.size);
        // The speed changes while the port is open, and the wait has to follow it. If the last row
        // still counted at 115200, it would return after about 8681 microseconds instead of 17361.
        comm.SetBaudRate(r.baud);
        const std::vector<uint8_t> burst(size_t(r.size), 0);
        const auto start = std::chrono::steady_clock::now();
        EXPECT_EQ(comm.WakeUp(burst.data(), r.size), r.size);
        const auto took = std::chrono::duration_cast<std::chrono::microseconds>(
                              std::chrono::steady_clock::now() - start)
                              .count();
        // The delay the caller starts next must not overlap the burst.
        EXPECT_GE(took, r.wireUs);
        EXPECT_TRUE(comm.IsWakeUp);
        // Empties the line, so the next row reads its own burst only.
        EXPECT_EQ(pty.Read(r.size), QByteArray(r.size, '\0'));
    }
    EXPECT_EQ(wakeUps, 3);
    EXPECT_EQ(sends, 0);
}

TEST_F(VLCommPty, SingleBytesAndTheirNotifications)
{
    comm.Open();
    const uint8_t burst[4] = {};
    comm.WakeUp(burst, 4);
    ASSERT_TRUE(comm.IsWakeUp);
    EXPECT_EQ(comm.WriteByte(0x15), 1);
    EXPECT_TRUE(comm.IsWakeUp);  // a single byte leaves the flag alone
    EXPECT_EQ(sends, 0);
    // SendChar counts as a send: unlike WriteByte it clears the flag and notifies.
    EXPECT_EQ(comm.SendChar('A'), 1);
    EXPECT_FALSE(comm.IsWakeUp);
    EXPECT_EQ(sends, 1);
    // Nothing was read so far, so all six bytes are still queued in the order written: the burst,
    // 0x15 and the letter A.
    EXPECT_EQ(VLTest_Hex(pty.Read(6)), "00 00 00 00 15 41");

    uint8_t b = 0xAA;
    // With nothing waiting ReadByte returns 0 at once instead of blocking.
    EXPECT_EQ(comm.ReadByte(b), 0);
    pty.Write("Z");
    // A byte written on the other side may take a moment to show up in the input queue, so the
    // test polls for it.
    ASSERT_TRUE(PollUntil([&] { return comm.InQueCount() == 1; }));
    EXPECT_EQ(comm.ReadByte(b), 1);
    EXPECT_EQ(b, 'Z');
}

TEST_F(VLCommPty, ATimedOutSendRaisesNoNotificationButClearsTheWakeUpFlag)
{
    comm.SetWriteTimeout(100);
    comm.Open();
    comm.IsWakeUp = true;
    // The other side never reads: a large enough write cannot finish.
    std::vector<uint8_t> big(256 * 1024, 0x55);
    // 256 KiB is more than the terminal buffers while nobody reads, so the write stalls until the
    // timeout of 100 and reports -1.
    EXPECT_EQ(comm.Send(big.data(), int(big.size())), -1);
    EXPECT_EQ(sends, 0);
    EXPECT_FALSE(comm.IsWakeUp);
}

// Each table has its own fallback: an unknown index or rate becomes br9600, while a speed outside
// the five listed ones gives index 0 and rate 0.
TEST(TVLComm, SpeedTables)
{
    struct IndexRow {
        int index;
        TBaudrate baud;
    };
    for (const IndexRow& r : {IndexRow{0, br9600}, {1, br19200}, {2, br38400}, {3, br57600}, {4, br115200},
                              {5, br9600}, {7, br9600}, {-1, br9600}}) {
        EXPECT_EQ(TVLComm::IndexToBaudrateType(r.index), r.baud) << r.index;
    }
    struct BaudRow {
        TBaudrate baud;
        int index, rate;
    };
    // Index 0 alone does not prove br9600, as br4800 yields it too; the rate of 0 tells them
    // apart.
    for (const BaudRow& r : {BaudRow{br9600, 0, 9600}, {br19200, 1, 19200}, {br38400, 2, 38400},
                             {br57600, 3, 57600}, {br115200, 4, 115200}, {br4800, 0, 0}, {br14400, 0, 0},
                             {br256000, 0, 0}}) {
        EXPECT_EQ(TVLComm::BaudrateTypeToIndex(r.baud), r.index) << r.baud;
        EXPECT_EQ(TVLComm::BaudrateTypeToInteger(r.baud), r.rate) << r.baud;
    }
    struct RateRow {
        int rate;
        TBaudrate baud;
    };
    for (const RateRow& r : {RateRow{19200, br19200}, {38400, br38400}, {57600, br57600}, {115200, br115200},
                             {9600, br9600}, {4800, br9600}, {0, br9600}}) {
        EXPECT_EQ(TVLComm::IntegerToBaudrateType(r.rate), r.baud) << r.rate;
    }
    TVLComm comm;
    TVLTransport& line = comm.Transport();
    EXPECT_EQ(line.BaudRateOfIndex(4), 115200);
    EXPECT_EQ(line.BaudRateOfIndex(9), 9600);
    line.SetBaudRate(14400);
    // The setter of the interface accepts 14400 although no index stands for it. A number that is
    // no known speed, such as 12345, ends up at 9600.
    EXPECT_EQ(comm.BaudRate(), br14400);
    line.SetBaudRate(12345);
    EXPECT_EQ(comm.BaudRate(), br9600);
}

TEST(TVLComm, ConfigText)
{
    struct Row {
        const char* name;
        TBaudrate baud;
        TDatabits data;
        TParity parity;
        TStopbits stop;
        const char* text;
    };
    // Mark and space parity have no letter and drop their field along with its comma, so those
    // texts have four parts instead of five. One and a half stop bits are written as 15.
    const Row rows[] = {
        {"Com2", br9600, da8, paNone, sb10, "Com2,9600,8,N,1"},
        {"Com1", br19200, da7, paEven, sb20, "Com1,19200,7,E,2"},
        {"Com1", br19200, da7, paMark, sb20, "Com1,19200,7,2"},
        {"Com1", br19200, da7, paSpace, sb10, "Com1,19200,7,1"},
        {"COM3", br110, da5, paOdd, sb15, "COM3,110,5,O,15"},
        {"/dev/ttyUSB0", br256000, da4, paNone, sb10, "/dev/ttyUSB0,256000,4,N,1"},
    };
    for (const Row& r : rows) {
        TVLComm comm;
        comm.SetDeviceName(r.name);
        comm.SetBaudRate(r.baud);
        comm.SetDatabits(r.data);
        comm.SetParity(r.parity);
        comm.SetStopbits(r.stop);
        EXPECT_EQ(comm.GetConfigStr(), r.text);
        EXPECT_EQ(comm.Transport().GetConfigStr(), r.text);
    }
    // A transport nobody has configured still describes a complete setting.
    EXPECT_EQ(TVLComm().GetConfigStr(), "Com2,9600,8,N,1");
}
