/*
 * Edits a conversion format made of header rows, each a list of elements, and one list of columns,
 * with a live text preview. ListOfRows and ListOfListItems own the data and the list boxes mirror
 * them by position, while ViewList is a plain pointer to the row being edited. An edit changes the
 * data first, then redraws its list box, then calls Changed, which sets the unsaved flag and
 * refreshes buttons and preview. To edit a stored format, ReadFromFile has to run before the
 * dialog is shown; otherwise it opens empty.
 */
#include "CnvEditDlg.h"

#include <QButtonGroup>
#include <QFileInfo>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QShowEvent>
#include <QTabWidget>
#include <QVBoxLayout>

#include "CnvEditHeaderDlg.h"
#include "CnvEditListDlg.h"
#include "CnvEditPreview.h"
#include "MainSetup.h"
#include "VLCnvIniFile.h"
#include "VLCnvUtil.h"
#include "VLFontSubst.h"
#include "VLMessageBox.h"

namespace {

// Header rows have no text of their own, so each is listed with this same caption.
const QString kRowText = QStringLiteral("<Kopfzeile>");

QPushButton* button(QWidget* parent, const char* name, const QString& caption)
{
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(QLatin1String(name));
    // Without this, a focused button would become the dialog's default and take the Enter key from
    // BtnOK.
    b->setAutoDefault(false);
    return b;
}

QListWidget* list(QWidget* parent, const char* name)
{
    auto* l = new QListWidget(parent);
    l->setObjectName(QLatin1String(name));
    return l;
}

// A list with its caption above it and its buttons beside it.
QGroupBox* listBox(QWidget* parent, const QString& caption, QListWidget* l, std::initializer_list<QPushButton*> buttons)
{
    auto* box = new QGroupBox(caption, parent);
    l->setParent(box);
    auto* column = new QVBoxLayout;
    for (QPushButton* b : buttons) {
        b->setParent(box);
        column->addWidget(b);
    }
    column->addStretch(1);
    auto* row = new QHBoxLayout(box);
    row->addWidget(l, 1);
    row->addLayout(column);
    return box;
}

// Ids follow the order of the captions: 0 is the comma, 1 the point. IsPoint, SetComma and
// ReadFromFile depend on these numbers. The group is handed back through the reference and belongs
// to the owner, the buttons to the box.
QGroupBox* commaBox(QWidget* parent, const char* name, QButtonGroup*& group, QObject* owner)
{
    auto* box = new QGroupBox(QStringLiteral("Dezimalzeichen"), parent);
    box->setObjectName(QLatin1String(name));
    group = new QButtonGroup(owner);
    auto* row = new QHBoxLayout(box);
    int id = 0;
    for (const QString& caption : {QStringLiteral("K&omma"), QStringLiteral("P&unkt")}) {
        auto* b = new QRadioButton(caption, box);
        b->setObjectName(QLatin1String(name) + (id == 0 ? QStringLiteral("Comma") : QStringLiteral("Point")));
        group->addButton(b, id++);
        row->addWidget(b);
    }
    row->addStretch(1);
    group->button(0)->setChecked(true);
    return box;
}

// Exchanges neighbours and refuses a step over either end: with three entries, index 0 and delta
// -1 give j = -1 and false. Only the owning pointers change places, so the objects keep their
// addresses and a pointer such as ViewList stays valid.
template <class T>
bool swapAt(std::vector<std::unique_ptr<T>>& v, int i, int delta)
{
    const int j = i + delta;
    if (i < 0 || j < 0 || i >= int(v.size()) || j >= int(v.size()))
        return false;
    std::swap(v[size_t(i)], v[size_t(j)]);
    return true;
}

}  // namespace

