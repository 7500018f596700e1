/*
 * Common frame of the export option dialogs: a body for the pages or rows of a derived dialog
 * above the OK and cancel buttons. Execute sets the settings key, and showing the dialog loads the
 * options through FormShow. OK goes through done, which saves only after the fields and the
 * destination folder have passed; cancelling ends with result 2 and saves nothing.
 */
#include "VLOptionsCnvDlg.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QTabWidget>
#include <QVBoxLayout>

#include "VLEditComp.h"
#include "VLFileIO.h"
#include "VLMessageBox.h"
#include "VLPicker.h"

TVLOptionsCnvDlg::TVLOptionsCnvDlg(QWidget* owner, const char* name, const QString& caption) : QDialog(owner)
{
    setObjectName(QLatin1String(name));
    setWindowTitle(caption);
    setModal(true);
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);

    BtnOK = new QPushButton(QStringLiteral("OK"), this);
    BtnOK->setObjectName(QStringLiteral("BtnOK"));
    BtnOK->setDefault(true);
    BtnCancel = new QPushButton(QStringLiteral("Abbruch"), this);
    BtnCancel->setObjectName(QStringLiteral("BtnCancel"));
    // Without this the button would become the default while it has the focus, and Enter would
    // cancel instead of confirming.
    BtnCancel->setAutoDefault(false);
    connect(BtnOK, &QPushButton::clicked, this, [this] { done(QDialog::Accepted); });
    connect(BtnCancel, &QPushButton::clicked, this, [this] { done(2); });

    auto* main = new QVBoxLayout(this);
    // The window follows the size its contents ask for, so it adapts when FormShow hides a row.
    main->setSizeConstraint(QLayout::SetFixedSize);
    fBody = new QVBoxLayout;
    main->addLayout(fBody);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(BtnCancel);
    buttons->addWidget(BtnOK);
    main->addLayout(buttons);
}

TVLOptionsCnvDlg::~TVLOptionsCnvDlg() = default;

int TVLOptionsCnvDlg::Execute(const QString& AKey)
{
    fKey = AKey;
    fOnline = false;
    return ShowModal();
}

QWidget* TVLOptionsCnvDlg::AddPage(const char* name, const QString& caption)
{
    // The tab widget is created with the first page, so a dialog that adds none has no empty tabs.
    if (!Pages) {
        Pages = new QTabWidget(this);
        Pages->setObjectName(QStringLiteral("Pages"));
        fBody->addWidget(Pages);
    }
    auto* page = new QWidget(Pages);
    page->setObjectName(QLatin1String(name));
    Pages->addTab(page, caption);
    return page;
}

QWidget* TVLOptionsCnvDlg::PathRow(QWidget* parent, const QString& label)
{
    auto* row = new QWidget(parent);
    auto* line = new QHBoxLayout(row);
    line->setContentsMargins(0, 0, 0, 0);
    EditPath = new QLineEdit(row);
    EditPath->setObjectName(QStringLiteral("EditPath"));
    EditPath->setMinimumWidth(300);
    auto* caption = new QLabel(label, row);
    caption->setObjectName(QStringLiteral("LabelPath"));
    caption->setBuddy(EditPath);
    BtnPath = new QPushButton(QStringLiteral("..."), row);
    BtnPath->setObjectName(QStringLiteral("BtnPath"));
    BtnPath->setAutoDefault(false);
    BtnPath->setFixedWidth(28);
    connect(BtnPath, &QPushButton::clicked, this, [this] { BtnPathClick(); });
    line->addWidget(caption);
    line->addWidget(EditPath, 1);
    line->addWidget(BtnPath);
    return row;
}

void TVLOptionsCnvDlg::BtnPathClick()
{
    TVLFolderRequest request;
    request.Title = QStringLiteral("Zielverzeichnis");
    request.Folder = EditPath->text();
    const QString chosen = VLPicker().PickFolder(request);
    // An empty result leaves the typed folder as it was.
    if (!chosen.isEmpty())
        EditPath->setText(chosen);
}

void TVLOptionsCnvDlg::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    // Spontaneous show events come from the window system, for example on restoring a minimised
    // window; loading again then would discard unsaved edits.
    if (!e->spontaneous())
        FormShow();
}

void TVLOptionsCnvDlg::FormShow()
{
    SetDefaults();
    LoadFromRegistry();
    // The check box is optional, so a dialog without one leaves the pointer null.
    if (CheckBoxFileName)
        CheckBoxFileName->setVisible(!fOnline);
}

bool TVLOptionsCnvDlg::FormCloseQuery()
{
    // A dialog without a path row counts as having an empty folder. An empty folder never passes:
    // even Yes leads to the error message and false.
    const QString folder = EditPath ? EditPath->text() : QString();
    if (!folder.isEmpty() && VL_IsFolder(folder))
        return true;
    // The folder as the operator typed it: another case names another folder here.
    const QString question = QStringLiteral("Das Verzeichnis\r\n") + folder +
                             QStringLiteral("\r\nexistiert nicht !\r\nVerzeichnis neu anlegen ?");
    // No and Cancel both return false, which keeps the options dialog open with its entries.
    if (VLMessageDlg(question, mtWarning, {mbYes, mbNo, mbCancel}, 0) != mrYes)
        return false;
    // An export into a folder that could not be made would fail only later, far from here.
    if (folder.isEmpty() || VL_MakePath(folder) != 0 || !VL_IsFolder(folder)) {
        VLMessageDlg(QStringLiteral("Verzeichnis kann nicht erstellt werden"), mtError, {mbOK}, 0);
        return false;
    }
    return true;
}

void TVLOptionsCnvDlg::done(int r)
{
    if (r == QDialog::Accepted) {
        // The fields are checked first, so the question about the folder appears only when they
        // are valid. Returning before QDialog::done leaves the dialog open and the settings
        // untouched.
        if (!VLEditsValid(this) || !FormCloseQuery())
            return;
        SaveToRegistry();
    }
    QDialog::done(r);
}

void TVLOptionsCnvDlg::reject()
{
    // Escape and the close box arrive here. The inherited version would end with 0, so this gives
    // callers the same 2 as the cancel button.
    done(2);
}
