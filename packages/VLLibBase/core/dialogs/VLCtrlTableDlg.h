// The editor of one measurement table: its steps in a grid with start time, count,
// interval and duration, the totals below, the names, and buttons to add, edit and
// delete steps; dragging one row onto another swaps the two steps. The dialog changes
// the table in place; the caller saves it after OK.
#pragma once

#include <QDialog>
#include <QString>

class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;
class QWidget;
class TVLCtrlTable;
class TVLCtrlTableItemDlgForm;

class TVLCtrlTableDlgForm : public QDialog {
    Q_OBJECT
public:
    explicit TVLCtrlTableDlgForm(QWidget* parent = nullptr);

    // The table edited at the next showing, and its file name for the caption.
    void SetData(TVLCtrlTable* table, const QString& fileName);
    void DrawTable();

    // Cancel (2) asks first when the table has steps; OK (1) needs a name and a step.
    void done(int result) override;
    void reject() override;

    void BtnNewClick();
    void BtnEditClick();
    void BtnEraseClick();

    QTableWidget* Grid;
    QLabel* PanelTimeSum;
    QLabel* PanelCountSum;
    QLineEdit* EditNameLong;
    QLabel* Label2;
    QLabel* Label1;
    QLineEdit* EditName;
    QWidget* PanelBtn;
    QPushButton* BtnEdit;
    QPushButton* BtnErase;
    QPushButton* BtnNew;
    QPushButton* BtnCancel;
    QPushButton* BtnOK;

    int i32From = -1;       // step where a drag started
    bool bDoChange = false; // a drag is in progress
    TVLCtrlTable* pTable = nullptr;
    QString sFileName;

protected:
    void showEvent(QShowEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    void FormShow();
    int SelectedItem() const;
    // Runs the step dialog below the button; true on OK.
    bool RunItemDialog(QPushButton* button, TVLCtrlTableItemDlgForm& dlg);
};
