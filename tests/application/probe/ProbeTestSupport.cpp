/*
 * Sets up what the probe tests run against: a simulated probe behind COM1, a device database in
 * the setup folder, and the main window on top of both. A manager start writes the database first
 * and then builds its arguments from it, since the two share only the files on disk. On a rig,
 * StartSim comes before the window is opened, so that COM1 already leads somewhere. Waiting turns
 * the Qt event loop, so the window's timers and slots run inside the wait. On the way down the
 * window goes before the simulator.
 */
#include "ProbeTestSupport.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QtEndian>
#include <map>

#include "MainUnit.h"
#include "ProbeVariant.h"
#include "VLClientDataSet.h"
#include "VLComPortTable.h"
#include "VLDbsModule.h"
#include "VLDecl.h"
#include "VLEnv.h"
#include "VLSimProbePresets.h"
#include "VLSettings.h"
#include "VLString.h"
#include "VLTestImages.h"
#include "VLTestPlace.h"
#include "VLTestTextFit.h"

using namespace VLSimProbe;

TScaledTicker::TScaledTicker()
{
    // OnTick is looked up at each timeout, so a handler may be set or replaced after construction,
    // and a ticker without one just runs on.
    QObject::connect(&fTimer, &QTimer::timeout, [this] {
        if (OnTick)
            OnTick();
    });
}

void TScaledTicker::Start(int intervalMs)
{
    // Interval() keeps reporting the unscaled value the program asked for. Only the Qt timer gets
    // the fifth of it, and at least 1 ms: 1000 becomes 200, while 3 would divide down to 0.
    fInterval = intervalMs;
    fTimer.start(qMax(1, intervalMs / PROBE_TEST_SCALE));
}

std::unique_ptr<IVLTicker> ScaledTicker()
{
    return std::make_unique<TScaledTicker>();
}

TScaledActionTimer::TScaledActionTimer()
{
    fTimer.OnTimer = [this] {
        if (OnTimer)
            OnTimer();
    };
}

QStringList ProbeActionsWithoutHandler(TMainForm& w)
{
    QStringList without;
    for (const TProbeActionDef& d : w.Core().Actions.Definitions())
        if (!w.Handler(d.Name))
            without << d.Name;
    return without;
}

std::vector<int> ProbeQueuedJobs(TMainForm& w)
{
    const TVLExecPBB& e = w.Core().Exec;
    std::vector<int> codes;
    // The queue is a ring starting at OutPtr. With OutPtr on the last slot and two items waiting,
    // this reads the last slot and then slot 0.
    for (int i = 0; i < e.NumOfItem; ++i)
        codes.push_back(e.Items[(e.OutPtr + i) % MAX_EXE_ITEM].What);
    return codes;
}

bool ProbeWaitFor(const std::function<bool()>& done, int timeoutMs)
{
    QElapsedTimer clock;
    clock.start();
    QTimer wake;
    // The condition is tested before the clock, so one that came true during the last pass still
    // counts even when that pass overran the limit.
    while (!done()) {
        if (clock.elapsed() > timeoutMs)
            return false;
        // WaitForMoreEvents blocks until something arrives. This timer wakes it after about 5 ms,
        // so that done() and the time limit are looked at even when nothing else happens.
        wake.start(5);
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }
    return true;
}

TVLSimProbeState ProbeTestState(int typeID)
{
    TVLSimProbeState s = VLSimProbe_Preset(typeID);
    s.iSerialID = 4711;
    if (typeID == 3) {
        // Type 3 gets exactly these two channels in this order. ProbeWithTopOfCasing and the alarm
        // tests rely on the pressure channel being SEN[0].
        s.SEN.clear();
        s.SEN.push_back(*VLSimProbe_Channel(QStringLiteral("prs"), 0));
        s.SEN.push_back(*VLSimProbe_Channel(QStringLiteral("tmp"), 1));
    }
    // 2024-06-01 12:00, before the tests' standing clock (2024-06-12 10:30).
    s.iClock = 928584000u + 3600u * 12u;
    return s;
}

