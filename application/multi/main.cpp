// The multi-channel logger program: its main window in the frame of a program with
// windows.
#include "TandorV2Decl.h"
#include "TandorV2MainForm.h"
#include "VLFontSubst.h"
#include "VLProgramApp.h"

int main(int argc, char** argv)
{
    TVLProgramApp app(argc, argv, QString(TandorV2::ApplicationName), TandorV2::Title());
    VLInstallFontSubstitutions();
    TandorV2::TMainForm window;
    window.show();
    return app.Exec();
}
