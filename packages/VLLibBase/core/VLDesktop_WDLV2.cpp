/*
 * Keeps the slot table of the overview tabs and converts the graph's curve list to and from its
 * packet form. A slot is taken with Reserve, filled by index through the Assign methods and given
 * back with Remove; Reserved and NumOfItems must change together. On the graph side ListToPkt only
 * reads the main list and PktToList only fills the init list, so a received list does not replace
 * the one being edited. Both use the same 12-byte element layout and must be changed as a pair.
 */
#include "VLDesktop_WDLV2.h"

#include <algorithm>

#include "VLPkt.h"

namespace {
// A negative group index travels as 255.
constexpr uint8_t NO_INDEX_BYTE = 255;

// Only 0 to 254 survive the round trip: 255 reads back as -1, and larger values keep just their
// low byte.
uint8_t indexByte(int index)
{
    return index < 0 ? NO_INDEX_BYTE : uint8_t(index);
}

int indexOfByte(uint8_t b)
{
    return b == NO_INDEX_BYTE ? -1 : int(b);
}
}  // namespace

// ---- TVLDesktopWDL ----

TVLDesktopTabs* TVLDesktopWDL::Tab(int tab)
{
    return tab >= 0 && tab < WDL_DESK_MAX_TABS ? &Tabs[size_t(tab)] : nullptr;
}

TVLDesktopElem* TVLDesktopWDL::Elem(int tab, int index)
{
    TVLDesktopTabs* t = Tab(tab);
    return t && index >= 0 && index < WDL_DESK_MAX_ITEMS ? &t->Items[size_t(index)] : nullptr;
}

void TVLDesktopWDL::Clear()
{
    for (int t = 0; t < WDL_DESK_MAX_TABS; ++t)
        ClearTab(t);
}

void TVLDesktopWDL::ClearTab(int tab)
{
    TVLDesktopTabs* t = Tab(tab);
    if (!t)
        return;
    // Position, GroupIdx, GroupSubIdx, view options and Header keep their old values, so a reused
    // slot must have them assigned again.
    for (TVLDesktopElem& e : t->Items) {
        e.Sensor = nullptr;
        e.Panel = nullptr;
        e.Group = 0;
        e.Reserved = false;
        e.ColorBG = DEFAULT_COLOR_BG;
        e.Color = 0;
        e.ColorValBG = DEFAULT_COLOR_VAL_BG;
        e.ColorVal = 0;
        e.ColorHeaderBG = DEFAULT_COLOR_HEADER_BG;
        e.ColorHeader = DEFAULT_COLOR_HEADER;
    }
    t->NumOfItems = 0;
    t->IsChanged = false;
}

int TVLDesktopWDL::FindNextFreeSlotInTab(int tab) const
{
    if (tab < 0 || tab >= WDL_DESK_MAX_TABS)
        return -1;
    const auto& items = Tabs[size_t(tab)].Items;
    // The lowest free slot wins, so gaps are refilled first: with 0 and 2 reserved the answer is
    // 1.
    for (int i = 0; i < WDL_DESK_MAX_ITEMS; ++i)
        if (!items[size_t(i)].Reserved)
            return i;
    return -1;
}

int TVLDesktopWDL::Reserve(int tab)
{
    const int i = FindNextFreeSlotInTab(tab);
    // Covers both a bad tab and a full one, which makes the unchecked indexing below valid.
    if (i < 0)
        return -1;
    Tabs[size_t(tab)].Items[size_t(i)].Reserved = true;
    ++Tabs[size_t(tab)].NumOfItems;
    return i;
}

void TVLDesktopWDL::Remove(int tab, int index)
{
    TVLDesktopElem* e = Elem(tab, index);
    // Removing a slot resets Group to 0, so a second Remove stops here and NumOfItems is not
    // decremented twice. A reserved slot whose Group is still 0 stays reserved.
    if (!e || e->Group == 0)
        return;
    e->Sensor = nullptr;
    e->Panel = nullptr;
    e->Group = 0;
    e->Reserved = false;
    --Tabs[size_t(tab)].NumOfItems;
}

void TVLDesktopWDL::AssignPos(int tab, int index, int left, int top)
{
    if (TVLDesktopElem* e = Elem(tab, index)) {
        e->Left = left;
        e->Top = top;
    }
}

// Does not touch Reserved or NumOfItems; the slot should come from Reserve. A nonzero group is
// what lets Remove release it later.
void TVLDesktopWDL::AssignSensor(int tab, int index, int group, int groupIdx, int groupSubIdx, TSenWDL* sensor)
{
    if (TVLDesktopElem* e = Elem(tab, index)) {
        e->Group = group;
        e->GroupIdx = groupIdx;
        e->GroupSubIdx = groupSubIdx;
        e->Sensor = sensor;
    }
}

