// The demo project of the suite: a settings file and documents tree of its own (never
// the user's), the suite's folders in it, one project with recordings of every device
// family read out of the simulated loggers, and a device database that lists the
// simulated probe (on COM1) and the simulated multi-channel logger (on loopback TCP)
// that run beside the manager. The recordings are the same on every run.
#pragma once

#include <QString>
#include <vector>

#include "VLDemoReadOut.h"

class TVLDemoLive;

struct TVLDemoOptions {
    QString Home;            // the demo's tree: config/, xdg/ and documents/ below it
    QString Com1Path;        // the device path COM1 stands for; empty: COM1 is not mapped
    int LoggerPort = 0;      // the running logger simulator's TCP port; 0: not listed
    bool LiveRealTimeClock = true;  // the live devices' clocks run with the computer's
    int LiveProbeType = 9;   // the running probe simulator
    int LiveProbeSerial = 812;
    int LiveLoggerSerial = 291;
};

inline constexpr char VLDEMO_PROJECT_NAME[] = "Demo Grundwasser";
inline constexpr char VLDEMO_PROJECT_INFO[] = "Demonstrationsprojekt mit simulierten Messstellen";

// Six devices of the families L, P, I, B, U and M in two measuring fields, two of them
// with two recordings: eight recordings.
std::vector<TVLDemoDevice> VLDemo_Devices();

// Points this process's settings and documents folder at the demo's tree.
void VLDemo_UseHome(const QString& home);

// Makes the demo in options.Home (after VLDemo_UseHome): folders and settings, the
// active project, the COM1 table entry, the device database and the recordings. Made
// again in the same home it gives the same project. The project folder is set in
// projectPath. With live, the probe and the logger of the database run on there after
// their read-outs (the probe reached at options.Com1Path, the logger listed with the
// port it listens on, not options.LoggerPort). False, with the reason, when a step
// failed.
bool VLDemo_MakeProject(const TVLDemoOptions& options, QString& projectPath, QString* error,
                        TVLDemoLive* live = nullptr);
