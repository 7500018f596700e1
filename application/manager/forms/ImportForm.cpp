/*
 * Drives an import from a folder or a zip archive and shows its progress as a running log. The
 * dialog owns the importer and hooks its callbacks up in the constructor: text goes to the log,
 * the busy hook keeps the window painting, and the running hook locks the import button. A fresh
 * show resets the sources, the pickers replace them, and BtnImportClick starts the run for the
 * checked source. Closing in whatever way passes through done, which stops the importer first.
 */
#include "ImportForm.h"

#include <QCoreApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QShowEvent>
#include <QVBoxLayout>

#include "PathFields.h"
#include "VLEnv.h"
#include "VLPicker.h"


// The importer is a member built from the same environment and log, so both must outlive the
// dialog. Its callbacks capture this and touch the log and the import button.
TImportForm::TImportForm(TVLEnv& env, TVLLog* log, QWidget* parent) : QDialog(parent), fEnv(env), fImport(env, log)
{
    setObjectName(QStringLiteral("ImportForm"));
    setWindowTitle(QStringLiteral("Import von Messdaten"));
    auto* group = new QGroupBox(QStringLiteral("Import"), this);
    RadioFolder = new QRadioButton(QStringLiteral("&Messdaten aus Verzeichnis importieren"), group);
    RadioFolder->setObjectName(QStringLiteral("RadioFolder"));
    RadioZIP = new QRadioButton(QStringLiteral("Messdaten aus &ZIP Datei importieren"), group);
    RadioZIP->setObjectName(QStringLiteral("RadioZIP"));
    BtnSrcPath = MakeDotsButton(group, "BtnSrcPath");
    BtnSrcFile = MakeDotsButton(group, "BtnSrcFile");
    MemoPathSRC = MakePathMemo(group, "MemoPathSRC");
    MemoFileSRC = MakePathMemo(group, "MemoFileSRC");
    auto* grid = new QGridLayout(group);
    grid->addWidget(RadioFolder, 0, 0);
    grid->addWidget(BtnSrcPath, 0, 1);
    grid->addWidget(MemoPathSRC, 1, 0, 1, 2);
    grid->addWidget(RadioZIP, 2, 0);
    grid->addWidget(BtnSrcFile, 2, 1);
    grid->addWidget(MemoFileSRC, 3, 0, 1, 2);
    grid->setColumnStretch(0, 1);

    MemoActivity = new QPlainTextEdit(this);
    MemoActivity->setObjectName(QStringLiteral("MemoActivity"));
    MemoActivity->setReadOnly(true);
    // Long paths break into the next line rather than push the start of every line out
    // of sight.
    MemoActivity->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    // A scroll bar that is shown permanently keeps the text width constant, so wrapped lines do
    // not break anew once the log grows past the window.
    MemoActivity->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    QFont mono(QStringLiteral("Liberation Mono"));
    // The hint makes Qt fall back to another fixed-width font where the named one is not
    // installed.
    mono.setStyleHint(QFont::Monospace);
    mono.setPointSize(9);
    MemoActivity->setFont(mono);
    MemoActivity->setMinimumHeight(220);

    BtnClose = new QPushButton(QString::fromUtf8("&Schließen"), this);
    BtnClose->setObjectName(QStringLiteral("BtnClose"));
    BtnImport = new QPushButton(QStringLiteral("Importieren"), this);
    BtnImport->setObjectName(QStringLiteral("BtnImport"));
    BtnImport->setDefault(true);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(BtnClose);
    buttons->addWidget(BtnImport);
    auto* all = new QVBoxLayout(this);
    all->addWidget(group);
    all->addWidget(MemoActivity, 1);
    all->addLayout(buttons);
    resize(560, 520);

    connect(RadioFolder, &QRadioButton::toggled, this, [this] { RadioClick(); });
    connect(RadioZIP, &QRadioButton::toggled, this, [this] { RadioClick(); });
    connect(BtnSrcPath, &QPushButton::clicked, this, [this] { BtnSrcPathClick(); });
    connect(BtnSrcFile, &QPushButton::clicked, this, [this] { BtnSrcFileClick(); });
    connect(BtnImport, &QPushButton::clicked, this, [this] { BtnImportClick(); });
    connect(BtnClose, &QPushButton::clicked, this, [this] { done(QDialog::Accepted); });

    // Adds a new line and scrolls to the bottom, so the latest activity stays in view even if the
    // operator had scrolled up.
    fImport.OnLine = [this](const QString& text) {
        MemoActivity->appendPlainText(text);
        MemoActivity->verticalScrollBar()->setValue(MemoActivity->verticalScrollBar()->maximum());
    };
    // Continues the last line instead of starting a new one. insertPlainText writes at the cursor,
    // which a click in the log may have moved, so the cursor goes to the end first.
    fImport.OnAppend = [this](const QString& text) {
        MemoActivity->moveCursor(QTextCursor::End);
        MemoActivity->insertPlainText(text);
    };
    // The log and the gauge repaint while an archive is extracted; a click has to wait.
    fImport.OnBusy = [] { QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents); };
    // One import at a time: a second press would start the importer again mid-way.
    fImport.OnRunningChanged = [this] { BtnImport->setEnabled(!fImport.IsRunning()); };
}

