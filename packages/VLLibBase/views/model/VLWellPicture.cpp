/*
 * Draws a monitoring well in cross-section from plain values. Paint first lets Place fix the
 * casing-top row and the probe row; the GetY family then maps levels, depths and sea-datum heights
 * onto rows with their help, so those two rows must be current before any mapping is asked for.
 * Ground and casing are drawn first, then the water with its dimensions and texts, then the
 * thresholds, and the probe last. The drawing steps share one TCtx and take their columns from the
 * layout in fL. A quotient that is not finite or does not fit an int ends in row 0.
 */
#include "VLWellPicture.h"

#include <QStringList>
#include <algorithm>
#include <cmath>
#include <limits>

#include "VLArrowHeads.h"
#include "VLDecl.h"
#include "VLFloatFormat.h"
#include "VLString.h"

// The water line stops at column 200, short of the threshold dimension column at 230, while the
// threshold lines themselves run to the right edge.
const TVLWellLayout VLWellLayoutThreshold = {
    /*TubeLX*/ 90, /*TubeRX*/ 110, /*ProbeX*/ 100, /*ArrowLX*/ 80, /*ArrowRX*/ 120,
    /*TextLX*/ 70, /*TextRX*/ 130, /*LevelLineEnd*/ 200, /*FontSize*/ 9, /*InfoBold*/ true,
    /*InfoStep*/ 15, /*InfoInThrColor*/ true, /*BorderLine*/ true, /*ZeroMaxAtCasing*/ false, /*ThrX*/ 230};

// A ThrX of 0 makes Paint ignore thresholds handed to it, and a LevelLineEnd of 0 lets the water
// line run to the picture's full width.
const TVLWellLayout VLWellLayoutGroundWater = {
    /*TubeLX*/ 130, /*TubeRX*/ 150, /*ProbeX*/ 140, /*ArrowLX*/ 120, /*ArrowRX*/ 160,
    /*TextLX*/ 110, /*TextRX*/ 170, /*LevelLineEnd*/ 0, /*FontSize*/ 10, /*InfoBold*/ false,
    /*InfoStep*/ 16, /*InfoInThrColor*/ false, /*BorderLine*/ false, /*ZeroMaxAtCasing*/ true, /*ThrX*/ 0};

namespace {

constexpr int kLabelSensor = 32;  // the labels name the modes of a level channel
// IsGhosted swaps the value boxes and the notes to these two colours; arrows, labels and water
// keep theirs.
constexpr TColor kGhostBox = clSilver;
constexpr TColor kGhostNote = clGray;

// A row from a floating-point offset; false where the run time would have failed.
bool rowOf(double base, double offset, int sign, int& row)
{
    if (!std::isfinite(offset))
        return false;
    const double r = std::nearbyint(offset);  // halves to even
    const double y = base + sign * r;
    // The range is tested while the row is still a double, because converting an out-of-range
    // double to int is undefined.
    if (y < double(std::numeric_limits<int>::min()) || y > double(std::numeric_limits<int>::max()))
        return false;
    row = int(y);
    return true;
}

QString modeLabel(int mode)
{
    return STR_ModeSen(quint8(mode), kLabelSensor);
}

}  // namespace

QString VLWellValueText(double value, int comma, int unitID)
{
    // The test comes before the narrowing: quint8(256) would be 0 and select another unit. A code
    // outside 0..255 leaves the unit text empty, but the blank is still appended.
    const QString unit = unitID >= 0 && unitID <= 255 ? STR_Unit(quint8(unitID)) : QString();
    return FloatToStrF(value, ffFixed, 10, std::clamp(comma, 0, 18)) + u' ' + unit;
}

// What one Paint call hands to its drawing steps. It holds references to the caller's canvas and
// values, so it must not outlive that call. Thr is null when no thresholds were given or the
// layout has no column for them.
struct TVLWellPainter::TCtx {
    TVLCanvas& C;
    int W, H;
    TVLWellProps& P;
    const TVLThresholdProps* Thr;
    TColor Control;

