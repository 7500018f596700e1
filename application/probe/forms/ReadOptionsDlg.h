// The read-range dialog "Daten auslesen": new data, all data or a period, with the
// device's first and last record and how far the recording has been read.
#pragma once

#include <QDialog>

class QDateEdit;
class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QTimeEdit;
class TProbeReadRange;

class TReadOptionsDlgForm : public QDialog {
    Q_OBJECT
public:
    explicit TReadOptionsDlgForm(QWidget* parent = nullptr);

    // Shows the range's texts, runs modally and on OK sets its ReadFrom and ReadTo.
    int Execute(TProbeReadRange& range);

    QRadioButton* RNewData = nullptr;
    QRadioButton* RAllData = nullptr;
    QRadioButton* RPeriod = nullptr;
    QGroupBox* GroupFromTo = nullptr;
    QDateEdit* EditFromDate = nullptr;
    QTimeEdit* EditFromTime = nullptr;
    QDateEdit* EditToDate = nullptr;
    QTimeEdit* EditToTime = nullptr;
    QLabel* LabelFirst = nullptr;
    QLabel* LabelLast = nullptr;
    QLabel* LabelAccess = nullptr;
    QPushButton* OKButton = nullptr;
    QPushButton* CancelButton = nullptr;

private:
    void SetColors();
    void SelectPeriod();
};
