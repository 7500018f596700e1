/*
 * Builds the program's main window in Qt and puts it in the service of fCore, the TMain object
 * that holds the actions, models and connection state. The constructor creates the core first,
 * then the actions, menus, pages, tool bar and status bar, and only then hands itself to the core
 * as its view. User input leaves by name or key: actions call Execute, shortcuts call
 * HotKeyPressed, and run-time controls report through fControls. Output comes back through the
 * view methods, which find widgets in fPanels, in index-matched label arrays or among the owners
 * registered with fControls. Because enum values index many of those arrays, the order of tabs,
 * labels and captions must stay in step with the enums.
 */
#include "TandorV2MainForm.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QFontMetrics>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QShortcut>
#include <QStatusBar>
#include <QStyle>
#include <QTabWidget>
#include <QTableWidget>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

#include "ProbeArtwork.h"
#include "ProbeToolBars.h"
#include "TandorV2Actions.h"
#include "TandorV2AdminForm.h"
#include "TandorV2Decl.h"
#include "TandorV2PortsPage.h"
#include "TandorV2Desktop.h"
#include "TandorV2Draw.h"
#include "TandorV2FormDialogs.h"
#include "TandorV2GraphPageForm.h"
#include "TandorV2Header.h"
#include "TandorV2RunControls.h"
#include "VLGridCtrl_WDLV2.h"
#include "VLGridDTABase.h"
#include "VLGridView.h"
#include "VLPictures.h"

namespace TandorV2 {

namespace {

// Position 1 has no case of its own: it and every unknown value end at the top, so a bad setting
// still gives a usable place.
Qt::ToolBarArea area(int APosition)
{
    switch (APosition) {
    case 0: return Qt::LeftToolBarArea;
    case 2: return Qt::RightToolBarArea;
    case 3: return Qt::BottomToolBarArea;
    default: return Qt::TopToolBarArea;
    }
}

// Works on a copy of the widget's palette and sets it back, so other roles keep their colours.
// Auto fill is needed because a plain QLabel or QWidget does not paint its Window colour by
// default, and the back colour would not show.
void setColors(QWidget* AWidget, TColor ABack, TColor AFont)
{
    QPalette pal = AWidget->palette();
    pal.setColor(QPalette::Window, VLColorToQColor(ABack, pal));
    pal.setColor(QPalette::WindowText, VLColorToQColor(AFont, pal));
    AWidget->setPalette(pal);
    AWidget->setAutoFillBackground(true);
}

QLabel* boldLabel(const QString& AName, QWidget* AParent)
{
    auto* l = new QLabel(AParent);
    l->setObjectName(AName);
    QFont f = l->font();
    f.setBold(true);
    l->setFont(f);
    return l;
}

// Indexed by TTab, like kTabNames and the pages array in CreateBody; all three must keep the same
// order. The ampersand marks the Alt key of the tab, so a changed caption should not reuse a
// letter already taken by another tab.
const char* const kTabCaptions[TabCount] = {"&Uebersicht", "&Sensoren", "W&DL",    "A&nalog-IN", "D&igital-IN",
                                            "Sond&en",     "&Tabelle",  "&Grafik", "&Protokoll", "Admin"};
const char* const kTabNames[TabCount] = {"TabHPC",   "TabMain",  "TabRecord", "TabAI",     "TabDI",
                                         "TabPBi8144", "TabTable", "TabGraph",  "TabReport", "TabAdmin"};

}  // namespace

// The order matters. fControls must exist before CreateBody, whose pages register their owners
// with it, and the actions must exist before the menus, pages and tool bar that look them up by
// name. The core gets its view and dialogs last, when the widgets those calls touch are there.
TMainForm::TMainForm(const TVLCommandLine& ACommandLine, TVLTickerFactory ATickers, QWidget* AParent)
    : QMainWindow(AParent), fCore(std::make_unique<TMain>(ACommandLine, ATickers))
{
    setObjectName(QStringLiteral("MainForm"));
    fControls = new TRunControls(this);
    // Run-time controls report by name in two ways: a press goes to the desktop of the core, while
    // an action takes the same Execute path as a menu entry.
    fControls->OnPress = [this](const QString& name) { fCore->Desktop().MainTabsMouseDown(name); };
    fControls->OnAction = [this](const QString& name) { fCore->Execute(name); };
    CreateActions();
    CreateMenus();
    CreateBody();
    CreateToolBars();
    CreateStatusBar();
    fDialogs = std::make_unique<TFormDialogs>(this);
    fDialogs->Main = fCore.get();
    fAdmin = new TAdminForm(ATickers, this);
    // From here on a state change in the core reaches the widgets by itself. The states set before
    // this point were not reported, so the loop below fetches them once for each action.
    fCore->Actions.OnChanged = [this](const QString& name) { SyncAction(name); };
    for (const QString& n : fActions.keys())
        SyncAction(n);
    // These two names belong to whole menus and are kept in fMenus, so the loop over fActions does
    // not cover them.
    SyncAction(kMenuRecordName);
    SyncAction(kMenuGraphName);
    fCore->SetView(this);
    fCore->SetDialogs(fDialogs.get());
}

// Cuts the core's links back to the form before fCore is destroyed, so that nothing it does while
// ending calls into a form that is being taken apart. OnChanged is cleared for the same reason:
// its lambda holds this.
TMainForm::~TMainForm()
{
    fCore->SetView(nullptr);
    fCore->SetDialogs(nullptr);
    fCore->SetGraph(nullptr);
    fCore->Actions.OnChanged = nullptr;
}

// ---------------------------------------------------------------------- building

void TMainForm::CreateActions()
{
    // Turns each definition of the core into one QAction, stored under its name. That name is the
    // key for everything later: Execute, SyncAction, the menu and tool bar lists and the icon
    // lookup.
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
        // A checkable action has already flipped its own check mark when triggered arrives. The
        // state held by the core remains the authority, and SyncAction writes it back over the
        // mark.
        connect(a, &QAction::triggered, this, [this, name = d.Name] { fCore->Execute(name); });
        // Qt serves a shortcut only for an action that belongs to a widget. Adding it to the
        // window keeps the key working even when no menu or tool bar holds the action.
        addAction(a);
        fActions.insert(d.Name, a);
    }
    // Keys are compared in the spelling QKeySequence gives them, so two ways of writing one key
    // count as equal. This list must be complete before the shortcuts below are made: the same key
    // on an action and on an enabled QShortcut would be ambiguous to Qt and trigger neither
    // normally.
    QStringList actionKeys;
    for (const TProbeActionDef& d : fCore->Actions.Definitions())
        if (!d.Key.isEmpty())
            actionKeys << QKeySequence(d.Key).toString();
    auto keys = [&](const QStringList& AList, QList<QShortcut*>& AInto) {
        for (const QString& key : AList) {
            // A key an action carries already works through the action.
            if (actionKeys.contains(QKeySequence(key).toString()))
                continue;
            auto* s = new QShortcut(QKeySequence(key), this);
            s->setObjectName(QStringLiteral("Key ") + key);
            s->setContext(Qt::WindowShortcut);
            // Shortcuts start disabled; SetKeys turns on one set at a time. That lets the small
            // set and the graph set use the same key without a clash.
            s->setEnabled(false);
            // The core receives the key as it is written in the list, not in the normalised form
            // used for the comparison above.
            connect(s, &QShortcut::activated, this, [this, key] { fCore->HotKeyPressed(key); });
            AInto.append(s);
        }
    };
    keys(SmallHotKeys(), fSmallKeys);
    keys(GraphHotKeys(), fGraphKeys);
}