    void Line(int x1, int y1, int x2, int y2)
    {
        C.MoveTo(x1, y1);
        C.LineTo(x2, y2);
    }
    void PenAndBrush(TColor c)
    {
        C.Pen.Color = c;
        C.Brush.Color = c;
        C.Brush.Style = bsSolid;
    }
    void Font(double size, bool bold, TColor color)
    {
        // Starting from a fresh font drops whatever the previous text had set.
        C.Font = TVLFont();
        C.Font.Name = QStringLiteral("Segoe UI");
        C.Font.SetSize(size);
        C.Font.Style = bold ? fsBold : 0;
        C.Font.Color = color;
    }
    void Transparent() { C.Brush.Style = bsClear; }
    void ValueBox(TColor c)
    {
        C.Brush.Color = P.IsGhosted ? kGhostBox : c;
        C.Brush.Style = bsSolid;
    }
};

// ROK is settled before GOK because an undefined GOK copies it. The order of the two heights
// decides the row, not their distance: a raised casing top lies at 38 - 16 = 22, a sunken one at
// 38 + 16 = 54, an equal one on the ground line.
void TVLWellPainter::Place(int height, TVLWellProps& p)
{
    fPROBE_Y = height - WELL_PROBE_WY;
    if (!p.IsROKDefined)
        p.ROK = 0;
    if (!p.IsGOKDefined)
        p.GOK = p.ROK;
    if (p.ROK > p.GOK)
        fROK_Y = WELL_GOK_Y - WELL_ROKGOK_Y;
    else if (p.ROK < p.GOK)
        fROK_Y = WELL_GOK_Y + WELL_ROKGOK_Y;
    else
        fROK_Y = WELL_GOK_Y;
}

// Scales the value so that 0 lands on the probe row and MaxValue on the casing top; higher levels
// are held at the casing top. With a height of 400 and equal ROK and GOK these rows are 358 and
// 38, so 5 of 10 gives 358 - 320 * 5 / 10 = 198.
int TVLWellPainter::GetY(const TVLWellProps& p, double value) const
{
    if (p.MaxValue == 0)
        return fL.ZeroMaxAtCasing ? fROK_Y : 0;
    int y = 0;
    if (!rowOf(fPROBE_Y, double(TubeLen()) * value / p.MaxValue, -1, y))
        return 0;
    return std::max(y, fROK_Y);
}

// A depth below a reference row, in proportion to the current depth there.
int TVLWellPainter::proportional(const TVLWellProps& p, int base, double depth, double value) const
{
    if (depth == 0)
        return 0;
    int row = 0;
    // The water row stands for the current depth and gives the scale: with base 38, water at row
    // 198 and depth 5, a value of 2.5 gives 38 + 160 * 2.5 / 5 = 118.
    return rowOf(base, double(GetY(p, p.Value) - base) * value / depth, 1, row) ? row : 0;
}

int TVLWellPainter::GetY_ROK(const TVLWellProps& p, double value) const
{
    return proportional(p, fROK_Y, p.AbstichROK, value);
}

int TVLWellPainter::GetY_GOK(const TVLWellProps& p, double value) const
{
    return proportional(p, WELL_GOK_Y, p.AbstichGOK, value);
}

int TVLWellPainter::GetY_NN(const TVLWellProps& p, double value) const
{
    // The span from ValueNN to ROK corresponds to the rows from the water up to the casing top.
    // With ROK 100, ValueNN 95, water at row 198 and casing top at 38, a value of 97.5 gives 198 -
    // 160 * 2.5 / 5 = 118.
    const double span = double(p.ROK) - p.ValueNN;
    if (span == 0)
        return 0;
    const int y = GetY(p, p.Value);
    int row = 0;
    return rowOf(y, double(y - fROK_Y) * (value - p.ValueNN) / span, -1, row) ? row : 0;
}

