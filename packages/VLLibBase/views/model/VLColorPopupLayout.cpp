/*
 * Computes the geometry of a colour popup and maps between points, cells, keys and colours. Adjust
 * turns the settings and text extents into rectangles, row counts, Radius and CombSize;
 * CalculateCombLayout needs those last two to fill the colour and grey comb lists. Hit tests and
 * colour lookup read these stored results, so Adjust must run first, and both again after a
 * setting changes. Cells are numbered by their place in kColors, with special values for the
 * custom, default and no cell; combs are addressed by a signed custom index that starts at 1 or
 * -1.
 */
#include "VLColorPopupLayout.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr double kCos30 = 0.86602540378443864676;
constexpr double kSin30 = 0.5;

// The position in this table is the cell index, so reordering it moves colours on the grid. The
// RGB entries must fill the first DefaultColorCount places and the system entries the rest,
// because SelectColor searches the two ranges separately.
const TColorEntry kColors[DefaultColorCount + SysColorCount] = {
    {"Black", VLRGB(0, 0, 0)},
    {"Brown", VLRGB(153, 51, 0)},
    {"Olive Green", VLRGB(51, 51, 0)},
    {"Dark Green", VLRGB(0, 51, 0)},
    {"Dark Teal", VLRGB(0, 51, 102)},
    {"Dark blue", VLRGB(0, 0, 128)},
    {"Indigo", VLRGB(51, 51, 153)},
    {"Gray-80%", VLRGB(51, 51, 51)},
    {"Dark Red", VLRGB(128, 0, 0)},
    {"Orange", VLRGB(255, 102, 0)},
    {"Dark Yellow", VLRGB(128, 128, 0)},
    {"Green", VLRGB(0, 128, 0)},
    {"Teal", VLRGB(0, 128, 128)},
    {"Blue", VLRGB(0, 0, 255)},
    {"Blue-Gray", VLRGB(102, 102, 153)},
    {"Gray-50%", VLRGB(128, 128, 128)},
    {"Red", VLRGB(255, 0, 0)},
    {"Light Orange", VLRGB(255, 153, 0)},
    {"Lime", VLRGB(153, 204, 0)},
    {"Sea Green", VLRGB(51, 153, 102)},
    {"Aqua", VLRGB(51, 204, 204)},
    {"Light Blue", VLRGB(51, 102, 255)},
    {"Violet", VLRGB(128, 0, 128)},
    {"Grey-40%", VLRGB(150, 150, 150)},
    {"Pink", VLRGB(255, 0, 255)},
    {"Gold", VLRGB(255, 204, 0)},
    {"Yellow", VLRGB(255, 255, 0)},
    {"Bright Green", VLRGB(0, 255, 0)},
    {"Turquoise", VLRGB(0, 255, 255)},
    {"Sky Blue", VLRGB(0, 204, 255)},
    {"Plum", VLRGB(153, 51, 102)},
    {"Gray-25%", VLRGB(192, 192, 192)},
    {"Rose", VLRGB(255, 153, 204)},
    {"Tan", VLRGB(255, 204, 153)},
    {"Light Yellow", VLRGB(255, 255, 153)},
    {"Light Green", VLRGB(204, 255, 204)},
    {"Light Turquoise", VLRGB(204, 255, 255)},
    {"Pale Blue", VLRGB(153, 204, 255)},
    {"Lavender", VLRGB(204, 153, 255)},
    {"White", VLRGB(255, 255, 255)},
    {"system color: scroll bar", VLSystemColor(0)},
    {"system color: background", VLSystemColor(1)},
    {"system color: active caption", VLSystemColor(2)},
    {"system color: inactive caption", VLSystemColor(3)},
    {"system color: menu", VLSystemColor(4)},
    {"system color: window", VLSystemColor(5)},
    {"system color: window frame", VLSystemColor(6)},
    {"system color: menu text", VLSystemColor(7)},
    {"system color: window text", VLSystemColor(8)},
    {"system color: caption text", VLSystemColor(9)},
    {"system color: active border", VLSystemColor(10)},
    {"system color: inactive border", VLSystemColor(11)},
    {"system color: application workspace", VLSystemColor(12)},
    {"system color: highlight", VLSystemColor(13)},
    {"system color: highlight text", VLSystemColor(14)},
    {"system color: button face", VLSystemColor(15)},
    {"system color: button shadow", VLSystemColor(16)},
    {"system color: gray text", VLSystemColor(17)},
    {"system color: button text", VLSystemColor(18)},
    {"system color: inactive caption text", VLSystemColor(19)},
    {"system color: button highlight", VLSystemColor(20)},
    {"system color: 3D dark shadow", VLSystemColor(21)},
    {"system color: 3D light", VLSystemColor(22)},
    {"system color: info text", VLSystemColor(23)},
    {"system color: info background", VLSystemColor(24)},
};

