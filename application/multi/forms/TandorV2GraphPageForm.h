// The widgets of the page "&Grafik": the logger family's graph control and the check
// list of graph elements beside it, each line drawn with its curve sample. It owns the
// library's graph page (TGraphPage) on them and hands it to the session.
#pragma once

#include <QObject>
#include <QStyledItemDelegate>
#include <memory>

#include "ProbeGraphItem.h"
#include "ProbeGraphListModel.h"

class QListView;
class TVLGraphWDL;
class TVLGraphDesktopWDL;

namespace TandorV2 {

class TGraphCtrlWDL;
class TGraphPage;
class TMain;

// Draws a line of the graph list from the element at its row.
class TGraphItemDelegate : public QStyledItemDelegate {
public:
    TGraphItemDelegate(const TVLGraphDesktopWDL& desktop, QObject* parent);
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    bool editorEvent(QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option,
                     const QModelIndex& index) override;

private:
    const TVLGraphDesktopWDL& fDesktop;
};

class TGraphPageForm : public QObject {
    Q_OBJECT
public:
    TGraphPageForm(QWidget* page, TMain& core);
    ~TGraphPageForm() override;

    TVLGraphWDL& Graph() const { return *fGraph; }
    QListView* ListBoxGrp() const { return fList; }
    TProbeGraphListModel& Model() { return fModel; }
    TGraphPage& Page() { return *fPage; }

private:
    TMain& fCore;
    TVLGraphWDL* fGraph = nullptr;
    QListView* fList = nullptr;
    TProbeGraphListModel fModel;
    std::unique_ptr<TGraphCtrlWDL> fCtrl;
    std::unique_ptr<TGraphPage> fPage;
};

}  // namespace TandorV2
