// The read-out dialog of the probe programs without its window: its own serial link to
// the device (the main port is closed meanwhile), the read action, what the dialog
// shows while it runs (search message, range, count, record time, speed, progress)
// and how it ends: OK when the action ended OK, cancel when it failed, the port could
// not be opened or the operator stopped it. What was read stays in the files however
// it ends.
#pragma once

#include <QString>

#include "ProbePortDialog.h"
#include "VLActionPBBRead.h"

class TProbeReadOut : public TProbePortDialog {
public:
    // tickers: the dialog's settle waits; actionTimer: the link's action timer (none:
    // its own).
    explicit TProbeReadOut(TVLTickerFactory tickers = VLMakeQtTicker, TVLActionTimer* actionTimer = nullptr);
    ~TProbeReadOut() override;

    // What the dialog shows.
    bool SearchVisible = true;
    QString SearchText;
    QString FromText, ToText, CountText, ActTimeText, BaudText;
    int Percent = 0;
    int Count = 0;

    // "Abbruch" or the close box: the read stops, the port closes, and after the
    // settle wait the dialog ends with cancel.
    void Abort();
    bool Running() const { return fRead.Enabled(); }

    TVLReadPBB& Read() { return fRead; }

protected:
    void Prepare() override;
    void Start() override;
    void StopAction() override { fRead.Stop(); }

private:
    void Progress();

    TVLReadPBB fRead{QStringLiteral("ReadPB")};
};
