// The filter's progress dialog: it runs the filter action on the job its caller set
// when it is shown, shows the recording, the probe, the range and a gauge, and closes
// with the action's end: 1 done, 7 failed, 2 cancelled. "Abbruch" and closing the
// window stop the action, which keeps an earlier filtered file as it was.
#pragma once

#include <QDialog>
#include <memory>

#include "VLActionTimer.h"
#include "VLFilter.h"

class QLabel;
class QProgressBar;
class QPushButton;

class TFilterDlgForm : public QDialog {
    Q_OBJECT
public:
    explicit TFilterDlgForm(QWidget* parent = nullptr);
    ~TFilterDlgForm() override;

    // The action; the caller sets its job (paths, range, type, interval, offset).
    TVLFilter FilterQDL;
    // The recording ("field/point/recording") and the probe ("type #serial") shown.
    void SetRecording(const QString& recording, const QString& probe);
    // The action's timer; a test hands in a manual one before showing.
    void SetActionTimer(TVLActionTimer* timer);
    TVLActionTimer* ActionTimer() const { return fTimer; }
    // Runs the job; the modal result.
    int ShowModal() { return exec(); }

    // "erste Messung" / "letzte Messung" for the whole file, else "dd.mm.yyyy, hh:mm:ss".
    static QString FromText(qint32 from);
    static QString ToText(qint32 to);

    QLabel* LabelREC;
    QLabel* LabelPRB;
    QLabel* LabelFrom;
    QLabel* LabelTo;
    QProgressBar* GaugeAll;
    QPushButton* BtnCancel;

    void done(int result) override;

protected:
    void showEvent(QShowEvent* e) override;

private:
    void start();
    // Ticks as soon as the event loop is idle: the window stays responsive between the
    // filter's blocks without a pause after each of them.
    class TIdleTimer : public TVLQtActionTimer {
    public:
        void Start(int) override { TVLQtActionTimer::Start(0); }
    };
    std::unique_ptr<TIdleTimer> fOwnTimer;
    TVLActionTimer* fTimer;
};
