// The multi-channel logger program's automatic read-out, through its library as the
// window drives it: the read-out job from its start to the redrawn value table, adding
// the logger's newer records to a main data file of 1,000,000 records. Timed against
// the floor measured in the same run: the device link's read-out of the same records
// with the same packet size into fresh files, plus a plain append of what it read to a
// copy of the main file. Also printed: the longest stall of the event loop while the
// program read (a timer of 1 ms counts the gaps between its ticks).
//
//     bench_multi_program [--records N] [--new M]
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <memory>
#include <unistd.h>
#include <vector>

#include "TandorV2Main.h"
#include "VLAction_WDLV2Query.h"
#include "VLAction_WDLV2Read.h"
#include "VLBenchHome.h"
#include "VLBenchLogger.h"
#include "VLBenchReport.h"
#include "VLBenchRun.h"
#include "VLExecWDB.h"
#include "VLFiles.h"
#include "VLLoggerLink.h"
#include "VLMessageService.h"
#include "VLTarget_WDLV2.h"
#include "VLTicker.h"

namespace LS = LoggerSim;
using namespace TandorV2;

namespace {

constexpr int RECORDS_MAIN = 1000000;
constexpr int RECORDS_NEW = 50000;
constexpr uint16_t REPLY_SIZE = 65000;

bool Write(const QString& APath, const QByteArray& ABytes)
{
    QFile f(APath);
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(ABytes) == ABytes.size() && f.flush();
}

struct TProgramRun {
    double Seconds = -1;
    double StallMs = 0;
    int PktSize = 0;
    bool UseXL = false;
    quint32 From = 0;
    int Requests = 0;
    bool Equal = false;
};

// The program connected, its main file put in place, one status poll that finds the
// newer records, then the pump one job per tick while the queue is free.
TProgramRun ProgramReadOut(LS::TLoggerSim& ASim, int AMainRecords)
{
    TProgramRun run;
    TVLBenchHome home;
    TVLScriptedMessages boxes;
    TVLMessageServiceScope scope(&boxes);
    std::vector<TVLManualTicker*> tickers;
    const TVLTickerFactory factory = [&]() -> std::unique_ptr<IVLTicker> {
        auto t = std::make_unique<TVLManualTicker>();
        tickers.push_back(t.get());
        return t;
    };
    const QString root = home.dir.filePath(QStringLiteral("documents/Projekt/"));
    TMain m(TVLCommandLine({QStringLiteral("IP=127.0.0.1"), QStringLiteral("PORT=%1").arg(ASim.Port()),
                            QStringLiteral("PRJROOT=") + root, QStringLiteral("PRJNAME=Projekt")}),
            factory);
    m.FormShow();
    m.OptEnv.bAutoRead = false;
    // The largest replies the logger sends, as an operator sets them for a fast line.
    m.OptEnv.bUseXL = true;
    m.OptEnv.iXLPktsize = REPLY_SIZE;
    const auto runJob = [&]() -> int {
        if (!VLBench_WaitFor([&] { return !m.ExecWD.IsPending && !m.Link.Busy(); }, 60000))
            return -1;
        if (!tickers.front()->Fire() || !m.ExecWD.IsPending)
            return -1;
        const int job = m.ExecWD.Actual.What;
        return VLBench_WaitFor([&] { return !m.ExecWD.IsPending; }, 3600 * 1000) ? job : -1;
    };
    m.Execute(QStringLiteral("Connect"));
    if (!VLBench_WaitFor([&] { return m.IsConnected || !m.Link.Socket().Active(); }, 10000) || !m.IsConnected ||
        runJob() != VLExecWDB::DO_QUERY) {
        std::fprintf(stderr, "no connection\n");
        return run;
    }
    m.Link.Socket().Socket()->setSocketOption(QAbstractSocket::LowDelayOption, 1);
    const int size = ASim.Model().Layout.SizeWithT;
    if (!Write(m.Files.MainDTA.GetPath(), ASim.Records().left(qsizetype(AMainRecords) * size)) ||
        !m.Files.InitMainFiles(m.WDL, m.PrjPath())) {
        std::fprintf(stderr, "main file not written\n");
        return run;
    }
    m.OptEnv.bAutoRead = true;
    // Polls until the status finds the newer records and queues the read-out.
    for (int i = 0; i < 6 && !m.QueueHolds(VLExecWDB::DO_READ); ++i)
        runJob();
    if (!m.QueueHolds(VLExecWDB::DO_READ)) {
        std::fprintf(stderr, "no read-out queued\n");
        return run;
    }
    run.PktSize = m.XLPktSize();
    run.UseXL = m.OptEnv.bUseXL;
    run.From = m.ReadWD.StartTime();
    const qint64 total = ASim.Model().RecordCount();

    QElapsedTimer gap;
    qint64 longest = 0;
    QTimer beat;
    QObject::connect(&beat, &QTimer::timeout, [&] {
        longest = std::max(longest, gap.restart());
    });
    QElapsedTimer clock;
    int job = 0;
    while (job != VLExecWDB::DO_READ) {
        if (!VLBench_WaitFor([&] { return !m.ExecWD.IsPending && !m.Link.Busy(); }, 60000))
            break;
        tickers.front()->Fire();
        if (!m.ExecWD.IsPending)
            break;
        job = m.ExecWD.Actual.What;
        if (job == VLExecWDB::DO_READ) {
            ASim.ClearRequests();
            clock.start();
            gap.start();
            beat.start(1);
        }
        if (!VLBench_WaitFor([&] { return !m.ExecWD.IsPending; }, 3600 * 1000))
            break;
    }
    if (job == VLExecWDB::DO_READ) {
        run.Seconds = clock.nsecsElapsed() / 1e9;
        run.StallMs = double(std::max(longest, gap.elapsed()));
        run.Requests = ASim.RequestCount();
    }
    beat.stop();
    QFile f(m.Files.MainDTA.GetPath());
    run.Equal = run.Seconds >= 0 && m.TableModel.rowCount() == total && f.open(QIODevice::ReadOnly) &&
                f.readAll() == ASim.Records();
    if (!boxes.Shown.isEmpty())
        std::fprintf(stderr, "box: %s\n", qPrintable(boxes.Shown.first().Text));
    m.ConnectOFF(true);
    return run;
}

// The device link's read-out of the same records into fresh files, then their bytes
// appended to a copy of the main file.
double FloorReadOut(LS::TLoggerSim& ASim, int AMainRecords, const TProgramRun& AProgram, int& ARequests)
{
    QTemporaryDir dir;
    const int size = ASim.Model().Layout.SizeWithT;
    const QString mainCopy = dir.filePath(QStringLiteral("main.WDL"));
    if (!Write(mainCopy, ASim.Records().left(qsizetype(AMainRecords) * size)))
        return -1;
    TVLLoggerLink link;
    TVLTarget_WDLV2 target;
    TVLQueryWDB query;
    TVLReadWDB read;
    TVLFileDTA dta;
    TVLFileLOG log;
    QEventLoop loop;
    link.OnConnected = [&](TVLLoggerLink*) { loop.quit(); };
    link.Open(QStringLiteral("127.0.0.1"), ASim.Port());
    QTimer giveUp;
    giveUp.setSingleShot(true);
    QObject::connect(&giveUp, &QTimer::timeout, &loop, &QEventLoop::quit);
    giveUp.start(10000);
    loop.exec();
    if (!link.IsOpen())
        return -1;
    link.Socket().Socket()->setSocketOption(QAbstractSocket::LowDelayOption, 1);
    query.SetTarget(&target);
    query.SetUseXL(true);
    if (!VLBench_RunAction(link, query))
        return -1;
    dta.SetPath(dir.filePath(QStringLiteral("read.WDL")));
    log.SetPath(dir.filePath(QStringLiteral("read.LOG")));
    read.SetTargetWDL(&target);
    read.SetFileDTA(&dta);
    read.SetFileLOG(&log);
    read.SetUseXL(AProgram.UseXL);
    read.SetPktSizeXL(AProgram.PktSize);
    read.SetStartTime(AProgram.From);
    read.SetStopTime(0x7FFFFFFF);
    ASim.ClearRequests();
    QElapsedTimer t;
    t.start();
    if (!VLBench_RunAction(link, read))
        return -1;
    ARequests = ASim.RequestCount();
    QFile in(dta.GetPath()), out(mainCopy);
    if (!in.open(QIODevice::ReadOnly) || !out.open(QIODevice::Append))
        return -1;
    while (!in.atEnd())
        out.write(in.read(1 << 20));
    out.flush();
    ::fsync(out.handle());
    const double seconds = t.nsecsElapsed() / 1e9;
    link.Close();
    return seconds;
}

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    // --records N and --new M: a main file of N records and M newer ones in the logger
    // (a quick check that it runs).
    int mainRecords = RECORDS_MAIN;
    int newRecords = RECORDS_NEW;
    for (int i = 1; i + 1 < argc; ++i) {
        if (!std::strcmp(argv[i], "--records"))
            mainRecords = std::max(1, std::atoi(argv[i + 1]));
        else if (!std::strcmp(argv[i], "--new"))
            newRecords = std::max(1, std::atoi(argv[i + 1]));
    }
    LS::TLoggerSim sim;
    VLBench_FillLogger(sim, mainRecords + newRecords, REPLY_SIZE);
    if (!sim.Start()) {
        std::fprintf(stderr, "simulator did not start\n");
        return 1;
    }
    const TProgramRun program = ProgramReadOut(sim, mainRecords);
    if (program.Seconds < 0 || !program.Equal) {
        std::fprintf(stderr, "the program's read-out failed or its main file differs from the logger\n");
        return 1;
    }
    int floorRequests = 0;
    const double floor = FloorReadOut(sim, mainRecords, program, floorRequests);
    if (floor <= 0) {
        std::fprintf(stderr, "the floor's read-out failed\n");
        return 1;
    }
    VLBench_Report("multi_program_read_main_records", mainRecords, "records");
    VLBench_Report("multi_program_read_new_records", newRecords, "records");
    VLBench_Report("multi_program_read_packet_size", program.PktSize, "bytes");
    VLBench_Report("multi_program_read_requests", program.Requests, "requests");
    VLBench_Report("multi_program_read_floor_requests", floorRequests, "requests");
    VLBench_Report("multi_program_read_seconds", program.Seconds, "s");
    VLBench_Report("multi_program_read_floor_seconds", floor, "s");
    VLBench_Report("multi_program_read_ratio", program.Seconds / floor, "x");
    VLBench_Report("multi_program_read_stall_max", program.StallMs, "ms");
    return 0;
}
