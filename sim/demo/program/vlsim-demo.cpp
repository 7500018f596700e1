// vlsim-demo: makes the demo project of the suite in a folder of its own. Its settings
// file, documents folder, device database and recordings all lie below --home; the
// recordings are read out of simulated loggers by the product's own actions. With
// --serve the probe and the logger of the device database run on after their read-outs
// until the program is interrupted.
#include <QCommandLineParser>
#include <QCoreApplication>
#include <QSocketNotifier>
#include <clocale>
#include <csignal>
#include <cstdio>
#include <sys/signalfd.h>
#include <unistd.h>

#include "VLDemoLive.h"
#include "VLDemoProject.h"

int main(int argc, char** argv)
{
    // Signals end the serving loop below through a descriptor, never inside a handler.
    sigset_t sigs;
    sigemptyset(&sigs);
    sigaddset(&sigs, SIGINT);
    sigaddset(&sigs, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &sigs, nullptr);

    QCoreApplication app(argc, argv);
    std::setlocale(LC_NUMERIC, "C");
    QCommandLineParser p;
    p.setApplicationDescription(QStringLiteral(
        "Makes the demo project: settings, folders, device database and eight recordings of six simulated\n"
        "devices, all below --home. Start the programs with XDG_CONFIG_HOME=HOME/config,\n"
        "XDG_CONFIG_DIRS=HOME/xdg and VL_DOCUMENTS_DIR=HOME/documents to work on it.\n"
        "With --serve the probe (at --com1) and the logger of the device database go on recording\n"
        "after their read-outs; a line \"ready\" says they can be reached; interrupt to stop them."));
    p.addHelpOption();
    const QCommandLineOption home("home", "The demo's own folder (made when missing).", "dir");
    const QCommandLineOption com1("com1", "The device path that COM1 stands for (the probe simulator).", "path");
    const QCommandLineOption loggerPort("logger-port", "TCP port of a running logger simulator on 127.0.0.1.", "port", "0");
    const QCommandLineOption serve("serve", "Serve the demo's probe and logger until interrupted.");
    p.addOptions({home, com1, loggerPort, serve});
    p.process(app);
    if (!p.isSet(home)) {
        std::fprintf(stderr, "vlsim-demo: --home is required\n");
        return 2;
    }
    TVLDemoOptions o;
    o.Home = p.value(home);
    o.Com1Path = p.value(com1);
    bool ok = false;
    o.LoggerPort = p.value(loggerPort).toInt(&ok);
    if (!ok || o.LoggerPort < 0 || o.LoggerPort > 65535) {
        std::fprintf(stderr, "vlsim-demo: bad --logger-port\n");
        return 2;
    }
    VLDemo_UseHome(o.Home);
    TVLDemoLive live;
    QString project, error;
    if (!VLDemo_MakeProject(o, project, &error, p.isSet(serve) ? &live : nullptr)) {
        std::fprintf(stderr, "vlsim-demo: %s\n", qPrintable(error));
        return 1;
    }
    if (!p.isSet(serve))
        return 0;
    std::printf("ready: probe on %s, logger on 127.0.0.1:%u\n", qPrintable(live.Probe()->SlavePath()),
                unsigned(live.LoggerPort()));
    std::fflush(stdout);
    // Whoever waited for that line may have stopped listening.
    if (!std::freopen("/dev/null", "w", stdout))
        return 1;
    const int fd = signalfd(-1, &sigs, SFD_CLOEXEC);
    if (fd < 0) {
        std::fprintf(stderr, "vlsim-demo: cannot wait for signals\n");
        return 1;
    }
    QSocketNotifier stop(fd, QSocketNotifier::Read);
    QObject::connect(&stop, &QSocketNotifier::activated, &app, &QCoreApplication::quit);
    const int status = app.exec();
    live.Stop();
    ::close(fd);
    return status;
}
