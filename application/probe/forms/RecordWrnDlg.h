// The confirmation of a new recording "Neue Aufzeichnung": everything the wizard wrote
// into the model's write record (names, program, start and stop, storage, channels,
// measuring-point data, conductivity reference, compatibility) before it is sent.
// "&Programmieren" (1) sends it, "&Daten ändern" (7) and "Abbruch" (2) return to the
// wizard.
#pragma once

#include <QDialog>

class QGroupBox;
class QLabel;
class QListWidget;
class QPushButton;
class TVLTarget;

class TRecordWrnDlgForm : public QDialog {
    Q_OBJECT
public:
    explicit TRecordWrnDlgForm(QWidget* parent = nullptr);

    // Shown modally on the write record; the button's result.
    int Execute(const TVLTarget& target);

    QLabel* LabelTSName = nullptr;
    QLabel* LabelMPName = nullptr;
    QLabel* LabelCtrl = nullptr;
    QLabel* LabelStart = nullptr;
    QLabel* LabelStop = nullptr;
    QLabel* LabelMem = nullptr;
    QLabel* LabelRecName = nullptr;
    QListWidget* ListBoxSen = nullptr;
    QGroupBox* GroupBoxROKGOK = nullptr;
    QLabel* LabelROK = nullptr;
    QLabel* LabelGOK = nullptr;
    QLabel* LabelDENS = nullptr;
    QLabel* LabelAngle = nullptr;
    QLabel* LabelLF20 = nullptr;
    QLabel* LabelV7x = nullptr;
    QPushButton* BtnOK = nullptr;
    QPushButton* BtnPrev = nullptr;
    QPushButton* BtnCancel = nullptr;

public slots:
    void reject() override { done(2); }
};