// Reads a small notation from the entries: text ending in three dots opens a submenu, a minus sign
// returns to the top menu, an empty text is a separator and anything else is an action name. For
// example A, More..., B, -, C puts A and C in the menu and B in the submenu. A submenu hangs off
// the top menu, so there is no deeper nesting, and names without an action are left out.
void TMainForm::CreateMenus()
{
    for (const TMenuDef& m : Menus()) {
        QMenu* menu = menuBar()->addMenu(m.Caption);
        // Only a named menu can be shown or hidden later, since SyncAction finds it through
        // fMenus.
        if (!m.Name.isEmpty()) {
            menu->setObjectName(m.Name);
            fMenus.insert(m.Name, menu);
        }
        QMenu* into = menu;
        for (const QString& e : m.Entries) {
            if (e == QLatin1String("-"))
                into = menu;
            else if (e.isEmpty())
                into->addSeparator();
            else if (e.endsWith(QLatin1String("...")))
                into = menu->addMenu(e);
            else if (QAction* a = Action(e))
                into->addAction(a);
        }
    }
}

// Builds the main bar from a list of action names in which an empty name is a separator and a name
// without an action is passed over. Size, position, colour group and visibility come from the
// shared settings by way of ProbeMainToolBar.
void TMainForm::CreateToolBars()
{
    auto bar = [this](const char* AName, const QStringList& AButtons) {
        auto* t = new QToolBar(this);
        t->setObjectName(QLatin1String(AName));
        t->setMovable(false);
        for (const QString& b : AButtons) {
            if (b.isEmpty())
                t->addSeparator();
            else if (QAction* a = Action(b))
                t->addAction(a);
        }
        return t;
    };
    fMainBar = bar("ToolBarMain", MainToolBarButtons());
    // The window is built before the start sequence reads the suite's settings.
    TVLEnv shared;
    // These settings are read into a local object, used for the tool bar alone and dropped at the
    // end of the method.
    shared.GetParametersFromRegistry();
    const TProbeToolBarChoice c = ProbeMainToolBar(shared.iMainToolBarSize, shared.iMainToolBarPos, shared.iColorGroup);
    addToolBar(area(c.Position), fMainBar);
    fMainBar->setVisible(c.Visible);
    if (c.Visible) {
        fMainBar->setIconSize(QSize(c.IconSize, c.IconSize));
        // The icon goes on the action itself, which the menus share, so it is available there too.
        // With a hidden bar no icons are loaded. The lookup depends on the object name
        // CreateActions gave the action.
        for (QAction* a : fMainBar->actions())
            if (!a->isSeparator())
                a->setIcon(ProbeActionIcon(a->objectName(), c.ColourGroup, c.IconSize));
    }
}

// Makes a hint text that starts hidden and is registered under its panel number, so ShowPanel can
// reveal it later. The parent owns the label. A second call with the same panel number would
// replace the first entry in fPanels, leaving the earlier label out of reach.
QLabel* TMainForm::HelpPanel(TPanel APanel, const QString& AText, QWidget* AParent)
{
    auto* l = new QLabel(AText, AParent);
    l->setWordWrap(true);
    l->setFrameShape(QFrame::StyledPanel);
    l->setContentsMargins(6, 4, 6, 4);
    setColors(l, clInfoBk, clInfoText);
    l->hide();
    fPanels.insert(int(APanel), l);
    return l;
}

// Lays out the analog input box and one frame per port side by side. The group box and the body of
// each frame are empty here; they are registered as owners so that CreateControl can fill them at
// run time.
QWidget* TMainForm::CreateOverview()
{
    auto* page = new QWidget;
    auto* v = new QVBoxLayout(page);
    fHeaders[0] = new THeaderPanel(QStringLiteral("TabHPC"), page);
    v->addWidget(fHeaders[0]);
    auto* row = new QHBoxLayout;
    auto* ai = new QGroupBox(QStringLiteral("Analog Eingänge"), page);
    ai->setObjectName(QStringLiteral("PanelAutoAI"));
    ai->setFixedWidth(180);
    ai->setMinimumHeight(500);
    fControls->SetOwner(TOwner::PanelAutoAI, ai);
    row->addWidget(ai);
    for (int p = 0; p < OverviewPorts; ++p) {
        auto* box = new QFrame(page);
        box->setObjectName(QStringLiteral("PanelAutoPB%1").arg(p));
        box->setFrameShape(QFrame::StyledPanel);
        // Room for the value lines right of the chain picture.
        box->setMinimumWidth(TDrawPB::AutoValueLeft + TDrawPB::AutoValueWidth + 6);
        auto* b = new QVBoxLayout(box);
        b->setContentsMargins(2, 2, 2, 2);
        auto* caption = new QLabel(QStringLiteral("Kanal %1").arg(p + 1), box);
        caption->setAlignment(Qt::AlignCenter);
        setColors(caption, clGray, clWhite);
        b->addWidget(caption);
        auto* head = new QFormLayout;
        head->setContentsMargins(4, 0, 4, 0);
        // The label name is the caption without its colon: for port 0 "Name:" gives
        // LabelAutoPB0_Name. Changing a caption therefore changes the object name as well.
        for (const char* h : {"Name:", "Dichte:", "Abstich:", "GOK:", "ROK:"}) {
            auto* l = new QLabel(box);
            l->setObjectName(QStringLiteral("LabelAutoPB%1_%2").arg(p).arg(QString::fromLatin1(h).chopped(1)));
            head->addRow(QString::fromLatin1(h), l);
        }
        b->addLayout(head);
        auto* body = new QWidget(box);
        body->setObjectName(QStringLiteral("PanelAutoPB%1Main").arg(p));
        // Counts on the PanelAutoPB owners being consecutive enum values: port 2 is PanelAutoPB0 +
        // 2. The registered widget is the inner body, not the frame, and DrawPortHeader goes from
        // it to its parent to reach the header labels.
        fControls->SetOwner(TOwner(int(TOwner::PanelAutoPB0) + p), body);
        b->addWidget(body, 1);
        row->addWidget(box, 1);
    }
    v->addLayout(row, 1);
    v->addWidget(HelpPanel(TPanel::HpcInfo,
                           QStringLiteral("Die Übersicht zeigt die Analogeingänge und die Sonden an den Kanälen 1 bis 4 "
                                          "mit ihren aktuellen Messwerten."),
                           page));
    return page;
}

