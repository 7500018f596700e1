/*
 * Checks the WDL graphic list and the overview desktop, mainly at their limits. Elements added
 * with Add go through ListToPkt into a TVLPktOUT; the raw frame is then fed byte by byte into a
 * TVLPktIN, and PktToList fills the separate init list from it, so a round trip compares what was
 * added with InitList. An element takes 12 payload bytes and one packet carries at most 16. The
 * desktop tests need no packet and look straight into the tab and slot arrays.
 */
#include <gtest/gtest.h>

#include <memory>
#include <random>

#include "VLDesktop_WDLV2.h"
#include "VLPkt.h"
#include "VLTestSupport.h"

namespace {

// 64 KiB each; off the stack.
std::unique_ptr<TVLPktOUT> MakeOut()
{
    auto p = std::make_unique<TVLPktOUT>();
    p->SetUseChecksum(true);
    p->SetSTXByte(STX);
    return p;
}

// The frame as the detector would hand it over.
std::unique_ptr<TVLPktIN> Receive(const QByteArray& frame)
{
    // Checksum use matches MakeOut, so both ends assume the same frame layout.
    auto in = std::make_unique<TVLPktIN>();
    in->SetUseChecksum(true);
    for (char c : frame)
        in->InsertByte(uint8_t(c));
    // Runs after the last byte is in, because offset and size come from the header in the buffer.
    // PktToList finds the payload through those two fields.
    in->GetBorders();
    in->What = TVLPktType::pkData;
    return in;
}

// A frame with the given payload, built independently of the list code.
QByteArray Frame(const QByteArray& payload)
{
    auto out = MakeOut();
    // The payload size is fixed before anything is inserted; the checksum goes in last, once
    // command and payload are in place.
    EXPECT_TRUE(out->CreatePkt(uint32_t(payload.size())));
    out->InsertCommand(WDL_GRAPHIC_LIST_CMD);
    out->InsertArray(0, uint16_t(payload.size()), payload.constData());
    out->InsertCheckSum();
    // iSizeMax is the length of the whole frame, while iSizeUse, as read in Payload, counts the
    // payload alone.
    return QByteArray(reinterpret_cast<const char*>(out->Data), qsizetype(out->iSizeMax));
}

QByteArray Payload(const TVLPkt& p)
{
    return QByteArray(reinterpret_cast<const char*>(p.Data + p.iOffset), qsizetype(p.iSizeUse));
}

// The index goes into several fields, so elements that change places are noticed. Odd i gives a
// sub index of -1, which checks that the sign survives a one-byte field. Elem(3) has group 1, sub
// index -1, mode 3 and colour 0x00030609.
TVLGraphElemWDL Elem(int i)
{
    TVLGraphElemWDL e;
    e.iGroup = 1 + (i % 3);
    e.iGroupIdx = i;
    e.iGroupSubIdx = i % 2 ? -1 : i / 2;
    e.iModeID = i % 5;
    e.iUnitID = 36;
    e.iColor = 0x00010203 * i;
    e.iLineID = 1;
    e.iDotID = 2;
    e.iOptions = i & 1;
    return e;
}

}  // namespace

TEST(VLGraphDesktopWDL, PacketBytes)
{
    TVLGraphElemWDL e;
    e.iGroup = 4;
    e.iGroupIdx = -1;
    e.iGroupSubIdx = -1;
    e.iOptions = 0x101;  // low 8 bits
    e.iUnitID = 36;
    e.iModeID = 2;
    e.iDotID = 3;
    e.iLineID = 5;
    e.iColor = 0x00FF8040;
    TVLGraphDesktopWDL g;
    g.Add(e);
    auto out = MakeOut();
    EXPECT_EQ(g.ListToPkt(*out, 1000), 1);
    EXPECT_EQ(out->GetCommand(), 213);
    // Order in the packet: group, index, sub index, options, unit, mode, dot, line, then the
    // colour as four bytes, lowest first. -1 goes out as FF, options 0x101 as 01, unit 36 as 24,
    // and 0x00FF8040 as 40 80 FF 00.
    EXPECT_EQ(VLTest_Hex(Payload(*out)), "04 FF FF 01 24 02 03 05 40 80 FF 00");
    EXPECT_TRUE(Receive(QByteArray(reinterpret_cast<const char*>(out->Data), out->iSizeMax))->IsValidData());

    // The same packet is filled again: an empty list must still set the command, but with size 0
    // instead of the 12 bytes from before.
    g.ClearMainList();
    EXPECT_EQ(g.ListToPkt(*out, 1000), 0);
    EXPECT_EQ(out->GetCommand(), 213);
    EXPECT_EQ(out->iSizeUse, 0u);
}

