// The manager's data tree: three views of the same recordings, by device
// ("Datenlogger" -> family -> device -> recording), by measuring field ("Messfelder" ->
// field -> point -> recording) and by recording name ("Aufzeichnungen" -> name -> point).
// Every node carries its text, the text again as its data string and a packed kind and
// level code; the kind says which recordings a node stands for and which picture it has.
#pragma once

#include <QString>
#include <memory>
#include <vector>

#include "VLListDeclVk.h"

// Node kinds.
constexpr int TREE_KIND_ROOT_DEVICES = 17;
constexpr int TREE_KIND_ROOT_FIELDS = 20;
constexpr int TREE_KIND_ROOT_RECORDINGS = 28;
constexpr int TREE_KIND_FIELD = 21;
constexpr int TREE_KIND_POINT_IN_FIELD = 25;
constexpr int TREE_KIND_POINT_OF_RECORDING = 26;
constexpr int TREE_KIND_RECORDING = 29;
constexpr int TREE_KIND_RECORDING_OF_DEVICE = 30;

// Level codes: 0 the roots, 3 devices, 12 to 17 the families, 18 fields, 19 points,
// 20 recordings; -1 in a builder's argument means no further level.
constexpr int TREE_LEVEL_NONE = -1;
constexpr int TREE_LEVEL_DEVICE = 3;
constexpr int TREE_LEVEL_FIELD = 18;
constexpr int TREE_LEVEL_POINT = 19;
constexpr int TREE_LEVEL_RECORDING = 20;

// One device family below "Datenlogger".
struct TManagerFamily {
    int LevelCode;         // 12 to 17
    const char* Text;      // UTF-8
    char IDChar;           // second character of the device file name
    int FamilyKind;
    int DeviceKind;
};
const std::vector<TManagerFamily>& ManagerFamilies();

int PackTreeValues(int kind, int code);
void SplitTreeValues(int value, int& kind, int& code);

// The picture of a node kind; empty for a kind without one. With large false the
// names end in "_16x16".
QString GetIconNameOfNode(int kind, bool collapsed, bool large = false);

struct TManagerTreeNode {
    QString Text;
    QString DataString;
    int DataInteger = 0;
    TManagerTreeNode* Parent = nullptr;
    std::vector<std::unique_ptr<TManagerTreeNode>> Children;

    int Kind() const;
    int Code() const;
    int Row() const;  // position among its parent's children (or the roots)
};

class TManagerTree {
public:
    std::vector<std::unique_ptr<TManagerTreeNode>> Roots;
    // The "Datenlogger" root, the default node of every selection; null while empty.
    TManagerTreeNode* DefaultNode = nullptr;

    void Clear();
    // Rebuilds the three views from the list. Below the families the order is fixed;
    // every other level is sorted by text without regard to case (a serial 100 comes
    // before a serial 20), one node per distinct text; empty texts make no node.
    void CreateTree(const TVLFileListVk& all);
};

// Empties view and appends, in list order, the items of all that the node stands for;
// a null node leaves view empty.
void TreeNodesToList(const TManagerTreeNode* node, const TVLFileListVk& all, TVLFileListVk& view);
