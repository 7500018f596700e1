// Read-out of the multi-channel logger over loopback TCP against the simulated logger,
// timed against the floor the read-out's own protocol sets: the 100 ms pause before
// every request after a stored reply, plus the round trips of the same requests, which
// a bare client measures in the same run without pauses and without files.
//
// Two runs:
// - "logger_read_1m": 1,000,000 records in replies of 65000 bytes, the largest a
//   request can ask for; the pauses alone take about 40 s.
// - "logger_read_fw4k": the 4096-byte replies of the block and third-generation
//   firmware. A million records would take about 6000 requests and ten minutes of
//   pauses, so this run reads 1,000,000 / 20 records (scale factor 20, printed as
//   logger_read_fw4k_scale); the ratio does not depend on the count, since time and
//   floor both grow with the number of requests.
//
// Also printed: the requests, pauses, the measured time, the floor, their ratio, and how
// far the resident memory grew during the read-out (it must stay near one reply).
//
//     bench_logger_read [--records N]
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

#include "LoggerSim.h"
#include "LoggerSimFrame.h"
#include "LoggerSimRecorder.h"
#include "VLAction_WDLV2Query.h"
#include "VLAction_WDLV2Read.h"
#include "VLActionTimer.h"
#include "VLBenchLogger.h"
#include "VLBenchReport.h"
#include "VLBenchRun.h"
#include "VLDecl_WDLV2.h"
#include "VLFiles.h"
#include "VLLoggerLink.h"
#include "VLTarget_WDLV2.h"

namespace LS = LoggerSim;

namespace {

constexpr int RECORDS_FULL = 1000000;
constexpr int FW4K_SCALE = 20;

// The program's timer, counting the pauses the read-out asks for.
class TCountingTimer : public TVLQtActionTimer {
public:
    void Start(int AIntervalMs) override
    {
        if (AIntervalMs == WDB_PAUSE_MS)
            ++Pauses;
        TVLQtActionTimer::Start(AIntervalMs);
    }
    int Pauses = 0;
};

long RssKB()
{
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : f.readAll().split('\n'))
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').value(0).toLong();
    return -1;
}

// ---- the bare client: the same requests, no pauses, no files ----

class TBareClient {
public:
    bool Connect(quint16 APort)
    {
        fSocket.connectToHost(QHostAddress::LocalHost, APort);
        fSocket.setSocketOption(QAbstractSocket::LowDelayOption, 1);
        return fSocket.waitForConnected(5000);
    }
    // Sends one request and waits for its answer: true for a data packet, false for NAK.
    bool Ask(uint8_t ACmd, const QByteArray& APayload, QByteArray& APacket)
    {
        fSocket.write(LS::EncodeFrame(ACmd, APayload));
        fSocket.flush();
        for (;;) {
            if (!fBuf.isEmpty()) {
                const uint8_t first = uint8_t(fBuf[0]);
                if (first == LS::FRAME_NAK || first == LS::FRAME_ACK) {
                    fBuf.remove(0, 1);
                    return false;
                }
                if (fBuf.size() >= 8) {
                    const int bits = (uint8_t(fBuf[2]) | uint8_t(fBuf[3]) << 8) & 0x3FF;
                    const int total = bits == 0x3FF ? (uint8_t(fBuf[6]) | uint8_t(fBuf[7]) << 8) + 10 : bits + 8;
                    if (fBuf.size() >= total) {
                        APacket = fBuf.left(total);
                        fBuf.remove(0, total);
                        return true;
                    }
                }
            }
            if (!fSocket.waitForReadyRead(10000))
                return false;
            fBuf += fSocket.readAll();
        }
    }
    int Requests = 0;

    // One part: the first request from a time, then "next" until the logger refuses.
    void Part(uint8_t AFirst, uint8_t ANext, uint32_t AFrom, uint16_t APktSize)
    {
        QByteArray payload(6, '\0');
        for (int b = 0; b < 4; ++b)
            payload[b] = char((AFrom >> (8 * b)) & 0xFF);
        payload[4] = char(APktSize & 0xFF);
        payload[5] = char(APktSize >> 8);
        QByteArray pkt;
        ++Requests;
        bool more = Ask(AFirst, payload, pkt);
        while (more) {
            ++Requests;
            more = Ask(ANext, {}, pkt);
        }
    }

private:
    QTcpSocket fSocket;
    QByteArray fBuf;
};

double BareRoundTrips(LS::TLoggerSim& ASim, uint16_t APktSize, int& ARequests)
{
    TBareClient c;
    if (!c.Connect(ASim.Port()))
        return -1;
    QElapsedTimer t;
    t.start();
    c.Part(LS::WDCB_DATA_DTA_READ, LS::WDCB_DATA_DTA_READ_NEXT, 0, APktSize);
    QByteArray info;
    ++c.Requests;
    c.Ask(LS::WDCB_DATA_LOG_INFO, {}, info);
    c.Part(LS::WDCB_DATA_LOG_READ, LS::WDCB_DATA_LOG_READ_NEXT, VLBench_FirstTime, APktSize);
    ARequests = c.Requests;
    return t.nsecsElapsed() / 1e9;
}

