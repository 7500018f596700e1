// The entry of the measured distance between the top of casing and the water surface,
// in metres, that the depth-to-water display is referred to.
#pragma once

#include "VLFormParts.h"

class QLabel;
class QPushButton;
class TVLEdit;

class TVLEditTOCBoxForm : public TVLFixedForm {
    Q_OBJECT
public:
    explicit TVLEditTOCBoxForm(QWidget* owner = nullptr);

    // The field starts at 0 with the focus each time.
    void FormShow();

    QLabel* VirtualImage1;
    QLabel* Label1;
    QLabel* Label3;
    TVLEdit* EditTOC;
    QLabel* Label2;
    QPushButton* btnCancel;
    QPushButton* btnOK;

public slots:
    // OK only with a valid number in the field.
    void done(int result) override;

protected:
    void showEvent(QShowEvent* e) override;
};
