/*
 * Builds the manager's main window around the core object fCore and passes the operator's actions
 * on to the core, its launcher and the dialogs. Recordings flow one way: the core reads them into
 * ListOfAll, the chosen tree node filters them into ListOfView, and the grid model shows that
 * list. The grid only borrows the items, so it is detached before the core reads them anew.
 * Construction makes the widgets and dialogs, while the first show runs the numbered start
 * sequence that loads settings, project and recordings. Row numbers kept in iActualRow count from
 * 1, with -1 for no row, whereas the model counts from 0.
 */
#include "MainUnit.h"


#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QDir>
#include <QElapsedTimer>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLinearGradient>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QRadioButton>
#include <QStatusBar>
#include <QStyle>
#include <QTableView>
#include <QTimer>
#include <QToolBar>
#include <QTreeView>
#include <QVBoxLayout>
#include <array>

#include "AdminForm.h"
#include "CnvSelectDlg.h"
#include "CnvToNDlg.h"
#include "CnvEditDlg.h"
#include "ExportForm.h"
#include "GridHeaderView.h"
#include "ImportForm.h"
#include "MainSetupForm.h"
#include "MainStatusPanel.h"
#include "ManagerVkArtwork.h"
#include "ManagerVkDecl.h"
#include "ManagerVkErase.h"
#include "ManagerVkGrid.h"
#include "ManagerVkProjects.h"
#include "ManagerVkTreeModel.h"
#include "OptionsEnvDlg.h"
#include "OptionsValDlg.h"
#include "ProjectItemForm.h"
#include "ProjectManagerForm.h"
#include "VLAbout.h"
#include "VLCnvDecl.h"
#include "VLMessageBox.h"
#include "VLOptionsCnvExchangeDlg.h"
#include "VLOptionsCnvTxtQdlDlg.h"
#include "VLOptionsCnvTxtWdlDlg.h"
#include "VLOptionsCnvUsrQdlDlg.h"
#include "VLOptionsCnvXlsDlg.h"
#include "VLDbsSelectDevSingle.h"
#include "VLEditComp.h"
#include "VLSettingsNames.h"
#include "VLStartupReport.h"
#include "VLStyleEngine.h"
#include "VLStyles.h"
#include "VLSystem.h"
#include "WelcomeIDDlg.h"
#include "WelcomeProjectDlg.h"

namespace {

// One entry of the action table. Name becomes the object name and the key under which menus, tool
// bar and handlers look the action up, so a renamed entry must be renamed at those places too. An
// empty Hint or Key leaves the action without tips or shortcut.
struct TActionRow {
    const char* Name;
    const char* Caption;  // UTF-8
    const char* Hint;
    const char* Key;
};

// The actions of the main window with their captions, hints and keys.
const TActionRow kActions[] = {
    {"EndProgram", "Limnex Manager &beenden", "Programm beenden", ""},
    {"Refresh", "&Messdaten-Verzeichnis neu einlesen", "Messdaten-Verzeichnis neu einlesen und Liste erstellen", "F3"},
    {"ShowDataTree", "Messdaten anzeigen/verbergen", "", ""},
    {"ShowAboutDlg", "&Info über ...", "Programm-Information und Version anzeigen", ""},
    {"ExeConnect", "Sonde direkt am &PC", "Verbindung zu Sonde herstellen, die direkt am PC angeschlossen ist", "F2"},
    {"ExeBUS", "Sonde über &Datenbus", "Verbindung zu Sonde über Datenbus herstellen", "Alt+F2"},
    {"ExeHandheld", "&Handgerät", "Verbindung zu Handgerät herstellen", "Shift+F2"},
    {"ExeWDL_V2", "Multi-Datenlogger (WDL) V&2.x", "Programm für Multi-Datenlogger (V2.x)  starten", "Ctrl+F2"},
    {"ExeWDL_V3", "Multi-Datenlogger (WDL) V&3.x", "Programm für Multi-Datenlogger (V3.x)  starten", ""},
    {"ExeCalib", "Sonde für Sensor &Kalibrierung", "Kalibrierprogramm für Sensoren", ""},
    {"ExeDatabase", "&Sonden/Datenlogger Datenbank öffnen", "Datenbank für Sonden, Datenlogger und Verbindungen", ""},
    {"OpenViewerN", "&Öffnen", "Markierte Aufzeichnungen im Viewer zur Ansicht öffnen", "Ctrl+F3"},
    {"OpenViewer", "&Öffnen", "", ""},
    {"ConvertN", "&Konvertieren", "Markierte Aufzeichnungen in andere Datenformate konvertieren", "F7"},
    {"Convert", "&Konvertieren", "", ""},
    {"EraseN", "&Löschen", "Markierte Aufzeichnungen und Messdaten löschen", "Alt+Del"},
    {"Erase", "&Löschen", "", ""},
    {"ExportData", "&Exportieren", "", ""},
    {"ImportData", "&Importieren", "", ""},
    {"OpenProjectDlg", "&Projekt öffnen", "", "Alt+F3"},
    {"OpenProjectManager", "&Projekt Manager", "", ""},
    {"OpenIDDlg", "&Benutzerdaten eingeben", "", ""},
    {"OptionsMainSetup", "&Grundeinstellungen", "Limnex Vk Grundeinstellungen vornehmen", ""},
    {"OptionsEnv", "&Anschlüsse", "Einstellungen für COM/USB Anschlüsse", ""},
    {"OptionsCnvTxtQDL", "Textformat (&Sonden-Daten)", "", ""},
    {"OptionsCnvTxtWDL", "Textformat (&WDL-Daten)", "", ""},
    {"OptionsCnvXlsQDL", "Excelformat (&Sonden-Daten)", "", ""},
    {"OptionsCnvXlsWDL", "Excelformat (&WDL-Daten)", "", ""},
    {"OptionsCnvLmxQDL", "&Lamarix (Sonden-Daten)", "", ""},
    {"OptionsCnvHpcQDL", "&Hydra Textformat (Sonden-Daten)", "", ""},
    {"OptionsCnvHpcWDL", "&Hydra Textformat (WDL-Daten)", "", ""},
    {"OptionsCnvUsrQDL", "E&igenes Textformat (Sonden-Daten)", "", ""},
    {"ViewLogFile", "&Anzeigen", "", ""},
    {"EraseLogFile", "&Löschen", "", ""},
    {"RefreshLog", "A&ktualisieren", "", ""},
};

}  // namespace

