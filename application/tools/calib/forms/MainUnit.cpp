/*
 * Connects the calibration core to the window. The constructor builds the actions, menus, panel
 * and status bar and then subscribes to the core's signals; the core itself is started at the
 * first show. After that, actions call into the core, the core signals back, and the handlers read
 * what they display from the core. The eight sensor actions are shared between the calibration
 * menu and the drawn probe, so showing or hiding one acts on both places.
 */
#include "MainUnit.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QStatusBar>

#include "CalibDraw.h"
#include "CalibOptionsEnvDlg.h"
#include "ToolFirstShow.h"
#include "ToolStyle.h"
#include "VLAbout.h"
#include "VLSystem.h"

namespace {
constexpr int kWidth = 400;
constexpr int kHeight = 380;
}  // namespace

// The order matters: the core exists before its ENV is used for the style, the actions before the
// menus that list them, and the status panels before ApplyState writes to them. The signals are
// connected here, ahead of the Start in FormShow, so that nothing the start reports is missed.
TMainForm::TMainForm(const TVLCommandLine& commandLine, TVLTickerFactory tickers, QWidget* parent)
    : QMainWindow(parent), fCore(std::make_unique<TCalib>(commandLine, tickers))
{
    setObjectName(QStringLiteral("MainForm"));
    setWindowTitle(TCalib::Title());
    fStyle = std::make_unique<TToolStyle>(this);
    fStyle->ApplyStored(fCore->ENV);
    ToolOnFirstShow(this, [this] { FormShow(); });
    CreateActions();
    CreateMenus();
    PanelMain = new QWidget(this);
    PanelMain->setObjectName(QStringLiteral("PanelMain"));
    setCentralWidget(PanelMain);
    CalibCreateNotes(PanelMain);
    CreateStatusBar();
    OptionsEnvDlg = new TOptionsEnvDlgForm(this);
    AboutDlg = new TVLAbout(this);
    AboutDlg->ProductMain = QStringLiteral("Limnex Vk");
    AboutDlg->ProductName = QStringLiteral("Sensor Kalibrierung");
    resize(kWidth, kHeight);

    TCalib& c = *fCore;
    connect(&c, &TCalib::StateChanged, this, &TMainForm::ApplyState);
    connect(&c, &TCalib::ProbeDrawn, this, &TMainForm::DrawProbe);
    connect(&c, &TCalib::ProbeCleared, this, &TMainForm::ClearProbe);
    // The signal brings no details along; the refused probe and the reason are fetched from the
    // core when it arrives.
    connect(&c, &TCalib::ProbeRefused, this,
            [this] { CalibShowRefusal(PanelMain, fCore->RefusedProbe(), fCore->RefusedWhy()); });
    connect(&c, &TCalib::ValuesChanged, this, [this] { CalibDrawValues(PanelMain, fCore->QDL); });
    const auto beep = [](TVLAction*) { QApplication::beep(); };
    c.QueryPB.OnBeep = beep;
    c.ValuePB.OnBeep = beep;
    c.CmdPB.OnBeep = beep;
    // Sets the actions and the status text for the core's initial state, without waiting for a
    // first StateChanged.
    ApplyState();
}

// Defined here because the header merely forward-declares TToolStyle, and destroying the
// unique_ptr needs the complete type.
TMainForm::~TMainForm() = default;

void TMainForm::CreateActions()
{
    // Makes an action owned by the window and also adds it to the window, so that a shortcut such
    // as F2 does not depend on the menu alone. The hint serves as both tool tip and status tip.
    auto action = [this](const char* name, const QString& text, const QString& hint) {
        auto* a = new QAction(text, this);
        a->setObjectName(QLatin1String(name));
        a->setToolTip(hint);
        a->setStatusTip(hint);
        addAction(a);
        return a;
    };
    Connect = action("Connect", QStringLiteral("&Verbindung herstellen"), QStringLiteral("Verbindung zur Sonde herstellen"));
    Connect->setShortcut(QKeySequence(Qt::Key_F2));
    connect(Connect, &QAction::triggered, this, [this] { fCore->ConnectExecute(); });
    EndProgram = action("EndProgram", QStringLiteral("&Beenden"), QStringLiteral("Limnex Sensorkalibrierung beenden"));
    connect(EndProgram, &QAction::triggered, this, &QWidget::close);
    ShowAbout = action("ShowAbout", QString::fromUtf8("&Info über ..."), QString());
    connect(ShowAbout, &QAction::triggered, this, &TMainForm::ShowAboutExecute);
    // The port is chosen in the settings; these two entries carry no operation.
    OptionsCom = action("OptionsCom", QStringLiteral("&Schnittstelle"), QString());
    OptionsBigSymbols = action("OptionsBigSymbols", QStringLiteral("G&rosse Symbole verwenden"), QString());
    OptionsEnv = action("OptionsEnv", QStringLiteral("&Einstellungen"), QString());
    connect(OptionsEnv, &QAction::triggered, this, &TMainForm::OptionsEnvExecute);
    for (int i = 0; i < 8; ++i) {
        // The temporary byte array lives until the end of this statement, and by then the helper
        // has copied the name into the action. Keeping the pointer for later use would leave it
        // dangling.
        QAction* a = action(QStringLiteral("CalSensor%1").arg(i).toLatin1().constData(), QString(), QString());
        // Hidden until CalibDrawProbe gives the sensor a button; the caption is empty until then,
        // too.
        a->setVisible(false);
        // The index is captured by value, so CalSensor3 still calls DoCalib(3) after the loop has
        // moved on.
        connect(a, &QAction::triggered, this, [this, i] { fCore->DoCalib(i); });
        CalSensor << a;
    }
}

