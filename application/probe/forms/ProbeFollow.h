// Controls of the probe program's pages that stand for a window action: they follow
// its enabled and visible states and trigger it when pressed.
#pragma once

class QAction;
class QWidget;

void ProbeFollowAction(QWidget* control, QAction* action);
