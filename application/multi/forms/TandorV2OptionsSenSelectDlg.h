// The display settings of a probe port's channels, "Anzeige Einstellungen": the list of
// its channels, and for the chosen one its unit and decimals, handed on at once while
// the list stays open.
#pragma once

#include <QDialog>
#include <functional>

class QComboBox;
class QListWidget;
class QPushButton;
class QSpinBox;
class TVLTarget_WDLV2;

namespace TandorV2 {

class TOptionsSenDlgForm : public QDialog {
    Q_OBJECT
public:
    explicit TOptionsSenDlgForm(QWidget* AParent = nullptr);

    // On OK AUnitID and APrec hold the choice.
    int Execute(const QString& ASensorText, int ASensorID, int& AUnitID, int& APrec);

    QComboBox* ComboBoxUnit = nullptr;
    QSpinBox* EditPrec = nullptr;
    QPushButton* BtnOK = nullptr;
    QPushButton* BtnCancel = nullptr;
};

class TOptionsSenSelectDlgForm : public QDialog {
    Q_OBJECT
public:
    explicit TOptionsSenSelectDlgForm(QWidget* AParent = nullptr);

    int Execute(TVLTarget_WDLV2& ATarget, int APort, const std::function<void(int, int, int)>& AApply);
    void BtnOptionsClick();

    QListWidget* ListOfSen = nullptr;
    QPushButton* BtnOptions = nullptr;
    QPushButton* BtnClose = nullptr;
    TOptionsSenDlgForm* OptionsSenDlg = nullptr;

private:
    TVLTarget_WDLV2* fTarget = nullptr;
    int fPort = -1;
    std::function<void(int, int, int)> fApply;
};

}  // namespace TandorV2
