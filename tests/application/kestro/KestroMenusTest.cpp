// The two-channel probe's window offers its own actions only: the main menus, the
// main tool bar, the pop-up menus and the keys, beside the probe program's window on
// the same code.
#include <gtest/gtest.h>

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QSet>
#include <QToolBar>

#include "KestroDialogForms.h"
#include "KestroMenus.h"
#include "KestroPagesForm.h"
#include "KestroVariant.h"
#include "MainUnit.h"
#include "VLGridView.h"
#include "VLTestHome.h"

namespace {

// The entries of a menu or bar: action names, sub-menu titles, "-" for a separator.
QStringList entries(const QList<QAction*>& actions)
{
    QStringList r;
    // Separators are tested first, then sub-menus, which appear by title with the "&" in it. Plain
    // actions appear by object name, so a changed caption does not disturb the lists but a changed
    // order or grouping does.
    for (const QAction* a : actions)
        r << (a->isSeparator() ? QStringLiteral("-") : a->menu() ? a->menu()->title() : a->objectName());
    return r;
}

// The title must match exactly, mnemonic included, and only this level is searched; deeper menus
// need one call for each step. Returns null when nothing matches.
QMenu* subMenu(const QList<QAction*>& actions, const QString& title)
{
    for (QAction* a : actions)
        if (a->menu() && a->menu()->title() == title)
            return a->menu();
    return nullptr;
}

QStringList names(std::initializer_list<const char*> list)
{
    QStringList r;
    for (const char* n : list)
        r << QString::fromUtf8(n);
    return r;
}

// Every action of every menu, sub-menus included.
void collect(const QList<QAction*>& actions, QStringList& out)
{
    // A sub-menu adds its entries but not itself, and separators are left out, so the result
    // answers only whether an action can be reached from some menu.
    for (const QAction* a : actions) {
        if (a->menu())
            collect(a->menu()->actions(), out);
        else if (!a->isSeparator())
            out << a->objectName();
    }
}

// No key stands for two actions.
void expectUniqueKeys(const TMainForm& w)
{
    // Looks at the actions added to the window itself, and at the first shortcut of each. Actions
    // without a key are skipped, as their empty texts would otherwise count as duplicates of each
    // other.
    QSet<QString> keys;
    for (const QAction* a : w.actions()) {
        const QString k = a->shortcut().toString();
        if (k.isEmpty())
            continue;
        EXPECT_FALSE(keys.contains(k)) << qPrintable(k) << " twice, last " << qPrintable(a->objectName());
        keys.insert(k);
    }
}

}  // namespace

