/*
 * Keeps the grid and pTabList in step with the table files in fEnv.sPathSetup. Row r of the grid
 * is taken as entry r of pTabList, so both are refreshed together. Edit writes back to the table's
 * own file, while New and Copy go from RunEditor through SaveStep to Write and then reread the
 * folder. The folder path is joined to file names without a separator, so it has to end in one.
 */
#include "SetupTablesCard.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QVBoxLayout>

#include "MainSetup.h"
#include "SetupCard.h"
#include "VLCtrlTableDlg.h"
#include "VLCtrlTablesGrid.h"
#include "VLEnv.h"
#include "VLFileIO.h"
#include "VLFileTools.h"
#include "VLMessageBox.h"
#include "VLPicker.h"

namespace {
const QString kCopy = QStringLiteral(".copy");
}

TSetupTablesCard::TSetupTablesCard(TVLEnv& env, QWidget* parent) : QWidget(parent), fEnv(env)
{
    QVBoxLayout* column = SetupCardLayout(this, "CardMesTable", QStringLiteral("Messtabellen"));
    TablesGrid = new TVLCtrlTablesGrid(this);
    TablesGrid->setObjectName(QStringLiteral("TablesGrid"));
    const int widths[5] = {80, 150, 30, 100, 64};
    for (int c = 0; c < 5; ++c)
        TablesGrid->setColumnWidth(c, widths[c]);
    TablesGrid->horizontalHeader()->setStretchLastSection(true);
    BtnTabEdit = SetupButton(this, "BtnTabEdit", QStringLiteral("&Bearbeiten"));
    BtnTabNew = SetupButton(this, "BtnTabNew", QStringLiteral("&Neu"));
    BtnTabCopy = SetupButton(this, "BtnTabCopy", QStringLiteral("Kopieren"));
    BtnTabErase = SetupButton(this, "BtnTabErase", QString::fromUtf8("&Löschen"));
    connect(BtnTabEdit, &QPushButton::clicked, this, &TSetupTablesCard::BtnTabEditClick);
    connect(TablesGrid, &QTableWidget::cellDoubleClicked, this, &TSetupTablesCard::BtnTabEditClick);
    connect(BtnTabNew, &QPushButton::clicked, this, &TSetupTablesCard::BtnTabNewClick);
    connect(BtnTabCopy, &QPushButton::clicked, this, &TSetupTablesCard::BtnTabCopyClick);
    connect(BtnTabErase, &QPushButton::clicked, this, &TSetupTablesCard::BtnTabEraseClick);
    auto* buttons = new QHBoxLayout;
    for (QPushButton* b : {BtnTabEdit, BtnTabNew, BtnTabCopy, BtnTabErase})
        buttons->addWidget(b);
    buttons->addStretch(1);
    column->addWidget(TablesGrid, 1);
    column->addLayout(buttons);
}

void TSetupTablesCard::Fill()
{
    Reread();
}

void TSetupTablesCard::Reread()
{
    pTabList.Clear();
    pTabList.ReadFromDirectory(fEnv.sPathSetup);
    TablesGrid->DrawList(&pTabList);
    // Edit, copy and erase need an existing table and are greyed out when the folder gives none;
    // BtnTabNew stays enabled as the way to make the first one.
    const bool any = pTabList.Count() > 0;
    for (QPushButton* b : {BtnTabErase, BtnTabEdit, BtnTabCopy})
        b->setEnabled(any);
}

// Uses the top row of the first selected range, so rows 2 to 4 marked as one range give 2. The
// check against Count() keeps a grid row with no table behind it from being used as an index.
int TSetupTablesCard::Selected() const
{
    const QList<QTableWidgetSelectionRange> ranges = TablesGrid->selectedRanges();
    if (ranges.isEmpty())
        return -1;
    const int r = ranges.first().topRow();
    return r >= 0 && r < pTabList.Count() ? r : -1;
}

