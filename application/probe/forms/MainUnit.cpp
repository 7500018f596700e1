/*
 * Builds the probe program's main window and serves as the view through which the TProbeMain core
 * shows its state. Control runs from a QAction through Handler, which tries the window's own
 * option dialogs first and then the core; back from the core come calls to the view methods and
 * OnChanged, which SyncAction turns into menu and button states. Pages are kept in fTabs by their
 * TProbeTab value, so neither a hidden nor a replaced tab disturbs the lookup. The build steps
 * depend on each other: actions before menus and tool bars, the body before the tool bars, and the
 * view is handed to the core last.
 */
#include "MainUnit.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QCheckBox>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QProgressBar>
#include <QShortcut>
#include <QStatusBar>
#include <QTabWidget>
#include <QTimer>
#include <QToolBar>
#include <QVBoxLayout>

#include "GraphEditDlg.h"
#include "OptionsEnvDlg.h"
#include "OptionsSenAIDlg.h"
#include "OptionsSenDlg.h"
#include "OptionsSenSelectDlg.h"
#include "OptionsTabDlg.h"
#include "OptionsValDlg.h"
#include "ProbeDraw.h"
#include "VLSettingsNames.h"
#include "ProbeArtwork.h"
#include "ProbeDecl.h"
#include "ProbeDevicePanel.h"
#include "VLElidedLabel.h"
#include "ProbeDialogForms.h"
#include "ProbeGraphControl.h"
#include "ProbeGraphPage.h"
#include "ProbeGraphPageForm.h"
#include "ProbePagesForm.h"
#include "ProbeToolBars.h"
#include "ReadDlg.h"
#include "ReadOptionsDlg.h"
#include "VLGridDTABase.h"
#include "VLGridView.h"
#include "VLGroundWater.h"
#include "VLPlotCore.h"
#include "VLThresholdView.h"

namespace {

// The alpha part is dropped and the colour made opaque. That lets the strips below give plain
// values such as 0xFF0000, whose alpha byte is 0.
QColor rgb(QRgb c)
{
    return QColor(qRed(c), qGreen(c), qBlue(c));
}

// Makes one of the coloured message strips, hidden until ShowPanel turns it on. Without
// autoFillBackground the label would not paint the Window colour of its palette.
QLabel* strip(QWidget* parent, const char* name, QRgb back, QRgb font)
{
    auto* l = new QLabel(parent);
    l->setObjectName(QLatin1String(name));
    l->setAutoFillBackground(true);
    QPalette pal = l->palette();
    pal.setColor(QPalette::Window, rgb(back));
    pal.setColor(QPalette::WindowText, rgb(font));
    l->setPalette(pal);
    QFont f = l->font();
    f.setBold(true);
    f.setPointSize(11);
    l->setFont(f);
    l->setContentsMargins(8, 4, 8, 4);
    l->hide();
    return l;
}

}  // namespace

TMainForm::TMainForm(const TVLCommandLine& commandLine, std::shared_ptr<const TProbeVariant> variant,
                     TVLTickerFactory tickers, QWidget* parent)
    : QMainWindow(parent), fCore(std::make_unique<TProbeMain>(commandLine, std::move(variant), std::move(tickers)))
{
    setObjectName(QStringLiteral("MainForm"));
    // The menus and tool bars look actions up by name and leave out those they do not find, so the
    // actions have to be there first. CreateToolBars in turn needs the graph tab that CreateBody
    // makes.
    CreateActions();
    CreateMenus();
    CreateBody();
    CreateToolBars();
    CreateStatusBar();
    fReadOptions = new TReadOptionsDlgForm(this);
    fReadDlg = new TReadDlgForm(this);
    // The dialog set must exist before CreateDialogs, which ends by handing the channel dialogs to
    // it.
    fDialogs = new TProbeDialogForms(this, fCore->Tickers);
    fCore->SetDialogs(fDialogs);
    CreateDialogs();
    fCore->Actions.OnChanged = [this](const QString& name) { SyncAction(name); };
    // OnChanged reports changes only from now on, so the states the actions already have are
    // carried over once by hand.
    for (const QString& n : fActions.keys())
        SyncAction(n);
    // The view comes last, so the core cannot call into a window that is only partly built.
    fCore->SetView(this);
}

void TMainForm::UseDialogs(TProbeDialogForms* dialogs)
{
    // Without this test the set in use would be deleted and then handed on.
    if (dialogs == fDialogs)
        return;
    delete fDialogs;
    fDialogs = dialogs;
    // A fresh set does not know the window's channel dialogs yet, so they are entered before the
    // core gets to use it.
    HandChannelDialogs();
    fCore->SetDialogs(fDialogs);
}

// The set shares the channel dialogs the window has made and does not get its own. Called once
// when they are created and again whenever UseDialogs brings another set.
void TMainForm::HandChannelDialogs()
{
    fDialogs->OptionsSenDlgForm = fOptionsSenDlg;
    fDialogs->OptionsSenAIDlgForm = fOptionsSenAIDlg;
    fDialogs->OptionsSenSelectDlgForm = fOptionsSenSelectDlg;
}

