// The calibration program: a probe on the probe port with its sensors' live values.
#include "MainUnit.h"
#include "VLProgramApp.h"
#include "VLStartupReport.h"

int main(int argc, char** argv)
{
    TVLProgramApp app(argc, argv, QStringLiteral("LimnexVk.Calib"), TCalib::Title());
    TMainForm window;
    window.show();
    if (VLExitAfterStart())
        return 0;
    return app.Exec();
}
