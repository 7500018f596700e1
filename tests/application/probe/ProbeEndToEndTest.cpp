// The probe program end to end against the simulated probe: started as the manager
// starts it, connected, read out on contact, polled, read in the background, read out
// by the operator in full and in part, with the table of what it read.
#include <gtest/gtest.h>

#include <QAction>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QtEndian>
#include <algorithm>

#include "MainUnit.h"
#include "ProbeDevicePanel.h"
#include "ProbeReadJob.h"
#include "ProbeTestSupport.h"
#include "ReadDlg.h"
#include "ReadOptionsDlg.h"
#include "VLDateFormat.h"
#include "VLFileTools.h"
#include "VLTestImages.h"
#include "VLTestModalGuard.h"
#include "VLTime.h"
#include "VLDateTime.h"
#include "VLExecPBB.h"
#include "VLExec.h"
#include "VLComPortTable.h"
#include "VLSettings.h"
#include "VLMessageService.h"

using namespace VLSimProbe;

namespace {

// Four bytes of time plus 2 * 2 bytes of values. Rows are addressed as row * REC_SIZE and sizes
// are compared in multiples of it, so it holds for recordings with two channels.
constexpr int REC_SIZE = 8;  // time and two 2-byte values

// Plain concatenation: root has to end in a slash, and the result ends in one too, so a file name
// can be appended directly.
QString recordingFolder(const QString& root)
{
    return root + QStringLiteral("L/L1267/02/");
}

QByteArray fileBytes(const QString& path)
{
    return TVLTestHome::ReadFile(path);
}

QString boxText(TMainForm& w, const char* name)
{
    auto* l = qobject_cast<QLabel*>(w.DevicePanel().Find(QLatin1String(name)));
    return l ? l->text() : QStringLiteral("<none>");
}

int count(const QString& text, const QString& what)
{
    return text.count(what);
}

// channel is cast to size_t for the index, so it must not be negative. The new digits show up in
// the form with a later poll, which is why callers wait for the text instead of checking it at
// once.
void setFixedDigits(TVLSimProbe& sim, int channel, int digits)
{
    sim.With([&](TVLSimProbeDevice& d) { d.State().SEN[size_t(channel)].iFixedDigits = digits; });
}

// Counts the value jobs still waiting in the job queue. The queue is a ring: the walk starts at
// OutPtr and covers NumOfItem entries, and the modulo carries it over the end. With OutPtr at
// MAX_EXE_ITEM - 1 and two entries it looks at the last slot and then at slot 0.
int valueJobs(TMainForm& w)
{
    const TVLExecPBB& e = w.Core().Exec;
    int n = 0;
    for (int i = 0; i < e.NumOfItem; ++i)
        n += e.Items[(e.OutPtr + i) % MAX_EXE_ITEM].What == VLExecPBB::DO_VALUE;
    return n;
}

// The top bit of a stored time flags a marker row and is no part of the time. It is masked off
// first, so that markers and records convert alike.
QString dateOf(quint32 t)
{
    return FormatDateTime(QStringLiteral("dd.mm.yyyy"), TIME_GetWin32Time(t & 0x7FFFFFFFu));
}

}  // namespace

