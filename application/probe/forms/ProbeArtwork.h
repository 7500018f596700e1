// The pictures of the probe program, drawn here: the module cells of the device panel
// by their image names, the images of the panel buttons and the tool-bar and alarm
// symbols in the three colour groups.
#pragma once

#include <QIcon>
#include <QPixmap>
#include <QSize>
#include <QString>

// A module cell ("CABLE", "TOP_UPDATE", "BUS_TOP", "MOD_SEP", "MOD_UPDATE",
// "MOD_CND_WTW_UPDATE", "MOD_PHV_UPDATE", "MOD_TAIL_RECT_UPDATE",
// "MOD_TAIL_ROUND_WC_UPDATE", "KDL_LOG", "KDL_MOD") scaled to size; an empty picture
// for a name without artwork.
QPixmap ProbeModulePicture(const QString& image, QSize size);
// True for a name that has a module picture.
bool ProbeHasModulePicture(const QString& image);
// A panel button's image by name and colour suffix ("opt-val-bl", "set-toc-or",
// "check-val-gn", "opt-ai-bl", "refresh-or").
QIcon ProbeButtonIcon(const QString& image, int size = 24);
// The alarm images: 0 "alarm-gn", 1 "alarm_ye", 2 "alarm_rd", 3 "alarm-dis".
QIcon ProbeAlarmIcon(int index, int size = 32);
// The tool-bar symbol of an action in a colour group (0 orange, 1 blue, 2 green; any
// other blue), at a pixel size; disabled buttons take Qt's grey form of it.
QIcon ProbeActionIcon(const QString& action, int colourGroup, int size);