TEST(VLGraphDesktopWDL, ElementsSentAreBoundedByTheLoggersLimits)
{
    struct Row {
        int inList;
        int maxPayload;
        int sent;
    };
    // The count sent is the smallest of list size, 16 and maxPayload / 12. For 5 elements and 30
    // bytes, 30 / 12 gives 2 and 6 bytes stay unused; 11 bytes hold no element, and a negative
    // limit counts as no room.
    const Row rows[] = {
        {3, 1000, 3}, {16, 1000, 16}, {17, 1000, 16}, {40, 65534, 16},
        {5, 30, 2},   {5, 24, 2},     {5, 11, 0},     {5, -7, 0},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(testing::Message() << r.inList << " elements, max " << r.maxPayload);
        TVLGraphDesktopWDL g;
        for (int i = 0; i < r.inList; ++i)
            g.Add(Elem(i));
        auto out = MakeOut();
        EXPECT_EQ(g.ListToPkt(*out, r.maxPayload), r.sent);
        EXPECT_EQ(out->iSizeUse, uint32_t(12 * r.sent));
        EXPECT_LE(int(out->iSizeUse), std::max(0, r.maxPayload));
        EXPECT_EQ(g.GetNumOfItems(), r.inList);  // the list itself stays
    }
}

TEST(VLGraphDesktopWDL, ReceivedListTakesWholeElementsUpToSixteen)
{
    struct Row {
        int payloadBytes;
        int taken;
    };
    // 30 bytes give 2 elements and 6 ignored bytes. 204 bytes would hold 17 elements and 1200
    // bytes 100, yet 16 are taken.
    const Row rows[] = {{0, 0}, {11, 0}, {12, 1}, {30, 2}, {192, 16}, {204, 16}, {1200, 16}};
    for (const Row& r : rows) {
        SCOPED_TRACE(r.payloadBytes);
        QByteArray payload;
        // Each twelfth byte starts an element and holds its group; it is set to 1 so that no
        // element has group 0.
        for (int i = 0; i < r.payloadBytes; ++i)
            payload.append(char(i % 12 == 0 ? 1 : i));
        TVLGraphDesktopWDL g;
        // A leftover entry shows that PktToList replaces the init list: with 0 payload bytes its
        // size must drop from 1 to 0.
        g.AddToInitList(Elem(0));
        EXPECT_EQ(g.PktToList(*Receive(Frame(payload))), r.taken);
        EXPECT_EQ(int(g.InitList().size()), r.taken);
    }
}

TEST(VLGraphDesktopWDL, ListRoundTripsThroughThePacket)
{
    TVLGraphDesktopWDL g;
    for (int i = 0; i < 16; ++i)
        g.Add(Elem(i));
    auto out = MakeOut();
    ASSERT_EQ(g.ListToPkt(*out, 1000), 16);
    g.PktToList(*Receive(QByteArray(reinterpret_cast<const char*>(out->Data), out->iSizeMax)));
    ASSERT_EQ(g.InitList().size(), 16u);
    for (int i = 0; i < 16; ++i)
        EXPECT_EQ(g.InitList()[size_t(i)], Elem(i)) << i;
}

TEST(VLGraphDesktopWDL, DeleteOutsideTheListDoesNothing)
{
    TVLGraphDesktopWDL g;
    g.Add(Elem(1));
    g.Add(Elem(2));
    // With two elements the valid indexes are 0 and 1, so 2 is the first one past the end.
    g.Delete(2);
    g.Delete(-1);
    EXPECT_EQ(g.GetNumOfItems(), 2);
    g.Delete(0);
    ASSERT_EQ(g.GetNumOfItems(), 1);
    EXPECT_EQ(g.MainList()[0], Elem(2));
}

