/*
 * Lists the conversion format files of the setup folder and lets the operator create, edit, copy
 * and delete them. IniFileList and IniFileListBox run in parallel, so one index serves both, and
 * each change has to be made in both. Fill has to run before the buttons are used, because it sets
 * LfwPath, the folder given to the editor and the file picker. The editor dialog is shared and
 * hands its result back through FileName and Name.
 */
#include "SetupFormatsCard.h"

#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include "CnvEditDlg.h"
#include "MainSetup.h"
#include "SetupCard.h"
#include "VLEnv.h"
#include "VLFileTools.h"
#include "VLMessageBox.h"

namespace {

// The list's name of a format file: its name without folder, upper case.
QString listName(const QString& path)
{
    // A path ending in "setup/my.lfw" is listed as "MY.LFW"; the path itself is kept unchanged in
    // the entry for file access.
    return QFileInfo(path).fileName().toUpper();
}

}  // namespace

TSetupFormatsCard::TSetupFormatsCard(TVLEnv& env, TCnvEditDlgForm* editor, QWidget* parent)
    : QWidget(parent), fEnv(env), fEditor(editor)
{
    QVBoxLayout* column = SetupCardLayout(this, "CardCnv", QStringLiteral("Konvertierungs-Formate"));
    IniFileListBox = new QListWidget(this);
    IniFileListBox->setObjectName(QStringLiteral("IniFileListBox"));
    IniFileListBox->setUniformItemSizes(true);
    BtnCnvNew = SetupButton(this, "BtnCnvNew", QStringLiteral("&Neu"));
    BtnCnvEdit = SetupButton(this, "BtnCnvEdit", QStringLiteral("&Bearbeiten"));
    BtnCnvCopy = SetupButton(this, "BtnCnvCopy", QStringLiteral("&Kopieren"));
    BtnCnvErase = SetupButton(this, "BtnCnvErase", QString::fromUtf8("&Löschen"));
    connect(BtnCnvNew, &QPushButton::clicked, this, &TSetupFormatsCard::BtnCnvNewClick);
    connect(BtnCnvEdit, &QPushButton::clicked, this, &TSetupFormatsCard::BtnCnvEditClick);
    connect(IniFileListBox, &QListWidget::itemDoubleClicked, this, &TSetupFormatsCard::BtnCnvEditClick);
    connect(BtnCnvCopy, &QPushButton::clicked, this, &TSetupFormatsCard::BtnCnvCopyClick);
    connect(BtnCnvErase, &QPushButton::clicked, this, &TSetupFormatsCard::BtnCnvEraseClick);
    auto* buttons = new QHBoxLayout;
    for (QPushButton* b : {BtnCnvNew, BtnCnvEdit, BtnCnvCopy, BtnCnvErase})
        buttons->addWidget(b);
    buttons->addStretch(1);
    // The suite ships no formats of its own: an empty list says where one is made.
    LabelCnvEmpty = new QLabel(QString::fromUtf8("Noch keine eigenen Konvertierungs-Formate vorhanden. Mit \"Neu\" "
                                                 "legen Sie ein Format im Format-Editor an."),
                               this);
    LabelCnvEmpty->setObjectName(QStringLiteral("LabelCnvEmpty"));
    LabelCnvEmpty->setWordWrap(true);
    LabelCnvEmpty->hide();
    column->addWidget(IniFileListBox, 1);
    column->addWidget(LabelCnvEmpty);
    column->addLayout(buttons);
}

// Starts over from the folder's contents, so it can be called repeatedly. The first format, if
// there is one, is selected.
void TSetupFormatsCard::Fill()
{
    IniFileList.clear();
    IniFileListBox->clear();
    LfwPath = fEnv.sPathSetup;
    AddSlashToPath(LfwPath);
    for (const TVLCnvIniListItem& item : CNV_ReadIniFileList(LfwPath))
        Append(item);
    // Covers the empty list; with at least one row the buttons are switched on again below.
    EnableButtons(false);
    if (IniFileListBox->count() > 0) {
        IniFileListBox->setCurrentRow(0);
        EnableButtons(true);
    }
}

// The one place where entries are added, which keeps both lists at the same length and in the same
// order.
void TSetupFormatsCard::Append(const TVLCnvIniListItem& item)
{
    IniFileList.push_back(item);
    IniFileListBox->addItem(MainSetup_FormatLine(item));
}

