/*
 * Resolves and checks a program file, starts it as a detached process, and holds the one launcher
 * pointer that callers reach through VLLauncher(). VLSetLauncher and the scopes write that same
 * pointer, so scopes have to end in reverse order of their creation. The scripted launcher
 * bypasses both check and process.
 */
#include "VLLauncher.h"

#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>

namespace {
IVLLauncher*& current()
{
    static IVLLauncher* launcher = nullptr;
    return launcher;
}

QString resolved(const QString& program)
{
    // A name with a slash is taken as a path; an unfound bare name comes back unchanged for the
    // caller's existence check.
    if (program.contains(u'/'))
        return program;
    const QString onPath = QStandardPaths::findExecutable(program);
    return onPath.isEmpty() ? program : onPath;
}
}  // namespace

QString VLLaunchFailedText(const QString& program)
{
    return QStringLiteral("Programm ") + program + QStringLiteral(" kann nicht gestartet werden");
}

int VLLaunchCheck(const QString& program)
{
    if (program.isEmpty())
        return VL_LAUNCH_NOT_FOUND;
    const QFileInfo file(resolved(program));
    if (!file.exists())
        return VL_LAUNCH_NOT_FOUND;
    // Folders usually carry the execute permission too, so isExecutable() alone would let them
    // through.
    if (!file.isFile() || !file.isExecutable())
        return VL_LAUNCH_NOT_EXECUTABLE;
    return VL_LAUNCH_OK;
}

int TVLProcessLauncher::Start(const TVLLaunchRequest& request)
{
    const int check = VLLaunchCheck(request.Program);
    if (check != VL_LAUNCH_OK)
        return check;
    QProcess process;
    process.setProgram(resolved(request.Program));
    process.setArguments(request.Arguments);
    // The detached program reads end of file at once instead of sharing the caller's standard
    // input.
    process.setStandardInputFile(QProcess::nullDevice());
    return process.startDetached() ? VL_LAUNCH_OK : VL_LAUNCH_FAILED;
}

IVLLauncher& VLLauncher()
{
    static TVLProcessLauncher processes;
    IVLLauncher* l = current();
    return l ? *l : processes;
}

void VLSetLauncher(IVLLauncher* launcher)
{
    current() = launcher;
}

TVLLauncherScope::TVLLauncherScope(IVLLauncher* launcher) : fFormer(current())
{
    current() = launcher;
}

TVLLauncherScope::~TVLLauncherScope()
{
    current() = fFormer;
}

int TVLScriptedLauncher::Start(const TVLLaunchRequest& request)
{
    // Recorded before answering, so starts answered with a failure code are in the list too.
    Started.append(request);
    return Answers.isEmpty() ? VL_LAUNCH_OK : Answers.takeFirst();
}
