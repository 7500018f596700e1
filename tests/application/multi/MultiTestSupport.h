// What the multi-channel logger program's tests share: manual tickers the tests fire
// (the pump's above all), the simulated logger on loopback TCP in one of its firmware
// profiles, the main window started on it with the message boxes answered by script, a
// pump that runs one job per tick while the queue is free, and the log and trace.
#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "LoggerSim.h"
#include "TandorV2Dialogs.h"
#include "VLMessageService.h"
#include "VLTestHome.h"
#include "VLTarget_WDLV2.h"
#include "VLTicker.h"

namespace TandorV2 {
class TMain;
class TMainForm;
}  // namespace TandorV2

// The tickers of the program in the order it makes them.
enum TMultiTicker { TickExec = 0, TickCountdown, TickStatus, TickHotkeys, TickConnect, TickAdmin };

class TTickerBank {
public:
    TVLTickerFactory Factory();
    // Ticks once when the ticker runs.
    bool Fire(int AIndex);
    TVLManualTicker* At(int AIndex) const;
    std::vector<TVLManualTicker*> Tickers;
};

// Runs the event loop until ADone or the time-out; false on time-out.
bool MultiWaitFor(const std::function<bool()>& ADone, int ATimeoutMs = 20000);

// The demo logger in a firmware profile ("channel", "block", "third").
LoggerSim::TModel MultiTestModel(const QByteArray& AProfile = "third");
// A running recording of ARecords records every 60 s up to the logger's clock (the
// last one a minute before it), with event-log entries, every channel recorded.
void MultiFillRecording(LoggerSim::TLoggerSim& ASim, int ARecords);

// A Limn time in UTC of a UTC wall time.
qint32 MultiUTC(int AYear, int AMonth, int ADay, int AHour, int AMinute, int ASecond = 0);
// A logger model of two analog inputs ("Temp Luft", "Druck"), one digital input
// ("Tuer"), a port "PEGEL 1" with three channels and an empty one.
void MultiSmallLogger(TVLTarget_WDLV2& ATarget);

class TMultiRig {
public:
    explicit TMultiRig(const LoggerSim::TModel& AModel = MultiTestModel());
    ~TMultiRig();

    bool StartSim();
    // The main window shown, its target the simulator (IP= and PORT= before AArgs).
    TandorV2::TMainForm& Open(const QStringList& AArgs = {});
    TandorV2::TMainForm& Form() { return *fForm; }
    TandorV2::TMain& Core();
    void Close();

    // F2, then the handshake job; false when the session does not stand.
    bool Connect();
    // Runs jobs until one of code AJob has ended (at most AMaxJobs); the codes run, -1
    // for a tick that started nothing.
    std::vector<int> RunThrough(int AJob, int AMaxJobs = 20);
    // Fires the pump whenever the queue is free, until ADone.
    bool Pump(const std::function<bool()>& ADone, int ATimeoutMs = 20000);
    // One job: waits for a free queue, one tick, waits for its end; its code, or -1 when
    // nothing started.
    int RunJob(int ATimeoutMs = 20000);

    QString LogText() const;
    // The payloads the simulated logger got for a command, in order.
    QList<QByteArray> Sent(int ACommand) const;
    QString TraceText() const;
    // The texts of the boxes shown so far.
    QStringList Messages() const;
    QString ProjectRoot() const;

    TVLTestHome Home;
    LoggerSim::TLoggerSim Sim;
    TVLScriptedMessages Boxes;
    TTickerBank Tickers;

private:
    std::unique_ptr<TVLMessageServiceScope> fBoxScope;
    std::unique_ptr<TandorV2::TMainForm> fForm;
};

// Dialogs answered by the test: each returns its answer (cancel unless set) and runs
// its action on the arguments first.
class TScriptedDialogs : public TandorV2::TNoDialogs {
public:
    int WarnSystime() override { return Answer("WarnSystime", 6); }
    int RecordHPC(TVLTarget_WDLV2&) override { return Answer("RecordHPC"); }
    int RecordHPCConfirm(const TVLTarget_WDLV2&, bool& AClearTOCx, bool& AClearPBx) override
    {
        AClearTOCx = ClearTOCx;
        AClearPBx = ClearPBx;
        return Answer("RecordHPCConfirm");
    }
    int ControlHPC(TVLTarget_WDLV2&) override { return Answer("ControlHPC"); }
    int StartDlg(const TVLTarget_WDLV2&, qint32& AStart) override
    {
        AStart = Start;
        return Answer("StartDlg");
    }
    int ReadOptions(const TVLTarget_WDLV2&, quint32& AFrom, quint32& ATo) override
    {
        AFrom = ReadFrom;
        ATo = ReadTo;
        return Answer("ReadOptions");
    }
    int TxtInput(QString& AText) override
    {
        AText = Text;
        return Answer("TxtInput");
    }
    int LocationHPC(TVLTarget_WDLV2&, int) override { return Answer("LocationHPC"); }
    int EditTOC(const TVLTarget_WDLV2&, int, bool& AErase, double& AMetres) override
    {
        AErase = Erase;
        AMetres = Metres;
        return Answer("EditTOC");
    }
    int OptionsAI(TandorV2::TOptionsAIData&) override { return Answer("OptionsAI"); }
    int OptionsDI(TandorV2::TOptionsDIData&) override { return Answer("OptionsDI"); }
    int OptionsSenSelectPB(TVLTarget_WDLV2&, int, const std::function<void(int, int, int)>& AApply) override
    {
        if (Answer("OptionsSenSelectPB") == 1)
            AApply(SenChannel, SenUnit, SenPrec);
        return 2;
    }
    int TabMainManager(std::vector<TandorV2::TPageLine>& ALines) override
    {
        if (OnPages)
            OnPages(ALines);
        return Answer("TabMainManager");
    }
    int SelectSensor(TVLTarget_WDLV2&, TandorV2::TElementChoice& AChoice) override
    {
        if (OnChoice)
            OnChoice(AChoice);
        return Answer("SelectSensor");
    }
    int EditSensor(TVLTarget_WDLV2&, TandorV2::TElementChoice& AChoice) override
    {
        if (OnChoice)
            OnChoice(AChoice);
        return Answer("EditSensor");
    }

    // Answers by dialog name; a dialog without an answer gets its default.
    std::map<QString, int> Answers;
    QStringList Asked;
    bool ClearTOCx = false, ClearPBx = false, Erase = false;
    qint32 Start = 0;
    quint32 ReadFrom = 0, ReadTo = 0;
    QString Text;
    double Metres = 0;
    int SenChannel = 0, SenUnit = 0, SenPrec = 0;
    std::function<void(std::vector<TandorV2::TPageLine>&)> OnPages;
    std::function<void(TandorV2::TElementChoice&)> OnChoice;

private:
    int Answer(const char* AName, int ADefault = 2)
    {
        Asked << QLatin1String(AName);
        const auto it = Answers.find(QLatin1String(AName));
        return it == Answers.end() ? ADefault : it->second;
    }
};