// Runs one session in stages that build on each other: read-out on contact, value polling,
// background read, full read by the operator. Later stages compare with qdl, the data file as the
// contact read-out left it, so the order of the stages matters.
TEST(ProbeEndToEnd, ManagerStartReadsOutPollsAndReadsInTheBackground)
{
    TProbeRig rig;
    ASSERT_TRUE(rig.StartSim(2000));
    ASSERT_TRUE(ProbeWriteDatabase(3, 4711));
    // The trace file is evaluated further down, where the entries into ExecReadAuto are counted,
    // so tracing has to be on from the start.
    TMainForm& w = rig.Open(ProbeManagerArgs(rig.ProjectRoot()) << QStringLiteral("TRACE=6"));
    ASSERT_TRUE(ProbeWaitFor([&] { return w.findChild<QWidget*>(QStringLiteral("PanelIntro"))->isVisible(); }));
    ProbeShot(w, QStringLiteral("bus_device_waiting"));

    // The log line alone is not enough to go on: the queue must have settled as well before the
    // files and the table are compared.
    ASSERT_TRUE(ProbeWaitFor([&] { return rig.LogHas(QStringLiteral("Read data")) && w.Core().QueueHolds(2); }, 30000))
        << qPrintable(rig.LogText());
    const QString log = rig.LogText();
    EXPECT_TRUE(log.contains(QStringLiteral("LimnexVk.Probe INF Limnex Vk Multi-Sonden / KDL started at ")));
    EXPECT_TRUE(log.contains(QStringLiteral("LimnexVk.Probe INF Connected to probe [VLL30 #4711, REC=00000101 ERR=")));
    EXPECT_TRUE(log.contains(QStringLiteral("Read data [Num=2000, From=")));
    // No range dialog was asked for: the read-out on contact needs none.
    const QString dir = recordingFolder(rig.ProjectRoot());
    // The expected bytes are computed from the simulator at the moment of the call. The same
    // comparison is therefore repeated after the clock has advanced, without a stored reference.
    EXPECT_EQ(fileBytes(dir + QStringLiteral("DL126702.QDL")), ProbeExpectedData(rig.Sim, REC_SIZE));
    EXPECT_EQ(fileBytes(dir + QStringLiteral("LL126702.LOG")), rig.Sim.LogFileBytes());
    TVLTarget dev;
    ASSERT_TRUE(dev.ReadFromFile(rig.ProjectRoot() + QStringLiteral("L/L1267/AL126702.DEV")));
    EXPECT_EQ(dev.MAIN.iSerialID, 4711);
    EXPECT_EQ(dev.iNumOfSen, 2);
    // A successful merge leaves no read-out behind in NEW. The tests with a failing merge check
    // the opposite, that this file stays.
    EXPECT_FALSE(QFileInfo::exists(rig.ProjectRoot() + QStringLiteral("NEW/DL126702.000")));

    // The table lists the recording: every record and marker, first and last row.
    const QByteArray qdl = fileBytes(dir + QStringLiteral("DL126702.QDL"));
    TVLGridDTAModel& table = w.Core().TableModel;
    ASSERT_EQ(table.rowCount(), qdl.size() / REC_SIZE);
    EXPECT_EQ(table.CellText(0, 0), dateOf(qFromLittleEndian<quint32>(qdl.constData())));
    // The last row starts REC_SIZE bytes before the end of the file. CellText takes the column
    // first and the row second.
    EXPECT_EQ(table.CellText(0, table.rowCount() - 1),
              dateOf(qFromLittleEndian<quint32>(qdl.constData() + qdl.size() - REC_SIZE)));
    // Marker rows show the event, record rows the channels' values.
    int firstRecord = 0;
    // Skips the leading marker rows, those with the top bit of the time set. The loop has no bound
    // of its own and relies on the recording holding at least one record.
    while (qFromLittleEndian<quint32>(qdl.constData() + firstRecord * REC_SIZE) & 0x80000000u)
        ++firstRecord;
    // Row 0 has to be a marker here: its value column 2 is empty and its event column 5 is filled.
    // For the first record row it is the other way round.
    EXPECT_TRUE(table.CellText(2, 0).isEmpty());
    EXPECT_FALSE(table.CellText(5, 0).isEmpty());
    EXPECT_FALSE(table.CellText(2, firstRecord).isEmpty());
    EXPECT_TRUE(table.CellText(5, firstRecord).isEmpty());

    // The value boxes follow the probe: temperature at half and at 80 % of its range.
    setFixedDigits(rig.Sim, 1, 25000);
    ASSERT_TRUE(ProbeWaitFor([&] { return boxText(w, "PROBE_VAL_1_SEN_0") == QStringLiteral("30,00"); }))
        << qPrintable(boxText(w, "PROBE_VAL_1_SEN_0"));
    ProbeShot(w, QStringLiteral("vll_page"));
    setFixedDigits(rig.Sim, 1, 40000);
    ASSERT_TRUE(ProbeWaitFor([&] { return boxText(w, "PROBE_VAL_1_SEN_0") == QStringLiteral("60,00"); }));
    EXPECT_EQ(boxText(w, "PROBE_UNIT_1"), QStringLiteral("C"));

    // Ten new records and the clock past the read interval: one background read of them.
    rig.Sim.AdvanceClock(600);
    // The 600 added to the clock yield ten records, one per 60, so the file has to grow by 10 * 8
    // = 80 bytes. The wait accepts more than that; the exact size is checked below.
    ASSERT_TRUE(ProbeWaitFor([&] { return fileBytes(dir + QStringLiteral("DL126702.QDL")).size() >= qdl.size() + 10 * REC_SIZE; }));
    ASSERT_TRUE(ProbeWaitFor([&] { return w.Core().QueueHolds(2) && !w.Core().IsActionPending(); }));
    // One poll chain after the background read: never two value jobs waiting.
    const int polled = rig.Sim.Counters().iRequests;
    // The expectation sits inside the wait condition, so the queue is inspected on each evaluation
    // while 30 more requests go by. A second poll chain would show as two value jobs waiting at
    // once, which a single look at the end could miss.
    EXPECT_TRUE(ProbeWaitFor([&] {
        EXPECT_LE(valueJobs(w), 1);
        return rig.Sim.Counters().iRequests > polled + 30;
    }));
    // Exactly one entry means that the advanced clock triggered one background read and that it
    // did not start another while the polling went on.
    EXPECT_EQ(count(QString::fromLatin1(TVLTestHome::ReadFile(rig.SetupFolder() + QStringLiteral("LimnexVk.Probe.trc"))),
                    QStringLiteral("Entering ExecReadAuto")),
              1);
    EXPECT_EQ(fileBytes(dir + QStringLiteral("DL126702.QDL")), ProbeExpectedData(rig.Sim, REC_SIZE));
    EXPECT_EQ(fileBytes(dir + QStringLiteral("DL126702.QDL")).size(), qdl.size() + 10 * REC_SIZE);
    EXPECT_EQ(table.rowCount(), qdl.size() / REC_SIZE + 10);

    // "&Alle Daten": everything once more, no record twice.
    VLTest_OnModal<TReadOptionsDlgForm>([](TReadOptionsDlgForm& d) {
        d.RAllData->setChecked(true);
        d.OKButton->click();
    });
    // The handler for the range dialog is registered before the trigger, because a modal dialog
    // holds up the code that opens it until it is closed.
    w.Action(QStringLiteral("RecRead"))->trigger();
    // Two lines are the read-out on contact and this one. The background read in between must not
    // write such a line, or the count would be reached too early.
    ASSERT_TRUE(ProbeWaitFor([&] { return count(rig.LogText(), QStringLiteral("Read data")) == 2; }, 30000));
    ASSERT_TRUE(ProbeWaitFor([&] { return w.Core().QueueHolds(2); }));
    EXPECT_EQ(fileBytes(dir + QStringLiteral("DL126702.QDL")), ProbeExpectedData(rig.Sim, REC_SIZE));
    EXPECT_TRUE(rig.Messages().last().startsWith(QStringLiteral("Das Auslesen wurde erfolgreich beendet ..")))
        << qPrintable(rig.Messages().join(u'|'));

    w.Pages()->setCurrentWidget(w.TabPage(TProbeTab::Table));
    ProbeShot(w, QStringLiteral("table"));
    // The closing line is looked for in the log after the program has been closed, so Close comes
    // before the check.
    rig.Close();
    EXPECT_TRUE(rig.LogHas(QStringLiteral("Program closed")));
}

