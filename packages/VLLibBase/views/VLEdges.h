// The three-dimensional edges and frames of the classic controls, drawn with the
// palette's system colours: raised and sunken edges one pixel wide, the push-button
// frame two pixels wide, and the etched separator line.
#pragma once

#include <QPainter>
#include <QPalette>
#include <QRect>

#include "VLCanvasTypes.h"

enum : int { BDR_RAISEDOUTER = 1, BDR_SUNKENOUTER = 2, BDR_RAISEDINNER = 4, BDR_SUNKENINNER = 8 };
constexpr int EDGE_RAISED = BDR_RAISEDOUTER | BDR_RAISEDINNER;
constexpr int EDGE_SUNKEN = BDR_SUNKENOUTER | BDR_SUNKENINNER;

// Draws the edges (outer first) around r and returns the rectangle inside them.
TRect VLDrawEdge(QPainter& p, const TRect& r, int edges, const QPalette& palette);
// The push-button frame, up or pressed, with its middle filled in the button face;
// returns the rectangle inside it (2 pixels in).
TRect VLDrawButtonFrame(QPainter& p, const TRect& r, bool pressed, const QPalette& palette);
// An etched line along row y from x1 to x2 (x2 excluded): shadow above, highlight below.
void VLDrawEtchedLine(QPainter& p, int x1, int x2, int y, const QPalette& palette);
// One-pixel lines and frames as the drawing routines lay them (end pixel excluded).
void VLHLine(QPainter& p, int x1, int x2, int y, const QColor& color);
void VLVLine(QPainter& p, int x, int y1, int y2, const QColor& color);
void VLFrameRect(QPainter& p, const TRect& r, const QColor& color);
void VLFillRect(QPainter& p, const TRect& r, const QColor& color);
