/*
 * Builds the viewers' common main window from the core's window specification and keeps it in step
 * with the core. Each action definition becomes one QAction, which menus, tool bars and the status
 * bar's filter switch share. A triggered action is looked up by name, first in the core and then
 * in the window, and run; state changes come back through Actions.OnChanged to syncAction. The
 * tables show models owned by the core, so DetachCore has to cut these links before the core goes
 * away ahead of the window.
 */
#include "ViewerFrameWindow.h"

#include <QAction>
#include <QCheckBox>
#include <QCoreApplication>
#include <QDir>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMenuBar>
#include <QSignalBlocker>
#include <QMouseEvent>
#include <QStatusBar>
#include <QTabWidget>
#include <QToolBar>
#include <QVBoxLayout>

#include "ProbeArtwork.h"
#include "ProbeToolBars.h"
#include "VLGraphBase.h"
#include "ViewerPrintDlg.h"
#include "VLAbout.h"
#include "VLGridDTABase.h"
#include "VLGridLOGBase.h"
#include "VLGridView.h"
#include "ViewerOptionsTabDlg.h"

namespace {

// The thin coloured band under the top edge of every window of the suite.
class TDivider : public QWidget {
public:
    // A plain child widget does not paint its palette's window colour by itself, hence the
    // auto-fill.
    explicit TDivider(QWidget* parent) : QWidget(parent)
    {
        setObjectName(QStringLiteral("VelmoraDivider"));
        setFixedHeight(12);
        setAutoFillBackground(true);
        QPalette p = palette();
        p.setColor(QPalette::Window, QColor(0x1F, 0x5A, 0x96));
        setPalette(p);
    }
};

// The device programs' glyph that stands for a viewer's action on its tool bar.
QString glyphOf(const QString& action)
{
    static const std::pair<const char*, const char*> glyphs[] = {
        {"Refresh", "RecRead"},         {"FilterQDL", "SetModeTOC"},          {"FilterWDL", "SetModeTOC"},
        {"Convert", "WriteTxt"},        {"GraphZoomUndo", "GraphZoomLast"}, {"GraphScollEndY", "GraphScrollEndY"},
        // The list's own buttons: a plus, a dial for the list read in anew, a cross.
        {"GraphNew", "SetModeTOC"},     {"GraphScan", "RecControlNew"},       {"GraphDelete", "RecErase"}};
    for (const auto& [viewer, glyph] : glyphs)
        if (action == QLatin1String(viewer))
            return QLatin1String(glyph);
    // An action without an entry has a glyph under its own name.
    return action;
}

// The button of the last press on a widget.
class TButtonWatch : public QObject {
public:
    // Being a child of the watched widget, the filter lives exactly as long as it is needed.
    explicit TButtonWatch(QWidget* watched) : QObject(watched) { watched->installEventFilter(this); }
    // Starts as left, so a click reported without an earlier press counts as a left click.
    Qt::MouseButton Last = Qt::LeftButton;

protected:
    bool eventFilter(QObject* o, QEvent* e) override
    {
        // The press is only noted; the base class returns false, so the widget still receives the
        // event.
        if (e->type() == QEvent::MouseButtonPress)
            Last = static_cast<QMouseEvent*>(e)->button();
        return QObject::eventFilter(o, e);
    }
};

}  // namespace

TViewerFrameWindow::TViewerFrameWindow(TViewerCore& core, QWidget* parent)
    : QMainWindow(parent), fCore(core), fSpec(core.WindowSpec())
{
    setObjectName(QStringLiteral("MainForm"));
    setWindowTitle(fSpec.Placeholder);
    fAbout = new TVLAbout(this);
    fAbout->ProductMain = QStringLiteral("Limnex Vk");
    fAbout->ProductName = fCore.ProductName();
    fOptionsTab = new TViewerOptionsTabDlgForm(fCore.Family, this);
    // The order matters: menus, bars and the filter switch look up actions by name, and the tables
    // need their pages. OnChanged is connected last, so no change reaches a half-built window.
    createActions();
    createMenus();
    createBody();
    createTablePages();
    fCore.Actions.OnChanged = [this](const QString& name) { syncAction(name); };
}

TViewerFrameWindow::~TViewerFrameWindow() = default;

