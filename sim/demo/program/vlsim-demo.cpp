// vlsim-demo: makes the demo project of the suite in a folder of its own. Its settings
// file, documents folder, device database and recordings all lie below --home; the
// recordings are read out of simulated loggers by the product's own actions. Prints the
// project folder.
#include <QCommandLineParser>
#include <QCoreApplication>
#include <clocale>
#include <cstdio>

#include "VLDemoProject.h"

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    std::setlocale(LC_NUMERIC, "C");
    QCommandLineParser p;
    p.setApplicationDescription(QStringLiteral(
        "Makes the demo project: settings, folders, device database and eight recordings of six simulated\n"
        "devices, all below --home. Start the programs with XDG_CONFIG_HOME=HOME/config,\n"
        "XDG_CONFIG_DIRS=HOME/xdg and VL_DOCUMENTS_DIR=HOME/documents to work on it."));
    p.addHelpOption();
    const QCommandLineOption home("home", "The demo's own folder (made when missing).", "dir");
    const QCommandLineOption com1("com1", "The device path that COM1 stands for (the running probe simulator).", "path");
    const QCommandLineOption loggerPort("logger-port", "TCP port of the running logger simulator on 127.0.0.1.", "port", "0");
    p.addOptions({home, com1, loggerPort});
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
    QString project, error;
    if (!VLDemo_MakeProject(o, project, &error)) {
        std::fprintf(stderr, "vlsim-demo: %s\n", qPrintable(error));
        return 1;
    }
    std::printf("%s\n", qPrintable(project));
    return 0;
}
