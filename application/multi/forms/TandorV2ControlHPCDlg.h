// The control-job dialog "Neuer Steuerungsauftrag": a new interval or measurement table
// for the running recording, valid from a moment (or at once) until another (or without
// limit). On OK it writes control entry 0 of the logger model's write block.
#pragma once

#include <QDialog>
#include <functional>

class QPushButton;
class TVLTarget_WDLV2;

namespace TandorV2 {

class TCtrlPanels;

class TControlHPCDlgForm : public QDialog {
    Q_OBJECT
public:
    explicit TControlHPCDlgForm(QWidget* AParent = nullptr);

    int Execute(TVLTarget_WDLV2& ATarget, const std::function<qint32()>& ANowUTC);

    QString SettingsKey;
    QString SetupFolder;
    std::function<void()> OnManager;

    TCtrlPanels* Panels = nullptr;
    QPushButton* BtnOK = nullptr;
    QPushButton* BtnCancel = nullptr;

private:
    void OKClick();

    TVLTarget_WDLV2* fTarget = nullptr;
    std::function<qint32()> fNowUTC;
};

}  // namespace TandorV2
