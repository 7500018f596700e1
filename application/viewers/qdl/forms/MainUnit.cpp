/*
 * Builds the window around a viewer core and shows what the core has read. The constructor
 * registers the window as the core's view and lays out the recording and graph pages once; the
 * core then has them filled through the view interface, by DrawProbePage and DrawRecordPanel.
 * Labels are created under string names and found again by the same names, so the creating and the
 * filling code must agree on the spelling. The curve list and the graph work on the core's list
 * model and data, which is why the destructor unhooks them in a fixed order before the core goes.
 */
#include "MainUnit.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QDir>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QListView>
#include <QMenu>
#include <QTabWidget>
#include <QToolBar>
#include <QVBoxLayout>

#include "GraphEditDlg.h"
#include "ProbeGraphControl.h"
#include "ProbeGraphItemDelegate.h"
#include "ToolFirstShow.h"
#include "VLGraphVLL.h"
#include "VLGridView.h"
#include "VLImagePB.h"
#include "VLPictures.h"
#include "VLPlotCore.h"
#include "ViewerFilterDlg.h"
#include "ViewerOptionsFilterDlg.h"
#include "ViewerConvert.h"
#include "ViewerFilter.h"
#include "ViewerQDLProbePage.h"
#include "ViewerRecordPanel.h"

namespace {

// The recording page's picture names stand for pictures of the shared collection.
QString collectionPicture(const QString& name)
{
    if (name == QLatin1String("CABLE"))
        return QStringLiteral("MOD_CABLE");
    if (name == QLatin1String("MOD_SEP"))
        return QStringLiteral("MOD_32");
    if (name == QLatin1String("MOD_UPDATE"))
        return QStringLiteral("MOD_48");
    // From here on the suffix _UPDATE is simply dropped, MOD_PHV_UPDATE giving MOD_PHV; the pairs
    // above follow no such pattern.
    if (name == QLatin1String("MOD_CND_WTW_UPDATE"))
        return QStringLiteral("MOD_CND_WTW");
    if (name == QLatin1String("MOD_PHV_UPDATE"))
        return QStringLiteral("MOD_PHV");
    if (name == QLatin1String("MOD_TAIL_RECT_UPDATE"))
        return QStringLiteral("MOD_TAIL_RECT");
    if (name == QLatin1String("MOD_TAIL_ROUND_UPDATE"))
        return QStringLiteral("MOD_TAIL_ROUND");
    // A name without an entry gives a null string, which DrawProbePage hands to the paint box
    // unchanged.
    return QString();
}

}  // namespace

// The core is built here from the application's command line and handed to the constructor below,
// which does all the set-up.
TMainForm::TMainForm(QWidget* parent)
    : TMainForm(std::make_unique<TViewerQDL>(TVLCommandLine::OfApplication()), parent)
{
}

// The base is built on the core before the member takes it over.
TMainForm::TMainForm(std::unique_ptr<TViewerQDL> core, QWidget* parent)
    : TViewerFrameWindow(*core, parent), fCore(std::move(core))
{
    fCore->SetQDLView(this);
    fConvert = new TViewerConvert(TViewerFamily::QDL, this);
    fGraphEditDlg = new TGraphEditDlgForm(fCore->QDL, this);
    fFilter = new TViewerFilter(TViewerFamily::QDL, this);
    createProbePage();
    createGraphPage();
    // FormShow waits for the first show of the window; by then both pages and the graph control
    // exist, so the core's drawing calls find their widgets.
    ToolOnFirstShow(this, [this] { fCore->FormShow(); });
}

// Members are destroyed before the base class deletes the child widgets. Without these steps the
// list view would still be there when the core, and with it the list's model, is already gone.
TMainForm::~TMainForm()
{
    DetachCore();
    // The core is switched to its null graph first; only then may the control it was using be
    // deleted.
    fCore->Graph.SetGraphControl(fCore->Graph.NullGraph());
    fListBoxGrp->setModel(nullptr);
    fGraphControl.reset();
    fCore->SetQDLView(nullptr);
}

