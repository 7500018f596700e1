// The QDL viewer: one stored probe recording in its main window.
#include <QTimer>

#include "MainUnit.h"
#include "VLMessageService.h"
#include "VLPrinterQt.h"
#include "VLProgramApp.h"
#include "VLStartupReport.h"

int main(int argc, char** argv)
{
    TVLProgramApp app(argc, argv, QStringLiteral("LimnexVk.Viewer.QDL"), QStringLiteral("QDL Viewer"));
    VLSetPrinter(&VLQtPrinter());
    // A run that ends right after its start has nobody to press a button.
    if (VLExitAfterStart())
        VLSetMessageService(nullptr);
    TMainForm window;
    window.show();
    if (VLExitAfterStart())
        return 0;
    // A documentation run: the pages as pictures, then the end.
    const QString shots = qEnvironmentVariable("LIMNEX_SCREENSHOT_DIR");
    int result = 0;
    if (!shots.isEmpty())
        QTimer::singleShot(0, &window, [&] {
            result = window.SaveScreenshots(shots) ? 0 : 1;
            window.close();
            QApplication::exit(result);
        });
    const int code = app.Exec();
    return shots.isEmpty() ? code : result;
}
