/*
 * Lets the operator create, copy, edit and delete the measurement tables stored as files in one
 * folder. Execute sets the folder, fills the list through ReadList and runs the dialog; the button
 * handlers then work on the table that Selected finds for the grid's current row. The files are
 * the real state: handlers write or remove a file and then call ReadList, which rebuilds pTabList,
 * the grid and the button states from the folder. A table pointer from Selected should therefore
 * not be used after ReadList.
 */
#include "TandorV2MesTableManagerDlg.h"

#include <QDir>
#include <QFile>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

#include "VLCtrlTableDlg.h"
#include "VLCtrlTablesGrid.h"
#include "VLFileMaint.h"
#include "VLMessageBox.h"
#include "VLPicker.h"

namespace TandorV2 {

TMesTableManagerDlgForm::TMesTableManagerDlgForm(QWidget* AParent) : QDialog(AParent)
{
    setObjectName(QStringLiteral("MesTableManagerDlgForm"));
    setWindowTitle(QStringLiteral("Messtabellen Manager"));
    auto* all = new QHBoxLayout(this);
    TablesGrid = new TVLCtrlTablesGrid(this);
    TablesGrid->setObjectName(QStringLiteral("TablesGrid"));
    TablesGrid->setMinimumSize(620, 260);
    all->addWidget(TablesGrid, 1);
    auto* side = new QVBoxLayout;
    // Appends to the side column as it is called, so the call order is the order on screen, and
    // the stretch added before BtnCancel pushes that button to the bottom. The captions go through
    // fromUtf8 because they contain umlauts.
    auto button = [&](const char* AText, const char* AName) {
        auto* b = new QPushButton(QString::fromUtf8(AText), this);
        b->setObjectName(QLatin1String(AName));
        side->addWidget(b);
        return b;
    };
    BtnTabNew = button("&Neu", "BtnTabNew");
    BtnTabCopy = button("&Kopieren", "BtnTabCopy");
    BtnTabEdit = button("&Bearbeiten", "BtnTabEdit");
    BtnTabErase = button("&Löschen", "BtnTabErase");
    side->addStretch();
    BtnCancel = button("S&chließen", "BtnCancel");
    all->addLayout(side);
    connect(BtnTabNew, &QPushButton::clicked, this, [this] { BtnTabNewClick(); });
    connect(BtnTabCopy, &QPushButton::clicked, this, [this] { BtnTabCopyClick(); });
    connect(BtnTabEdit, &QPushButton::clicked, this, [this] { BtnTabEditClick(); });
    connect(BtnTabErase, &QPushButton::clicked, this, [this] { BtnTabEraseClick(); });
    connect(BtnCancel, &QPushButton::clicked, this, [this] { done(1); });
}

void TMesTableManagerDlgForm::ReadList()
{
    pTabList.Clear();
    // Without a folder the list stays empty, which also disables the three buttons below that need
    // an existing table.
    if (!fFolder.isEmpty())
        pTabList.ReadFromDirectory(fFolder);
    TablesGrid->DrawList(&pTabList);
    const bool any = pTabList.Count() > 0;
    for (QPushButton* b : {BtnTabCopy, BtnTabEdit, BtnTabErase})
        b->setEnabled(any);
}

// Relies on grid rows and list entries having the same order. A row below 0, or one past the list,
// gives null, and the handlers then return without doing anything.
TVLCtrlTable* TMesTableManagerDlgForm::Selected() const
{
    const int row = TablesGrid->currentRow();
    return row >= 0 && row < pTabList.Count() ? pTabList.At(row) : nullptr;
}

QString TMesTableManagerDlgForm::PickSaveFile() const
{
    TVLFileRequest r;
    r.Title = QStringLiteral("Messtabelle speichern unter");
    r.Folder = fFolder;
    r.Filters = {QStringLiteral("Messtabellen (*.vlxtab.json)")};
    r.DefaultSuffix = QStringLiteral("vlxtab.json");
    r.Save = true;
    r.OverwritePrompt = true;
    r.AcceptLabel = QStringLiteral("Speichern");
    return VLPickFile(r);
}

// Hands the editor a pointer to the caller's table; nothing is fetched back afterwards, so an
// accepted edit reaches the caller through that pointer. True means the editor closed with 1.
// Writing the file is left to the caller.
bool TMesTableManagerDlgForm::EditTable(TVLCtrlTable& ATable, const QString& AFileName)
{
    TVLCtrlTableDlgForm editor(this);
    editor.SetData(&ATable, AFileName);
    return editor.exec() == 1;
}

void TMesTableManagerDlgForm::BtnTabNewClick()
{
    TVLCtrlTable table;
    // A new table has no file name yet, so the name is asked for only after the edit is accepted.
    // If the file dialog is cancelled, the table is dropped with this local object.
    if (EditTable(table, QString())) {
        const QString file = PickSaveFile();
        if (!file.isEmpty())
            table.WriteToJSONFile(file);
    }
    ReadList();
}

void TMesTableManagerDlgForm::BtnTabCopyClick()
{
    TVLCtrlTable* t = Selected();
    if (!t)
        return;
    // The suffix goes after the whole name, so a.vlxtab.json gives a.vlxtab.json.copy. sFileName
    // is relative to the setup folder, hence the filePath calls.
    const QString copy = t->sFileName + QStringLiteral(".copy");
    CopyFileAsBin(QDir(fFolder).filePath(t->sFileName), QDir(fFolder).filePath(copy));
    if (!EditTable(*t, copy))
        return;
    const QString file = PickSaveFile();
    if (!file.isEmpty())
        t->WriteToJSONFile(file);
    QFile::remove(QDir(fFolder).filePath(copy));
    // The editor was given the list's own entry for the source table. Reading the folder again
    // replaces it with what the files hold.
    ReadList();
}

void TMesTableManagerDlgForm::BtnTabEditClick()
{
    TVLCtrlTable* t = Selected();
    if (!t)
        return;
    if (EditTable(*t, t->sFileName))
        t->WriteToJSONFile(QDir(fFolder).filePath(t->sFileName));
    // Runs after a cancelled edit too, so that the list again shows the state on disk and not
    // whatever the editor left in the entry.
    ReadList();
}

void TMesTableManagerDlgForm::BtnTabEraseClick()
{
    TVLCtrlTable* t = Selected();
    if (!t)
        return;
    // Only an explicit yes deletes; any other answer leaves the file alone.
    if (VLMessageDlg(QStringLiteral("Die markierte Tabelle wird gelöscht.\r\nSind Sie sicher ?"), mtWarning,
                     {mbYes, mbNo, mbCancel}, 0) != mrYes)
        return;
    QFile::remove(QDir(fFolder).filePath(t->sFileName));
    ReadList();
}

// The result says nothing about changes: it is 1 however the dialog was closed, as the handlers
// have already written their files by then.
int TMesTableManagerDlgForm::Execute(const QString& ASetupFolder)
{
    fFolder = ASetupFolder;
    ReadList();
    exec();
    return 1;
}

}  // namespace TandorV2
