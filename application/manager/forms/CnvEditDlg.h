// The editor of a user conversion format: its name, the decimal choice, the header
// lines and the record line as lists of elements made and changed through the two
// wizards, and a preview of what the format writes. The format file is read and written
// only through the format-file service. Created once; the basic settings dialog opens it
// for a new format or on a format file.
#pragma once

#include <QDialog>
#include <QString>

#include "VLCnvList.h"

class QButtonGroup;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;
class QWidget;
class TCnvEditHeaderDlgForm;
class TCnvEditWizardForm;
class TCnvEditListDlgForm;

class TCnvEditDlgForm : public QDialog {
    Q_OBJECT
public:
    explicit TCnvEditDlgForm(QWidget* parent = nullptr);
    ~TCnvEditDlgForm() override;

    // ---- What the caller sets and reads ----
    QString FileName;  // the format file; empty for a new, unsaved format
    QString Name;      // the name last saved
    QString Path;      // where a new format is saved (the setup folder)
    bool IsRead = false;
    bool IsChanged = false;

    // Reads the format file into the lists, the name field and the decimal choice, and
    // binds the editor to it.
    void ReadFromFile(const QString& fileName);
    // Empties the header lines and the record line.
    void ClearLists();
    // Writes the format: to its file when bound, else to a new file the operator
    // names. True when it was written.
    bool SaveToFile();

    // ---- Rendering ----
    void DrawResult();
    void DrawLists();
    // The decimal choice: "Punkt" writes points for the commas of numbers.
    bool IsPoint() const;

    // ---- Editing ----
    void BtnRowNewClick();
    void BtnRowEraseClick();
    void BtnRowMoveClick(int delta);
    void BtnColNewClick();
    void BtnColEditClick();
    void BtnColEraseClick();
    void BtnColMoveClick(int delta);
    void BtnListNewClick();
    void BtnListEditClick();
    void BtnListEraseClick();
    void BtnListMoveClick(int delta);
    void BtnSaveClick();

    TCnvRowList ListOfRows;
    TCnvElemList ListOfListItems;
    TCnvElemList* ViewList = nullptr;

    TCnvEditHeaderDlgForm* CnvEditHeaderDlg;
    TCnvEditListDlgForm* CnvEditListDlg;

    QLineEdit* EditName;
    QTabWidget* PageControl;
    QWidget* TabHeader;
    QWidget* TabList;
    QWidget* TabPreView;
    QListWidget* ListBoxRows;
    QPushButton* BtnRowNew;
    QPushButton* BtnRowErase;
    QPushButton* BtnRowUp;
    QPushButton* BtnRowDown;
    QListWidget* ListBoxCols;
    QPushButton* BtnColNew;
    QPushButton* BtnColEdit;
    QPushButton* BtnColErase;
    QPushButton* BtnColUp;
    QPushButton* BtnColDown;
    QButtonGroup* GroupComma;
    QButtonGroup* GroupComma2;
    QListWidget* ListBoxList;
    QPushButton* BtnListNew;
    QPushButton* BtnListEdit;
    QPushButton* BtnListErase;
    QPushButton* BtnListUp;
    QPushButton* BtnListDown;
    QPlainTextEdit* MemoResult;
    QPushButton* BtnCancel;
    QPushButton* BtnSave;
    QPushButton* BtnOK;

public slots:
    // OK needs a name and a written file; Cancel and the close box ask first while
    // there are unsaved changes. Every end frees the elements and unbinds the file.
    void done(int result) override;
    void reject() override;

protected:
    void showEvent(QShowEvent* e) override;

private:
    void FormShow();
    void Changed();
    void UpdateButtons();
    void SelectRow(int row);
    void ListRecordLine(int select);
    // Runs a wizard on the element (a new one when null); true on OK.
    bool RunWizard(TCnvEditWizardForm& wizard, const TCnvElem* elem);
    bool WriteTo(const QString& fileName);
    void SetComma(int id);
    QWidget* MakeHeaderTab();
    QWidget* MakeListTab();
    QWidget* MakePreviewTab();
};
