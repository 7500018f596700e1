// The table-options dialog of the device programs ("Einstellungen Messdaten-Tabelle"):
// which time columns the value table shows before the channel columns, with unit and
// decimals of the two time distances. Each showing starts from the defaults and the
// values stored under the program's key; OK stores all nine values there.
#pragma once

#include <QDialog>

#include "ProbeViewOptions.h"

class QCheckBox;
class QComboBox;
class QSpinBox;

class TOptionsTabDlgForm : public QDialog {
    Q_OBJECT
public:
    explicit TOptionsTabDlgForm(QWidget* parent = nullptr);

    // Shows the dialog for the options stored under programKey; on OK (1) the options
    // hold the choice and are stored, on cancel (2) they stay as they were.
    int Execute(TProbeTableOptions& options, const QString& programKey);

    QCheckBox* InsIndex = nullptr;
    QCheckBox* InsDate = nullptr;
    QCheckBox* InsTime = nullptr;
    QCheckBox* InsTimeDiff = nullptr;
    QCheckBox* InsTimeOffs = nullptr;
    QComboBox* UnitTimeDiff = nullptr;
    QComboBox* UnitTimeOffs = nullptr;
    QSpinBox* DigitsTimeDiff = nullptr;
    QSpinBox* DigitsTimeOffs = nullptr;

private:
    void SetData(const TProbeTableOptions& options);
    void GetData(TProbeTableOptions& options) const;
};
