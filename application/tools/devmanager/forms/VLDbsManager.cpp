/*
 * Builds the two-page manager dialog and keeps its buttons, panels and link list in step with the
 * data sets of fCore.DBS. The constructor makes the models, then the pages that show them, and
 * connects the data sets' signals to RefreshDevPage and RefreshAPPage. The button handlers take
 * the current record from fCore, run a dialog and hand the result back to fCore only when it was
 * confirmed. While AssignExecute has the device table switched to other devices, fAssigning keeps
 * RefreshAPPage from running.
 */
#include "VLDbsManager.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

#include "DbsLinksModel.h"
#include "DevManager.h"
#include "VLClientDataSet.h"
#include "VLDataSetModel.h"
#include "VLDbsEditAP.h"
#include "VLDbsEditDev.h"
#include "VLDbsGrid.h"
#include "VLDbsSelectDev.h"
#include "VLDbsTools.h"
#include "VLMessageBox.h"

namespace {

// A bar over a grid: bold text on the highlight colour.
QLabel* HeaderBar(QWidget* parent, const char* name, const QString& text)
{
    auto* l = new QLabel(text, parent);
    l->setObjectName(QLatin1String(name));
    // A label does not paint its own background by default; without this the highlight colour set
    // below would not show.
    l->setAutoFillBackground(true);
    QPalette p = l->palette();
    // setColor without a colour group sets the active, inactive and disabled colours alike, so the
    // bar looks the same when the window loses the focus.
    p.setColor(QPalette::Window, p.color(QPalette::Highlight));
    p.setColor(QPalette::WindowText, p.color(QPalette::HighlightedText));
    l->setPalette(p);
    QFont f = l->font();
    f.setBold(true);
    l->setFont(f);
    l->setContentsMargins(6, 3, 6, 3);
    return l;
}

QPushButton* Button(QWidget* parent, const char* name, const QString& text)
{
    auto* b = new QPushButton(text, parent);
    b->setObjectName(QLatin1String(name));
    // Push buttons in a dialog are auto-default unless told otherwise, and one with the focus
    // would take over the Enter key. Switched off here, Enter stays with BtnClose, which the
    // constructor makes the default button.
    b->setAutoDefault(false);
    return b;
}

}  // namespace

TVLDbsManagerForm::TVLDbsManagerForm(QWidget* owner, TDevManager& core) : QDialog(owner), fCore(core)
{
    setObjectName(QStringLiteral("VLDbsManagerForm"));
    setWindowTitle(TDevManager::Title());
    setModal(true);
    EditAP = new TVLDbsEditAP(this);
    EditDev = new TVLDbsEditDev(this);
    SelectDev = new TVLDbsSelectDev(this);

    TVLDbsModul& dbs = fCore.DBS;
    // The models come before the pages, because CreateDevicePage and CreateAPPage hand these
    // pointers to their grids.
    fDevModel = new TVLDataSetModel(dbs.DEVDataSet, DBSTOOL_DeviceColumns(), this);
    fAPModel = new TVLDataSetModel(dbs.APDataSet,
                                   {{QStringLiteral("Index"), QStringLiteral("Nr."), 34},
                                    {QStringLiteral("AccessTypeStr"), QStringLiteral("Typ"), 50},
                                    {QStringLiteral("Information"), QStringLiteral("Beschreibung"), 150},
                                    {QStringLiteral("Location"), QStringLiteral("Messtelle / Verwendung"), 150}},
                                   this);
    // A second model over the same device data set, cut to the first four columns. LinksModel sits
    // on top of it and narrows the rows to one access point, while fDevModel goes on showing the
    // full table.
    fLinkSource = new TVLDataSetModel(dbs.DEVDataSet, DBSTOOL_DeviceColumns().mid(0, 4), this);
    LinksModel = new TDbsLinksModel(fLinkSource, this);

    PageControl = new QTabWidget(this);
    PageControl->setObjectName(QStringLiteral("PageControl"));
    // The device page has to be made first: CreateAPPage reads the column widths of DBGridDev.
    TabDevice = CreateDevicePage();
    TabAP = CreateAPPage();
    PageControl->addTab(TabDevice, QStringLiteral("&Datenlogger / Sonden"));
    PageControl->addTab(TabAP, QStringLiteral("&Verbindungen"));
    // Connected after the tabs are added, so the index change from -1 to 0 that the first addTab
    // causes does not run the refreshes.
    connect(PageControl, &QTabWidget::currentChanged, this, [this] {
        RefreshDevPage();
        RefreshAPPage();
    });

    BtnClose = new QPushButton(QString::fromUtf8("Manager schließen"), this);
    BtnClose->setObjectName(QStringLiteral("BtnClose"));
    BtnClose->setDefault(true);
    connect(BtnClose, &QPushButton::clicked, this, &QDialog::accept);
    auto* bottom = new QHBoxLayout;
    bottom->addStretch();
    bottom->addWidget(BtnClose);
    auto* main = new QVBoxLayout(this);
    main->addWidget(PageControl, 1);
    main->addLayout(bottom);

    // Moving to another access point changes only what the second page shows, so the device page
    // is left alone here.
    connect(dbs.APDataSet, &TVLClientDataSet::AfterScroll, this, &TVLDbsManagerForm::RefreshAPPage);
    connect(dbs.APDataSet, &TVLClientDataSet::DataChanged, this, &TVLDbsManagerForm::RefreshAPPage);
    // A change in the device table can also change which devices are linked, so both pages follow
    // it. Passing this as the context object ends the connection when the form is destroyed.
    connect(dbs.DEVDataSet, &TVLClientDataSet::DataChanged, this, [this] {
        RefreshDevPage();
        RefreshAPPage();
    });
    setFixedSize(800, 600);
}

