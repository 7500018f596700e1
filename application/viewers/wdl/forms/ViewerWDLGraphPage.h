// The WDL viewer's graph page: the element list (one 46-pixel entry per element with
// its check mark, texts and a sample of its curve), the logger-family graph with one
// value axis per element in list order, and the help panel of the keys. It builds the
// graph from the core's main list and drives it from the graph actions and the page's
// keys; list edits go through the core, which stores the list.
#pragma once

#include <QWidget>

#include "ViewerWDLKeys.h"

class QListWidget;
class QListWidgetItem;
class QVBoxLayout;
class TVLGraphWDL;
class TViewerWDL;

class TViewerWDLGraphPage : public QWidget {
    Q_OBJECT
public:
    TViewerWDLGraphPage(TViewerWDL& core, QWidget* parent = nullptr);
    ~TViewerWDLGraphPage() override;

    TVLGraphWDL* Graph() const { return fGraph; }
    QListWidget* List() const { return fList; }
    QWidget* InfoPanel() const { return fInfo; }
    QVBoxLayout* ListColumn() const { return fListColumn; }
    QVBoxLayout* GraphColumn() const { return fGraphColumn; }
    // The selected entry; -1 for none.
    int Selected() const;

    // Builds the graph and the list from the main list when the graph has no axes, else
    // updates the axes' ranges; locks the graph without elements or records.
    void InitGraphic();
    // The graph and the list anew from the main list; entry selected chosen.
    void Rebuild(int selected);
    // A graph action by name; false for another name.
    bool Execute(const QString& action);
    // A key of the page's table; false when it does nothing here.
    bool Command(TViewerWDLKeyCmd command);

signals:
    void EditRequested();

private:
    void addAll();
    void setup();
    void select(int row);
    void itemClicked(QListWidgetItem* item);

    TViewerWDL& fCore;
    TVLGraphWDL* fGraph = nullptr;
    QListWidget* fList = nullptr;
    QWidget* fInfo = nullptr;
    QVBoxLayout* fListColumn = nullptr;
    QVBoxLayout* fGraphColumn = nullptr;
    bool fFilling = false;
};
