// The frame every export options dialog shares (text, spreadsheet, transfer format,
// Hydra and user-defined format, both families): the caller sets the record's settings
// key and the online flag and shows the dialog modally; each showing starts from the
// record's defaults overlaid with what the key holds; the folder button picks the output
// folder; OK checks that the folder exists (or creates it when the operator agrees) and
// saves the whole record under the key; Abbruch, Escape and the close box save nothing.
// The dialogs are long-lived forms of the manager and of both viewers, and one key
// serves them all, so a setting made in one program holds in every one.
#pragma once

#include <QDialog>
#include <QString>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;
class QVBoxLayout;
class QWidget;

class TVLOptionsCnvDlg : public QDialog {
    Q_OBJECT
public:
    ~TVLOptionsCnvDlg() override;

    // ---- Set by the caller before ShowModal ----
    QString fKey;          // the record's settings key (CNV_OptionsKey)
    bool fOnline = false;  // hides the choice of the file name; every caller sets false

    // 1 (OK, the record saved) or 2 (nothing saved).
    int ShowModal() { return exec(); }
    // The caller protocol in one: key, online off, shown modally; the modal result.
    int Execute(const QString& AKey);

    // ---- The record's operations (a kind's dialog implements them on its Data) ----
    // Defaults, then shown.
    virtual void SetDefaults() = 0;
    // What the key holds replaces the record's fields (absent values keep theirs), then shown.
    virtual void LoadFromRegistry() = 0;
    // The controls into the record, then every field under the key; false when the
    // settings could not be written.
    virtual bool SaveToRegistry() = 0;
    // Controls into the record, and back.
    virtual void GetData() = 0;
    virtual void SetData() = 0;

    QTabWidget* Pages = nullptr;     // the pages; null for a dialog of one page
    QLineEdit* EditPath = nullptr;   // the output folder
    QPushButton* BtnPath = nullptr;  // "..."
    QCheckBox* CheckBoxFileName = nullptr;  // automatic file name; hidden when online
    QPushButton* BtnOK;
    QPushButton* BtnCancel;

public slots:
    // OK closes only past the closing check, and saves; any other result saves nothing.
    void done(int r) override;
    void reject() override;

    // A page of Pages (made on first use).
    QWidget* AddPage(const char* name, const QString& caption);
    // The folder row: its label (with the access key), EditPath and BtnPath.
    QWidget* PathRow(QWidget* parent, const QString& label);
    // The content above the buttons: Pages, or a single body.
    QVBoxLayout* Body() const { return fBody; }

protected:
    TVLOptionsCnvDlg(QWidget* owner, const char* name, const QString& caption);

    // Every showing: defaults, then the stored values; a kind adds its enabling rules,
    // the page it opens on and the online rule.
    virtual void FormShow();
    // OK: true when the dialog may close (folder check).
    virtual bool FormCloseQuery();
    void showEvent(QShowEvent* e) override;
    void BtnPathClick();

private:
    QVBoxLayout* fBody;
};

// The record's own routines, found by the record's type where a dialog is made.
template <class R>
void VLOpt_RecDefaults(R& ARec)
{
    SetDefaults(ARec);
}
template <class R>
void VLOpt_RecLoad(const QString& AKey, R& ARec)
{
    LoadFromRegistry(AKey, ARec);
}
template <class R>
bool VLOpt_RecSave(const QString& AKey, const R& ARec)
{
    return SaveToRegistry(AKey, ARec);
}

// The record operations of a kind's dialog on its working copy Data.
template <class TRec>
class TVLOptionsCnvDlgOf : public TVLOptionsCnvDlg {
public:
    TRec Data{};

    void SetDefaults() override
    {
        VLOpt_RecDefaults(Data);
        SetData();
    }
    void LoadFromRegistry() override
    {
        VLOpt_RecLoad(fKey, Data);
        SetData();
    }
    bool SaveToRegistry() override
    {
        GetData();
        return VLOpt_RecSave(fKey, Data);
    }

protected:
    using TVLOptionsCnvDlg::TVLOptionsCnvDlg;
};