// BtnCnvNew is left out, since it needs no selected entry. The hint depends on the widget's count
// and not on the argument, so call this after the rows have changed.
void TSetupFormatsCard::EnableButtons(bool any)
{
    for (QPushButton* b : {BtnCnvEdit, BtnCnvCopy, BtnCnvErase})
        b->setEnabled(any);
    LabelCnvEmpty->setVisible(IniFileListBox->count() == 0);
}

// ClearLists empties the shared editor of what an earlier format left in it. The new entry is
// appended only when the editor ends with OK, and then becomes the current row.
void TSetupFormatsCard::BtnCnvNewClick()
{
    fEditor->setWindowTitle(QStringLiteral("Neues Konvertierungsformat"));
    fEditor->Path = LfwPath;
    fEditor->ClearLists();
    if (fEditor->exec() != mrOk)
        return;
    Append({listName(fEditor->FileName), fEditor->Name, fEditor->FileName});
    IniFileListBox->setCurrentRow(IniFileListBox->count() - 1);
    EnableButtons(true);
}

void TSetupFormatsCard::BtnCnvEditClick()
{
    const int i = IniFileListBox->currentRow();
    // The current row is -1 when nothing is selected.
    if (i >= 0 && i < int(IniFileList.size()))
        EditEntry(i);
}

// Expects a valid index. The reference points into IniFileList, so no entry may be added or
// removed while the editor is open. On OK the entry takes over the editor's file name as well,
// which may no longer be the one it was opened with; otherwise entry and row stay as they were.
void TSetupFormatsCard::EditEntry(int index)
{
    TVLCnvIniListItem& item = IniFileList[size_t(index)];
    fEditor->setWindowTitle(QStringLiteral("Konvertierungsformat bearbeiten [") + item.FileName + u']');
    fEditor->Path = LfwPath;
    fEditor->ReadFromFile(item.Path);
    fEditor->FileName = item.Path;
    if (fEditor->exec() != mrOk)
        return;
    item.FileName = listName(fEditor->FileName);
    item.Name = fEditor->Name;
    item.Path = fEditor->FileName;
    IniFileListBox->item(index)->setText(MainSetup_FormatLine(item));
}

// Copies the file first and lists it only if that worked; after a failure the list is unchanged.
// The copy starts with the name of its source and is opened in the editor at once. With three
// formats it becomes row 3, and cancelling the editor still keeps it.
void TSetupFormatsCard::BtnCnvCopyClick()
{
    const int i = IniFileListBox->currentRow();
    if (i < 0 || i >= int(IniFileList.size()))
        return;
    const QString chosen = MainSetup_PickNewFormat(QStringLiteral("Konvertierungsformat kopieren nach"),
                                                   QStringLiteral("Konvertierungsformate (*.LFW *.lfw)"), LfwPath);
    if (chosen.isEmpty())
        return;
    const TVLCnvIniListItem source = IniFileList[size_t(i)];
    if (!CopyFileAsBin(source.Path, chosen)) {
        MainSetup_WriteError(chosen);
        return;
    }
    Append({listName(chosen), source.Name, chosen});
    IniFileListBox->setCurrentRow(IniFileListBox->count() - 1);
    EditEntry(IniFileListBox->count() - 1);
}

void TSetupFormatsCard::BtnCnvEraseClick()
{
    const int i = IniFileListBox->currentRow();
    if (i < 0 || i >= int(IniFileList.size()))
        return;
    if (VLMessageDlg(QString::fromUtf8("Das markierte Konvertierungsformat wird gelöscht.\r\nSind Sie sicher ?"),
                     mtWarning, {mbYes, mbNo, mbCancel}, 0) != mrYes)
        return;
    // The path has to be fetched before the entry goes, since index i then belongs to the
    // following format or to none.
    const QString path = IniFileList[size_t(i)].Path;
    IniFileList.erase(IniFileList.begin() + i);
    delete IniFileListBox->takeItem(i);
    MainSetup_EraseFile(path);
    // While rows remain the buttons are already enabled and only the selection moves to the top.
    // After the last one EnableButtons also brings up the hint.
    if (IniFileListBox->count() > 0)
        IniFileListBox->setCurrentRow(0);
    else
        EnableButtons(false);
}
