// The value-display options of the multi-channel logger program ("Vorgaben für Sensor
// Einstellungen"): the default display unit and decimals of the four probe sensor kinds,
// loaded when shown and stored on OK.
#pragma once

#include <QDialog>

class QComboBox;
class QSpinBox;

namespace TandorV2 {

class TValueOptions;

class TOptionsValDlgForm : public QDialog {
    Q_OBJECT
public:
    explicit TOptionsValDlgForm(QWidget* AParent = nullptr);
    // 1 on OK with the options stored under AKey, 2 otherwise (nothing changed).
    int Execute(TValueOptions& AOptions, const QString& AKey);

    QComboBox* UnitPrs = nullptr;
    QComboBox* UnitTmp = nullptr;
    QComboBox* UnitCnd = nullptr;
    QComboBox* UnitPhV = nullptr;
    QSpinBox* CommaPrs = nullptr;
    QSpinBox* CommaTmp = nullptr;
    QSpinBox* CommaCnd = nullptr;
    QSpinBox* CommaPhV = nullptr;
};

}  // namespace TandorV2
