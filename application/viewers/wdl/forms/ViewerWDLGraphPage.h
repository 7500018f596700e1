// The WDL viewer's graph page: the element list (one 46-pixel entry per element with
// its check mark, texts and a sample of its curve), the logger-family graph with one
// value axis per element in list order, and the help panel of the keys. The core's
// graph-list routines drive the graph and the list's rows through it; the page passes
// the list's clicks and the page's keys on.
#pragma once

#include <QWidget>
#include <memory>

#include "ViewerWDLKeys.h"

class QListView;
class QVBoxLayout;
class TVLGraphWDL;
class TViewerWDL;

namespace TandorV2 {
class TGraphCtrlWDL;
}

class TViewerWDLGraphPage : public QWidget {
    Q_OBJECT
public:
    // The page hands its graph to the core; the window takes it back (SetGraph(nullptr))
    // before the core goes.
    TViewerWDLGraphPage(TViewerWDL& core, QWidget* parent = nullptr);
    ~TViewerWDLGraphPage() override;

    TVLGraphWDL* Graph() const { return fGraph; }
    QListView* List() const { return fList; }
    QWidget* InfoPanel() const { return fInfo; }
    QVBoxLayout* ListColumn() const { return fListColumn; }
    QVBoxLayout* GraphColumn() const { return fGraphColumn; }
    // The selected entry; -1 for none.
    int Selected() const;

    // A key of the page's table; false when it does nothing here.
    bool Command(TViewerWDLKeyCmd command);

signals:
    void EditRequested();

private:
    TViewerWDL& fCore;
    TVLGraphWDL* fGraph = nullptr;
    std::unique_ptr<TandorV2::TGraphCtrlWDL> fCtrl;
    QListView* fList = nullptr;
    QWidget* fInfo = nullptr;
    QVBoxLayout* fListColumn = nullptr;
    QVBoxLayout* fGraphColumn = nullptr;
};
