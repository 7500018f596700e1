// The QDL viewer: one stored probe recording in its main window.
#include "MainUnit.h"
#include "VLProgramApp.h"
#include "VLStartupReport.h"
#include "VLMessageService.h"

int main(int argc, char** argv)
{
    TVLProgramApp app(argc, argv, QStringLiteral("LimnexVk.Viewer.QDL"), QStringLiteral("QDL Viewer"));
    // A run that ends right after its start has nobody to press a button.
    if (VLExitAfterStart())
        VLSetMessageService(nullptr);
    TMainForm window;
    window.show();
    if (VLExitAfterStart())
        return 0;
    return app.Exec();
}
