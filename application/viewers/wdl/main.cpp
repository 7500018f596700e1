// The WDL viewer: one stored recording of the multi-channel logger in its main window.
#include "MainUnit.h"
#include "ViewerMain.h"

int main(int argc, char** argv)
{
    return ViewerMain<TMainForm>(argc, argv, QStringLiteral("LimnexVk.Viewer.WDL"), QStringLiteral("WDL Viewer"),
                                 QStringLiteral("viewer_wdl_"));
}