TCnvEditDlgForm::TCnvEditDlgForm(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("CnvEditDlgForm"));
    setWindowTitle(QStringLiteral("Neues Konvertierungsformat"));
    setModal(true);
    // Both wizards are made once and reused for every element, so callers copy the result out of
    // CnvData after each run.
    CnvEditHeaderDlg = new TCnvEditHeaderDlgForm(this);
    CnvEditListDlg = new TCnvEditListDlgForm(this);

    EditName = new QLineEdit(this);
    EditName->setObjectName(QStringLiteral("EditName"));
    auto* nameLabel = new QLabel(QStringLiteral("Be&zeichnung"), this);
    nameLabel->setBuddy(EditName);

    PageControl = new QTabWidget(this);
    PageControl->setObjectName(QStringLiteral("PageControl"));
    TabHeader = MakeHeaderTab();
    TabList = MakeListTab();
    TabPreView = MakePreviewTab();
    PageControl->addTab(TabHeader, QStringLiteral("&Kopfzeilen"));
    PageControl->addTab(TabList, QStringLiteral("&Liste"));
    PageControl->addTab(TabPreView, QStringLiteral("&Vorschau"));

    BtnCancel = button(this, "BtnCancel", QStringLiteral("Abbruch"));
    BtnSave = button(this, "BtnSave", QStringLiteral("Speichern"));
    BtnOK = button(this, "BtnOK", QStringLiteral("OK"));
    BtnOK->setDefault(true);
    // All three ways out are decided in done, which may refuse to close.
    connect(BtnCancel, &QPushButton::clicked, this, [this] { done(mrCancel); });
    connect(BtnSave, &QPushButton::clicked, this, &TCnvEditDlgForm::BtnSaveClick);
    connect(BtnOK, &QPushButton::clicked, this, [this] { done(mrOk); });

    auto* name = new QHBoxLayout;
    name->addWidget(nameLabel);
    name->addWidget(EditName, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(BtnCancel);
    buttons->addWidget(BtnSave);
    buttons->addWidget(BtnOK);
    auto* all = new QVBoxLayout(this);
    all->addLayout(name);
    all->addWidget(PageControl, 1);
    all->addLayout(buttons);
    resize(760, 520);
}

TCnvEditDlgForm::~TCnvEditDlgForm() = default;

