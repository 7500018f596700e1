// The notice before a depth-to-water entry: the rest water level can only be entered
// with the probe at its final position. "&Eingeben" goes on, "Abbruch" does not.
#pragma once

#include "VLFormParts.h"

class QLabel;
class QPushButton;

class TVLWarnTOCBoxForm : public TVLFixedForm {
    Q_OBJECT
public:
    explicit TVLWarnTOCBoxForm(QWidget* owner = nullptr);

    QLabel* VirtualImage1;
    QLabel* Label1;
    QLabel* Label2;
    QLabel* Label4;
    QLabel* Label3;
    QPushButton* BtnOK;
    QPushButton* BtnCancel;

protected:
    void showEvent(QShowEvent* e) override;
};
