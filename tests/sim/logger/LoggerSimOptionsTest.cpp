// The simulator program's command line and console lines: every option, clear errors
// for bad values, random argument lists, and a modem PIN that no line ever shows.
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>
#include <random>

#include "LoggerSimDescribe.h"
#include "LoggerSimDevice.h"
#include "LoggerSimOptions.h"

using namespace LoggerSim;

namespace {

QStringList Args(std::initializer_list<const char*> AArgs)
{
    QStringList l;
    for (const char* a : AArgs)
        l << QString::fromUtf8(a);
    return l;
}

}  // namespace

TEST(LoggerSimOptions, GoodCommandLines)
{
    TProgramOptions o;
    QString error;
    // An empty command line is valid and gives the defaults. Port 0 leaves the choice of a free
    // port to the system.
    ASSERT_TRUE(ParseProgramOptions({}, o, error));
    EXPECT_EQ(o.Start.Port, 0);
    EXPECT_EQ(o.Start.Address, QHostAddress(QHostAddress::LocalHost));
    EXPECT_TRUE(o.Start.RealTimeClock);
    EXPECT_EQ(o.Model.Profile.Generation, TGeneration::Channel);

    // Values may follow their option as the next argument or after "=", and numbers may be
    // hexadecimal: 0x10 is 16. A fault reads kind:command:skip:times:argument, where fields at the
    // end may be missing and "*" stands for whatever command.
    ASSERT_TRUE(ParseProgramOptions(Args({"--port", "4001", "--firmware=V3.01.07", "--serial", "0x10", "--ai", "2",
                                          "--di=20", "--pb", "8", "--probe", "7:20:99:3", "--probe=0:0:0", "--quiet",
                                          "--fault", "nak:16:1:2", "--fault=delay:*:0:-1:250", "--record", "60",
                                          "--listen", "::1"}),
                                    o, error))
        << error.toStdString();
    EXPECT_EQ(o.Start.Port, 4001);
    EXPECT_EQ(o.Start.Address, QHostAddress(QHostAddress::LocalHostIPv6));
    EXPECT_EQ(o.Model.Profile.Generation, TGeneration::Third);
    EXPECT_EQ(o.Model.SerialID, 16);
    EXPECT_EQ(o.Model.AI.size(), 2u);
    EXPECT_EQ(o.Model.DI.size(), 20u);
    ASSERT_EQ(o.Model.PB.size(), 8u);
    // From 7:20:99:3 come port 7, serial number 99 and 3 sensors. The probe 0:0:0 empties port 0
    // instead of filling it.
    EXPECT_EQ(o.Model.PB[7].Probe.SerialID, 99);
    EXPECT_EQ(o.Model.PB[7].Probe.Sensors.size(), 3u);
    EXPECT_FALSE(o.Model.PB[0].Probe.Present());
    EXPECT_TRUE(o.Quiet);
    ASSERT_EQ(o.Faults.size(), 2u);
    EXPECT_EQ(o.Faults[0].Kind, TFaultKind::Nak);
    EXPECT_EQ(o.Faults[0].Command, 16);
    EXPECT_EQ(o.Faults[0].Skip, 1);
    EXPECT_EQ(o.Faults[0].Times, 2);
    EXPECT_EQ(o.Faults[1].Command, -1);
    EXPECT_EQ(o.Faults[1].Times, -1);
    EXPECT_EQ(o.Faults[1].Arg, 250);
    EXPECT_EQ(o.RecordInterval, 60);
    // With --record the model comes out of the parser with its recording already running, not
    // merely programmed.
    EXPECT_EQ(o.Model.RecStatus, WDDB_REC_RUNNING);
    // Time, 20 input bits, 2 analog inputs, the probes on ports 2 and 7.
    EXPECT_EQ(o.Model.Layout.SizeWithT, 4 + 4 + 2 * 2 + 2 * 3 + 2 * 3);

    ASSERT_TRUE(ParseProgramOptions(Args({"--profile", "block", "-h"}), o, error));
    EXPECT_EQ(o.Model.Profile.Generation, TGeneration::Block);
    EXPECT_TRUE(o.ShowHelp);
}

