// The operator's actions of the multi-channel logger program that ask a question or open
// a dialog and then queue logger jobs (recording, read-out, control jobs, protocol
// entries, probe and input settings, the device log), and the settings dialogs. None of
// them talks to the logger: each empties the queue where it must, marks the operator's
// job pending and queues the jobs whose results end the sequence.
#pragma once

#include "ProbeRun.h"

#include <QString>

namespace TandorV2 {

class TMain;

class TOperator {
public:
    explicit TOperator(TMain& AMain) : M(AMain) {}

    void RecWriteExecute();
    void RecEraseExecute();
    void RecReadExecute();
    void RecStartExecute();
    void RecPauseExecute();
    void RecControlNewExecute();
    void RecControlEraseExecute();
    void WriteTxtExecute();
    void SetModeTOCExecute();
    void SetLocationExecute();
    void OptionsAIExecute();
    void OptionsDIExecute();
    void OptionsSenSelectPBExecute();
    void LogFileRefreshExecute();
    void LogFileEraseExecute();
    void OptionsTargetExecute();
    void OptionsEnvExecute();
    void OptionsTabExecute();
    void OptionsValExecute();
    void MesTableManagerExecute();
    void GraphSaveExecute();
    // The handler by action name; empty for another name.
    TProbeRun Handler(const QString& AAction);

private:
    // Empties the queue when asked, marks the operator's job pending and queues the jobs.
    void Queue(bool AFlush, std::initializer_list<int> AJobs);
    bool Confirm(const QString& AText);

    TMain& M;
};

}  // namespace TandorV2
