/*
 * Edits a measuring table in place: SetData hands over the table, showing the dialog fills the
 * fields, and every change of a step goes straight into pTable, followed by DrawTable. Only the
 * two names wait in their edit fields until OK is accepted in done. Cancelling therefore does not
 * take back changes to the steps; the caller has to look at the dialog's result. All ways of
 * closing lead through done, which may refuse and leave the dialog open.
 */
#include "VLCtrlTableDlg.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>
#include <algorithm>
#include <climits>

#include "VLCtrl.h"
#include "VLCtrlTableItemDlg.h"
#include "VLMessageBox.h"
#include "VLString.h"

namespace {

// Durations of a table can pass the range of the duration text's argument.
QString Delta(quint64 seconds)
{
    // Clamped before the cast: 3000000000 seconds would not fit an int and is shown as the text
    // for 2147483647.
    return GetDeltaStr(int(std::min<quint64>(seconds, INT_MAX)));
}

QLabel* Panel(QWidget* parent)
{
    auto* label = new QLabel(parent);
    label->setFrameShape(QFrame::Panel);
    label->setFrameShadow(QFrame::Sunken);
    label->setAlignment(Qt::AlignCenter);
    return label;
}

}  // namespace

TVLCtrlTableDlgForm::TVLCtrlTableDlgForm(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("VLCtrlTableDlgForm"));
    setWindowTitle(QStringLiteral("Messtabellen Editor"));
    setModal(true);

    Grid = new QTableWidget(this);
    Grid->setObjectName(QStringLiteral("Grid"));
    Grid->setColumnCount(4);
    Grid->setRowCount(1);
    Grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    Grid->setSelectionMode(QAbstractItemView::SingleSelection);
    Grid->verticalHeader()->hide();
    Grid->setShowGrid(true);
    // The viewport, not the table widget itself, receives the mouse events over the cells, so
    // eventFilter has to watch it.
    Grid->viewport()->installEventFilter(this);

    PanelTimeSum = Panel(this);
    PanelCountSum = Panel(this);
    Label1 = new QLabel(QStringLiteral("&Tabelle/Name"), this);
    EditName = new QLineEdit(this);
    EditName->setMaxLength(16);
    Label1->setBuddy(EditName);
    Label2 = new QLabel(QStringLiteral("&Information"), this);
    EditNameLong = new QLineEdit(this);
    EditNameLong->setMaxLength(48);
    Label2->setBuddy(EditNameLong);

    PanelBtn = new QWidget(this);
    BtnEdit = new QPushButton(QStringLiteral("&Bearbeiten"), PanelBtn);
    BtnErase = new QPushButton(QString::fromUtf8("&Löschen"), PanelBtn);
    BtnNew = new QPushButton(QStringLiteral("&Neu"), PanelBtn);
    BtnCancel = new QPushButton(QStringLiteral("Abbruch"), PanelBtn);
    BtnOK = new QPushButton(QStringLiteral("OK"), PanelBtn);
    BtnOK->setDefault(true);
    auto* buttons = new QVBoxLayout(PanelBtn);
    for (QPushButton* b : {BtnNew, BtnEdit, BtnErase})
        buttons->addWidget(b);
    buttons->addStretch();
    buttons->addWidget(BtnCancel);
    buttons->addWidget(BtnOK);
    connect(BtnNew, &QPushButton::clicked, this, &TVLCtrlTableDlgForm::BtnNewClick);
    connect(BtnEdit, &QPushButton::clicked, this, &TVLCtrlTableDlgForm::BtnEditClick);
    connect(BtnErase, &QPushButton::clicked, this, &TVLCtrlTableDlgForm::BtnEraseClick);
    // Calls done directly, so the checks there run before the dialog closes.
    connect(BtnOK, &QPushButton::clicked, this, [this] { done(mrOk); });
    connect(BtnCancel, &QPushButton::clicked, this, [this] { done(mrCancel); });

    auto* sums = new QHBoxLayout;
    sums->addWidget(PanelTimeSum, 2);
    sums->addWidget(PanelCountSum, 1);
    auto* left = new QVBoxLayout;
    left->addWidget(Label1);
    left->addWidget(EditName);
    left->addWidget(Label2);
    left->addWidget(EditNameLong);
    left->addWidget(Grid, 1);
    left->addLayout(sums);
    auto* main = new QHBoxLayout(this);
    main->addLayout(left, 1);
    main->addWidget(PanelBtn);
    resize(520, 420);
}

