/*
 * Builds and runs the viewer's main window over a TViewerWDL core that it owns. The constructor
 * creates the widgets and binds the keys, and the core's FormShow runs at the first show. The view
 * methods then copy the core's data into labels, grids, log memo and graph page. User commands
 * reach the same private methods by two ways, shortcuts through runKey and actions through
 * WindowHandler. The methods that open a dialog set fDialogOpen around it, and runKey reads it to
 * hold back keys that would open another.
 */
#include "MainUnit.h"

#include <QCoreApplication>
#include <QDir>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QPlainTextEdit>
#include <QShortcut>
#include <QTabWidget>
#include <QTableWidget>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

#include "OptionsGrpDlg.h"
#include "SelectGraphDlg.h"
#include "ToolFirstShow.h"
#include "VLGraphWDL.h"
#include "VLGridView.h"
#include "VLMessageBox.h"
#include "ViewerConvert.h"
#include "ViewerFilter.h"
#include "ViewerWDLGraphPage.h"
#include "ViewerRecordPanel.h"
#include "ViewerWDLPage.h"

namespace {

// The parent owns the grid, as usual in Qt, so the raw pointer that is returned needs no delete.
QTableWidget* inputGrid(QWidget* parent, const char* name)
{
    auto* g = new QTableWidget(parent);
    g->setObjectName(QLatin1String(name));
    g->setSelectionBehavior(QAbstractItemView::SelectRows);
    g->setEditTriggers(QAbstractItemView::NoEditTriggers);
    g->verticalHeader()->setVisible(false);
    g->verticalHeader()->setDefaultSectionSize(20);
    g->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    // Changes a copy of the grid's palette in one role only, so that text and selection keep the
    // colours they had.
    QPalette pal = g->palette();
    pal.setColor(QPalette::Base, QColor(0xFF, 0xFF, 0xE1));
    g->setPalette(pal);
    return g;
}

// clear() drops the old cells and headers but keeps the grid's size, so both counts are set anew;
// an empty table leaves a grid of 0 by 0. The grid takes ownership of the items it is given.
void fillGrid(QTableWidget* g, const TViewerWDLTable& t)
{
    g->clear();
    g->setColumnCount(int(t.Columns.size()));
    g->setRowCount(int(t.Rows.size()));
    QStringList headers;
    for (const TViewerWDLColumn& c : t.Columns)
        headers << c.Header;
    g->setHorizontalHeaderLabels(headers);
    for (int c = 0; c < t.Columns.size(); ++c)
        g->setColumnWidth(c, t.Columns.at(c).Width);
    for (int r = 0; r < t.Rows.size(); ++r)
        for (int c = 0; c < t.Rows.at(r).size(); ++c)
            g->setItem(r, c, new QTableWidgetItem(t.Rows.at(r).at(c)));
}

}  // namespace

// Makes the core from the application's command line and hands it to the other constructor, which
// accepts any ready core.
TMainForm::TMainForm(QWidget* parent)
    : TMainForm(std::make_unique<TViewerWDL>(TVLCommandLine::OfApplication()), parent)
{
}

// The base is built on the core before the member takes it over.
TMainForm::TMainForm(std::unique_ptr<TViewerWDL> core, QWidget* parent)
    : TViewerFrameWindow(*core, parent), fCore(std::move(core))
{
    // The view is registered before its widgets exist, so nothing from here to the end of
    // createGraphPage may lead the core to draw: DrawWDLPage needs fGridAI and GraphDrawn needs
    // fGraphPage.
    fCore->SetWDLView(this);
    fConvert = new TViewerConvert(TViewerFamily::WDL, this);
    fFilter = new TViewerFilter(TViewerFamily::WDL, this);
    fOptionsGrp = new TOptionsGrpDlgForm(this);
    fSelectGraph = new TSelectGraphDlgForm(fCore->WDL, this);
    createProbePage();
    createGraphPage();
    createKeys();
    // Which keys are live depends on the current page, so each change of tab works them out again.
    connect(Pages(), &QTabWidget::currentChanged, this, [this] { enableKeys(); });
    // FormShow has to come first, because IsLoaded is asked about its outcome. The keys are set in
    // either case, with or without data.
    ToolOnFirstShow(this, [this] {
        fCore->FormShow();
        if (fCore->IsLoaded())
            fGraphPage->Graph()->SetZIPMode(true);
        enableKeys();
    });
}

