// The measuring-point dialog of a probe port, "Messstelle" and the port's name: a new
// name, top of casing, ground level and density of the water, or the data erased. It
// edits the port's write block; the caller sends it.
#pragma once

#include <QDialog>
#include <memory>

class QDoubleSpinBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class TVLTarget_WDLV2;

namespace TandorV2 {

class TLocationEdit;

// One value in its unit: the heights and the density of the measuring point.
class TValueInputDlgForm : public QDialog {
    Q_OBJECT
public:
    TValueInputDlgForm(QWidget* AParent, const char* AName, const QString& ACaption, const QString& APrompt,
                       const QString& ALabel, const QString& AUnit, double AMin, double AMax);
    // On OK AValue holds the input.
    int Execute(double& AValue);

    QDoubleSpinBox* EditValue = nullptr;
    QPushButton* BtnOK = nullptr;
    QPushButton* BtnCancel = nullptr;
};

class TLocationHPCDlgForm : public QDialog {
    Q_OBJECT
public:
    explicit TLocationHPCDlgForm(QWidget* AParent = nullptr);
    ~TLocationHPCDlgForm() override;

    int Execute(TVLTarget_WDLV2& ATarget, int APort);

    bool IsChanged = false;
    QRadioButton* RadioData = nullptr;
    QRadioButton* RadioErase = nullptr;
    QGroupBox* GroupData = nullptr;
    QLineEdit* EditName = nullptr;
    QLabel* LabelActROK = nullptr;
    QLabel* LabelActGOK = nullptr;
    QLabel* LabelDensity = nullptr;
    QPushButton* BtnROK = nullptr;
    QPushButton* BtnGOK = nullptr;
    QPushButton* BtnDensity = nullptr;
    QPushButton* BtnOK = nullptr;
    QPushButton* BtnCancel = nullptr;
    TValueInputDlgForm* EditROKDlg = nullptr;
    TValueInputDlgForm* EditGOKDlg = nullptr;
    TValueInputDlgForm* EditDensDlg = nullptr;

private:
    void ShowLabels();

    std::unique_ptr<TLocationEdit> fEdit;
};

}  // namespace TandorV2
