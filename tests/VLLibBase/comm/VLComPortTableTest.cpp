// The COM names of the settings on this machine: a stored device path per port, the
// USB adapter of the port's number where none is stored, and the default port.
#include <gtest/gtest.h>

#include <QScopeGuard>

#include "CommInt.h"
#include "VLComPortTable.h"
#include "VLTestHome.h"

TEST(VLComPortTable, StoredPathsWinAndUnnamedPortsAreTheAdaptersOfTheirNumber)
{
    TVLTestHome home;
    EXPECT_EQ(VLComPortPath(1), QStringLiteral("/dev/ttyUSB0"));
    EXPECT_EQ(VLComPortPath(16), QStringLiteral("/dev/ttyUSB15"));
    EXPECT_EQ(VLComPortPath(0), QStringLiteral("/dev/ttyUSB0"));
    EXPECT_TRUE(VLComPortPath(-1).isEmpty());
    EXPECT_FALSE(VLSetComPortPath(-1, QStringLiteral("/dev/null")));
    ASSERT_TRUE(VLSetComPortPath(3, QStringLiteral("/dev/serial/by-id/usb-probe")));
    ASSERT_TRUE(VLSetComPortPath(16, home.Root() + QStringLiteral("/dev/COM16")));
    ASSERT_TRUE(VLSetComPortPath(0, QStringLiteral("/dev/ttyACM0")));
    EXPECT_EQ(VLComPortPath(3), QStringLiteral("/dev/serial/by-id/usb-probe"));
    // The values are named like the ports in the settings key of the ports.
    EXPECT_TRUE(QString::fromLatin1(TVLTestHome::ReadFile(home.SettingsFile()))
                    .contains(QStringLiteral("SETUP\\PORTS\\COM3=/dev/serial/by-id/usb-probe")));

    VLUseComPortTable();
    const auto restore = qScopeGuard([] { CommSetPortMapper({}); });
    EXPECT_EQ(CommDevicePath(QStringLiteral("com3")), QStringLiteral("/dev/serial/by-id/usb-probe"));
    EXPECT_EQ(CommDevicePath(QStringLiteral("com16")), home.Root() + QStringLiteral("/dev/COM16"));
    EXPECT_EQ(CommDevicePath(QStringLiteral("Standard COM")), QStringLiteral("/dev/ttyACM0"));
    EXPECT_EQ(CommDevicePath(QStringLiteral("COM2")), QStringLiteral("/dev/ttyUSB1"));
    EXPECT_EQ(CommDevicePath(QStringLiteral("/dev/pts/3")), QStringLiteral("/dev/pts/3"));
    // A change applies at the next open.
    VLSetComPortPath(3, QStringLiteral("/dev/ttyACM1"));
    EXPECT_EQ(CommDevicePath(QStringLiteral("COM3")), QStringLiteral("/dev/ttyACM1"));
}
