// The COM ports of the settings as device paths.
#include <gtest/gtest.h>

#include "CommInt.h"
#include "VLComPortTable.h"
#include "VLTestHome.h"

TEST(VLComPortTable, ComNamesFindTheirDevicePathsThroughTheSettings)
{
    TVLTestHome home;
    EXPECT_TRUE(VLComPortPath(1).isEmpty());
    ASSERT_TRUE(VLSetComPortPath(1, "/dev/ttyUSB0"));
    ASSERT_TRUE(VLSetComPortPath(16, home.Root() + "/dev/COM16"));
    EXPECT_FALSE(VLSetComPortPath(0, "/dev/null"));
    VLUseComPortTable();
    EXPECT_EQ(CommDevicePath("COM1"), "/dev/ttyUSB0");
    EXPECT_EQ(CommDevicePath("com16"), home.Root() + "/dev/COM16");
    EXPECT_EQ(CommDevicePath("COM2"), "");  // not in the table: opens nothing
    EXPECT_EQ(CommDevicePath("/dev/ttyS3"), "/dev/ttyS3");
    // A change applies at the next open.
    VLSetComPortPath(1, "/dev/ttyACM0");
    EXPECT_EQ(CommDevicePath("COM1"), "/dev/ttyACM0");
    CommSetPortMapper({});
}
