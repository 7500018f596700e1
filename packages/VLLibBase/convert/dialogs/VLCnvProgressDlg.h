// The progress dialog every converter runs in: it starts the converter when it is
// shown, drives it with its 10 ms timer (the converter's shared timer), shows the time
// range, the record being written, the destination and a gauge, asks the overwrite
// question and shows the save dialog for the converter, and ends with the modal result
// of the converter's end (1 done, 2 cancelled, 7 error). Closing it at any time stops
// the converter where it stands. A kind's dialog derives from it, loads its options and
// hands the job to its converter in FormShow.
#pragma once

#include <QDialog>
#include <QString>
#include <memory>

#include "VLActionTimer.h"

class QFileDialog;
class QLabel;
class QProgressBar;
class QPushButton;
class TVLCnvBase;
class TVLWarnOverwrite;

class TVLCnvProgressDlg : public QDialog {
    Q_OBJECT
public:
    explicit TVLCnvProgressDlg(QWidget* owner = nullptr);
    ~TVLCnvProgressDlg() override;

    // The job: the device file of the recording, the data root, the settings key of the
    // options, online (after a read-out: automatic name and overwrite, this run only),
    // the filtered data file, and the range (0 and 0x7FFFFFFF: the whole recording).
    void SetData(const QString& ANameDEV, const QString& ARootDTA, const QString& AKey, bool AOnline, bool AUseFDL,
                 qint32 AFrom, qint32 ATo);
    // The job of the logger family, which has no filtered data file.
    void SetData(const QString& ANameDEV, const QString& ARootDTA, const QString& AKey, bool AOnline, qint32 AFrom,
                 qint32 ATo)
    {
        SetData(ANameDEV, ARootDTA, AKey, AOnline, false, AFrom, ATo);
    }
    // Runs the job; the modal result.
    int ShowModal() { return exec(); }
    // The export file of the last job, also after the dialog has closed.
    QString GetActiveDstPath() const;

    // The shared timer of the converter; a test hands in a manual one before the job.
    void SetActionTimer(TVLActionTimer* ATimer);
    TVLActionTimer* ActionTimer() const { return fTimer; }

    // The save dialog's question (the destination path in and out); the overwrite
    // question (the path; the modal result). Tests and batch callers may replace them.
    bool SelectDst(QString& APath);
    int WrnOverwrite(const QString& APath);

    QLabel* LabelFrom;
    QLabel* LabelTo;
    QLabel* LabelAct;
    QLabel* LabelDst;
    QProgressBar* GaugeCnvFile;
    QPushButton* BtnCancel;
    TVLWarnOverwrite* WarnOverwrite;

public slots:
    void done(int r) override;
    // Escape and the close box cancel: modal result 2.
    void reject() override;

protected:
    // The kind's converter (owned by the kind's dialog).
    virtual TVLCnvBase& Converter() = 0;
    const TVLCnvBase& Converter() const { return const_cast<TVLCnvProgressDlg*>(this)->Converter(); }
    // Loads the options, hands them and the job to the converter and starts it with
    // StartConverter.
    virtual void FormShow() = 0;
    // The extension the save dialog offers and appends to a name without one.
    virtual QString DstExtension() const = 0;
    // The name of the save dialog's filter of that extension.
    virtual QString DstFilterName() const { return QStringLiteral("Konvertierte Daten"); }
    // A time of the labels as shown: local time where the device records in UTC.
    virtual quint32 ShownTime(quint32 ATime) { return ATime; }

    // Hands the common fields to the converter (destination procedures, job, range,
    // export folder) and starts it.
    void StartConverter(const QString& ARootTXT);
    void TimActionTimer();

    void showEvent(QShowEvent* e) override;

    QString fNameDEV;
    QString fRootDTA;
    QString fKey;
    bool fOnline = false;
    bool fUseFDL = false;
    qint32 fFrom = 0;
    qint32 fTo = 0x7FFFFFFF;

private:
    QString timeText(qint32 ATime, const QString& AOpenEnd, qint32 AOpenValue);
    void showTimes();

    std::unique_ptr<TVLQtActionTimer> fOwnTimer;
    TVLActionTimer* fTimer;
    bool fRunning = false;
};