// The six corner colours of the comb in corner order: magenta, red, yellow, green, cyan, blue.
constexpr TRGB kDefColors[6] = {{1, 0, 1}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}, {0, 1, 1}, {0, 0, 1}};

struct TFloatPoint {
    double X, Y;
};
// Corner directions: X = 0.5 cos(90° - 60° i), Y = 0.5 sin(90° - 60° i).
TFloatPoint combCorner(int i)
{
    // Corner 0 points straight down where y grows downwards, and corner 1 lies to the right of it.
    // The length of 0.5 makes a comb's size the distance between opposite corners.
    const double a = (90.0 - 60.0 * i) * M_PI / 180.0;
    return {0.5 * std::cos(a), 0.5 * std::sin(a)};
}

int roundEven(double v)
{
    return int(std::nearbyint(v));
}

bool inRect(const TRect& r, QPoint p)
{
    return p.x() >= r.Left && p.x() < r.Right && p.y() >= r.Top && p.y() < r.Bottom;
}

bool inComb(QPoint p, QPoint centre, int radius)
{
    const double dx = p.x() - centre.x(), dy = p.y() - centre.y();
    return std::sqrt(dx * dx + dy * dy) <= radius;
}

}  // namespace

const TColorEntry& VLColorEntry(int index)
{
    // An index out of range gives the first entry, black, so the reference is valid for every
    // argument.
    return index >= 0 && index < DefaultColorCount + SysColorCount ? kColors[index] : kColors[0];
}

TColor RGBFromFloat(const TRGB& c)
{
    // Expects parts from 0 to 1: 0.5 gives 127.5, rounded to 128. The mask wraps a larger value
    // instead of limiting it.
    const auto part = [](float v) { return int(std::nearbyint(255.0 * v)) & 0xFF; };
    return VLRGB(part(c.Red), part(c.Green), part(c.Blue));
}

TColor GrayFromIntensity(quint8 v)
{
    return VLRGB(v, v, v);
}

QList<QPoint> VLCombPolygon(int x, int y, int size)
{
    QList<QPoint> corners;
    for (int i = 0; i < 6; ++i) {
        const TFloatPoint c = combCorner(i);
        corners.append(QPoint(roundEven(size * c.X + x), roundEven(size * c.Y + y)));
    }
    return corners;
}

