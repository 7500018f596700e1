// The measuring-point dialog of a probe port, "Messstelle" and the port's name: a new
// name, top of casing, ground level and density of the water, or the data erased. It
// edits the port's write block; the caller sends it.
#pragma once

#include <QDialog>
#include <memory>

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class TEditDensDlgForm;
class TEditGOKDlgForm;
class TEditROKDlgForm;
class TVLTarget_WDLV2;

namespace TandorV2 {

class TLocationEdit;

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
    // The probe program's single-value dialogs of a measuring point.
    TEditROKDlgForm* EditROKDlg = nullptr;
    TEditGOKDlgForm* EditGOKDlg = nullptr;
    TEditDensDlgForm* EditDensDlg = nullptr;

private:
    void ShowLabels();

    std::unique_ptr<TLocationEdit> fEdit;
};

}  // namespace TandorV2
