// The export dialog of the manager ("Export von N Aufzeichnungen"): the checked
// recordings into a folder or into one zip archive, with a gauge; it closes after the
// export and its closing box.
#pragma once

#include <QDialog>
#include <QList>
#include <QString>
#include <functional>

#include "ManagerVkExport.h"
#include "VLListDeclVk.h"

class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QRadioButton;
class TVLEnv;
class TVLWarnOverwrite;

class TExportForm : public QDialog {
    Q_OBJECT
public:
    explicit TExportForm(TVLEnv& env, QWidget* parent = nullptr);

    // The job list (private copies of the recordings) and the caption.
    void SetData(const QList<TVLFileListItemVk>& jobs);
    const QList<TVLFileListItemVk>& ExportList() const { return fJobs; }

    void FormShow();
    void BtnDstPathClick();
    void BtnDstFileClick();
    void BtnExportClick();
    void RadioClick();

    QRadioButton* RadioExportToDir;
    QRadioButton* RadioExportToZIP;
    QPushButton* BtnDstPath;
    QPushButton* BtnDstFile;
    QPlainTextEdit* MemoPathDST;
    QPlainTextEdit* MemoFileDst;
    QProgressBar* ProgressBar;
    QPushButton* BtnCancel;
    QPushButton* BtnExport;
    TVLWarnOverwrite* WarnOverwrite;

    QString ExportPath;        // the archive
    QString DestinationPath;   // the folder
    QString PreviousFilename;  // the member last reported while the archive is written
    // How the last export ended.
    TExportResult LastResult;

protected:
    void showEvent(QShowEvent* e) override;

private:
    TVLEnv& fEnv;
    QList<TVLFileListItemVk> fJobs;
};
