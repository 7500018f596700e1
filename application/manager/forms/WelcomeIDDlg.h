// The user data dialog ("Benutzerdaten eingeben"): the two-character user ID under
// which the operator works, the user name and the start switch. OK is refused, after
// the error box, until the ID has exactly two characters; closing the window cancels.
#pragma once

#include <QDialog>

class QCheckBox;
class QPushButton;
class TVLEdit;

class TWelcomeIDDlg : public QDialog {
    Q_OBJECT
public:
    explicit TWelcomeIDDlg(QWidget* parent = nullptr);

    void BtnOKClick();

    TVLEdit* EditID;
    TVLEdit* EditUserName;
    QCheckBox* CheckBoxShowOnStart;
    QPushButton* BtnOK;
};
