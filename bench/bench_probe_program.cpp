// The probe program's read-out and merge, through its library as the window drives it:
// "&Alle Daten" from the simulated probe pacing every byte at the line's speed
// (100,000 records at 115200 and 10,000 at 9600 bit/s), timed against the wire floor
// measured in the same run (the bytes on the line at their speed, the waits the read
// ran out and the dialog's two settle waits); and the merge of 10,000 read records into
// a recording of 1,000,000 (after its end, and between its records), timed against a
// plain copy of the recording.
//
//     bench_probe_program [--records N --baud 9600|115200]... [--merge-only]
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTimer>
#include <cstdio>
#include <cstring>
#include <functional>
#include <string>
#include <utility>
#include <unistd.h>
#include <vector>

#include "ProbeDecl.h"
#include "ProbeFiles.h"
#include "ProbeMain.h"
#include "VLBenchHome.h"
#include "VLBenchProbeWire.h"
#include "VLBenchReport.h"
#include "VLComPortTable.h"
#include "VLDateTime.h"
#include "VLMessageService.h"
#include "VLSettings.h"
#include "VLSettingsNames.h"
#include "VLSimProbe.h"
#include "VLTime.h"

using namespace VLSimProbe;

namespace {

constexpr int REC_SIZE = 8;  // time and two 2-byte values

bool ReadAll(int records, int baud)
{
    TVLBenchHome home;
    TVLSimProbeConfig config;
    config.bPacing = true;
    if (baud == 115200) {
        // The probe program's devices keep 9600 bit/s on their own line; the faster line
        // stands from the start, and the port's own speed setting is not checked.
        config.iBaudIndex = BAUDRATE_INDEX_115200;
        config.bCheckLineSpeed = false;
    }
    TVLSimProbeState state = VLSimProbe_Preset(1);
    state.iClock = TIME_GetLimnTime(Now()) - 3600;
    TVLSimProbe sim(state, config);
    if (!sim.With([&](TVLSimProbeDevice& d) { return d.PreGenerate(records, 60); }) || !sim.Start()) {
        std::fprintf(stderr, "simulator did not start\n");
        return false;
    }
    VLSetComPortPath(1, sim.SlavePath());
    TVLSettings(VLReg::KeySetup).WriteInteger(VLReg::ComPortPB, 0);
    TVLSettings(VLPrb::KeyProbe).WriteBool(VLPrb::AutoRead, false);
    TVLSettings(VLPrb::KeyProbe).WriteInteger(VLPrb::Pktsize, 2);

    TVLScriptedMessages boxes;
    TVLMessageServiceScope scope(&boxes);
    TProbeMain m(TVLCommandLine(QStringList{}));
    TProbeNullView view;
    view.RangeChoice = 1;  // "&Alle Daten"
    m.SetView(&view);
    TCountingTimer readTimer;
    m.ReadOutActionTimer = &readTimer;
    m.FormShow();
    if (!VLBench_WaitFor([&] { return m.IsConnected && m.QueueHolds(VLExecPBB::DO_VALUE); }, 60000)) {
        std::fprintf(stderr, "no connection\n");
        return false;
    }
    // The read-out begins once the poll in hand has ended.
    VLBench_WaitFor([&] { return !m.Exec.IsPending; }, 10000);
    sim.ClearRequests();
    const TVLSimCounters before = sim.Counters();
    QElapsedTimer clock;
    clock.start();
    m.RecReadExecute();
    const bool ok = VLBench_WaitFor([&] { return m.Files.MainDTA.NumOfRec() >= records && !m.ReadOutOpen && !m.Exec.IsLocked; },
                            3600 * 1000);
    const double seconds = clock.nsecsElapsed() / 1e9;
    if (!ok || m.Files.MainDTA.NumOfRec() < records) {
        std::fprintf(stderr, "read-out incomplete: %lld of %d records\n", qlonglong(m.Files.MainDTA.NumOfRec()), records);
        return false;
    }
    int64_t bytes = 0;
    const double wire = WireSeconds(sim, before, bytes, baud);
    const double floor = wire + readTimer.WaitedMs / 1000.0 + 2 * VLPrb::ReadDlgSettleMs / 1000.0;
    const std::string name = "probe_program_all_" + std::to_string(baud) + "_" + std::to_string(records);
    VLBench_Report((name + "_seconds").c_str(), seconds, "s");
    VLBench_Report((name + "_floor").c_str(), floor, "s");
    VLBench_Report((name + "_ratio").c_str(), seconds / floor, "x");
    m.FormClose();
    return true;
}

QByteArray records(int count, quint32 first, quint32 step)
{
    QByteArray b(qsizetype(count) * REC_SIZE, '\0');
    for (int i = 0; i < count; ++i) {
        const quint32 t = first + quint32(i) * step;
        char* p = b.data() + qsizetype(i) * REC_SIZE;
        for (int k = 0; k < 4; ++k)
            p[k] = char(t >> (8 * k));
        p[4] = char(i);
        p[6] = char(i >> 8);
    }
    return b;
}

void write(const QString& path, const QByteArray& bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    f.open(QIODevice::WriteOnly | QIODevice::Truncate);
    f.write(bytes);
}

// Merges 10,000 records (after the recording's end, or between its records) into a
// recording of 1,000,000, through the program's file set with validation.
bool Merge(bool between)
{
    TVLBenchHome home;
    QTemporaryDir dir;
    const QString prj = dir.path() + u'/';
    TVLTarget t;
    t.MAIN.iTypeID = 1;
    t.MAIN.iSerialID = 4711;
    t.READ.iRecCount = 1;
    t.READ.iRecSizeWithT = REC_SIZE;
    t.READ.iRecSize = REC_SIZE - 4;
    const quint32 first = TIME_GetLimnTime(Now()) - 200000000u;
    const QByteArray main = records(1000000, first, 120);
    const QByteArray read = between ? records(10000, first + 60, 120 * 100) : records(10000, first + 120u * 1000000u, 120);

    auto run = [&] {
        TProbeFiles f;
        f.InitMainFiles(t, prj, QString());
        write(f.MainDTA.GetPath(), main);
        f.InitActualFiles(t, prj);
        write(f.ActualDTA.GetPath(), read);
        QElapsedTimer c;
        c.start();
        const TProbeMergeResult r = f.InsertFilesAfterRead(t, true, false);
        const double s = c.nsecsElapsed() / 1e9;
        return r.Ok ? s : -1.0;
    };
    auto copy = [&] {
        const QString from = prj + QStringLiteral("copy-from"), to = prj + QStringLiteral("copy-to");
        write(from, main);
        QFile::remove(to);
        QElapsedTimer c;
        c.start();
        QFile in(from), out(to);
        in.open(QIODevice::ReadOnly);
        out.open(QIODevice::WriteOnly);
        while (!in.atEnd())
            out.write(in.read(1 << 20));
        out.flush();
        ::fsync(out.handle());
        return c.nsecsElapsed() / 1e9;
    };
    double merge = 1e300, plain = 1e300;
    for (int i = 0; i < 3; ++i) {
        const double s = run();
        if (s < 0) {
            std::fprintf(stderr, "merge failed\n");
            return false;
        }
        merge = std::min(merge, s);
        plain = std::min(plain, copy());
    }
    const std::string name = std::string("probe_program_merge_") + (between ? "between" : "after") + "_10000_into_1000000";
    VLBench_Report((name + "_seconds").c_str(), merge, "s");
    VLBench_Report((name + "_copy_seconds").c_str(), plain, "s");
    VLBench_Report((name + "_ratio").c_str(), merge / plain, "x");
    return true;
}

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    std::vector<std::pair<int, int>> reads;
    bool mergeOnly = false;
    for (int i = 1; i < argc; ++i) {
        if (!std::strcmp(argv[i], "--merge-only"))
            mergeOnly = true;
        else if (!std::strcmp(argv[i], "--records") && i + 3 < argc && !std::strcmp(argv[i + 2], "--baud")) {
            reads.push_back({std::atoi(argv[i + 1]), std::atoi(argv[i + 3])});
            i += 3;
        }
    }
    if (reads.empty() && !mergeOnly)
        reads = {{100000, 115200}, {10000, 9600}};
    int status = 0;
    for (const auto& [n, baud] : reads)
        if (!ReadAll(n, baud))
            status = 1;
    for (bool between : {false, true})
        if (!Merge(between))
            status = 1;
    return status;
}
