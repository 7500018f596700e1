/*
 * Builds three trees over one list of recordings and, in the other direction, filters that list
 * down to what a chosen node stands for. CreateTree splits the items level by level through
 * addChildren, and a node keeps its text plus one integer that packs kind and level code.
 * TreeNodesToList reads that kind and, below the roots, compares item texts with the data strings
 * of the node and its ancestors, so both directions have to derive texts in the same way. Nodes
 * hold no items, which is why filtering needs the list again.
 */
#include "ManagerVkTree.h"

#include <QCollator>
#include <QHash>
#include <functional>

#include "VLCodePage.h"
#include "VLString.h"

// The order of the entries is the order of the family nodes, since CreateTree walks this table and
// does not sort it. The kinds are repeated as case labels in GetIconNameOfNode and
// TreeNodesToList, so a new family needs its cases there too, and its text has to begin with the
// three characters its device names begin with.
const std::vector<TManagerFamily>& ManagerFamilies()
{
    static const std::vector<TManagerFamily> families = {
        {12, "VLL Sonden", 'L', 32, 33},     {13, "VLP Sonden", 'P', 36, 37},
        {14, "VLI Sonden", 'I', 44, 45},     {15, "KESTRO Sonden", 'B', 40, 41},
        {16, "KORVAN Geräte", 'U', 48, 49}, {17, "WDL Geräte", 'M', 52, 53},
    };
    return families;
}

int PackTreeValues(int kind, int code)
{
    // Kind 32 with code 12 gives 32 * 256 + 12 = 8204. Both values must lie in 0 to 255: a code of
    // -1 would borrow from the kind, as 17 * 256 - 1 = 4351 splits into kind 16 and code 255.
    return kind * 256 + code;
}

void SplitTreeValues(int value, int& kind, int& code)
{
    // The reverse of the packing: 8204 >> 8 is 32 and 8204 & 0xFF is 12.
    kind = (value >> 8) & 0xFF;
    code = value & 0xFF;
}

// The collapsed flag changes the name only for the three roots and the two kinds of measuring
// point; the other kinds have one picture for both states.
QString GetIconNameOfNode(int kind, bool collapsed, bool large)
{
    QString name;
    switch (kind) {
    case 17:
    case 20:
    case 28:
        name = collapsed ? QStringLiteral("VERZEICHNISSECLOSE") : QStringLiteral("VERZEICHNISSE");
        break;
    case 21:
        name = QStringLiteral("MESSFELD");
        break;
    case 25:
    case 26:
        name = collapsed ? QStringLiteral("MESSSTELLECLOSE") : QStringLiteral("MESSSTELLE");
        break;
    case 29:
    case 30:
        name = QStringLiteral("MESSUNG");
        break;
    case 32:
    case 33:
        name = QStringLiteral("PROBE_VLL");
        break;
    case 36:
    case 37:
        name = QStringLiteral("PROBE_VLP");
        break;
    case 40:
    case 41:
        name = QStringLiteral("PROBE_KES");
        break;
    case 44:
    case 45:
        name = QStringLiteral("PROBE_VLI");
        break;
    case 48:
    case 49:
        name = QStringLiteral("DATALOGGER-KRV");
        break;
    case 52:
    case 53:
        name = QStringLiteral("DATALOGGER");
        break;
    default:
        return QString();
    }
    return large ? name : name + QStringLiteral("_16x16");
}

int TManagerTreeNode::Kind() const
{
    int kind, code;
    SplitTreeValues(DataInteger, kind, code);
    return kind;
}

int TManagerTreeNode::Code() const
{
    int kind, code;
    SplitTreeValues(DataInteger, kind, code);
    return code;
}

// Found by a linear search through the parent's children, so the cost grows with the number of
// siblings. A root has no parent to search and gives -1; the model's IndexOf looks roots up in the
// tree's own list instead.
int TManagerTreeNode::Row() const
{
    if (!Parent)
        return -1;
    for (size_t i = 0; i < Parent->Children.size(); ++i)
        if (Parent->Children[i].get() == this)
            return int(i);
    return -1;
}

