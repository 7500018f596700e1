#include "VLFileTools.h"

QString AddSlashToPath(QString& path)
{
    if (!path.isEmpty() && !path.endsWith(u'/'))
        path += u'/';
    return path;
}
