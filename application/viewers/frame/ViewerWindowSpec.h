// What a viewer's window is made of, as its program library gives it: the caption
// before anything is loaded, the page captions, the menus, the tool bars and whether
// the status line carries the filtered-view switch.
#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <array>

#include "ViewerMenus.h"
#include "ViewerView.h"

struct TViewerWindowSpec {
    QString Placeholder;
    std::array<QString, VIEWER_PAGE_COUNT> PageCaptions;
    QList<TViewerMenuItem> MainMenu;          // the sub-menus of the menu bar
    QList<TViewerMenuItem> TableMenu;         // the value table's context menu
    QList<TViewerMenuItem> GraphContextMenu;  // the graph page's, once the graph runs
    QStringList MainToolBar;
    QStringList GraphToolBar;
    QStringList GraphListToolBar;
    bool FilterSwitch = false;
};
