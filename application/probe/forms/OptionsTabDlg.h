// The table options dialog "Einstellungen Messdaten-Tabelle": which leading columns the
// value table has (record number, date, time, the time since the first and since the
// previous record with their units and decimals). It edits the program's one store of
// them (TProbeTableOptions): defaults and the stored values when shown, all nine
// values written on OK; the caller then redraws the table.
#pragma once

#include <QString>

#include "ProbeDialog.h"

class QCheckBox;
class QComboBox;
class QSpinBox;
struct TProbeTableOptions;

class TOptionsTabDlgForm : public TProbeDialog {
    Q_OBJECT
public:
    TOptionsTabDlgForm(TProbeTableOptions& options, const QString& programKey, QWidget* parent = nullptr,
                       bool okDefault = true);

    QCheckBox* InsIndex = nullptr;
    QCheckBox* InsDate = nullptr;
    QCheckBox* InsTime = nullptr;
    QCheckBox* InsTimeOffs = nullptr;
    QComboBox* UnitTimeOffs = nullptr;
    QSpinBox* DigitsTimeOffs = nullptr;
    QCheckBox* InsTimeDiff = nullptr;
    QComboBox* UnitTimeDiff = nullptr;
    QSpinBox* DigitsTimeDiff = nullptr;

    void done(int result) override;

protected:
    void showEvent(QShowEvent* e) override;

private:
    TProbeTableOptions& fOptions;
    QString fKey;
};
