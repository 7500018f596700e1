// The channel selection of an overview panel ("Sensor auswählen"): a wizard that goes
// from the kind (analog input, digital input, probe) over the channel to its looks
// (decimals, unit and display mode of a probe channel, title, six colours), and hands
// the choice back in the element choice. The graph element wizard shares its first pages
// and brings its own options page.
#pragma once

#include <QDialog>

#include "TandorV2Dialogs.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QStackedWidget;
class TVLColorPickerButton;
class TVLTarget_WDLV2;

namespace TandorV2 {

class TSelectSensorDlgForm : public QDialog {
    Q_OBJECT
public:
    explicit TSelectSensorDlgForm(QWidget* AParent = nullptr);
    // 1 on OK with the choice filled in; 2 otherwise.
    int Execute(TVLTarget_WDLV2& ATarget, TElementChoice& AChoice);

    void BtnNextClick();
    void BtnBackClick();
    void PortListClick();
    void ChannelListClick();

    QStackedWidget* Notebook = nullptr;
    QRadioButton* RadioAI = nullptr;
    QRadioButton* RadioDI = nullptr;
    QRadioButton* RadioPB = nullptr;
    QListWidget* ListAI = nullptr;
    QListWidget* ListDI = nullptr;
    QListWidget* ListPorts = nullptr;
    QListWidget* ListChannels = nullptr;
    QLabel* LabelAI = nullptr;
    QLabel* LabelDI = nullptr;
    QLabel* LabelPort = nullptr;
    QLabel* LabelSensor = nullptr;
    QSpinBox* EditAIPrec = nullptr;
    QSpinBox* EditPBPrec = nullptr;
    QComboBox* ComboUnit = nullptr;
    QComboBox* ComboMode = nullptr;
    QLineEdit* EditTitle[3] = {};
    TVLColorPickerButton* Pickers[3][6] = {};
    QPushButton* BtnBack = nullptr;
    QPushButton* BtnNext = nullptr;
    QPushButton* BtnOK = nullptr;

protected:
    // Fills the lists, shows page 0 and runs the dialog on the choice; 1 on OK.
    int Run(TVLTarget_WDLV2& ATarget, TElementChoice& AChoice);
    // Only recorded inputs in the input lists, "(n) name", and the chosen index is the
    // input's number; otherwise every input, "[n] name", chosen by its line.
    virtual bool RecordedInputsOnly() const { return false; }
    // The channel of kind 0 (AI), 1 (DI) or 2 (probe) is chosen: show its options page.
    virtual void ShowOptions(int AKind);
    // "OK" on an options page.
    virtual void Finish();
    int KindIndex() const;

    TVLTarget_WDLV2* fTarget = nullptr;
    TElementChoice* fChoice = nullptr;

private:
    QWidget* OptionsPage(int AKind, QWidget* AExtra);
    // The list page the options page was reached from ("Zurück" returns there).
    int fListPage = 0;
    // The modes the mode list offers, by line.
    std::vector<int> fModes;
};

}  // namespace TandorV2
