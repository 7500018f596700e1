// What a canvas draws with: pen, brush, font, text alignment and the rectangle of the
// drawing routines, in the terms the graph, picture and print routines are written in.
#pragma once

#include <QRect>
#include <QString>

#include "VLColor.h"

enum TPenStyle { psSolid, psDash, psDot, psDashDot, psDashDotDot, psClear, psInsideFrame };

// How the pen combines with what is already there. Not-xor inverts where the pen is
// black, so a figure drawn twice leaves the picture as it was (cursor lines, zoom boxes).
enum TPenMode { pmCopy, pmNotCopy, pmNot, pmXor, pmNotXor };

struct TVLPen {
    TColor Color = clBlack;
    int Width = 1;  // canvas units; 1 is one pixel on the screen
    TPenStyle Style = psSolid;
    TPenMode Mode = pmCopy;
    bool operator==(const TVLPen&) const = default;
};

enum TBrushStyle { bsSolid, bsClear };

struct TVLBrush {
    TColor Color = clWhite;
    TBrushStyle Style = bsSolid;
    bool operator==(const TVLBrush&) const = default;
};

enum TFontStyle { fsBold = 1, fsItalic = 2, fsUnderline = 4, fsStrikeOut = 8 };
enum TFontPitch { fpDefault, fpVariable, fpFixed };

// A font by name and size. Its height on a surface follows from the size in points and
// the surface's units per inch, computed in floating point; Height, when not 0, is a
// height in the surface's units instead, as the system's font call takes it (negative:
// the character height, positive: the cell height with the internal leading).
struct TVLFont {
    QString Name = QStringLiteral("Segoe UI");
    double Size = 9;    // points
    double Height = 0;  // canvas units, see above
    TColor Color = clBlack;
    int Style = 0;        // TFontStyle bits
    int Orientation = 0;  // tenths of a degree, counter-clockwise
    TFontPitch Pitch = fpDefault;

    void SetSize(double points)
    {
        Size = points;
        Height = 0;
    }
    bool Bold() const { return Style & fsBold; }
    // The character height in canvas units on a surface of the given units per inch; a
    // cell height is taken as 1.15 character heights (the proportion of the usual faces).
    double EmHeight(double unitsPerInch) const
    {
        if (Height < 0)
            return -Height;
        if (Height > 0)
            return Height / 1.15;
        return Size * unitsPerInch / 72.0;
    }
    bool operator==(const TVLFont&) const = default;
};

// The anchor of a text's box at the point given to TextOut: one horizontal and one
// vertical choice, or'ed.
enum : int { taLeft = 0, taRight = 2, taCenter = 6, taTop = 0, taBottom = 8, taBaseline = 24 };
constexpr int VL_TA_HORZ = 6;
constexpr int VL_TA_VERT = 24;

// A rectangle of the drawing routines: Right and Bottom lie just outside it (the right
// column and the bottom row are not painted).
struct TRect {
    int Left = 0, Top = 0, Right = 0, Bottom = 0;
    int Width() const { return Right - Left; }
    int Height() const { return Bottom - Top; }
    QRect ToQRect() const { return QRect(Left, Top, Right - Left, Bottom - Top); }
    static TRect FromQRect(const QRect& r) { return {r.left(), r.top(), r.left() + r.width(), r.top() + r.height()}; }
    bool operator==(const TRect&) const = default;
};
