// Where the suite's settings files and its shared document tree lie on this machine.
#pragma once

#include <QString>

// The user's settings file: $XDG_CONFIG_HOME/Velmora/LimnexVk.conf.
QString VLSettingsUserFile();
// The machine-wide settings file read beneath the user's: the first folder of
// $XDG_CONFIG_DIRS (normally /etc/xdg) + /Velmora/LimnexVk.conf.
QString VLSettingsSystemFile();
// The shared documents folder beneath which the suite keeps "Velmora/Data" and the rest,
// without a trailing "/": $VL_DOCUMENTS_DIR when set (tests, a shared data tree), else
// the setting "PathToDocumentsDir", else the user's documents folder.
QString VLDocumentsDir();