void TVLColorPopupLayout::Adjust()
{
    const int M = Margin, S = Spacing, B = BoxSize;
    QSize text(0, 0);
    // Both text entries share one size, the larger extent in each direction plus padding, so they
    // match when both are shown.
    if (HasDefault() || HasCustom()) {
        const QSize d = HasDefault() ? DefaultExtent : QSize(0, 0);
        const QSize c = HasCustom() ? CustomExtent : QSize(0, 0);
        text = QSize(std::max(d.width(), c.width()) + 2 * M, std::max(d.height(), c.height()) + 4 * M + 2);
    }
    ColumnCount = 8;
    RowCount = (DefaultColorCount + ColumnCount - 1) / ColumnCount;
    SysRowCount = 0;
    WindowRect = {0, 0, ColumnCount * B + 2 * M + 2 * S, RowCount * B + 4 * M};
    // The comb's diameter takes 7/8 of the grid's width and leaves about one box beside it for the
    // slider. A BoxSize of 20 gives Radius 70, and with 7 Levels CombSize is 70 / 6 + 0.5 = 12.17,
    // rounded to 12.
    Radius = int(std::trunc(ColumnCount * B * 7.0 / 16.0));
    CombSize = roundEven(double(Radius) / (Levels - 1) + 0.5);
    // Grows the window to the text width, never shrinks it, and returns the width inside the
    // margins. As text covers both entries, a second call finds the window wide enough.
    const auto widen = [&] {
        if (WindowRect.Width() < text.width())
            WindowRect.Right = WindowRect.Left + text.width();
        return WindowRect.Width() - 2 * M;
    };
    DefaultTextRect = TRect();
    CustomTextRect = TRect();
    CustomColorRect = TRect();
    if (HasDefault()) {
        const int w = widen();
        DefaultTextRect = {M + S, 2 * M, M - S + w, 2 * M + text.height()};
        WindowRect.Bottom += text.height() + 2 * M;
    }
    if (ShowSysColors) {
        SysRowCount = (SysColorCount + ColumnCount - 1) / ColumnCount;
        WindowRect.Bottom += SysRowCount * B + 2 * M;
    }
    if (HasCustom()) {
        const int w = widen();
        // The custom entry starts at the bottom reached so far, so the default entry and the
        // system rows have to be added before it.
        const int h = WindowRect.Height();
        CustomTextRect = {M + S, h, M - S + w, h + text.height()};
        const int side = B - 2 * M - 2;
        const int left = CustomTextRect.Right - (B - 1);
        const int top = CustomTextRect.Top + M + 1 + (text.height() - B) / 2;
        CustomColorRect = {left, top, left + side, top + side};
        WindowRect.Bottom += text.height() + 2 * M;
    }
    const int H = WindowRect.Height();
    // The combs lie below the folded window. WindowRect is not extended for them, which is why
    // PopupHeight takes the unfolded height from BWCombRect.
    ColorCombRect = {M + S, H, M + S + 2 * Radius, H + 2 * Radius};
    BWCombRect = {ColorCombRect.Left, ColorCombRect.Bottom - 4, roundEven(kCos30 * 17 * CombSize / 2) + 6 * CombSize,
                  ColorCombRect.Bottom + 2 * CombSize};
    SliderRect = {ColorCombRect.Right, ColorCombRect.Top + CombSize, ColorCombRect.Right + 20,
                  ColorCombRect.Bottom - CombSize};
}

int TVLColorPopupLayout::PopupHeight(bool unfolded) const
{
    return unfolded ? BWCombRect.Bottom + 2 * Margin : WindowRect.Height();
}

TRect TVLColorPopupLayout::GetCellRect(int index) const
{
    if (index == CustomCell)
        return CustomTextRect;
    if (index == DefaultCell)
        return DefaultTextRect;
    if (index < 0)
        return TRect();
    const int M = Margin, S = Spacing, B = BoxSize;
    // Index 10 is column 2 of row 1, so with a BoxSize of 20 it lies at 40 and 20 plus the
    // margins. The literal 8 must agree with the ColumnCount set in Adjust.
    const int left = B * (index % 8) + M + S;
    int top = B * (index / 8) + 2 * M;
    if (HasDefault())
        top += DefaultTextRect.Bottom - 2 * M;
    if (index >= DefaultColorCount)
        top += 3 * M;
    return {left, top, left + B, top + B};
}

int TVLColorPopupLayout::SelectionFromPoint(QPoint p) const
{
    if (HasCustom() && inRect(CustomTextRect, p))
        return CustomCell;
    if (HasDefault() && inRect(DefaultTextRect, p))
        return DefaultCell;
    int x = p.x(), y = p.y();
    if (HasDefault())
        y -= DefaultTextRect.Height();
    if (x <= Spacing)
        return NoCell;
    x -= Spacing;
    y -= (5 * Margin) / 2;
    // Integer division rounds towards zero, so without this test a small negative y would count as
    // row 0.
    if (y < 0)
        return NoCell;
    if (ShowSysColors && y / BoxSize >= RowCount) {
        // The system rows sit lower by the gap. With 5 rows of 20 and a Margin of 2, y = 103 looks
        // like row 5, but 103 - 6 = 97 is row 4, so the point lies in the gap.
        y -= 3 * Margin;
        if (y / BoxSize < RowCount)
            return NoCell;  // the gap above the system colours
    }
    return GetIndex(y / BoxSize, x / BoxSize);
}

int TVLColorPopupLayout::GetIndex(int row, int column) const
{
    // GetRow and GetColumn return the special value itself, so it is accepted back here before the
    // range checks.
    if ((row == CustomCell || column == CustomCell) && HasCustom())
        return CustomCell;
    if ((row == DefaultCell || column == DefaultCell) && HasDefault())
        return DefaultCell;
    if (column < 0 || column >= ColumnCount || row < 0)
        return NoCell;
    if (row < RowCount) {
        const int i = row * ColumnCount + column;
        return i < DefaultColorCount ? i : NoCell;
    }
    if (ShowSysColors) {
        const int r = (row - RowCount) * ColumnCount + column;
        if (row - RowCount < SysRowCount && r < SysColorCount)
            return DefaultColorCount + r;
    }
    return NoCell;
}