QWidget* TVLDbsManagerForm::CreateDevicePage()
{
    auto* page = new QWidget(this);
    page->setObjectName(QStringLiteral("TabDevice"));
    LabelDevHeader = HeaderBar(page, "LabelDevHeader", QStringLiteral("Registrierte Sonden und Datenlogger"));
    DBGridDev = new TVLDbsGrid(page, "DBGridDev", fDevModel, &fCore.DBS);
    DBGridDev->horizontalHeader()->setStretchLastSection(true);
    // The clicked index is not used; EditDevExecute asks the core for the current device, just as
    // it does for the button.
    connect(DBGridDev, &QTableView::doubleClicked, this, &TVLDbsManagerForm::EditDevExecute);
    DBNavigatorDev = new TVLDbsNavigator(page, "DBNavigatorDev", fCore.DBS.DEVDataSet);
    BtnNewDev = Button(page, "BtnNewDev", QString::fromUtf8("&Neues Gerät"));
    BtnEditDev = Button(page, "BtnEditDev", QStringLiteral("&Ansicht / Bearbeiten"));
    BtnDeleteDev = Button(page, "BtnDeleteDev", QString::fromUtf8("&Löschen"));
    connect(BtnNewDev, &QPushButton::clicked, this, &TVLDbsManagerForm::NewDevExecute);
    connect(BtnEditDev, &QPushButton::clicked, this, &TVLDbsManagerForm::EditDevExecute);
    connect(BtnDeleteDev, &QPushButton::clicked, this, &TVLDbsManagerForm::DeleteDevExecute);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(DBNavigatorDev);
    buttons->addStretch();
    buttons->addWidget(BtnNewDev);
    buttons->addWidget(BtnEditDev);
    buttons->addWidget(BtnDeleteDev);
    auto* column = new QVBoxLayout(page);
    column->addWidget(LabelDevHeader);
    column->addWidget(DBGridDev, 1);
    column->addLayout(buttons);
    return page;
}