namespace {

QChar idChar(const TVLFileListItemVk& item)
{
    // A file name shorter than two characters gives the null character, which equals no family's
    // letter, so such an item appears under no device family but can still appear in the other two
    // views.
    return item.sFileName.size() > 1 ? item.sFileName.at(1) : QChar();
}

using TItems = std::vector<const TVLFileListItemVk*>;
// What an item shows at a level.
using TTextOf = std::function<QString(const TVLFileListItemVk&)>;

// Adds one child per distinct text below parent (in the collation's case-insensitive
// order, the first spelling met standing for all spellings), each with the items whose
// text equals the node's exactly; returns the children with their items.
std::vector<std::pair<TManagerTreeNode*, TItems>> addChildren(TManagerTreeNode& parent, const TItems& items,
                                                              const TTextOf& textOf, int kind, int code)
{
    QCollator collator;
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    collator.setNumericMode(false);
    // Grouping is exact and comes first; the case-insensitive comparison is applied afterwards to
    // the groups, not to the single items.
    std::vector<std::pair<QString, TItems>> groups;  // exact text -> items, in first-seen order
    QHash<QString, size_t> groupOf;
    for (const TVLFileListItemVk* item : items) {
        const QString text = textOf(*item);
        // An item with an empty text is dropped here for the whole branch, because deeper levels
        // are built only from the items handed back with the nodes.
        if (text.isEmpty())
            continue;
        auto it = groupOf.find(text);
        if (it == groupOf.end()) {
            // The hash stores a position in groups and not a pointer, since push_back may move the
            // groups to new memory.
            it = groupOf.insert(text, groups.size());
            groups.push_back({text, {}});
        }
        groups[*it].second.push_back(item);
    }
    // The sorted list that ignores duplicates: one entry per collation class, the first
    // spelling in list order; the items of other spellings of that class belong to no
    // node (equality below a node is exact).
    std::vector<size_t> order(groups.size());
    for (size_t i = 0; i < order.size(); ++i)
        order[i] = i;
    // The sort must be stable: spellings that compare equal keep their first-seen order, so the
    // first one met leads its class. With "Nord", "NORD", "Alt" the order becomes "Alt", "Nord",
    // "NORD", and the loop below makes nodes for "Alt" and "Nord" only.
    std::stable_sort(order.begin(), order.end(),
                     [&](size_t a, size_t b) { return collator.compare(groups[a].first, groups[b].first) < 0; });
    std::vector<std::pair<TManagerTreeNode*, TItems>> made;
    for (size_t k = 0; k < order.size(); ++k) {
        // Equal spellings stand next to each other after the sort, so comparing with the direct
        // predecessor is enough, even when that predecessor was itself skipped.
        if (k > 0 && collator.compare(groups[order[k - 1]].first, groups[order[k]].first) == 0)
            continue;
        const auto& g = groups[order[k]];
        auto node = std::make_unique<TManagerTreeNode>();
        node->Text = g.first;
        node->DataString = g.first;
        node->DataInteger = PackTreeValues(kind, code);
        node->Parent = &parent;
        // The raw pointer is taken before the node is moved into Children. Moving a unique_ptr
        // leaves the node at its address, so this pointer and the Parent links of later children
        // stay valid while the vector grows.
        made.push_back({node.get(), g.second});
        parent.Children.push_back(std::move(node));
    }
    return made;
}

// These four helpers give the texts that become data strings. The filters in TreeNodesToList
// compare with exact equality, so a changed conversion must be changed for building and filtering
// alike.
QString prbText(const TVLFileListItemVk& i)
{
    return STR_Prb(i.sFileName);
}
QString prjText(const TVLFileListItemVk& i)
{
    return CP_ToUnicode(i.sPrjName);
}
QString mesText(const TVLFileListItemVk& i)
{
    return CP_ToUnicode(i.sMesName);
}
QString recText(const TVLFileListItemVk& i)
{
    return CP_ToUnicode(i.sRecName);
}

std::unique_ptr<TManagerTreeNode> root(const QString& text, int kind)
{
    auto node = std::make_unique<TManagerTreeNode>();
    node->Text = text;
    node->DataString = text;
    node->DataInteger = PackTreeValues(kind, 0);
    return node;
}

}  // namespace

// DefaultNode points into Roots, so the two are always emptied together.
void TManagerTree::Clear()
{
    DefaultNode = nullptr;
    Roots.clear();
}