TVLSimProbeState ProbeWithTopOfCasing(TVLSimProbeState s)
{
    s.INFO.iROKUnit = UNIT_ID_LVL_MM;
    s.INFO.iROK = 123456;
    s.SEN[0].iCalcUnit[0] = UNIT_ID_LVL_MM;
    s.SEN[0].iCalcUnit[1] = UNIT_ID_LVL_MM;
    s.SEN[0].iCalcParam[0] = 15000;
    s.SEN[0].iCalcParam[1] = 30000;
    return s;
}

TVLSimProbeConfig ProbeTestConfig()
{
    TVLSimProbeConfig c;
    c.bPacing = false;
    c.iBootDelayMs = 5;
    return c;
}

bool ProbeWriteDatabase(int typeID, int serial)
{
    TVLEnv env;
    env.FindAndSetSetupPath();
    // Both files go first, so that nothing an earlier call wrote is loaded again below.
    QFile::remove(QDir(env.sPathSetup).filePath(QLatin1String(DBS_AP_FILE)));
    QFile::remove(QDir(env.sPathSetup).filePath(QLatin1String(DBS_DEV_FILE)));
    TVLDbsModul dbs;
    dbs.ShowErrMessage = false;
    if (!dbs.LoadFromFile(env.sPathSetup))
        return false;
    TVLClientDataSet* ap = dbs.APDataSet;
    ap->First();
    ap->Edit();
    ap->FieldByName(QStringLiteral("AccessCOMPort")).SetValue(1);
    ap->Post();
    const int apIndex = ap->FieldByName(QStringLiteral("Index")).AsInteger();
    TVLClientDataSet* dev = dbs.DEVDataSet;
    // Without the link the device rows no longer follow the current access point, so First() finds
    // the first device of the whole table. ProbeManagerArgs does the same and so lands on the same
    // row.
    dev->RemoveMasterLink();
    dev->First();
    dev->Edit();
    dev->FieldByName(QStringLiteral("TypeID")).SetValue(typeID);
    dev->FieldByName(QStringLiteral("TypeIDStr")).SetValue(STR_Type(quint8(typeID)));
    dev->FieldByName(QStringLiteral("SerialID")).SetValue(serial);
    dev->FieldByName(QStringLiteral("AccessPoint")).SetValue(apIndex);
    dev->FieldByName(QStringLiteral("AccessType")).SetValue(ACCESSTYPE_USB);
    dev->Post();
    return dbs.SaveToFile();
}

QStringList ProbeManagerArgs(const QString& prjRoot, int serial, const QString& type)
{
    TVLEnv env;
    env.FindAndSetSetupPath();
    TVLDbsModul dbs;
    dbs.ShowErrMessage = false;
    dbs.LoadFromFile(env.sPathSetup);
    dbs.APDataSet->First();
    const int ap = dbs.APDataSet->FieldByName(QStringLiteral("Index")).AsInteger();
    dbs.DEVDataSet->RemoveMasterLink();
    dbs.DEVDataSet->First();
    const int dev = dbs.DEVDataSet->FieldByName(QStringLiteral("Index")).AsInteger();
    // Only the two indices come from the database. Serial and type are the caller's and must match
    // what ProbeWriteDatabase was given.
    return {QStringLiteral("ID=%1").arg(serial),     QStringLiteral("TYPE=") + type,
            QStringLiteral("DEVINDEX=%1").arg(dev),  QStringLiteral("APINDEX=%1").arg(ap),
            QStringLiteral("PRJROOT=") + prjRoot,    QStringLiteral("PRJNAME=\"Projekt Eins\""),
            QStringLiteral("PRJINFO=\"Brunnen am Feld\"")};
}

TProbeRig::TProbeRig(const TVLSimProbeState& state, const TVLSimProbeConfig& config)
    : Sim(state, config), fBoxScope(std::make_unique<TVLMessageServiceScope>(&Boxes))
{
}

TProbeRig::~TProbeRig()
{
    // Close() may have to wait for a running device action, which needs the simulator still
    // answering.
    Close();
    Sim.Stop();
}

bool TProbeRig::StartSim(int records)
{
    // The records are made before the simulator starts; with 0 this step is left out.
    if (records > 0 && !Sim.With([&](TVLSimProbeDevice& d) { return d.PreGenerate(records, 60); }))
        return false;
    return Replug() && VLSetComPortPath(1, PortLink());
}

bool TProbeRig::Replug()
{
    // The link path stays the same, so the COM1 mapping made in StartSim holds after a replug.
    return Sim.Start(nullptr, PortLink());
}

