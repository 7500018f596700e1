// The WDL viewer's new-element wizard "Grafiksensor auswählen": the channel group, then
// an analog input, a digital input or a probe channel among the recorded ones, then the
// curve's look and, for a probe channel, its display mode and unit. On OK Data is the
// new element. Each mode entry carries its mode, so a list without the modes a channel
// cannot show still stores the one chosen.
#pragma once

#include <QDialog>

#include "VLDesktop_WDLV2.h"

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QLabel;
class QListWidget;
class QPushButton;
class QRadioButton;
class QStackedWidget;
class TVLColorPickerButton;
class TVLTarget_WDLV2;

class TSelectGraphDlgForm : public QDialog {
    Q_OBJECT
public:
    enum Page { pgGroup, pgAI, pgDI, pgPB, pgOptions };

    TSelectGraphDlgForm(TVLTarget_WDLV2& target, QWidget* parent = nullptr);

    TVLGraphElemWDL Data;

    QStackedWidget* Pages = nullptr;
    QRadioButton* RadioAI = nullptr;
    QRadioButton* RadioDI = nullptr;
    QRadioButton* RadioPB = nullptr;
    QListWidget* ListBoxAI = nullptr;
    QListWidget* ListBoxDI = nullptr;
    QListWidget* ListBoxPBi8144 = nullptr;
    QListWidget* ListBoxPBSen = nullptr;
    TVLColorPickerButton* ColorPicker = nullptr;
    QComboBox* ComboBoxWidth = nullptr;
    QButtonGroup* RadioGroupDots = nullptr;
    QCheckBox* CheckBoxLines = nullptr;
    QComboBox* ComboBoxMode = nullptr;
    QComboBox* ComboBoxUnit = nullptr;
    QLabel* LabelMode = nullptr;
    QLabel* LabelUnit = nullptr;
    QPushButton* BtnPrev = nullptr;
    QPushButton* BtnNext = nullptr;
    QPushButton* BtnOK = nullptr;

    // Prepares the wizard on its group page.
    void FormShow();
    void ListBoxPBi8144Click();
    void BtnNextClick();
    void BtnPrevClick();
    // Completes Data from the options page.
    void GetData();

protected:
    void showEvent(QShowEvent* e) override;
    void done(int result) override;

private:
    void showOptions(bool probe);

    TVLTarget_WDLV2& fTarget;
};
