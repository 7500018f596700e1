// Our own pictures, kept as resources and found by name: the module pictures of the
// device-chain picture and the symbols of the control-order grids.
#pragma once

#include <QImage>
#include <QList>
#include <QString>

// The picture of that name (":/vl/pictures/<name>.xpm"); a null image for a name
// without one. Loaded once.
QImage VLPicture(const QString& name);

// The symbols of the control-order grids by image index: 0 fixed measuring interval,
// 1 measuring table, 4 the active order (2 and 3 are empty), each 16 x 16.
const QList<QImage>& VLCtrlGridImages();
