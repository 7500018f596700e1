// The main() of a service tool with a main window: the program frame, the window
// shown, and its event loop, unless the environment asks the tool to end right after
// its start (its start-up report is then written).
#pragma once

#include <QString>

#include "VLProgramApp.h"
#include "VLStartupReport.h"

template <class TForm>
int ToolMain(int& argc, char** argv, const QString& name, const QString& title)
{
    TVLProgramApp app(argc, argv, name, title);
    TForm window;
    window.show();
    if (VLExitAfterStart())
        return 0;
    return app.Exec();
}
