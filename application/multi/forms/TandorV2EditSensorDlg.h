// The editor of one overview element "Anzeigeelement bearbeiten": title and six colours
// of an analog input, digital input or probe channel, the decimals of the first and
// last, and the unit and display mode of a probe channel.
#pragma once

#include <QDialog>

#include "TandorV2Dialogs.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;
class TVLColorPickerButton;
class TVLTarget_WDLV2;

namespace TandorV2 {

class TEditSensorDlgForm : public QDialog {
    Q_OBJECT
public:
    explicit TEditSensorDlgForm(QWidget* AParent = nullptr);

    // Nothing (2) without a channel in the choice; on OK the choice holds the looks.
    int Execute(TVLTarget_WDLV2& ATarget, TElementChoice& AChoice);

    QLabel* LabelHead = nullptr;
    QLabel* LabelPort = nullptr;
    QLabel* LabelSensor = nullptr;
    QLineEdit* EditName = nullptr;
    QSpinBox* EditPrec = nullptr;
    QComboBox* ComboUnit = nullptr;
    QComboBox* ComboMode = nullptr;
    TVLColorPickerButton* Pickers[6] = {};
    QPushButton* BtnOK = nullptr;
    QPushButton* BtnCancel = nullptr;
};

}  // namespace TandorV2
