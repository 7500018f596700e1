// The command line of the simulator program vlsim-logger: which logger to play, where
// to listen and which faults to script. Parsed here (not in main) so that tests can
// feed it any argument list.
#pragma once

#include <QString>
#include <QStringList>
#include <vector>

#include "LoggerSim.h"

namespace LoggerSim {

struct TProgramOptions {
    TStartOptions Start;
    TModel Model;
    std::vector<TFault> Faults;
    bool Quiet = false;
    bool ShowHelp = false;
    int RecordInterval = 0;  // > 0: a demo recording of every channel runs from the start
};

// Parses the arguments (without the program name). False with AError naming the bad
// argument; AOptions is then unspecified.
bool ParseProgramOptions(const QStringList& AArgs, TProgramOptions& AOptions, QString& AError);

// The text of --help.
QString ProgramHelp();

// A fault from its command-line form kind[:command[:skip[:times[:arg[:pace]]]]];
// "*" or an empty command means every command.
bool ParseFault(const QString& ASpec, TFault& AFault, QString& AError);

// Programs and starts a recording of every channel at AInterval seconds.
void StartDemoRecording(TModel& AModel, int AInterval);

}  // namespace LoggerSim
