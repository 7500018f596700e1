// "Grafiksensor auswählen": the new graph element. It walks the channel pages of the
// channel selection (recorded inputs only) and ends on one options page with the
// curve's looks (colour, width, symbol, joining lines) and, for a probe channel, its
// unit and display mode.
#pragma once

#include "TandorV2GraphDlgRules.h"
#include "TandorV2SelectSensorDlg.h"

class QCheckBox;

namespace TandorV2 {

class TSelectGraphDlgForm : public TSelectSensorDlgForm {
    Q_OBJECT
public:
    explicit TSelectGraphDlgForm(QWidget* AParent = nullptr);
    // 1 on OK with the new element filled in (shown); 2 otherwise.
    int Execute(TVLTarget_WDLV2& ATarget, TVLGraphElemWDL& AElem);

    TGraphDlgValues Values() const;

    QWidget* PageOptions = nullptr;
    TVLColorPickerButton* Color = nullptr;
    QComboBox* Width = nullptr;
    QComboBox* Symbol = nullptr;
    QCheckBox* Lines = nullptr;
    QComboBox* Mode = nullptr;
    QComboBox* Unit = nullptr;
    QLabel* ModeCaption = nullptr;
    QLabel* UnitCaption = nullptr;
    QLabel* ChannelCaption = nullptr;

protected:
    bool RecordedInputsOnly() const override { return true; }
    void ShowOptions(int AKind) override;
    void Finish() override;

private:
    TElementChoice fPick;
    const TSenWDL* fChannel = nullptr;
};

}  // namespace TandorV2
