// The job routines of the multi-channel logger program: one per job code the program
// queues, each starting one logger action or sending one request the program builds
// itself (among them the overview-desktop packets); their results are TandorV2Results.
#pragma once

#include <QString>

namespace TandorV2 {

class TMain;

class TJobs {
public:
    explicit TJobs(TMain& AMain) : M(AMain) {}
    // Wires the routines to the job codes of the queue.
    void Wire();

    void ExecWDQuery(int AStartAt, int ADelay);
    void ExecWDValue(int AStartAt, int ADelay);
    void ExecWDRecord(int AStartAt, int ADelay);
    void ExecWDControl(int AStartAt, int ADelay);
    void ExecWDControlClear(int AStartAt, int ADelay);
    void ExecWDDelay(int AStartAt, int ADelay);
    void ExecWDRead(int AStartAt, int ADelay);
    void ExecWDSenOptionAIRead(int AStartAt, int ADelay);
    void ExecWDSenOptionAIWrite(int AStartAt, int ADelay);
    void ExecWDSenOptionDIRead(int AStartAt, int ADelay);
    void ExecWDSenOptionDIWrite(int AStartAt, int ADelay);
    void ExecWDSenOptionPBi8144Read(int AStartAt, int ADelay);
    void ExecWDSenOptionPBi8144Write(int AStartAt, int ADelay);
    void ExecWDSenOptionParPBi8144Write(int AStartAt, int ADelay);
    void ExecWDPrbOptionWritePBi8144(int AStartAt, int ADelay);
    void ExecWDPrbOptionReadPBI8144(int AStartAt, int ADelay);
    void ExecWDUserText(int AStartAt, int ADelay);
    void ExecWDFileRead(int AStartAt, int ADelay);
    void ExecWDFileReadWdlLog(int AStartAt, int ADelay);
    void ExecWDFileErase(int AStartAt, int ADelay);
    void ExecWDFileReadRecordXml(int AStartAt, int ADelay);
    void ExecWDStatus(int AStartAt, int ADelay);
    void ExecWDDesktopWrite(int AStartAt, int ADelay);
    void ExecWDDesktopColorWrite(int AStartAt, int ADelay);
    void ExecWDGraphicWrite(int AStartAt, int ADelay);
    void ExecWDDesktopMainWrite(int AStartAt, int ADelay);
    void ExecWDRecErase(int AStartAt, int ADelay);
    void ExecWDRecSuspend(int AStartAt, int ADelay);
    void ExecWDRecStart(int AStartAt, int ADelay);

    // The text the protocol-entry job sends (the entry dialog's field).
    QString sUserText;

private:
    void Begin(const QString& ATrace, const QString& AAdmin);
    // Starts the single-command action on the request built into the send packet; a
    // request that could not be built ends the job as a failed command.
    void SendCmd(bool ABuilt, int ATimeoutMs);
    // The logger's path of its own event log.
    QByteArray WdlLogSource() const;

    TMain& M;
};

}  // namespace TandorV2