// After this the core no longer calls into the window and the grids hold none of its models.
void TViewerFrameWindow::DetachCore()
{
    fCore.Actions.OnChanged = nullptr;
    fGridDTA->setModel(nullptr);
    fGridLOG->setModel(nullptr);
}

QLabel* TViewerFrameWindow::AddLabel(QWidget* parent, const char* name, const QString& text)
{
    auto* l = new QLabel(text, parent);
    l->setObjectName(QLatin1String(name));
    fLabels.insert(l->objectName(), l);
    return l;
}

TProbeRun TViewerFrameWindow::Handler(const QString& name)
{
    // The core comes first, so a name it handles never reaches the window's own handlers. Printing
    // is handled here because it needs the graph on the window's page.
    if (TProbeRun run = fCore.Handler(name))
        return run;
    if (name == QLatin1String("PrintData"))
        return [this] { printData(); };
    return WindowHandler(name);
}

TProbeRun TViewerFrameWindow::WindowHandler(const QString& name)
{
    if (name == QLatin1String("OptionsTab"))
        return [this] {
            // The dialog stores its record on OK.
            if (fOptionsTab->Execute() == QDialog::Accepted)
                fCore.TableOptionsChanged();
        };
    if (name == QLatin1String("ShowAboutDlg"))
        return [this] {
            fAbout->Version = TViewerCore::AboutVersion();
            fAbout->Execute();
        };
    return {};
}

void TViewerFrameWindow::createActions()
{
    for (const TProbeActionDef& d : fCore.Actions.Definitions()) {
        auto* a = new QAction(d.Caption, this);
        a->setObjectName(d.Name);
        a->setToolTip(d.Hint);
        a->setStatusTip(d.Hint);
        if (!d.Key.isEmpty())
            a->setShortcut(QKeySequence(d.Key));
        a->setCheckable(d.Checkable);
        const QString name = d.Name;
        connect(a, &QAction::triggered, this, [this, name] {
            // The handler is looked up at each trigger, not stored with the action, so it fits the
            // state at that moment. A name without a handler does nothing.
            if (const TProbeRun run = Handler(name))
                run();
        });
        fActions.insert(name, a);
        syncAction(name);
    }
}

TPrintDlgForm* TViewerFrameWindow::PrintDlg()
{
    // Made at the first print and kept, so later prints use the same dialog.
    if (!fPrintDlg)
        fPrintDlg = new TPrintDlgForm(fCore.Family, fCore.ATPrint, this);
    return fPrintDlg;
}

void TViewerFrameWindow::printData()
{
    TPrintDlgForm* dialog = PrintDlg();
    dialog->IsWDL = fCore.Family == TViewerFamily::WDL;
    if (dialog->Execute() != QDialog::Accepted)
        return;
    TViewerPrintJob graph;
    // A graph on a hidden tab is left out. One whose page is merely not in front is first laid out
    // by showPageOnce.
    TVLGraphBase* g = PageVisible(TViewerPage::Graph) ? PrintedGraph() : nullptr;
    if (g && !g->isVisible())
        showPageOnce(TViewerPage::Graph);
    // Tested only after the page was shown, as that may be what completes the graph's setup.
    // Otherwise the job stays empty and PrintData gets no graph to print.
    if (g && g->bIsInitDone)
        graph = [this, g, o = dialog->Options()](TVLPrint& p, QString& error) {
            // The graph is lent the printer of this run and goes back to the core's ATPrint
            // afterwards, whether or not printing succeeded.
            g->SetPrinter(&p);
            const bool ok = g->Print(o.PrintNoColors, o.PrintHeader, o.PrintLegend);
            error = p.ErrorText();
            g->SetPrinter(&fCore.ATPrint);
            return ok ? TViewerPrintResult::Printed : TViewerPrintResult::Failed;
        };
    fCore.PrintData(dialog->Options(), graph);
}

// A page never shown has not been laid out, and a graph on it keeps its scales for its
// first showing: it would print the scales computed for no size at all. The page is
// shown for a moment, which lays it out as a switch to it would.
void TViewerFrameWindow::showPageOnce(TViewerPage page)
{
    QWidget* w = Page(page);
    QWidget* current = fPages->currentWidget();
    if (!w || !current || w == current)
        return;
    // Listeners to the tab widget must not take the two switches for a page change by the user;
    // its inner page stack still follows them.
    const QSignalBlocker quiet(fPages);
    fPages->setCurrentWidget(w);
    fPages->setCurrentWidget(current);
}

