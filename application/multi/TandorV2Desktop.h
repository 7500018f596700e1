// The overview desktop of the logger ("&Sensoren"): eight sub-pages of up to 24 value
// panels, each showing one channel with header, name, value and unit in colours of its
// own. The desktop model (the logger model's DESK, filled by the configuration query)
// becomes panels made at run time and named by page and slot; the operator adds,
// deletes, chooses, drags and aligns them and names and hides pages; changed pages are
// written back into the logger by the desktop jobs.
#pragma once

#include "ProbeRun.h"

#include <QString>

#include "TandorV2View.h"

struct TVLDesktopElem;
struct TVLDesktopTabs;

namespace TandorV2 {

class TMain;

class TDesktop {
public:
    explicit TDesktop(TMain& AMain) : M(AMain) {}

    // Names of the run-time controls of slot ASlot on page APage.
    static QString PanelName(int APage, int ASlot);
    static QString ChildName(const char* APart, int APage, int ASlot);
    // The slot a per-panel action names (the two characters at positions 22 and 23),
    // -1 for another name.
    static int SlotOfAction(const QString& AName);

    void NewMainTabValue(int APage, bool ANew, int ASlot, int ALeft, int ATop);
    void RemoveMainTabElem(int APage, int ASlot, bool ARelease);
    void ClearMainTabDesktop();
    void RestoreMainTabDesktop();
    void DrawMainTabValues(bool AAllPages);
    void DrawMainTabValuesOnPage(int APage);
    void MainTabDesktopSnapToGrid();
    // Before a page is written: every panel's place goes into its element.
    void ReadBackPositions(int APage);

    // ---- Actions
    void TabMainNewExecute();
    void TabMainSelectSenExecute(int ASlot);
    void TabMainDeleteSenExecute(int ASlot);
    void TabMainSnapToGridExecute();
    void TabMainSaveExecute();
    void TabMainManageExecute();
    // A left press on a value panel: the panel is dragged, its page is changed.
    void MainTabsMouseDown(const QString& APanel);
    // The handler of a desktop action or a per-panel one by name; empty for another name.
    TProbeRun Handler(const QString& AAction);

private:
    // Switches to the desktop page; the active sub-page, or -1 when there is none.
    int ActivePage();
    void MarkChanged(int APage);
    QString ValueText(const TVLDesktopElem& AElem) const;

    TMain& M;
};

}  // namespace TandorV2
