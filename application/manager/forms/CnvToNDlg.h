// The runner dialog of the batch conversion ("Sammelkonvertierung"), one form per target
// format: it shows the recording in progress (device, measuring field, measuring point,
// recording), the period, the record being written, the output file, the gauges of the
// file and of the whole list, runs the batch while it is shown and closes with the
// batch's result; Abbruch stops the batch where it stands. It asks the overwrite
// question and lets the operator choose an output file for the converters.
#pragma once

#include <QDialog>
#include <QString>

#include "ManagerVkCnvBatch.h"

class QLabel;
class QPushButton;
class TVLGauge;
class TVLWarnOverwrite;

class TCnvToNDlgForm : public QDialog {
    Q_OBJECT
public:
    explicit TCnvToNDlgForm(TCnvTarget ATarget, QWidget* owner = nullptr);
    ~TCnvToNDlgForm() override;

    // The job (see TCnvBatch::SetData); the list must stay until ShowModal has returned.
    void SetData(const TVLFileListVk* AList, const QString& AFormatFile, bool AAll, bool AOverwrite, bool ASkip,
                 qint32 AFrom, qint32 ATo, bool AView);
    int ShowModal() { return exec(); }

    // The save dialog for a converter (the proposal in, the chosen path out): a name
    // typed without an extension gets the format's, and the case stays as typed.
    bool SelectDst(QString& APath);
    // The overwrite question: 6, 12, 7 or 2.
    int WrnOverwrite(const QString& APath);

    TCnvBatch Batch;
    TVLWarnOverwrite* WarnOverwrite;
    QLabel* LabelType;
    QLabel* LabelMessfeld;
    QLabel* LabelMessstelle;
    QLabel* LabelAufzeichnung;
    QLabel* LabelFrom;
    QLabel* LabelTo;
    QLabel* LabelAct;
    QLabel* LabelDst;
    TVLGauge* GaugeCnvFile;
    TVLGauge* GaugeCnvAll;
    QPushButton* BtnCancel;

public slots:
    void done(int r) override;
    void reject() override;

protected:
    void showEvent(QShowEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;

private:
    void showView();
    bool fShowing = false;
};

// The object name of a format's runner ("CnvToTxtNDlgForm", ...).
QString CnvRunnerName(TCnvTarget ATarget);
