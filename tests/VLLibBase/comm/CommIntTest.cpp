// The serial port against a real pseudo-terminal pair: open rules and their error
// texts, line settings as the other side sees them, bounded reads and writes, and
// the events of the event thread on the GUI thread.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QScopeGuard>
#include <QTemporaryFile>
#include <QThread>
#include <QTimer>
#include <fcntl.h>
#include <memory>
#include <string>
#include <sys/ioctl.h>
#include <termios.h>
#include <vector>

#include "CommInt.h"
#include "CommPosix.h"
#include "CommTestSupport.h"

namespace {

// The message of the ECommError f raises.
std::string CommErrorOf(const std::function<void()>& f)
{
    // Only ECommError is caught; another exception passes on and fails the test. The text returned
    // when nothing is raised matches no real message, so a missing error shows up plainly in the
    // comparison.
    try {
        f();
    } catch (const ECommError& e) {
        return e.Message().toStdString();
    }
    return "<nothing raised>";
}

// On Linux, asking the master of a pseudo-terminal returns the settings of its slave, the side the
// port has open. So the tests see what reached the driver without opening the slave a second time.
termios OtherSide(const TestPty& pty)
{
    termios t{};
    tcgetattr(pty.Master(), &t);
    return t;
}

// Gives each test a fresh terminal pair and a port on it. The order of the members matters: comm
// is declared after pty and so destroyed first, which lets the port close while its terminal still
// exists.
class CommPty : public ::testing::Test
{
protected:
    // Only the name is set here. The tests call Open themselves, since some need a closed port
    // first or change settings that are fixed while it is open.
    void SetUp() override { comm.SetDeviceName(pty.SlavePath()); }

    // Reads what the port holds into received (the programs' receive handler).
    void CollectOnRxChar()
    {
        comm.OnRxChar = [this](QObject*, int count) {
            QByteArray buf(count, '\0');
            const int n = comm.Read(buf.data(), count);
            received.append(buf.constData(), n);
        };
    }

    TestPty pty;
    TComm comm;
    QByteArray received;
};

} // namespace

TEST(TComm, FreshPortHasTheDefaults)
{
    TComm comm;
    EXPECT_EQ(comm.DeviceName(), "Com2");
    EXPECT_EQ(comm.BaudRate(), br9600);
    EXPECT_EQ(comm.Databits(), da8);
    EXPECT_EQ(comm.Parity(), paNone);
    EXPECT_EQ(comm.Stopbits(), sb10);
    EXPECT_EQ(comm.ReadTimeout(), 1000);
    EXPECT_EQ(comm.WriteTimeout(), 1000);
    EXPECT_EQ(comm.ReadBufSize(), 4096);
    EXPECT_EQ(comm.WriteBufSize(), 2048);
    EXPECT_EQ(comm.MonitorEvents(), TCommEventTypes(evBreak | evCts | evDsr | evError | evRing | evRlsd | evRxChar
                                                    | evRxFlag | evTxEmpty));
    EXPECT_EQ(comm.FlowControl(), fcDefault);
    EXPECT_EQ(comm.Options(), 0u);
    const TCommEventChars& c = comm.EventChars();
    EXPECT_EQ(std::vector<int>({c.XonChar(), c.XoffChar(), c.ErrorChar(), c.EofChar(), c.EvtChar()}),
              std::vector<int>({17, 19, 0, 0, 0}));
    EXPECT_FALSE(comm.Is485() || comm.UseDTR() || comm.UseRTS());
    EXPECT_FALSE(comm.Enabled());
    EXPECT_FALSE(comm.CTS() || comm.DSR() || comm.RING() || comm.RLSD() || comm.CtsHold());
    // A closed port reports -1, which tells it apart from an open port with an empty queue (0).
    EXPECT_EQ(comm.InQueCount(), -1);
    EXPECT_EQ(comm.OutQueCount(), -1);
    // Both limits are a quarter of the read buffer: 4096 / 4 = 1024. They follow a change of its
    // size, so 2048 gives 512 below.
    EXPECT_EQ(comm.DCB().XonLim, 1024);
    EXPECT_EQ(comm.DCB().XoffLim, 1024);
    comm.SetReadBufSize(2048);
    EXPECT_EQ(comm.DCB().XonLim, 512);
}