TMainForm& TProbeRig::Open(const QStringList& args)
{
    fForm = std::make_unique<TMainForm>(TVLCommandLine(args), Variant, ScaledTicker);
    // Timers and Prepare are in place before show(). The window keeps pointers to the rig's
    // timers, which outlive it because fForm is the last member.
    fForm->Core().SetActionTimer(&MainTimer);
    fForm->Core().ReadOutActionTimer = &ReadTimer;
    if (Prepare)
        Prepare(*fForm);
    fForm->show();
    return *fForm;
}

bool TProbeRig::OpenPolling(const QStringList& args)
{
    // Written before the window is built, under the key of the variant it will run as.
    TVLSettings(Variant ? Variant->ProgramKey : QStringLiteral("SOFTWARE\\VELMORA\\LIMNEX_VK\\PROBE"))
        .WriteBool(QStringLiteral("AutoRead"), false);
    TMainForm& w = Open(args);
    return ProbeWaitFor([&] { return w.Core().IsConnected && w.Core().QueueHolds(2); });
}

void TProbeRig::Close()
{
    if (!fForm)
        return;
    // A pending device action refuses the close; it is asked again until it ends.
    ProbeWaitFor(
        [this] {
            // Each pass of the wait asks again while the window is still showing. Once it is
            // hidden, or after 20 s, the form is destroyed.
            if (fForm->isVisible())
                fForm->close();
            return !fForm->isVisible();
        },
        20000);
    fForm.reset();
}

QString TProbeRig::SetupFolder() const
{
    return Home.Documents() + QStringLiteral("/Velmora/Setup/");
}

QString TProbeRig::LogText() const
{
    return QString::fromLatin1(TVLTestHome::ReadFile(LogFolder() + QStringLiteral("limnex.log")));
}

QString TProbeRig::LogFolder() const
{
    if (!Variant || !Variant->LogInTempFolder)
        return SetupFolder();
    TVLEnv env;
    env.FindAndSetTempPath();
    return QDir(env.sPathTemp).absolutePath() + u'/';
}

QStringList TProbeRig::Messages() const
{
    QStringList texts;
    for (const TVLMessageRequest& r : Boxes.Shown)
        texts << r.Text;
    return texts;
}

void ProbeShot(QWidget& window, const QString& name)
{
    // Handling one layout request can post further ones, so a single pass may leave the layout
    // half done.
    for (int i = 0; i < 3; ++i) {
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
    }
    VLTest_SaveArtefact(VLTest_Render(window), name);
    EXPECT_TRUE(VLTest_TextsFit(window, VLTest_Place().Label + u'/' + name));
}

QByteArray ProbeExpectedData(const TVLSimProbe& sim, int recSize)
{
    const QByteArray data = sim.DataFileBytes();
    const QByteArray log = sim.LogFileBytes();
    std::map<quint32, QByteArray> records;
    // The key is the record's raw time word with bit 31 included, so markers already in the data
    // stay apart from records. An incomplete record at the end is left out.
    for (qsizetype at = 0; at + recSize <= data.size(); at += recSize)
        records[qFromLittleEndian<quint32>(data.constData() + at)] = data.mid(at, recSize);
    for (qsizetype at = 0; at + 32 <= log.size(); at += 32) {
        const quint32 t = qFromLittleEndian<quint32>(log.constData() + at) & 0x7FFFFFFFu;
        // An event gets no marker where a record or a marker of its time exists, so two events in
        // the same second give one marker.
        if (records.count(t) || records.count(t | 0x80000000u))
            continue;
        QByteArray marker(recSize, '\0');
        qToLittleEndian<quint32>(t | 0x80000000u, marker.data());
        records[t | 0x80000000u] = marker;
    }
    // Ordered by time, a marker where its event lies.
    std::map<quint32, QByteArray> byTime;
    // With bit 31 in the key, markers would sort behind all the records. Stripped of it, records
    // at 60 and 120 and an event at 90 come out as 60, 90, 120.
    for (const auto& [key, bytes] : records)
        byTime[key & 0x7FFFFFFFu] = bytes;
    QByteArray out;
    for (const auto& [t, bytes] : byTime)
        out += bytes;
    return out;
}
