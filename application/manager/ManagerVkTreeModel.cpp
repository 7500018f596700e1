/*
 * Presents the manager's tree to a Qt view without copying it: an index carries the node's address
 * as its internal pointer, and NodeOf and IndexOf translate between the two. The invalid index
 * stands for the level above the roots, so its children come from the tree's root list. Since
 * indexes and the set of expanded nodes hold plain addresses, the tree may only be rebuilt through
 * Rebuild.
 */
#include "ManagerVkTreeModel.h"

#include "ManagerVkTree.h"
#include "VLPictureStore.h"

TManagerTreeModel::TManagerTreeModel(const TManagerTree& tree, const TVLPictureStore& pictures, QObject* parent)
    : QAbstractItemModel(parent), fTree(tree), fPictures(pictures)
{
}

void TManagerTreeModel::Rebuild(const std::function<void()>& rebuild)
{
    beginResetModel();
    // The set holds addresses of nodes that are about to be freed; if kept, a new node at the same
    // address would count as expanded.
    fExpanded.clear();
    rebuild();
    endResetModel();
}

const TManagerTreeNode* TManagerTreeModel::NodeOf(const QModelIndex& index) const
{
    return index.isValid() ? static_cast<const TManagerTreeNode*>(index.internalPointer()) : nullptr;
}

QModelIndex TManagerTreeModel::IndexOf(const TManagerTreeNode* node) const
{
    if (!node)
        return {};
    int row = node->Row();
    // Row gives -1 for a root, so its position is searched in the tree's root list. A node found
    // in neither place ends as an invalid index.
    if (!node->Parent)
        for (size_t i = 0; i < fTree.Roots.size(); ++i)
            if (fTree.Roots[i].get() == node)
                row = int(i);
    return row < 0 ? QModelIndex() : createIndex(row, 0, const_cast<TManagerTreeNode*>(node));
}

QModelIndex TManagerTreeModel::index(int row, int column, const QModelIndex& parent) const
{
    if (column != 0 || row < 0)
        return {};
    const TManagerTreeNode* p = NodeOf(parent);
    const auto& children = p ? p->Children : fTree.Roots;
    if (size_t(row) >= children.size())
        return {};
    return createIndex(row, 0, children[size_t(row)].get());
}

QModelIndex TManagerTreeModel::parent(const QModelIndex& child) const
{
    const TManagerTreeNode* node = NodeOf(child);
    return node ? IndexOf(node->Parent) : QModelIndex();
}

int TManagerTreeModel::rowCount(const QModelIndex& parent) const
{
    // By Qt's convention only column 0 has children; an invalid parent has column -1 and passes on
    // to the roots.
    if (parent.column() > 0)
        return 0;
    const TManagerTreeNode* p = NodeOf(parent);
    return int(p ? p->Children.size() : fTree.Roots.size());
}

int TManagerTreeModel::columnCount(const QModelIndex&) const
{
    return 1;
}

QVariant TManagerTreeModel::data(const QModelIndex& index, int role) const
{
    const TManagerTreeNode* node = NodeOf(index);
    if (!node)
        return {};
    if (role == Qt::DisplayRole)
        return node->Text;
    if (role == Qt::DecorationRole) {
        // The large argument is left at false, so the name looked up ends in "_16x16".
        const QString name = GetIconNameOfNode(node->Kind(), !IsExpanded(node));
        return name.isEmpty() ? QVariant() : QVariant(fPictures.Find(name));
    }
    return {};
}

QVariant TManagerTreeModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    // One column whose caption is a single blank.
    if (section == 0 && orientation == Qt::Horizontal && role == Qt::DisplayRole)
        return QStringLiteral(" ");
    return {};
}

void TManagerTreeModel::SetExpanded(const QModelIndex& index, bool expanded)
{
    const TManagerTreeNode* node = NodeOf(index);
    if (!node)
        return;
    if (expanded)
        fExpanded.insert(node);
    else
        fExpanded.remove(node);
    // Only the picture depends on this state, so the view is asked to refresh that role alone.
    emit dataChanged(index, index, {Qt::DecorationRole});
}
