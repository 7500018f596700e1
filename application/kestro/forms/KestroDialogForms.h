// The two-channel probe's dialogs of the operator actions: the probe program's, with the
// recording wizard, the interval form and the alarm threshold wizard of this probe; and
// the window of the program, the probe program's main window on these dialogs.
#pragma once

#include "ProbeDialogForms.h"

class TKestroRecordDlgForm;
class TKestroRecordWrnDlgForm;
class TKestroSetSensorThrDlgForm;
class TMainForm;
class TVLKestroVk_ControlForm;

class TKestroDialogForms : public TProbeDialogForms {
    Q_OBJECT
public:
    TKestroDialogForms(QWidget* owner, TVLTickerFactory tickers = VLMakeQtTicker);

    int RecordWizard(TVLTarget& target, const TProbeDialogPlace& place) override;
    int RecordControl(TVLTarget& target, const TProbeDialogPlace& place) override;
    // The channel's kind decides the quantity: temperature (48) or level.
    int AlarmThresholds(TVLTarget& target, int sensor, int comma, const QString& settingsKey, bool& activate) override;

    TKestroRecordWrnDlgForm* KestroRecordWrnDlgForm = nullptr;
    TKestroRecordDlgForm* KestroRecordDlgForm = nullptr;
    TVLKestroVk_ControlForm* KestroControlForm = nullptr;
    TKestroSetSensorThrDlgForm* KestroSetSensorThrDlgForm = nullptr;
};

// Puts the program's own dialogs (value options included) into the window.
void KestroUseDialogs(TMainForm& window);
