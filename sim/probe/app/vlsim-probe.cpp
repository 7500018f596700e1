// vlsim-probe: a simulated probe logger on a pseudo-terminal, for working with the
// probe programs without a device. Prints the device path to open, then serves until
// interrupted.
#include <QCommandLineParser>
#include <QCoreApplication>
#include <csignal>
#include <cstdio>
#include <mutex>
#include <pthread.h>

#include "VLSimProbe.h"

using namespace VLSimProbe;

// Gives the log a word for each reply kind. The switch has no default label, so a compiler can
// warn when a kind is added; a value outside the listed ones ends at the question mark.
static const char* ReplyText(TVLSimReply::EKind k)
{
    switch (k) {
    case TVLSimReply::EKind::None: return "-";
    case TVLSimReply::EKind::Ack: return "ACK";
    case TVLSimReply::EKind::Nak: return "NAK";
    case TVLSimReply::EKind::Frame: return "FRAME";
    }
    return "?";
}

// Returns the exit code, so that main can end with it directly. Standard error keeps the message
// apart from the device path and the request log.
static int Fail(const QString& msg)
{
    std::fprintf(stderr, "vlsim-probe: %s\n", qPrintable(msg));
    return 2;
}

// Works in a fixed order: check the options, block the signals, build the probe, set its clock,
// add faults and records, attach the log, and only then start serving. A bad option value
// therefore ends the program before a probe exists.
int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("vlsim-probe"));
    QCommandLineParser p;
    p.setApplicationDescription(QStringLiteral(
        "Simulated probe logger on a pseudo-terminal.\n"
        "Prints the device path (e.g. /dev/pts/7) on the first line, then answers the probe\n"
        "command set there until interrupted. The probe sleeps until a burst of zero bytes\n"
        "wakes it, answers after a boot delay and falls asleep again when the line is quiet.\n"
        "Open the device at 9600 bit/s (or the speed switched to): bytes at another speed are lost."));
    p.addHelpOption();
    const QCommandLineOption type({"t", "type"}, "Device type id: 1 VLL10, 3 VLL30, 6 VLI00, 8 VLP00, 9 VLP10, 56 KRV10, 57 KRV30 (others: VLL10 channels).", "id", "1");
    const QCommandLineOption addType("add-type", "Additional type id (16 = Sarvik); 'none' for the older 2-byte identity reply.", "id", "0");
    const QCommandLineOption serial({"s", "serial"}, "Serial id.", "n", "4711");
    const QCommandLineOption version("firmware", "Firmware version number (e.g. 4120, 9000).", "n");
    const QCommandLineOption hw1("hw1", "Hardware option byte 1 (bit 5: alarm option).", "n");
    const QCommandLineOption hw2("hw2", "Hardware option byte 2 (bit 4: 32-bit intervals, bit 5: 14-day interval).", "n");
    const QCommandLineOption channels({"c", "channels"}, "Channels, comma-separated, from: " + VLSimProbe_ChannelNames().join(',') + ".", "list");
    const QCommandLineOption records({"r", "records"}, "Records to pre-generate: a running interval recording of all channels that already holds them.", "n", "0");
    const QCommandLineOption interval({"i", "interval"}, "Interval of the pre-generated recording, seconds.", "s", "60");
    const QCommandLineOption baud({"b", "baud"}, "Line speed at start: 9600, 19200, 38400, 57600 or 115200.", "bit/s", "9600");
    const QCommandLineOption noPacing("no-pacing", "Send replies at once instead of 10 bit times per byte at the line speed.");
    const QCommandLineOption noSpeedCheck("no-speed-check", "Hear the host whatever line speed it has set.");
    const QCommandLineOption baudSwitch("baud-switch", "Speed switch requests: auto (as the type allows), yes, no.", "mode", "auto");
    const QCommandLineOption virtualClock("virtual-clock", "Keep the clock standing (it moves only when the host sets it) instead of following the computer.");
    const QCommandLineOption clockOffset("clock-offset", "Seconds the probe's clock is ahead (negative: behind) of the computer's.", "s", "0");
    const QCommandLineOption boot("boot-delay", "Milliseconds from the wake-up burst to the first request heard.", "ms", "100");
    const QCommandLineOption awake("awake", "Milliseconds of quiet after which the probe falls asleep.", "ms", "5000");
    const QCommandLineOption readMode("read-mode", "Data replies: auto, packed or unpacked.", "mode", "auto");
    const QCommandLineOption perReply("max-per-reply", "At most this many records per data reply (0: as asked).", "n", "0");
    const QCommandLineOption fault({"f", "fault"},
        "A scripted fault, repeatable: KIND[:cmd=N][:count=N][:skip=N][:param=N][:gap=MS][:bytes=HEX], "
        "KIND one of ignore, drop, delay, nak, ack, badsum, zerosum, etx, truncate, split, trailing, serial, command, "
        "relabel "
        "(count=-1: every time).", "rule");
    const QCommandLineOption link({"l", "link"}, "Also make a symbolic link to the device at this path.", "path");
    const QCommandLineOption log("log", "Print every request with its reply on standard output.");
    p.addOptions({type, addType, serial, version, hw1, hw2, channels, records, interval, baud, noPacing, noSpeedCheck,
                  baudSwitch, virtualClock, clockOffset, boot, awake, readMode, perReply, fault, link, log});
    // Ends the program itself on --help and on an unknown option, so the code below sees only a
    // parsed command line.
    p.process(app);

    bool ok = false;
    // Reads an option as a number within lo..hi. Base 0 lets 0x20 and 32 mean the same, and a
    // leading 0 means octal. Text that is no number sets ok to false; out is overwritten even
    // then, so callers use it only after a true result.
    auto number = [&](const QCommandLineOption& o, long long lo, long long hi, long long& out) {
        out = p.value(o).toLongLong(&ok, 0);
        return ok && out >= lo && out <= hi;
    };
    long long n = 0;
    // 63 is the largest id that fits the 6 bits it travels in. The preset has to come first, as
    // the options below change single fields of it.
    if (!number(type, 0, 63, n))
        return Fail("bad --type (0..63)");
    TVLSimProbeState s = VLSimProbe_Preset(int(n));
    // The word none has to be looked for before the number check, which would refuse it as text.
    if (p.value(addType) == QLatin1String("none"))
        s.bReportTypeIDAdd = false;
    else if (number(addType, 0, 255, n))
        s.iTypeIDAdd = uint8_t(n);
    else
        return Fail("bad --add-type");
    if (!number(serial, 0, 65535, n))
        return Fail("bad --serial");
    s.iSerialID = uint16_t(n);
    if (p.isSet(version)) {
        if (!number(version, 0, 65535, n))
            return Fail("bad --firmware");
        s.iVersion = uint16_t(n);
    }
    if (p.isSet(hw1)) {
        if (!number(hw1, 0, 255, n))
            return Fail("bad --hw1");
        s.iHW_OPT_1 = uint8_t(n);
    }
    if (p.isSet(hw2)) {
        if (!number(hw2, 0, 255, n))
            return Fail("bad --hw2");
        s.iHW_OPT_2 = uint8_t(n);
    }
    if (p.isSet(channels)) {
        s.SEN.clear();
        // Empty parts are dropped, so a,,b names two channels, while a lone comma names none and
        // is refused.
        const QStringList names = p.value(channels).split(',', Qt::SkipEmptyParts);
        if (names.isEmpty() || names.size() > MAX_SEN_OF_PB)
            return Fail("--channels needs 1 to 8 channels");
        for (int i = 0; i < names.size(); ++i) {
            const auto c = VLSimProbe_Channel(names[i].trimmed(), i);
            if (!c)
                return Fail("unknown channel kind " + names[i]);
            s.SEN.push_back(*c);
        }
    }

    TVLSimProbeConfig c;
    if (!number(baud, 0, 115200, n))
        return Fail("bad --baud");
    // The range check above is only coarse; the table decides. 14400 passes the range, matches no
    // entry, leaves -1 and is refused.
    c.iBaudIndex = -1;
    for (int i = 0; i < 5; ++i)
        if (BAUD_OF_INDEX[i] == n)
            c.iBaudIndex = i;
    if (c.iBaudIndex < 0)
        return Fail("--baud must be 9600, 19200, 38400, 57600 or 115200");
    c.bPacing = !p.isSet(noPacing);
    c.bCheckLineSpeed = !p.isSet(noSpeedCheck);
    const QString bs = p.value(baudSwitch);
    if (bs != "auto" && bs != "yes" && bs != "no")
        return Fail("bad --baud-switch");
    c.iBaudSwitch = bs == "auto" ? -1 : bs == "yes" ? 1 : 0;
    if (!number(boot, 0, 60000, n))
        return Fail("bad --boot-delay");
    c.iBootDelayMs = int(n);
    if (!number(awake, 1, 3600000, n))
        return Fail("bad --awake");
    c.iAwakeTimeoutMs = int(n);
    const QString rm = p.value(readMode);
    if (rm != "auto" && rm != "packed" && rm != "unpacked")
        return Fail("bad --read-mode");
    c.ReadMode = rm == "auto" ? EReadMode::Auto : rm == "packed" ? EReadMode::Packed : EReadMode::Unpacked;
    if (!number(perReply, 0, 65535, n))
        return Fail("bad --max-per-reply");
    c.iMaxRecordsPerReply = int(n);

    std::vector<TVLSimFault> faults;
    for (const QString& rule : p.values(fault)) {
        QString why;
        const auto f = VLSimProbe_ParseFault(rule, &why);
        if (!f)
            return Fail("--fault " + rule + ": " + why);
        faults.push_back(*f);
    }
    // These need variables of their own: they are used after the probe is built, while n is
    // overwritten by each check.
    long long recs = 0, every = 0, offset = 0;
    // The limit of 10000000 keeps recs within int for the call below, and 1209600 seconds are 14
    // days.
    if (!number(records, 0, 10000000, recs) || !number(interval, 1, 1209600, every))
        return Fail("bad --records or --interval");
    if (!number(clockOffset, -2000000000LL, 2000000000LL, offset))
        return Fail("bad --clock-offset");

    // Signals go to the main thread alone, which waits for them below.
    sigset_t sigs;
    // The block must come before the probe is built: a new thread inherits the mask of its
    // creator. A thread with SIGINT unblocked could take the signal, and its default action would
    // end the process without Stop.
    sigemptyset(&sigs);
    sigaddset(&sigs, SIGINT);
    sigaddset(&sigs, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &sigs, nullptr);

    TVLSimProbe sim(s, c);
    // A standing clock is set once. The clamp works on the signed sum before the cast: an offset
    // reaching below zero gives 0 and not a huge unsigned time.
    if (p.isSet(virtualClock))
        sim.SetClock(uint32_t(std::clamp<long long>(VLSimProbe_LimnNow() + offset, 0, 0x7FFFFFFF)));
    else
        sim.SetRealTimeClock(true, offset);
    bool generated = true;
    // The clock is set by now, which matters because the records must fit before it. generated is
    // read right after, so this counts on With running the lambda before it returns.
    sim.With([&](TVLSimProbeDevice& d) {
        for (const TVLSimFault& f : faults)
            d.Faults().Add(f);
        if (recs > 0)
            generated = d.PreGenerate(int(recs), uint32_t(every));
    });
    if (!generated)
        return Fail("cannot pre-generate that many records before the clock");
    // The observer is attached before Start, so the first request is logged too.
    if (p.isSet(log)) {
        // One line is put together from several printf calls; the lock keeps lines from mixing.
        // Being static, the mutex needs no capture and outlives this block.
        static std::mutex out;
        sim.SetRequestObserver([](const TVLSimRequestRecord& r) {
            std::lock_guard<std::mutex> lock(out);
            std::printf("#%d clock=%u cmd=%u len=%d %s%s -> %s", r.iSeq, r.iDeviceTime, r.iCommand,
                        int(r.Payload.size()), r.bValid ? "" : "INVALID ", qPrintable(r.sError), ReplyText(r.Reply));
            if (r.Reply == TVLSimReply::EKind::Frame)
                std::printf(" %u", r.iReplyCommand);
            std::printf(" rx=%d tx=%d", r.iRxBytes, r.iTxBytes);
            if (!r.Faults.isEmpty())
                std::printf(" faults=%s", qPrintable(r.Faults.join(',')));
            std::printf("\n");
            // Into a pipe or file, standard output is buffered in blocks; without the flush a
            // reader would see requests late.
            std::fflush(stdout);
        });
    }
    QString error;
    if (!sim.Start(&error, p.value(link)))
        return Fail(error);
    std::printf("%s\n", qPrintable(sim.SlavePath()));
    std::fflush(stdout);
    int sig = 0;
    // Takes the blocked signal as a plain return value, so Stop runs in normal code and not in a
    // signal handler, where few calls are allowed.
    sigwait(&sigs, &sig);
    sim.Stop();
    return 0;
}
