/*
 * Makes recordings on simulated devices and reads them back over the real links. For each
 * recording the device is set up at the start time, its virtual clock is moved just past the last
 * record, and a query and then a read-out are run on the bench. The query fills the target, whose
 * type, serial and recording number name the files and which the read-out then works from. Link,
 * target and files are declared before the bench or actions that use them, so they are destroyed
 * after them.
 */
#include "VLDemoReadOut.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <algorithm>
#include <memory>

#include "LoggerSim.h"
#include "LoggerSimRecorder.h"
#include "VLActionPBBQuery.h"
#include "VLActionPBBRead.h"
#include "VLAction_WDLV2Query.h"
#include "VLAction_WDLV2Read.h"
#include "VLDemoBench.h"
#include "VLDemoLive.h"
#include "VLFileDecl.h"
#include "VLFileTools.h"
#include "VLFiles.h"
#include "VLFiles_WDLV2.h"
#include "VLLoggerLink.h"
#include "VLProbeLink.h"
#include "VLSimProbe.h"
#include "VLTarget.h"
#include "VLTarget_WDLV2.h"

namespace {

constexpr quint16 DEMO_USER = 0x4544;  // "DE"

bool fail(QString* error, const QString& why)
{
    if (error)
        *error = why;
    return false;
}

// The files of one read-out: where they go below the root (the folders are made) and
// the data and event-log files the read-out action appends to.
struct TReadOutFiles {
    QString Dev;
    TVLFileDTA Data;
    TVLFileLOG Log;

