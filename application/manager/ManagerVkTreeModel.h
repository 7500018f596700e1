// The data tree's model: the nodes of the manager's tree with their texts and their
// pictures, the collapsed or the expanded one as the view reports the node's state.
#pragma once

#include <QAbstractItemModel>
#include <QSet>
#include <functional>

class TManagerTree;
struct TManagerTreeNode;
class TVLPictureStore;

class TManagerTreeModel : public QAbstractItemModel {
    Q_OBJECT
public:
    TManagerTreeModel(const TManagerTree& tree, const TVLPictureStore& pictures, QObject* parent = nullptr);

    // Runs the rebuild of the tree inside one model reset, so that the view is drawn
    // once and never sees freed nodes.
    void Rebuild(const std::function<void()>& rebuild);

    QModelIndex index(int row, int column, const QModelIndex& parent = QModelIndex()) const override;
    QModelIndex parent(const QModelIndex& child) const override;
    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

    const TManagerTreeNode* NodeOf(const QModelIndex& index) const;
    QModelIndex IndexOf(const TManagerTreeNode* node) const;
    // The picture of an expanded node is its open one.
    void SetExpanded(const QModelIndex& index, bool expanded);
    bool IsExpanded(const TManagerTreeNode* node) const { return fExpanded.contains(node); }

private:
    const TManagerTree& fTree;
    const TVLPictureStore& fPictures;
    QSet<const TManagerTreeNode*> fExpanded;
};
