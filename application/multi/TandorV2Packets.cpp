/*
 * Lays the overview desktop out as request packets in the caller's TVLPktOUT. Both page requests
 * run through page(), which checks the page number, starts the packet with begin(), and hands each
 * slot's offset and element to a lambda that writes the fields. The checksum is inserted after the
 * last payload byte in every request.
 */
#include "TandorV2Packets.h"

#include "VLCodePage.h"
#include "VLDecl_WDLV2.h"
#include "VLDesktop_WDLV2.h"
#include "VLPkt.h"

namespace TandorV2 {

namespace {

// Two leading bytes and 24 slots of 24 bytes make 2 + 576 = 578, the value of DesktopPageSize; the
// sizes must change together.
constexpr int ElemSize = 24;
constexpr int HeaderLen = 12;
constexpr int NameLen = 24;

bool begin(TVLPktOUT& APkt, quint8 ACmd, int ASize)
{
    if (!APkt.CreatePkt(quint32(ASize), false))
        return false;
    APkt.InsertCommand(ACmd);
    return true;
}

template <class F>
bool page(TVLPktOUT& APkt, quint8 ACmd, const TVLDesktopWDL& ADesk, int APage, F&& AElem)
{
    if (APage < 0 || APage >= WDL_DESK_MAX_TABS) {
        APkt.Clear();
        return false;
    }
    if (!begin(APkt, ACmd, DesktopPageSize))
        return false;
    APkt.InsertUInt8(0, quint8(APage));
    const TVLDesktopTabs& tab = ADesk.Tabs[size_t(APage)];
    // A removed element keeps its place, colours and header in the model; its slot goes
    // out as a cleared one, so that the logger holds nothing of it.
    static const TVLDesktopElem freeSlot = [] {
        // Built once on first use and shared by both page requests, so a free slot's element and
        // colour data agree.
        TVLDesktopElem e;
        e.ColorBG = DEFAULT_COLOR_BG;
        e.ColorValBG = DEFAULT_COLOR_VAL_BG;
        e.ColorHeaderBG = DEFAULT_COLOR_HEADER_BG;
        e.ColorHeader = DEFAULT_COLOR_HEADER;
        return e;
    }();
    for (int i = 0; i < WDL_DESK_MAX_ITEMS; ++i) {
        const TVLDesktopElem& e = tab.Items[size_t(i)];
        // Slot 0 starts at byte 2 and slot 23 at 554, ending at 578. Byte 1 is not written.
        AElem(quint32(2 + ElemSize * i), e.Group != 0 ? e : freeSlot);
    }
    APkt.InsertCheckSum();
    return true;
}

}  // namespace

bool MakeDesktopWrite(TVLPktOUT& APkt, const TVLDesktopWDL& ADesk, int APage)
{
    return page(APkt, WDCB_DESKTOP_WRITE, ADesk, APage, [&](quint32 at, const TVLDesktopElem& e) {
        // Offset 3 is left out, which puts the 16-bit positions at even offsets within the slot.
        // The header text takes bytes 12 to 23, up to the slot's end.
        APkt.InsertUInt8(at + 0, quint8(e.Group));
        APkt.InsertUInt8(at + 1, quint8(e.GroupIdx));
        APkt.InsertUInt8(at + 2, quint8(e.GroupSubIdx));
        APkt.InsertUInt16(at + 4, quint16(e.Top));
        APkt.InsertUInt16(at + 6, quint16(e.Left));
        APkt.InsertUInt8(at + 8, quint8(e.Len));
        APkt.InsertUInt8(at + 9, quint8(e.Prec));
        APkt.InsertUInt8(at + 10, quint8(e.UnitID));
        APkt.InsertUInt8(at + 11, quint8(e.ModeID));
        APkt.InsertAnsiString(at + 12, HeaderLen, CP_FromUnicode(e.Header));
    });
}

bool MakeDesktopColorWrite(TVLPktOUT& APkt, const TVLDesktopWDL& ADesk, int APage)
{
    return page(APkt, WDCB_DESKTOP_COLOR_WRITE, ADesk, APage, [&](quint32 at, const TVLDesktopElem& e) {
        // The array's order is the order in the packet; six colours of four bytes fill the slot
        // exactly.
        const int colors[] = {e.ColorBG, e.Color, e.ColorValBG, e.ColorVal, e.ColorHeaderBG, e.ColorHeader};
        for (int c = 0; c < 6; ++c)
            APkt.InsertUInt32(at + quint32(4 * c), quint32(colors[c]));
    });
}

void MakeDesktopMainWrite(TVLPktOUT& APkt, const TVLDesktopWDL& ADesk, const bool (&AVisible)[8])
{
    if (!begin(APkt, WDCB_DESKTOPMAIN_WRITE, DesktopMainSize))
        return;
    for (int p = 0; p < WDL_DESK_MAX_TABS; ++p) {
        APkt.InsertUInt8(quint32(p), AVisible[p] ? 1 : 0);
        // Bytes 0 to 7 hold the flags, and the names follow in 24-byte fields: page 7 starts at
        // 176 and ends at 200, the whole of DesktopMainSize.
        APkt.InsertAnsiString(quint32(8 + NameLen * p), NameLen, CP_FromUnicode(ADesk.Tabs[size_t(p)].Name));
    }
    APkt.InsertCheckSum();
}

}  // namespace TandorV2
