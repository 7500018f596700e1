// The well pictures of the device programs: a monitoring well in cross-section (ground,
// casing, the probe on its cable, the water column with its level and depth values, the
// notes for a dry or flooded probe) drawn on a canvas from plain values. Two layouts
// share the drawing: the threshold picture of the alarm pages (tube at columns 90..110,
// 9-point texts, alarm thresholds dimensioned on the right) and the well picture of the
// probe pages (tube at columns 130..150, 10-point texts, no thresholds). Their small
// differences (notes, the row of a maximum of 0, the right border line) are part of the
// layout, so each keeps the look its pages were made with.
#pragma once

#include <QString>
#include <QtGlobal>

#include "VLCanvas.h"

// What the owner fills in from its device model before it asks for a repaint.
struct TVLWellProps {
    double Value = 0;       // level above the probe's sensor, in UnitID
    double MaxValue = 0;    // the level that fills the tube up to the casing top: the scale
    double AbstichROK = 0;  // depth to water below the top of casing, in UnitID
    double AbstichGOK = 0;  // depth to water below the ground, in UnitID
    double ValueNN = 0;     // level above sea datum, metres
    qint32 ROK = 0;         // heights of the casing top and the ground (whole metres)
    qint32 GOK = 0;
    int UnitID = 0;  // unit code of the texts but the sea-datum ones
    int Comma = 0;   // decimals of every value text
    bool ExistPrs = false;
    bool IsError = false;
    bool IsInWater = false;
    bool IsTOCDefined = false;
    bool IsROKDefined = false;
    bool IsGOKDefined = false;
    bool IsGhosted = false;
    TColor ColorGround = clGray;
    TColor ColorGroundBk = 0xE0E0E0;
    TColor ColorWater = clTeal;
    TColor ColorArrow = clBlue;
    TColor ColorText = clBlack;
    TColor ColorValue = clBlack;
    TColor ColorValueBk = clYellow;
    TColor ColorProbe = clBlack;
    TColor ColorCable = clGray;
    // Kept for the forms that set them; the drawing does not read them.
    TColor ColorLines = clBlack;
    TColor ColorInvalid = clRed;
    TColor ColorInvText = clWhite;
};

// The alarm thresholds of the threshold picture, given in the level mode ThrMode (0
// above the sensor, 2 below top of casing, 3 below ground, 4 above sea datum).
struct TVLThresholdProps {
    int ThrMode = 0;
    bool IsLowDefined = false;
    bool IsHighDefined = false;
    bool IsLowEnabled = false;  // kept; the drawing does not read them
    bool IsHighEnabled = false;
    double ThrLow = 0, ThrHigh = 0;
    double ThrLowROK = 0, ThrHighROK = 0;
    double ThrLowGOK = 0, ThrHighGOK = 0;
    double ThrLowNN = 0, ThrHighNN = 0;
    TColor ColorThr = clYellow;
    // Box and text of the threshold values: both black until the owner sets them.
    TColor ColorThrBK = clBlack;
    TColor ColorThrFont = clBlack;

    bool IsThrDefined() const { return IsLowDefined || IsHighDefined; }
};

// Fixed rows of both layouts.
constexpr int WELL_GOK_Y = 38;     // the ground line
constexpr int WELL_ROKGOK_Y = 16;  // the casing top stands this far above or below it
constexpr int WELL_PROBE_WY = 42;  // probe body; its lower end lies this far above the bottom

struct TVLWellLayout {
    int TubeLX, TubeRX;    // tube walls; the water fills the columns between them
    int ProbeX;            // cable and probe axis
    int ArrowLX, ArrowRX;  // dimension lines left and right of the tube (also the pit walls)
    int TextLX;            // texts left of the tube end at this column
    int TextRX;            // texts right of the tube start here
    int LevelLineEnd;      // the water surface right of the tube ends here; 0: at the width
    double FontSize;       // points, labels and values
    bool InfoBold;         // the notes in bold
    int InfoStep;          // rows between the lines of a note
    bool InfoInThrColor;   // notes in the threshold colour, else red
    bool BorderLine;       // a grey line along the right edge
    bool ZeroMaxAtCasing;  // a MaxValue of 0 puts the level at the casing top, else at row 0
    int ThrX;              // dimension column of the thresholds
};

// The picture of the alarm pages (about 400 pixels wide) and of the probe pages (280).
extern const TVLWellLayout VLWellLayoutThreshold;
extern const TVLWellLayout VLWellLayoutGroundWater;

// "12,35 cm": fixed notation, 10 significant digits, Comma decimals, the regional
// decimal separator, one blank and the unit text.
QString VLWellValueText(double value, int comma, int unitID);

class TVLWellPainter {
public:
    explicit TVLWellPainter(const TVLWellLayout& layout) : fL(layout) {}

    const TVLWellLayout& Layout() const { return fL; }

    // The rows of a picture of this height. Undefined references are written back:
    // ROK becomes 0 without IsROKDefined, GOK becomes ROK without IsGOKDefined, so the
    // owner sets both again whenever it sets the flags.
    void Place(int height, TVLWellProps& props);
    // The whole picture; thresholds only with thr (threshold layout). controlColor is
    // the control's own colour (the brushes of the texts and of the sensor line).
    void Paint(TVLCanvas& canvas, int width, int height, TVLWellProps& props, const TVLThresholdProps* thr,
               TColor controlColor = clBtnFace);

    // The rows of the last Place or Paint.
    int ROK_Y() const { return fROK_Y; }
    int PROBE_Y() const { return fPROBE_Y; }
    int TubeLen() const { return fPROBE_Y - fROK_Y; }

    // Row mappings on those rows. A zero divisor gives the layout's row for it (GetY:
    // the casing top or row 0), any other arithmetic fault row 0.
    int GetY(const TVLWellProps& p, double value) const;
    // A depth below top of casing, in proportion to the current depth.
    int GetY_ROK(const TVLWellProps& p, double value) const;
    int GetY_GOK(const TVLWellProps& p, double value) const;
    // A level above sea datum: ValueNN maps to the water row, ROK to the casing top.
    int GetY_NN(const TVLWellProps& p, double value) const;

private:
    struct TCtx;
    // Rows of a label and its value: given rows below a line, or stacked above the row Above.
    struct TTextRows {
        bool Below;
        int LabelRow, ValueRow;
        int Above;
    };
    int proportional(const TVLWellProps& p, int base, double depth, double value) const;
    TColor arrowColor(const TCtx& x, int mode) const;
    void paintDepthArrow(TCtx& x, int column, int from, int to, TColor color) const;
    void paintTexts(TCtx& x, int mode, const QString& value, bool leftOfTube, const TTextRows& rows) const;
    void paintLevel(TCtx& x, double value) const;
    void paintValue(TCtx& x, int y) const;
    void paintValueROK(TCtx& x, int y) const;
    void paintValueGOK(TCtx& x, int y) const;
    void paintValueNN(TCtx& x, int y) const;
    void paintInfoText(TCtx& x) const;
    void paintThreshold(TCtx& x) const;
    void paintProbe(TCtx& x) const;
    bool emphasis(const TCtx& x, int mode) const;

    TVLWellLayout fL;
    int fROK_Y = 0;
    int fPROBE_Y = 0;
};
