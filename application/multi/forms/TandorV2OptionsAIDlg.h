// The analog-input options dialog: channel name, unit text, range, decimals and the
// median filter where the logger has one.
#pragma once

#include <QDialog>

#include "TandorV2Dialogs.h"

class QDoubleSpinBox;
class QLineEdit;
class QPushButton;
class QSpinBox;

namespace TandorV2 {

class TOptionsAIDlgForm : public QDialog {
    Q_OBJECT
public:
    explicit TOptionsAIDlgForm(QWidget* AParent = nullptr);

    int Execute(TOptionsAIData& AData);
    void done(int AResult) override;

    QLineEdit* EditAlias = nullptr;
    QLineEdit* EditAliasUnit = nullptr;
    QSpinBox* EditComma = nullptr;
    QDoubleSpinBox* EditMin = nullptr;
    QDoubleSpinBox* EditMax = nullptr;
    QSpinBox* EditMedian = nullptr;
    QPushButton* BtnOK = nullptr;
    QPushButton* BtnCancel = nullptr;

private:
    bool fCanDoMedian = false;
};

}  // namespace TandorV2