// Cancels a read-out midway, checks that the records fetched so far are merged as an unbroken
// beginning of the recording, then reads again with the preselected new data option and expects
// the complete file.
TEST(ProbeEndToEnd, AbortPastThirtyPercentMergesThePartReadAndNewDataCompletesIt)
{
    TVLSimProbeConfig config = ProbeTestConfig();
    // Small replies, so that the read-out takes many of them.
    config.iMaxRecordsPerReply = 8;
    TProbeRig rig(ProbeTestState(), config);
    // With at most 8 records per reply, 2000 records need at least 250 replies. That leaves room
    // to catch the bar at 30 and cancel before the end.
    ASSERT_TRUE(rig.StartSim(2000));
    ASSERT_TRUE(rig.OpenPolling());
    TMainForm& w = rig.Form();
    // The form was opened without a read-out on contact. The counts of "Read data" below rest on
    // this: the first line is the cancelled read, the second the one that completes it.
    EXPECT_FALSE(rig.LogHas(QStringLiteral("Read data")));

    VLTest_OnModal<TReadOptionsDlgForm>([](TReadOptionsDlgForm& d) {
        EXPECT_TRUE(d.RNewData->isChecked());
        EXPECT_EQ(d.LabelAccess->text(), QStringLiteral("noch keine Daten ausgelesen"));
        d.OKButton->click();
    });
    VLTest_OnModal<TReadDlgForm>(
        [](TReadDlgForm& d) {
            // The wait runs inside the dialog's handler while the read-out goes on. A failing
            // ASSERT here leaves the handler, not the test, so the checks after the trigger are
            // still reached.
            ASSERT_TRUE(ProbeWaitFor([&] { return d.Bar->value() >= 30; }));
            ProbeShot(d, QStringLiteral("readout_midrun"));
            EXPECT_EQ(d.LabelTo->text(), QStringLiteral("letzter Datensatz"));
            EXPECT_TRUE(d.LabelBaud->text().endsWith(QStringLiteral(" Bd")));
            d.CancelButton->click();
        },
        TVLTestModalEnd::MayStayOpen);
    // Both handlers are in place before this line, since the range dialog and the progress dialog
    // follow from the one trigger. The second is registered with MayStayOpen, because the dialog
    // may still be up when its handler returns after the click on Cancel.
    w.Action(QStringLiteral("RecRead"))->trigger();
    ASSERT_TRUE(ProbeWaitFor([&] { return rig.LogHas(QStringLiteral("Read data")) && w.Core().QueueHolds(2); }, 30000));
    const QString box = rig.Messages().last();
    ASSERT_TRUE(box.startsWith(QStringLiteral("Das Auslesen wurde abgebrochen ..\r\r\nBis zum Abbruch wurden ")))
        << qPrintable(box);
    // Takes the word after the first "wurden ": from "... wurden 640 ..." it gets 640. The "wurde
    // " in the first sentence does not match because it lacks the n. A text that is no number
    // gives 0 and fails the lower bound below.
    const int n = box.section(QStringLiteral("wurden "), 1).section(u' ', 0, 0).toInt();
    // 30 % of 2000 is 600. The bound of 500 leaves some margin, and the upper bound proves that
    // the read-out was really cut short.
    EXPECT_GE(n, 500);
    EXPECT_LT(n, 2000);
    const QString dir = recordingFolder(w.Core().PrjPath());
    const QByteArray part = fileBytes(dir + QStringLiteral("DL126702.QDL"));
    const QByteArray all = ProbeExpectedData(rig.Sim, REC_SIZE);
    // At least n * 8 bytes, for n = 640 that is 5120. The file may be longer than the records
    // alone account for, because markers take up rows as well.
    ASSERT_GT(part.size(), n * REC_SIZE - 1);
    // Comparing with the same number of bytes from the start shows that the part read has no gap
    // and no foreign record, wherever the abort fell.
    EXPECT_EQ(part, all.left(part.size()));
    EXPECT_TRUE(rig.LogHas(QStringLiteral("Read data [Num=%1, From=").arg(n)));

    // "&Neue Daten" reads the rest.
    VLTest_OnModal<TReadOptionsDlgForm>([](TReadOptionsDlgForm& d) {
        EXPECT_NE(d.LabelAccess->text(), QStringLiteral("noch keine Daten ausgelesen"));
        d.OKButton->click();
    });
    w.Action(QStringLiteral("RecRead"))->trigger();
    ASSERT_TRUE(ProbeWaitFor([&] { return count(rig.LogText(), QStringLiteral("Read data")) == 2 && w.Core().QueueHolds(2); },
                             30000));
    EXPECT_EQ(fileBytes(dir + QStringLiteral("DL126702.QDL")), ProbeExpectedData(rig.Sim, REC_SIZE));
    EXPECT_TRUE(rig.Messages().last().startsWith(QStringLiteral("Das Auslesen wurde erfolgreich beendet ..")));
}