TMainForm::~TMainForm()
{
    // fCore is a member and lives on until this body has ended. Cutting its ties to the view, the
    // dialogs and the callback first keeps it from reaching a window that is being taken down.
    fCore->SetView(nullptr);
    fCore->SetDialogs(nullptr);
    fCore->Actions.OnChanged = nullptr;
}

// ---------------------------------------------------------------------- building

void TMainForm::CreateActions()
{
    for (const TProbeActionDef& d : fCore->Actions.Definitions()) {
        auto* a = new QAction(d.Caption, this);
        a->setObjectName(d.Name);
        a->setToolTip(d.Hint);
        a->setStatusTip(d.Hint);
        a->setCheckable(d.Checkable);
        if (!d.Key.isEmpty()) {
            a->setShortcut(QKeySequence(d.Key));
            a->setShortcutContext(Qt::WindowShortcut);
        }
        // The handler is looked up when the action fires, not here, so it reflects the dialogs and
        // core state of that moment. An empty handler means the action does nothing. The name is
        // captured by value because d ends with the loop.
        connect(a, &QAction::triggered, this, [this, name = d.Name] {
            if (const TProbeRun run = Handler(name))
                run();
        });
        // Adding the action to the window keeps its shortcut working even when no menu or visible
        // tool bar holds it.
        addAction(a);
        fActions.insert(d.Name, a);
    }
    for (const QString& key : ProbeGraphHotKeys()) {
        auto* s = new QShortcut(QKeySequence(key), this);
        s->setObjectName(QStringLiteral("GraphKey ") + key);
        s->setContext(Qt::WindowShortcut);
        // The graph keys start switched off, so they do not take keys away from other pages;
        // SetGraphHotKeys turns them on and off together.
        s->setEnabled(false);
        connect(s, &QShortcut::activated, this, [this, key] { fCore->GraphPage().HotKeyPressed(key); });
        fGraphKeys.append(s);
    }
}

void TMainForm::CreateMenus()
{
    // An empty name stands for a separator. A name the program has no action for is passed over,
    // which lets one list serve several program variants.
    auto add = [this](QMenu* m, std::initializer_list<const char*> names) {
        for (const char* n : names) {
            if (!*n)
                m->addSeparator();
            else if (QAction* a = Action(QLatin1String(n)))
                m->addAction(a);
        }
    };
    // A sub-menu with the actions of the program among names; none when it has none.
    auto sub = [this, &add](QMenu* m, const QString& title, std::initializer_list<const char*> names) {
        bool any = false;
        for (const char* n : names)
            any = any || (*n && Action(QLatin1String(n)));
        if (any)
            add(m->addMenu(title), names);
    };
    QMenu* probe = menuBar()->addMenu(QStringLiteral("&Sonde"));
    add(probe, {"Connect", "", "Refresh", "", "EndProgram"});
    fMenuRecord = menuBar()->addMenu(QStringLiteral("&Aufzeichnung"));
    // The menu's name is also the name of its state in the core's actions; SyncAction compares
    // with it to show or hide the menu as a whole.
    fMenuRecord->setObjectName(kMenuRecord);
    // The two-channel probe's program has RecControl and the alarm actions per quantity
    // (...Prs, ...Tmp) where the probe program has RecControlMenu and those of channels 0
    // and 1; each program shows the ones it has.
    add(fMenuRecord, {"RecWrite", "", "RecRead", "RecControlMenu", "RecControl", "RecPause", "RecStart", "", "RecErase",
                      "", "SetModeTOC", "SetLocation", "WriteTxt", ""});
    QMenu* alarm = fMenuRecord->addMenu(QStringLiteral("&Alarmfunktion"));
    add(alarm->addMenu(QStringLiteral("&Pegel")), {"SetAlarmForSN0", "SetAlarmForPrs", "ActivateAlarmSN0",
                                                  "ActivateAlarmPrs", "EraseAlarmSN0", "EraseAlarmPrs", "",
                                                  "SetAlarmPortOptions"});
    add(alarm->addMenu(QStringLiteral("&Temperatur")), {"SetAlarmForSN1", "SetAlarmForTmp", "ActivateAlarmSN1",
                                                       "ActivateAlarmTmp", "EraseAlarmSN1", "EraseAlarmTmp"});
    fMenuRecord->addSeparator();
    sub(fMenuRecord, QStringLiteral("&Sensoren"), {"OptionsSenGlobal", "ModeSenGlobal"});
    add(fMenuRecord, {"RecRTC"});
    fMenuGraph = menuBar()->addMenu(QStringLiteral("G&rafik"));
    fMenuGraph->setObjectName(kMenuGraph);
    add(fMenuGraph->addMenu(QStringLiteral("&X-Achse ...")),
        {"GraphZoomAllX", "GraphZoomInX", "GraphZoomOutX", "GraphScrollHomeX", "GraphScrollEndX", "GraphLogX"});
    add(fMenuGraph->addMenu(QStringLiteral("&Y-Achse ...")),
        {"GraphZoomAllY", "GraphZoomInY", "GraphZoomOutY", "GraphScrollHomeY", "GraphScrollEndY"});
    add(fMenuGraph->addMenu(QStringLiteral("&Ansicht ...")), {"GraphZoomAll", "GraphZoomLast", "GraphAllInOne"});
    add(fMenuGraph->addMenu(QStringLiteral("&Liste ...")), {"GraphEdit", "", "GraphListUp", "GraphListDown"});
    add(fMenuGraph, {"", "GraphInvertColor"});
    QMenu* options = menuBar()->addMenu(QStringLiteral("&Optionen"));
    add(options, {"OptionsCom", "OptionsEnv", ""});
    add(options->addMenu(QStringLiteral("&Vorgaben ...")), {"OptionsVal", "OptionsTab"});
    add(options->addMenu(QStringLiteral("&Messdaten ...")), {"OptionsTOCSection"});
    add(options, {"MesTableManager", "", "ShowInfos", "", "ShowAboutDlg"});
}

