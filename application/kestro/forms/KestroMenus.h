// The pop-up menus of the two-channel probe's window: the location page's
// ("MenuLocation"), the value table's with its level-mode choice ("MenuTable",
// "MenuTableModes") and the recording's ("MenuRec"), built from the window's actions.
#pragma once

class QMenu;
class QString;
class TMainForm;

// Builds the menus on the window and opens the location page's, the recording
// panel's ("GroupRec") and the table's on a right click there; after the page set.
void KestroUsePopupMenus(TMainForm& window);
// A menu of the window by name; nullptr before KestroUsePopupMenus.
QMenu* KestroPopupMenu(const TMainForm& window, const QString& name);