// Creates fCore before anything else, since the action handlers and the tree model below take
// references into it. Forms that are passed to other forms come first: CnvEditDlg and
// ProjectItemForm before MainSetupForm, and ProjectManagerForm before WelcomeProjectDlg. A changed
// order would hand over a pointer that is not yet set.
TMainForm::TMainForm(const TVLCommandLine& commandLine, TVLTickerFactory tickers, QWidget* parent)
    : QMainWindow(parent), fCore(std::make_unique<TManagerVk>(commandLine))
{
    setObjectName(QStringLiteral("MainForm"));
    setWindowTitle(QString(VLMng::Title));
    fStyleEngine = std::make_unique<TVLQtStyleEngine>();
    STYLE = new TVLStyles(fStyleEngine.get(), this);
    AboutDlg = new TVLAbout(this);
    SelectDevSingle = new TVLDbsSelectDevSingle(this);
    // The pictures are added here because CreateBody passes the container to the tree model.
    AddTreePictures(TreePictureContainer);

    // The actions must exist before CreateMenus looks them up by name. The tool bar is only
    // created here; SetMainToolBarsColor fills it during the start sequence, once the settings
    // have been read.
    CreateActions();
    CreateMenus();
    CreateToolBar();
    CreateBody();
    OptionsEnvDlg = new TOptionsEnvDlgForm(this);
    AdminForm = new TAdminForm(this);
    TVLEnv& env0 = fCore->ENV;
    ProjectItemForm = new TProjectItemForm(this);
    CnvEditDlg = new TCnvEditDlgForm(this);
    MainSetupForm = new TMainSetupForm(env0, *STYLE, CnvEditDlg, ProjectItemForm, tickers, this);
    ProjectManagerForm = new TProjectManagerForm(env0, ProjectItemForm, this);
    WelcomeProjectDlg = new TWelcomeProjectDlg(env0, ProjectManagerForm, this);
    WelcomeIDDlg = new TWelcomeIDDlg(this);
    ImportForm = new TImportForm(env0, &fCore->LOG, this);
    ExportForm = new TExportForm(env0, this);
    CreateConversionForms();

    // FormCreate: the stored style applies before the window is first shown.
    TVLEnv& env = fCore->ENV;
    env.GetActiveStyleFromRegistry();
    STYLE->SetStyleFromFile(env.sStyleFilePath);
    fCore->bStartAfterStyleChange = false;

    // The launcher gets its device dialog as a callback. The four fields of choice go to the
    // dialog one by one, and the dialog's own result is returned unchanged as the answer to the
    // launcher.
    fCore->Launcher.Chooser = [this](const QString& caption, const QString& header, const QString& okText,
                                     bool withSkip, TManagerDevChoice& choice) {
        return SelectDevSingle->Execute(&fCore->DBS, caption, header, okText, withSkip, choice.TypeID,
                                        choice.SerialID, choice.DevIndex, choice.ApIndex);
    };

    // The timers come last because their ticks use the status panel, the grid model and the admin
    // form, all of which have to be built by then. They come from the factory that was passed in,
    // so a caller can supply its own ticker in place of a real clock.
    StatusTimer = tickers();
    StatusTimer->OnTick = [this] { StatusTimerTimer(); };
    StatusTimer->Start(333);
    ActionCheckTimer = tickers();
    ActionCheckTimer->OnTick = [this] { ActionCheckTimerTimer(); };
    ActionCheckTimer->Start(250);
    AdminTimer = tickers();
    AdminTimer->OnTick = [this] { AdminTimerTimer(); };
    AdminTimer->Start(500);
}

// Detaches the grid by hand because of the order of destruction: the window's members, fCore among
// them, go before the QObject base deletes the child objects. The grid model is such a child and
// would otherwise outlive the items it points to.
TMainForm::~TMainForm()
{
    // The grid and the tree show items and nodes the core owns.
    GridModel->SetList(nullptr);
}

// ------------------------------------------------------------------ building

void TMainForm::CreateActions()
{
    // Turns each table row into an action owned by the window and files it in fActions under its
    // name. What an action does is connected separately below, so a new action needs both a row in
    // the table and a handler.
    for (const TActionRow& row : kActions) {
        auto* a = new QAction(QString::fromUtf8(row.Caption), this);
        a->setObjectName(QLatin1String(row.Name));
        const QString hint = QString::fromUtf8(row.Hint);
        if (!hint.isEmpty()) {
            a->setToolTip(hint);
            a->setStatusTip(hint);
        }
        // An empty key string starts with its terminating zero, so this test skips setShortcut for
        // it.
        if (*row.Key)
            a->setShortcut(QKeySequence(QLatin1String(row.Key)));
        fActions.insert(QLatin1String(row.Name), a);
    }
    // Qt only fires a shortcut for an action that belongs to some widget. Adding them all to the
    // window keeps the keys working whatever the tool bar shows at the moment.
    addActions(fActions.values());
    // The print entry does nothing: printing lives in the viewers.
    PrintData = new QAction(QStringLiteral("&Drucken"), this);
    PrintData->setObjectName(QStringLiteral("PrintData"));
    PrintData->setToolTip(QStringLiteral("Messdaten, Grafik und Protokoll auf Drucker ausgeben"));
    PrintData->setEnabled(false);
    // Qt toggles the check mark by itself on a click, before the handler runs.
    // SetShowDataTreeCaption then sets the mark explicitly, so it follows the state of the list
    // and not the number of clicks.
    Action(QStringLiteral("ShowDataTree"))->setCheckable(true);

    // Connects a handler and notes the name in fHandled, which thus lists the actions that were
    // given a handler here. The window is the context object, so Qt drops the connection together
    // with it.
    auto on = [this](const char* name, auto handler) {
        connect(Action(QLatin1String(name)), &QAction::triggered, this, handler);
        fHandled.insert(QLatin1String(name));
    };
    // The launch handlers capture this reference and so refer to the launcher inside fCore, not to
    // a local copy. They are valid for as long as fCore is.
    TManagerLauncher& l = fCore->Launcher;
    on("EndProgram", [this] { EndProgramExecute(); });
    on("Refresh", [this] { RefreshExecute(); });
    on("ShowDataTree", [this] { ShowDataTreeExecute(); });
    on("ShowAboutDlg", [this] { ShowAboutDlgExecute(); });
    on("ExeConnect", [&l] { l.ExeConnectExecute(); });
    on("ExeBUS", [&l] { l.ExeBUSExecute(); });
    on("ExeHandheld", [&l] { l.ExeHandheldExecute(); });
    on("ExeWDL_V2", [&l] { l.ExeWDL_V2Execute(); });
    on("ExeCalib", [&l] { l.ExeCalibExecute(); });
    on("ExeDatabase", [&l] { l.ExeDatabaseExecute(); });
    on("OpenViewerN", [this] { OpenViewerNExecute(); });
    on("OpenViewer", [this] { OpenViewerExecute(); });
    on("OptionsEnv", [this] { OptionsEnvExecute(); });
    on("ConvertN", [this] { ConvertNExecute(); });
    on("Convert", [this] { ConvertExecute(); });
    // All conversion options share one handler that tells them apart by the action's name. The
    // name is copied into a QString captured by value, so each connection carries its own.
    for (const char* name : {"OptionsCnvTxtQDL", "OptionsCnvTxtWDL", "OptionsCnvXlsQDL", "OptionsCnvXlsWDL",
                             "OptionsCnvLmxQDL", "OptionsCnvHpcQDL", "OptionsCnvHpcWDL", "OptionsCnvUsrQDL"}) {
        const QString action = QLatin1String(name);
        on(name, [this, action] { OptionsCnvExecute(action); });
    }
    on("OptionsMainSetup", [this] { OptionsMainSetupExecute(); });
    on("OpenProjectDlg", [this] { OpenProjectDlgExecute(); });
    on("OpenProjectManager", [this] { OpenProjectManagerExecute(); });
    on("OpenIDDlg", [this] { OpenIDDlgExecute(); });
    on("ImportData", [this] { ImportDataExecute(); });
    on("ExportData", [this] { ExportDataExecute(); });
    on("EraseN", [this] { EraseNExecute(); });
    on("Erase", [this] { EraseExecute(); });
}