void TMainForm::CreateToolBars()
{
    // Follows the same rule as the menus: an empty entry is a separator, an unknown name is left
    // out.
    auto bar = [this](const char* name, const QStringList& buttons) {
        auto* t = new QToolBar(this);
        t->setObjectName(QLatin1String(name));
        t->setMovable(false);
        for (const QString& b : buttons) {
            if (b.isEmpty())
                t->addSeparator();
            else if (QAction* a = Action(b))
                t->addAction(a);
        }
        return t;
    };
    fMainBar = bar("ToolBarMain", fCore->Variant().MainToolBarButtons());
    fGraphBar = bar("GraphBar", ProbeGraphToolBarButtons());
    fGraphListBar = bar("GraphListBar", ProbeGraphListToolBarButtons());
    const TVLEnv& env = fCore->Env;
    struct TBar {
        QToolBar* Bar;
        TProbeToolBarChoice Choice;
    };
    // The order matters: entries 1 and 2 are read again at the end of this method for the two
    // graph bars.
    const TBar bars[] = {
        {fMainBar, ProbeMainToolBar(env.iMainToolBarSize, env.iMainToolBarPos, env.iColorGroup)},
        {fGraphBar, ProbeGraphToolBar(env.iGraphToolBarSize, env.iGraphToolBarPos, env.iColorGroup)},
        {fGraphListBar, ProbeGraphToolBar(env.iGraphListBarSize, env.iGraphListBarPos, env.iColorGroup)}};
    for (const TBar& b : bars) {
        addToolBar(ProbeToolBarArea(b.Choice.Position), b.Bar);
        b.Bar->setVisible(b.Choice.Visible);
        // A bar switched off in the settings gets no size and no icons.
        if (!b.Choice.Visible)
            continue;
        b.Bar->setIconSize(QSize(b.Choice.IconSize, b.Choice.IconSize));
        for (QAction* a : b.Bar->actions())
            if (!a->isSeparator())
                a->setIcon(ProbeActionIcon(a->objectName(), b.Choice.ColourGroup, b.Choice.IconSize));
    }
    // The graph bars stand on the graph page.
    for (QToolBar* b : {fGraphBar, fGraphListBar})
        removeToolBar(b);
    // The page form takes both graph bars and the graph tab, so it can be made only after
    // CreateBody and after the bars exist.
    fGraphPageForm = new TProbeGraphPageForm(fTabs[int(TProbeTab::Graph)], *fCore, fGraphBar, fGraphListBar);
    // The control draws into the host widget of the page form and therefore comes after it.
    fGraphControl = std::make_unique<TProbeGraphControl>(fGraphPageForm->GraphHost(), fCore->QDL, fCore->Files.MainDTA);
    fGraphPageForm->ItemDelegate()->SetDotPainter(&TVLPlotCore::PaintValueAtPos);
    // removeToolBar hides a bar as it takes it out of the window, so the visibility from the
    // settings is applied a second time here.
    fGraphBar->setVisible(bars[1].Choice.Visible);
    fGraphListBar->setVisible(bars[2].Choice.Visible);
}

