// The window of the handheld transfer program: the three steps for the operator, the
// picture of a handheld, the delete option and "Auslesen starten" and "Abbrechen".
// While the reader runs the window keeps painting, its buttons disabled, with the
// turning activity indicator; then the insert dialog or the message, then the end.
#pragma once

#include <QWidget>
#include <functional>
#include <memory>

#include "Handheld.h"
#include "VLTicker.h"

class QCheckBox;
class QLabel;
class QPushButton;
class TInsertDlgForm;
class TToolActivity;
class TToolStyle;

class TMainForm : public QWidget {
    Q_OBJECT
public:
    explicit TMainForm(const TVLCommandLine& commandLine = TVLCommandLine::OfApplication(),
                       TVLTickerFactory tickers = VLMakeQtTicker, QWidget* parent = nullptr);
    ~TMainForm() override;

    THandheld& Core() { return *fCore; }
    void FormShow();
    void ExecReadExecute();
    void EndProgram();
    // The insert dialog on the staging folder; its modal result.
    int RunInsertDialog(const QString& source, const QString& destination);
    // Called with each insert dialog before it is shown (tests put in their timer).
    std::function<void(TInsertDlgForm&)> OnInsertDialog;

    QCheckBox* CheckBoxDelete;
    QPushButton* BtnRead;
    QPushButton* BtnEnd;
    TToolActivity* Activity;
    QLabel* LabelStatus;

protected:
    void closeEvent(QCloseEvent* e) override;

private:
    std::unique_ptr<THandheld> fCore;
    std::unique_ptr<TToolStyle> fStyle;
};
