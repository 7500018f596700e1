// The connection program without its window: the probe port of the settings, up to
// five identify requests at 9600 bit/s, the device program for the type that answered,
// started with this program's own arguments unchanged, and the German messages of every
// other end. Each run ends in Done, after which the window closes.
#pragma once

#include <QObject>
#include <QString>
#include <QStringList>
#include <memory>

#include "ToolCore.h"
#include "ToolProbePort.h"
#include "VLActionPBBValue.h"
#include "VLTicker.h"

// Which device program serves a device type.
enum class TConnectProgram { Probe, Kestro, None };
TConnectProgram ConnectProgramOfType(int typeID);

class TConnect : public QObject, public TToolCore {
    Q_OBJECT
public:
    explicit TConnect(const TVLCommandLine& commandLine = TVLCommandLine::OfApplication(),
                      const TVLTickerFactory& tickers = VLMakeQtTicker);
    ~TConnect() override;

    static QString Title() { return QStringLiteral("Limnex Kontaktmanager"); }

    int iComPortPB = 0;
    int MaxAttempts = 4;
    int Attempt = 0;
    // The arguments as received, handed on one by one.
    QStringList Parameters;

    TToolProbePort ComPB;
    TVLCmdPBB CmdPB;
    std::unique_ptr<IVLTicker> TimNext;

    // ---- Start sequence
    void SetDefaults();
    void LoadFromRegistry();
    void GetCommandLineParams();
    void FindPaths();
    // Opens the port and starts the scan; with a port that cannot be opened the
    // message is shown and the run is done.
    void OpenPortAndScan();

    // One attempt: identify request after the wake-up burst.
    void DoScan();
    // "Abbruch" or the window closed: nothing more is sent or started, and Done is not
    // raised.
    void Stop();

    bool IsDone() const { return fDone; }
    // The type id of the probe that answered; -1 before an answer.
    int AnsweredType() const { return fType; }

signals:
    void Done();

private:
    void ActionOK();
    void ActionError();
    // The device program of the type, or the refusal.
    void Decide(int typeID);
    void StartExe(const QString& path);
    void Finish();

    bool fDone = false;
    int fType = -1;
};