TEST_F(CommPty, OpensWithTheDefaultLineInRawMode)
{
    comm.Open();
    EXPECT_TRUE(comm.Enabled());
    const termios t = OtherSide(pty);
    EXPECT_EQ(cfgetospeed(&t), speed_t(B9600));
    EXPECT_EQ(t.c_cflag & CSIZE, tcflag_t(CS8));
    EXPECT_EQ(t.c_cflag & (PARENB | CSTOPB), 0u);
    // Binary frames need all of this off: ICANON would hold bytes back until a line end, ISIG
    // could turn a 0x03 into an interrupt, OPOST could rewrite line feeds, and ICRNL would turn a
    // received 0x0D into 0x0A.
    EXPECT_EQ(t.c_lflag & (ICANON | ECHO | ISIG), 0u);
    EXPECT_EQ(t.c_oflag & OPOST, 0u);
    EXPECT_EQ(t.c_iflag & (ICRNL | INPCK), 0u);
    EXPECT_EQ(t.c_cc[VSTART], 17);
    EXPECT_EQ(t.c_cc[VSTOP], 19);
    // Pseudo-terminals have no modem lines.
    EXPECT_FALSE(comm.CTS() || comm.DSR() || comm.RING() || comm.RLSD() || comm.CtsHold());
}

TEST(CommPosix, LineSettingsBecomeTermiosFlags)
{
    // The numbers are those of the line structure: parity 0 to 4 is none, odd, even, mark and
    // space; stop 0, 1 and 2 is one, one and a half and two bits. Termios knows only one or two
    // stop bits, so one and a half becomes two.
    struct Row {
        int data, parity, stop;
        tcflag_t size, parityBits;
        bool twoStop;
    };
    const Row rows[] = {
        {8, 0, 0, CS8, 0, false},
        {7, 2, 2, CS7, PARENB, true},
        {5, 1, 1, CS5, PARENB | PARODD, true},
        {6, 3, 0, CS6, PARENB | PARODD | CMSPAR, false},
        {8, 4, 0, CS8, PARENB | CMSPAR, false},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(testing::Message() << r.data << "/" << r.parity << "/" << r.stop);
        CommPosix::TLine line;
        line.DataBits = r.data;
        line.Parity = r.parity;
        line.StopBits = r.stop;
        CommPosix::TFlags f;
        // Starting with the flags set shows that EncodeLine clears old bits and does not just add
        // new ones. With CMSPAR left over, for example, even parity would turn into space parity.
        f.CFlag = CS5 | PARENB | PARODD | CMSPAR | CSTOPB;  // what was there before goes
        f.LFlag = ICANON | ECHO;
        f.OFlag = OPOST;
        ASSERT_EQ(CommPosix::EncodeLine(line, f), 0);
        EXPECT_EQ(f.CFlag & CSIZE, r.size);
        EXPECT_EQ(f.CFlag & (PARENB | PARODD | CMSPAR), r.parityBits);
        EXPECT_EQ((f.CFlag & CSTOPB) != 0, r.twoStop);
        // CLOCAL makes the line ignore the carrier signal, and without CREAD nothing would be
        // received.
        EXPECT_EQ(f.CFlag & (CLOCAL | CREAD), tcflag_t(CLOCAL | CREAD));
        EXPECT_EQ(f.LFlag & (ICANON | ECHO), 0u);
        EXPECT_EQ(f.OFlag & OPOST, 0u);
    }
    CommPosix::TLine four;
    // Termios has sizes from CS5 to CS8 only. The refusal comes back as an errno value, not as an
    // exception; the port turns it into its own error text.
    four.DataBits = 4;
    CommPosix::TFlags f;
    EXPECT_EQ(CommPosix::EncodeLine(four, f), EINVAL);
}

