// The dialog that edits one step of a measurement table: a number of samples and the
// interval between them, entered in seconds, minutes, hours or days.
#pragma once

#include <QDialog>

class QButtonGroup;
class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QSpinBox;

class TVLCtrlTableItemDlgForm : public QDialog {
    Q_OBJECT
public:
    explicit TVLCtrlTableItemDlgForm(QWidget* parent = nullptr);

    // The interval in seconds from the number entered and the unit chosen.
    quint64 GetDelta() const;
    // The unit item (0 seconds .. 3 days) and the number the interval opens with.
    int DeltaUnit() const;
    void SetDeltaUnit(int unit);

    // Closes with OK (1) only when count and interval are valid, with Cancel (2) always.
    void done(int result) override;
    void reject() override;

    QGroupBox* GroupDeltaUnit;
    QRadioButton* UnitButtons[4];
    QPushButton* BtnCancel;
    QPushButton* BtnOK;
    QSpinBox* EditCount;
    QSpinBox* EditDelta;
    QLabel* Label1;
    QLabel* Label2;
    QLabel* Label3;

    // The step being edited: in before showing, out after OK.
    quint32 ui32Count = 1;
    quint32 ui32Delta = 15;

protected:
    void showEvent(QShowEvent* e) override;

private:
    void FormShow();
    QButtonGroup* fUnits;
};
