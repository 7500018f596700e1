// The environment object of every program: where the suite keeps its settings and
// files (data, setup, exports, imports, temporary files, window styles), the program
// paths, the parameters shared by the main windows, the project list and the active
// project. On first use it builds the default folder tree beneath the shared documents
// folder and records it, so that every program of the suite finds the same folders.
#pragma once

#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>
#include <optional>

class TVLLog;

struct TVLEnvProjectListItem {
    QString sName;
    QString sPath;  // a folder, ending in "/"
    QString sInfo;
    bool operator==(const TVLEnvProjectListItem&) const = default;
};

class TVLEnvProjectList {
public:
    int Count() const { return int(fItems.size()); }
    const TVLEnvProjectListItem& Get(int index) const { return fItems.at(index); }
    TVLEnvProjectListItem& Get(int index) { return fItems[index]; }
    int Add(const TVLEnvProjectListItem& item);
    void Clear() { fItems.clear(); }

private:
    QList<TVLEnvProjectListItem> fItems;
};

class TVLEnv : public QObject {
    Q_OBJECT
public:
    explicit TVLEnv(QObject* owner = nullptr);

    // Folder fields end in "/" once resolved.
    QString sPathData;
    QString sPathDataV7;
    QString sPathDataTemp;
    QString sPathSetup;
    QString sPathSetupV7;
    QString sPathAscii;
    QString sPathImport;
    QString sPathExport;
    QString sPathTemp;
    QString sPathProgram;
    QString sPathStyles;
    QString sStyleFilePath;
    QString sStyleName;
    QString sPathExeDatabase;
    QString sPathExeConnect;
    QString sPathExeKestro;
    QString sPathExeProbes;
    QString sPathExeWDLV2;
    QString sPathExeWDLV3;
    QString sPathExeCalib;
    QString sPathExeHandheld;
    QString sPathExeSetup;
    QString sPathExeQdlViewer;
    QString sPathExeWdlViewer;
    QString sPathExeTextEditor;
    qint32 iColorGroup = 1;
    qint32 iMainToolBarSize = 2;
    qint32 iMainToolBarPos = 1;
    qint32 iGraphToolBarSize = 2;
    qint32 iGraphToolBarPos = 0;
    qint32 iGraphListBarSize = 2;
    qint32 iGraphListBarPos = 0;
    QString sPathInstall;
    TVLEnvProjectList ProjectList;
    TVLEnvProjectListItem ActiveProject;
    TVLEnvProjectListItem DefaultProject;

    // Empties every folder and style text; program paths and parameters to their
    // defaults (the two graph tool-bar positions 0 here, 1 when read without a value).
    void Clear();

    // Where warnings go (a configured folder that is missing). Until a log is given they
    // are kept and written to it when it is; the log is not owned.
    void SetLog(TVLLog* log);
    const QStringList& PendingWarnings() const { return fPendingWarnings; }

    // "" for "", else the folder with a trailing "/" when it exists on disk, else "".
    static QString CheckPath(const QString& path);

    bool GetDataPathFromRegistry();
    bool GetSetupPathFromRegistry();
    bool GetAsciiPathFromRegistry();
    bool GetImportPathFromRegistry();
    bool GetExportPathFromRegistry();
    bool GetTempPathFromRegistry();
    bool GetStylesPathFromRegistry();
    bool GetDataPathV7FromRegistry();
    bool GetSetupPathV7FromRegistry();
    void GetExePathsFromRegistry();
    void GetParametersFromRegistry();
    bool GetActiveStyleFromRegistry();

    // Each resolves one folder from its setting, else the default beneath the shared
    // documents folder, creates it when missing and records a default it had to create.
    // A configured folder that is missing (an unmounted share) is not overwritten: the
    // default serves this run and a warning is logged. True when the folder exists.
    bool FindAndSetDataPath();
    bool FindAndSetSetupPath();
    bool FindAndSetAsciiPath();
    bool FindAndSetImportPath();
    bool FindAndSetExportPath();
    bool FindAndSetTempPath();
    bool FindAndSetStylesPath();
    void FindAndSetActiveProject();
    void FindAndSetProgramPath();

    // The record of keyBase + "_" + index, or keyBase + "_ACTIVE" for index -1; none when
    // the key does not exist.
    std::optional<TVLEnvProjectListItem> ReadProjectItemFromRegistry(const QString& keyBase, int index) const;
    void ReadProjectListFromRegistry();
    void ReadActiveProjectFromRegistry();

    QString ReadStringFromRegistry(const QString& key, const QString& def, const QString& name) const;
    qint32 ReadIntegerFromRegistry(const QString& key, qint32 def, const QString& name) const;
    // False when the settings file could not be written.
    bool WriteStringToRegistry(const QString& key, const QString& text, const QString& name);
    bool WriteIntegerToRegistry(const QString& key, qint32 value, const QString& name);

    bool SaveDataPathToRegistry();
    bool SaveSetupPathToRegistry();
    bool SaveAsciiPathToRegistry();
    bool SaveImportPathToRegistry();
    bool SaveExportPathToRegistry();
    bool SaveTempPathToRegistry();
    bool SaveStylesPathToRegistry();
    bool SaveActiveStyleToRegistry();
    void SetActiveStyle(const QString& styleName, const QString& styleFile);
    bool SaveExePathsToRegistry();
    bool SaveParametersToRegistry();
    bool SaveToRegistry();

    bool WriteProjectItemToRegistry(const QString& keyBase, const TVLEnvProjectListItem& item, int index);
    bool WriteProjectListToRegistry();
    bool WriteActiveProjectToRegistry();

    bool IsV7Available() const;
    bool IsV8Available() const;
    // Takes over the previous generation's data and setup folders where the suite has
    // none recorded; a recorded folder is never replaced, even when it is missing now.
    void ConvertFromV7();

    // The file to start for a stored program path: a bare name lies beside the running
    // program, else it is looked up on the search path; a relative path is taken from the
    // program folder; an absolute one stays.
    QString ExeFilePath(const QString& storedPath) const;

private:
    struct FolderValue;
    static const FolderValue& folder(int index);
    bool getFolder(const FolderValue& v);
    bool findAndSetFolder(const FolderValue& v);
    void warn(const QString& text);

    TVLLog* fLog = nullptr;
    QStringList fPendingWarnings;
};
