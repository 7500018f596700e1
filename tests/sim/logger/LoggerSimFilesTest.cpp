// The simulated logger's files: opened by path, read in chunks from increasing
// offsets through a handle, closed, erased.
#include <gtest/gtest.h>

#include "LoggerSimDevice.h"
#include "LoggerSimTestUtil.h"

using namespace LoggerSim;
using namespace LoggerSimTest;

namespace {

// The packet size as u16, then the path up to the end of the payload, without a terminator or a
// length.
QByteArray Open(const QByteArray& APath, int APacketSize)
{
    return QByteArray(TPayload(2).Put(0, uint32_t(APacketSize), 2)) + APath;
}

// The handle is at 0 and the file offset at 4; bytes 2 and 3 are not set here.
QByteArray BytesAt(uint16_t AHandle, uint32_t AOffset)
{
    return TPayload(8).Put(0, AHandle, 2).Put(4, AOffset, 4);
}

}  // namespace

TEST(LoggerSimFiles, ChunksUntilTheEnd)
{
    struct Row {
        int size;
        int packet;
        std::vector<int> chunks;  // payload sizes of the byte replies until the empty one
    };
    // For 1200 bytes in packets of 512 the replies are 512, 512, 176 and an empty one. The empty
    // reply marks the end, also when the size is an exact multiple, as with 512, or when the file
    // is empty.
    const Row rows[] = {
        {1200, 512, {512, 512, 176, 0}},
        {512, 512, {512, 0}},
        {0, 512, {0}},
        {5000, 0, {1000, 1000, 1000, 1000, 1000, 0}},   // 0: the logger's own limit
        {3000, 4096, {1000, 1000, 1000, 0}},             // capped at the logger's limit
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.size);
        TDevice dev;
        QByteArray content;
        // The pattern repeats after 256 bytes, so a chunk shifted by less than that shows up in
        // the comparison.
        for (int i = 0; i < r.size; ++i)
            content.append(char(i * 7));
        // The file is stored in one spelling and opened in another: the key ignores upper and
        // lower case.
        dev.Model.Files[FileKey("\\CompactFlash\\big.bin")] = TFile{"\\CompactFlash\\big.bin", content};
        const TAnswer open = dev.Answer(WDCB_FILE_READ_INIT, Open("\\compactflash\\BIG.BIN", r.packet));
        ASSERT_EQ(open.Kind, TAnswer::TKind::Packet);
        ASSERT_EQ(open.Payload.size(), 8);
        // The open reply holds the handle as u16 at 0 and the file size at 4.
        const uint16_t h = uint16_t(U16(open.Payload, 0));
        EXPECT_EQ(I32(open.Payload, 4), r.size);
        QByteArray got;
        std::vector<int> sizes;
        for (size_t i = 0; i < r.chunks.size(); ++i) {
            // The offset asked for is the number of bytes received so far. At the end of the file
            // the answer is an empty packet, not a NAK.
            const TAnswer a = dev.Answer(WDCB_FILE_READ_BYTES, BytesAt(h, uint32_t(got.size())));
            ASSERT_EQ(a.Kind, TAnswer::TKind::Packet);
            sizes.push_back(int(a.Payload.size()));
            got += a.Payload;
        }
        EXPECT_EQ(sizes, r.chunks);
        EXPECT_EQ(got, content);
        EXPECT_EQ(dev.Answer(WDCB_FILE_READ_DONE, TPayload(4).Put(0, h, 2)).Kind, TAnswer::TKind::Ack);
        // Closing gives up the handle, so a second close and a later read through it are both
        // refused.
        EXPECT_EQ(dev.Answer(WDCB_FILE_READ_DONE, TPayload(4).Put(0, h, 2)).Kind, TAnswer::TKind::Nak);
        EXPECT_EQ(dev.Answer(WDCB_FILE_READ_BYTES, BytesAt(h, 0)).Kind, TAnswer::TKind::Nak);
    }
}

TEST(LoggerSimFiles, TheLoggersOwnFilesAndRefusals)
{
    TDevice dev;
    for (const char* path : {"\\CompactFlash\\wdl.log", "\\CompactFlash\\record.xml",
                             "\\CompactFlash\\wdl\\log\\system.log", "\\CompactFlash\\wdl\\rec\\record.xml"}) {
        const TAnswer a = dev.Answer(WDCB_FILE_READ_INIT, Open(path, 512));
        ASSERT_EQ(a.Kind, TAnswer::TKind::Packet) << path;
        EXPECT_GT(I32(a.Payload, 4), 0) << path;
    }
    // Four files are open; a fifth open is refused until one is closed.
    EXPECT_EQ(dev.Answer(WDCB_FILE_READ_INIT, Open("\\CompactFlash\\wdl.log", 512)).Kind, TAnswer::TKind::Nak);
    // Handle 1 is among the four open ones, so this close makes room for the next open.
    EXPECT_EQ(dev.Answer(WDCB_FILE_READ_DONE, TPayload(4).Put(0, 1, 2)).Kind, TAnswer::TKind::Ack);
    const TAnswer again = dev.Answer(WDCB_FILE_READ_INIT, Open("\\CompactFlash\\wdl.log", 512));
    ASSERT_EQ(again.Kind, TAnswer::TKind::Packet);

    // An open file keeps what it held when it was opened.
    const uint16_t h = uint16_t(U16(again.Payload, 0));
    dev.Model.Files[FileKey("\\CompactFlash\\wdl.log")].Data = "changed";
    const TAnswer part = dev.Answer(WDCB_FILE_READ_BYTES, BytesAt(h, 0));
    EXPECT_TRUE(part.Payload.startsWith("01.03.24"));

    EXPECT_EQ(dev.Answer(WDCB_FILE_READ_INIT, Open("\\CompactFlash\\nix.txt", 512)).Kind, TAnswer::TKind::Nak);
    // Two bytes hold a packet size but no path.
    EXPECT_EQ(dev.Answer(WDCB_FILE_READ_INIT, Bytes({0, 2})).Kind, TAnswer::TKind::Nak);
    // The erase succeeds although a handle on the file is still open, and again the spelling
    // differs in case only.
    EXPECT_EQ(dev.Answer(WDCB_FILE_ERASE, "\\COMPACTFLASH\\WDL.LOG").Kind, TAnswer::TKind::Ack);
    EXPECT_EQ(dev.Model.Files.count(FileKey("\\CompactFlash\\wdl.log")), 0u);
    EXPECT_EQ(dev.Answer(WDCB_FILE_ERASE, "\\CompactFlash\\wdl.log").Kind, TAnswer::TKind::Nak);
    // An empty path is refused as well.
    EXPECT_EQ(dev.Answer(WDCB_FILE_ERASE, {}).Kind, TAnswer::TKind::Nak);
}