// Makes the selection dialog, one runner per conversion target and one options dialog per format
// and family. DoConvertToN uses the runner's pointer without a test, so a target offered in
// DoConvertN must have its runner created in this loop.
void TMainForm::CreateConversionForms()
{
    CnvSelectDlg = new TCnvSelectDlgForm(this);
    // The options buttons of the selection dialog take the same path as the menu entries, so both
    // open the same dialog with the same settings key.
    CnvSelectDlg->OnOptions = [this](const QString& action) { OptionsCnvExecute(action); };
    for (TCnvTarget t : {TCnvTarget::Txt, TCnvTarget::Lmx, TCnvTarget::Xls, TCnvTarget::Usr, TCnvTarget::Hpc}) {
        auto* runner = new TCnvToNDlgForm(t, this);
        runner->Batch.OpenInEditor = [this](const QString& path) { fCore->Launcher.OpenInEditor(path); };
        fRunners.insert(int(t), runner);
    }
    // The keys must equal the action names letter for letter. OptionsCnvDlg returns null for a
    // name it does not find, and OptionsCnvExecute then does nothing.
    fOptionsCnv.insert(QStringLiteral("OptionsCnvTxtQDL"), new TOptionsCnvTxtQdlDlgForm(this));
    fOptionsCnv.insert(QStringLiteral("OptionsCnvTxtWDL"), new TOptionsCnvTxtWdlDlgForm(this));
    fOptionsCnv.insert(QStringLiteral("OptionsCnvXlsQDL"), new TOptionsCnvXlsQdlDlgForm(this));
    fOptionsCnv.insert(QStringLiteral("OptionsCnvXlsWDL"), new TOptionsCnvXlsWdlDlgForm(this));
    fOptionsCnv.insert(QStringLiteral("OptionsCnvLmxQDL"), new TOptionsCnvLmxQdlDlgForm(this));
    fOptionsCnv.insert(QStringLiteral("OptionsCnvHpcQDL"), new TOptionsCnvHpcQdlDlgForm(this));
    fOptionsCnv.insert(QStringLiteral("OptionsCnvHpcWDL"), new TOptionsCnvHpcWdlDlgForm(this));
    fOptionsCnv.insert(QStringLiteral("OptionsCnvUsrQDL"), new TOptionsCnvUsrQdlDlgForm(this));
    // Made at start like the other long-lived forms; nothing opens it.
    OptionsValDlg = new TOptionsValDlgForm(this);
}

void TMainForm::CreateMenus()
{
    QMenuBar* bar = menuBar();
    // Menus, grid menu and tool bar all hold the same QAction objects. Enabling, renaming or
    // checking an action once therefore changes every place that shows it.
    auto add = [this](QMenu* m, const char* name) { m->addAction(Action(QLatin1String(name))); };

    QMenu* velmora = bar->addMenu(QStringLiteral("&Velmora"));
    add(velmora, "OpenProjectDlg");
    add(velmora, "OpenIDDlg");
    velmora->addSeparator();
    QMenu* contact = velmora->addMenu(QStringLiteral("&Kontakt herstellen zu .."));
    add(contact, "ExeConnect");
    add(contact, "ExeBUS");
    add(contact, "ExeCalib");
    contact->addSeparator();
    add(contact, "ExeHandheld");
    contact->addSeparator();
    add(contact, "ExeWDL_V2");
    add(velmora, "Refresh");
    add(velmora, "ExeDatabase");
    velmora->addSeparator();
    add(velmora, "EndProgram");

    MenuDaten = bar->addMenu(QStringLiteral("&Messdaten"));
    add(MenuDaten, "OpenViewerN");
    add(MenuDaten, "ConvertN");
    add(MenuDaten, "EraseN");
    MenuDaten->addAction(PrintData);
    MenuDaten->addSeparator();
    add(MenuDaten, "ExportData");
    add(MenuDaten, "ImportData");
    MenuDaten->addSeparator();
    add(MenuDaten, "ShowDataTree");

    QMenu* options = bar->addMenu(QStringLiteral("&Einstellungen"));
    add(options, "OptionsMainSetup");
    add(options, "OptionsEnv");
    QMenu* cnv = options->addMenu(QStringLiteral("&Konvertierung"));
    QMenu* txt = cnv->addMenu(QStringLiteral("&Textformat"));
    add(txt, "OptionsCnvTxtQDL");
    add(txt, "OptionsCnvTxtWDL");
    QMenu* hpc = cnv->addMenu(QStringLiteral("&Hydra Textformat"));
    add(hpc, "OptionsCnvHpcQDL");
    add(hpc, "OptionsCnvHpcWDL");
    QMenu* xls = cnv->addMenu(QStringLiteral("&Excel"));
    add(xls, "OptionsCnvXlsQDL");
    add(xls, "OptionsCnvXlsWDL");
    add(cnv, "OptionsCnvLmxQDL");
    add(cnv, "OptionsCnvUsrQDL");
    options->addSeparator();
    QMenu* log = options->addMenu(QStringLiteral("&Logdatei"));
    add(log, "ViewLogFile");
    add(log, "EraseLogFile");
    log->addSeparator();
    add(log, "RefreshLog");
    options->addSeparator();
    add(options, "ShowAboutDlg");

    // This menu does not hang in the menu bar; the grid's context menu handler pops it up. Its
    // three actions work on the single row in iActualRow, while their namesakes ending in N work
    // on the checked rows.
    GridMenu = new QMenu(this);
    GridMenu->setObjectName(QStringLiteral("GridMenu"));
    add(GridMenu, "OpenViewer");
    add(GridMenu, "Convert");
    add(GridMenu, "Erase");
}

void TMainForm::CreateToolBar()
{
    ToolBarMain = new QToolBar(QStringLiteral("ToolBarMain"), this);
    ToolBarMain->setObjectName(QStringLiteral("ToolBarMain"));
    ToolBarMain->setMovable(false);
    ToolBarMain->setFloatable(false);
    // With PreventContextMenu the right click ends at the tool bar. If it were passed on to the
    // main window, Qt's own menu would appear there and let the operator hide the bar.
    ToolBarMain->setContextMenuPolicy(Qt::PreventContextMenu);
    addToolBar(Qt::TopToolBarArea, ToolBarMain);
}