// After this body fCore goes first, as a member, and only then does the base class delete the
// child widgets. The links between the two sides are therefore cut here, while both still live;
// the list would otherwise outlast its model.
TMainForm::~TMainForm()
{
    DetachCore();
    fCore->SetGraph(nullptr);
    fGraphPage->List()->setModel(nullptr);
    fCore->SetWDLView(nullptr);
}

// Places the logger's box and the recording's data side by side above the tabs. The labels are
// created under an object name, and DrawWDLPage and DrawRecordPanel fetch them by that same name,
// so a rename has to be made in both places.
void TMainForm::createProbePage()
{
    QWidget* page = Page(TViewerPage::Probe);
    auto* v = new QVBoxLayout(page);
    auto* top = new QHBoxLayout;
    auto* wdl = new QGroupBox(QStringLiteral("WDL"), page);
    wdl->setObjectName(QStringLiteral("PanelWDL"));
    // Needed for the grey below: a child widget does not paint its own window colour by default
    // but lets the parent's background through.
    wdl->setAutoFillBackground(true);
    QPalette grey = wdl->palette();
    grey.setColor(QPalette::Window, QColor(0xC0, 0xC0, 0xC0));
    wdl->setPalette(grey);
    wdl->setFixedWidth(160);
    auto* wv = new QVBoxLayout(wdl);
    QLabel* serial = AddLabel(wdl, "LabelWDLSerID");
    QFont big = serial->font();
    // Scales the label's own font instead of setting a fixed size, so the number grows with the
    // font in use.
    big.setPointSizeF(big.pointSizeF() * 2.2);
    big.setBold(true);
    serial->setFont(big);
    serial->setAlignment(Qt::AlignCenter);
    wv->addWidget(serial);
    QLabel* nameID = AddLabel(wdl, "LabelWDLNameID2");
    nameID->setAlignment(Qt::AlignCenter);
    wv->addWidget(nameID);
    wv->addStretch(1);
    top->addWidget(wdl);

    auto* rec = new QGroupBox(QStringLiteral("Aufzeichnung"), page);
    auto* rg = new QGridLayout(rec);
    QLabel* name = AddLabel(rec, "LabelRecName");
    name->setToolTip(QStringLiteral("Das ist der Name der Aufzeichnung"));
    name->setStyleSheet(QStringLiteral("color: #0000C0; font-weight: bold;"));
    rg->addWidget(name, 0, 0, 1, 2);
    // Each entry holds the caption, the object name of the value label and the text it shows until
    // DrawRecordPanel fills it.
    const char* const rows[][3] = {{"Anzahl Datensätze", "LabelNumOfRec", "keine Daten"},
                                   {"Erster Datenatz", "LabelTimeFirst", "-"},
                                   {"Letzter Datensatz", "LabelTimeLast", "-"}};
    // Grid row 0 belongs to the recording's name, which spans two columns, so entry r goes to row
    // r + 1: "LabelTimeLast", entry 2, stands in row 3.
    for (int r = 0; r < 3; ++r) {
        rg->addWidget(new QLabel(QString::fromUtf8(rows[r][0]), rec), r + 1, 0);
        rg->addWidget(AddLabel(rec, rows[r][1], QString::fromUtf8(rows[r][2])), r + 1, 1);
    }
    rg->addWidget(new QLabel(QStringLiteral("Messfeld"), rec), 0, 2);
    rg->addWidget(AddLabel(rec, "LabelTSName"), 1, 2);
    rg->addWidget(new QLabel(QStringLiteral("Messstelle"), rec), 2, 2);
    QLabel* mp = AddLabel(rec, "LabelMPName");
    mp->setToolTip(QStringLiteral("Das ist die Nummer/Kennung der Messtelle"));
    rg->addWidget(mp, 3, 2);
    rg->setColumnStretch(1, 1);
    rg->setColumnStretch(2, 1);
    top->addWidget(rec, 1);
    v->addLayout(top);

    fPagesRec = new QTabWidget(page);
    fPagesRec->setObjectName(QStringLiteral("PagesRec"));
    fGridAI = inputGrid(fPagesRec, "GridAI");
    fGridDI = inputGrid(fPagesRec, "GridDI");
    fMemoLog = new QPlainTextEdit(fPagesRec);
    fMemoLog->setObjectName(QStringLiteral("MemoLogFile"));
    fMemoLog->setReadOnly(true);
    fMemoLog->setLineWrapMode(QPlainTextEdit::NoWrap);
    // DrawWDLPage addresses these tabs by number, 0 for analog, 1 for digital and 2 for the log,
    // so their order must not change without it.
    fPagesRec->addTab(fGridAI, QStringLiteral("&1-Analog-IN"));
    fPagesRec->addTab(fGridDI, QStringLiteral("&2-Digital-IN"));
    fPagesRec->addTab(fMemoLog, QStringLiteral("&3-Logdatei"));
    v->addWidget(fPagesRec, 1);
}

