// The selection dialog of the batch conversion ("Messdaten-Konvertierung"): the target
// format (text, transfer format, spreadsheet, a user format of the setup folder, Hydra),
// the buttons that open each format's options for both families, all data or a period,
// and whether existing files are replaced without asking, faulty recordings passed over
// and each result opened. Every showing starts from the defaults and what was stored on
// the last OK; OK stores the twelve values, Abbruch stores nothing.
#pragma once

#include <QDialog>
#include <QString>
#include <functional>
#include <vector>

#include "CnvSelectOptions.h"
#include "VLCnvIniFile.h"

class QComboBox;
class QDateEdit;
class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QTimeEdit;
class QCheckBox;

class TCnvSelectDlgForm : public QDialog {
    Q_OBJECT
public:
    explicit TCnvSelectDlgForm(QWidget* owner = nullptr);
    ~TCnvSelectDlgForm() override;

    // ---- Set by the caller ----
    int NumOfRecords = 0;
    QString SetupPath;  // the setup folder, where the user formats lie
    // An options button was pressed: the main window's action of that name runs.
    std::function<void(const QString& AAction)> OnOptions;

    int ShowModal() { return exec(); }

    // ---- Read by the caller after OK ----
    bool AllFlag() const { return fData.AllFlag; }
    bool OverwriteFlag() const { return fData.OverwriteFlag; }
    bool SkipFlag() const { return fData.SkipFlag; }
    bool ViewFlag() const { return fData.ViewFlag; }
    qint32 CnvFrom() const { return fData.CnvFrom; }
    qint32 CnvTo() const { return fData.CnvTo; }
    QString LfwSelected;   // the chosen user format's path; empty without one
    QString LfwPath;       // the setup folder with a trailing "/"

    void SetDefaults();
    void LoadFromRegistry();
    bool SaveToRegistry() const;
    void SetData();
    void GetData();
    void UpdateFileBox();
    void RGroupClick();
    const TCnvSelectOptions& Data() const { return fData; }

    QRadioButton* RadioTxt;
    QRadioButton* RadioLmx;
    QRadioButton* RadioXls;
    QRadioButton* RadioHpc;
    QRadioButton* RadioUsr;
    QComboBox* FileBox;
    QPushButton* BtnOptTxtQDL;
    QPushButton* BtnOptTxtWDL;
    QPushButton* BtnOptLamarixQDL;
    QPushButton* BtnOptExcelQDL;
    QPushButton* BtnOptExcelWDL;
    QPushButton* BtnOptHpcQDL;
    QPushButton* BtnOptHpcWDL;
    QPushButton* BtnOptUsrQDL;
    QLabel* Panel4;
    QLabel* Panel6;
    QRadioButton* RGroupAll;
    QRadioButton* RGroupPeriod;
    QGroupBox* GroupFromTo;
    QDateEdit* EditFromDate;
    QTimeEdit* EditFromTime;
    QDateEdit* EditToDate;
    QTimeEdit* EditToTime;
    QCheckBox* CheckBoxOverwrite;
    QCheckBox* CheckBoxSkip;
    QCheckBox* CheckBoxViewAfterExec;
    QPushButton* BtnCancel;
    QPushButton* BtnOK;

    std::vector<TVLCnvIniListItem> IniFileList;

public slots:
    void done(int r) override;
    void reject() override;

protected:
    void showEvent(QShowEvent* e) override;

private:
    void FormShow();
    int RGroupIndex() const;
    qint32 PickedTime(const QDateEdit* date, const QTimeEdit* time) const;
    void ShowPickedTime(qint32 limnTime, QDateEdit* date, QTimeEdit* time);
    void UpdateFileBoxEnabling();

    TCnvSelectOptions fData;
};