// The editor gets a pointer to the caller's table, not a copy, so after a false result the
// contents of table must not be used.
bool TSetupTablesCard::RunEditor(TVLCtrlTable& table, const QString& fileName)
{
    TVLCtrlTableDlgForm editor(this);
    editor.SetData(&table, fileName);
    return editor.exec() == mrOk;
}

QString TSetupTablesCard::SaveStep()
{
    TVLFileRequest request;
    request.Title = QStringLiteral("Messtabelle speichern unter");
    request.Folder = fEnv.sPathSetup;
    request.Filters = {QStringLiteral("Messtabellen (*%1)").arg(QLatin1String(CTRL_TAB_EXTX))};
    request.DefaultSuffix = QStringLiteral("vlxtab.json");
    request.Save = true;
    // An empty path means the operator cancelled and is returned as it is. The extension is
    // compared without regard to case, so one typed in capitals is not appended a second time.
    QString path = VLPickFile(request);
    // Only files of the table extension are listed; another name would vanish.
    if (!path.isEmpty() && !path.endsWith(QLatin1String(CTRL_TAB_EXTX), Qt::CaseInsensitive))
        path += QLatin1String(CTRL_TAB_EXTX);
    return path;
}

// A failure is reported here through MainSetup_WriteError, so callers need the result only to
// decide whether to take the table over.
bool TSetupTablesCard::Write(const TVLCtrlTable& table, const QString& path)
{
    if (table.WriteToJSONFile(path))
        return true;
    MainSetup_WriteError(path);
    return false;
}

void TSetupTablesCard::BtnTabEditClick()
{
    const int i = Selected();
    if (i < 0)
        return;
    // The editor changes the table it is given as the operator works; a copy keeps a
    // cancelled edit out of the list.
    TVLCtrlTable table = *pTabList.At(i);
    if (!RunEditor(table, table.sFileName))
        return;
    // The list entry is replaced only after a successful write; otherwise the redraw below shows
    // the former values again.
    if (Write(table, fEnv.sPathSetup + table.sFileName))
        *pTabList.At(i) = table;
    TablesGrid->DrawList(&pTabList);
}

void TSetupTablesCard::BtnTabNewClick()
{
    // The table starts out default-constructed and without a file name; it gets one only in
    // SaveStep, after the editor was closed with OK.
    TVLCtrlTable table;
    if (RunEditor(table, QString())) {
        const QString path = SaveStep();
        if (!path.isEmpty())
            Write(table, path);
    }
    Reread();
}

void TSetupTablesCard::BtnTabCopyClick()
{
    const int i = Selected();
    if (i < 0)
        return;
    TVLCtrlTable table = *pTabList.At(i);
    // The suffix goes behind the whole file name, so a table file X.ext gets the working copy
    // X.ext.copy beside it.
    const QString copy = fEnv.sPathSetup + table.sFileName + kCopy;
    CopyFileAsBin(fEnv.sPathSetup + table.sFileName, copy);
    if (RunEditor(table, table.sFileName + kCopy)) {
        const QString path = SaveStep();
        if (!path.isEmpty())
            Write(table, path);
    }
    // The copy is only the editor's working name: it never stays behind, also when the
    // editor or the save step was cancelled.
    if (VL_IsFile(copy))
        VL_RemoveFile(copy);
    Reread();
}

void TSetupTablesCard::BtnTabEraseClick()
{
    const int i = Selected();
    if (i < 0)
        return;
    if (VLMessageDlg(QString::fromUtf8("Die markierte Tabelle wird gelöscht.\r\nSind Sie sicher ?"), mtWarning,
                     {mbYes, mbNo, mbCancel}, 0) != mrYes)
        return;
    // The path is put together before Reread() clears the list that holds the file name.
    const QString path = fEnv.sPathSetup + pTabList.At(i)->sFileName;
    MainSetup_EraseFile(path);
    Reread();
}
