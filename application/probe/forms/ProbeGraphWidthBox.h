// The line width list of the graph element dialogs: entries 0 to 6, each drawn as a
// black line entry + 1 pixels wide, in the list and in the closed box.
#pragma once

#include <QComboBox>

class TProbeGraphWidthBox : public QComboBox {
public:
    explicit TProbeGraphWidthBox(QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* e) override;
};
