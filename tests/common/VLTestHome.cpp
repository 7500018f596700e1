/*
 * Points three environment variables at places inside a temporary folder and puts the former
 * values back on destruction. The variables belong to the whole process, so homes that overlap
 * must end in reverse order of creation. Static helpers read, write and list whole files and need
 * no home object.
 */
#include "VLTestHome.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <cstdlib>

namespace {
void keep(const char* name, QByteArray& value, bool& had)
{
    // An unset variable and an empty one both read as empty bytes; the flag keeps them apart for
    // restore.
    had = qEnvironmentVariableIsSet(name);
    value = qgetenv(name);
}

void restore(const char* name, const QByteArray& value, bool had)
{
    if (had)
        qputenv(name, value);
    else
        qunsetenv(name);
}
}  // namespace

TVLTestHome::TVLTestHome()
{
    keep("XDG_CONFIG_HOME", fOldConfigHome, fHadConfigHome);
    keep("XDG_CONFIG_DIRS", fOldConfigDirs, fHadConfigDirs);
    keep("VL_DOCUMENTS_DIR", fOldDocuments, fHadDocuments);
    QDir().mkpath(ConfigHome());
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(ConfigHome()));
    qputenv("XDG_CONFIG_DIRS", QFile::encodeName(SystemConfig()));
    qputenv("VL_DOCUMENTS_DIR", QFile::encodeName(Documents()));
}

TVLTestHome::~TVLTestHome()
{
    restore("XDG_CONFIG_HOME", fOldConfigHome, fHadConfigHome);
    restore("XDG_CONFIG_DIRS", fOldConfigDirs, fHadConfigDirs);
    restore("VL_DOCUMENTS_DIR", fOldDocuments, fHadDocuments);
}

QByteArray TVLTestHome::ReadFile(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void TVLTestHome::WriteFile(const QString& path, const QByteArray& bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    if (f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        f.write(bytes);
}

QMap<QString, QByteArray> TVLTestHome::FilesBelow(const QString& folder)
{
    QMap<QString, QByteArray> files;
    QDirIterator it(folder, QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        QFile f(path);
        // A file that cannot be opened is listed with "?" as its content, so it still appears and
        // differs from an empty one.
        files.insert(QDir(folder).relativeFilePath(path), f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("?"));
    }
    return files;
}