void TMainForm::createGraphPage()
{
    QWidget* page = Page(TViewerPage::Graph);
    auto* v = new QVBoxLayout(page);
    v->setContentsMargins(2, 2, 2, 2);
    fGraphPage = new TViewerWDLGraphPage(*fCore, page);
    v->addWidget(fGraphPage);
    const TViewerWindowSpec spec = fCore->WindowSpec();
    // A name for which Action returns null is passed over silently, so a misspelled name shows
    // only as a missing button.
    auto bar = [this](const char* name, const QStringList& actions) {
        auto* b = new QToolBar(fGraphPage);
        b->setObjectName(QLatin1String(name));
        b->setIconSize(QSize(24, 24));
        for (const QString& a : actions)
            if (QAction* act = Action(a))
                b->addAction(act);
        return b;
    };
    // These short texts become the icon text of the actions, which is what a QToolButton shows for
    // its default action. New, Scan and Delete have an empty caption in the action table and
    // depend on it.
    const std::pair<const char*, const char*> listButtons[] = {
        {"GraphListUp", "Auf"}, {"GraphListDown", "Ab"},       {"GraphEdit", "Bearbeiten"},
        {"GraphNew", "Neu"},    {"GraphScan", "Liste neu"}, {"GraphDelete", "Entfernen"}};
    for (const auto& [name, text] : listButtons)
        if (QAction* a = Action(QLatin1String(name)))
            a->setIconText(QString::fromUtf8(text));
    // The list's buttons in two rows, so that all six fit the list's width.
    auto* listBar = new QWidget(fGraphPage);
    listBar->setObjectName(QStringLiteral("ToolBarGraphList"));
    auto* lg = new QGridLayout(listBar);
    lg->setContentsMargins(0, 0, 0, 0);
    lg->setSpacing(1);
    for (int i = 0; i < spec.GraphListToolBar.size(); ++i)
        if (QAction* a = Action(spec.GraphListToolBar.at(i))) {
            auto* b = new QToolButton(listBar);
            b->setDefaultAction(a);
            b->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
            // The place comes from the index in the list: i = 4, GraphScan, lands in row 1, column
            // 1. An action that is not found leaves its place empty, and the others do not move
            // up.
            lg->addWidget(b, i / 3, i % 3);
        }
    // Position 0 puts each bar ahead of what the graph page has already laid out in that column.
    fGraphPage->ListColumn()->insertWidget(0, listBar);
    fGraphPage->GraphColumn()->insertWidget(0, bar("ToolBarGraph", spec.GraphToolBar));
    connect(fGraphPage, &TViewerWDLGraphPage::EditRequested, this, [this] { graphEdit(); });
}

void TMainForm::createKeys()
{
    for (const TViewerWDLKey& k : ViewerWDLKeys()) {
        auto* s = new QShortcut(QKeySequence(k.Key), this);
        s->setContext(Qt::WindowShortcut);
        // Stays off until enableKeys runs, at the first show, on a change of tab or when the graph
        // is drawn.
        s->setEnabled(false);
        // The row is captured by value because the list it comes from is a temporary that is gone
        // after the loop; a reference would dangle by the time the key is pressed.
        connect(s, &QShortcut::activated, this, [this, k] { runKey(k); });
        fKeys.append({k, s});
    }
}

// Compares the text exactly as ViewerWDLKeys spells it, so "ctrl+n" finds nothing; the result is
// null for an unknown key.
QShortcut* TMainForm::KeyShortcut(const QString& key) const
{
    for (const auto& [k, s] : fKeys)
        if (k.Key == key)
            return s;
    return nullptr;
}

