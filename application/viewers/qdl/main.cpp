// The QDL viewer: one stored probe recording in its main window.
#include "MainUnit.h"
#include "ViewerMain.h"

int main(int argc, char** argv)
{
    return ViewerMain<TMainForm>(argc, argv, QStringLiteral("LimnexVk.Viewer.QDL"), QStringLiteral("QDL Viewer"),
                                 QStringLiteral("viewer_qdl_"));
}