QWidget* TCnvEditDlgForm::MakeHeaderTab()
{
    auto* tab = new QWidget(this);
    tab->setObjectName(QStringLiteral("TabHeader"));
    ListBoxRows = list(tab, "ListBoxRows");
    BtnRowNew = button(tab, "BtnRowNew", QStringLiteral("&Neu"));
    BtnRowErase = button(tab, "BtnRowErase", QStringLiteral("Lö&schen"));
    BtnRowUp = button(tab, "BtnRowUp", QStringLiteral("▲"));
    BtnRowDown = button(tab, "BtnRowDown", QStringLiteral("▼"));
    ListBoxCols = list(tab, "ListBoxCols");
    BtnColNew = button(tab, "BtnColNew", QStringLiteral("N&eu"));
    BtnColEdit = button(tab, "BtnColEdit", QStringLiteral("&Bearbeiten"));
    BtnColErase = button(tab, "BtnColErase", QStringLiteral("Lös&chen"));
    BtnColUp = button(tab, "BtnColUp", QStringLiteral("▲"));
    BtnColDown = button(tab, "BtnColDown", QStringLiteral("▼"));
    BtnRowUp->setToolTip(QStringLiteral("Zeile nach oben"));
    BtnRowDown->setToolTip(QStringLiteral("Zeile nach unten"));
    BtnColUp->setToolTip(QStringLiteral("Nach vorn"));
    BtnColDown->setToolTip(QStringLiteral("Nach hinten"));

    auto* rows = listBox(tab, QStringLiteral("&Zeilen"), ListBoxRows, {BtnRowNew, BtnRowErase, BtnRowUp, BtnRowDown});
    auto* cols = listBox(tab, QStringLiteral("&Inhalt der Zeile"), ListBoxCols,
                         {BtnColNew, BtnColEdit, BtnColErase, BtnColUp, BtnColDown});
    auto* lists = new QHBoxLayout;
    lists->addWidget(rows, 2);
    lists->addWidget(cols, 3);
    auto* column = new QVBoxLayout(tab);
    column->addLayout(lists, 1);
    column->addWidget(commaBox(tab, "GroupComma", GroupComma, this));

    // Runs when the operator picks another row; code that changes the selection itself blocks this
    // signal and updates ViewList on its own. The row is -1 when nothing is selected, which leaves
    // ViewList null.
    connect(ListBoxRows, &QListWidget::currentRowChanged, this, [this](int row) {
        ViewList = row >= 0 && row < int(ListOfRows.size()) ? ListOfRows[size_t(row)].get() : nullptr;
        DrawLists();
        DrawResult();
        UpdateButtons();
    });
    connect(BtnRowNew, &QPushButton::clicked, this, &TCnvEditDlgForm::BtnRowNewClick);
    connect(BtnRowErase, &QPushButton::clicked, this, &TCnvEditDlgForm::BtnRowEraseClick);
    connect(BtnRowUp, &QPushButton::clicked, this, [this] { BtnRowMoveClick(-1); });
    connect(BtnRowDown, &QPushButton::clicked, this, [this] { BtnRowMoveClick(1); });
    connect(BtnColNew, &QPushButton::clicked, this, &TCnvEditDlgForm::BtnColNewClick);
    connect(BtnColEdit, &QPushButton::clicked, this, &TCnvEditDlgForm::BtnColEditClick);
    connect(ListBoxCols, &QListWidget::itemDoubleClicked, this, &TCnvEditDlgForm::BtnColEditClick);
    connect(BtnColErase, &QPushButton::clicked, this, &TCnvEditDlgForm::BtnColEraseClick);
    connect(BtnColUp, &QPushButton::clicked, this, [this] { BtnColMoveClick(-1); });
    connect(BtnColDown, &QPushButton::clicked, this, [this] { BtnColMoveClick(1); });
    // idClicked comes only from a click and not from setChecked, so switching the buttons in code
    // does not mark the format as changed.
    connect(GroupComma, &QButtonGroup::idClicked, this, &TCnvEditDlgForm::SetComma);
    return tab;
}

QWidget* TCnvEditDlgForm::MakeListTab()
{
    auto* tab = new QWidget(this);
    tab->setObjectName(QStringLiteral("TabList"));
    ListBoxList = list(tab, "ListBoxList");
    BtnListNew = button(tab, "BtnListNew", QStringLiteral("&Neu"));
    BtnListEdit = button(tab, "BtnListEdit", QStringLiteral("&Bearbeiten"));
    BtnListErase = button(tab, "BtnListErase", QStringLiteral("Lö&schen"));
    BtnListUp = button(tab, "BtnListUp", QStringLiteral("▲"));
    BtnListDown = button(tab, "BtnListDown", QStringLiteral("▼"));
    BtnListUp->setToolTip(QStringLiteral("Nach vorn"));
    BtnListDown->setToolTip(QStringLiteral("Nach hinten"));
    auto* column = new QVBoxLayout(tab);
    column->addWidget(listBox(tab, QStringLiteral("&Spalten"), ListBoxList,
                              {BtnListNew, BtnListEdit, BtnListErase, BtnListUp, BtnListDown}),
                      1);
    column->addWidget(commaBox(tab, "GroupComma2", GroupComma2, this));
    // The preview shows all columns whichever is selected, so only the buttons need an update.
    connect(ListBoxList, &QListWidget::currentRowChanged, this, [this] { UpdateButtons(); });
    connect(BtnListNew, &QPushButton::clicked, this, &TCnvEditDlgForm::BtnListNewClick);
    connect(BtnListEdit, &QPushButton::clicked, this, &TCnvEditDlgForm::BtnListEditClick);
    connect(ListBoxList, &QListWidget::itemDoubleClicked, this, &TCnvEditDlgForm::BtnListEditClick);
    connect(BtnListErase, &QPushButton::clicked, this, &TCnvEditDlgForm::BtnListEraseClick);
    connect(BtnListUp, &QPushButton::clicked, this, [this] { BtnListMoveClick(-1); });
    connect(BtnListDown, &QPushButton::clicked, this, [this] { BtnListMoveClick(1); });
    connect(GroupComma2, &QButtonGroup::idClicked, this, &TCnvEditDlgForm::SetComma);
    return tab;
}