// Starts the program without arguments and with contact on its own switched off, so the connection
// comes from the Connect action. Closing is requested in the middle of the read-out that follows,
// and the log must show that the read-out was finished first.
TEST(ProbeEndToEnd, AloneF2ConnectsOnTheStoredPort)
{
    TProbeRig rig;
    ASSERT_TRUE(rig.StartSim(50));
    // COM3 is the stored port; COM1 leads nowhere.
    VLSetComPortPath(3, rig.Sim.SlavePath());
    VLSetComPortPath(1, rig.Home.Root() + QStringLiteral("/no-such-port"));
    // The stored value counts from zero: 2 stands for COM3, the port whose path leads to the
    // simulator.
    TVLSettings(QStringLiteral("SOFTWARE\\VELMORA\\LIMNEX_VK\\SETUP")).WriteInteger(QStringLiteral("ComPortPB"), 2);
    // Without this the program could connect before the action is triggered, and the check that it
    // is not yet connected would not hold.
    TVLSettings(QStringLiteral("SOFTWARE\\VELMORA\\LIMNEX_VK\\PROBE")).WriteBool(QStringLiteral("AutoContact"), false);
    TMainForm& w = rig.Open({});
    ASSERT_TRUE(ProbeWaitFor([&] { return w.Core().Started(); }));
    QAction* connect = w.Action(QStringLiteral("Connect"));
    EXPECT_EQ(connect->shortcut(), QKeySequence(Qt::Key_F2));
    ASSERT_TRUE(ProbeWaitFor([&] { return connect->isEnabled() && connect->isVisible(); }));
    EXPECT_FALSE(w.Core().IsConnected);
    // What the contact shows is looked at when the read-out on contact opens: a wait
    // for the connection alone may come back only after that read-out, on a loaded
    // machine, when the read-out's start was due in the same turn of the event loop.
    bool readOut = false;
    VLTest_OnModal<TReadDlgForm>(
        [&](TReadDlgForm&) {
            // Expectations in a handler that is not called cannot fail. The flag is checked at the
            // end to prove that the dialog did open.
            readOut = true;
            EXPECT_TRUE(w.Core().IsConnected);
            EXPECT_TRUE(rig.LogHas(QStringLiteral("Connected to probe [VLL30 #4711, ")));
            EXPECT_EQ(w.StatusLabel(TProbeStatusLabel::Device)->text(), QStringLiteral("Sonde an COM3"));
            EXPECT_EQ(connect->text(), QStringLiteral("&Verbindung beenden"));
            EXPECT_TRUE(rig.Messages().isEmpty()) << qPrintable(rig.Messages().join(u'|'));
            // The read-out on contact is pending: closing waits for it, then the
            // program ends.
            EXPECT_TRUE(w.Core().IsActionPending());
            // While an action is pending, close leaves the window visible. RequestClose then hands
            // the wish to the core, and the window goes once the read-out is through.
            w.close();
            EXPECT_TRUE(w.isVisible());
            w.Core().RequestClose();
        },
        TVLTestModalEnd::MayStayOpen);
    connect->trigger();
    ASSERT_TRUE(ProbeWaitFor([&] { return !w.isVisible(); }));
    EXPECT_TRUE(readOut);
    const QString log = rig.LogText();
    ASSERT_TRUE(log.contains(QStringLiteral("Read data [Num=50")));
    // The positions in the log give the order: the read-out is recorded before the program reports
    // its end.
    EXPECT_LT(log.indexOf(QStringLiteral("Read data")), log.indexOf(QStringLiteral("Program closed")));
}