// Lays out the page with empty value labels. Their texts come later from DrawProbePage and
// DrawRecordPanel, which look them up by the names given here.
void TMainForm::createProbePage()
{
    QWidget* page = Page(TViewerPage::Probe);
    auto* h = new QHBoxLayout(page);
    auto* probeBox = new QGroupBox(QStringLiteral("Sonde"), page);
    probeBox->setObjectName(QStringLiteral("PanelProbe"));
    auto* pv = new QVBoxLayout(probeBox);
    pv->setContentsMargins(0, 0, 0, 0);
    fPanelProbe = probeBox;
    fPicture = new QWidget(probeBox);
    fPicture->setObjectName(QStringLiteral("PanelLeft"));
    fPicture->setFixedWidth(200);
    // DrawProbePage colours this panel through its palette, and Qt paints that colour for a plain
    // child widget only when it fills its own background. The width of 200 holds until the first
    // drawing sets the width the picture needs.
    fPicture->setAutoFillBackground(true);
    pv->addWidget(fPicture, 1);
    h->addWidget(probeBox);

    auto* right = new QVBoxLayout;
    auto* rec = new QGroupBox(QStringLiteral("Aufzeichnung"), page);
    auto* rg = new QGridLayout(rec);
    QLabel* name = AddLabel(rec, "LabelRecName");
    name->setToolTip(QStringLiteral("Das ist der Name der Aufzeichnung"));
    name->setStyleSheet(QStringLiteral("color: #0000C0; font-weight: bold;"));
    name->setFrameShape(QFrame::Panel);
    rg->addWidget(name, 0, 0, 1, 2);
    const char* const recRows[][2] = {{"Anzahl Datensätze in Datei", "LabelNumOfRec"},
                                      {"Erster Datenatz", "LabelFirst"},
                                      {"Letzter Datensatz", "LabelLast"}};
    // Row 0 holds the recording's name across both columns, so entry r lands in row r + 1: the
    // last one, r = 2, is in row 3, and the check box follows in row 4. The captions are plain
    // char strings with an umlaut, hence fromUtf8.
    for (int r = 0; r < 3; ++r) {
        rg->addWidget(new QLabel(QString::fromUtf8(recRows[r][0]), rec), r + 1, 0);
        rg->addWidget(AddLabel(rec, recRows[r][1]), r + 1, 1);
    }
    fTOCSection = new QCheckBox(QStringLiteral("Abstichwerte abschnittsweise berechnen"), rec);
    fTOCSection->setObjectName(QStringLiteral("CheckBoxTOCSection"));
    // Qt emits clicked for the operator's click but not for setChecked. A change of the action
    // connected below therefore updates the box without calling SetTOCSection from here.
    connect(fTOCSection, &QCheckBox::clicked, this, [this](bool on) { fCore->SetTOCSection(on); });
    if (QAction* a = Action(QStringLiteral("OptionsTOCSection")))
        connect(a, &QAction::toggled, fTOCSection, &QCheckBox::setChecked);
    rg->addWidget(fTOCSection, 4, 0, 1, 2);
    QLabel* hint = AddLabel(rec, "LabelHintTOC",
                         QString::fromUtf8("Wenn markiert, werden ältere Abstichwerte mit den damals gültigen "
                                           "Parametern berechnet."));
    hint->setWordWrap(true);
    rg->addWidget(hint, 5, 0, 1, 2);
    right->addWidget(rec);

    auto* loc = new QGroupBox(QStringLiteral("Messfeld"), page);
    auto* lg = new QGridLayout(loc);
    lg->addWidget(AddLabel(loc, "LabelTSName"), 0, 0, 1, 2);
    lg->addWidget(new QLabel(QStringLiteral("Messstelle"), loc), 1, 0, 1, 2);
    QLabel* mp = AddLabel(loc, "LabelMPName");
    mp->setToolTip(QStringLiteral("Das ist die Nummer/Kennung der Messtelle"));
    lg->addWidget(mp, 2, 0, 1, 2);
    const char* const locRows[][3] = {{"ROK über NN.", "LabelROKText", "LabelROK"},
                                      {"GOK über NN.", "LabelGOKText", "LabelGOK"},
                                      {"Abstich", "LabelTOCText", "LabelIsTOCDefined"},
                                      {"Mittlere Dichte", "LabelDensText", "LabelMPDensity"},
                                      {"Neigungswinkel", "LabelMPAngleText", "LabelMPAngle"}};
    // Rows 0 to 2 are taken by the two names and the caption between them, so entry 0 starts in
    // row 3 and entry 4, the angle, ends in row 7. The captions are named labels too, because
    // DrawProbePage hides three of them together with their values.
    for (int r = 0; r < 5; ++r) {
        lg->addWidget(AddLabel(loc, locRows[r][1], QString::fromUtf8(locRows[r][0])), r + 3, 0);
        lg->addWidget(AddLabel(loc, locRows[r][2]), r + 3, 1);
    }
    right->addWidget(loc);

    auto* sen = new QGroupBox(QStringLiteral("Aufgezeichnete Sensoren"), page);
    auto* sh = new QHBoxLayout(sen);
    QLabel* mask = AddLabel(sen, "LabelSenMask");
    QFont bold = mask->font();
    bold.setBold(true);
    mask->setFont(bold);
    mask->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    sh->addWidget(mask);
    sh->addWidget(AddLabel(sen, "LabelSenNorm"));
    sh->addWidget(AddLabel(sen, "LabelSenValue"));
    right->addWidget(sen);
    right->addStretch(1);
    h->addLayout(right, 1);
}