// Tells whether the thresholds are given in this level mode; the arrow and label of that mode then
// take the threshold colour.
bool TVLWellPainter::emphasis(const TCtx& x, int mode) const
{
    return x.Thr && x.Thr->IsThrDefined() && x.Thr->ThrMode == mode;
}

void TVLWellPainter::Paint(TVLCanvas& canvas, int width, int height, TVLWellProps& props,
                           const TVLThresholdProps* thr, TColor controlColor)
{
    TCtx x{canvas, width, height, props, fL.ThrX > 0 ? thr : nullptr, controlColor};
    TVLCanvas& c = canvas;
    const int W = width, H = height;
    c.Pen = TVLPen();
    c.Brush = TVLBrush{controlColor, bsSolid};
    // Place may rewrite ROK and GOK in props, so it has to run before they are compared below.
    Place(H, props);
    c.Pen.Color = props.ColorGround;
    if (props.ROK >= props.GOK) {
        c.Polyline({{0, WELL_GOK_Y}, {fL.TubeLX, WELL_GOK_Y}, {fL.TubeLX, H}});
        c.Polyline({{fL.TubeRX, H}, {fL.TubeRX, WELL_GOK_Y}, {W, WELL_GOK_Y}});
        x.PenAndBrush(props.ColorGroundBk);
        // The fill starts one row lower, which leaves the ground line just drawn visible.
        c.Rectangle(0, WELL_GOK_Y + 1, fL.TubeLX, H);
        c.Rectangle(fL.TubeRX, WELL_GOK_Y + 1, W, H);
    } else {
        // The casing top lies in a pit as wide as the dimension columns.
        c.Polyline({{0, WELL_GOK_Y}, {fL.ArrowLX, WELL_GOK_Y}, {fL.ArrowLX, fROK_Y}, {fL.TubeLX, fROK_Y}});
        c.Polyline({{W, WELL_GOK_Y}, {fL.ArrowRX, WELL_GOK_Y}, {fL.ArrowRX, fROK_Y}, {fL.TubeRX, fROK_Y}});
        x.PenAndBrush(props.ColorGroundBk);
        // Outside the dimension columns the ground is filled from the ground line down, between
        // them and the tube from the pit floor down.
        c.Rectangle(0, WELL_GOK_Y + 1, fL.ArrowLX, H);
        c.Rectangle(0, fROK_Y + 1, fL.TubeLX, H);
        c.Rectangle(fL.TubeRX, fROK_Y + 1, W, H);
        c.Rectangle(fL.ArrowRX + 1, WELL_GOK_Y + 1, W, H);
    }
    c.Pen.Color = clBlack;
    x.Line(fL.TubeLX, fROK_Y, fL.TubeLX, H);
    x.Line(fL.TubeRX, fROK_Y, fL.TubeRX, H);
    x.Line(fL.TubeRX + 1, fROK_Y, W, fROK_Y);
    if (fL.BorderLine) {
        c.Pen.Color = clGray;
        x.Line(W - 1, 0, W - 1, H);
    }
    // With the level missing or in error the picture keeps its ground, casing, thresholds and
    // probe, but shows no water, values or notes.
    if (props.ExistPrs && !props.IsError)
        paintLevel(x, props.Value);
    if (x.Thr && x.Thr->IsThrDefined())
        paintThreshold(x);
    paintProbe(x);
}

