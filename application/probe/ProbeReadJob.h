// The read-outs of the probe programs: the operator's read action (range, files, job),
// the read-out job that runs the modal read-out dialog on its own port while the main
// port is closed, the clock job that runs the clock adjustment the same way (it reads
// out before it sets the clock), the background read-out through the main port while
// the device is polled, and what follows each: the merge into the recording's main
// files, the log line, the message, the automatic conversions, the redraw and the
// resumed polling or the new query.
#pragma once

#include <QString>
#include <QtGlobal>
#include <initializer_list>
#include <memory>

class TProbeMain;
class TProbePortDialog;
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
    void ExecRtc(int startAt, int delay);
    void ReadPBActionOK();
    void ReadPBActionError();

    // The range the next read-out job reads.
    quint32 ReadFrom = 0;
    quint32 ReadTo = 0x7FFFFFFF;
    // The range the next clock job reads before it sets the clock.
    quint32 RtcFrom = 0;
    quint32 RtcTo = 0x7FFFFFFF;
    // The dialog of the read-out job while it is open.
    TProbeReadOut* Dialog() const { return fDialog.get(); }

private:
    // Validates and merges the read-out files; a failed merge is logged and shown (the
    // files stay in NEW), records kept aside are counted in a warning.
    TProbeMergeResult Merge();
    // What a modal read left in the read-out files: counted, merged and logged ("Read
    // data [...]"; the times turned into local time for a UTC device when localTimes).
    struct TMerged {
        bool HadFiles = false;
        bool HasData = false;  // a read-out data file was there
        bool Ok = false;       // merged
        qint64 Count = 0;
        quint32 First = 0, Last = 0;
    };
    TMerged MergeAndLog(bool localTimes);
    // The main files opened again and the pages redrawn after a modal read.
    void RedrawAfterModalRead();
    // The main port opened again: the queue goes on with the jobs (the polling, or the
    // query after a clock adjustment); without the port the probe is disconnected.
    void ReopenPort(std::initializer_list<int> jobs, bool poll);
    // The main port's device, speed and identity for a dialog's own port, the
    // read-out files and the options the action reads with.
    void PrepareDialog(TProbePortDialog& dialog, int baud);
    void AfterBackgroundRead();
    void AutoConversions(bool ok);
    void AutoReadAbortedBox();

    TProbeMain& M;
    std::unique_ptr<TProbeReadOut> fDialog;
};