// Creates all eight desktop pages at once and hides those not in use, so a page number equals its
// tab index for the life of the window. Adding or removing tabs instead would shift the numbers
// that owners and captions depend on.
QWidget* TMainForm::CreateDesktop()
{
    auto* page = new QWidget;
    auto* v = new QVBoxLayout(page);
    fHeaders[1] = new THeaderPanel(QStringLiteral("TabMain"), page);
    v->addWidget(fHeaders[1]);
    fMainTabs = new QTabWidget(page);
    fMainTabs->setObjectName(QStringLiteral("MainTabs"));
    for (int p = 0; p < 8; ++p) {
        fMainTab[p] = new QWidget;
        fMainTab[p]->setObjectName(QStringLiteral("MainTab%1").arg(p));
        // Start captions run from "&1-" to "&8-", the digit being the Alt key. The caption and the
        // visibility are also kept in arrays, from which the getters answer.
        fMainCaptions[p] = QStringLiteral("&%1-").arg(p + 1);
        fMainTabs->addTab(fMainTab[p], fMainCaptions[p]);
        fMainVisible[p] = p == 0;
        fMainTabs->setTabVisible(p, fMainVisible[p]);
        fControls->SetOwner(MainTabOwner(p), fMainTab[p]);
    }
    v->addWidget(fMainTabs, 1);
    auto* footer = new QHBoxLayout;
    for (const char* name : {"TabMainNew", "TabMainSnapToGrid", "TabMainSave", "TabMainManage"}) {
        auto* b = new QToolButton(page);
        // The button takes its text and enabled state from the action and triggers it, so it needs
        // neither a connection nor syncing of its own.
        b->setDefaultAction(Action(QLatin1String(name)));
        b->setToolButtonStyle(Qt::ToolButtonTextOnly);
        b->setObjectName(QStringLiteral("Btn") + QLatin1String(name));
        footer->addWidget(b);
    }
    footer->addStretch();
    v->addLayout(footer);
    v->addWidget(HelpPanel(TPanel::SENInfo,
                           QStringLiteral("Neue Anzeigeelemente legen Sie mit \"Neues Anzeigeelement\" an; mit der rechten "
                                          "Maustaste wählen Sie Sensor und Farben, mit der linken verschieben Sie das "
                                          "Element. \"Speichern\" legt die Übersicht im WDL ab."),
                           page));
    return page;
}

// Builds the three sub-pages for status, control jobs and log file. They are added in the order
// that TRecTab values index in SetRecTabVisible and SetActiveRecTab.
QWidget* TMainForm::CreateRecord()
{
    auto* page = new QWidget;
    auto* v = new QVBoxLayout(page);
    fHeaders[2] = new THeaderPanel(QStringLiteral("TabWDL"), page);
    v->addWidget(fHeaders[2]);
    fRecTabs = new QTabWidget(page);
    fRecTabs->setObjectName(QStringLiteral("RecTabs"));

    auto* status = new QWidget;
    status->setObjectName(QStringLiteral("TabRecAll"));
    auto* s = new QHBoxLayout(status);
    auto* info = new QGroupBox(QStringLiteral("WDL Information"), status);
    auto* f = new QFormLayout(info);
    // The order of these names and captions is the order of the texts in DrawIdentity; a new row
    // has to be added in both places.
    const char* idNames[6] = {"LabelType", "LabelSerial", "LabelWinConID", "LabelNameID", "LabelVersion", "LabelOSVersion"};
    const char* idCaptions[6] = {"Typ:", "Seriennummer:", "Controller ID:", "Name:", "Firmware:", "Betriebssystem:"};
    for (int i = 0; i < 6; ++i) {
        fIdentity[i] = boldLabel(QLatin1String(idNames[i]), info);
        f->addRow(QString::fromUtf8(idCaptions[i]), fIdentity[i]);
    }
    s->addWidget(info);
    auto* rec = new QGroupBox(QStringLiteral("Aufzeichnung"), status);
    rec->setObjectName(QStringLiteral("GroupRecData"));
    // The whole group box is the panel here, so hiding RecData removes the frame together with its
    // labels.
    fPanels.insert(int(TPanel::RecData), rec);
    auto* r = new QFormLayout(rec);
    const char* recNames[5] = {"LabelFirst", "LabelLast", "LabelNext", "LabelNumOfRec", "LabelUser"};
    const char* recCaptions[5] = {"Erster Datensatz:", "Letzter Datensatz:", "Nächste Messung:", "Datensätze:",
                                  "Benutzer:"};
    for (int i = 0; i < 5; ++i) {
        fRecordPage[i] = boldLabel(QLatin1String(recNames[i]), rec);
        r->addRow(QString::fromUtf8(recCaptions[i]), fRecordPage[i]);
    }
    s->addWidget(rec);
    s->addStretch();
    fRecTab[0] = status;
    fRecTabs->addTab(status, QStringLiteral("&1-Status"));

    auto* ctrl = new QWidget;
    ctrl->setObjectName(QStringLiteral("TabRecCtrl"));
    auto* c = new QVBoxLayout(ctrl);
    fGridCtrl = new TVLCtrlGridOf<TVLTarget_WDLV2>(ctrl);
    fGridCtrl->setObjectName(QStringLiteral("GridCtrl"));
    // The grid holds a plain pointer to the WDL object inside the core and does not own it, so it
    // must not be used once fCore is gone.
    fGridCtrl->Target = &fCore->WDL;
    fGridCtrl->Images = &VLCtrlGridImages();
    c->addWidget(fGridCtrl, 1);
    auto* counts = new QFormLayout;
    const char* ctrlNames[4] = {"LabelSysTimeCtrl", "LabelMaxCtrl", "LabelFreeCtrl", "LabelNextCtrl"};
    const char* ctrlCaptions[4] = {"Systemzeit:", "Steuerungsaufträge maximal:", "noch frei:", "Nächste Messung:"};
    for (int i = 0; i < 4; ++i) {
        // fRecordPage is shared by two sub-pages: entries 0 to 4 are on the status page and 5 to 8
        // here. DrawRecordPage fills all nine in one pass and relies on this split.
        fRecordPage[5 + i] = boldLabel(QLatin1String(ctrlNames[i]), ctrl);
        counts->addRow(QString::fromUtf8(ctrlCaptions[i]), fRecordPage[5 + i]);
    }
    c->addLayout(counts);
    fRecTab[1] = ctrl;
    fRecTabs->addTab(ctrl, QStringLiteral("&2-Steuerung"));

    auto* log = new QWidget;
    log->setObjectName(QStringLiteral("TabWDLLog"));
    auto* l = new QVBoxLayout(log);
    fPanelWDLLog = new QWidget(log);
    fPanelWDLLog->setObjectName(QStringLiteral("PanelWDLLog"));
    auto* strip = new QHBoxLayout(fPanelWDLLog);
    auto* warn = new QLabel(QStringLiteral("ACHTUNG: Die Logdatei ist möglicherweise veraltet, bitte aktualisieren !"),
                            fPanelWDLLog);
    warn->setObjectName(QStringLiteral("LabelWDLLog"));
    // Just the warning text is a panel. The strip and its buttons stay in place when the log is up
    // to date, and SetLogFileOutdated changes the strip's colour.
    fPanels.insert(int(TPanel::LabelWDLLog), warn);
    strip->addWidget(warn, 1);
    for (const char* name : {"LogFileRefresh", "LogFileErase"}) {
        auto* b = new QToolButton(fPanelWDLLog);
        b->setDefaultAction(Action(QLatin1String(name)));
        b->setToolButtonStyle(Qt::ToolButtonTextOnly);
        strip->addWidget(b);
    }
    setColors(fPanelWDLLog, clSilver, clBlack);
    l->addWidget(fPanelWDLLog);
    fMemoLogFile = new QPlainTextEdit(log);
    fMemoLogFile->setObjectName(QStringLiteral("MemoLogFile"));
    fMemoLogFile->setReadOnly(true);
    l->addWidget(fMemoLogFile, 1);
    fRecTab[2] = log;
    fRecTabs->addTab(log, QStringLiteral("&3-Logdatei"));
    v->addWidget(fRecTabs, 1);
    v->addWidget(HelpPanel(TPanel::WDLInfo,
                           QStringLiteral("Hier sehen Sie die Kenndaten des WDL, den Stand der Aufzeichnung, die "
                                          "Steuerungsaufträge und die Logdatei des WDL."),
                           page));
    return page;
}

