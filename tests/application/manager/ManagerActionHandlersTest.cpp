// Every entry of the manager's action table runs a handler when it is triggered, but
// those that do nothing: the next-generation logger's program and the log menu.
#include <gtest/gtest.h>

#include <QAction>

#include "MainUnit.h"
#include "ManagerTestSupport.h"
#include "VLCommandLine.h"
#include "VLMessageService.h"
#include "VLTestHome.h"

TEST(ManagerActionHandlers, EveryActionButThoseThatDoNothingHasAHandler)
{
    TVLTestHome home;
    TVLScriptedMessages messages;
    TVLMessageServiceScope scope{&messages};
    std::unique_ptr<TMainForm> form = MakeTestForm(TVLCommandLine(QStringList()));
    QStringList without;
    for (const QString& name : form->ActionNames())
        if (!form->HasHandler(name))
            without << name;
    // "Multi-Datenlogger (WDL) V&3.x": that program is not part of the suite; the log
    // menu's three entries do nothing.
    without.sort();
    EXPECT_EQ(without, (QStringList{QStringLiteral("EraseLogFile"), QStringLiteral("ExeWDL_V3"),
                                    QStringLiteral("RefreshLog"), QStringLiteral("ViewLogFile")}));
    ASSERT_NE(form->Action(QStringLiteral("ExeWDL_V3")), nullptr);
    EXPECT_EQ(form->Action(QStringLiteral("ExeWDL_V3"))->text(), QStringLiteral("Multi-Datenlogger (WDL) V&3.x"));
}
