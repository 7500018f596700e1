// Where a dialog opens: centred on its parent's window, or on the screen while that
// window is not shown yet (a program that reads out a device at start opens its
// progress dialog before its main window is placed), and always whole on the screen,
// title bar included. A dialog that its code (or the operator) placed stays where it was
// put.
#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>

class QWidget;

// The top-left corner of a frame of that size centred on the area, moved into the
// screen's available area as far as it fits (its top-left corner first).
QPoint VLCentredPos(const QRect& area, const QSize& frame, const QRect& available);

// Places the dialog by the rule above; does nothing for a dialog placed otherwise.
void VLPlaceDialog(QWidget* dialog);

// Places every dialog of the application by the rule above as it is shown (once; later
// calls do nothing).
void VLPlaceDialogsOnParents();