int TVLColorPopupLayout::GetRow(int index) const
{
    if ((index == CustomCell && HasCustom()) || (index == DefaultCell && HasDefault()))
        return index;
    // Undoes GetIndex. For system colours this holds as long as the RGB colours fill whole rows,
    // as 40 do with 8 columns.
    return index / ColumnCount;
}

int TVLColorPopupLayout::GetColumn(int index) const
{
    if ((index == CustomCell && HasCustom()) || (index == DefaultCell && HasDefault()))
        return index;
    return index % ColumnCount;
}

// The cells the arrow keys visit: the colours in order, the custom entry below them,
// the default entry above them. Left and up step back by a column or a row, right and
// down forward; a reference without a cell starts at the first colour (right, down) or
// the last (left, up).
int TVLColorPopupLayout::keyBack(int from, int step) const
{
    const int last = LastColor();
    if (from == DefaultCell)
        return HasCustom() ? CustomCell : last;
    if (from == CustomCell || from < 0)
        return last;
    if (from - step >= 0)
        return from - step;
    // Stepping past the first colour does not keep the column: from cell 5 with step 8 the result
    // is the default entry, else the custom entry, else the last colour.
    return HasDefault() ? DefaultCell : HasCustom() ? CustomCell : last;
}

int TVLColorPopupLayout::keyForward(int from, int step) const
{
    if (from == DefaultCell || (from < 0 && from != CustomCell))
        return 0;
    if (from == CustomCell)
        return HasDefault() ? DefaultCell : 0;
    if (from + step <= LastColor())
        return from + step;
    return HasCustom() ? CustomCell : HasDefault() ? DefaultCell : 0;
}

void TVLColorPopupLayout::CalculateCombLayout(const TRGB& centre)
{
    const int levels = std::max(Levels, 1);
    ColorCombs.clear();
    BWCombs.clear();
    // Ring k holds 6k combs, so 7 levels need 1 + 3 * 7 * 6 = 127 with the centre.
    ColorCombs.reserve(1 + 3 * levels * (levels - 1));
    ColorCombs.append({QPoint(0, 0), RGBFromFloat(centre)});
    // A single level is the centre alone; returning here leaves BWCombs empty and avoids dividing
    // by zero steps.
    if (levels < 2)
        return;
    // Corner vectors are 0.5 long, so the outermost corners lie kCos30 * Radius from the centre.
    // With Radius 70 and 7 levels the rings are about 10.1 apart, close to the 10.4 between
    // opposite sides of a comb of size 12.
    const double D = kCos30 * 2 * Radius;
    const double steps = levels - 1;
    for (int s = 0; s < 6; ++s) {
        // The comb's x takes the corner's y and the other way round: the big hexagon
        // has its corners at the left and right.
        const TFloatPoint c0 = combCorner(s), c1 = combCorner((s + 1) % 6);
        const double sx = c0.Y * D / steps, sy = c0.X * D / steps;
        const double ex = c1.Y * D / steps, ey = c1.X * D / steps;
        const TRGB a = kDefColors[s], b = kDefColors[(s + 1) % 6];
        const TRGB da = {float((a.Red - centre.Red) / steps), float((a.Green - centre.Green) / steps),
                         float((a.Blue - centre.Blue) / steps)};
        const TRGB db = {float((b.Red - centre.Red) / steps), float((b.Green - centre.Green) / steps),
                         float((b.Blue - centre.Blue) / steps)};
        for (int k = 1; k < levels; ++k) {
            const double x0 = sx * k, y0 = sy * k, x1 = ex * k, y1 = ey * k;
            const TRGB from = {centre.Red + da.Red * k, centre.Green + da.Green * k, centre.Blue + da.Blue * k};
            const TRGB to = {centre.Red + db.Red * k, centre.Green + db.Green * k, centre.Blue + db.Blue * k};
            // j stops before k because the sector's end corner is the first comb of the next
            // sector and would be stored twice. Ring 2 gets t = 0 and 0.5 here, 12 combs over the
            // six sectors.
            for (int j = 0; j < k; ++j) {
                const double t = double(j) / k;
                const TRGB col = {float(from.Red + (to.Red - from.Red) * t), float(from.Green + (to.Green - from.Green) * t),
                                  float(from.Blue + (to.Blue - from.Blue) * t)};
                ColorCombs.append({QPoint(roundEven(x0 + (x1 - x0) * t), roundEven(y0 + (y1 - y0) * t)), RGBFromFloat(col)});
            }
        }
    }
    const int C = CombSize;
    // Positions are relative to the corner of BWCombRect. The small greys zigzag between two rows:
    // for CombSize 12 they start at (36, 9), advance by 5 and alternate between y = 9 and 18,
    // falling from 225 to 15.
    const double x0 = 3 * C, y0 = 3 * (C / 4);
    const int dx = roundEven(kCos30 * C / 2), dy = roundEven((kSin30 + 1) * C / 2);
    BWCombs.append({QPoint(C, C), GrayFromIntensity(255)});
    for (int i = 0; i < 15; ++i)
        BWCombs.append({QPoint(roundEven(i * dx + x0), i % 2 ? roundEven(y0 + dy) : roundEven(y0)),
                        GrayFromIntensity(quint8((15 - i) * 15))});
    // Black has to stay last and white first, because FindBWArea gives the larger radius to the
    // two ends of the list.
    BWCombs.append({QPoint(roundEven(16 * dx + x0 + C), C), GrayFromIntensity(0)});
}