void TMainForm::CreateBody()
{
    auto* central = new QWidget(this);
    central->setObjectName(QStringLiteral("Body"));
    auto* column = new QVBoxLayout(central);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    VelmoraDivider = new QLabel(central);
    VelmoraDivider->setObjectName(QStringLiteral("VelmoraDivider"));
    VelmoraDivider->setPixmap(QPixmap::fromImage(PaintDividerPicture()));
    VelmoraDivider->setScaledContents(true);
    VelmoraDivider->setFixedHeight(12);
    // A label with a pixmap otherwise asks for at least the picture's width. The explicit minimum
    // of 1 lets the window become narrower than the picture, which is then scaled to fit.
    VelmoraDivider->setMinimumWidth(1);
    column->addWidget(VelmoraDivider);

    auto* body = new QHBoxLayout;
    body->setContentsMargins(0, 0, 0, 0);
    body->setSpacing(0);
    TREE = new QTreeView(central);
    TREE->setObjectName(QStringLiteral("TREE"));
    TREE->setFixedWidth(243);
    TREE->setHeaderHidden(true);
    TREE->setUniformRowHeights(true);
    TREE->setIconSize(QSize(16, 16));
    TREE->setEditTriggers(QAbstractItemView::NoEditTriggers);
    TreeModel = new TManagerTreeModel(fCore->Tree, TreePictureContainer, this);
    TREE->setModel(TreeModel);
    connect(TREE, &QTreeView::expanded, this, [this](const QModelIndex& i) { TreeModel->SetExpanded(i, true); });
    connect(TREE, &QTreeView::collapsed, this, [this](const QModelIndex& i) { TreeModel->SetExpanded(i, false); });
    // The connection has to follow setModel, because the view gets a new selection model at that
    // point and a connection to the earlier one would never report a change.
    connect(TREE->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex& current) { TREEAfterSelectNode(current); });

    GRID = new QTableView(central);
    GRID->setObjectName(QStringLiteral("GRID"));
    auto* header = new TGridHeaderView(GRID);
    GRID->setHorizontalHeader(header);
    GridModel = new TManagerGridModel(this);
    GRID->setModel(GridModel);
    GRID->verticalHeader()->hide();
    GRID->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    GRID->verticalHeader()->setMinimumSectionSize(GRID_ROW_HEIGHT);
    GRID->verticalHeader()->setDefaultSectionSize(GRID_ROW_HEIGHT);
    GRID->setShowGrid(true);
    GRID->setWordWrap(false);
    GRID->setAlternatingRowColors(false);
    // The row's mark is its check box; no focus or selection is drawn over it.
    GRID->setSelectionMode(QAbstractItemView::NoSelection);
    GRID->setFocusPolicy(Qt::NoFocus);
    GRID->setEditTriggers(QAbstractItemView::NoEditTriggers);
    GRID->setContextMenuPolicy(Qt::CustomContextMenu);
    GRID->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    // Row 0 stands for the header and data rows count from 1. A click on a column caption
    // therefore arrives as row 0, and a double click on the model's first row arrives as row 1.
    connect(header, &QHeaderView::sectionClicked, this, [this](int column) { GRIDClickCell(0, column); });
    connect(GRID, &QTableView::doubleClicked, this, [this](const QModelIndex& i) { OpenFromAdvGrid(i.row() + 1); });
    // A click below the last row or beside the columns gives an invalid index and opens no menu.
    // The row is stored before the popup, because popup returns at once and the chosen action
    // reads iActualRow later. For a scroll area the position is relative to the viewport, so the
    // viewport also converts it to screen coordinates.
    connect(GRID, &QWidget::customContextMenuRequested, this, [this](const QPoint& at) {
        const QModelIndex i = GRID->indexAt(at);
        if (!i.isValid())
            return;
        GRIDRightClickCell(i.row() + 1, i.column());
        GridMenu->popup(GRID->viewport()->mapToGlobal(at));
    });
    FitGridColumns();

    body->addWidget(TREE);
    body->addWidget(GRID, 1);
    column->addLayout(body, 1);
    setCentralWidget(central);

    StatusPanel = new TMainStatusPanel(this);
    auto* status = new QStatusBar(this);
    status->setSizeGripEnabled(false);
    status->setContentsMargins(0, 0, 0, 0);
    status->addWidget(StatusPanel, 1);
    setStatusBar(status);
    // The window starts collapsed: tree and grid exist and can be filled, but stay hidden until
    // the operator asks for the list.
    TREE->hide();
    GRID->hide();
}

void TMainForm::FitGridColumns()
{
    QHeaderView* header = GRID->horizontalHeader();
    // The header applies its minimum to each section, so it is lowered to the width of the check
    // box column. Otherwise that column could come out wider than the layout wants.
    header->setMinimumSectionSize(GridColumnWidth(GRID_COL_CHECK));
    const QFontMetrics fm = GRID->fontMetrics();
    const QFontMetrics captions = header->fontMetrics();
    const int padding = 2 * GRID->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, GRID) + 8;
    // The widths of the grid's layout, wider where this font needs it for a text: the
    // operator sees every text whole.
    std::array<int, GRID_COL_COUNT> widths{};
    // Each step can only widen a column. With a layout width of 60, a caption 70 wide, a longest
    // cell text of 90 and a padding of 12, the column goes from 60 to 84 by its caption and then
    // to 102 by its text. The check box column keeps its layout width.
    for (int c = 0; c < GRID_COL_COUNT; ++c) {
        widths[size_t(c)] = GridColumnWidth(c);
        if (c != GRID_COL_CHECK)
            widths[size_t(c)] = qMax(widths[size_t(c)], captions.horizontalAdvance(GridColumnCaption(c)) + 14);
    }
    // Columns 7 and 8 are sized by a sample date and time instead of by their cells, so their
    // width does not depend on the recordings in view.
    const int timeWidth = fm.horizontalAdvance(QStringLiteral("88.88.8888, 88:88:88")) + padding;
    widths[7] = qMax(widths[7], timeWidth);
    widths[8] = qMax(widths[8], timeWidth);
    for (const TVLFileListItemVk* item : std::as_const(fCore->ListOfView))
        for (int c : {1, 2, 3, 4, 5, 6})
            widths[size_t(c)] = qMax(widths[size_t(c)], fm.horizontalAdvance(GridCellText(*item, c)) + padding);
    for (int c = 0; c < GRID_COL_COUNT; ++c)
        header->resizeSection(c, widths[size_t(c)]);
}

// ------------------------------------------------------------------ tool bar

