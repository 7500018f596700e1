// The probe program's long-lived dialogs of the operator actions, created once with the
// main window, and the answers they give the program library (IProbeDialogs): the clock
// warning, the recording wizard with its confirmation, the resume and control dialogs,
// the table manager, the reference and measuring-point dialogs, the text entry, the
// alarm wizard and output options, the clock adjustment, the progress dialogs of the
// automatic conversions, the port choice, the channel options and the about box.
#pragma once

#include <QObject>

#include "EditValueDlg.h"
#include "ProbeDialogs.h"
#include "VLTicker.h"

class QWidget;
class TAdjustRtcDlgForm;
class TAlarmPortOptionsDlgForm;
class TControlDlgForm;
class TEditMPDataDlgForm;
class TMesTableManagerDlgForm;
class TModeSenSelectDlgForm;
class TOptionsComDlgForm;
class TOptionsSenAIDlgForm;
class TOptionsSenDlgForm;
class TOptionsSenSelectDlgForm;
class TRecordDlgForm;
class TRecordWrnDlgForm;
class TSetSensorThrDlgForm;
class TStartDlgForm;
class TTxtInputDlgForm;
class TVLAbout;
class TVLCnvProgressDlg;
class TVLCnvToHpcQdlDlgForm;
class TVLCnvToLmxQdlDlgForm;
class TVLCnvToTxtQDLDlgForm;
class TVLCnvToXlsQdlDlgForm;
class TVLCnvToUsrQdlDlgForm;
class TVLEditREL;
class TVLEditTOC;
class TVLWarnSystime;
class TVLWarnTOC;

class TProbeDialogForms : public QObject, public IProbeDialogs {
    Q_OBJECT
public:
    TProbeDialogForms(QWidget* owner, TVLTickerFactory tickers = VLMakeQtTicker);

    int WarnSystime() override;
    int RecordWizard(TVLTarget& target, const TProbeDialogPlace& place) override;
    int ResumeRecording(quint32 deviceActual, bool deviceUTC, quint32& start) override;
    int RecordControl(TVLTarget& target, const TProbeDialogPlace& place) override;
    void TableManager(const QString& setupFolder) override;
    bool WarnTOC() override;
    bool EditTOC(double& metres) override;
    bool EditREL(quint8 sensorID, quint8 unitID, bool isAI, const AnsiString& aliasUnit, double& value) override;
    int MeasuringPoint(TVLTarget& target) override;
    int ModeSenSelect(TVLTarget& target) override;
    int TextInput(QString& text) override;
    int AlarmThresholds(TVLTarget& target, int sensor, int comma, const QString& settingsKey, bool& activate) override;
    int AlarmPortOptions(int& mode, int& pulseWidth) override;
    int AdjustRtc(TProbeRtc& rtc) override;
    int Convert(const TProbeConvertJob& job) override;
    int ChoosePort(int& index) override;
    int ChannelOptions(TProbeSenData& data, bool saveAvailable, bool& save) override;
    int AnalogOptions(TSensor& sensor, bool saveAvailable, bool& save) override;
    int ChannelList(TVLTarget& target, bool& save) override;
    void About(const QString& productMain, const QString& productName, const QString& version) override;

    TVLWarnSystime* WarnSystimeDlg = nullptr;
    TProbeValueDialogs Values;
    TRecordWrnDlgForm* RecordWrnDlgForm = nullptr;
    TMesTableManagerDlgForm* MesTableManagerDlgForm = nullptr;
    TRecordDlgForm* RecordDlgForm = nullptr;
    TStartDlgForm* StartDlgForm = nullptr;
    TControlDlgForm* ControlDlgForm = nullptr;
    TVLWarnTOC* WarnTOCDlg = nullptr;
    TVLEditTOC* EditTOCDlg = nullptr;
    TVLEditREL* EditRELDlg = nullptr;
    TEditMPDataDlgForm* EditMPDataDlgForm = nullptr;
    TModeSenSelectDlgForm* ModeSenSelectDlgForm = nullptr;
    TTxtInputDlgForm* TxtInputDlgForm = nullptr;
    TSetSensorThrDlgForm* SetSensorThrDlgForm = nullptr;
    TAlarmPortOptionsDlgForm* AlarmPortOptionsDlgForm = nullptr;
    TAdjustRtcDlgForm* AdjustRtcDlgForm = nullptr;
    TOptionsComDlgForm* OptionsComDlgForm = nullptr;
    // The channel dialogs are the window's option dialogs (not owned); without them the
    // channel actions cancel.
    TOptionsSenDlgForm* OptionsSenDlgForm = nullptr;
    TOptionsSenAIDlgForm* OptionsSenAIDlgForm = nullptr;
    TOptionsSenSelectDlgForm* OptionsSenSelectDlgForm = nullptr;
    TVLAbout* AboutDlg = nullptr;
    TVLCnvToLmxQdlDlgForm* CnvToLmxQdl = nullptr;
    TVLCnvToTxtQDLDlgForm* CnvToTxtQDL = nullptr;
    TVLCnvToXlsQdlDlgForm* CnvToXlsQdl = nullptr;
    TVLCnvToUsrQdlDlgForm* CnvToUsrQdl = nullptr;
    TVLCnvToHpcQdlDlgForm* CnvToHpcQdl = nullptr;
};
