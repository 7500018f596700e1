// The connection program: identifies the probe on the probe port and starts its program.
#include "MainUnit.h"
#include "VLProgramApp.h"

int main(int argc, char** argv)
{
    TVLProgramApp app(argc, argv, QStringLiteral("LimnexVk.Connect"), TConnect::Title());
    TMainForm window;
    window.show();
    return app.Exec();
}
