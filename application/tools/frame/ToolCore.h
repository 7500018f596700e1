// What every service tool holds before it opens a window: the environment object, its
// command line as it received it, and the start-up report a test can ask it for.
#pragma once

#include <QString>

#include "VLCommandLine.h"
#include "VLEnv.h"

class TToolCore {
public:
    explicit TToolCore(const TVLCommandLine& commandLine) : CommandLine(commandLine) {}
    virtual ~TToolCore() = default;
    TToolCore(const TToolCore&) = delete;
    TToolCore& operator=(const TToolCore&) = delete;

    TVLEnv ENV;
    const TVLCommandLine CommandLine;

    // Writes the start-up report when the environment asks for one: the arguments and
    // keys, the project the tool works for and what its start came to.
    bool ReportStart(const TVLEnvProjectListItem& project, const QString& loadResult) const;
};
