// The value options dialog "Vorgaben für Sensor Einstellungen": the display unit and
// the decimals per quantity (pressure and level, temperature, conductivity, pH, redox,
// current and voltage inputs) that connected channels take. It edits the program's one
// store of them (TProbeValueOptions): read again when shown, written to the program's
// key on OK.
#pragma once

#include <QString>

#include "ProbeDialog.h"

class QComboBox;
class QSpinBox;
struct TProbeValueOptions;

class TOptionsValDlgForm : public TProbeDialog {
    Q_OBJECT
public:
    // quantities: the first rows shown (and stored) of the order above.
    TOptionsValDlgForm(TProbeValueOptions& options, const QString& programKey, QWidget* parent = nullptr,
                       int quantities = ROWS, const QString& caption = QString());

    // The units offered and the decimals, one row per quantity in the order above; rows
    // not shown stay null.
    static constexpr int ROWS = 7;
    QComboBox* UnitBox[ROWS] = {};
    QSpinBox* EditComma[ROWS] = {};

    void done(int result) override;

protected:
    void showEvent(QShowEvent* e) override;

private:
    TProbeValueOptions& fOptions;
    QString fKey;
    int fRows = ROWS;
};
