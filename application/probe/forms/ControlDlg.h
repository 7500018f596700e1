// The recording control dialog "Neuer Auftrag": a running recording gets a new control
// program, a fixed interval or a measurement table, at once or from a chosen moment,
// with an optional stop. It writes only control program 0 of the model's write record
// and shows it for confirmation on its last page; the caller queues the control job.
// An immediate start replaces the active control and the waiting ones, so OK asks
// first.
#pragma once

#include <memory>

#include "ProbeDialogs.h"
#include "ProbeFormParts.h"
#include "ProbeRecordSetup.h"
#include "VLCtrl.h"

class QButtonGroup;
class QCheckBox;
class QDateEdit;
class QLabel;
class QRadioButton;
class QTimeEdit;
class TMesTableManagerDlgForm;
class TProbeUpDown;
class TVLCtrlTablesGrid;
class TVLEdit;
class TVLTarget;

class TControlDlgForm : public TProbeWizard {
    Q_OBJECT
public:
    enum TPage { PageControl = 0, PageDelta = 1, PageTable = 2, PageTimes = 3, PageConfirm = 4 };

    TControlDlgForm(QWidget* parent, TMesTableManagerDlgForm* manager);

    // Shown modally on the model; 1 when confirmed.
    int Execute(TVLTarget& target, const TProbeDialogPlace& place);
    virtual qint64 GetDelta() const;

    TVLCtrlTableList pTabList;
    QRadioButton* RadioDelta = nullptr;
    QRadioButton* RadioTable = nullptr;
    TVLEdit* EditDelta = nullptr;
    TProbeUpDown* UpDownDelta = nullptr;
    QButtonGroup* DeltaUnits = nullptr;
    TVLCtrlTablesGrid* TablesGrid = nullptr;
    QCheckBox* TableRepeat = nullptr;
    QPushButton* BtnTabManager = nullptr;
    QRadioButton* RadioStartNow = nullptr;
    QRadioButton* RadioStartAt = nullptr;
    QDateEdit* EditStartDate = nullptr;
    QTimeEdit* EditStartTime = nullptr;
    QRadioButton* RadioStopNever = nullptr;
    QRadioButton* RadioStopAt = nullptr;
    QDateEdit* EditStopDate = nullptr;
    QTimeEdit* EditStopTime = nullptr;
    QLabel* LabelCtrl = nullptr;
    QLabel* LabelStart = nullptr;
    QLabel* LabelStop = nullptr;

public slots:
    void done(int result) override;

protected:
    void NextClick() override;
    void PrevClick() override;
    // The time check of page 3; stores start and stop into control program 0 either way.
    virtual bool TimeIsValid(bool withMessages);
    virtual void SaveToQDL();
    void DrawConfirmData();

    TVLTarget* fTarget = nullptr;
    TProbeDialogPlace fPlace;

private:
    void ShowTables();
    void Colours();

    TMesTableManagerDlgForm* fManager;
};
