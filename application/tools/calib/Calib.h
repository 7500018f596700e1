// The calibration program without its window: the probe port of the settings, the job
// queue with the wake-up, query and value jobs, the checks that admit a probe (no
// recording, a calibratable sensor), the endless cycle of wake-up and value jobs while
// connected, the question when the line breaks, the re-read of DoCalib, the program's
// states with what each enables, and its log and trace.
#pragma once

#include <QObject>
#include <QString>
#include <functional>
#include <memory>

#include "CalibOptionsEnv.h"
#include "ToolCore.h"
#include "ToolProbePort.h"
#include "VLActionPBBSen.h"
#include "VLActionPBBValue.h"
#include "VLTarget.h"
#include "VLTicker.h"
#include "VLTrace.h"

// What the window's actions and status text are in a state.
struct TCalibEnabling {
    bool ConnectVisible = false;
    bool ConnectEnabled = false;
    bool EndEnabled = false;
    bool OptionsComVisible = false;
    bool OptionsComEnabled = false;
    bool OptionsEnvVisible = false;
    bool OptionsEnvEnabled = false;
    QString StatusText;
    bool operator==(const TCalibEnabling&) const = default;
};

class TCalib : public QObject, public TToolCore {
    Q_OBJECT
public:
    explicit TCalib(const TVLCommandLine& commandLine = TVLCommandLine::OfApplication(),
                    const TVLTickerFactory& tickers = VLMakeQtTicker);
    ~TCalib() override;

    static QString Title() { return QStringLiteral("Limnex Vk Sensor Kalibrierung"); }

    enum class TState { NoPort, Unconnected, Connecting, Connected };
    static TCalibEnabling EnablingOf(TState state);
    TState State() const { return fState; }

    bool IsAutoContact = true;
    bool IsConnected = false;
    bool IsAdmin = false;
    TOptionsEnv OptEnv;

    TVLTarget QDL;
    TVLLog Log;
    TVLTrace Trace;
    TToolProbePort ComPB;
    TVLExecPBB& Exec() { return ComPB.Exec; }
    std::unique_ptr<IVLTicker> TimNext;
    TVLQuerySenPBB QueryPB;
    TVLValueSenPBB ValuePB;
    TVLWakeUpPBB WakeUpPB;
    TVLCmdPBB CmdPB;

    // ---- Start sequence (steps 1 to 4); ends connecting when "AutoContact" is set.
    void SetDefaults();
    void GetCommandLineParams();
    void LoadFromRegistry();
    void FindFolders();
    void OpenPort();
    void Start();

    // ---- Operator commands
    // "&Verbindung herstellen" / "&Verbindung beenden" (F2).
    void ConnectExecute();
    void ConnectON();
    void ConnectOFF();
    // After the settings dialog: a new probe port is opened in place of the old one.
    void OptionsChanged(int formerPort);
    // A "Kalibrieren" button: the probe is read again.
    void DoCalib(int channel);
    // The window closes.
    void Close();

    // How the operator answers the question after a broken line (mrOk or mrRetry); the
    // message box unless replaced.
    std::function<int()> AskLineBroken;
    // The probe is to be drawn (connected) or cleared.
    bool ProbeShown() const { return fProbeShown; }
    // The probe last refused and why calibration is not offered for it (both empty when
    // none was refused since the last connect).
    QString RefusedProbe() const { return fRefusedProbe; }
    QString RefusedWhy() const { return fRefusedWhy; }
    // The status text of the state: after a refusal, its short reason.
    QString StatusText() const;

signals:
    void StateChanged();
    void ProbeDrawn();
    void ProbeCleared();
    void ProbeRefused();
    void ValuesChanged();

private:
    void SetState(TState state);
    void Post(std::function<void()> step);
    void WireActions();
    void QueryPBActionOK();
    void QueryPBActionError();
    void ValuePBActionOK();
    void JobError(bool duringConnect);
    void LineBroken();
    void Refuse(const char* logLine, const QString& message, const QString& why, const QString& status);
    void ForgetRefusal();
    void ExecTool0(int channel);
    void TraceSent();
    bool AnyActionRunning() const;

    TState fState = TState::NoPort;
    bool fProbeShown = false;
    bool fAsking = false;
    QString fRefusedProbe;
    QString fRefusedWhy;
    QString fRefusedStatus;
};
