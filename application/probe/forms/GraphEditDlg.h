// The graph element dialog "Grafik Einstellungen": colour, line width, point symbol,
// lines and big symbols of one curve, its unit for channels that have a unit list, and
// whether the look becomes the default of the channel kind and mode. The caller copies
// the element into Data, shows the dialog and on OK takes Data back. The channel is
// looked up in the device's channels only when its index names one.
#pragma once

#include "ProbeDialog.h"
#include "VLGraphDesktopVLL.h"

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QLabel;
class TSensor;
class TVLColorPickerButton;
class TVLTarget;

class TGraphEditDlgForm : public TProbeDialog {
    Q_OBJECT
public:
    explicit TGraphEditDlgForm(TVLTarget& target, QWidget* parent = nullptr, bool okDefault = true);

    TVLGraphElemVLL Data;

    QLabel* LabelSensor = nullptr;
    QLabel* LabelMode = nullptr;
    QComboBox* ComboBoxPBUnit = nullptr;
    TVLColorPickerButton* ColorPicker = nullptr;
    QComboBox* ComboBoxWidth = nullptr;
    QCheckBox* CheckBoxLines = nullptr;
    QButtonGroup* GroupDots = nullptr;
    QCheckBox* CheckBoxBigSym = nullptr;
    QCheckBox* CheckBoxAsDefault = nullptr;

    // Shows the dialog on data; on OK data takes the edit and asDefault the box
    // "&Als Standard ...". Returns the modal result.
    int Edit(TVLGraphElemVLL& data, bool& asDefault);

    void done(int result) override;

protected:
    void showEvent(QShowEvent* e) override;

private:
    // The element's channel; nullptr when its index names none.
    const TSensor* Sensor() const;
    bool HasUnitList() const;

    TVLTarget& fTarget;
};
