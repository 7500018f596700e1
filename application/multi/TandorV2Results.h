// The results of the logger actions: every end event (OK, error, cancel) of every job
// either releases the queue or ends the session; the handshake shows the logger, the
// value and status results keep the polling going and decide the automatic read-out,
// a read-out is merged into the recording's files, replies of probe settings go into
// the model, failures are reported in German boxes and English log and trace lines.
//
// An action that ended because the line went away (AInfo WDB_INFO_DISCONNECTED) only
// keeps what it read: the session's own handler of the lost line ends the session and
// tells the operator once.
#pragma once

#include <QString>
#include <QtGlobal>

class TVLAction;

namespace TandorV2 {

class TMain;

class TResults {
public:
    explicit TResults(TMain& AMain) : M(AMain) {}
    void Wire();

    void QueryWDActionOK(TVLAction* ASender, int AAction, int AInfo);
    void QueryWDActionError(TVLAction* ASender, int AAction, int AInfo);
    void ValueWDActionOK(TVLAction* ASender, int AAction, int AInfo);
    void ValueWDActionError(TVLAction* ASender, int AAction, int AInfo);
    void ValueWDProbeChanged(TVLAction* ASender, int AAction, int AInfo);
    void StatusWDActionOK(TVLAction* ASender, int AAction, int AInfo);
    void StatusWDActionError(TVLAction* ASender, int AAction, int AInfo);
    void StatusWDCtrlChanged(TVLAction* ASender, int AAction, int AInfo);
    void StatusWDPBi8144Changed(TVLAction* ASender, int AAction, int AInfo);
    void ReadWDActionOK(TVLAction* ASender, int AAction, int AInfo);
    void ReadWDActionError(TVLAction* ASender, int AAction, int AInfo);
    void CmdWDActionOK(TVLAction* ASender, int AAction, int AInfo);
    void CmdWDActionError(TVLAction* ASender, int AAction, int AInfo);
    void RecordWDActionOK(TVLAction* ASender, int AAction, int AInfo);
    void RecordWDActionError(TVLAction* ASender, int AAction, int AInfo);
    void ControlWDActionOK(TVLAction* ASender, int AAction, int AInfo);
    void ControlWDActionError(TVLAction* ASender, int AAction, int AInfo);
    void ControlWDActionCancel(TVLAction* ASender, int AAction, int AInfo);
    void SenOptionReadOK(bool AAnalog);
    void SenOptionReadError(bool AAnalog);
    void SenOptionWriteError(bool AAnalog);
    void FileReadDone(int AJob, bool AOk, bool ACancel);

    // The read-out from AStart to AStop prepared on the read action.
    void PrepareRead(quint32 AStart, quint32 AStop);
    // Writes the device file; a failure is logged and shown. Nothing is written while
    // the recording's folders cannot be made.
    void SaveDeviceFile();
    // The recording's folders stand: read-outs have somewhere to go.
    bool CanStore() const { return fCanStore; }
    // The actual files merged into the main files; a failed merge is logged and shown,
    // the table and the report are drawn anew.
    void InsertFilesAfterRead();

    // What ended the command action: the last packet, ACK or NAK the line reported.
    int LastLineEvent = 0;

private:
    // The common end of a failed job: released queue, enabled actions, a poll after a
    // pause.
    void ReleaseAndPoll();
    // A failed poll: the operator ends the session or polls again after a pause.
    void PollFailed(int AInfo, const char* ATrace);
    bool CmdReplyStored(int AJob);
    // Names and opens the main files; folders that cannot be made are logged and
    // shown once per session.
    void InitMainFiles();
    QString ReadTraceText(const char* AWhat) const;

    TMain& M;
    bool fCanStore = true;
};

}  // namespace TandorV2
