// The files of one recording as a viewer derives them from the device file's name and
// the project root: the device file in its device folder, and in the recording folder
// the data file, the filtered data file, the event log, the graph-settings and options
// files of the recording and the viewer's own copies of them ("_MNG"). B is the name
// without its first character and its extension; every derived name is upper case, and
// a path names the file as it lies on disk when it exists there in another case.
//
// The device file's name comes from the command line: only a name of the device-file
// pattern is taken, so that no derived path leaves the project's folders.
#pragma once

#include <QList>
#include <QString>
#include <utility>

enum class TViewerFamily { QDL, WDL };

struct TViewerFile {
    QString Name;
    QString Path;
};

struct TViewerFileSet {
    TViewerFile DEV;
    TViewerFile DTA;     // data file: "D" + B + ".QDL" or ".WDL"
    TViewerFile FDL;     // filtered data file "D" + B + ".FDL" (QDL only)
    TViewerFile LOG;     // event log "L" + B + ".LOG"
    TViewerFile GRP;     // graph settings of the recording: "G" + B + ".XML" (WDL ".JSON")
    TViewerFile GRPMng;  // the viewer's copy: "G" + B + "_MNG.XML" (WDL "_MNG.JSON")
    TViewerFile OPT;     // viewer options of the recording "O" + B + ".XML" (QDL only)
    TViewerFile OPTMng;  // the viewer's copy "O" + B + "_MNG.XML" (QDL only)
    QString Folder;      // the recording folder, ending in "/"

    void Clear() { *this = TViewerFileSet{}; }
    // The files by role ("dev", "dta", ...), for the start-up report; files the family
    // has none of are left out.
    QList<std::pair<QString, QString>> Entries() const;
};

// B of a device-file name: its characters 2 to 8 (fewer when the name is shorter).
QString ViewerBaseName(const QString& nameDEV);

// The file set below root (ending in "/") for the device-file name; false, with the set
// empty, when the name is not one of a device file.
bool ViewerFileSetOf(TViewerFamily family, const QString& root, const QString& nameDEV, TViewerFileSet& set);
