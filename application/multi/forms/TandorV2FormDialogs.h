// The dialogs of the main window behind the library's dialog interface: created once with
// the window and kept for its life (the table options, bound to the options they edit,
// are made for each showing). A dialog this program does not have yet answers
// cancel, so the action that asked for it changes nothing.
#pragma once

#include "TandorV2Dialogs.h"

class QWidget;
class TVLWarnSystime;

namespace TandorV2 {

class TOptionsValDlgForm;
class TSelectSensorDlgForm;
class TTabMainDlgForm;

class TFormDialogs : public TNoDialogs {
public:
    explicit TFormDialogs(QWidget* AOwner);

    int WarnSystime() override;
    int OptionsTab(TProbeTableOptions& AOptions) override;
    int OptionsVal(TValueOptions& AOptions) override;
    int TabMainManager(std::vector<TPageLine>& ALines) override;
    int SelectSensor(TVLTarget_WDLV2& ATarget, TElementChoice& AChoice) override;

    TOptionsValDlgForm* OptionsValDlg = nullptr;
    TTabMainDlgForm* TabMainDlg = nullptr;
    TSelectSensorDlgForm* SelectSensorDlg = nullptr;
    TVLWarnSystime* WarnSystimeDlg = nullptr;

private:
    QWidget* fOwner;
};

}  // namespace TandorV2
