// The measurement-table card of the basic settings dialog ("Messtabellen"): the table
// files of the setup folder in a grid, and buttons to edit, create, copy and delete
// them; every change is written at once.
#pragma once

#include <QString>
#include <QWidget>

#include "VLCtrl.h"

class QPushButton;
class TVLCtrlTablesGrid;
class TVLEnv;

class TSetupTablesCard : public QWidget {
    Q_OBJECT
public:
    TSetupTablesCard(TVLEnv& env, QWidget* parent = nullptr);

    // The tables of the setup folder, read anew.
    void Fill();

    void BtnTabEditClick();
    void BtnTabNewClick();
    void BtnTabCopyClick();
    void BtnTabEraseClick();

    TVLCtrlTableList pTabList;
    TVLCtrlTablesGrid* TablesGrid;
    QPushButton* BtnTabEdit;
    QPushButton* BtnTabNew;
    QPushButton* BtnTabCopy;
    QPushButton* BtnTabErase;

private:
    // The table of the grid's selected row; -1 when no table is selected.
    int Selected() const;
    // Edits the table in the table editor; true on OK.
    bool RunEditor(TVLCtrlTable& table, const QString& fileName);
    // The save step: the file the operator names, ending in the table extension;
    // empty when cancelled.
    QString SaveStep();
    bool Write(const TVLCtrlTable& table, const QString& path);
    void Reread();

    TVLEnv& fEnv;
};
