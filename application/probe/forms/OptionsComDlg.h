// The port choice of the probe program ("Schnittstelle"): the serial port the probes
// are connected to, "COM1" to "COM16".
#pragma once

#include <QDialog>

class QComboBox;
class QPushButton;

class TOptionsComDlgForm : public QDialog {
    Q_OBJECT
public:
    explicit TOptionsComDlgForm(QWidget* parent = nullptr);

    // The list starts at index; true on OK with the index chosen.
    bool Execute(int& index);

    QComboBox* ComboBoxComPort = nullptr;
    QPushButton* BtnOK = nullptr;
    QPushButton* BtnCancel = nullptr;

public slots:
    void reject() override { done(2); }
};
