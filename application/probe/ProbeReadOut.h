// The read-out dialog of the probe programs without its window: its own serial link to
// the device (the main port is closed meanwhile), the read action, what the dialog
// shows while it runs (search message, range, count, record time, speed, progress)
// and how it ends: OK when the action ended OK, cancel when it failed, the port could
// not be opened or the operator stopped it. What was read stays in the files however
// it ends.
#pragma once

#include <QString>
#include <functional>
#include <memory>

#include "VLActionPBBRead.h"
#include "VLProbeLink.h"
#include "VLTicker.h"

class TVLTrace;

class TProbeReadOut {
public:
    // tickers: the dialog's settle waits; actionTimer: the link's action timer (none:
    // its own).
    explicit TProbeReadOut(TVLTickerFactory tickers = VLMakeQtTicker, TVLActionTimer* actionTimer = nullptr);
    ~TProbeReadOut();
    TProbeReadOut(const TProbeReadOut&) = delete;
    TProbeReadOut& operator=(const TProbeReadOut&) = delete;

    // Given by the read job before the dialog shows.
    TVLTarget* Target = nullptr;
    TVLFileDTA* FileDTA = nullptr;
    TVLFileLOG* FileLOG = nullptr;
    TVLTrace* Trace = nullptr;
    QString PortName;
    int BaudRate = 9600;
    int MaxBaud = 0;
    quint16 PktSize = 128;
    quint16 User = 0;
    bool CheckID = false;
    quint16 SerialID = 0;
    quint8 TypeID = 0;
    quint32 First = 0;
    quint32 ReadFrom = 0;
    quint32 ReadTo = 0x7FFFFFFF;
    bool IsAdmin = false;

    // What the dialog shows.
    bool SearchVisible = true;
    QString SearchText;
    QString FromText, ToText, CountText, ActTimeText, BaudText;
    int Percent = 0;
    int Count = 0;

    // The dialog was shown: after the settle wait the port opens and the read starts.
    void Begin();
    // "Abbruch" or the close box: the read stops, the port closes, and after the
    // settle wait the dialog ends with cancel.
    void Abort();
    bool Finished() const { return fFinished; }
    int Result() const { return fResult; }
    bool Running() const { return fRead.Enabled(); }

    std::function<void()> OnChanged;
    // The dialog is to close with this result.
    std::function<void(int result)> OnFinished;

    TVLReadPBB& Read() { return fRead; }
    TVLProbeLink& Link() { return fLink; }

private:
    void Start();
    void Progress();
    void End(int result);
    void TraceIt(int level, int severity, const QString& text) const;

    TVLTickerFactory fTickers;
    std::unique_ptr<IVLTicker> fBeginWait;
    std::unique_ptr<IVLTicker> fEndWait;
    TVLProbeLink fLink;
    TVLReadPBB fRead{QStringLiteral("ReadPB")};
    bool fFinished = false;
    bool fEnding = false;
    int fResult = 0;
};
