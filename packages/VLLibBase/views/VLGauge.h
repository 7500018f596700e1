// A percentage gauge as the progress dialogs show it: a sunken box filled from the left
// in its colour up to the progress, with the percentage in its middle. It paints with
// plain fills and repaints only when the percentage changes, so a dialog can refresh
// it at every step of a long conversion at no cost.
#pragma once

#include <QColor>
#include <QWidget>

class TVLGauge : public QWidget {
    Q_OBJECT
public:
    explicit TVLGauge(QWidget* parent = nullptr);

    int Progress() const { return fProgress; }
    // Kept within 0 to 100.
    void SetProgress(int progress);
    QColor ForeColor = QColor(0, 0, 255);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* e) override;

private:
    int fProgress = 0;
};