void TMainForm::CreateBody()
{
    auto* central = new QWidget(this);
    auto* v = new QVBoxLayout(central);
    v->setContentsMargins(4, 4, 4, 4);

    fPanelIntro = new QFrame(central);
    fPanelIntro->setObjectName(QStringLiteral("PanelIntro"));
    auto* intro = new QVBoxLayout(fPanelIntro);
    QFont big = font();
    big.setPointSize(14);
    big.setBold(true);
    fIntroType = new QLabel(fPanelIntro);
    fIntroType->setObjectName(QStringLiteral("LabelIntroType"));
    fIntroType->setFont(big);
    fIntroID = new QLabel(fPanelIntro);
    fIntroID->setObjectName(QStringLiteral("LabelIntroID"));
    fIntroID->setFont(big);
    fIntroAdr = new QLabel(fPanelIntro);
    fIntroAdr->setObjectName(QStringLiteral("LabelIntroAdr"));
    fIntroHint = new QLabel(QStringLiteral("Die Verbindung zur Sonde wird hergestellt, bitte warten ..."), fPanelIntro);
    fIntroHint->setObjectName(QStringLiteral("Label32"));
    for (QLabel* l : {fIntroType, fIntroID, fIntroAdr, fIntroHint})
        intro->addWidget(l, 0, Qt::AlignHCenter);
    fPanelIntro->hide();
    v->addWidget(fPanelIntro);

    fAttention = strip(central, "PanelAttention", 0xFF0000, 0xFFFFFF);
    fLowBatt = strip(central, "PanelLowBatt", 0xFF0000, 0xFFFFFF);
    fLowBatt->setText(QStringLiteral("Batterie leer !"));
    fAlarmStatus = strip(central, "PanelAlarmStatus", 0xFFFF00, 0x000000);
    fAlarmStatus->setText(QStringLiteral("Alarmfunktion: Grenzwert wurde überschritten oder unterschritten"));
    for (QLabel* l : {fAttention, fLowBatt, fAlarmStatus})
        v->addWidget(l);

    fActivity = new QWidget(central);
    fActivity->setObjectName(QStringLiteral("ActivityPanel"));
    auto* act = new QHBoxLayout(fActivity);
    auto* indicator = new QProgressBar(fActivity);
    indicator->setObjectName(QStringLiteral("ActivityIndicator"));
    // An empty range from 0 to 0 turns the bar into a running busy indicator without a percentage.
    indicator->setRange(0, 0);
    indicator->setMaximumWidth(160);
    indicator->setTextVisible(false);
    act->addStretch();
    act->addWidget(indicator);
    act->addStretch();
    fActivity->hide();
    v->addWidget(fActivity);

    fPages = new QTabWidget(central);
    fPages->setObjectName(QStringLiteral("Pages"));
    struct TTab {
        TProbeTab Tab;
        const char* Name;
        const char* Caption;
    };
    const TTab tabs[] = {{TProbeTab::Probe, "TabProbe", "So&nde"},
                         {TProbeTab::Recording, "TabRecord", "Au&fzeichnung"},
                         {TProbeTab::Location, "TabLocation", "&Messstelle/Pegel"},
                         {TProbeTab::Graph, "TabGraph", "&Grafik"},
                         {TProbeTab::Table, "TabTable", "&Tabelle"},
                         {TProbeTab::Report, "TabReport", "&Protokoll"},
                         {TProbeTab::Alarm, "TabAlarm", "A&larmfunktion"},
                         {TProbeTab::Admin, "TabAdmin", "Admin"}};
    // The order of this table is the order of the tabs on screen. fTabs is filled by the enum
    // value instead, so moving a row changes the display but no lookup.
    for (const TTab& t : tabs) {
        auto* w = new QWidget(fPages);
        w->setObjectName(QLatin1String(t.Name));
        fTabs[int(t.Tab)] = w;
        fPages->addTab(w, QString::fromUtf8(t.Caption));
    }

    fPanelProbe = new QWidget(fTabs[int(TProbeTab::Probe)]);
    fPanelProbe->setObjectName(QStringLiteral("PanelProbe"));
    // The panel has no layout around it. Its size is set by hand, here as a start and later by
    // DrawPanel from the layout it is given.
    fPanelProbe->setGeometry(0, 0, 220, 600);
    // The panel gets a lookup function for actions, so its buttons can use the same QAction
    // objects as the menus.
    fPanel = new TProbeDevicePanel(fPanelProbe, fTabs[int(TProbeTab::Probe)],
                                   [this](const QString& name) { return Action(name); });

    auto* table = new QVBoxLayout(fTabs[int(TProbeTab::Table)]);
    fGridDTA = new TVLGridView(fTabs[int(TProbeTab::Table)]);
    fGridDTA->setObjectName(QStringLiteral("GridDTA"));
    fGridDTA->setModel(&fCore->TableModel);
    fGridDTA->SetHeaderLines(3, GRID_HEADER_HEIGHT);
    table->addWidget(fGridDTA);

    auto* report = new QVBoxLayout(fTabs[int(TProbeTab::Report)]);
    fGridLOG = new TVLGridView(fTabs[int(TProbeTab::Report)]);
    fGridLOG->setObjectName(QStringLiteral("GridLOG"));
    fGridLOG->setModel(&fCore->ReportModel);
    fPanelFileLOG = new QLabel(QStringLiteral("Keine Einträge"), fTabs[int(TProbeTab::Report)]);
    fPanelFileLOG->setObjectName(QStringLiteral("PanelFileLOG"));
    report->addWidget(fGridLOG);
    report->addWidget(fPanelFileLOG);

    auto* admin = new QVBoxLayout(fTabs[int(TProbeTab::Admin)]);
    const char* adminNames[] = {"LabelDatalogVersion", "LabelDatalogMemSize", "LabelAdminAlarm"};
    for (int i = 0; i < 3; ++i) {
        fAdminPage[i] = new QLabel(fTabs[int(TProbeTab::Admin)]);
        fAdminPage[i]->setObjectName(QLatin1String(adminNames[i]));
        admin->addWidget(fAdminPage[i]);
    }
    admin->addStretch();
    fPagesForm = std::make_unique<TProbePagesForm>(fTabs[int(TProbeTab::Recording)], fTabs[int(TProbeTab::Location)],
                                                   fTabs[int(TProbeTab::Alarm)], fTabs[int(TProbeTab::Admin)], fCore->QDL,
                                                   [this](const QString& name) { return Action(name); });

    // Only the probe tab is visible at first; the others are turned on one by one through
    // SetTabVisible.
    for (TProbeTab t : {TProbeTab::Recording, TProbeTab::Location, TProbeTab::Graph, TProbeTab::Table,
                        TProbeTab::Report, TProbeTab::Alarm, TProbeTab::Admin})
        fPages->setTabVisible(TabIndex(t), false);
    // The whole tab widget is hidden as well until ShowPanel is called for Pages.
    fPages->hide();
    v->addWidget(fPages, 1);

    fAdminBar = new QWidget(central);
    fAdminBar->setObjectName(QStringLiteral("AdminBar"));
    auto* ab = new QHBoxLayout(fAdminBar);
    ab->setContentsMargins(2, 0, 2, 0);
    const int widths[] = {150, 100, 100};
    for (int i = 0; i < 3; ++i) {
        fAdminLabels[i] = new QLabel(fAdminBar);
        fAdminLabels[i]->setFixedWidth(widths[i]);
        fAdminLabels[i]->setFrameShape(QFrame::StyledPanel);
        ab->addWidget(fAdminLabels[i]);
    }
    ab->addStretch();
    fAdminBar->hide();
    // Without the pages the panels above stand at the top.
    v->addStretch(0);
    v->addWidget(fAdminBar);
    setCentralWidget(central);
}

