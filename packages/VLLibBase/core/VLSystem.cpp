/*
 * Answers questions about the system and the program from Qt, the version built in and the
 * desktop's own tools. Failures come back as plain values (0, "0", an empty text or false), so
 * callers need no error handling. The version texts build on each other: the caption asks
 * GetVersion for the running program, which formats the built-in string through GetVersionText.
 */
#include "VLSystem.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QMimeDatabase>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QSysInfo>

#include "VLStdPaths.h"

#ifndef VL_VERSION_STRING
// Without a version from the build, this text does not fit the pattern in GetVersionText, so each
// program reports "0".
#define VL_VERSION_STRING "0"
#endif

int GetOSMajorVersion()
{
    // Only the part before the first dot counts: "6.8.0-generic" gives 6.
    const QString kernel = QSysInfo::kernelVersion();
    bool ok = false;
    const int major = kernel.section(u'.', 0, 0).toInt(&ok);
    return ok ? major : 0;
}

bool IsVistaOr7()
{
    return true;
}

int VLMessageDlg(const QString& title, const QString& text, TMsgDlgType type, TMsgDlgButtons buttons, int helpContext)
{
    TVLMessageRequest r;
    if (IsVistaOr7()) {
        r.Instruction = title;
        r.Text = text;
    } else {
        r.Text = title.isEmpty() ? text : title + QStringLiteral("\r\n") + text;
    }
    r.Type = type;
    r.Buttons = buttons;
    r.HelpContext = helpContext;
    return VLMessages().Show(r);
}

QString VLProgramCaption(const QString& title)
{
    return title + QStringLiteral("  V ") + GetVersion(QCoreApplication::applicationFilePath(), false);
}

QString GetVersionText(const QString& version, bool withBuild)
{
    static const QRegularExpression re(QStringLiteral("^(\\d{1,5})\\.(\\d{1,5})\\.(\\d{1,5})(?:\\.(\\d{1,5}))?$"));
    const QRegularExpressionMatch m = re.match(version.trimmed());
    if (!m.hasMatch())
        return QStringLiteral("0");
    // Each part is a 16-bit word of the version number.
    for (int i = 1; i <= 4; ++i)
        if (m.captured(i).toInt() > 0xFFFF)
            return QStringLiteral("0");
    const QString build = m.captured(4).isEmpty() ? QStringLiteral("0") : QString::number(m.captured(4).toInt());
    QString text = QStringLiteral("%1.%2.%3").arg(m.captured(1).toInt()).arg(m.captured(2).toInt()).arg(m.captured(3).toInt());
    if (withBuild)
        text += QStringLiteral(" (Build %1)").arg(build);
    return text;
}

// The file's contents are not looked at; its folder alone decides. Both paths are canonical, so a
// symbolic link is judged by where its target lies.
QString GetVersion(const QString& fileName, bool withBuild)
{
    const QFileInfo file(fileName);
    if (!file.isFile())
        return QStringLiteral("0");
    const QString programDir = QFileInfo(QCoreApplication::applicationFilePath()).canonicalPath();
    if (programDir.isEmpty() || file.canonicalPath() != programDir)
        return QStringLiteral("0");
    return GetVersionText(QStringLiteral(VL_VERSION_STRING), withBuild);
}

// Qt names the location without creating it, so the folder may not exist yet.
QString GetSpecialFolder(int folderId)
{
    switch (folderId) {
    case CSIDL_COMMON_DOCUMENTS:
        return VLDocumentsDir();
    case CSIDL_PERSONAL:
        return QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    case CSIDL_DESKTOPDIRECTORY:
        return QStandardPaths::writableLocation(QStandardPaths::DesktopLocation);
    case CSIDL_APPDATA:
        return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    case CSIDL_LOCAL_APPDATA:
        return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    default:
        return QString();
    }
}

bool QueryExecutable(const QString& extension)
{
    if (extension.isEmpty() || extension.contains(u'/'))
        return false;
    // Matching goes by the name alone, so "file.pdf" need not exist. The default type means that
    // the extension is unknown.
    const QMimeType type = QMimeDatabase().mimeTypeForFile(QStringLiteral("file.") + extension, QMimeDatabase::MatchExtension);
    if (!type.isValid() || type.isDefault())
        return false;
    const QString xdgMime = QStandardPaths::findExecutable(QStringLiteral("xdg-mime"));
    if (xdgMime.isEmpty())
        return false;
    QProcess query;
    query.setProgram(xdgMime);
    query.setArguments({QStringLiteral("query"), QStringLiteral("default"), type.name()});
    // With the null device as input the tool meets the end of input at once and cannot wait for
    // us.
    query.setStandardInputFile(QProcess::nullDevice());
    query.setStandardErrorFile(QProcess::nullDevice());
    query.start();
    // Blocks the caller for up to five seconds. False also covers a failed start; after a kill the
    // second wait lets the process end before the QProcess object is destroyed.
    if (!query.waitForFinished(5000)) {
        query.kill();
        query.waitForFinished();
        return false;
    }
    if (query.exitStatus() != QProcess::NormalExit || query.exitCode() != 0)
        return false;
    // The tool prints the default program's desktop entry; empty output counts as none, even with
    // exit code 0.
    return !query.readAllStandardOutput().trimmed().isEmpty();
}
