// One runner for every test program: it fixes the world each test sees (C numeric
// locale, a Central European time zone, German regional settings, and a private
// settings file and documents folder), so results never depend on the machine.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QTemporaryDir>
#include <clocale>
#include <cstdlib>
#include <ctime>

#include "VLRegional.h"

#ifdef VL_TEST_WIDGETS
#include <QApplication>
using TestApp = QApplication;
#else
using TestApp = QCoreApplication;
#endif

int main(int argc, char** argv)
{
    if (!std::getenv("VL_TEST_KEEP_TZ"))
        setenv("TZ", "Europe/Berlin", 1);
    tzset();
    setenv("LANG", "de_DE.UTF-8", 1);
    if (!std::getenv("QT_QPA_PLATFORM"))
        setenv("QT_QPA_PLATFORM", "offscreen", 1);

    QTemporaryDir home;
    setenv("XDG_CONFIG_HOME", qPrintable(home.filePath("config")), 1);
    setenv("VL_DOCUMENTS_DIR", qPrintable(home.filePath("documents")), 1);

    ::testing::InitGoogleTest(&argc, argv);
    TestApp app(argc, argv);
    std::setlocale(LC_NUMERIC, "C");
    VLSetFormatSettings(TVLFormatSettings::German());
    return RUN_ALL_TESTS();
}
