// Command line of the simulator program.
#include "LoggerSimOptions.h"

#include <QFile>

#include "LoggerSimRecorder.h"

namespace LoggerSim {

namespace {

// The text is read with base 0, so "16" and "0x10" both give 16, while a leading zero means octal
// and "010" gives 8. Empty text, trailing characters and numbers outside ALo..AHi fail, and AValue
// then keeps its old content. ParseProbe relies on that for its default sensor count.
bool ToInt(const QString& AText, int ALo, int AHi, int& AValue)
{
    bool ok = false;
    const int v = AText.toInt(&ok, 0);
    if (!ok || v < ALo || v > AHi)
        return false;
    AValue = v;
    return true;
}

// The value of an option given as "--name value" or "--name=value".
bool TakeValue(const QStringList& AArgs, int& AIndex, const QString& AArg, QString& AValue)
{
    // Only the first "=" separates, so a value may itself contain "=": "--file=A=B" yields "A=B".
    // "--name=" counts as given, with an empty value, and it is left to the option's own check to
    // refuse it.
    const int eq = int(AArg.indexOf(QLatin1Char('=')));
    if (eq >= 0) {
        AValue = AArg.mid(eq + 1);
        return true;
    }
    if (AIndex + 1 >= AArgs.size())
        return false;
    // The index moves onto the value, so the caller's loop does not read it again as an option.
    // The next argument is taken whatever it looks like, even with leading dashes.
    AValue = AArgs[++AIndex];
    return true;
}

// A negative count means the option was not given and keeps the model's own number of channels.
// Zero is a real choice and removes them all. Shrinking cuts from the end, so with --pb 2 only
// ports 0 and 1 remain, with what they had.
void Resize(TModel& AModel, int AAI, int ADI, int APB)
{
    if (AAI >= 0)
        AModel.AI.resize(size_t(AAI));
    if (ADI >= 0)
        AModel.DI.resize(size_t(ADI));
    if (APB >= 0)
        AModel.PB.resize(size_t(APB));
    // The layout is computed from the model, so it has to follow the resizing.
    AModel.Layout = ComputeLayout(AModel);
}

// The port is checked against the current size of PB, so Resize must have run before. With no
// ports the upper bound becomes -1 and every port is refused.
bool ParseProbe(const QString& ASpec, TModel& AModel, QString& AError)
{
    const QStringList parts = ASpec.split(QLatin1Char(':'));
    // The 2 stands when the fourth part is left out: "1:5:300" gives a probe with 2 sensors,
    // "1:5:300:4" one with 4.
    int port = 0, type = 0, serial = 0, sensors = 2;
    if (parts.size() < 3 || parts.size() > 4 || !ToInt(parts[0], 0, int(AModel.PB.size()) - 1, port) ||
        !ToInt(parts[1], 0, 255, type) || !ToInt(parts[2], 0, 65535, serial) ||
        (parts.size() == 4 && !ToInt(parts[3], 0, SIM_MAX_PROBE_SENSORS, sensors))) {
        AError = QStringLiteral("bad probe \"%1\" (port:type:serial[:sensors], port below %2)")
                     .arg(ASpec)
                     .arg(AModel.PB.size());
        return false;
    }
    // Type 0 stores an empty TProbe, which is how a probe the model starts with is taken off its
    // port. The serial part is still required then, as in "2:0:0".
    AModel.PB[port].Probe = type == 0 ? TProbe{} : MakeProbe(uint8_t(type), uint16_t(serial), sensors);
    return true;
}

// The text is split at the first "=", so the local file name may contain that character but the
// logger path cannot.
bool ParseFile(const QString& ASpec, TModel& AModel, QString& AError)
{
    const int eq = int(ASpec.indexOf(QLatin1Char('=')));
    // One test covers three cases: no "=" at all (-1), an empty logger path (0) and an empty local
    // name (the "=" is the last character).
    if (eq <= 0 || eq == ASpec.size() - 1) {
        AError = QStringLiteral("bad file \"%1\" (LOGGERPATH=LOCALFILE)").arg(ASpec);
        return false;
    }
    QFile f(ASpec.mid(eq + 1));
    if (!f.open(QIODevice::ReadOnly)) {
        AError = QStringLiteral("cannot read %1: %2").arg(f.fileName(), f.errorString());
        return false;
    }
    const QByteArray path = ASpec.left(eq).toLatin1();
    // The contents are read once, here, so later changes to the local file do not reach the
    // simulator. The key comes from FileKey, as in the read-out code, and a second file with the
    // same key replaces the first.
    AModel.Files[FileKey(path)] = TFile{path, f.readAll()};
    return true;
}

}  // namespace

// The parts are positional, and those left out keep the defaults of TFault. "nak:16:2:1" sets
// Command 16, Skip 2 and Times 1. The result is built in a local, so AFault changes only when the
// whole text is valid.
bool ParseFault(const QString& ASpec, TFault& AFault, QString& AError)
{
    const QStringList parts = ASpec.split(QLatin1Char(':'));
    TFault f;
    // Returns false so that each check can set the message and leave in one statement.
    const auto bad = [&](const QString& AWhy) {
        AError = QStringLiteral("bad fault \"%1\": %2").arg(ASpec, AWhy);
        return false;
    };
    if (parts.size() > 6)
        return bad(QStringLiteral("too many parts"));
    // Splitting an empty text still gives one empty part, so parts[0] exists for any input.
    if (!FaultKindByName(parts[0].toLatin1(), f.Kind))
        return bad(QStringLiteral("unknown kind"));
    // Only the command may be left empty, so "nak::2" is accepted, while an empty skip, times,
    // argument or pace is refused by ToInt. Empty and "*" both leave Command at its default.
    if (parts.size() > 1 && !parts[1].isEmpty() && parts[1] != QLatin1String("*") &&
        !ToInt(parts[1], 0, 255, f.Command))
        return bad(QStringLiteral("command must be 0-255 or *"));
    if (parts.size() > 2 && !ToInt(parts[2], 0, 1000000, f.Skip))
        return bad(QStringLiteral("skip must be 0 or more"));
    if (parts.size() > 3 && !ToInt(parts[3], -1, 1000000, f.Times))
        return bad(QStringLiteral("times must be -1 (always) or more"));
    if (parts.size() > 4 && !ToInt(parts[4], 0, 100000000, f.Arg))
        return bad(QStringLiteral("argument must be 0 or more"));
    if (parts.size() > 5 && !ToInt(parts[5], 0, 100000000, f.Pace))
        return bad(QStringLiteral("pace must be 0 or more"));
    AFault = f;
    return true;
}

// The three recorder calls depend on their order: Program creates the recording, AddControl
// refuses without one, and Start sets it going. Program also takes the masks and the layout from
// the model as it is now, so channels and probes must be final before this call.
void StartDemoRecording(TModel& AModel, int AInterval)
{
    // Sets one bit per channel: 4 channels give 0xF and none give 0. Shifting a 32-bit value by 32
    // is undefined in C++, so 32 channels need the separate case.
    const auto all = [](size_t ACount) { return ACount >= 32 ? 0xFFFFFFFFu : (1u << ACount) - 1; };
    TRecorder rec(AModel);
    // The system time 0 leaves the logger's clock as it is.
    rec.Program(0x4D53, uint8_t(1u << WDBB_OPT_UTC), 0, all(AModel.DI.size()), all(AModel.AI.size()),
                all(AModel.PB.size()), "SIM");
    TControlProgram c;
    c.Kind = WDDB_OPT_DELTA;
    c.Delta = AInterval;
    c.Name = "DEMO";
    rec.AddControl(c);
    // Time 0 means "now" on the logger's clock, so the recording does not wait for a later moment.
    rec.Start(0x4D53, 0);
}

// Works in two passes. The loop checks each argument and only collects probes, files and faults;
// after it they are applied in a fixed order. So "--probe 5:1:7 --pb 8" works as well as the other
// way round. The first bad argument ends parsing with its message in AError.
bool ParseProgramOptions(const QStringList& AArgs, TProgramOptions& AOptions, QString& AError)
{
    // Everything goes into this local, which is copied out only at the very end.
    TProgramOptions o;
    o.Start.RealTimeClock = true;
    // -1 marks a count that was not given, because 0 is a valid number of channels. Resize uses
    // the difference.
    int numAI = -1, numDI = -1, numPB = -1;
    QStringList probes, files, faults;
    for (int i = 0; i < AArgs.size(); ++i) {
        const QString arg = AArgs[i];
        // The part before "=", or the whole argument when there is none, so both ways of writing
        // an option meet the same comparisons.
        const QString name = arg.section(QLatin1Char('='), 0, 0);
        QString value;
        // Captures the loop index by reference: with "--port 5000" TakeValue moves i past the
        // value. Each option must call it at most once, or it would swallow a further argument.
        const auto needValue = [&] {
            if (TakeValue(AArgs, i, arg, value))
                return true;
            AError = QStringLiteral("%1 needs a value").arg(name);
            return false;
        };
        int n = 0;
        if (name == QLatin1String("--help") || name == QLatin1String("-h")) {
            // Parsing goes on after this, so a bad argument elsewhere still makes the call fail
            // even when help was asked for.
            o.ShowHelp = true;
        } else if (name == QLatin1String("--quiet") || name == QLatin1String("-q")) {
            o.Quiet = true;
        } else if (name == QLatin1String("--listen")) {
            if (!needValue())
                return false;
            const QHostAddress a(value);
            // QHostAddress parses numeric addresses and does no name lookup, so "localhost" is
            // null and refused like any other text that is not an address.
            if (a.isNull() || !a.isLoopback()) {
                AError = QStringLiteral("--listen takes a loopback address (127.0.0.1 or ::1), not \"%1\"").arg(value);
                return false;
            }
            o.Start.Address = a;
        } else if (name == QLatin1String("--port")) {
            if (!needValue())
                return false;
            if (!ToInt(value, 0, 65535, n)) {
                AError = QStringLiteral("--port takes 0 to 65535, not \"%1\"").arg(value);
                return false;
            }
            o.Start.Port = quint16(n);
        } else if (name == QLatin1String("--firmware")) {
            if (!needValue())
                return false;
            const QByteArray v = value.toLatin1();
            // Indexes without a range check, so it may be used only after the size test, which
            // comes first in the condition and ends it for any other length.
            const auto digit = [&v](int i) { return v[i] >= '0' && v[i] <= '9'; };
            // The fixed positions are the ones VersionNumber reads: digit 1, digits 3 and 4,
            // digits 6 and 7. A looser text would turn unreadable parts into 0 and silently select
            // an older generation.
            if (v.size() != 8 || v[0] != 'V' || v[2] != '.' || v[5] != '.' || !digit(1) || !digit(3) || !digit(4) ||
                !digit(6) || !digit(7)) {
                AError = QStringLiteral("--firmware takes a version text like V3.01.07, not \"%1\"").arg(value);
                return false;
            }
            // Replaces the whole profile, as --profile does, so the last of the two on the command
            // line wins.
            o.Model.Profile = ProfileForVersion(v);
        } else if (name == QLatin1String("--profile")) {
            if (!needValue())
                return false;
            if (!ProfileByName(value.toLatin1(), o.Model.Profile)) {
                AError = QStringLiteral("--profile takes channel, block or third, not \"%1\"").arg(value);
                return false;
            }
        } else if (name == QLatin1String("--serial")) {
            if (!needValue())
                return false;
            if (!ToInt(value, 0, 65535, n)) {
                AError = QStringLiteral("--serial takes 0 to 65535, not \"%1\"").arg(value);
                return false;
            }
            o.Model.SerialID = uint16_t(n);
        } else if (name == QLatin1String("--ai") || name == QLatin1String("--di") || name == QLatin1String("--pb")) {
            if (!needValue())
                return false;
            // Analog and digital inputs share one limit; probe ports have their own.
            const int max = name == QLatin1String("--pb") ? MAX_WDL_PB : MAX_WDL_AI;
            if (!ToInt(value, 0, max, n)) {
                AError = QStringLiteral("%1 takes 0 to %2, not \"%3\"").arg(name).arg(max).arg(value);
                return false;
            }
            (name == QLatin1String("--ai") ? numAI : name == QLatin1String("--di") ? numDI : numPB) = n;
        } else if (name == QLatin1String("--probe")) {
            if (!needValue())
                return false;
            probes << value;
        } else if (name == QLatin1String("--file")) {
            if (!needValue())
                return false;
            files << value;
        } else if (name == QLatin1String("--fault")) {
            if (!needValue())
                return false;
            faults << value;
        } else if (name == QLatin1String("--record")) {
            if (!needValue())
                return false;
            if (!ToInt(value, 1, 86400, n)) {
                AError = QStringLiteral("--record takes an interval of 1 to 86400 seconds, not \"%1\"").arg(value);
                return false;
            }
            o.RecordInterval = n;
        } else {
            AError = QStringLiteral("unknown argument \"%1\"").arg(arg);
            return false;
        }
    }
    // Must come before the probes, because ParseProbe checks each port number against the resized
    // list.
    Resize(o.Model, numAI, numDI, numPB);
    for (const QString& p : probes)
        if (!ParseProbe(p, o.Model, AError))
            return false;
    for (const QString& f : files)
        if (!ParseFile(f, o.Model, AError))
            return false;
    for (const QString& s : faults) {
        TFault f;
        if (!ParseFault(s, f, AError))
            return false;
        o.Faults.push_back(f);
    }
    // Comes after channels and probes are settled, since the recording's masks and layout are
    // taken from them. RecordInterval stays 0 without --record, and no recording is made.
    if (o.RecordInterval > 0)
        StartDemoRecording(o.Model, o.RecordInterval);
    AOptions = o;
    return true;
}

// The ranges, defaults and version limits in this text are written out by hand. A change to the
// checks in ParseProgramOptions or ParseFault, to the model's defaults or to ProfileForVersion has
// to be repeated here.
QString ProgramHelp()
{
    return QStringLiteral(
        "Usage: vlsim-logger [options]\n"
        "\n"
        "Plays a multi-channel logger on a loopback TCP port, for trying the logger\n"
        "program without hardware. It prints the address it listens on, then one line\n"
        "per request (command, payload, answer, faults). Stop it with Ctrl+C.\n"
        "\n"
        "The logger starts with 4 analog inputs, 4 digital inputs and 4 probe ports\n"
        "(probes on ports 0 and 2, counted from 0), no recording, and the files\n"
        "\\CompactFlash\\wdl.log, "
        "\\CompactFlash\\record.xml, \\CompactFlash\\wdl\\log\\system.log and\n"
        "\\CompactFlash\\wdl\\rec\\record.xml. Its clock starts at 01.03.2024 10:00:00\n"
        "and runs with the wall clock.\n"
        "\n"
        "Options:\n"
        "  --listen ADDR      loopback address to listen on (default 127.0.0.1; only\n"
        "                     127.x.x.x and ::1 are accepted)\n"
        "  --port N           TCP port (default 0: a free port, printed on start)\n"
        "  --firmware VTEXT   firmware version text, e.g. V2.05.03, V2.15.00, V3.01.07;\n"
        "                     it chooses the generation: below V2.10.00 channel by\n"
        "                     channel, from V2.10.00 block replies of up to 4096 bytes,\n"
        "                     from V3.00.00 the third generation with content blocks\n"
        "  --profile NAME     channel, block or third (the versions above)\n"
        "  --serial N         serial number (default 4711)\n"
        "  --ai N, --di N     analog and digital inputs (0 to 32)\n"
        "  --pb N             probe ports (0 to 8)\n"
        "  --probe P:T:S[:K]  probe of type T with serial S and K sensors (default 2) on\n"
        "                     port P (0-based); type 0 leaves the port empty; repeatable\n"
        "  --file PATH=LOCAL  the logger file PATH (e.g. \\CompactFlash\\wdl.log) with the\n"
        "                     contents of the local file LOCAL; repeatable\n"
        "  --record SECONDS   program and start a recording of every channel at this\n"
        "                     interval\n"
        "  --fault SPEC       script a fault; repeatable. SPEC is\n"
        "                     KIND[:COMMAND[:SKIP[:TIMES[:ARG[:PACE]]]]]\n"
        "                     COMMAND: command byte or * (default: every command)\n"
        "                     SKIP: matching requests that pass first (default 0)\n"
        "                     TIMES: requests it strikes, -1 always (default 1)\n"
        "                     KIND and ARG:\n"
        "                       drop            no answer\n"
        "                       delay:..:MS     answer after MS milliseconds\n"
        "                       nak             NAK instead of the answer\n"
        "                       segments:..:N:P answer in pieces of N bytes, P ms apart\n"
        "                       close:..:N      N bytes of the answer (0: half), then the\n"
        "                                       connection closes\n"
        "                       cut:..:N        N bytes of the answer (0: half), then nothing\n"
        "                       truncate:..:N   payload cut to N bytes, valid frame\n"
        "                       short-record    data reply shorter than one record\n"
        "                       partial-record  data reply ending in part of a record\n"
        "                       bad-checksum    wrong checksum byte\n"
        "                       trailing:..:N   N stray bytes (0: one) behind the answer\n"
        "                     e.g. --fault nak:16:2:1 refuses the third status request\n"
        "  -q, --quiet        no request lines\n"
        "  -h, --help         this text\n"
        "\n"
        "The modem PIN is never printed.\n");
}

}  // namespace LoggerSim
