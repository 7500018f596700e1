// The two desktops of a multi-channel logger: the overview of value panels on up to 8
// tabs, and the list of curves its graph shows (the graph element list), which the
// logger itself stores: the main list goes to the logger as a graph list packet and
// the list the logger reports comes back into the init list.
#pragma once

#include <QString>
#include <array>
#include <cstdint>
#include <vector>

class QObject;
class TSenWDL;
class TVLPktIN;
class TVLPktOUT;

// ---- Overview desktop ----

constexpr int WDL_DESK_MAX_TABS = 8;
constexpr int WDL_DESK_MAX_ITEMS = 24;
// The colours of a cleared slot ($00BBGGRR); text and value font are black.
constexpr int DEFAULT_COLOR_BG = 0x80FF;
constexpr int DEFAULT_COLOR_VAL_BG = 0xFFFFFF;
constexpr int DEFAULT_COLOR_HEADER_BG = 0xFF0000;
constexpr int DEFAULT_COLOR_HEADER = 0xFFFFFF;

struct TVLDesktopElem {
    TSenWDL* Sensor = nullptr;  // not owned
    QObject* Panel = nullptr;   // the panel control, not owned
    int Top = 0;
    int Left = 0;
    int Group = 0;
    int GroupIdx = 0;
    int GroupSubIdx = 0;
    int ModeID = 0;
    int UnitID = 0;
    int Len = 0;
    int Prec = 0;
    // Colours as $00BBGGRR.
    int ColorBG = 0;
    int Color = 0;
    int ColorValBG = 0;
    int ColorVal = 0;
    int ColorHeaderBG = 0;
    int ColorHeader = 0;
    bool Reserved = false;
    QString Header;
};

struct TVLDesktopTabs {
    QString Name;
    int TabIdx = 0;
    std::array<TVLDesktopElem, WDL_DESK_MAX_ITEMS> Items{};
    int NumOfItems = 0;
    bool IsChanged = false;
    bool IsVisible = false;
};

// Tab 0..7, index 0..23; operations on any other tab or index do nothing (queries
// answer -1 or false).
class TVLDesktopWDL {
public:
    // All fields zero; Init clears the tabs.
    TVLDesktopWDL() = default;

    void Init() { Clear(); }
    void Clear();
    void ClearTab(int tab);
    int FindNextFreeSlotInTab(int tab) const;
    int Reserve(int tab);
    void Remove(int tab, int index);
    void AssignPos(int tab, int index, int left, int top);
    void AssignSensor(int tab, int index, int group, int groupIdx, int groupSubIdx, TSenWDL* sensor);
    void AssignColors(int tab, int index, int colorBG, int color, int colorValBG, int colorVal, int colorHeaderBG,
                      int colorHeader);
    void AssignPanel(int tab, int index, QObject* panel);
    void AssignViewOptions(int tab, int index, int unitID, int len, int prec, int modeID, const QString& header);
    bool IsDesktopChanged() const;

    // nullptr outside the tabs and indexes.
    TVLDesktopTabs* Tab(int tab);
    TVLDesktopElem* Elem(int tab, int index);

    std::array<TVLDesktopTabs, WDL_DESK_MAX_TABS> Tabs{};
};

// ---- Graph element list ----

// The command of the graph list packet the program sends (the logger's graphic write).
constexpr uint8_t WDL_GRAPHIC_LIST_CMD = 213;
// Bytes per element in a graph list packet.
constexpr int WDL_GRAPHIC_ELEM_SIZE = 12;
// Elements a logger keeps.
constexpr int WDL_GRAPHIC_MAX_ELEMS = 16;

struct TVLGraphElemWDL {
    int iGroup = 0;         // 1 analog inputs, 2 digital inputs, 4 probe channels
    int iGroupIdx = -1;     // -1 = none
    int iGroupSubIdx = -1;  // -1 = none
    int iModeID = 0;
    int iUnitID = 0;
    int iColor = 0;  // $00BBGGRR
    int iLineID = 0;
    int iDotID = 0;
    int iOptions = 0;
    bool operator==(const TVLGraphElemWDL&) const = default;
};

class TVLGraphDesktopWDL {
public:
    void ClearMainList() { fMainList.clear(); }
    void ClearInitList() { fInitList.clear(); }
    int GetNumOfItems() const { return int(fMainList.size()); }
    void Add(const TVLGraphElemWDL& elem) { fMainList.push_back(elem); }
    void AddToInitList(const TVLGraphElemWDL& elem) { fInitList.push_back(elem); }
    // An index outside the main list does nothing.
    void Delete(int index);

    const std::vector<TVLGraphElemWDL>& MainList() const { return fMainList; }
    const std::vector<TVLGraphElemWDL>& InitList() const { return fInitList; }

    // Builds the graph list packet from the main list: at most 16 elements and at most
    // maxPayload bytes (the logger's largest payload towards it). Returns the number of
    // elements in the packet; fewer than GetNumOfItems() means the list was cut.
    int ListToPkt(TVLPktOUT& pkt, int maxPayload) const;
    // Fills the init list from a received list: whole elements only, at most 16.
    // Returns the number of elements taken.
    int PktToList(const TVLPktIN& pkt);

private:
    std::vector<TVLGraphElemWDL> fMainList;
    std::vector<TVLGraphElemWDL> fInitList;
};