void TVLDesktopWDL::AssignColors(int tab, int index, int colorBG, int color, int colorValBG, int colorVal,
                                 int colorHeaderBG, int colorHeader)
{
    if (TVLDesktopElem* e = Elem(tab, index)) {
        e->ColorBG = colorBG;
        e->Color = color;
        e->ColorValBG = colorValBG;
        e->ColorVal = colorVal;
        e->ColorHeaderBG = colorHeaderBG;
        e->ColorHeader = colorHeader;
    }
}

void TVLDesktopWDL::AssignPanel(int tab, int index, QObject* panel)
{
    if (TVLDesktopElem* e = Elem(tab, index))
        e->Panel = panel;
}

void TVLDesktopWDL::AssignViewOptions(int tab, int index, int unitID, int len, int prec, int modeID,
                                      const QString& header)
{
    if (TVLDesktopElem* e = Elem(tab, index)) {
        e->UnitID = unitID;
        e->Len = len;
        e->Prec = prec;
        e->ModeID = modeID;
        e->Header = header;
    }
}

bool TVLDesktopWDL::IsDesktopChanged() const
{
    return std::any_of(Tabs.begin(), Tabs.end(), [](const TVLDesktopTabs& t) { return t.IsChanged; });
}

// ---- TVLGraphDesktopWDL ----

void TVLGraphDesktopWDL::Delete(int index)
{
    if (index >= 0 && index < GetNumOfItems())
        fMainList.erase(fMainList.begin() + index);
}

int TVLGraphDesktopWDL::ListToPkt(TVLPktOUT& pkt, int maxPayload) const
{
    // The logger keeps 16 elements and takes no larger payload than it announced;
    // a longer packet would be refused by it or overrun its list.
    const int byRoom = std::max(0, maxPayload) / WDL_GRAPHIC_ELEM_SIZE;
    // With 20 curves and maxPayload 100, byRoom is 8 and the first 8 curves are sent.
    const int n = std::min({GetNumOfItems(), WDL_GRAPHIC_MAX_ELEMS, byRoom});
    // A result of 0 can therefore mean an empty list, no room or a failed packet.
    if (!pkt.CreatePkt(uint32_t(n * WDL_GRAPHIC_ELEM_SIZE)))
        return 0;
    pkt.InsertCommand(WDL_GRAPHIC_LIST_CMD);
    for (int i = 0; i < n; ++i) {
        const TVLGraphElemWDL& e = fMainList[size_t(i)];
        const uint32_t p = uint32_t(i * WDL_GRAPHIC_ELEM_SIZE);
        pkt.InsertUInt8(p + 0, uint8_t(e.iGroup));
        pkt.InsertUInt8(p + 1, indexByte(e.iGroupIdx));
        pkt.InsertUInt8(p + 2, indexByte(e.iGroupSubIdx));
        pkt.InsertUInt8(p + 3, uint8_t(e.iOptions));
        pkt.InsertUInt8(p + 4, uint8_t(e.iUnitID));
        pkt.InsertUInt8(p + 5, uint8_t(e.iModeID));
        pkt.InsertUInt8(p + 6, uint8_t(e.iDotID));
        pkt.InsertUInt8(p + 7, uint8_t(e.iLineID));
        pkt.InsertInt32(p + 8, e.iColor);
    }
    pkt.InsertCheckSum();
    return n;
}

int TVLGraphDesktopWDL::PktToList(const TVLPktIN& pkt)
{
    // Cleared first, so an empty or short packet leaves no elements from an earlier one.
    ClearInitList();
    // A payload of 30 bytes gives 2 elements and the last 6 bytes are ignored. The cap is applied
    // while unsigned, so a huge size cannot turn negative.
    const int n = int(std::min<uint32_t>(pkt.iSizeUse / WDL_GRAPHIC_ELEM_SIZE, WDL_GRAPHIC_MAX_ELEMS));
    for (int i = 0; i < n; ++i) {
        // The length comes from the peer; an element not wholly inside the payload
        // and the buffer ends the list.
        const uint8_t* b = pkt.GetArray(uint32_t(i * WDL_GRAPHIC_ELEM_SIZE), WDL_GRAPHIC_ELEM_SIZE);
        if (!b)
            break;
        TVLGraphElemWDL e;
        e.iGroup = b[0];
        e.iGroupIdx = indexOfByte(b[1]);
        e.iGroupSubIdx = indexOfByte(b[2]);
        e.iOptions = b[3];
        e.iUnitID = b[4];
        e.iModeID = b[5];
        e.iDotID = b[6];
        e.iLineID = b[7];
        // Low byte first: FF 80 00 00 gives 0x80FF. The bytes are widened to unsigned because
        // shifting a high top byte as int could overflow.
        e.iColor = int32_t(uint32_t(b[8]) | uint32_t(b[9]) << 8 | uint32_t(b[10]) << 16 | uint32_t(b[11]) << 24);
        fInitList.push_back(e);
    }
    return int(fInitList.size());
}
