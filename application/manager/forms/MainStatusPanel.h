// The status panel at the foot of the manager's window: four fields, each a small
// caption over a bold grey value (user, project or data folder, the computer's time,
// the number of checked recordings).
#pragma once

#include <QFrame>

class QLabel;

class TMainStatusPanel : public QFrame {
    Q_OBJECT
public:
    explicit TMainStatusPanel(QWidget* parent = nullptr);

    QLabel* LabelStatusUserHeader;
    QLabel* LabelStatusUserID;
    QLabel* LabelStatusProjectHeader;
    QLabel* LabelStatusProjectName;
    QLabel* LabelStatusLocalTimeHeader;
    QLabel* LabelStatusLocalTime;
    QLabel* LabelStatusNumSelectedHeader;
    QLabel* LabelStatusNumSelected;
};

// The panel's height in pixels.
constexpr int STATUS_PANEL_HEIGHT = 36;
