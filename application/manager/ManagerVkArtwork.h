// The manager's own pictures, drawn rather than stored: the tree's node pictures and
// the tool-bar images of every action in three sizes and three colour sets.
#pragma once

#include <QImage>
#include <QString>
#include <QStringList>

#include "ManagerVkUtility.h"

class TVLPictureStore;

// The names of the tree pictures without size ("PROBE_VLL", "MESSSTELLECLOSE", ...).
const QStringList& ManagerTreePictureNames();
// One tree picture, size x size pixels; a transparent picture for an unknown name.
QImage PaintTreePicture(const QString& name, int size);
// Every tree picture at 16 pixels as name + "_16X16", and at 32 pixels under the bare
// name, into the store.
void AddTreePictures(TVLPictureStore& store);

// The band in the maker's colours below the main tool bar and atop the settings
// dialog, 256 x 12 pixels, to be stretched over the width.
QImage PaintDividerPicture();

// The actions that have a tool-bar image, in tool-bar order.
const QStringList& ManagerToolActionNames();
// The image of an action in a colour set, size x size pixels.
QImage PaintToolImage(const QString& action, int size, TManagerColorSet colors);