void TMainForm::CreateStatusBar()
{
    // The names stand in the order of TProbeStatusLabel, since each label is stored and found
    // under its enum value. A new label needs its place in both.
    const char* names[] = {"LabelStatusLocalTime", "LabelStatusUserID", "LabelStatusProjectHeader",
                           "LabelStatusProjectName", "LabelStatusDevice", "LabelStatusText"};
    for (int i = 0; i < 6; ++i) {
        if (i == int(TProbeStatusLabel::ProjectName)) {
            // A long project folder gives way to the message beside it.
            fProjectName = new TVLElidedLabel(this);
            fProjectName->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
            fStatus[i] = fProjectName;
        } else {
            fStatus[i] = new QLabel(this);
        }
        fStatus[i]->setObjectName(QLatin1String(names[i]));
        // The message label gets the stretch and so takes the width the others leave.
        if (i == int(TProbeStatusLabel::Text))
            statusBar()->addWidget(fStatus[i], 1);
        else
            statusBar()->addWidget(fStatus[i]);
    }
}

void TMainForm::SyncAction(const QString& name)
{
    const TProbeActionState& s = fCore->Actions.State(name);
    // These two names stand for whole menus, not for actions, and only their visibility is
    // followed.
    if (name == kMenuRecord || name == kMenuGraph) {
        QMenu* m = name == kMenuRecord ? fMenuRecord : fMenuGraph;
        if (m)
            m->menuAction()->setVisible(s.Visible);
        return;
    }
    QAction* a = Action(name);
    // The core may report names for which this window has no action; they are ignored.
    if (!a)
        return;
    a->setEnabled(s.Enabled);
    a->setVisible(s.Visible);
    // setChecked does not emit triggered, so bringing the tick in line does not start the action's
    // handler.
    if (a->isCheckable())
        a->setChecked(s.Checked);
    a->setText(s.Caption);
    // An empty hint leaves the tool tip as it was, at first the one from the action's definition.
    if (!s.Hint.isEmpty())
        a->setToolTip(s.Hint);
}

// ---------------------------------------------------------------------- window events

void TMainForm::showEvent(QShowEvent* e)
{
    QMainWindow::showEvent(e);
    // A window is shown again after being hidden, but the start-up may run only once.
    if (fShown)
        return;
    fShown = true;
    // The start-up runs once the window is up: it may ask the operator.
    QTimer::singleShot(0, this, [this] { fCore->FormShow(); });
}

void TMainForm::closeEvent(QCloseEvent* e)
{
    // The core may refuse to close; ignoring the event then keeps the window open, and nothing has
    // been shut down yet.
    if (!fCore->FormCloseQuery()) {
        e->ignore();
        return;
    }
    fCore->FormClose();
    fPanel->Clear();
    e->accept();
}

// ---------------------------------------------------------------------- IProbeView

QWidget* TMainForm::TabPage(TProbeTab tab) const
{
    return fTabs[int(tab)];
}

