// The digital-input options dialog: channel name and the texts of its two states.
#pragma once

#include <QDialog>

#include "TandorV2Dialogs.h"

class QLineEdit;
class QPushButton;

namespace TandorV2 {

class TOptionsDIDlgForm : public QDialog {
    Q_OBJECT
public:
    explicit TOptionsDIDlgForm(QWidget* AParent = nullptr);

    int Execute(TOptionsDIData& AData);

    QLineEdit* EditAlias = nullptr;
    QLineEdit* EditOFF = nullptr;
    QLineEdit* EditON = nullptr;
    QPushButton* BtnOK = nullptr;
    QPushButton* BtnCancel = nullptr;
};

}  // namespace TandorV2