void TMainForm::SetMainToolBarsColor()
{
    fToolBar = ::SetMainToolBarsColor(fCore->ENV.iMainToolBarSize, fCore->ENV.iColorGroup);
    fToolBarHeight = fToolBar.Height;
    // Clearing only takes the actions off the bar. They belong to the window, so the loop below
    // can add the same objects again, and repeated calls leave no doubled buttons.
    ToolBarMain->clear();
    ToolBarMain->setVisible(fToolBar.Visible);
    if (!fToolBar.Visible)
        return;
    ToolBarMain->setIconSize(QSize(fToolBar.IconSize, fToolBar.IconSize));
    // The two smaller bars leave a gap after Refresh, after ExeCalib and after EraseN.
    const bool gaps = fToolBar.IconSize < 48;
    for (const QString& name : ManagerToolActionNames()) {
        ToolBarMain->addAction(Action(name));
        if (gaps && (name == QLatin1String("Refresh") || name == QLatin1String("ExeCalib") ||
                     name == QLatin1String("EraseN"))) {
            // The gap is an empty widget half as wide as an icon, for example 12 pixels beside
            // icons of 24. A height of 1 keeps it from influencing the height of the bar.
            auto* gap = new QWidget(ToolBarMain);
            gap->setFixedSize(fToolBar.IconSize / 2, 1);
            ToolBarMain->addWidget(gap);
        }
    }
    UpdateToolBarImages();
}

// Paints the icons anew in the size and colours held in fToolBar, which must therefore be set
// beforehand. The icons are set on the actions themselves, not on the buttons.
void TMainForm::UpdateToolBarImages()
{
    for (const QString& name : ManagerToolActionNames())
        Action(name)->setIcon(QIcon(QPixmap::fromImage(PaintToolImage(name, fToolBar.IconSize, fToolBar.Colors))));
}

// Puts the bar on the side that the free function works out from allAtTop and the stored position.
// The collapsed window passes true and the expanded one false. A side outside the four known ones
// leaves the bar where it is.
void TMainForm::SetMainToolBarsPosition(bool allAtTop)
{
    const TToolBarSide side = ::SetMainToolBarsPosition(allAtTop, fCore->ENV.iMainToolBarPos);
    Qt::ToolBarArea area;
    switch (side) {
    case TToolBarSide::Left: area = Qt::LeftToolBarArea; break;
    case TToolBarSide::Top: area = Qt::TopToolBarArea; break;
    case TToolBarSide::Right: area = Qt::RightToolBarArea; break;
    case TToolBarSide::Bottom: area = Qt::BottomToolBarArea; break;
    default: return;
    }
    if (toolBarArea(ToolBarMain) != area)
        addToolBar(area, ToolBarMain);
    // The bar keeps its thickness on every side.
    const bool horizontal = area == Qt::TopToolBarArea || area == Qt::BottomToolBarArea;
    // setFixedHeight and setFixedWidth each bind one direction and leave the other as it was.
    // Without this reset, a bar with a thickness of 40 that moved from the left to the top would
    // keep its fixed width of 40 and shrink to a square.
    ToolBarMain->setMinimumSize(0, 0);
    ToolBarMain->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    if (horizontal)
        ToolBarMain->setFixedHeight(fToolBarHeight);
    else
        ToolBarMain->setFixedWidth(fToolBarHeight);
}

// Only ever enables these actions and never disables them, so it can be called again after each
// change of project.
void TMainForm::SetPermissions_WithProject()
{
    for (const char* name : {"OpenProjectManager", "OpenProjectDlg", "OpenIDDlg", "Refresh", "ImportData"})
        Action(QLatin1String(name))->setEnabled(true);
}

// ------------------------------------------------------------------ start sequence

void TMainForm::showEvent(QShowEvent* e)
{
    QMainWindow::showEvent(e);
    // Spontaneous show events come from the window system, for example when a minimised window is
    // restored. They must not run the start sequence a second time; a show from the program itself
    // does run it.
    if (!e->spontaneous())
        FormShow();
}

// Runs the start in a fixed order, and later steps build on earlier ones. Settings, options and
// command line are read before the project is looked up, the project is settled before the status
// texts and the list of recordings, and the tool bar is set up before the collapsed height is
// worked out from it.
void TMainForm::FormShow()
{
    TManagerVk& m = *fCore;
    setWindowTitle(m.Caption());                      // 1
    m.TakeOverPreviousSettings();                     // 2
    m.FindFolders();                                  // 3
    m.ReadEnvSettings();                              // 4
    m.LoadDatabase();                                 // 5
    m.SetDefaults();                                  // 6
    iActualRow = -1;
    iActualCol = -1;
    m.GetCommandLineParams();                         // 7
    m.LoadOptions();                                  // 8
    m.FindProject();                                  // 9
    if (m.WantsWelcomeProjectDlg())                   // 10
        ChooseProjectAtStart();
    // These texts are set after the project dialog, since the operator's choice there may change
    // what the core reports. The user field below follows its own dialog for the same reason.
    StatusPanel->LabelStatusProjectHeader->setText(m.StatusProjectHeader());  // 11
    StatusPanel->LabelStatusProjectName->setText(m.StatusProjectName());
    if (m.WantsWelcomeIdDlg())                        // 12
        EnterUserDataAtStart();
    StatusPanel->LabelStatusUserID->setText(m.StatusUserID());               // 13
    m.bStartAfterStyleChange = false;                 // 14
    SetMainToolBarsColor();
    SetMainToolBarsPosition(true);
    m.bDataTreeVisible = false;
    SetShowDataTreeCaption(false);
    m.SetLogFolders();                                // 15
    m.InitialFileCopies();                            // 16
    m.TakeProgramPaths();                             // 17
    m.LogPaths();                                     // 18
    m.CheckSpreadsheet();                             // 19
    m.TraceEnvData();                                 // 20
    m.TraceParameters();                              // 20, 21
    m.ResetSortFlags();                               // 22
    if (m.HasProject()) {                             // 23
        SetPermissions_WithProject();
        ApplyExeAvailability();
        m.CreateListOfAllFiles();
        // The core's CreateTree runs as a callback inside Rebuild, so the model decides when the
        // nodes are exchanged. The list of all files has to be ready by then, and selecting the
        // default node has to wait until the tree is complete.
        TreeModel->Rebuild([&m] { m.CreateTree(); });
        SelectDefaultNode();
    }
    // The lists may be filled by now, but the window still opens collapsed. bDataTreeVisible is
    // false, so the first ShowDataTree goes through RefreshExecute and reads the recordings again.
    TREE->hide();                                     // 24
    GRID->hide();
    if (m.Params.bIsAdmin) {                          // 25
        AdminForm->SetProject(m.ENV.sPathData, m.ENV.ActiveProject.sName, m.ENV.ActiveProject.sPath);
        AdminForm->CalcMemory();
        AdminForm->show();
    }
    resize(VLMng::WindowWidth, m.CollapsedHeight(GetMainToolBarHeight()));  // 26
    // Stores the size after the resize above, so the core remembers the collapsed window.
    m.RememberStartSize(width(), height());           // 27
    m.LogStart();                                     // 28
    m.ReportStart();
    // Calling both tick handlers directly fills the clock and count and sets the enabled actions
    // at once, instead of leaving them open until the first ticks.
    StatusTimerTimer();
    ActionCheckTimerTimer();
    // The sequence runs inside the show event. The zero timer puts the close off until control is
    // back in the event loop, when showing the window is finished.
    if (VLExitAfterStart())
        QTimer::singleShot(0, this, &QWidget::close);
}

