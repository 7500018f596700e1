// The device database program: its manager window, modal, then the end.
#include "MainUnit.h"
#include "VLProgramApp.h"

int main(int argc, char** argv)
{
    TVLProgramApp app(argc, argv, QStringLiteral("LimnexVk.DevManager"), TDevManager::Title());
    TMainForm program;
    return program.Run();
}
