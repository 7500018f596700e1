// The program settings dialog "Einstellungen": automatic read-out, window size, large
// packets and their size, and the automatic conversion with its format.
#pragma once

#include <QDialog>

class QCheckBox;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QTabWidget;

namespace TandorV2 {

class TOptionsEnv;

class TOptionsEnvDlgForm : public QDialog {
    Q_OBJECT
public:
    explicit TOptionsEnvDlgForm(QWidget* AParent = nullptr);

    void SetData(const TOptionsEnv& AOptions);
    void GetData(TOptionsEnv& AOptions) const;
    int Execute(TOptionsEnv& AOptions);

    QTabWidget* Pages = nullptr;
    QCheckBox* CheckBoxAutoRead = nullptr;
    QCheckBox* CheckBoxStartMax = nullptr;
    QCheckBox* CheckBoxXL = nullptr;
    QSpinBox* EditPktSize = nullptr;
    QCheckBox* CheckBoxAutoConvert = nullptr;
    QRadioButton* RadioTxt = nullptr;
    QRadioButton* RadioHPC = nullptr;
    QPushButton* BtnOK = nullptr;
    QPushButton* BtnCancel = nullptr;
};

}  // namespace TandorV2