QWidget* TCnvEditDlgForm::MakePreviewTab()
{
    auto* tab = new QWidget(this);
    tab->setObjectName(QStringLiteral("TabPreView"));
    MemoResult = new QPlainTextEdit(tab);
    MemoResult->setObjectName(QStringLiteral("MemoResult"));
    MemoResult->setReadOnly(true);
    MemoResult->setLineWrapMode(QPlainTextEdit::NoWrap);
    MemoResult->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    MemoResult->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    QFont mono(VLSubstituteFontFamily(QStringLiteral("Courier New")));
    mono.setStyleHint(QFont::Monospace);
    mono.setPointSize(10);
    MemoResult->setFont(mono);
    auto* column = new QVBoxLayout(tab);
    column->addWidget(MemoResult);
    return tab;
}

// ------------------------------------------------------------------ file

void TCnvEditDlgForm::ReadFromFile(const QString& fileName)
{
    TVLCnvIniFile ini;
    QString name;
    bool point = false;
    ini.ReadFromFile(fileName, name, ListOfListItems, ListOfRows, point);
    // The rows it pointed into have been handed over for reading and may be gone; FormShow selects
    // a row anew.
    ViewList = nullptr;
    EditName->setText(name);
    GroupComma->button(point ? 1 : 0)->setChecked(true);
    GroupComma2->button(point ? 1 : 0)->setChecked(true);
    // Tells FormShow to keep the lists and SaveToFile to write to FileName without asking.
    // FileName is not set here, so it has to hold the path by the time of saving.
    IsRead = true;
}

void TCnvEditDlgForm::ClearLists()
{
    // Reset before the rows are freed, since it points to one of them.
    ViewList = nullptr;
    CNV_ClearRows(ListOfRows);
    CNV_ClearList(ListOfListItems);
}

bool TCnvEditDlgForm::WriteTo(const QString& fileName)
{
    TVLCnvIniFile ini;
    if (ini.SaveToFile(fileName, EditName->text(), ListOfListItems, ListOfRows, IsPoint()))
        return true;
    // The edited format stays in the dialog, so the operator can try another place.
    MainSetup_WriteError(fileName);
    return false;
}

bool TCnvEditDlgForm::SaveToFile()
{
    // A format that has a file is written back to it; a new one asks for a place first. An empty
    // choice or a failed write returns false and leaves the dialog's state as it was.
    if (IsRead) {
        if (!WriteTo(FileName))
            return false;
        Name = EditName->text();
        return true;
    }
    const QString chosen = MainSetup_PickNewFormat(QStringLiteral("Konvertierungsformat speichern unter"),
                                                   QStringLiteral("LimnLite Konvertierungsformat (*.lfw *.LFW)"), Path);
    if (chosen.isEmpty())
        return false;
    if (!WriteTo(chosen))
        return false;
    // Taken over only after a successful write. From here on the format counts as stored, so the
    // next save goes to the same file without asking.
    FileName = chosen;
    Name = EditName->text();
    IsRead = true;
    setWindowTitle(QStringLiteral("Konvertierungsformat bearbeiten [") + QFileInfo(chosen).fileName() + u']');
    return true;
}

void TCnvEditDlgForm::BtnSaveClick()
{
    if (SaveToFile())
        IsChanged = false;
}

// ------------------------------------------------------------------ show and close

void TCnvEditDlgForm::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    // Spontaneous show events come from the window system, for instance when a minimised window is
    // restored. Running FormShow then would reset the selection and the unsaved flag in the middle
    // of editing.
    if (!e->spontaneous())
        FormShow();
}