void TVLWellPainter::paintLevel(TCtx& x, double value) const
{
    TVLCanvas& c = x.C;
    const TVLWellProps& p = x.P;
    const int W = x.W, H = x.H;
    c.Pen.Color = clBlack;
    c.Brush = TVLBrush{x.Control, bsSolid};
    x.Line(fL.TubeRX + 3, fPROBE_Y, W, fPROBE_Y);
    x.PenAndBrush(p.ColorWater);
    const int y = GetY(p, value);
    // GetY stops at the casing top, so the row alone cannot tell a flooded well from a tube that
    // is just full.
    const bool flooded = p.IsInWater && value > p.MaxValue;
    if (!p.IsInWater) {
        c.Rectangle(fL.TubeLX + 1, H - 21, fL.TubeRX, H);  // the rest at the bottom of a dry tube
    } else if (flooded) {
        x.Line(0, fROK_Y, fL.TubeLX - 3, fROK_Y);
        x.Line(fL.TubeRX + 3, fROK_Y, W, fROK_Y);
        c.Rectangle(fL.TubeLX + 1, fROK_Y, fL.TubeRX, H);
        // The water stands on the ground (and fills the pit of a sunken casing top).
        if (p.ROK > p.GOK) {
            c.Rectangle(0, WELL_GOK_Y - 5, fL.TubeLX, WELL_GOK_Y);
            c.Rectangle(fL.TubeRX + 1, WELL_GOK_Y - 5, W, WELL_GOK_Y);
        } else {
            c.Rectangle(0, WELL_GOK_Y - 5, W, WELL_GOK_Y);
            if (p.ROK < p.GOK)
                c.Rectangle(fL.ArrowLX + 1, fROK_Y, fL.ArrowRX, WELL_GOK_Y);
        }
    } else {
        x.Line(0, y, fL.TubeLX - 3, y);
        x.Line(fL.TubeRX + 3, y, fL.LevelLineEnd > 0 ? fL.LevelLineEnd : W, y);
        c.Rectangle(fL.TubeLX + 1, y, fL.TubeRX, H);
    }
    paintValue(x, y);
    // Depths are drawn for a probe in water with a level up to MaxValue; otherwise notes take
    // their place. The flags build on each other: the sea-datum level also needs IsROKDefined, and
    // the depth below ground needs IsGOKDefined on top of that.
    if (p.IsInWater && !(p.Value > p.MaxValue)) {
        if (p.IsTOCDefined) {
            paintValueROK(x, y);
            if (p.IsROKDefined) {
                paintValueNN(x, y);
                if (p.IsGOKDefined)
                    paintValueGOK(x, y);
            }
        }
    } else {
        paintInfoText(x);
    }
}

TColor TVLWellPainter::arrowColor(const TCtx& x, int mode) const
{
    return emphasis(x, mode) ? x.Thr->ColorThr : x.P.ColorArrow;
}

// A depth from row `from` down to row `to`: heads only where there is room for them.
void TVLWellPainter::paintDepthArrow(TCtx& x, int column, int from, int to, TColor color) const
{
    const int d = to - from;
    // A span of 10 rows gets the head at the upper end alone, 15 rows get both, and a very short
    // or upward span stays a bare line.
    if (d > 7)
        VLPaintArrowUp(x.C, column, from, color);
    if (d > 14)
        VLPaintArrowDown(x.C, column, to, color);
    x.C.Pen.Color = color;
    x.Line(column, from, column, to);
}

void TVLWellPainter::paintTexts(TCtx& x, int mode, const QString& value, bool leftOfTube, const TTextRows& rows) const
{
    TVLCanvas& c = x.C;
    // The width is measured with the font set at the moment of the call, so x.Font must run before
    // left() and TextHeight(): label and value differ in weight.
    const auto left = [&](const QString& t) { return leftOfTube ? fL.TextLX - c.TextWidth(t) : fL.TextRX; };
    x.Transparent();
    x.Font(fL.FontSize, false, emphasis(x, mode) ? x.Thr->ColorThr : x.P.ColorText);
    const QString label = modeLabel(mode);
    c.TextOut(left(label), rows.Below ? rows.LabelRow : rows.Above - c.TextHeight(label) - 14, label);
    x.Font(fL.FontSize, true, x.P.ColorValue);
    x.ValueBox(x.P.ColorValueBk);
    c.TextOut(left(value), rows.Below ? rows.ValueRow : rows.Above - c.TextHeight(value) - 1, value);
}

