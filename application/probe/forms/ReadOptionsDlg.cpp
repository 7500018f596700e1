/*
 * Lets the user choose which records to read: new ones, all, or a period. Execute loads the
 * pickers and information labels from the range object, runs the dialog and passes the choice with
 * both picker times back through Accept. The radio buttons and the pickers are linked both ways:
 * editing a picker selects the period, and a change of radio button recolours the pickers. The
 * pickers stay enabled in every mode so that this works.
 */
#include "ReadOptionsDlg.h"

#include <QDateEdit>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTimeEdit>
#include <QVBoxLayout>

#include "ProbeReadRange.h"
#include "VLDateTime.h"

TReadOptionsDlgForm::TReadOptionsDlgForm(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("ReadOptionsDlgForm"));
    setWindowTitle(QStringLiteral("Daten auslesen"));
    auto* top = new QVBoxLayout(this);
    auto* group = new QGroupBox(this);
    group->setObjectName(QStringLiteral("RGroup"));
    auto* gl = new QVBoxLayout(group);
    RNewData = new QRadioButton(QStringLiteral("&Neue Daten"), group);
    RAllData = new QRadioButton(QStringLiteral("&Alle Daten"), group);
    RPeriod = new QRadioButton(QStringLiteral("&Zeitraum"), group);
    RNewData->setObjectName(QStringLiteral("RNewData"));
    RAllData->setObjectName(QStringLiteral("RAllData"));
    RPeriod->setObjectName(QStringLiteral("RPeriod"));
    // The three buttons share one parent, which makes them exclusive. A switch toggles two of
    // them, so SetColors runs twice, which is harmless because it just reads the current state.
    for (QRadioButton* r : {RNewData, RAllData, RPeriod}) {
        gl->addWidget(r);
        connect(r, &QRadioButton::toggled, this, &TReadOptionsDlgForm::SetColors);
    }
    top->addWidget(group);

    GroupFromTo = new QGroupBox(this);
    GroupFromTo->setObjectName(QStringLiteral("GroupFromTo"));
    auto* fl = new QGridLayout(GroupFromTo);
    EditFromDate = new QDateEdit(GroupFromTo);
    EditFromTime = new QTimeEdit(GroupFromTo);
    EditToDate = new QDateEdit(GroupFromTo);
    EditToTime = new QTimeEdit(GroupFromTo);
    for (QDateEdit* d : {EditFromDate, EditToDate}) {
        d->setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
        d->setCalendarPopup(true);
        connect(d, &QDateEdit::dateChanged, this, &TReadOptionsDlgForm::SelectPeriod);
    }
    for (QTimeEdit* t : {EditFromTime, EditToTime}) {
        t->setDisplayFormat(QStringLiteral("HH:mm:ss"));
        connect(t, &QTimeEdit::timeChanged, this, &TReadOptionsDlgForm::SelectPeriod);
    }
    auto* from = new QLabel(QStringLiteral("&von"), GroupFromTo);
    // The label's shortcut moves the focus to the date field, as a label cannot take input itself.
    from->setBuddy(EditFromDate);
    auto* to = new QLabel(QStringLiteral("&bis"), GroupFromTo);
    to->setBuddy(EditToDate);
    fl->addWidget(from, 0, 0);
    fl->addWidget(EditFromDate, 0, 1);
    fl->addWidget(EditFromTime, 0, 2);
    fl->addWidget(to, 1, 0);
    fl->addWidget(EditToDate, 1, 1);
    fl->addWidget(EditToTime, 1, 2);
    top->addWidget(GroupFromTo);

    auto* info = new QGridLayout;
    LabelFirst = new QLabel(this);
    LabelLast = new QLabel(this);
    LabelAccess = new QLabel(this);
    LabelFirst->setObjectName(QStringLiteral("LabelFirst"));
    LabelLast->setObjectName(QStringLiteral("LabelLast"));
    LabelAccess->setObjectName(QStringLiteral("LabelAccess"));
    info->addWidget(new QLabel(QStringLiteral("Erster Datenatz"), this), 0, 0);
    info->addWidget(LabelFirst, 0, 1);
    info->addWidget(new QLabel(QStringLiteral("Letzter Datensatz"), this), 1, 0);
    info->addWidget(LabelLast, 1, 1);
    info->addWidget(new QLabel(QStringLiteral("Ausgelesen bis"), this), 2, 0);
    info->addWidget(LabelAccess, 2, 1);
    top->addLayout(info);

    auto* buttons = new QDialogButtonBox(this);
    OKButton = buttons->addButton(QStringLiteral("&Auslesen"), QDialogButtonBox::AcceptRole);
    CancelButton = buttons->addButton(QStringLiteral("Abbruch"), QDialogButtonBox::RejectRole);
    OKButton->setObjectName(QStringLiteral("OKButton"));
    CancelButton->setObjectName(QStringLiteral("CancelButton"));
    // Enter starts the read-out unless another button has the focus.
    OKButton->setDefault(true);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    top->addWidget(buttons);
}

