// The recording wizard "Aufzeichnung": measuring field, measuring point, its heights,
// density and inclination, recording name, channels, fixed interval or measurement
// table, ring memory, start and stop, compatibility; each page is checked on "&Weiter",
// the set-up is written into the model's write record and shown for confirmation
// before the wizard closes with OK. The caller queues the programming.
//
// The steps a variant of the wizard changes are virtual (defaults and settings, the
// preparation, paging, the interval, the time check, writing the set-up, the
// confirmation); the two-channel probe's wizard overrides them on the same form.
#pragma once

#include <QStringList>
#include <memory>

#include "EditValueDlg.h"
#include "ProbeDialogs.h"
#include "ProbeFormParts.h"
#include "ProbeRecordSetup.h"
#include "VLCtrl.h"
#include "VLTicker.h"

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QDateEdit;
class QGroupBox;
class QLabel;
class QListWidget;
class QRadioButton;
class QTimeEdit;
class TMesTableManagerDlgForm;
class TProbeSiteEdits;
class TRecordWrnDlgForm;
class TVLCtrlTablesGrid;
class TVLEdit;
class TVLTarget;

class TRecordDlgForm : public TProbeWizard {
    Q_OBJECT
public:
    enum TPage {
        PageProject = 0,
        PagePoint = 1,
        PageSite = 2,
        PageName = 3,
        PageChannels = 4,
        PageControl = 5,
        PageDelta = 6,
        PageTable = 7,
        PageMemory = 8,
        PageTimes = 9,
        PageV7x = 10,
        PageWait = 11,
    };

    TRecordDlgForm(QWidget* parent, const TProbeValueDialogs& dialogs, TRecordWrnDlgForm* confirmation,
                   TMesTableManagerDlgForm* manager, TVLTickerFactory tickers = VLMakeQtTicker);
    ~TRecordDlgForm() override;

    // Shown modally on the model; 1 when the operator confirmed with "&Programmieren".
    int Execute(TVLTarget& target, const TProbeDialogPlace& place);

    // The interval in seconds.
    virtual qint64 GetDelta() const;

    QStringList ListOfRec, ListOfPrj, ListOfMes;
    TVLCtrlTableList pTabList;

    QComboBox* EditProject = nullptr;
    QComboBox* EditName = nullptr;
    QComboBox* EditRecName = nullptr;
    TProbeSiteEdits* Site = nullptr;
    QListWidget* ListChn = nullptr;
    QCheckBox* CheckBoxLF20 = nullptr;
    QRadioButton* RadioDelta = nullptr;
    QRadioButton* RadioTable = nullptr;
    TVLEdit* EditDelta = nullptr;
    TProbeUpDown* UpDownDelta = nullptr;
    QGroupBox* GroupDeltaUnit = nullptr;
    QButtonGroup* DeltaUnits = nullptr;
    TVLCtrlTablesGrid* TablesGrid = nullptr;
    QCheckBox* TableRepeat = nullptr;
    QPushButton* BtnTabManager = nullptr;
    QCheckBox* CheckCircleMem = nullptr;
    QRadioButton* RadioStartNow = nullptr;
    QRadioButton* RadioStartAt = nullptr;
    QDateEdit* EditStartDate = nullptr;
    QTimeEdit* EditStartTime = nullptr;
    QRadioButton* RadioStopNever = nullptr;
    QRadioButton* RadioStopAt = nullptr;
    QDateEdit* EditStopDate = nullptr;
    QTimeEdit* EditStopTime = nullptr;
    QGroupBox* GroupStop = nullptr;
    QCheckBox* CheckBoxV7x = nullptr;

protected:
    // Defaults, then the settings present under the key, in the order of the form.
    virtual void FormShow();
    virtual void LoadFromRegistry();
    virtual void SaveToRegistry();
    // The first tick of the delay: names, labels, the write record reset, times,
    // channels and tables.
    virtual void Prepare();
    void NextClick() override;
    void PrevClick() override;
    QString CancelQuestion() const override;
    // Page 9: false, after the error box, when start or stop is refused.
    virtual bool TimeIsValid();
    // The pages into the write record.
    virtual void SaveToQDL();
    // The confirmation's result.
    virtual int Confirm();
    // The last page's "&Weiter": the set-up into the model, and on its confirmation the
    // settings and the end with OK.
    void ConfirmAndClose();

    // Shows page index, sets "&Weiter" by the name field of that page (when it has one)
    // and focuses it.
    void ShowNamePage(int index, QComboBox* field);
    // Fills a name box with a list and selects remembered (empty: an empty text).
    static void FillNames(QComboBox* box, QStringList& list, const QString& remembered);
    bool OneOrNoChannel() const;

    TVLTarget* fTarget = nullptr;
    TProbeDialogPlace fPlace;
    QString fRememberedProject, fRememberedPoint, fRememberedName;
    TProbeTimeResult fTimes;

private:
    void ShowTables();
    void PickersByRadios();
    void TabManagerClick();

    TRecordWrnDlgForm* fConfirmation;
    TMesTableManagerDlgForm* fManager;
    TVLTickerFactory fTickers;
    std::unique_ptr<IVLTicker> TimDelay;
};
