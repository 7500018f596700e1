// The declarations the time-series graphs of both data families share: the zoom-step
// tables of the time axis, the value-axis limits, the point-symbol codes, the graph
// colours, and the drawing routines for a channel's colour, turned text and the choice
// of the graph font. The family units (VLGraphDeclVLL, VLGraphDecl_WDLV2) add their
// record types on top.
#pragma once

#include <QString>
#include <QStringList>
#include <QtGlobal>

#include "VLCanvas.h"
#include "VLColor.h"

constexpr TColor clGraphWindowL = clBtnFace;  // window background: the button face
constexpr TColor clGraphAxisL = clBlack;
constexpr TColor clGraphGridL = clGray;
constexpr TColor clGraphWindowInvL = clBlack;  // the same with a black background
constexpr TColor clGraphAxisInvL = clBlack;
constexpr TColor clGraphGridInvL = clGray;

constexpr int MAX_SEN_IN_GRAPH = 16;  // channels in one graph

// Point symbols of a curve, in this order.
enum : int {
    GRAPH_DOT_NONE,
    GRAPH_DOT_PIXEL,
    GRAPH_DOT_DOT,
    GRAPH_DOT_CIRCLE,
    GRAPH_DOT_RECT,
    GRAPH_DOT_CROSS,
    GRAPH_DOT_CROSS45,
    GRAPH_DOT_TRIA_UP,
    GRAPH_DOT_TRIA_DOWN,
    GRAPH_DOT_DIAMOND,
    GRAPH_DOT_CROSSLINES
};

constexpr int MAX_TIME_SCALE = 18;    // linear zoom steps of the time axis, 0 finest
constexpr int MAX_TIME_SCALE_LG = 4;  // logarithmic zoom steps
constexpr int MARK_DIST_Y = 4;        // pixels between two marks of a value axis

// The value axes: the value per mark of zoom step 0 and the number of steps.
constexpr double FACT_MIN_Y = 0.001;
constexpr int MAX_VALUE_SCALE = 24;

// Per linear zoom step: pixels per cursor step; pixels between two ticks; seconds
// between two ticks; seconds between two main grid lines; seconds between two time
// labels (also a fast scroll); the thinning distance in seconds of thinned drawing.
inline constexpr qint32 STEPS[MAX_TIME_SCALE] = {5, 2, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1};
inline constexpr qint32 MARK_DIST[MAX_TIME_SCALE] = {5, 4, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 6, 5, 4, 3, 2, 1};
inline constexpr qint32 GRID_STEP[MAX_TIME_SCALE] = {1,    2,    5,     10,    30,    60,    120,   300,   600,
                                                     1800, 3600, 7200,  14400, 43200, 86400, 86400, 86400, 86400};
inline constexpr qint32 DIV_MAIN[MAX_TIME_SCALE] = {5,    10,    30,    60,    120,   300,   600,   1800,  3600,
                                                    7200, 14400, 43200, 86400, 86400, 86400, 86400, 86400, 86400};
inline constexpr qint32 DIV_TEXT[MAX_TIME_SCALE] = {15,    30,    60,    120,   600,   900,   1800,  3600,  7200,
                                                    21600, 43200, 86400, 86400, 86400, 86400, 86400, 86400, 86400};
inline constexpr qint32 ZIP_STEP[MAX_TIME_SCALE] = {1,   1,   1,   1,    2,    5,    5,    10,   20,
                                                    60,  120, 300, 600,  1200, 3600, 3600, 7200, 14400};

// Per logarithmic zoom step: one decade of time takes 1000 x MARK_DIST_LG / GRID_STEP_LG pixels.
inline constexpr qint32 MARK_DIST_LG[MAX_TIME_SCALE_LG] = {5, 5, 5, 5};
inline constexpr qint32 GRID_STEP_LG[MAX_TIME_SCALE_LG] = {10, 20, 50, 100};

// Bits of a graph element's options.
constexpr int GRAPH_OPT_LINES = 0x01;    // points joined by lines
constexpr int GRAPH_OPT_CHECKED = 0x02;  // the channel is drawn
constexpr int GRAPH_OPT_BIGSYM = 0x04;   // big symbols

// One record as the plot draws it: its x position and the y position per channel axis
// of the graph; -1 stands for no value or a row above the top edge, -2 for a row below
// the bottom edge.
struct TPlotRec {
    qint32 Time = 0;
    qint32 Value[MAX_SEN_IN_GRAPH] = {};
};

// The default colour of a graph channel: channels 0 to 15 cycle through eight colours,
// every other index is blue.
TColor GetGraphColor(int index);

// Text at (X, Y) turned by Angle degrees counter-clockwise, in the canvas font's face
// at the given height in canvas units (positive: the cell height, negative: the
// character height) and normal weight; the canvas's alignment and colours apply.
void GraphDCTextOut(TVLCanvas& canvas, int X, int Y, int Angle, double Height, const QString& Text);

// The graph font from the installed fonts (VLInstalledFonts()): "Arial" 9 when there,
// else "Times New Roman" 9, else "MS Sans Serif" 8; none of them: the font stays.
void GraphSetFont(TVLCanvas& canvas, const QStringList& fonts);