QWidget* TVLDbsManagerForm::CreateAPPage()
{
    auto* page = new QWidget(this);
    page->setObjectName(QStringLiteral("TabAP"));
    DBGridAP = new TVLDbsGrid(page, "DBGridAP", fAPModel, &fCore.DBS);
    DBGridAP->horizontalHeader()->setStretchLastSection(true);
    connect(DBGridAP, &QTableView::doubleClicked, this, &TVLDbsManagerForm::EditAPExecute);
    DBNavigatorAP = new TVLDbsNavigator(page, "DBNavigatorAP", fCore.DBS.APDataSet);

    // The current access point beside the grid.
    auto* panel = new QWidget(page);
    panel->setObjectName(QStringLiteral("PanelAP"));
    panel->setFixedWidth(240);
    LabelAPInfo = new QLabel(panel);
    LabelAPInfo->setObjectName(QStringLiteral("LabelAPInfo"));
    QFont big = LabelAPInfo->font();
    big.setPointSize(12);
    big.setBold(true);
    LabelAPInfo->setFont(big);
    LabelAPInfo->setWordWrap(true);
    LabelAPLocation = new QLabel(panel);
    LabelAPLocation->setObjectName(QStringLiteral("LabelAPLocation"));
    LabelAPLocation->setWordWrap(true);
    // The way to the access point: port name, or address and port, each after its caption.
    const auto fields = [panel](const char* name, std::initializer_list<std::pair<const char*, QLabel**>> rows) {
        // Makes one panel with a caption and a value label per row. Each new value label is stored
        // through the pointer given for it, so LabelCOM, LabelIP and LabelPort are valid only
        // after these calls. For PanelIP the address goes to row 0 and the port to row 1, since
        // row moves on after the second cell.
        auto* w = new QWidget(panel);
        w->setObjectName(QLatin1String(name));
        auto* grid = new QGridLayout(w);
        grid->setContentsMargins(0, 0, 0, 0);
        int row = 0;
        for (const auto& [caption, value] : rows) {
            *value = new QLabel(w);
            grid->addWidget(new QLabel(QString::fromUtf8(caption), w), row, 0);
            grid->addWidget(*value, row++, 1);
        }
        grid->setColumnStretch(1, 1);
        return w;
    };
    // Both panels go into the same column; RefreshAPPage shows at most one of them, by the access
    // type.
    PanelCOM = fields("PanelCOM", {{"COM/USB-Schnittstelle:", &LabelCOM}});
    PanelIP = fields("PanelIP", {{"IP Adresse:", &LabelIP}, {"Port:", &LabelPort}});
    LabelCOM->setObjectName(QStringLiteral("LabelCOM"));
    LabelIP->setObjectName(QStringLiteral("LabelIP"));
    LabelPort->setObjectName(QStringLiteral("LabelPort"));
    BtnNewAP = Button(panel, "BtnNewAP", QStringLiteral("&Neue Verbindung"));
    BtnEditAP = Button(panel, "BtnEditAP", QStringLiteral("&Ansicht / Bearbeiten"));
    BtnDeleteAP = Button(panel, "BtnDeleteAP", QString::fromUtf8("&Löschen"));
    connect(BtnNewAP, &QPushButton::clicked, this, &TVLDbsManagerForm::NewAPExecute);
    connect(BtnEditAP, &QPushButton::clicked, this, &TVLDbsManagerForm::EditAPExecute);
    connect(BtnDeleteAP, &QPushButton::clicked, this, &TVLDbsManagerForm::DeleteAPExecute);
    auto* side = new QVBoxLayout(panel);
    side->setContentsMargins(8, 0, 0, 0);
    side->addWidget(LabelAPInfo);
    side->addWidget(LabelAPLocation);
    side->addSpacing(6);
    side->addWidget(PanelCOM);
    side->addWidget(PanelIP);
    side->addStretch();
    side->addWidget(BtnNewAP);
    side->addWidget(BtnEditAP);
    side->addWidget(BtnDeleteAP);
    side->addWidget(DBNavigatorAP, 0, Qt::AlignLeft);

    LabelLinksHeader = HeaderBar(page, "LabelLinksHeader", QStringLiteral("Zugewiesene Sonden und Datenlogger"));
    DBGridLinks = new QTableView(page);
    DBGridLinks->setObjectName(QStringLiteral("DBGridLinks"));
    DBGridLinks->setModel(LinksModel);
    // Both grids take their columns from DBSTOOL_DeviceColumns in the same order, so column c
    // means the same in each and the widths can be copied by index.
    for (int c = 0; c < fLinkSource->columnCount(); ++c)
        DBGridLinks->setColumnWidth(c, DBGridDev->columnWidth(c));
    DBGridLinks->horizontalHeader()->setStretchLastSection(true);
    DBGridLinks->horizontalHeader()->setSectionsClickable(false);
    DBGridLinks->horizontalHeader()->setHighlightSections(false);
    DBGridLinks->verticalHeader()->setDefaultSectionSize(DBGridLinks->fontMetrics().height() + 4);
    // One whole row at a time, which fits CurrentLink: it gives back a single device for
    // UnassignExecute.
    DBGridLinks->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBGridLinks->setSelectionMode(QAbstractItemView::SingleSelection);
    DBGridLinks->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DBGridLinks->setWordWrap(false);
    LabelNoLinks = new QLabel(QStringLiteral("Keine Zuweisung vorhanden !"), page);
    LabelNoLinks->setObjectName(QStringLiteral("LabelNoLinks"));
    LabelNoLinks->setAlignment(Qt::AlignCenter);
    QFont bold = LabelNoLinks->font();
    bold.setBold(true);
    LabelNoLinks->setFont(bold);
    BtnAssign = Button(page, "BtnAssign", QStringLiteral("&Sonde / Datenlogger zuweisen"));
    BtnUnassign = Button(page, "BtnUnassign", QStringLiteral("&Zuweisung aufheben"));
    connect(BtnAssign, &QPushButton::clicked, this, &TVLDbsManagerForm::AssignExecute);
    connect(BtnUnassign, &QPushButton::clicked, this, &TVLDbsManagerForm::UnassignExecute);

    auto* top = new QHBoxLayout;
    top->addWidget(DBGridAP, 1);
    top->addWidget(panel);
    auto* links = new QVBoxLayout;
    links->setSpacing(0);
    // The grid and the label share this place with equal stretch. RefreshAPPage shows one and
    // hides the other, and a hidden widget takes no room, so the visible one fills the space.
    links->addWidget(DBGridLinks, 1);
    links->addWidget(LabelNoLinks, 1);
    auto* linkButtons = new QHBoxLayout;
    linkButtons->addStretch();
    linkButtons->addWidget(BtnAssign);
    linkButtons->addWidget(BtnUnassign);
    auto* column = new QVBoxLayout(page);
    column->addLayout(top, 3);
    column->addSpacing(6);
    column->addWidget(LabelLinksHeader);
    column->addLayout(links, 2);
    column->addLayout(linkButtons);
    return page;
}

