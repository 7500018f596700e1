// The read-outs of the probe programs: the operator's read action (range, files, job),
// the read-out job that runs the modal read-out dialog on its own port while the main
// port is closed, the background read-out through the main port while the device is
// polled, and what follows each: the merge into the recording's main files, the log
// line, the message, the redraw and the resumed polling.
#pragma once

#include <QString>
#include <QtGlobal>
#include <memory>

class TProbeMain;
class TProbeReadOut;
struct TProbeMergeResult;

class TProbeReadJob {
public:
    explicit TProbeReadJob(TProbeMain& main);
    ~TProbeReadJob();
    void Wire();

    // The operator's read action (F4); with IsReadDirect set it needs no range dialog.
    void RecReadExecute();
    void ExecRead(int startAt, int delay);
    void ExecReadAuto(int startAt, int delay);
    void ReadPBActionOK();
    void ReadPBActionError();

    // The range the next read-out job reads.
    quint32 ReadFrom = 0;
    quint32 ReadTo = 0x7FFFFFFF;
    // The dialog of the read-out job while it is open.
    TProbeReadOut* Dialog() const { return fDialog.get(); }

private:
    // Validates and merges the read-out files; a failed merge is logged and shown (the
    // files stay in NEW), records kept aside are counted in a warning.
    TProbeMergeResult Merge();
    void AfterBackgroundRead();
    void AutoConversions(bool ok);
    void AutoReadAbortedBox();

    TProbeMain& M;
    std::unique_ptr<TProbeReadOut> fDialog;
};
