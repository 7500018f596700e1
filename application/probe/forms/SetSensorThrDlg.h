// The alarm threshold wizard "Alarmfunktion <channel>": the reference quantity of a
// level channel, the upper and lower thresholds, how an alarm is released again
// (manually, after a waiting time, after the value moved back by a hysteresis), and a
// summary with whether the monitoring is switched on after programming. It reads the
// channel's read-side alarm set and writes its write-side set on "&Programmieren";
// the caller queues the alarm write.
//
// How the wizard takes the channel (start page, unit, mode texts, the conversion of
// the values) is virtual, so the two-channel probe's wizard, which is handed a
// quantity and takes the unit from the display, overrides only that.
#pragma once

#include "ProbeFormParts.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QRadioButton;
class TSensor;
class TVLEdit;
class TVLTarget;

class TSetSensorThrDlgForm : public TProbeWizard {
    Q_OBJECT
public:
    enum TPage { PageMode = 0, PageThresholds = 1, PageRelease = 2, PageSummary = 3 };

    explicit TSetSensorThrDlgForm(QWidget* parent = nullptr);

    // Shown modally on channel sensor of the model; 1 on "&Programmieren".
    int Execute(TVLTarget& target, int sensor, int comma, const QString& settingsKey);

    TVLTarget* pTarget = nullptr;
    TSensor* pSensor = nullptr;
    int iSenIndex = 0;
    int iComma = 2;
    int iThrUnitID = 0;
    int iThrModeID = 0;
    int iRepMode = 0;
    bool bIsLowDefined = false;
    bool bIsHighDefined = false;
    bool bActivate = false;

    QRadioButton* RadioButtonLvl = nullptr;
    QRadioButton* RadioButtonROK = nullptr;
    QRadioButton* RadioButtonGOK = nullptr;
    QRadioButton* RadioButtonNN = nullptr;
    QCheckBox* CheckBoxHigh = nullptr;
    QGroupBox* GroupHigh = nullptr;
    QLabel* LabelModeHigh = nullptr;
    TVLEdit* EditHigh = nullptr;
    QLabel* LabelUnitHigh = nullptr;
    QCheckBox* CheckBoxLow = nullptr;
    QGroupBox* GroupLow = nullptr;
    QLabel* LabelModeLow = nullptr;
    TVLEdit* EditLow = nullptr;
    QLabel* LabelUnitLow = nullptr;
    QRadioButton* RadioRepReset = nullptr;
    QRadioButton* RadioRepTime = nullptr;
    TVLEdit* EditTimeDelta = nullptr;
    QComboBox* ComboTimeUnit = nullptr;
    QRadioButton* RadioRepValue = nullptr;
    TVLEdit* EditDelta = nullptr;
    QLabel* LabelDeltaUnit = nullptr;
    QLabel* LabelThrHighMode = nullptr;
    QLabel* LabelThrHigh = nullptr;
    QLabel* LabelThrLowMode = nullptr;
    QLabel* LabelThrLow = nullptr;
    QLabel* LabelThrRepeatMode = nullptr;
    QCheckBox* CheckBoxActivate = nullptr;
    QPushButton* BtnProgram = nullptr;

protected:
    void NextClick() override;
    void PrevClick() override;
    QString CancelQuestion() const override;

    // The read-side alarm set into the controls.
    virtual void GetFromQDL();
    // The controls into the write-side alarm set.
    virtual void SaveToQDL();
    // The channel has no level reference: the wizard starts on the thresholds.
    virtual bool StartsOnThresholds() const;
    virtual QString Caption() const;
    // The text of the thresholds' unit; of the summary's values.
    virtual QString UnitText() const;
    virtual QString SummaryUnitText() const;
    // The mode text of the summary.
    virtual QString SummaryModeText() const;
    // A threshold entered, in the channel's base unit.
    virtual qint32 ToBase(double value) const;
    // The level check of negative thresholds applies.
    virtual bool IsLevel() const;
    // The sensor kind the texts name; the unit the thresholds are entered in.
    virtual quint8 SensorKind() const;
    virtual quint8 AlarmUnit() const;

private:
    void SetDefaults();
    void ThresholdChecks();
    void ReleaseEnabling();
    void Program();
    bool Checks();
    QString ValueText(bool on, const TVLEdit* edit) const;

    QString fKey;
};