// The keys live only on the pages that use them, so that the other pages keep their
// arrows, Home and End.
void TMainForm::enableKeys()
{
    const bool graph = ActivePage() == TViewerPage::Graph && PageVisible(TViewerPage::Graph);
    const bool table = ActivePage() == TViewerPage::Table && PageVisible(TViewerPage::Table);
    // A key is live if the current page has a command for it. On the table page only Up and Down
    // qualify, so Left, Right, Home and End stay with the grid.
    for (const auto& [k, s] : fKeys)
        s->setEnabled((graph && k.Graph != TViewerWDLKeyCmd::None) || (table && k.Table != TViewerWDLKeyCmd::None));
}

// Moves the table's current row directly. On the graph page, the four commands that change the
// list through a dialog go to this window's own methods, and the rest are passed on to the graph
// page.
void TMainForm::runKey(const TViewerWDLKey& k)
{
    if (k.OpensDialog && fDialogOpen)
        return;
    if (ActivePage() == TViewerPage::Table) {
        // Without a current cell both numbers are -1. The column is then raised to 0, RowUp does
        // nothing and RowDown goes to row 0, provided the table has a row.
        const int row = GridDTA()->currentIndex().row();
        const int column = qMax(0, GridDTA()->currentIndex().column());
        if (k.Table == TViewerWDLKeyCmd::RowUp && row > 0)
            GridDTA()->setCurrentIndex(fCore->TableModel.index(row - 1, column));
        else if (k.Table == TViewerWDLKeyCmd::RowDown && row + 1 < fCore->TableModel.rowCount())
            GridDTA()->setCurrentIndex(fCore->TableModel.index(row + 1, column));
        return;
    }
    if (ActivePage() != TViewerPage::Graph)
        return;
    switch (k.Graph) {
    case TViewerWDLKeyCmd::New: graphNew(); break;
    case TViewerWDLKeyCmd::Edit: graphEdit(); break;
    case TViewerWDLKeyCmd::Delete: graphDelete(); break;
    case TViewerWDLKeyCmd::Scan: graphScan(); break;
    default: fGraphPage->Command(k.Graph); break;
    }
}

void TMainForm::DrawWDLPage()
{
    const TVLTarget_WDLV2& w = fCore->WDL;
    Label(QStringLiteral("LabelTSName"))->setText(CP_ToUnicode(w.READ.TS_Name));
    Label(QStringLiteral("LabelMPName"))->setText(CP_ToUnicode(w.READ.MP_Name));
    Label(QStringLiteral("LabelRecName"))->setText(CP_ToUnicode(w.READ.Name));
    Label(QStringLiteral("LabelWDLSerID"))->setText(QString::number(w.MAIN.iSerialID));
    Label(QStringLiteral("LabelWDLNameID2"))->setText(CP_ToUnicode(w.MAIN.sNameID));
    const TViewerWDLTable ai = ViewerWDLDrawAI(w);
    const TViewerWDLTable di = ViewerWDLDrawDI(w);
    fillGrid(fGridAI, ai);
    fillGrid(fGridDI, di);
    fPagesRec->setTabVisible(0, !ai.Rows.isEmpty());
    fPagesRec->setTabVisible(1, !di.Rows.isEmpty());
    // Opens the first tab that has something to show. With no analog but two digital inputs that
    // is tab 1; with neither it is the log, which is not hidden here.
    fPagesRec->setCurrentIndex(!ai.Rows.isEmpty() ? 0 : !di.Rows.isEmpty() ? 1 : 2);
}

// An empty time text is replaced by the dash the label was created with, so the field does not
// look blank.
void TMainForm::DrawRecordPanel()
{
    const TViewerRecordPanel r = ViewerDrawRecord(fCore->WDL.IsUTC(), fCore->MainDTA);
    Label(QStringLiteral("LabelNumOfRec"))->setText(r.NumOfRec);
    Label(QStringLiteral("LabelTimeFirst"))->setText(r.First.isEmpty() ? QStringLiteral("-") : r.First);
    Label(QStringLiteral("LabelTimeLast"))->setText(r.Last.isEmpty() ? QStringLiteral("-") : r.Last);
}

