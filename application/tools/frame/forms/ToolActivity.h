// The turning activity indicator of the waiting windows: twelve spokes around a centre,
// the brightest one moving on at every tick of its ticker while the window waits.
#pragma once

#include <QWidget>
#include <memory>

#include "VLTicker.h"

class TToolActivity : public QWidget {
    Q_OBJECT
public:
    explicit TToolActivity(std::unique_ptr<IVLTicker> ticker, QWidget* parent = nullptr);

    void Start();
    void Stop();
    bool IsActive() const { return fTicker->IsActive(); }
    // Steps made since it was created.
    int Steps() const { return fSteps; }

    QSize sizeHint() const override { return {32, 32}; }

protected:
    void paintEvent(QPaintEvent* e) override;

private:
    std::unique_ptr<IVLTicker> fTicker;
    int fSteps = 0;
};