void TMainForm::CreateMenus()
{
    QMenu* probe = menuBar()->addMenu(QStringLiteral("&Sonde"));
    probe->addAction(Connect);
    QMenu* calib = probe->addMenu(QStringLiteral("&Kalibrierung ..."));
    // All eight actions are entered once; drawing and clearing a probe change their visibility, so
    // the menu needs no rebuilding.
    calib->addActions(CalSensor);
    probe->addSeparator();
    probe->addAction(ShowAbout);
    probe->addSeparator();
    probe->addAction(EndProgram);
    QMenu* options = menuBar()->addMenu(QStringLiteral("&Optionen"));
    options->addAction(OptionsCom);
    QMenu* bars = options->addMenu(QStringLiteral("S&ymbolleisten"));
    bars->addAction(OptionsBigSymbols);
    options->addSeparator();
    options->addAction(OptionsEnv);
}

void TMainForm::CreateStatusBar()
{
    auto* bar = new QStatusBar(this);
    bar->setSizeGripEnabled(false);
    const int widths[4] = {120, 30, 100, 250};
    for (int i = 0; i < 4; ++i) {
        auto* l = new QLabel(bar);
        l->setObjectName(QStringLiteral("StatusPanel%1").arg(i));
        l->setFrameShape(QFrame::StyledPanel);
        l->setFrameShadow(QFrame::Sunken);
        l->setMinimumWidth(widths[i]);
        l->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        // The last panel, which holds the status text, has the stretch factor and takes the width
        // the others leave.
        bar->addWidget(l, i == 3 ? 1 : 0);
        StatusPanels[size_t(i)] = l;
    }
    setStatusBar(bar);
}

// Runs once, at the first show. The port name is read after Start, so panel 2 shows the port as
// the core has it by then.
void TMainForm::FormShow()
{
    TCalib& c = *fCore;
    setWindowTitle(VLProgramCaption(TCalib::Title()));
    c.Start();
    StatusPanels[2]->setText(c.ComPB.PortName());
}

// Asks the core's enabling rules for the current state and applies the answer to the actions. A
// new state therefore needs its rule in EnablingOf, not a special case here.
void TMainForm::ApplyState()
{
    const TCalibEnabling e = TCalib::EnablingOf(fCore->State());
    Connect->setVisible(e.ConnectVisible);
    Connect->setEnabled(e.ConnectEnabled);
    EndProgram->setEnabled(e.EndEnabled);
    OptionsCom->setVisible(e.OptionsComVisible);
    OptionsCom->setEnabled(e.OptionsComEnabled);
    OptionsEnv->setVisible(e.OptionsEnvVisible);
    OptionsEnv->setEnabled(e.OptionsEnvEnabled);
    StatusPanels[3]->setText(fCore->StatusText());
    StatusPanels[3]->setToolTip(fCore->StatusText());
    const bool connected = fCore->IsConnected;
    // One action serves for connecting and disconnecting; its caption and hints follow IsConnected
    // and are refreshed whenever this method runs.
    Connect->setText(connected ? QStringLiteral("&Verbindung beenden") : QStringLiteral("&Verbindung herstellen"));
    const QString hint =
        connected ? QStringLiteral("Verbindung zur Sonde beenden") : QStringLiteral("Verbindung zur Sonde herstellen");
    Connect->setToolTip(hint);
    Connect->setStatusTip(hint);
}

void TMainForm::DrawProbe()
{
    // Pieces of an earlier probe go first, so that a second ProbeDrawn does not put new pieces
    // beside old ones of the same name.
    ClearProbe();
    TCalib& c = *fCore;
    const int tail = CalibDrawProbe(PanelMain, c.QDL, c.IsAdmin, CalSensor);
    CalibDrawStatus(PanelMain, c.QDL);
    CalibDrawValues(PanelMain, c.QDL);
    // The window grows to show the last sensor.
    if (height() - 100 < tail + 32)
        resize(width(), tail + 132);
}

void TMainForm::ClearProbe()
{
    CalibClearProbe(PanelMain, CalSensor);
}

void TMainForm::OptionsEnvExecute()
{
    TCalib& c = *fCore;
    // Taken before the dialog runs, because OptionsChanged is handed the port that was set before
    // any edit. The result of exec is not examined, so the core is called after a cancel as well.
    const int port = c.OptEnv.iRegPortPrb;
    OptionsEnvDlg->exec();
    c.OptionsChanged(port);
    StatusPanels[2]->setText(c.ComPB.PortName());
}

void TMainForm::ShowAboutExecute()
{
    AboutDlg->Version = QStringLiteral("Version ") + GetVersion(QCoreApplication::applicationFilePath(), true);
    AboutDlg->Execute();
}

void TMainForm::closeEvent(QCloseEvent* e)
{
    // Qt can deliver a close event more than once. The flag lets the core be closed and the probe
    // removed a single time; later events go straight to the base class.
    if (!fClosed) {
        fClosed = true;
        fCore->Close();
        ClearProbe();
    }
    QMainWindow::closeEvent(e);
}