// ---- the product ----

struct TProductRun {
    double Seconds = -1;
    int Pauses = 0;
    int Requests = 0;
    long RssGrowthKB = 0;
    bool Equal = false;
};

TProductRun ProductReadOut(LS::TLoggerSim& ASim, int APktSize)
{
    TProductRun run;
    QTemporaryDir dir;
    TCountingTimer timer;
    TVLLoggerLink link;
    TVLTarget_WDLV2 target;
    TVLQueryWDB query;
    TVLReadWDB read;
    TVLFileDTA dta;
    TVLFileLOG log;

    link.SetTimer(&timer);
    link.TcpIp().OnSend = [&](QObject*) {
        ++run.Requests;
        link.Socket().Socket()->flush();
    };
    QEventLoop loop;
    link.OnConnected = [&](TVLLoggerLink*) { loop.quit(); };
    link.Open(QStringLiteral("127.0.0.1"), ASim.Port());
    QTimer giveUp;
    giveUp.setSingleShot(true);
    QObject::connect(&giveUp, &QTimer::timeout, &loop, &QEventLoop::quit);
    giveUp.start(10000);
    loop.exec();
    giveUp.stop();
    if (!link.IsOpen())
        return run;
    link.Socket().Socket()->setSocketOption(QAbstractSocket::LowDelayOption, 1);

    query.SetTarget(&target);
    query.SetUseXL(true);
    if (!VLBench_RunAction(link, query))
        return run;

    dta.SetPath(dir.filePath("A0M12670.WDL"));
    log.SetPath(dir.filePath("A0M12670.LOG"));
    read.SetTargetWDL(&target);
    read.SetFileDTA(&dta);
    read.SetFileLOG(&log);
    read.SetUseXL(true);
    read.SetPktSizeXL(APktSize);
    read.SetStartTime(0);
    read.SetStopTime(0x7FFFFFFF);
    timer.Pauses = 0;
    run.Requests = 0;
    const long rss0 = RssKB();
    QElapsedTimer t;
    t.start();
    const bool ok = VLBench_RunAction(link, read);
    run.Seconds = t.nsecsElapsed() / 1e9;
    run.RssGrowthKB = RssKB() - rss0;
    run.Pauses = timer.Pauses;
    QFile f(dta.GetPath());
    run.Equal = ok && f.open(QIODevice::ReadOnly) && f.readAll() == ASim.Records();
    link.Close();
    return run;
}

bool Measure(const char* AName, int ARecords, uint16_t AReplySize)
{
    LS::TLoggerSim sim;
    VLBench_FillLogger(sim, ARecords, AReplySize);
    if (!sim.Start()) {
        std::fprintf(stderr, "simulator did not start\n");
        return false;
    }
    const TProductRun run = ProductReadOut(sim, AReplySize);
    int bareRequests = 0;
    const double bare = BareRoundTrips(sim, AReplySize, bareRequests);
    sim.Stop();
    if (run.Seconds < 0 || bare < 0 || !run.Equal) {
        std::fprintf(stderr, "%s: read-out failed or the data file differs from the logger (%d requests)\n", AName,
                     run.Requests);
        return false;
    }
    const double floor = run.Pauses * (WDB_PAUSE_MS / 1000.0) + bare;
    const auto report = [&](const char* AWhat, double AValue, const char* AUnit) {
        VLBench_Report((QByteArray(AName) + AWhat).constData(), AValue, AUnit);
    };
    report("_records", ARecords, "records");
    report("_requests", run.Requests, "requests");
    report("_bare_requests", bareRequests, "requests");
    report("_pauses", run.Pauses, "pauses");
    report("_round_trips", bare, "s");
    report("_time", run.Seconds, "s");
    report("_floor", floor, "s");
    report("_ratio", run.Seconds / floor, "x");
    report("_rss_growth", double(run.RssGrowthKB), "kB");
    return true;
}

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    // --records N reads N records instead of a million (a quick check that it runs).
    int records = RECORDS_FULL;
    for (int i = 1; i + 1 < argc; ++i)
        if (!std::strcmp(argv[i], "--records"))
            records = std::max(FW4K_SCALE, std::atoi(argv[i + 1]));
    bool ok = Measure("logger_read_1m", records, 65000);
    VLBench_Report("logger_read_fw4k_scale", FW4K_SCALE, "x");
    ok = Measure("logger_read_fw4k", records / FW4K_SCALE, 4096) && ok;
    return ok ? 0 : 1;
}
