// The manager's own command line: what it keeps to hand on, admin mode and the trace
// level, as a table of argument lists.
#include <gtest/gtest.h>

#include "ManagerVkParams.h"
#include "VLCommandLine.h"

TEST(ManagerParams, TheArgumentTable)
{
    struct Row {
        QStringList args;
        const char* parameters;
        bool admin;
        int trace;
    };
    const Row rows[] = {
        {{}, "", false, 0},
        {{"ADMIN=true", "TRACE=2"}, "ADMIN=true TRACE=2 ", true, 2},
        {{"TRACE=0"}, "TRACE=0 ", false, 0},
        {{"TRACE=-1"}, "TRACE=-1 ", false, 0},
        {{"TRACE=x"}, "TRACE=x ", false, 0},
        {{"TRACE=5", "TRACE=x"}, "TRACE=5 TRACE=x ", false, 5},  // an invalid later value is passed over
        {{"TRACE=2", "TRACE=7"}, "TRACE=2 TRACE=7 ", false, 7},
        {{"ADMIN=YES"}, "ADMIN=YES ", false, 0},
        {{"ADMIN=TRUE", "ADMIN=FALSE"}, "ADMIN=TRUE ADMIN=FALSE ", false, 0},
        {{"ADMIN=FALSE", "ADMIN=TRUE"}, "ADMIN=FALSE ADMIN=TRUE ", true, 0},
        {{"admin=true"}, "admin=true ", true, 0},
        {{"Admin=\"True\""}, "Admin=\"True\" ", true, 0},
        {{"COM3", "PRJNAME=Demo"}, "COM3 PRJNAME=Demo ", false, 0},
    };
    for (const Row& r : rows) {
        const TManagerParams p = GetCommandLineParams(TVLCommandLine(r.args));
        const std::string at = r.args.join(' ').toStdString();
        EXPECT_EQ(p.Parameters, QString::fromLatin1(r.parameters)) << at;
        EXPECT_EQ(p.bIsAdmin, r.admin) << at;
        EXPECT_EQ(p.TraceLevel, r.trace) << at;
        EXPECT_EQ(p.Arguments, r.args) << at;
    }
}
