/*
 * Builds the window's pop-up menus from its actions and opens them on a right click. The menus are
 * children of the window, which owns them and through which KestroPopupMenu finds them again by
 * object name.
 */
#include "KestroMenus.h"

#include <QAction>
#include <QMenu>

#include "MainUnit.h"
#include "VLGridView.h"

namespace {

QMenu* menu(TMainForm& w, const char* name, std::initializer_list<const char*> actions)
{
    auto* m = new QMenu(&w);
    m->setObjectName(QLatin1String(name));
    for (const char* a : actions) {
        // An empty name makes a separator; a name the window has no action for is left out.
        if (!*a)
            m->addSeparator();
        else if (QAction* act = w.Action(QLatin1String(a)))
            m->addAction(act);
    }
    return m;
}

void openOnRightClick(QWidget* host, QMenu* m)
{
    if (!host)
        return;
    // With this policy Qt emits the request signal instead of handling the click itself. The
    // position arrives in the host's coordinates and has to be mapped to the screen for popup.
    host->setContextMenuPolicy(Qt::CustomContextMenu);
    QObject::connect(host, &QWidget::customContextMenuRequested, m,
                     [host, m](const QPoint& at) { m->popup(host->mapToGlobal(at)); });
}

}  // namespace

void KestroUsePopupMenus(TMainForm& w)
{
    QMenu* modes = menu(w, "MenuTableModes", {"TableSelectPuS", "TableSelectROK", "TableSelectGOK", "TableSelectNN"});
    modes->setTitle(QStringLiteral("&Pegelanzeige als ..."));
    // Starts empty because the submenu has to stand above the option entries.
    QMenu* table = menu(w, "MenuTable", {});
    table->addMenu(modes);
    table->addSeparator();
    for (const char* a : {"OptionsTab", "OptionsVal"})
        table->addAction(w.Action(QLatin1String(a)));
    QMenu* location = menu(w, "MenuLocation", {"SetModeTOC", "SetLocation", "", "OptionsVal"});
    QMenu* rec = menu(w, "MenuRec", {"RecRead", "RecControl", "RecPause", "RecStart", "RecErase"});
    openOnRightClick(w.GridDTA(), table);
    QWidget* page = w.TabPage(TProbeTab::Location);
    openOnRightClick(page, location);
    // Without a location page there is nothing to search, and openOnRightClick ignores the null
    // host.
    openOnRightClick(page ? page->findChild<QWidget*>(QStringLiteral("GroupRec")) : nullptr, rec);
}

QMenu* KestroPopupMenu(const TMainForm& w, const QString& name)
{
    return w.findChild<QMenu*>(name, Qt::FindDirectChildrenOnly);
}