// The list view, its delegate and the graph control are wired to objects inside the core, so fCore
// must be set before this runs and must stay the same core afterwards.
void TMainForm::createGraphPage()
{
    QWidget* page = Page(TViewerPage::Graph);
    auto* h = new QHBoxLayout(page);
    h->setContentsMargins(2, 2, 2, 2);
    // Each bar lies above its part of the page.
    auto column = [h](QToolBar* bar, QWidget* part, int stretch) {
        auto* v = new QVBoxLayout;
        v->setSpacing(2);
        v->addWidget(bar);
        v->addWidget(part, 1);
        h->addLayout(v, stretch);
    };
    fListBoxGrp = new QListView(page);
    fListBoxGrp->setObjectName(QStringLiteral("ListBoxGrp"));
    TProbeGraphListModel& model = fCore->Graph.Model();
    fListBoxGrp->setModel(&model);
    fGraphItems = new TProbeGraphItemDelegate(fCore->QDL.GRAPHIC, fListBoxGrp);
    fGraphItems->SetDotPainter(&TVLPlotCore::PaintValueAtPos);
    fListBoxGrp->setItemDelegate(fGraphItems);
    // Tells Qt that one row's size holds for all rows, which spares measuring each of them; the
    // delegate must therefore not give rows of different heights.
    fListBoxGrp->setUniformItemSizes(true);
    fListBoxGrp->setSelectionMode(QAbstractItemView::SingleSelection);
    fListBoxGrp->setFixedWidth(220);
    // Stretch 0 keeps the list at its fixed 220 pixels; the graph's column, added with stretch 1,
    // takes the width that is left.
    column(GraphListToolBar(), fListBoxGrp, 0);
    auto* host = new QWidget(page);
    host->setObjectName(QStringLiteral("GraphHost"));
    // The graph control fills its host through the host's layout.
    auto* hl = new QVBoxLayout(host);
    hl->setContentsMargins(0, 0, 0, 0);
    column(GraphToolBar(), host, 1);
    fGraphControl = std::make_unique<TProbeGraphControl>(host, fCore->QDL, fCore->MainDTA);
    fCore->Graph.SetGraphControl(*fGraphControl);

    // The list's marked row and the view's current row stay one.
    connect(&model, &TProbeGraphListModel::ItemIndexChanged, fListBoxGrp, [this, &model](int row) {
        const QModelIndex i = model.index(row);
        // Setting the index fires currentChanged and so calls SetItemIndex on the model again; the
        // comparison ends that circle as soon as both sides agree.
        if (fListBoxGrp->currentIndex() != i)
            fListBoxGrp->setCurrentIndex(i);
    });
    // setModel above created this selection model. Another setModel would create a new one and
    // leave this connection behind on the old. When no row is current, the index is invalid and
    // its row, -1, goes to the model.
    connect(fListBoxGrp->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [&model](const QModelIndex& i) { model.SetItemIndex(i.row()); });
    // A click on the row that is already current changes no index, so currentChanged stays silent;
    // the core hears of clicks on this separate path.
    connect(fListBoxGrp, &QListView::clicked, this, [this](const QModelIndex& i) { fCore->GraphListClick(i.row()); });
    connect(fListBoxGrp, &QListView::doubleClicked, this,
            [this](const QModelIndex& i) { fCore->GraphListDblClick(i.row()); });
}

