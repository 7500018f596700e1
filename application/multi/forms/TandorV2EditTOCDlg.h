// The depth-reference dialog "Abstich" of a probe's level channel: the measured distance
// from the top of casing to the water in metres, or the reference erased; the picture of
// the measurement beside it.
#pragma once

#include <QDialog>

class QDoubleSpinBox;
class QLabel;
class QPushButton;
class QRadioButton;
class TVLImageTOC;
class TVLTarget_WDLV2;

namespace TandorV2 {

class TEditTOCDlgForm : public QDialog {
    Q_OBJECT
public:
    explicit TEditTOCDlgForm(QWidget* AParent = nullptr);

    int Execute(const TVLTarget_WDLV2& ATarget, int APort, bool& AErase, double& AMetres);

    TVLImageTOC* ImageTOC = nullptr;
    QLabel* LabelPB = nullptr;
    QLabel* LabelKN = nullptr;
    QLabel* LabelText1 = nullptr;
    QLabel* LabelText2 = nullptr;
    QDoubleSpinBox* EditTOC = nullptr;
    QRadioButton* RadioTOC = nullptr;
    QRadioButton* RadioErase = nullptr;
    QPushButton* BtnOK = nullptr;
    QPushButton* BtnCancel = nullptr;

private:
    void SetMode();
};

}  // namespace TandorV2
