// The menus and tool bars of the viewers as data: the entries of each main menu with
// its sub-menus, the graph menu and the graph page's context menu that both viewers
// share, the graph tool bar, and which time-axis actions a logarithmic time axis locks.
// The window builds its menus and bars from it.
#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include "ProbeActionTable.h"

// An action by name, a sub-menu (caption and entries), or a separator (neither).
struct TViewerMenuItem {
    QString Action;
    QString Caption;
    QList<TViewerMenuItem> Entries;
    // A sub-menu's action run each time it opens.
    QString OnShow;

    bool IsSeparator() const { return Action.isEmpty() && Caption.isEmpty(); }
    bool IsSubMenu() const { return Action.isEmpty() && !Caption.isEmpty(); }
};

// An action of a viewer's table, enabled and shown.
TProbeActionDef ViewerActionDef(const char* name, const char* caption, const char* hint = "", const char* key = "",
                                bool checkable = false);

TViewerMenuItem ViewerAct(const char* action);
TViewerMenuItem ViewerSep();
TViewerMenuItem ViewerSub(const QString& caption, const QList<TViewerMenuItem>& entries);
// "&Foo" + a list of action names, "" for a separator.
TViewerMenuItem ViewerSub(const QString& caption, std::initializer_list<const char*> actions);

// The graph actions' names are the same in both viewers but for the value axis's end:
// "GraphScollEndY" in the QDL viewer, "GraphScrollEndY" in the WDL viewer; each
// routine takes that name.

// The entries of a main menu "G&rafik": "&X-Achse", "&Y-Achse", "&Ansicht", "&Liste",
// a separator and the background action.
QList<TViewerMenuItem> ViewerGraphMenu(const QString& scrollEndY);
// The graph page's context menu: the three axis and view sub-menus ("&X-Achse ..."),
// a separator and the background action; opening the value-axis sub-menu runs onShowY
// when one is named.
QList<TViewerMenuItem> ViewerGraphContextMenu(const QString& scrollEndY, const QString& onShowY = QString());
// The buttons of the graph tool bar in order.
QStringList ViewerGraphToolBarButtons(const QString& scrollEndY);
// The actions a logarithmic time axis disables.
QStringList ViewerLogXLockedActions();
