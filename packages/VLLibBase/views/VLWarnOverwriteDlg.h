// The modal question whether an existing export file is overwritten: "&Ja" 6, "&Alle"
// 12, "&Nein" 7, "Abbruch" 2; Enter answers Yes, Escape and the close box Cancel.
#pragma once

#include "VLFormParts.h"

class QLabel;
class QPushButton;

class TVLWarnOverwriteDlgForm : public TVLFixedForm {
    Q_OBJECT
public:
    explicit TVLWarnOverwriteDlgForm(QWidget* owner = nullptr);

    void FormShow();

    QLabel* Image1;
    QLabel* Label1;
    QLabel* LabelDst;
    QLabel* Label2;
    QLabel* Label3;
    QPushButton* BtnYes;
    QPushButton* BtnAll;
    QPushButton* BtnNo;
    QPushButton* BtnCancel;

protected:
    void showEvent(QShowEvent* e) override;
};