    // Derives all three paths from one device file name, so the files of a recording stay matched.
    // Call it after the query, which supplies the numbers, and before the read-out, which is
    // handed Data and Log. The wdl flag selects the naming of the multi-channel logger.
    bool Prepare(const QString& root, int type, int serial, int recNo, bool wdl, QString* error)
    {
        const QString dev = GenerateFileName(VLX_FILE_DEV, type, serial, recNo, 0, true, wdl);
        if (!CreateRecordingFolders(root, dev))
            return fail(error, QStringLiteral("cannot create the folders of %1 below %2").arg(dev, root));
        Dev = GetFullPathOfDEV(root, dev);
        Data.SetPath(GetFullPathOfDTA(root, wdl ? ConvertFileNameDEVToWDL(dev) : ConvertFileNameDEVToQDL(dev)));
        Log.SetPath(GetFullPathOfDTA(root, ConvertFileNameDEVToLOG(dev)));
        // A demo made again replaces its recordings rather than adding to them.
        QFile::remove(Data.GetPath());
        QFile::remove(Log.GetPath());
        return true;
    }
};

// ---- probes ----

// Queries the probe on the bench's link and reads its recording out into the root.
bool readOutProbe(TVLDemoBench& bench, int typeID, const QString& root, QStringList& files, QString* error)
{
    TVLTarget target;
    TVLQueryPBB query(QStringLiteral("QueryPBB"));
    query.SetTarget(&target);
    query.Credit = 2;
    // Only the bit of the wanted type is set, while all bits of the additional type are, so the
    // query is narrowed by type alone.
    query.ReqTypeID.set(size_t(typeID));
    query.ReqTypeIDAdd.set();
    bench.Wire(query);
    if (!bench.Run(query, error))
        return false;

    TReadOutFiles f;
    // The numbers come from the target the query filled, not from the caller's arguments.
    if (!f.Prepare(root, target.MAIN.iTypeID, target.MAIN.iSerialID, target.READ.iRecCount, false, error))
        return false;
    TVLReadPBB read(QStringLiteral("ReadPBB"));
    read.Credit = 4;
    read.SetTarget(&target);
    read.SetLimnTarget(&target);
    read.SetFileDTA(&f.Data);
    read.SetFileLOG(&f.Log);
    read.SetUser(DEMO_USER);
    read.SetPktSize(64);
    read.SetMaxBaud(0);
    // From 0 to the largest signed 32-bit time, so the window does not cut the recording.
    read.SetStartTime(0);
    read.SetStopTime(0x7FFFFFFF);
    bench.Wire(read);
    if (!bench.Run(read, error))
        return false;
    // The device file holds the recording's set-up as the probe reported it.
    target.WRITE = target.READ;
    if (!target.SaveToFile(f.Dev, target.READ.iRecSize))
        return fail(error, QStringLiteral("cannot write ") + f.Dev);
    // Appended only once the device file is written; after a later failure the list still names
    // the recordings completed before it.
    files.append(f.Dev);
    return true;
}

bool readProbe(const TVLDemoDevice& d, const QString& root, QStringList& files, QString* error, TVLDemoLive* live)
{
    using namespace VLSimProbe;
    TVLSimProbeState s = VLSimProbe_Preset(d.TypeID);
    s.iSerialID = d.Serial;
    s.INFO.sTSName = d.Field;
    s.INFO.sMPName = d.Point;
    TVLSimProbeConfig c;
    // Line pacing and boot delay are off so that the read-out runs fast; TVLDemoLive::Start puts
    // the default values back.
    c.bPacing = false;
    c.iBootDelayMs = 0;
    // Held by pointer so that the device itself can be handed to live at the end, with its
    // recording and clock as they are.
    auto owned = std::make_unique<TVLSimProbe>(s, c);
    TVLSimProbe& sim = *owned;
    QString why;
    if (!sim.Start(&why))
        return fail(error, QStringLiteral("probe simulator: ") + why);

    TVLProbeLink link;
    // Declared after the link, because its destructor still takes its line and timer out of the
    // link.
    TVLDemoBench bench(link);
    if (!link.Open(sim.SlavePath(), 9600, &why))
        return fail(error, QStringLiteral("cannot open %1: %2").arg(sim.SlavePath(), why));

    for (const TVLDemoRecording& r : d.Recordings) {
        const bool started = sim.With([&](TVLSimProbeDevice& dev) {
            // One bit per sensor, at most 16: three sensors give 7, and 16 or more give 0xFFFF.
            const uint16_t mask = uint16_t((1u << std::min<size_t>(dev.State().SEN.size(), 16)) - 1);
            // The recording is set up two seconds before its first record, as a probe
            // started by the probe program would be, and then its clock runs on.
            dev.State().iClock = r.Start - 2;
            if (!dev.StartIntervalRecording(mask, r.Interval, r.Start, 0, r.Name, DEMO_USER))
                return false;
            // One second past the last record: 288 records at 300 s end 287 * 300 = 86100 s after
            // the start, so the clock goes to start + 86101, and the next record is still 299 s
            // away. Records must be at least 1.
            dev.SetClock(r.Start + uint32_t(r.Records - 1) * r.Interval + 1);
            return true;
        });
        if (!started)
            return fail(error, QStringLiteral("the probe refused the recording %1").arg(QString::fromLatin1(r.Name)));

        if (!readOutProbe(bench, d.TypeID, root, files, error))
            return false;
    }
    link.Close();
    sim.Stop();
    // The link is closed and the simulator stopped before the handover, as KeepProbe takes a
    // stopped probe. The interval is that of the last recording, the one that runs on.
    if (live && !d.Recordings.empty())
        live->KeepProbe(std::move(owned), d.Recordings.back().Interval);
    return true;
}

// ---- the multi-channel logger ----

bool waitFor(const std::function<bool()>& done, int ms)
{
    QElapsedTimer t;
    t.start();
    QTimer wake;
    while (!done()) {
        if (t.elapsed() > ms)
            return false;
        // Waiting for events would block while none arrive; the timer wakes the loop after about
        // 20 ms, so the condition and the limit are tested again.
        wake.start(20);
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }
    return true;
}

bool readLogger(const TVLDemoDevice& d, const QString& root, QStringList& files, QString* error, TVLDemoLive* live)
{
    LoggerSim::TModel model;
    model.SerialID = d.Serial;
    LoggerSim::TLoggerSim sim(model);
    QString why;
    if (!sim.Start(0, &why))
        return fail(error, QStringLiteral("logger simulator: ") + why);

    TVLLoggerLink link;
    TVLDemoBench bench(link);
    link.Open(QStringLiteral("127.0.0.1"), sim.Port());
    // The connection is completed by events, so the loop has to run until the link reports itself
    // open, for at most 10 seconds.
    if (!waitFor([&] { return link.IsOpen(); }, 10000))
        return fail(error, QStringLiteral("no connection to the logger simulator"));

    for (const TVLDemoRecording& r : d.Recordings) {
        sim.SetLoggerTime(r.Start);
        sim.Edit([&](LoggerSim::TModel& m) {
            // A shift by 32 is undefined for a 32-bit value, so 32 or more channels get the full
            // mask directly; 4 channels give 0xF.
            const auto all = [](size_t n) { return n >= 32 ? 0xFFFFFFFFu : (1u << n) - 1; };
            LoggerSim::TRecorder rec(m);
            rec.Program(DEMO_USER, 0, 0, all(m.DI.size()), all(m.AI.size()), all(m.PB.size()), r.Name);
            m.Rec.SiteName = d.Field;
            m.Rec.PointName = d.Point;
            LoggerSim::TControlProgram ctrl;
            ctrl.Kind = LoggerSim::WDDB_OPT_DELTA;
            ctrl.Delta = int(r.Interval);
            ctrl.Name = "TAKT";
            rec.AddControl(ctrl);
            rec.Start(DEMO_USER, 0);
        });
        // In milliseconds, calculated in 64 bits: 192 records at 900 s advance the clock by
        // 171900000 + 1000, one second past the last record.
        sim.AdvanceClock(int64_t(r.Records - 1) * r.Interval * 1000 + 1000);

        TVLTarget_WDLV2 target;
        TVLQueryWDB query;
        query.SetTarget(&target);
        query.SetUseXL(true);
        bench.Wire(query);
        if (!bench.Run(query, error))
            return false;

        TReadOutFiles f;
        if (!f.Prepare(root, target.MAIN.iTypeID, target.MAIN.iSerialID, target.READ.iRecCounter, true, error))
            return false;
        TVLReadWDB read;
        read.SetTargetWDL(&target);
        read.SetFileDTA(&f.Data);
        read.SetFileLOG(&f.Log);
        read.SetUser(DEMO_USER);
        read.SetUseXL(target.MAIN.bCanDoXL);
        read.SetPktSize(1000);
        read.SetPktSizeXL(4096);
        read.SetStartTime(0);
        // The simulated clock stands one second past the last record, so the window ends after the
        // whole recording.
        read.SetStopTime(sim.LoggerTime());
        read.fFrom = read.StartTime();
        read.fTo = read.StopTime();
        bench.Wire(read);
        if (!bench.Run(read, error))
            return false;
        TVLFileDEV_WDLV2 dev;
        dev.SetPath(f.Dev);
        target.SetFileDEV(&dev);
        const bool saved = target.SaveToFile();
        // Detached on success and failure alike, because dev is destroyed before target and must
        // not stay referenced.
        target.SetFileDEV(nullptr);
        if (!saved)
            return fail(error, QStringLiteral("cannot write ") + f.Dev);
        files.append(f.Dev);
    }
    link.Close();
    sim.Stop();
    // KeepLogger stores a copy of the model, since this simulator ends with the function; the
    // probe, in contrast, is handed over as an object.
    if (live && !d.Recordings.empty())
        live->KeepLogger(sim.Model(), d.Recordings.back().Interval);
    return true;
}

}  // namespace

bool VLDemo_ReadOutProbe(const QString& devicePath, int typeID, const QString& root, QStringList& files,
                         QString* error)
{
    TVLProbeLink link;
    TVLDemoBench bench(link);
    QString why;
    if (!link.Open(devicePath, 9600, &why))
        return fail(error, QStringLiteral("cannot open %1: %2").arg(devicePath, why));
    const bool ok = readOutProbe(bench, typeID, root, files, error);
    link.Close();
    return ok;
}

bool VLDemo_ReadOut(const TVLDemoDevice& device, const QString& root, QStringList& files, QString* error,
                    TVLDemoLive* live)
{
    // Type 58 alone takes the logger's path over TCP; any other type is treated as a probe.
    return device.TypeID == 58 ? readLogger(device, root, files, error, live)
                               : readProbe(device, root, files, error, live);
}
