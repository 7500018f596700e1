// The navigation keys of the WDL viewer's graph and table pages as data: each key with
// what it does on the graph page and on the table page. The window binds them as
// shortcuts of its own window only (never system-wide), live on those two pages from the
// start; keys that open a dialog do nothing while one of the page's dialogs is open.
#pragma once

#include <QList>
#include <QString>

enum class TViewerWDLKeyCmd {
    None,
    ScrollLeft, ScrollRight, ScrollLeftFast, ScrollRightFast,
    ScrollUp, ScrollDown, ScrollUpFast, ScrollDownFast,
    ScrollHomeX, ScrollEndX, ScrollHomeY, ScrollEndY,
    ListUp, ListDown, SelectPrev, SelectNext, ToggleShown,
    New, Edit, Delete, Scan,
    RowUp, RowDown,
};

struct TViewerWDLKey {
    QString Key;  // as QKeySequence reads it
    TViewerWDLKeyCmd Graph = TViewerWDLKeyCmd::None;
    TViewerWDLKeyCmd Table = TViewerWDLKeyCmd::None;
    bool OpensDialog = false;
};

QList<TViewerWDLKey> ViewerWDLKeys();
