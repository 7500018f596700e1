/*
 * Runs the export of a list of recordings into a folder or a zip archive, in the dialog's own
 * thread. SetData has to come before the dialog is shown; each fresh show then resets target
 * paths, gauge and result through FormShow. The radio buttons choose the target and the two
 * pickers replace its path. BtnExportClick turns the job list into files, hands them to the zip or
 * copy routine with callbacks for gauge and overwrite question, reports, and closes.
 */
#include "ExportForm.h"

#include <QCoreApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QShowEvent>
#include <QVBoxLayout>

#include "PathFields.h"
#include "VLEnv.h"
#include "VLPicker.h"
#include "VLWarnOverwrite.h"

namespace {
// The export blocks the event loop, so the gauge repaints only when events are pumped here. Clicks
// and keys stay queued, which keeps Abbruch from closing the dialog in the middle of a run.
void letRepaint()
{
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}
}  // namespace

// The environment is held by reference and must outlive the dialog. The widgets belong to the
// dialog or its group box through Qt's parent chain, so there is no cleanup code.
TExportForm::TExportForm(TVLEnv& env, QWidget* parent) : QDialog(parent), fEnv(env)
{
    setObjectName(QStringLiteral("ExportForm"));
    auto* group = new QGroupBox(QStringLiteral("Export"), this);
    RadioExportToDir = new QRadioButton(QStringLiteral("&Dateien in Zielverzeichnis exportieren"), group);
    RadioExportToDir->setObjectName(QStringLiteral("RadioExportToDir"));
    RadioExportToZIP = new QRadioButton(QStringLiteral("Export in &ZIP Datei"), group);
    RadioExportToZIP->setObjectName(QStringLiteral("RadioExportToZIP"));
    BtnDstPath = MakeDotsButton(group, "BtnDstPath");
    BtnDstPath->setToolTip(QStringLiteral("Zielverzeichnis neu einstellen"));
    BtnDstFile = MakeDotsButton(group, "BtnDstFile");
    MemoPathDST = MakePathMemo(group, "MemoPathDST");
    MemoFileDst = MakePathMemo(group, "MemoFileDst");
    auto* grid = new QGridLayout(group);
    grid->addWidget(RadioExportToDir, 0, 0);
    grid->addWidget(BtnDstPath, 0, 1);
    grid->addWidget(MemoPathDST, 1, 0, 1, 2);
    grid->addWidget(RadioExportToZIP, 2, 0);
    grid->addWidget(BtnDstFile, 2, 1);
    grid->addWidget(MemoFileDst, 3, 0, 1, 2);
    grid->setColumnStretch(0, 1);

    ProgressBar = new QProgressBar(this);
    ProgressBar->setObjectName(QStringLiteral("ProgressBar"));
    ProgressBar->setTextVisible(false);
    BtnCancel = new QPushButton(QStringLiteral("Abbruch"), this);
    BtnCancel->setObjectName(QStringLiteral("BtnCancel"));
    BtnExport = new QPushButton(QStringLiteral("&Exportieren"), this);
    BtnExport->setObjectName(QStringLiteral("BtnExport"));
    BtnExport->setDefault(true);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(BtnCancel);
    buttons->addWidget(BtnExport);
    auto* all = new QVBoxLayout(this);
    all->addWidget(group);
    all->addWidget(ProgressBar);
    all->addStretch(1);
    all->addLayout(buttons);
    resize(520, 300);

    WarnOverwrite = new TVLWarnOverwrite(this);
    // Switching from one radio button to the other fires toggled on both, so RadioClick runs
    // twice; it merely reads the current state, so the repeat changes nothing.
    connect(RadioExportToDir, &QRadioButton::toggled, this, [this] { RadioClick(); });
    connect(RadioExportToZIP, &QRadioButton::toggled, this, [this] { RadioClick(); });
    connect(BtnDstPath, &QPushButton::clicked, this, [this] { BtnDstPathClick(); });
    connect(BtnDstFile, &QPushButton::clicked, this, [this] { BtnDstFileClick(); });
    connect(BtnExport, &QPushButton::clicked, this, [this] { BtnExportClick(); });
    connect(BtnCancel, &QPushButton::clicked, this, &QDialog::reject);
}

void TExportForm::SetData(const QList<TVLFileListItemVk>& jobs)
{
    fJobs = jobs;
    setWindowTitle(QStringLiteral("Export von %1 Aufzeichnungen").arg(jobs.size()));
}

