// The graph page "&Grafik" of the probe program's window: the check list of curves
// (60-pixel rows, each drawn with its two text lines and a sample of the curve) with
// its tool bar beside the graph control with its own, the key reference below them, and
// how clicks in the list reach the program (a click makes the curve active and takes
// its check box, a double click edits it).
#pragma once

#include <QObject>

#include "ProbeGraphItemDelegate.h"

class QListView;
class QToolBar;
class QWidget;
class TProbeGraphPage;
class TProbeMain;

class TProbeGraphPageForm : public QObject {
    Q_OBJECT
public:
    // Builds the page on page; the bars are the window's graph and graph-list bars.
    TProbeGraphPageForm(QWidget* page, TProbeMain& core, QToolBar* graphBar, QToolBar* listBar);

    QListView* ListBoxGrp() const { return fList; }
    TProbeGraphItemDelegate* ItemDelegate() const { return fDelegate; }
    // The place of the graph control.
    QWidget* GraphHost() const { return fHost; }
    // The key reference below list and graph (help lines).
    QWidget* InfoPanel() const { return fInfo; }

private:
    TProbeMain& fCore;
    QListView* fList = nullptr;
    TProbeGraphItemDelegate* fDelegate = nullptr;
    QWidget* fHost = nullptr;
    QWidget* fInfo = nullptr;
};
