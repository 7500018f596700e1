// The entry of the zero value of a channel's relative (normalised) display, in the
// channel's unit. OK stands first, so Enter right after opening keeps the value given.
#pragma once

#include "VLFormParts.h"

class QLabel;
class QPushButton;
class TVLEdit;

class TVLEditRELBoxForm : public TVLFixedForm {
    Q_OBJECT
public:
    explicit TVLEditRELBoxForm(QWidget* owner = nullptr);

    QLabel* Label1;
    QLabel* Label2;
    TVLEdit* EditREL;
    QLabel* LabelUnit;
    QPushButton* BtnOK;
    QPushButton* BtnCancel;

    // Whether the dialog may close with result: OK needs a valid number in the field
    // ("Eingabe ungültig" for an empty one); anything else may close.
    bool FormCloseQuery(int result);

public slots:
    void done(int result) override;

protected:
    void showEvent(QShowEvent* e) override;
};