TEST_F(CommPty, LineSettingsTakeEffectWhileOpen)
{
    // The pseudo-terminal keeps rate, stop bits and the kind of parity; it forces
    // eight data bits and drops the parity enable (checked on the flags above).
    struct Row {
        TBaudrate baud;
        TParity parity;
        TStopbits stop;
        int rate;
        tcflag_t parityKind;
        bool twoStop;
    };
    // 14400, 56000, 128000 and 256000 have no B constant on Linux and need a custom rate, so the
    // table goes through both ways of setting a speed. The closing 9600 checks the way back from a
    // custom rate to a standard one.
    const Row rows[] = {
        {br19200, paEven, sb20, 19200, 0, true},
        {br110, paOdd, sb15, 110, PARODD, true},
        {br115200, paMark, sb10, 115200, PARODD | CMSPAR, false},
        {br57600, paSpace, sb10, 57600, CMSPAR, false},
        {br14400, paNone, sb10, 14400, 0, false},
        {br56000, paNone, sb10, 56000, 0, false},
        {br128000, paNone, sb10, 128000, 0, false},
        {br256000, paNone, sb10, 256000, 0, false},
        {br9600, paNone, sb10, 9600, 0, false},
    };
    comm.Open();
    for (const Row& r : rows) {
        SCOPED_TRACE(r.rate);
        // Each setter acts on the open line by itself, so the mixtures of old and new settings
        // between these calls must be accepted as well.
        comm.SetBaudRate(r.baud);
        comm.SetParity(r.parity);
        comm.SetStopbits(r.stop);
        int rate = 0;
        // The rate is read as a plain number, because cfgetospeed returns a speed code and has
        // none for the custom rates.
        ASSERT_EQ(CommPosix::GetSpeed(pty.Master(), rate), 0);
        EXPECT_EQ(rate, r.rate);
        const termios t = OtherSide(pty);
        EXPECT_EQ(t.c_cflag & (PARODD | CMSPAR), r.parityKind);
        EXPECT_EQ((t.c_cflag & CSTOPB) != 0, r.twoStop);
    }
    // Standard rates are set by their own code, so that every reader of the
    // terminal sees them.
    const termios before = OtherSide(pty);
    // The last row of the table left the line at 9600.
    EXPECT_EQ(cfgetospeed(&before), speed_t(B9600));
    comm.SetBaudRate(br19200);
    const termios after = OtherSide(pty);
    EXPECT_EQ(cfgetospeed(&after), speed_t(B19200));
}

TEST_F(CommPty, FlowControlAndOptionsReachTheDriver)
{
    comm.Open();
    comm.SetFlowControl(fcSoftware);
    EXPECT_EQ(OtherSide(pty).c_iflag & (IXON | IXOFF), tcflag_t(IXON | IXOFF));
    comm.SetFlowControl(fcCTS);
    EXPECT_TRUE(OtherSide(pty).c_cflag & CRTSCTS);
    // A pseudo-terminal cannot tell its CTS line, so no hold is reported.
    EXPECT_FALSE(comm.CtsHold());
    // Going back to no flow control has to clear the bits of both kinds, or the line would still
    // stop on an XOFF byte or a missing CTS.
    comm.SetFlowControl(fcNone);
    EXPECT_EQ(OtherSide(pty).c_iflag & (IXON | IXOFF), 0u);
    EXPECT_FALSE(OtherSide(pty).c_cflag & CRTSCTS);
    comm.SetOptions(CommOption(coParityCheck));
    EXPECT_TRUE(OtherSide(pty).c_iflag & INPCK);
    // Changing a character through the EventChars reference reaches the open line at once, with no
    // call on the port itself: 0x11 + 1 arrives as 0x12.
    comm.EventChars().SetXonChar(0x11 + 1);
    EXPECT_EQ(OtherSide(pty).c_cc[VSTART], 0x12);
}

TEST_F(CommPty, RefusedLineSettingKeepsTheOldValue)
{
    comm.Open();
    // Error 22 is EINVAL. A refused setting must roll back, or the port object would report da4
    // while the line still runs with eight bits.
    EXPECT_EQ(CommErrorOf([&] { comm.SetDatabits(da4); }), "Error updating DataControlBlock (Error: 22) ");
    EXPECT_EQ(comm.Databits(), da8);
    // Linux has no DTR/DSR handshake.
    EXPECT_EQ(CommErrorOf([&] { comm.SetFlowControl(fcDTR); }), "Error updating DataControlBlock (Error: 22) ");
    EXPECT_EQ(comm.FlowControl(), fcDefault);
    // Closed, a setting is only stored.
    comm.Close();
    // With no driver to ask, nothing refuses the four data bits now.
    comm.SetDatabits(da4);
    EXPECT_EQ(comm.Databits(), da4);
}

