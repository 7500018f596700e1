// The handheld transfer program: fetches a handheld's recordings through the outside
// reader and files them into the project.
#include "MainUnit.h"
#include "ToolMain.h"

int main(int argc, char** argv)
{
    return ToolMain<TMainForm>(argc, argv, QStringLiteral("LimnexVk.Handheld"), THandheld::Title());
}