// Call it before the dialog is shown, since FormShow reads both values. Only the pointer is kept,
// so the table must outlive its use here.
void TVLCtrlTableDlgForm::SetData(TVLCtrlTable* table, const QString& fileName)
{
    pTable = table;
    sFileName = fileName;
}

void TVLCtrlTableDlgForm::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    FormShow();
}

void TVLCtrlTableDlgForm::FormShow()
{
    Grid->setColumnCount(4);
    Grid->setRowCount(1);
    const int widths[4] = {100, 40, 80, 160};
    for (int c = 0; c < 4; ++c)
        Grid->setColumnWidth(c, widths[c]);
    Grid->setHorizontalHeaderLabels(
        {QStringLiteral("Startzeit"), QStringLiteral("Anzahl"), QStringLiteral("Messintervall"), QStringLiteral("= Messdauer")});
    Grid->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    EditName->setText(pTable ? pTable->sName : QString());
    EditNameLong->setText(pTable ? pTable->sNameLong : QString());
    // Forgets a drag begun earlier, so that a stray release cannot swap rows.
    bDoChange = false;
    EditName->setFocus();
    setWindowTitle(sFileName.isEmpty() ? QStringLiteral("Neue Messtabelle") : QStringLiteral("Messtabelle: ") + sFileName);
    DrawTable();
}

void TVLCtrlTableDlgForm::DrawTable()
{
    const int n = pTable ? pTable->GetNumOfItems() : 0;
    // Read before setRowCount, which can change the current row when the table shrinks.
    const int current = Grid->currentRow();
    // An empty table keeps one blank row. Row 0 is cleared first, because the loop below does not
    // reach it when n is 0 and the last deleted step would stay visible. The grid owns its items
    // and deletes those replaced.
    Grid->setRowCount(std::max(n, 1));
    for (int c = 0; c < 4; ++c)
        Grid->setItem(0, c, new QTableWidgetItem());
    for (int i = 0; i < n; ++i) {
        const TVLCtrlTableItem& item = pTable->Items.at(i);
        // Each row shows the time sum at its own index as its start; the panel below uses index n
        // for the whole run. With two steps the rows use 0 and 1 and the panel 2.
        const QString texts[4] = {QStringLiteral("+ ") + Delta(pTable->GetTimeSum(i)), QString::number(item.ui32Count),
                                  Delta(item.ui32Delta), Delta(pTable->GetItemTime(i))};
        for (int c = 0; c < 4; ++c)
            Grid->setItem(i, c, new QTableWidgetItem(texts[c]));
    }
    // After deleting the last of three steps, row 2 no longer exists and the selection moves to
    // row 1.
    if (current >= 0)
        Grid->setCurrentCell(std::min(current, Grid->rowCount() - 1), 0);
    PanelTimeSum->setText(QStringLiteral("Laufzeit ") + Delta(pTable ? pTable->GetTimeSum(n) : 0));
    PanelCountSum->setText(QString::number(pTable ? pTable->GetCountSum(n) : 0) + QStringLiteral(" Messungen"));
    BtnNew->setEnabled(true);
    BtnEdit->setEnabled(n > 0);
    BtnErase->setEnabled(n > 0);
}

// The blank row of an empty table can be current too; comparing with the number of steps turns it
// into -1.
int TVLCtrlTableDlgForm::SelectedItem() const
{
    const int row = Grid->currentRow();
    return pTable && row >= 0 && row < pTable->GetNumOfItems() ? row : -1;
}

// Places the dialog 5 pixels below and to the right of the button's lower left corner. The caller
// sets the values before and reads them back only on true.
bool TVLCtrlTableDlgForm::RunItemDialog(QPushButton* button, TVLCtrlTableItemDlgForm& dlg)
{
    dlg.adjustSize();
    dlg.move(button->mapToGlobal(QPoint(0, button->height())) + QPoint(5, 5));
    return dlg.exec() == mrOk;
}