void TImportForm::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    // Shows caused by the window system are left out, as a reset would clear the log and the
    // chosen source.
    if (!e->spontaneous())
        FormShow();
}

void TImportForm::FormShow()
{
    // Closing merely asks a run to stop, so a reopened dialog can still find the importer busy;
    // the button follows its real state instead of being enabled outright.
    BtnImport->setEnabled(!fImport.IsRunning());
    MemoActivity->clear();
    RadioFolder->setChecked(true);
    // Needed when the folder button was already checked, since setChecked then sends no signal.
    RadioClick();
    SourcePath = fEnv.sPathImport;
    MemoPathSRC->setPlainText(SourcePath);
    // What is imported is what the dialog shows: no archive until one is chosen.
    ImportPath.clear();
    MemoFileSRC->setPlainText(QString());
}

void TImportForm::RadioClick()
{
    BtnSrcPath->setEnabled(RadioFolder->isChecked());
    BtnSrcFile->setEnabled(RadioZIP->isChecked());
}

// An empty result means the choice was cancelled; the previous source stays. The picker starts in
// the configured import folder, not in the one chosen last.
void TImportForm::BtnSrcPathClick()
{
    TVLFolderRequest r;
    r.Title = QStringLiteral("Verzeichnis mit zu importierenden Messdaten");
    r.Folder = fEnv.sPathImport;
    const QString folder = VLPicker().PickFolder(r);
    if (folder.isEmpty())
        return;
    SourcePath = folder;
    MemoPathSRC->setPlainText(folder);
}

void TImportForm::BtnSrcFileClick()
{
    TVLFileRequest r;
    r.Title = QStringLiteral("Messdaten aus ZIP Datei importieren");
    r.Folder = fEnv.sPathImport;
    r.Filters = {QStringLiteral("ZIP Dateien (*.zip)")};
    const QString archive = VLPickFile(r);
    if (archive.isEmpty())
        return;
    // BtnImportClick reads this path, not the memo, so both are set together.
    ImportPath = archive;
    MemoFileSRC->setPlainText(archive);
}

void TImportForm::BtnImportClick()
{
    // The method is public and can be called past the disabled button. Testing before the log is
    // cleared keeps the output of the current run.
    if (fImport.IsRunning())
        return;
    MemoActivity->clear();
    if (RadioZIP->isChecked())
        fImport.ImportZip(ImportPath);
    else
        fImport.ImportFolder(SourcePath);
}

// QDialog's accept and reject both end in this virtual method, so the importer is stopped for the
// close button, Escape and the window frame alike.
void TImportForm::done(int r)
{
    // Closing ends a run after its step; what was filed stays in the project.
    fImport.Stop();
    QDialog::done(r);
}
