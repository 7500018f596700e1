// The alarm output options of a probe: a pulse of a chosen length on an alarm (3000 to
// 30000 ms) or the output set permanently. The caller presets Mode and PulseWidth from
// the probe's read side and writes them to its write side after OK.
#pragma once

#include <QDialog>

class QLabel;
class QPushButton;
class QRadioButton;
class TVLEdit;

class TAlarmPortOptionsDlgForm : public QDialog {
    Q_OBJECT
public:
    explicit TAlarmPortOptionsDlgForm(QWidget* parent = nullptr);

    // 0: a pulse of PulseWidth ms; 1: set permanently.
    int Mode = 0;
    int PulseWidth = 6000;

    QRadioButton* RadioBtnAlarmPulse = nullptr;
    QRadioButton* RadioBtnAlarmPermanent = nullptr;
    TVLEdit* EditAlarmPulseLen = nullptr;
    QPushButton* BtnOK = nullptr;
    QPushButton* BtnCancel = nullptr;

public slots:
    // OK needs a pulse length in range and a Yes to the question.
    void done(int result) override;
    void reject() override { done(2); }

protected:
    void showEvent(QShowEvent* e) override;
};
