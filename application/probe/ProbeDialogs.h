// The modal dialogs the operator actions of the probe programs open, as the program
// library asks for them: the clock warning, the recording wizard, the control and
// resume dialogs, the measurement-table manager, the reference, measuring-point,
// text and alarm dialogs, the clock adjustment, the conversions after a read-out, the
// port choice, the channel options with their list and the about box. The dialogs
// read and write the device model they are handed; the caller queues the jobs. The
// main window's forms implement it; without them every dialog answers cancel.
#pragma once

#include <QString>
#include <QtGlobal>

#include "VLCodePage.h"

class TSensor;
class TVLTarget;
class TProbeRtc;
struct TProbeConvertJob;
struct TProbeSenData;

// Where a recording dialog finds what it lists and keeps its settings.
struct TProbeDialogPlace {
    QString ProjectPath;  // the names of the recordings in its device files
    QString SetupFolder;  // the measurement tables
    QString SettingsKey;  // the program's settings key
};

class IProbeDialogs {
public:
    virtual ~IProbeDialogs() = default;

    // 6 (Yes) when the operator confirms the computer's clock.
    virtual int WarnSystime() = 0;
    // The recording wizard on the model's write record; 1 when "&Programmieren".
    virtual int RecordWizard(TVLTarget& target, const TProbeDialogPlace& place) = 0;
    // The resume dialog; on 1 start holds the moment (0: at once) in the device's time.
    virtual int ResumeRecording(quint32 deviceActual, bool deviceUTC, quint32& start) = 0;
    // The control dialog on control program 0 of the write record; 1 when confirmed.
    virtual int RecordControl(TVLTarget& target, const TProbeDialogPlace& place) = 0;
    virtual void TableManager(const QString& setupFolder) = 0;
    // The notice before a depth-to-water entry and the entry (metres); true on OK.
    virtual bool WarnTOC() = 0;
    virtual bool EditTOC(double& metres) = 0;
    // The zero value of a channel in unitID; true on OK.
    virtual bool EditREL(quint8 sensorID, quint8 unitID, bool isAI, const AnsiString& aliasUnit, double& value) = 0;
    // The measuring-point data on the write record's site information; 1 on OK.
    virtual int MeasuringPoint(TVLTarget& target) = 0;
    // Zero values and depth references on the channels' write records; 1 on OK.
    virtual int ModeSenSelect(TVLTarget& target) = 0;
    // The text for the device's event log; 1 on OK.
    virtual int TextInput(QString& text) = 0;
    // The alarm threshold wizard on channel sensor's write-side alarm set; 1 when
    // "&Programmieren", activate: the monitoring is to be switched on.
    virtual int AlarmThresholds(TVLTarget& target, int sensor, int comma, const QString& settingsKey,
                                bool& activate) = 0;
    // The alarm output's mode and pulse width; 1 on OK.
    virtual int AlarmPortOptions(int& mode, int& pulseWidth) = 0;
    // The clock adjustment, run modally; its result.
    virtual int AdjustRtc(TProbeRtc& rtc) = 0;
    // One export in its progress dialog; its result.
    virtual int Convert(const TProbeConvertJob& job) = 0;
    // The port choice ("COM1" at 0); 1 on OK.
    virtual int ChoosePort(int& index) = 0;
    // The options of an ordinary channel (kind, display unit, name, decimals);
    // saveAvailable offers "Einstellungen in Sonde speichern". 1 on OK, data then holds
    // the entries and save whether the box was checked.
    virtual int ChannelOptions(TProbeSenData& data, bool saveAvailable, bool& save) = 0;
    // The options of an analog input, written into the channel by the dialog on OK.
    virtual int AnalogOptions(TSensor& sensor, bool saveAvailable, bool& save) = 0;
    // The channel list in front of both dialogs, on every channel's write side; 1 on OK,
    // save: the settings are to go into the probe.
    virtual int ChannelList(TVLTarget& target, bool& save) = 0;
    virtual void About(const QString& productMain, const QString& productName, const QString& version) = 0;
};

// Answers every dialog with cancel; the clock adjustment does not run.
class TProbeNullDialogs : public IProbeDialogs {
public:
    int WarnSystime() override { return 2; }
    int RecordWizard(TVLTarget&, const TProbeDialogPlace&) override { return 2; }
    int ResumeRecording(quint32, bool, quint32&) override { return 2; }
    int RecordControl(TVLTarget&, const TProbeDialogPlace&) override { return 2; }
    void TableManager(const QString&) override {}
    bool WarnTOC() override { return false; }
    bool EditTOC(double&) override { return false; }
    bool EditREL(quint8, quint8, bool, const AnsiString&, double&) override { return false; }
    int MeasuringPoint(TVLTarget&) override { return 2; }
    int ModeSenSelect(TVLTarget&) override { return 2; }
    int TextInput(QString&) override { return 2; }
    int AlarmThresholds(TVLTarget&, int, int, const QString&, bool&) override { return 2; }
    int AlarmPortOptions(int&, int&) override { return 2; }
    int AdjustRtc(TProbeRtc&) override { return 2; }
    int Convert(const TProbeConvertJob&) override { return 2; }
    int ChoosePort(int&) override { return 2; }
    int ChannelOptions(TProbeSenData&, bool, bool&) override { return 2; }
    int AnalogOptions(TSensor&, bool, bool&) override { return 2; }
    int ChannelList(TVLTarget&, bool&) override { return 2; }
    void About(const QString&, const QString&, const QString&) override {}
};