// Serves both input pages: grid 0 is the analog one, 1 the digital one. AGrid also chooses the
// help panel, and AAction must name an existing action, since both connections below use it
// without a check.
QWidget* TMainForm::CreateInputs(int AGrid, const QString& AAction, const QString& AHelp)
{
    auto* page = new QWidget;
    auto* v = new QVBoxLayout(page);
    fGrid[AGrid] = new QTableWidget(page);
    fGrid[AGrid]->setObjectName(AGrid == 0 ? QStringLiteral("GridAI") : QStringLiteral("GridDI"));
    fGrid[AGrid]->setEditTriggers(QAbstractItemView::NoEditTriggers);
    fGrid[AGrid]->setSelectionBehavior(QAbstractItemView::SelectRows);
    fGrid[AGrid]->setSelectionMode(QAbstractItemView::SingleSelection);
    fGrid[AGrid]->verticalHeader()->hide();
    fGrid[AGrid]->verticalHeader()->setDefaultSectionSize(20);
    v->addWidget(fGrid[AGrid], 1);
    auto* row = new QHBoxLayout;
    auto* b = new QPushButton(QStringLiteral("&Optionen"), page);
    b->setObjectName(QStringLiteral("Btn") + AAction);
    // The click goes through the action, so the button runs the same command as the menu and does
    // nothing while the action is disabled.
    connect(b, &QPushButton::clicked, Action(AAction), &QAction::trigger);
    // A QPushButton has no default action like a QToolButton, so its enabled state is copied by
    // hand whenever the action changes. Both start enabled, which keeps them equal until the first
    // change. With the button as context, the connection ends when the button is deleted.
    connect(Action(AAction), &QAction::changed, b, [b, a = Action(AAction)] { b->setEnabled(a->isEnabled()); });
    row->addWidget(b);
    row->addStretch();
    v->addLayout(row);
    v->addWidget(HelpPanel(AGrid == 0 ? TPanel::AIInfo : TPanel::DIInfo, AHelp, page));
    return page;
}

QWidget* TMainForm::CreatePorts()
{
    auto* page = new QWidget;
    auto* v = new QVBoxLayout(page);
    v->setContentsMargins(0, 0, 0, 0);
    fPortsPage = new TPortsPage([this](const QString& AName) { return Action(AName); }, page);
    fPortList = fPortsPage->List();
    // Qt sends this signal also when code changes the row, and with -1 when no row is current, so
    // SelectPort is not called for mouse clicks alone.
    connect(fPortList, &QListWidget::currentRowChanged, this, [this](int row) { fCore->Draw().SelectPort(row); });
    // Three separate owners lie on this page. Run-time controls choose between them by TOwner, and
    // SetOwnerLook treats PBi8144Values differently from the others.
    fControls->SetOwner(TOwner::PanelPBi8144, fPortsPage->Picture());
    fControls->SetOwner(TOwner::PBi8144Values, fPortsPage->Values());
    fControls->SetOwner(TOwner::PBi8144Parent, fPortsPage->ValueParent());
    v->addWidget(fPortsPage, 1);
    v->addWidget(HelpPanel(TPanel::PBInfo,
                           QStringLiteral("Wählen Sie links den Kanal, dessen Sonde angezeigt werden soll."), page));
    return page;
}