void TCnvEditDlgForm::FormShow()
{
    {
        // Clearing would otherwise report a changed row and redraw the preview before the state
        // below is set up.
        const QSignalBlocker rows(ListBoxRows);
        ListBoxRows->clear();
    }
    ListBoxCols->clear();
    ListBoxList->clear();
    IsChanged = false;
    ViewList = nullptr;
    if (IsRead) {
        // One entry per row, so that list box positions can serve as indexes into ListOfRows.
        for (size_t i = 0; i < ListOfRows.size(); ++i)
            ListBoxRows->addItem(kRowText);
        // With no rows this selects nothing and leaves ViewList null.
        SelectRow(0);
        ListRecordLine(0);
    } else {
        FileName.clear();
        // A new format starts without file, rows or columns, whatever was left from before.
        Name.clear();
        ClearLists();
    }
    UpdateButtons();
    DrawResult();
    PageControl->setCurrentWidget(TabHeader);
    EditName->setFocus();
}

// Every way of closing passes through here, and a return before QDialog::done keeps the dialog
// open. OK demands a name and a successful save; the other results ask first when changes are
// unsaved.
void TCnvEditDlgForm::done(int result)
{
    if (result == mrOk) {
        if (EditName->text().isEmpty()) {
            VLMessageDlg(QStringLiteral("Bitte geben Sie eine Bezeichnung an."), mtInformation, {mbOK}, 0);
            EditName->setFocus();
            return;
        }
        if (!SaveToFile())
            return;
    } else if (IsChanged) {
        const int answer = VLMessageDlg(QString::fromUtf8("Die Änderungen wurden noch nicht gespeichert.") +
                                            QStringLiteral("\r\n") +
                                            QStringLiteral("Wollen Sie die Bearbeitung trotzdem abbrechen und") +
                                            QStringLiteral("\r\n") +
                                            QString::fromUtf8("dadurch alle Änderungen verwerfen ?"),
                                        mtWarning, {mbYes, mbNo, mbCancel}, 0);
        // Only Yes discards the changes; both No and Cancel go back to editing.
        if (answer != mrYes)
            return;
    }
    // The dialog object may be shown again, so the lists are emptied and IsRead is cleared; the
    // next opening starts a new format unless ReadFromFile runs first.
    ClearLists();
    IsRead = false;
    QDialog::done(result);
}

// Escape and the window's close button arrive here, so they get the same question about unsaved
// changes as BtnCancel.
void TCnvEditDlgForm::reject()
{
    done(mrCancel);
}

// ------------------------------------------------------------------ lists

void TCnvEditDlgForm::SelectRow(int row)
{
    // Limits the row to the last entry: with an empty list, qMin(0, -1) gives -1, which means no
    // selection. The list box must already have as many entries as ListOfRows, because its count
    // guards the access below.
    row = qMin(row, ListBoxRows->count() - 1);
    {
        // Without the block, the handler of the list box would draw the lists and the preview in
        // addition to what the callers do.
        const QSignalBlocker block(ListBoxRows);
        ListBoxRows->setCurrentRow(row);
    }
    ViewList = row >= 0 ? ListOfRows[size_t(row)].get() : nullptr;
    DrawLists();
}

void TCnvEditDlgForm::DrawLists()
{
    ListBoxCols->clear();
    if (!ViewList)
        return;
    // An empty element still gets a blank entry, so that positions in the list box and in the row
    // stay equal.
    for (const std::unique_ptr<TCnvElem>& e : *ViewList)
        ListBoxCols->addItem(e ? e->sOutput : QString());
    if (ListBoxCols->count() > 0)
        ListBoxCols->setCurrentRow(0);
}

