// A canvas device that paints nothing and lists every primitive with the pen, brush
// and font it was drawn with, so that what a routine draws (where a label stands,
// which lines a scale has) is tested without depending on fonts. Texts measure by a
// fixed rule: each character CharWidth units wide, the box CellHeight units high, both
// derived from the font's height unless set.
#pragma once

#include <QList>
#include <QString>

#include "VLCanvas.h"

struct TVLCanvasOp {
    enum TKind { opLine, opRectangle, opEllipse, opFillRect, opPixel, opText, opImage };
    TKind Kind = opLine;
    QPoint From, To;    // opLine: from, to (end excluded); opPixel, opText, opImage: From is the point
    TRect Box;          // opRectangle, opEllipse, opFillRect; opText: the box as anchored (unturned)
    TColor Color = 0;   // Pixel
    QString Text;       // Text
    int Align = 0;      // Text
    QSize Size;         // Image; Text: its extent
    TVLPen Pen;
    TVLBrush Brush;
    TVLFont Font;

    // One line of text for failure messages ("line (0,3)-(0,6) pen 000000 w1").
    QString Describe() const;
};

class TVLRecordDevice : public TVLCanvasDevice {
public:
    explicit TVLRecordDevice(double unitsPerInch = 96.0) : fUnitsPerInch(unitsPerInch) {}

    QList<TVLCanvasOp> Ops;
    int CharWidth = 0;   // 0: half the character height, rounded
    int CellHeight = 0;  // 0: the cell height, rounded

    void Clear() { Ops.clear(); }
    QList<TVLCanvasOp> OfKind(TVLCanvasOp::TKind kind) const;
    QStringList Texts() const;
    // The first text op with this text, or nullptr.
    const TVLCanvasOp* FindText(const QString& text) const;
    QString Describe() const;

    void SetFontUnitsPerInch(double unitsPerInch) { fUnitsPerInch = unitsPerInch; }
    double FontUnitsPerInch() const override { return fUnitsPerInch; }
    void Line(QPoint from, QPoint to, const TVLPen& pen) override;
    void Rectangle(const TRect& r, const TVLPen& pen, const TVLBrush& brush) override;
    void Ellipse(const TRect& r, const TVLPen& pen, const TVLBrush& brush) override;
    void FillRect(const TRect& r, const TVLBrush& brush) override;
    void Pixel(QPoint at, TColor color) override;
    void Text(QPoint at, const QString& text, const TVLFont& font, int align, const TVLBrush& brush) override;
    QSize TextExtent(const QString& text, const TVLFont& font) override;
    void Image(QPoint at, const QImage& image) override;

private:
    TVLCanvasOp& add(TVLCanvasOp::TKind kind);
    void figure(TVLCanvasOp::TKind kind, const TRect& r, const TVLPen& pen, const TVLBrush& brush);
    double fUnitsPerInch;
};

// A canvas with its own recorder.
class TVLRecordCanvas : public TVLCanvas {
public:
    explicit TVLRecordCanvas(double unitsPerInch = 96.0) : TVLCanvas(&Rec), Rec(unitsPerInch) {}
    TVLRecordDevice Rec;
};

// The box of a text of the given extent anchored at a point by the alignment flags.
TRect VLTextBox(QPoint at, QSize extent, int align);