void TReadOptionsDlgForm::SetColors()
{
    // Yellow shows that the period counts; otherwise the fields take the button colour and look
    // inactive although they can still be edited.
    const QColor c = RPeriod->isChecked() ? QColor(Qt::yellow) : palette().color(QPalette::Button);
    // The list type is spelled out because date and time edits are different classes and no common
    // pointer type would be deduced.
    for (QWidget* w : std::initializer_list<QWidget*>{EditFromDate, EditFromTime, EditToDate, EditToTime}) {
        QPalette pal = w->palette();
        pal.setColor(QPalette::Base, c);
        w->setPalette(pal);
    }
}

// Any change of a picker while the dialog is on screen counts as a wish for a period. The
// visibility test keeps changes made before it is shown from altering the selection.
void TReadOptionsDlgForm::SelectPeriod()
{
    if (isVisible())
        RPeriod->setChecked(true);
}

int TReadOptionsDlgForm::Execute(TProbeReadRange& range)
{
    // Every run starts with new data, whatever was chosen the time before.
    RNewData->setChecked(true);
    const QDateTime from = DateTimeToQDateTime(range.PickerFrom());
    const QDateTime to = DateTimeToQDateTime(range.PickerTo());
    // Loading the pickers must not look like an edit by the user, so their signals are held back
    // until all four are set.
    for (QWidget* w : std::initializer_list<QWidget*>{EditFromDate, EditFromTime, EditToDate, EditToTime})
        w->blockSignals(true);
    EditFromDate->setDate(from.date());
    EditFromTime->setTime(from.time());
    EditToDate->setDate(to.date());
    EditToTime->setTime(to.time());
    for (QWidget* w : std::initializer_list<QWidget*>{EditFromDate, EditFromTime, EditToDate, EditToTime})
        w->blockSignals(false);
    // Called directly because setChecked emits no toggled signal when the button was already
    // checked, and the colours would then not be set on a first or repeated run.
    SetColors();
    LabelFirst->setText(range.FirstText());
    LabelLast->setText(range.LastText());
    LabelAccess->setText(range.AccessText());
    QPalette pal = LabelAccess->palette();
    // The last read-out position turns red when the range reports it as missing. Black is set
    // explicitly, since the same dialog object may be run again with another range.
    pal.setColor(QPalette::WindowText, range.AccessMissing() ? QColor(Qt::red) : QColor(Qt::black));
    LabelAccess->setPalette(pal);
    const int result = exec();
    // Cancel returns before Accept, so the range gets no new choice. The results are 1 for OK and
    // 2 for cancel, not Qt's own codes.
    if (result != QDialog::Accepted)
        return 2;
    // New data is the fallback when neither of the other two buttons is checked.
    const TReadRangeChoice choice = RAllData->isChecked()  ? TReadRangeChoice::AllData
                                    : RPeriod->isChecked() ? TReadRangeChoice::Period
                                                           : TReadRangeChoice::NewData;
    // Date and time are passed separately. The fixed day put before each time is day zero of the
    // TDateTime count, so the value carries just the fraction of a day: 18:00:00 gives 0.75. The
    // pickers are passed for every choice, not for a period alone.
    range.Accept(choice, QDateToDateTime(EditFromDate->date()), QDateTimeToDateTime(QDateTime(QDate(1899, 12, 30), EditFromTime->time())),
                 QDateToDateTime(EditToDate->date()), QDateTimeToDateTime(QDateTime(QDate(1899, 12, 30), EditToTime->time())));
    return 1;
}