int TMainForm::TabIndex(TProbeTab tab) const
{
    // The position is looked up each time and not stored. A page that is not in the tab widget
    // gives -1.
    return fPages->indexOf(fTabs[int(tab)]);
}

QLabel* TMainForm::StatusLabel(TProbeStatusLabel label) const
{
    return fStatus[int(label)];
}

QWidget* TMainForm::Panel(TProbePanelId panel) const
{
    // Water, ThresholdView and MPData are searched for by name and can be missing, so the result
    // may be null; ShowPanel and PanelVisible both allow for that.
    switch (panel) {
    case TProbePanelId::Attention: return fAttention;
    case TProbePanelId::LowBatt: return fLowBatt;
    case TProbePanelId::AlarmStatus: return fAlarmStatus;
    case TProbePanelId::Intro: return fPanelIntro;
    case TProbePanelId::Activity: return fActivity;
    case TProbePanelId::Pages: return fPages;
    case TProbePanelId::AdminBar: return fAdminBar;
    case TProbePanelId::Water: return Water();
    case TProbePanelId::ThresholdView: return ThresholdView();
    case TProbePanelId::MPData: return findChild<QWidget*>(QStringLiteral("PanelMPData"));
    // The graph page form is created only in CreateToolBars, hence the test.
    case TProbePanelId::GrpInfo: return fGraphPageForm ? fGraphPageForm->InfoPanel() : nullptr;
    }
    return nullptr;
}

void TMainForm::SetCaption(const QString& caption)
{
    setWindowTitle(caption);
}

void TMainForm::SetWindowSize(int width, int height)
{
    resize(width, height);
}

void TMainForm::ShowPanel(TProbePanelId panel, bool visible)
{
    if (QWidget* w = Panel(panel))
        w->setVisible(visible);
}

bool TMainForm::PanelVisible(TProbePanelId panel) const
{
    const QWidget* w = Panel(panel);
    // isHidden asks whether the panel itself was switched off. isVisible would also be false for a
    // panel that is on but lies on a tab in the background or in a window not yet shown.
    return w && !w->isHidden();
}

void TMainForm::SetAttention(const QString& text, QRgb back, QRgb font)
{
    fAttention->setText(text);
    QPalette pal = fAttention->palette();
    pal.setColor(QPalette::Window, rgb(back));
    pal.setColor(QPalette::WindowText, rgb(font));
    fAttention->setPalette(pal);
}

void TMainForm::SetIntro(const QString& type, const QString& id, const QString& address, bool autoContactHint)
{
    fIntroType->setText(type);
    fIntroID->setText(id);
    fIntroAdr->setText(address);
    fIntroHint->setVisible(autoContactHint);
}

void TMainForm::SetStatusLabel(TProbeStatusLabel label, const QString& text)
{
    // QLabel::setText is not virtual, so a call through the fStatus pointer would reach QLabel's
    // version. The project label is therefore set through its own type.
    if (fStatus[int(label)] == fProjectName)
        fProjectName->setText(text);
    else
        fStatus[int(label)]->setText(text);
}

void TMainForm::SetAdminBar(const QString& active, const QString& failed, const QString& resets)
{
    fAdminLabels[0]->setText(active);
    fAdminLabels[1]->setText(failed);
    fAdminLabels[2]->setText(resets);
}

void TMainForm::SetAdminPage(const QString& version, const QString& memSize, const QString& alarm)
{
    fAdminPage[0]->setText(version);
    fAdminPage[1]->setText(memSize);
    fAdminPage[2]->setText(alarm);
}

void TMainForm::ShowIndicator(bool on)
{
    fActivity->setVisible(on);
}

void TMainForm::SetBusyCursor(bool busy)
{
    if (busy)
        setCursor(Qt::WaitCursor);
    else
        unsetCursor();
}

void TMainForm::SetTabVisible(TProbeTab tab, bool visible)
{
    fPages->setTabVisible(TabIndex(tab), visible);
}

bool TMainForm::TabVisible(TProbeTab tab) const
{
    return fPages->isTabVisible(TabIndex(tab));
}

void TMainForm::SetActiveTab(TProbeTab tab)
{
    fPages->setCurrentIndex(TabIndex(tab));
}

TProbeTab TMainForm::ActiveTab() const
{
    // Goes by the page widget, not by the tab's position, and covers all eight TProbeTab values.
    // If no page matches, the probe tab is reported.
    for (int t = 0; t < 8; ++t)
        if (fPages->currentWidget() == fTabs[t])
            return TProbeTab(t);
    return TProbeTab::Probe;
}

void TMainForm::SetTabCaption(TProbeTab tab, const QString& caption)
{
    fPages->setTabText(TabIndex(tab), caption);
}

