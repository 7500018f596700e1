// The operator actions of the multi-channel logger program as data: every action with
// its caption, hint and key, the menus and tool bars they stand in, and the two sets of
// graph and page keys. The rules (TandorV2Enabling.h) set the states of the table; the
// window's actions, menus and buttons follow it.
#pragma once

#include <QString>
#include <QStringList>
#include <vector>

#include "ProbeActionTable.h"

namespace TandorV2 {

// The two main-menu entries whose visibility the rules set; kMenuRecord and kMenuGraph
// of the probe program name them the same.
inline const QString kMenuRecordName = kMenuRecord;
inline const QString kMenuGraphName = kMenuGraph;

// The image of Connect while unconnected and while connected.
constexpr int ImageConnect = 122;
constexpr int ImageDisconnect = 115;

// The table of every action of the main window, all enabled and visible.
TProbeActionTable MakeActionTable();

// The six actions of the overview desktop.
const QStringList& OverviewActions();
// The graph actions, in the order the rules disable them.
const QStringList& GraphActions();

// One main-menu entry: its caption and its entries ("" a separator, "&Name ..." a
// sub-menu, whose entries follow up to the next "-").
struct TMenuDef {
    QString Name;     // the state name of the entry, or empty
    QString Caption;
    QStringList Entries;
};
const std::vector<TMenuDef>& Menus();

// Buttons of the three tool bars in order; an empty name is a separator.
QStringList MainToolBarButtons();
QStringList GraphToolBarButtons();
QStringList GraphListToolBarButtons();

// The keys of the graph page (while it is the active page of the active window) and the
// small set of the other pages, in the order they are registered.
QStringList GraphHotKeys();
QStringList SmallHotKeys();

}  // namespace TandorV2
