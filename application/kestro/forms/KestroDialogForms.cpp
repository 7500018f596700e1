/*
 * Adds this probe's dialogs to the probe program's set and routes the overridden operator actions
 * to them. The forms are created once with the owner as argument and reused for each call.
 */
#include "KestroDialogForms.h"

#include "KestroOptionsValDlg.h"
#include "KestroRecordDlg.h"
#include "KestroRecordWrnDlg.h"
#include "KestroSetSensorThrDlg.h"
#include "MainUnit.h"
#include "VLKestroVk_Control.h"

TKestroDialogForms::TKestroDialogForms(QWidget* owner, TVLTickerFactory tickers) : TProbeDialogForms(owner, tickers)
{
    // The warning form comes first because the recording form is handed its pointer. tickers may
    // be moved only there, after the base class has had its copy.
    KestroRecordWrnDlgForm = new TKestroRecordWrnDlgForm(owner);
    KestroRecordDlgForm = new TKestroRecordDlgForm(owner, Values, KestroRecordWrnDlgForm, std::move(tickers));
    KestroControlForm = new TVLKestroVk_ControlForm(owner);
    KestroSetSensorThrDlgForm = new TKestroSetSensorThrDlgForm(owner);
}

int TKestroDialogForms::RecordWizard(TVLTarget& target, const TProbeDialogPlace& place)
{
    return KestroRecordDlgForm->Execute(target, place);
}

int TKestroDialogForms::RecordControl(TVLTarget& target, const TProbeDialogPlace& place)
{
    return KestroControlForm->Execute(target, place);
}

int TKestroDialogForms::AlarmThresholds(TVLTarget& target, int sensor, int comma, const QString& settingsKey,
                                        bool& activate)
{
    // The range tests must precede the access to SEN. An index outside the channels counts as
    // level, 32, just like a channel whose id is not 48.
    const int kind = sensor >= 0 && sensor < qMin<int>(target.iNumOfSen, TARGET_MAX_SEN) && target.SEN[size_t(sensor)].iSensorID == 48 ? 48 : 32;
    const int result = KestroSetSensorThrDlgForm->Execute(target, kind, sensor, comma, settingsKey);
    // Copied whatever the result, so activate is overwritten after each run of the dialog.
    activate = KestroSetSensorThrDlgForm->bActivate;
    return result;
}

void KestroUseDialogs(TMainForm& window)
{
    window.UseDialogs(new TKestroDialogForms(&window, window.Core().Tickers));
    KestroUseOptionsValDlg(window);
}
