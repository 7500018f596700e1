// The status panel at the foot of the manager's window: four fields, each a small
// caption over a bold grey value (user, project or data folder, the computer's time,
// the number of checked recordings).
#pragma once

#include <QFrame>

#include <QLabel>

#include "VLElidedLabel.h"

// A value of the panel: never wider than its field; a text that does not fit is shortened
// in the middle with "…" and shown whole as its tool tip.
using TStatusValueLabel = TVLElidedLabel;

class TMainStatusPanel : public QFrame {
    Q_OBJECT
public:
    explicit TMainStatusPanel(QWidget* parent = nullptr);

    QLabel* LabelStatusUserHeader;
    TStatusValueLabel* LabelStatusUserID;
    QLabel* LabelStatusProjectHeader;
    TStatusValueLabel* LabelStatusProjectName;
    QLabel* LabelStatusLocalTimeHeader;
    TStatusValueLabel* LabelStatusLocalTime;
    QLabel* LabelStatusNumSelectedHeader;
    TStatusValueLabel* LabelStatusNumSelected;
};

// The panel's height in pixels.
constexpr int STATUS_PANEL_HEIGHT = 36;