TEST_F(CommPty, OpenTwiceAndSettingsFixedWhileOpen)
{
    comm.Open();
    // The code -1 is no errno value: the port refuses these calls by its own rule, before the
    // system is asked.
    const std::string assigned = "Port already assigned (open) (Error: -1) ";
    EXPECT_EQ(CommErrorOf([&] { comm.Open(); }), assigned);
    EXPECT_EQ(CommErrorOf([&] { comm.SetDeviceName("/dev/ttyS0"); }), assigned);
    EXPECT_EQ(CommErrorOf([&] { comm.SetReadBufSize(100); }), assigned);
    EXPECT_EQ(CommErrorOf([&] { comm.SetWriteBufSize(100); }), assigned);
    EXPECT_EQ(CommErrorOf([&] { comm.SetMonitorEvents(evRxChar); }), assigned);
    // The same values are no change.
    comm.SetDeviceName(pty.SlavePath());
    // 4096 and the full event set are the defaults this port was opened with, so the setters see
    // no difference and raise nothing.
    comm.SetReadBufSize(4096);
    comm.SetMonitorEvents(COMM_ALL_EVENTS);
    EXPECT_TRUE(comm.Enabled());
    try {
        comm.Open();
    } catch (const ECommError& e) {
        EXPECT_EQ(e.ErrorCode(), -1);
    }
}

TEST_F(CommPty, SecondPortOnTheSameDeviceIsRefused)
{
    comm.Open();
    TComm other;
    other.SetDeviceName(pty.SlavePath());
    // Error 16 is EBUSY. The device is free again once the first port closes, which the second
    // Open below proves.
    EXPECT_EQ(CommErrorOf([&] { other.Open(); }), "Error accessing specified device (Error: 16) ");
    EXPECT_FALSE(other.Enabled());
    comm.Close();
    other.Open();
    EXPECT_TRUE(other.Enabled());
}

TEST(TComm, OpenFailuresLeaveThePortClosed)
{
    QTemporaryFile regular;
    ASSERT_TRUE(regular.open());
    struct Row {
        QString name;
        std::string message;
    };
    // Each row fails at its own point: a missing path gives ENOENT (2), a regular file is turned
    // down by the port's own check (-1), and /dev/null opens but is no terminal, hence ENOTTY
    // (25). A COM name without a mapping ends like a missing device.
    const Row rows[] = {
        {"/nonexistent/ttyUSB0", "Error accessing specified device (Error: 2) "},
        {regular.fileName(), "Invalid device handle, access denied (Error: -1) "},
        {"/dev/null", "Error updating CommTimeouts (Error: 25) "},
        {"COM7", "Error accessing specified device (Error: 2) "},  // no port table yet
    };
    // All rows share this terminal. The port of one row has to release it when it is destroyed, or
    // the good open in the next row would be refused as busy.
    TestPty pty;
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name.toStdString());
        TComm comm;
        comm.SetDeviceName(r.name);
        EXPECT_EQ(CommErrorOf([&] { comm.Open(); }), r.message);
        EXPECT_FALSE(comm.Enabled());
        EXPECT_FALSE(comm.IsOpen());
        // Close after a failed Open must do no harm.
        comm.Close();
        // Nothing was left behind: the port opens on a good device.
        comm.SetDeviceName(pty.SlavePath());
        comm.Open();
        EXPECT_TRUE(comm.Enabled());
    }
}

