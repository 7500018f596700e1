/*
 * Runs the logger program's main form against a simulated logger inside one process, with the test
 * deciding when work happens. The form gets its tickers from a bank that the test fires by hand,
 * so a job starts only on request. Waiting is done by running the Qt event loop until a condition
 * holds or time is up. The order is to start the simulator, open the form, which needs the
 * simulator's port, then connect and run jobs one by one. Message boxes are collected instead of
 * shown, and the log and trace files can be read back as text.
 */
#include "MultiTestSupport.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTimer>

#include "LoggerSimProfile.h"
#include "LoggerSimRecorder.h"
#include "TandorV2Main.h"
#include "TandorV2MainForm.h"
#include "VLCodePage.h"
#include "VLEnv.h"
#include "VLExecWDB.h"
#include "VLTime.h"

namespace LS = LoggerSim;
using namespace TandorV2;

TVLTickerFactory TTickerBank::Factory()
{
    // The caller owns the ticker, and the bank keeps only a plain pointer in order of creation.
    // The bank must outlive the factory, which captures this, and a pointer may be used only while
    // its owner still exists.
    return [this]() -> std::unique_ptr<IVLTicker> {
        auto t = std::make_unique<TVLManualTicker>();
        Tickers.push_back(t.get());
        return t;
    };
}

TVLManualTicker* TTickerBank::At(int AIndex) const
{
    return AIndex >= 0 && AIndex < int(Tickers.size()) ? Tickers[size_t(AIndex)] : nullptr;
}

bool TTickerBank::Fire(int AIndex)
{
    TVLManualTicker* t = At(AIndex);
    // False means either that no ticker has this index or that the ticker itself did not fire.
    return t && t->Fire();
}

bool MultiWaitFor(const std::function<bool()>& ADone, int ATimeoutMs)
{
    QElapsedTimer clock;
    clock.start();
    // WaitForMoreEvents blocks until something arrives. This timer wakes the loop after 5 ms, so
    // the time limit is checked even when nothing else happens.
    QTimer wake;
    // The condition is tested before the clock, so one that already holds succeeds even with a
    // limit of 0.
    while (!ADone()) {
        if (clock.elapsed() > ATimeoutMs)
            return false;
        wake.start(5);
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }
    return true;
}

LS::TModel MultiTestModel(const QByteArray& AProfile)
{
    LS::TModel m;
    LS::ProfileByName(AProfile, m.Profile);
    return m;
}

void MultiFillRecording(LS::TLoggerSim& ASim, int ARecords)
{
    ASim.Edit([&](LS::TModel& m) {
        m.Rec.MaskAI = 0xF;
        m.Rec.MaskDI = 0xF;
        m.Rec.MaskPB = 0x5;
        m.Rec.Name = "TEST";
        m.Rec.SiteName = "FELD";
        m.Rec.PointName = "PEGEL";
        m.Rec.RecCounter = 1;
        m.Rec.User = 0x4142;
        LS::TControlProgram c;
        c.Kind = LS::WDDB_OPT_DELTA;
        c.Delta = 60;
        m.Rec.Ctrl = {c};
        // Computed from the model, so it has to follow the masks and control programs set above.
        m.Layout = LS::ComputeLayout(m);
        m.Records.clear();
        m.EventLog.clear();
        // With 10 records the start lies 1000 - 600 = 400 ahead, which leaves 600 up to the end of
        // the clock step, 10 intervals of 60.
        m.RecStatus = LS::WDDB_REC_WAITING;
        // A minute before the records fall due, so that one clock step stores them all.
        m.StartAt = m.LoggerTime() + 1000 - uint32_t(ARecords) * 60;
        // Clears the progress and both cursors, so that nothing from an earlier recording is
        // continued.
        m.Started = false;
        m.Processed = 0;
        m.ActiveCtrl = -1;
        m.DtaCursor = -1;
        m.LogCursor = -1;
        for (LS::TAnalogInput& a : m.AI)
            a.Step = 7;
    });
    // Done after the edit, when the recording is waiting for its start. Advancing the clock then
    // makes the simulator produce the records.
    ASim.AdvanceClock(1000 * 1000);
}

TMultiRig::TMultiRig(const LS::TModel& AModel)
    : Sim(AModel), fBoxScope(std::make_unique<TVLMessageServiceScope>(&Boxes))
{
}

TMultiRig::~TMultiRig()
{
    // The form goes first, while the simulator it talks to is still running.
    Close();
    Sim.Stop();
}

bool TMultiRig::StartSim()
{
    return Sim.Start();
}

TMainForm& TMultiRig::Open(const QStringList& AArgs)
{
    // The caller's arguments are added behind these two, which point the form at the simulator.
    QStringList args{QStringLiteral("IP=127.0.0.1"), QStringLiteral("PORT=%1").arg(Sim.Port())};
    fForm = std::make_unique<TMainForm>(TVLCommandLine(args + AArgs), Tickers.Factory());
    fForm->show();
    return *fForm;
}