void TViewerFrameWindow::syncAction(const QString& name)
{
    QAction* a = Action(name);
    if (!a)
        return;
    const TProbeActionState& s = fCore.Actions.State(name);
    // Setting the state emits toggled at most, never triggered, so following the core does not run
    // the action's handler again.
    a->setEnabled(s.Enabled);
    a->setVisible(s.Visible);
    if (a->isCheckable())
        a->setChecked(s.Checked);
    // The status line's switch follows the filtered-view action it stands for.
    if (fFilter && name == QLatin1String("ShowFilterQDL")) {
        fFilter->setVisible(s.Visible);
        fFilter->setEnabled(s.Enabled);
        fFilter->setChecked(s.Checked);
    }
}

QMenu* TViewerFrameWindow::buildMenu(QMenu* menu, const QList<TViewerMenuItem>& items)
{
    for (const TViewerMenuItem& item : items) {
        // An entry is a separator, a sub menu or an action, tested in this order. A name for which
        // no action exists is passed over silently.
        if (item.IsSeparator())
            menu->addSeparator();
        else if (item.IsSubMenu()) {
            QMenu* sub = buildMenu(menu->addMenu(item.Caption), item.Entries);
            // The OnShow action runs every time the sub menu is about to open, before its entries
            // are seen.
            if (QAction* a = Action(item.OnShow))
                connect(sub, &QMenu::aboutToShow, a, &QAction::trigger);
        }
        else if (QAction* a = Action(item.Action))
            menu->addAction(a);
    }
    return menu;
}

void TViewerFrameWindow::createMenus()
{
    for (const TViewerMenuItem& m : fSpec.MainMenu)
        buildMenu(menuBar()->addMenu(m.Caption), m.Entries);
    // The context menus reuse the main menu's QAction objects, so enabling or checking an action
    // shows in all of them at once.
    fTableMenu = buildMenu(new QMenu(this), fSpec.TableMenu);
    fTableMenu->setObjectName(QStringLiteral("MenuTable"));
    fGraphMenu = buildMenu(new QMenu(this), fSpec.GraphContextMenu);
    fGraphMenu->setObjectName(QStringLiteral("MenuGraphic"));
    fMainBar = buildBar("ToolBarMain", fSpec.MainToolBar);
    addToolBar(Qt::TopToolBarArea, fMainBar);
    // Unlike the main bar, the graph bars join no tool bar area. They stay hidden children of the
    // window until they are given another parent and SetToolBars shows them.
    fGraphBar = buildBar("ToolBarGraph", fSpec.GraphToolBar);
    fGraphListBar = buildBar("ToolBarGraphList", fSpec.GraphListToolBar);
    fGraphBar->hide();
    fGraphListBar->hide();
}

QToolBar* TViewerFrameWindow::buildBar(const char* name, const QStringList& buttons)
{
    auto* bar = new QToolBar(this);
    bar->setObjectName(QLatin1String(name));
    bar->setMovable(false);
    for (const QString& b : buttons) {
        // An empty name in the list stands for a separator.
        if (b.isEmpty())
            bar->addSeparator();
        else if (QAction* a = Action(b))
            bar->addAction(a);
    }
    return bar;
}