void TExportForm::showEvent(QShowEvent* e)
{
    // A spontaneous show event comes from the window system, for instance after minimising.
    // Resetting then would throw away a target already chosen.
    QDialog::showEvent(e);
    if (!e->spontaneous())
        FormShow();
}

void TExportForm::FormShow()
{
    RadioExportToDir->setChecked(true);
    // setChecked emits nothing when the folder button was already checked, so the picker buttons
    // are brought into line by a direct call.
    RadioClick();
    DestinationPath = fEnv.sPathExport;
    MemoPathDST->setPlainText(DestinationPath);
    // The file name is appended without a separator, so sPathExport has to end in one:
    // "/data/out/" gives "/data/out/export.zip".
    ExportPath = fEnv.sPathExport + QStringLiteral("export.zip");
    MemoFileDst->setPlainText(ExportPath);
    PreviousFilename.clear();
    ProgressBar->setRange(0, 100);
    ProgressBar->setValue(0);
    BtnExport->setEnabled(true);
    // Cleared so that a caller does not take the result of an earlier export for this one when the
    // dialog is cancelled.
    LastResult = {};
}

void TExportForm::RadioClick()
{
    BtnDstPath->setEnabled(RadioExportToDir->isChecked());
    BtnDstFile->setEnabled(RadioExportToZIP->isChecked());
}

// A cancelled choice returns an empty string and leaves path and display as they were.
// DestinationPath is what the export reads; the memo just shows it.
void TExportForm::BtnDstPathClick()
{
    TVLFolderRequest r;
    r.Title = QString::fromUtf8("Zielverzeichnis für exportierte Messdaten");
    r.Folder = fEnv.sPathExport;
    r.AcceptLabel = QString::fromUtf8("&Übernehmen");
    r.MayCreate = true;
    const QString folder = VLPicker().PickFolder(r);
    if (folder.isEmpty())
        return;
    DestinationPath = folder;
    MemoPathDST->setPlainText(folder);
}

void TExportForm::BtnDstFileClick()
{
    TVLFileRequest r;
    r.Title = QStringLiteral("Messdaten Export in ZIP Datei");
    r.Folder = fEnv.sPathExport;
    r.FileName = fEnv.sPathExport + QStringLiteral("export.zip");
    r.Filters = {QStringLiteral("ZIP Dateien (*.zip)")};
    r.DefaultSuffix = QStringLiteral("zip");
    r.Save = true;
    r.OverwritePrompt = true;
    r.AcceptLabel = QString::fromUtf8("&Übernehmen");
    const QString archive = VLPickFile(r);
    if (archive.isEmpty())
        return;
    ExportPath = archive;
    MemoFileDst->setPlainText(archive);
}

void TExportForm::BtnExportClick()
{
    // Blocks a second start; the button stays disabled until FormShow enables it on the next show.
    BtnExport->setEnabled(false);
    const QList<TManagerExportFile> files = ExportFilesOf(fJobs, fEnv.ActiveProject.sPath);
    if (RadioExportToZIP->isChecked()) {
        ProgressBar->setRange(0, 100);
        PreviousFilename.clear();
        LastResult = ZipAllFiles(files, ExportPath, [this](const QString& name, qint64 done, qint64 size) {
            // A new name marks the next archive member and puts the gauge back to 0. Later reports
            // of the same name give a percentage: 512 of 2048 gives 25. The product is formed in
            // 64 bits before the cast, and a size of 0 avoids the division.
            if (name != PreviousFilename) {
                PreviousFilename = name;
                ProgressBar->setValue(0);
            } else {
                ProgressBar->setValue(size > 0 ? int(done * 100 / size) : 0);
            }
            letRepaint();
        });
    } else {
        // Counts recordings, not bytes: 5 jobs give the range 0 to 4. With one job or none it is
        // held at 0 to 1, because QProgressBar shows a range of 0 to 0 as a busy indicator.
        ProgressBar->setRange(0, qMax(1, int(fJobs.size()) - 1));
        ProgressBar->setValue(0);
        LastResult = CopyFilesToFolder(
            files, DestinationPath,
            [this](const QString& path) {
                WarnOverwrite->DstPath = path;
                return WarnOverwrite->Execute();
            },
            [this](int recording) {
                ProgressBar->setValue(recording);
                letRepaint();
            });
    }
    ReportExport(LastResult);
    // The dialog closes as accepted however the export ended; a caller tells success from failure
    // by LastResult.
    done(QDialog::Accepted);
}
