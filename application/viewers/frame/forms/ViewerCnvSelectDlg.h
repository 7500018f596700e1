// The viewers' conversion choice dialog: the target formats of the viewer's family
// (the probe family also the transfer format, offered only when the recording has the
// references for depth to water, and the user formats of the setup folder), each with
// its settings button, all data or a period, and whether the result is opened. Every
// showing starts from the stored choice with all data and the caller's period; the
// period is shown and taken in local time, also for a recording kept in UTC. OK stores
// the choice, Abbruch nothing.
#pragma once

#include <QDialog>
#include <QMap>
#include <functional>
#include <vector>

#include "VLCnvIniFile.h"
#include "VLMessageService.h"
#include "ViewerCnvChoice.h"
#include "ViewerDlgParts.h"

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QPushButton;
class QRadioButton;
class QToolButton;

class TCnvSelectDlgForm : public QDialog {
    Q_OBJECT
public:
    explicit TCnvSelectDlgForm(TViewerFamily family, QWidget* parent = nullptr);
    ~TCnvSelectDlgForm() override;

    const TViewerFamily Family;

    // ---- set by the caller before showing ----
    // The period offered (Limn time of the records; replaced on OK: 0 and 2147483647
    // for all data).
    qint32 CnvFrom = 0;
    qint32 CnvTo = 0;
    bool IsAbstichOK = false;
    // The recording keeps its times in UTC: the pickers show local time.
    bool IsUTC = false;
    // The setup folder, where the user formats lie.
    QString SetupPath;
    // A settings button: the main window's action of that name runs.
    std::function<void(const QString& action)> OnOptions;

    // ---- read after OK ----
    TViewerCnvChoice Choice;
    QString LfwPath;
    QString LfwSelected;
    std::vector<TVLCnvIniListItem> IniFileList;
    TViewerCnvFormat Chosen() const { return ViewerCnvChosen(Choice, Family); }

    int ShowModal() { return exec(); }
    void SetDefaults() { ::SetDefaults(Choice); }
    void LoadFromRegistry() { ::LoadFromRegistry(Family, Choice); }
    bool SaveToRegistry() const { return ::SaveToRegistry(Family, Choice); }
    void SetData();
    void GetData();
    void UpdateFileBox();

    QRadioButton* Radio(TViewerCnvFormat format) const { return fRadios.value(format, nullptr); }
    QPushButton* OptionsButton(TViewerCnvFormat format) const { return fButtons.value(format, nullptr); }
    QRadioButton* RadioTxt;
    QRadioButton* RadioLmx = nullptr;
    QRadioButton* RadioXls;
    QRadioButton* RadioUsr = nullptr;
    QRadioButton* RadioHpc;
    QToolButton* BtnLmx = nullptr;
    QComboBox* FileBox = nullptr;
    QButtonGroup* RGroup;
    TViewerPeriodPickers Period;
    QCheckBox* ViewAfterExec;
    QPushButton* BtnOK;
    QPushButton* BtnCancel;

public slots:
    void done(int r) override;
    // Escape and the close box are Abbruch.
    void reject() override { done(mrCancel); }

protected:
    void showEvent(QShowEvent* e) override;

private:
    void FormShow();
    void updateFileBoxEnabling();
    void setRadio(TViewerCnvFormat format, bool on);
    // The period from the pickers in the recording's time; false, with the operator
    // told, when a picked time does not exist locally.
    bool pickedPeriod(qint32& from, qint32& to) const;

    QMap<TViewerCnvFormat, QRadioButton*> fRadios;
    QMap<TViewerCnvFormat, QPushButton*> fButtons;
};
