/*
 * Shows the device table in a grid with a navigator and lets the operator mark one row or several.
 * SetData comes before showing, as it sets the texts, the selection mode and the height. On
 * showing, FormShow marks the current row, and from then on a timer derives the state of OK from
 * the selection. Grid and navigator work on the database's own device data set, so moving in the
 * list moves the cursor that callers see afterwards.
 */
#include "VLDbsSelectDevDlg.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPalette>
#include <QPushButton>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>

#include "VLClientDataSet.h"
#include "VLDataSetModel.h"
#include "VLDbsGrid.h"
#include "VLDbsModule.h"
#include "VLDbsTools.h"
#include "VLMessageService.h"

namespace {

constexpr int kWidth = 680;
constexpr int kHeightWithSkip = 468;
constexpr int kHeightWithoutSkip = 428;

// The type and serial columns stand out: bold on the info colour.
class TDevGridModel : public TVLDataSetModel {
public:
    using TVLDataSetModel::TVLDataSetModel;
    // Columns are told apart by position, so the first two entries of DBSTOOL_DeviceColumns must
    // be the ones to stand out. Other columns and roles go to the base model.
    QVariant data(const QModelIndex& index, int role) const override
    {
        if (index.isValid() && index.column() < 2) {
            if (role == Qt::FontRole) {
                QFont f;
                f.setBold(true);
                return f;
            }
            if (role == Qt::BackgroundRole)
                return QPalette().color(QPalette::ToolTipBase);
            // Text and background come from the same pair of palette colours, so they stay
            // readable together when the application's palette changes.
            if (role == Qt::ForegroundRole)
                return QPalette().color(QPalette::ToolTipText);
        }
        return TVLDataSetModel::data(index, role);
    }
};

}  // namespace

TVLDbsSelectDevDlgForm::TVLDbsSelectDevDlgForm(QWidget* owner, TVLDbsModul* dbs) : QDialog(owner), fDbs(dbs)
{
    setObjectName(QStringLiteral("VLDbsSelectDevDlgForm"));
    setWindowTitle(QStringLiteral("Sonde/Datenlogger zuweisen"));
    setModal(true);

    PanelHeader = new QFrame(this);
    // Without the fill the frame would not paint the Window colour set below, and the highlighted
    // text would lie on the dialog's own background.
    PanelHeader->setAutoFillBackground(true);
    QPalette headerPalette = PanelHeader->palette();
    headerPalette.setColor(QPalette::Window, headerPalette.color(QPalette::Highlight));
    headerPalette.setColor(QPalette::WindowText, headerPalette.color(QPalette::HighlightedText));
    PanelHeader->setPalette(headerPalette);
    LabelHeader = new QLabel(PanelHeader);
    LabelHeader->setWordWrap(true);
    QFont bold = LabelHeader->font();
    bold.setBold(true);
    LabelHeader->setFont(bold);
    auto* headerLayout = new QVBoxLayout(PanelHeader);
    headerLayout->addWidget(LabelHeader);

    SelectTimer = new QTimer(this);
    SelectTimer->setInterval(500);
    connect(SelectTimer, &QTimer::timeout, this, &TVLDbsSelectDevDlgForm::SelectTimerTimer);

    fModel = new TDevGridModel(fDbs->DEVDataSet, DBSTOOL_DeviceColumns(), this);
    // Passing the database is what lets clicks on the column titles sort.
    DBGridDev = new TVLDbsGrid(this, "DBGridDev", fModel, fDbs);
    connect(DBGridDev, &QTableView::doubleClicked, this, &TVLDbsSelectDevDlgForm::DBGridDevDblClick);

    DBNavigatorDev = new TVLDbsNavigator(this, "DBNavigatorDev", fDbs->DEVDataSet);
    // These four point to buttons that belong to the navigator and are deleted with it.
    NavFirst = DBNavigatorDev->NavFirst;
    NavPrior = DBNavigatorDev->NavPrior;
    NavNext = DBNavigatorDev->NavNext;
    NavLast = DBNavigatorDev->NavLast;

    BtnCancel = new QPushButton(QStringLiteral("Abbruch"), this);
    BtnOK = new QPushButton(QStringLiteral("OK"), this);
    BtnOK->setDefault(true);
    BtnSkip = new QPushButton(QStringLiteral("&Weiter ohne Auswahl"), this);
    connect(BtnCancel, &QPushButton::clicked, this, [this] { done(mrCancel); });
    connect(BtnOK, &QPushButton::clicked, this, [this] { done(mrOk); });
    // mrYes is how the caller tells skipping from OK and Cancel; this button does not depend on a
    // marked row.
    connect(BtnSkip, &QPushButton::clicked, this, [this] { done(mrYes); });

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(DBNavigatorDev);
    buttons->addStretch();
    buttons->addWidget(BtnCancel);
    buttons->addWidget(BtnOK);
    auto* main = new QVBoxLayout(this);
    main->addWidget(PanelHeader);
    main->addWidget(DBGridDev, 1);
    main->addLayout(buttons);
    main->addWidget(BtnSkip, 0, Qt::AlignRight);
    setFixedSize(kWidth, kHeightWithSkip);
}