TEST(VLGraphDesktopWDL, RandomAndTruncatedPacketsNeverReachPastTheBuffer)
{
    // The fixed seed gives the same packets on each run, so a failing round can be repeated.
    std::mt19937 rng(4711);
    auto in = std::make_unique<TVLPktIN>();
    TVLGraphDesktopWDL g;
    for (int round = 0; round < 2000; ++round) {
        in->Clear();
        const uint32_t n = rng() % 400;
        for (uint32_t i = 0; i < n; ++i)
            in->InsertByte(uint8_t(rng()));
        if (round % 3 == 0) {
            in->GetBorders();  // whatever length the header claims
        } else {
            // borders no detector would accept, up to the very end of the buffer
            in->iOffset = rng() % (VL_PKT_SIZE + 8);
            // Odd rounds claim any 32-bit size, so offset plus size can wrap around; even rounds
            // stay below 300.
            in->iSizeUse = round % 2 ? rng() : rng() % 300;
        }
        const int taken = g.PktToList(*in);
        ASSERT_LE(taken, WDL_GRAPHIC_MAX_ELEMS);
        ASSERT_LE(uint64_t(taken) * 12, uint64_t(in->iSizeUse));
    }
}

// ---- Overview desktop ----

TEST(VLDesktopWDL, ReserveAndRemove)
{
    TVLDesktopWDL d;
    d.Init();
    for (int i = 0; i < WDL_DESK_MAX_ITEMS; ++i)
        EXPECT_EQ(d.Reserve(2), i);
    EXPECT_EQ(d.Reserve(2), -1);
    EXPECT_EQ(d.Tabs[2].NumOfItems, 24);
    EXPECT_EQ(d.FindNextFreeSlotInTab(2), -1);

    d.Remove(2, 5);  // group 0: nothing happens
    EXPECT_EQ(d.Tabs[2].NumOfItems, 24);
    EXPECT_TRUE(d.Tabs[2].Items[5].Reserved);

    // With a sensor assigned, the same Remove takes effect: the count goes from 24 to 23 and slot
    // 5 is the next free one.
    d.AssignSensor(2, 5, 1, 3, -1, nullptr);
    d.Remove(2, 5);
    EXPECT_EQ(d.Tabs[2].NumOfItems, 23);
    EXPECT_FALSE(d.Tabs[2].Items[5].Reserved);
    EXPECT_EQ(d.FindNextFreeSlotInTab(2), 5);

    // outside the tabs and slots
    EXPECT_EQ(d.Reserve(8), -1);
    EXPECT_EQ(d.Reserve(-1), -1);
    d.Remove(2, 24);
    d.AssignPos(9, 0, 1, 1);
    d.AssignColors(0, 99, 1, 2, 3, 4, 5, 6);
    d.ClearTab(8);
    EXPECT_EQ(d.Elem(0, 24), nullptr);
    EXPECT_EQ(d.Tab(-1), nullptr);
}

TEST(VLDesktopWDL, ClearTabSetsColoursAndKeepsLayout)
{
    TVLDesktopWDL d;
    EXPECT_EQ(d.Tabs[0].Items[0].ColorBG, 0);  // zero until Init
    // Position, header and unit are set beside the colours, so Clear can be seen to reset the
    // colours and the change flag while leaving the rest.
    d.AssignPos(1, 3, 40, 50);
    d.AssignViewOptions(1, 3, 36, 7, 2, 2, QStringLiteral("Pegel"));
    d.AssignColors(1, 3, 1, 2, 3, 4, 5, 6);
    d.Tabs[1].IsChanged = true;
    EXPECT_TRUE(d.IsDesktopChanged());
    d.Clear();
    const TVLDesktopElem& e = d.Tabs[1].Items[3];
    EXPECT_EQ(e.ColorBG, 0x80FF);
    EXPECT_EQ(e.Color, 0);
    EXPECT_EQ(e.ColorValBG, 0xFFFFFF);
    EXPECT_EQ(e.ColorVal, 0);
    EXPECT_EQ(e.ColorHeaderBG, 0xFF0000);
    EXPECT_EQ(e.ColorHeader, 0xFFFFFF);
    EXPECT_EQ(e.Left, 40);
    EXPECT_EQ(e.Top, 50);
    EXPECT_EQ(e.Header, QStringLiteral("Pegel"));
    EXPECT_EQ(e.UnitID, 36);
    EXPECT_FALSE(d.IsDesktopChanged());
}
