// "Grafik Einstellungen": the looks of one graph element (colour, width, point symbol,
// big symbols, joining lines) and, for a probe channel, its display mode and unit.
#pragma once

#include <QDialog>

#include "TandorV2GraphDlgRules.h"

class QCheckBox;
class QComboBox;
class QLabel;
class TVLColorPickerButton;
class TVLTarget_WDLV2;

namespace TandorV2 {

// The width list both element dialogs share: line i drawn i + 1 pixels wide.
void FillGraphWidthList(QComboBox& AList);
// Colour, width, symbol and joining lines as both dialogs show them.
TGraphDlgValues GraphLooksOf(const TVLColorPickerButton& AColor, const QComboBox& AWidth, const QComboBox& ASymbol,
                             const QCheckBox& ALines);

class TGraphEditDlgForm : public QDialog {
    Q_OBJECT
public:
    explicit TGraphEditDlgForm(QWidget* AParent = nullptr);
    // 1 on OK with the element changed; 2 otherwise.
    int Execute(TVLTarget_WDLV2& ATarget, TVLGraphElemWDL& AElem);

    // Shows the element; the channel is the probe channel it names, nullptr for inputs.
    void Show(const TVLGraphElemWDL& AElem, const TPbWDL* APort, const TSenWDL* AChannel);
    TGraphDlgValues Values() const;

    TVLColorPickerButton* Color = nullptr;
    QComboBox* Width = nullptr;
    QComboBox* Symbol = nullptr;
    QCheckBox* BigSymbols = nullptr;
    QCheckBox* Lines = nullptr;
    QComboBox* Mode = nullptr;
    QComboBox* Unit = nullptr;
    QLabel* SensorCaption = nullptr;
    QLabel* ModeCaption = nullptr;
};

}  // namespace TandorV2
