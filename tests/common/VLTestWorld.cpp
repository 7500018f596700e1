/*
 * Fixes the surroundings of a test program in two steps around the creation of the application
 * object. The first step writes environment variables, which Qt reads while the application
 * starts, and the private folders lie below the caller's temporary folder, which must outlive
 * their use. The second step needs the application object, since it sets the message handler,
 * fonts, style, palette and modal guard; for a program without widgets it ends after the message
 * handler.
 */
#include "VLTestWorld.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFontDatabase>
#include <QLocale>
#include <QStyle>
#include <QStyleFactory>
#include <QStyleHints>
#include <QTemporaryDir>
#include <cstdio>
#include <cstdlib>
#include <ctime>

#include "VLTestModalGuard.h"
#include "VLTestQtMessages.h"

namespace {

void put(const char* name, const QString& value)
{
    qputenv(name, QFile::encodeName(value));
}

// Ends every test with the harness's checks, so a forgotten dialog fails the test that
// forgot it rather than a later one.
class TVLHarnessListener : public ::testing::EmptyTestEventListener {
    // gtest passes end events to its listeners in reverse order, so this one, appended last, runs
    // before the result printer and its failure still counts for the test that is ending.
    void OnTestEnd(const ::testing::TestInfo&) override { VLTest_ModalGuardTestEnd(); }
};

// The faces the font substitution maps the Windows names to, taken from their files so
// the font never depends on what else is installed.
bool addFixedFonts()
{
    const QString dir = qEnvironmentVariableIsSet("VL_TEST_FONT_DIR")
                            ? qEnvironmentVariable("VL_TEST_FONT_DIR")
                            : QStringLiteral("/usr/share/fonts/truetype/liberation");
    const QStringList files = QDir(dir).entryList({QStringLiteral("Liberation*.ttf")}, QDir::Files, QDir::Name);
    bool sans = false;
    for (const QString& f : files) {
        const int id = QFontDatabase::addApplicationFont(dir + u'/' + f);
        // Loading some file is not enough: one of them must provide the expected family, or the
        // tests would silently measure a substitute font.
        if (id >= 0 && QFontDatabase::applicationFontFamilies(id).contains(QLatin1String(VLTest_FontFamily)))
            sans = true;
    }
    if (!sans)
        std::fprintf(stderr, "test harness: the font \"%s\" is missing in %s (scripts/setup installs it)\n",
                     VLTest_FontFamily, qPrintable(dir));
    return sans;
}

}  // namespace

void VLTest_PinEnvironment(const QTemporaryDir& home, bool widgets)
{
    // A zone set from outside survives when VL_TEST_KEEP_TZ is set, so a run in another zone is
    // possible.
    if (!std::getenv("VL_TEST_KEEP_TZ"))
        setenv("TZ", "Europe/Berlin", 1);
    // The C library takes over a changed TZ here.
    tzset();
    setenv("LANG", "de_DE.UTF-8", 1);
    put("XDG_CONFIG_HOME", home.filePath(QStringLiteral("config")));
    put("VL_DOCUMENTS_DIR", home.filePath(QStringLiteral("documents")));
    const QString runtime = home.filePath(QStringLiteral("runtime"));
    QDir().mkpath(runtime);
    // Qt warns about a runtime folder that others can access, and in widget tests a warning is a
    // failure.
    QFile::setPermissions(runtime, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    put("XDG_RUNTIME_DIR", runtime);
    if (!std::getenv("QT_QPA_PLATFORM"))
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
    if (widgets) {
        setenv("QT_SCALE_FACTOR", "1", 1);
        setenv("QT_ENABLE_HIGHDPI_SCALING", "0", 1);
        unsetenv("QT_SCREEN_SCALE_FACTORS");
        unsetenv("QT_AUTO_SCREEN_SCALE_FACTOR");
        unsetenv("QT_FONT_DPI");
        unsetenv("QT_QPA_PLATFORMTHEME");
        unsetenv("QT_STYLE_OVERRIDE");
    }
}

bool VLTest_PinApplication(bool widgets)
{
    // Installed ahead of the other steps, so that warnings from fonts or style pass through it
    // too. Programs without widgets are strict when VL_TEST_STRICT_QT is 1.
    VLTest_InstallQtMessageHandler(widgets || qEnvironmentVariableIntValue("VL_TEST_STRICT_QT") == 1);
    if (!widgets)
        return true;
    ::testing::UnitTest::GetInstance()->listeners().Append(new TVLHarnessListener);
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    if (!addFixedFonts())
        return false;
    // Comes after the fonts are registered, so that the family can be found.
    VLApplyFormFont();
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    // Taken from the style just set, so it must follow setStyle.
    QApplication::setPalette(QApplication::style()->standardPalette());
    QApplication::setEffectEnabled(Qt::UI_General, false);
    QGuiApplication::styleHints()->setCursorFlashTime(0);
    VLTest_InstallModalGuard();
    return true;
}
