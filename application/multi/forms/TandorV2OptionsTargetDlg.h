// The target dialog "Adresse und Zielgerät": IP address and port of the logger, the
// serial number and type the connection checks.
#pragma once

#include <QDialog>

class QComboBox;
class QPushButton;
class QSpinBox;

namespace TandorV2 {

class TOptionsEnv;

class TOptionsTargetDlgForm : public QDialog {
    Q_OBJECT
public:
    explicit TOptionsTargetDlgForm(QWidget* AParent = nullptr);

    void SetData(const TOptionsEnv& AOptions);
    void GetData(TOptionsEnv& AOptions) const;
    int Execute(TOptionsEnv& AOptions);

    // The fields take any number, so that a wrong one reaches the check on OK.
    QSpinBox* EditIP[4] = {};
    QSpinBox* EditPort = nullptr;
    QSpinBox* EditSerialID = nullptr;
    QComboBox* TypeIDList = nullptr;
    QPushButton* BtnOK = nullptr;
    QPushButton* BtnCancel = nullptr;

private:
    void OKClick();
};

}  // namespace TandorV2
