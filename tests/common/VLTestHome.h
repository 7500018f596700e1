// A private home for one test: its own settings files and shared documents folder in a
// temporary folder, put in place for the lifetime of the object and undone afterwards.
#pragma once

#include <QByteArray>
#include <QMap>
#include <QString>
#include <QTemporaryDir>

class TVLTestHome {
public:
    TVLTestHome();
    ~TVLTestHome();
    TVLTestHome(const TVLTestHome&) = delete;
    TVLTestHome& operator=(const TVLTestHome&) = delete;

    QString Root() const { return fDir.path(); }
    QString ConfigHome() const { return fDir.filePath(QStringLiteral("config")); }      // $XDG_CONFIG_HOME
    QString SystemConfig() const { return fDir.filePath(QStringLiteral("xdg")); }       // $XDG_CONFIG_DIRS
    QString Documents() const { return fDir.filePath(QStringLiteral("documents")); }   // $VL_DOCUMENTS_DIR
    QString SettingsFile() const { return ConfigHome() + QStringLiteral("/Velmora/LimnexVk.conf"); }
    QString SystemSettingsFile() const { return SystemConfig() + QStringLiteral("/Velmora/LimnexVk.conf"); }

    // The bytes of a file; empty when it does not exist.
    static QByteArray ReadFile(const QString& path);
    // Writes a file whole, creating its folder.
    static void WriteFile(const QString& path, const QByteArray& bytes);
    // Every file below a folder (hidden ones too) by its path inside it, with its bytes.
    static QMap<QString, QByteArray> FilesBelow(const QString& folder);

private:
    QTemporaryDir fDir;
    QByteArray fOldConfigHome, fOldConfigDirs, fOldDocuments;
    bool fHadConfigHome, fHadConfigDirs, fHadDocuments;
};
