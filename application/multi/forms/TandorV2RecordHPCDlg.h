// The recording dialog "Aufzeichnung neu programmieren": names of the recording, fixed
// interval or measurement table, start and stop, and the channels to record. On OK it
// writes the logger model's write block and remembers its choices in the settings.
#pragma once

#include <QDialog>
#include <QStringList>
#include <functional>

#include "TandorV2RecordPlan.h"

class QComboBox;
class QLabel;
class QListWidget;
class QPushButton;
class TVLTarget_WDLV2;

namespace TandorV2 {

class TCtrlPanels;

class TRecordHPCDlgForm : public QDialog {
    Q_OBJECT
public:
    explicit TRecordHPCDlgForm(QWidget* AParent = nullptr);

    // Shows the dialog for the logger; ANowUTC gives the current UTC time as Limn time.
    int Execute(TVLTarget_WDLV2& ATarget, const std::function<qint32()>& ANowUTC);

    QString SettingsKey;
    QString ProjectFolder;
    QString SetupFolder;
    std::function<void()> OnManager;

    QStringList ListOfRec, ListOfPrj, ListOfMes;
    TRecChoice Rec;

    QComboBox* EditProject = nullptr;
    QComboBox* EditName = nullptr;
    QComboBox* EditRecName = nullptr;
    TCtrlPanels* Panels = nullptr;
    QListWidget* CheckListBoxAI = nullptr;
    QListWidget* CheckListBoxDI = nullptr;
    QListWidget* CheckListBoxPBi8144 = nullptr;
    QLabel* LabelAI = nullptr;
    QLabel* LabelDI = nullptr;
    QLabel* LabelPB = nullptr;
    QPushButton* BtnOK = nullptr;
    QPushButton* BtnCancel = nullptr;

    TRecChannels Checked() const;
    bool NumOfChnIsValid() const;

private:
    void FillNames();
    void FillChannels();
    void OKClick();

    TVLTarget_WDLV2* fTarget = nullptr;
    std::function<qint32()> fNowUTC;
};

}  // namespace TandorV2
