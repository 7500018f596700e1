// The WDL viewer's graph element options dialog "Grafik Einstellungen": colour, line
// width, point symbol, joined lines and big symbols of one element. The caller fills
// Data, shows the dialog and on OK takes Data back; channel, mode, unit and the check
// mark stay as they were.
#pragma once

#include <QDialog>

#include "VLDesktop_WDLV2.h"

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QLabel;
class TVLColorPickerButton;

class TOptionsGrpDlgForm : public QDialog {
    Q_OBJECT
public:
    explicit TOptionsGrpDlgForm(QWidget* parent = nullptr);

    TVLGraphElemWDL Data;
    QLabel* LabelSensor = nullptr;
    QLabel* LabelMode = nullptr;
    TVLColorPickerButton* ColorPicker = nullptr;
    QComboBox* ComboBoxWidth = nullptr;
    QButtonGroup* RadioGroupDots = nullptr;
    QCheckBox* CheckBoxLines = nullptr;
    QCheckBox* CheckBoxBigSym = nullptr;

    // Data into the controls.
    void FormShow();
    // The controls into Data.
    void GetData();

protected:
    void showEvent(QShowEvent* e) override;
    void done(int result) override;
};