void TMainForm::ApplyExeAvailability()
{
    const TManagerExeAvailability a = fCore->Launcher.CheckExeAvailability();
    Action(QStringLiteral("ExeConnect"))->setEnabled(a.ConnectAndBUS);
    Action(QStringLiteral("ExeBUS"))->setEnabled(a.ConnectAndBUS);
    Action(QStringLiteral("ExeCalib"))->setEnabled(a.Calib);
    Action(QStringLiteral("ExeHandheld"))->setEnabled(a.Handheld);
    Action(QStringLiteral("ExeDatabase"))->setEnabled(a.Database);
    Action(QStringLiteral("ExeWDL_V2"))->setEnabled(a.WDL_V2);
    Action(QStringLiteral("ExeWDL_V3"))->setEnabled(a.WDL_V3);
}

// ------------------------------------------------------------------ expand, collapse

void TMainForm::RefreshExecute()
{
    TManagerVk& m = *fCore;
    // The grid lets go of its list first, because reading the folder again replaces the items it
    // points to. A repaint in between would otherwise reach freed items.
    GridModel->SetList(nullptr);
    m.CreateListOfAllFiles();
    TreeModel->Rebuild([&m] { m.CreateTree(); });
    TREE->show();
    resize(width(), m.ExpandedHeight(width(), height()));
    SetMainToolBarsPosition(false);
    SelectDefaultNode();
    GRID->show();
    SetShowDataTreeCaption(true);
    m.bDataTreeVisible = true;
}

// Toggles between the two window forms. Opening is a full RefreshExecute, so the recordings are
// read from disk each time; closing only hides the views and shrinks the window.
void TMainForm::ShowDataTreeExecute()
{
    TManagerVk& m = *fCore;
    if (!m.bDataTreeVisible) {
        RefreshExecute();
        return;
    }
    SetMainToolBarsPosition(true);
    SetShowDataTreeCaption(false);
    m.bDataTreeVisible = false;
    // Asked before the views are hidden and the window resized, while height() still gives the
    // expanded height that the core is to work from.
    const int collapsed = m.CollapseFrom(height(), GetMainToolBarHeight());
    TREE->hide();
    GRID->hide();
    resize(width(), collapsed);
}

void TMainForm::SetShowDataTreeCaption(bool visible)
{
    QAction* a = Action(QStringLiteral("ShowDataTree"));
    a->setText(visible ? QStringLiteral("Messdatenliste verbergen") : QStringLiteral("Messdatenliste anzeigen"));
    a->setIcon(TreePictureContainer.Find(visible ? QStringLiteral("VERZEICHNISSECLOSE_16x16")
                                                 : QStringLiteral("VERZEICHNISSE_16x16")));
    // setChecked does not emit triggered, so setting the mark here cannot start
    // ShowDataTreeExecute again.
    a->setChecked(visible);
}

// ------------------------------------------------------------------ tree and grid

void TMainForm::SelectDefaultNode()
{
    const QModelIndex root = TreeModel->IndexOf(fCore->Tree.DefaultNode);
    {
        // Blocking the signal keeps TREEAfterSelectNode from filling the grid a second time. The
        // filter is then called directly below, which also covers the case that the node was
        // already current and no signal would come.
        const QSignalBlocker block(TREE->selectionModel());
        TREE->setCurrentIndex(root);
    }
    // The view itself did not hear of the blocked change either, so it is told to repaint its
    // highlight.
    TREE->viewport()->update();
    TreeNodesToList(fCore->Tree.DefaultNode, fCore->ListOfAll, fCore->ListOfView);
    ListToAdvGrid();
}

void TMainForm::TREEAfterSelectNode(const QModelIndex& index)
{
    TreeNodesToList(TreeModel->NodeOf(index), fCore->ListOfAll, fCore->ListOfView);
    ListToAdvGrid();
}

// Shows ListOfView as it stands now and must follow every refill or sort of that list. The
// remembered row is dropped because its number referred to the previous order; a stale number
// could make the grid menu act on a different recording.
void TMainForm::ListToAdvGrid()
{
    iActualRow = -1;
    iActualCol = -1;
    GridModel->SetList(&fCore->ListOfView);
    FitGridColumns();
}

int TMainForm::iActualNumOfCheckedRows() const
{
    return GridModel->CheckedCount();
}

void TMainForm::GRIDClickCell(int row, int column)
{
    if (row != 0)
        return;
    if (column == GRID_COL_CHECK) {
        // If all rows are checked the click clears them, otherwise it checks all of them. With 3
        // of 5 rows checked, the first click gives 5 and the next one 0.
        GridModel->SetAllChecked(!GridModel->AllChecked());
        return;
    }
    // Sorts the list itself and not just the view, so grid rows and positions in ListOfView stay
    // the same. The sort flags live in the core and outlast this call.
    SortGridByCol(fCore->ListOfView, column, fCore->Sort);
    ListToAdvGrid();
}

void TMainForm::GRIDRightClickCell(int row, int column)
{
    iActualRow = row;
    iActualCol = column;
}

// ------------------------------------------------------------------ projects, user data

void TMainForm::ChooseProjectAtStart()
{
    TManagerVk& m = *fCore;
    WelcomeProjectDlg->CheckBoxShowOnStart->setChecked(m.OptEnv.bShowWelcomePrjDlg);
    const int result = WelcomeProjectDlg->exec();
    // The dialog's result is passed on as it is, so ChooseAtStart also decides what happens when
    // the operator cancels.
    TManagerProjects(m.ENV).ChooseAtStart(result, WelcomeProjectDlg->SelectedPrj,
                                          WelcomeProjectDlg->CheckBoxShowOnStart->isChecked(), m.OptEnv);
    SetPermissions_WithProject();
}

// Fills the dialog from the options and writes back only after OK. On any other end neither the
// options in memory nor the registry change.
void TMainForm::TakeUserData(bool atStart)
{
    TOptionsEnv& o = fCore->OptEnv;
    WelcomeIDDlg->EditID->setText(o.sUserID);
    WelcomeIDDlg->EditUserName->setText(o.sUserName);
    WelcomeIDDlg->CheckBoxShowOnStart->setChecked(atStart && o.bShowWelcomeIdDlg);
    if (WelcomeIDDlg->exec() != QDialog::Accepted)
        return;
    o.sUserID = WelcomeIDDlg->EditID->text();
    o.sUserName = WelcomeIDDlg->EditUserName->text();
    o.bShowWelcomeIdDlg = WelcomeIDDlg->CheckBoxShowOnStart->isChecked();
    o.SaveToRegistry(VLMng::KeyManager, VLReg::KeySetup);
}

