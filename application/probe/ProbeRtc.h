// The clock adjustment dialog of the probe programs without its window: its own serial
// link to the probe (the main port is closed meanwhile) and the clock action, which
// reads out the new data, and where the clocks differ erases the probe, sets its clock
// and programs and starts it again as it was. The dialog's log shows the action's
// texts as they come and a dot per data block; "OK" is offered once the action
// succeeded. What was read stays in the files however it ends.
//
// Closing the dialog stops the action only until the probe's memory is erased: from
// then on stopping would leave the probe erased and idle, so a close asked for then
// waits for the action to end.
#pragma once

#include <QString>

#include "ProbePortDialog.h"
#include "VLActionPBBClock.h"

class TProbeRtc : public TProbePortDialog {
public:
    explicit TProbeRtc(TVLTickerFactory tickers = VLMakeQtTicker, TVLActionTimer* actionTimer = nullptr);
    ~TProbeRtc() override;

    // What the dialog shows: the log (lines parted by CR LF) and whether "OK" may be
    // pressed.
    QString MemoText;
    bool OkEnabled = false;
    int Dots = 0;

    // "OK": the dialog closes with OK.
    void Confirm();
    // The close box: the action stops and the dialog closes with cancel, unless the
    // probe is being reprogrammed; then it closes when the action has ended.
    void Abort();
    bool CloseWaits() const { return fCloseAsked && !Ending(); }
    bool Running() const { return fRtc.Enabled(); }

    TVLRtcPBB& Rtc() { return fRtc; }
    // The recording's records read before (the main data file): the probe's memory is
    // counted with them before it is erased.
    QString HeldDTA;
    // The box of a refused erase: why, and that the clock stays as it was.
    QString RefusalText() const;

protected:
    void Prepare() override;
    void Start() override;
    void StopAction() override;

private:
    void Append(const QString& text);

    TVLRtcPBB fRtc{QStringLiteral("RtcPB")};
    bool fCloseAsked = false;
};
