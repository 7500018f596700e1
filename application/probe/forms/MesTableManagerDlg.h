// The measurement-table manager "Messtabellen Manager": lists the table files
// ("*.vlxtab.json") of a folder and makes a new table, copies, edits and erases one in
// the table editor; new and copied tables are saved where the operator chooses (the
// folder first). The recording wizard, the control dialog and the multi-channel
// program open it on their setup folder and read the folder again afterwards.
#pragma once

#include <QDialog>
#include <QString>

#include "VLCtrl.h"

class QPushButton;
class TVLCtrlTableDlgForm;
class TVLCtrlTablesGrid;
class TVLTrace;

class TMesTableManagerDlgForm : public QDialog {
    Q_OBJECT
public:
    explicit TMesTableManagerDlgForm(QWidget* parent = nullptr);
    ~TMesTableManagerDlgForm() override;

    // Shows the tables of folder modally.
    void Execute(const QString& folder);

    void BtnTabNewClick();
    void BtnTabCopyClick();
    void BtnTabEditClick();
    void BtnTabEraseClick();

    TVLCtrlTablesGrid* TablesGrid = nullptr;
    QPushButton* BtnTabNew = nullptr;
    QPushButton* BtnTabCopy = nullptr;
    QPushButton* BtnTabEdit = nullptr;
    QPushButton* BtnTabErase = nullptr;
    QPushButton* BtnCancel = nullptr;
    TVLCtrlTableList pTabList;
    // The editor of the next table; tests reach it before it is shown.
    TVLCtrlTableDlgForm* Editor() const { return fEditor; }

public slots:
    void reject() override { done(1); }

private:
    // The list read again from the folder, drawn, and the three table buttons enabled
    // when it holds a table.
    void Reload();
    // The selected table, or -1.
    int Selected() const;
    // Runs a fresh editor on table (file name for the caption); true on OK.
    bool Edit(TVLCtrlTable& table, const QString& fileName);
    // The save dialog; the chosen path, empty when cancelled.
    QString AskSavePath(const QString& proposed) const;

    QString fFolder;
    TVLCtrlTableDlgForm* fEditor = nullptr;
};