// Plays the lost connection twice: one unanswered request with Retry as the answer, then lasting
// silence with OK. The box is the same in both cases; the answer decides whether polling resumes
// or the connection is given up.
TEST(ProbeEndToEnd, SilenceAsksRetryPollsOnAndOKDisconnects)
{
    TProbeRig rig;
    ASSERT_TRUE(rig.StartSim(50));
    ASSERT_TRUE(rig.OpenPolling());
    TMainForm& w = rig.Form();
    const QString lost = QStringLiteral("Die Verbindung wurde unterbrochen.");

    // The answer is set before the fault, because the box is answered as soon as it appears.
    rig.Boxes.Answers = {mrRetry};
    rig.Sim.AddFault(TVLSimFault::Make(EFault::IgnoreRequest, -1, 1));
    ASSERT_TRUE(ProbeWaitFor([&] { return !rig.Messages().isEmpty(); }));
    EXPECT_TRUE(rig.Messages().last().startsWith(lost));
    EXPECT_TRUE(rig.Boxes.Shown.last().Buttons.Contains(mbRetry));
    // Polling goes on: values come again, still connected.
    const int requests = rig.Sim.Counters().iRequests;
    // Connected alone would not prove that polling resumed, as the flag could simply have been
    // left set. Ten further requests at the simulator do.
    ASSERT_TRUE(ProbeWaitFor([&] { return rig.Sim.Counters().iRequests > requests + 10; }));
    EXPECT_TRUE(w.Core().IsConnected);
    EXPECT_EQ(rig.Messages().size(), 1);

    rig.Boxes.Answers = {mrOk};
    // The last argument was 1 above for a single ignored request; with -1 the simulator stays
    // silent, so the connection cannot come back on its own.
    rig.Sim.AddFault(TVLSimFault::Make(EFault::IgnoreRequest, -1, -1));
    ASSERT_TRUE(ProbeWaitFor([&] { return !w.Core().IsConnected; }));
    EXPECT_EQ(rig.Messages().size(), 2);
    EXPECT_TRUE(w.Action(QStringLiteral("Connect"))->isVisible());
    EXPECT_FALSE(w.Core().IsActionPending());
}

TEST(ProbeEndToEnd, ATypeThisProgramDoesNotServeIsRefused)
{
    TProbeRig rig(ProbeTestState(9));
    ASSERT_TRUE(rig.StartSim(0));
    TMainForm& w = rig.Open({});
    ASSERT_TRUE(ProbeWaitFor([&] { return rig.LogHas(QStringLiteral("Detected probe type")); }));
    EXPECT_TRUE(rig.LogHas(QStringLiteral("ERR Detected probe type is not supported by this program")));
    ASSERT_FALSE(rig.Messages().isEmpty());
    EXPECT_EQ(rig.Messages().last(), QStringLiteral("Das angeschlossene Gerät wird von dieser\r\nSoftware nicht unterstützt."));
    EXPECT_FALSE(w.Core().IsConnected);
}

TEST(ProbeEndToEnd, NoDeviceOnThePortLeavesTheProgramWithoutPort)
{
    TProbeRig rig;
    VLSetComPortPath(1, rig.Home.Root() + QStringLiteral("/no-such-port"));
    TMainForm& w = rig.Open({});
    ASSERT_TRUE(ProbeWaitFor([&] { return w.Core().Started(); }));
    ASSERT_EQ(rig.Messages().size(), 1);
    EXPECT_EQ(rig.Messages().first(), QStringLiteral("Schnittstelle COM1 kann nicht initialisiert werden"));
    // Without a port there is nothing to connect to, so Connect is hidden. The port options stay
    // usable, since they are the way for the operator to choose another port.
    EXPECT_FALSE(w.Action(QStringLiteral("Connect"))->isVisible());
    EXPECT_TRUE(w.Action(QStringLiteral("OptionsCom"))->isVisible());
    EXPECT_TRUE(w.Action(QStringLiteral("OptionsCom"))->isEnabled());
    ProbeShot(w, QStringLiteral("no_port"));
}

// The serial number changes while the form is polling. The program has to notice this by itself,
// connect to the new probe and log it without showing a box.
TEST(ProbeEndToEnd, AnotherProbeOnTheLineIsConnectedAnew)
{
    TProbeRig rig;
    ASSERT_TRUE(rig.StartSim(50));
    ASSERT_TRUE(rig.OpenPolling());
    TMainForm& w = rig.Form();
    rig.Sim.With([](TVLSimProbeDevice& d) { d.State().iSerialID = 4712; });
    ASSERT_TRUE(ProbeWaitFor([&] { return rig.LogHas(QStringLiteral("Connected to probe [VLL30 #4712, ")); }));
    // The log line is no proof that the connection is complete, so the state is waited for
    // separately.
    ASSERT_TRUE(ProbeWaitFor([&] { return w.Core().IsConnected; }));
    EXPECT_TRUE(rig.Messages().isEmpty());
}

TEST(ProbeEndToEnd, AnIdAloneIsAnUnsupportedDeviceAndTheProgramEndsWithoutOpeningThePort)
{
    TProbeRig rig;
    // The simulator runs although no contact is expected: an attempt to open the port would be
    // counted in iHostOpens, so the zero below means something.
    ASSERT_TRUE(rig.StartSim(0));
    TMainForm& w = rig.Open({QStringLiteral("ID=5")});
    ASSERT_TRUE(ProbeWaitFor([&] { return !w.isVisible(); }));
    ASSERT_EQ(rig.Messages().size(), 1);
    EXPECT_EQ(rig.Messages().first(), QStringLiteral("Das angeschlossene Gerät wird von dieser\r\nSoftware nicht unterstützt."));
    EXPECT_EQ(rig.Sim.Counters().iHostOpens, 0);
    EXPECT_FALSE(w.Core().Link.IsOpen());
}

