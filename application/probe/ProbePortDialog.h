// The frame of the probe programs' modal device dialogs that run one action on a serial
// port of their own while the main port is closed (the read-out and the clock
// adjustment): the device's identity on the packets, the wait after the dialog shows
// and after it has closed its port, the sent frames in the trace, and the end with a
// modal result. A dialog derives from it and starts its action in Start.
#pragma once

#include <QString>
#include <functional>
#include <memory>

#include "VLProbeLink.h"
#include "VLTicker.h"

class TVLFileDTA;
class TVLFileLOG;
class TVLTrace;
class TVLTarget;

// The sent frame as hex bytes ("A5 01 ..."), empty for none.
QString ProbeSentHex(const TVLPktOUT& packet);
// The admin bar's last failed command: "Failed CMD=3Ah" (its low byte).
QString ProbeFailedCmdText(int command);

class TProbePortDialog {
public:
    // tickers: the dialog's settle waits; actionTimer: the link's action timer (none:
    // its own); sendTag: the trace's prefix of a sent frame.
    TProbePortDialog(TVLTickerFactory tickers, TVLActionTimer* actionTimer, const QString& sendTag);
    virtual ~TProbePortDialog();
    TProbePortDialog(const TProbePortDialog&) = delete;
    TProbePortDialog& operator=(const TProbePortDialog&) = delete;

    // Given by the job before the dialog shows.
    TVLTarget* Target = nullptr;
    TVLTrace* Trace = nullptr;
    QString PortName;
    int BaudRate = 9600;
    bool CheckID = false;
    quint16 SerialID = 0;
    quint8 TypeID = 0;
    bool IsAdmin = false;
    // What the action reads, and into which files.
    TVLFileDTA* FileDTA = nullptr;
    TVLFileLOG* FileLOG = nullptr;
    int MaxBaud = 0;
    quint16 PktSize = 128;
    quint16 User = 0;
    quint32 First = 0;
    quint32 ReadFrom = 0;
    quint32 ReadTo = 0x7FFFFFFF;

    // The dialog was shown: after the settle wait Start runs.
    void Begin();
    bool Finished() const { return fFinished; }
    int Result() const { return fResult; }

    std::function<void()> OnChanged;
    // The dialog is to close with this result.
    std::function<void(int result)> OnFinished;

    TVLProbeLink& Link() { return fLink; }

protected:
    // The dialog's texts as they are before the settle wait.
    virtual void Prepare() {}
    // The settle wait is over: open the port and start the action.
    virtual void Start() = 0;
    // The action stops, the port closes, and after the settle wait the dialog ends.
    void End(int result);
    bool Ending() const { return fEnding; }
    // Opens the dialog's port at BaudRate.
    bool OpenPort();
    void Changed();
    void TraceIt(int level, int severity, const QString& text) const;
    // The dialog's action, stopped by End.
    virtual void StopAction() = 0;

private:
    TVLTickerFactory fTickers;
    std::unique_ptr<IVLTicker> fBeginWait;
    std::unique_ptr<IVLTicker> fEndWait;
    TVLProbeLink fLink;
    bool fFinished = false;
    bool fEnding = false;
    int fResult = 0;
};
