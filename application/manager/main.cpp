// The manager of the suite: its main window and the message, picker and launcher
// services of a program with windows.
#include <QApplication>
#include <QTimer>
#include <clocale>

#include "MainUnit.h"
#include "VLMessageDialog.h"
#include "VLPickerDialogs.h"

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    std::setlocale(LC_NUMERIC, "C");
    QApplication::setApplicationName(QStringLiteral("LimnexVk.ManagerVk"));
    QApplication::setApplicationDisplayName(QStringLiteral("Limnex Vk Manager"));
    QApplication::setOrganizationName(QStringLiteral("Velmora"));
    QFont font = QApplication::font();
    font.setPointSize(9);
    QApplication::setFont(font);

    TVLDialogMessages messages;
    VLSetMessageService(&messages);
    TVLDialogPicker picker;
    VLSetPicker(&picker);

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
    const int code = app.exec();
    return shots.isEmpty() ? code : result;
}
