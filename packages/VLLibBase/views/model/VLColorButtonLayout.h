// The geometry of the colour picker button as pure functions: the inner rectangle
// after its frames, where glyph, caption and colour indicator go, the drop-down arrow,
// and where its popup opens within the screen.
#pragma once

#include <QList>
#include <QPoint>
#include <QRect>
#include <QSize>

#include "VLCanvasTypes.h"

enum TIndicatorBorder { ibNone, ibFlat, ibSunken, ibRaised };
enum TButtonLayout { blGlyphLeft, blGlyphRight, blGlyphTop, blGlyphBottom };

// The rectangle inside the frames: 2 pixels for the push-button frames, 1 for the
// edges of a flat button.
TRect VLColorButtonInner(QSize size, bool flat);

struct TVLButtonLayoutIn {
    TRect Client;          // the inner rectangle; the drop-down zone is taken off its right
    int DropDownWidth = 15;
    QSize Glyph;           // one image of the strip; 0 x 0 without glyph
    QSize Text;            // the caption's extent; 0 x 0 without caption
    TButtonLayout Layout = blGlyphLeft;
    int Margin = -1;       // -1 centres
    int Spacing = 4;       // -1 distributes
    bool RightToLeft = false;
    QPoint Offset;         // (1, 1) while pressed
};
struct TVLButtonLayoutOut {
    QPoint GlyphPos;
    TRect TextRect;
    TRect Indicator;
};
TVLButtonLayoutOut VLCalcButtonLayout(const TVLButtonLayoutIn& in);

// The left column of the arrow; the arrow's triangle (a width of 5 becomes 6) with its
// top edge on row y.
int VLDropDownArrowX(int width, int dropDownWidth);
QList<QPoint> VLDropDownTriangle(int x, int y, int width);

// Where the popup opens: under the button's left - 1 and bottom (screen coordinates),
// moved up to end at the screen's bottom and then above the button when it would cover
// it, moved left to end at the screen's right edge but never past its left edge.
QPoint VLPopupPosition(const QRect& buttonOnScreen, QSize popup, const QRect& screen);
