// The top-of-casing picture at the left edge of the depth-to-water dialog: a fixed
// drawing of a well pipe with the measuring arrow from the casing top to the water.
#pragma once

#include <QWidget>

#include "VLCanvas.h"

class TVLImageTOC : public QWidget {
    Q_OBJECT
public:
    explicit TVLImageTOC(QWidget* parent = nullptr);

    TColor Color = clBtnFace;
    // The row of the water surface at the last paint.
    int LevelY = 0;

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
};
