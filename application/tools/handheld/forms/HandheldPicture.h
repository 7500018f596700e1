// The picture of a handheld terminal on the transfer window: body, screen with a data
// list and the keypad, drawn at any size.
#pragma once

#include <QWidget>

class THandheldPicture : public QWidget {
    Q_OBJECT
public:
    explicit THandheldPicture(QWidget* parent = nullptr);
    QSize sizeHint() const override { return {110, 210}; }

protected:
    void paintEvent(QPaintEvent* e) override;
};