int TVLColorPopupLayout::FindColorArea(QPoint p) const
{
    const QPoint rel = p - CombCentre();
    // Circles of neighbouring combs can overlap; the first match in list order wins.
    for (int i = 0; i < ColorCombs.size(); ++i)
        if (inComb(rel, ColorCombs[i].Position, CombSize / 2))
            return i;
    return -1;
}

int TVLColorPopupLayout::FindBWArea(QPoint p) const
{
    const QPoint rel = p - QPoint(BWCombRect.Left, BWCombRect.Top);
    for (int i = 0; i < BWCombs.size(); ++i) {
        const bool big = i == 0 || i == BWCombs.size() - 1;
        if (inComb(rel, BWCombs[i].Position, big ? CombSize : CombSize / 2))
            return i;
    }
    return -1;
}

int TVLColorPopupLayout::SelectColor(TColor color, const QPalette& palette, int& customIndex) const
{
    customIndex = 0;
    if (color == clNone)
        return NoCell;
    if (color == clDefaultColor)
        return DefaultCell;
    // A system colour is matched by its index first, so an RGB cell of the same look does not take
    // its place. One that the table lacks, such as clHotLight, goes on to the comparison by RGB
    // value.
    if (ShowSysColors && VLIsSystemColor(color)) {
        for (int i = DefaultColorCount; i < DefaultColorCount + SysColorCount; ++i)
            if (kColors[i].Color == color)
                return i;
    }
    const TColor rgb = VLColorToRGB(color, palette);
    for (int i = 0; i < DefaultColorCount; ++i)
        if (kColors[i].Color == rgb)
            return i;
    // A plain RGB value may equal a system colour as the palette shows it. The RGB cells were
    // tried before, so they win.
    if (ShowSysColors && !VLIsSystemColor(color)) {
        for (int i = DefaultColorCount; i < DefaultColorCount + SysColorCount; ++i)
            if (VLColorToRGB(kColors[i].Color, palette) == rgb)
                return i;
    }
    // Without a custom entry there are no combs to offer.
    if (!HasCustom())
        return NoCell;
    for (int i = 0; i < BWCombs.size(); ++i)
        if (BWCombs[i].Color == rgb) {
            // Greys count down from -1 and colours up from 1, which leaves 0 for no comb. A grey
            // of 195 that no cell matches is BWCombs[3] and gives -4, which CustomColor turns back
            // into the colour.
            customIndex = -(i + 1);
            return CustomCell;
        }
    for (int i = 0; i < ColorCombs.size(); ++i)
        if (ColorCombs[i].Color == rgb) {
            customIndex = i + 1;
            return CustomCell;
        }
    return NoCell;
}

TColor TVLColorPopupLayout::CustomColor(int customIndex) const
{
    // An index holds only for the comb lists it was found in; 0 or a value beyond them gives
    // clNone.
    if (customIndex > 0 && customIndex <= ColorCombs.size())
        return ColorCombs[customIndex - 1].Color;
    if (customIndex < 0 && -customIndex <= BWCombs.size())
        return BWCombs[-customIndex - 1].Color;
    return clNone;
}
