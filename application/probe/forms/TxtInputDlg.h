// The entry of a text for the device's event log ("Protokolleintrag"), at most 24
// characters; the caller's job sends it after OK. The multi-channel program shows it
// with its own explanation.
#pragma once

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;

class TTxtInputDlgForm : public QDialog {
    Q_OBJECT
public:
    explicit TTxtInputDlgForm(QWidget* parent = nullptr,
                              const QString& text = QStringLiteral("Bitte geben Sie den Text ein, der in der Sonde "
                                                                   "gespeichert werden soll (max 24 Zeichen)."));

    // Shown modally; on OK (1) text is the entry, else (2) it stays. The entry is kept
    // for the next showing.
    int Execute(QString& text);

    QLabel* LabelText = nullptr;
    QLineEdit* EditTxt = nullptr;
    QPushButton* BtnOK = nullptr;
    QPushButton* BtnCancel = nullptr;

public slots:
    void reject() override { done(2); }

protected:
    void showEvent(QShowEvent* e) override;
};
