// The widget under both well pictures: a passive paint box that holds the picture's
// plain values and draws them whenever it is painted. Writing a value neither checks
// nor repaints; the owner fills the values from its device model and calls update().
#pragma once

#include <QWidget>

#include "VLWellPicture.h"

class TVLWellView : public QWidget, public TVLWellProps {
    Q_OBJECT
public:
    // The control's own colour: the brushes of the sensor line and of the texts.
    TColor Color = clBtnFace;

    // The rows of the last paint.
    int ROK_Y() const { return fPainter.ROK_Y(); }
    int PROBE_Y() const { return fPainter.PROBE_Y(); }
    const TVLWellPainter& Painter() const { return fPainter; }

    // The picture on any canvas at any size (printing, off-screen images).
    void PaintTo(TVLCanvas& canvas, int width, int height);

    QSize sizeHint() const override;

protected:
    TVLWellView(const TVLWellLayout& layout, int width, QWidget* parent);
    virtual const TVLThresholdProps* Thresholds() const { return nullptr; }
    void paintEvent(QPaintEvent* event) override;

private:
    TVLWellPainter fPainter;
    int fWidth;
};