void TMainForm::EnterUserDataAtStart()
{
    TakeUserData(true);
}

void TMainForm::OpenIDDlgExecute()
{
    TakeUserData(false);
    StatusPanel->LabelStatusUserID->setText(fCore->StatusUserID());
}

void TMainForm::ShowProject()
{
    TManagerVk& m = *fCore;
    StatusPanel->LabelStatusProjectHeader->setText(m.StatusProjectHeader());
    StatusPanel->LabelStatusProjectName->setText(m.StatusProjectName());
    if (m.Params.bIsAdmin)
        AdminForm->SetProject(m.ENV.sPathData, m.ENV.ActiveProject.sName, m.ENV.ActiveProject.sPath);
}

void TMainForm::OpenProjectDlgExecute()
{
    TManagerVk& m = *fCore;
    const int result = WelcomeProjectDlg->exec();
    // Recordings are read again only when ChooseFromMenu reports true. The status panel is
    // refreshed in either case by ShowProject below.
    if (TManagerProjects(m.ENV).ChooseFromMenu(result, WelcomeProjectDlg->SelectedPrj,
                                               WelcomeProjectDlg->CheckBoxShowOnStart->isChecked(), m.OptEnv)) {
        RebuildRecordings();
        TREE->show();
        GRID->show();
        SetPermissions_WithProject();
    }
    ShowProject();
}

void TMainForm::OpenProjectManagerExecute()
{
    ProjectManagerForm->exec();
}

// ------------------------------------------------------------------ import, export, deletion

void TMainForm::RebuildRecordings()
{
    TManagerVk& m = *fCore;
    // Same rebuild as in RefreshExecute, but without touching the window's size, the tool bar or
    // the visibility of the views. It suits changes to the recordings while the list stays as it
    // is.
    GridModel->SetList(nullptr);
    m.CreateListOfAllFiles();
    TreeModel->Rebuild([&m] { m.CreateTree(); });
    SelectDefaultNode();
}

QList<TVLFileListItemVk> TMainForm::CheckedJobs() const
{
    // Copies: the rebuild after a deletion frees the items the grid shows.
    QList<TVLFileListItemVk> jobs;
    for (const TVLFileListItemVk* item : GridModel->CheckedItems())
        jobs.append(*item);
    return jobs;
}

void TMainForm::ImportDataExecute()
{
    // Goes through RefreshExecute and not RebuildRecordings, so a successful import also opens the
    // list if the window was collapsed.
    if (ImportForm->exec() == QDialog::Accepted)
        RefreshExecute();
}

void TMainForm::ExportDataExecute()
{
    const QList<TVLFileListItemVk> jobs = CheckedJobs();
    if (jobs.isEmpty()) {
        VLMessageDlg(QStringLiteral("Keine Daten zum Exportieren ausgewählt !"), mtError, {mbOK}, 0);
        return;
    }
    ExportForm->SetData(jobs);
    ExportForm->exec();
}

void TMainForm::EraseNExecute()
{
    const QList<TVLFileListItemVk> jobs = CheckedJobs();
    // The action is switched off only at the next tick of the check timer, so a click or the
    // shortcut can still arrive with nothing checked.
    if (jobs.isEmpty())
        return;
    EraseRecordings(jobs, fCore->ENV.ActiveProject.sPath, &fCore->LOG);
    RebuildRecordings();
}

void TMainForm::EraseExecute()
{
    // Converts the stored row to the model's count: a right click on the third row stores 3 and
    // reads item 2. After a refill iActualRow is -1, which gives null and ends the method.
    const TVLFileListItemVk* item = iActualRow >= 1 ? GridModel->ItemAt(iActualRow - 1) : nullptr;
    if (!item)
        return;
    // The braces build a list holding a copy of the item, so the deletion does not work on the
    // object the grid is showing.
    EraseRecordings({*item}, fCore->ENV.ActiveProject.sPath, &fCore->LOG);
    RebuildRecordings();
}

// ------------------------------------------------------------------ launches

void TMainForm::OpenViewerNExecute()
{
    const QList<const TVLFileListItemVk*> items = GridModel->CheckedItems();
    if (!items.isEmpty())
        fCore->Launcher.OpenViewers(items);
}

void TMainForm::OpenViewerExecute()
{
    if (iActualRow < 1)
        return;
    if (const TVLFileListItemVk* item = GridModel->ItemAt(iActualRow - 1))
        fCore->Launcher.OpenViewer(*item);
}

void TMainForm::OpenFromAdvGrid(int row)
{
    // Checks the range before at(), which requires a valid index. With three recordings in view,
    // rows 1 to 3 pass and read positions 0 to 2.
    if (row < 1 || row > fCore->ListOfView.size())
        return;
    fCore->Launcher.OpenViewer(*fCore->ListOfView.at(row - 1));
}

// ------------------------------------------------------------------ batch conversion

void TMainForm::ConvertNExecute()
{
    // The list owns copies of the checked items, made for this conversion alone. DoConvertN only
    // borrows them and returns after its dialogs have closed, so they can be deleted here
    // afterwards.
    TVLFileListVk list;
    for (const TVLFileListItemVk* item : GridModel->CheckedItems()) {
        auto* copy = new TVLFileListItemVk;
        CopyFileListItemVk(item, copy);
        list.append(copy);
    }
    if (list.isEmpty())
        VLMessageDlg(QStringLiteral("Keine Daten zur Konvertierung ausgewählt !"), mtError, {mbOK}, 0);
    else
        DoConvertN(list);
    qDeleteAll(list);
}

// Converts the one row remembered by the right click, using the same path as the batch with a list
// of one copy. That copy is deleted here as well.
void TMainForm::ConvertExecute()
{
    if (iActualRow < 1)
        return;
    const TVLFileListItemVk* item = GridModel->ItemAt(iActualRow - 1);
    if (!item)
        return;
    TVLFileListVk list;
    auto* copy = new TVLFileListItemVk;
    CopyFileListItemVk(item, copy);
    list.append(copy);
    DoConvertN(list);
    qDeleteAll(list);
}

void TMainForm::DoConvertN(const TVLFileListVk& list)
{
    TCnvSelectDlgForm& d = *CnvSelectDlg;
    // The dialog is reused, so the number of recordings and the setup folder are set before each
    // showing.
    d.NumOfRecords = int(list.size());
    d.SetupPath = fCore->ENV.sPathSetup;
    if (d.ShowModal() != QDialog::Accepted)
        return;
    const std::pair<QRadioButton*, TCnvTarget> targets[] = {{d.RadioTxt, TCnvTarget::Txt},
                                                            {d.RadioLmx, TCnvTarget::Lmx},
                                                            {d.RadioXls, TCnvTarget::Xls},
                                                            {d.RadioUsr, TCnvTarget::Usr},
                                                            {d.RadioHpc, TCnvTarget::Hpc}};
    // Runs the target whose radio button is checked. Only the Usr target receives the chosen
    // format file, the others an empty name, and for Xls the view flag is passed as false whatever
    // the operator ticked.
    for (const auto& [radio, target] : targets)
        if (radio->isChecked())
            DoConvertToN(target, list, target == TCnvTarget::Usr ? d.LfwSelected : QString(), d.AllFlag(),
                         d.OverwriteFlag(), d.SkipFlag(), d.CnvFrom(), d.CnvTo(),
                         target != TCnvTarget::Xls && d.ViewFlag());
}