TEST(TComm, ComNamesMapThroughThePortTable)
{
    TestPty pty;
    // The mapper is shared by the whole process and holds a reference to the local pty. The guard
    // below takes it out again before pty is destroyed, even if a check throws.
    CommSetPortMapper([&](int index) { return index == 3 ? pty.SlavePath() : QString(); });
    const auto restore = qScopeGuard([] { CommSetPortMapper({}); });
    // The name is matched without regard to case. A number the mapper does not know gives an empty
    // path, and a name that is already a path comes back unchanged.
    EXPECT_EQ(CommDevicePath("com3"), pty.SlavePath());
    EXPECT_EQ(CommDevicePath("COM4"), QString());
    EXPECT_EQ(CommDevicePath("/dev/ttyUSB0"), "/dev/ttyUSB0");
    TComm comm;
    comm.SetDeviceName("COM3");
    comm.Open();
    EXPECT_TRUE(comm.Enabled());
}

TEST_F(CommPty, ReadReturnsAtOnceWithWhatIsQueued)
{
    char buf[16];
    EXPECT_EQ(comm.Read(buf, sizeof buf), 0);  // closed
    // The timeout is set far above the limit checked below: a Read that waited for it would take
    // 5000 ms and fail the check against 1000.
    comm.SetReadTimeout(5000);
    comm.Open();
    const qint64 start = NowMs();
    EXPECT_EQ(comm.Read(buf, sizeof buf), 0);
    EXPECT_LT(NowMs() - start, 1000);
    pty.Write("abcdef");
    // Bytes cross the terminal pair with a delay, so the test waits for the queue count instead of
    // reading at once.
    ASSERT_TRUE(WaitUntil([&] { return comm.InQueCount() == 6; }));
    EXPECT_EQ(comm.OutQueCount(), 0);
    // Four of the six bytes fit; the other two must stay queued for the next call, which returns 2
    // although it asks for 16.
    EXPECT_EQ(comm.Read(buf, 4), 4);
    EXPECT_EQ(QByteArray(buf, 4), "abcd");
    EXPECT_EQ(comm.Read(buf, sizeof buf), 2);
    EXPECT_EQ(QByteArray(buf, 2), "ef");
}

TEST_F(CommPty, PurgeInEmptiesTheInputQueue)
{
    comm.Open();
    pty.Write("0123456789");
    ASSERT_TRUE(WaitUntil([&] { return comm.InQueCount() == 10; }));
    comm.PurgeIn();
    EXPECT_EQ(comm.InQueCount(), 0);
    comm.PurgeOut();
}

TEST_F(CommPty, WriteSendsTheBytes)
{
    EXPECT_EQ(CommErrorOf([&] { comm.Write("x", 1); }), "Port not open, unable to complete operation (Error: -1) ");
    comm.Open();
    // The length is given because the frame contains zero bytes, at which a plain C string would
    // end. It also holds 0x03, which a line not in raw mode could take as an interrupt.
    const QByteArray frame("\x02\x10\x00\x00\x00\x00\xED\x03", 8);
    EXPECT_EQ(comm.Write(frame.constData(), frame.size()), 8);
    EXPECT_EQ(pty.Read(8), frame);
    // Writing nothing counts as success with 0 bytes, not as an error.
    EXPECT_EQ(comm.Write("", 0), 0);
}

TEST_F(CommPty, WriteIntoAFullTerminalEndsAfterTheWriteTimeout)
{
    comm.SetWriteTimeout(200);
    comm.Open();
    // The other side never reads: the terminal's buffers fill up.
    const QByteArray big(256 * 1024, 'x');
    const qint64 start = NowMs();
    // 256 KiB is more than the terminal takes in, so the write cannot finish. The result is -1
    // although part of the data went out, so a caller cannot tell from it how much was sent.
    EXPECT_EQ(comm.Write(big.constData(), big.size()), -1);
    const qint64 elapsed = NowMs() - start;
    // The lower limit proves that Write waited its full 200 ms; the upper one is wide, to allow
    // for a busy machine.
    EXPECT_GE(elapsed, 200);
    EXPECT_LT(elapsed, 5000);
    // The port stays usable.
    comm.PurgeOut();
    comm.Close();
}

