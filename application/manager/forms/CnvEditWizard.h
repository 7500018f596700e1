// The two-step wizard by which the format editor makes or changes one element: the
// first page chooses the variable, the second sets its options; "OK" turns the page
// into the element CnvData with its display name. The header-line and the record-line
// wizard are this mechanism with their own variables and page order; the wizard lives
// as long as the program, so CnvData is the start of the next new element.
#pragma once

#include <QDialog>
#include <QHash>
#include <vector>

#include "CnvEditVars.h"
#include "VLCnvElem.h"

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;
class QStackedWidget;
class TVLEdit;

class TCnvEditWizardForm : public QDialog {
    Q_OBJECT
public:
    // The element being built: the editor copies an element in before it shows the
    // wizard (and calls SetCnvData), and copies it out after "OK".
    TCnvElem CnvData;
    // The list position of the variable loaded into the options; -1 while none is.
    int EditIndex = -1;

    const std::vector<TCnvWizardVar>& Vars() const { return fVars; }
    // The variable chosen in the list; nullptr when none is.
    const TCnvWizardVar* SelectedVar() const;

    // Selects the variable of CnvData (the first when the wizard has none for its code)
    // and loads its options.
    void SetCnvData();
    // "&Weiter" and a double click: the options page of the chosen variable.
    void NextStep();
    // "&Zurück": the variable list again.
    void BtnPrevClick();
    // "OK": the page into CnvData.
    void GetCnvData();

    QStackedWidget* Notebook;
    QListWidget* ListBoxVariable;
    QPushButton* BtnCancel;
    QPushButton* BtnPrev;
    QPushButton* BtnNext;
    QPushButton* BtnOK;

    QLineEdit* EditText;
    QLabel* LabelTextLen;

    QLabel* LabelOptions;  // the options page's caption
    QGroupBox* GroupELAlign;
    QRadioButton* RadioELLeft;
    QRadioButton* RadioELRight;
    QGroupBox* GroupFormat;
    TVLEdit* EditELLen;
    TVLEdit* EditELPrec;
    QLineEdit* EditELFill;
    QLineEdit* EditELAlt;
    QGroupBox* GroupValues;
    QComboBox* BoxELUnit;
    QComboBox* BoxELSensor;

    QLabel* LabelDate;
    QLineEdit* EditELDateFormat;
    QLabel* LabelTime;
    QLineEdit* EditELTimeFormat;

public slots:
    // "OK" stores the page; any end leaves EditIndex at -1, and an end without "OK"
    // leaves CnvData as it was loaded.
    void done(int result) override;

protected:
    TCnvEditWizardForm(QWidget* parent, const char* name, const std::vector<TCnvWizardVar>& vars, bool altAlways);

    // The subclass builds its pages in its own order; each is added under its kind.
    QWidget* MakeVariablePage();
    QWidget* MakeTextPage();
    QWidget* MakeOptionsPage(const char* captionName);
    QWidget* MakeMomentPage(bool date, const char* captionName, const QString& caption);
    void AddPage(TCnvWizardPage kind, QWidget* page);
    // Finishes the form once the pages are there.
    void FinishForm();

    // The pages the subclass adds itself (separator, depth-to-water texts).
    virtual void ReadExtra(TCnvWizardInput&) const {}
    virtual void WriteExtra(const TCnvWizardInput&) {}
    virtual void BeforeSetCnvData() {}
    virtual QWidget* FocusOf(TCnvWizardPage kind) const;

    void showEvent(QShowEvent* e) override;

private:
    TCnvWizardInput Input() const;
    void SetInput(const TCnvWizardInput& input);
    void ShowOptions(unsigned shown);
    void FormShow();

    const std::vector<TCnvWizardVar>& fVars;
    bool fAltAlways;
    QHash<int, int> fPageIndex;  // page kind -> notebook page
    QHash<unsigned, QWidget*> fOptionRows;
    QString fDateCaption;
    QString fTimeCaption;
    TCnvElem fLoaded;
};
