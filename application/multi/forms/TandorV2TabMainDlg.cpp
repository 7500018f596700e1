/*
 * Two modal dialogs that edit a list of page names and shown flags. TTabMainDlgForm::Execute
 * copies the lines into checkable list items, runs the dialog and writes names and checks back by
 * row index only after OK. TTabCaptionDlgForm is a child built once and used again for each
 * renaming, so its field is filled before each run. Until OK the edits live only in the list
 * items.
 */
#include "TandorV2TabMainDlg.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include "VLFormParts.h"

namespace TandorV2 {

TTabCaptionDlgForm::TTabCaptionDlgForm(QWidget* AParent) : QDialog(AParent)
{
    setObjectName(QStringLiteral("TabCaptionDlgForm"));
    setWindowTitle(QStringLiteral("Name Anzeigeseite"));
    auto* all = new QVBoxLayout(this);
    EditCaption = new QLineEdit(this);
    EditCaption->setObjectName(QStringLiteral("EditCaption"));
    // The limit holds for typing and for setText alike, so a longer name passed in would be cut to
    // 24 characters.
    EditCaption->setMaxLength(24);
    auto* label = new QLabel(QStringLiteral("&Name der Anzeigeseite eingeben (max. 24 Zeichen)"), this);
    label->setBuddy(EditCaption);
    all->addWidget(label);
    all->addWidget(EditCaption);
    all->addLayout(VLForm_CancelOKRow(this));
}

TTabMainDlgForm::TTabMainDlgForm(QWidget* AParent) : QDialog(AParent)
{
    setObjectName(QStringLiteral("TabMainDlgForm"));
    setWindowTitle(QStringLiteral("Seitenmanager"));
    auto* all = new QVBoxLayout(this);
    auto* row = new QHBoxLayout;
    CheckListBoxTabs = new QListWidget(this);
    CheckListBoxTabs->setObjectName(QStringLiteral("CheckListBoxTabs"));
    row->addWidget(CheckListBoxTabs, 1);
    BtnName = new QPushButton(QStringLiteral("&Seitenname"), this);
    BtnName->setObjectName(QStringLiteral("BtnName"));
    auto* side = new QVBoxLayout;
    side->addWidget(BtnName);
    side->addStretch();
    row->addLayout(side);
    all->addLayout(row);
    all->addLayout(VLForm_CancelOKRow(this));
    TabCaptionDlg = new TTabCaptionDlgForm(this);
    connect(BtnName, &QPushButton::clicked, this, [this] { BtnNameClick(); });
}

void TTabMainDlgForm::BtnNameClick()
{
    QListWidgetItem* item = CheckListBoxTabs->currentItem();
    // An empty list has no current item, and there is then nothing to rename.
    if (!item)
        return;
    TabCaptionDlg->EditCaption->setText(item->text());
    // 1 is QDialog::Accepted; after any other result the item keeps its old text.
    if (TabCaptionDlg->exec() == 1)
        item->setText(TabCaptionDlg->EditCaption->text());
}

int TTabMainDlgForm::Execute(std::vector<TPageLine>& ALines)
{
    // The form can be run repeatedly, so the rows of the last run must go first or the row numbers
    // would no longer match ALines.
    CheckListBoxTabs->clear();
    for (const TPageLine& l : ALines) {
        auto* item = new QListWidgetItem(l.Name, CheckListBoxTabs);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(l.Visible ? Qt::Checked : Qt::Unchecked);
    }
    CheckListBoxTabs->setCurrentRow(0);
    // Returning here leaves ALines untouched, renamed pages included.
    if (exec() != 1)
        return 2;
    for (int i = 0; i < CheckListBoxTabs->count() && i < int(ALines.size()); ++i) {
        ALines[size_t(i)].Name = CheckListBoxTabs->item(i)->text();
        ALines[size_t(i)].Visible = CheckListBoxTabs->item(i)->checkState() == Qt::Checked;
    }
    return 1;
}

}  // namespace TandorV2