TEST_F(CommPty, LineStateSettersNeedAnOpenPortAndReportTheDriver)
{
    const std::string notOpen = "Port not open, unable to complete operation (Error: -1) ";
    EXPECT_EQ(CommErrorOf([&] { comm.SetDTRState(true); }), notOpen);
    EXPECT_EQ(CommErrorOf([&] { comm.SetRTSState(true); }), notOpen);
    EXPECT_EQ(CommErrorOf([&] { comm.SetXONState(true); }), notOpen);
    EXPECT_EQ(CommErrorOf([&] { comm.SetBREAKState(true); }), notOpen);
    comm.Open();
    // Error 25 is ENOTTY: a pseudo-terminal has no DTR or RTS line. The setter must report that
    // and not pretend success. XON and break work here, so those calls below raise nothing.
    EXPECT_EQ(CommErrorOf([&] { comm.SetDTRState(true); }), "EscapeCommFunction failure (Error: 25) ");
    EXPECT_EQ(CommErrorOf([&] { comm.SetRTSState(false); }), "EscapeCommFunction failure (Error: 25) ");
    comm.SetXONState(false);
    comm.SetXONState(true);
    pty.Write("queued");
    ASSERT_TRUE(WaitUntil([&] { return comm.InQueCount() == 6; }));
    comm.SetBREAKState(true);
    comm.SetBREAKState(false);
    EXPECT_EQ(comm.InQueCount(), 0);  // break purges both queues
}

TEST_F(CommPty, CloseOnAClosedPortDoesNothing)
{
    comm.Close();
    comm.Open();
    comm.Close();
    comm.Close();
    EXPECT_FALSE(comm.Enabled());
    comm.Open();
    EXPECT_TRUE(comm.Enabled());
}

// Exclusive mode stays on a pseudo-terminal after its last close; a port that left it
// set could not be opened again by a normal user (a speed change reopens the port).
TEST_F(CommPty, ExclusiveModeEndsWithThePortAlsoWhenOpenFails)
{
    const auto exclusive = [&] {
        const int fd = ::open(pty.SlavePath().toLocal8Bit().constData(), O_RDWR | O_NOCTTY | O_NONBLOCK);
        // Stays -1 if the terminal cannot be asked, so a failed query matches neither of the
        // expected values 0 and 1.
        int on = -1;
        ::ioctl(fd, TIOCGEXCL, &on);
        ::close(fd);
        return on;
    };
    comm.Open();
    EXPECT_EQ(exclusive(), 1);
    comm.Close();
    EXPECT_EQ(exclusive(), 0);
    // Linux has no DTR/DSR handshake, so this open fails after the handle was taken.
    comm.SetFlowControl(fcDTR);
    EXPECT_EQ(CommErrorOf([&] { comm.Open(); }), "Error updating DataControlBlock (Error: 22) ");
    EXPECT_FALSE(comm.Enabled());
    EXPECT_EQ(exclusive(), 0);
}

TEST_F(CommPty, ReceivedBytesArriveInOrderOnTheGuiThread)
{
    QThread* handlerThread = nullptr;
    // The handler only notes its thread; the comparison waits until the end of the test, when all
    // the bytes are in.
    comm.OnRxChar = [&](QObject* sender, int count) {
        handlerThread = QThread::currentThread();
        EXPECT_EQ(sender, &comm);
        QByteArray buf(count, '\0');
        received.append(buf.constData(), comm.Read(buf.data(), count));
    };
    comm.Open();
    QByteArray sent;
    // The numbered chunks make a lost or swapped piece visible. They add up to 20 + 270 + 400 =
    // 690 bytes, well below the read buffer of 4096.
    for (int i = 0; i < 200; ++i) {
        const QByteArray chunk = QByteArray::number(i) + ';';
        sent += chunk;
        pty.Write(chunk);
    }
    // Waiting for at least the sent size lets surplus bytes end the wait too; the comparison below
    // then catches them.
    ASSERT_TRUE(WaitUntil([&] { return received.size() >= sent.size(); }));
    EXPECT_EQ(received, sent);
    EXPECT_EQ(handlerThread, QCoreApplication::instance()->thread());
}

