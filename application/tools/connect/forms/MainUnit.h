// The waiting window of the connection program: "Bitte warten .." beside the turning
// activity indicator and "Abbruch". It runs the scan when it is first shown and closes
// once the scan has decided; closing it any way ends the scan.
#pragma once

#include <QWidget>
#include <memory>

#include "Connect.h"

class QLabel;
class QPushButton;
class TToolActivity;
class TToolStyle;

class TMainForm : public QWidget {
    Q_OBJECT
public:
    explicit TMainForm(const TVLCommandLine& commandLine = TVLCommandLine::OfApplication(),
                       TVLTickerFactory tickers = VLMakeQtTicker, QWidget* parent = nullptr);
    ~TMainForm() override;

    TConnect& Core() { return *fCore; }
    void FormShow();

    QLabel* LabelWait;
    TToolActivity* Activity;
    QPushButton* BtnCancel;

protected:
    void closeEvent(QCloseEvent* e) override;

private:
    std::unique_ptr<TConnect> fCore;
    std::unique_ptr<TToolStyle> fStyle;
};