void TVLCtrlTableDlgForm::BtnNewClick()
{
    if (!pTable)
        return;
    TVLCtrlTableItemDlgForm dlg(this);
    // The first step is proposed as 1 measurement at 15 seconds. Later ones start from the
    // selected step, or from step 0 when none is selected, as max turns -1 into 0.
    TVLCtrlTableItem start{1, 15};
    if (pTable->GetNumOfItems() > 0)
        pTable->GetItem(std::max(SelectedItem(), 0), start);
    dlg.ui32Count = start.ui32Count;
    dlg.ui32Delta = start.ui32Delta;
    if (RunItemDialog(BtnNew, dlg))
        pTable->AddItem({dlg.ui32Count, dlg.ui32Delta});
    DrawTable();
}

void TVLCtrlTableDlgForm::BtnEditClick()
{
    const int i = SelectedItem();
    if (i < 0)
        return;
    TVLCtrlTableItemDlgForm dlg(this);
    dlg.ui32Count = pTable->Items.at(i).ui32Count;
    dlg.ui32Delta = pTable->Items.at(i).ui32Delta;
    // The index taken above still holds, because the item dialog is modal and the table cannot be
    // edited here meanwhile.
    if (RunItemDialog(BtnEdit, dlg))
        pTable->Items[i] = {dlg.ui32Count, dlg.ui32Delta};
    DrawTable();
}

void TVLCtrlTableDlgForm::BtnEraseClick()
{
    const int i = SelectedItem();
    if (i < 0)
        return;
    pTable->DeleteItem(i);
    DrawTable();
}

bool TVLCtrlTableDlgForm::eventFilter(QObject* watched, QEvent* e)
{
    // Dragging a row onto another exchanges two steps: the press stores the row, the release
    // compares it with the row under the mouse. Pressing on 0 and releasing on 2 turns A, B, C
    // into C, B, A. rowAt gives -1 below the last row, which the range test rejects. Events are
    // still passed on, so the grid goes on selecting rows.
    if (watched == Grid->viewport() && pTable) {
        if (e->type() == QEvent::MouseButtonPress) {
            auto* m = static_cast<QMouseEvent*>(e);
            i32From = Grid->rowAt(int(m->position().y()));
            bDoChange = true;
            Grid->viewport()->setCursor(Qt::DragMoveCursor);
        } else if (e->type() == QEvent::MouseButtonRelease && bDoChange) {
            auto* m = static_cast<QMouseEvent*>(e);
            Grid->viewport()->setCursor(Qt::ArrowCursor);
            bDoChange = false;
            const int to = Grid->rowAt(int(m->position().y()));
            const int n = pTable->GetNumOfItems();
            // A swap, not a move: the steps between stay where they are.
            if (to != i32From && to >= 0 && to < n && i32From >= 0 && i32From < n) {
                pTable->Items.swapItemsAt(i32From, to);
                DrawTable();
            }
        }
    }
    return QDialog::eventFilter(watched, e);
}

// Escape and the window's close button arrive here. QDialog would finish with its own result code,
// so mrCancel is passed to bring up the question in done.
void TVLCtrlTableDlgForm::reject()
{
    done(mrCancel);
}

void TVLCtrlTableDlgForm::done(int result)
{
    // Asked whenever the table has steps, changed or not. Any answer but yes returns without
    // QDialog::done, and the dialog stays open.
    if (result == mrCancel && pTable && pTable->GetNumOfItems() > 0) {
        if (VLMessageDlg(QStringLiteral("Bearbeitung wirklich abbrechen und Tabelle nicht speichern ?"), mtConfirmation,
                         {mbYes, mbNo, mbCancel}, 0) != mrYes)
            return;
    }
    // Both checks run before returning, so a missing name and an empty table are each reported. A
    // null pTable also clears ok, which makes the assignments below valid.
    if (result == mrOk) {
        bool ok = true;
        if (EditName->text().isEmpty()) {
            VLMessageDlg(QString::fromUtf8("Sie haben keinen Namen für die Tabelle eingegeben !"), mtError, {mbOK}, 0);
            ok = false;
        }
        if (!pTable || pTable->GetNumOfItems() == 0) {
            VLMessageDlg(QString::fromUtf8("Die Tabelle hat keine Einträge !"), mtError, {mbOK}, 0);
            ok = false;
        }
        if (!ok)
            return;
        pTable->sName = EditName->text();
        pTable->sNameLong = EditNameLong->text();
    }
    QDialog::done(result);
}