// Redraws the column list and selects the given entry, limited to the existing ones. Its signal is
// blocked, so callers refresh the buttons themselves.
void TCnvEditDlgForm::ListRecordLine(int select)
{
    const QSignalBlocker block(ListBoxList);
    ListBoxList->clear();
    for (const std::unique_ptr<TCnvElem>& e : ListOfListItems)
        ListBoxList->addItem(e ? e->sOutput : QString());
    if (ListBoxList->count() > 0)
        ListBoxList->setCurrentRow(qBound(0, select, ListBoxList->count() - 1));
}

// Moving needs at least two entries, but the position is not considered: on the first entry the up
// button stays enabled and swapAt simply refuses the step.
void TCnvEditDlgForm::UpdateButtons()
{
    const int rows = int(ListOfRows.size());
    const int cols = ViewList ? int(ViewList->size()) : 0;
    const int items = int(ListOfListItems.size());
    BtnRowNew->setEnabled(true);
    BtnRowErase->setEnabled(rows >= 1);
    BtnColNew->setEnabled(rows >= 1);
    BtnRowUp->setEnabled(rows >= 2);
    BtnRowDown->setEnabled(rows >= 2);
    BtnColEdit->setEnabled(cols >= 1);
    BtnColErase->setEnabled(cols >= 1);
    BtnColUp->setEnabled(cols >= 2);
    BtnColDown->setEnabled(cols >= 2);
    BtnListNew->setEnabled(true);
    BtnListEdit->setEnabled(items >= 1);
    BtnListErase->setEnabled(items >= 1);
    BtnListUp->setEnabled(items >= 2);
    BtnListDown->setEnabled(items >= 2);
}

void TCnvEditDlgForm::Changed()
{
    IsChanged = true;
    UpdateButtons();
    DrawResult();
}

// For editing, the element is copied into the wizard, so cancelling leaves the original untouched.
// With a null element nothing is handed over. After true the caller takes the result from the
// wizard's CnvData.
bool TCnvEditDlgForm::RunWizard(TCnvEditWizardForm& wizard, const TCnvElem* elem)
{
    if (elem) {
        wizard.CnvData = *elem;
        wizard.SetCnvData();
    }
    return wizard.exec() == mrOk;
}

void TCnvEditDlgForm::BtnRowNewClick()
{
    // The data grows before the list box, so that SelectRow finds a row behind the new last entry.
    ListOfRows.push_back(std::make_unique<TCnvElemList>());
    ListBoxRows->addItem(kRowText);
    SelectRow(int(ListOfRows.size()) - 1);
    Changed();
}

void TCnvEditDlgForm::BtnRowEraseClick()
{
    const int row = ListBoxRows->currentRow();
    if (row < 0 || row >= int(ListOfRows.size()))
        return;
    // The selected row is the one being erased, so the pointer to it must go first.
    ViewList = nullptr;
    ListOfRows.erase(ListOfRows.begin() + row);
    {
        // Removing the entry can move the current row; the block keeps the handler from reacting
        // before SelectRow sets the new one.
        const QSignalBlocker block(ListBoxRows);
        delete ListBoxRows->takeItem(row);
    }
    // The row before the erased one is selected: erasing index 2 selects 1. Erasing index 0
    // selects the new first row, or nothing if none is left.
    SelectRow(row > 0 ? row - 1 : 0);
    Changed();
}

void TCnvEditDlgForm::BtnRowMoveClick(int delta)
{
    const int row = ListBoxRows->currentRow();
    if (!swapAt(ListOfRows, row, delta))
        return;
    // The entries all read the same, so the list box needs no exchange; the selection just follows
    // the moved row.
    SelectRow(row + delta);
    Changed();
}

void TCnvEditDlgForm::BtnColNewClick()
{
    // The row is checked first, so the wizard does not open when there is nowhere to put its
    // result.
    if (!ViewList || !RunWizard(*CnvEditHeaderDlg, nullptr))
        return;
    CNV_Append(*ViewList, CnvEditHeaderDlg->CnvData);
    DrawLists();
    // DrawLists selects the first entry, so the new last one has to be selected afterwards.
    ListBoxCols->setCurrentRow(ListBoxCols->count() - 1);
    Changed();
}

