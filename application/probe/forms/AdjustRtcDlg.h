// The clock adjustment dialog "RTC Anpassung": the log of the clock action (its texts
// and a dot per data block) while it runs on the dialog's own port (TProbeRtc), and
// "OK" once it has succeeded. The close box stops the action before the probe is
// erased; from then on the dialog closes when the action has ended.
#pragma once

#include <QDialog>

class QPlainTextEdit;
class QPushButton;
class TProbeRtc;

class TAdjustRtcDlgForm : public QDialog {
    Q_OBJECT
public:
    explicit TAdjustRtcDlgForm(QWidget* parent = nullptr);

    // Runs the clock adjustment modally; its result.
    int Execute(TProbeRtc& rtc);

    QPushButton* BtnOK = nullptr;
    QPlainTextEdit* MemoLog = nullptr;

public slots:
    void reject() override;

private:
    void Show();

    TProbeRtc* fRtc = nullptr;
};
