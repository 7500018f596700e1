// The geometry and the colour rules of the colour picker's popup, as pure functions: the
// table of 40 named and 25 system colours, where each cell, the default and custom
// entries, the colour comb, the grey combs and the intensity slider lie, which cell a
// point hits, where the arrow keys lead, which cell or comb a colour selects, and the
// comb colours themselves. The popup widget paints and reacts by them.
#pragma once

#include <QList>
#include <QPalette>
#include <QPoint>
#include <QSize>
#include <QString>

#include "VLCanvasTypes.h"
#include "VLColor.h"

constexpr int DefaultColorCount = 40;
constexpr int SysColorCount = 25;
// Cell codes besides the colour indexes 0..64.
constexpr int NoCell = -1;
constexpr int CustomCell = -2;
constexpr int DefaultCell = -3;

// The stored value that means "the default colour" (the default entry).
constexpr TColor clDefaultColor = 0x20000000;

struct TColorEntry {
    const char* Name;  // also the cell's hint
    TColor Color;      // RGB for 0..39, a system-colour reference for 40..64
};
// Index 0..64; the black entry for any other index.
const TColorEntry& VLColorEntry(int index);

struct TRGB {
    float Red = 0, Green = 0, Blue = 0;  // 0..1
};
struct TCombEntry {
    QPoint Position;  // relative to the comb's centre (colour combs) or to the grey row's corner
    TColor Color = clBlack;
};
enum TSelectionMode { smNone, smColor, smBW, smRamp };

// round(255 x each component), each taken modulo 256; halves to even.
TColor RGBFromFloat(const TRGB& c);
TColor GrayFromIntensity(quint8 v);

// The comb hexagon of circumradius size / 2 around (x, y), corners at top and bottom.
QList<QPoint> VLCombPolygon(int x, int y, int size);

class TVLColorPopupLayout {
public:
    // Inputs: the edge width, the spacing and the cell size; the texts and the extent
    // each has in the popup's font (0 x 0 for an empty text); the system colours.
    int Margin = 2;
    int Spacing = 8;
    int BoxSize = 18;
    int Levels = 7;  // rings of the colour comb, the centre included
    QString DefaultText, CustomText;
    QSize DefaultExtent, CustomExtent;
    bool ShowSysColors = false;

    // Results of Adjust.
    int ColumnCount = 8, RowCount = 5, SysRowCount = 0;
    int Radius = 66, CombSize = 11;
    TRect WindowRect, DefaultTextRect, CustomTextRect, CustomColorRect;
    TRect ColorCombRect, BWCombRect, SliderRect;

    // Recomputes every rectangle from the inputs.
    void Adjust();
    // The height of the open popup: with the comb area when it is unfolded.
    int PopupHeight(bool unfolded) const;

    TRect GetCellRect(int index) const;
    int SelectionFromPoint(QPoint p) const;
    int GetIndex(int row, int column) const;
    int GetRow(int index) const;
    int GetColumn(int index) const;
    bool HasDefault() const { return !DefaultText.isEmpty(); }
    bool HasCustom() const { return !CustomText.isEmpty(); }
    int LastColor() const { return ShowSysColors ? DefaultColorCount + SysColorCount - 1 : DefaultColorCount - 1; }

    // Where the arrow keys go from the reference cell (the hovered one, else the selected).
    int KeyLeft(int from) const { return keyBack(from, 1); }
    int KeyRight(int from) const { return keyForward(from, 1); }
    int KeyUp(int from) const { return keyBack(from, ColumnCount); }
    int KeyDown(int from) const { return keyForward(from, ColumnCount); }

    // The combs for the centre colour (white at full intensity).
    void CalculateCombLayout(const TRGB& centre);
    QList<TCombEntry> ColorCombs, BWCombs;
    // The comb under a point (popup coordinates), -1 for none.
    int FindColorArea(QPoint p) const;
    int FindBWArea(QPoint p) const;
    QPoint CombCentre() const { return {ColorCombRect.Left + Radius, ColorCombRect.Top + Radius}; }

    // What a colour selects: a cell, or the custom entry with a comb (customIndex k > 0
    // colour comb k - 1, k < 0 grey comb -k - 1, 0 none). System colours are compared
    // by their RGB in the palette; the combs must have been calculated, and a comb is
    // chosen only when there is a custom entry to show it.
    int SelectColor(TColor color, const QPalette& palette, int& customIndex) const;
    // The colour of a chosen comb.
    TColor CustomColor(int customIndex) const;

private:
    int keyBack(int from, int step) const;
    int keyForward(int from, int step) const;
};