TEST(ProbeEndToEnd, ALoggerModuleShowsItsOwnPage)
{
    TProbeRig rig(ProbeTestState(56));
    ASSERT_TRUE(rig.StartSim(100));
    ASSERT_TRUE(rig.OpenPolling());
    TMainForm& w = rig.Form();
    ASSERT_TRUE(ProbeWaitFor([&] { return !boxText(w, "PROBE_VAL_0_SEN_0").isEmpty(); }));
    EXPECT_NE(w.DevicePanel().Find(QStringLiteral("IMAGE_KDL_LOGGER_1")), nullptr);
    // The check for the missing image matters as much as the one for the present image: the logger
    // page replaces the other page's picture instead of adding to it.
    EXPECT_EQ(w.DevicePanel().Find(QStringLiteral("IMAGE_TOP_1")), nullptr);
    EXPECT_EQ(w.Pages()->tabText(0), QStringLiteral("&KDL"));
    ProbeShot(w, QStringLiteral("kdl_page"));
}

// A failed command must neither stop the polling nor start a second chain beside the first. The
// further requests prove the former, the limit of one waiting value job the latter.
TEST(ProbeEndToEnd, AFailedCommandKeepsOnePollChain)
{
    TProbeRig rig;
    ASSERT_TRUE(rig.StartSim(50));
    ASSERT_TRUE(rig.OpenPolling({QStringLiteral("TRACE=1")}));
    TMainForm& w = rig.Form();
    // The site information cannot be read: the command job fails.
    rig.Sim.AddFault(TVLSimFault::Make(EFault::IgnoreRequest, VLSimProbe::PBCB_REC_INFO_READ, 1));
    // The job is put into the queue directly, after the fault has been set up for its command, so
    // the failure hits this job and leaves the value polling alone.
    w.Core().Exec.Insert(VLExecPBB::DO_RECINFO_READ);
    ASSERT_TRUE(ProbeWaitFor([&] {
        return QString::fromLatin1(TVLTestHome::ReadFile(rig.SetupFolder() + QStringLiteral("LimnexVk.Probe.trc")))
            .contains(QStringLiteral("Read location data failed"));
    }));
    const int polled = rig.Sim.Counters().iRequests;
    EXPECT_TRUE(ProbeWaitFor([&] {
        EXPECT_LE(valueJobs(w), 1);
        return rig.Sim.Counters().iRequests > polled + 30;
    }));
    EXPECT_TRUE(w.Core().IsConnected);
}

TEST(ProbeEndToEnd, AMergeThatFailsKeepsTheReadOutInNewAndSaysSo)
{
    TProbeRig rig;
    ASSERT_TRUE(rig.StartSim(200));
    ASSERT_TRUE(ProbeWriteDatabase(3, 4711));
    // A folder where the recording's data file belongs: nothing can be merged into it.
    ASSERT_TRUE(QDir().mkpath(recordingFolder(rig.ProjectRoot()) + QStringLiteral("DL126702.QDL")));
    TMainForm& w = rig.Open(ProbeManagerArgs(rig.ProjectRoot()));
    ASSERT_TRUE(ProbeWaitFor([&] { return rig.LogHas(QStringLiteral("Read data not merged")) && w.Core().QueueHolds(2); },
                             30000))
        << qPrintable(rig.LogText());
    // The bracket is essential: the failure line also begins with "Read data", and only "Read data
    // [" belongs to the success line.
    EXPECT_FALSE(rig.LogHas(QStringLiteral("Read data [")));
    EXPECT_TRUE(rig.LogHas(QStringLiteral("ERR Read data not merged, kept in ")));
    EXPECT_TRUE(rig.Messages().contains(
        QStringLiteral("Die ausgelesenen Daten konnten nicht übernommen werden, sie liegen im Ordner NEW.")));
    // The project's NEW folder was made for the read-out and holds all of it.
    const QByteArray kept = fileBytes(rig.ProjectRoot() + QStringLiteral("NEW/DL126702.000"));
    // The file in NEW is compared with the simulator's raw data file, not with ProbeExpectedData,
    // which describes a recording after the merge.
    EXPECT_EQ(kept, rig.Sim.DataFileBytes());
}