QWidget* TMainForm::CreateTable()
{
    auto* page = new QWidget;
    auto* v = new QVBoxLayout(page);
    auto* strip = new QWidget(page);
    strip->setObjectName(QStringLiteral("PanelTable"));
    auto* s = new QHBoxLayout(strip);
    s->setContentsMargins(0, 0, 0, 0);
    fCheckBoxAdminValues = new QCheckBox(QStringLiteral("Rohwerte anzeigen"), strip);
    fCheckBoxAdminValues->setObjectName(QStringLiteral("CheckBoxAdminValues"));
    // The flag lives in the model, which decides what the cells show; the view is merely asked to
    // draw again. No data is fetched anew.
    connect(fCheckBoxAdminValues, &QCheckBox::toggled, this, [this](bool on) {
        fCore->TableModel.IsAdmin = on;
        fCore->TableModel.Repaint();
    });
    s->addWidget(fCheckBoxAdminValues);
    s->addStretch();
    strip->hide();
    fPanels.insert(int(TPanel::TablePanel), strip);
    v->addWidget(strip);
    fGridDTA = new TVLGridView(page);
    fGridDTA->setObjectName(QStringLiteral("GridDTA"));
    // The view does not take ownership of the model, which is part of fCore. The same holds for
    // the report grid.
    fGridDTA->setModel(&fCore->TableModel);
    fGridDTA->SetHeaderLines(3, GRID_HEADER_HEIGHT);
    fPanels.insert(int(TPanel::GridDTA), fGridDTA);
    v->addWidget(fGridDTA, 1);
    v->addWidget(HelpPanel(TPanel::TABInfo,
                           QStringLiteral("Die Tabelle zeigt die ausgelesenen Messdaten; ein Klick auf den Kopf einer "
                                          "Sondenspalte wechselt die Anzeige des Pegels."),
                           page));
    return page;
}

// The grid and the "Keine Einträge" label share the space of the page. They are separate panels,
// so the caller has to show one and hide the other.
QWidget* TMainForm::CreateReport()
{
    auto* page = new QWidget;
    auto* v = new QVBoxLayout(page);
    fGridLOG = new TVLGridView(page);
    fGridLOG->setObjectName(QStringLiteral("GridLOG"));
    fGridLOG->setModel(&fCore->ReportModel);
    fPanels.insert(int(TPanel::GridLOG), fGridLOG);
    v->addWidget(fGridLOG, 1);
    auto* none = new QLabel(QStringLiteral("Keine Einträge"), page);
    none->setObjectName(QStringLiteral("PanelFileLOG"));
    none->setAlignment(Qt::AlignCenter);
    none->hide();
    fPanels.insert(int(TPanel::FileLOG), none);
    v->addWidget(none, 1);
    v->addWidget(HelpPanel(TPanel::LOGInfo, QStringLiteral("Das Protokoll zeigt die Ereignisse der Aufzeichnung."), page));
    return page;
}

QWidget* TMainForm::CreateAdminPage()
{
    auto* page = new QWidget;
    auto* v = new QVBoxLayout(page);
    for (int i = 0; i < 9; ++i) {
        fAdminPage[i] = new QLabel(page);
        fAdminPage[i]->setObjectName(QStringLiteral("LabelAdmin%1").arg(i));
        fAdminPage[i]->setTextInteractionFlags(Qt::TextSelectableByMouse);
        v->addWidget(fAdminPage[i]);
    }
    v->addStretch();
    fPanels.insert(int(TPanel::AdminPage), page);
    return page;
}

// Stacks the attention line, the status memo and the tab pages in one column. At first the memo is
// visible and the pages are hidden; the core swaps them later through ShowPanel.
void TMainForm::CreateBody()
{
    auto* central = new QWidget(this);
    auto* v = new QVBoxLayout(central);
    v->setContentsMargins(4, 4, 4, 4);
    fAttention = new QLabel(central);
    fAttention->setObjectName(QStringLiteral("PanelAttention"));
    fAttention->setAlignment(Qt::AlignCenter);
    fAttention->setContentsMargins(8, 6, 8, 6);
    QFont big = fAttention->font();
    big.setBold(true);
    big.setPointSize(12);
    fAttention->setFont(big);
    fAttention->hide();
    v->addWidget(fAttention);
    fMemoStatus = new QPlainTextEdit(central);
    fMemoStatus->setObjectName(QStringLiteral("MemoStatus"));
    fMemoStatus->setReadOnly(true);
    v->addWidget(fMemoStatus, 1);
    fPages = new QTabWidget(central);
    fPages->setObjectName(QStringLiteral("PagesWDL"));
    // The position in this list is the TTab value, used directly as tab index and as index into
    // the name and caption arrays. The entries are built from first to last.
    QWidget* pages[TabCount] = {
        CreateOverview(),
        CreateDesktop(),
        CreateRecord(),
        CreateInputs(0, QStringLiteral("OptionsAI"),
                     QStringLiteral("Wählen Sie eine Zeile und \"Optionen\", um Name, Messbereich und Filter des "
                                    "Analogeingangs zu ändern.")),
        CreateInputs(1, QStringLiteral("OptionsDI"),
                     QStringLiteral("Wählen Sie eine Zeile und \"Optionen\", um Name und Zustandstexte des "
                                    "Digitaleingangs zu ändern.")),
        CreatePorts(),
        CreateTable(),
        new QWidget,
        CreateReport(),
        CreateAdminPage(),
    };
    // The object name is set here for every page, including the graph page, which is still an
    // empty widget at this point.
    for (int t = 0; t < TabCount; ++t) {
        fTabs[t] = pages[t];
        fTabs[t]->setObjectName(QLatin1String(kTabNames[t]));
        fTabCaptions[t] = QString::fromUtf8(kTabCaptions[t]);
        fPages->addTab(fTabs[t], fTabCaptions[t]);
    }
    auto* graph = new QVBoxLayout(fTabs[int(TTab::Graph)]);
    // The graph form gets a host widget of its own, so the help text can sit below it in the tab's
    // layout without being part of the form.
    auto* graphHost = new QWidget(fTabs[int(TTab::Graph)]);
    fGraphPage = new TGraphPageForm(graphHost, *fCore);
    graph->addWidget(graphHost, 1);
    graph->addWidget(HelpPanel(TPanel::GrpInfo, QStringLiteral("Die Grafik zeigt die Kurven der Grafikliste."),
                               fTabs[int(TTab::Graph)]));
    fPages->hide();
    v->addWidget(fPages, 1);
    setCentralWidget(central);
    // Made after the layout is complete and put in none, so the bar floats over the central
    // widget. PlaceActivity gives it its position.
    fActivity = new QProgressBar(central);
    fActivity->setObjectName(QStringLiteral("ActivityPanel"));
    // An empty range makes Qt show a running bar without a percentage.
    fActivity->setRange(0, 0);
    fActivity->setTextVisible(false);
    fActivity->resize(160, 18);
    fActivity->hide();
    fPanels.insert(int(TPanel::Attention), fAttention);
    fPanels.insert(int(TPanel::Activity), fActivity);
    fPanels.insert(int(TPanel::Pages), fPages);
    fPanels.insert(int(TPanel::MemoStatus), fMemoStatus);
    // What may be used depends on the page in front, so a page change lets the core work out the
    // enabled actions again. Nothing happens before the start, without a connection or while
    // KeepDisabled holds everything locked. The connection is made after the tabs are added, so
    // the page changes caused by building them go unnoticed.
    connect(fPages, &QTabWidget::currentChanged, this, [this] {
        if (fCore->Started() && fCore->IsConnected && !fCore->KeepDisabled)
            fCore->EnableConnected();
    });
}

