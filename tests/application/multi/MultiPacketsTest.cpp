// The overview-desktop requests byte for byte: element slots at their offsets, free
// slots empty, texts cut to their fields and in Windows-1252, nothing of an earlier
// request left behind, and no request for a page that does not exist.
#include <gtest/gtest.h>

#include <QByteArray>

#include "TandorV2Packets.h"
#include "VLDecl_WDLV2.h"
#include "VLDesktop_WDLV2.h"
#include "VLPkt.h"

using namespace TandorV2;

namespace {

// Copies the bytes out of the packet, so a result stays valid when the same packet is filled
// again.
QByteArray Payload(const TVLPktOUT& APkt, int ASize)
{
    return QByteArray(reinterpret_cast<const char*>(APkt.GetArray(0, quint32(ASize))), ASize);
}

// Low byte first: 0x0123 is stored as 23 01.
void Put16(QByteArray& AOut, int AAt, int AValue)
{
    AOut[AAt] = char(AValue & 0xFF);
    AOut[AAt + 1] = char((AValue >> 8) & 0xFF);
}

// Low byte first as well: 0x00112233 is stored as 33 22 11 00.
void Put32(QByteArray& AOut, int AAt, quint32 AValue)
{
    for (int i = 0; i < 4; ++i)
        AOut[AAt + i] = char((AValue >> (8 * i)) & 0xFF);
}

// Replaces as many bytes as the text has, so the array keeps its length and the zeros behind a
// short text remain as padding.
void Put(QByteArray& AOut, int AAt, const QByteArray& AText)
{
    AOut.replace(AAt, AText.size(), AText);
}

class Packets : public ::testing::Test {
protected:
    void SetUp() override
    {
        desk.Init();
        // Page 3: slot 0 an analog input, slot 1 removed again, slot 2 a probe value
        // whose header is longer than its field.
        TVLDesktopElem& a = desk.Tabs[3].Items[0];
        a.Group = 1;
        a.GroupIdx = 2;
        a.GroupSubIdx = 0;
        a.Top = 0x0123;
        a.Left = 0x0456;
        a.Len = 8;
        a.Prec = 2;
        a.UnitID = 7;
        a.ModeID = 1;
        a.Header = QString::fromUtf8("Pegel ä");
        a.ColorBG = 0x00112233;
        a.ColorHeader = 0x00FFEEDD;
        // The slot is filled before it is removed, so that a group, header or colour left behind
        // by Remove would appear in the requests.
        TVLDesktopElem& gone = desk.Tabs[3].Items[1];
        gone.Group = 1;
        gone.Top = 99;
        gone.Header = QStringLiteral("alt");
        gone.ColorVal = 0x00ABCDEF;
        gone.ColorBG = 0x00010203;
        desk.Remove(3, 1);
        TVLDesktopElem& p = desk.Tabs[3].Items[2];
        p.Group = 3;
        p.GroupIdx = 7;
        p.GroupSubIdx = 2;
        // 18 characters for a field of 12: the request keeps "Leitfähigkei", and the Euro sign
        // falls into the part cut off.
        p.Header = QString::fromUtf8("Leitfähigkeit €uro");
        p.ColorValBG = 0x00808080;
        desk.Tabs[0].Name = QString::fromUtf8("Übersicht");
        desk.Tabs[7].Name = QStringLiteral("Eine sehr lange Seitenbezeichnung");
    }

