// The insert dialog of the handheld transfer: "Bitte warten .." while the import
// action files the recordings of the staging folder into the project, with the
// recording and the file it is working on. It ends with 1 when the import ended OK, 7
// on an import error and 2 when it was cancelled or closed.
#pragma once

#include <QDialog>
#include <QString>
#include <memory>

#include "VLActionTimer.h"
#include "VLInsNewFiles.h"
#include "VLTarget.h"

class QLabel;

class TInsertDlgForm : public QDialog {
    Q_OBJECT
public:
    explicit TInsertDlgForm(QWidget* owner = nullptr);
    ~TInsertDlgForm() override;

    QString fRootSrc;
    QString fRootDst;
    bool fValidate = false;
    bool fErase = false;
    bool fCopy = false;
    bool fLOGToDTA = false;

    TVLInsNewFiles InsNewFiles;
    TVLTarget QDL;
    // The action's timer: the dialog's own, or one put in its place.
    TVLActionTimer& TimAction() { return *fTimer; }
    void SetTimer(TVLActionTimer* timer);

    // Every tick: the recording and file on show, then the action's next step.
    void TimActionTimer();
    // The German reason of an import that ended in error.
    QString ErrorText() const { return InsNewFiles.fMsg; }
    // One German line per device file passed over and per file not taken over whole.
    QStringList LeftOut() const
    {
        QStringList left;
        for (const QString& name : InsNewFiles.fSkipped)
            left << name + QStringLiteral(": übersprungen");
        return left + InsNewFiles.fLeftBehind;
    }

    QLabel* LabelWait;
    QLabel* LabelName;
    QLabel* LabelTSName;
    QLabel* LabelMPName;
    QLabel* LabelFile;

    void reject() override;

protected:
    void showEvent(QShowEvent* e) override;

private:
    std::unique_ptr<TVLQtActionTimer> fOwnTimer;
    TVLActionTimer* fTimer;
    bool fStarted = false;
};