TMain& TMultiRig::Core()
{
    return fForm->Core();
}

// May be called more than once: the destructor calls it again after a test has closed the form
// itself.
void TMultiRig::Close()
{
    if (!fForm)
        return;
    fForm->close();
    fForm.reset();
}

bool TMultiRig::Pump(const std::function<bool()>& ADone, int ATimeoutMs)
{
    return MultiWaitFor(
        [&] {
            // Checked before firing, so that no further job is started once the goal is reached.
            if (ADone())
                return true;
            TMain& c = Core();
            // A tick is given only when no job is pending and the link is idle, which keeps the
            // jobs strictly one after another.
            if (!c.ExecWD.IsPending && !c.Link.Busy())
                Tickers.Fire(TickExec);
            return ADone();
        },
        ATimeoutMs);
}

// Returns the code of the job that was run. It returns -1 if the link does not become idle, the
// tick starts no job, or the job does not finish in time.
int TMultiRig::RunJob(int ATimeoutMs)
{
    TMain& c = Core();
    if (!MultiWaitFor([&] { return !c.ExecWD.IsPending && !c.Link.Busy(); }, ATimeoutMs))
        return -1;
    if (!Tickers.Fire(TickExec) || !c.ExecWD.IsPending)
        return -1;
    // Read while the job is still pending, before its end can change the current entry.
    const int job = c.ExecWD.Actual.What;
    if (!MultiWaitFor([&] { return !c.ExecWD.IsPending; }, ATimeoutMs))
        return -1;
    return job;
}

bool TMultiRig::Connect()
{
    TMain& c = Core();
    c.Execute(QStringLiteral("Connect"));
    // A socket that is no longer active also ends the wait, so a refused connection fails at once
    // instead of using up the time limit.
    if (!MultiWaitFor([&] { return c.IsConnected || !c.Link.Socket().Active(); }) || !c.IsConnected)
        return false;
    // The first tick after connecting must be the query job, and it must have cleared IsFirstCall.
    // Later calls of RunJob therefore see normal polling.
    return RunJob() == VLExecWDB::DO_QUERY && c.IsConnected && !c.IsFirstCall;
}

// The returned list includes the job that ended the run: AJob itself or -1 for a failure. If
// neither came up, it holds AMaxJobs entries.
std::vector<int> TMultiRig::RunThrough(int AJob, int AMaxJobs)
{
    std::vector<int> jobs;
    while (int(jobs.size()) < AMaxJobs) {
        const int job = RunJob();
        jobs.push_back(job);
        if (job == AJob || job < 0)
            break;
    }
    return jobs;
}

QString TMultiRig::LogText() const
{
    TVLEnv env;
    env.FindAndSetTempPath();
    return CP_ToUnicode(TVLTestHome::ReadFile(env.sPathTemp + QStringLiteral("limnex.log")));
}

// Returns the payloads of the requests with this command, in the order in which the simulator
// lists them.
QList<QByteArray> TMultiRig::Sent(int ACommand) const
{
    QList<QByteArray> out;
    for (const LS::TRequest& r : Sim.Requests())
        if (r.Command == ACommand)
            out << r.Payload;
    return out;
}

QString TMultiRig::TraceText() const
{
    TVLEnv env;
    env.FindAndSetTempPath();
    return CP_ToUnicode(TVLTestHome::ReadFile(env.sPathTemp + QStringLiteral("LimnexVk.TandorV2.trc")));
}

QStringList TMultiRig::Messages() const
{
    QStringList out;
    for (const TVLMessageRequest& r : Boxes.Shown)
        out << r.Text;
    return out;
}

QString TMultiRig::ProjectRoot() const
{
    // Ends in a slash, the form in which the command line stores PRJROOT.
    return Home.Documents() + QStringLiteral("/Projekt Eins/");
}

qint32 MultiUTC(int AYear, int AMonth, int ADay, int AHour, int AMinute, int ASecond)
{
    return qint32(TIME_GetLimnTime(EncodeDateTime(AYear, AMonth, ADay, AHour, AMinute, ASecond)));
}

// Sets only the counts, names and sensor numbers and leaves the other fields as the caller had
// them. The second port has no sensors, so both kinds of port are covered.
void MultiSmallLogger(TVLTarget_WDLV2& ATarget)
{
    ATarget.MAIN.iNumOfAI = 2;
    ATarget.MAIN.iNumOfDI = 1;
    ATarget.MAIN.iNumOfPB = 2;
    ATarget.AI[0].READ.sAlias = "Temp Luft";
    ATarget.AI[1].READ.sAlias = "Druck";
    ATarget.DI[0].READ.sAlias = "Tuer";
    ATarget.PB[0].NumOfSen = 3;
    ATarget.PB[0].READ.Name = "PEGEL 1";
    ATarget.PB[1].NumOfSen = 0;
}
