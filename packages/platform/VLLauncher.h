// The one way every program starts another program: the program file and its
// arguments as a list, one argument each, handed to the system without a shell, and
// never waited for. Tests install a scripted launcher that records what would start.
#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// Why a start failed, in the numbers the programs log: the file is missing, it is no
// executable, or the system refused to start it for another reason.
inline constexpr int VL_LAUNCH_OK = 0;
inline constexpr int VL_LAUNCH_NOT_FOUND = 2;
inline constexpr int VL_LAUNCH_NOT_EXECUTABLE = 13;
inline constexpr int VL_LAUNCH_FAILED = 1;

struct TVLLaunchRequest {
    QString Program;         // the program file, an absolute path or a bare name
    QStringList Arguments;   // each reaches the program as one argument, unchanged
    bool operator==(const TVLLaunchRequest&) const = default;
};

class IVLLauncher {
public:
    virtual ~IVLLauncher() = default;
    // Starts the program detached and returns at once: VL_LAUNCH_OK or the code of the
    // failure. The started program runs on when the caller ends.
    virtual int Start(const TVLLaunchRequest& request) = 0;
};

// Starts real processes (QProcess::startDetached). A path that names no file gives
// VL_LAUNCH_NOT_FOUND, a file without execute permission (or a folder)
// VL_LAUNCH_NOT_EXECUTABLE, before anything is started; a bare name is looked up on the
// search path first.
class TVLProcessLauncher : public IVLLauncher {
public:
    int Start(const TVLLaunchRequest& request) override;
};

// The code a start of this program would fail with before it begins, VL_LAUNCH_OK when
// the file is there to start.
int VLLaunchCheck(const QString& program);
// What the operator is told when a program cannot be started: "Programm <file> kann
// nicht gestartet werden".
QString VLLaunchFailedText(const QString& program);

// The launcher in force; never null. Without one installed, real processes start.
IVLLauncher& VLLauncher();
// Installs a launcher (not owned); nullptr goes back to the process launcher.
void VLSetLauncher(IVLLauncher* launcher);

// Installs a launcher for the lifetime of the scope and puts the former one back.
class TVLLauncherScope {
public:
    explicit TVLLauncherScope(IVLLauncher* launcher);
    ~TVLLauncherScope();
    TVLLauncherScope(const TVLLauncherScope&) = delete;
    TVLLauncherScope& operator=(const TVLLauncherScope&) = delete;

private:
    IVLLauncher* fFormer;
};

// Starts nothing: records every request and answers the queued codes in order, then
// VL_LAUNCH_OK.
class TVLScriptedLauncher : public IVLLauncher {
public:
    int Start(const TVLLaunchRequest& request) override;
    QList<TVLLaunchRequest> Started;
    QList<int> Answers;
};