TEST(LoggerSimOptions, LoggerFilesFromLocalFiles)
{
    QTemporaryDir dir;
    QFile f(dir.filePath(QStringLiteral("x.log")));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("line\r\n");
    f.close();
    TProgramOptions o;
    QString error;
    // The value is the logger's path, "=" and the local path. The temporary file is closed before
    // this so that its content is on disk when the parser reads it.
    ASSERT_TRUE(ParseProgramOptions({QStringLiteral("--file"), QStringLiteral("\\CompactFlash\\wdl.log=") + f.fileName()},
                                    o, error))
        << error.toStdString();
    // The content is taken over during parsing and stored under the same key that a file request
    // looks up.
    EXPECT_EQ(o.Model.Files.at(FileKey("\\CompactFlash\\wdl.log")).Data, "line\r\n");
    // Here the first "=" ends the option's name and the second one separates the two paths.
    EXPECT_FALSE(ParseProgramOptions({QStringLiteral("--file=\\x=") + dir.filePath(QStringLiteral("none"))}, o, error));
    EXPECT_TRUE(error.contains(QStringLiteral("cannot read")));
}

TEST(LoggerSimOptions, BadCommandLinesSayWhatIsWrong)
{
    struct Row {
        QStringList args;
        const char* says;
    };
    const Row rows[] = {
        {Args({"--port", "70000"}), "--port"},
        {Args({"--port"}), "needs a value"},
        {Args({"--listen", "0.0.0.0"}), "loopback"},
        {Args({"--listen", "192.168.0.1"}), "loopback"},
        {Args({"--listen", "localhost-ish"}), "loopback"},
        {Args({"--firmware", "3.01.07"}), "V3.01.07"},
        {Args({"--firmware", "V3.xx.07"}), "V3.01.07"},
        {Args({"--profile", "fourth"}), "channel, block or third"},
        {Args({"--ai", "33"}), "0 to 32"},
        {Args({"--pb", "9"}), "0 to 8"},
        {Args({"--probe", "4:20:1"}), "bad probe"},  // only 4 ports by default
        {Args({"--probe", "0:20"}), "bad probe"},
        {Args({"--file", "nothing"}), "bad file"},
        {Args({"--fault", "explode"}), "unknown kind"},
        {Args({"--fault", "nak:300"}), "command"},
        {Args({"--fault", "nak:16:-1"}), "skip"},
        {Args({"--fault", "delay:16:0:1:-5"}), "argument"},
        {Args({"--fault", "nak:1:2:3:4:5:6"}), "too many"},
        {Args({"--record", "0"}), "--record"},
        {Args({"--bogus"}), "unknown argument"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.args.join(' ').toStdString());
        // Fresh options for each row, so that a rejected line cannot influence the next one.
        TProgramOptions o;
        QString error;
        EXPECT_FALSE(ParseProgramOptions(r.args, o, error));
        EXPECT_TRUE(error.contains(QString::fromUtf8(r.says))) << error.toStdString();
    }
}

TEST(LoggerSimOptions, RandomArgumentListsNeverCrash)
{
    // Options, separators, good and bad values, an empty string and a non-ASCII letter. Mixing
    // these gets further into the parser than random characters would.
    const char* pieces[] = {"--port", "--listen", "--firmware", "--profile", "--ai", "--di", "--pb", "--probe",
                            "--fault", "--record", "--serial", "=", ":", "*", "-1", "0", "8", "65536", "V3.01.07",
                            "127.0.0.1", "nak", "delay:1", "0:20:1", "", "\xC3\xA4", "--quiet"};
    std::mt19937 rng(5);
    for (int run = 0; run < 2000; ++run) {
        QStringList args;
        // Zero to five arguments.
        const int n = int(rng() % 6);
        for (int i = 0; i < n; ++i) {
            QString a = QString::fromUtf8(pieces[rng() % std::size(pieces)]);
            // About a third of the arguments are glued from two pieces, such as "--port" and "=",
            // which makes half-finished options and values.
            if (rng() % 3 == 0)
                a += QString::fromUtf8(pieces[rng() % std::size(pieces)]);
            args << a;
        }
        TProgramOptions o;
        QString error;
        // A list may turn out valid by chance, and that is fine. The rule checked is that a
        // refusal comes with a message.
        if (!ParseProgramOptions(args, o, error)) {
            EXPECT_FALSE(error.isEmpty()) << args.join(' ').toStdString();
        }
    }
}

