// The protocol-entry dialog "Protokolleintrag": a text of at most 24 characters for the
// recording's event log.
#pragma once

#include <QDialog>

class QLineEdit;
class QPushButton;

namespace TandorV2 {

class TTxtInputDlgForm : public QDialog {
    Q_OBJECT
public:
    explicit TTxtInputDlgForm(QWidget* AParent = nullptr);

    int Execute(QString& AText);

    QLineEdit* EditTxt = nullptr;
    QPushButton* BtnOK = nullptr;
    QPushButton* BtnCancel = nullptr;
};

}  // namespace TandorV2
