// The command line of the viewers as they read it once at start: the admin view, the
// device file of the recording and the project it lies in. A key is found in any
// letter case at the start of an argument and its last argument decides; unknown
// arguments are passed over.
#pragma once

#include <QString>

class TVLCommandLine;

struct TViewerParams {
    bool IsAdmin = false;
    // The project root, ending in "/" once given; kept in the case it was given in, since
    // another case names another folder here.
    QString sPrjPath;
    QString sPrjName;
    QString sPrjInfo;
    // The device file's name, upper case; empty: nothing is loaded.
    QString sNameDEV;

    void SetDefaults() { *this = TViewerParams{}; }
    // ADMIN= (TRUE in any case), DEV=, PRJROOT=, PRJNAME=, PRJINFO=.
    void GetCommandLineParams(const TVLCommandLine& commandLine);
};
