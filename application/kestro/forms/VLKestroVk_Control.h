// The two-channel probe's form "Neuer Messtakt": a running recording gets a new fixed
// interval, at once or from a chosen moment, and on firmware from 4005 on an optional
// stop. It writes control program 0 of the model's write record and shows it on its
// last page for confirmation; the caller queues the control job on OK. Cancel leaves
// the write record as it was.
#pragma once

#include <vector>

#include "KestroDelta.h"
#include "ProbeDialogs.h"
#include "ProbeFormParts.h"
#include "ProbeRecordSetup.h"
#include "VLTarget.h"

class QButtonGroup;
class QDateEdit;
class QGroupBox;
class QLabel;
class QRadioButton;
class QTimeEdit;
class TProbeUpDown;
class TVLEdit;

class TVLKestroVk_ControlForm : public TProbeWizard {
    Q_OBJECT
public:
    enum TPage { PageDelta = 0, PageTimes = 1, PageConfirm = 2 };

    explicit TVLKestroVk_ControlForm(QWidget* parent = nullptr);

    // Shown modally on the model; 1 when the operator confirmed.
    int Execute(TVLTarget& target, const TProbeDialogPlace& place);

    // The interval in seconds of the value and the chosen entry; not limited.
    qint64 GetDelta() const;

    // Admin mode (set by the caller): a seconds entry, and intervals below a minute.
    bool IsAdmin = false;
    // Set on every show: the firmware takes no stop moment.
    bool IsOldVersion = false;

    TVLEdit* EditDelta = nullptr;
    TProbeUpDown* UpDownDelta = nullptr;
    QGroupBox* GroupDeltaUnit = nullptr;
    QButtonGroup* DeltaUnits = nullptr;
    QGroupBox* GroupStart = nullptr;
    QRadioButton* RadioStartNow = nullptr;
    QRadioButton* RadioStartAt = nullptr;
    QDateEdit* EditStartDate = nullptr;
    QTimeEdit* EditStartTime = nullptr;
    QGroupBox* GroupStop = nullptr;
    QRadioButton* RadioStopNever = nullptr;
    QRadioButton* RadioStopAt = nullptr;
    QDateEdit* EditStopDate = nullptr;
    QTimeEdit* EditStopTime = nullptr;
    QLabel* LabelCtrl = nullptr;
    QLabel* LabelStart = nullptr;
    QLabel* LabelStop = nullptr;
    QLabel* LabelWrn = nullptr;

public slots:
    void done(int result) override;

protected:
    void NextClick() override;
    void PrevClick() override;
    // Page 1: false, after the error box, when start or stop is refused.
    bool TimeIsValid();
    void SaveToQDL();
    void SaveTimeToQDL();
    void DrawConfirmData();
    void LoadFromRegistry();
    void SaveToRegistry();

private:
    void FormShow();
    bool FourteenDays() const;
    TProbeTimeResult PickedTimes() const;
    // Page 0: the refusal of the interval, empty when it passes.
    QString DeltaError() const;

    TVLTarget* fTarget = nullptr;
    TProbeDialogPlace fPlace;
    std::vector<TKestroDeltaUnit> fUnits;
    TCtrl fBefore;
};