void TMainForm::CreateStatusBar()
{
    // Listed in TStatusLabel order, which is not the order on the bar: TargetIP comes before its
    // header here, but the header is added first below.
    const char* names[StatusLabelCount] = {"LabelStatusLocalTime",  "LabelStatusUserID",   "LabelStatusProjectHeader",
                                           "LabelStatusProjectName", "LabelTargetIP",       "LabelTargetIPHeader",
                                           "LabelStatus"};
    for (int i = 0; i < StatusLabelCount; ++i) {
        fStatus[i] = new QLabel(this);
        fStatus[i]->setObjectName(QLatin1String(names[i]));
    }
    QFont bold = fStatus[int(TStatusLabel::ProjectHeader)]->font();
    bold.setBold(true);
    fStatus[int(TStatusLabel::ProjectHeader)]->setFont(bold);
    fStatus[int(TStatusLabel::TargetIPHeader)]->setFont(bold);
    QStatusBar* bar = statusBar();
    bar->addWidget(fStatus[int(TStatusLabel::LocalTime)]);
    bar->addWidget(fStatus[int(TStatusLabel::UserID)]);
    bar->addWidget(fStatus[int(TStatusLabel::ProjectHeader)]);
    bar->addWidget(fStatus[int(TStatusLabel::ProjectName)]);
    bar->addWidget(fStatus[int(TStatusLabel::TargetIPHeader)]);
    bar->addWidget(fStatus[int(TStatusLabel::TargetIP)]);
    // The stretch gives this label the remaining width, so long messages do not squeeze the fixed
    // entries before it.
    bar->addWidget(fStatus[int(TStatusLabel::Text)], 1);
}

// Copies the state the core holds for one name to the menu or action of that name; names with
// neither are ignored. Setting the check mark does not emit triggered, so this cannot call Execute
// again.
void TMainForm::SyncAction(const QString& AName)
{
    const TProbeActionState& s = fCore->Actions.State(AName);
    // Menus are looked up first and take over the visibility alone; the other parts of the state
    // apply to actions.
    if (QMenu* m = fMenus.value(AName)) {
        m->menuAction()->setVisible(s.Visible);
        return;
    }
    QAction* a = Action(AName);
    if (!a)
        return;
    a->setEnabled(s.Enabled);
    a->setVisible(s.Visible);
    if (a->isCheckable())
        a->setChecked(s.Checked);
    a->setText(s.Caption);
    a->setToolTip(s.Hint);
    a->setStatusTip(s.Hint);
}

// Centres the bar in the coordinates of the central widget, its parent. With a width of 800 and a
// bar of 160 the left edge is 400 - 80 = 320; with a height of 600 the top is 300 - 24 = 276.
// Before CreateBody has set a central widget nothing is moved.
void TMainForm::PlaceActivity()
{
    if (QWidget* c = centralWidget())
        fActivity->move(c->width() / 2 - fActivity->width() / 2, c->height() / 2 - 24);
}

// ---------------------------------------------------------------------- window events

void TMainForm::showEvent(QShowEvent* AEvent)
{
    QMainWindow::showEvent(AEvent);
    // Qt sends a show event again each time the window reappears, but the start sequence may run
    // just once. The flag is set before FormShow, so a further show event during the start does
    // not begin it a second time.
    if (fShown)
        return;
    fShown = true;
    fCore->FormShow();
}

void TMainForm::closeEvent(QCloseEvent* AEvent)
{
    fAdmin->close();
    QMainWindow::closeEvent(AEvent);
}

void TMainForm::resizeEvent(QResizeEvent* AEvent)
{
    QMainWindow::resizeEvent(AEvent);
    // No layout manages the activity bar, so it has to be centred again after each change of size.
    PlaceActivity();
}

QImage TMainForm::Picture()
{
    // Renders the window itself rather than copying the screen, so other windows lying over it do
    // not get into the picture.
    return grab().toImage();
}

// ---------------------------------------------------------------------- IView

void TMainForm::SetCaption(const QString& ACaption)
{
    setWindowTitle(ACaption);
}

void TMainForm::SetWindowSize(int AWidth, int AHeight)
{
    resize(AWidth, AHeight);
}

// Includes the window frame, whereas SetWindowSize sets the area inside it. Feeding this size back
// there would make the window grow by the frame.
QRect TMainForm::WindowGeometry() const
{
    return frameGeometry();
}

// Gives a null pointer for a panel that was never registered; ShowPanel and PanelVisible both
// allow for that.
QWidget* TMainForm::Panel(TPanel APanel) const
{
    return fPanels.value(int(APanel));
}

void TMainForm::ShowPanel(TPanel APanel, bool AVisible)
{
    if (QWidget* w = Panel(APanel))
        w->setVisible(AVisible);
    // The activity bar overlaps the other widgets, so it is centred and brought to the front each
    // time it is shown, as it could otherwise lie behind them.
    if (APanel == TPanel::Activity && AVisible) {
        PlaceActivity();
        fActivity->raise();
    }
}

bool TMainForm::PanelVisible(TPanel APanel) const
{
    const QWidget* w = Panel(APanel);
    // Asks whether the panel was hidden, not whether it can be seen: isVisible would be false for
    // everything as long as the window itself is not shown.
    return w && !w->isHidden();
}

void TMainForm::SetAttention(const QString& AText, TColor ABack, TColor AFont)
{
    fAttention->setText(AText);
    setColors(fAttention, ABack, AFont);
}

void TMainForm::SetStatusLabel(TStatusLabel ALabel, const QString& AText)
{
    QLabel* l = fStatus[int(ALabel)];
    if (ALabel != TStatusLabel::ProjectName) {
        l->setText(AText);
        return;
    }
    // A deep project folder would push the connection off the bar: its middle gives way.
    constexpr int ProjectWidth = 260;
    // The tool tip keeps the full text, because the label may show a shortened one. A text that
    // fits in the width comes back from elidedText unchanged.
    l->setToolTip(AText);
    l->setText(l->fontMetrics().elidedText(AText, Qt::ElideMiddle, ProjectWidth));
}

