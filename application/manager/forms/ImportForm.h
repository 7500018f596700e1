// The import dialog of the manager ("Import von Messdaten"): the source, a folder or a
// zip archive, and a running activity log while the importer files the recordings
// into the active project. "&Schließen" closes it with 1, after which the main window
// reads the project anew; closing it otherwise gives 2. Either way a run still going
// stops after its step.
#pragma once

#include <QDialog>
#include <QString>

#include "ManagerVkImport.h"

class QGroupBox;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class TVLEnv;
class TVLLog;

class TImportForm : public QDialog {
    Q_OBJECT
public:
    TImportForm(TVLEnv& env, TVLLog* log, QWidget* parent = nullptr);

    TManagerImport& Import() { return fImport; }

    void FormShow();
    void BtnSrcPathClick();
    void BtnSrcFileClick();
    void BtnImportClick();
    void RadioClick();

    QRadioButton* RadioFolder;
    QRadioButton* RadioZIP;
    QPushButton* BtnSrcPath;
    QPushButton* BtnSrcFile;
    QPlainTextEdit* MemoPathSRC;
    QPlainTextEdit* MemoFileSRC;
    QPlainTextEdit* MemoActivity;
    QPushButton* BtnClose;
    QPushButton* BtnImport;

    QString ImportPath;  // the archive last chosen
    QString SourcePath;  // the folder last chosen

public slots:
    void done(int r) override;

protected:
    void showEvent(QShowEvent* e) override;

private:
    TVLEnv& fEnv;
    TManagerImport fImport;
};
