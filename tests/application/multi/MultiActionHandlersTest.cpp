// Every action of the multi-channel logger program's window has a handler, found by
// the same look-up that triggering it uses.
#include <gtest/gtest.h>

#include "MultiTestSupport.h"
#include "TandorV2Main.h"
#include "TandorV2MainForm.h"

TEST(MultiActionHandlers, EveryActionOfTheWindowHasAHandler)
{
    TMultiRig rig;
    rig.Open();
    QStringList without;
    for (const TProbeActionDef& d : rig.Core().Actions.Definitions())
        if (!rig.Core().Handler(d.Name))
            without << d.Name;
    // The overview's panel actions in the table stand for the ones each panel's pop-up
    // menu gets ("ACTION_TABMAIN_SEN_" + page + "_" + slot ...), which name the slot;
    // no control is bound to these two.
    without.removeAll(QStringLiteral("TabMainSelectSen"));
    without.removeAll(QStringLiteral("TabMainDeleteSen"));
    EXPECT_TRUE(without.isEmpty()) << qPrintable(without.join(u' '));
    EXPECT_TRUE(rig.Core().Handler(QStringLiteral("ACTION_TABMAIN_SEN_0_1")));
    EXPECT_TRUE(rig.Core().Handler(QStringLiteral("ACTION_TABMAIN_DEL_0_1")));
    // A name the window does not have finds none.
    EXPECT_FALSE(rig.Core().Handler(QStringLiteral("GraphNoSuchCommand")));
}
