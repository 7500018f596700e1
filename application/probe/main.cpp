// The probe program: its main window in the frame of a program with windows, and
// SIGTERM closing it like its close box.
#include "MainUnit.h"
#include "ProbeTerminate.h"
#include "VLFontSubst.h"
#include "VLProgramApp.h"

int main(int argc, char** argv)
{
    TVLProgramApp app(argc, argv, QStringLiteral("LimnexVk.Probe"), QStringLiteral("Limnex Vk Multi-Sonden / KDL"));
    VLInstallFontSubstitutions();
    TMainForm window;
    TProbeTerminate terminate([&window] { window.Core().RequestClose(); });
    window.show();
    return app.Exec();
}
