// The controls the recording and the control-job dialog share: fixed interval or
// measurement table with the tables of the setup folder, and the start and stop of the
// job with their pickers, each enabled by its radio button.
#pragma once

#include <QObject>
#include <QString>
#include <functional>

#include "TandorV2RecordPlan.h"
#include "VLCtrl.h"

class QComboBox;
class QDialog;
class TVLTarget_WDLV2;
class QCheckBox;
class QDateEdit;
class QGroupBox;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QTimeEdit;
class QWidget;

namespace TandorV2 {

struct TCtrlPanelTexts {
    QString StartTitle, StartNow, StartAt, StopTitle, StopNever, StopAt, Tables;
};

class TCtrlPanels : public QObject {
    Q_OBJECT
public:
    TCtrlPanels(QWidget* AParent, const TCtrlPanelTexts& ATexts);

    // The interval and table controls in one box, start and stop in two.
    QGroupBox* ControlBox = nullptr;
    QGroupBox* StartBox = nullptr;
    QGroupBox* StopBox = nullptr;

    QRadioButton* RadioDelta = nullptr;
    QRadioButton* RadioTable = nullptr;
    QGroupBox* GroupDelta = nullptr;
    QSpinBox* EditDelta = nullptr;
    QRadioButton* RadioSec = nullptr;
    QRadioButton* RadioMin = nullptr;
    QRadioButton* RadioHrs = nullptr;
    QGroupBox* GroupTable = nullptr;
    QComboBox* ComboBoxTable = nullptr;
    QCheckBox* TableRepeat = nullptr;
    QPushButton* BtnTables = nullptr;

    QRadioButton* RadioStartNow = nullptr;
    QRadioButton* RadioStartAt = nullptr;
    QDateEdit* EditStartDate = nullptr;
    QTimeEdit* EditStartTime = nullptr;
    QRadioButton* RadioStopNever = nullptr;
    QRadioButton* RadioStopAt = nullptr;
    QDateEdit* EditStopDate = nullptr;
    QTimeEdit* EditStopTime = nullptr;

    TVLCtrlTableList TableList;
    QString SetupFolder;
    // Shows the measurement-table manager; the list is read again afterwards.
    std::function<void()> OnManager;

    // The choice into the controls; the tables of the setup folder listed.
    void Show(const TCtrlChoice& AChoice);
    TCtrlChoice Choice() const;
    // Start "at once", stop "no limit", pickers at the proposed moments.
    void ShowTimes(const TLocalMoment& AStart, const TLocalMoment& AStop);
    TTimeChoice Times() const;
    // The chosen table, or null.
    const TVLCtrlTable* ChosenTable() const;
    void SetControlDelta(bool AIsDelta);
    // The stored choice, the tables of the folder, and start and stop at the next full
    // hour and day after the logger's clock, which keeps UTC: the pickers show them in
    // local time, as they are read.
    void Begin(const TVLTarget_WDLV2& ATarget, const QString& AKey, const QString& ASetupFolder);
    // Runs the dialog, 1 on OK, else 2: then start and stop of control entry 0, which
    // the time checks write, are as they were.
    static int RunKeepingTimes(QDialog& ADialog, TVLTarget_WDLV2& ATarget);
    void ReadTables();

private:
    void UpdateEnabling();
};

}  // namespace TandorV2
