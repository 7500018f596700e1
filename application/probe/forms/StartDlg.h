// The resume dialog "Aufzeichnung fortsetzen": a suspended recording goes on at once or
// at a chosen moment. The pickers propose the next full hour of the device's clock; a
// device that keeps UTC is shown and entered in local time when the caller asks for
// the conversion (the multi-channel program always does, the two-channel probe's
// program never).
#pragma once

#include <QDialog>

class QDateEdit;
class QPushButton;
class QRadioButton;
class QTimeEdit;

class TStartDlgForm : public QDialog {
    Q_OBJECT
public:
    explicit TStartDlgForm(QWidget* parent = nullptr);

    // The device's clock (Limn time) and whether the pickers show it in local time and
    // the entry is turned back into UTC. True on OK; Start then holds the moment in the
    // device's time (0: at once). Another end leaves Start as it was.
    bool Execute(quint32 deviceActual, bool localToUTC);
    // The two-channel probe's program: the pickers in the probe's own time base,
    // entered unconverted, and the option named after that base.
    bool ExecuteInDeviceTime(quint32 deviceActual, bool deviceUTC);

    quint32 Start = 0;

    QRadioButton* RadioStartNow = nullptr;
    QRadioButton* RadioStartAt = nullptr;
    QDateEdit* EditStartDate = nullptr;
    QTimeEdit* EditStartTime = nullptr;
    QPushButton* BtnOK = nullptr;
    QPushButton* BtnCancel = nullptr;

public slots:
    void done(int result) override;
    void reject() override { done(2); }

private:
    bool fLocalToUTC = false;
};
