/*
 * Derives the places of the settings files and the documents folder from the environment and Qt's
 * standard paths. VLDocumentsDir also reads the settings store, whose constructor calls the two
 * file functions, so those must not read settings themselves or the calls would never end.
 */
#include "VLStdPaths.h"

#include <QDir>
#include <QStandardPaths>

#include "VLSettings.h"
#include "VLSettingsNames.h"

namespace {
const QString kFileInFolder = QStringLiteral("/Velmora/LimnexVk.conf");

QString withoutTrailingSlash(QString path)
{
    // The length test keeps the root folder "/" whole.
    while (path.size() > 1 && path.endsWith(u'/'))
        path.chop(1);
    return path;
}
}  // namespace

QString VLSettingsUserFile()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + kFileInFolder;
}

QString VLSettingsSystemFile()
{
    // Empty entries are skipped: ":/opt/xdg/:/etc" leads to "/opt/xdg".
    const QStringList dirs = qEnvironmentVariable("XDG_CONFIG_DIRS").split(u':', Qt::SkipEmptyParts);
    const QString first = dirs.isEmpty() ? QStringLiteral("/etc/xdg") : withoutTrailingSlash(dirs.first());
    return first + kFileInFolder;
}

QString VLDocumentsDir()
{
    const QString fromEnv = qEnvironmentVariable("VL_DOCUMENTS_DIR");
    if (!fromEnv.isEmpty())
        return withoutTrailingSlash(QDir::cleanPath(fromEnv));
    const QString fromSettings = TVLSettings(VLReg::KeySetup).ReadString(VLReg::PathToDocumentsDir, QString());
    if (!fromSettings.isEmpty())
        return withoutTrailingSlash(QDir::cleanPath(fromSettings));
    return withoutTrailingSlash(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation));
}