void TViewerFrameWindow::createBody()
{
    auto* central = new QWidget(this);
    auto* v = new QVBoxLayout(central);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(0);
    v->addWidget(new TDivider(central));
    fPages = new QTabWidget(central);
    fPages->setObjectName(QStringLiteral("Pages"));
    static const char* const names[] = {"TabProbe", "TabGraph", "TabTable", "TabReport"};
    // Tabs are added in index order, and SetPageVisible, SetActivePage and ActivePage use
    // int(page) as the tab index. The object names and captions must therefore keep the order of
    // TViewerPage.
    for (int i = 0; i < VIEWER_PAGE_COUNT; ++i) {
        auto* page = new QWidget(fPages);
        page->setObjectName(QLatin1String(names[i]));
        fPageWidgets[size_t(i)] = page;
        fPages->addTab(page, fSpec.PageCaptions[size_t(i)]);
    }
    v->addWidget(fPages, 1);
    setCentralWidget(central);

    fProgramInfo = new QLabel(this);
    fProgramInfo->setObjectName(QStringLiteral("LabelProgramInfo"));
    QFont bold = fProgramInfo->font();
    bold.setBold(true);
    fProgramInfo->setFont(bold);
    statusBar()->addWidget(fProgramInfo);
    if (fSpec.FilterSwitch) {
        fFilter = new QCheckBox(this);
        fFilter->setObjectName(QStringLiteral("CheckBoxFilter"));
        if (QAction* a = Action(QStringLiteral("ShowFilterQDL"))) {
            fFilter->setText(a->text());
            // A click on the box triggers the action, and the action's toggled sets the box. This
            // cannot loop, because setChecked emits no clicked.
            connect(fFilter, &QCheckBox::clicked, a, &QAction::trigger);
            connect(a, &QAction::toggled, fFilter, &QCheckBox::setChecked);
        }
        // Hidden until syncAction handles a change of "ShowFilterQDL" and applies its visibility.
        fFilter->hide();
        statusBar()->addWidget(fFilter);
    }
    // A deep project folder is shortened in its middle rather than pushing the program's
    // name out of the bar.
    fProjectPath = new TVLElidedLabel(this);
    fProjectPath->setObjectName(QStringLiteral("LabelProjectPath"));
    fProjectPath->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // The stretch gives the path the width the other labels leave.
    statusBar()->addWidget(fProjectPath, 1);
}

void TViewerFrameWindow::createTablePages()
{
    auto fill = [](QWidget* page, QWidget* content) {
        auto* v = new QVBoxLayout(page);
        v->setContentsMargins(2, 2, 2, 2);
        v->addWidget(content);
    };
    fGridDTA = new TVLGridView(Page(TViewerPage::Table));
    fGridDTA->setObjectName(QStringLiteral("GridDTA"));
    fGridDTA->setModel(&fCore.DataTable());
    fGridDTA->SetHeaderLines(3, GRID_HEADER_HEIGHT);
    fGridDTA->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(fGridDTA, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& at) { fTableMenu->popup(fGridDTA->viewport()->mapToGlobal(at)); });
    // Only the left button steps a column's mode; the header reports a click of any.
    auto* buttons = new TButtonWatch(fGridDTA->horizontalHeader()->viewport());
    // sectionClicked comes with the release and does not name the button, so the button is taken
    // from the press noted before it.
    connect(fGridDTA->horizontalHeader(), &QHeaderView::sectionClicked, this, [this, buttons](int column) {
        if (buttons->Last == Qt::LeftButton)
            fCore.TableHeaderClicked(column);
    });
    fill(Page(TViewerPage::Table), fGridDTA);

    fGridLOG = new TVLGridView(Page(TViewerPage::Report));
    fGridLOG->setObjectName(QStringLiteral("GridLOG"));
    fGridLOG->setModel(&fCore.ReportTable());
    fill(Page(TViewerPage::Report), fGridLOG);
}

void TViewerFrameWindow::TableChanged(bool rebuilt)
{
    // Widths are set only for a rebuilt table; after other changes the grid keeps the widths it
    // has.
    if (rebuilt)
        fGridDTA->ApplyColWidths([this](int c) { return fCore.DataTable().ColWidth(c); });
}

void TViewerFrameWindow::ReportChanged()
{
    TVLGridLOGBase& m = fCore.ReportTable();
    fGridLOG->ApplyColWidths([&m](int c) { return m.ColWidth(c); });
    // Columns count from 0, so column 5 needs at least six. An empty or narrower report leaves the
    // current cell alone.
    if (m.rowCount() > 0 && m.columnCount() > 5)
        fGridLOG->setCurrentIndex(m.index(0, 5));
}

void TViewerFrameWindow::AttachGraphMenu()
{
    QWidget* page = Page(TViewerPage::Graph);
    // The policy doubles as the mark that the menu is attached. A second connection would open the
    // menu twice for one request.
    if (page->contextMenuPolicy() == Qt::CustomContextMenu)
        return;
    page->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(page, &QWidget::customContextMenuRequested, this,
            [this, page](const QPoint& at) { fGraphMenu->popup(page->mapToGlobal(at)); });
}