// Lines are kept only while the memo is in use; once it has been hidden they are dropped, not
// stored for later. Lines written before the window appears are still taken, as isHidden does not
// depend on the parent being shown.
void TMainForm::AddStatusLine(const QString& AText)
{
    if (!fMemoStatus->isHidden())
        fMemoStatus->appendPlainText(AText);
}

void TMainForm::SetBusyCursor(bool ABusy)
{
    if (ABusy)
        setCursor(Qt::WaitCursor);
    else
        unsetCursor();
}

void TMainForm::ShowIndicator(bool AOn)
{
    ShowPanel(TPanel::Activity, AOn);
}

void TMainForm::SetTabVisible(TTab ATab, bool AVisible)
{
    fPages->setTabVisible(int(ATab), AVisible);
}

bool TMainForm::TabVisible(TTab ATab) const
{
    return fPages->isTabVisible(int(ATab));
}

// A request for a hidden tab is dropped and the current page stays. A caller that shows and
// selects a tab has to make it visible first.
void TMainForm::SetActiveTab(TTab ATab)
{
    if (TabVisible(ATab))
        fPages->setCurrentIndex(int(ATab));
}

TTab TMainForm::ActiveTab() const
{
    // Qt reports -1 when no page is current; the limits turn that into the first tab, so the
    // result is a valid TTab in every case.
    return TTab(qBound(0, fPages->currentIndex(), TabCount - 1));
}

void TMainForm::SetRecTabVisible(TRecTab ATab, bool AVisible)
{
    fRecTabs->setTabVisible(int(ATab), AVisible);
}

void TMainForm::SetActiveRecTab(TRecTab ATab)
{
    fRecTabs->setCurrentIndex(int(ATab));
}

void TMainForm::DrawHeaders(const THeaderView& AHeader)
{
    for (THeaderPanel* h : fHeaders)
        h->Show(AHeader);
}

void TMainForm::DrawIdentity(const TIdentityView& AIdentity)
{
    // Same order as the labels made in CreateRecord.
    const QString* texts[6] = {&AIdentity.Type,   &AIdentity.Serial,  &AIdentity.WinConID,
                               &AIdentity.NameID, &AIdentity.Version, &AIdentity.OSVersion};
    for (int i = 0; i < 6; ++i)
        fIdentity[i]->setText(*texts[i]);
}

void TMainForm::DrawRecordPage(const TRecordPageView& APage)
{
    // The first five texts belong to the status page, the last four to the control page, as
    // CreateRecord placed them.
    const QString* texts[9] = {&APage.First,       &APage.Last,    &APage.Next,     &APage.NumOfRec, &APage.User,
                               &APage.SysTimeCtrl, &APage.MaxCtrl, &APage.FreeCtrl, &APage.NextCtrl};
    for (int i = 0; i < 9; ++i)
        fRecordPage[i]->setText(*texts[i]);
}

void TMainForm::DrawControlGrid(int ARows)
{
    fGridCtrl->SetRowCount(ARows);
    fGridCtrl->Redraw();
}

// Refreshes the grid in place instead of clearing it, so the user's selection outlives a regular
// redraw. Rows beyond the new count are removed by setRowCount.
void TMainForm::DrawGrid(TGrid AGrid, const TTextGrid& ATable)
{
    QTableWidget* g = fGrid[int(AGrid)];
    const int selected = g->currentRow();
    g->setColumnCount(int(ATable.Headers.size()));
    g->setHorizontalHeaderLabels(ATable.Headers);
    // A column is never narrower than its caption.
    const QFontMetrics fm(g->horizontalHeader()->font());
    // The style's header margin counts for both sides, plus two pixels. With a margin of 4 that is
    // 10, so a caption 70 wide needs 80, and a given width of 60 is raised to 80.
    const int margins = 2 * g->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, g->horizontalHeader()) + 2;
    for (int c = 0; c < int(ATable.Widths.size()); ++c) {
        const QString caption = c < int(ATable.Headers.size()) ? ATable.Headers[c] : QString();
        const int need = caption.isEmpty() ? 0 : fm.horizontalAdvance(caption) + margins;
        g->setColumnWidth(c, qMax(ATable.Widths[size_t(c)], need));
    }
    g->setRowCount(int(ATable.Rows.size()));
    for (int r = 0; r < int(ATable.Rows.size()); ++r)
        for (int c = 0; c < ATable.Rows[size_t(r)].size(); ++c) {
            QTableWidgetItem* item = g->item(r, c);
            // Existing cells are reused and get a new text; an item is created just for a cell
            // that has none yet. The table owns the items after setItem.
            if (!item) {
                item = new QTableWidgetItem;
                g->setItem(r, c, item);
            }
            item->setText(ATable.Rows[size_t(r)][c]);
        }
    // Without a current row before the update, as on the first filling, the first cell is chosen,
    // so the options command has a row to work on.
    if (selected < 0 && g->rowCount() > 0)
        g->setCurrentCell(0, 0);
}

// With no current row Qt gives -1 and the result is 0, which is the header row and not a data row;
// callers can tell an empty selection by that.
int TMainForm::SelectedGridRow(TGrid AGrid) const
{
    // Row 0 of the logger's grids is their header row; a table row r is grid row r + 1.
    return fGrid[int(AGrid)]->currentRow() + 1;
}

// A list that is too short gives empty texts for the rest, which clears old values; entries after
// the ninth are ignored.
void TMainForm::DrawAdminPage(const QStringList& ALabels)
{
    for (int i = 0; i < 9; ++i)
        fAdminPage[i]->setText(ALabels.value(i));
}

void TMainForm::DrawPortList(const QStringList& ALines, int ASelected)
{
    fPortsPage->DrawList(ALines, ASelected);
}

void TMainForm::SetLogFileText(const QString& AText)
{
    fMemoLogFile->setPlainText(AText);
}

// The warning is given twice, by the red strip and by the text. Both have to be switched here
// together, since the strip stays visible when the text is hidden.
void TMainForm::SetLogFileOutdated(bool AOutdated)
{
    setColors(fPanelWDLLog, AOutdated ? clRed : clSilver, clBlack);
    ShowPanel(TPanel::LabelWDLLog, AOutdated);
}