void TMainForm::DrawPanel(const TProbePanelLayout& layout)
{
    fPanel->Build(layout);
    // Leaves 60 pixels below the last row and never goes under 400: a Bottom of 300 gives 400, a
    // Bottom of 500 gives 560.
    fPanelProbe->setGeometry(0, 0, layout.PanelWidth, qMax(layout.Bottom + 60, 400));
    // The window grows until every channel row shows.
    QWidget* page = fTabs[int(TProbeTab::Probe)];
    // The window grows by what the page lacks plus 30 pixels. With a page of 400, a Bottom of 500
    // and a window 600 high, the new height is 730. It is never made smaller here.
    if (page->height() < layout.Bottom)
        resize(width(), height() + layout.Bottom - page->height() + 30);
}

void TMainForm::ClearPanel()
{
    fPanel->Clear();
}

void TMainForm::DrawPanelValues(const TProbeValueView& values)
{
    fPanel->SetValues(values);
}

void TMainForm::DrawPanelLabels(const std::vector<TPanelLabel>& labels)
{
    fPanel->SetLabels(labels);
}

void TMainForm::HidePanelStatus()
{
    fPanel->HideStatus();
}

void TMainForm::SetPanelText(const QString& name, const QString& text)
{
    fPanel->SetText(name, text);
}

void TMainForm::SetPanelButton(const QString& name, const QString& caption, const QString& hint,
                               const QString& image)
{
    fPanel->SetButton(name, caption, hint, image);
}

void TMainForm::SetFontColor(const QString& name, QRgb color)
{
    // The device panel is asked first; only a name it does not know is searched for in the whole
    // window. An unknown name has no effect.
    QWidget* w = fPanel->Find(name);
    if (!w)
        w = findChild<QWidget*>(name);
    if (!w)
        return;
    QPalette pal = w->palette();
    pal.setColor(QPalette::WindowText, QColor::fromRgb(color));
    w->setPalette(pal);
}

void TMainForm::DrawWell(const TProbeWaterView& water)
{
    if (TVLGroundWater* w = Water())
        ProbeSetWellFields(*w, water.Fields);
    // The text is replaced only when SetPanelText is set; otherwise the label keeps what it shows,
    // even if the well picture has changed.
    if (QLabel* l = PanelWater(); l && water.SetPanelText)
        l->setText(water.PanelText);
}

void TMainForm::SetPicturesGhosted(bool on)
{
    if (TVLGroundWater* w = Water()) {
        // Setting the field does not repaint anything by itself, so update has to follow.
        w->IsGhosted = on;
        w->update();
    }
    if (TVLThresholdView* t = ThresholdView()) {
        t->IsGhosted = on;
        t->update();
    }
}

void TMainForm::TableChanged(bool gridVisible)
{
    fGridDTA->setVisible(gridVisible);
    // A hidden grid needs no header or column widths; they are set when it is shown again.
    if (!gridVisible)
        return;
    fGridDTA->SetHeaderLines(3, GRID_HEADER_HEIGHT);
    // The widths come from the model and are applied after each change, since the columns can
    // differ from one table to the next.
    fGridDTA->ApplyColWidths([this](int c) { return fCore->TableModel.ColWidth(c); });
}

void TMainForm::ReportChanged(bool gridVisible)
{
    fGridLOG->setVisible(gridVisible);
    // The label with "Keine Einträge" takes the place of the grid, so exactly one of the two is
    // switched on.
    fPanelFileLOG->setVisible(!gridVisible);
    if (gridVisible)
        fGridLOG->ApplyColWidths([this](int c) { return fCore->ReportModel.ColWidth(c); });
}

int TMainForm::ExecReadRange(TProbeReadRange& range)
{
    return fReadOptions->Execute(range);
}

int TMainForm::ExecReadOut(TProbeReadOut& readOut)
{
    return fReadDlg->Execute(readOut);
}

void TMainForm::CloseWindow()
{
    // Out of the routine that asked, so that it ends before the window goes.
    QTimer::singleShot(0, this, [this] { close(); });
}

bool TMainForm::IsApplicationActive() const
{
    // Also false while one of the program's own dialogs is the active window, not only when
    // another program is in front.
    return QApplication::activeWindow() == this;
}

void TMainForm::SetGraphHotKeys(bool on)
{
    for (QShortcut* s : fGraphKeys)
        s->setEnabled(on);
}

// ---------------------------------------------------------------------- the pages and dialogs

void TMainForm::CreateDialogs()
{
    const QString key = fCore->Variant().ProgramKey;
    const bool okDefault = fCore->Variant().OkIsDefault;
    fOptionsEnvDlg = new TOptionsEnvDlgForm(this, fCore->Variant().HasReadInterval);
    fOptionsValDlg = new TOptionsValDlgForm(fCore->ValueOptions, key, this);
    fOptionsTabDlg = new TOptionsTabDlgForm(fCore->TableOptions, key, this, okDefault);
    fOptionsSenDlg = new TOptionsSenDlgForm(this, okDefault);
    fOptionsSenAIDlg = new TOptionsSenAIDlgForm(this);
    // The selection dialog holds on to the two channel dialogs by reference, so both must be made
    // before it.
    fOptionsSenSelectDlg = new TOptionsSenSelectDlgForm(fCore->QDL, *fOptionsSenDlg, *fOptionsSenAIDlg, this);
    fGraphEditDlg = new TGraphEditDlgForm(fCore->QDL, this, okDefault);
    // fDialogs was created before these dialogs and gets their pointers only now.
    HandChannelDialogs();
}