// Can run repeatedly on the same window: the parts of the device picture are created anew from the
// core's data, whereas the labels beside it only change their text and visibility.
void TMainForm::DrawProbePage()
{
    ClearPB(fPicture);
    for (QObject* o : fPicture->children())
        if (o->objectName().startsWith(QLatin1String("BEVEL_")) || o->objectName().startsWith(QLatin1String("IMAGE_")))
            delete o;
    const TVLTarget& d = fCore->QDL;
    const TViewerProbePicture p = ViewerProbePicture(d, fCore->IsAdmin());
    fPicture->setFixedWidth(p.PanelWidth);
    QPalette pal = fPicture->palette();
    pal.setColor(QPalette::Window, p.Korvan ? QColor(0xC0, 0xC0, 0xC0) : pal.color(QPalette::Window));
    fPicture->setPalette(pal);
    // With Korvan set, DrawDevice draws the device in one call. Otherwise the chain's items are
    // placed one by one, as picture boxes or text labels, at the bounds ViewerProbePicture has
    // worked out.
    if (p.Korvan) {
        DrawDevice(fPicture, d, 10, 10, fCore->IsAdmin(), false);
    } else {
        for (const TVLChainItem& i : p.Chain.Items) {
            const QRect& b = i.Bounds;
            if (i.Kind == TVLChainItem::ckPaintBox) {
                TVLPaintBoxPB* box = CreatePaintBox(fPicture, i.Name, b.left(), b.top(), b.width(), b.height(),
                                                    collectionPicture(i.Bitmap));
                // The box itself was given the translated collection name; the property keeps the
                // name the chain used.
                box->setProperty("picture", i.Bitmap);
            } else {
                CreateLabel(fPicture, i.Name, b.left(), b.top(), b.width(), b.height(), VL_CHAIN_LABEL_COLOR,
                            VL_CHAIN_LABEL_FONT, VL_CHAIN_LABEL_SIZE, clBlack, 0, true, Qt::AlignLeft | Qt::AlignTop,
                            i.Caption);
            }
        }
    }
    for (const TViewerProbeLine& l : p.Lines) {
        auto* line = new QFrame(fPicture);
        line->setObjectName(l.Name);
        line->setGeometry(l.Bounds);
        line->setFrameShape(QFrame::HLine);
        line->setFrameShadow(QFrame::Sunken);
        // Qt does not show a child added to an already visible parent by itself, so visibility is
        // set explicitly. A line not to be drawn still exists under its name, hidden.
        line->setVisible(l.Drawn);
    }
    EnsureProbePageHeight(p.NeededHeight);

    const TViewerLocation loc = ViewerDrawLocation(d, fCore->PrsExist);
    Label(QStringLiteral("LabelRecName"))->setText(loc.RecName);
    Label(QStringLiteral("LabelTSName"))->setText(loc.TSName);
    Label(QStringLiteral("LabelMPName"))->setText(loc.MPName);
    Label(QStringLiteral("LabelGOK"))->setText(loc.GOK);
    Label(QStringLiteral("LabelROK"))->setText(loc.ROK);
    Label(QStringLiteral("LabelIsTOCDefined"))->setText(loc.TOCDefined);
    Label(QStringLiteral("LabelMPDensity"))->setText(loc.Density);
    Label(QStringLiteral("LabelMPAngle"))->setText(loc.Angle);
    Label(QStringLiteral("LabelSenMask"))->setText(loc.SenMask.trimmed());
    Label(QStringLiteral("LabelSenNorm"))->clear();
    Label(QStringLiteral("LabelSenValue"))->clear();
    // Caption, value and hint vanish together, and since Qt's layouts give no room to hidden
    // widgets the block closes up.
    for (const char* n : {"LabelTOCText", "LabelIsTOCDefined", "LabelHintTOC"})
        Label(QLatin1String(n))->setVisible(loc.ShowTOC);
    fTOCSection->setVisible(loc.ShowTOC);
    Label(QStringLiteral("LabelSenValue"))->setVisible(loc.ShowTOC);
    for (const char* n : {"LabelDensText", "LabelMPDensity"})
        Label(QLatin1String(n))->setVisible(loc.ShowDensity);
    for (const char* n : {"LabelMPAngleText", "LabelMPAngle"})
        Label(QLatin1String(n))->setVisible(loc.ShowAngle);
}

