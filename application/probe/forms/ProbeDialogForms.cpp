/*
 * Answers each operator request by handing its data to a long-lived dialog, running it and passing
 * the outcome back. Where the result is formed here, 1 stands for accepted and 2 for cancelled.
 * The dialogs are reused, so methods that fill fields directly do so before each exec(). The three
 * channel dialogs are not created here: their pointers start null, and their methods test for
 * that.
 */
#include "ProbeDialogForms.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QSpinBox>
#include <QWidget>

#include "AdjustRtcDlg.h"
#include "AlarmPortOptionsDlg.h"
#include "ControlDlg.h"
#include "EditMPDataDlg.h"
#include "MesTableManagerDlg.h"
#include "ModeSenSelectDlg.h"
#include "OptionsComDlg.h"
#include "OptionsSenAIDlg.h"
#include "OptionsSenDlg.h"
#include "OptionsSenSelectDlg.h"
#include "ProbeConvert.h"
#include "ProbeSenOptions.h"
#include "RecordDlg.h"
#include "RecordWrnDlg.h"
#include "SetSensorThrDlg.h"
#include "StartDlg.h"
#include "TxtInputDlg.h"
#include "VLAbout.h"
#include "VLCnvToHpcQdlDlg.h"
#include "VLCnvToLmxQdlDlg.h"
#include "VLCnvToTxtQDLDlg.h"
#include "VLCnvToUsrQdlDlg.h"
#include "VLCnvToXlsQdlDlg.h"
#include "VLEditREL.h"
#include "VLEditTOC.h"
#include "VLTrace.h"
#include "VLWarnSystime.h"
#include "VLWarnTOC.h"

TProbeDialogForms::TProbeDialogForms(QWidget* owner, TVLTickerFactory tickers) : QObject(owner)
{
    // The conversion dialogs first, as the window creates them.
    CnvToLmxQdl = new TVLCnvToLmxQdlDlgForm(owner);
    CnvToTxtQDL = new TVLCnvToTxtQDLDlgForm(owner);
    CnvToXlsQdl = new TVLCnvToXlsQdlDlgForm(owner);
    CnvToUsrQdl = new TVLCnvToUsrQdlDlgForm(owner);
    CnvToHpcQdl = new TVLCnvToHpcQdlDlgForm(owner);
    TxtInputDlgForm = new TTxtInputDlgForm(owner);
    StartDlgForm = new TStartDlgForm(owner);
    SetSensorThrDlgForm = new TSetSensorThrDlgForm(owner);
    RecordWrnDlgForm = new TRecordWrnDlgForm(owner);
    OptionsComDlgForm = new TOptionsComDlgForm(owner);
    ModeSenSelectDlgForm = new TModeSenSelectDlgForm(owner);
    Values.ROK = new TEditROKDlgForm(owner);
    Values.GOK = new TEditGOKDlgForm(owner);
    AlarmPortOptionsDlgForm = new TAlarmPortOptionsDlgForm(owner);
    Values.Angle = new TEditAngleDlgForm(owner);
    Values.Dens = new TEditDensDlgForm(owner);
    MesTableManagerDlgForm = new TMesTableManagerDlgForm(owner);
    // Needs the confirmation dialog and the table manager to exist already; moved further up, it
    // would receive null pointers for them. tickers is moved away here and must not be used below.
    RecordDlgForm = new TRecordDlgForm(owner, Values, RecordWrnDlgForm, MesTableManagerDlgForm, std::move(tickers));
    ControlDlgForm = new TControlDlgForm(owner, MesTableManagerDlgForm);
    EditMPDataDlgForm = new TEditMPDataDlgForm(owner, Values);
    AdjustRtcDlgForm = new TAdjustRtcDlgForm(owner);
    WarnSystimeDlg = new TVLWarnSystime(this);
    WarnTOCDlg = new TVLWarnTOC(this);
    EditTOCDlg = new TVLEditTOC(this);
    EditRELDlg = new TVLEditREL(this);
    AboutDlg = new TVLAbout(this);
}

int TProbeDialogForms::WarnSystime()
{
    return WarnSystimeDlg->Execute();
}

int TProbeDialogForms::RecordWizard(TVLTarget& target, const TProbeDialogPlace& place)
{
    return RecordDlgForm->Execute(target, place);
}

// start is written only when the dialog is accepted; after a 2 the caller's value is unchanged.
int TProbeDialogForms::ResumeRecording(quint32 deviceActual, bool deviceUTC, quint32& start)
{
    if (!StartDlgForm->Execute(deviceActual, deviceUTC))
        return 2;
    start = StartDlgForm->Start;
    return 1;
}

int TProbeDialogForms::RecordControl(TVLTarget& target, const TProbeDialogPlace& place)
{
    return ControlDlgForm->Execute(target, place);
}

void TProbeDialogForms::TableManager(const QString& setupFolder)
{
    MesTableManagerDlgForm->Execute(setupFolder);
}

bool TProbeDialogForms::WarnTOC()
{
    return WarnTOCDlg->Execute();
}

// The incoming metres is not read, and it is overwritten with the dialog's Value even on false, so
// the caller has to test the result before using it.
bool TProbeDialogForms::EditTOC(double& metres)
{
    const bool ok = EditTOCDlg->Execute();
    metres = EditTOCDlg->Value;
    return ok;
}

