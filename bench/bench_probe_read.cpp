// The read-out of a two-channel probe over the real serial transport against the
// simulated probe on a pseudo-terminal, the simulator pacing every byte at the line's
// speed: 10,000 and 100,000 records at 9600 and 115200 bit/s, unpacked and packed.
// Each run is timed against its wire floor measured in the same run: the bytes the
// probe saw on the line in both directions at the speed they went at (ten bit times
// each), plus the waits the read-out's own steps ran out.
//
//     bench_probe_read [--records N]... [--baud 9600|115200]... [--mode unpacked|packed]...
//
// Without options every combination runs (at 9600 bit/s 100,000 unpacked records take
// about a quarter of an hour on the wire alone).
#include <sys/resource.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "VLActionPBB.h"
#include "VLActionTimer.h"
#include "VLBenchReport.h"
#include "VLBenchProbeWire.h"
#include "VLBenchRun.h"
#include "VLFiles.h"
#include "VLProbeLink.h"
#include "VLSimProbe.h"

using namespace VLSimProbe;

namespace {

constexpr uint32_t INTERVAL = 60;
constexpr uint16_t PKT_SIZE = 256;

// The form of the probe program around the simulated probe: its device link.
struct TForm {
    TForm(const TVLSimProbeState& AState, const TVLSimProbeConfig& AConfig) : Sim(AState, AConfig)
    {
        Link.SetTimer(&Timer);
    }
    ~TForm()
    {
        Link.Close();
        Sim.Stop();
    }
    bool Open()
    {
        QString error;
        if (!Sim.Start(&error) || !Link.Open(Sim.SlavePath(), 9600, &error)) {
            std::fprintf(stderr, "simulator: %s\n", qPrintable(error));
            return false;
        }
        return true;
    }
    bool Run(TVLAction& AAction) { return VLBench_RunAction(Link, AAction); }

    TVLSimProbe Sim;
    TCountingTimer Timer;
    TVLProbeLink Link;
};

long PeakRssKb()
{
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return u.ru_maxrss;
}

bool ReadOut(int ARecords, int ABaud, bool APacked)
{
    TVLSimProbeConfig config;
    config.bPacing = true;
    config.ReadMode = APacked ? EReadMode::Packed : EReadMode::Unpacked;
    TForm form(VLSimProbe_Preset(TYPE_ID_VLP10), config);
    if (!form.Sim.With([&](TVLSimProbeDevice& d) { return d.PreGenerate(ARecords, INTERVAL, 0x3); }) || !form.Open())
        return false;

    TVLTarget target;
    TVLQueryPBB query(QStringLiteral("QueryPBB"));
    query.SetTarget(&target);
    query.Credit = 2;
    query.ReqTypeID.set(TYPE_ID_VLP10);
    query.ReqTypeIDAdd.set(0);
    if (!form.Run(query))
        return false;

    QTemporaryDir dir;
    TVLFileDTA dta;
    TVLFileLOG log;
    dta.SetPath(dir.filePath(QStringLiteral("bench.qdl")));
    log.SetPath(dir.filePath(QStringLiteral("bench.log")));
    TVLReadPBB read(QStringLiteral("ReadPBB"));
    read.Credit = 6;
    read.SetLimnTarget(&target);
    read.SetFileDTA(&dta);
    read.SetFileLOG(&log);
    read.SetPktSize(PKT_SIZE);
    read.SetMaxBaud(ABaud == 115200 ? BAUDRATE_INDEX_115200 : BAUDRATE_INDEX_9600);
    read.SetStartTime(0);
    read.SetStopTime(0x7FFFFFFF);

    form.Sim.ClearRequests();
    const TVLSimCounters before = form.Sim.Counters();
    form.Timer.WaitedMs = 0;
    const long rssBefore = PeakRssKb();
    QElapsedTimer clock;
    clock.start();
    const bool ok = form.Run(read);
    const double seconds = clock.nsecsElapsed() / 1e9;
    // Taken before the files are compared: the comparison holds both whole.
    const long rssGrowth = PeakRssKb() - rssBefore;
    if (!ok || read.Count() != ARecords || form.Sim.DataFileBytes() != [&] {
            QFile f(dta.GetPath());
            return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
        }()) {
        std::fprintf(stderr, "read-out incomplete: %d of %d records\n", read.Count(), ARecords);
        return false;
    }
    int64_t bytes = 0;
    const double wire = WireSeconds(form.Sim, before, bytes);
    const double floor = wire + form.Timer.WaitedMs / 1000.0;

    const std::string name = std::string("probe_read_") + (APacked ? "packed_" : "unpacked_") +
                             std::to_string(ABaud) + "_" + std::to_string(ARecords);
    VLBench_Report((name + "_seconds").c_str(), seconds, "s");
    VLBench_Report((name + "_wire_bytes").c_str(), double(bytes), "bytes");
    VLBench_Report((name + "_floor").c_str(), floor, "s");
    VLBench_Report((name + "_ratio").c_str(), seconds / floor, "x");
    VLBench_Report((name + "_rss_growth").c_str(), double(rssGrowth), "kB");
    return true;
}

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    std::vector<int> records, bauds;
    std::vector<bool> modes;
    for (int i = 1; i + 1 < argc; i += 2) {
        if (!std::strcmp(argv[i], "--records"))
            records.push_back(std::atoi(argv[i + 1]));
        else if (!std::strcmp(argv[i], "--baud"))
            bauds.push_back(std::atoi(argv[i + 1]));
        else if (!std::strcmp(argv[i], "--mode"))
            modes.push_back(!std::strcmp(argv[i + 1], "packed"));
    }
    if (records.empty())
        records = {10000, 100000};
    if (bauds.empty())
        bauds = {115200, 9600};
    if (modes.empty())
        modes = {true, false};
    int status = 0;
    for (int n : records)
        for (int baud : bauds)
            for (bool packed : modes)
                if (!ReadOut(n, baud, packed))
                    status = 1;
    return status;
}