void TMainForm::DoConvertToN(TCnvTarget target, const TVLFileListVk& list, const QString& formatFile, bool all,
                             bool overwrite, bool skip, qint32 from, qint32 to, bool view)
{
    TCnvToNDlgForm* runner = CnvRunner(target);
    // The runner is kept between conversions, so the project folder is set each time; the active
    // project may have changed since the last run.
    runner->Batch.fRootDTA = fCore->ENV.ActiveProject.sPath;
    // Only the address of the list is passed. The caller must keep the list and its items alive
    // until ShowModal has returned.
    runner->SetData(&list, formatFile, all, overwrite, skip, from, to, view);
    const int result = runner->ShowModal();
    // Any result other than mrOk and mrCancel counts as a failed conversion.
    if (result == mrOk)
        VLMessageDlg(QStringLiteral("Konvertierung erfolgreich beendet !"), mtInformation, {mbOK}, 0);
    else if (result == mrCancel)
        VLMessageDlg(QStringLiteral("Konvertierung abgebrochen !"), mtInformation, {mbOK}, 0);
    else
        VLMessageDlg(QStringLiteral("Fehler bei Konvertierung"), mtError, {mbOK}, 0);
}

// Gives null for a target that CreateConversionForms made no runner for.
TCnvToNDlgForm* TMainForm::CnvRunner(TCnvTarget target) const
{
    return fRunners.value(int(target));
}

TVLOptionsCnvDlg* TMainForm::OptionsCnvDlg(const QString& action) const
{
    return fOptionsCnv.value(action);
}

void TMainForm::OptionsCnvExecute(const QString& action)
{
    TVLOptionsCnvDlg* dlg = OptionsCnvDlg(action);
    if (!dlg)
        return;
    // "OptionsCnvTxtQDL": the format's and the family's part of the key.
    dlg->Execute(CNV_OptionsKey(action.mid(10, 3).toUpper(), action.mid(13)));
}

// ------------------------------------------------------------------ timers

void TMainForm::StatusTimerTimer()
{
    StatusPanel->LabelStatusLocalTime->setText(TManagerVk::StatusTimeText());
    StatusPanel->LabelStatusNumSelected->setText(TManagerVk::StatusNumSelectedText(iActualNumOfCheckedRows()));
}

// Polls the check boxes instead of listening for changes, so the four actions follow a click with
// a delay of up to one timer interval. The handlers for them therefore have to cope with an empty
// selection.
void TMainForm::ActionCheckTimerTimer()
{
    const bool any = iActualNumOfCheckedRows() >= 1;
    for (const char* name : {"OpenViewerN", "EraseN", "ConvertN", "ExportData"})
        Action(QLatin1String(name))->setEnabled(any);
}

void TMainForm::AdminTimerTimer()
{
    AdminForm->CalcMemory();
}

// ------------------------------------------------------------------ dialogs, close

void TMainForm::ShowAboutDlgExecute()
{
    AboutDlg->ProductMain = QStringLiteral("Limnex Vk");
    AboutDlg->ProductName = QStringLiteral("Manager");
    AboutDlg->Version = QStringLiteral("Version ") + GetVersion(QCoreApplication::applicationFilePath(), true);
    AboutDlg->Execute();
}

void TMainForm::OptionsEnvExecute()
{
    // The dialog gets the current options each time and hands its values back only after OK, so
    // cancelling leaves the options as they were.
    OptionsEnvDlg->SetData(fCore->OptEnv);
    if (OptionsEnvDlg->exec() != QDialog::Accepted)
        return;
    OptionsEnvDlg->GetData(fCore->OptEnv);
    fCore->OptEnv.SaveToRegistry(VLMng::KeyManager, VLReg::KeySetup);
    fCore->TraceEnvData();
}

void TMainForm::OptionsMainSetupExecute()
{
    // The form lives as long as the window and keeps its public fields between calls. Both are
    // reset before each showing.
    MainSetupForm->bIsStart = true;
    MainSetupForm->iStyleItemIndex = 0;
    MainSetupForm->exec();
}

void TMainForm::EndProgramExecute()
{
    // Goes through close() so that the menu entry and the window's close button end in the same
    // closeEvent.
    close();
}

void TMainForm::closeEvent(QCloseEvent* e)
{
    // A window can receive more than one close event. The flag lets the core's FormClose run once,
    // while each event is still accepted.
    if (!fClosed) {
        fClosed = true;
        ActionCheckTimer->Stop();
        fCore->FormClose();
        AdminForm->close();
    }
    e->accept();
}

// Takes three pictures of the window: collapsed, expanded and with two rows checked. It drives the
// real actions, so the window stays expanded and the rows checked afterwards.
bool TMainForm::SaveScreenshots(const QString& dir)
{
    QDir().mkpath(dir);
    // The window system applies a new size with an event of its own.
    auto settle = [this](int height) {
        QElapsedTimer waited;
        waited.start();
        QTimer wake;
        // Waits until the window has the wanted height, but for 5 seconds at most, so a window
        // system that refuses the size cannot hang the run. WaitForMoreEvents sleeps until
        // something arrives; the 20 ms timer provides that event, so the condition is tested again
        // even when nothing else happens.
        while (this->height() != height && waited.elapsed() < 5000) {
            wake.start(20);
            QApplication::processEvents(QEventLoop::WaitForMoreEvents);
        }
    };
    auto grab = [&](const char* name) {
        // Handles pending events first, so that layout and texts are up to date in the picture.
        // The member grab() needs this-> because the lambda has the same name.
        QApplication::processEvents();
        return this->grab().save(QDir(dir).filePath(QLatin1String(name)), "PNG");
    };
    settle(fCore->CollapsedHeight(GetMainToolBarHeight()));
    bool ok = grab("manager_collapsed.png");
    RefreshExecute();
    settle(VLMng::ExpandedHeight);
    // The call stands left of && so that the picture is taken even if an earlier one could not be
    // saved; ok still ends up false.
    ok = grab("manager_expanded.png") && ok;
    GridModel->SetChecked(0, true);
    GridModel->SetChecked(2, true);
    // Runs the tick handlers by hand, so that the count and the enabled actions match the two
    // checked rows without waiting for the timers.
    StatusTimerTimer();
    ActionCheckTimerTimer();
    ok = grab("manager_checked.png") && ok;
    return ok;
}
