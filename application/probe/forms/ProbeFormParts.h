// The pieces the probe program's dialogs share: a wizard frame (a headline per page, a
// notebook of pages, "Abbruch", "&Zurück" and "&Weiter" below, an optional question
// before cancelling), the date and time pickers of a moment, the name fields that take
// only the characters a probe stores (upper case), a text that breaks its lines, and
// the error box of a refused entry.
#pragma once

#include <QDialog>
#include <QObject>
#include <QString>

#include "VLDateTime.h"

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QHBoxLayout;
class QRadioButton;
class QDateEdit;
class QLabel;
class QLayout;
class QPushButton;
class QStackedWidget;
class QTimeEdit;
class QVBoxLayout;
class TVLCtrlTablesGrid;
class TVLEdit;

// An error box with one OK button.
void ProbeErrorBox(const QString& text);
// A Yes/No/Cancel question; true only for Yes.
bool ProbeAskYes(const QString& text, bool confirmation);

// The row of "OK" (default, result 1) and "Abbruch" (result 2) at the right.
QLayout* ProbeOkCancelRow(QDialog* dialog, QPushButton*& ok, QPushButton*& cancel,
                          const QString& okCaption = QStringLiteral("OK"));

// A label whose text breaks within the dialog's width.
QLabel* ProbeTextLabel(QWidget* parent, const QString& text);

// The moment of a date and a time picker (local, as the operator reads it), and the
// pickers set to one.
TDateTime ProbePickers(const QDateEdit* date, const QTimeEdit* time);
void ProbeSetPickers(QDateEdit* date, QTimeEdit* time, TDateTime moment);
// A date picker (dd.MM.yyyy with a calendar) and a time picker (HH:mm:ss).
QDateEdit* ProbeDatePicker(QWidget* parent, const char* name);
QTimeEdit* ProbeTimePicker(QWidget* parent, const char* name);

// Keeps to the names a probe stores: keys outside the set are dropped, lower-case
// letters become capitals (ProbeNameKey).
class TProbeNameKeys : public QObject {
    Q_OBJECT
public:
    TProbeNameKeys(QComboBox* box, bool strict);

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    bool fStrict;
};
// An editable name combo box of at most maxLength characters with the key filter.
QComboBox* ProbeNameBox(QWidget* parent, const char* name, int maxLength, bool strict = true);

// The up-down arrows beside an integer edit: they step the edit's value within
// Min..Max (the edit itself takes any number; the pages check it).
class TProbeUpDown : public QWidget {
    Q_OBJECT
public:
    TProbeUpDown(QWidget* parent, const char* name, TVLEdit* edit, int min, int max);
    int Min, Max;
    void Step(int by);

private:
    TVLEdit* fEdit;
};

// The choice of the control ("&Fester Takt" or "&Tabelle") added to a page.
struct TProbeControlChoice {
    QRadioButton* Delta = nullptr;
    QRadioButton* Table = nullptr;
};
void ProbeAddControlChoice(QVBoxLayout* layout, QWidget* page, TProbeControlChoice& choice);

// The measurement-table page's contents: the tables, the repeat box and the button to
// the table manager.
struct TProbeTableRow {
    TVLCtrlTablesGrid* Grid = nullptr;
    QCheckBox* Repeat = nullptr;
    QPushButton* Manager = nullptr;
};
void ProbeAddTableRow(QVBoxLayout* layout, QWidget* page, TProbeTableRow& row);

// The interval row of the recording dialogs: the number with its arrows and the unit
// group ("&Sekunden", "&Minuten", "&Stunden" with the ids 0 to 2).
struct TProbeDeltaRow {
    TVLEdit* Edit = nullptr;
    TProbeUpDown* UpDown = nullptr;
    QGroupBox* Group = nullptr;
    QButtonGroup* Units = nullptr;
};
// The row built on page; the button group belongs to owner.
QHBoxLayout* ProbeMakeDeltaRow(QWidget* page, QObject* owner, TProbeDeltaRow& row);

// A start or stop group: one radio button for at once or never, one for a chosen date
// and time with its pickers, laid out in a grid.
struct TProbeMomentGroup {
    QRadioButton* Default = nullptr;
    QRadioButton* At = nullptr;
    QDateEdit* Date = nullptr;
    QTimeEdit* Time = nullptr;
};
// stem "Start" or "Stop" names the pickers (EditStartDate, ...); the radio buttons are
// named by the callers' names.
QGroupBox* ProbeMakeMomentGroup(QWidget* page, const QString& title, const char* stem, const char* defaultName,
                                const QString& defaultText, const char* atName, const QString& atText,
                                TProbeMomentGroup& group);

// A notebook dialog stepped by "&Weiter" and "&Zurück".
class TProbeWizard : public QDialog {
    Q_OBJECT
public:
    TProbeWizard(QWidget* parent, const char* name, const QString& caption);

    QStackedWidget* Pages = nullptr;
    QLabel* Headline = nullptr;
    QPushButton* BtnCancel = nullptr;
    QPushButton* BtnPrev = nullptr;
    QPushButton* BtnNext = nullptr;
    QPushButton* BtnOK = nullptr;  // none unless AddOKButton

    // A page with its caption (the page's object name and window title), its
    // headline and a text below it; the page's layout takes the controls.
    QVBoxLayout* AddPage(const char* name, const QString& caption, const QString& headline,
                         const QString& text = QString());
    int Page() const;
    // Shows page index with its headline.
    void ShowPage(int index);
    // An OK button in the place of "&Weiter".
    QPushButton* AddOKButton(const QString& caption);

    // Cancel (button, Escape, close box): asks CancelQuestion first when there is one.
    void reject() override;

protected:
    virtual void NextClick() = 0;
    virtual void PrevClick() = 0;
    // The question before cancelling; empty: none.
    virtual QString CancelQuestion() const { return QString(); }
};
