// Paths and names of the data files and their folders.
#pragma once

#include <QString>

// Appends "/" to a non-empty path that does not end with it; the argument is
// changed too. An empty path stays empty (it names no folder, not the root).
QString AddSlashToPath(QString& path);