// Fills just the three labels DrawProbePage leaves alone, so the record figures can be renewed
// without rebuilding the device picture.
void TMainForm::DrawRecordPanel()
{
    const TViewerRecordPanel r = ViewerDrawRecord(fCore->QDL.IsUTC(), fCore->MainDTA);
    Label(QStringLiteral("LabelNumOfRec"))->setText(r.NumOfRec);
    Label(QStringLiteral("LabelFirst"))->setText(r.First);
    Label(QStringLiteral("LabelLast"))->setText(r.Last);
}

TOptionsFilterDlgForm* TMainForm::OptionsFilter() const
{
    return fFilter->OptionsFilter();
}

TFilterDlgForm* TMainForm::FilterDlg() const
{
    return fFilter->FilterDlg();
}

// The one dialog made in the constructor serves each call. Both arguments are passed on by
// reference, so what the dialog changes in them reaches the caller along with the returned result.
int TMainForm::ExecGraphEdit(TVLGraphElemVLL& data, bool& asDefault)
{
    return fGraphEditDlg->Edit(data, asDefault);
}

// Names are offered to the conversion first, then compared with the filter action, and whatever is
// left goes to the frame. The state and the job are passed as functions, so they are read when the
// action runs and not when it is bound.
TProbeRun TMainForm::WindowHandler(const QString& name)
{
    if (TProbeRun run = fConvert->Handler(
            name, [this] { return fCore->IsOK; }, fCore->ENV, [this] { return fCore->ConvertJob(); }))
        return run;
    if (name == QLatin1String("FilterQDL"))
        return [this] {
            // Tested at the moment of the click: without an initialised data file there is no time
            // range to offer, and the action does nothing.
            if (fCore->MainDTA.IsInitDone())
                fFilter->Execute(*fCore, fCore->FirstTime(), fCore->LastTime(), fCore->RecordingText(),
                                 fCore->ProbeText());
        };
    return TViewerFrameWindow::WindowHandler(name);
}

// Gives null until createGraphPage has made the control, and again once the destructor has dropped
// it.
TVLGraphBase* TMainForm::PrintedGraph() const
{
    return fGraphControl ? &fGraphControl->Grp() : nullptr;
}
