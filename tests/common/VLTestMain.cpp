// One runner for every test program: it fixes the world each test sees (see
// VLTestWorld.h: time zone, German regional settings, private settings and documents
// folders; for widget programs the offscreen platform, fixed font, style and clock,
// and the modal-dialog guard), so results never depend on the machine.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QTemporaryDir>
#include <clocale>
#include <memory>

#include "VLRegional.h"
#include "VLTestClock.h"
#include "VLTestWorld.h"

#ifdef VL_TEST_WIDGETS
#include <QApplication>
using TestApp = QApplication;
constexpr bool kWidgets = true;
#else
using TestApp = QCoreApplication;
constexpr bool kWidgets = false;
#endif

int main(int argc, char** argv)
{
    QTemporaryDir home;
    VLTest_PinEnvironment(home, kWidgets);

    ::testing::InitGoogleTest(&argc, argv);
    TestApp app(argc, argv);
    std::setlocale(LC_NUMERIC, "C");
    VLSetFormatSettings(TVLFormatSettings::German());
    if (!VLTest_PinApplication(kWidgets))
        return 1;
    std::unique_ptr<TVLTestClock> clock;
    if (kWidgets)
        clock = std::make_unique<TVLTestClock>();
    return RUN_ALL_TESTS();
}
