// The manager of the suite: its main window in the frame of a program with windows.
#include <QTimer>

#include "MainUnit.h"
#include "VLProgramApp.h"

int main(int argc, char** argv)
{
    TVLProgramApp app(argc, argv, QStringLiteral("LimnexVk.ManagerVk"), QStringLiteral("Limnex Vk Manager"));
    TMainForm window;
    window.show();
    // A documentation run: the window's states as pictures, then the end.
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