void TVLDbsSelectDevDlgForm::SetData(const QString& caption, const QString& header, bool withSkip, bool multiSelect,
                                     const QString& okText)
{
    setWindowTitle(caption);
    LabelHeader->setText(header);
    BtnOK->setText(okText);
    DBGridDev->setSelectionMode(multiSelect ? QAbstractItemView::ExtendedSelection : QAbstractItemView::SingleSelection);
    // Holds only until the dialog is shown, when FormShow disables OK and the timer takes over.
    BtnOK->setEnabled(!fDbs->DEVDataSet->IsEmpty());
    BtnSkip->setVisible(withSkip);
    setFixedSize(kWidth, withSkip ? kHeightWithSkip : kHeightWithoutSkip);
}

void TVLDbsSelectDevDlgForm::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    FormShow();
    SelectTimer->start();
}

void TVLDbsSelectDevDlgForm::hideEvent(QHideEvent* e)
{
    // Ends the polling while the dialog is hidden; the next showing starts it again.
    SelectTimer->stop();
    QDialog::hideEvent(e);
}

void TVLDbsSelectDevDlgForm::FormShow()
{
    // In multiple selection the grid follows the cursor without marking, so without this step the
    // list could open with nothing marked. An empty table has no current index and stays unmarked.
    const QModelIndex current = DBGridDev->currentIndex();
    if (current.isValid())
        DBGridDev->selectionModel()->select(current, QItemSelectionModel::Select | QItemSelectionModel::Rows);
    // OK stays off until the first timer tick, about 500 ms after showing, even if a row is marked
    // already.
    BtnOK->setEnabled(false);
}

void TVLDbsSelectDevDlgForm::SelectTimerTimer()
{
    BtnOK->setEnabled(!SelectedRecords().isEmpty());
}

void TVLDbsSelectDevDlgForm::DBGridDevDblClick()
{
    // Closes at once without waiting for the timer to enable OK; in an empty table a double click
    // does nothing.
    if (!fDbs->DEVDataSet->IsEmpty())
        done(mrOk);
}

void TVLDbsSelectDevDlgForm::DBGridDevTitleClick(int column)
{
    DBGridDev->TitleClick(column);
}

QList<quint64> TVLDbsSelectDevDlgForm::SelectedRecords() const
{
    QList<int> rows;
    // selectedRows returns only rows marked across all columns, which is why FormShow selects with
    // the Rows flag. Its order is not the grid's order, hence the sort.
    for (const QModelIndex& index : DBGridDev->selectionModel()->selectedRows())
        rows.append(index.row());
    std::sort(rows.begin(), rows.end());
    QList<quint64> ids;
    // Record ids rather than row numbers are returned, as the caller looks the devices up by
    // bookmark. A row with id 0 is left out.
    for (int row : rows)
        if (const quint64 id = fDbs->DEVDataSet->RecordId(row))
            ids.append(id);
    return ids;
}

void TVLDbsSelectDevDlgForm::reject()
{
    // Gives Escape the same result as the cancel button instead of QDialog's 0.
    done(mrCancel);
}