void TVLDbsManagerForm::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    // Each showing starts on the device page. When that page is already current, setCurrentIndex
    // emits no signal, so both refreshes are called outright.
    PageControl->setCurrentIndex(0);
    RefreshDevPage();
    RefreshAPPage();
}

// ------------------------------------------------------------------ refresh

void TVLDbsManagerForm::RefreshDevPage()
{
    // Editing needs only a device, not the right to change it, since the same button also serves
    // for viewing. With two devices and DevicesEditable false, New and Delete are off and Edit
    // stays on.
    const bool any = !fCore.DBS.DEVDataSet->IsEmpty();
    const bool editable = fCore.DevicesEditable();
    BtnNewDev->setEnabled(editable);
    BtnEditDev->setEnabled(any);
    BtnDeleteDev->setEnabled(any && editable);
}

void TVLDbsManagerForm::RefreshAPPage()
{
    // During an assignment the device table holds other access points' devices. A DataChanged
    // signal arriving then would fill the link list from that table and bring back the widgets
    // AssignExecute has hidden.
    if (fAssigning)
        return;
    const int index = fCore.CurrentAPIndex();
    // The access point has to be set before the rows are counted, because rowCount decides between
    // the grid and the label.
    LinksModel->SetAccessPoint(index);
    const bool linked = LinksModel->rowCount() > 0;
    DBGridLinks->setVisible(linked);
    LabelNoLinks->setVisible(!linked);
    // Marks the first row when none is current, which is also the row CurrentLink falls back to,
    // so the operator sees which device would be unassigned.
    if (linked && !DBGridLinks->currentIndex().isValid())
        DBGridLinks->setCurrentIndex(LinksModel->index(0, 0));
    BtnUnassign->setEnabled(fCore.CanUnassign());
    BtnDeleteAP->setEnabled(fCore.CanDeleteAP());
    BtnNewAP->setEnabled(fCore.APsEditable());
    // Index 0 is not an access point that can be edited or given devices: these two buttons go off
    // and both connection panels are hidden.
    BtnEditAP->setEnabled(index != 0);
    BtnAssign->setEnabled(index != 0 && fCore.DevicesEditable());
    const TDbsAP ap = fCore.CurrentAP();
    LabelAPInfo->setText(ap.Info);
    LabelAPLocation->setText(ap.Loc);
    // An access point of type USB shows only the port name, one of type IP only address and port,
    // and another type neither. The labels below are filled in every case, visible or not.
    PanelCOM->setVisible(index != 0 && ap.AccessType == ACCESSTYPE_USB);
    PanelIP->setVisible(index != 0 && ap.AccessType == ACCESSTYPE_IP);
    LabelCOM->setText(DBSTOOL_GetCOMName(ap.COMPort));
    LabelIP->setText(ap.IP);
    LabelPort->setText(QString::number(ap.Port));
}

