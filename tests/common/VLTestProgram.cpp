/*
 * Starts a built program with an environment that asks for a start-up report and an early exit,
 * then collects its exit code, error output and report.
 */
#include "VLTestProgram.h"

#include <QFile>
#include <QJsonDocument>
#include <QProcess>

TVLProgramStart VLTest_RunToStart(const QString& name, const QStringList& args, const QString& reportFile)
{
    TVLProgramStart r;
    // A report left by an earlier run must go first, or it would pass for the result of a program
    // that wrote none.
    QFile::remove(reportFile);
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("LIMNEX_STARTUP_REPORT"), reportFile);
    env.insert(QStringLiteral("LIMNEX_EXIT_AFTER_START"), QStringLiteral("1"));
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    p.setProcessEnvironment(env);
    p.start(QStringLiteral(VL_TEST_BINARY_DIR "/bin/") + name, args);
    // A crash also gives -1, just like a time-out after 60 seconds.
    if (p.waitForFinished(60000))
        r.ExitCode = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    else
        p.kill();
    r.Errors = QString::fromLocal8Bit(p.readAllStandardError());
    QFile f(reportFile);
    if (f.open(QIODevice::ReadOnly))
        r.Report = QJsonDocument::fromJson(f.readAll()).object();
    return r;
}
