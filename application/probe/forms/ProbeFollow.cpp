/*
 * Copies an action's enabled and visible states to a control at once and after each change.
 */
#include "ProbeFollow.h"

#include <QAction>
#include <QWidget>

void ProbeFollowAction(QWidget* w, QAction* a)
{
    if (!a)
        return;
    auto sync = [w, a] {
        w->setEnabled(a->isEnabled());
        w->setVisible(a->isVisible());
    };
    sync();
    // With w as context, the connection ends when the control is destroyed.
    QObject::connect(a, &QAction::changed, w, sync);
}