    TVLDesktopWDL desk;
    TVLPktOUT pkt;
};

TEST_F(Packets, AnElementPageHoldsEachSlotAtItsPlace)
{
    ASSERT_TRUE(MakeDesktopWrite(pkt, desk, 3));
    EXPECT_EQ(pkt.GetCommand(), WDCB_DESKTOP_WRITE);
    // Starting from zeros also checks the unused places: byte 1, the removed slot 1 and the slots
    // behind slot 2 must be zero in the request.
    QByteArray want(DesktopPageSize, '\0');
    want[0] = 3;
    // Slots start at byte 2 and take 24 bytes each. Within a slot come the group bytes, top at 4,
    // left at 6, length, precision, unit and mode from 8, and the header from 12.
    int at = 2;
    want[at + 0] = 1;
    want[at + 1] = 2;
    Put16(want, at + 4, 0x0123);
    Put16(want, at + 6, 0x0456);
    want[at + 8] = 8;
    want[at + 9] = 2;
    want[at + 10] = 7;
    want[at + 11] = 1;
    Put(want, at + 12, QByteArray("Pegel \xE4"));
    at = 2 + 2 * 24;
    want[at + 0] = 3;
    want[at + 1] = 7;
    want[at + 2] = 2;
    Put(want, at + 12, QByteArray("Leitf\xE4higkei"));
    EXPECT_EQ(Payload(pkt, DesktopPageSize).toHex(' ').toStdString(), want.toHex(' ').toStdString());
}

TEST_F(Packets, AColourPageHoldsSixColoursPerSlot)
{
    ASSERT_TRUE(MakeDesktopColorWrite(pkt, desk, 3));
    EXPECT_EQ(pkt.GetCommand(), WDCB_DESKTOP_COLOR_WRITE);
    QByteArray want(DesktopPageSize, '\0');
    want[0] = 3;
    // What a cleared slot holds, in every slot; then what the elements set.
    for (int i = 0; i < 24; ++i) {
        // The colours at offsets 4 and 12 are not written here, so a cleared slot is expected to
        // hold 0 there.
        Put32(want, 2 + 24 * i + 0, DEFAULT_COLOR_BG);
        Put32(want, 2 + 24 * i + 8, DEFAULT_COLOR_VAL_BG);
        Put32(want, 2 + 24 * i + 16, DEFAULT_COLOR_HEADER_BG);
        Put32(want, 2 + 24 * i + 20, DEFAULT_COLOR_HEADER);
    }
    // Three colours differ from the defaults: two in slot 0 and one in slot 2, which starts at
    // byte 50. Slot 1 keeps the defaults because its own colours went with Remove.
    Put32(want, 2 + 0, 0x00112233);
    Put32(want, 2 + 20, 0x00FFEEDD);
    Put32(want, 2 + 2 * 24 + 8, 0x00808080);
    EXPECT_EQ(Payload(pkt, DesktopPageSize).toHex(' ').toStdString(), want.toHex(' ').toStdString());
}

TEST_F(Packets, ThePageListHoldsVisibilityAndCutNames)
{
    const bool visible[8] = {true, false, false, true, false, false, false, true};
    MakeDesktopMainWrite(pkt, desk, visible);
    EXPECT_EQ(pkt.GetCommand(), WDCB_DESKTOPMAIN_WRITE);
    QByteArray want(DesktopMainSize, '\0');
    want[0] = 1;
    want[3] = 1;
    want[7] = 1;
    // Names start at byte 8, after the eight visibility bytes, 24 bytes apart. The literal is
    // split because "b" is a hex digit and would extend the escape.
    Put(want, 8, QByteArray("\xDC" "bersicht"));
    Put(want, 8 + 7 * 24, QByteArray("Eine sehr lange Seitenbe"));
    EXPECT_EQ(Payload(pkt, DesktopMainSize).toHex(' ').toStdString(), want.toHex(' ').toStdString());
}

TEST_F(Packets, NothingOfAnEarlierRequestRemainsAndOtherPagesAreRefused)
{
    desk.Tabs[4].Items[0].Group = 2;
    desk.Tabs[4].Items[0].Header = QStringLiteral("ABCDEFGHIJKL");
    ASSERT_TRUE(MakeDesktopWrite(pkt, desk, 4));
    desk.Tabs[4].Items[0].Header = QStringLiteral("AB");
    ASSERT_TRUE(MakeDesktopWrite(pkt, desk, 4));
    const QByteArray p = Payload(pkt, DesktopPageSize);
    // The second header is shorter than the first. If the packet were not cleared in between,
    // "CDEFGHIJKL" would still follow "AB".
    EXPECT_EQ(p.mid(2 + 12, 12), QByteArray("AB").leftJustified(12, '\0'));
    // Pages run from 0 to 7. The packet still holds the full request from above, so a size of 0
    // shows that a refusal empties it.
    for (const int page : {-1, 8, 255}) {
        EXPECT_FALSE(MakeDesktopWrite(pkt, desk, page)) << page;
        EXPECT_FALSE(MakeDesktopColorWrite(pkt, desk, page)) << page;
        EXPECT_EQ(pkt.iSizeUse, 0u) << page;
    }
}

}  // namespace
