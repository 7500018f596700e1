// The leak check of the test runs catches a leak of our own code that runs beneath a
// Qt frame (a button's click handler): the suppressions may hide only what the
// libraries below Qt keep for the life of the process, never a whole Qt library.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QProcess>
#include <QPushButton>

namespace {

#if defined(__SANITIZE_ADDRESS__)

__attribute__((noinline)) char* ForgottenBlock()
{
    return new char[48]{'l', 'e', 'a', 'k'};
}

// Run only as the child of the test below.
TEST(LeakCheck, DISABLED_ClickHandlerLeaks)
{
    QPushButton button(QStringLiteral("OK"));
    QObject::connect(&button, &QPushButton::clicked, [] {
        char* volatile block = ForgottenBlock();
        (void)block;
    });
    button.click();
}

TEST(LeakCheck, ALeakInAClickHandlerFailsTheRun)
{
    QProcess child;
    child.setProgram(QCoreApplication::applicationFilePath());
    child.setArguments({QStringLiteral("--gtest_filter=LeakCheck.DISABLED_ClickHandlerLeaks"),
                        QStringLiteral("--gtest_also_run_disabled_tests")});
    // The environment of the run, the suppressions of the leak check included.
    child.setProcessEnvironment(QProcessEnvironment::systemEnvironment());
    child.start();
    ASSERT_TRUE(child.waitForFinished(120000));
    const QByteArray report = child.readAllStandardError();
    EXPECT_NE(child.exitCode(), 0) << report.toStdString();
    EXPECT_TRUE(report.contains("LeakSanitizer")) << report.toStdString();
    EXPECT_TRUE(report.contains("ForgottenBlock")) << report.toStdString();
}

#else

TEST(LeakCheck, ALeakInAClickHandlerFailsTheRun)
{
    GTEST_SKIP() << "built without the address sanitizer";
}

#endif

}  // namespace
