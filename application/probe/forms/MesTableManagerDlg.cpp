/*
 * Lets the operator create, copy, edit and delete the measuring table files of one folder. Execute
 * sets the folder and runs the dialog modally; Reload reads the folder into pTabList and draws
 * that list in the grid. The button handlers take a table by its grid row, which doubles as its
 * index in the list, pass it through the shared editor and write files. Reload then brings list
 * and grid back in line with the disk.
 */
#include "MesTableManagerDlg.h"

#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

#include "ProbeFormParts.h"
#include "VLCtrlTableDlg.h"
#include "VLCtrlTablesGrid.h"
#include "VLFileMaint.h"
#include "VLFileTools.h"
#include "VLPicker.h"

TMesTableManagerDlgForm::TMesTableManagerDlgForm(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("MesTableManagerDlgForm"));
    setWindowTitle(QStringLiteral("Messtabellen Manager"));
    auto* top = new QVBoxLayout(this);
    TablesGrid = new TVLCtrlTablesGrid(this);
    TablesGrid->setObjectName(QStringLiteral("TablesGrid"));
    TablesGrid->setMinimumSize(640, 220);
    top->addWidget(TablesGrid, 1);
    auto* row = new QHBoxLayout;
    // Auto-default is off for these buttons, so that Enter in the dialog does not set off a file
    // action.
    auto button = [&](const char* name, const QString& caption, void (TMesTableManagerDlgForm::*click)()) {
        auto* b = new QPushButton(caption, this);
        b->setObjectName(QLatin1String(name));
        b->setAutoDefault(false);
        row->addWidget(b);
        connect(b, &QPushButton::clicked, this, click);
        return b;
    };
    BtnTabNew = button("BtnTabNew", QStringLiteral("&Neu"), &TMesTableManagerDlgForm::BtnTabNewClick);
    BtnTabCopy = button("BtnTabCopy", QStringLiteral("&Kopieren"), &TMesTableManagerDlgForm::BtnTabCopyClick);
    BtnTabEdit = button("BtnTabEdit", QStringLiteral("&Bearbeiten"), &TMesTableManagerDlgForm::BtnTabEditClick);
    BtnTabErase = button("BtnTabErase", QStringLiteral("&Löschen"), &TMesTableManagerDlgForm::BtnTabEraseClick);
    row->addStretch();
    BtnCancel = new QPushButton(QStringLiteral("S&chließen"), this);
    BtnCancel->setObjectName(QStringLiteral("BtnCancel"));
    connect(BtnCancel, &QPushButton::clicked, this, [this] { done(1); });
    row->addWidget(BtnCancel);
    top->addLayout(row);
    // One editor serves every Edit call; as a child of this dialog it is destroyed with it.
    fEditor = new TVLCtrlTableDlgForm(this);
}

TMesTableManagerDlgForm::~TMesTableManagerDlgForm() = default;

// The folder must be stored before Reload, which reads from it. Row 0 is preselected so that the
// buttons have a table to work on at once; an empty folder has no row to select.
void TMesTableManagerDlgForm::Execute(const QString& folder)
{
    fFolder = folder;
    Reload();
    if (TablesGrid->rowCount() > 0)
        TablesGrid->selectRow(0);
    exec();
}

// Table pointers and indexes taken from pTabList earlier must not be used after this call. The
// buttons that need a table are disabled while the list is empty.
void TMesTableManagerDlgForm::Reload()
{
    pTabList.Clear();
    pTabList.ReadFromDirectory(fFolder);
    TablesGrid->DrawList(&pTabList);
    const bool any = pTabList.Count() > 0;
    for (QPushButton* b : {BtnTabErase, BtnTabEdit, BtnTabCopy})
        b->setEnabled(any);
}

// Gives -1 for no current row and for a row beyond the list: with 3 tables, rows 0 to 2 pass and
// row 3 gives -1.
int TMesTableManagerDlgForm::Selected() const
{
    const int r = TablesGrid->currentRow();
    return r >= 0 && r < pTabList.Count() ? r : -1;
}

bool TMesTableManagerDlgForm::Edit(TVLCtrlTable& table, const QString& fileName)
{
    fEditor->SetData(&table, fileName);
    const bool ok = fEditor->exec() == 1;
    // The editor holds a pointer to the caller's table, which may be a local as in BtnTabNewClick,
    // so it is detached before that table can go away.
    fEditor->SetData(nullptr, QString());
    return ok;
}

// An empty result means that no file was chosen, and the callers then write nothing. The ending is
// compared without regard to case, so a name that has it in capitals does not get it twice.
QString TMesTableManagerDlgForm::AskSavePath(const QString& proposed) const
{
    TVLFileRequest r;
    r.Title = QStringLiteral("Messtabelle speichern unter");
    r.Folder = fFolder;
    r.FileName = proposed;
    r.Filters = {QStringLiteral("Messtabellen (*.vlxtab.json)")};
    r.DefaultSuffix = QStringLiteral("vlxtab.json");
    r.Save = true;
    r.OverwritePrompt = true;
    QString path = VLPickFile(r);
    if (!path.isEmpty() && !path.endsWith(QLatin1String(CTRL_TAB_EXTX), Qt::CaseInsensitive))
        path += QLatin1String(CTRL_TAB_EXTX);
    return path;
}

void TMesTableManagerDlgForm::BtnTabNewClick()
{
    TVLCtrlTable table;
    if (Edit(table, QString())) {
        const QString path = AskSavePath(QString());
        if (!path.isEmpty() && !table.WriteToJSONFile(path))
            ProbeErrorBox(QStringLiteral("Die Messtabelle konnte nicht gespeichert werden."));
    }
    Reload();
}

void TMesTableManagerDlgForm::BtnTabCopyClick()
{
    const int i = Selected();
    if (i < 0)
        return;
    TVLCtrlTable* table = pTabList.At(i);
    const QString copy = table->sFileName + QStringLiteral(".copy");
    const QString copyPath = QDir(fFolder).filePath(copy);
    CopyFileAsBin(QDir(fFolder).filePath(table->sFileName), copyPath);
    if (!Edit(*table, copy))
        return;
    const QString path = AskSavePath(QString());
    if (!path.isEmpty() && !table->WriteToJSONFile(path))
        ProbeErrorBox(QStringLiteral("Die Messtabelle konnte nicht gespeichert werden."));
    // The ".copy" file is only needed up to here; the lasting result is the file under the chosen
    // path.
    EraseFile(copyPath);
    Reload();
}

void TMesTableManagerDlgForm::BtnTabEditClick()
{
    const int i = Selected();
    if (i < 0)
        return;
    TVLCtrlTable* table = pTabList.At(i);
    if (!Edit(*table, table->sFileName))
        return;
    if (!table->WriteToJSONFile(QDir(fFolder).filePath(table->sFileName)))
        ProbeErrorBox(QStringLiteral("Die Messtabelle konnte nicht gespeichert werden."));
    // Reload rebuilds the rows, so the index is kept to select the same position again, provided
    // the folder still yields that many rows.
    const int keep = i;
    Reload();
    if (keep < TablesGrid->rowCount())
        TablesGrid->selectRow(keep);
}

void TMesTableManagerDlgForm::BtnTabEraseClick()
{
    const int i = Selected();
    if (i < 0)
        return;
    if (!ProbeAskYes(QStringLiteral("Die markierte Tabelle wird gelöscht.\r\nSind Sie sicher ?"), false))
        return;
    // The file name comes from the list entry, so the file must be erased before Reload clears the
    // list.
    EraseFile(QDir(fFolder).filePath(pTabList.At(i)->sFileName));
    Reload();
}