TEST_F(CommPty, BytesArrivingDuringTheHandlerRaiseAnotherEvent)
{
    std::vector<std::string> events;
    comm.OnRxChar = [&](QObject*, int count) {
        events.push_back("rx");
        QByteArray buf(count, '\0');
        received.append(buf.constData(), comm.Read(buf.data(), count));
        // Only the first call does this. The write makes a transmitter-empty event due while the
        // handler still runs, so it is reported together with the arrival of Y.
        if (events.size() == 1) {
            comm.Write("w", 1);
            // More bytes come in after the handler read; it returns without them.
            pty.Write("Y");
            EXPECT_TRUE(WaitUntil([&] { return comm.InQueCount() == 1; }));
        }
    };
    comm.OnTxEmpty = [&](QObject*) { events.push_back("tx"); };
    comm.Open();
    pty.Write("X");
    // The received text alone is not enough: tx comes after the second rx, so the wait also needs
    // the third event.
    ASSERT_TRUE(WaitUntil([&] { return received == "XY" && events.size() >= 3; }));
    // The second batch held both events, raised in their fixed order.
    EXPECT_EQ(events, (std::vector<std::string>{"rx", "rx", "tx"}));
}

TEST_F(CommPty, UnreadBytesAreReportedOncePerArrival)
{
    std::vector<int> counts;
    comm.OnRxChar = [&](QObject*, int count) { counts.push_back(count); };  // reads nothing
    comm.Open();
    pty.Write("12345");
    // Each report is awaited before more is written, since two arrivals in quick succession could
    // be merged into one event. The count handed over is the whole queue, not the new part: 5,
    // then 10, then 15.
    ASSERT_TRUE(WaitUntil([&] { return counts.size() == 1; }));
    pty.Write("67890");
    ASSERT_TRUE(WaitUntil([&] { return counts.size() == 2; }));
    pty.Write("abcde");
    ASSERT_TRUE(WaitUntil([&] { return counts.size() == 3; }));
    EXPECT_EQ(counts, (std::vector<int>{5, 10, 15}));
}

TEST_F(CommPty, NoReceiveEventForAnEmptiedQueue)
{
    std::vector<int> counts;
    CollectOnRxChar();
    // The capture copies the collecting handler before the assignment replaces it, so the new
    // handler can count and then pass the call on.
    comm.OnRxChar = [&, collect = comm.OnRxChar](QObject* s, int count) {
        counts.push_back(count);
        collect(s, count);
    };
    comm.Open();
    pty.Write("abc");
    // PollUntil is used here because WaitUntil would run the event loop and deliver the event that
    // has to stay pending.
    ASSERT_TRUE(PollUntil([&] { return comm.InQueCount() == 3; }));
    comm.PurgeIn();  // before the event loop ran the event
    pty.Write("d");
    ASSERT_TRUE(WaitUntil([&] { return received == "d"; }));
    // One call with a count of 1: the event for the purged bytes is dropped, neither raised with 0
    // nor with the old 3.
    EXPECT_EQ(counts, std::vector<int>{1});
}

TEST_F(CommPty, WriteRaisesTransmitterEmpty)
{
    int empties = 0;
    comm.OnTxEmpty = [&](QObject*) { ++empties; };
    comm.Open();
    EXPECT_EQ(comm.Write("abc", 3), 3);
    // The number of events per write is left open, so one or more will do.
    ASSERT_TRUE(WaitUntil([&] { return empties >= 1; }));
    EXPECT_EQ(pty.Read(3), "abc");
}

TEST_F(CommPty, CloseWithEventsPendingDropsThem)
{
    int calls = 0;
    comm.OnRxChar = [&](QObject*, int) { ++calls; };
    comm.Open();
    pty.Write("abc");
    ASSERT_TRUE(PollUntil([&] { return comm.InQueCount() == 3; }));
    comm.Close();  // the thread may be waiting for the batch it posted
    comm.Open();
    // An event posted before the close would be delivered here. It must not reach the handler,
    // even though the same port object is open again.
    QCoreApplication::processEvents();
    EXPECT_EQ(calls, 0);
    // The reopened port reports what comes now.
    pty.Write("d");
    ASSERT_TRUE(WaitUntil([&] { return calls == 1; }));
}