TEST(ProbeEndToEnd, RecordsAfterTheComputersClockAreKeptAsideAndCounted)
{
    TVLSimProbeState s = ProbeTestState();
    const quint32 now = TIME_GetLimnTime(Now());
    // The probe's clock runs 25 minutes ahead: its last records lie in the future.
    s.iClock = now + 25 * 60;
    TProbeRig rig(s);
    ASSERT_TRUE(rig.StartSim(300));
    TMainForm& w = rig.Open({});
    ASSERT_TRUE(ProbeWaitFor([&] { return rig.LogHas(QStringLiteral("Read data")) && w.Core().QueueHolds(2); }, 30000));
    int future = 0;
    const QByteArray data = rig.Sim.DataFileBytes();
    // Adds up what the program should keep aside, taken from both raw files. Data records are 8
    // bytes and log entries 32. The log's times carry the marker bit, which would make them look
    // like the future, so they are masked before the comparison.
    for (qsizetype at = 0; at + REC_SIZE <= data.size(); at += REC_SIZE)
        future += qFromLittleEndian<quint32>(data.constData() + at) >= now;
    const QByteArray log = rig.Sim.LogFileBytes();
    for (qsizetype at = 0; at + 32 <= log.size(); at += 32)
        future += (qFromLittleEndian<quint32>(log.constData() + at) & 0x7FFFFFFFu) >= now;
    // At one record per 60 seconds, 25 minutes hold about 25 records. Requiring more than 20 makes
    // sure that the case really arises before the count is compared.
    ASSERT_GT(future, 20);
    EXPECT_TRUE(rig.LogHas(QStringLiteral("WRN Records kept aside in the rejected files [Num=%1]").arg(future)))
        << qPrintable(rig.LogText());
    EXPECT_TRUE(QFileInfo::exists(w.Core().PrjPath() + QStringLiteral("NEW/REJECTED_DL126702.000")));
}

namespace {

// Answers the boxes of a pulled adapter: Retry while it is out, then plugs it in again
// (a new pseudo-terminal behind COM1's link) and answers Retry once more.
class TReplugBoxes : public IVLMessageService {
public:
    // Keeps a reference, so the rig has to outlive this object.
    explicit TReplugBoxes(TProbeRig& rig) : fRig(rig) {}
    // The text is stored before the count is looked at, so the size is 1 during the first box. The
    // second box plugs the adapter in before it returns Retry, so that this attempt finds the port
    // again. From the third box on the answer is OK, which keeps a failing run from asking for
    // ever.
    int Show(const TVLMessageRequest& r) override
    {
        Shown << r.Text;
        if (Shown.size() == 2)
            fRig.Replug();
        return Shown.size() <= 2 ? mrRetry : mrOk;
    }
    QStringList Shown;

private:
    TProbeRig& fRig;
};

}  // namespace

TEST(ProbeEndToEnd, APulledAdapterAsksUntilItIsBackAndPollingResumes)
{
    TProbeRig rig;
    ASSERT_TRUE(rig.StartSim(50));
    ASSERT_TRUE(rig.OpenPolling());
    TMainForm& w = rig.Form();
    TReplugBoxes boxes(rig);
    // Declared after rig and boxes and therefore destroyed before them: the program is not left
    // with a message service that no longer exists.
    TVLMessageServiceScope scope(&boxes);
    rig.Sim.Stop();
    ASSERT_TRUE(ProbeWaitFor([&] { return boxes.Shown.size() >= 2; }));
    EXPECT_TRUE(boxes.Shown.first().startsWith(QStringLiteral("Die Verbindung wurde unterbrochen.")));
    const int requests = rig.Sim.Counters().iRequests;
    ASSERT_TRUE(ProbeWaitFor([&] { return rig.Sim.Counters().iRequests > requests + 10; }));
    EXPECT_TRUE(w.Core().IsConnected);
    // Two boxes in all: one answered while the adapter was out and one after it was back. A third
    // would mean that the replugged port was not picked up.
    EXPECT_EQ(boxes.Shown.size(), 2);
}

TEST(ProbeEndToEnd, AnAdapterPulledDuringTheReadOutKeepsWhatWasRead)
{
    TVLSimProbeConfig config = ProbeTestConfig();
    config.iMaxRecordsPerReply = 8;
    TProbeRig rig(ProbeTestState(), config);
    ASSERT_TRUE(rig.StartSim(2000));
    ASSERT_TRUE(rig.OpenPolling());
    TMainForm& w = rig.Form();
    QByteArray memory;
    VLTest_OnModal<TReadOptionsDlgForm>([](TReadOptionsDlgForm& d) { d.OKButton->click(); });
    VLTest_OnModal<TReadDlgForm>(
        [&](TReadDlgForm& d) {
            ASSERT_TRUE(ProbeWaitFor([&] { return d.Bar->value() >= 30; }));
            // The expected bytes are taken while the simulator still runs, just before the adapter
            // is pulled. The file merged afterwards is compared with this copy.
            memory = ProbeExpectedData(rig.Sim, REC_SIZE);
            rig.Sim.Stop();
        },
        TVLTestModalEnd::MayStayOpen);
    w.Action(QStringLiteral("RecRead"))->trigger();
    // Two things have to come together: the part read is recorded and the connection is given up.
    // Either may be seen first.
    ASSERT_TRUE(ProbeWaitFor([&] { return rig.LogHas(QStringLiteral("Read data")) && !w.Core().IsConnected; }, 30000))
        << qPrintable(rig.LogText());
    const QByteArray part = fileBytes(recordingFolder(w.Core().PrjPath()) + QStringLiteral("DL126702.QDL"));
    // The bar stood at 30 or more, about 600 of 2000 records, so more than 500 * 8 = 4000 bytes
    // must have reached the file.
    EXPECT_GT(part.size(), 500 * REC_SIZE);
    EXPECT_EQ(part, memory.left(part.size()));
    EXPECT_TRUE(rig.Messages().contains(QStringLiteral("Schnittstelle COM1 kann nicht initialisiert werden")));
    const QStringList boxes = rig.Messages();
    // Several boxes appear in this case, so the text about the abort is searched for among them
    // instead of being expected at a fixed place.
    EXPECT_TRUE(std::any_of(boxes.begin(), boxes.end(), [](const QString& m) {
        return m.startsWith(QStringLiteral("Das Auslesen wurde abgebrochen .."));
    })) << qPrintable(boxes.join(u'|'));
}

