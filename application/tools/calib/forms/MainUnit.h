// The calibration program's main window: the menus "&Sonde" and "&Optionen", the main
// panel with the probe or the notes, and the status bar with the port and the status
// text. It runs the start sequence when first shown and follows the core's states,
// probe and values.
#pragma once

#include <QList>
#include <QMainWindow>
#include <array>
#include <memory>

#include "Calib.h"

class QAction;
class QLabel;
class TOptionsEnvDlgForm;
class TToolStyle;
class TVLAbout;

class TMainForm : public QMainWindow {
    Q_OBJECT
public:
    explicit TMainForm(const TVLCommandLine& commandLine = TVLCommandLine::OfApplication(),
                       TVLTickerFactory tickers = VLMakeQtTicker, QWidget* parent = nullptr);
    ~TMainForm() override;

    TCalib& Core() { return *fCore; }
    void FormShow();
    // The actions and the status text as the state asks.
    void ApplyState();
    void OptionsEnvExecute();
    void ShowAboutExecute();
    void DrawProbe();
    void ClearProbe();

    QAction* Connect;
    QAction* EndProgram;
    QAction* ShowAbout;
    QAction* OptionsCom;
    QAction* OptionsBigSymbols;
    QAction* OptionsEnv;
    QList<QAction*> CalSensor;  // CalSensor0 to CalSensor7
    QWidget* PanelMain;
    std::array<QLabel*, 4> StatusPanels;
    TOptionsEnvDlgForm* OptionsEnvDlg;
    TVLAbout* AboutDlg;

protected:
    void closeEvent(QCloseEvent* e) override;

private:
    void CreateActions();
    void CreateMenus();
    void CreateStatusBar();
    std::unique_ptr<TCalib> fCore;
    std::unique_ptr<TToolStyle> fStyle;
    bool fClosed = false;
};