void TCnvEditDlgForm::BtnColEditClick()
{
    const int col = ListBoxCols->currentRow();
    // The index is checked before the element, which may itself be empty; only a real element can
    // be handed to the wizard and overwritten.
    if (!ViewList || col < 0 || col >= int(ViewList->size()) || !(*ViewList)[size_t(col)])
        return;
    if (!RunWizard(*CnvEditHeaderDlg, (*ViewList)[size_t(col)].get()))
        return;
    *(*ViewList)[size_t(col)] = CnvEditHeaderDlg->CnvData;
    ListBoxCols->item(col)->setText(CnvEditHeaderDlg->CnvData.sOutput);
    Changed();
}

void TCnvEditDlgForm::BtnColEraseClick()
{
    const int col = ListBoxCols->currentRow();
    if (!ViewList || col < 0 || col >= int(ViewList->size()))
        return;
    ViewList->erase(ViewList->begin() + col);
    // Redrawing puts the selection back on the first element, unlike the column list, which goes
    // to the predecessor.
    DrawLists();
    Changed();
}

void TCnvEditDlgForm::BtnColMoveClick(int delta)
{
    const int col = ListBoxCols->currentRow();
    if (!ViewList || !swapAt(*ViewList, col, delta))
        return;
    DrawLists();
    // Set after the redraw, so that repeated clicks keep moving the same element.
    ListBoxCols->setCurrentRow(col + delta);
    Changed();
}

void TCnvEditDlgForm::BtnListNewClick()
{
    if (!RunWizard(*CnvEditListDlg, nullptr))
        return;
    CNV_Append(ListOfListItems, CnvEditListDlg->CnvData);
    ListRecordLine(int(ListOfListItems.size()) - 1);
    Changed();
}

void TCnvEditDlgForm::BtnListEditClick()
{
    const int i = ListBoxList->currentRow();
    if (i < 0 || i >= int(ListOfListItems.size()) || !ListOfListItems[size_t(i)])
        return;
    if (!RunWizard(*CnvEditListDlg, ListOfListItems[size_t(i)].get()))
        return;
    *ListOfListItems[size_t(i)] = CnvEditListDlg->CnvData;
    // The whole list is redrawn to show the changed text, with the same entry selected again.
    ListRecordLine(i);
    Changed();
}

void TCnvEditDlgForm::BtnListEraseClick()
{
    const int i = ListBoxList->currentRow();
    if (i < 0 || i >= int(ListOfListItems.size()))
        return;
    ListOfListItems.erase(ListOfListItems.begin() + i);
    // Selects the predecessor, or the first entry when index 0 was erased; ListRecordLine copes
    // with a list that is now empty.
    ListRecordLine(i > 0 ? i - 1 : 0);
    Changed();
}

void TCnvEditDlgForm::BtnListMoveClick(int delta)
{
    const int i = ListBoxList->currentRow();
    if (!swapAt(ListOfListItems, i, delta))
        return;
    ListRecordLine(i + delta);
    Changed();
}

// The decimal sign is one setting shown on two tabs, so a click on either sets both groups.
// IsPoint reads only the first group and would miss a click on the second without this.
void TCnvEditDlgForm::SetComma(int id)
{
    GroupComma->button(id)->setChecked(true);
    GroupComma2->button(id)->setChecked(true);
    Changed();
}

// ------------------------------------------------------------------ preview

bool TCnvEditDlgForm::IsPoint() const
{
    return GroupComma->checkedId() == 1;
}

// Rebuilds the whole text from the lists, the decimal sign and the current time, so what the
// preview shows comes from the edited data and not from the file.
void TCnvEditDlgForm::DrawResult()
{
    MemoResult->setPlainText(CnvPreview_Lines(ListOfRows, ListOfListItems, IsPoint(), Now()).join(u'\n'));
}