void TMainForm::UseOptionsValDlg(TOptionsValDlgForm* dialog)
{
    // The old dialog is deleted here, so no pointer to it may be kept elsewhere. The OptionsVal
    // handler reads the member when it runs and thus opens the new dialog.
    delete fOptionsValDlg;
    fOptionsValDlg = dialog;
}

TProbeRun TMainForm::Handler(const QString& name)
{
    // The window's own handlers take precedence; the core is asked for any name they do not cover.
    if (TProbeRun run = OptionsHandler(name))
        return run;
    return fCore->Handler(name);
}

TProbeRun TMainForm::OptionsHandler(const QString& name)
{
    // The value and table dialogs store their values themselves on OK.
    if (name == QLatin1String("OptionsEnv"))
        return [this] {
            // The dialog works on the values set here. Only OK brings them back into OptEnv and
            // saves them under the program's key, so a cancel changes neither.
            fOptionsEnvDlg->SetData(fCore->OptEnv, fCore->Env.sPathSetup);
            if (fOptionsEnvDlg->exec() == VLPrb::ResultOK) {
                fOptionsEnvDlg->GetData(fCore->OptEnv);
                fCore->OptEnv.SaveToRegistry(fCore->Variant().ProgramKey, VLReg::KeySetup);
            }
        };
    if (name == QLatin1String("OptionsVal"))
        return [this] { fOptionsValDlg->exec(); };
    if (name == QLatin1String("OptionsTab"))
        return [this] {
            if (fOptionsTabDlg->exec() == VLPrb::ResultOK) {
                // The changed table options affect how stored values are put out, so the
                // conversion has to run before the table is drawn from its results.
                fCore->QDL.ConvertSensorPARAMToOUTPUT();
                fCore->Draw().DrawTable(true);
            }
        };
    // The empty run tells Handler that the name is not one of the window's own.
    return {};
}

TVLGroundWater* TMainForm::Water() const
{
    // Searched for on every call instead of being kept, because ReplacePage can delete the page
    // the widget stands on. Null when no such child exists; callers test for it.
    return findChild<TVLGroundWater*>(QStringLiteral("Water"));
}

QLabel* TMainForm::PanelWater() const
{
    return findChild<QLabel*>(QStringLiteral("PanelWater"));
}

TVLThresholdView* TMainForm::ThresholdView() const
{
    return findChild<TVLThresholdView*>(QStringLiteral("ThresholdView"));
}

void TMainForm::ReplacePage(TProbeTab tab, QWidget* page, const QString& caption)
{
    QWidget* old = fTabs[int(tab)];
    const int i = fPages->indexOf(old);
    // The new page goes in at the old one's place, which moves the old one to i + 1; from there
    // its visibility is taken over. With a null page the old tab is just removed and fTabs holds
    // null from then on.
    if (page && i >= 0) {
        page->setParent(fPages);
        fPages->insertTab(i, page, caption);
        fPages->setTabVisible(i, fPages->isTabVisible(i + 1));
    }
    // The old page's position is looked up again, because the insertion may have shifted it.
    if (i >= 0)
        fPages->removeTab(fPages->indexOf(old));
    fTabs[int(tab)] = page;
    // removeTab does not delete the page widget, so that is done here, together with all controls
    // on it. fTabs already points to the new page by then.
    delete old;
}

void TMainForm::DrawPageControls(const TProbePageCtrls& controls)
{
    for (const TProbePageCtrl& c : controls)
        ProbeApplyPageCtrl(this, c);
}

bool TMainForm::HasPageControl(const QString& name) const
{
    // Searches the whole window, including hidden pages, so the answer does not depend on which
    // tab is open.
    return findChild<QWidget*>(name) != nullptr;
}

void TMainForm::DrawThreshold(const TProbeThresholdFields& fields)
{
    // Without a threshold picture in the window the fields are dropped.
    if (TVLThresholdView* t = ThresholdView())
        ProbeSetThresholdFields(*t, fields);
}

IProbeGraph* TMainForm::Graph()
{
    // The form keeps ownership; the pointer is valid as long as the window lives.
    return fGraphControl.get();
}

void TMainForm::SetAdminGraphList(const QStringList& lines)
{
    QListWidget* list = fPagesForm->AdminListBoxGrp();
    // The list is replaced as a whole, so lines from an earlier call do not remain.
    list->clear();
    list->addItems(lines);
}

int TMainForm::ExecGraphEdit(TVLGraphElemVLL& data, bool& asDefault)
{
    // data and asDefault are changed on OK only; the modal result is passed on for the caller to
    // test.
    return fGraphEditDlg->Edit(data, asDefault);
}
