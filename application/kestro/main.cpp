// The two-channel probe's program: the probe program's main window on the variant of
// this probe in the frame of a program with windows, and SIGTERM closing it like its
// close box.
#include "KestroDialogForms.h"
#include "KestroPagesForm.h"
#include "KestroVariant.h"
#include "MainUnit.h"
#include "ProbeTerminate.h"
#include "VLFontSubst.h"
#include "VLProgramApp.h"

int main(int argc, char** argv)
{
    TVLProgramApp app(argc, argv, QStringLiteral("LimnexVk.Kestro"), QStringLiteral("Limnex Vk KESTRO Sonden"));
    VLInstallFontSubstitutions();
    TMainForm window(TVLCommandLine::OfApplication(), std::make_shared<const TKestroVariant>());
    KestroUseDialogs(window);
    KestroUsePages(window);
    TProbeTerminate terminate([&window] { window.Core().RequestClose(); });
    window.show();
    return app.Exec();
}