TEST(LoggerSimOptions, HelpNamesEveryOptionAndFault)
{
    const QString help = ProgramHelp();
    // This list is kept by hand: a new option or fault kind has to be added here to be checked.
    for (const char* word : {"--listen", "--port", "--firmware", "--profile", "--serial", "--ai", "--di", "--pb",
                             "--probe", "--file", "--record", "--fault", "--quiet", "--help", "drop", "delay", "nak",
                             "segments", "close", "cut", "truncate", "short-record", "partial-record", "bad-checksum",
                             "trailing", "loopback", "\\CompactFlash\\wdl.log", "\\CompactFlash\\record.xml"})
        EXPECT_TRUE(help.contains(QString::fromUtf8(word))) << word;
}

TEST(LoggerSimDescribe, ConsoleLinesNeverShowTheModemPin)
{
    TDevice dev;
    dev.Model.Modem.PIN = "4711";
    TFrame read;
    read.Command = WDCB_MODEM_READ;
    TRequest logged;
    // The third argument receives the log entry for this request, and the console line is made
    // from that entry.
    const TDelivery d = dev.Handle(read, 1, &logged);
    EXPECT_TRUE(d.Bytes.contains("4711"));  // the logger does send it to the PC
    QString line = DescribeRequest(logged);
    EXPECT_FALSE(line.contains(QStringLiteral("4711")));
    // Lines show payloads in hexadecimal, so the PIN could also appear as the codes of its four
    // digits.
    EXPECT_FALSE(line.contains(QStringLiteral("34 37 31 31")));
    EXPECT_TRUE(line.contains(QStringLiteral("MODEM_READ")));

    TFrame write;
    write.Command = WDCB_MODEM_WRITE;
    // The PIN is followed by two more bytes; the explicit length of 6 covers both parts.
    write.Payload = QByteArray("4711\x01\x01", 6);
    dev.Handle(write, 1, &logged);
    line = DescribeRequest(logged);
    // The payload is removed before the entry is stored, and a flag remains so that the line can
    // say that something was withheld.
    EXPECT_TRUE(logged.Redacted);
    EXPECT_TRUE(logged.Payload.isEmpty());
    // The device's own log is checked as well, because other readers of the log would otherwise
    // still get the PIN.
    EXPECT_TRUE(dev.Log.Entries().back().Payload.isEmpty());
    EXPECT_FALSE(line.contains(QStringLiteral("34 37 31 31")));
    EXPECT_TRUE(line.contains(QStringLiteral("withheld")));
}

TEST(LoggerSimDescribe, Lines)
{
    TRequest r;
    r.Seq = 12;
    r.Connection = 1;
    r.ClockMs = 3250;
    r.Command = WDCB_SENDATA_AI;
    // The length is given because the payload ends in a zero byte, which a plain string would
    // lose.
    r.Payload = QByteArray("\x02\x00", 2);
    r.Answer = TAnswer::TKind::Packet;
    r.AnswerSize = 18;
    r.Faults = QStringLiteral("delay");
    // 3250 ms are shown as +3.250 s; the fault names stand in brackets before the payload bytes.
    EXPECT_EQ(DescribeRequest(r), QStringLiteral("#12 conn 1 +3.250 s SENDATA_AI (32) len 2 -> packet 18 [delay] : 02 00"));
    // 30 bytes are more than a line shows; the rest becomes "...".
    r.Payload = QByteArray(30, '\x01');
    EXPECT_TRUE(DescribeRequest(r).endsWith(QStringLiteral("01 01 ...")));
    // A command without a name is shown by its number.
    EXPECT_EQ(CommandName(250), QStringLiteral("CMD_250"));
}
