// The read-out dialog "Daten auslesen": shows the range, the records read, the current
// record's time, the line speed and the progress of a read-out (TProbeReadOut) and
// stops it with "Abbruch" or the close box; it closes when the read-out ends.
#pragma once

#include <QDialog>

class QLabel;
class QProgressBar;
class QPushButton;
class TProbeReadOut;

class TReadDlgForm : public QDialog {
    Q_OBJECT
public:
    explicit TReadDlgForm(QWidget* parent = nullptr);

    // Runs the read-out modally; its result (1 OK, 2 cancel).
    int Execute(TProbeReadOut& readOut);

    QLabel* LabelFirst = nullptr;
    QLabel* LabelFrom = nullptr;
    QLabel* LabelTo = nullptr;
    QLabel* LabelCount = nullptr;
    QLabel* LabelActTime = nullptr;
    QLabel* LabelBaud = nullptr;
    QProgressBar* Bar = nullptr;
    QPushButton* CancelButton = nullptr;

    TProbeReadOut* ReadOut() const { return fReadOut; }

protected:
    void reject() override;

private:
    void Show();

    TProbeReadOut* fReadOut = nullptr;
};
