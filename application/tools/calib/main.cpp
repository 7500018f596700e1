// The calibration program: a probe on the probe port with its sensors' live values.
#include "MainUnit.h"
#include "ToolMain.h"

int main(int argc, char** argv)
{
    return ToolMain<TMainForm>(argc, argv, QStringLiteral("LimnexVk.Calib"), TCalib::Title());
}