void TVLWellPainter::paintValue(TCtx& x, int y) const
{
    const TColor arrow = arrowColor(x, 0);
    VLPaintArrowUp(x.C, fL.ArrowRX, y, arrow);
    // Up to 12 rows the lower head is left out and the line alone reaches the probe row.
    if (fPROBE_Y - y > 12)
        VLPaintArrowDown(x.C, fL.ArrowRX, fPROBE_Y, arrow);
    x.C.Pen.Color = arrow;
    x.Line(fL.ArrowRX, y, fL.ArrowRX, fPROBE_Y);
    paintTexts(x, 0, VLWellValueText(x.P.Value, x.P.Comma, x.P.UnitID), false, {true, y + 1, y + 18, 0});
}

void TVLWellPainter::paintValueROK(TCtx& x, int y) const
{
    const int d = y - fROK_Y;
    paintDepthArrow(x, fL.ArrowRX, fROK_Y, y, arrowColor(x, 2));
    // Label and value fit below the casing top once the water is more than 28 rows lower;
    // otherwise both are stacked above it.
    paintTexts(x, 2, VLWellValueText(x.P.AbstichROK, x.P.Comma, x.P.UnitID), false,
               {d > 28, fROK_Y + 1, fROK_Y + 19, fROK_Y});
}

void TVLWellPainter::paintValueGOK(TCtx& x, int y) const
{
    const TVLWellProps& p = x.P;
    const int d = y - WELL_GOK_Y;
    paintDepthArrow(x, fL.ArrowLX, WELL_GOK_Y, y, arrowColor(x, 3));
    // Water above the ground inside a raised casing: the texts go above the casing top.
    const int above = d < 0 && p.ROK > p.GOK ? fROK_Y : WELL_GOK_Y;
    // The value row 57 is WELL_GOK_Y + 19 written out, so it has to change together with that
    // constant.
    paintTexts(x, 3, VLWellValueText(p.AbstichGOK, p.Comma, p.UnitID), true, {d > 28, WELL_GOK_Y + 1, 57, above});
}

void TVLWellPainter::paintValueNN(TCtx& x, int y) const
{
    const TColor arrow = arrowColor(x, 4);
    // The line enters from the bottom edge, so it has a head at the water row and none at its
    // other end. The unit is UNIT_ID_LVL_M whatever UnitID says, because ValueNN is kept in
    // metres.
    VLPaintArrowUp(x.C, fL.ArrowLX, y, arrow);
    x.C.Pen.Color = arrow;
    x.Line(fL.ArrowLX, x.H, fL.ArrowLX, y);
    paintTexts(x, 4, VLWellValueText(x.P.ValueNN, x.P.Comma, UNIT_ID_LVL_M), true, {true, y + 1, y + 19, 0});
}

void TVLWellPainter::paintInfoText(TCtx& x) const
{
    TVLCanvas& c = x.C;
    const TVLWellProps& p = x.P;
    const int s = fL.InfoStep;
    const TColor normal = fL.InfoInThrColor && x.Thr ? x.Thr->ColorThr : clRed;
    x.Transparent();
    x.Font(fL.FontSize, fL.InfoBold, p.IsGhosted ? kGhostNote : normal);
    const auto lines = [&](int left, int firstRow, const QStringList& texts) {
        for (int i = 0; i < texts.size(); ++i)
            c.TextOut(left, firstRow + i * s, texts[i]);
    };
    // The three lines end just above the probe row: with a step of 15 and the probe row at 358
    // they start at rows 313, 328 and 343.
    if (!p.IsInWater)
        lines(fL.TubeRX + 3, fPROBE_Y - 3 * s, {QStringLiteral("Sonde ist"), QStringLiteral("trocken-"),
                                                QStringLiteral("gefallen")});
    else if (p.Value > p.MaxValue)
        c.TextOut(2, 0, QStringLiteral("Sonde ist überflutet"));
    // These notes depend on the same flags as the values in paintLevel, so a value that would not
    // have been drawn anyway is not reported as unavailable.
    if (p.IsTOCDefined) {
        lines(2, x.H / 2 - s, {QStringLiteral("Abstichwerte"), QStringLiteral("sind nicht"), QStringLiteral("verfügbar")});
        if (p.IsROKDefined)
            lines(2, x.H - 3 * s, {QStringLiteral("Pegel ü.NN."), QStringLiteral("ist nicht"), QStringLiteral("verfügbar")});
    }
}

