// The handheld transfer program: fetches a handheld's recordings through the outside
// reader and files them into the project.
#include "MainUnit.h"
#include "VLProgramApp.h"
#include "VLStartupReport.h"

int main(int argc, char** argv)
{
    TVLProgramApp app(argc, argv, QStringLiteral("LimnexVk.Handheld"), THandheld::Title());
    TMainForm window;
    window.show();
    if (VLExitAfterStart())
        return 0;
    return app.Exec();
}
