// The connection program: identifies the probe on the probe port and starts its program.
#include "MainUnit.h"
#include "ToolMain.h"

int main(int argc, char** argv)
{
    return ToolMain<TMainForm>(argc, argv, QStringLiteral("LimnexVk.Connect"), TConnect::Title());
}
