/*
 * Feeds byte streams to the packet detector and compares the events it raises, its counters and
 * the packet it fills with what is expected. A rig ties a receive packet to a detector and logs
 * each event with the number of bytes fed, so most tests come down to comparing one short text.
 * The frames are mostly built with the outgoing packet class, which checks building and detecting
 * against each other. The collecting state lasts from one byte to the next, and clearing the
 * packet is what returns the detector to idle.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <random>
#include <string>

#include "VLDetect.h"
#include "VLTestSupport.h"

namespace {

// A detector on its received packet that writes every event as "PKT@n", "ACK@n",
// "NAK@n" or "ERR@n", n being the number of bytes fed so far.
struct Rig {
    // Declared before det and therefore destroyed after it, since det works on this packet through
    // a plain pointer.
    std::unique_ptr<TVLPktIN> pkt = std::make_unique<TVLPktIN>();
    TVLDetect det;
    std::string log;
    int fed = 0;

    Rig()
    {
        pkt->SetUseChecksum(true);
        det.SetReceivePkt(pkt.get());
        // Makes one handler per event name. The handlers keep the address of this rig, so a rig
        // must not be copied or moved.
        auto note = [this](const char* what) {
            return [this, what](TVLDetect* sender) {
                EXPECT_EQ(sender, &det);
                if (!log.empty())
                    log += ' ';
                log += std::string(what) + "@" + std::to_string(fed);
            };
        };
        det.OnRsComPkt = note("PKT");
        det.OnRsComACK = note("ACK");
        det.OnRsComNAK = note("NAK");
        det.OnRsComErr = note("ERR");
    }

    void Feed(const QByteArray& bytes)
    {
        for (char c : bytes) {
            // Counted before the byte is handed over, so an event carries the one-based number of
            // the byte that raised it.
            ++fed;
            det.Detect(uint8_t(c));
        }
    }
};

// Builds a frame whose payload byte i is i * 13 + 1, cut to eight bits, so a shifted payload would
// show. An ordinary frame is len + 8 bytes long, for example 11 for a payload of 3. The checksum
// goes in last because it covers what was inserted before.
QByteArray Frame(uint8_t cmd, uint32_t len, uint16_t serial = 0, uint8_t typeId = 0)
{
    auto out = std::make_unique<TVLPktOUT>();
    out->SetUseChecksum(true);
    out->SetSTXByte(STX);
    out->SetSerialID(serial);
    out->SetTypeID(typeId);
    out->CreatePkt(len, false);
    out->InsertCommand(cmd);
    for (uint32_t i = 0; i < len; ++i)
        out->InsertUInt8(i, uint8_t(i * 13 + 1));
    out->InsertCheckSum();
    return QByteArray(reinterpret_cast<const char*>(out->Data), qsizetype(out->iSizeMax));
}

const char* kStatusRequest = "02 10 00 00 00 00 ED 03";

}  // namespace

TEST(VLDetect, EdgeCases)
{
    // The numbers are the state after all bytes were fed. NumRecByt counts noise too, and
    // NumRecPkt counts ACK and NAK along with good frames, but a bad frame only raises NumPktErr.
    struct Row {
        const char* why;
        QByteArray bytes;
        bool enabled;
        std::string events;
        int numPktErr;
        int numRecPkt;
        int numRecByt;
        uint32_t sizeMax;
        uint16_t serialId;
    };
    const QByteArray status = VLTest_FromHex(kStatusRequest);
    const QByteArray xl = Frame(0x84, 1024);
    const Row rows[] = {
        {"a complete frame", status, true, "PKT@8", 0, 1, 8, 8, 0},
        {"a single ACK", VLTest_FromHex("06"), true, "ACK@1", 0, 1, 1, 0, 0},
        {"a single NAK", VLTest_FromHex("15"), true, "NAK@1", 0, 1, 1, 0, 0},
        {"two ACKs", VLTest_FromHex("06 06"), true, "ACK@1 ACK@2", 0, 2, 2, 0, 0},
        {"noise before an ACK", VLTest_FromHex("41 06"), true, "ACK@2", 0, 1, 2, 0, 0},
        {"no ETX", VLTest_FromHex("02 10 00 00 00 00 ED 04"), true, "ERR@8", 1, 0, 8, 8, 0},
        {"a byte after the frame reports it again", status + VLTest_FromHex("FF"), true, "PKT@8 PKT@9", 0, 2, 9, 8, 0},
        {"wake-up echo before the frame", QByteArray(5, '\0') + status, true, "PKT@13", 0, 1, 13, 8, 0},
        {"serial and type id of the header", Frame(0x10, 3, 0x4711, 9), true, "PKT@11", 0, 1, 11, 11, 0x4711},
        {"the extended frame at its 1034th byte", xl, true, "PKT@1034", 0, 1, 1034, 1034, 0},
        {"a frame cut short stays collecting", status.left(7), true, "", 0, 0, 7, 8, 0},
        {"disabled", status + VLTest_FromHex("06 15"), false, "", 0, 0, 0, 0, 0},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.why);
        Rig rig;
        rig.det.SetEnabled(r.enabled);
        rig.Feed(r.bytes);
        EXPECT_EQ(rig.log, r.events);
        EXPECT_EQ(rig.det.NumPktErr, r.numPktErr);
        EXPECT_EQ(rig.det.NumRecPkt, r.numRecPkt);
        EXPECT_EQ(rig.det.NumRecByt, r.numRecByt);
        EXPECT_EQ(rig.pkt->iSizeMax, r.sizeMax);
        EXPECT_EQ(rig.pkt->SerialID(), r.serialId);
    }
}

TEST(VLDetect, ExtendedFrameCarriesItsRealLength)
{
    Rig rig;
    rig.Feed(Frame(0x84, 1024));
    EXPECT_TRUE(rig.pkt->bIsXL);
    EXPECT_EQ(rig.pkt->iSizeUse, 1024u);
    // The payload of an extended frame starts at 8, and checksum and end byte follow it: 8 + 1024
    // + 2 = 1034 bytes.
    EXPECT_EQ(rig.pkt->iOffset, 8u);
    EXPECT_EQ(rig.pkt->GetUInt8(1023), uint8_t(1023 * 13 + 1));
}

TEST(VLDetect, AnIdentityCheckRefusesAnotherLoggersReply)
{
    // With the check on, the packet's own serial number and 0 are accepted. Any other one turns a
    // frame that is otherwise good into an error at its last byte, 6 + 8 = 14.
    for (const auto& [serial, expected] : {std::pair<uint16_t, const char*>{1234, "PKT@14"}, {4711, "ERR@14"},
                                           {0, "PKT@14"}}) {
        Rig rig;
        rig.pkt->SetCheckID(true);
        rig.pkt->SetSerialID(1234);
        rig.Feed(Frame(0x10, 6, serial));
        EXPECT_EQ(rig.log, expected) << serial;
        // While checking, the packet keeps the number it expects; without the check it takes over
        // the one in the header.
        EXPECT_EQ(rig.pkt->SerialID(), 1234) << serial;
    }
}

TEST(VLDetect, ClearingThePacketReturnsToIdle)
{
    Rig rig;
    rig.Feed(VLTest_FromHex(kStatusRequest));
    rig.pkt->Clear();  // what the next request does
    rig.Feed(VLTest_FromHex("41 06"));
    // Without the clearing, the byte 41 would have reported the old frame again. Now it is noise,
    // and the ACK is byte 10.
    EXPECT_EQ(rig.log, "PKT@8 ACK@10");
    rig.det.ResetErrCounter();
    rig.det.ResetRecCounter();
    EXPECT_EQ(rig.det.NumRecPkt, 0);
    EXPECT_EQ(rig.det.NumRecByt, 0);
}

// However the port splits a reply into reads, the detector sees the same bytes in the
// same order and reports the same.
TEST(VLDetect, EverySplitOfARealFrameGivesTheSameResult)
{
    const QByteArray reply = VLTest_FromHex("41 41") + Frame(0x20, 40, 0x1234, 3);
    Rig whole;
    whole.Feed(reply);
    // Two noise bytes and a frame of 40 + 8 bytes.
    ASSERT_EQ(whole.log, "PKT@50");
    // Both ends are included, so the first or the second read is empty once, and an empty read
    // must change nothing.
    for (qsizetype k = 0; k <= reply.size(); ++k) {
        Rig rig;
        rig.det.Detect(reinterpret_cast<const uint8_t*>(reply.constData()), int(k));
        rig.fed = int(reply.size());
        rig.det.Detect(reinterpret_cast<const uint8_t*>(reply.constData()) + k, int(reply.size() - k));
        EXPECT_EQ(rig.det.NumRecPkt, 1) << "split at " << k;
        EXPECT_EQ(rig.det.NumPktErr, 0) << "split at " << k;
        EXPECT_EQ(rig.pkt->iIndex, whole.pkt->iIndex);
        EXPECT_EQ(0, std::memcmp(rig.pkt->Data, whole.pkt->Data, rig.pkt->iSizeMax)) << "split at " << k;
        EXPECT_EQ(rig.pkt->SerialID(), 0x1234);
        EXPECT_EQ(rig.pkt->TypeID(), 3);
    }
}

// A hostile or broken peer: random bytes, headers that claim the largest extended
// length, and streams far longer than the buffer. Nothing is written past it (the
// sanitizer build would stop the test).
TEST(VLDetect, RandomStreamNeverWritesPastTheBuffer)
{
    // The fixed seed gives the same stream in each run, so a failure can be repeated.
    std::mt19937 rng(4711);
    for (int round = 0; round < 12; ++round) {
        Rig rig;
        if (round % 3 == 0)
            rig.Feed(VLTest_FromHex("02 84 FF FF 00 00 FF FF"));  // claims 65535 payload bytes
        // After the claim of 65535 bytes the stream is long enough to run through the whole
        // claimed length.
        const int n = (round % 3 == 0) ? 70000 : 20000;
        for (int i = 0; i < n; ++i) {
            uint8_t b = uint8_t(rng());
            // Extra start bytes make the detector begin collecting far more often than the one in
            // 256 of pure chance.
            if (rng() % 64 == 0)
                b = STX;
            rig.det.Detect(b);
            if (rng() % 5000 == 0)
                rig.pkt->Clear();
            // The index may reach the buffer size, one past the last byte, but not go beyond it.
            ASSERT_LE(rig.pkt->iIndex, VL_PKT_SIZE);
            ASSERT_LE(rig.pkt->iSizeMax, VL_PKT_SIZE);
        }
        EXPECT_GT(rig.det.NumRecByt, 0);
    }
}

TEST(VLDetect, WithoutAReceivePacketNothingHappens)
{
    TVLDetect det;
    int events = 0;
    det.OnRsComACK = [&](TVLDetect*) { ++events; };
    // Even an ACK, which needs no room in a packet, is dropped while no packet is set.
    det.Detect(ACK);
    EXPECT_EQ(events, 0);
}

// The framings no program selects keep their shape: a fixed 12-byte frame that stops
// listening after an ACK or NAK, and a bus frame with a one-byte length.
TEST(VLDetect, OtherFramings)
{
    auto frameOf = [](TVLComType type, uint32_t len) {
        auto out = std::make_unique<TVLPktOUT>();
        // The type comes before CreatePkt because it decides the shape of the frame: 8 payload
        // bytes give 12 in the fixed framing, and 3 give 7 on the bus.
        out->SetComType(type);
        out->SetUseChecksum(true);
        out->CreatePkt(len, false);
        out->Data[0] = STX;  // the bus detector, too, starts on STX
        out->InsertCommand(0x21);
        out->InsertCheckSum();
        return QByteArray(reinterpret_cast<const char*>(out->Data), qsizetype(out->iSizeMax));
    };
    struct Row { const char* why; TVLComType type; QByteArray bytes; std::string events; };
    const Row rows[] = {
        {"fixed frame", TVLComType::ctTypeA, frameOf(TVLComType::ctTypeA, 8), "PKT@12"},
        {"fixed frame after an ACK is ignored", TVLComType::ctTypeA,
         VLTest_FromHex("06") + frameOf(TVLComType::ctTypeA, 8), "ACK@1"},
        {"bus frame", TVLComType::ctTypeSN, frameOf(TVLComType::ctTypeSN, 3), "PKT@7"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.why);
        Rig rig;
        // Packet and detector each hold a type of their own, and the two have to agree.
        rig.pkt->SetComType(r.type);
        rig.det.SetComType(r.type);
        rig.Feed(r.bytes);
        EXPECT_EQ(rig.log, r.events);
    }
}