// Replaces the memo's whole text; the lines are expected without their line breaks, which are put
// back here.
void TMainForm::ShowLogFile(const QStringList& lines)
{
    fMemoLog->setPlainText(lines.join(u'\n'));
}

void TMainForm::GraphDrawn()
{
    fGraphPage->Graph()->SetBG(fCore->IsGraphBlackBG);
    // Needed besides the tab signal, since enableKeys also asks whether the page is visible, and
    // that can change without a switch of tab.
    enableKeys();
}

void TMainForm::ShowInfoPanel(bool shown)
{
    fGraphPage->InfoPanel()->setVisible(shown);
}

// A full list returns before anything is disabled. After DisableGraphActions, cancelling must also
// reach EnableGraphActions, or the actions would stay off.
void TMainForm::graphNew()
{
    if (fCore->ElementCount() >= WDL_GRAPHIC_MAX_ELEMS)
        return;
    fCore->DisableGraphActions();
    // Set only around exec(), which runs an event loop of its own; runKey can be called from
    // within it and checks the flag.
    fDialogOpen = true;
    const int result = fSelectGraph->exec();
    fDialogOpen = false;
    if (result == QDialog::Accepted)
        fCore->AddElement(fSelectGraph->Data);
    fCore->EnableGraphActions();
}

// The dialog edits a copy in its Data, and only accepting it writes the copy back to the row it
// came from. Without a selection, or with a row past the end, nothing opens.
void TMainForm::graphEdit()
{
    const int row = fGraphPage->Selected();
    if (row < 0 || row >= fCore->ElementCount())
        return;
    fOptionsGrp->Data = fCore->Element(row);
    fDialogOpen = true;
    const int result = fOptionsGrp->exec();
    fDialogOpen = false;
    if (result == QDialog::Accepted)
        fCore->EditElement(row, fOptionsGrp->Data);
}

void TMainForm::graphDelete()
{
    // Read once before the question, so the element deleted is the one that was selected when the
    // user asked for it.
    const int row = fGraphPage->Selected();
    if (row < 0)
        return;
    fCore->DisableGraphActions();
    fDialogOpen = true;
    const int answer = VLMessageDlg(QStringLiteral("Sensor aus Grafikliste entfernen ?"), mtWarning,
                                    {mbYes, mbNo, mbCancel}, 0);
    fDialogOpen = false;
    if (answer == mrYes)
        fCore->DeleteElement(row);
    fCore->EnableGraphActions();
}

// RebuildElements gives up the present list, so the user is asked first; No, Cancel and closing
// the box all leave the list as it is.
void TMainForm::graphScan()
{
    fDialogOpen = true;
    const int answer = VLMessageDlg(QString::fromUtf8("Die Grafikliste wird gelöscht und anschließend neu erzeugt.\n"
                                                      "Dabei werden alle aufgezeichneten Sensoren in die Liste "
                                                      "übernommen.\nListe jetzt neu anlegen ?"),
                                    mtWarning, {mbYes, mbNo, mbCancel}, 0);
    fDialogOpen = false;
    if (answer == mrYes)
        fCore->RebuildElements();
}

// Asks the converter first, then the four graph commands, then the base class; the first that
// knows the name wins. An empty TProbeRun means the converter does not handle it.
TProbeRun TMainForm::WindowHandler(const QString& name)
{
    if (TProbeRun run = fConvert->Handler(
            name, [this] { return fCore->IsOK; }, fCore->ENV, [this] { return fCore->ConvertJob(); }))
        return run;
    static const std::pair<const char*, void (TMainForm::*)()> graph[] = {{"GraphNew", &TMainForm::graphNew},
                                                                         {"GraphEdit", &TMainForm::graphEdit},
                                                                         {"GraphDelete", &TMainForm::graphDelete},
                                                                         {"GraphScan", &TMainForm::graphScan}};
    // The pointer is captured under a new variable because a structured binding cannot be captured
    // by its plain name before C++20.
    for (const auto& [n, run] : graph)
        if (name == QLatin1String(n))
            return [this, run = run] { (this->*run)(); };
    return TViewerFrameWindow::WindowHandler(name);
}

// Hands out the very graph the page shows, not a copy.
TVLGraphBase* TMainForm::PrintedGraph() const
{
    return fGraphPage->Graph();
}
