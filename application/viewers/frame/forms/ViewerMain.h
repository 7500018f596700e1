// The main() of a viewer: the program frame with the system's printer as the program's
// printer, the window shown and its event loop; a run that ends right after its start
// has nobody to press a button, and a documentation run (LIMNEX_SCREENSHOT_DIR) saves
// the shown pages as pictures and ends.
#pragma once

#include <QApplication>
#include <QString>
#include <QTimer>

#include "VLMessageService.h"
#include "VLPrinterQt.h"
#include "VLProgramApp.h"
#include "VLStartupReport.h"

template <class TForm>
int ViewerMain(int& argc, char** argv, const QString& name, const QString& title, const QString& shotPrefix)
{
    TVLProgramApp app(argc, argv, name, title);
    VLSetPrinter(&VLQtPrinter());
    if (VLExitAfterStart())
        VLSetMessageService(nullptr);
    TForm window;
    window.show();
    if (VLExitAfterStart())
        return 0;
    const QString shots = qEnvironmentVariable("LIMNEX_SCREENSHOT_DIR");
    int result = 0;
    if (!shots.isEmpty())
        QTimer::singleShot(0, &window, [&] {
            result = window.SavePageShots(shots, shotPrefix) ? 0 : 1;
            window.close();
            QApplication::exit(result);
        });
    const int code = app.Exec();
    return shots.isEmpty() ? code : result;
}