void TManagerTree::CreateTree(const TVLFileListVk& all)
{
    // This frees the old nodes, so pointers to them held elsewhere become invalid; a model on this
    // tree has to be reset around the call, as TManagerTreeModel::Rebuild does.
    Clear();
    TItems items;
    items.reserve(all.size());
    for (const TVLFileListItemVk* i : all)
        if (i)
            items.push_back(i);

    // "Datenlogger" -> family -> device -> recording of the device.
    auto devices = root(QStringLiteral("Datenlogger"), TREE_KIND_ROOT_DEVICES);
    // Taken before the root is moved into Roots below; the move does not change the node's
    // address.
    DefaultNode = devices.get();
    for (const TManagerFamily& f : ManagerFamilies()) {
        TItems ofFamily;
        for (const TVLFileListItemVk* i : items)
            if (idChar(*i) == QLatin1Char(f.IDChar))
                ofFamily.push_back(i);
        if (ofFamily.empty())
            continue;
        // Each item of the family yields the same text, so addChildren makes exactly one family
        // node that carries all of them.
        const QString familyText = QString::fromUtf8(f.Text);
        const auto family = addChildren(*devices, ofFamily, [&](const TVLFileListItemVk&) { return familyText; },
                                        f.FamilyKind, f.LevelCode);
        for (const auto& [familyNode, familyItems] : family)
            for (const auto& [device, deviceItems] :
                 addChildren(*familyNode, familyItems, prbText, f.DeviceKind, TREE_LEVEL_DEVICE))
                addChildren(*device, deviceItems, recText, TREE_KIND_RECORDING_OF_DEVICE, TREE_LEVEL_RECORDING);
    }
    Roots.push_back(std::move(devices));

    // "Messfelder" -> field -> point in the field -> recording at the point.
    auto fields = root(QStringLiteral("Messfelder"), TREE_KIND_ROOT_FIELDS);
    // This view starts again from all items, independent of the device families.
    for (const auto& [field, fieldItems] : addChildren(*fields, items, prjText, TREE_KIND_FIELD, TREE_LEVEL_FIELD))
        for (const auto& [point, pointItems] :
             addChildren(*field, fieldItems, mesText, TREE_KIND_POINT_IN_FIELD, TREE_LEVEL_POINT))
            addChildren(*point, pointItems, recText, TREE_KIND_RECORDING, TREE_LEVEL_RECORDING);
    Roots.push_back(std::move(fields));

    // "Aufzeichnungen" -> recording name -> point of the recording.
    auto recordings = root(QStringLiteral("Aufzeichnungen"), TREE_KIND_ROOT_RECORDINGS);
    // The nodes at this level have the same kind as the recordings below a point. TreeNodesToList
    // tells them apart by depth: here the parent is a root and there is no grandparent.
    for (const auto& [rec, recItems] :
         addChildren(*recordings, items, recText, TREE_KIND_RECORDING, TREE_LEVEL_RECORDING))
        addChildren(*rec, recItems, mesText, TREE_KIND_POINT_OF_RECORDING, TREE_LEVEL_POINT);
    Roots.push_back(std::move(recordings));
}

void TreeNodesToList(const TManagerTreeNode* node, const TVLFileListVk& all, TVLFileListVk& view)
{
    // Clearing comes before the source is read, so view and all must be different lists.
    view.clear();
    if (!node)
        return;
    const TManagerTreeNode* parent = node->Parent;
    const TManagerTreeNode* grand = parent ? parent->Parent : nullptr;
    const QString& text = node->DataString;
    const int kind = node->Kind();
    // The test is chosen once from the node's kind and then run on the items. It keeps plain
    // pointers to the ancestors, which is enough because it does not outlive this call.
    std::function<bool(const TVLFileListItemVk&)> passes;
    switch (kind) {
    case TREE_KIND_ROOT_DEVICES:
    case TREE_KIND_ROOT_FIELDS:
    case TREE_KIND_ROOT_RECORDINGS:
        passes = [](const TVLFileListItemVk&) { return true; };
        break;
    case 32:
    case 36:
    case 40:
    case 44:
    case 48:
    case 52: {
        // Family texts and device names share their first three characters.
        const QString prefix = node->Text.left(3);
        // "VLL Sonden" gives the prefix "VLL", which is compared with the first three characters
        // of each device name. CreateTree assigns families by the second character of the file
        // name, so the two criteria have to agree.
        passes = [prefix](const TVLFileListItemVk& i) { return STR_Prb(i.sFileName).left(3) == prefix; };
        break;
    }
    case 33:
    case 37:
    case 41:
    case 45:
    case 49:
    case 53:
        passes = [text](const TVLFileListItemVk& i) { return STR_Prb(i.sFileName) == text; };
        break;
    case TREE_KIND_RECORDING_OF_DEVICE:
        // The device is checked as well, since recordings of different devices may share a name.
        // Without a parent the name alone decides.
        passes = [text, parent](const TVLFileListItemVk& i) {
            return recText(i) == text && (!parent || STR_Prb(i.sFileName) == parent->DataString);
        };
        break;
    case TREE_KIND_FIELD:
        passes = [text](const TVLFileListItemVk& i) { return prjText(i) == text; };
        break;
    case TREE_KIND_POINT_IN_FIELD:
        passes = [text, parent](const TVLFileListItemVk& i) {
            return mesText(i) == text && (!parent || prjText(i) == parent->DataString);
        };
        break;
    case TREE_KIND_RECORDING:
        // With two ancestors the node sits below field and point, and all three texts must match.
        // Directly below "Aufzeichnungen" there is no grandparent, and the name alone selects the
        // recordings of every field and point.
        if (parent && grand)
            passes = [text, parent, grand](const TVLFileListItemVk& i) {
                return recText(i) == text && mesText(i) == parent->DataString && prjText(i) == grand->DataString;
            };
        else
            passes = [text](const TVLFileListItemVk& i) { return recText(i) == text; };
        break;
    case TREE_KIND_POINT_OF_RECORDING:
        passes = [text, parent](const TVLFileListItemVk& i) {
            return mesText(i) == text && (!parent || recText(i) == parent->DataString);
        };
        break;
    default:
        // An unknown kind leaves the view empty, as it was cleared above.
        return;
    }
    for (PVLFileListItemVk item : all)
        if (item && passes(*item))
            view.append(item);
}
