// The dialogs of the main window behind the library's dialog interface: created once with
// the window and kept for its life (the table options, bound to the options they edit,
// are made for each showing). A dialog this program does not have yet answers
// cancel, so the action that asked for it changes nothing.
#pragma once

#include "TandorV2Dialogs.h"

class QWidget;
class TMesTableManagerDlgForm;
class TReadOptionsDlgForm;
class TTxtInputDlgForm;
class TVLWarnSystime;

namespace TandorV2 {

class TControlHPCDlgForm;
class TEditSensorDlgForm;
class TEditTOCDlgForm;
class TLocationHPCDlgForm;
class TOptionsAIDlgForm;
class TOptionsDIDlgForm;
class TOptionsEnvDlgForm;
class TOptionsSenSelectDlgForm;
class TOptionsTargetDlgForm;
class TMain;
class TOptionsValDlgForm;
class TRecordHPCConfirmDlgForm;
class TRecordHPCDlgForm;
class TStartDlgForm;
class TSelectSensorDlgForm;
class TTabMainDlgForm;

class TFormDialogs : public TNoDialogs {
public:
    explicit TFormDialogs(QWidget* AOwner);

    int WarnSystime() override;
    int RecordHPC(TVLTarget_WDLV2& ATarget) override;
    int RecordHPCConfirm(const TVLTarget_WDLV2& ATarget, bool& AClearTOCx, bool& AClearPBx) override;
    int ControlHPC(TVLTarget_WDLV2& ATarget) override;
    int StartDlg(const TVLTarget_WDLV2& ATarget, qint32& AStart) override;
    int ReadOptions(const TVLTarget_WDLV2& ATarget, quint32& AReadFrom, quint32& AReadTo) override;
    int TxtInput(QString& AText) override;
    int LocationHPC(TVLTarget_WDLV2& ATarget, int APort) override;
    int EditTOC(const TVLTarget_WDLV2& ATarget, int APort, bool& AErase, double& AMetres) override;
    int OptionsAI(TOptionsAIData& AData) override;
    int OptionsDI(TOptionsDIData& AData) override;
    int OptionsTarget(TOptionsEnv& AOptions) override;
    int OptionsEnv(TOptionsEnv& AOptions) override;
    int EditSensor(TVLTarget_WDLV2& ATarget, TElementChoice& AChoice) override;
    int MesTableManager() override;
    int OptionsSenSelectPB(TVLTarget_WDLV2& ATarget, int APort,
                           const std::function<void(int, int, int)>& AApply) override;
    int OptionsTab(TProbeTableOptions& AOptions) override;
    int OptionsVal(TValueOptions& AOptions) override;
    int TabMainManager(std::vector<TPageLine>& ALines) override;
    int SelectSensor(TVLTarget_WDLV2& ATarget, TElementChoice& AChoice) override;

    TOptionsValDlgForm* OptionsValDlg = nullptr;
    TTabMainDlgForm* TabMainDlg = nullptr;
    TSelectSensorDlgForm* SelectSensorDlg = nullptr;
    TVLWarnSystime* WarnSystimeDlg = nullptr;
    TRecordHPCDlgForm* RecordHPCDlg = nullptr;
    TRecordHPCConfirmDlgForm* RecordHPCConfirmDlg = nullptr;
    TControlHPCDlgForm* ControlHPCDlg = nullptr;
    TStartDlgForm* StartDlgForm = nullptr;
    TReadOptionsDlgForm* ReadOptionsDlg = nullptr;
    TTxtInputDlgForm* TxtInputDlg = nullptr;
    TLocationHPCDlgForm* LocationHPCDlg = nullptr;
    TEditTOCDlgForm* EditTOCDlg = nullptr;
    TOptionsAIDlgForm* OptionsAIDlg = nullptr;
    TOptionsDIDlgForm* OptionsDIDlg = nullptr;
    TOptionsTargetDlgForm* OptionsTargetDlg = nullptr;
    TOptionsEnvDlgForm* OptionsEnvDlg = nullptr;
    TEditSensorDlgForm* EditSensorDlg = nullptr;
    TMesTableManagerDlgForm* MesTableManagerDlg = nullptr;
    TOptionsSenSelectDlgForm* OptionsSenSelectDlg = nullptr;
    // The program the dialogs serve: its folders, main data file and clock.
    TMain* Main = nullptr;

private:
    QWidget* fOwner;
};

}  // namespace TandorV2