// Run-time controls are known by name after this call: moving, colouring, changing and freeing
// them all go through fControls with that name.
QObject* TMainForm::CreateControl(TOwner AOwner, const TRunControl& AControl)
{
    return fControls->Create(AOwner, AControl);
}

bool TMainForm::ControlExists(const QString& AName) const
{
    return fControls->Find(AName) != nullptr;
}

void TMainForm::FreeControl(const QString& AName)
{
    fControls->Free(AName);
}

void TMainForm::SetControlText(const QString& AName, const QString& AText)
{
    fControls->SetText(AName, AText);
}

void TMainForm::SetControlColors(const QString& AName, TColor ABack, TColor AFont)
{
    fControls->SetColors(AName, ABack, AFont);
}

void TMainForm::MoveControl(const QString& AName, const QPoint& APos)
{
    fControls->Move(AName, APos);
}

// A missing control gives (0, 0), which is also a real position; ControlExists tells the two
// apart.
QPoint TMainForm::ControlPos(const QString& AName) const
{
    const QWidget* w = fControls->Find(AName);
    return w ? w->pos() : QPoint();
}

// An owner that was not registered gives an invalid size of -1 by -1, not an empty one.
QSize TMainForm::OwnerSize(TOwner AOwner) const
{
    const QWidget* w = fControls->Owner(AOwner);
    return w ? w->size() : QSize();
}

// Each value has its own way to say "leave as it is": zero or less for width and height, clNone
// for the colour. When a colour is set, the text becomes black.
void TMainForm::SetOwnerLook(TOwner AOwner, int AWidth, int AMinHeight, TColor AColor)
{
    QWidget* w = fControls->Owner(AOwner);
    if (!w)
        return;
    if (AWidth > 0)
        w->resize(AWidth, w->height());
    if (AMinHeight > 0) {
        // The height of the value area is set through the ports page, not directly on the
        // registered widget.
        if (AOwner == TOwner::PBi8144Values)
            fPortsPage->SetContentHeight(AMinHeight);
        else
            w->setMinimumHeight(AMinHeight);
    }
    if (AColor != clNone)
        setColors(w, AColor, clBlack);
}

// A negative number means the ports page, 0 up to OverviewPorts - 1 a frame on the overview, and
// larger numbers are ignored.
void TMainForm::DrawPortHeader(int APanel, const TPortHeaderView& AHeader)
{
    if (APanel < 0) {
        fPortsPage->DrawHeader(AHeader);
        return;
    }
    if (APanel >= OverviewPorts)
        return;
    if (QWidget* body = fControls->Owner(TOwner(int(TOwner::PanelAutoPB0) + APanel)))
        TPortsPage::DrawAutoHeader(body->parentWidget(), APanel, AHeader);
}

void TMainForm::DrawPortWater(const TPortWaterView& AWater)
{
    fPortsPage->DrawWater(AWater);
}

// The mask keeps the index inside the eight pages by wrapping: 8 becomes 0 and 9 becomes 1. The
// other main tab methods use the same rule, so a number means the same page in all of them.
void TMainForm::SetMainTabCaption(int APage, const QString& ACaption)
{
    fMainCaptions[APage & 7] = ACaption;
    fMainTabs->setTabText(APage & 7, ACaption);
}

QString TMainForm::MainTabCaption(int APage) const
{
    return fMainCaptions[APage & 7];
}

// Array and tab widget are changed together, because MainTabVisible and ActiveMainTab rely on the
// array.
void TMainForm::SetMainTabVisible(int APage, bool AVisible)
{
    fMainVisible[APage & 7] = AVisible;
    fMainTabs->setTabVisible(APage & 7, AVisible);
}

bool TMainForm::MainTabVisible(int APage) const
{
    return fMainVisible[APage & 7];
}

// Returns -1 when there is no current tab or when the current one is marked hidden, as can happen
// when all pages are hidden. Callers must check for this before using the result as a page, since
// the mask elsewhere would turn -1 into 7.
int TMainForm::ActiveMainTab() const
{
    const int i = fMainTabs->currentIndex();
    return i >= 0 && fMainVisible[i & 7] ? i : -1;
}

// The view does not know the column widths of the model by itself, so they are applied again after
// a change of the table. The three header lines are then set as in CreateTable.
void TMainForm::TableChanged()
{
    fGridDTA->ApplyColWidths([this](int c) { return fCore->TableModel.ColWidth(c); });
    fGridDTA->SetHeaderLines(3, GRID_HEADER_HEIGHT);
}

void TMainForm::ReportChanged()
{
    fGridLOG->ApplyColWidths([this](int c) { return fCore->ReportModel.ColWidth(c); });
    // Moves to the first row and to column 6, or to the last column if there are fewer: with four
    // columns that is 3. An empty report is left without a current cell.
    if (fCore->ReportModel.rowCount() > 0)
        fGridLOG->setCurrentIndex(fCore->ReportModel.index(0, qMin(6, fCore->ReportModel.columnCount() - 1)));
}

void TMainForm::ShowAdminWindow(const QRect& AGeometry)
{
    // The trace path is passed on each showing, so the window follows a path that has changed
    // since the last time.
    fAdmin->SetTraceFile(fCore->Trace.GetFullPath());
    fAdmin->setGeometry(AGeometry);
    fAdmin->show();
}

void TMainForm::AdminBarWrite(int APanel, const QString& AText)
{
    fAdmin->AdminBarWrite(APanel, AText);
}

// Gives the shortcuts of the set whether they are enabled or not; a value other than Small or
// Graph gives an empty list.
QList<QShortcut*> TMainForm::Keys(TKeySet ASet) const
{
    return ASet == TKeySet::Small ? fSmallKeys : ASet == TKeySet::Graph ? fGraphKeys : QList<QShortcut*>{};
}

// Switches both sets in one call, so at most one is active. A value that is neither Small nor
// Graph turns off both.
void TMainForm::SetKeys(TKeySet ASet)
{
    for (QShortcut* s : fSmallKeys)
        s->setEnabled(ASet == TKeySet::Small);
    for (QShortcut* s : fGraphKeys)
        s->setEnabled(ASet == TKeySet::Graph);
}

bool TMainForm::IsApplicationActive() const
{
    // True for this window alone: while a dialog or the admin window is active the answer is
    // false, although the program is in front.
    return QApplication::activeWindow() == this;
}

void TMainForm::CloseWindow()
{
    // Out of the routine that asked, so that it ends before the window goes.
    QTimer::singleShot(0, this, [this] { close(); });
}

}  // namespace TandorV2