TEST(ProbeEndToEnd, ABadFrameDuringTheConnectIsRetriedAndGarbageEndsInTheBox)
{
    TProbeRig rig;
    // Set before the simulator starts, so that the first reply to the ID request is already the
    // damaged one.
    rig.Sim.AddFault(TVLSimFault::Make(EFault::BadChecksum, VLSimProbe::PBCB_GET_ID, 1));
    ASSERT_TRUE(rig.StartSim(50));
    // Turns off the read-out on contact, so the test deals with the connect alone.
    TVLSettings(QStringLiteral("SOFTWARE\\VELMORA\\LIMNEX_VK\\PROBE")).WriteBool(QStringLiteral("AutoRead"), false);
    TMainForm& w = rig.Open({QStringLiteral("TRACE=1")});
    ASSERT_TRUE(ProbeWaitFor([&] { return w.Core().IsConnected && w.Core().QueueHolds(2); }, 30000))
        << qPrintable(rig.Messages().join(u'|'));
    EXPECT_TRUE(rig.Messages().isEmpty());
    EXPECT_TRUE(QString::fromLatin1(TVLTestHome::ReadFile(rig.SetupFolder() + QStringLiteral("LimnexVk.Probe.trc")))
                    .contains(QStringLiteral("QueryPB RESET")));

    // Nothing but garbage: the attempts run out and the operator is told.
    w.Action(QStringLiteral("Connect"))->trigger();
    // The same action disconnects when connected. The pending action has to be over as well, so
    // that the next trigger starts a new connect.
    ASSERT_TRUE(ProbeWaitFor([&] { return !w.Core().IsConnected && !w.Core().IsActionPending(); }));
    rig.Sim.AddFault(TVLSimFault::Make(EFault::Trailing, -1, -1));
    rig.Sim.AddFault(TVLSimFault::Make(EFault::BadChecksum, -1, -1));
    w.Action(QStringLiteral("Connect"))->trigger();
    ASSERT_TRUE(ProbeWaitFor([&] { return !rig.Messages().isEmpty(); }, 30000));
    EXPECT_TRUE(rig.Messages().first().startsWith(QStringLiteral("Es konnte keine Verbindung hergestellt werden\r\n")));
    EXPECT_TRUE(rig.LogHas(QStringLiteral("ERR Unable to connect probe at port COM1")));
    EXPECT_FALSE(w.Core().IsConnected);
}

TEST(ProbeEndToEnd, ACancelledRangeDialogLeavesThePollingRunning)
{
    TProbeRig rig;
    ASSERT_TRUE(rig.StartSim(50));
    ASSERT_TRUE(rig.OpenPolling());
    TMainForm& w = rig.Form();
    VLTest_OnModal<TReadOptionsDlgForm>([](TReadOptionsDlgForm& d) { d.CancelButton->click(); });
    w.Action(QStringLiteral("RecRead"))->trigger();
    // Checked right after the trigger, since the modal dialog has been cancelled by then. A queue
    // left locked would hold up the polling that the next lines wait for.
    EXPECT_FALSE(w.Core().Exec.IsLocked);
    const int requests = rig.Sim.Counters().iRequests;
    ASSERT_TRUE(ProbeWaitFor([&] { return rig.Sim.Counters().iRequests > requests + 10; }));
    EXPECT_TRUE(w.Core().IsConnected);
    EXPECT_FALSE(rig.LogHas(QStringLiteral("Read data")));
}

TEST(ProbeEndToEnd, AReadOutNoneOfWhoseRecordsPassStaysInNew)
{
    TVLSimProbeState s = ProbeTestState();
    // The probe's clock runs a week ahead: every record lies in the future.
    s.iClock = TIME_GetLimnTime(Now()) + 7 * 86400;
    TProbeRig rig(s);
    ASSERT_TRUE(rig.StartSim(100));
    TMainForm& w = rig.Open({});
    ASSERT_TRUE(ProbeWaitFor([&] { return rig.LogHas(QStringLiteral("Read data not merged")) && w.Core().QueueHolds(2); },
                             30000))
        << qPrintable(rig.LogText());
    EXPECT_TRUE(rig.Messages().contains(
        QStringLiteral("Die ausgelesenen Daten konnten nicht übernommen werden, sie liegen im Ordner NEW.")));
    EXPECT_EQ(fileBytes(w.Core().PrjPath() + QStringLiteral("NEW/DL126702.000")), rig.Sim.DataFileBytes());
    // With no record accepted, no data file may be created in the recording's folder, not even an
    // empty one.
    EXPECT_FALSE(QFileInfo::exists(recordingFolder(w.Core().PrjPath()) + QStringLiteral("DL126702.QDL")));
}