void TVLWellPainter::paintThreshold(TCtx& x) const
{
    TVLCanvas& c = x.C;
    const TVLWellProps& p = x.P;
    const TVLThresholdProps& t = *x.Thr;
    const int W = x.W, H = x.H, X = fL.ThrX;
    // One threshold in its four scales; Row carries the result of the first loop into the second.
    struct TOne {
        bool Defined;
        double Sen, ROK, GOK, NN;
        int Row = 0;
    };
    TOne both[2] = {{t.IsLowDefined, t.ThrLow, t.ThrLowROK, t.ThrLowGOK, t.ThrLowNN},
                    {t.IsHighDefined, t.ThrHigh, t.ThrHighROK, t.ThrHighGOK, t.ThrHighNN}};
    // Both lines are drawn before any dimension or text, so the line of one threshold cannot run
    // across the value box of the other.
    for (TOne& o : both) {
        if (!o.Defined)
            continue;
        switch (t.ThrMode) {
        case 0: o.Row = GetY(p, o.Sen); break;
        case 2: o.Row = GetY_ROK(p, o.ROK); break;
        case 3: o.Row = GetY_GOK(p, o.GOK); break;
        case 4: o.Row = GetY_NN(p, o.NN); break;
        default: o.Row = 0; break;
        }
        c.Pen.Color = t.ColorThr;
        x.Line(fL.TubeLX, o.Row, W, o.Row);
    }
    for (const TOne& o : both) {
        if (!o.Defined)
            continue;
        const int T = o.Row;
        double value = o.Sen;
        int unit = p.UnitID;
        switch (t.ThrMode) {
        case 2:
        case 3:
            paintDepthArrow(x, X, t.ThrMode == 2 ? fROK_Y : WELL_GOK_Y, T, t.ColorThr);
            value = t.ThrMode == 2 ? o.ROK : o.GOK;
            break;
        case 4:
            VLPaintArrowUp(c, X, T, t.ColorThr);
            c.Pen.Color = t.ColorThr;
            x.Line(X, H, X, T);
            value = o.NN;
            unit = UNIT_ID_LVL_M;
            break;
        // Mode 0 arrives here too and is dimensioned up from the probe row, like the level itself.
        default:
            VLPaintArrowUp(c, X, T, t.ColorThr);
            if (fPROBE_Y - T > 12)
                VLPaintArrowDown(c, X, fPROBE_Y, t.ColorThr);
            c.Pen.Color = t.ColorThr;
            x.Line(X, T, X, fPROBE_Y);
            break;
        }
        x.Font(fL.FontSize, true, t.ColorThrFont);
        c.Brush = TVLBrush{t.ColorThrBK, bsSolid};
        c.TextOut(X + 1, T + 1, VLWellValueText(value, p.Comma, unit));
    }
}

// Runs last in Paint, so neither water nor threshold lines cover the cable and the probe body.
void TVLWellPainter::paintProbe(TCtx& x) const
{
    TVLCanvas& c = x.C;
    const int px = fL.ProbeX;
    x.PenAndBrush(x.P.ColorProbe);
    // The narrower second body, one row longer at each end, rounds the ends.
    c.Rectangle(px - 2, fPROBE_Y - WELL_PROBE_WY, px + 3, fPROBE_Y);
    c.Rectangle(px - 1, fPROBE_Y - WELL_PROBE_WY - 1, px + 2, fPROBE_Y + 1);
    c.Pen.Color = x.P.ColorCable;
    x.Line(px, fROK_Y, px, fPROBE_Y - WELL_PROBE_WY);
}
