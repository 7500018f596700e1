// vlsim-logger: the simulated multi-channel logger as a program, for trying the logger
// program by hand without hardware. See --help.
#include <QCoreApplication>
#include <clocale>
#include <cstdio>
#include <mutex>

#include "LoggerSim.h"
#include "LoggerSimDescribe.h"
#include "LoggerSimOptions.h"

// Exit codes: 2 for bad options, 1 when the port cannot be opened, 0 after the help; otherwise the
// event loop's own result.
int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    // Must follow the QCoreApplication, which on Unix takes the locale from the environment; this
    // puts the decimal point back for the C library's number functions.
    std::setlocale(LC_NUMERIC, "C");

    LoggerSim::TProgramOptions options;
    QString error;
    if (!LoggerSim::ParseProgramOptions(app.arguments().mid(1), options, error)) {
        std::fprintf(stderr, "vlsim-logger: %s\n(--help lists the options)\n", qPrintable(error));
        return 2;
    }
    if (options.ShowHelp) {
        std::fputs(qPrintable(LoggerSim::ProgramHelp()), stdout);
        return 0;
    }

    LoggerSim::TLoggerSim sim(options.Model);
    // Faults and the request printer are set before Start, so that the first request already meets
    // them.
    for (const LoggerSim::TFault& f : options.Faults)
        sim.AddFault(f);
    if (!options.Quiet)
        sim.SetOnRequest([](const LoggerSim::TRequest& ARequest) {
            // One mutex for all calls keeps whole lines together if requests are reported from
            // several threads.
            static std::mutex out;
            std::lock_guard lock(out);
            std::fprintf(stdout, "%s\n", qPrintable(LoggerSim::DescribeRequest(ARequest)));
            std::fflush(stdout);
        });
    if (!sim.Start(options.Start, &error)) {
        std::fprintf(stderr, "vlsim-logger: cannot listen: %s\n", qPrintable(error));
        return 1;
    }
    // An IPv6 address contains colons itself, so brackets separate it from the port, as in
    // [::1]:5000.
    const QString host = sim.Address().protocol() == QAbstractSocket::IPv6Protocol
                             ? QStringLiteral("[%1]").arg(sim.Address().toString())
                             : sim.Address().toString();
    std::fprintf(stdout, "vlsim-logger: %s listening on %s:%u\n", sim.Model().Profile.VersionText.constData(),
                 qPrintable(host), unsigned(sim.Port()));
    std::fflush(stdout);
    return app.exec();
}
