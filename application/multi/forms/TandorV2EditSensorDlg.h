// The editor of one overview element "Anzeigeelement bearbeiten": title and six colours
// of an analog input, digital input or probe channel, the decimals of the first and
// last, and the unit and display mode of a probe channel.
#pragma once

#include <QDialog>
#include <vector>

#include "TandorV2Dialogs.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;
class TPbWDL;
class TVLColorPickerButton;
class TVLTarget_WDLV2;

namespace TandorV2 {

// The display modes a probe channel offers, each only after the one before it: level
// above the sensor, then depth below top of casing, below ground, level above datum.
// Empty for a channel that measures no pressure.
std::vector<std::pair<int, QString>> ProbeChannelModes(const TPbWDL& APort, int AChannel);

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

private:
    std::vector<int> fModes;
};

}  // namespace TandorV2
