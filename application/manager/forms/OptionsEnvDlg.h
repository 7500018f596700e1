// The port dialog of the manager ("Einstellungen"): whether files are checked before
// use, and the COM port to which probes are attached directly.
#pragma once

#include <QDialog>

class QCheckBox;
class QComboBox;
class QPushButton;
class TOptionsEnv;

class TOptionsEnvDlgForm : public QDialog {
    Q_OBJECT
public:
    explicit TOptionsEnvDlgForm(QWidget* parent = nullptr);

    // The switch and the port entry from the record; a port outside COM1 to COM16
    // selects no entry.
    void SetData(const TOptionsEnv& options);
    // The switch and the chosen port into the record; with no entry chosen the port
    // stays as it was.
    void GetData(TOptionsEnv& options) const;

    QCheckBox* CheckValidate;
    QComboBox* ComboBoxComPB;
    QPushButton* BtnOK;
    QPushButton* BtnCancel;
};
