/*
 * Collects what a program understood of its command line and writes it as JSON to a file named by
 * the environment. VLStartupReportOf fills only the program and argument fields; the caller adds
 * the project, device and load result before passing the report to VLWriteStartupReport.
 */
#include "VLStartupReport.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSaveFile>

#include "VLCommandLine.h"

QString VLStartupReportFile()
{
    return qEnvironmentVariable("LIMNEX_STARTUP_REPORT");
}

bool VLExitAfterStart()
{
    return qEnvironmentVariable("LIMNEX_EXIT_AFTER_START") == QLatin1String("1");
}

TVLStartupReport VLStartupReportOf(const TVLCommandLine& commandLine)
{
    TVLStartupReport r;
    r.Program = QCoreApplication::applicationName();
    r.Argv = QStringList{QCoreApplication::applicationFilePath()} + commandLine.Arguments();
    r.Keys = commandLine.Keys();
    return r;
}

bool VLWriteStartupReport(const TVLStartupReport& report)
{
    const QString path = VLStartupReportFile();
    if (path.isEmpty())
        return true;
    // A key given twice keeps its last value here, while argv still shows both.
    QJsonObject keys;
    for (const auto& [key, value] : report.Keys)
        keys.insert(key, value);
    const QJsonObject project{{QStringLiteral("root"), report.ProjectRoot},
                              {QStringLiteral("name"), report.ProjectName},
                              {QStringLiteral("info"), report.ProjectInfo}};
    QJsonObject o{{QStringLiteral("program"), report.Program},
                  {QStringLiteral("argv"), QJsonArray::fromStringList(report.Argv)},
                  {QStringLiteral("keys"), keys},
                  {QStringLiteral("project"), project},
                  {QStringLiteral("device"), report.DeviceFile},
                  {QStringLiteral("load"), report.LoadResult}};
    if (!report.Files.isEmpty()) {
        // The path in this loop hides the report path, which is needed again below.
        QJsonObject files;
        for (const auto& [role, path] : report.Files)
            files.insert(role, path);
        o.insert(QStringLiteral("files"), files);
    }
    // A failure here is not checked because opening the file then fails as well.
    QDir().mkpath(QFileInfo(path).absolutePath());
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    file.write(QJsonDocument(o).toJson());
    // QSaveFile replaces the target only on commit, which also returns false after an earlier
    // write error.
    return file.commit();
}