bool TProbeDialogForms::EditREL(quint8 sensorID, quint8 unitID, bool isAI, const AnsiString& aliasUnit, double& value)
{
    return EditRELDlg->Execute(sensorID, unitID, isAI, aliasUnit, value);
}

int TProbeDialogForms::MeasuringPoint(TVLTarget& target)
{
    return EditMPDataDlgForm->Execute(target);
}

int TProbeDialogForms::ModeSenSelect(TVLTarget& target)
{
    return ModeSenSelectDlgForm->Execute(target);
}

int TProbeDialogForms::TextInput(QString& text)
{
    return TxtInputDlgForm->Execute(text);
}

int TProbeDialogForms::AlarmThresholds(TVLTarget& target, int sensor, int comma, const QString& settingsKey,
                                       bool& activate)
{
    const int result = SetSensorThrDlgForm->Execute(target, sensor, comma, settingsKey);
    activate = SetSensorThrDlgForm->bActivate;
    return result;
}

int TProbeDialogForms::AlarmPortOptions(int& mode, int& pulseWidth)
{
    AlarmPortOptionsDlgForm->Mode = mode;
    AlarmPortOptionsDlgForm->PulseWidth = pulseWidth;
    // Any ending other than 1, such as Qt's 0 for a rejected dialog, is reported as 2, and mode
    // and pulseWidth keep the caller's values.
    if (AlarmPortOptionsDlgForm->exec() != 1)
        return 2;
    mode = AlarmPortOptionsDlgForm->Mode;
    pulseWidth = AlarmPortOptionsDlgForm->PulseWidth;
    return 1;
}

int TProbeDialogForms::AdjustRtc(TProbeRtc& rtc)
{
    return AdjustRtcDlgForm->Execute(rtc);
}

// Usr runs by itself because its SetData also takes the format file; the other kinds only choose a
// dialog and share the call at the end through their base class.
int TProbeDialogForms::Convert(const TProbeConvertJob& j)
{
    TVLCnvProgressDlg* dialog = nullptr;
    switch (j.Kind) {
    case TProbeConvertKind::Txt: dialog = CnvToTxtQDL; break;
    case TProbeConvertKind::Lmx: dialog = CnvToLmxQdl; break;
    case TProbeConvertKind::Hpc: dialog = CnvToHpcQdl; break;
    case TProbeConvertKind::Usr:
        CnvToUsrQdl->SetData(j.NameDEV, j.RootDTA, j.Key, j.FormatFile, j.Online, j.UseFDL, j.From, j.To);
        return CnvToUsrQdl->ShowModal();
    case TProbeConvertKind::Xls: dialog = CnvToXlsQdl; break;
    }
    // A Kind outside the listed cases arrives here with a null dialog and counts as cancelled.
    if (!dialog)
        return 2;
    dialog->SetData(j.NameDEV, j.RootDTA, j.Key, j.Online, j.UseFDL, j.From, j.To);
    return dialog->ShowModal();
}

int TProbeDialogForms::ChoosePort(int& index)
{
    return OptionsComDlgForm->Execute(index) ? 1 : 2;
}

// The dialog works on copies: unit, name and comma return to data only with result 1, and the
// sensor ID is not copied back. On other results data and save stay as they were, so the caller
// gives save a value beforehand.
int TProbeDialogForms::ChannelOptions(TProbeSenData& data, bool saveAvailable, bool& save)
{
    TOptionsSenDlgForm* d = OptionsSenDlgForm;
    if (!d)
        return 2;
    d->fSensorID = data.SensorID;
    d->fUnitID = data.UnitID;
    d->bSaveAvailable = saveAvailable;
    d->EditAlias->setText(data.Name);
    d->EditComma->setValue(data.Comma);
    const int result = d->exec();
    if (result == 1) {
        data.UnitID = d->fUnitID;
        data.Name = d->EditAlias->text();
        data.Comma = d->EditComma->value();
        // A tick counts only if saving was offered: with saveAvailable false, save becomes false
        // even if the box is still checked.
        save = saveAvailable && d->CheckSave->isChecked();
    }
    return result;
}

int TProbeDialogForms::AnalogOptions(TSensor& sensor, bool saveAvailable, bool& save)
{
    TOptionsSenAIDlgForm* d = OptionsSenAIDlgForm;
    if (!d)
        return 2;
    // The dialog gets the caller's sensor itself, not a copy. The pointer stays set after the
    // return, so it is valid only as long as that sensor lives.
    d->pSensor = &sensor;
    d->bSaveAvailable = saveAvailable;
    const int result = d->exec();
    // Unlike in ChannelOptions, save is written on every result and is false unless the dialog
    // ended with 1.
    save = result == 1 && saveAvailable && d->CheckBoxSave->isChecked();
    return result;
}

int TProbeDialogForms::ChannelList(TVLTarget&, bool& save)
{
    // The list is the window's, on the window's device model.
    TOptionsSenSelectDlgForm* d = OptionsSenSelectDlgForm;
    if (!d)
        return 2;
    const int result = d->exec();
    // isHidden() tells whether the box itself was hidden. isVisible() would not do, as it is false
    // for the children of a dialog that has closed.
    save = result == 1 && !d->CheckSave->isHidden() && d->CheckSave->isChecked();
    return result;
}

void TProbeDialogForms::About(const QString& productMain, const QString& productName, const QString& version)
{
    AboutDlg->ProductMain = productMain;
    AboutDlg->ProductName = productName;
    AboutDlg->Version = version;
    AboutDlg->Execute();
}
