// The measurement-table manager "Messtabellen Manager" over the table files of the
// setup folder: new, copy, edit and erase a table.
#pragma once

#include <QDialog>

#include "VLCtrl.h"

class QPushButton;
class TVLCtrlTablesGrid;

namespace TandorV2 {

class TMesTableManagerDlgForm : public QDialog {
    Q_OBJECT
public:
    explicit TMesTableManagerDlgForm(QWidget* AParent = nullptr);

    int Execute(const QString& ASetupFolder);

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

private:
    void ReadList();
    // The table of the selected row, or null.
    TVLCtrlTable* Selected() const;
    // The file the operator picks for a new or copied table; empty when cancelled.
    QString PickSaveFile() const;
    bool EditTable(TVLCtrlTable& ATable, const QString& AFileName);

    QString fFolder;
};

}  // namespace TandorV2