TEST_F(CommPty, CloseInsideAHandlerEndsTheBatch)
{
    int rx = 0, tx = 0;
    comm.OnRxChar = [&](QObject*, int) {
        ++rx;
        // The event thread waits for this handler to return while Close has to end that thread; a
        // Close that simply waited for it would hang here.
        comm.Close();
    };
    comm.OnTxEmpty = [&](QObject*) { ++tx; };
    comm.Open();
    comm.Write("w", 1);
    pty.Write("abc");
    ASSERT_TRUE(WaitUntil([&] { return rx == 1; }));
    // Reaching this line shows that the close came back. The handler is replaced only now, after
    // the old one has returned, as the old one would close the port again.
    EXPECT_FALSE(comm.Enabled());
    // Reopening from the same place works and events flow again.
    comm.OnRxChar = [&](QObject*, int) { ++rx; };
    comm.Open();
    pty.Write("d");
    ASSERT_TRUE(WaitUntil([&] { return rx == 2; }));
}

TEST_F(CommPty, CloseDuringANestedEventLoopInAHandler)
{
    bool closed = false;
    comm.OnRxChar = [&](QObject*, int) {
        // A modal box in a handler: the event thread waits for this batch while the
        // GUI thread closes the port from its nested loop.
        QTimer::singleShot(0, [&] {
            comm.Close();
            closed = true;
        });
        // This wait is the nested loop in which the timer fires. The handler then returns into a
        // port that is already closed, and the rest of the batch has to cope with that.
        EXPECT_TRUE(WaitUntil([&] { return closed; }));
    };
    comm.Open();
    pty.Write("abc");
    ASSERT_TRUE(WaitUntil([&] { return closed; }));
    EXPECT_FALSE(comm.Enabled());
}

TEST(TComm, CloseWhileTheThreadIsWokenNeverHangs)
{
    // Writes wake the event thread while it waits for the GUI thread; a close that
    // lands in between must still end it. A lost wake-up hangs here.
    TestPty pty;
    TComm comm;
    comm.SetDeviceName(pty.SlavePath());
    int events = 0;
    comm.OnRxChar = [&](QObject*, int) { ++events; };
    comm.OnTxEmpty = [&](QObject*) { ++events; };
    for (int i = 0; i < 300; ++i) {
        comm.Open();
        pty.Write("r");
        // Zero to three writes, with the event loop run in every third round, give twelve
        // different mixtures; 300 rounds go through each of them 25 times with varying timing.
        for (int k = 0; k < i % 4; ++k)
            comm.Write("w", 1);
        if (i % 3 == 0)
            QCoreApplication::processEvents();
        comm.Close();
        // Takes out what the port wrote, so that the bytes do not pile up in the terminal over the
        // rounds.
        pty.Read(i % 4, 0);
    }
    EXPECT_FALSE(comm.Enabled());
}

TEST(TComm, DestroyingAPortWithEventsPendingIsSafe)
{
    TestPty pty;
    int calls = 0;
    for (int i = 0; i < 20; ++i) {
        auto comm = std::make_unique<TComm>();
        comm->SetDeviceName(pty.SlavePath());
        comm->OnRxChar = [&](QObject*, int) { ++calls; };
        comm->Open();
        pty.Write("abc");
        ASSERT_TRUE(PollUntil([&] { return comm->InQueCount() > 0; }));
        // The port goes away while an event for it is pending. Running the loop afterwards would
        // call a handler of a destroyed object if the event were still delivered; calls staying 0
        // shows it is not.
        comm.reset();
        QCoreApplication::processEvents();
    }
    EXPECT_EQ(calls, 0);
}

TEST_F(CommPty, HandlerFaultsStayInsideThePort)
{
    int calls = 0;
    comm.OnRxChar = [&](QObject*, int count) {
        ++calls;
        QByteArray buf(count, '\0');
        comm.Read(buf.data(), count);
        // The handler reads its byte first and then throws. If the exception left the port, it
        // would run through the Qt event loop and break the wait. The second byte checks that the
        // event thread still goes on after a failed handler.
        RaiseCommError("Read error", 5);
    };
    comm.Open();
    pty.Write("a");
    ASSERT_TRUE(WaitUntil([&] { return calls == 1; }));
    pty.Write("b");
    ASSERT_TRUE(WaitUntil([&] { return calls == 2; }));
}