quint64 TVLDbsManagerForm::CurrentLink() const
{
    // The row belongs to LinksModel, so the record id must be asked from that model and not from
    // fLinkSource, whose rows are those of the whole device table.
    const QModelIndex current = DBGridLinks->currentIndex();
    return LinksModel->RecordId(current.isValid() ? current.row() : 0);
}

// ------------------------------------------------------------------ devices

void TVLDbsManagerForm::NewDevExecute()
{
    // Starts from a default device that the dialog fills. Nothing is refreshed here, as the
    // DataChanged signal of the device data set does that.
    TDbsDev dev;
    if (EditDev->Execute(true, dev) == mrOk)
        fCore.NewDevice(dev);
}

void TVLDbsManagerForm::EditDevExecute()
{
    // The id is fetched before the dialog opens and used again after it, so the edit goes to this
    // device even if the current record moves meanwhile. An id of 0 means there is no current
    // device.
    const quint64 id = fCore.CurrentDevice();
    if (!id)
        return;
    TDbsDev dev = fCore.Device(id);
    if (EditDev->Execute(false, dev) == mrOk)
        fCore.EditDevice(id, dev);
}

void TVLDbsManagerForm::DeleteDevExecute()
{
    const quint64 id = fCore.CurrentDevice();
    if (!id)
        return;
    // Only Yes deletes; No, Cancel or closing the question leaves the device in place.
    if (VLMessageDlg(QString::fromUtf8("Wollen Sie die Sonde / Datenlogger wirklich löschen ?"), mtWarning,
                     {mbYes, mbNo, mbCancel}, 0) == mrYes)
        fCore.DeleteDevice(id);
}

// ------------------------------------------------------------------ access points

void TVLDbsManagerForm::NewAPExecute()
{
    TDbsAP ap;
    if (EditAP->Execute(true, ap) == mrOk)
        fCore.NewAP(ap);
    RefreshAPPage();
}

void TVLDbsManagerForm::EditAPExecute()
{
    // A double click on the grid gets here even while BtnEditAP is disabled, so index 0 has to be
    // turned away again.
    if (fCore.CurrentAPIndex() == 0)
        return;
    TDbsAP ap = fCore.CurrentAP();
    if (EditAP->Execute(false, ap) == mrOk)
        fCore.EditAP(ap);
    RefreshAPPage();
}

void TVLDbsManagerForm::DeleteAPExecute()
{
    // The same condition that enables BtnDeleteAP, asked again before the question is put to the
    // operator.
    if (!fCore.CanDeleteAP())
        return;
    if (VLMessageDlg(QString::fromUtf8("Wollen Sie die Verbindung wirklich löschen ?"), mtWarning,
                     {mbYes, mbNo, mbCancel}, 0) == mrYes)
        fCore.DeleteAP();
    RefreshAPPage();
}

void TVLDbsManagerForm::AssignExecute()
{
    if (fCore.CurrentAPIndex() == 0)
        return;
    // Set before the table is switched, because OfferOtherDevices may already cause change signals
    // that lead to RefreshAPPage.
    fAssigning = true;
    fCore.OfferOtherDevices();
    // Both are hidden, since neither the list nor the note that nothing is assigned would be true
    // while the table offers other devices.
    DBGridLinks->hide();
    LabelNoLinks->hide();
    // The dialog's result is not looked at. The refresh at the end reads the links anew, whether
    // or not something was assigned.
    SelectDev->Execute(&fCore.DBS, fCore.AssignCaption(), false, QStringLiteral("Sonde/Datenlogger zuweisen"),
                       QString::fromUtf8("Bitte wählen sie eine oder mehrere Sonden/Datenlogger aus der Liste."));
    // The full table must be back before the flag falls and the page is refreshed; otherwise the
    // links would be looked up among the other access points' devices.
    fCore.OfferAllDevices();
    fAssigning = false;
    RefreshAPPage();
}

void TVLDbsManagerForm::UnassignExecute()
{
    if (!fCore.CanUnassign())
        return;
    // The device is taken from the links grid, not from the current record of the device table,
    // which may be a different one.
    fCore.Unassign(CurrentLink());
    RefreshAPPage();
}