void TViewerFrameWindow::SetCaption(const QString& caption)
{
    setWindowTitle(caption);
}

void TViewerFrameWindow::SetProgramInfo(const QString& text)
{
    fProgramInfo->setText(text);
}

void TViewerFrameWindow::SetProjectPath(const QString& path)
{
    fProjectPath->setText(path);
    // The label may shorten the path; the tip gives it whole.
    fProjectPath->setToolTip(path);
}

void TViewerFrameWindow::SetWindowSize(int width, int height)
{
    resize(width, height);
}

void TViewerFrameWindow::EnsureProbePageHeight(int height)
{
    const int lack = height - Page(TViewerPage::Probe)->height();
    // The window only grows, never shrinks. A page of 550 pixels asked for 600 lacks 50, so the
    // window becomes 80 higher.
    if (lack > 0)
        resize(width(), this->height() + lack + 30);
}

void TViewerFrameWindow::SetToolBars(const TVLEnv& env)
{
    const TProbeToolBarChoice c = ProbeMainToolBar(env.iMainToolBarSize, env.iMainToolBarPos, env.iColorGroup);
    // Adding a bar that is already in the window moves it, so this also serves a changed position.
    addToolBar(ProbeToolBarArea(c.Position), fMainBar);
    applyBarChoice(fMainBar, c);
    // The graph bars keep their place on the graph page; the settings choose their size
    // and colour, and whether they show.
    applyBarChoice(fGraphBar, ProbeGraphToolBar(env.iGraphToolBarSize, env.iGraphToolBarPos, env.iColorGroup));
    applyBarChoice(fGraphListBar, ProbeGraphToolBar(env.iGraphListBarSize, env.iGraphListBarPos, env.iColorGroup));
}

void TViewerFrameWindow::applyBarChoice(QToolBar* bar, const TProbeToolBarChoice& c)
{
    // An empty bar, and a graph bar the family's window has not placed on its page,
    // stay hidden.
    bar->setVisible(c.Visible && !bar->actions().isEmpty() && (bar == fMainBar || bar->parentWidget() != this));
    // A bar the settings hide keeps its old icons; they are set anew once it is to be shown.
    if (!c.Visible)
        return;
    bar->setIconSize(QSize(c.IconSize, c.IconSize));
    // The icon belongs to the shared QAction, so it also appears in the menus, and an action
    // standing in two bars keeps the icon of the bar handled last.
    for (QAction* a : bar->actions())
        if (!a->isSeparator())
            a->setIcon(ProbeActionIcon(glyphOf(a->objectName()), c.ColourGroup, c.IconSize));
}

void TViewerFrameWindow::SetPageVisible(TViewerPage page, bool visible)
{
    // A hidden tab keeps its index, so the page numbers stay valid.
    fPages->setTabVisible(int(page), visible);
}

bool TViewerFrameWindow::PageVisible(TViewerPage page) const
{
    return fPages->isTabVisible(int(page));
}

void TViewerFrameWindow::SetActivePage(TViewerPage page)
{
    fPages->setCurrentIndex(int(page));
}

TViewerPage TViewerFrameWindow::ActivePage() const
{
    // A tab widget without a current page reports -1, which is raised to 0, the first page.
    return TViewerPage(qBound(0, fPages->currentIndex(), VIEWER_PAGE_COUNT - 1));
}

void TViewerFrameWindow::CloseWindow()
{
    close();
}

bool TViewerFrameWindow::SavePageShots(const QString& folder, const QString& prefix)
{
    static const char* const names[] = {"probe", "graph", "table", "report"};
    QDir().mkpath(folder);
    bool ok = true;
    for (int p = 0; p < VIEWER_PAGE_COUNT; ++p) {
        if (!fPages->isTabVisible(p))
            continue;
        fPages->setCurrentIndex(p);
        // Lets the page just switched to be laid out and painted before it is grabbed.
        QCoreApplication::processEvents();
        // save() stands before the &&, so the remaining pages are still written after one has
        // failed. A folder that could not be made shows up here too, as a failed save.
        ok = grab().save(folder + u'/' + prefix + QLatin1String(names[p]) + QStringLiteral(".png")) && ok;
    }
    // The window ends on the first page, not on the one active before.
    fPages->setCurrentIndex(0);
    return ok;
}