// Expected lists are complete and in order, separators included, so adding, moving or regrouping
// an entry means changing them here too.
TEST(KestroMenus, MenusToolBarAndPopUpsOfferTheProgramsOwnActions)
{
    // Declared before the window so that it outlives it. The variant goes into the constructor,
    // while dialogs and pages are attached afterwards, before anything is looked up.
    TVLTestHome home;
    TMainForm w(TVLCommandLine(QStringList()), std::make_shared<const TKestroVariant>());
    KestroUseDialogs(w);
    KestroUsePages(w);
    const QList<QAction*> bar = w.menuBar()->actions();
    EXPECT_EQ(entries(bar), names({"&Sonde", "&Aufzeichnung", "G&rafik", "&Optionen"}));
    EXPECT_EQ(entries(subMenu(bar, QStringLiteral("&Sonde"))->actions()),
              names({"Connect", "-", "Refresh", "-", "EndProgram"}));
    QMenu* record = subMenu(bar, QStringLiteral("&Aufzeichnung"));
    EXPECT_EQ(entries(record->actions()),
              names({"RecWrite", "-", "RecRead", "RecControl", "RecPause", "RecStart", "-", "RecErase", "-",
                     "SetModeTOC", "SetLocation", "WriteTxt", "-", "&Alarmfunktion", "-", "RecRTC"}));
    QMenu* alarm = subMenu(record->actions(), QStringLiteral("&Alarmfunktion"));
    EXPECT_EQ(entries(alarm->actions()), names({"&Pegel", "&Temperatur"}));
    EXPECT_EQ(entries(subMenu(alarm->actions(), QStringLiteral("&Pegel"))->actions()),
              names({"SetAlarmForPrs", "ActivateAlarmPrs", "EraseAlarmPrs", "-", "SetAlarmPortOptions"}));
    EXPECT_EQ(entries(subMenu(alarm->actions(), QStringLiteral("&Temperatur"))->actions()),
              names({"SetAlarmForTmp", "ActivateAlarmTmp", "EraseAlarmTmp"}));

    QStringList all;
    collect(bar, all);
    // Being absent from the menus is not enough: the window must not know the action by name
    // either, or a key or tool bar could still trigger it.
    for (const char* gone : {"RecControlNew", "RecControlErase", "RecControlMenu", "MesTableManager", "OptionsSenGlobal",
                             "ModeSenGlobal", "SetAlarmForSN0", "ActivateAlarmSN1", "EraseAlarmSN0"}) {
        EXPECT_FALSE(all.contains(QLatin1String(gone))) << gone;
        EXPECT_EQ(w.Action(QLatin1String(gone)), nullptr) << gone;
    }
    // These come from menus that are not listed entry by entry above, so only their presence
    // somewhere in the tree is checked.
    for (const char* there : {"OptionsCom", "OptionsEnv", "OptionsVal", "OptionsTab", "GraphEdit", "GraphZoomInX"})
        EXPECT_TRUE(all.contains(QLatin1String(there))) << there;
    EXPECT_EQ(w.Action(QStringLiteral("GraphEdit"))->text(), QStringLiteral("Grafik b&earbeiten"));
    EXPECT_EQ(w.Action(QStringLiteral("GraphListUp"))->text(), QStringLiteral("Grafikliste &auf"));
    EXPECT_EQ(w.Action(QStringLiteral("GraphListDown"))->text(), QStringLiteral("Grafikliste a&b"));

    EXPECT_EQ(entries(w.MainToolBar()->actions()),
              names({"EndProgram", "Connect", "Refresh", "-", "RecWrite", "RecStart", "RecPause", "RecErase",
                     "RecControl", "RecRead", "SetLocation", "SetModeTOC", "WriteTxt", "-", "OptionsEnv", "OptionsCom",
                     "OptionsVal", "OptionsTab"}));
    expectUniqueKeys(w);
    EXPECT_EQ(w.Action(QStringLiteral("Refresh"))->shortcut(), QKeySequence(Qt::Key_F5));

    // Pop-up menus belong to no menu bar and are fetched by name. This one holds the level modes,
    // one entry for each way of showing the level in the table.
    QMenu* modes = KestroPopupMenu(w, QStringLiteral("MenuTableModes"));
    ASSERT_NE(modes, nullptr);
    EXPECT_EQ(entries(modes->actions()),
              names({"TableSelectPuS", "TableSelectROK", "TableSelectGOK", "TableSelectNN"}));
    EXPECT_EQ(entries(KestroPopupMenu(w, QStringLiteral("MenuTable"))->actions()),
              names({"&Pegelanzeige als ...", "-", "OptionsTab", "OptionsVal"}));
    EXPECT_EQ(entries(KestroPopupMenu(w, QStringLiteral("MenuLocation"))->actions()),
              names({"SetModeTOC", "SetLocation", "-", "OptionsVal"}));
    EXPECT_EQ(entries(KestroPopupMenu(w, QStringLiteral("MenuRec"))->actions()),
              names({"RecRead", "RecControl", "RecPause", "RecStart", "RecErase"}));
    // With this policy Qt sends a signal on a right click instead of handling it in the widget.
    // Without it a pop-up menu connected to that signal would never open.
    EXPECT_EQ(w.GridDTA()->contextMenuPolicy(), Qt::CustomContextMenu);
    EXPECT_EQ(w.TabPage(TProbeTab::Location)->contextMenuPolicy(), Qt::CustomContextMenu);
    EXPECT_EQ(w.findChild<QWidget*>(QStringLiteral("GroupRec"))->contextMenuPolicy(), Qt::CustomContextMenu);
}

// The probe program's window on the same code keeps its own entries.
TEST(KestroMenus, TheProbeProgramKeepsItsControlProgramsAndChannelAlarms)
{
    TVLTestHome home;
    // The braces matter: with round brackets this line would declare a function instead of a
    // window. No variant is given and no Kestro dialogs or pages are attached, so this is the
    // plain probe program.
    TMainForm w{TVLCommandLine(QStringList())};
    QMenu* record = subMenu(w.menuBar()->actions(), QStringLiteral("&Aufzeichnung"));
    ASSERT_NE(record, nullptr);
    const QStringList e = entries(record->actions());
    // The reverse of the test above: here the sub-menu of control programs is present and the
    // single RecControl is not. Both together show that neither window's set leaks into the other.
    EXPECT_TRUE(e.contains(QStringLiteral("RecControlMenu")));
    EXPECT_FALSE(e.contains(QStringLiteral("RecControl")));
    EXPECT_TRUE(e.contains(QStringLiteral("&Sensoren")));
    QMenu* alarm = subMenu(record->actions(), QStringLiteral("&Alarmfunktion"));
    // Alarm actions are named by channel number here, SN0 for the level, where the two-channel
    // window uses the ending Prs. The port options stay the same action in both.
    EXPECT_EQ(entries(subMenu(alarm->actions(), QStringLiteral("&Pegel"))->actions()),
              names({"SetAlarmForSN0", "ActivateAlarmSN0", "EraseAlarmSN0", "-", "SetAlarmPortOptions"}));
    EXPECT_EQ(entries(w.MainToolBar()->actions()).last(), QStringLiteral("OptionsSenGlobal"));
    expectUniqueKeys(w);
}
